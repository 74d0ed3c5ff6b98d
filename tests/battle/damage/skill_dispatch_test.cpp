// The effect dispatch over hand-built units: every command kind and the operation it reaches (read
// from the entry points' call records, the pipeline, the state words and the heal), the life gate, the dodge and hit checks
// and the amounts worked out from a reference unit.
#include "HitFixture.h"

#include <set>

#include "battle/skills/UnitSkillCmdData.h"
#include "battle/skills/UnitSkillData.h"
#include "battle/units/UnitEventHandler.h"
#include "data/DefineClass.h"
#include "test_support/SkillUnits.h"

namespace {

using C = SkillCommandType;

// A receiver's side as the caster sees it. Enemy and Ally lead to a newly built unit, while Self
// means the shared caster, with whatever HP and calls it already carries.
enum class Who { Enemy, Ally, Self };

// Fixture that sends one skill command at one unit and turns the outcome into words. Row stores
// the skill row, Receiver supplies the unit, Cmd wraps a single line over the row and
// eventDelegate delivers it. Seen then reads HP, state texts, recorded calls and queued components
// back as a list. The row has to be stored before Cmd runs, because building a command works out
// its amounts from the row.
class SkillDispatchTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        caster = MakeUnit({TeamType::Hero});
        Stat(caster, StatType::AdAvoidPer, 1000.f);  // the caster's hits are never avoided
        // Half HP leaves room for a vamp's heal to show as a rise.
        Stat(caster, StatType::Hp, 500.f);
    }

    // A skill row of the command: 100 fixed AD, values 7, 2, 3; level 5 of 5.
    SkillTableData& Row(int32_t id, C cmd, int32_t skillDamage = 100, SkillDamageType flags = SkillDamageType::ADFixed,
                        std::array<float, 3> values = {7.f, 2.f, 3.f}) {
        // Starting from a blank row means a second call with the same id leaves nothing behind
        // from the first.
        SkillTableData row = SkillUnits::BlankRow(id);
        row.skillDamage = skillDamage;
        row.damageType = flags;
        row.cmdType = cmd;
        row.aValues = values;
        row.maxSkillLv = 5;
        // The reference is to the stored row, so a test can still change its target before the
        // command is made. Use it at once: rows added later can move the store.
        return TableDataManager::instance().Dic_SkillTable.set(id, row);
    }

    // A receiver at half HP with a knock-back component, on the given side.
    ComponentController* Receiver(Who who) {
        // No unit is built here, so the caster keeps its own HP and gets no knock-back component.
        // Tests that read it must reset it themselves.
        if (who == Who::Self) return caster;
        // The caster is on the Hero team, so Hero makes an ally and Monster an enemy.
        ComponentController* u = MakeUnit({who == Who::Enemy ? TeamType::Monster : TeamType::Hero});
        Stat(u, StatType::Hp, 500.f);
        Stat(u, StatType::CriPer, 1000.f);  // no critical hits
        // Pushes are read from this component's knockBacks list. Without the component Seen could
        // not report a push.
        u->add_Component(ComponentType::KnockBackComponent, std::make_unique<KnockBackComponent>(u));
        return u;
    }

    // A command of the caster's side over one line of the row.
    std::unique_ptr<UnitSkillCmdData> Cmd(int32_t rowId, ComponentController* by = nullptr, bool hero = true) {
        // Level 5 equals the row's maxSkillLv, which gives the line its full hit rating of 100. A
        // receiver at or below that level is hit without a roll.
        lines = std::make_shared<UnitSkillDataList>(std::initializer_list<UnitSkillData>{UnitSkillData(rowId, 5)});
        // A null unit falls back to the fixture's caster, so this helper cannot build a command
        // without one.
        auto cmd = std::make_unique<UnitSkillCmdData>(by ? by : caster, lines, nullptr, false, false, 0);
        cmd->m_bHeroSkill = hero;
        return cmd;
    }

    // The damage shield waiting in the unit's change list, none when no shield was given.
    static const DamageShildComponent* QueuedShield(const ComponentController* u) {
        // A new shield first waits in the change list as an Add record, so it has to be looked up
        // there before the unit's next Update. The first matching record wins.
        for (const ComponentChangeClass& rec : *u->comChangeList)
            if (rec.changeType == ComponentChangeType::Add && rec.componentType == ComponentType::DamageShildComponent)
                return dynamic_cast<const DamageShildComponent*>(rec.owned.get());
        return nullptr;
    }

    // What reached the unit, as words: state texts, HP moves, stand-in calls, shields, pushes, new
    // components, main-skill runs, cool-time changes.
    std::vector<std::string> Seen(ComponentController* t, int32_t hpBefore, int32_t casterHpBefore) {
        // The words come out in the order of the checks below, not in the order things happened.
        // Expected strings must follow it: texts, HP, calls, shields, push, then components.
        std::vector<std::string> out;
        // Texts are not filtered by unit, so the recorder has to be cleared before a delivery if
        // earlier texts must not count.
        for (const auto& s : shown.of(PresenterRecorder::Kind::StateText)) out.push_back("text" + std::to_string(s.value));
        // HP is compared as a net change, so at most one of dmg and heal can appear. A line that
        // both hurts and heals shows just the larger effect.
        if (Hp(t) < hpBefore) out.push_back("dmg");
        if (Hp(t) > hpBefore) out.push_back("heal");
        // When the caster is itself the receiver, its rise is already reported as heal, and this
        // guard keeps it from being listed twice.
        if (t != caster && Hp(caster) > casterHpBefore) out.push_back("casterHeal");
        for (const auto& c : t->statusCalls()) out.push_back(c.op);
        // This must stay ahead of the Update below, which takes queued components out of the list
        // that QueuedShield searches.
        if (QueuedShield(t)) out.push_back("shield");
        if (t != caster && QueuedShield(caster)) out.push_back("casterShield");
        if (auto* push = t->get_Component<KnockBackComponent>(ComponentType::KnockBackComponent); push && !push->knockBacks.empty())
            out.push_back("push");
        t->Update();  // queued components join
        // These two components have no word among the status calls, so their presence after the
        // Update is the evidence that the command arrived.
        if (t->check_Component(ComponentType::BloodShieldComponent)) out.push_back("blood");
        if (t->check_Component(ComponentType::EnemyKillGiantComponet)) out.push_back("giant");
        if (!t->standInCalls().mainSkills.empty()) out.push_back("mainSkill");
        // 7 is the first value of the default row, which ties the change to this command. Either
        // sign is accepted, so the word does not tell a shortened cool time from a lengthened one.
        for (float v : t->standInCalls().skillCoolTime)
            if (v == 7.f || v == -7.f) out.push_back("cool");
        return out;
    }

    // Runs one default row of the given kind from start to finish under row id 500. The recorder
    // is cleared and both HP values are taken after the unit and command exist, so building them
    // leaves no trace in the words.
    std::vector<std::string> Deliver(C cmdType, Who who, EventLimitType limit = EventLimitType::None) {
        Row(500, cmdType);
        ComponentController* t = Receiver(who);
        auto cmd = Cmd(500);
        shown.shown.clear();
        const int32_t before = Hp(t);
        // Kept separately because a vamp line changes the caster's HP as well as the receiver's.
        const int32_t casterBefore = Hp(caster);
        t->eventDelegate(cmd.get(), 0, limit);
        return Seen(t, before, casterBefore);
    }

    // Shared by all deliveries of a test, so calls, queued shields and HP changes pile up on it
    // unless the test resets them.
    ComponentController* caster = nullptr;
    // The lines of the latest command; the next call to Cmd replaces them.
    UnitSkillDataListPtr lines;
};

