// The gauge over a unit's head as the battle builds it: the fill by team and kind, the boss mark,
// HP and shield bars, and the row of buff icons the unit's buff component drives.
#include "battle/units/UnitBuildFixture.h"

#include "battle/flow/hud/HpGaugeCon.h"
#include "battle/units/BuffComponent.h"
#include "battle/units/DamageData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"

namespace {

using K = BuffSkillType;

// Units are built through the unit manager and the gauge is read off the unit's event handler, so
// the tests see the gauge as the build left it. Buff time passes in Tick alone: a buff added and
// checked without a Tick between is seen at the very moment it was added.
class UnitGauge : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        // Set after the base set-up, so whatever state that leaves behind is replaced.
        BattleManager::instance().battleState = BattleState::Battle;
    }
    static UnitManager& reg() { return UnitManager::instance(); }
    static ComponentController* Hero(UnitData* d) { return reg().make_HeroUnit(d, {}, {0.f, 0.f, 50.f}, 0, false, false); }
    static ComponentController* Mon(UnitData* d) { return reg().make_MonUnit(d, {}, {}, 0, false, false); }
    static HpGaugeCon* Gauge(ComponentController* u) { return u->get_UnitEventHandler()->m_HpGaugeCon; }
    static bool Shows(eng::Object* o) { return o && o->activeInHierarchy(); }
    // Steps the engine and then updates the buff controller by hand, in whole steps of kStep. The
    // time that passes is therefore at least the time asked for and may run over it by about a
    // step; the tests leave a margin around each buff's end for that.
    static void Tick(ComponentController* u, float seconds) {
        for (float t = 0.f; t < seconds; t += kStep) {
            eng::Engine::instance().Step(kStep);
            u->buffController()->Update();
        }
    }
    // The skill number tells two buffs of one kind apart, so a test can hold the same kind twice
    // with different end times.
    static void Buff(ComponentController* u, int32_t skill, K kind, float seconds) {
        u->buffController()->add_BuffData(skill, kind, BuffType::Buff, BuffStatType::Per, 10.f, seconds);
    }
    // The icons under a row, by kind, with their local positions.
    static eng::Vector3 At(BuffIconUICon* row, K kind) {
        // A kind without an icon answers with a place far from the row, so a position check fails
        // there instead of reading through null.
        InGameBuffIcon* icon = row->icon(kind);
        return icon ? icon->object()->transform().localPosition() : eng::Vector3{-999.f, -999.f, -999.f};
    }
};

