// The tutorial engine and its pointers, played by taps and stepped frames over the fixture script.
#include "TutoTestFixture.h"

#include "app/Main.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoPointers.h"
#include "app/TimeManager.h"
#include "toolkit/Sprite.h"
#include <algorithm>
#include <cmath>

namespace {

using Engine = TutoTest;

// Plays tutorials of the fixture script through the manager and checks which step it stands on
// after taps, waits and direct calls. Time passes in frames of a thirtieth of a second, so a wait
// of one second is 30 frames and a tap adds two more. The tutorial and talk managers are shared by
// all tests; the base fixture resets them around each test, and a test that plays several runs
// ends one before it starts the next. Both managers write into one trace, which shows endings and
// skips that leave no other sign.
void Start(const std::string& key) { StartFixtureTutorial(key); }

// The script's three talk rows are taken in one go: the first is in the box, two wait in the
// queue, and the manager already stands on the third. Closing the first two boxes therefore leaves
// the index alone, and closing the last moves it by one.
TEST_F(Engine, ARunOfTalkRowsQueuesAtOnceAndAdvancesOnlyPastItsLastBox) {
    // The name has to be set before the start, because the rows are turned into finished messages,
    // name included, as they are queued.
    UserMain::instance().playerNickName("Kim");
    Start("TEST_TALK");
    ASSERT_TRUE(Tuto().IsPlay());
    const int third = Tuto().TutoNowIndex;
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::TALK_TUTO);
    EXPECT_EQ(Tuto().TutoNowData()->text, "Guide line");
    EXPECT_EQ(Talk().QueData.size(), 2u);
    // The wrap table: a plain narrator line is wrapped, a tagged one and the guide's are not.
    EXPECT_EQ(Box()->data->msg, "<color=#00ff24>Hello Kim</color>");
    EXPECT_EQ(Talk().QueData[0]->msg, "<color=#ff0000>Tagged</color>");
    EXPECT_EQ(Talk().QueData[1]->msg, "Guide line");
    EXPECT_EQ(Talk().QueData[1]->CharAssetIndex, 10001);
    // Each pass types a line out and closes its box; the step stays on the third row for both.
    for (int i = 0; i < 2; ++i) {
        TypeOut();
        TapBox();
        EXPECT_EQ(Tuto().TutoNowIndex, third);
    }
    TypeOut();
    TapBox();
    EXPECT_EQ(Tuto().TutoNowIndex, third + 1);
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::NONE);
}

// The row's text "2" is the length in seconds. After 30 frames and the two of the tap the step
// still stands; 30 more make 62, past the 60 that two seconds take.
TEST_F(Engine, AnArrowDelayPointsForTwoSecondsAndIgnoresTouchesOnItsTarget) {
    int clicks = 0;
    tk::TouchItem* target = Button("Target57", {-2000.f, 100.f, -10.f}, &clicks);
    Tuto().BtnAdd(57, target->object());
    Start("TEST_ARROW");
    const TutoData* step = Tuto().TutoNowData();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->kind, TutoKind::ARROW_DELAY);
    EXPECT_EQ(step->TouchIndex, 57);
    EXPECT_EQ(step->text, "2");
    ASSERT_NE(Tuto().ArrowUi.get(), nullptr);
    EXPECT_TRUE(Tuto().ArrowUi.get()->object()->activeSelf());
    Seconds(1.f);
    Tap(target->object());
    EXPECT_EQ(clicks, 0);
    // Compares row addresses, so even a move to another row of the same kind would be noticed.
    EXPECT_EQ(Tuto().TutoNowData(), step);
    Seconds(1.f);
    EXPECT_NE(Tuto().TutoNowData(), step);
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::NONE);
}