// Joins the words with single spaces. An empty list gives an empty string, which is how the cases
// write "nothing happened".
std::string Words(const std::vector<std::string>& w) {
    std::string s;
    for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
    return s;
}

// Sends each listed kind once to a receiver on a fitting side and compares the full list of words,
// so an extra effect fails just as a missing one does.
TEST_F(SkillDispatchTest, EveryCommandKindReachesItsOperation) {
    // State texts are written as "text" plus the number of the StateTextType, so literals such as
    // "text2" depend on the order of that enum.
    const std::string text = "text";
    const std::string unbeatable = text + std::to_string(int(StateTextType::Unbeatable));
    // One kind, the side that receives it and the words expected in the order Seen produces them.
    struct Case {
        C cmd;
        Who who;
        std::string seen;
    };
    // The default row carries 100 fixed AD, which is why hostile kinds mostly show dmg next to
    // their own operation. An empty string states that the kind leaves no trace Seen can read on
    // this receiver.
    const Case cases[] = {
        {C::Not, Who::Enemy, ""},
        {C::Damage, Who::Enemy, "dmg"},
        {C::Dot_Damage, Who::Enemy, "dmg add_Dot"},  // a damage over time hits at once
        {C::Unbeatable_Gold, Who::Ally, unbeatable + " heal add_Unbeatable set_TextureChange"},
        {C::Damage_Zone, Who::Enemy, "dmg"},
        {C::Damage_Vamp, Who::Enemy, "dmg casterHeal"},
        {C::Buff_Cri, Who::Ally, "add_Buff"},
        {C::Debuff_Cri, Who::Enemy, "dmg add_deBuff"},
        {C::Buff_AtkSpeed, Who::Ally, "add_Buff"},
        {C::Debuff_AtkSpeed, Who::Enemy, "dmg add_deBuff"},
        {C::Buff_Dodge, Who::Ally, "add_Buff"},
        {C::Debuff_Dodge, Who::Enemy, "dmg add_deBuff"},
        {C::Buff_Move, Who::Ally, "add_Buff"},
        {C::Debuff_Move, Who::Enemy, "dmg add_deBuff"},
        {C::Buff_MaxHp, Who::Ally, "add_Buff"},
        {C::Buff_Atk, Who::Ally, "add_Buff"},
        {C::Debuff_Atk, Who::Enemy, "dmg add_deBuff"},
        {C::Buff_Def, Who::Ally, "add_Buff"},
        {C::Debuff_Def, Who::Enemy, "dmg add_deBuff"},
        {C::Stun, Who::Enemy, "dmg set_StunOrAirBone"},
        {C::Silence, Who::Enemy, "text2 dmg add_Silence"},
        {C::Binding, Who::Enemy, "dmg set_Binding"},
        {C::Grab, Who::Enemy, "dmg add_Interrupt"},
        {C::Blind, Who::Enemy, "text1 dmg set_Blind"},
        {C::Slow, Who::Enemy, ""},
        {C::KnockBack, Who::Enemy, "dmg set_KnockBack push"},
        {C::Fear, Who::Enemy, "dmg add_Mez"},
        {C::Push, Who::Enemy, "dmg add_Interrupt"},
        {C::Aggressive, Who::Enemy, "text8 dmg add_Angry"},
        {C::Traite, Who::Enemy, "text6 dmg add_Mez"},
        {C::Gail, Who::Enemy, ""},
        {C::Hax, Who::Enemy, "dmg add_ChangeUnit"},
        {C::AD_Shild, Who::Ally, "shield"},
        {C::AP_Shild, Who::Ally, "shield"},
        {C::AllDmg_Shild, Who::Ally, "shield"},
        {C::Unbeatable_Shild, Who::Ally, unbeatable + " heal add_Unbeatable"},
        {C::AntiMagic_Shild, Who::Ally, "heal add_antiMagicShild"},
        {C::Blood_Shild, Who::Ally, "blood"},
        {C::Heal, Who::Ally, "heal"},
        {C::Dot_Heal, Who::Ally, "add_DotHeal"},
        {C::Revival, Who::Ally, "text15 heal set_SelfRevial"},
        {C::TargetHpPerHeal, Who::Ally, ""},
        {C::PushEndStun, Who::Enemy, "dmg add_Interrupt"},
        {C::Buff_AtkVamp, Who::Ally, "add_Buff"},
        {C::Petrifying, Who::Enemy, "dmg setPetrifying set_TextureChange"},
        {C::GrabStun, Who::Enemy, "dmg add_Interrupt"},
        {C::Copy, Who::Self, "set_CopyUnit"},
        {C::GrabBinding, Who::Enemy, "dmg add_Interrupt"},
        {C::Chain_Damage, Who::Enemy, "dmg"},
        {C::immolation, Who::Ally, "add_Immolation"},
        {C::Zhonya, Who::Enemy, "text8 dmg add_Angry"},
        {C::HpPerDmg, Who::Enemy, "dmg"},
        {C::Change_Pos, Who::Enemy, "dmg set_changePosition"},
        {C::Buff_Dual_AP, Who::Ally, "add_Buff"},
        {C::Buff_Dual_Util, Who::Ally, "add_Buff"},
        {C::Dispel, Who::Enemy, "dmg set_Dispell"},
        {C::Berserk, Who::Ally, "text16 dmg set_Berserk"},
        {C::Recovery_Shild, Who::Ally, "shield"},
        {C::Reduce_CoolTime, Who::Ally, text + std::to_string(int(StateTextType::Reduce_CoolTime)) + " dmg cool"},
        {C::Add_CoolTime, Who::Enemy, text + std::to_string(int(StateTextType::Add_CoolTime)) + " dmg cool"},
        {C::RovuvSatellite, Who::Ally, "add_Satellite"},
        {C::Summon, Who::Ally, "makeSummonUnit"},
        {C::Invisibility, Who::Ally, text + std::to_string(int(StateTextType::Invisibility)) + " add_InvisibleBuff"},
        {C::NorAtkChange, Who::Ally, text + std::to_string(int(StateTextType::NorAtkChange))},
        {C::Totem_Dmg, Who::Enemy, "dmg"},
        {C::Buff_ReduceDef, Who::Ally, "add_Buff"},
        {C::DeBuff_ReduceDef, Who::Enemy, "dmg add_deBuff"},
        {C::Return_Dmg, Who::Ally, "add_returnDamage"},
        {C::Totem_Heal, Who::Ally, "heal"},
        {C::Buff_Dual_AD, Who::Ally, "add_Buff"},
        {C::Passive_SkCool, Who::Ally, ""},
        {C::Overheating, Who::Ally, "add_Buff set_TextureChange"},
        {C::BossShield, Who::Ally, "add_Shild set_TextureChange shield"},
        {C::Totem_debuff, Who::Enemy, "dmg add_deBuff"},
        {C::Airborn, Who::Enemy, "dmg set_StunOrAirBone"},
        {C::Frozen, Who::Enemy, "dmg set_StunOrAirBone"},
        {C::ChainHeal, Who::Ally, "heal"},
        {C::AllDmgAllHeal, Who::Ally, "heal"},
        {C::Summon_Various, Who::Ally, "makeSummonUnit"},
        {C::Clean, Who::Ally, "heal set_CleanUnit"},
        {C::AirbornStun, Who::Enemy, "dmg set_StunOrAirBone"},
        {C::Summon_RaidMap, Who::Ally, "makeSummonUnit"},
        {C::DmgAfterSec, Who::Enemy, "add_TimeBombController"},
        {C::Share_Damage, Who::Ally, "add_ShareShield"},
        {C::Buff_StunUnitAdDmg, Who::Ally, ""},
        {C::Buff_EnemyKillApUp, Who::Ally, "giant"},
        {C::Totem_Clean, Who::Ally, "heal set_CleanUnit"},
        {C::Debuff_Dual, Who::Enemy, "dmg add_deBuff"},
        {C::Debuff_AtkMoveSpd, Who::Enemy, "dmg add_deBuff"},
        {C::buff_ReduceDmg, Who::Ally, "add_Buff"},
        {C::Aggressive_ReduceDmg, Who::Ally, "add_Buff"},
        {C::Death, Who::Enemy, ""},
        {C::Tombstone, Who::Enemy, ""},
        {C::MonSelect, Who::Enemy, ""},
        {C::Meteor, Who::Enemy, ""},
        {C::MultiLaser, Who::Enemy, ""},
        {C::TimeBomb, Who::Enemy, ""},
        {C::RotateLaser, Who::Enemy, ""},
        {C::Aggressive_AllDmgShild, Who::Ally, "add_Shild shield"},
        {C::Asura_Shild, Who::Ally, unbeatable + " add_Unbeatable set_TextureChange"},
        {C::Buff_AtkSpdVamp, Who::Ally, ""},
        {C::Jangsi, Who::Enemy, "dmg add_ChangeUnit"},
        {C::Pass_MaxHpSkCool, Who::Ally, ""},
        {C::Debuff_DefAll, Who::Enemy, "dmg add_deBuff"},
        {C::Suicide_AddCool, Who::Enemy, "dmg"},
        {C::Aggressive_Unbeatable_Shild, Who::Ally, unbeatable + " add_Unbeatable"},
        {C::SwampMon_Attache, Who::Enemy, "dmg set_AttacheMon"},
        {C::Swamp, Who::Enemy, "dmg add_deBuff"},
        {C::DotHeal_AtkSpeed, Who::Ally, "add_DotHeal add_Buff"},
        {C::Buff_Atk_ReduceDmg, Who::Ally, "add_Buff"},
        {C::GrabSilence, Who::Enemy, "text2 dmg add_Silence add_Interrupt"},
        {C::Buff_Move_ReduceDmg, Who::Ally, "add_Buff"},
        // The line's heal lands after the buff has worked the maximum HP out again from the
        // fixture record, which has none: the HP ends below where it was.
        {C::Buff_AntiMagicShield_MaxHpUp, Who::Ally, "dmg add_Buff add_antiMagicShild"},
        {C::DotBleeding_DamageVamp, Who::Enemy, "dmg casterHeal add_Dot"},
        {C::Buff_BleedingAddReduceDef, Who::Ally, ""},
        {C::Dispel_Stun, Who::Enemy, "dmg set_Dispell set_StunOrAirBone"},
        {C::Buff_AntiMagicShield_buff_ReduceDmg, Who::Ally, ""},
        {C::Incapacitation_DeBuff_Def_Buff_Cutoff, Who::Ally, ""},
        {C::Buff_AtkSpeed_Max, Who::Ally, ""},
        {C::Buff_Ad_Atk_Max, Who::Ally, ""},
        {C::DamageAndDot, Who::Enemy, "dmg add_DamageAndDot"},
        {C::BurnExplosion, Who::Ally, ""},
        {C::Buff_Atk_Unbeatable_Shild, Who::Ally, unbeatable + " add_Unbeatable add_Buff"},
        {C::Frozen_Removeshield, Who::Enemy, "dmg set_RemoveShield set_StunOrAirBone"},
        {C::Aura, Who::Ally, ""},
        {C::LR_KnockBack_DamageAndDot, Who::Enemy, "dmg add_DamageAndDot push"},
        {C::RemoveShield, Who::Enemy, "dmg set_RemoveShield"},
        {C::Debuff_IncreaseHitDamage, Who::Enemy, "dmg add_deBuff"},
        {C::Passive_IncreaseHitDamage, Who::Ally, ""},
        {C::Zedo_Damage, Who::Enemy, "dmg"},
        {C::GrabKnockBack, Who::Enemy, "dmg add_Interrupt"},
        {C::ReplaceDamage, Who::Ally, "set_InGameMyAuraData"},
        {C::Passive_MezReduceDmgBuff, Who::Ally, ""},
        {C::Summon_Time, Who::Ally, "makeSummonUnit"},
        {C::Tei_Dash, Who::Enemy, "dmg push"},
        {C::ShildTogether, Who::Ally, "shield casterShield"},
        {C::Incapacitation_Buff_Cutoff, Who::Ally, ""},
        {C::All_Dodge, Who::Ally, "add_AllDodge"},
        {C::UseNowHp, Who::Enemy, "dmg"},
        {C::ChargeMagicDmg, Who::Enemy, "dmg"},
        {C::Max, Who::Enemy, ""},
    };
    // Every kind once.
    std::set<int> kinds;
    // Inserting into a set drops repeats, so its size is the number of different kinds listed.
    for (const Case& c : cases) kinds.insert(int(c.cmd));
    // Both counts are needed. With 141 rows and one kind repeated the set holds 140; with 142 rows
    // and one repeated the set still holds 141 and the array size gives it away. The number is a
    // literal, so a new kind needs a new row and both literals raised.
    EXPECT_EQ(kinds.size(), 141u);
    EXPECT_EQ(std::size(cases), 141u);
    for (const Case& c : cases) {
        // Receivers are new for each case but the caster is not. A shield queued on it by
        // ShildTogether would stay there, since Seen updates just the receiver, and later cases
        // would report casterShield.
        caster->clearStatusCalls();
        caster->comChangeList->clear();
        // Puts back what earlier vamp lines healed, so that the next one starts with the same
        // room.
        Stat(caster, StatType::Hp, 500.f);
        // The kind's number is printed on failure, as the words alone do not say which row broke.
        EXPECT_EQ(Words(Deliver(c.cmd, c.who)), c.seen) << int(c.cmd);
    }
}

