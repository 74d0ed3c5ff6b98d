// The world map against the local game server, as the fixture player meets it: opened with the
// lobby's story button, paged and switched by its arrows and tabs, its stages touched; what it
// shows is read from its parts, popups and the screen on top.
#include <regex>

#include "StageScreenHarness.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "events/events/EventManager.h"
#include "social/requests/RequestData.h"
#include "player/records/WorldUIData.h"
#include "screens/stages/WorldMapSelectObj.h"
#include "screens/stages/WorldMapUI.h"
#include "screens/stages/WorldObj.h"
#include "test_support/FixtureWorld.h"
#include "test_support/PopupRecord.h"
#include "test_support/TestData.h"
#include "toolkit/Sprite.h"

class WorldMap : public StageScreenE2E {
protected:
    static WorldMapUI* Map() { return WorldMapUI::Top(); }
    static UI_InfoType TopKind() {
        UIBase* top = UI().NowUiBase();
        return top ? top->uiInfoType() : UI_InfoType::Max;
    }
    // The account the shared files hold, or with Normal and Elite world 1 cleared (level 14, or
    // 15 with `level15`).
    static LogInOptions Account(bool world1Cleared, bool level15 = false) {
        LogInOptions options;
        if (world1Cleared) options.replies.push_back({"Adv", Variant("Adv_world1.json")});
        if (level15) options.replies.push_back({"GetUserInfo", Variant("GetUserInfo_lv15.json")});
        return options;
    }
    // The lobby's story button, as the player opens the map.
    bool OpenMap() {
        if (!Tap(TopPart("m_StoryBtn"))) return false;
        return RunUntil([] { return Map() != nullptr; }, 200);
    }
    bool TapMap(const char* part) {
        const bool ok = Tap(TopPart(part));
        Step(4);
        return ok;
    }
    static eng::Object* StageButton(int32_t stageIndex) {
        WorldObj* page = Map() ? Map()->worldObj() : nullptr;
        StageObj* icon = page ? page->StageIcon(stageIndex) : nullptr;
        if (!icon) return nullptr;
        tk::TouchItem* b = icon->stageType() == StageType::Boss ? icon->m_BossStageBtn.get() : icon->m_NormalStageBtn.get();
        return b ? b->object() : nullptr;
    }
    bool TapStage(int32_t stageIndex) {
        const bool ok = Tap(StageButton(stageIndex));
        Step(6);
        return ok;
    }
    static std::string SpriteOf(const std::string& path) {
        eng::Object* o = TopPart(path);
        auto* s = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return s ? s->spriteName() : "<no sprite " + path + ">";
    }
    // A member of the fixture copy's login reply, set to a value (the first occurrence only).
    void EditUserInfo(const std::string& key, long long value) {
        const auto path = data / "server" / "GetUserInfo.json";
        const std::string text = ReadFile(path);
        const std::regex member("\"" + key + "\": -?[0-9]+");
        ASSERT_TRUE(std::regex_search(text, member)) << key;
        std::ofstream(path) << std::regex_replace(text, member, "\"" + key + "\": " + std::to_string(value),
                                                  std::regex_constants::format_first_only);
    }
};

// Which arrows show, by (type, world): the fixture has two Normal worlds and one Tribe world.
TEST_F(WorldMap, ArrowsShowWhereThereIsAWorldToPageTo) {
    LogIn(Account(true));
    ASSERT_TRUE(OpenMap());
    struct Case {
        const char* tab;
        DungeonType type;
        int world;
        bool left, right;
    };
    const Case cases[] = {
        {WorldMapUI::kNormalTab, DungeonType::Normal, 1, false, true},
        {WorldMapUI::kNormalTab, DungeonType::Normal, 2, true, false},
        {WorldMapUI::kEliteTab, DungeonType::Elite, 1, false, true},
        {WorldMapUI::kTribeTab, DungeonType::TribeDungeon, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " world " + std::to_string(c.world));
        TapMap(c.tab);
        while (Map()->worldNum() < c.world) ASSERT_TRUE(TapMap(WorldMapUI::kRightArrow));
        while (Map()->worldNum() > c.world) ASSERT_TRUE(TapMap(WorldMapUI::kLeftArrow));
        EXPECT_EQ(Map()->dungeonType(), c.type);
        EXPECT_EQ(Visible(WorldMapUI::kLeftArrow), c.left);
        EXPECT_EQ(Visible(WorldMapUI::kRightArrow), c.right);
        EXPECT_EQ(SpriteOf("LeftWorldBtn/Label"), c.type == DungeonType::Normal ? "CommonIcon_31" : "CommonIcon_32");
    }
    // The Elite and Tribe pages carry their own stages on Normal world 1's boss slots (5 and 10),
    // in table order; the other slots are path marks without a button.
    TapMap(WorldMapUI::kEliteTab);
    WorldObj* page = Map()->worldObj();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->aStageObj().size(), 10u);
    EXPECT_EQ(page->aStageObj()[4].get()->stageIndex(), 4165);
    EXPECT_EQ(page->aStageObj()[9].get()->stageIndex(), 4170);
    EXPECT_EQ(page->aStageObj()[0].get()->stageIndex(), 65);
    EXPECT_EQ(StageButton(65), nullptr);
    EXPECT_EQ(LabelText(WorldMapUI::kTitle), "Green Fields (Elite)");
}

