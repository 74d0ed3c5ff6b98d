// The shared popups and the rule screen as the player sees them: what each shows from its record
// and the game state, and what its buttons, taps and timers answer.
#include "app/shell/ShellHarness.h"

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "engine/Application.h"
#include "test_support/FixtureWorld.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Common base for the popup and rule screen tests. The helpers look up objects by path below the
// top popup, so they follow whatever popup is on top at the moment of the call.
class SharedPopups : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
        eng::Application::Reset();
        // Cleared after the boot, so tests can compare the complete list of start checks.
        TutoManager::instance().clearStartChecks();
    }
    void TearDown() override { ShellHarness::TearDown(); }
    static PopUpManager& Pop() { return PopUpManager::instance(); }
    static PopupControl* Top() { return Pop().getLastPopUp(); }
    static eng::Object* Part(const char* path) { return Top() ? Top()->object()->Find(path) : nullptr; }
    static std::string MeshText(eng::Object* o) {
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<none>");
    }
    static std::string Text(const char* path) { return MeshText(Part(path)); }
    static std::string SpriteOf(const char* path) {
        eng::Object* o = Part(path);
        auto* s = o ? o->GetComponent<tk::Sprite>() : nullptr;
        return s ? s->spriteName() : std::string("<none>");
    }
    // False for a missing part as well as for a hidden one; an inactive parent also counts as
    // hidden.
    static bool Shown(const char* path) {
        eng::Object* o = Part(path);
        return o && o->activeInHierarchy();
    }
    // The account owns Borin (unit 2) with a skin that adds `redCoins` to red-coin rewards; the
    // returned hero can drop the skin again.
    static UnitData* OwnRedCoinSkin(int32_t redCoins) {
        TableDataManager& tables = TableDataManager::instance();
        std::string error;
        // EXPECT rather than ASSERT, since the fatal form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(tables.loadData(2, FixtureWorld::Message(2), &error)) << error;
        JsonValue skins = JsonValue::parse(R"({"TableId": 42, "Value": [[33, 2, 300, 2, 0, "Borin Red"]]})");
        // Column 4 of the skin row holds the bonus; the 0 in the literal is only a placeholder for
        // it.
        skins["Value"][0][4] = redCoins;
        EXPECT_TRUE(tables.loadData(42, skins, &error)) << error;
        UnitData borin(2, 0);
        borin.m_nEvolutionNum = 1;
        borin.SknNumLst = 1 << 1;  // skin 1, the first after the default look
        // The hero is moved into the account, so the pointer is fetched again from there. Changes
        // made through it affect the account itself, which the tests use to drop the skin.
        UserMain::instance().set_UnitData(2, std::move(borin));
        return UserMain::instance().get_UnitData(2);
    }
    // The icons of a row as placed: x, kind and the count the player reads ("" when hidden).
    struct Icon {
        float x;
        MoneyType type;
        std::string count;
        // Lets whole rows be compared at once. Positions are compared exactly, which works because
        // the expected slots are whole numbers.
        bool operator==(const Icon&) const = default;
    };
    // Used by the test framework to print a row when a comparison fails.
    friend std::ostream& operator<<(std::ostream& os, const Icon& i) {
        return os << "{" << i.x << ", " << int(i.type) << ", \"" << i.count << "\"}";
    }
    // Collects icons in child order. Children without an Item_IconObj, such as the plus mark, are
    // skipped, so a gap in x shows where one stands. Without a popup or a reward row the result is
    // empty.
    static std::vector<Icon> Row() {
        std::vector<Icon> out;
        eng::Object* row = Part("rewardTr");
        if (!row) return out;
        for (eng::Object* ch : row->children()) {
            auto* icon = ch->GetComponent<Item_IconObj>();
            if (!icon) continue;
            eng::Object* have = ch->Find(Item_IconObj::kHave);
            out.push_back({ch->transform().localPosition().x, icon->type(),
                           have && have->activeInHierarchy() ? MeshText(have) : std::string()});
        }
        return out;
    }

    struct Answer {
        PopResult result;
        int64_t priceCount;  // -1: no price handed back
    };
    std::vector<Answer> answers;
    // The handler writes into this fixture through the captured this, so the fixture must outlive
    // the popup it is given to. A parameter that carries no GetItemData is recorded as -1.
    PopupResultDelegate Recorder() {
        return [this](PopResult r, const PopupParam& p) {
            const GetItemData* price = p.get<GetItemData>();
            answers.push_back({r, price ? price->itemCount() : -1});
        };
    }
    // The extra two frames let the tap be handled before the caller checks the result; tests that
    // count time must include them.
    void TapAnywhere() {
        eng::Input::instance().Tap({20.f, 20.f});
        Step(2);
    }
};

