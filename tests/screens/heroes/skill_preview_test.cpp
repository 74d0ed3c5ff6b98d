// The skill preview battle on map 501: the hero's level by slot, the units by the preview entry,
// the model by skin, the priming by command type, the gap closing, the 1169 shift once per
// opening, the play button's states, a skill it cannot show, and what ten openings leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/units/AIState.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "battle/units/UnitAttackData.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/DefineClass.h"
#include "data/rows/SkillTables.h"
#include "data/rows/StatType.h"
#include "data/tables/TableDataManager.h"
#include "engine/Ref.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TempDir.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

using Sta = SkillViewSta;
constexpr int kHero = 90;           // its skills follow the game's layout: table id x 16 + n
constexpr int kSkill = 90 * 16 + 1;  // 1441: "Hero" 2, "Monster" 5, type 0
constexpr int kTypeOne = 91 * 16 + 1;  // 1457: "Monster" 0, type 1

// Runs on top of the hero screens fixture with the real resource tree and the map 501 files in
// place, so a preview can load its map, models and units. Each test starts with the information
// window already open, as that is the screen the preview must return to.
class SkillPreview : public HeroScreens {
protected:
    // The base goes first, since it prepares the world this adds to. The map description and its
    // textures are written under paths relative to the expansion folder, which are the names they
    // are asked for by. The window is opened last, once the interface is set to outlive a scene
    // change.
    void SetUp() override {
        HeroScreens::SetUp();
        m_oldRoot = platform::LocalResources::Root();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        const std::filesystem::path expansion = TestDataDir() / "expansion";
        WriteManifest("mapdata/map_501.json", FixtureWorld::ReadText(expansion / "mapdata" / "map_501.json"));
        for (const auto& f : std::filesystem::recursive_directory_iterator(expansion / "texture"))
            if (f.is_regular_file())
                WriteManifest(std::filesystem::relative(f.path(), expansion).string(), FixtureWorld::ReadText(f.path()));
        RegisterUnitModelTemplates();
        // The map arrives as a scene: the screens live on across it, as under the game's root.
        eng::Object* ui = UIManager::instance().object();
        while (ui->parent()) ui = ui->parent();
        ui->DontDestroyOnLoad();
        Below();
    }
    // Undoes the set-up from the top down: the screens go first and get a frame to leave, then the
    // units, their pool and the map they stood on. The resource root is put back before the base
    // tears down, so a test that pointed it elsewhere does not affect the next one.
    void TearDown() override {
        UIManager::instance().release_AllUI();
        Frames(1);
        UnitManager::instance().release_Unit();
        if (UnitPoolManager::exists()) UnitPoolManager::instance().releasePool();
        CastleManager::instance().releaseMap();
        platform::LocalResources::SetRoot(m_oldRoot);
        HeroScreens::TearDown();
    }
    // The information window the preview is opened over.
    void Below() {
        GameData::SelectedUnsummonedUnit = kHero;
        UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
        Frames(1);
    }
    // Null both when no preview is open and when the window found under that kind is of another
    // class.
    static UI_UnitSkillView* View() {
        return dynamic_cast<UI_UnitSkillView*>(UIManager::instance().FindUIBase(UI_InfoType::Skill_InfoWindow));
    }
    // Opens the preview of the skill and waits for it to reach Init (false when it does not).
    static UI_UnitSkillView* Open(int skill, bool waitInit = true) {
        // With waitInit false the window is returned in whatever state one frame leaves it, which
        // is enough for values set at opening. Otherwise up to 200 frames are given to the
        // loading, and a null result comes with a failed expectation that prints how far the map
        // and the pool got.
        UIManager::instance().Open<UI_UnitSkillView>({skill});
        Frames(1);
        // The window can close itself while it loads, so it is held through a reference that turns
        // null instead of a plain pointer.
        eng::Ref<UI_UnitSkillView> v(View());
        if (!v.get() || !waitInit) return v.get();
        // A window that is gone also ends the wait. Without that check the condition would read
        // the state of a destroyed object.
        eng::Engine::instance().RunUntil([v] { return !v.get() || v->m_sta != Sta::LoadRes; }, 200, kDt);
        EXPECT_TRUE(v.get() && v->m_sta == Sta::Init)
            << "map " << CastleManager::instance().isMapInfo() << " pool " << UnitPoolManager::instance().loadComplete()
            << " live " << (v.get() != nullptr);
        return v.get() && v->m_sta == Sta::Init ? v.get() : nullptr;
    }
    // The pointer must not be used after this call: back takes effect on the next frame, and the
    // second frame lets the screen below settle.
    static void Close(UI_UnitSkillView* v) {
        v->TouchBackBtn();
        Frames(2);
    }
    // False when the state is not reached within the given frames. The state is checked between
    // frames, so one that is entered and left within a single frame would be missed.
    static bool RunUntilState(UI_UnitSkillView* v, Sta s, int frames = 600) {
        return eng::Engine::instance().RunUntil([v, s] { return v->m_sta == s; }, frames, kDt);
    }
    // Gives the row in the table itself, not a copy. A test that changes it must do so before
    // opening the preview, and the id must be in the table because the result of the search is
    // dereferenced directly.
    static SkillTableData& Skill(int id) { return *TableDataManager::instance().Dic_SkillTable.find(id); }
    static UnitManager& Units() { return UnitManager::instance(); }
    static float Z(const std::unique_ptr<ComponentController>& u) { return u->get_transform()->position().z; }

