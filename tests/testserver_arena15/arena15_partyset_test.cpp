// The fifteen-unit arena's party set screen (62) played by taps from the match screen (60): the
// round choice of a tap, the job filter, the automatic fill, reset, and leaving with or without a
// save (515, party type 3) against the local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "engine/Input.h"
#include "modes/arena15/screens/RankBattle15Enter.h"
#include "modes/arena15/screens/RankBattle15PartySet.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "testserver_arena15/Arena15Fixture.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using K = UI_InfoType;
using Ids = std::vector<int32_t>;

}  // namespace

class Arena15PartySet : public Arena15E2E {
protected:
    static UI_RankBattle15PartySet* PS() { return dynamic_cast<UI_RankBattle15PartySet*>(UI().NowUiBase()); }
    static UI_RankBattle15Enter* Enter60() { return dynamic_cast<UI_RankBattle15Enter*>(UI().NowUiBase()); }
    static Ids Round(int r) { return *PS()->get_PartyUnitTableList(r); }
    static std::vector<size_t> Sizes() { return {Round(0).size(), Round(1).size(), Round(2).size()}; }
    static Ids Saved(int r) { return UserMain::instance().get_PartyInfo(DungeonType::Rank15, r); }

    // Logged in with that hero list, on the match screen against rival B, then on the party set.
    void OpenPartySet(const std::string& heroes = {}) {
        LogIn({.replies = heroes.empty() ? std::vector<std::pair<std::string, std::string>>{{"GetUserInfo", Variant("GetUserInfo_lv40.json")}}
                                         : std::vector<std::pair<std::string, std::string>>{{"GetUserInfo", Variant("GetUserInfo_lv40.json")},
                                                                                          {"GetMonLst", heroes}},
               .edits = {}});
        OpenMain();
        ASSERT_TRUE(Tap(TopPart("m_Btn_RivalRefresh")));  // the two lowest: A and B
        Step(3);
        ASSERT_TRUE(Row(kRivalB));
        ASSERT_TRUE(Tap(Row(kRivalB)->m_Btn_Challenge.get()->object()));
        ASSERT_TRUE(RunUntil([] { return Enter60() != nullptr; }));
        Step(3);
        ASSERT_TRUE(Tap(TopPart("m_PartySetBtn")));
        ASSERT_TRUE(RunUntil([] { return PS() != nullptr; }, 100));
        Step(3);
        server->clearRequests();
    }
    static Unit_IconObj* ListIcon(int32_t id) {
        for (const auto& r : PS()->m_aUnitList)
            if (r.get() && r.get()->tableID() == id) return r.get();
        return nullptr;
    }
    bool TapHero(int32_t id) {
        Unit_IconObj* icon = ListIcon(id);
        return icon && Tap(icon->touchObject());
    }
    // The heroes of the list in its shown order.
    static Ids Listed() {
        Ids ids;
        for (const auto& r : PS()->m_aUnitList)
            if (r.get()) ids.push_back(r.get()->tableID());
        return ids;
    }
    bool TapButton(const char* name) { return Tap(TopPart(name)); }
    static int64_t Power(const Ids& ids) {
        int64_t sum = 0;
        for (int32_t id : ids) sum += UserMain::instance().get_UnitData(id)->power();
        return sum;
    }
    // The shared hero list with heroes 9 and 13 added and hero 7 promoted: thirteen listed.
    std::string ThirteenHeroes() const {
        JsonValue reply;
        EXPECT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), reply));
        JsonValue& list = reply["Data"]["MonLst"];
        for (JsonValue& hero : list)
            if (hero["MonIdx"] == 7) hero["EvIdx"] = 1, hero["PmtRare"] = 1, hero["MonLv"] = 2;
        for (int id : {9, 13}) {
            JsonValue hero = list[1];
            hero["MonIdx"] = id;
            hero["MonLv"] = 20 + id;
            list.push_back(hero);
        }
        return JsonDump(reply);
    }
};

