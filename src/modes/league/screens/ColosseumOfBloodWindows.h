/*
 * Declares three screens derived from UIBase and the row component that one of them lists. Each
 * screen pairs a UI_InfoType id with a layout key, overrides BringIn and has its own OnClickClose.
 * The history screen takes its records from a JSON reply and keeps its rows in a vector, while a
 * row receives one record through setData.
 */
#pragma once
// The league's small screens, each closed by its close button: the league-change popup (117,
// "UI_RH/CounterAttackUI/ColosseumOfBloodLeagueResult") after a promotion series ended or a league
// was lost, which consumes the manager's last-fight flags; the battle records (113,
// "UI_RH/CounterAttackUI/ColosseumOfBloodBattleHistory") with their rows
// ("UI_RH/ListItem/ColosseumBattleHistory_Obj"), asked once per screen; and the rules (110,
// "UI_RH/CounterAttackUI/ColosseumOfBloodRule"): the rule text and the six league floors.
#include <array>
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

// Forward declarations are enough because these types appear here only inside eng::Ref handles or
// as a reference parameter. Code that dereferences them needs the full headers.
class ColosseumBattleHistoryData;
class RankBattleRankFloor_Obj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// UIColosseumOfBlood::BringIn adds this popup when the manager reports ClsDown of 1, a league-up
// success or a league-up failure.
class ColosseumOfBloodLeagueResult : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodLeagueResult;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodLeagueResult";

    void BringIn() override;
    void SetData();
    void OnClickClose();

    eng::Ref<eng::Object> LeagueChangeObj, LeagueFailObj, UpArrow, DownArrow, BeforeMarkTr, AfterMarkTr;
    eng::Ref<tk::TextMesh> TxtBeforeName, TxtAfterName, TxtScore;
    eng::Ref<tk::TouchItem> BtnClose;

private:
    std::vector<eng::Ref<eng::Object>> m_marks;
};

// A component rather than a UIBase, so it has a layout key but no UI_InfoType to open it by.
class ColosseumBattleHistory_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ColosseumBattleHistory_Obj";

    void Awake() override;
    void setData(const ColosseumBattleHistoryData& record);

    eng::Ref<tk::Sprite> SprResult, SprArrow;
    eng::Ref<tk::TextMesh> TxtPoint, TxtNickName, TxtTime, TxtServerName;
};

// Opened from the main league screen by OnClickBattleRecord, which adds it without dismissing that
// screen.
class ColosseumOfBloodBattleHistory : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodBattleHistory;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodBattleHistory";

    void BringIn() override;
    void ReceiveBattleRecords(const JsonValue& reply);
    void OnClickClose();

    float listAddY = 120.f;
    std::vector<eng::Ref<ColosseumBattleHistory_Obj>> rows;
    eng::Ref<tk::TextMesh> TxtTitle;
    eng::Ref<tk::TouchItem> BtnClose;
    eng::Ref<tk::ScrollArea> HistoryScroll;
    eng::Ref<eng::Object> HistoryList;
};

class ColosseumOfBloodRule : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodRule;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodRule";
    static constexpr const char* kRuleText = "ColosseumOfBloodRule";
    static constexpr float kFloorStep = 67.f;

    void BringIn() override;
    void SetTab(int tab);
    void OnClickClose();

    int m_CurrentTab = 0;
    // These four arrays hold two entries each, so an index into them must be 0 or 1.
    std::array<eng::Ref<tk::TouchItem>, 2> BtnTabs;
    std::array<eng::Ref<tk::Sprite>, 2> SprTabs;
    std::array<eng::Ref<tk::TextMesh>, 2> TxtTabs;
    std::array<eng::Ref<eng::Object>, 2> TabContents;
    eng::Ref<tk::TextMesh> TxtTitle, TxtRule, TxtFloorTitle;
    eng::Ref<tk::ScrollArea> RuleScroll, FloorScroll;
    eng::Ref<eng::Object> FloorList;
    std::vector<eng::Ref<RankBattleRankFloor_Obj>> floorRows;
};

void RegisterColosseumOfBloodWindowLayouts();