// ---- reward popup ----

TEST_F(SharedPopups, RewardRowsAreCentredOnTheAnchor) {
    const std::vector<GetItemData> items = {{MoneyType::Gold, 0, 500, -1},
                                            {MoneyType::GoBell, 0, 30, -1},
                                            {MoneyType::WtBell, 0, 7, -1}};
    // Slots are 100 apart and the first is at -50 * (n - 1): two items start at -50, three at
    // -100.
    const std::vector<std::vector<float>> expected = {{0.f}, {-50.f, 50.f}, {-100.f, 0.f, 100.f}};
    for (size_t n = 1; n <= 3; ++n) {
        // The popup takes its items from this shared list, so the list has to be filled before the
        // popup opens.
        Pop().rewardItemList().assign(items.begin(), items.begin() + long(n));
        Pop().addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", "Rewards"));
        std::vector<float> xs;
        for (const Icon& i : Row()) xs.push_back(i.x);
        EXPECT_EQ(xs, expected[n - 1]);
        EXPECT_FALSE(Shown("rewardTr/AddSkinIcon"));
        Pop().releaseAllPopUp();
    }
    Pop().rewardItemList().clear();
    Pop().addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", "Nothing"));
    EXPECT_TRUE(Row().empty());
}

// A relay-tower reward of three items with 120 red coins, 20 of them from skins: the red coins show
// 100, then come a plus mark and the 20 bonus coins, five slots in all.
TEST_F(SharedPopups, RelayTowerRewardShowsTheSkinBonusApart) {
    ASSERT_NE(OwnRedCoinSkin(20), nullptr);
    ASSERT_EQ(UserMain::instance().get_SkinPlusRedCoin(), 20);
    Pop().rewardItemList() = {{MoneyType::Gold, 0, 500, -1}, {MoneyType::RedCo, 0, 120, -1}, {MoneyType::GoBell, 0, 3, -1}};
    PopupData data(PopupType::Notice, "Relay tower", "Floor cleared", Recorder());
    // The attached 1 marks the reward as a relay-tower one; without it the bonus is not split off.
    data.set_Object(int32_t(1));
    Pop().addPopDialog(PopUpUI::RewardPopUp, data);

    // Five slots start at -50 * 4 = -200. The red coins show 120 - 20 = 100, and the jump from 0
    // to 200 leaves slot 100 to the plus mark. The bonus goes to the end of the row, not beside
    // the red coins it was taken from.
    EXPECT_EQ(Row(), (std::vector<Icon>{{-200.f, MoneyType::Gold, "500"},
                                        {-100.f, MoneyType::RedCo, "100"},
                                        {0.f, MoneyType::GoBell, "3"},
                                        {200.f, MoneyType::RedCo, "20"}}));
    ASSERT_TRUE(Shown("rewardTr/AddSkinIcon"));
    EXPECT_FLOAT_EQ(Part("rewardTr/AddSkinIcon")->transform().localPosition().x, 100.f);
    EXPECT_TRUE(Shown("titleObj"));
    EXPECT_EQ(Text("titleObj/titleText"), "Relay tower");
    EXPECT_EQ(Text("mainText"), "Floor cleared");
    EXPECT_TRUE(Shown("btn_OK"));
    EXPECT_FALSE(Shown("btn_Yes"));
    EXPECT_EQ(Pop().rewardItemList().size(), 3u);  // the shared list stays the caller's

    ASSERT_TRUE(Click("btn_OK"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

TEST_F(SharedPopups, WithoutTheMarkOrABonusTheRowStaysAsGiven) {
    Pop().rewardItemList() = {{MoneyType::Gold, 0, 500, -1}, {MoneyType::RedCo, 0, 120, -1}};
    UnitData* borin = OwnRedCoinSkin(20);
    ASSERT_NE(borin, nullptr);
    // Each round lacks one of the two conditions for the split: the first has the skin but no
    // mark, the second has the mark but no skin. Both must leave 120 red coins in a single icon.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "not a relay-tower reward" : "no skin bonus");
        // Clearing the skin bit takes the bonus from 20 to 0 without loading the tables again.
        borin->SknNumLst = variant == 0 ? 1 << 1 : 0;
        ASSERT_EQ(UserMain::instance().get_SkinPlusRedCoin(), variant == 0 ? 20 : 0);
        // A Choise popup shows Yes and No in place of OK, and the empty title hides the title bar.
        PopupData data(PopupType::Choise, "", "Take them?");
        if (variant == 1) data.set_Object(int32_t(1));
        Pop().addPopDialog(PopUpUI::RewardPopUp, data);
        EXPECT_EQ(Row(), (std::vector<Icon>{{-50.f, MoneyType::Gold, "500"}, {50.f, MoneyType::RedCo, "120"}}));
        EXPECT_FALSE(Shown("rewardTr/AddSkinIcon"));
        EXPECT_FALSE(Shown("titleObj"));
        EXPECT_FALSE(Shown("btn_OK"));
        EXPECT_TRUE(Shown("btn_Yes"));
        EXPECT_TRUE(Shown("btn_No"));
        Pop().releaseAllPopUp();
    }
}

// ---- new menu ----

TEST_F(SharedPopups, NewMenuNoticeIgnoresEarlyTapsAndClosesItself) {
    TextData::PopUpText.set(48, "{0} is open!");
    TextData::GlovalText.set(41, "Arena");
    PopupData data(PopupType::Notice, "", "", Recorder());
    // The attached number is the menu that opened. Menu 9 uses icon 8, since the icons count from
    // 0, and text row 41.
    data.set_Object(int32_t(9));
    Pop().addPopDialog(PopUpUI::NewMenuOpenPopup, data);
    EXPECT_EQ(SpriteOf("Back/NewMenuIcon"), "OpenIcon_8");
    EXPECT_EQ(SpriteOf("Back/NewMenuText"), "DungeonMain_5");
    EXPECT_EQ(Text("Back/InfoText"), "Arena is open!");
    EXPECT_FLOAT_EQ(Part("Back")->transform().localScale().y, 0.f);
    Step(12);
    EXPECT_FLOAT_EQ(Part("Back")->transform().localScale().y, 1.f);
    EXPECT_FLOAT_EQ(Top()->transform().localScale().x, 1.f);  // the panel unfolds, not the popup

    // Thirty frames make a second: 12 + 3 = 15 frames is 0.5 s. The tap then steps 2 more, so 15 +
    // 2 + 19 = 36 frames gives the 1.2 s below. The first tap falls too early and is ignored, the
    // second closes the notice.
    Step(3);  // 0.5 s
    TapAnywhere();
    EXPECT_EQ(Pop().get_PopNum(), 1);
    Step(19);  // 1.2 s
    TapAnywhere();
    EXPECT_EQ(Pop().get_PopNum(), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::OK);

    // Left alone this time: still open after 58 frames, gone after 62, so it closes by itself at
    // about 2 s. The opener gets the same OK as for a tap.
    Pop().addPopDialog(PopUpUI::NewMenuOpenPopup, data);
    Step(58);
    EXPECT_EQ(Pop().get_PopNum(), 1);
    Step(4);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].result, PopResult::OK);
}

