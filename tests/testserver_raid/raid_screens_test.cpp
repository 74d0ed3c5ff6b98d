// The raid boss list (99) against the local server as the shared account at level 30 on the fixed
// clock of 2026-12-25 10:00, driven by taps and read through what it shows: the open bosses, the
// pick, the free entries, and making or joining a room over the real socket.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <regex>
#include <string>

#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "modes/raid/RaidManager.h"
#include "modes/raid/screens/RealRaidChatting_Window.h"
#include "modes/raid/screens/RealRaidEnterUI.h"
#include "toolkit/TextInput.h"
#include "ui/TextLabel.h"
#include "modes/raid/screens/RealRaidHeroChangeUI.h"
#include "ui/widgets/Unit_IconObj.h"
#include "modes/raid/screens/RealRaidMainUI.h"
#include "modes/raid/screens/Result_RealRaid.h"
#include "app/TimeManager.h"
#include "net/NetPacket.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "events/events/EventManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "player/records/RaidUserData.h"
#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/map/MapInfo.h"
#include "modes/realtime/screens/NetworkDungeonMain.h"
#include "net/NetSockets.h"
#include "platform/Settings.h"
#include "SocketServer.h"
#include "test_support/BuiltRow.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"

namespace {

// Shared fixture for the raid tests: a test logs in, reaches a screen by taps through the helpers,
// then compares the screen's objects with the frames and requests the local server recorded.
// Helpers that navigate return nullptr when a step fails, so the caller must assert on the result
// before using it.
class RaidScreens : public StageScreenE2E {
protected:
    // The device clock moves with the frames: the socket paces its sends by it.
    void SetUp() override {
        // The base goes first; the clock is then frozen at its current reading, so from here game
        // time moves only as frames are stepped.
        StageScreenE2E::SetUp();
        eng::Clock::instance().setStepped(eng::Clock::instance().Now());
        // The callback holds this fixture and appends to its trace, which PeerStep watches to
        // learn that a peer's frame was handled.
        RaidManager::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
    }
    void TearDown() override {
        // Cleared before the base is torn down, because the callback captures a fixture that is
        // about to be destroyed.
        RaidManager::onTrace = nullptr;
        StageScreenE2E::TearDown();
    }
    // Level 30 on the fixed clock; the raid's first entry already seen unless asked.
    void LogInLevel30(bool firstRaidVisit = false) {
        // The stored reply is edited as text, so the pattern has to match its spacing exactly.
        // With no match regex_replace returns the text unchanged, and the account would log in
        // with the file's own flags.
        std::string user = Variant("GetUserInfo_lv30.json");
        // 8519683 is the file's 131075 with 8388608 added, so the flags already there stay set.
        // The first-entry bit is added unless the test wants the first visit.
        const std::string flags = std::to_string(8519683 | (firstRaidVisit ? 0 : RealRaidMainUI::kFirstEntryBit));
        user = std::regex_replace(user, std::regex("\"TtlFlg\": 131075"), "\"TtlFlg\": " + flags);
        // Both replies must be in place before the login: one fixes the account's level and flags,
        // the other the server time that the row masks are checked against.
        LogIn({.replies = {{"GetUserInfo", user}, {"GetSerTm", Variant("GetSerTm_1225.json")}}, .edits = {}});
    }
    template <class T>
    static T* Top() {
        // Null when another kind of screen is on top, so this serves both to fetch a screen and to
        // ask, as in RunUntil conditions, whether it has become the top one.
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // The hub, then its raid card.
    RealRaidMainUI* OpenList() {
        // Goes through the hub because the way back matters to some tests: the list then lies
        // above the hub in the stack, as it does for a player.
        UI().addUIMenu(UI_InfoType::NetDungeonMainUI);
        Step(2);
        NetworkDungeonMain* hub = Top<NetworkDungeonMain>();
        if (!hub || !hub->m_RealRaid || !Tap(hub->m_RealRaid->m_Btn->object())) return nullptr;
        Step(2);
        return Top<RealRaidMainUI>();
    }
    // Counts over everything the server has recorded so far, not since the last call. A test that
    // may have sent the same kind earlier takes a count first and compares with that count plus
    // one.
    size_t Sent(NETKIND kind) const {
        size_t n = 0;
        // Each comparison adds 0 or 1. The direction is checked as well, since the log holds the
        // server's own frames too.
        for (const auto& f : server->socket().frames()) n += f.fromClient && f.kind == int32_t(kind);
        return n;
    }
    // Each match overwrites the one before, so the latest body remains. An empty result can mean
    // either that no such frame was sent or that its body was empty, so tests check the count or
    // the size first.
    std::vector<uint8_t> LastSent(NETKIND kind) const {
        std::vector<uint8_t> body;
        for (const auto& f : server->socket().frames())
            if (f.fromClient && f.kind == int32_t(kind)) body = f.body;
        return body;
    }
    // Copies four bytes in the machine's own order, which avoids reading an int from an unaligned
    // address. It checks no bounds: the caller must know that at + 4 fits in the body.
    static int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
        int32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    // A missing sprite yields a name that matches no expected one, so the comparison fails with a
    // readable message instead of dereferencing null.
    static std::string SpriteOf(const eng::Ref<tk::Sprite>& s) { return s ? s->spriteName() : "<none>"; }
    // Tests wait for this before tapping make or enter; without a connection those buttons answer
    // with a popup and send nothing.
    bool Connected() {
        return RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; });
    }
    // From the lobby through the list into a room of the level-25 boss (the list's second row),
    // with hero `hero` chosen (0: none), by "make room" or "enter"; the room screen once the first
    // announcement is drawn.
    RealRaidEnterUI* OpenRoom(int32_t hero, bool make) {
        // Written before the list opens, because the list takes the chosen hero from this setting
        // when it comes up.
        platform::Settings::instance().SetInt(UserMain::instance().SaveRealRaidName(), hero);
        // Set before the room exists, so the peer's members move when PeerStep asks for it rather
        // than on a timer of their own.
        server->socket().setRaidStepSeconds(0);
        RealRaidMainUI* list = OpenList();
        // Exactly four rows are required, which makes index 1 valid and guarantees that it is the
        // level-25 row. On a day or hour that closes a row this helper returns nullptr.
        if (!list || list->bossList().size() != 4 || !Connected()) return nullptr;
        if (!Tap(list->bossList()[1]->m_SelectBtn->object())) return nullptr;
        if (!Tap((make ? list->m_RoomMakeBtn : list->m_EnterBtn)->object())) return nullptr;
        // The room screen opens on the tap, before the server has answered, so the join is awaited
        // separately here.
        if (!RunUntil([] { return RaidManager::instance().ConnectCount > 0; })) return nullptr;
        RealRaidEnterUI* room = Top<RealRaidEnterUI>();
        // MyUnitIndex is 0 for the one who makes the room and 1 for one who enters the peer's. The
        // slot is read again on each try, because it is known only once the announcement has
        // arrived.
        if (!room || !RunUntil([&] { return room->member(RaidManager::instance().MyUnitIndex) != nullptr; })) return nullptr;
        return room;
    }
    // Frames until `done`, each stepped only while the socket has a frame of the client's to pace
    // out or one of the server's to dispatch; meanwhile the wall clock waits for the socket's and
    // the server's threads, frames standing still. So a game-time countdown (the master's ten
    // seconds) does not run out while a loaded machine holds an answer back.
    bool DispatchUntil(const std::function<bool()>& done, int frames = 600) {
        // Use this instead of RunUntil where frames spent waiting would change the outcome, as in
        // a room whose start countdown is running.
        NetSockets& socket = NetSockets::instance();
        for (int i = 0; i < frames && !done(); ++i) {
            // With a frame still queued to send, stepping is needed to get it out, so the wait is
            // skipped. Otherwise the thread waits without stepping until something is received,
            // and gives up if nothing comes.
            if (socket.SendQue.Count() == 0 && !WaitFor([&] { return socket.ReceivedCount() > 0; })) return false;
            Step(1);
        }
        // Asked once more after the loop, since the last allowed frame may be the one that
        // satisfied the condition.
        return done();
    }
    // Counts only the server's room announcements and chat lines, the two kinds that also leave a
    // trace line when handled. Other traffic from the server would make PeerStep wait for a trace
    // line that never comes.
    size_t PeerFrames() const {
        size_t n = 0;
        for (const auto& f : server->socket().frames())
            n += !f.fromClient && (f.kind == int32_t(NETKIND::MATCH_SET_USER) || f.kind == int32_t(NETKIND::RAID_ROOM_CHATTING));
        return n;
    }
    // One action of the peer's members (a step by default): its announcement or chat line (the
    // peer sends one, or none when it has nothing to do) dispatched and drawn.
    bool PeerStep(int steps = 1, testserver::SocketServer::RaidControl control = testserver::SocketServer::RaidControl::Step) {
        for (int i = 0; i < steps; ++i) {
            // Both counts are taken before the peer acts; taken afterwards, a quick answer could
            // already be included and the wait below would never end in success.
            const size_t sent = PeerFrames();
            const size_t traced = trace.size();
            server->socket().raidControl(control);  // the peer's frames are written when it returns
            // Waits only if the peer wrote something. A peer with nothing left to do sends
            // nothing, and the step still counts as done.
            if (PeerFrames() > sent && !DispatchUntil([&] { return trace.size() > traced; })) return false;
            Step(2);
        }
        return true;
    }
    // Looks at the whole hierarchy, so a button that is itself active under a hidden parent counts
    // as not shown. A button that is missing does too.
    static bool Shown(const eng::Ref<tk::TouchItem>& b) { return b && b->object()->activeInHierarchy(); }
    // The lowest hero id the account owns. The dictionary must not be empty, so this is usable
    // only after the login has filled it.
    static int32_t FirstHero() { return UserMain::instance().get_UnitDataDic().begin()->first; }
    std::vector<std::string> trace;  // the raid's trace lines: one a room announcement or chat line
    // A room made and opened, the four members in, spoken and ready.
    RealRaidEnterUI* FullReadyRoom() {
        // Makes the room with a hero chosen, as the start button would not be offered to a master
        // without one.
        RealRaidEnterUI* room = OpenRoom(FirstHero(), true);
        // A newly made room is secret. The change button asks first, and only the confirmed answer
        // opens the room to other members.
        if (!room || !Tap(room->m_RoomChangeBtn->object()) || !Click("btn_Yes")) return nullptr;
        if (!RunUntil([] { return RaidManager::instance().roomState == RoomState::GAME_RECRUIT; })) return nullptr;
        // Twelve steps are four joins, four chat lines and four readies. The last ready starts the
        // master's ten-second countdown, so a caller receives the room with that clock already
        // running.
        if (!PeerStep(12)) return nullptr;
        return room;
    }
};

