#pragma once
// The fail result (screens BattleLose, 39, after a lost stage, and ElbaLose, 46, after a lost
// Elba tower battle): reports a lost stage to the game server (stage end), and lists the ways the
// player could strengthen the party right now, each row leading to the screen where that is
// done, with a recommended link that follows the first row. Close and a touch outside end the
// battle and go back to the lobby. When the reply opens a new timed gacha window it offers the
// gacha.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
class ScrollArea;
}  // namespace tk
enum class PopResult : int32_t;
class PopupParam;

// The kind of a guide row; also its index in the account's check list.
enum class NavitaionGuideType : int32_t {
    UnitEvolution = 0,
    UnitUpgrade = 1,
    EquipUpgrade = 2,
    UnitLvUp = 3,
    UnitSkillLvUp = 4,
    GetMissionReward = 5,
    HaveTapSkPoint = 6,
};

// The kind of a guide card.
enum class GuideObjType : int32_t { UnitUpgrade = 0, TouchControl = 1, SkillLvUp = 2, UnitLvUp = 3, EquipUpgrade = 4 };

using GuideNavigationLinkDel = std::function<void(NavitaionGuideType)>;
using GuideLinkDel = std::function<void(GuideObjType)>;

// One guide row ("UI_RH/ResultUI/ResultNavigationObj"): its text and its link button.
class ResultNavigationObj : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/ResultNavigationObj";
    static constexpr const char* kLinkBtn = "LinkBtn";

    void set_Data(NavitaionGuideType type, GuideNavigationLinkDel del);
    void LinkBtn();
    NavitaionGuideType type() const { return m_Type; }

    eng::Ref<tk::TextMesh> m_GuideText;
    eng::Ref<tk::TouchItem> m_LinkBtn;
    NavitaionGuideType m_Type = NavitaionGuideType::UnitEvolution;
    GuideNavigationLinkDel m_LinkDel;
};

// A guide card with a title, an image and a link ("UI_RH/ResultUI/ResultGuideObj").
class ResultGuideObj : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/ResultUI/ResultGuideObj";

    void set_Data(GuideObjType type, GuideLinkDel del);
    void LinkBtn();
    GuideObjType type() const { return m_Type; }

    eng::Ref<tk::TextMesh> m_TitleText;
    eng::Ref<tk::Sprite> m_GuideImg;
    eng::Ref<tk::TextMesh> m_GuideText;
    eng::Ref<tk::TouchItem> m_LinkBtn;
    GuideObjType m_Type = GuideObjType::UnitUpgrade;
    GuideLinkDel m_Del;
};

class Result_Fail : public UIBase {
public:
    static constexpr const char* kClose = "CloseBtn";
    static constexpr const char* kOut = "OutBtn";
    static constexpr const char* kRecommended = "RecommendedLinkBtn";
    static constexpr const char* kDamageInfo = "BtnDamageInfo";

    void Awake() override;

    // ---- screen operations ----
    void BringIn() override;
    bool Check_BackKeyEvent() override;

    // ---- buttons and links ----
    void OkBtnUI();
    void NavigationLink(NavitaionGuideType type);
    void recommendedLinkBtn();
    void GameGuideLinkDel(GuideObjType type);
    void UnitMainLink();
    void InventoryLink();
    void TouchDamageInfo();
    void make_NavigationListItem(NavitaionGuideType type);

    // ---- reply ----
    void receive_StageEnd(const JsonValue& data);
    void receive_ResultDel(const JsonValue& data);
    void MonEv4GageTmPopResult(PopResult result, const PopupParam& param);

    // The dungeon type whose party the guides look at, by screen.
    DungeonType GuideDungeonType() const;

    // ---- fields, in the game's order ----
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ListTr;
    std::vector<eng::Ref<ResultNavigationObj>> m_NaviList;
    eng::Ref<tk::TouchItem> m_RecommendedLinkBtn;
    eng::Ref<tk::TouchItem> m_CloseBtn, m_OutBtn;
    float START_Y = 105.f;
    float TERM = 70.f;
    eng::DateTime m_PreMonEv4Time;
    eng::Ref<tk::TouchItem> m_BtnDamageInfo;

private:
    void Bind();
    void ClearRows();
    bool m_bBound = false;
    bool m_bAdSet = false;
    bool m_bRecommendedShown = true;
};