// Checks the life gate from both sides: a unit at 0 HP, and a unit with HP whose AI state says it
// is out of the fight.
TEST_F(SkillDispatchTest, AFallenUnitTakesOnlyRevivalsAndSummons) {
    // The receiver is an ally throughout, so the kind alone decides whether a line gets through.
    // Summon passes while Summon_Time does not.
    struct Case {
        C cmd;
        std::string seen;
    };
    // A revival of at least 1 % raises the fallen unit at once: its text and its HP.
    const Case cases[] = {{C::Revival, "text15 heal set_SelfRevial"}, {C::Summon, "makeSummonUnit"}, {C::Summon_Time, ""},
                          {C::Heal, ""},                  {C::Damage, ""},               {C::Buff_Atk, ""}};
    for (const Case& c : cases) {
        Row(501, c.cmd);
        ComponentController* t = Receiver(Who::Ally);
        // Receiver hands the unit over at 500 HP, so it has to be brought down before the command
        // is delivered.
        Stat(t, StatType::Hp, 0.f);
        auto cmd = Cmd(501);
        shown.shown.clear();
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        // The HP before is 0, so any HP gained reads as heal. The caster's HP is read after the
        // delivery, which means casterHeal cannot appear here.
        EXPECT_EQ(Words(Seen(t, 0, Hp(caster))), c.seen) << int(c.cmd);
    }
    // Alive by HP but out of the fight (a tombstone): nothing at all.
    Row(502, C::Revival);
    // This unit keeps its 500 HP. Revival is used because it was let through at 0 HP above, so its
    // silence here must come from the AI state.
    ComponentController* t = Receiver(Who::Ally);
    t->aiComponent()->m_aiState = AIState::TombStone;
    auto cmd = Cmd(502);
    t->eventDelegate(cmd.get(), 0, EventLimitType::None);
    EXPECT_TRUE(t->statusCalls().empty());
}

