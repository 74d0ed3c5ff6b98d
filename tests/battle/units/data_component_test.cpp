// A unit's battle values: copied from the record, read by stat type, overwritten by buffs, HP
// moved by damage, healing and packets.
#include "UnitModelFixture.h"

#include "battle/units/RaidPacketData.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "test_support/PresenterRecorder.h"
#include "ui/UIManager.h"

namespace {

// Most values here can be changed in two ways: by writing the DataComponent's fields, which sets a
// starting state without side effects, or by its setters and reset_InGameUnitData, whose side
// effects are what the tests check.
class DataComponentTest : public UnitModelFixture {
protected:
    // The HP values the unit showed (its gauge and the HUD's line), in order.
    std::vector<int32_t> HudHp(const ComponentController* unit) const {
        // The recorder holds the HP of whichever units were shown, so the values are filtered by
        // unit. Repeats stay in, which lets a test count refreshes by the size.
        std::vector<int32_t> out;
        for (const PresenterRecorder::Shown& s : shown.of(PresenterRecorder::Kind::Hp))
            if (s.unit == unit) out.push_back(int32_t(s.value));
        return out;
    }
    // GoogleTest builds a new fixture object for each test, so the record starts empty every time.
    PresenterRecorder shown;
};

TEST_F(DataComponentTest, CopiesTheRecordsBattleValuesWithTheRatingConversions) {
    // A rating is turned into percent and added to the unit's own percent: dodge 100 is worth 50,
    // so with 5 it reads 55, and critical 3000 is worth 50, so with 7 it reads 57. Defence
    // reduction becomes a fraction instead, and not in proportion: 300 gives 0.25, while three
    // times as much gives 0.375.
    struct Case {
        const char* name;
        float adAvoid, adAvoidPer, cri, criPer;
        int32_t reduceAd;
        float expectAdAvoidPer, expectCriPer, expectReduceAdPer;
    };
    const Case cases[] = {
        {"dodge 100 + 5 %", 100.f, 5.f, 0.f, 0.f, 0, 55.f, 0.f, 0.f},
        {"critical 3000", 0.f, 0.f, 3000.f, 0.f, 300, 0.f, 50.f, 0.25f},
        {"critical 3000 + own 7 %", 0.f, 0.f, 3000.f, 7.f, 900, 0.f, 57.f, 0.375f},
    };
    // Each case gets its own record, filled before MakeUnit, because the battle values are copied
    // while the unit is set up.
    for (const Case& c : cases) {
        UnitData* record = MakeRecord();
        record->m_fAdAvoid = c.adAvoid;
        record->m_fAdAvoidPer = c.adAvoidPer;
        record->m_fApAvoid = 100.f;
        record->m_fApAvoidPer = 1.f;
        record->m_fCri = c.cri;
        record->m_fCriPer = c.criPer;
        record->m_nReduceAdDefence = c.reduceAd;
        record->m_nMaxHp = 1234;
        record->m_nAD = 77;
        ComponentController* unit = MakeUnit(record);
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AdAvoidPer), c.expectAdAvoidPer) << c.name;
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::ApAvoidPer), 51.f) << c.name;
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::CriPer), c.expectCriPer) << c.name;
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::ReduceAdDefence), float(c.reduceAd)) << c.name;
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::ReduceAdDefencePer), c.expectReduceAdPer) << c.name;
        EXPECT_EQ(unit->get_UnitHpInt(), 1234) << c.name;
        EXPECT_EQ(unit->get_UnitData(StatType::MaxHp), 1234.f) << c.name;
        EXPECT_EQ(unit->get_UnitData(StatType::AD), 77.f) << c.name;
        // The same sums answer the base reads a buff's end recomputes from.
        EXPECT_FLOAT_EQ(unit->get_OriData(StatType::AdAvoidPer), c.expectAdAvoidPer) << c.name;
        EXPECT_FLOAT_EQ(unit->get_OriData(StatType::CriPer), c.expectCriPer) << c.name;
    }
}

