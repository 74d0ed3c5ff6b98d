// The comic player over the fixture comic 1 (its layout, its picture in the expansion folder and
// its five speeches, the second opening on a colour tag): typing pace, taps, the colour tag kept
// whole, the close after the last speech, the speeches of a comic in file order, and a picture
// that never arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/assets/BundleFixture.h"
#include "battle/flow/CartoonStory.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "test_support/TestData.h"
#include "toolkit/Layouts.h"

namespace {

constexpr float kDt = 1.f / 30.f;

class CartoonStoryTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Main::instance().language = SupportLanguage::en;
        CartoonStory::RegisterLayouts();
        CartoonStory::onTrace = [this](std::string_view line) { traced.emplace_back(line); };
    }
    void TearDown() override {
        CartoonStory::onTrace = nullptr;
        BundleFixture::TearDown();
    }

    // Comic 1's layout with comic `id` begun; false when the comic never opens for input.
    CartoonStory* Open(int32_t id = 1) {
        eng::Object* root = tk::Layouts::Instantiate(CartoonStory::LayoutPath(1));
        story = root ? root->GetComponent<CartoonStory>() : nullptr;
        if (story) story->init(id);
        return story;
    }
    bool RunUntilInit() {
        return eng::Engine::instance().RunUntil([this] { return story->m_bInit || story->isEnd(); }, 120, kDt) &&
               story->m_bInit;
    }
    // Frames until `done` holds (at most `limit`); the frames it took, -1 when it never did.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            eng::Engine::instance().Step(kDt);
        }
        return done() ? limit : -1;
    }
    // A tap anywhere: the pointer goes down on the next frame.
    static void Tap() { eng::Input::instance().Tap({640.f, 360.f}); }

    CartoonStory* story = nullptr;
    std::vector<std::string> traced;
};

}  // namespace

TEST_F(CartoonStoryTest, ASpeechTypesOneCharacterAnEighthOfASecondAndATapShowsItWhole) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(story->speechCount(), 5);
    EXPECT_EQ(story->object()->transform().localScale(), eng::Vector3::zero());  // until the picture is in
    ASSERT_TRUE(RunUntilInit());
    EXPECT_EQ(story->object()->transform().localScale(), eng::Vector3::one());
    EXPECT_TRUE(story->m_BlockImg.get()->activeSelf());
    // "The golem wakes!": 16 characters, 17 steps of 0.125 s with the empty first one.
    const std::string first = "The golem wakes!";
    ASSERT_EQ(story->Msg, first);
    const int typed = FramesUntil([&] { return story->panelText(0) == first; });
    EXPECT_NEAR(typed * kDt, 2.1f, 0.1f);
    // Typed out: the next speech begins on its own within a frame or two.
    EXPECT_LE(FramesUntil([&] { return story->m_nTalkNum == 1; }), 2);
    EXPECT_EQ(traced, std::vector<std::string>{"comic: 1 0 " + first});

    // Half the second speech typed, a tap shows the rest at once and the third follows soon.
    eng::Engine::instance().RunFrames(20, kDt);
    const std::string second = "<color=#ffd24a>Hold</color> the line, all of you.";
    ASSERT_NE(story->panelText(1), second);
    Tap();
    eng::Engine::instance().Step(kDt);
    EXPECT_EQ(story->panelText(1), second);
    const int next = FramesUntil([&] { return story->m_nTalkNum == 2; });
    EXPECT_GE(next, 1);
    EXPECT_LE(next * kDt, 0.125f + 2 * kDt);
    EXPECT_EQ(story->panelText(0), first);  // earlier panels keep their text
    EXPECT_TRUE(story->panelText(2).empty());
}

TEST_F(CartoonStoryTest, AColourTagOpensWholeAndIsAlwaysClosed) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(RunUntilInit());
    story->set_NextTalk();  // straight to the speech opening on a tag
    std::vector<std::string> shown;
    while (story->m_nTalkNum == 1 && shown.size() < 2000) {
        eng::Engine::instance().Step(kDt);
        const std::string now = story->panelText(1);
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    ASSERT_GE(shown.size(), 5u);
    const std::string open = "<color=#ffd24a>", close = "</color>";
    for (const std::string& text : shown) {
        SCOPED_TRACE(text);
        if (text.empty()) continue;
        EXPECT_EQ(text.rfind(open, 0), 0u);  // never a part of the tag
        EXPECT_NE(text.find(close), std::string::npos);
    }
    // The tag alone first, then the tag, the first letter and an added close.
    EXPECT_EQ(shown[1], open + close);
    EXPECT_EQ(shown[2], open + "H" + close);
    EXPECT_EQ(shown.back(), "<color=#ffd24a>Hold</color> the line, all of you.");
}

TEST_F(CartoonStoryTest, AfterTheLastSpeechItClosesInThreeSecondsOrAtATap) {
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap);
        traced.clear();
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(RunUntilInit());
        while (story->m_nTalkNum < story->speechCount()) story->set_NextTalk();
        eng::Engine::instance().RunFrames(15, kDt);
        EXPECT_TRUE(story->m_bInit);
        if (tap) Tap();
        const int closed = FramesUntil([&] { return !story->m_bInit; });
        EXPECT_NEAR((15 + closed) * kDt, tap ? 0.5f + kDt : 3.f, 2 * kDt);
        EXPECT_FALSE(story->m_BlockImg.get()->activeSelf());
        EXPECT_FALSE(story->isEnd());  // still shrinking
        EXPECT_NEAR(FramesUntil([&] { return story->isEnd(); }) * kDt, 0.2f, 2 * kDt);
        EXPECT_EQ(story->object()->transform().localScale(), eng::Vector3::zero());
        ASSERT_EQ(traced.size(), 6u);
        EXPECT_EQ(traced[4], "comic: 1 4 Go!");
        EXPECT_EQ(traced[5], "comic: end 1");
        const std::string name = story->object()->name();
        story->Release();
        eng::Engine::instance().Step(kDt);
        EXPECT_EQ(eng::FindObject(name), nullptr);
        EXPECT_EQ(assets().refCount("cartoonstory/cartoonstory_1"), 0);
    }
}

TEST_F(CartoonStoryTest, AComicsSpeechesAreItsEntriesInFileOrder) {
    // Entries 640 to 644 are comic 5's, the file listing 644 first.
    ASSERT_NE(Open(5), nullptr);
    EXPECT_EQ(story->speechCount(), 5);
    EXPECT_EQ(story->Msg, "five, last");
    story->set_NextTalk();
    EXPECT_EQ(story->Msg, "five, first");
    // A comic with no texts types nothing: it waits and closes.
    ASSERT_NE(Open(9), nullptr);
    EXPECT_EQ(story->speechCount(), 0);
}

TEST_F(CartoonStoryTest, APictureThatNeverArrivesEndsTheComic) {
    // Comic 1's layout for comic 2, whose picture the expansion folder lacks.
    ASSERT_NE(Open(2), nullptr);
    EXPECT_FALSE(RunUntilInit());
    EXPECT_TRUE(story->isEnd());
    EXPECT_FALSE(story->m_BlockImg.get()->activeSelf());
    EXPECT_EQ(traced, std::vector<std::string>{"comic: end 2"});
}