// Covers the ways a hostile line can fail to land: the receiver's own crowd-control type, the
// level roll, and the boss and tower rules. The last group drops the effect without a Resist text.
TEST_F(SkillDispatchTest, AResistedHostileLineShowsResistAndStillDealsItsDamage) {
    const int resist = int(StateTextType::Resist);
    // The receiver's traits and the words they should lead to. Level 0 lies below the line's
    // rating of 100 and lands without a roll; level 200 lies beyond the gap table and misses
    // without one.
    struct Case {
        const char* name;
        C cmd;
        AICCType cc;
        MonGroupType group;
        bool raidBoss, tower;
        int32_t level;  // the receiver's hero level: 200 fails every open roll
        std::string seen;
    };
    // AngryBlind blocks both blind and taunt, whereas Stun blocks a stun but lets a blind land. A
    // slow that lands leaves no words, yet one that misses deals its 100 damage. Dispel reaches
    // the server world boss even at level 200, so it does not depend on the level roll.
    const Case cases[] = {
        {"blind on an angry-blind unit", C::Blind, AICCType::AngryBlind, MonGroupType::Normal, false, false, 0,
         "text" + std::to_string(resist) + " dmg"},
        {"taunt on an angry-blind unit", C::Aggressive, AICCType::AngryBlind, MonGroupType::Normal, false, false, 0,
         "text" + std::to_string(resist) + " dmg"},
        {"stun on a stun-proof unit", C::Stun, AICCType::Stun, MonGroupType::Normal, false, false, 0,
         "text" + std::to_string(resist) + " dmg"},
        {"blind on a stun-proof unit", C::Blind, AICCType::Stun, MonGroupType::Normal, false, false, 0,
         "text1 dmg set_Blind"},
        {"slow that lands", C::Slow, AICCType::None, MonGroupType::Normal, false, false, 0, ""},
        {"slow that misses", C::Slow, AICCType::None, MonGroupType::Normal, false, false, 200,
         "text" + std::to_string(resist) + " dmg"},
        {"damage never rolls", C::Damage, AICCType::None, MonGroupType::Normal, false, false, 200, "dmg"},
        {"dispel on the server world boss", C::Dispel, AICCType::None, MonGroupType::ServerWorldBoss, true, false, 200,
         "dmg set_Dispell"},
        {"dispel on a raid boss", C::Dispel, AICCType::None, MonGroupType::Normal, true, false, 0, "dmg"},
        {"dispel on a tower", C::Dispel, AICCType::None, MonGroupType::Normal, false, true, 0, "dmg"},
        {"stun on a raid boss", C::Stun, AICCType::None, MonGroupType::Normal, true, false, 0, "dmg"},
    };
    for (const Case& c : cases) {
        Row(503, c.cmd);
        ComponentController* t = Receiver(Who::Enemy);
        // The traits are written to the unit after it is built and before the delivery, since the
        // checks read them when the command arrives.
        Table(t)->aiCCType = c.cc;
        Table(t)->monGroupType = c.group;
        t->m_bRaidBossUnit = c.raidBoss;
        t->m_bTowerUnit = c.tower;
        // The last record belongs to the unit made last. Building another unit between Receiver
        // and this line would give the level to the wrong one.
        records.back()->m_nLevel = c.level;
        auto cmd = Cmd(503);
        shown.shown.clear();
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        // 500 is the HP that Receiver sets, so a hit of 100 leaves 400 and reads as dmg.
        EXPECT_EQ(Words(Seen(t, 500, Hp(caster))), c.seen) << c.name;
    }
}