// Switching type remembers the world on show; a type never visited starts on its next stage's
// world; paging never asks whether the world is open.
TEST_F(WorldMap, SwitchingTypeComesBackToTheWorldOnShow) {
    LogIn(Account(true));
    ASSERT_TRUE(OpenMap());
    EXPECT_EQ(Map()->worldNum(), 1);
    EXPECT_EQ(LabelText(WorldMapUI::kTitle), "Green Fields");
    ASSERT_TRUE(TapMap(WorldMapUI::kRightArrow));
    EXPECT_EQ(Map()->worldNum(), 2);
    EXPECT_EQ(LabelText(WorldMapUI::kTitle), "Ash Hills");
    ASSERT_NE(StageButton(129), nullptr) << "world 2's first stage shows, open or not";
    ASSERT_TRUE(TapMap(WorldMapUI::kEliteTab));
    EXPECT_EQ(Map()->dungeonType(), DungeonType::Elite);
    EXPECT_EQ(Map()->worldNum(), 1);
    ASSERT_TRUE(TapMap(WorldMapUI::kNormalTab));
    EXPECT_EQ(Map()->dungeonType(), DungeonType::Normal);
    EXPECT_EQ(Map()->worldNum(), 2);
    // One page at a time: every change dropped the page and its background.
    EXPECT_EQ(AssetManager::instance().refCount("worldmapback/wmb_1"), 0);
    EXPECT_EQ(AssetManager::instance().refCount("worldmapback/wmb_101"), 0);
    EXPECT_EQ(AssetManager::instance().refCount("worldmapback/wmb_2"), 1);
}

// Closed tabs answer with a toast and change nothing.
TEST_F(WorldMap, ClosedTabsSayWhyAndKeepThePage) {
    LogIn(Account(false));
    ASSERT_TRUE(OpenMap());
    const struct {
        const char* tab;
        std::string toast;
    } cases[] = {
        {WorldMapUI::kEliteTab, "Clear world 1 first."},
        {WorldMapUI::kTribeTab, "Elite Clear world 1 first."},
        // The fixture player is in a guild: the capture tab asks for world 1 too.
        {WorldMapUI::kCaptureTab, "Clear world 1 first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const int pages = Map()->pagesBuilt();
        const size_t before = PopupRecord::Current().requests().size();
        DismissToast();
        ASSERT_TRUE(TapMap(c.tab));
        ASSERT_GT(PopupRecord::Current().requests().size(), before);
        EXPECT_EQ(PopupRecord::Current().requests().back().text, c.toast);
        EXPECT_EQ(Map()->dungeonType(), DungeonType::Normal);
        EXPECT_EQ(Map()->pagesBuilt(), pages);
    }
}

// The stage touch: beyond progress nothing, a stage without a button nothing, the next stage
// and a starred boss on to their information screen with the selection made.
TEST_F(WorldMap, TouchingAStageRunsTheEntryChecks) {
    LogIn(Account(false));
    ASSERT_TRUE(OpenMap());
    // 1-10 lies beyond the next stage (1-9): nothing happens.
    const size_t before = PopupRecord::Current().requests().size();
    ASSERT_TRUE(TapStage(74));
    EXPECT_EQ(TopKind(), UI_InfoType::NormalWorld);
    EXPECT_EQ(PopupRecord::Current().requests().size(), before);
    // 1-3 has stars and is not the next stage: no button at all.
    EXPECT_EQ(StageButton(67), nullptr);
    // The pointer stands on the next stage, 1-9 (slot 8).
    WorldMapSelectObj* pointer = Map()->selectObj();
    ASSERT_TRUE(pointer && pointer->object()->activeInHierarchy());
    EXPECT_EQ(pointer->transform().position().x, Map()->worldObj()->aStageObj()[8].get()->transform().position().x);
    GameData::SelRequestData = std::make_shared<RequestData>();
    ASSERT_TRUE(TapStage(69));
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::NormalStageInfoEnter; }, 100));
    ASSERT_TRUE(GameData::SelectStage.has_value());
    EXPECT_EQ(GameData::SelectStage->stageIndex(), 69);
    EXPECT_EQ(GameData::SelRequestData, nullptr);
    // Back on the map, the same page.
    ASSERT_TRUE(Tap(TopPart(UI_NormalStgEnterInfo::kBackBtn)));
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::NormalWorld; }, 100));
    EXPECT_EQ(Map()->worldNum(), 1);
}