// Taps into empty parties keep one hero for round 3 and one for round 2 as the unpicked run out.
TEST_F(Arena15PartySet, TapsFillTheRoundsKeepingHeroesForTheLastTwo) {
    struct Case {
        size_t heroes;
        std::vector<std::vector<size_t>> after;  // round sizes after each tap
    };
    const Case cases[] = {
        {11, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 4, 1}}},
        // Two unpicked left and round 2 empty: round 2 although round 1 has room.
        {5, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heroes) + " heroes");
        Restart();
        Arena15().reset();
        // Hero 7 evolved but never promoted: the list leaves it out.
        JsonValue reply;
        ASSERT_TRUE(JsonParse(HeroList(c.heroes), reply));
        for (JsonValue& hero : reply["Data"]["MonLst"])
            if (hero["MonIdx"] == 7) hero["EvIdx"] = 1;
        OpenPartySet(JsonDump(reply));
        const Ids listed = Listed();
        ASSERT_EQ(listed.size(), c.after.size());
        EXPECT_EQ(std::find(listed.begin(), listed.end(), 7), listed.end());
        ASSERT_TRUE(TapButton("m_ResetBtn"));
        EXPECT_EQ(Sizes(), (std::vector<size_t>{0, 0, 0}));
        for (size_t k = 0; k < listed.size(); ++k) {
            ASSERT_TRUE(TapHero(listed[k]));
            EXPECT_EQ(Sizes(), c.after[k]) << "tap " << k + 1;
            EXPECT_TRUE(ListIcon(listed[k])->m_bIsSelect);
        }
        EXPECT_EQ(LabelText("m_BPNumText0"), std::to_string(Power(Round(0))));
        // A tapped party icon takes its hero out, and the list icon is free again.
        const int32_t out = Round(0).front();
        Unit_IconObj* partyIcon = PS()->get_PartyUnitIconList(0)->front().get();
        ASSERT_TRUE(Tap(partyIcon->touchObject()));
        EXPECT_EQ(Round(0).size(), c.after.back()[0] - 1);
        EXPECT_FALSE(ListIcon(out)->m_bIsSelect);
    }
}

// The job filter hides heroes, but the free count and the automatic fill still see them all.
TEST_F(Arena15PartySet, TheJobFilterKeepsTheWholeListCounted) {
    OpenPartySet();
    ASSERT_TRUE(TapButton("m_ResetBtn"));
    ASSERT_TRUE(TapButton("TypeRow/m_aTypeBtn1"));
    EXPECT_EQ(PS()->m_CurrentType, 1);
    Ids dealers;
    for (int32_t id : Listed()) {
        const bool dealer = UserMain::instance().get_UnitData(id)->unitTableData()->jobType == JobType::Dealer;
        EXPECT_EQ(ListIcon(id)->object()->activeSelf(), dealer) << id;
        if (dealer) dealers.push_back(id);
    }
    ASSERT_GE(dealers.size(), 2u);
    ASSERT_LE(dealers.size(), 5u);
    for (int32_t id : dealers) ASSERT_TRUE(TapHero(id));
    EXPECT_EQ(Round(0), dealers) << "ten free heroes counted, not the shown dealers";
    ASSERT_TRUE(TapButton("m_AutoSetBtn"));
    EXPECT_EQ(Sizes(), (std::vector<size_t>{5, 4, 1}));
    const Ids round1 = Round(0);
    EXPECT_EQ(Ids(round1.begin(), round1.begin() + std::ptrdiff_t(dealers.size())), dealers) << "placed heroes stay";
}

// With eleven placed the automatic fill adds the free heroes, strongest first, and moves nobody.
TEST_F(Arena15PartySet, AutoFillAddsOnlyTheFreeHeroes) {
    OpenPartySet(ThirteenHeroes());
    ASSERT_EQ(Listed().size(), 13u);
    ASSERT_TRUE(TapButton("m_ResetBtn"));
    // The eleven weakest, so the two strongest are left free.
    const Ids listed = Listed();
    Ids byPower = listed;
    std::stable_sort(byPower.begin(), byPower.end(), [](int32_t a, int32_t b) {
        return UserMain::instance().get_UnitData(a)->power() > UserMain::instance().get_UnitData(b)->power();
    });
    for (size_t k = 2; k < byPower.size(); ++k) ASSERT_TRUE(TapHero(byPower[k]));
    ASSERT_EQ(Sizes(), (std::vector<size_t>{5, 5, 1}));
    const Ids r1 = Round(0), r2 = Round(1), r3 = Round(2);
    ASSERT_TRUE(TapButton("m_AutoSetBtn"));
    EXPECT_EQ(Round(0), r1);
    EXPECT_EQ(Round(1), r2);
    EXPECT_EQ(Round(2), (Ids{r3[0], byPower[0], byPower[1]}));
    for (int32_t id : listed) EXPECT_TRUE(ListIcon(id)->m_bIsSelect) << id;
    EXPECT_EQ(LabelText("m_BPNumText2"), std::to_string(Power(Round(2))));
    // All fifteen places are never reached with thirteen; a further auto changes nothing.
    ASSERT_TRUE(TapButton("m_AutoSetBtn"));
    EXPECT_EQ(Round(2).size(), 3u);
}