// Both states are checked before anything else in a hostile line, but they are not equally strict:
// unbeatable makes exceptions for some kinds.
TEST_F(SkillDispatchTest, AllDodgeAndUnbeatableStopHostileLinesFirst) {
    Row(504, C::Stun);
    ComponentController* dodger = Receiver(Who::Enemy);
    dodger->add_Component(ComponentType::AllDodgeComponent,
                          std::make_unique<RecordingComponent>(dodger, ComponentType::AllDodgeComponent));
    auto cmd = Cmd(504);
    dodger->eventDelegate(cmd.get(), 0, EventLimitType::None);
    // The Avoid text stands alone, without dmg, so the line stopped before its damage as well as
    // before the stun.
    EXPECT_EQ(Words(Seen(dodger, 500, Hp(caster))), "text" + std::to_string(int(StateTextType::Avoid)));

    // A dispellable unbeatable state stops a stun but lets a dispel and a shield removal through.
    for (const auto& [kind, lands] : {std::pair{C::Stun, false}, {C::Dispel, true}, {C::RemoveShield, true}}) {
        Row(505, kind);
        ComponentController* t = Receiver(Who::Enemy);
        // The component is attached directly and not by a command, so the receiver's call list is
        // still empty when the line arrives.
        t->add_Component(ComponentType::UnbeatableComponent,
                         std::make_unique<UnbeatableShildComponent>(t, C::Unbeatable_Shild, 5.f));
        auto use = Cmd(505);
        t->eventDelegate(use.get(), 0, EventLimitType::None);
        // Asks just whether some operation was recorded. Texts and HP are left out of this check.
        EXPECT_EQ(!t->statusCalls().empty(), lands) << int(kind);
    }
}