TEST_F(SharedPopups, NewMenuNamesFollowTheMenuNumber) {
    TextData::PopUpText.set(48, "[{0}]");
    TextData::UIInfoText.set(98, "Rebirth");
    TextData::GlovalText.set(33, "Stage 1");
    TextData::GlovalText.set(37, "Dungeon 5");
    TextData::GlovalText.set(38, "Dungeon 6");
    struct Case {
        int menu;
        std::string icon, name, info;
    };
    // The icon number is the menu number minus 1. The name comes from row 32 + menu, so menu 5
    // reads row 37, but menu 10 takes its name from UIInfoText row 98. Menus 5 and 6 share one
    // title sprite while keeping their own names.
    const Case cases[] = {{1, "OpenIcon_0", "DungeonMain_6", "[Stage 1]"},
                          {5, "OpenIcon_4", "DungeonMain_0", "[Dungeon 5]"},
                          {6, "OpenIcon_5", "DungeonMain_0", "[Dungeon 6]"},
                          {10, "OpenIcon_9", "DungeonMain_8", "[Rebirth]"}};
    for (const Case& c : cases) {
        PopupData data(PopupType::Notice, "", "");
        data.set_Object(int32_t(c.menu));
        Pop().addPopDialog(PopUpUI::NewMenuOpenPopup, data);
        EXPECT_EQ(SpriteOf("Back/NewMenuIcon"), c.icon) << c.menu;
        EXPECT_EQ(SpriteOf("Back/NewMenuText"), c.name) << c.menu;
        EXPECT_EQ(Text("Back/InfoText"), c.info) << c.menu;
        Pop().releaseAllPopUp();
    }
}