// Elite 1-5's world asks level 15: at 14 the map says so, at 15 it opens screen 32.
TEST_F(WorldMap, EliteStageOpensFromItsWorldsLevel) {
    for (const bool level15 : {false, true}) {
        SCOPED_TRACE(level15 ? "level 15" : "level 14");
        if (level15) Restart();
        LogIn(Account(true, level15));
        ASSERT_TRUE(OpenMap());
        ASSERT_TRUE(TapMap(WorldMapUI::kEliteTab));
        ASSERT_EQ(Map()->dungeonType(), DungeonType::Elite);
        const size_t before = PopupRecord::Current().requests().size();
        ASSERT_TRUE(TapStage(4165));
        if (level15) {
            EXPECT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::EliteStageInfoEnter; }, 100));
        } else {
            ASSERT_GT(PopupRecord::Current().requests().size(), before);
            EXPECT_EQ(PopupRecord::Current().requests().back().text, "Reach level 15 to enter.");
            EXPECT_EQ(TopKind(), UI_InfoType::NormalWorld);
        }
    }
}

// The first-hero pick comes first once the story reaches 1-3 without it: on opening the map at
// progress 1-8, and on touching 1-3 at progress 1-2.
TEST_F(WorldMap, WithoutTheStartingHeroesTheMapOpensTheFirstHeroPick) {
    EditUserInfo("TtlFlg", 3);  // the starting-hero bit (0x20000) not set
    LogIn();
    // The login's first lobby check opens the pick over the lobby; back in the lobby, the map
    // opens it again in its own place.
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::SetMemberMonUI; }, 100));
    UI().release_UI();
    UI().BringIn_UI();
    Step(2);
    ASSERT_TRUE(Tap(TopPart("m_StoryBtn")));
    EXPECT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::SetMemberMonUI; }, 100));
    EXPECT_EQ(UI().FindUIBase(UI_InfoType::NormalWorld), nullptr);

    Restart();
    EditUserInfo("TtlFlg", 3);
    EditUserInfo("StgIdx", 66);
    LogIn();
    ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::SetMemberMonUI; }, 100));
    UI().release_UI();
    UI().BringIn_UI();
    Step(2);
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(TapStage(67));
    EXPECT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::SetMemberMonUI; }, 100));
}

// The star counter and its shake, and the gauge at 99 and 100.
TEST_F(WorldMap, StarCounterAndGauge) {
    const auto user = data / "server" / "GetUserInfo.json";
    for (const int gauge : {99, 100}) {
        SCOPED_TRACE("gauge " + std::to_string(gauge));
        if (gauge == 100) Restart();
        EditUserInfo("SpcDgnGage", gauge);
        const std::string text = ReadFile(user);
        std::ofstream(user) << std::regex_replace(text, std::regex("\"SpcDgnFlg\": false"), "\"SpcDgnFlg\": true");
        LogIn();
        ASSERT_TRUE(OpenMap());
        EXPECT_TRUE(Visible(WorldMapUI::kGaugeGroup));
        EXPECT_EQ(SpriteOf(WorldMapUI::kGaugeGoal), gauge == 100 ? "CommonIcon_35" : "CommonIcon_34");
        EXPECT_EQ(Map()->spDungeonOnEff() != nullptr, gauge == 100);
        // No special stage in the fixture: no gauge text; the full gauge's button does nothing.
        EXPECT_EQ(LabelText(WorldMapUI::kGaugeText), "");
        const size_t before = PopupRecord::Current().requests().size();
        ASSERT_TRUE(TapMap(WorldMapUI::kGaugeButton));
        EXPECT_EQ(PopupRecord::Current().requests().size(), before + (gauge == 100 ? 0 : 1))
            << PopupRecord::Current().requests().back().text << " / " << PopupKind();
        ASSERT_EQ(TopKind(), UI_InfoType::NormalWorld);
    }
    // World 1 holds a reached star reward not yet taken (17 stars, the first step asks 10).
    EXPECT_EQ(LabelText(WorldMapUI::kStarCount), "17/30");
    EXPECT_TRUE(Map()->achieveAni());
    EXPECT_TRUE(Visible("StarAchieve/AchieveEffectObj"));
    ASSERT_TRUE(TapMap(WorldMapUI::kRightArrow));
    EXPECT_EQ(LabelText(WorldMapUI::kStarCount), "0/30");
    EXPECT_FALSE(Map()->achieveAni());
    EXPECT_FALSE(Visible("StarAchieve/AchieveEffectObj"));
}