// Run twice, since a request in flight must neither swallow the touch nor make it count twice.
TEST_F(Engine, ATouchOnThePointedControlFiresItsClickOnceAndAdvancesOnce) {
    for (bool inFlight : {false, true}) {
        SCOPED_TRACE(inFlight ? "a request in flight" : "idle");
        int clicks = 0, other = 0;
        tk::TouchItem* target = Button("Target58", {-2000.f, -100.f, -10.f}, &clicks);
        tk::TouchItem* elsewhere = Button("Other", {-1800.f, 200.f, -10.f}, &other);
        Tuto().BtnAdd(58, target->object());
        Start("TEST_TOUCH");
        const int index = Tuto().TutoNowIndex;
        ASSERT_EQ(Tuto().TutoNowData()->kind, TutoKind::TOUCH_BTN);
        // One frame lets the step lift its target. A smaller z is nearer the camera, so being
        // below the sheet's depth means being drawn and touched in front of it.
        Step(1);
        EXPECT_LT(target->transform().position().z, TutoManager::kDarkDepth) << "raised in front of the dark sheet";
        Tap(elsewhere->object());
        EXPECT_EQ(other, 0) << "the block overlay holds every other control";
        EXPECT_EQ(Tuto().TutoNowIndex, index);
        // The flag covers both frames of the tap and is cleared right after, so it cannot affect
        // the checks or the next pass.
        NetManager::instance().bConnecting = inFlight;
        Tap(target->object());
        NetManager::instance().bConnecting = false;
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(Tuto().TutoNowIndex, index + 1);
        EXPECT_FLOAT_EQ(target->transform().position().z, -10.f) << "put back on leaving";
        StopFixtureTutorial();
        // The buttons hold pointers to this pass's click counters and must go before the counters
        // do. Removing them also leaves the next pass with one target at that place.
        eng::Object::Destroy(target->object());
        eng::Object::Destroy(elsewhere->object());
        Step(1);
    }
}

// The update handler runs once a frame, three times here. Leaving a step runs its end handler
// before the next step's start handler, so "end 9058" stands ahead of "start 9058". The log keeps
// the full number, although 9058 is served by the handler for 9000.
TEST_F(Engine, HandlersRunStartUpdateEndInOrderAndBigNumbersReachTheirThousand) {
    Start("TEST_HANDLERS");
    Step(3);
    EXPECT_EQ(TutoHandlerLog::updates()[35], 3);
    Tuto().TutoNext();
    Tuto().TutoNext();
    EXPECT_EQ(TutoHandlerLog::calls(), (std::vector<std::string>{"start 27", "end 9058", "start 9058", "end 27"}));
    EXPECT_FALSE(Tuto().IsPlay());
}

// A start is reported as soon as it is asked for, even when it is then refused. The key of the
// last real run stays in place, which is why the idle ending reports "TEST_HOLD" a second time.
TEST_F(Engine, ARefusedKeyIsReportedAndStartsNothing) {
    Start("TEST_HOLD");
    Tuto().TutoEnd();
    // "LV_16" is held back once the nickname was changed: give it the talk's rows.
    Tuto().StoryTutoPoint["LV_16"] = Tuto().StoryTutoPoint.at("TEST_TALK");
    // With rows in place for "LV_16", this flag is the one thing left that can refuse it.
    UserMain::instance().m_TtlFlg |= int(TutoBitFlag::TUTO_FIRST_NICK_CHANGE);
    Start("LV_16");
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_EQ(Tuto().TutoKey, "TEST_HOLD");
    Start("NOT_IN_THE_SCRIPT");
    EXPECT_FALSE(Tuto().IsPlay());
    // Ending while idle only reports the last key started.
    Tuto().TutoEnd();
    EXPECT_EQ(ThirdPartyManager::instance().tutoReports(),
              (std::vector<std::string>{"start:TEST_HOLD", "com:TEST_HOLD", "start:LV_16", "start:NOT_IN_THE_SCRIPT",
                                        "com:TEST_HOLD"}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "tuto: end TEST_HOLD"), 1) << "only the running one ended";
}

// The block shows and the arrow does not when the step begins. Showing must restore that mix;
// switching everything on would bring up an arrow that points at nothing.
TEST_F(Engine, HidingRemembersWhatShowedAndShowingBringsBackOnlyThat) {
    Start("TEST_HOLD");
    ASSERT_NE(Tuto().BlockObj.get(), nullptr);
    ASSERT_NE(Tuto().ArrowUi.get(), nullptr);
    EXPECT_TRUE(Tuto().BlockObj.get()->activeSelf());
    EXPECT_FALSE(Tuto().ArrowUi.get()->object()->activeSelf());
    Tuto().TutoShowHide(false);
    EXPECT_FALSE(Tuto().BlockObj.get()->activeSelf());
    Tuto().TutoShowHide(true);
    EXPECT_TRUE(Tuto().BlockObj.get()->activeSelf());
    EXPECT_FALSE(Tuto().ArrowUi.get()->object()->activeSelf());
}