// ---- level-up summary ----

class LevelUpPopup : public SharedPopups {
protected:
    void SetUp() override {
        SharedPopups::SetUp();
        std::string error;
        // A failed load here ends the test before its body runs.
        ASSERT_TRUE(TableDataManager::instance().loadData(5, FixtureWorld::Message(5), &error)) << error;
        TextData::GlovalText.set(1, "Level");
        TextData::PopUpText.set(25, "Enjoying the game?");
    }
    // Sets up a level change and opens its summary. The old values are read from GameData and the
    // new ones from UserMain, so both must be in place before the popup is added.
    void Rise(int from, int to) {
        GameData::PreTeamLevel = from;
        GameData::PreTeamWtBell = 30;
        UserMain::instance().m_UserLevel = to;
        UserMain::instance().m_WtBell = 57;
        Pop().addPopDialog(PopUpUI::TeamLevelUpPop, PopupData("", [this](PopResult r, const PopupParam&) {
                               // Notes how many popups are stacked at the moment of the answer,
                               // which shows whether the summary is still there.
                               handlerSawOpen = Pop().get_PopNum();
                               answers.push_back({r, -1});
                           }));
    }
    int handlerSawOpen = -1;
};

TEST_F(LevelUpPopup, ShowsBeforeAndNowAndStopsTheAutoRetry) {
    // Started first so that the summary has an auto retry to stop.
    UI().start_AutoRetry(DungeonType::Normal, 4);
    Rise(15, 16);
    EXPECT_EQ(Text("TeamLevelText"), "Level");
    EXPECT_EQ(Text("PreTeamLevelText"), "15");
    EXPECT_EQ(Text("NowTeamLevelText"), "16");
    EXPECT_EQ(Text("PreActionPointText"), "30");
    EXPECT_EQ(Text("NowActionPointText"), "57");
    // The maximums are worked out for both levels: going from 15 to 16 raises this one by 1 and
    // the tap gauge by 2.
    EXPECT_EQ(Text("PreMaxActionPointText"), "67");
    EXPECT_EQ(Text("NowMaxActionPointText"), "68");
    EXPECT_EQ(Text("PreMaxTapGaugeText"), "130");
    EXPECT_EQ(Text("NowMaxTapGaugeText"), "132");
    EXPECT_FALSE(GameData::bAutoRetry);
    EXPECT_FALSE(Top()->animating());  // shown at its layout scale

    // The opener's answer comes first; the review question opens once the summary is gone.
    URLData::MarketURL = "market://details?id=game";
    ASSERT_TRUE(Click("m_OkBtn"));
    // The opener was answered with the summary still on the stack. The single popup counted next
    // is the review question that replaced it.
    EXPECT_EQ(handlerSawOpen, 1);
    ASSERT_EQ(Pop().get_PopNum(), 1);
    EXPECT_EQ(Text("mainText"), "Enjoying the game?");
    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_EQ(eng::Application::openedURLs, (std::vector<std::string>{"market://details?id=game"}));
}

TEST_F(LevelUpPopup, TheReviewQuestionComesOnlyWhenLevelSixteenIsReached) {
    struct Case {
        int from, to;
        bool asks;
    };
    // The question depends on crossing 16, not on landing there: 10 to 20 asks as well, while 16
    // to 17 starts too late and 14 to 15 stops short.
    for (const Case& c : {Case{15, 16, true}, Case{16, 17, false}, Case{10, 20, true}, Case{14, 15, false}}) {
        Rise(c.from, c.to);
        ASSERT_TRUE(Click("m_OkBtn"));
        EXPECT_EQ(Pop().get_PopNum(), c.asks ? 1 : 0) << c.from << "->" << c.to;
        if (c.asks) {
            // Answering No empties the stack for the next case and must not open the store page.
            ASSERT_TRUE(Click("btn_No"));
        }
    }
    EXPECT_TRUE(eng::Application::openedURLs.empty());
}

