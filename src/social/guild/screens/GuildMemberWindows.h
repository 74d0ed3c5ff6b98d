#pragma once
// The two member windows of the guild main screen: the player's own (screen 142,
// "UI_RH/GuildUI/GuildMyInfoWindow") with the choice of the hero dispatched to the guild, its
// black coins and defence hours, and leaving the guild; another member's (screen 143,
// "UI_RH/GuildUI/GuildMemberInfoWindow") with the member's profile and, for the leader, expelling.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildUnitIconObj;
class UnitData;
class Unit_IconObj;
struct GuildUserData;

class GuildMyInfoWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildMyInfoWindow;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildMyInfoWindow";
    // The player's own member record, as the guild list's card holds it.
    struct Args {
        std::shared_ptr<GuildUserData> member;
    };
    static constexpr int kTypes = 4;   // three job types and "all"
    static constexpr int kAllTypes = 3;
    static constexpr int kColumns = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    void set_UnitList();
    void make_UnitIcon(const UnitData& hero);
    void sort_UnitList();
    eng::Vector3 get_Position(int column, int row) const {
        return {START_X + TERM * static_cast<float>(column), START_Y - TERM * static_cast<float>(row), 0.f};
    }
    void set_TypeBtn();
    void click_TypeBtn(tk::TouchItem* button);
    void set_Data();
    void set_StartUnit();
    void make_SelectedUnitIcon(const UnitData& hero);
    void set_SelectUnit(Unit_IconObj* icon);
    void OKBtn();
    void TimeErrorPopResult(PopResult result, const PopupParam& param);
    void DispatchPopResult(PopResult result, const PopupParam& param);
    void DispatchReceive(const JsonValue& data);
    void close_Window();
    void GuildOut();
    void GuildOutPopResult(PopResult result, const PopupParam& param);
    void GuildOutReceive(const JsonValue& data);
    void Release();

    const std::vector<eng::Ref<Unit_IconObj>>& unitIcons() const { return m_UnitList; }

    std::shared_ptr<GuildUserData> m_UserData;
    int32_t m_CurrentType = kAllTypes;
    std::vector<eng::Ref<Unit_IconObj>> m_UnitList;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    int32_t m_nCurrentUnitIDX = 0;
    bool bUnitSelectFlag = false;
    float fRunTime = 0.f;
    float START_X = -226.f, START_Y = 105.f, TERM = 113.f;

    eng::Ref<eng::Object> m_TeamLvText, m_TodayKillCount, m_UnitIconTr, m_UnitNoneText, m_GetBlkCoText, m_DefenceTimeText;
    eng::Ref<tk::TextMesh> m_PartyPower, m_TotalKillCount, m_GetBlkCoCnt, m_DefenceTimeCnt;
    std::array<eng::Ref<tk::TouchItem>, kTypes> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, kTypes> m_aTypeBtnSprite;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_UnitListTr;
    eng::Ref<tk::TouchItem> m_OKBtn, m_CloseBtn, m_GuildOutBtn;

private:
    void bindParts();
    void showPower(int32_t power);
    const UnitData* dispatched() const;
    bool m_bBound = false;
    bool m_bShown = false;
};

class GuildMemberInfoWindow : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildMemberInfoWindow;
    static constexpr const char* kLayout = "UI_RH/GuildUI/GuildMemberInfoWindow";
    // The member shown and the rank its card in the guild list stands at.
    struct Args {
        std::shared_ptr<GuildUserData> member;
        int32_t ranking = 0;
    };

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    // Days, hours or minutes since the member's last login; under one minute the "just now" text.
    std::string LastLoginTimeText() const;
    void Expel();
    void ExpelPopResult(PopResult result, const PopupParam& param);
    void ExpelReceive(const JsonValue& data);
    void OutBtn();
    void Release();

    std::shared_ptr<GuildUserData> m_UserData;
    eng::Ref<GuildUnitIconObj> m_GuildUnitIcon;
    eng::Ref<eng::Object> m_GuildUnitIconTr, m_TeamLvText, m_LastLoginTimeText, m_TodayKillCount, m_TotalKillCount,
        m_PartyPowerText, m_PartyPowerIcon;
    eng::Ref<tk::TextMesh> m_PartyPower;
    eng::Ref<tk::TouchItem> m_ExpelBtn, m_OutBtn;

private:
    void bindParts();
    bool m_bBound = false;
    bool m_bShown = false;
};

void RegisterGuildMemberWindowLayouts();