    std::filesystem::path m_oldRoot;
};

TEST_F(SkillPreview, TheHeroStandsAtTheOpeningLevelOfItsSlotPlusOne) {
    UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(kHero);
    ASSERT_NE(row, nullptr);
    struct Case {
        size_t slot;
        int level;
    };
    // The level is the slot's opening level plus one: slot 2 opens at 30 and gives 31, slot 4
    // opens at 198 and gives 199.
    for (const Case& c : std::vector<Case>{{0, 1}, {2, 31}, {4, 199}}) {
        SCOPED_TRACE(c.slot);
        // The slots are emptied on each pass so that the skill sits in one slot only. Otherwise
        // the slot of the pass before would still hold it and could decide the level.
        row->aSkill = {};
        row->aSkill[c.slot] = kSkill;
        EXPECT_EQ(UI_UnitSkillView::PreviewLevel(kSkill), c.level);
    }
    row->aSkill = {};
    EXPECT_EQ(UI_UnitSkillView::PreviewLevel(kSkill), 1);  // the row lacks the skill
    row->aSkill[2] = kSkill;
    // The same rule is followed through a real opening, down to the level of the unit that was
    // created.
    UI_UnitSkillView* v = Open(kSkill);
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(Units().heroUnitList.empty());
    EXPECT_EQ(Units().heroUnitList[0]->get_UnitData()->level(), 31);
}

TEST_F(SkillPreview, ThePreviewEntryGivesTheHeroesAndEnemies) {
    struct Case {
        int skill;
        size_t heroes, enemies;
    };
    // The enemy count is the entry's "Monster" held between 1 and 3: the 5 of the first skill
    // gives three enemies and the 0 of the second still gives one. The 2 used by skill 1169
    // further down stays 2.
    for (const Case& c : std::vector<Case>{{kSkill, 2, 3}, {kTypeOne, 1, 1}}) {
        SCOPED_TRACE(c.skill);
        UI_UnitSkillView* v = Open(c.skill);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Units().heroUnitList.size(), c.heroes);
        EXPECT_EQ(Units().monUnitList.size(), c.enemies);
        EXPECT_EQ(BattleManager::instance().battleState, BattleState::UIBattle);
        EXPECT_FALSE(UIManager::instance().GetLoadingUIActive());
        Close(v);
    }
}

TEST_F(SkillPreview, TheModelIsTheAssetIdPlusTheSkinOfTheSelectedHeroOnly) {
    const int asset = TableDataManager::instance().get_UnitTable(kHero)->assetID;
    UnitData* own = OwnHero(kHero, 3, 1);
    // The skin belongs to the owned hero, not to the table row. It may count only when that same
    // hero is the selected one, so selecting another unit, or none, must give the plain asset id.
    own->useSkinNo(2);
    struct Case {
        UnitData* selected;
        int model;
    };
    UnitData* other = OwnHero(1, 3, 1);
    for (const Case& c : std::vector<Case>{{own, asset + 2}, {other, asset}, {nullptr, asset}}) {
        GameData::SelectedUnit = c.selected;
        // The model id is known as soon as the window opens, so there is no need to wait for the
        // map.
        UI_UnitSkillView* v = Open(kSkill, false);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_nUnitAssetID, c.model);
        Close(v);
    }
}