// A restart empties the popup stack: the summary goes without asking for a review, and nothing is
// left on screen outside the stack.
TEST_F(LevelUpPopup, ARestartDropsTheSummaryWithoutItsFollowUps) {
    // A first clear and a rise to 16 make both follow-ups due, so their absence afterwards shows
    // that the restart dropped them.
    GameData::bFirstClear = true;
    GameData::SelectStage = StageData(1203);
    Rise(15, 16);
    Pop().releaseAllPopUp();
    // One frame passes first, so that anything put off until the next frame would show up in the
    // checks.
    Step(1);
    EXPECT_EQ(Pop().get_PopNum(), 0);
    EXPECT_TRUE(eng::FindObjectsOfType<PopupControl>(true).empty());
    EXPECT_TRUE(TutoManager::instance().startChecks().empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(LevelUpPopup, AFirstClearStartsTheStagesStoryTutorial) {
    GameData::SelectStage = StageData(1203);
    // A rise from 16 to 17 keeps the review question out of the way. This half expects the
    // first-clear flag to be off.
    Rise(16, 17);
    ASSERT_TRUE(Click("m_OkBtn"));
    EXPECT_TRUE(TutoManager::instance().startChecks().empty());

    GameData::bFirstClear = true;
    Rise(16, 17);
    ASSERT_TRUE(Click("m_OkBtn"));
    // The check is named after the selected stage, 1203 with _RS behind it.
    EXPECT_EQ(TutoManager::instance().startChecks(), (std::vector<std::string>{"TutoStoryStartCheck:1203_RS"}));
}

// ---- update reward, story, price ----

TEST_F(SharedPopups, UpdateRewardOpensTheStoreAndStaysOpen) {
    TextData::EventUIText.set(16, "Update!");
    TextData::EventUIText.set(17, "Get the new version");
    URLData::MarketURL = "market://details?id=game";
    // This popup takes its rewards from the account's own list instead of the shared one, and it
    // opens without a PopupData record because its texts come from EventUIText.
    UserMain::instance().m_upEvtRewardList = {{int32_t(MoneyType::Gold), 0, 5000}, {int32_t(MoneyType::GoBell), 0, 50}};
    Pop().addPopDialog(PopUpUI::UpEventPopUp, std::nullopt);
    EXPECT_EQ(Row(), (std::vector<Icon>{{-50.f, MoneyType::Gold, "5000"}, {50.f, MoneyType::GoBell, "50"}}));
    EXPECT_EQ(Text("titleText"), "Update!");
    EXPECT_EQ(Text("mainText"), "Get the new version");

    ASSERT_TRUE(Click("btn_Yes"));
    EXPECT_EQ(eng::Application::openedURLs, (std::vector<std::string>{"market://details?id=game"}));
    // Yes opens the store page but leaves the popup standing; it is No that closes it.
    EXPECT_EQ(Pop().get_PopNum(), 1);
    ASSERT_TRUE(Click("btn_No"));
    EXPECT_EQ(Pop().get_PopNum(), 0);
}

TEST_F(SharedPopups, StoryTextScrollsAndTheHeroStoryShowsThePortrait) {
    // The doubled backslash puts a backslash and an n into the string, not a line break. The popup
    // turns the four markers into breaks, which gives the five lines checked below.
    const std::string story = "Long ago\\nthe valley\\nwas quiet\\nuntil\\nthe bells rang";
    Pop().addPopDialog(PopUpUI::WorldStoryPopUp, PopupData(PopupType::Notice, "The valley", story, Recorder()));
    EXPECT_EQ(Text("TitleText"), "The valley");
    auto* info = Part("Scroll/Content/InfoText")->GetComponent<tk::TextMesh>();
    EXPECT_EQ(info->lineCount(), 5);
    auto* area = Part("Scroll")->GetComponent<tk::ScrollArea>();
    Step(12);  // measured at the popup's own scale, once it has opened
    EXPECT_FLOAT_EQ(area->contentHeight, info->bounds().size.y + 10.f);
    // Guards the check above, which would also hold for text measured at zero height.
    EXPECT_GT(area->contentHeight, 10.f);
    ASSERT_TRUE(Click("m_OkBtn"));
    ASSERT_EQ(answers.size(), 1u);

    std::string error;
    ASSERT_TRUE(TableDataManager::instance().loadData(2, FixtureWorld::Message(2), &error)) << error;
    PopupData hero(PopupType::Notice, "Aria", "A bell ringer.");
    // The attached number is the unit's table id, which the portrait icon must carry.
    hero.set_Object(int32_t(1));
    Pop().addPopDialog(PopUpUI::HeroStoryPopUp, hero);
    eng::Object* anchor = Part("UnitIconTrans");
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->childCount(), 1);
    auto* icon = anchor->GetChild(0)->GetComponent<Unit_IconObj>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->tableID(), 1);
    ASSERT_NE(icon->m_Mask2.get(), nullptr);
    EXPECT_FALSE(icon->m_Mask2->activeSelf());
    Pop().releaseAllPopUp();
}

