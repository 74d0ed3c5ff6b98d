// The guide's talk boxes: queue, typing, taps, shield, skip, captions and figures.
#include "TutoTestFixture.h"

#include "app/TimeManager.h"
#include "battle/units/UnitAttackData.h"
#include "engine/Animation.h"
#include "engine/Bundles.h"
#include "test_support/TestData.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"

namespace {

using Talks = TutoTest;

// Dereferences the live box unchecked, so a box must exist when this is called. It hands out a
// reference, so a test that collects the stages of typing has to copy the text, as push_back does.
const std::string& Shown() { return UITalkManager::live()->talkBox.get()->shownText(); }

TEST_F(Talks, LinesAddedWhileOneShowsComeOneByOneEachCallbackOnTheTapPastIt) {
    std::vector<std::string> done;
    // The callbacks run later, on the taps: m is copied and points at a literal, which outlives
    // them, while done is held by reference and must stay in scope.
    for (const char* m : {"first", "second", "third", "fourth"})
        Talk().Add(m, 0)->EndDel = [&done, m] { done.push_back(m); };
    for (const char* m : {"first", "second", "third", "fourth"}) {
        ASSERT_NE(Box(), nullptr) << m;
        EXPECT_EQ(Box()->data->msg, m);
        TypeOut();
        EXPECT_EQ(Shown(), m);
        // TypeOut came first, so this tap goes past the line instead of completing it, and the
        // line's callback runs within the tap.
        TapBox();
        EXPECT_EQ(done.back(), m);
    }
    EXPECT_EQ(done.size(), 4u);
    Step(1);
    EXPECT_TRUE(Talk().PlayCheck()) << "the last tap removes the box";
    EXPECT_EQ(Talk().NowData, nullptr);
}

TEST_F(Talks, ATapWhileTypingCompletesTheLineWithoutMovingOn) {
    int done = 0;
    Talk().Add("a longer line of text", 0)->EndDel = [&done] { ++done; };
    Talk().Add("next", 0);
    // Three frames are too few for the 21 characters. The assert below keeps the test from passing
    // on a line that was already complete.
    Step(3);
    ASSERT_FALSE(Box()->fullyShown());
    TapBox();
    EXPECT_TRUE(Box()->fullyShown());
    EXPECT_EQ(Shown(), "a longer line of text");
    EXPECT_EQ(done, 0);
    // The line is full now, so this second tap is the one that runs the callback and brings up
    // "next".
    TapBox();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Box()->data->msg, "next");
}

TEST_F(Talks, TypingRevealsATagWholeWithItsClosingTagAndNeverClosesTwice) {
    Talk().Add("<color=#f00>ab</color>", 0);
    std::vector<std::string> seen;
    // Capped at 60 frames, so typing that never ends fails the checks below instead of hanging the
    // run.
    for (int i = 0; i < 60 && !Box()->fullyShown(); ++i) {
        Step(1);
        // Empty text and repeats are dropped, which leaves one entry per stage however many frames
        // a character takes.
        if (!Shown().empty() && (seen.empty() || seen.back() != Shown())) seen.push_back(Shown());
    }
    const std::vector<std::string> expected = {"<color=#f00></color>", "<color=#f00>a</color>", "<color=#f00>ab</color>"};
    // Must be an assert: the range below reads up to begin() + 3.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3), expected);
    // Unfinished stages get a closing tag added. The last stage has the message's own, so a second
    // one there would mean it was closed twice.
    for (const std::string& s : seen) EXPECT_EQ(TextMarkCount(s, "</color>"), 1) << s;
    EXPECT_EQ(seen.back(), "<color=#f00>ab</color>");
}