// The map opened over itself shows its own view state; closed, the older occurrence rebuilds its
// own page. A marked stage past the page's slots gets no pointer.
TEST_F(WorldMap, AMapOpenedOverItselfKeepsEachOccurrencesView) {
    LogIn();
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(TapMap(WorldMapUI::kRightArrow));
    // Where a drop is shown: stage 2-40, numbered past the twelve slots.
    platform::LogCapture log;
    GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::DropPos, 168);
    UI().addUIMenu(UI_InfoType::NormalWorld);
    Step(4);
    EXPECT_EQ(Map()->worldMapUIDataList().size(), 2u);
    EXPECT_EQ(Map()->worldNum(), 2);
    EXPECT_FALSE(Map()->selectObj()->object()->activeSelf());
    bool logged = false;
    for (const auto& e : log.entries()) logged = logged || e.text.find("no pointer") != std::string::npos;
    EXPECT_TRUE(logged);
    GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::DropPos, 69);
    UI().addUIMenu(UI_InfoType::NormalWorld);
    Step(4);
    EXPECT_EQ(Map()->worldNum(), 1);
    EXPECT_TRUE(Map()->selectObj()->object()->activeSelf());
    ASSERT_TRUE(TapMap(WorldMapUI::kBackBtn));
    EXPECT_EQ(Map()->worldMapUIDataList().size(), 2u);
    EXPECT_EQ(Map()->worldNum(), 2);
    ASSERT_TRUE(TapMap(WorldMapUI::kBackBtn));
    EXPECT_EQ(Map()->worldMapUIDataList().size(), 1u);
    EXPECT_EQ(Map()->worldNum(), 2);
}

// Around a battle the view states travel in the saved form; a cleared last stage of its world
// moves the map one world on. The back key does nothing while auto retry runs.
TEST_F(WorldMap, ComesBackFromABattleAndRefusesTheBackKeyUnderAutoRetry) {
    LogIn();
    ASSERT_TRUE(OpenMap());
    UI().save_UI();
    GameData::bNextWorld = true;
    UI().release_UI();
    UI().load_UI();
    UI().BringIn_UI();
    Step(4);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->worldNum(), 2);
    EXPECT_FALSE(GameData::bNextWorld);

    GameData::bAutoRetry = true;
    eng::Input::instance().PressBack();
    Step(4);
    EXPECT_EQ(TopKind(), UI_InfoType::NormalWorld);
    GameData::bAutoRetry = false;
    eng::Input::instance().PressBack();
    Step(4);
    EXPECT_EQ(TopKind(), UI_InfoType::Lobby_Menu);
}

// A world without its world row: the page is still built (its title left as it was) and its
// stages are refused, with a log line, rather than entered without a level gate.
TEST_F(WorldMap, AStageWhoseWorldHasNoRowIsRefused) {
    const auto table = data / "tables" / "table_09.json";
    std::string text = ReadFile(table);
    const std::regex eliteWorld1("\\n\\[4160,[^\\n]*");
    ASSERT_TRUE(std::regex_search(text, eliteWorld1));
    std::ofstream(table) << std::regex_replace(text, eliteWorld1, "");
    LogIn(Account(true, true));
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(TapMap(WorldMapUI::kEliteTab));
    ASSERT_EQ(Map()->dungeonType(), DungeonType::Elite);
    ASSERT_NE(Map()->worldObj(), nullptr);
    EXPECT_EQ(LabelText(WorldMapUI::kTitle), "Green Fields");
    platform::LogCapture log;
    ASSERT_TRUE(TapStage(4165));
    EXPECT_EQ(TopKind(), UI_InfoType::NormalWorld);
    EXPECT_TRUE(log.containsSubstr("stage 4165 has no world row")) << "no log line";
}

