// The counter-attack menu as the level-40 player meets it: the world's stars and the star button's
// shake, the entries, the world story and the background drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "testserver_counter_attack/CounterAttackFixture.h"
#include "toolkit/TextMesh.h"
#include "ui/ObjShake.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

constexpr int32_t kFirstCtStage = 41025;  // counter-attack world 1, stages 1 to 4
// Comes to 24705, the key under which the tests below store the record with set_AchiData.
constexpr int32_t kCtRecord = 3 * 8192 + 1 * 128 + 1;  // the world's achievement record
// Each step owns the bit numbered by its smallNum, giving 2 and 4; a record with both rewards
// taken holds 6.
constexpr int32_t kStep3Stars = 1 << 1, kStep6Stars = 1 << 2;  // reward bits (smallNum 1 and 2)

void SetStars(const std::vector<int32_t>& stars) {
    for (size_t i = 0; i < stars.size(); ++i) UserMain::instance().set_StageStarNum(kFirstCtStage + int32_t(i), stars[i]);
}

}  // namespace

// There is no SetUp here that logs in, so each test has to call LogIn40 before it touches the menu
// or the player's data.
class CounterAttackMenu : public CounterAttackE2E {
protected:
    bool Shaking() {
        UICounterAttack* menu = Menu();
        tk::TouchItem* star = menu ? menu->BtnAcheveList[0].get() : nullptr;
        // The shake is a component that exists just while the button shakes, so its presence is
        // the state. Each call also checks that the effect agrees with it, and without a menu the
        // answer is false.
        const bool shake = star && star->object()->GetComponent<ObjShake>() != nullptr;
        EXPECT_EQ(Visible("BtnAcheve0/GetStarComEff"), shake) << "the effect goes with the shake";
        return shake;
    }
    // Shown again: every show counts the stars and weighs the rewards.
    void ShowAgain() {
        // Leaves the menu before opening it again, since the label and the shake are worked out on
        // showing; changed stars or records would otherwise not be seen.
        UI().TouchBackUIBtn();
        Step(2);
        OpenMenu();
    }
};

TEST_F(CounterAttackMenu, TheWorldsStarsCountEveryStageAndTheStarButtonShakesWhileARewardWaits) {
    LogIn40();
    struct Case {
        const char* name;
        std::vector<int32_t> stars;
        int32_t recordStars;  // -1: no record
        int32_t taken;        // reward bits of the record
        std::string label;
        bool shake;
    };
    // The label is the sum over four stages of three stars: 3 + 3 + 1 + 0 gives 7/12. The button
    // shakes when the record's stars reach a step whose bit is not set: 7 with just the 6-star bit
    // leaves the 3-star reward waiting, while 4 has not reached 6, so that clear bit does not
    // count.
    const Case cases[] = {
        {"no record: nothing waits", {3, 3, 1, 0}, -1, 0, "7/12", false},
        {"both steps reached and taken", {3, 3, 1, 0}, 7, kStep3Stars | kStep6Stars, "7/12", false},
        {"the 3-star step reached, not taken", {3, 3, 1, 0}, 7, kStep6Stars, "7/12", true},
        {"the 6-star step not reached yet", {3, 1, 0, 0}, 4, kStep3Stars, "4/12", false},
        {"all taken again", {3, 3, 3, 3}, 12, kStep3Stars | kStep6Stars, "12/12", false},
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStars(c.stars);
        // A record stays with the player for the rest of the loop, so the case without one has to
        // come first.
        if (c.recordStars >= 0) UserMain::instance().set_AchiData(kCtRecord, c.taken, c.recordStars);
        ShowAgain();
        EXPECT_EQ(LabelText("BtnAcheve0/TxtGetStarCount"), c.label);
        EXPECT_EQ(Shaking(), c.shake);
    }
}

TEST_F(CounterAttackMenu, ARefreshWeighsOnlyTheWorldWhoseRewardsWereOpened) {
    LogIn40();
    SetStars({3, 3, 1, 0});
    UserMain::instance().set_AchiData(kCtRecord, kStep3Stars | kStep6Stars, 7);
    OpenMenu();
    ASSERT_FALSE(Shaking());
    // A reward is given back (as a new record would say): a refresh before the star button was
    // used changes nothing.
    UserMain::instance().set_AchiData(kCtRecord, kStep6Stars, 7);
    Menu()->refreshValue();
    EXPECT_FALSE(Shaking());

    ASSERT_TRUE(Tap(TopPart("BtnAcheve0")));
    EXPECT_EQ(PopupKind(), "ClearStarAchievePopUp");
    EXPECT_EQ(GameData::AchieveDungeonType, int32_t(DungeonType::CtAtk));
    EXPECT_EQ(GameData::AchieveWorldNum, 1);
    // The menu counts worlds from 0 while AchieveWorldNum counts from 1: both mean the first world
    // here.
    EXPECT_EQ(Menu()->selectWorldNum, 0);
    PopUpManager::instance().releaseAllPopUp();
    Step(2);
    // The same call that changed nothing before the tap now finds the open reward, because the tap
    // has set the world to weigh.
    Menu()->refreshValue();
    EXPECT_TRUE(Shaking());
    UserMain::instance().set_AchiData(kCtRecord, kStep3Stars | kStep6Stars, 7);
    Menu()->refreshValue();
    Step(1);  // the shake goes at the end of the frame
    EXPECT_FALSE(Shaking());
}