TEST_F(DataComponentTest, ReadsTheRecordsOwnValuesAndTheCounters) {
    // The values come from two places: the first six types from the record, filled before the unit
    // is made, and the HP and damage counter from the component, written afterwards.
    UnitData* record = MakeRecord();
    record->m_fAttackRange = 4.f;
    record->m_fMainSkillDelay = 8.f;
    record->m_nStunUnitAdDmg = 15;
    record->devilAddDef = 6;
    record->m_buffAdAtkMaxTime = 3.5f;
    record->m_fReversCounterReduceDamage = 0.4f;
    ComponentController* unit = MakeUnit(record);
    DataComponent* data = Data(unit);
    // HpPer is in percent, not a fraction: 250 of 1000 reads 25.
    data->m_nCurrentHp = 250;
    data->m_nMaxHp = 1000;
    data->m_nTotalDmg = 42;
    // AtkCount reads 1 on a unit that has not attacked yet, so its starting value is not 0.
    const std::pair<StatType, float> cases[] = {
        {StatType::Range, 4.f},          {StatType::MainSkillDelay, 8.f},   {StatType::StunUnitAdDmg, 15.f},
        {StatType::DevilAddDef, 6.f},    {StatType::BuffAdAtkMaxTime, 3.5f}, {StatType::ReversCounterReduceDamage, 0.4f},
        {StatType::HpPer, 25.f},         {StatType::TotalDmg, 42.f},        {StatType::AtkCount, 1.f},
        {StatType::Hp, 250.f},           {StatType::Cri, 0.f},               {StatType::AddMaxHp, 0.f},
    };
    for (const auto& [type, value] : cases) EXPECT_FLOAT_EQ(unit->get_UnitData(type), value) << int(type);
}

TEST_F(DataComponentTest, SkillLevelsFollowTheRowsSkillList) {
    // Seven levels are more than either row has skills. The surplus shows that the row's skill
    // list, not the length of this one, decides which levels count.
    auto levels = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11});
    UnitData* hero = MakeRecord(1, levels);  // four skills
    // The bonus goes to the first skill alone: SkillLevel1 reads 5 + 2 = 7, while SkillLevel2
    // stays at its 6.
    hero->m_AddMainSkillLevel = 2;
    ComponentController* heroUnit = MakeUnit(hero);
    // Skills 5 and 6 read 1, although the list holds 9 and 10 at their places, because the row
    // ends at four skills.
    const std::pair<StatType, float> heroCases[] = {
        {StatType::SkillLevel1, 7.f}, {StatType::SkillLevel2, 6.f}, {StatType::SkillLevel4, 8.f},
        {StatType::SkillLevel5, 1.f}, {StatType::SkillLevel6, 1.f},
    };
    for (const auto& [type, value] : heroCases) EXPECT_EQ(heroUnit->get_UnitData(type), value) << int(type);

    UnitData* goblin = MakeRecord(128, levels);  // one skill
    ComponentController* goblinUnit = MakeUnit(goblin, {}, {.team = TeamType::Monster});
    // With a single skill in the row, the list's 6 and 7 are passed over and the second and third
    // skill read 1.
    EXPECT_EQ(goblinUnit->get_UnitData(StatType::SkillLevel1), 5.f);
    EXPECT_EQ(goblinUnit->get_UnitData(StatType::SkillLevel2), 1.f);
    EXPECT_EQ(goblinUnit->get_UnitData(StatType::SkillLevel3), 1.f);
}