// Leaving: an empty round is refused, unchanged parties close without a request, an order change
// inside a round is saved, a refused save keeps everything, and another way out saves nothing.
TEST_F(Arena15PartySet, LeavingSavesOnlyChangedFullParties) {
    OpenPartySet();
    const Ids saved[3] = {Saved(0), Saved(1), Saved(2)};
    ASSERT_EQ(saved[0].size(), 5u);
    ASSERT_EQ(saved[1].size(), 4u);

    // Reset, then leave: the notice, no request, still open.
    ASSERT_TRUE(TapButton("m_ResetBtn"));
    ASSERT_TRUE(TapButton("m_OutBtn"));
    Step(3);
    EXPECT_EQ(PopupText(), "Every round needs a hero.");
    EXPECT_TRUE(server->requests("SetParties").empty());
    ASSERT_TRUE(Click("btn_OK"));
    Step(3);
    ASSERT_TRUE(PS());
    // Unchanged (as loaded): closed, nothing sent, the match screen back.
    for (int r = 0; r < 3; ++r)
        for (int32_t id : saved[r]) ASSERT_TRUE(TapHero(id));
    // Taps in saved order rebuild 5, 4, 1 in the same order.
    ASSERT_EQ(Round(0), saved[0]);
    ASSERT_EQ(Round(1), saved[1]);
    ASSERT_EQ(Round(2), saved[2]);
    ASSERT_TRUE(TapButton("m_OutBtn"));
    ASSERT_TRUE(RunUntil([] { return Enter60() != nullptr; }, 100));
    EXPECT_TRUE(server->requests("SetParties").empty());

    // Back in: the first hero of round 1 taken out and put back ends last: an order change.
    ASSERT_TRUE(Tap(TopPart("m_PartySetBtn")));
    ASSERT_TRUE(RunUntil([] { return PS() != nullptr; }, 100));
    ASSERT_TRUE(TapHero(saved[0][0]));
    ASSERT_TRUE(TapHero(saved[0][0]));
    Ids reordered(saved[0].begin() + 1, saved[0].end());
    reordered.push_back(saved[0][0]);
    ASSERT_EQ(Round(0), reordered);
    // A refused save first: the screen stays, nothing saved.
    Serve("SetParties", R"({"Data": {"ResultCode": 5}})");
    ASSERT_TRUE(TapButton("m_OutBtn"));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    Step(5);
    ASSERT_EQ(server->requests("SetParties").size(), 1u);
    ASSERT_TRUE(PS()) << "a refused save keeps the screen";
    EXPECT_EQ(Saved(0), saved[0]);
    ASSERT_GT(Popups(), 0) << "the request client's popup";
    eng::Input::instance().PressBack();  // closes the popup, not the screen
    ASSERT_TRUE(RunUntil([] { return Popups() == 0; }, 100));
    ASSERT_TRUE(PS());
    // Now answered: sent as shown, saved, the record rebuilt.
    Serve("SetParties", R"({"Data": {"ResultCode": 0}})");
    ASSERT_TRUE(TapButton("m_OutBtn"));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    ASSERT_TRUE(RunUntil([] { return Enter60() != nullptr; }, 100));
    const auto sent = Payloads("SetParties");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["MonPtTp"], 3);
    EXPECT_EQ(sent[1]["MonLst"][0].get<Ids>(), reordered);
    EXPECT_EQ(Saved(0), reordered);
    EXPECT_EQ(Saved(1), saved[1]);
    EXPECT_EQ(Arena15().myRankData()->party(0)->unitLIst().front()->unitTableID(), reordered[0]);
}

// After a save the match screen shows the new round powers; after a plain close, the old ones.
TEST_F(Arena15PartySet, TheMatchScreenShowsTheSavedPowers) {
    OpenPartySet();
    const Ids r1 = Saved(0), r2 = Saved(1);
    const std::string before0 = std::to_string(Power(r1));
    // Swap the weakest of round 1 with the strongest of round 2, then close with the back key.
    auto swap = [&] {
        ASSERT_TRUE(TapHero(r1.back()));
        ASSERT_TRUE(TapHero(r2.front()));
        ASSERT_TRUE(TapHero(r2.front()));  // free 2, round 2 not empty: round 1
        ASSERT_TRUE(TapHero(r1.back()));   // round 1 full again: round 2
    };
    swap();
    ASSERT_EQ(Round(0).back(), r2.front());
    eng::Input::instance().PressBack();
    ASSERT_TRUE(RunUntil([] { return Enter60() != nullptr; }, 100));
    Step(3);
    EXPECT_TRUE(server->requests("SetParties").empty());
    EXPECT_EQ(Saved(0), r1);
    RankBattle15UIObj& me = *Enter60()->m_MyInfo.get();
    EXPECT_EQ(me.m_PartyPowerText[0].get()->text(), before0);

    ASSERT_TRUE(Tap(TopPart("m_PartySetBtn")));
    ASSERT_TRUE(RunUntil([] { return PS() != nullptr; }, 100));
    EXPECT_EQ(Round(0), r1) << "the closed screen's changes are gone";
    swap();
    const Ids n1 = Round(0);
    ASSERT_TRUE(TapButton("m_OutBtn"));
    ASSERT_TRUE(Answered(NetRequest::SetParties));
    ASSERT_TRUE(RunUntil([] { return Enter60() != nullptr; }, 100));
    Step(3);
    EXPECT_EQ(Enter60()->m_MyInfo.get()->m_PartyPowerText[0].get()->text(), std::to_string(Power(n1)));
    EXPECT_NE(std::to_string(Power(n1)), before0);
}
