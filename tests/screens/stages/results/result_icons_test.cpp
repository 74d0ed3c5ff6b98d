// The party hero icons of the result screens (their experience bar, gain and level-up pops) and
// the punching title, on the fixture world's level table (level L ends at 100 * L * (L + 1) / 2).
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "screens/stages/ResultWidgets.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ValueAnim.h"
#include "ui/MoveScale.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

constexpr int32_t kHero = 1;

// Builds result icons for one account hero whose level and experience each test chooses.
class ResultIcons : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Has to come before any Instantiate by LayoutPath, which would otherwise find no such
        // layout.
        RegisterResultWidgetLayouts();
    }
    // The account's hero 1 at a level and stored experience, and its result icon.
    StageClear_IconObj* Icon(int32_t level, int32_t stored) {
        UserMain& user = UserMain::instance();
        // A hero left by an earlier call is updated in place; only the first call in a test
        // creates one. Icons made in the same test therefore share one UnitData.
        if (UnitData* held = user.get_UnitData(kHero)) {
            held->setUpdateExp(level, stored);
        } else {
            UnitData hero(kHero, level, 0, 0, 2, 3);
            hero.setUpdateExp(level, stored);
            user.set_UnitData(kHero, std::move(hero));
        }
        eng::Object* o = tk::Layouts::Instantiate(StageClear_IconObj::LayoutPath);
        // ASSERT cannot be used in a function that returns a value, so a failure is only noted
        // here and null goes back; callers have to check it.
        EXPECT_NE(o, nullptr);
        auto* icon = o ? o->GetComponent<StageClear_IconObj>() : nullptr;
        if (icon) icon->set_Data(kHero, true);
        return icon;
    }
    static float Bar(const StageClear_IconObj& icon) { return icon.m_ExpBar->value(); }
    static bool FillShown(const StageClear_IconObj& icon) { return icon.m_ExpBar->foreground()->object()->activeSelf(); }
};