TEST_F(SkillPreview, AHealStartsBothHeroesLowAndPlayingAgainResetsTheRoundFirst) {
    // Set before the opening, because the heroes are primed while the preview gets ready: they are
    // already low at Init, before play is pressed.
    Skill(kSkill).cmdType = SkillCommandType::Heal;
    UI_UnitSkillView* v = Open(kSkill);
    ASSERT_NE(v, nullptr);
    auto lowOf = [](const std::unique_ptr<ComponentController>& u) {
        // Thirty percent of the maximum, cut down to a whole number: a maximum of 1001 gives 300.
        // The same cast is used for the expectation as the values are compared exactly.
        return int32_t(float(u->dataComponent()->MaxHp()) * 0.3f);
    };
    ASSERT_EQ(Units().heroUnitList.size(), 2u);
    for (const auto& h : Units().heroUnitList) EXPECT_EQ(h->dataComponent()->get_UnitHpInt(), lowOf(h));
    v->TouchPlayBtn();
    EXPECT_EQ(v->m_sta, Sta::Play);
    EXPECT_EQ(v->playCount, 1);
    v->TouchPlayBtn();  // ignored while playing
    EXPECT_EQ(v->playCount, 1);
    ASSERT_TRUE(RunUntilState(v, Sta::EndWait));
    // The button comes back 2 s after the end.
    EXPECT_FALSE(v->m_btnPlay->object()->activeSelf());
    // Thirty frames make a second, so the wait of 2 s is 60 frames. Two more cover the frame in
    // which the state changed and rounding.
    Frames(int(UI_UnitSkillView::kEndWait * 30.f) + 2);
    EXPECT_TRUE(v->m_btnPlay->object()->activeSelf());
    // A negative loss raises the health. The heroes are then away from the low mark, so finding
    // them on it after the next press proves that the round was reset.
    for (const auto& h : Units().heroUnitList) h->dataComponent()->set_MinHp(-100000);  // healed up
    v->TouchPlayBtn();
    EXPECT_EQ(v->playCount, 2);
    for (const auto& h : Units().heroUnitList) EXPECT_EQ(h->dataComponent()->get_UnitHpInt(), lowOf(h));
}

TEST_F(SkillPreview, DispelGivesEachEnemyItsOwnBuffAndTheGapClosesByFortyPercent) {
    Skill(kSkill).cmdType = SkillCommandType::Dispel;
    UI_UnitSkillView* v = Open(kSkill);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(Units().monUnitList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        std::vector<int32_t> ids;
        // Only the attack buff is collected, as a unit may carry others. The ids run 1, 2, 3 along
        // the enemies, so a buff given twice or to the wrong enemy shows up as a different list.
        for (const BuffData& b : Units().monUnitList[i]->buffController()->buffList())
            if (b.buffSkillType() == BuffSkillType::Buff_AdUp) ids.push_back(b.buffSkillID());
        EXPECT_EQ(ids, std::vector<int32_t>{int32_t(i + 1)}) << i;
    }
    // Hero at z -25, enemy 0 at 10: 35 apart; a range below that closes 40 % of the gap each side.
    const float range = Units().heroUnitList[0]->get_UnitData(StatType::Range);
    // From a range of 35 on there would be no gap to close and the positions below would prove
    // nothing.
    ASSERT_LT(range, 35.f);
    // With a range of 15 the excess is 20 and the shift 8: the hero goes from -25 to -17 and the
    // first enemy from 10 to 2, which leaves 19 between them. The other enemies move by the same
    // amount, so their spacing of 5 is kept.
    const float shift = 0.4f * (35.f - range);
    EXPECT_NEAR(Z(Units().heroUnitList[0]), -25.f + shift, 1e-3f);
    EXPECT_NEAR(Z(Units().monUnitList[0]), 10.f - shift, 1e-3f);
    EXPECT_NEAR(Z(Units().monUnitList[1]), 15.f - shift, 1e-3f);
}