// The same command kind does different things depending on whether the receiver is an enemy, an
// ally or the caster itself.
TEST_F(SkillDispatchTest, TauntLinesSideAndCaster) {
    Row(506, C::Zhonya);
    struct Case {
        Who who;
        std::string seen;
    };
    // An enemy is taunted, an ally is left alone and the caster changes its texture.
    for (const Case& c : {Case{Who::Enemy, "text8 add_Angry"}, Case{Who::Ally, ""}, Case{Who::Self, "set_TextureChange"}}) {
        // For Self the calls are read from the caster, so those of an earlier case must be gone.
        caster->clearStatusCalls();
        shown.shown.clear();
        ComponentController* t = Receiver(c.who);
        auto cmd = Cmd(506);
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        // Both HP values are read after the delivery, so dmg and heal cannot appear. That is why
        // the enemy's words lack the dmg which the same kind shows in the full dispatch table.
        EXPECT_EQ(Words(Seen(t, Hp(t), Hp(caster))), c.seen) << int(c.who);
        // The taunt has to name the caster, as that is the unit the receiver is made angry at.
        if (c.who == Who::Enemy) { EXPECT_EQ(t->statusCalls()[0].other, caster); }
    }
    // The bomb unit of its own side runs its main skill; anything else on that side nothing.
    Row(507, C::Zedo_Damage);
    ComponentController* bomb = Receiver(Who::Ally);
    ComponentController* other = Receiver(Who::Ally);
    // The bomb is recognised by its table id alone; in other respects the two allies are built
    // alike.
    Table(bomb)->tableID = DefineClass::ZEDO_BOOM_ID;
    auto cmd = Cmd(507);
    bomb->eventDelegate(cmd.get(), 0, EventLimitType::None);
    // The same command goes to both units, so the difference in outcome comes from the receiver.
    other->eventDelegate(cmd.get(), 0, EventLimitType::None);
    // Exactly one run, recorded with the value false.
    EXPECT_EQ(bomb->standInCalls().mainSkills, (std::vector<bool>{false}));
    EXPECT_TRUE(other->standInCalls().mainSkills.empty());
    // The row's 100 AD must not hurt a unit on the caster's own side.
    EXPECT_EQ(Hp(other), 500);
}