TEST_F(DataComponentTest, SetUpMovesTheCapsuleUnderTheShadowAndTakesItsShape) {
    ModelShape shape;
    shape.scale = 2.f;
    ComponentController* hero = MakeUnit(MakeRecord(), shape);
    eng::CharacterController* capsule = hero->get_UnitCapsule();
    ASSERT_NE(capsule, nullptr);
    eng::Object* shadow = hero->get_Obj()->Find("Shadow");
    EXPECT_EQ(capsule->object()->parent(), shadow);
    EXPECT_EQ(capsule->object()->name(), "charObj");
    // The capsule under the shadow is wider than the one the same shape keeps without a shadow
    // further down: 2.4 against 2.
    EXPECT_FLOAT_EQ(capsule->radius, 2.4f);
    EXPECT_FLOAT_EQ(capsule->height, 10.f);
    EXPECT_FLOAT_EQ(capsule->slopeLimit, 30.f);
    EXPECT_EQ(capsule->object()->tag(), TextDataShared::HERO);
    // The unit's radius is the capsule's times the model's scale, 2.4 * 2 = 4.8.
    EXPECT_FLOAT_EQ(hero->get_UnitData(StatType::UnitRadius), 4.8f);
    EXPECT_EQ(hero->CenterAddPos, eng::Vector3(0.f, 10.f, 0.f));
    EXPECT_EQ(hero->get_UnitData(StatType::AtkCount), 1.f);
    eng::Engine::instance().Step(kStep);  // the original goes at the end of the frame
    // Removal is deferred, so the model's own controller can be expected gone only after the
    // engine step above.
    EXPECT_EQ(hero->get_Obj()->Find("Body")->GetComponent<eng::CharacterController>(), nullptr);

    // Without a shadow the capsule stays; any team but Hero is tagged Monster.
    shape.shadow = false;
    // HeroAI is used because its name suggests a hero's tag, while the check is for Hero exactly.
    ComponentController* goblin = MakeUnit(MakeRecord(128), shape, {.team = TeamType::HeroAI});
    capsule = goblin->get_UnitCapsule();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->object()->name(), "Body");
    EXPECT_FLOAT_EQ(capsule->radius, 2.f);
    EXPECT_EQ(capsule->object()->tag(), TextDataShared::MONSTER);
    // The capsule kept its own radius of 2, and the scale of 2 makes it 4.
    EXPECT_FLOAT_EQ(goblin->get_UnitData(StatType::UnitRadius), 4.f);

    // A transformation's capsule is tagged and measured the same way.
    eng::Object* other = eng::Object::Create("Changed", goblin->get_Obj());
    auto* changed = other->AddComponent<eng::CharacterController>();
    // Set before the capsule is handed over, since set_UnitCapsule measures it then: 3 times the
    // parent's scale of 2 gives 6.
    changed->radius = 3.f;
    goblin->set_UnitCapsule(changed);
    EXPECT_EQ(goblin->get_UnitCapsule(), changed);
    EXPECT_EQ(other->tag(), TextDataShared::MONSTER);
    EXPECT_FLOAT_EQ(goblin->get_UnitData(StatType::UnitRadius), 6.f);
}

TEST_F(DataComponentTest, FixtureModelsKeepTheCapsuleTheShadowSharesAnObjectWith) {
    struct Case {
        int32_t tableId;
        TeamType team;
        const char* tag;
    };
    for (const Case c : {Case{1, TeamType::Hero, "Hero"}, Case{128, TeamType::Monster, "Monster"}}) {
        // These models come with their own sizes, so the expected values are worked out from the
        // capsule and the scale instead of being written as numbers.
        ComponentController* unit = MakeUnit(MakeRecord(c.tableId), {}, {.team = c.team, .fixtureModel = true});
        eng::CharacterController* capsule = unit->get_UnitCapsule();
        ASSERT_NE(capsule, nullptr) << c.tableId;
        EXPECT_EQ(capsule->object(), unit->get_Obj()) << c.tableId;  // no copy: nothing elsewhere
        EXPECT_EQ(capsule->object()->tag(), c.tag);
        // The radius goes by the x scale, while the centre offset below goes by the y scale.
        const float scale = unit->get_Obj()->transform().localScale().x;
        EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::UnitRadius), capsule->radius * scale) << c.tableId;
        EXPECT_EQ(unit->CenterAddPos, capsule->center * unit->get_Obj()->transform().localScale().y);
        EXPECT_EQ(unit->get_UnitHpInt(), unit->get_UnitData()->maxHp());
        // Without this the check above would also pass for a record with no HP at all, 0 against
        // 0.
        EXPECT_GT(unit->get_UnitHpInt(), 0);
    }
}