TEST_F(ResultIcons, TheBarRunsFromTheStoredToTheNewExperienceCountingEachLevelFinished) {
    struct Case {
        const char* what;
        int32_t level, stored, newExp;
        float dt;  // frame length
        int32_t levelUps, label;
        float barEnd;
        const char* gain;
        bool complains;
    };
    // Worked from the table: level 10 runs from 4500 to 5500, so 4850 ends at 350 / 1000 = 0.35.
    // Level 7 runs from 2100 to 2800, so 2450 ends at 0.5. Level 115 ends at 667000, so 680000 is
    // past the table and the bar stays full. A total of exactly 5500 already belongs to level 11,
    // with an empty bar.
    const std::vector<Case> cases = {
        {"within its level (10: 4500 to 5500)", 10, 4600, 4850, kDt, 0, 10, 0.35f, "+250E", false},
        {"two levels (5 to 7, half of 7)", 5, 1200, 2450, kDt, 2, 7, 0.5f, "+1250E", false},
        {"a level finished exactly", 10, 5000, 5500, kDt, 1, 11, 0.f, "+500E", false},
        {"no gain", 10, 4600, 4600, kDt, 0, 10, 0.1f, "+0E", false},
        {"a new experience below the stored one", 10, 4600, 4550, kDt, 0, 10, 0.1f, "+0E", true},
        {"the table's last level: the bar ends full", 115, 660000, 680000, kDt, 0, 115, 1.f, "+20000E", false},
        {"past the last level from the one before", 114, 650000, 680000, kDt, 1, 115, 1.f, "+30000E", false},
        {"stored outside its level (14 holding 120)", 14, 120, 300, kDt, 0, 14, 0.f, "+180E", false},
        {"two levels in one 1.5 s frame", 5, 1200, 2450, 1.5f, 2, 7, 0.5f, "+1250E", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageClear_IconObj* icon = Icon(c.level, c.stored);
        ASSERT_NE(icon, nullptr);
        const float start = Bar(*icon);
        // The starting value matters most for the hero holding 120 at level 14, whose fraction
        // would be negative.
        EXPECT_GE(start, 0.f);
        EXPECT_LE(start, 1.f);
        // A new capture for each case, so a complaint logged in one cannot count for the next.
        platform::LogCapture log;
        icon->testExpIncrease(c.newExp);
        EXPECT_EQ(icon->m_getExp->text(), c.gain);
        // The account takes the new experience once the animation started; the icon counts on.
        UserMain::instance().get_UnitData(kHero)->setUpdateExp(c.level + c.levelUps, c.newExp);
        int32_t pops = 0, shown = c.level;
        // The cap of 200 frames only keeps an animation that never ends from hanging the test; the
        // check after the loop reports it.
        for (int f = 0; f < 200 && icon->UpdateFlag; ++f) {
            Frames(1, c.dt);
            // Adds the difference and not 1, because one long frame can finish several levels: in
            // the 1.5 s case the label goes from 5 to 7 at once and has to count as two.
            if (icon->m_ShowLv != shown) pops += icon->m_ShowLv - shown;
            shown = icon->m_ShowLv;
        }
        EXPECT_FALSE(icon->UpdateFlag);
        EXPECT_EQ(pops, c.levelUps);
        EXPECT_EQ(icon->m_ShowLv, c.label);
        EXPECT_EQ(TextOf(icon->m_UnitIcon->object(), Unit_IconObj::kLevel), std::to_string(c.label));
        EXPECT_NEAR(Bar(*icon), c.barEnd, 1e-4f);
        // Below one hundredth the fill is hidden altogether, so an empty bar shows no sliver.
        EXPECT_EQ(FillShown(*icon), c.barEnd >= 0.01f);
        EXPECT_EQ(icon->m_LvUp->activeSelf(), c.levelUps > 0);
        EXPECT_EQ(log.containsSubstr("below its stored"), c.complains);
        // Destroyed at once, so that the next case starts with no icon still animating.
        eng::Object::DestroyImmediate(icon->object());
    }
}

TEST_F(ResultIcons, TheBarMovesInOneSecondAndAStoredExperienceOutsideItsLevelStartsItInRange) {
    StageClear_IconObj* icon = Icon(10, 4600);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(Bar(*icon), 0.1f, 1e-4f);
    icon->testExpIncrease(5100);  // 0.1 to 0.6
    // Half of the one second run: halfway between 0.1 and 0.6 is 0.35. The 16 frames after it go
    // just past the end.
    Frames(15);
    EXPECT_NEAR(Bar(*icon), 0.35f, 0.01f);
    EXPECT_TRUE(icon->UpdateFlag);
    Frames(16);
    EXPECT_NEAR(Bar(*icon), 0.6f, 1e-4f);
    EXPECT_FALSE(icon->UpdateFlag);

    // 120 held at level 14 (which starts at 9100): the unclamped fraction is far below 0.
    StageClear_IconObj* outside = Icon(14, 120);
    ASSERT_NE(outside, nullptr);
    // Level 14 runs from 9100 to 10500, so 120 gives (120 - 9100) / 1400, about -6.4. The hero's
    // own value stays unclamped; it is the icon that has to bring it into range.
    EXPECT_LT(UserMain::instance().get_UnitData(kHero)->get_ExpGaugeValue(), 0.f);
    EXPECT_EQ(Bar(*outside), 0.f);
    EXPECT_FALSE(FillShown(*outside));
}

TEST_F(ResultIcons, AnIdTheAccountLacksLeavesTheIconEmptyAndItsAnimationInert) {
    // Neither 0 nor 77 is a hero of the account, so set_Data finds no unit to show.
    for (int32_t id : {0, 77}) {
        SCOPED_TRACE(id);
        eng::Object* o = tk::Layouts::Instantiate(StageClear_IconObj::LayoutPath);
        ASSERT_NE(o, nullptr);
        auto* icon = o->GetComponent<StageClear_IconObj>();
        icon->set_Data(id, true);
        EXPECT_EQ(icon->tableID(), 0);
        EXPECT_FALSE(icon->m_UnitIcon->object()->activeSelf());
        EXPECT_FALSE(icon->m_expInfoObj->activeSelf());
        // Has to return before it touches the gain text or UpdateFlag, since there is no hero to
        // count from. The frames after it show that nothing was left running.
        icon->testExpIncrease(5000);
        EXPECT_FALSE(icon->UpdateFlag);
        EXPECT_EQ(icon->m_getExp->text(), "");
        Frames(40);
        EXPECT_FALSE(icon->m_LvUp->activeSelf());
    }
}

TEST_F(ResultIcons, TheMarkPopsInHalfASecondAndPulsesOnceFromSixTenths) {
    StageClear_IconObj* icon = Icon(5, 1200);
    ASSERT_NE(icon, nullptr);
    eng::Object* mark = icon->m_LvUp.get();
    EXPECT_FALSE(mark->activeSelf());
    icon->testExpIncrease(1600);  // 0.4 to 1 + 100 / 600: level 6 reached at 0.6 / 0.767 s
    for (int f = 0; f < 60 && !mark->activeSelf(); ++f) Frames(1);
    ASSERT_TRUE(mark->activeSelf());
    // The bar has 1.1667 - 0.4 = 0.7667 to cover in one second and reaches level 6 after 0.6 of
    // it, at about 0.78 s. The crossing is noticed only on a frame, hence the tolerance of one
    // frame.
    EXPECT_NEAR(icon->RunTime, 0.6f / (1.f + 100.f / 600.f - 0.4f), kDt + 1e-4f);
    EXPECT_LT(mark->transform().localScale().x, 0.5f);
    Frames(int(StageClear_IconObj::kLvUpPopTime / kDt) + 1);
    EXPECT_NEAR(mark->transform().localScale().x, 1.f, 1e-3f);
    // The pulse component must not be there yet, or it would work on the scale together with the
    // pop.
    EXPECT_EQ(mark->GetComponent<MoveScale>(), nullptr);
    Frames(4);  // past 0.6 s
    ASSERT_NE(mark->GetComponent<MoveScale>(), nullptr);
    float largest = 0.f;
    // Samples every frame and keeps the peak, because the pulse returns to its start and a single
    // late reading would miss it.
    for (int f = 0; f < 45; ++f) {
        Frames(1);
        largest = std::max(largest, mark->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.1f + 0.01f);

    // A second level-up restarts the pop and its wait: still one pulse, added 0.6 s later.
    icon->LvUpEffect();
    // Two frames in, the mark is small again and the old pulse is gone; a MoveScale left over
    // would disturb the new pop.
    Frames(2);
    EXPECT_LT(mark->transform().localScale().x, 1.f);
    EXPECT_EQ(mark->GetComponent<MoveScale>(), nullptr);
    Frames(int(StageClear_IconObj::kPulseWait / kDt) + 2);
    int pulses = 0;
    // Walks all the components, as GetComponent returns just one and would hide a second pulse.
    for (const auto& c : mark->components())
        if (dynamic_cast<MoveScale*>(c.get())) ++pulses;
    EXPECT_EQ(pulses, 1);
    // The bar took the label from 5 to 6, and the direct LvUpEffect call raised it once more.
    EXPECT_EQ(icon->m_ShowLv, 7);
}

class ResultTitle : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The title sets the game speed through this singleton, so it has to exist before a title
        // runs.
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        ASSERT_NE(TimeManager::instance(), nullptr);
    }
    // Builds a title whose letters start hidden. The component is added before its letters, so the
    // list has to be filled before the first frame lets it start.
    ResultTextEffect* Title(int letters) {
        eng::Object* root = eng::Object::Create("ClearText");
        auto* fx = root->AddComponent<ResultTextEffect>();
        for (int i = 0; i < letters; ++i) {
            eng::Object* l = eng::Object::Create("Text" + std::to_string(i), root);
            l->SetActive(false);
            fx->m_ClearText.emplace_back(l);
        }
        return fx;
    }
    static std::vector<bool> Shown(const ResultTextEffect& fx) {
        std::vector<bool> out;
        for (const auto& l : fx.m_ClearText) out.push_back(l->activeSelf());
        return out;
    }
};

