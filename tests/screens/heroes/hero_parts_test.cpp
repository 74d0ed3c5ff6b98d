// The hero screens' small parts: the stat lines that rise over a hero after a change, the
// battle-power popup and when the screen shows it, and the three star rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/PowerUpTimePop.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "HeroFixture.h"

namespace {

// Magic, defence, resist, dodge and evade get the same values in each result, so two stats made
// here can differ only in hit points, attack and crit.
UnitStatData Stats(int hp, int ad, float cri) { return UnitStatData(hp, ad, 50, 30, 20, 5.f, 6.f, cri); }

}  // namespace

// The list is built from the value after the change, with the value before as argument, and each
// line shows after minus before. The plus sign is put in front of negative differences too: crit
// going from 10 to 9.5 reads "Crit +-0.5". Equal stats give no line, and a change of hit points
// alone gives an empty list.
TEST_F(HeroParts, StatLinesNameEachChangedStatInOrderAndNeverTheHitPoints) {
    struct Case {
        const char* what;
        UnitStatData before, after;
        std::vector<std::string> lines;
    };
    // The last case changes all eight values and so fixes the order of the seven lines. Its float
    // steps (1 to 1.25, 2 to 2.5) are exact in binary, which keeps the printed differences short.
    const Case cases[] = {
        {"equal", Stats(900, 100, 10.f), Stats(900, 100, 10.f), {}},
        {"hit points only", Stats(900, 100, 10.f), Stats(1500, 100, 10.f), {}},
        {"attack up, crit down", Stats(900, 100, 10.f), Stats(950, 112, 9.5f), {"Attack +12", "Crit +-0.5"}},
        {"every stat but hit points", UnitStatData(1, 10, 20, 30, 40, 1.f, 2.f, 3.f),
         UnitStatData(2, 9, 22, 33, 44, 1.25f, 2.5f, 4.f),
         {"Attack +-1", "Magic +2", "Defence +3", "Resist +4", "Dodge +0.25", "Evade +0.5", "Crit +1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.after.get_StatList(c.before), c.lines);
    }
}

// True from Check_BackKeyEvent means the panel lets the back key through. The callback handed to
// Initialize must not run from Refresh or from the key check.
TEST_F(HeroParts, TheBaseTabPanelNeverHoldsTheBackKey) {
    eng::Object* o = eng::Object::Create("Tab");
    UI_UnitMainBase* panel = o->AddComponent<UI_UnitMainBase>();
    bool called = false;
    panel->Initialize([&] { called = true; });
    panel->Refresh();
    EXPECT_TRUE(panel->Check_BackKeyEvent());
    EXPECT_FALSE(called);
}

// The number moves in a straight line over one second: from 1000 to 1200 each quarter second adds
// 50, and the fifth reading stays at 1200. The bracket holds the whole difference from the first
// frame on, green for a rise and red for a fall.
TEST_F(HeroParts, PowerPopupCountsToTheNewPowerInOneSecondAndHidesAfterThree) {
    const std::string name = TableDataManager::instance().get_UnitTable(1)->name;
    ASSERT_FALSE(name.empty());
    eng::Object* screen = eng::Object::Create("UI_UnitMain");
    UI_UnitMain* main = screen->AddComponent<UI_UnitMain>();
    // The flag must be on before the first call, because with it off make_PowerUpPopup neither
    // records a power nor shows the popup.
    GameData::bMyUnitFlg = true;
    struct Case {
        const char* what;
        int32_t from, to;
        std::vector<std::string> counts;  // after each quarter second
        const char* arrow;
        // Degrees about z. The same arrow child is upright for a rise and turned half round for a
        // fall.
        float turn;
    };
    const Case cases[] = {
        {"up", 1000, 1200,
         {"1050<color=#00ff00>(+200)</color>", "1100<color=#00ff00>(+200)</color>", "1150<color=#00ff00>(+200)</color>",
          "1200<color=#00ff00>(+200)</color>", "1200<color=#00ff00>(+200)</color>"},
         "CommonIcon_22", 0.f},
        {"down", 1200, 1000,
         {"1150<color=#ff0000>(-200)</color>", "1100<color=#ff0000>(-200)</color>", "1050<color=#ff0000>(-200)</color>",
          "1000<color=#ff0000>(-200)</color>", "1000<color=#ff0000>(-200)</color>"},
         "CommonIcon_21", 180.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fourth argument is the battle power. The first call only puts the old power on
        // record, and the second one finds the change and fills the popup. In the second case the
        // record already holds 1200 from the first case, so the first call changes nothing.
        main->make_PowerUpPopup(UnitData(1, 10, 0, c.from, 3, 2));
        main->make_PowerUpPopup(UnitData(1, 10, 0, c.to, 3, 2));
        ASSERT_NE(main->powerUpTimePop, nullptr);
        eng::Object* pop = main->powerUpTimePop->object();
        EXPECT_EQ(pop->transform().parent(), &screen->transform());
        EXPECT_EQ(pop->transform().localPosition().z, -1100.f);
        EXPECT_EQ(TextOf(pop, "Txt_MonName"), name);
        EXPECT_EQ(SpriteOf(pop, "Img_ArrowUpDown"), c.arrow);
        // A half turn can be read as 180 or as -180 degrees, so only the size of the angle is
        // compared.
        EXPECT_NEAR(std::fabs(pop->Find("Img_ArrowUpDown")->transform().localEulerAngles().z), c.turn, 0.01f);
        std::vector<std::string> counts;
        for (int i = 0; i < 5; ++i) {
            Frames(1, 0.25f);
            counts.push_back(TextOf(pop, "Txt_Power"));
        }
        EXPECT_EQ(counts, c.counts);
        // Five frames have passed in the loop, so seven more make 12 × 0.25 = 3 seconds exactly,
        // where the popup must still be up. The next frame, at 3.25 seconds, hides it.
        Frames(7, 0.25f);  // 3 s: still shown
        EXPECT_TRUE(pop->activeSelf());
        Frames(1, 0.25f);
        EXPECT_FALSE(pop->activeSelf());
    }
    // A new fill while shown counts from its own old value.
    main->make_PowerUpPopup(UnitData(1, 10, 0, 2000, 3, 2));
    eng::Object* pop = main->powerUpTimePop->object();
    Frames(2, 0.25f);
    // After two frames the display stands at 1500, halfway from 1000 to 2000. The new fill starts
    // at the recorded 2000 instead, so a quarter second later it reads 2000 + 400 / 4 = 2100;
    // starting from the 1500 on display would give 1725. The popup object fetched earlier is still
    // the one being filled.
    main->make_PowerUpPopup(UnitData(1, 10, 0, 2400, 3, 2));
    Frames(1, 0.25f);
    EXPECT_EQ(TextOf(pop, "Txt_Power"), "2100<color=#00ff00>(+400)</color>");
}

TEST_F(HeroParts, PowerPopupStaysHiddenInTheViewerOnAFirstCheckAndFromAStoredZero) {
    eng::Object* screen = eng::Object::Create("UI_UnitMain");
    UI_UnitMain* main = screen->AddComponent<UI_UnitMain>();
    // The popup pointer is tested first because it may still be null when no change has been
    // shown.
    auto shown = [&] { return main->powerUpTimePop && main->powerUpTimePop->object()->activeSelf(); };

    GameData::bMyUnitFlg = false;  // the viewer records nothing either
    main->make_PowerUpPopup(UnitData(1, 10, 0, 1000, 3, 2));
    main->make_PowerUpPopup(UnitData(1, 10, 0, 1200, 3, 2));
    EXPECT_FALSE(shown());
    // The recorded hero index is still 0, so the two viewer calls cannot serve as an old value for
    // the calls that follow.
    EXPECT_EQ(main->save_monIdx, 0);

    GameData::bMyUnitFlg = true;
    // A recorded power of 0 counts as no old value, so going from 0 to 1200 shows nothing but does
    // record 1200.
    main->make_PowerUpPopup(UnitData(1, 10, 0, 0, 3, 2));
    main->make_PowerUpPopup(UnitData(1, 10, 0, 1200, 3, 2));  // from a stored 0
    EXPECT_FALSE(shown());
    main->make_PowerUpPopup(UnitData(2, 10, 0, 1500, 3, 2));  // another hero: only recorded
    EXPECT_FALSE(shown());
    main->make_PowerUpPopup(UnitData(2, 10, 0, 1500, 3, 2));  // unchanged
    EXPECT_FALSE(shown());
    // The rise from 1500 to 1600 does show, which proves that the silent calls for hero 2 recorded
    // their power.
    main->make_PowerUpPopup(UnitData(2, 10, 0, 1600, 3, 2));
    EXPECT_TRUE(shown());
}

// Stars stand 50 apart around zero, star i of n at (i - (n - 1) / 2) × 50; seven stars run from
// -150 to 150. The cases share one row and depend on their order: the first call's rebirth count
// of 2 stays with the row, and asking for 0 stars leaves the three from the case before.
TEST_F(HeroParts, InfoStarRowCentresTheAskedStarsAndKeepsItsFirstTemplate) {
    struct Case {
        const char* what;
        int stars, rebirth;
        std::vector<float> xs;  // the shown stars, in order
    };
    // One row through the whole table: the first call decides the template.
    eng::Object* row = eng::Object::Create("Row");
    eng::Object* parent = eng::Object::Create("StarTr", row);
    InfoUIStarObj* info = row->AddComponent<InfoUIStarObj>();
    info->m_StarTr = &parent->transform();
    const Case cases[] = {
        {"reborn first", 1, 2, {0.f}},
        {"seven", 7, 0, {-150.f, -100.f, -50.f, 0.f, 50.f, 100.f, 150.f}},
        {"three", 3, 0, {-50.f, 0.f, 50.f}},
        {"none keeps the row", 0, 0, {-50.f, 0.f, 50.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info->set_Start(c.stars, c.rebirth);
        // The row holds the maximum number of star objects whatever count is asked for. Showing
        // fewer only switches some of them off, so the positions are gathered from the active
        // ones.
        ASSERT_EQ(info->m_StarObjList.size(), size_t(DefineClass::MAX_UNIT_EVOLUTION_NUM));
        std::vector<float> xs;
        for (const eng::Ref<eng::Object>& star : info->m_StarObjList) {
            EXPECT_EQ(star->name(), "UI_RebirthStarTrans_00");
            EXPECT_EQ(star->transform().parent(), &parent->transform());
            if (star->activeSelf()) xs.push_back(star->transform().localPosition().x);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(info->m_nRebithCnt, 2);
    }
    info->Release();
    EXPECT_TRUE(info->m_StarObjList.empty());
    info->set_Start(3, 0);  // a released row is not built again
    EXPECT_TRUE(info->m_StarObjList.empty());
}

// The row over the model shows the first n stars and moves left by 15 for each star after the
// first: three stars give -30, seven give -90. The ground effect shows one object alone, the one
// at index n - 1.
TEST_F(HeroParts, ModelStarRowAndGroundShowTheirShareOfTheStars) {
    eng::Object* root = eng::Object::Create("UnitStar");
    UnitStarEffUI* eff = root->AddComponent<UnitStarEffUI>();
    UnitStarGroundEffect* ground = root->AddComponent<UnitStarGroundEffect>();
    eng::Object* rowObj = eng::Object::Create("StarTrans", root);
    eff->m_StarTrans = &rowObj->transform();
    // Only x depends on the star count; y and z must come out as given here.
    eff->m_starPos = {0.f, 12.f, -3.f};
    for (int i = 0; i < 7; ++i) {
        eff->Star.push_back(eng::Object::Create("Star" + std::to_string(i), rowObj));
        // The gap at index 4 makes five stars meet an empty entry: SetStar has to pass over it and
        // show no ground effect.
        ground->Star.push_back(i == 4 ? nullptr : eng::Object::Create("Ground" + std::to_string(i), root));
    }
    struct Case {
        int stars;
        float x;
        int groundShown;  // -1: none
    };
    // Zero stars must give x 0 and not +15. Eight is one more than the lists hold: all seven stars
    // show, the row still moves to -15 × 7 = -105, and no ground effect is on.
    for (const Case& c : {Case{0, 0.f, -1}, Case{1, 0.f, 0}, Case{3, -30.f, 2}, Case{5, -60.f, -1}, Case{7, -90.f, 6},
                          Case{8, -105.f, -1}}) {
        SCOPED_TRACE(c.stars);
        eff->SetStar(c.stars);
        ground->SetStar(c.stars);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(eff->Star[size_t(i)]->activeSelf(), i < c.stars) << i;
            if (ground->Star[size_t(i)]) { EXPECT_EQ(ground->Star[size_t(i)]->activeSelf(), i == c.groundShown) << i; }
        }
        EXPECT_EQ(rowObj->transform().localPosition(), (eng::Vector3{c.x, 12.f, -3.f}));
    }
}