// Logs in without the first-entry bit, so opening the list has to report it once. The payload is
// searched as text for 4194304, which leaves the rest of the request unchecked.
TEST_F(RaidScreens, TheFirstVisitAsksTheServerToSetItsTutorialBit) {
    LogInLevel30(true);
    ASSERT_NE(OpenList(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return server->requests("SetTabUI").size() == 1; }, 300));
    // A substring search is enough, since the login flags were built without this bit and the
    // number can only come from the client adding it.
    EXPECT_NE(server->requests("SetTabUI")[0].payload.find("4194304"), std::string::npos);
}

TEST_F(RaidScreens, TheListShowsTheOpenBossesAndMakingARoomSendsThePickedRowAndOpensTheRoom) {
    LogInLevel30();
    // The hero chosen on an earlier visit.
    const int32_t hero = UserMain::instance().get_UnitDataDic().begin()->first;
    // Saved before the list is opened; the check on RaidUnitTableID below shows that the list
    // reads it back on opening.
    platform::Settings::instance().SetInt(UserMain::instance().SaveRealRaidName(), hero);
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RaidManager::instance().RaidUnitTableID, hero);
    // Every row is open on the fixed clock, two always and two by their masks, in table order.
    const auto& rows = TableDataManager::instance().get_RealRaidTableDic();
    // Compared with the table first, then with 4, so a row added to the table fails here rather
    // than in the fixed indices used below.
    ASSERT_EQ(list->bossList().size(), rows.size());
    ASSERT_EQ(list->bossList().size(), 4u);
    // 315 for each row plus 10 of margin: four rows give 1270.
    EXPECT_FLOAT_EQ(list->scrollArea()->contentHeight, 315.f * 4 + 10.f);
    const std::vector<int32_t> levels = {20, 25, 30, 45};
    for (size_t i = 0; i < levels.size(); ++i) {
        const RealRaidBossListItem* row = list->bossList()[i].get();
        SCOPED_TRACE(levels[i]);
        EXPECT_EQ(row->realRaidTableData()->enterUserLevel(), levels[i]);
        // The levels 20 and 25 fall below 29 and are free to enter, 30 and 45 are not. A free row
        // reports an enter level of 0, so the player's level does not hold it back.
        const bool free = levels[i] < 29;
        EXPECT_EQ(row->enterLevel(), free ? 0 : levels[i]);
        EXPECT_EQ(row->m_FreeEntryObj->activeInHierarchy(), free);
        EXPECT_EQ(row->m_EnterLevelObj->activeInHierarchy(), !free);
        if (!free) EXPECT_EQ(row->m_EnterLevelText->text(), "Lv." + std::to_string(levels[i]));
        // Before any tap the first row is the picked one.
        EXPECT_EQ(row->selectEffect()->activeInHierarchy(), i == 0);
    }
    const RealRaidBossListItem* first = list->bossList()[0].get();
    const RealRaidBossListItem* picked = list->bossList()[1].get();
    EXPECT_EQ(picked->dungeonGrade(), 1);
    EXPECT_EQ(list->bossList()[3]->dungeonGrade(), 2);
    EXPECT_EQ(list->m_EnterCountText->text(),
              StringFormat(TextData::RaidText.get(5), UserMain::instance().get_RealRaidFreeCnt()));
    EXPECT_FALSE(list->m_WtBellMark->activeInHierarchy());
    // This account has already seen the raid, so opening the list must not report the first visit
    // again.
    EXPECT_TRUE(server->requests("SetTabUI").empty());

    // Picks a row other than the default, so the frame checked below proves that the tap decided
    // what was sent.
    ASSERT_TRUE(Tap(picked->m_SelectBtn->object()));
    EXPECT_EQ(list->selectBossIndex(), 1);
    EXPECT_FALSE(first->selectEffect()->activeInHierarchy());
    EXPECT_TRUE(picked->selectEffect()->activeInHierarchy());
    // The tap on make would be refused if it came before the socket was up.
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    const int32_t index = picked->realRaidTableData()->index();
    // An index is the world plus sixteen times the level: world 3 at level 25 gives 403. The start
    // and end requests later send the two parts separately.
    EXPECT_EQ(index, 3 + 25 * 16);
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::RAID_SCERET_ROOMCREATE) == 1; }));
    const std::vector<uint8_t> body = LastSent(NETKIND::RAID_SCERET_ROOMCREATE);
    // Guards the reads below: one byte of level, four of index and four of length come before the
    // rest, so a body with anything after them exceeds nine.
    ASSERT_GT(body.size(), 9u);
    // The player's own level, 30, not the 25 of the picked row.
    EXPECT_EQ(body[0], 30);
    EXPECT_EQ(IntAt(body, 1), index);
    // The length covers what follows the nine leading bytes, so a 100-byte body would carry 91
    // here.
    EXPECT_EQ(IntAt(body, 5), int32_t(body.size() - 9));
    EXPECT_EQ(RaidManager::instance().RaidStageIndex, index);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::RealRaidEnterUI);
    // The room screen is already open at this point; the state changes only when the server's
    // answer has been handled.
    ASSERT_TRUE(RunUntil([] { return RaidManager::instance().roomState == RoomState::SECRET_ROOM; }));
    EXPECT_TRUE(NetSockets::instance().RaidJoinFlag);
}