TEST_F(CounterAttackMenu, TheEntriesOpenTheStagesTheDrawAndTheRebirthStagesAndTheWorldStoryShows) {
    LogIn40();
    OpenMenu();
    for (int i = 0; i < UICounterAttack::kEntryCount; ++i)
        EXPECT_EQ(LabelText("MenuBtn" + std::to_string(i) + "/TxtBtnTitle"), TextData::CounterAttackUIText.get(i)) << i;

    struct Case {
        const char* button;
        K screen;
        bool alone;  // every other screen hidden
    };
    // The stages and the rebirth screens open over the menu; the draw hides every screen first.
    const Case cases[] = {{"MenuBtn0", K::UI_CtAtkStgLst, false}, {"MenuBtn1", K::AlchemyGacha, true}, {"MenuBtn4", K::ReinStg_Enter_UI, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A choice is put in place before each tap; otherwise finding it empty after the stage
        // entry would prove nothing.
        GameData::SelectStage = StageData(kFirstCtStage);
        ASSERT_TRUE(Tap(TopPart(c.button)));
        ASSERT_TRUE(RunUntil([&] { return OnTop(c.screen); }, 100));
        if (c.screen == K::UI_CtAtkStgLst) {
            EXPECT_FALSE(GameData::SelectStage.has_value()) << "the choice starts over";
        }
        const std::vector<K> shown = Shown();
        EXPECT_EQ(shown.size() == 1, c.alone) << "what the player sees";
        EXPECT_EQ(shown.back(), c.screen);
        UI().TouchBackUIBtn();
        Step(2);
        // Going back from a screen that hid all the others need not lead to the menu, so it is
        // opened again when it is not on top.
        if (!OnTop(K::CounterAttack)) OpenMenu();
        ASSERT_TRUE(OnTop(K::CounterAttack));
    }

    ASSERT_TRUE(Tap(TopPart("BtnWorldInfo0")));
    ASSERT_EQ(PopupKind(), "WorldStoryPopUp");
    PopupControl* story = PopUpManager::instance().getLastPopUp();
    auto text = [story](const char* path) {
        eng::Object* o = story->object()->Find(path);
        auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<none>");
    };
    EXPECT_EQ(text("TitleText"), "Counter Strike");
    EXPECT_EQ(text("Scroll/Content/InfoText"), TextData::get_worldStory(UICounterAttack::CNT_ATK_WORLD_STORY_START_NUM));
    // Without this, the comparison above would also pass if the popup and the table both gave an
    // empty text.
    EXPECT_NE(TextData::get_worldStory(UICounterAttack::CNT_ATK_WORLD_STORY_START_NUM), "");
}

TEST_F(CounterAttackMenu, TheBackgroundFollowsADragWithinItsBoundsAndOnlyWhileTheMenuIsOnTopWithoutAPopup) {
    LogIn40();
    OpenMenu();
    eng::Object* bg = TopPart("BgView");
    ASSERT_NE(bg, nullptr);
    auto* camera = bg->GetComponent<CounterAttackBgCamera>();
    ASSERT_NE(camera, nullptr);
    const float start = camera->StartXPos, most = camera->MaxXPos;
    EXPECT_FLOAT_EQ(start, -512.f);
    // Comes to -36, so the view can travel 476 units from its start at -512.
    EXPECT_FLOAT_EQ(most, 1500.f - 512.f - 1024.f) << "the view is 1024 layout units wide";
    const float bgAtStart = bg->transform().localPosition().x;
    eng::Input& in = eng::Input::instance();
    // Low on the view, right of the bottom bar: no button there.
    const float y = 150.f;
    struct Case {
        const char* name;
        float from, to;
        bool popup;
        float expect;
    };
    // Each case starts where the one before left the view, so the order matters. The first counts
    // 700 to 684, 16 units: -512 + 16 = -496. The second asks for far more than the 460 left and
    // stops at -36. The third and fourth make the same drag, so the popup alone accounts for the
    // view staying at -36 in one and going back to -512 in the other.
    const Case cases[] = {
        // Press at 700, moves to 696 … 684; the release frame at 680 ends the drag where it is.
        {"a short drag left moves right", 700.f, 680.f, false, -496.f},
        {"far left: stops at the far bound", 1200.f, 100.f, false, most},
        {"with a popup open: stays", 200.f, 1200.f, true, most},
        {"far right: stops at the start", 200.f, 1200.f, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.popup) PopUpManager::instance().addPopDialog(PopUpUI::WorldStoryPopUp, PopupData(PopupType::Notice, std::string(), std::string()));
        Step(2);
        in.Drag({c.from, y}, {c.to, y}, 6);
        // More steps than the 6 given to the drag, so its release has been handled before the
        // position is read.
        Step(8);
        EXPECT_FLOAT_EQ(camera->position().x, c.expect);
        // Measured from the place noted before the first drag, not from the previous case: at -496
        // the picture stands 16 units left of it, at -36 it stands 476 left.
        EXPECT_FLOAT_EQ(bg->transform().localPosition().x, bgAtStart - (c.expect - start)) << "the picture moves the other way";
        PopUpManager::instance().releaseAllPopUp();
        Step(2);
    }
}
