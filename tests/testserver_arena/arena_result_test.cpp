// The result screen of the arena and of the other battles it serves (41 after a win, 42 after a
// loss), against the local server: the arena's and the league's end replies open it; the tower's
// and rebirth stage's values are set on their managers as their end replies will set them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ModeTables.h"
#include "data/rows/RowReader.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "events/missions/MissionManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/PvpResult_Clear.h"
#include "screens/stages/StageClear_IconObj.h"
#include "test_support/PopupRecord.h"
#include "test_support/TowerFloor.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/Sprite.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using S = BattleState;
using K = UI_InfoType;
using Reward = std::tuple<MoneyType, int32_t, int64_t, float>;  // kind, item, amount, x

BattleManager& BM() { return BattleManager::instance(); }

}  // namespace

// The helpers that end a battle are public because the case table calls them through an
// ArenaResult reference from lambdas in the test body, where protected members would not be
// reachable.
class ArenaResult : public ArenaE2E {
public:
    static PvpResult_Clear* Screen() { return dynamic_cast<PvpResult_Clear*>(UI().NowUiBase()); }

    // Another mode's battle ended in that state: its manager opens the screen.
    void ModeEnd(S state, bool win) {
        // The state is set before the screen opens. Both result screens are shared by several
        // modes, so the screen type alone does not say which battle has ended.
        BM().battleState = state;
        UI().hide_BotBtn(true);
        UI().addUIMenu(win ? K::PvPWin : K::PvPLose);
        Step(2);
    }
    // A league fight ended as the server answers it: the entry's state, the end reply's values;
    // the end reply opens the screen.
    void LeagueEnd(bool win, const JsonValue& enter, JsonValue end) {
        ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
        // The entry state and the rival have to be in place before the end is sent, just as they
        // would be after a real entry into the fight.
        league.SetData(enter);
        league.SetRivalData({{"PtnID", 5}, {"PtnSerIdx", 2}});
        // The end values are taken by value because the result code is added to them here; the
        // test's own lines carry just the values that matter to them.
        end["ResultCode"] = 0;
        // The answer is put on the server before EndBattle sends its request, or the fixture's own
        // answer would be used.
        Serve("BloodsCombatEnd", JsonValue{{"Data", end}}.dump());
        BM().battleState = S::ColosseumOfBloodBattleResult;
        UI().hide_BotBtn(true);
        league.EndBattle(win);
        ASSERT_TRUE(Answered(NetRequest::BloodsCombatEnd));
        Step(2);
    }

    // A tower floor won as the server answers it: the end reply grants `gained` stones of item
    // `item` over those held; the end reply opens the screen.
    void TowerEnd(const ChallengeTowerConceptData& floor, int32_t item, int64_t gained) {
        UseTowerFloor(floor);
        // The reply carries the new total, not the gain, so the amount held is read first. With 2
        // gained the reply holds held + 2, and the screen has to show 2.
        const int64_t held = UserMain::instance().playerPoint(MoneyType::EternityStone);
        Serve("ChlTwCombatEnd", JsonValue{{"Data", {{"ResultCode", 0}, {"ChallengeTowerEnterCnt", 4}, {"RwdItTp", 86},
                                                     {"RwdItIdx", item}, {"RwdItNum", held + gained}}}}.dump());
        BM().battleState = S::ChallengeTowerBattleResult;
        UI().hide_BotBtn(true);
        ChallengeTowerManager::instance().EndBattle(true);
        ASSERT_TRUE(Answered(NetRequest::ChlTwCombatEnd));
        Step(2);
    }

protected:
    static std::vector<float> PartyX(const PvpResult_Clear& s) {
        // Empty places in the list are skipped, so the result has one x for each hero drawn.
        std::vector<float> xs;
        for (const auto& r : s.m_aUnitList)
            if (const StageClear_IconObj* icon = r.get()) xs.push_back(icon->transform().localPosition().x);
        return xs;
    }
    static std::vector<Reward> Rewards(const PvpResult_Clear& s) {
        // Kind, item, amount and position go into one tuple, so a single comparison also catches a
        // wrong order or a reward too many.
        std::vector<Reward> out;
        for (const auto& r : s.m_GetItemList)
            if (const Item_IconObj* icon = r.get())
                out.emplace_back(icon->type(), icon->tableID(), icon->have(), icon->transform().localPosition().x);
        return out;
    }
    // Open, under whatever popups came after it (a completion banner stacks on top).
    static bool PopupShown(PopUpUI kind) {
        // Goes through the whole list of open popups rather than looking at the top one.
        for (PopupControl* p : PopUpManager::instance().get_PopupList())
            if (p && p->popupID() == kind) return true;
        return false;
    }
};