void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(UnitGauge, FillAndMarksByTeamAndMonsterGroup) {
    // The world boss row is added before the loop makes a record from it; the other rows come with
    // the fixture.
    AddRow(1300, MonGroupType::WorldBoss);
    struct Case {
        const char* name;
        int32_t row;
        bool hero;
        const char* fill;
        bool small;
        bool bossMark;
    };
    const Case cases[] = {
        {"hero", 1, true, "HpGauge_1", false, false},
        {"ordinary monster", kMonsterRow, false, "HpGauge_0", true, false},
        {"stage boss", kBossRow, false, "HpGauge_0", false, true},
        {"world boss", 1300, false, "HpGauge_0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitData* record = MakeRecord(c.row);
        ASSERT_TRUE(LoadPool({record}));
        ComponentController* u = c.hero ? Hero(record) : Mon(record);
        ASSERT_NE(u, nullptr);
        HpGaugeCon* g = Gauge(u);
        ASSERT_NE(g, nullptr);
        tk::Sprite* fill = g->m_GaugeClippedSp.get();
        EXPECT_EQ(fill->spriteName(), c.fill);
        // The comparison itself is checked against the flag, so the other three cases must differ
        // from the small scale, not merely go unchecked.
        EXPECT_EQ(fill->object()->transform().localScale() == (eng::Vector3{0.77f, 0.5f, 1.f}), c.small);
        EXPECT_EQ(Shows(g->m_pStgBossIconObj.get()), c.bossMark);
        // The expected tribe mark comes from the unit's own table row, so the case table needs no
        // column for it.
        const TribeType tribe = u->get_UnitTable()->tribeType;
        EXPECT_EQ(Shows(g->m_TribeIcon->object()), tribe != TribeType::None);
        EXPECT_FLOAT_EQ(g->m_HpProgressBar->value(), 1.f);
        EXPECT_FALSE(Shows(g->m_ShieldProgressBar->object()));
        // Hero and monster are both released whichever the case made, so the next pool is loaded
        // with no unit left from this one.
        reg().release_Unit();
        reg().release_MonsterUnit();
    }
}

TEST_F(UnitGauge, TheTribeIconShowsOnlyATribe) {
    UnitData* record = MakeRecord(1);
    ASSERT_TRUE(LoadPool({record}));
    ComponentController* u = Hero(record);
    UnitEventHandler* view = u->get_UnitEventHandler();
    HpGaugeCon* g = Gauge(u);
    // initHp runs twice on the same gauge: the second call has to hide the icon the first one
    // showed, not just leave it alone.
    view->initHp(true, AttackType::Tanker, TribeType::Devil, 1000);
    EXPECT_TRUE(Shows(g->m_TribeIcon->object()));
    EXPECT_EQ(g->m_TribeIcon->m_TribeIcon->spriteName(), "Tribe_4");
    view->initHp(true, AttackType::Tanker, TribeType::None, 1000);
    EXPECT_FALSE(Shows(g->m_TribeIcon->object()));
}

TEST_F(UnitGauge, HpAndShieldBarsReadTheirShare) {
    UnitData* record = MakeRecord(1);
    ASSERT_TRUE(LoadPool({record}));
    ComponentController* u = Hero(record);
    UnitEventHandler* view = u->get_UnitEventHandler();
    HpGaugeCon* g = Gauge(u);
    view->initHp(true, AttackType::Tanker, TribeType::None, 1000);
    // 750 of the 1000 given to initHp is 0.75.
    view->upDateHp(750);
    EXPECT_FLOAT_EQ(g->m_HpProgressBar->value(), 0.75f);
    // HP below zero is held at an empty bar, and the bar's object stays visible: running out of HP
    // does not hide it.
    view->upDateHp(-40);
    EXPECT_FLOAT_EQ(g->m_HpProgressBar->value(), 0.f);
    EXPECT_TRUE(Shows(g->m_HpProgressBar->object()));

    // The amount given here becomes both the full size and the current value of the shield bar.
    view->setShildHpBar(true, 500);
    EXPECT_TRUE(Shows(g->m_ShieldProgressBar->object()));
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 1.f);
    // The argument is what is left of the shield, not the damage: 300 of 500 is 0.6.
    view->upDateShieldHp(300);  // 200 absorbed
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 0.6f);
    view->setShildHpBar(true, 800);  // a larger one replaces it: a new full bar
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 1.f);
    view->upDateShieldHp(-5);
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 0.f);
    // With false the bar is hidden and the flag drops; an empty shield bar alone is not what hides
    // it.
    view->setShildHpBar(false, 0);
    EXPECT_FALSE(g->m_bShieldHp);
    EXPECT_FALSE(Shows(g->m_ShieldProgressBar->object()));

    // Nothing to share: empty bars, no division by zero.
    view->setShildHpBar(true, 0);
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 0.f);
    // Starting the HP anew must also leave the shield flag down, although a shield bar was set
    // just before.
    view->initHp(true, AttackType::Tanker, TribeType::None, 0);
    EXPECT_FLOAT_EQ(g->m_HpProgressBar->value(), 0.f);
    EXPECT_FALSE(g->m_bShieldHp);
}