// Feeds single rows to a list item without a screen or a server answer around it. Levels 65 and 75
// share the grade and the decoration but not the boss picture, which is why both are tried.
TEST_F(RaidScreens, TheEnterLevelSetsTheGradeTheBossPictureAndTheFreeEntry) {
    LogInLevel30();
    struct Case {
        int level, grade, picture, deco;
        bool free;
    } cases[] = {{25, 1, 0, 3, true}, {45, 2, 1, 4, false}, {65, 3, 2, 5, false}, {75, 3, 3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Only the level changes between rows; the 500 is what the item later shows as the team
        // experience.
        const std::string row = "[1, " + std::to_string(c.level) + ", 1, 0, 0, 500, 2, 0, 50, 3, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
        // Declared before the item and destroyed after it, so the row outlives the item that was
        // filled from it.
        Built<RealRaidTableData> b(row);
        ASSERT_TRUE(b.ok()) << b.reader.error();
        eng::Object* o = tk::Layouts::Instantiate(RealRaidBossListItem::kLayout);
        ASSERT_NE(o, nullptr);
        RealRaidBossListItem* item = o->GetComponent<RealRaidBossListItem>();
        item->set_ListItem(b.row, 0, {});
        EXPECT_EQ(item->dungeonGrade(), c.grade);
        EXPECT_EQ(SpriteOf(item->m_BossImgSp), "NetDungeonBoss_" + std::to_string(c.picture));
        // The decoration number runs two above the grade: grade 1 uses 3, grade 2 uses 4 and grade
        // 3 uses 5, with one suffix for the top and one for the bottom.
        EXPECT_EQ(SpriteOf(item->m_TopDecoSp), "NetDungeon_" + std::to_string(c.deco) + "-1");
        EXPECT_EQ(SpriteOf(item->m_BottomDecoSp), "NetDungeon_" + std::to_string(c.deco) + "-2");
        EXPECT_EQ(item->enterLevel(), c.free ? 0 : c.level);
        // Reads the object's own flag, because this item hangs under no shown screen whose state
        // should count.
        EXPECT_EQ(item->m_FreeEntryObj->activeSelf(), c.free);
        EXPECT_EQ(item->m_EnterLevelObj->activeSelf(), !c.free);
        EXPECT_EQ(item->m_TeamExpText->text(), "+500");
        // Removed at once rather than at the end of a frame, since no frame is stepped between the
        // cases.
        eng::Object::DestroyImmediate(o);
    }
}

// Moves the server time and reopens the list for each case. The half hours show that a mask's last
// hour is excluded: the level-25 row is open at 12:30 and gone at 13:30.
TEST_F(RaidScreens, TheListShowsTheRowsTheirDayAndHourMasksOpenAtTheClocksHour) {
    LogInLevel30();
    TimeManager* clock = TimeManager::instance();
    ASSERT_NE(clock, nullptr);
    // Rows 20 and 30 are always open; 25 is open on Fridays from 8 to 13, 45 on weekdays from 10 to 23.
    struct Case {
        const char* now;
        std::vector<int32_t> levels;
    } cases[] = {
        {"2026-12-25 08:30:00", {20, 25, 30}},
        {"2026-12-25 12:30:00", {20, 25, 30, 45}},
        {"2026-12-25 13:30:00", {20, 30, 45}},
        {"2026-12-25 23:30:00", {20, 30}},
        {"2026-12-24 10:30:00", {20, 30, 45}},  // a Thursday
        {"2026-12-26 10:30:00", {20, 30}},      // a Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Sets the game's clock just as a server answer would, so no request is needed for each
        // case.
        clock->ReceiveServerTime({{"ServerTime", c.now}});
        // The list must be opened afresh, as its rows are chosen when it is built; a list left
        // open would still show the previous hour.
        UI().release_AllUI();
        UI().addUIMenu(UI_InfoType::RealRaidMainUI);
        Step(2);
        RealRaidMainUI* list = Top<RealRaidMainUI>();
        ASSERT_NE(list, nullptr);
        std::vector<int32_t> shown;
        for (const auto& row : list->bossList()) shown.push_back(row->realRaidTableData()->enterUserLevel());
        // Comparing whole vectors checks the order as well as which rows are open.
        EXPECT_EQ(shown, c.levels);
    }
}

// Closes the rows by changing the loaded table instead of the clock, so that the list has nothing
// to pick and the buttons have no row to act on.
TEST_F(RaidScreens, OutOfHoursWithoutTheEventTheListIsEmptyAndItsButtonsDoNothing) {
    LogInLevel30();
    // Sundays only; the fixed clock is a Friday.
    for (auto& [index, row] : TableDataManager::instance().Dic_RealRaidTableData) {
        // Changed before the screen opens, because the masks are applied while the list is built.
        row.m_nWeekValue = 1;
        row.m_nHourValue = 0;
    }
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    RealRaidMainUI* list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->bossList().empty());
    // With no rows only the margin of 10 remains of the height.
    EXPECT_FLOAT_EQ(list->scrollArea()->contentHeight, 10.f);
    // Connected on purpose: otherwise the missing socket could be the reason that nothing is sent.
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    ASSERT_TRUE(Tap(list->m_EnterBtn->object()));
    // Leaves ten frames for a frame or a popup to appear, so the zeros below are not just read too
    // early.
    Step(10);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Sent(NETKIND::RAID_SCERET_ROOMCREATE) + Sent(NETKIND::RAID_ROOMJOIN), 0u);
    EXPECT_EQ(Top<RealRaidMainUI>(), list);
}

// Takes the three refusals one after another, undoing each before the next so that only one reason
// stands at a time. The final count of sent frames covers all of them.
TEST_F(RaidScreens, ARowAboveMyLevelNoFreeEntryOrNoSocketRefuseAndSendNothing) {
    LogInLevel30();
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Connected());
    // The level-45 row, above level 30.
    ASSERT_EQ(list->bossList().size(), 4u);
    ASSERT_EQ(list->bossList()[3]->enterLevel(), 45);
    // The refusal comes at the pick itself: the selection stays on row 0 and make or enter is
    // never reached.
    ASSERT_TRUE(Tap(list->bossList()[3]->m_SelectBtn->object()));
    EXPECT_EQ(PopupText(), TextData::UnitUIText.get(19));
    EXPECT_EQ(list->selectBossIndex(), 0);
    // Cleared so that the next popup text read belongs to the next refusal.
    DismissToast();

    // Set before the list is reopened, since the screen keeps its own free count, which is checked
    // below.
    UserMain::instance().set_RealraidFreeCnt(0);
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->freeCount(), 0);
    ASSERT_TRUE(Tap(list->m_EnterBtn->object()));
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(26));
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    // Entries are given back first; with none left the earlier refusal could answer instead of the
    // one for the socket.
    UserMain::instance().set_RealraidFreeCnt(3);
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    // Raised before the close, so that a reconnect cannot bring the socket back before the tap.
    NetSockets::instance().NotReConnect = true;
    NetSockets::instance().NetClose();
    Step(2);
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(2));
    Step(10);
    // Making and entering are added together, so a single zero shows that neither was sent in any
    // of the three parts.
    EXPECT_EQ(Sent(NETKIND::RAID_SCERET_ROOMCREATE) + Sent(NETKIND::RAID_ROOMJOIN), 0u);
    EXPECT_EQ(Top<RealRaidMainUI>(), list);
}

// Carries the pick over a closed and reopened list by its form alone. The fresh list starts at row
// 0, which shows that the later 1 comes from Load_UI.
TEST_F(RaidScreens, TheSavedFormRestoresThePick) {
    LogInLevel30();
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->SelectBoss(1);
    list->Save_UI();
    EXPECT_EQ(list->saveFormData().TabIndex, 1);
    // Copied by value, because the list that holds the form is destroyed on the next line.
    const UISaveForm form = list->saveFormData();
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectBossIndex(), 0);
    // The form has to be in place before Load_UI, which reads the tab index from it.
    list->m_SaveFormData = form;
    list->Load_UI();
    EXPECT_EQ(list->selectBossIndex(), 1);
    EXPECT_TRUE(list->bossList()[1]->selectEffect()->activeInHierarchy());
}

// Follows a raid from the master's side: secret room, opened room, members joining and readying,
// start request, map load. The start button and the countdown depend on all four members being
// ready, so each step changes one condition and checks both.
TEST_F(RaidScreens, AMasterOpensTheRoomTheMembersComeAndReadyAndTheStartLoadsTheRaid) {
    LogInLevel30();
    RealRaidEnterUI* room = OpenRoom(FirstHero(), true);
    ASSERT_NE(room, nullptr);
    RaidManager& raid = RaidManager::instance();
    EXPECT_TRUE(room->roomMaster());
    // This row object is kept and read again after later announcements; they redraw it in place.
    RealRaidEnterListItem* me = room->member(0);
    EXPECT_TRUE(me->m_MasterMark->activeInHierarchy());
    EXPECT_EQ(me->m_NickText->text(), UserMain::instance().playerNickName());
    EXPECT_TRUE(me->m_HeroInfoObj->activeInHierarchy());
    EXPECT_TRUE(me->m_HeroChangeBtn->object()->activeInHierarchy());
    // The lock and the invite button belong to the secret room; both must be gone once it is open
    // to others.
    EXPECT_TRUE(room->m_LockObj->activeInHierarchy());
    EXPECT_TRUE(Shown(room->m_InviteBtn));
    // Alone with a hero the start shows (no one else to wait for).
    EXPECT_TRUE(Shown(room->m_StartBtn));
    EXPECT_FALSE(Shown(room->m_ReadyBtn));

    ASSERT_TRUE(Tap(room->m_RoomChangeBtn->object()));
    EXPECT_EQ(PopupText(), TextData::RaidText.get(10));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return raid.roomState == RoomState::GAME_RECRUIT; }));
    Step(2);
    EXPECT_FALSE(Shown(room->m_InviteBtn));
    EXPECT_FALSE(room->m_LockObj->activeInHierarchy());
    ASSERT_TRUE(PeerStep(4));  // four members join
    // Slot 0 is the master, so the four who join take slots 1 to 4. The master may kick them but
    // not change their heroes.
    for (int32_t slot = 1; slot < 5; ++slot) {
        ASSERT_NE(room->member(slot), nullptr) << slot;
        EXPECT_TRUE(room->member(slot)->m_KickBtn->object()->activeInHierarchy());
        EXPECT_FALSE(room->member(slot)->m_HeroChangeBtn->object()->activeInHierarchy());
    }
    EXPECT_FALSE(me->m_KickBtn->object()->activeInHierarchy());
    // The start was offered while the master was alone. Members who are present but not ready take
    // it away.
    EXPECT_FALSE(Shown(room->m_StartBtn));
    // Seven steps are four chat lines and three readies, which leaves one member short.
    ASSERT_TRUE(PeerStep(7));  // their lines, then three ready
    EXPECT_FALSE(Shown(room->m_StartBtn));
    EXPECT_FALSE(room->m_WarningText->object()->activeInHierarchy());
    ASSERT_TRUE(PeerStep());  // the fourth ready: the start, and the master's countdown
    EXPECT_TRUE(Shown(room->m_StartBtn));
    EXPECT_TRUE(room->m_WarningText->object()->activeInHierarchy());
    Step(1);
    // The warning already reads 9: the ten seconds began with the last ready and a few frames have
    // passed since.
    EXPECT_EQ(room->m_WarningText->text(), StringFormat(TextData::RaidText.get(22), 9));
    EXPECT_TRUE(room->member(4)->m_ReadyMark->activeInHierarchy());
    // Thirty frames make one second here, so 90 take the text from 9 to 6.
    Step(90);  // three seconds of the countdown
    EXPECT_EQ(room->m_WarningText->text(), StringFormat(TextData::RaidText.get(22), 6));
    // One member takes its ready back: the start and the countdown go; readying again starts the
    // countdown from 9, not from where it stood.
    ASSERT_TRUE(PeerStep(1, testserver::SocketServer::RaidControl::Unready));
    EXPECT_FALSE(room->member(4)->m_ReadyMark->activeInHierarchy());
    EXPECT_FALSE(Shown(room->m_StartBtn));
    EXPECT_FALSE(room->m_WarningText->object()->activeInHierarchy());
    // A full second without the text, which shows that the countdown was stopped and not merely
    // hidden for a frame.
    Step(30);
    EXPECT_FALSE(room->m_WarningText->object()->activeInHierarchy());
    EXPECT_EQ(Top<RealRaidEnterUI>(), room);
    ASSERT_TRUE(PeerStep());
    EXPECT_TRUE(room->member(4)->m_ReadyMark->activeInHierarchy());
    EXPECT_TRUE(Shown(room->m_StartBtn));
    ASSERT_TRUE(room->m_WarningText->object()->activeInHierarchy());
    EXPECT_EQ(room->m_WarningText->text(), StringFormat(TextData::RaidText.get(22), 9));

    ASSERT_TRUE(Tap(room->m_StartBtn->object()));
    // Frames are stepped only when the socket has work, so a slow answer does not let the
    // countdown expire and send the master out instead.
    ASSERT_TRUE(DispatchUntil([&] { return raid.roomState == RoomState::LOAD_WAIT; }));
    ASSERT_TRUE(RunUntil([&] { return server->requests("CbrStart").size() == 1; }));
    const JsonValue start = Payloads("CbrStart").at(0);
    // The level of the raid's row, not the account's 30: index 403 splits into level 25 and world
    // 3.
    EXPECT_EQ(start["InUserLv"], 25);
    EXPECT_EQ(start["CbrIdx"], 3);  // the level-25 row's world
    EXPECT_FALSE(room->m_WarningText->object()->activeInHierarchy());
    // Leaving and ready-cancel do nothing while the room loads.
    room->OutBtnUI();
    // Called directly rather than tapped, so the handlers themselves are tried whether or not
    // their buttons are shown.
    room->TouchReadyCancel();
    EXPECT_EQ(Top<RealRaidEnterUI>(), room);
    ASSERT_TRUE(RunUntil([] { return Main::instance().mainState == MainState::LoadRealRaid; }, 600));
    // The room's map is the raid's, with the anchor its boss stands on.
    EXPECT_EQ(raid.MapTableID, 607);
    CastleManager& castle = CastleManager::instance();
    // The map arrives after the state has changed, so it is awaited before its number and its boss
    // anchor are read.
    ASSERT_TRUE(RunUntil([&] { return castle.isMapInfo(); }, 300));
    EXPECT_EQ(castle.nowMapID(), 607);
    EXPECT_TRUE(castle.m_pMapInfo->m_raidBossTrans);
    EXPECT_EQ(UserMain::instance().get_RealRaidFreeCnt(), 4);
    // Compares addresses: the battle holds the very same record as the room, not a copy, so what
    // changes in one is seen in the other.
    EXPECT_EQ(BattleManager::instance().m_RaidUserData[4].get(), raid.RoomUser[4].get());
    EXPECT_EQ(Sent(NETKIND::ROOM_OUT), 0u);
    size_t cancels = 0;
    // A ready frame with the single byte 0 is a cancel. None may have been sent by the direct call
    // made while the room was loading.
    for (const auto& f : server->socket().frames())
        cancels += f.fromClient && f.kind == int32_t(NETKIND::RAID_READY) && f.body == std::vector<uint8_t>{0};
    EXPECT_EQ(cancels, 0u);
}