TEST_F(Engine, FaultyRowsAreSkippedWithALogLineEachAndThePastTheEndRunEnds) {
    // The capture has to be open before the start, because the complaints about rows are logged
    // during it.
    platform::LogCapture log;
    Start("TEST_PAST");
    EXPECT_TRUE(log.containsSubstr("skipped: \"Kind\" is not a number"));
    EXPECT_TRUE(log.containsSubstr("skipped: no \"Idx\""));
    EXPECT_TRUE(log.containsSubstr("skipped: \"Start\" is not a number"));
    // Bad rows are tolerated: they are logged below error level and left out of the list.
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
    for (const TutoData& row : Tuto().TutoDataList) EXPECT_NE(row.text, "faulty kind");
    EXPECT_FALSE(Tuto().IsPlay()) << "past the last row the tutorial ends";
    EXPECT_TRUE(log.containsSubstr("ran past its last row"));
    EXPECT_EQ(trace.back(), "tuto: end TEST_PAST");
}

// Rows that need no waiting are worked through in the same go, so a start lands on the first row
// that waits.
TEST_F(Engine, ImmediateKindsChainAndTheShieldFollowsTheStepItLetThrough) {
    Start("TEST_SHIELD");
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::TALK_TUTO);
    // The timer is a moment on the game clock, not a length of time, so it is compared with now
    // plus 2.5 seconds.
    EXPECT_GT(Tuto().TouchBlockTimer, TimeManager::GameNow().AddSeconds(2.5));
    StopFixtureTutorial();
    Start("TEST_DELAYS");
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::TUTO_DELAY_TOUCH);
    EXPECT_FALSE(Tuto().BlockObj.get()->activeSelf()) << "the player may touch the game";
    // 0.6 seconds are 18 frames, enough to pass one delay but not both.
    Seconds(0.6f);
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::TUTO_DELAY);
    EXPECT_TRUE(Tuto().BlockObj.get()->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(Tuto().TutoNowData()->kind, TutoKind::NONE);
    // Left behind by rows that were passed without stopping: one reserved a tutorial, another
    // queued a level-up key.
    EXPECT_EQ(Tuto().TutoReservationData.count("TEST_HOLD"), 1u);
    EXPECT_EQ(Tuto().LvUpTutoKey, std::deque<std::string>{"TEST_HERO35"});
}

// A number out of range falls back to the beginning, unlike an unknown key, which starts nothing.
// The script is loaded by hand because this test does not go through Start.
TEST_F(Engine, StartByNumberPastTheLastStartPointBeginsAtTheFirstRow) {
    LoadFixtureTutoScript();
    Tuto().TutoStart(1000);
    EXPECT_TRUE(Tuto().IsPlay());
    EXPECT_EQ(Tuto().TutoNowIndex, 1);
}

// ---- pointers ----

TEST_F(Engine, TheArrowAimsBelowATargetInTheUpperHalfAndAboveInTheLowerHalf) {
    // Height 0 belongs to the upper half, and -0.5 is already in the lower one, where the arrow is
    // turned by 180 degrees.
    struct Case {
        float y;
        eng::Vector3 offset;
        float turn;
    };
    const Case cases[] = {{0.f, {21.f, -29.f, -100.f}, 0.f},
                          {120.f, {21.f, -29.f, -100.f}, 0.f},
                          {-0.5f, {-22.f, 32.f, -100.f}, 180.f}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a turn that was not written cannot pass for 0.
        float turn = -1.f;
        EXPECT_EQ(TutoArrowUi::AimOffset({5.f, c.y, 0.f}, &turn), c.offset) << c.y;
        EXPECT_EQ(turn, c.turn) << c.y;
    }
}

// A target moved after half a second is still followed, one moved after a full second is not. The
// 0.7 in the check merely separates the two cases.
TEST_F(Engine, TheArrowFollowsATargetForItsGlideOnly) {
    for (float after : {0.5f, 1.0f}) {
        SCOPED_TRACE(after);
        int clicks = 0;
        tk::TouchItem* target = Button("Target58", {-2000.f, 100.f, -10.f}, &clicks);
        Tuto().BtnAdd(58, target->object());
        Start("TEST_TOUCH");
        Seconds(after);
        // Keeps the present z, because the step has raised the target and putting back the old
        // depth would undo that.
        target->transform().setPosition({-1900.f, 150.f, target->transform().position().z});
        Seconds(1.5f);
        eng::Object* arrow = Tuto().ArrowUi.get()->ArrowObj.get();
        // The target is in the upper half, so the offset is 21 and -29: the arrow should come to
        // rest at x -1879.
        const eng::Vector3 aim = eng::Vector3{-1900.f + 21.f, 150.f - 29.f, 0.f};
        const bool followed = std::abs(arrow->transform().position().x - aim.x) < 1.f;
        EXPECT_EQ(followed, after < 0.7f);
        StopFixtureTutorial();
        eng::Object::Destroy(target->object());
        Step(1);
    }
}

