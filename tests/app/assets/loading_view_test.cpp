// The loading view over the fixture expansion folder: which pictures a level draws among, the
// tip texts, the 5 s change, the 10 s retry of a picture that never arrives and the release of
// the picture replaced; the spinning icon and the connecting indicator.
#include <set>

#include "BundleFixture.h"
#include "app/Main.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "player/account/UserMain.h"
#include "ui/LoadingView.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"

namespace {

class LoadingViewTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Main::instance().language = SupportLanguage::en;
        eng::Random::presentation().InitState(7);
    }
    // The overlay's parts on a fresh object, enabled (which draws the first picture).
    LoadingView* MakeView() {
        eng::Object* root = eng::Object::Create("Menu");
        AddLoadingViewParts(root);
        return root->GetComponent<LoadingView>();
    }
    // Sets the candidates as the level's list, so the next picks draw among them.
    static void Candidates(LoadingView& view, std::vector<int32_t> numbers) {
        view.m_nUserLv = UserMain::instance().playerLv();
        view.m_RandImgList = std::move(numbers);
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& mesh) { return mesh.get() ? mesh.get()->text() : "?"; }
};

}  // namespace

TEST_F(LoadingViewTest, ALevelDrawsOnlyAmongItsPictures) {
    struct Case {
        int32_t level;
        std::set<int32_t> pictures;
    };
    const Case cases[] = {
        {20, {1, 3, 4, 5, 6, 7, 11, 12}},
        {60, {4, 5, 6, 7, 8, 9, 10, 12}},
        {0, {4, 5, 6, 7, 8, 9, 10}},  // no account yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserMain::instance().playerLv(c.level);
        LoadingView* view = MakeView();
        ASSERT_NE(view, nullptr);
        std::set<int32_t> drawn;
        int32_t previous = view->m_nImgNo;
        drawn.insert(previous);
        for (int i = 0; i < 200; ++i) {
            view->LoadImg();
            EXPECT_NE(view->m_nImgNo, previous);  // never the one on screen again
            previous = view->m_nImgNo;
            drawn.insert(previous);
        }
        EXPECT_EQ(drawn, c.pictures);
    }
    // A level gained while the overlay is up changes the candidates at the next pick.
    UserMain::instance().playerLv(5);
    LoadingView* view = MakeView();
    UserMain::instance().playerLv(60);
    view->LoadImg();
    EXPECT_EQ(view->m_RandImgList, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 12}));
}

TEST_F(LoadingViewTest, ASingleCandidateIsAskedAgainAndNeutralPicturesComeFromMax) {
    UserMain::instance().playerLv(30);
    LoadingView* view = MakeView();
    Candidates(*view, {12});
    view->LoadImg();
    EXPECT_EQ(view->m_nImgNo, 12);
    EXPECT_EQ(view->imageName, "loading/max/l_12");
    view->LoadImg();
    EXPECT_EQ(view->m_nImgNo, 12);
    Candidates(*view, {1});
    view->LoadImg();
    EXPECT_EQ(view->imageName, "loading/en/l_1");
}

TEST_F(LoadingViewTest, TipsByKind) {
    TextData::LoadingText.set(9, "nine");
    TextData::LoadingText.set(59, "fifty-nine");
    TextData::LoadingText.set(12, "twelve");
    UserMain::instance().playerLv(30);
    LoadingView* view = MakeView();
    ASSERT_TRUE(Settle());
    struct Case {
        int32_t number;
        std::string one, first, second;
    };
    for (const Case& c : {Case{9, "", "nine", "fifty-nine"}, Case{12, "twelve", "", ""}, Case{1, "", "", ""}}) {
        SCOPED_TRACE(c.number);
        Candidates(*view, {c.number});
        view->LoadImg();
        ASSERT_TRUE(Settle());
        Frames(1);
        EXPECT_EQ(view->m_nTime >= 0.f, true);
        EXPECT_EQ(Text(view->m_tipText), c.one);
        EXPECT_EQ(Text(view->m_tipText1), c.first);
        EXPECT_EQ(Text(view->m_tipText2), c.second);
    }
}

TEST_F(LoadingViewTest, APictureChangesAfterFiveSecondsAMissingOneIsAskedAgainAfterTenAndTheReplacedOneIsReleased) {
    UserMain::instance().playerLv(30);
    LoadingView* view = MakeView();
    Candidates(*view, {4, 12});
    view->LoadImg();
    ASSERT_TRUE(Settle());
    const std::string first = view->imageName;
    ASSERT_TRUE(view->tipImage.get()->object()->activeSelf());
    EXPECT_EQ(assets().refCount(first), 1);
    Frames(int(4.8f * 30));
    EXPECT_EQ(view->imageName, first);
    Frames(12);
    const std::string second = view->imageName;
    EXPECT_NE(second, first);
    ASSERT_TRUE(Settle());
    Frames(1);
    // The new one shows; the one it replaced is given back.
    EXPECT_EQ(assets().refCount(second), 1);
    EXPECT_EQ(assets().refCount(first), 0);

    // A picture the expansion file does not hold (number 0 in Korean): the one on screen stays,
    // and the picture is asked again only 10 s after the request.
    Main::instance().language = SupportLanguage::ko;
    Candidates(*view, {0});
    view->LoadImg();
    EXPECT_EQ(view->imageName, "loading/ko/l_0");
    Frames(int(9.8f * 30));
    EXPECT_GT(view->m_nTime, 4.f);
    EXPECT_EQ(view->imageNameBackUp, second);
    Frames(12);
    EXPECT_LT(view->m_nTime, -4.f);
    EXPECT_EQ(assets().refCount(second), 1);
}

TEST_F(LoadingViewTest, TheIconSpinsFasterTowardsTheEndOfEachTurnAndTheIndicatorStepsEveryPointFourSeconds) {
    eng::Object* icon = eng::Object::Create("LoadingIcon");
    auto* spin = icon->AddComponent<LoadingIcon>();
    Frames(15);  // half a turn's time: a quarter of the angle (t²)
    EXPECT_NEAR(spin->m_fAniValue, 0.25f, 0.05f);
    EXPECT_NEAR(spin->m_RoateAngle.z, -90.f, 18.f);
    Frames(16);
    EXPECT_LT(spin->m_fRunTime, 0.1f);  // wrapped after one second

    eng::Object* overlay = eng::Object::Create("NetConnecting");
    AddNetConnectingParts(overlay);
    auto* turn = overlay->GetComponent<NetConnecting>();
    ASSERT_NE(turn, nullptr);
    eng::Object* part = turn->rotateRot.get();
    ASSERT_NE(part, nullptr);
    Frames(12);  // 0.4 s: not yet past it
    EXPECT_NEAR(part->transform().localEulerAngles().z, 0.f, 0.01f);
    Frames(1);
    EXPECT_NEAR(part->transform().localEulerAngles().z, 330.f, 0.5f);
}