TEST_F(RaidScreens, AMasterWhoKeepsFourReadyMembersWaitingTenSecondsIsSentOut) {
    LogInLevel30();
    RealRaidEnterUI* room = FullReadyRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->m_WarningText->object()->activeInHierarchy());
    // Nine seconds at thirty frames each. The loop stops early if the room closes, and the check
    // after it would then fail, so being sent out too soon is caught.
    for (int i = 0; i < 9 * 30 && Top<RealRaidEnterUI>() == room; ++i) Step(1);
    EXPECT_EQ(Top<RealRaidEnterUI>(), room);
    // Three more seconds are plenty for what is left of the ten, while still bounding how late the
    // exit may come.
    ASSERT_TRUE(RunUntil([&] { return Top<RealRaidMainUI>() != nullptr; }, 90));
    EXPECT_EQ(PopupText(), TextData::RaidText.get(8));
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::ROOM_OUT) == 1; }));
    // The master never sends a ready of its own; the start takes its place.
    EXPECT_EQ(Sent(NETKIND::RAID_READY), 0u);
}

TEST_F(RaidScreens, ARefusedStartSendsRoomOutAndLeaves) {
    LogInLevel30();
    // The refusal must be in place before the start is tapped, since the request goes out while
    // the room loads.
    server->setReply("CbrStart", ReadFile(TestDataDir() / "server" / "raid" / "variants" / "CbrStart_refused.json"));
    RealRaidEnterUI* room = FullReadyRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Tap(room->m_StartBtn->object()));
    // The room loads, then the refusal sends it out: not the master's countdown.
    ASSERT_TRUE(DispatchUntil([] { return RaidManager::instance().roomState == RoomState::LOAD_WAIT; }));
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::ROOM_OUT) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return Top<RealRaidMainUI>() != nullptr; }));
    EXPECT_NE(Main::instance().mainState, MainState::LoadRealRaid);
}

// Seen from a member's side in the peer's room: no hero means no ready, then a hero is set, and
// ready, cancel and kick follow. Each change of the buttons is awaited, since it comes only with
// the server's announcement.
TEST_F(RaidScreens, AMemberWithoutAHeroCannotReadyThenReadiesCancelsAndIsKicked) {
    LogInLevel30();
    RealRaidEnterUI* room = OpenRoom(0, false);
    ASSERT_NE(room, nullptr);
    RaidManager& raid = RaidManager::instance();
    // The peer holds slot 0 as master, so the one who enters takes slot 1.
    EXPECT_EQ(raid.MyUnitIndex, 1);
    EXPECT_FALSE(room->roomMaster());
    EXPECT_TRUE(room->member(0)->m_MasterMark->activeInHierarchy());
    EXPECT_FALSE(room->member(0)->m_KickBtn->object()->activeInHierarchy());
    RealRaidEnterListItem* me = room->member(1);
    EXPECT_EQ(me->m_StateText->text(), TextData::RaidText.get(0));
    EXPECT_FALSE(me->m_HeroInfoObj->activeInHierarchy());
    ASSERT_TRUE(Shown(room->m_ReadyBtn));
    EXPECT_FALSE(Shown(room->m_StartBtn));
    // The button is visible but disabled and grey; hiding it is not how the missing hero is shown.
    EXPECT_FALSE(room->m_ReadyBtn->enabled());
    EXPECT_EQ(room->m_ReadyBtnBack->color().r, eng::Color::gray().r);
    // Calls the handler past the disabled button, to show that it refuses by itself.
    room->TouchReady();
    Step(10);
    EXPECT_EQ(Sent(NETKIND::RAID_READY), 0u);

    // With a hero the ready works.
    raid.RaidUnitTableID = FirstHero();
    // The id is set first, because the frame is built from the currently chosen hero.
    NetSockets::instance().SendHeroChange();
    ASSERT_TRUE(RunUntil([&] { return me->m_HeroInfoObj->activeInHierarchy(); }));
    EXPECT_TRUE(room->m_ReadyBtn->enabled());
    EXPECT_EQ(room->m_ReadyBtnBack->color().r, eng::Color::white().r);
    ASSERT_TRUE(Tap(room->m_ReadyBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return Shown(room->m_ReadyCancelBtn); }));
    // While ready, neither leaving nor changing the hero is offered; cancelling has to come first.
    EXPECT_FALSE(Shown(room->m_OutBtn));
    EXPECT_FALSE(me->m_HeroChangeBtn->object()->activeInHierarchy());
    ASSERT_TRUE(Tap(room->m_ReadyCancelBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return Shown(room->m_ReadyBtn); }));
    // The ready and its cancel use the same frame kind, so it is the body's single 0 that tells
    // them apart.
    EXPECT_EQ(LastSent(NETKIND::RAID_READY), std::vector<uint8_t>{0});

    server->socket().raidControl(testserver::SocketServer::RaidControl::Kick);
    ASSERT_TRUE(RunUntil([&] { return Top<RealRaidMainUI>() != nullptr; }));
    EXPECT_EQ(PopupText(), TextData::RaidText.get(8));
    // The kick must also clear both flags: the player is no longer in a room, and a kick flag left
    // standing would refuse the next invitation.
    EXPECT_FALSE(NetSockets::instance().RaidJoinFlag);
    EXPECT_FALSE(NetSockets::instance().m_bKick);
}