// The amount falls by a tenth of the full heal per bounce, not by a tenth of what is left: 3
// bounces give 1000 × (1 − 0.3) = 700, where compounding would give 729.
TEST_F(SkillDispatchTest, ChainHealLosesATenthPerBounce) {
    Row(508, C::ChainHeal, 1000);
    struct Case {
        int32_t bounces, healed;
    };
    for (const Case& c : {Case{0, 1000}, Case{3, 700}, Case{1, 900}}) {
        ComponentController* t = Receiver(Who::Ally);
        // A heal of 1000 on top of 500 HP needs a higher maximum than the receiver starts with, or
        // the cap would hide the amount.
        Stat(t, StatType::MaxHp, 5000.f);
        auto cmd = Cmd(508);
        // The count belongs to the command, so a new command is made for each case and starts
        // fresh.
        cmd->set_boundCount(c.bounces);
        const int32_t before = Hp(t);
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        EXPECT_EQ(Hp(t) - before, c.healed) << c.bounces;
    }
}

// The limit splits a combined line into its direct hit and its damage over time. The push of the
// LR kind belongs to neither half and happens under both limits.
TEST_F(SkillDispatchTest, DamageAndDotObeysTheEventLimit) {
    struct Case {
        C cmd;
        EventLimitType limit;
        std::string seen;
    };
    const Case cases[] = {
        {C::DamageAndDot, EventLimitType::None, "dmg add_DamageAndDot"},
        {C::DamageAndDot, EventLimitType::OnlyDamage, "dmg"},
        {C::DamageAndDot, EventLimitType::OnlyDot, "add_DamageAndDot"},
        {C::LR_KnockBack_DamageAndDot, EventLimitType::OnlyDamage, "dmg push"},
        {C::LR_KnockBack_DamageAndDot, EventLimitType::OnlyDot, "add_DamageAndDot push"},
    };
    // The row stays the same throughout, so the differences come from the limit and the kind.
    for (const Case& c : cases) EXPECT_EQ(Words(Deliver(c.cmd, Who::Enemy, c.limit)), c.seen) << int(c.limit);
}