// The tabs' event badges by the stage-reward events running when the map opens, and the badge of
// the type on show, near the view's upper-left corner. An event whose window has closed counts as
// none.
TEST_F(WorldMap, TabsShowTheBadgesOfTheirRunningEvents) {
    LogIn(Account(true));
    const std::string badge = "/EventimgIconObj";
    const std::string tabs[] = {WorldMapUI::kNormalTab, WorldMapUI::kEliteTab, WorldMapUI::kCaptureTab,
                                WorldMapUI::kTribeTab};
    const DungeonType types[] = {DungeonType::Normal, DungeonType::Elite, DungeonType::CaptureDungeon,
                                 DungeonType::TribeDungeon};
    struct Case {
        std::vector<int32_t> running, ended;
        bool shown[4];  // Normal, Elite, Capture, Tribe: the tab's badge and the page's own badge
    };
    const Case cases[] = {
        {{}, {}, {false, false, false, false}},
        {{6}, {}, {true, false, false, false}},
        {{15}, {}, {false, true, false, false}},
        {{7, 8}, {}, {false, true, true, false}},
        {{9, 10, 11}, {6}, {false, false, false, false}},
    };
    const eng::DateTime now = TimeManager::GameNow();
    EventManager& events = EventManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.running));
        events.Dic_SysOpConEvData.clear();
        for (int32_t i : c.running)
            events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, i, 1, now.AddDays(-1), now.AddDays(1)});
        for (int32_t i : c.ended)
            events.set_SysOpConEvtData(SysOpConEvtData{ConType::NORMAL, i, 1, now.AddDays(-2), now.AddDays(-1)});
        ASSERT_TRUE(OpenMap());
        for (int t = 0; t < 4; ++t) EXPECT_EQ(Visible(tabs[t] + badge), t < 3 && c.shown[t]) << tabs[t];
        for (int t = 0; t < 4; ++t) {
            TapMap(tabs[t].c_str());
            ASSERT_EQ(Map()->dungeonType(), types[t]);
            EXPECT_EQ(Visible("EventIconObj"), c.shown[t]) << tabs[t];
        }
        if (c.shown[0] || c.shown[1] || c.shown[2]) {
            ASSERT_NE(TopPart("EventIconObj"), nullptr);
            const eng::Vector3 at = TopPart("EventIconObj")->transform().localPosition();
            EXPECT_LT(at.x, -400.f);
            EXPECT_GT(at.y, 100.f);
        }
        eng::Input::instance().PressBack();
        ASSERT_TRUE(RunUntil([] { return TopKind() == UI_InfoType::Lobby_Menu; }, 100));
    }
}

TEST_F(WorldMap, TheMapsButtonsAndStageMarkersAreTheTablesTargets) {
    // 1-5's chest not yet claimed, so its marker shows.
    server->setReply("Adv", FixtureWorld::ReadText(TestDataDir() / "server" / "variants" / "Adv_chest69.json"));
    LogIn();
    ASSERT_TRUE(OpenMap());
    UIBase* map = UI().FindUIBase(UI_InfoType::NormalWorld);
    ASSERT_NE(map, nullptr);
    TutoManager& tuto = TutoManager::instance();
    EXPECT_EQ(CheckTutoTargets(tuto, "WorldMapUI", map->object()), std::vector<std::string>{});
    // The markers the player can touch (the first world's bosses and the next stage, 1-9), each by its
    // button under 10000 + its stage index: the tutorial's touch is tested on that button and fires it.
    EXPECT_EQ(CheckTutoTargetFamily(tuto, "WorldMapUI", 10000, map->object(), {69, 73, 74}), std::vector<std::string>{});
    // A played stage's marker has no button: the marker itself stands under its id.
    ASSERT_NE(tuto.FindBtn(10065), nullptr);
    ASSERT_NE(tuto.FindBtn(10065)->Obj.get(), nullptr);
    EXPECT_EQ(tuto.FindBtn(10065)->Obj.get()->name(), "Stage_65");
    EXPECT_EQ(CheckTutoTargetFamily(tuto, "WorldMapUI", 30000, map->object(), {69}), std::vector<std::string>{});
}