TEST_F(SkillPreview, Skill1169StandsTheEnemiesTenFurtherOncePerOpening) {
    TableDataManager& t = TableDataManager::instance();
    // A copy by value, so that changing its id and main type leaves the row of skill 1441 as it
    // was.
    SkillTableData copy = Skill(kSkill);
    copy.idx = UI_UnitSkillView::kShiftedEnemySkill;
    copy.mainType = SkillMainType::FirstSkill;  // no gap closing: the stored positions show
    t.Dic_SkillTable.add(copy.idx, copy);
    // The second opening shows that the shift starts again from the stored positions. If it added
    // up across openings, the first enemy would stand at 30 instead of 20.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        UI_UnitSkillView* v = Open(UI_UnitSkillView::kShiftedEnemySkill);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(Units().monUnitList.size(), 2u);  // its entry: "Monster" 2
        // The first enemy's usual z is 10 and the second's 15, so ten further gives 20 and 25.
        EXPECT_FLOAT_EQ(v->enemyPos[0].z, 20.f);
        EXPECT_FLOAT_EQ(Z(Units().monUnitList[0]), 20.f);
        EXPECT_FLOAT_EQ(Z(Units().monUnitList[1]), 25.f);
        v->TouchPlayBtn();  // Play places them again: no second shift
        EXPECT_FLOAT_EQ(Z(Units().monUnitList[0]), 20.f);
        Close(v);
    }
}

TEST_F(SkillPreview, TypeOneEndsTwoSecondsAfterTheHeroIsIdleAgain) {
    UI_UnitSkillView* v = Open(kTypeOne);
    ASSERT_NE(v, nullptr);
    v->TouchPlayBtn();
    // A type 1 skill goes through a state of its own between Play and EndWait, in which the window
    // watches the first hero.
    ASSERT_TRUE(RunUntilState(v, Sta::Play2));
    v->TouchPlayBtn();  // ignored in Play2
    EXPECT_EQ(v->playCount, 1);
    // The window watches the very unit in the list, by plain pointer, so the units must not be
    // replaced while this state lasts.
    EXPECT_EQ(v->m_pPlay2CheckCon, Units().heroUnitList[0].get());
    // The hero now attacks; the preview waits for it to stand idle again, which a preview unit
    // does by itself once its clip has ended, and stays.
    EXPECT_EQ(v->m_sta, Sta::Play2);
    ASSERT_TRUE(RunUntilState(v, Sta::EndWait));
    EXPECT_EQ(Units().heroUnitList[0]->get_AIState(), AIState::IDLE);
    // The countdown has just been started. The tolerance leaves room for one frame of about 0.033
    // s having already been taken off.
    EXPECT_NEAR(v->m_nEndWaitTime, UI_UnitSkillView::kEndWait, 0.05f);
    EXPECT_FALSE(v->m_btnPlay->object()->activeSelf());
    Frames(int(UI_UnitSkillView::kEndWait * 30.f) + 2);
    EXPECT_TRUE(v->m_btnPlay->object()->activeSelf());
}

TEST_F(SkillPreview, BackClosesOnTheNextFrameAndInATutorialEndsItAndStartsItsKey) {
    UI_UnitSkillView* v = Open(kSkill);
    ASSERT_NE(v, nullptr);
    TutoManager& tuto = TutoManager::instance();
    tuto.TutoNowIndex = 0;  // a tutorial step is running
    tuto.TutoKey = "PreviewKey";
    // Empties the record of start checks, so that the comparison below sees only what the back
    // button caused.
    tuto.clearStartChecks();
    v->TouchBackBtn();
    EXPECT_NE(View(), nullptr);  // still there until the next frame
    Frames(1);
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(tuto.IsPlay());
    EXPECT_EQ(tuto.startChecks(), std::vector<std::string>{"TutoStoryStartCheck:PreviewKey"});
    // Closing must also uncover the window the preview was opened over and let go of the map.
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::SoStone_NaviWindow);
    EXPECT_FALSE(CastleManager::instance().isMapInfo());
}