TEST_F(Engine, AMissingTargetIsSkippedJustAfterThreeSecondsNotCountingRequestsInFlight) {
    platform::LogCapture log;
    Start("TEST_TOUCH");  // target 58 never registers
    const int index = Tuto().TutoNowIndex;
    Seconds(1.f);
    NetManager::instance().bConnecting = true;
    Seconds(2.f);
    NetManager::instance().bConnecting = false;
    Seconds(1.9f);
    EXPECT_EQ(Tuto().TutoNowIndex, index);
    Seconds(0.2f);
    EXPECT_EQ(Tuto().TutoNowIndex, index + 1);
    EXPECT_TRUE(log.containsSubstr("Tuto Button Not Find ERROR !! : 58"));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "tuto: skipped 58"), trace.end());
}

// The width is the distance between the points, 100 in both cases, and the turn is measured from
// the x axis: 90 for straight up, 0 for right.
TEST_F(Engine, TheDragLineSpansItsPointsAndTurnsTowardTheEnd) {
    struct Case {
        eng::Vector3 end;
        float angle;
    };
    for (const Case& c : {Case{{0.f, 100.f, 0.f}, 90.f}, Case{{100.f, 0.f, 0.f}, 0.f}}) {
        eng::Object* o = eng::Object::Create("Line");
        TutoLine* line = o->AddComponent<TutoLine>();
        // Bind needs this tree, the turning node with the sprite beneath it, so it is built first.
        eng::Object* turn = eng::Object::Create("ArrowTrans", o);
        tk::SlicedSprite* sprite = eng::Object::Create("ArrowSprite", turn)->AddComponent<tk::SlicedSprite>();
        line->Bind();
        line->SetStart(0.f, 0.f, 0.f, false);
        line->SetEnd(c.end.x, c.end.y, c.end.z, false);
        Step(1);
        EXPECT_EQ(sprite->width(), 100);
        EXPECT_NEAR(turn->transform().localEulerAngles().z, c.angle, 1e-3f);
        // getAngle measures from the vertical: 0 for straight up and 90 for right, hence the
        // subtraction.
        EXPECT_FLOAT_EQ(90.f - TutoLine::getAngle(0.f, 0.f, c.end.x, c.end.y), c.angle);
    }
}

}  // namespace

namespace {

// Three ways to stop a run, by its own end, by a restart of the context and by a fresh one, must
// all clear the overlays. A frame is stepped each time before looking for them.
TEST_F(Engine, EndingRemovesOverlaysAndTalksWithoutTheirCallbacksAndARestartOrFreshEndsTheRun) {
    Start("TEST_TALK");
    ASSERT_NE(Box(), nullptr);
    Tuto().TutoEnd();
    Step(1);
    EXPECT_FALSE(Tuto().IsPlay()) << "the talk's end callback (the next step) never ran";
    EXPECT_TRUE(Talk().PlayCheck());
    EXPECT_EQ(eng::FindObject("TutoBlock"), nullptr);
    EXPECT_EQ(eng::FindObject("TutoArrow"), nullptr);

    Start("TEST_HOLD");
    ASSERT_TRUE(Tuto().IsPlay());
    GameContext::current().Restart();
    Step(1);
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_EQ(eng::FindObject("TutoBlock"), nullptr);

    Start("TEST_HOLD");
    GameContext::current().Fresh();
    Step(1);
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_EQ(eng::FindObject("TutoBlock"), nullptr);
}

// An ending in the lobby starts the next queued key, but not while a reservation waits. The queue
// survives the ending that was held back, so the second ending can still play "TEST_TALK" and
// leaves nothing queued.
TEST_F(Engine, InTheLobbyTheEndPlaysTheNextQueuedKeyUnlessAReservationWaits) {
    Main::instance().mainState = MainState::Menu;
    // Keys are checked against the start points when queued, so the script must be loaded first.
    LoadFixtureTutoScript();
    Tuto().TutoLvUpCheck("LV_5");  // no start point: nothing queued
    Tuto().TutoLvUpCheck("TEST_TALK");
    EXPECT_TRUE(Tuto().CheckReadyTuto());
    Start("TEST_HOLD");
    Tuto().TutoReservationData.insert("TEST_ARROW");
    Tuto().TutoEnd();
    EXPECT_FALSE(Tuto().IsPlay()) << "a reservation waits";
    Tuto().TutoReservationData.clear();
    Start("TEST_HOLD");
    Tuto().TutoEnd();
    EXPECT_TRUE(Tuto().IsPlay());
    EXPECT_EQ(Tuto().TutoKey, "TEST_TALK");
    EXPECT_FALSE(Tuto().CheckReadyTuto());
}

}  // namespace