TEST_F(ResultTitle, LettersPopInOneAfterAnotherAtNormalSpeedEvenFromTheFastestSpeed) {
    for (TimeState from : {TimeState::Normal, TimeState::SpeedUp3}) {
        SCOPED_TRACE(int(from));
        // Starting at the fastest speed shows two things: the title puts the speed back to normal,
        // and its gaps are not shortened by the speed it found.
        TimeManager::instance()->set_TimeState(from);
        ResultTextEffect* fx = Title(4);
        EXPECT_EQ(Shown(*fx), (std::vector<bool>{false, false, false, false}));
        // Letter i shows 0.3 * i s after the first, on unscaled frames.
        std::vector<int> shownAt(4, -1);
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            // The speed has to be normal from the very first frame, not only once the letters are
            // through.
            if (f == 0) { EXPECT_EQ(TimeManager::instance()->timeState(), TimeState::Normal); }
            for (size_t i = 0; i < 4; ++i)
                if (shownAt[i] < 0 && fx->m_ClearText[i]->activeSelf()) shownAt[i] = f;
        }
        ASSERT_GE(shownAt[0], 0);
        ASSERT_LE(shownAt[0], 1);  // the frame of its start, or the one after
        for (size_t i = 1; i < 4; ++i) {
            SCOPED_TRACE(i);
            const float at = float(shownAt[i]) * kDt;
            // Letter 3, for example, may appear from 0.9 s up to one frame later. The small margin
            // covers rounding in the float products.
            EXPECT_GE(at, ResultTextEffect::TEXTGAP_TIME * float(i) - 1e-3f);
            EXPECT_LE(at, ResultTextEffect::TEXTGAP_TIME * float(i) + kDt + 1e-3f);
        }
        EXPECT_EQ(fx->m_nTextCount, 4);
        for (const auto& l : fx->m_ClearText) EXPECT_NEAR(l->transform().localScale().x, 1.f, 1e-4f);
        eng::Object::DestroyImmediate(fx->object());
    }
}

TEST_F(ResultTitle, APunchEndingSetsTheLetterShownLastToScaleOne) {
    ResultTextEffect* fx = Title(3);
    fx->setEnabled(false);  // no start: the callbacks alone
    // A scale of 3 marks the letters, so that the one endDel sets to 1 stands out.
    for (const auto& l : fx->m_ClearText) l->transform().setLocalScale({3.f, 3.f, 3.f});
    fx->startDel();
    fx->startDel();
    EXPECT_EQ(Shown(*fx), (std::vector<bool>{true, true, false}));
    // Letter 0's punch ends when letter 1 is the last one shown (at 0.5 s of a 0.3 s gap).
    fx->endDel();
    EXPECT_EQ(fx->m_ClearText[0]->transform().localScale().x, 3.f);
    EXPECT_EQ(fx->m_ClearText[1]->transform().localScale().x, 1.f);
    EXPECT_EQ(fx->m_ClearText[2]->transform().localScale().x, 3.f);
    fx->startDel();
    fx->startDel();  // past the last letter: nothing more to show
    // Four starts for three letters: the count stops at the size of the list, which keeps the
    // index endDel takes from it within range.
    EXPECT_EQ(fx->m_nTextCount, 3);
}

}  // namespace
