// The daily and equipment dungeon lists and the level select against the local game server, on a
// Saturday at noon (the server's time): the one list request per screen, the day and hour masks,
// the all-open events, the countdowns, the level buttons and their scroll, the level and entry
// checks, the reset by ticket and the stage a level opens.
#include "StageScreenHarness.h"
#include "app/TimeManager.h"
#include "events/events/EventManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/DungeonScreens.h"
#include "screens/stages/UI_DungeonMain.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"

namespace {

using K = UI_InfoType;
constexpr int32_t kDailyWorld1 = 8256, kDailyWorld9 = 8768, kEquipWorld1 = 12352;

}  // namespace

class DungeonLists : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        // Saturday 2026-12-26 12:00: week bit 64, hour bit 12.
        std::ofstream(data / "server" / "GetSerTm.json") << R"({"Data": {"ResultCode": 0, "ServerTime": "2026-12-26 12:00:00"}})";
        const auto file = data / "res" / "LocalTxt" / "en" / "TextData3.json";
        JsonValue texts;
        ASSERT_TRUE(JsonParse(ReadFile(file), texts));
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
                 {Id(16, 1), "{0} left"}, {Id(9, 13), "Needs level {0}."}, {Id(1, 67), "No reset tickets."},
                 {Id(1, 68), "Reset the entries?"}, {Id(1, 69), "Entries reset."}})
            texts.push_back({{"IDX", id}, {"Text", text}});
        std::ofstream(file) << JsonDump(texts);
    }
    // From the lobby to a list the way the content map opens it, until its rows are in and the
    // first countdown after them has run. The screen counts its seconds from its opening, not
    // from the rows' arrival, so a fixed wait after the rows would meet one countdown or two as
    // the answer happened to land; the second checks an entry whose time has passed again.
    void OpenList(K kind) {
        UI().Dismiss_UI();
        UI().addUIMenu(kind);
        ASSERT_TRUE(RunUntil([this] { return List() && !Entries().empty() && Entries()[0]->worldData(); }));
        ASSERT_TRUE(RunUntil([] {
            const DungeonListItem* first = Entries()[0].get();
            return first->openTime != eng::DateTime::MinValue || first->closeTime != eng::DateTime::MinValue;
        }, int(1.2f / kDt)));
    }
    static DungeonListScreen* List() { return dynamic_cast<DungeonListScreen*>(UI().NowUiBase()); }
    static const std::vector<eng::Ref<DungeonListItem>>& Entries() { return List()->entries(); }
    static Dungeon_SelectLevel* Levels() { return dynamic_cast<Dungeon_SelectLevel*>(UI().FindUIBase(K::Dungeon_SelectLevel)); }
    static std::string Text(eng::Object* o) {
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : "<none>";
    }
    static void AllOpen(Con_Nomal_Idx kind) {
        SysOpConEvtData e;
        e.conIdx = int32_t(kind);
        const eng::DateTime now = TimeManager::GameNow();
        e.Event_STime = now - eng::TimeSpan::FromHours(1);
        e.Event_ETime = now + eng::TimeSpan::FromHours(30);
        EventManager::instance().set_SysOpConEvtData(e);
    }
};

TEST_F(DungeonLists, TheDailyListAsksOnceAndShowsItsOpenAndClosedGroups) {
    LogIn();
    OpenList(K::DailyDungeon);
    ASSERT_EQ(Payloads("GetDgnLst").size(), 1u);
    EXPECT_EQ(Payloads("GetDgnLst")[0]["DgnTp"], 2);
    const auto& entries = Entries();
    ASSERT_EQ(entries.size(), size_t(Dungeon_Daily::kEntries));
    // Group 0 is open every day: its entries left and a countdown to the end of the day.
    EXPECT_TRUE(entries[0]->isOpen());
    EXPECT_EQ(Text(entries[0]->TxtOpenCount->object()), "3 left");
    EXPECT_FALSE(entries[0]->CloseImgObj->activeSelf());
    EXPECT_EQ(entries[0]->ImgTxtOpen->spriteName(), "ImageText_73");
    // Group 1 opens on Sundays at 09:00 only: closed on a Saturday, counting down 21 hours.
    DungeonListItem* closed = entries[1].get();
    EXPECT_FALSE(closed->isOpen());
    EXPECT_TRUE(closed->CloseImgObj->activeSelf());
    EXPECT_EQ(closed->ImgTxtOpen->spriteName(), "ImageText_313");
    EXPECT_FALSE(closed->TxtOpenCount->object()->activeSelf());
    eng::DateTime sundayNine;
    ASSERT_TRUE(eng::DateTime::TryMake(2026, 12, 27, 9, 0, 0, sundayNine));
    EXPECT_EQ(closed->openTime, sundayNine);
    EXPECT_EQ(Text(closed->m_EnterInfoText.get() ? closed->m_EnterInfoText->object() : nullptr),
              TimeManager::instance()->getCountDownText(closed->openTime));
    // No row for group 2: hidden.
    EXPECT_FALSE(entries[2]->object()->activeSelf());
    // A closed daily entry answers nothing.
    closed->pop_SelectLevelWindow();
    Step(2);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Stack().back(), K::DailyDungeon);
    // Back and in again: no second request.
    UI().Dismiss_UI();
    UI().Open<Dungeon_SelectLevel>({DungeonType::Daily, 0});
    Step(2);
    Levels()->OutEvent();
    Step(2);
    EXPECT_EQ(Stack().back(), K::DailyDungeon);
    EXPECT_EQ(Payloads("GetDgnLst").size(), 1u);
}

