#pragma once
// The team skill panel of the player info window: a horizontal row of the team skill table's
// entries with their opening levels and one or two buff icons each, a progress line, a tooltip
// for chosen buffs and a confirmation popup for choosing one. Choices made while the panel is open
// are collected and sent in one request when the info window closes; the account's tree changes
// only from the server's reply.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "data/rows/StageEventType.h"
#include "player/records/TeamSkillTree.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TeamSkillIcon;
class TeamSkillTableData;

using TeamSkillClickDel = std::function<void(TeamSkillIcon*)>;

class TeamSkillIcon : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/TeamSkillIcon";
    static constexpr float kCancelMove = 20.f;

    void Start() override;
    void OnDestroy() override;

    void set_TeamSkillIcon(int32_t index, StageEventType type, int32_t level, bool bOn, TeamSkillPosType posType,
                           TeamSkillClickDel del, bool bPossibleLearn);
    void set_OnTeamSkillIcon(bool bOn);
    void set_TeamSkillPopupIcon(const TeamSkillTableData& table, TeamSkillPosType posType);
    void SkillIconClick();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void Release() {}

    bool bSkillOn() const { return m_bSkillOn; }
    const std::string& spriteName() const;

    eng::Ref<tk::Sprite> m_TeamSkillIcon;
    eng::Ref<tk::TouchItem> m_TeamSkillIconBtn;
    StageEventType m_TeamSkillType = StageEventType::None;
    int32_t m_SkillLevel = 0;
    bool m_bSkillOn = false;
    int32_t listIndex = 0;
    TeamSkillPosType skillPosType = TeamSkillPosType::Center;
    TeamSkillClickDel m_Del;
    eng::Ref<eng::Object> m_PossibleLearnEffect;
    bool bTouch = false;
    eng::Vector2 touchStartPos;

private:
    void Bind();
    bool m_bound = false;
    int m_inputKey = 0;
};

class TeamSkillListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/TeamSkillListItem";

    void set_TeamSkillList(int32_t listIndex, const TeamSkillTableData& tableData, TeamSkillClickDel clickDel,
                           bool bPossibleLearn);
    void set_OnTeamSkill(TeamSkillPosType posType);
    eng::Vector3 get_TeamSkillIconPos(TeamSkillPosType posType) const;
    void Release() {}

    eng::Ref<tk::TextMesh> m_LearnLevel;
    eng::Ref<eng::Object> m_TeamSkillIconTr;
    eng::Ref<eng::Object> m_LineObj;
    std::vector<eng::Ref<TeamSkillIcon>> m_TeamSkillIconList;
    const TeamSkillTableData* m_TeamSkillTable = nullptr;
    eng::Vector3 m_ListItemPos;
    int32_t m_nListIndex = 0;
};

class TeamSkillInfoWindow : public eng::Component {
public:
    void set_TeamSkillInfoWindow(const TeamSkillIcon& icon);
    void set_BackImgSize();
    float wid() const { return m_fTotalWid; }
    float hei() const { return m_fTotalHei; }

    eng::Ref<tk::TextMesh> m_TitleText;
    eng::Ref<tk::TextMesh> m_InfoText;
    eng::Ref<tk::SlicedSprite> m_BackImg;
    eng::Ref<tk::SlicedSprite> m_InfoBackImg;
    const TeamSkillTableData* m_TeamSkillTable = nullptr;
    int32_t m_nTableListIndex = 0;
    float m_fTotalWid = 0.f;
    float m_fTotalHei = 0.f;
};

class TeamSkillWindow : public eng::Component {
public:
    // The tooltip's edges and front depth in the interface's world (its camera stands at x -2000).
    static constexpr float kTipLeft = -2492.f;
    static constexpr float kTipRight = -1508.f;
    static constexpr float kTipFront = -1100.f;

    // The panel's objects under `parent` (the info window's layout).
    static eng::Object* Build(eng::Object* parent, eng::Vector3 localPos);
    static void RegisterLayouts();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void init();
    void Relase();
    void Send_ChangeSkill();
    void TeamSkillIconClick(TeamSkillIcon* icon);
    void TeamSkillSetResult(PopResult result, const PopupParam& param);
    void set_InfoWindow(TeamSkillIcon* icon);
    void TeamSkillGuideBtnUI();
    void OnScroll();
    void update_ArrowActvie();
    void set_LeftArrowActive(bool on);
    void set_RightArrowActive(bool on);
    eng::Vector3 get_TeamSkillListPos(int32_t index) const;

    // The choices in the order their entries were first chosen: [list index, choice].
    std::vector<std::vector<int32_t>> changes() const;
    const std::vector<eng::Ref<TeamSkillListItem>>& entries() const { return m_TeamSkillList; }

    eng::Ref<tk::TextMesh> m_TeamSkillTitle;
    eng::Ref<tk::TouchItem> m_TeamSkillInfoBtn;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_ContentTr;
    eng::Ref<eng::Object> m_LeftArrow, m_RightArrow;
    eng::Ref<tk::SlicedSprite> m_CenterLine, m_CenterLineBack;
    eng::Ref<TeamSkillInfoWindow> m_InfoWindow;
    std::vector<eng::Ref<TeamSkillListItem>> m_TeamSkillList;
    eng::Vector3 m_ListItemPos;
    float startX = -320.f;
    float listWid = 92.f;
    std::map<int32_t, int32_t> m_SaveSkillChange;
    bool bShowInfoWindow = false;
    bool m_ShowLeftArrow = true;
    bool m_ShowRightArrow = true;

private:
    std::vector<int32_t> m_changeOrder;  // list indexes in first-chosen order
    float m_lastScroll = -1.f;
};

class TeamSkillSetPop : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::TeamSkillSetPop;
    // The window's free slot the skill would be set in.
    struct Args {
        eng::Ref<TeamSkillIcon> icon;
    };

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void TouchYes();

    eng::Ref<tk::TouchItem> m_YesBtn, m_NoBtn;
    eng::Ref<tk::TextMesh> m_TitleText, m_SkillNameText, m_SkillInfoText, m_ConfirmText;
    eng::Ref<eng::Object> m_TeamSkillTr;
    eng::Ref<TeamSkillIcon> m_TeamSkillIcon;
    eng::Ref<TeamSkillIcon> m_SelectTeamSkillIcon;
    const TeamSkillTableData* m_TeamSkillTableData = nullptr;
    int32_t m_nTableIndex = 0;

private:
    bool m_bInit = false;
};