// Follows a hero change from the choice screen to the saved setting, the manager, the frame sent
// and finally the room's record. It then repeats the change with nothing chosen.
TEST_F(RaidScreens, TheHeroChoiceMarksTheSavedHeroAndItsChangeIsSavedAndSentToTheRoom) {
    LogInLevel30();
    const int32_t saved = FirstHero();
    RealRaidEnterUI* room = OpenRoom(saved, true);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Tap(room->member(0)->m_HeroChangeBtn->object()));
    RealRaidHeroChangeUI* choice = Top<RealRaidHeroChangeUI>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentType(), RealRaidHeroChangeUI::kAllTab);
    EXPECT_EQ(choice->selectUnitTableID(), saved);
    ASSERT_NE(choice->selectUnitIcon(), nullptr);
    EXPECT_EQ(choice->selectUnitIcon()->tableID(), saved);
    int32_t other = 0;
    // One pass does two things: it checks that the saved hero alone is marked, and it remembers
    // the first other hero to pick.
    for (const auto& ref : choice->unitList()) {
        EXPECT_EQ(ref->m_bIsSelect, ref->tableID() == saved) << ref->tableID();
        if (ref->tableID() != saved && other == 0) other = ref->tableID();
    }
    ASSERT_NE(other, 0);
    Unit_IconObj* pick = nullptr;
    for (const auto& ref : choice->unitList())
        if (ref->tableID() == other) pick = ref.get();
    ASSERT_TRUE(Tap(pick->touchObject()));
    EXPECT_EQ(choice->selectUnitTableID(), other);
    EXPECT_EQ(choice->selectUnitIcon()->tableID(), other);
    // Earlier frames of this kind may exist, so the changes are counted from here.
    const size_t changes = Sent(NETKIND::RAID_HEROCHANGE);
    ASSERT_TRUE(Tap(choice->m_ChangeBtn->object()));
    // The default of -1 tells a setting that was never written from a saved 0, which is a valid
    // value for no hero.
    EXPECT_EQ(platform::Settings::instance().GetInt(UserMain::instance().SaveRealRaidName(), -1), other);
    EXPECT_EQ(RaidManager::instance().RaidUnitTableID, other);
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::RAID_HEROCHANGE) == changes + 1; }));
    EXPECT_EQ(Top<RealRaidEnterUI>(), room);
    // The record is looked up again on each try, because the announcement may replace it. It also
    // has no unit while no hero is chosen.
    ASSERT_TRUE(RunUntil([&] {
        const RaidUserData* me = RaidManager::instance().RoomUser[0].get();
        return me && me->unit() && me->unit()->unitTableID() == other;
    }));

    // A change without a choice saves 0 and sends no hero.
    ASSERT_TRUE(Tap(room->member(0)->m_HeroChangeBtn->object()));
    choice = Top<RealRaidHeroChangeUI>();
    ASSERT_NE(choice, nullptr);
    choice->SelectUnit(0);
    EXPECT_EQ(choice->selectUnitIcon(), nullptr);
    ASSERT_TRUE(Tap(choice->m_ChangeBtn->object()));
    EXPECT_EQ(platform::Settings::instance().GetInt(UserMain::instance().SaveRealRaidName(), -1), 0);
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::RAID_HEROCHANGE) == changes + 2; }));
    // An int32 of 0 and nothing after it.
    EXPECT_EQ(LastSent(NETKIND::RAID_HEROCHANGE), (std::vector<uint8_t>{0, 0, 0, 0}));
}

// Watches models through three signs: the object itself, the asset's reference count and the equip
// sound. The sound plays once for each model stood, so its count exposes a needless rebuild even
// when the result looks the same.
TEST_F(RaidScreens, EachMemberStandsItsHeroAtItsAnchorAndOnlyAChangedHeroSwapsTheModel) {
    // The lobby screen's map stands the lobby's players as hero models, one of a member's asset;
    // the minimal lobby holds none, so a member's release shows as its asset's last reference gone.
    minimalLobby = true;
    // Has to be set before the login, which builds the lobby.
    LogInLevel30();
    RealRaidEnterUI* room = OpenRoom(0, true);
    ASSERT_NE(room, nullptr);
    RaidManager& raid = RaidManager::instance();
    const auto& sounds = SoundManager::instance().playedSounds();
    // Counts afresh on each call over the list of played sounds, which is bound by reference and
    // so includes sounds played later.
    const auto equips = [&] { return std::count(sounds.begin(), sounds.end(), SoundIndex::equip); };
    AssetManager& assets = AssetManager::instance();
    // The member itself may not be there yet, so it is checked before its model.
    const auto standing = [&](int32_t slot) {
        const RealRaidEnterListItem* m = room->member(slot);
        return m && m->unitModel() != nullptr;
    };
    RealRaidEnterListItem* me = room->member(0);
    EXPECT_EQ(me->unitModel(), nullptr);
    EXPECT_EQ(me->unitAssetID(), 0);
    EXPECT_EQ(equips(), 0);

    ASSERT_TRUE(Tap(room->m_RoomChangeBtn->object()));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return raid.roomState == RoomState::GAME_RECRUIT; }));
    ASSERT_TRUE(PeerStep(4));  // four members join, each with a hero
    for (int32_t slot = 1; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // The member's row appears with the announcement, but the model may follow some frames
        // later.
        ASSERT_TRUE(RunUntil([&] { return standing(slot); }, 300));
        const RealRaidEnterListItem* m = room->member(slot);
        const eng::Object* model = m->unitModel();
        EXPECT_EQ(m->unitAssetID(), raid.RoomUser[size_t(slot)]->unit()->assetID());
        EXPECT_EQ(model->transform().parent(), &m->m_UnitObjTr->transform());
        EXPECT_EQ(model->transform().localPosition(), eng::Vector3::zero());
        // Turned half round on its anchor; the small tolerance allows for rounding in the
        // conversion to Euler angles.
        EXPECT_NEAR(model->transform().localEulerAngles().y, 180.f, 0.01f);
        EXPECT_EQ(model->layer(), eng::LayerMask::NameToLayer(TextData::GUILayer));
        const eng::Animation* ani = model->GetComponentInChildren<eng::Animation>();
        ASSERT_NE(ani, nullptr);
        // The animation may already be running or still be waiting behind another clip, depending
        // on the frame at which this is read.
        EXPECT_TRUE(ani->IsPlaying(TextData::Unit_AniName[1]) || ani->queued() == TextData::Unit_AniName[1]);
    }
    EXPECT_EQ(me->unitModel(), nullptr);
    EXPECT_EQ(equips(), 4);
    // Their lines and readies redraw the room with the same heroes: the models stay as they are.
    std::array<eng::Ref<eng::Object>, 5> shown;
    for (int32_t slot = 1; slot < 5; ++slot) shown[size_t(slot)] = room->member(slot)->unitModel();
    ASSERT_TRUE(PeerStep(7));
    for (int32_t slot = 1; slot < 5; ++slot) EXPECT_EQ(room->member(slot)->unitModel(), shown[size_t(slot)].get()) << slot;
    EXPECT_EQ(equips(), 4);

    // My hero chosen, then one of another asset, then none.
    const auto& heroes = UserMain::instance().get_UnitDataDic();
    const int32_t first = FirstHero();
    const int32_t firstAsset = UserMain::instance().get_UnitData(first)->assetID();
    int32_t second = 0;
    // Heroes can share an asset, and a swap between two such heroes would not change the asset id,
    // so one with a different asset is looked for. The last match is kept.
    for (const auto& [id, unit] : heroes)
        if (unit.assetID() != firstAsset) second = id;
    ASSERT_NE(second, 0);
    const int32_t secondAsset = UserMain::instance().get_UnitData(second)->assetID();
    const std::string firstName = std::to_string(firstAsset);
    const std::string secondName = std::to_string(secondAsset);
    // Taken before my first model stands. Members may use the same assets, so the later checks are
    // against these counts and not against zero.
    const int32_t firstRefs = assets.refCount(firstName), secondRefs = assets.refCount(secondName);
    raid.RaidUnitTableID = first;
    NetSockets::instance().SendHeroChange();
    ASSERT_TRUE(RunUntil([&] { return standing(0); }, 300));
    EXPECT_EQ(me->unitAssetID(), firstAsset);
    EXPECT_EQ(equips(), 5);
    const eng::Ref<eng::Object> old(me->unitModel());
    raid.RaidUnitTableID = second;
    NetSockets::instance().SendHeroChange();
    // Waits for both the new asset and a model, since for a moment the old one may be gone while
    // the new one is not yet there.
    ASSERT_TRUE(RunUntil([&] { return me->unitAssetID() == secondAsset && standing(0); }, 300));
    EXPECT_EQ(equips(), 6);
    // One more frame lets the removal of the old object finish before its reference is checked.
    Step(1);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(assets.refCount(firstName), firstRefs);
    raid.RaidUnitTableID = 0;
    NetSockets::instance().SendHeroChange();
    ASSERT_TRUE(RunUntil([&] { return !me->m_HeroInfoObj->activeInHierarchy(); }));
    EXPECT_EQ(me->unitModel(), nullptr);
    EXPECT_EQ(me->unitAssetID(), 0);
    // Choosing no hero removes the model, returns its asset reference and plays no sound.
    EXPECT_EQ(assets.refCount(secondName), secondRefs);
    EXPECT_EQ(equips(), 6);

    // Leaving lets every member's model go.
    std::array<eng::Ref<eng::Object>, 5> left;
    std::array<std::string, 5> names;
    // Objects and asset names are noted while the room still exists, as its rows cannot be asked
    // after leaving.
    for (int32_t slot = 1; slot < 5; ++slot) {
        left[size_t(slot)] = room->member(slot)->unitModel();
        names[size_t(slot)] = std::to_string(room->member(slot)->unitAssetID());
    }
    ASSERT_TRUE(Tap(room->m_OutBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return Top<RealRaidMainUI>() != nullptr; }));
    Step(2);
    for (int32_t slot = 1; slot < 5; ++slot) {
        EXPECT_TRUE(left[size_t(slot)].expired()) << slot;
        // Zero and not merely fewer, because the minimal lobby holds none of these assets.
        EXPECT_EQ(assets.refCount(names[size_t(slot)]), 0) << names[size_t(slot)];
    }
}