TEST_F(DungeonLists, TheAllOpenEventOpensAClosedDayAndItsCountdownRunsToTheClose) {
    LogIn();
    AllOpen(Con_Nomal_Idx::WKDGN_ALLOPEN);
    OpenList(K::DailyDungeon);
    DungeonListItem* entry = Entries()[1].get();
    EXPECT_TRUE(entry->isOpen());
    EXPECT_NE(entry->closeTime, eng::DateTime::MinValue);
    EXPECT_EQ(entry->openTime, eng::DateTime::MinValue);
}

TEST_F(DungeonLists, AClosedEquipmentEntryAlertsItsWorldsInfo) {
    // Equipment world 1 closed on Saturdays (open Sunday to Friday).
    const auto reply = data / "server" / "GetDgnLst_3.json";
    std::string text = ReadFile(reply);
    text.replace(text.find("[12352, 8, 0, 0"), 15, "[12352, 8, 63, 0");
    std::ofstream(reply) << text;
    LogIn();
    OpenList(K::EquipDungeon);
    DungeonListItem* entry = Entries()[0].get();
    ASSERT_FALSE(entry->isOpen());
    entry->pop_SelectLevelWindow();
    Step(2);
    EXPECT_EQ(PopupText(), "Equipment materials.");
    EXPECT_EQ(Stack().back(), K::EquipDungeon);
}

TEST_F(DungeonLists, OnlyTheEquipmentListCountsAgainWhenShownAgain) {
    struct Case {
        K kind;
        DungeonType type;
        int32_t world;
        std::string after;
    };
    for (const Case& c : {Case{K::DailyDungeon, DungeonType::Daily, kDailyWorld1, "3 left"},
                          Case{K::EquipDungeon, DungeonType::Equip, kEquipWorld1, "0 left"}}) {
        SCOPED_TRACE(int(c.kind));
        LogIn();
        OpenList(c.kind);
        UserMain::instance().m_DicDungeonEnterCount.set(c.world, 0);  // a battle spent them
        UI().Dismiss_UI();
        UI().Open<Dungeon_SelectLevel>({c.type, 0});
        Step(2);
        Levels()->OutEvent();
        Step(2);
        EXPECT_EQ(Text(Entries()[0]->TxtOpenCount->object()), c.after);
        Restart();
    }
}

TEST_F(DungeonLists, FiveLevelsGiveFiveButtonsAndTheScrollCentresTheLastStarredLevel) {
    struct Case {
        int starredLevel;  // -1: none
        float scroll;
    };
    // Visible 618 of 1030: a share of (103 + 206 s - 309) / 412.
    for (const Case c : {Case{-1, 0.f}, Case{2, 0.5f}, Case{4, 1.f}}) {
        SCOPED_TRACE(c.starredLevel);
        LogIn();
        OpenList(K::DailyDungeon);
        if (c.starredLevel >= 0) UserMain::instance().set_StageStarNum(dungeons::LevelStage(DungeonType::Daily, 0, c.starredLevel), 3);
        ASSERT_TRUE(Tap(Entries()[0]->m_EnterBtn->object()));
        ASSERT_EQ(Stack().back(), K::Dungeon_SelectLevel);
        Dungeon_SelectLevel* levels = Levels();
        ASSERT_EQ(levels->m_SelectLevelBtnList.size(), 5u);
        EXPECT_EQ(levels->m_ScrollArea->contentHeight, 1030.f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(levels->m_SelectLevelBtnList[size_t(i)]->transform().localPosition().x, -206.f + 206.f * float(i)) << i;
        EXPECT_NEAR(levels->scrollValue(), c.scroll, 1e-4f);
        EXPECT_EQ(Text(levels->m_SelectLevelBtnList[3]->object()->Find("m_LevelText")), "Lv.13");
        Restart();
    }
}

TEST_F(DungeonLists, AShortListSitsAtTheStart) {
    LogIn();
    OpenList(K::EquipDungeon);
    ASSERT_TRUE(Tap(Entries()[0]->m_EnterBtn->object()));
    Dungeon_SelectLevel* levels = Levels();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->m_SelectLevelBtnList.size(), 3u);
    EXPECT_EQ(levels->scrollValue(), 0.f);
    EXPECT_EQ(levels->m_ScrollArea->scrollPos(), 0.f);
}

