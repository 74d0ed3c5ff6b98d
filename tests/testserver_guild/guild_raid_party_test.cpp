// The guild raid's party screen against the local server, opened by the lobby's start inside the
// window: the saved party less heroes no longer owned, the list by job, the party laid out by
// attack range and sent in slot order, the start's refusals and question, and the start (1029)
// whose reply sets the entries left and hands over to the raid's loading state.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Main.h"
#include "data/rows/StageData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/screens/UI_BossRaidEnterRH.h"
#include "testserver_guild/GuildRaidFixture.h"
#include "toolkit/ScrollArea.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The stage that is open for the raid in the server's reply, not the target 24642 chosen for the
// next one.
constexpr int32_t kStage = 24641;

class GuildRaidParty : public GuildRaidE2E {
protected:
    // Inside the window: the lobby, then its start.
    void OpenParty(const std::vector<int32_t>& saved = {}) {
        LogInAt("10:00:00");
        // A failed ASSERT in a helper returns from that helper alone, so the failure is asked for
        // after each step, here and again in the tests.
        if (HasFatalFailure()) return;
        // The party is saved before the screen opens, because the screen builds its first party
        // from what is saved for this dungeon type and stage.
        if (!saved.empty()) UserMain::instance().set_PartyInfo(DungeonType::RaidBoss, kStage, saved);
        OpenLobby();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Click("m_StartBtn"));
        // The screen is not there at once after the click. Party() gives null until it is the
        // current one, so it serves as the condition.
        ASSERT_TRUE(RunUntil([] { return Party() != nullptr; }, 50));
        Step(5);
        EXPECT_EQ(GameData::SelectStage->stageIndex(), kStage);
    }
    // Null while another screen is current; the helpers below dereference it and are meant for use
    // after OpenParty has succeeded.
    static UI_BossRaidEnterRH* Party() { return dynamic_cast<UI_BossRaidEnterRH*>(UI().NowUiBase()); }
    // Taps a hero of the list, or of the party.
    bool TapIcon(const std::vector<eng::Ref<Unit_IconObj>>& icons, int32_t id) {
        for (const auto& ref : icons)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) return Tap(icon->object());
        // Records the failure with the hero's id and goes on; the false result lets the caller's
        // ASSERT_TRUE end the test.
        ADD_FAILURE() << "no icon of hero " << id;
        return false;
    }
    bool TapHero(int32_t id) { return TapIcon(Party()->heroIcons(), id); }
    // The slot is read from the name of the icon's parent object. A hero without an icon in the
    // party gives a text that does not begin with Slot, which the test of four heroes relies on.
    static std::string SlotOf(int32_t id) {
        for (const auto& ref : Party()->partyIcons())
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) return icon->object()->parent()->name();
        return "<not in the party>";
    }
    void EmptyParty() {
        // The ids are collected first because each tap takes an icon out of partyIcons, the list
        // the loop would otherwise be walking.
        std::vector<int32_t> ids;
        for (const auto& ref : Party()->partyIcons())
            if (ref.get()) ids.push_back(ref.get()->tableID());
        for (int32_t id : ids) ASSERT_TRUE(TapIcon(Party()->partyIcons(), id));
        ASSERT_TRUE(Party()->partyIcons().empty());
    }
};

TEST_F(GuildRaidParty, ThreeHeroesSitByAttackRangeAndGoToTheBattleInSlotOrder) {
    // 7000 is a hero the account does not own, so the screen has to drop it and open with 5 alone.
    OpenParty({5, 7000});
    ASSERT_FALSE(HasFatalFailure());
    UI_BossRaidEnterRH* party = Party();
    EXPECT_EQ(LabelText("m_StageTitle"), "Lair 1-1");
    EXPECT_EQ(LabelText("m_EnterCountText"), "1 / 1");
    // The saved party without the hero the account does not own.
    EXPECT_EQ(party->partyUnitTableList(), (std::vector<int32_t>{5}));
    // Hero 3 is the nearest fighter, then 1, then 5: they sit in slots 1, 0 and 2.
    ASSERT_TRUE(TapHero(1));
    // The heroes come in as 5, 1, 3, so neither the order of the taps nor that of the ids explains
    // the slots checked next.
    ASSERT_TRUE(TapHero(3));
    EXPECT_EQ(SlotOf(3), "Slot1");
    EXPECT_EQ(SlotOf(1), "Slot0");
    EXPECT_EQ(SlotOf(5), "Slot2");
    // The list is read from slot 0 upward, giving 1, 3, 5, although hero 3 fights nearest and was
    // tapped last.
    EXPECT_EQ(party->partyUnitTableList(), (std::vector<int32_t>{1, 3, 5}));
    // The expected power is summed from the account's own heroes, each with its power and its
    // combie battle point, so it follows the test data.
    int64_t power = 0;
    for (int32_t id : {1, 3, 5}) {
        const UnitData* hero = UserMain::instance().get_UnitData(id);
        power += hero->power() + hero->get_UnitCombieBattlePoint();
    }
    EXPECT_EQ(LabelText("m_PartyPower"), std::to_string(power));

    server->clearRequests();
    ASSERT_TRUE(Click("m_StageStart"));
    // The question comes when the party could be larger. Three of ten owned heroes are asked
    // about; five of ten, and four where four are owned, start at once in the tests below.
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "NormalPop"; }, 50)) << "three of ten owned heroes: asked first";
    EXPECT_EQ(PopupText(), "Start with fewer heroes?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return Main::instance().mainState == MainState::GuildRaid || !Payloads("BldAlcRaidStart").empty(); }));
    const auto sent = Payloads("BldAlcRaidStart");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StgIdx"], kStage);
    // The recorded states are searched instead of the current one, as the game may have moved past
    // the loading state between two polls.
    ASSERT_TRUE(RunUntil([&] { return std::count(mainStates.begin(), mainStates.end(), MainState::LoadRaidBattle) > 0; }));
    EXPECT_EQ(GameData::battlePartyList, (std::vector<int32_t>{1, 3, 5}));
    // Starting also saves the party for this stage, replacing the 5 and 7000 stored before the
    // screen was opened.
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::RaidBoss, kStage), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(GuildManager::instance().guildRaidData->RaidEnterCnt, 0) << "the entries left follow the reply";
    EXPECT_TRUE(GameData::UISaveQueue.find(UI_InfoType::GuildBossRaid) != nullptr) << "the lobby comes back after the raid";
}