// Replaces the account's heroes with eleven, the smallest number that needs a third row when five
// stand in each.
TEST_F(RaidScreens, ElevenHeroesOnTheAllTabMakeThreeRows) {
    LogInLevel30();
    auto& heroes = UserMain::instance().get_UnitDataDic();
    heroes.clear();
    for (int32_t id = 1; id <= 11; ++id) UserMain::instance().set_UnitData(id, UnitData(id, 10 + id, 0, 100 * id, 1, 1));
    UI().addUIMenu(UI_InfoType::RealRaidHeroChangeUI);
    Step(2);
    RealRaidHeroChangeUI* choice = Top<RealRaidHeroChangeUI>();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->unitList().size(), 11u);
    EXPECT_NEAR(choice->contentLength(), 300.6f, 1e-3f);
    // Sorted by power, five to a row.
    EXPECT_EQ(choice->unitList()[0]->transform().localPosition().y, RealRaidHeroChangeUI::START_Y);
    // Index 10 is the eleventh icon: 10 / 5 = 2 rows down, hence two row steps below the first.
    EXPECT_EQ(choice->unitList()[10]->transform().localPosition().y, RealRaidHeroChangeUI::START_Y - 2 * RealRaidHeroChangeUI::TERM);
}

// The first half checks what may be sent, the second what is kept and where the view stands. All
// lines make the round trip through the server before they show.
TEST_F(RaidScreens, TheRoomChatShowsTheNewestThirtyLinesAndSendsWhatFitsSixtyCharacters) {
    LogInLevel30();
    RealRaidEnterUI* room = OpenRoom(FirstHero(), true);
    ASSERT_NE(room, nullptr);
    RealRaidChatting_Window* chat = room->m_Chatting.get();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->m_SendBtn->object()->activeInHierarchy());
    tk::TextInput* input = chat->m_InputText.get();
    // Fills the field and calls its submit handler, as confirming the text does, then gives the
    // result two frames to appear.
    auto submit = [&](const std::string& text) {
        input->setText(text);
        input->onSubmit(text);
        Step(2);
    };
    submit("");
    EXPECT_EQ(PopupText(), TextData::ChattingUIText.get(0));
    DismissToast();
    std::string sixty;
    // The character takes three bytes in UTF-8, so sixty of them are 180 bytes. That this text is
    // accepted shows that the limit counts characters.
    for (int i = 0; i < 60; ++i) sixty += "가";
    // The 61st character is one too many.
    submit(sixty + "a");
    EXPECT_EQ(PopupText(), TextData::ChattingUIText.get(6));
    DismissToast();
    EXPECT_EQ(Sent(NETKIND::RAID_ROOM_CHATTING), 0u);
    // A refused text stays in the field, so the player can shorten it; only a sent one is cleared.
    EXPECT_EQ(input->text(), sixty + "a");
    submit(sixty);
    ASSERT_TRUE(RunUntil([&] { return chat->chatList().size() == 1; }));
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(chat->chatList()[0]->message(), "Tester : " + sixty);

    // Thirty rows at most; the newest stays in view while the reader is at the end.
    for (int i = 2; i <= 31; ++i) {
        // Each line waits until another frame has been handled before the next is submitted, so
        // the thirty lines are not all queued at once.
        const size_t before = NetSockets::instance().dispatchedCount();
        submit("line " + std::to_string(i));
        ASSERT_TRUE(RunUntil([&] { return NetSockets::instance().dispatchedCount() > before; })) << i;
    }
    ASSERT_TRUE(RunUntil([&] { return chat->chatList().back()->message() == "Tester : line 31"; }));
    EXPECT_EQ(chat->chatList().size(), 30u);
    EXPECT_EQ(chat->chatList().front()->message(), "Tester : line 2");
    EXPECT_FLOAT_EQ(chat->scrollValue(), 1.f);
    // A reader scrolled up stays where they are.
    chat->setScrollValue(0.f);
    submit("line 32");
    ASSERT_TRUE(RunUntil([&] { return chat->chatList().back()->message() == "Tester : line 32"; }));
    EXPECT_FLOAT_EQ(chat->scrollValue(), 0.f);
    EXPECT_EQ(chat->chatList().front()->message(), "Tester : line 3");
}

}  // namespace

namespace {

// The result screens over the room the raid's result left (players by slot, each with the damage
// the result gave it), opened as the battle opens them, reporting to the local server.
class RaidResults : public RaidScreens {
protected:
    struct Seat {
        int32_t slot;
        std::string nick;
        int32_t damage;
    };
    // The room of the second boss (world 2, level 30) with me in slot `me`, the master in `master`.
    static void SeatRoom(const std::vector<Seat>& seats, int32_t me, int32_t master) {
        RaidManager& raid = RaidManager::instance();
        // World 2 and level 30 combine to 482; the end request is expected to split it into the
        // same two numbers.
        raid.RaidStageIndex = 2 + 30 * 16;
        raid.MyUnitIndex = me;
        raid.RoomMasterIdx = uint8_t(master);
        // Empties all slots first, so that players of an earlier case do not remain.
        raid.RoomUser = {};
        for (const Seat& s : seats) {
            auto user = std::make_shared<RaidUserData>();
            user->m_NickName = s.nick;
            user->ResultDmg = s.damage;
            // The hero id follows from the slot, slot 2 having hero 5, so a row that shows another
            // player's hero is noticed.
            user->m_UnitData = std::make_unique<UnitData>(3 + s.slot, 0, 40);
            raid.RoomUser[size_t(s.slot)] = user;
        }
    }
    template <class T>
    T* OpenResult() {
        UI().addUIMenu(T::kInfoType);
        Step(2);
        return Top<T>();
    }
    // The rows left to right: each one's nickname, x, rank and rank picture.
    struct Row {
        std::string nick;
        float x;
        int32_t rank;
        std::string sprite;
        // Member-wise equality lets whole vectors of rows be compared. The positions must match
        // exactly, without a tolerance.
        bool operator==(const Row&) const = default;
    };
    // Slots without an icon are skipped, and the rest are sorted by x, so the result is the order
    // on the screen and not the order of storage.
    static std::vector<Row> Rows(const RealRaidResultUI& screen) {
        std::vector<Row> out;
        for (const auto& ref : screen.userIcons())
            if (const RealRaidWinUserIcon* row = ref.get())
                out.push_back({row->m_NickNameText->text(), row->transform().localPosition().x, row->rankNum(),
                               row->m_RankSp->spriteName()});
        std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.x < b.x; });
        return out;
    }
    // Finds a row by its nickname, so the nicknames within one case have to differ.
    static const RealRaidWinUserIcon* RowOf(const RealRaidResultUI& screen, const std::string& nick) {
        for (const auto& ref : screen.userIcons())
            if (ref && ref->m_NickNameText->text() == nick) return ref.get();
        return nullptr;
    }
};