TEST_F(DungeonLists, ALevelChecksThePlayersLevelThenTheEntriesLeftThenOpensTheStage) {
    LogIn();  // level 14
    OpenList(K::DailyDungeon);
    ASSERT_TRUE(Tap(Entries()[0]->m_EnterBtn->object()));
    Dungeon_SelectLevel* levels = Levels();
    levels->click_Del(4);  // enter level 30
    Step(2);
    EXPECT_EQ(PopupText(), "Needs level 30.");
    PopUpManager::instance().releaseAllPopUp();
    UserMain::instance().m_DicDungeonEnterCount.set(kDailyWorld1, 0);
    levels->refreshValue();
    levels->click_Del(4);
    Step(2);
    EXPECT_EQ(PopupText(), "Needs level 30.") << "the level first";
    PopUpManager::instance().releaseAllPopUp();
    levels->click_Del(1);
    Step(2);
    EXPECT_EQ(PopupText(), "No entries left today.");
    PopUpManager::instance().releaseAllPopUp();
    UserMain::instance().m_DicDungeonEnterCount.set(kDailyWorld1, 2);
    levels->refreshValue();
    levels->click_Del(1);
    Step(2);
    EXPECT_EQ(Stack().back(), K::EliteStageInfoEnter);
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 8321);
}

TEST_F(DungeonLists, TheResetSpendsATicketAndSetsEveryDailyGroup) {
    LogIn();
    OpenList(K::DailyDungeon);
    UserMain& user = UserMain::instance();
    user.m_DicDungeonEnterCount.set(kDailyWorld1, 0);
    user.m_DicDungeonEnterCount.set(kDailyWorld9, 0);
    ASSERT_TRUE(Tap(Entries()[0]->m_EnterBtn->object()));
    Dungeon_SelectLevel* levels = Levels();
    EXPECT_TRUE(levels->m_ResetBtn->object()->activeSelf());
    EXPECT_EQ(levels->m_EnterCountText->transform().localPosition().x, -100.f);
    ASSERT_TRUE(Tap(levels->m_ResetBtn->object()));
    EXPECT_EQ(PopupText(), "Reset the entries?");
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_TRUE(RunUntil([] { return UserMain::instance().get_DungeonEnterCount(kDailyWorld1) == 3; }));
    ASSERT_EQ(Payloads("RsSpcDgnCnt").size(), 1u);
    const JsonValue sent = Payloads("RsSpcDgnCnt")[0];
    EXPECT_EQ(sent["DgnTp"], 2);
    EXPECT_EQ(sent["StgIdx"], 8192);
    EXPECT_EQ(user.get_DungeonEnterCount(kDailyWorld9), 3);
    EXPECT_EQ(user.playerPoint(MoneyType::RsWkDgnCnt), 0);
    // No ticket left: the button goes and the count moves to the middle.
    EXPECT_FALSE(levels->m_ResetBtn->object()->activeSelf());
    EXPECT_EQ(levels->m_EnterCountText->transform().localPosition().x, 0.f);
    EXPECT_EQ(LabelText("m_EnterCountText"), "3 left");
}

// Around a battle the list and its level select keep the dungeon type and the world the list
// opened in their saved forms; rebuilt without arguments, the level select shows that world again.
TEST_F(DungeonLists, ARestoredLevelSelectShowsTheWorldTheListOpened) {
    LogIn();
    AllOpen(Con_Nomal_Idx::WKDGN_ALLOPEN);
    OpenList(K::DailyDungeon);
    ASSERT_TRUE(Entries()[1]->isOpen());
    ASSERT_TRUE(Tap(Entries()[1]->m_EnterBtn->object()));
    ASSERT_EQ(Stack().back(), K::Dungeon_SelectLevel);
    ASSERT_EQ(Levels()->m_nWorld, 1);
    const std::string info = Text(Levels()->m_InfoText ? Levels()->m_InfoText->object() : nullptr);
    // The level buttons, made on the first showing only, as their level captions.
    const auto buttons = [] {
        std::vector<std::string> out;
        for (const eng::Ref<SelectLevelBtn>& b : Levels()->m_SelectLevelBtnList) out.push_back(Text(b->object()->Find("m_LevelText")));
        return out;
    };
    const std::vector<std::string> levelButtons = buttons();
    const std::vector<int32_t> form{int32_t(DungeonType::Daily), 1};
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        UI().save_UI();
        ASSERT_TRUE(GameData::UISaveQueue.contains(K::DailyDungeon));
        ASSERT_TRUE(GameData::UISaveQueue.contains(K::Dungeon_SelectLevel));
        EXPECT_EQ(GameData::UISaveQueue.find(K::DailyDungeon)->IndexList, form);
        EXPECT_EQ(GameData::UISaveQueue.find(K::Dungeon_SelectLevel)->IndexList, form);
        UI().release_AllUI();
        Step(1);
        UI().load_UI();
        UI().BringIn_UI();
        Step(2);
        Dungeon_SelectLevel* levels = Levels();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->m_Type, DungeonType::Daily);
        EXPECT_EQ(levels->m_nWorld, 1);
        EXPECT_EQ(Text(levels->m_InfoText ? levels->m_InfoText->object() : nullptr), info);
        EXPECT_EQ(buttons(), levelButtons);
    }
}