TEST_F(ArenaResult, EachModeShowsItsLine) {
    // One row for each ending: how to bring it about, then what the screen must show. The
    // functions take the fixture as an argument, so the table needs no captured state.
    struct Case {
        const char* name;
        std::function<void(ArenaResult&)> end;
        K screen;
        std::string rankLine;    // the rank line's text; empty: hidden
        std::optional<std::string> modeText;  // the league, tower or stage text; none: hidden
        std::vector<bool> winObjects;
        std::vector<float> party;
        bool damageButton;
        bool bestPopup;
        std::vector<Reward> rewards;
    };
    // The change in rank counts upwards, old less new: from 12 to 9 is +3. League points go the
    // other way, new less old: 1500 to 1480 is -20. A promotion series shows marks instead: this
    // win turns {0, 2, 0} into O / X / ─.
    const Case cases[] = {
        {"arena 12 -> 9", [](ArenaResult& t) { t.ArenaEnd(true, 12, 10, 9, 9); }, K::PvPWin, "9(+3)", std::nullopt, {true, true},
         {-240.f, -120.f, 0.f}, true, true, {{MoneyType::ActPw, 0, 20, 0.f}}},
        // Four heroes and an empty slot.
        {"arena unchanged",
         [](ArenaResult& t) {
             // The 0 is skipped without leaving a gap: the four heroes stand 120 apart from -240,
             // at -240, -120, 0 and 120.
             GameData::battlePartyList = std::vector<int32_t>{1, 0, 2, 5, 3};
             t.ArenaEnd(true, 118, 95, 118, 95);
         },
         K::PvPWin, "118(+0)", std::nullopt, {false, true}, {-240.f, -120.f, 0.f, 120.f}, true, false, {}},
        {"arena lost", [](ArenaResult& t) { t.ArenaEnd(false, 118, 95, 118, 95); }, K::PvPLose, "118(+0)", std::nullopt,
         {false, false}, {-240.f, -120.f, 0.f}, true, false, {}},
        {"league promotion",
         [](ArenaResult& t) {
             // The series' first fight is this one.
             t.LeagueEnd(true, {{"BldCls", 3}, {"BldClsUpFlg", true}, {"BldClsWin", {0, 2, 0}}},
                         {{"RwdPol", 7}, {"RwdWtBell", 2}});
         },
         K::PvPWin, "", std::string("Promotion(O / X / ─)"), {false, true}, {-240.f, -120.f, 0.f}, true, false,
         {{MoneyType::EtcIt, 65, 7, -50.f}, {MoneyType::WtBell, 0, 2, 50.f}}},
        {"league score lost",
         [](ArenaResult& t) { t.LeagueEnd(false, {{"BldCls", 3}}, {{"PerBldP", 1500}, {"BldP", 1480}}); },
         K::PvPLose, "1480(-20)", std::nullopt, {false, false}, {-240.f, -120.f, 0.f}, true, false,
         {{MoneyType::EtcIt, 65, 0, -50.f}, {MoneyType::WtBell, 0, 0, 50.f}}},
        // The arena's new best rank is not the tower's.
        {"tower",
         [](ArenaResult& t) {
             // An arena win with a new best rank comes first, so its values are still on the
             // arena's manager when the tower's result opens. The tower's screen must not show the
             // best rank popup because of them.
             t.ArenaEnd(true, 12, 10, 9, 9);
             PopUpManager::instance().releaseAllPopUp();
             // The arena's result is taken off the stack, so the screen checked afterwards is the
             // one the tower opened.
             UI().Dismiss_UI();
             // Static, so the row is built once and outlives this function while the result screen
             // is still being checked.
             static ChallengeTowerConceptData floor = [] {
                 // The row is read from an empty array, and then just the name and the mode are
                 // filled in.
                 const JsonValue empty = JsonValue::parse("[]");
                 RowReader reader(empty, "ChallengeTowerConceptData");
                 ChallengeTowerConceptData f(reader);
                 f.stgName = "Floor 3";
                 f.mode = ChallengeTowerMode::ARRIVE;
                 return f;
             }();
             t.TowerEnd(floor, 3, 2);
         },
         K::PvPWin, "", "Floor 3", {false, true}, {-240.f, -120.f, 0.f}, false, false, {{MoneyType::EternityStone, 3, 2, 0.f}}},
        {"rebirth",
         [](ArenaResult& t) {
             RebirthManager& rebirth = RebirthManager::instance();
             // A single hero fights here, so one icon stands in the middle at 0, although the
             // battle party set by the loop still names three.
             rebirth.UnitIdx = 3;
             rebirth.EnterStageIdx = 4;
             // Rewards are centred with 100 between them: two stand at -50 and 50, a single one at
             // 0.
             rebirth.rewardItemList = {GetItemData(MoneyType::Gold, 0, 500, -1), GetItemData(MoneyType::WtBell, 0, 5, -1)};
             t.ModeEnd(S::RebirthBattleResult, true);
         },
         K::PvPWin, "", "Stage 4", {false, true}, {0.f}, true, false,  // the shipped "Stage {0}"
         {{MoneyType::Gold, 0, 500, -50.f}, {MoneyType::WtBell, 0, 5, 50.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn();
        // Set after the login and before the ending, so a case that needs another party can still
        // replace it.
        GameData::battlePartyList = std::vector<int32_t>{1, 2, 5};
        // A banner held back while the entry screen was on top; the result releases it.
        PopupData banner{std::string()};
        banner.set_Object(int32_t(129));
        MissionManager::instance().UICompletePopList = {banner};
        // Counts the banners ever asked for, not the ones open now, so a banner that has already
        // closed or been released still counts.
        auto banners = [] {
            size_t n = 0;
            for (const PopUpManager::Request& r : PopupRecord::Current().requests())
                if (r.popup == PopUpUI::MissionComPopup) ++n;
            return n;
        };
        const size_t bannersBefore = banners();
        c.end(*this);
        // A failed ASSERT_ inside the ending returns from that helper alone, so the test has to
        // stop here itself before it reads a screen that may not be there.
        if (HasFatalFailure()) return;
        PvpResult_Clear* s = Screen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->uiInfoType(), c.screen);
        EXPECT_EQ(s->m_resultSprite.get()->spriteName(), c.screen == K::PvPWin ? "WinTextImg" : "LoseTextImg");
        EXPECT_EQ(ui::Shown(s->RankInfoTr), !c.rankLine.empty());
        if (!c.rankLine.empty()) {
            EXPECT_EQ(LabelText("RankInfoTr/m_getExp"), c.rankLine);
        }
        EXPECT_EQ(ui::Shown(s->TxtColosseumLeagueUp), c.modeText.has_value());
        if (c.modeText) {
            EXPECT_EQ(LabelText("TxtColosseumLeagueUp"), *c.modeText);
        }
        // The first object shows just for the arena win that improved the rank, the second for
        // each win, whatever the mode.
        std::vector<bool> wins;
        for (const auto& o : s->m_winShowObjs) wins.push_back(ui::Shown(o));
        EXPECT_EQ(wins, c.winObjects);
        EXPECT_EQ(PartyX(*s), c.party);
        // The length follows the icons drawn, not the party's places: three heroes give 3 * 120 +
        // 20 = 380.
        EXPECT_EQ(s->unitListLength(), float(c.party.size()) * 120.f + 20.f);
        EXPECT_EQ(ui::Shown(s->m_BtnDamageInfo), c.damageButton);
        EXPECT_EQ(PopupShown(PopUpUI::RankBestPopUp), c.bestPopup);
        EXPECT_EQ(Rewards(*s), c.rewards);
        EXPECT_TRUE(MissionManager::instance().UICompletePopList.empty());
        // Exactly one, in the tower's case too: there the arena's result has already released the
        // banner, and the second result must not bring it up again.
        EXPECT_EQ(banners() - bannersBefore, 1u);
        // The mode icon belongs to the tower alone, so it is checked just in the row whose text is
        // the floor's name.
        if (c.modeText == std::optional<std::string>("Floor 3")) {
            EXPECT_EQ(s->IconChallengeTowerMode.get()->spriteName(), "Challenge_2");
        }
    }
}

TEST_F(ArenaResult, LeagueStreakMovesTheScoreLine) {
    LogIn();
    // The streak's 40 points are not added to the score line: 1495 less 1480 gives +15. The streak
    // gets a line of its own, and the score line moves to another place for it.
    LeagueEnd(true, {{"BldCls", 3}}, {{"PerBldP", 1480}, {"BldP", 1495}, {"CtnWins", 3}, {"CtnWinsPoint", 40}});
    PvpResult_Clear* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(LabelText("RankInfoTr/m_getExp"), "1495(+15)");
    EXPECT_EQ(s->RankInfoTr.get()->transform().localPosition(), PvpResult_Clear::kRankLineStreakPos);
    EXPECT_TRUE(ui::Shown(s->TxtConsecutive));
    EXPECT_EQ(LabelText("TxtConsecutive"), StringFormat(TextData::CounterAttackUIText.get(32), 3, 40));
}

TEST_F(ArenaResult, AMarkOutsideTheSeriesValuesShowsNotPlayed) {
    // 1 is a win, 2 a loss and 0 a fight not yet played.
    EXPECT_EQ(PvpResult_Clear::LeagueUpMarks({1, 2, 0}), "O / X / ─");
    // The 7 is no known mark and falls back to the dash. The list is also one short: its third
    // place stays blank while the separator before it remains.
    EXPECT_EQ(PvpResult_Clear::LeagueUpMarks({1, 7}), "O / ─ / ");
}

// OK and the back key both drop the battle and bring the saved screens back.
TEST_F(ArenaResult, BackDoesWhatOkDoes) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "OK");
        Restart();
        LogIn();
        // These ranks also bring up the best rank popup, which is why the popups are released
        // before the key or the button is tried.
        ArenaEnd(true, 12, 10, 9, 9);
        ASSERT_NE(Screen(), nullptr);
        PopUpManager::instance().releaseAllPopUp();
        // Cleared just before the press, so the EndGame waited for below can come from nothing
        // earlier.
        mainStates.clear();
        if (back) {
            Back();
        } else {
            ASSERT_TRUE(Tap(TopPart("m_Btn_Ok")));
        }
        ASSERT_TRUE(RunUntil([this] { return std::find(mainStates.begin(), mainStates.end(), MainState::EndGame) != mainStates.end(); }));
        EXPECT_EQ(BM().battleState, S::ReleaseBattle);
    }
}