// Runs a win and a loss through the same checks, since both screens share the row layout. The rows
// are centred on 0, at steps of 130 for three players and 120 for four.
TEST_F(RaidResults, TheRowsStandBestFirstAroundTheMiddleAndEqualDamagesKeepSlotOrder) {
    LogInLevel30();
    struct Case {
        const char* what;
        bool win;
        std::vector<Seat> seats;
        std::vector<Row> rows;
    };
    // In the second case Tester and Bora both have 100: slot 0 comes before slot 2, and they take
    // ranks 2 and 3 instead of sharing one.
    const Case cases[] = {
        {"a win of three, slot 1 empty",
         true,
         {{0, "Tester", 500}, {2, "Mira", 900}, {3, "Bora", 700}},
         {{"Mira", -130.f, 1, "NetDungeon_16"}, {"Bora", 0.f, 2, "NetDungeon_17"}, {"Tester", 130.f, 3, "NetDungeon_18"}}},
        {"a loss of four, two of them even",
         false,
         {{0, "Tester", 100}, {1, "Mira", 300}, {2, "Bora", 100}, {4, "Kell", 50}},
         {{"Mira", -180.f, 1, "NetDungeon_16"}, {"Tester", -60.f, 2, "NetDungeon_17"}, {"Bora", 60.f, 3, "NetDungeon_18"},
          {"Kell", 180.f, 4, "NetDungeon_19"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI().release_AllUI();
        SeatRoom(c.seats, 0, 2);
        // The two screens are different types, so both branches are cast to their common base for
        // the conditional to have one type.
        RealRaidResultUI* screen = c.win ? static_cast<RealRaidResultUI*>(OpenResult<Result_RealRaidWin>())
                                         : static_cast<RealRaidResultUI*>(OpenResult<Result_RealRaidFail>());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Rows(*screen), c.rows);
        // Each row shows its player: the damage, the hero, the master's mark, my name in yellow.
        for (const Seat& s : c.seats) {
            const RealRaidWinUserIcon* row = RowOf(*screen, s.nick);
            ASSERT_NE(row, nullptr) << s.nick;
            EXPECT_EQ(row->m_TotalDmgText->text(), std::to_string(s.damage)) << s.nick;
            ASSERT_NE(row->unitIcon(), nullptr) << s.nick;
            // Repeats the rule SeatRoom uses to give out heroes.
            EXPECT_EQ(row->unitIcon()->tableID(), 3 + s.slot) << s.nick;
            EXPECT_EQ(row->m_RoomMasterIcon->activeSelf(), s.slot == 2) << s.nick;
            // Yellow has little blue, so a low blue value marks my own name; slot 0 is mine in
            // both cases.
            EXPECT_EQ(row->m_NickNameText->color().b < 0.5f, s.slot == 0) << s.nick;
        }
        ASSERT_TRUE(RunUntil([&] { return server->requests("CbrEnd").size() == 1; }));
        const JsonValue end = Payloads("CbrEnd").at(0);
        EXPECT_EQ(end["WinFlg"], c.win ? 1 : 0);
        // Split from index 482: 30 times 16 is 480, which leaves world 2.
        EXPECT_EQ(end["InUserLv"], 30);
        EXPECT_EQ(end["CbrIdx"], 2);
        // Lets the next case again expect exactly one request.
        server->clearRequests();
    }
}

// The reply carries totals as well as rewards, and the totals are stored as they come, not added
// to what the player had. Showing the screen again must neither report nor grant anything.
TEST_F(RaidResults, AWinReportsOnceStoresTheTotalsAsTheyStandAndShowsTheRewards) {
    LogInLevel30();
    const eng::DateTime now = TimeManager::GameNow();
    // The event's span runs from a day before to a day after the game's time, so it is active now
    // and the badge has a reason to show.
    EventManager::instance().set_SysOpConEvtData(
        SysOpConEvtData{ConType::NORMAL, int32_t(Con_Nomal_Idx::NETWORK_DGN_REWARD), 1, now.AddDays(-1), now.AddDays(1)});
    SeatRoom({{0, "Tester", 500}, {2, "Mira", 900}, {3, "Bora", 700}}, 0, 2);
    UserMain& user = UserMain::instance();
    const int32_t stonesBefore = user.get_UnitPiece(3);
    Result_RealRaidWin* win = OpenResult<Result_RealRaidWin>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(RunUntil([&] { return user.playerLv() == 31; }));
    EXPECT_EQ(user.playerExp(), 6400);
    EXPECT_EQ(win->m_GetTeamExpText->text(), "+450");
    // Too large for 32 bits, so this also shows that the gold is kept in a wider type.
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 5000015000LL);
    // The earlier count is only printed: 11 is the total from the reply, whatever the player held
    // before.
    EXPECT_EQ(user.get_UnitPiece(3), 11) << "was " << stonesBefore;
    ASSERT_EQ(win->rewards().size(), 2u);
    ASSERT_EQ(win->rewardIcons().size(), 2u);
    EXPECT_EQ(win->rewardIcons()[0]->transform().localPosition().x, 0.f);
    // The icons start at 0 and stand 95 apart.
    EXPECT_EQ(win->rewardIcons()[1]->transform().localPosition().x, 95.f);
    EXPECT_EQ(win->rewards()[0].count(), 15000);
    EXPECT_EQ(win->rewards()[1].type(), MoneyType::SoStn);
    ASSERT_NE(win->eventBadge(), nullptr);
    EXPECT_TRUE(win->eventBadge()->activeSelf());
    EXPECT_EQ(win->eventBadge()->transform().localPosition(), (eng::Vector3{0.f, -107.f, -20.f}));

    // A second showing (a popup closed over it) reports nothing and grants nothing again.
    user.updateSeverPoint(MoneyType::Gold, 10);
    win->BringIn();
    Step(30);
    EXPECT_EQ(server->requests("CbrEnd").size(), 1u);
    EXPECT_EQ(user.playerPoint(MoneyType::Gold), 10);
    EXPECT_EQ(win->rewardIcons().size(), 2u);
    EXPECT_EQ(win->userIcons().size(), 3u);

    // The level reached shows over the screen; once it is closed, OK ends the battle and the game.
    EXPECT_EQ(PopupKind(), "TeamLevelUpPop");
    ASSERT_TRUE(Click("m_OkBtn"));
    Step(5);
    PopUpManager::instance().releaseAllPopUp();  // the store review question a level may ask
    ASSERT_TRUE(Tap(win->m_BtnOk->object()));
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    // Looks through the recorded states instead of the current one, because the game moves on from
    // EndGame by itself.
    EXPECT_NE(std::find(mainStates.begin(), mainStates.end(), MainState::EndGame), mainStates.end());
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::Lobby_Menu; }, 300));
}

TEST_F(RaidResults, AWinWithoutRewardsStillPlacesTheBadgeAndALossShowsTheExperienceAndLeavesByTheBackKey) {
    LogInLevel30();
    const eng::DateTime now = TimeManager::GameNow();
    EventManager::instance().set_SysOpConEvtData(
        SysOpConEvtData{ConType::NORMAL, int32_t(Con_Nomal_Idx::NETWORK_DGN_REWARD), 1, now.AddDays(-1), now.AddDays(1)});
    // A reply without rewards, to show that the badge does not depend on there being any reward
    // icons.
    server->setReply("CbrEnd", R"({"Data": {"ResultCode": 0, "UserLv": 30, "UserExp": 6000}})");
    SeatRoom({{1, "Tester", 10}}, 1, 1);
    Result_RealRaidWin* win = OpenResult<Result_RealRaidWin>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().playerExp() == 6000; }));
    EXPECT_TRUE(win->rewardIcons().empty());
    ASSERT_NE(win->eventBadge(), nullptr);
    EXPECT_TRUE(win->eventBadge()->activeSelf());
    ASSERT_EQ(win->userIcons().size(), 1u);
    // A single row stands at the middle.
    EXPECT_EQ(win->userIcons()[0]->transform().localPosition().x, 0.f);

    UI().release_AllUI();
    server->clearRequests();
    // Puts a full reply back in place, since the one set above would otherwise also answer the
    // loss.
    server->setReply("CbrEnd", ReadFile(data / "server" / "raid" / "CbrEnd_0.json"));
    SeatRoom({{0, "Tester", 10}, {3, "Mira", 20}}, 0, 3);
    // Puts the lobby beneath the result screen, all screens having just been released.
    UI().addUIMenu(UI_InfoType::Lobby_Menu);
    Step(2);
    Result_RealRaidFail* lose = OpenResult<Result_RealRaidFail>();
    ASSERT_NE(lose, nullptr);
    // The win above left 6000; with the 50 shown on the screen that makes 6050.
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().playerExp() == 6050; }));
    EXPECT_EQ(lose->m_GetTeamExpText->text(), "+50");
    EXPECT_EQ(Payloads("CbrEnd").at(0)["WinFlg"], 0);
    // Drops the states recorded so far, so the EndGame found below can only come from the back
    // key.
    mainStates.clear();
    Step(10);
    Back();
    EXPECT_EQ(BattleManager::instance().battleState, BattleState::ReleaseBattle);
    EXPECT_NE(std::find(mainStates.begin(), mainStates.end(), MainState::EndGame), mainStates.end());
}

}  // namespace