// A hero's own shield, as hits wear it down: the bar over the gauge follows what is left.
TEST_F(UnitGauge, TheShieldBarFollowsTheUnitsDamageShield) {
    UnitData* record = MakeRecord(1);
    UnitData* foeRecord = MakeRecord(2);
    ASSERT_TRUE(LoadPool({record, foeRecord}));
    ComponentController* u = Hero(record);
    ComponentController* foe = Mon(foeRecord);
    HpGaugeCon* g = Gauge(u);
    // The unit's Update is called by hand after the engine's frame. The test takes this step
    // before it looks at a shield newly added, replaced or broken, while the drop after a partial
    // hit is read straight after set_Damage.
    auto Step = [u] {
        eng::Engine::instance().Step(kStep);
        u->Update();
    };
    // Builds a hit of type True for exactly the given amount. The avoid value is raised on a local
    // copy of the attacker's numbers, so the foe itself is unchanged for later hits.
    auto Hit = [foe](int32_t amount) {
        SubDamageData snapshot = foe->get_SubDamageData();
        snapshot.adAvoidPer += 1000.f;  // no roll avoids it
        return DamageData(foe, amount, 0, false, false, snapshot, std::string(), 1, DamageData::DamageType::True, 0, false);
    };
    const int32_t hp = u->get_UnitHpInt();
    u->add_Shield(SkillCommandType::AllDmg_Shild, 500, 0.f);
    Step();
    EXPECT_TRUE(Shows(g->m_ShieldProgressBar->object()));
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 1.f);
    // 500 less 200 leaves 300, a share of 0.6, and the shield takes the whole hit: the HP checked
    // next is the HP from before it.
    u->set_Damage(Hit(200));
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 0.6f);
    EXPECT_EQ(u->get_UnitHpInt(), hp);
    // 300 points are still left here. The new shield takes their place rather than adding to them,
    // so the bar is measured against 800.
    u->add_Shield(SkillCommandType::AllDmg_Shild, 800, 0.f);  // larger: a new full bar
    Step();
    EXPECT_FLOAT_EQ(g->m_ShieldProgressBar->value(), 1.f);
    u->set_Damage(Hit(900));  // breaks it
    Step();
    EXPECT_FALSE(Shows(g->m_ShieldProgressBar->object()));
    EXPECT_FALSE(g->m_bShieldHp);
}

// Two buffs of one kind share an icon, and the icon must outlive the shorter buff. Both rows
// listen to the same buff controller, so each step is checked on the two of them.
TEST_F(UnitGauge, OneIconPerKindUntilTheLastBuffOfItEndsOnEveryBoundRow) {
    UnitData* record = MakeRecord(1);
    ASSERT_TRUE(LoadPool({record}));
    ComponentController* u = Hero(record);
    BuffIconUICon* gaugeRow = Gauge(u)->m_BuffIconUICon.get();
    ASSERT_NE(gaugeRow, nullptr);
    EXPECT_EQ(gaugeRow->buffCon(), u->buffController());
    // A second row on the same unit, as a hero's skill button carries.
    RegisterUnitGaugeLayouts();
    eng::Object* second = tk::Layouts::Instantiate("UI_RH/InGameUI/UnitHpGauge");
    BuffIconUICon* buttonRow = second->GetComponentInChildren<BuffIconUICon>(true);
    buttonRow->set_BuffIconUICon(u);
    buttonRow->set_BuffIconUICon(u);  // bound again at a new use: still one listener

    Buff(u, 101, K::Buff_AdUp, 1.f);
    Buff(u, 102, K::Buff_AdUp, 3.f);
    u->buffController()->add_BuffData(103, K::DeBuff_BuffCutoff, BuffType::Debuff, BuffStatType::Per, 0.f, 3.f);
    EXPECT_EQ(u->buffController()->count(K::DeBuff_BuffCutoff), 1);  // held, but without a picture
    // No frame has run since the buffs were added: the icons exist at once, and only their growth
    // takes time.
    for (BuffIconUICon* row : {gaugeRow, buttonRow}) {
        ASSERT_EQ(row->iconCount(), 1u);
        InGameBuffIcon* icon = row->icon(K::Buff_AdUp);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_BuffImgSp->spriteName(), "BuffSkillType_" + std::to_string(int(K::Buff_AdUp)));
        EXPECT_EQ(icon->object()->transform().localScale(), eng::Vector3::zero());  // grows from nothing
        // The icon takes the layer of the row that holds it.
        EXPECT_EQ(icon->object()->layer(), row->object()->layer());
    }
    // 0.4 seconds are enough for the icon to reach full size, well before the shorter buff ends at
    // one second.
    Tick(u, 0.4f);
    ExpectNear(gaugeRow->icon(K::Buff_AdUp)->object()->transform().localScale(), eng::Vector3::one());
    Tick(u, 1.f);  // the first has ended
    EXPECT_EQ(gaugeRow->iconCount(), 1u);
    EXPECT_EQ(buttonRow->iconCount(), 1u);
    // About 3.4 seconds have now passed in total, so the three-second buff is over too.
    Tick(u, 2.f);  // and the second
    EXPECT_EQ(gaugeRow->iconCount(), 0u);
    EXPECT_EQ(buttonRow->iconCount(), 0u);
    gaugeRow->remove_BuffIcon(K::Buff_AdUp);  // a kind without an icon: ignored
    // No frame runs between destroying the row and adding the next buff, so the remaining listener
    // has to be served straight away.
    eng::Object::Destroy(second);
    Buff(u, 104, K::Buff_AdDefenseUp, 1.f);  // the destroyed row's listener is gone quietly
    EXPECT_EQ(gaugeRow->iconCount(), 1u);
}