TEST_F(DataComponentTest, OverwritingOneValue) {
    ComponentController* unit = MakeUnit(MakeRecord());
    DataComponent* data = Data(unit);
    // A known HP above the maximum set later, so that a clamp would show.
    data->m_nCurrentHp = 900;

    // Attack speed is capped at 4000. The delay follows from the capped value: 1000 / 4000 = 0.25
    // s, where 5000 would have given 0.2 s.
    unit->reset_InGameUnitData(StatType::AttackSpeed, 5000.f);
    EXPECT_EQ(unit->get_UnitData(StatType::AttackSpeed), 4000.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AttackDelay), 0.25f);
    EXPECT_FLOAT_EQ(unit->UnitAniSpeed(), 2.f);  // the 0.5 s attack clip fits the delay
    // Speed 0 takes the row's default attack speed (1000: 1 s).
    unit->reset_InGameUnitData(StatType::AttackSpeed, 0.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::AttackDelay), 1.f);
    // The 0.5 s clip would need speed 0.5 to fill a delay of 1 s, but the animation is not slowed
    // below 1; it ends early and the unit waits.
    EXPECT_FLOAT_EQ(unit->UnitAniSpeed(), 1.f);
    // Brings the animation speed back to 2, so that the next write has something to change.
    // Writing the delay directly refits the animation too, without going through the attack speed.
    unit->reset_InGameUnitData(StatType::AttackSpeed, 5000.f);
    unit->reset_InGameUnitData(StatType::AttackDelay, 2.f);
    EXPECT_FLOAT_EQ(unit->UnitAniSpeed(), 1.f);

    // The maximum is a whole number, so the fraction is cut off, not rounded: 500.9 becomes 500.
    unit->reset_InGameUnitData(StatType::MaxHp, 500.9f);
    EXPECT_EQ(unit->get_UnitData(StatType::MaxHp), 500.f);
    EXPECT_EQ(unit->get_UnitHpInt(), 900);  // left above the new maximum

    // Writing the defence reduction recomputes its fraction in the same call; the pair would
    // disagree if one were stored without the other. Going back to 0 must clear the fraction as
    // well.
    unit->reset_InGameUnitData(StatType::ReduceApDefence, 300.f);
    EXPECT_FLOAT_EQ(unit->get_UnitData(StatType::ReduceApDefencePer), 0.25f);
    unit->reset_InGameUnitData(StatType::ReduceApDefence, 0.f);
    EXPECT_EQ(unit->get_UnitData(StatType::ReduceApDefencePer), 0.f);

    // These are stored as given, with no cap and no rating conversion: CriPer 16 reads back as 16.
    const std::pair<StatType, float> plain[] = {
        {StatType::AD, 12.f},        {StatType::ApDefence, 13.f}, {StatType::Reflect, 14.f},
        {StatType::LifeSteal, 15.f}, {StatType::CriPer, 16.f},    {StatType::ReduceDmg, 17.f},
        {StatType::IncreaseHitDamage, 18.f},
    };
    for (const auto& [type, value] : plain) {
        unit->reset_InGameUnitData(type, value);
        EXPECT_EQ(unit->get_UnitData(type), value) << int(type);
    }
    EXPECT_EQ(unit->get_OriData(StatType::AD), float(unit->get_UnitData()->AD()));  // record untouched
    // Types without a battle value change nothing.
    unit->reset_InGameUnitData(StatType::Hp, 1.f);
    unit->reset_InGameUnitData(StatType::AtkCount, 9.f);
    // A write that got through would have left HP 1 here and an attack count of 9 below.
    EXPECT_EQ(unit->get_UnitHpInt(), 900);
    EXPECT_EQ(unit->get_UnitData(StatType::AtkCount), 1.f);
}

TEST_F(DataComponentTest, DamageAndHealing) {
    ComponentController* unit = MakeUnit(MakeRecord());
    DataComponent* data = Data(unit);
    data->m_nMaxHp = 1000;
    data->m_nCurrentHp = 300;

    // set_MinHp takes the damage and returns the HP left: 300 - 120 = 180.
    EXPECT_EQ(data->set_MinHp(120), 180);
    EXPECT_EQ(data->set_MinHp(500), 0);  // not below 0
    // The total counts the damage dealt and not the HP lost: 120 + 500 = 620, although the second
    // hit had just 180 HP to take.
    EXPECT_EQ(data->m_nTotalDmg, 620);
    data->m_nCurrentHp = 300;
    EXPECT_EQ(data->set_MinHp(-50), 350);  // raises the HP, not counted as damage taken
    EXPECT_EQ(data->m_nTotalDmg, 620);

    // The skill preview counts the damage and keeps the HP.
    BattleManager::instance().battleState = BattleState::UIBattle;
    // The HP stays at the 350 of the step before, while the total goes from 620 to 720.
    EXPECT_EQ(data->set_MinHp(100), 350);
    EXPECT_EQ(data->m_nTotalDmg, 720);
    // BattleManager is shared by the whole run, so the state is put back before the healing steps
    // and for later tests.
    BattleManager::instance().battleState = BattleState::Battle;

    data->m_nCurrentHp = 800;
    // Healing stops at the maximum, and the total takes what was really restored: 800 + 500 ends
    // at 1000, so 200 is counted and 300 is lost.
    EXPECT_EQ(data->set_AddHp(500), 1000);
    EXPECT_EQ(data->TotalHeal, 200);
    // Healing by nothing at full HP returns the current HP and adds nothing, so the total further
    // down is 200 + 50 = 250.
    EXPECT_EQ(data->set_AddHp(0), 1000);
    data->m_nCurrentHp = 100;
    EXPECT_EQ(data->set_AddHp(50), 150);
    EXPECT_EQ(data->TotalHeal, 250);

    // A summon heals without counting.
    ComponentController* summon = MakeUnit(MakeRecord(), {}, {.owner = UNIT_OWNER::SummonUnit});
    DataComponent* sd = Data(summon);
    sd->m_nMaxHp = 1000;
    sd->m_nCurrentHp = 800;
    // The same heal as above, with the same cap; the owner kind changes the counter and not the
    // HP.
    EXPECT_EQ(sd->set_AddHp(500), 1000);
    EXPECT_EQ(sd->TotalHeal, 0);

    ASSERT_NE(UIManager::instance().GameUiCont(), nullptr);
    data->set_Hp(-7);  // stored as given, gauge refreshed
    EXPECT_EQ(unit->get_UnitHpInt(), -7);
    // A single entry, although the HP was changed many times above: set_MinHp and set_AddHp do not
    // show the HP themselves, so their callers cannot count on a refresh.
    EXPECT_EQ(HudHp(unit), std::vector<int32_t>{-7});
}