namespace {

// Raid invitations reaching the player from the raid peer (its scripted master Mira, raid row 321)
// or written here for another row, answered as the player does.
class RaidInvitations : public RaidScreens {
protected:
    void TearDown() override {
        // The tutorial state belongs to a singleton that outlives the test. It is reset here too,
        // because a failed assertion leaves the loop before its own reset.
        TutoManager::instance().TutoNowIndex = -1;
        RaidScreens::TearDown();
    }
    // An invitation to `index` from Mira, as the server writes it.
    void Invite(int32_t index) {
        std::vector<uint8_t> body;
        auto i32 = [&](int32_t v) {
            // Writes the lowest byte first: 321 becomes 65, 1, 0, 0. The cast to unsigned keeps
            // the shifts well defined for negative values.
            for (int k = 0; k < 4; ++k) body.push_back(uint8_t(uint32_t(v) >> (8 * k)));
        };
        auto str = [&](const std::string& t) {
            // The length counts bytes and comes before the text, so "Mira" is sent as 4, 0, 0, 0
            // and then its four letters.
            i32(int32_t(t.size()));
            body.insert(body.end(), t.begin(), t.end());
        };
        i32(index);
        str("Mira");
        str("Mira invites you to her raid");
        // A failed assertion returns only from this helper, so the test itself goes on and fails
        // at its next wait.
        ASSERT_TRUE(server->socket().sendFrame(0, int32_t(NETKIND::ROOM_INVITE_FRIEND), 0, body));
    }
    // The answers sent so far, read as the server reads them.
    struct Answer {
        // The inviter and the text are filled only for a refusal; for a yes they stay empty.
        bool yes = false;
        std::string inviter, text;
    };
    std::vector<Answer> Answers() const {
        std::vector<Answer> out;
        for (const auto& f : server->socket().frames()) {
            if (!f.fromClient || f.kind != int32_t(NETKIND::RAID_INVITE_RESULT)) continue;
            // The fields are read in the order they were written, each call moving the packet on,
            // so the order of the calls below must not change.
            NETPACKET packet(NETKIND::RAID_INVITE_RESULT, f.body);
            Answer a;
            a.yes = packet.Getbool();
            // After a yes comes the hero's data instead of two strings, so reading strings there
            // would misread the body.
            if (!a.yes) {
                a.inviter = packet.Getstring();
                a.text = packet.Getstring();
            }
            out.push_back(a);
        }
        return out;
    }
    // Recognises the question by the text that Invite and the scripted peer both use.
    static bool Asked() { return PopupText() == "Mira invites you to her raid"; }
};

// Where two reasons hold at once, the expected text shows which check comes first: the kick before
// the level, the free entries before the tutorial, the tutorial before the battle. The room's raid
// index must stay as it was in each case.
TEST_F(RaidInvitations, EachCheckRefusesInItsOrderAndAnInvitationNeverMovesTheRoomsRaid) {
    LogInLevel30();
    ASSERT_TRUE(Connected());
    const std::string me = UserMain::instance().playerNickName();
    auto mine = [&](int text) { return StringFormat(TextData::RaidText.get(text), me); };
    struct Case {
        const char* what;
        int32_t index, level, freeEntries;
        bool kicked, tutorial;
        MainState state;
        std::string refusal;  // "" when the player is asked
    };
    // Row 640 is level 40 with world 0, so level 39 fails and 40 is asked. Row 321 is level 20,
    // yet level 27 is refused, so a minimum applies besides the row's own level.
    const Case cases[] = {
        {"row 640 at level 39", 640, 39, 3, false, false, MainState::Menu, mine(11)},
        {"row 640 at level 40", 640, 40, 3, false, false, MainState::Menu, ""},
        {"level 27 to any raid", 321, 27, 3, false, false, MainState::Menu, mine(11)},
        {"still kicked, before the level", 321, 27, 3, true, false, MainState::Menu, mine(16)},
        {"no free entry left", 321, 30, 0, false, false, MainState::Menu, mine(15)},
        {"no free entry, in a tutorial", 321, 30, 0, false, true, MainState::Menu, mine(15)},
        {"in a tutorial", 321, 30, 3, false, true, MainState::Menu, mine(14)},
        {"in a tutorial, in a battle", 321, 30, 3, false, true, MainState::RealRaid, mine(14)},
        {"in a raid battle", 321, 30, 3, false, false, MainState::RealRaid, mine(17)},
    };
    RaidManager& raid = RaidManager::instance();
    NetSockets& socket = NetSockets::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raid.RaidStageIndex = 2 + 30 * 16;  // the raid being fought or last chosen
        UserMain::instance().playerLv(c.level);
        UserMain::instance().set_RealraidFreeCnt(c.freeEntries);
        socket.m_bKick = c.kicked;
        TutoManager::instance().TutoNowIndex = c.tutorial ? 1 : -1;
        // The state is set by hand to stand for a battle that is not running, and is put back as
        // soon as the answer has been checked.
        const MainState was = Main::instance().mainState;
        Main::instance().mainState = c.state;
        // Answers add up over the cases, so each case looks for growth and then reads the last
        // one.
        const size_t before = Answers().size();
        Invite(c.index);
        if (c.refusal.empty()) {
            ASSERT_TRUE(RunUntil([] { return Asked(); }, 300));
            // Five further frames show that the question waits for the player and is not answered
            // by itself.
            Step(5);
            EXPECT_EQ(Answers().size(), before);
            PopUpManager::instance().releaseAllPopUp();
        } else {
            ASSERT_TRUE(RunUntil([&] { return Answers().size() > before; }, 300));
            const Answer a = Answers().back();
            EXPECT_FALSE(a.yes);
            EXPECT_EQ(a.inviter, "Mira");
            EXPECT_EQ(a.text, c.refusal);
            EXPECT_FALSE(Asked());
        }
        Main::instance().mainState = was;
        TutoManager::instance().TutoNowIndex = -1;
        EXPECT_EQ(raid.RaidStageIndex, 2 + 30 * 16);
        // The invitation is kept in fields of its own, apart from the raid index, so a refused one
        // cannot change the raid being played.
        EXPECT_EQ(socket.InviteRaidIndex, c.index);
        EXPECT_EQ(socket.InviteUserNickName, "Mira");
        EXPECT_EQ(trace.back(), "raid: invited by Mira to " + std::to_string(c.index));
        // Cleared here as a refusal does not have to use the flag up; left set, it would refuse
        // the next case.
        socket.m_bKick = false;
        Step(2);
    }
}

// Starts from an unrelated screen with the loading view up and an old result flag set, and expects
// a yes to clear all three. The stack is rebuilt so that leaving the room leads to the boss list.
TEST_F(RaidInvitations, YesOpensTheInvitersRoomOverTheLobbyHubAndBossListAndLeavingItShowsTheList) {
    LogInLevel30();
    ASSERT_TRUE(Connected());
    const int32_t hero = FirstHero();
    RaidManager& raid = RaidManager::instance();
    raid.RaidUnitTableID = hero;
    NetSockets& socket = NetSockets::instance();
    socket.ResultUIOpen = true;  // the last raid's result
    UI().addUIMenu(UI_InfoType::UnitUI);
    Step(2);
    UI().showLoading(true);
    server->socket().raidControl(testserver::SocketServer::RaidControl::Invite);
    ASSERT_TRUE(RunUntil([] { return Asked(); }, 300));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([&] { return Answers().size() == 1; }, 300));
    const std::vector<uint8_t> body = LastSent(NETKIND::RAID_INVITE_RESULT);
    ASSERT_GT(body.size(), 5u);
    EXPECT_EQ(body[0], 1);
    // One byte for yes and four for the length come before the hero, so the length is the body's
    // size less 5.
    EXPECT_EQ(IntAt(body, 1), int32_t(body.size() - 5));
    int32_t at = 5;
    bool ok = false;
    // Decodes the hero with the game's own reader, starting at offset 5, and reports through ok
    // whether the data was complete.
    const UnitData sent(body, at, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sent.unitTableID(), hero);
    // Only now, with the invitation accepted, does the room's raid index take the invited row.
    EXPECT_EQ(raid.RaidStageIndex, 321);
    EXPECT_FALSE(socket.ResultUIOpen);
    // The loading view asked away (it keeps its shortest showing) and nothing brings it back.
    ASSERT_TRUE(RunUntil([] { return !UI().GetLoadingUIActive(); }, 300));
    // UnitUI is gone from the stack, and the lobby, hub and list lie beneath the room although the
    // player did not open them.
    EXPECT_EQ(Stack(), (std::vector<UI_InfoType>{UI_InfoType::Lobby_Menu, UI_InfoType::NetDungeonMainUI,
                                               UI_InfoType::RealRaidMainUI, UI_InfoType::RealRaidEnterUI}));
    RealRaidEnterUI* room = Top<RealRaidEnterUI>();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunUntil([&] { return room->member(0) && room->member(1); }));
    EXPECT_EQ(room->member(0)->m_NickText->text(), "Mira");
    EXPECT_EQ(room->member(1)->m_NickText->text(), UserMain::instance().playerNickName());
    EXPECT_EQ(raid.MyUnitIndex, 1);
    EXPECT_FALSE(room->roomMaster());
    EXPECT_TRUE(socket.RaidJoinFlag);
    // The other three screens are in the stack but hidden.
    EXPECT_EQ(ShellHarness::Shown(), std::vector<UI_InfoType>{UI_InfoType::RealRaidEnterUI});

    ASSERT_TRUE(Tap(room->m_OutBtn->object()));
    ASSERT_TRUE(RunUntil([&] { return Top<RealRaidMainUI>() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::ROOM_OUT) == 1; }));
}

// First a plain refusal, then both answers with a kick arriving while the question is open. In
// those two rounds the answer only uses up the kick flag, so the count of answers stays at 1.
TEST_F(RaidInvitations, NoAnswersWithTheDeclineAndAKickWhileAskedMakesYesAndNoSendNothing) {
    LogInLevel30();
    ASSERT_TRUE(Connected());
    const std::string me = UserMain::instance().playerNickName();
    NetSockets& socket = NetSockets::instance();
    server->socket().raidControl(testserver::SocketServer::RaidControl::Invite);
    ASSERT_TRUE(RunUntil([] { return Asked(); }, 300));
    ASSERT_TRUE(Click("btn_No"));
    ASSERT_TRUE(RunUntil([&] { return Answers().size() == 1; }, 300));
    EXPECT_FALSE(Answers()[0].yes);
    EXPECT_EQ(Answers()[0].inviter, "Mira");
    EXPECT_EQ(Answers()[0].text, StringFormat(TextData::RaidText.get(13), me));

    for (const char* answer : {"btn_Yes", "btn_No"}) {
        SCOPED_TRACE(answer);
        // Made a string so that the comparison below is by content; comparing two char pointers
        // would compare addresses.
        const std::string yes = answer;
        server->socket().raidControl(testserver::SocketServer::RaidControl::Invite);
        ASSERT_TRUE(RunUntil([] { return Asked(); }, 300));
        // Raised only once the question is showing; set before the invitation, it would have
        // refused it without asking.
        socket.m_bKick = true;  // the kick of a room left meanwhile
        ASSERT_TRUE(Click(answer));
        Step(30);
        EXPECT_EQ(Answers().size(), 1u);
        EXPECT_FALSE(socket.m_bKick);
        if (yes == "btn_Yes") {
            EXPECT_EQ(PopupText(), TextData::RaidText.get(8));
            EXPECT_EQ(Top<RealRaidEnterUI>(), nullptr);
            // Closes the notice, so the next round's question is the popup that is read.
            PopUpManager::instance().releaseAllPopUp();
        } else {
            EXPECT_EQ(Popups(), 0);
        }
    }
}

}  // namespace