TEST_F(Talks, TypingEdgeCases) {
    struct Case {
        const char* msg;
        int revealed;
        const char* shown;
    };
    // In the third case both opening tags take 10 characters and the x one more, so 21 reveals
    // all, and two closing tags are added for the two left open. In the fourth a closing tag
    // without an opening one adds nothing.
    const Case cases[] = {
        {"ab\\", 3, "ab\\n"},                               // an escape never shows half
        {"a\\", 2, "a\\"},                                  // only past two characters
        {"<color=#1><color=#2>x", 21, "<color=#1><color=#2>x</color></color>"},
        {"x</color>", 9, "x</color>"},
    };
    // Shared by all cases on purpose: RevealText has to replace what the previous case left, not
    // append to it.
    std::string out;
    for (const Case& c : cases) {
        UITalkbox::RevealText(c.msg, c.revealed, out);
        EXPECT_EQ(out, c.shown) << c.msg;
    }
    // The text holds more than seven hits, yet the count ends at 7. In the next check hits may
    // overlap: "aa" is found in "aaa" at 0 and at 1.
    EXPECT_EQ(TextMarkCount("aaaaaaaaaaaa", "a"), 7);
    EXPECT_EQ(TextMarkCount("aaa", "aa"), 2) << "each search one character past the last hit";
}

TEST_F(Talks, AnUnclosedAngleBracketRevealsTheRestInOneStep) {
    Talk().Add("x < y and more", 0);
    Step(2);
    EXPECT_EQ(Shown(), "x");
    // The space after x gives only two characters, so the loop waits for the bracket. Revealed
    // singly, the text would stop here at "x <" and fail the next check.
    for (int i = 0; i < 10 && Shown().size() < 3; ++i) Step(1);
    EXPECT_EQ(Shown(), "x < y and more");
    EXPECT_TRUE(Box()->fullyShown());
}

TEST_F(Talks, TheShieldHoldsTapsOnAFullLineButNotTheSkip) {
    std::vector<int> done;
    Talk().Add("one", 0)->EndDel = [&done] { done.push_back(1); };
    Talk().Add("two", 0)->EndDel = [&done] { done.push_back(2); };
    Tuto().TouchBlockTimer = TimeManager::GameNow().AddSeconds(3.0);
    TypeOut();  // 4 s of frames: the shield has passed
    // Set again because typing outlasted the first shield. The taps at 0 and 2 s fall inside the
    // new 3 s, the one at 3.2 s is past it.
    Tuto().TouchBlockTimer = TimeManager::GameNow().AddSeconds(3.0);
    TapBox();
    Seconds(2.f);
    TapBox();
    EXPECT_TRUE(done.empty()) << "taps within the shield do nothing";
    Seconds(1.2f);
    TapBox();
    EXPECT_EQ(done, std::vector<int>{1});
    Tuto().TouchBlockTimer = TimeManager::GameNow().AddSeconds(3.0);
    // No frame passes after the shield is renewed, so it is in full force here, and the skip still
    // runs the second callback at once.
    Tap(Box()->SkipBtn.get()->object());
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    Step(1);
    EXPECT_TRUE(Talk().PlayCheck());
}

TEST_F(Talks, SkipRunsEveryCallbackInOrderAlsoForLinesTheCallbacksAdd) {
    std::vector<int> done;
    for (int i = 0; i < 6; ++i) Talk().Add("line", 0)->EndDel = [&done, i] { done.push_back(i); };
    // The last callback adds one more line: it is skipped too.
    Talk().QueData.back()->EndDel = [&done] {
        // Replaces the callback the loop gave the sixth line, so it has to record the 5 itself
        // before adding to the queue that TalkSkip is working through.
        done.push_back(5);
        Talk().Add("late", 0)->EndDel = [&done] { done.push_back(6); };
    };
    Talk().TalkSkip();
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    Step(1);
    EXPECT_TRUE(Talk().PlayCheck());
    EXPECT_TRUE(Talk().QueData.empty());
}

TEST_F(Talks, NextStopsWhenTheCallbackReplacedTheLineAndDeleteTutoRunsNone) {
    int ran = 0;
    // DeleteTuto runs inside Next, between the callback and the move to the following line. Next
    // must look at NowData again afterwards, or "b" would come up after all.
    Talk().Add("a", 0)->EndDel = [] { Talk().DeleteTuto(); };
    Talk().Add("b", 0)->EndDel = [&ran] { ++ran; };
    Talk().Next();
    EXPECT_EQ(Talk().NowData, nullptr) << "the line the callback cleared is not followed by the queue";
    EXPECT_EQ(ran, 0);
}