TEST_F(SharedPopups, PriceQuestionShowsThePriceAndYesHandsItBack) {
    PopupData data(PopupType::Choise, "", "Ask for help?", Recorder());
    // The attached price does two jobs: it fills the icon and the number, and on Yes it comes back
    // in the parameter, where Recorder reads the 1500.
    data.set_Object(GetItemData(MoneyType::GoBell, 0, 1500, -1));
    Pop().addPopDialog(PopUpUI::PricePopControl, data);
    EXPECT_EQ(Text("mainText"), "Ask for help?");
    EXPECT_EQ(SpriteOf("MoneyTypeIcon"), "CommonIcon_11");
    EXPECT_EQ(Text("PriceText"), "1500");
    EXPECT_FALSE(Shown("btn_OK"));
    ASSERT_TRUE(Click("btn_Yes"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PopResult::Yes);
    EXPECT_EQ(answers[0].priceCount, 1500);
}

// ---- rule screens ----

class RuleScreens : public SharedPopups {
protected:
    // Must run before the screen opens. The unnamed stream closes at the end of the statement, so
    // the text is on disk by then. The folder has to exist already, because a stream does not
    // create it.
    void WriteRule(const std::string& name, const std::string& text) {
        std::ofstream(m_dir.path() / "res" / "LocalTxt" / "en" / (name + ".txt")) << text;
    }
    // Rule screens are menus and not popups, so they are looked up on the current screen instead
    // of through Part. The path must exist and carry a sprite.
    static std::string ScreenSprite(const char* path) {
        eng::Object* o = UI().NowUiBase()->object()->Find(path);
        return o->GetComponent<tk::Sprite>()->spriteName();
    }
    static TextLabel* RuleText() {
        return UI().NowUiBase()->object()->Find("Scroll/Content/RuleText")->GetComponent<TextLabel>();
    }
};

TEST_F(RuleScreens, TheKindPicksTheTextAndTheTitle) {
    WriteRule("GuildRaidRule", "Ten members: +{0}%\\nFifteen members: +{1}%");
    WriteRule("TownRule", "Build, then defend.");
    // These two values fill {0} and {1} of the guild raid text, so the expected lines read +10%
    // and +25%.
    DefineClass::GUILDRAID_10BONUS = 10;
    DefineClass::GUILDRAID_15BONUS = 25;

    UI().addUIMenu(UI_InfoType::GuildBossRaidRule);
    Step(1);
    EXPECT_EQ(RuleText()->text(), "Ten members: +10%\nFifteen members: +25%");
    EXPECT_EQ(ScreenSprite("TitleSp"), "ImageText_228");
    auto* area = UI().NowUiBase()->object()->Find("Scroll")->GetComponent<tk::ScrollArea>();
    EXPECT_GT(RuleText()->GetHeightSize(), 0.f);
    // The scroll content is the measured text plus 30; the check before it rules out a height of
    // zero.
    EXPECT_FLOAT_EQ(area->contentHeight, RuleText()->GetHeightSize() + 30.f);

    ASSERT_TRUE(Click("BackBtn"));
    // BackBtn takes the rule screen off the stack, so the second kind also opens from the lobby.
    EXPECT_EQ(Stack().back(), UI_InfoType::Lobby_Menu);

    UI().addUIMenu(UI_InfoType::TownRuleUI);
    Step(1);
    EXPECT_EQ(RuleText()->text(), "Build, then defend.");
    EXPECT_EQ(ScreenSprite("TitleSp"), "ImageText_0");  // the layout's own title
}

TEST_F(RuleScreens, AMissingRuleTextKeepsTheLayoutsText) {
    // No rule file is written for this kind, so the label keeps its empty layout text. The title
    // is chosen separately and still changes.
    UI().addUIMenu(UI_InfoType::ElbaRuleUI);
    Step(1);
    EXPECT_EQ(RuleText()->text(), "");
    EXPECT_EQ(ScreenSprite("TitleSp"), "ImageText_265");
}

}  // namespace