TEST_F(DataComponentTest, RoundResetKeepsEverythingButTheRoundCounters) {
    ComponentController* unit = MakeUnit(MakeRecord());
    DataComponent* data = Data(unit);
    data->set_AddAtkCnt(3);
    // Damage comes before the heal because a unit at full HP has nothing to restore, and the 40
    // would then not be counted.
    data->set_MinHp(100);
    data->set_AddHp(40);
    data->set_AddDamageMeter(555);
    unit->reset_InGameUnitData(StatType::AD, 999.f);
    // Read after all the changes, so it holds the damaged value; a round reset that refilled the
    // HP would fail the comparison.
    const int32_t hp = unit->get_UnitHpInt();
    data->InitRound();
    // The attack count goes back to its starting 1, not to 0.
    EXPECT_EQ(unit->get_UnitData(StatType::AtkCount), 1.f);
    EXPECT_EQ(unit->get_UnitData(StatType::TotalDmg), 0.f);
    EXPECT_EQ(unit->get_UnitHpInt(), hp);
    EXPECT_EQ(data->TotalHeal, 40);
    EXPECT_EQ(data->damageMeter(), 555);
    // An overwritten stat survives the round, so a buff still running is not lost; InitRound is no
    // way to undo one.
    EXPECT_EQ(unit->get_UnitData(StatType::AD), 999.f);
}

TEST_F(DataComponentTest, DropsAreTakenOnce) {
    UnitData* record = MakeRecord(128);
    record->m_DropItemDataList.emplace_back(MoneyType::Gold, 0, 30, -1);
    record->m_DropItemDataList.emplace_back(MoneyType::EtcIt, 7, 2, -1);
    ComponentController* unit = MakeUnit(record, {}, {.team = TeamType::Monster});
    // The first call moves the drops out of the record itself, in their order. Whoever needs them
    // must keep the returned list, since a second call finds nothing.
    const std::vector<GetItemData> first = Data(unit)->get_DropItem();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].itemIconType(), MoneyType::Gold);
    EXPECT_EQ(first[0].itemCount(), 30);
    EXPECT_EQ(first[1].itemID(), 7);
    EXPECT_TRUE(Data(unit)->get_DropItem().empty());
    EXPECT_TRUE(record->dropItemDataList().empty());
}

TEST_F(DataComponentTest, GuildRaidBossHpGoesIntoTheRecordToo) {
    UnitData* record = MakeRecord(640);
    ComponentController* boss = MakeUnit(record, {}, {.team = TeamType::Monster, .raidBoss = true});
    // The maximum comes first, then the current HP. Unlike reset_InGameUnitData, which leaves the
    // record alone, this writes the maximum into it.
    Data(boss)->set_GuildRaidBossData(1100000000, 900000000);
    EXPECT_EQ(record->maxHp(), 1100000000);
    // Floats above 2^30 are 128 apart. This maximum is a multiple of 128, so it passes through the
    // float read without loss.
    EXPECT_EQ(boss->get_UnitData(StatType::MaxHp), 1100000000.f);
    EXPECT_EQ(boss->get_UnitHpInt(), 900000000);
}