// An info button opens the preview of the skill its slot holds: the soul-stone window's, and the
// shared skill icon's, which knows the screen only by its kind and hands it its arguments so.
TEST_F(SkillPreview, AnInfoButtonOpensThePreviewOfTheSkillInItsSlot) {
    UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(kHero);
    ASSERT_NE(row, nullptr);
    row->aSkill = {};
    row->aSkill[2] = kSkill;
    // The window from the set-up was built before the row had this skill. It is closed and opened
    // again so that its third slot is made from the changed row.
    UIManager::instance().release_AllUI();
    Frames(1);
    Below();
    auto* navi = dynamic_cast<SoStone_NaviWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(navi, nullptr);
    eng::Object* made = tk::Layouts::Instantiate(std::string(WidgetLayouts::SkillIcon));
    ASSERT_NE(made, nullptr);
    InFrontOfScreens(made, -100.f);  // kept across the preview's map, as the screens are
    eng::Ref<Unit_SkillIconObj> icon(made->GetComponent<Unit_SkillIconObj>());
    ASSERT_NE(icon.get(), nullptr);
    icon->SetSkill(*row, 2, nullptr);
    Frames(1);
    struct Case {
        const char* what;
        eng::Ref<tk::TouchItem> button;
    };
    for (const Case& c : std::vector<Case>{{"window", navi->m_SkillInfoIcon[2]}, {"icon", icon->m_Btn_SkillInfo}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button.get(), nullptr);
        EXPECT_TRUE(c.button->object()->activeSelf());
        c.button->FireClick();
        Frames(1);
        // The click opened the preview, not the helper, so its wait for Init is repeated with a
        // reference that notices if the window goes away.
        eng::Ref<UI_UnitSkillView> v(View());
        ASSERT_NE(v.get(), nullptr);
        EXPECT_EQ(v->m_nSkillID, kSkill);
        ASSERT_TRUE(eng::Engine::instance().RunUntil([v] { return !v.get() || v->m_sta != Sta::LoadRes; }, 200, kDt));
        ASSERT_TRUE(v.get() && v->m_sta == Sta::Init);
        Close(v.get());
        UIManager::instance().BringIn_UI();
        Frames(1);
    }
}

TEST_F(SkillPreview, ASkillItCannotShowBringsTheScreenBelowBackWithoutTheOverlay) {
    // Declared outside the loop because the resource root points into it until the end of the
    // second case; the tear-down then sets the old root again.
    TempDir empty;
    struct Case {
        const char* what;
        int skill;
        bool noResource;
    };
    // The first case fails at the skill table. The second has its skill row but finds no preview
    // data under an empty root, and it comes last because the root stays changed.
    for (const Case& c : std::vector<Case>{{"no skill row", 99999, false}, {"no preview entry", kSkill, true}}) {
        SCOPED_TRACE(c.what);
        if (c.noResource) platform::LocalResources::SetRoot(empty.path());
        // A new capture for each case, so that exactly one warning is counted per failed opening.
        // It must name the skill and nothing may be logged as an error.
        platform::LogCapture log;
        UIManager::instance().Open<UI_UnitSkillView>({c.skill});
        Frames(2);
        UIBase* top = UIManager::instance().NowUiBase();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->uiInfoType(), UI_InfoType::SoStone_NaviWindow);
        EXPECT_TRUE(top->object()->activeSelf());
        EXPECT_FALSE(UIManager::instance().GetLoadingUIActive());
        EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.containsSubstr(std::to_string(c.skill)));
        EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
        EXPECT_FALSE(CastleManager::instance().isMapInfo());
    }
}

TEST_F(SkillPreview, TenOpeningsAndClosingsLeaveNothingBehind) {
    UI_UnitSkillView* first = Open(kSkill);
    ASSERT_NE(first, nullptr);
    // One opening goes ahead of the measurement, so that whatever is created once and then kept is
    // already in the baseline.
    Close(first);
    Frames(2);
    // Objects made minus objects freed is the number still alive. After ten more rounds it must be
    // exactly the same, so a single object left per opening would show as 10.
    const uint64_t live = eng::detail::TrackedMade() - eng::detail::TrackedFreed();
    for (int i = 0; i < 10; ++i) {
        UI_UnitSkillView* v = Open(kSkill);
        ASSERT_NE(v, nullptr) << i;
        // The preview is closed five frames into playing, when units and their effects are in the
        // middle of their work, which asks more of the clean-up than closing at rest.
        v->TouchPlayBtn();
        Frames(5);
        Close(v);
    }
    Frames(2);
    EXPECT_TRUE(Units().heroUnitList.empty());
    EXPECT_TRUE(Units().monUnitList.empty());
    EXPECT_FALSE(CastleManager::instance().isMapInfo());
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(eng::detail::TrackedMade() - eng::detail::TrackedFreed(), live);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::SoStone_NaviWindow);
}

}  // namespace