// Shows whose maximum HP a percentage refers to. The caster has 2000, its target 4000 and the
// receiver 10000, so each possible reference gives a different amount.
TEST_F(SkillDispatchTest, MaxHpShieldsAndHealsAreSizedFromTheirReferenceUnit) {
    Stat(caster, StatType::MaxHp, 2000.f);
    ComponentController* aimed = MakeUnit({TeamType::Monster});
    Stat(aimed, StatType::MaxHp, 4000.f);
    // With CurrentTarget as the condition, this field decides which unit the EnemyTeam cases
    // measure.
    caster->aiComponent()->m_targetUnitCon = aimed;
    // 10 % of 2000 and 4000 gives shields of 200 and 400; 15 % gives heals of 300 and 600. Sizing
    // from the receiver would give 1000 and 1500 instead.
    struct Case {
        C cmd;
        SkillTarget target;
        int32_t amount;
    };
    // Value 0 (10 %) sizes a shield, the power (15 %) a heal; MyTeam refers to the caster, any
    // other target to the caster's current target.
    const Case cases[] = {{C::AllDmg_Shild, SkillTarget::MyTeam, 200},
                          {C::AllDmg_Shild, SkillTarget::EnemyTeam, 400},
                          {C::Heal, SkillTarget::MyTeam, 300},
                          {C::Heal, SkillTarget::EnemyTeam, 600}};
    for (const Case& c : cases) {
        // The target fields are changed through the stored row, which has to happen before Cmd
        // builds the command from it.
        SkillTableData& row = Row(509, c.cmd, 15, SkillDamageType::TargetMaxHpPer, {10.f, 0.f, 0.f});
        row.target = c.target;
        row.targetCondi = SkillTargetCondi::CurrentTarget;
        ComponentController* t = Receiver(Who::Ally);
        // Starting at 100 of 10000 HP keeps the largest heal, 600, well clear of the cap.
        Stat(t, StatType::Hp, 100.f);
        Stat(t, StatType::MaxHp, 10000.f);
        auto cmd = Cmd(509);
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        if (c.cmd == C::Heal) {
            EXPECT_EQ(Hp(t) - 100, c.amount) << int(c.target);
        } else {
            const DamageShildComponent* shield = QueuedShield(t);
            // Stops here if no shield was queued, since the next line reads through the pointer.
            ASSERT_NE(shield, nullptr);
            EXPECT_EQ(shield->amountOf(C::AllDmg_Shild), c.amount) << int(c.target);
        }
    }
}

// Checks the direction handed to a knock-back and the dash's different treatment of its target and
// of bystanders.
TEST_F(SkillDispatchTest, KnockBackAndDashDirections) {
    // The caster at the origin facing +z; the receiver to its right front.
    ComponentController* t = Receiver(Who::Enemy);
    // The line from the caster to (10, 0, 10) has length 14.14, so its unit direction is (0.7071,
    // 0, 0.7071). Straight ahead is +z, and a receiver on the right goes to +x when pushed
    // sideways.
    t->set_Pos({10.f, 0.f, 10.f});
    for (const auto& [sideways, expect] :
         {std::pair{0.f, eng::Vector3(0.70710677f, 0.f, 0.70710677f)}, {1.f, eng::Vector3(1.f, 0.f, 0.f)}}) {
        // The third value picks the direction: 0 pushes away from the caster, 1 pushes to the side
        // the receiver stands on.
        Row(510, C::KnockBack, 100, SkillDamageType::ADFixed, {0.f, 0.f, sideways});
        // The receiver is reused, so the old call has to go for the count of 1 and index 0 to
        // refer to this delivery.
        t->clearStatusCalls();
        auto cmd = Cmd(510);
        t->eventDelegate(cmd.get(), 0, EventLimitType::None);
        ASSERT_EQ(t->statusCalls().size(), 1u);
        const eng::Vector3 d = t->statusCalls()[0].dir;
        EXPECT_NEAR(d.x, expect.x, 1e-4f) << sideways;
        EXPECT_NEAR(d.z, expect.z, 1e-4f) << sideways;
    }
    // The dash hits its own target whole, away from the caster; anyone else at half, sideways.
    Row(511, C::Tei_Dash);
    ComponentController* other = Receiver(Who::Enemy);
    // Mirrored to the left front, so a sideways push must go the opposite way from the one seen
    // above.
    other->set_Pos({-10.f, 0.f, 10.f});
    // The dash compares its receiver with the caster's current target, which makes t the main
    // victim and leaves other a bystander.
    caster->aiComponent()->m_targetUnitCon = t;
    Stat(t, StatType::Hp, 500.f);  // the knock-back lines above hit it too
    for (ComponentController* u : {t, other}) {
        auto cmd = Cmd(511);
        u->eventDelegate(cmd.get(), 0, EventLimitType::None);
    }
    // The row deals 100: the target loses all of it and the bystander half, 50.
    EXPECT_EQ(500 - Hp(t), 100);
    EXPECT_EQ(500 - Hp(other), 50);
    const eng::Vector3 away = t->get_Component<KnockBackComponent>(ComponentType::KnockBackComponent)->knockBacks.at(0);
    // This unit has been hit by the dash alone, so its first entry is the dash's push.
    const eng::Vector3 side = other->get_Component<KnockBackComponent>(ComponentType::KnockBackComponent)->knockBacks.at(0);
    EXPECT_NEAR(away.x, 0.70710677f, 1e-4f);
    EXPECT_NEAR(side.x, -1.f, 1e-4f);  // left of the caster's line
    // A push straight away from the caster would have z at 0.7071, so 0 shows that the direction
    // is purely sideways.
    EXPECT_NEAR(side.z, 0.f, 1e-4f);
}

}  // namespace