TEST_F(UnitGauge, RemovingAnIconSlidesTheRestIntoPlaceInTheirOrder) {
    UnitData* record = MakeRecord(1);
    ASSERT_TRUE(LoadPool({record}));
    ComponentController* u = Hero(record);
    BuffIconUICon* row = Gauge(u)->m_BuffIconUICon.get();
    Buff(u, 1, K::Buff_AdUp, 1.f);
    Buff(u, 2, K::Buff_AdDefenseUp, 9.f);
    Buff(u, 3, K::Buff_CriUp, 9.f);
    // A new icon stands in its slot from the start; just its scale is animated, so no Tick is
    // needed before this check.
    ExpectNear(At(row, K::Buff_CriUp), row->get_IconPos(2));
    // Just past the first buff's one second. The order and the index change as soon as the icon
    // goes, while the slide to the new place gets the next half second.
    Tick(u, 1.05f);
    ASSERT_EQ(row->kinds(), (std::vector<K>{K::Buff_AdDefenseUp, K::Buff_CriUp}));
    EXPECT_EQ(row->icon(K::Buff_CriUp)->iconIndex(), 1);
    Tick(u, 0.5f);
    ExpectNear(At(row, K::Buff_AdDefenseUp), row->get_IconPos(0));
    ExpectNear(At(row, K::Buff_CriUp), row->get_IconPos(1));
    // The kind that held slot 0 before comes back in slot 2: a place is not kept for a kind that
    // has left.
    Buff(u, 4, K::Buff_AdUp, 9.f);  // a new one goes to the end
    ExpectNear(At(row, K::Buff_AdUp), row->get_IconPos(2));
}

TEST_F(UnitGauge, IconPlacesByIconsPerLine) {
    eng::Object* o = eng::Object::Create("Row");
    BuffIconUICon* row = o->AddComponent<BuffIconUICon>();
    // The start's z of 3 must not reach the icons: the expected places have z 0.
    row->m_vStartPos = {-10.f, 5.f, 3.f};
    row->m_fWidGap = 20.f;
    row->m_fHeiGap = 15.f;
    struct Case {
        int32_t perLine, index;
        eng::Vector3 at;
    };
    const Case cases[] = {
        {3, 2, {30.f, 5.f, 0.f}},   {3, 3, {-10.f, 20.f, 0.f}}, {3, 7, {10.f, 35.f, 0.f}},
        {0, 4, {70.f, 5.f, 0.f}},   // one line
        {-1, 2, {-10.f, -25.f, 0.f}},  // one column, going the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perLine << " per line, icon " << c.index);
        row->m_nLineFeedCount = c.perLine;
        ExpectNear(row->get_IconPos(c.index), c.at);
    }
}