TEST_F(DataComponentTest, PvpHpPacketsApplyOnlyANewTotal) {
    ASSERT_NE(UIManager::instance().GameUiCont(), nullptr);
    ComponentController* unit = MakeUnit(MakeRecord());
    DataComponent* data = Data(unit);
    data->m_nCurrentHp = 500;
    // gaugeRefreshes is a running count over the steps so far, and deaths says whether the unit is
    // dead after the step.
    struct Step {
        int32_t hp, totalDmg;
        int32_t expectHp;
        size_t gaugeRefreshes;
        int deaths;
    };
    // The total damage tells a new packet from a repeated one. The steps build on each other: 250
    // HP is ignored because the step before already brought total 200, although the HP itself
    // would be new.
    const Step steps[] = {
        {400, 0, 500, 0, 0},     // the previous total (0): ignored although the HP differs
        {500, 100, 500, 0, 0},   // a new total with the HP it already has: only the total is taken
        {300, 200, 300, 1, 0},   // applied and shown
        {250, 200, 300, 1, 0},   // same total again: ignored
        {0, 500, 0, 2, 1},       // a packet that kills
        {-20, 600, -20, 3, 1},   // already dead: no second death
    };
    for (const Step& s : steps) {
        data->ReceivePvpHpData(PvpEnemyInfoPacket{1, s.hp, s.totalDmg});
        EXPECT_EQ(unit->get_UnitHpInt(), s.expectHp) << s.totalDmg;
        // Holds for the ignored packets too, since they carry the total that is already stored.
        EXPECT_EQ(data->m_nPvpTotalDmg, s.totalDmg);
        EXPECT_EQ(HudHp(unit).size(), s.gaugeRefreshes) << s.totalDmg;
        EXPECT_EQ(unit->get_AIState() == AIState::DIE, s.deaths == 1) << s.totalDmg;
    }
}

TEST_F(DataComponentTest, RaidPacketsSetTheHp) {
    ASSERT_NE(UIManager::instance().GameUiCont(), nullptr);
    ComponentController* unit = MakeUnit(MakeRecord());
    RaidPacketData hero;
    hero.m_nCurrentHp = 321;
    Data(unit)->ReceiveRaidData(hero);
    EXPECT_EQ(unit->get_UnitHpInt(), 321);
    RaidBossPacket boss;
    boss.Hp = 0;
    Data(unit)->ReceiveRaidBossData(boss);
    EXPECT_EQ(unit->get_UnitHpInt(), 0);
    // Both kinds of packet show the HP they set, one entry each, 0 included.
    EXPECT_EQ(HudHp(unit), (std::vector<int32_t>{321, 0}));
    EXPECT_NE(unit->get_AIState(), AIState::DIE);  // the raid's packets do not kill here
}

TEST_F(DataComponentTest, SubDamageSnapshotTakesTheAttackersCurrentStats) {
    ComponentController* unit = MakeUnit(MakeRecord());
    // Every value is overwritten after the setup, so a snapshot taken from the record instead of
    // the current battle values would not match.
    unit->reset_InGameUnitData(StatType::ReduceAdDefence, 300.f);
    unit->reset_InGameUnitData(StatType::ReduceApDefence, 900.f);
    unit->reset_InGameUnitData(StatType::AdAvoidPer, 11.f);
    unit->reset_InGameUnitData(StatType::ApAvoidPer, 12.f);
    unit->reset_InGameUnitData(StatType::CriPer, 13.f);
    std::shared_ptr<SubDamageData> sub = Data(unit)->get_SubDamageData();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->reduceAdDefence, 300.f);
    EXPECT_EQ(sub->reduceApDefence, 900.f);
    // The fractions belong to the overwritten reductions, 300 and 900, and must have been
    // recomputed with them.
    EXPECT_FLOAT_EQ(sub->reduceAdDefencePer, 0.25f);
    EXPECT_FLOAT_EQ(sub->reduceApDefencePer, 0.375f);
    EXPECT_EQ(sub->adAvoidPer, 11.f);
    EXPECT_EQ(sub->apAvoidPer, 12.f);
    EXPECT_EQ(sub->criPer, 13.f);
    // sub still holds the first snapshot, so the second cannot reuse its address and differing
    // pointers do mean two objects.
    EXPECT_NE(Data(unit)->get_SubDamageData(), sub);  // a fresh one each time
}

}  // namespace