TEST_F(Talks, ACaptionFadesToBlackAndTheNextLineFollowsAtThreeSeconds) {
    int done = 0;
    Talk().FullAdd("caption", [&done] { ++done; });
    Talk().Add("after", 0);
    UIFullTalkbox* cap = Talk().FulltalkBox.get();
    ASSERT_NE(cap, nullptr);
    // The waits add up: at 1.5 s the text colour has not moved, at 2.5 s it is under way, and at
    // 3.1 s the caption has ended and run its callback.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(cap->TalkText.get()->color().r, 0.f);
    Seconds(1.f);
    EXPECT_GT(cap->TalkText.get()->color().r, 0.3f);
    EXPECT_EQ(done, 0);
    Seconds(0.6f);
    EXPECT_EQ(done, 1);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->object()->activeSelf());
    EXPECT_EQ(Box()->data->msg, "after");
}

TEST_F(Talks, TheGuideFigureChangesOnlyWithTheSpeaker) {
    Talk().Add("hello", 10001);
    // Kept to compare by address: a second figure playing the right clip would still fail.
    eng::Object* guide = Box()->AngelaModel.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->activeSelf());
    eng::Animation* ani = Box()->AngelaAni.get();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsPlaying("Idle1"));
    // Completes "hello", so the single tap further down moves on to "angry" instead of finishing
    // the typing.
    TypeOut();
    Talk().Add("angry", 10002);
    Talk().Add("narrator", 0);
    TapBox();
    Step(12);
    EXPECT_EQ(Box()->AngelaModel.get(), guide) << "one guide instance";
    EXPECT_TRUE(ani->IsPlaying("Angry"));
    TypeOut();
    TapBox();
    EXPECT_EQ(Box()->data->msg, "narrator");
    EXPECT_TRUE(guide->activeSelf()) << "a narrator line keeps the guide's state";
    EXPECT_EQ(Box()->UnitIdx, 0);
}

TEST_F(Talks, TheLineIsWrappedBeforeTypingSoBreaksNeverMove) {
    // Two words of 60 letters with one space between them, too long for one row of the label.
    const std::string longLine(60, 'w');
    Talk().Add(longLine + " " + longLine, 0);
    // Copied before any typing, so the final text is compared with the breaks chosen at the start.
    const std::string wrapped = Box()->data->msg;
    EXPECT_NE(wrapped.find('\n'), std::string::npos) << "the label broke the line";
    Step(300);
    EXPECT_EQ(Box()->TalkText.get()->textMesh.get()->text(), wrapped);
}

}  // namespace

namespace {

TEST_F(Talks, TwoLinesOfOneHeroKeepOneModelAndAnotherSpeakerReleasesIt) {
    // Paths and templates are set before the first Add, because showing speaker 10 begins the
    // loading of its model.
    eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
    RegisterUnitModelTemplates();
    Talk().Add("first", 10);
    Talk().Add("second", 10);
    Talk().Add("guide", 10001);
    // The model arrives some frames after the line. The assert also protects the dereferences of
    // model below.
    ASSERT_TRUE(eng::Engine::instance().RunUntil([] { return Box()->CharObject.get() != nullptr; }, 60, kDt));
    eng::Object* model = Box()->CharObject.get();
    EXPECT_EQ(model->transform().parent(), &Box()->Char_Parent.get()->transform());
    EXPECT_EQ(model->transform().localScale(), (eng::Vector3{200.f, 200.f, 200.f}));
    EXPECT_EQ(Box()->AssetName, "10");
    TypeOut();
    TapBox();
    Step(10);
    EXPECT_EQ(Box()->data->msg, "second");
    EXPECT_EQ(Box()->CharObject.get(), model) << "the same hero keeps its model";
    TypeOut();
    TapBox();
    Step(2);
    // Speaker 10001 uses the guide's figure, so both the hero's model and its asset name are
    // cleared.
    EXPECT_EQ(Box()->CharObject.get(), nullptr) << "the guide replaces the hero";
    EXPECT_TRUE(Box()->AssetName.empty());
    EXPECT_TRUE(Box()->AngelaModel.get()->activeSelf());
}

}  // namespace