TEST_F(GuildRaidParty, TheListFiltersByJobAndAFullPartyRefusesASixthHero) {
    OpenParty();
    ASSERT_FALSE(HasFatalFailure());
    UI_BossRaidEnterRH* party = Party();
    // Ten owned heroes in two lines of five; the four tankers in one.
    EXPECT_FLOAT_EQ(party->listContentLength(), 119.f * 0.8f * 2.f + 15.f);
    ASSERT_TRUE(Click("TypeBtn0"));
    EXPECT_EQ(party->currentType(), 0);
    // Four heroes fill one line: 119 times 0.8 and a margin of 15 give 110.2, against 205.4 for
    // the two lines before.
    EXPECT_FLOAT_EQ(party->listContentLength(), 119.f * 0.8f + 15.f);
    size_t shown = 0;
    // Filtering hides icons and keeps them in heroIcons, so the active ones have to be counted
    // instead of taking the list's size.
    for (const auto& ref : party->heroIcons()) shown += ref.get() && ref.get()->object()->activeSelf();
    EXPECT_EQ(shown, 4u);
    // The tanker list shows four heroes and the taps below need six, so the filter is changed
    // first.
    ASSERT_TRUE(Click("TypeBtn3"));
    for (int32_t id : {1, 2, 3, 4, 5}) ASSERT_TRUE(TapHero(id));
    EXPECT_EQ(party->partyIcons().size(), 5u);
    ASSERT_TRUE(TapHero(6));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 50));
    EXPECT_EQ(PopupText(), "The party is full.");
    EXPECT_EQ(party->partyIcons().size(), 5u);
    DismissToast();
    // Five heroes start without a question.
    server->clearRequests();
    ASSERT_TRUE(Click("m_StageStart"));
    ASSERT_TRUE(RunUntil([&] { return !Payloads("BldAlcRaidStart").empty(); }));
}

TEST_F(GuildRaidParty, AnEmptyPartyOrNoEntryLeftIsRefusedWithoutARequest) {
    OpenParty();
    ASSERT_FALSE(HasFatalFailure());
    // Clears whatever party the screen opened with, so the refusal below is surely about an empty
    // one.
    EmptyParty();
    server->clearRequests();
    ASSERT_TRUE(Click("m_StageStart"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 50));
    EXPECT_EQ(PopupText(), "Pick a hero first.");
    // The toast must be gone before the next refusal, or the next wait for a TimePop would be met
    // by this one.
    DismissToast();

    // With a hero in the party the start gets past the check for an empty one and reaches the
    // check of the entries left.
    ASSERT_TRUE(TapHero(1));
    // The count is set in the client's record alone, and refreshValue brings it to the label. The
    // refusal has to come from the client, before a request goes out.
    GuildManager::instance().guildRaidData->RaidEnterCnt = 0;
    Party()->refreshValue();
    EXPECT_EQ(LabelText("m_EnterCountText"), "0 / 1");
    ASSERT_TRUE(Click("m_StageStart"));
    ASSERT_TRUE(RunUntil([] { return PopupKind() == "TimePop"; }, 50));
    EXPECT_EQ(PopupText(), "No entries left today.");
    DismissToast();
    Step(10);
    EXPECT_TRUE(Payloads("BldAlcRaidStart").empty());

}

TEST_F(GuildRaidParty, AnAccountOfFourHeroesStartsAPartyOfFourUnasked) {
    JsonValue heroes;
    ASSERT_TRUE(JsonParse(ReadFile(data / "server" / "GetMonLst.json"), heroes));
    // A reference into the parsed reply, so assigning the shortened list to it changes the
    // document that is sent back as GetMonLst.
    JsonValue& list = heroes["Data"]["MonLst"];
    JsonValue kept = JsonValue::array();
    for (const JsonValue& hero : list)
        if (hero["MonIdx"].get<int>() <= 4) kept.push_back(hero);
    list = kept;
    // Has to be set before OpenParty, which logs in and loads the heroes; the count of four is
    // asserted afterwards.
    server->setReply("GetMonLst", JsonDump(heroes));
    OpenParty();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(UserMain::instance().get_UnitCount(), 4);
    // Just the heroes not yet in a slot are tapped, so one the screen has already placed is not
    // tapped again. The rfind from position 0 tests for the prefix Slot.
    for (int32_t id : {1, 2, 3, 4})
        if (SlotOf(id).rfind("Slot", 0) != 0) {
            ASSERT_TRUE(TapHero(id));
        }
    ASSERT_EQ(Party()->partyIcons().size(), 4u);
    server->clearRequests();
    ASSERT_TRUE(Click("m_StageStart"));
    ASSERT_TRUE(RunUntil([&] { return !Payloads("BldAlcRaidStart").empty(); }));
    // Four of four is the largest party this account can field, so the start must not ask.
    EXPECT_NE(PopupKind(), "NormalPop");
}

}  // namespace
