// Stage 2-42 played on its own from the battle's load state: five heroes with plain attacks whose
// round-start skills put an all-damage shield on every ally, make the tank unbeatable for 3 s, share
// one hero's hits with its teammates, fill another's blood shield from the damage it deals and hide
// a fifth, against four monsters that outgun the bare party (one sends a share of every hit back)
// and a boss that avoids every hit for its first 3 s. Nobody decides for the units; the battle flow
// runs every frame until its result. Shielded, the party wins; with its shield rows turned into
// skills that do nothing it loses. The trace of a battle comes out the same from the same seed and
// clock, whatever the presentation draws.
#include "battle/stage/PlayedStage.h"

#include <map>
#include <set>
#include <sstream>

#include "app/TimeManager.h"
#include "battle/units/BattleTrace.h"
#include "battle/units/ShieldComponents.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/PresenterRecorder.h"
#include "test_support/TempDir.h"

namespace {
using S = BattleState;
using C = SkillCommandType;
using CT = ComponentType;

constexpr int32_t kStage = 170;  // 2-42
const std::vector<int32_t> kParty = {90, 91, 92, 93, 94};
constexpr int32_t kTank = 90, kSharer = 92, kBlood = 93, kHidden = 94;
constexpr int32_t kReturner = 170, kBoss = 280;
// The heroes' round-start rows: one each, table id x 16 + 1.
constexpr int32_t kShieldRows[] = {90 * 16 + 1, 91 * 16 + 1, 92 * 16 + 1, 93 * 16 + 1, 94 * 16 + 1};
constexpr int32_t kAllDamageAmount = 4000, kBloodCap = 3000;
constexpr int kMaxFrames = 30 * 120;
constexpr int kLookFrame = 5;
constexpr int kFps = 30;
constexpr float kNear = 2.f;  // how close to the boss a state text counts as the boss's

// A shield or immunity line of the trace, with the fight frame it came in (0 before the fight).
struct Event {
    std::string kind;  // shield+, shield-, immune+, immune-
    int32_t unit = -1;  // the table id of the unit it names
    int64_t what = 0;  // the shield kind (a command type) or the component type
    int64_t detail = 0;  // shield+: the amount; immune+/-: the unbeatable kind
    int fightFrame = 0;
    int32_t round = 0;
    S state = S::Init;
};

// A hit of the trace, its units by table id.
struct Hit {
    int32_t attacker = -1, target = -1;
    int64_t damage = 0;
    int fightFrame = 0;
};

struct Outcome : StageOutcome {
    // Seen a few frames into the fight.
    int allDamageShielded = 0;  // heroes holding the all-damage kind
    bool tankUnbeatable = false, sharing = false, blood = false, hidden = false, returning = false, dodging = false;
    int onHidden = 0;  // monsters whose target is the hidden hero
    std::vector<Event> events;
    std::vector<Hit> hits;
    std::map<int64_t, int32_t> spawned;  // trace key -> table id
    // Frames after which the heroes holding an all-damage shield are not as many as the trace's
    // gains of the kind less its breaks.
    int unbookedFrames = 0;
    // The boss, by fight frame: an Avoid shown at it, its HP falling.
    std::vector<int> bossAvoids, bossHurt;
    // The most frames in a row any live unit spent walking without moving.
    int longestStuckWalk = 0;

    template <class Also>
    int Count(std::string_view kind, int64_t what, Also also) const {
        int n = 0;
        for (const Event& e : events) n += e.kind == kind && e.what == what && also(e) ? 1 : 0;
        return n;
    }
    int Count(std::string_view kind, int64_t what) const {
        return Count(kind, what, [](const Event&) { return true; });
    }
    // The units such lines name.
    template <class Also>
    std::multiset<int32_t> UnitsOf(std::string_view kind, int64_t what, Also also) const {
        std::multiset<int32_t> units;
        for (const Event& e : events)
            if (e.kind == kind && e.what == what && also(e)) units.insert(e.unit);
        return units;
    }
    std::multiset<int32_t> UnitsOf(std::string_view kind, int64_t what) const {
        return UnitsOf(kind, what, [](const Event&) { return true; });
    }
    int32_t TableOf(int64_t key) const {
        const auto it = spawned.find(key);
        return it == spawned.end() ? -1 : it->second;
    }
    // The fight frame of the first such line; -1 without one.
    int First(std::string_view kind, int64_t what) const {
        for (const Event& e : events)
            if (e.kind == kind && e.what == what) return e.fightFrame;
        return -1;
    }
};

class ShieldStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        // Level 30 opens three skill slots.
        SeatParty(kParty, 30, {100, 100, 100, 100, 100, 100, 0});
    }

    static ComponentController* UnitOf(int32_t tableId) {
        for (auto* list : {&Units().heroUnitList, &Units().monUnitList})
            for (const auto& u : *list)
                if (u->get_UnitTable() && u->get_UnitTable()->tableID == tableId) return u.get();
        return nullptr;
    }
    static int HeldAllDamage() {
        int n = 0;
        for (const auto& h : Units().heroUnitList)
            if (const auto* s = h->get_Component<DamageShildComponent>(CT::DamageShildComponent))
                n += s->amountOf(C::AllDmg_Shild) > 0 ? 1 : 0;
        return n;
    }

    Outcome Play(bool shields, int32_t presentationSeed) {
        TearDown();
        SetUp();
        if (!shields) SilenceSkillRows(kShieldRows);
        // The units of this play show through the game's port and to the recorder.
        PresenterRecorder shown(PresenterRecorder::Forward::ToGame);
        Outcome out;
        int fightFrames = 0;
        int gained = 0, broken = 0;  // all-damage lines of the frame
        auto sink = [&](std::string_view text) {
            std::istringstream in{std::string(text)};
            if (text.starts_with("spawn ")) {
                std::string kind;
                int64_t key = 0;
                int32_t table = 0;
                in >> kind >> key >> table;
                EXPECT_TRUE(out.spawned.emplace(key, table).second) << "key " << key << " spawned twice";
                return;
            }
            if (text.starts_with("hit ")) {
                std::string kind;
                int64_t attacker = 0, target = 0;
                Hit h;
                in >> kind >> attacker >> target >> h.damage;
                h.attacker = out.TableOf(attacker);
                h.target = out.TableOf(target);
                h.fightFrame = fightFrames + 1;
                out.hits.push_back(h);
                return;
            }
            if (!text.starts_with("shield") && !text.starts_with("immune")) return;
            Event e;
            int64_t unitKey = 0;
            in >> e.kind >> unitKey >> e.what >> e.detail;
            e.unit = out.TableOf(unitKey);
            e.fightFrame = fightFrames + 1;  // the frame being played
            e.round = int32_t(BM().battleRound);
            e.state = BM().battleState;
            if (e.kind.starts_with("shield") && e.what == int64_t(C::AllDmg_Shild)) ++(e.kind == "shield+" ? gained : broken);
            out.events.push_back(std::move(e));
        };
        int lastBossHp = -1;
        int balance = 0;  // all-damage shields gained less those broken
        std::map<const ComponentController*, std::pair<eng::Vector3, int>> walks;  // last place, frames still
        auto before = [&](int) {
            shown.shown.clear();
            gained = broken = 0;
        };
        auto after = [&](int) {
            // A new shield joins its unit at the end of the frame after the one it is given in.
            balance += gained - broken;
            if (gained == 0 && HeldAllDamage() != balance) ++out.unbookedFrames;
            const S s = BM().battleState;
            if (s == S::Battle) ++fightFrames;
            if (ComponentController* boss = UnitOf(kBoss); boss && boss->check_UnitLive()) {
                for (const auto& img : shown.of(PresenterRecorder::Kind::StateText))
                    if (img.value == int64_t(StateTextType::Avoid) &&
                        (img.pos - boss->get_DamageTextPos()).magnitude() < kNear) {
                        out.bossAvoids.push_back(fightFrames);
                        break;
                    }
                if (lastBossHp >= 0 && boss->get_UnitHpInt() < lastBossHp) out.bossHurt.push_back(fightFrames);
                lastBossHp = boss->get_UnitHpInt();
            }
            if (s == S::Battle && fightFrames == kLookFrame) Look(out);
            for (auto* list : {&Units().heroUnitList, &Units().monUnitList})
                for (const auto& u : *list) {
                    auto& [last, still] = walks[u.get()];
                    const bool stuck = u->check_UnitLive() && u->get_AIState() == AIState::MOVE && u->get_Pos() == last;
                    still = stuck ? still + 1 : 0;
                    last = u->get_Pos();
                    out.longestStuckWalk = std::max(out.longestStuckWalk, still);
                }
        };
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'000'000'000'000'000),
            .seed = 11,
            .presentationSeed = uint32_t(presentationSeed),
            .sink = sink,
            .beforeFrame = before,
            .afterFrame = after,
            .maxFrames = kMaxFrames,
        });
        return out;
    }

    // What the round start left on the units.
    static void Look(Outcome& out) {
        out.allDamageShielded = HeldAllDamage();
        if (ComponentController* u = UnitOf(kTank)) out.tankUnbeatable = u->check_Unbeatable(true);
        if (ComponentController* u = UnitOf(kSharer)) out.sharing = u->check_Component(CT::ShareShieldComponent);
        if (ComponentController* u = UnitOf(kBlood)) out.blood = u->check_Component(CT::BloodShieldComponent);
        if (ComponentController* u = UnitOf(kHidden)) out.hidden = !u->tagetCheckOn();
        if (ComponentController* u = UnitOf(kReturner)) out.returning = u->check_Component(CT::ReturnDmgComponent);
        if (ComponentController* u = UnitOf(kBoss)) out.dodging = u->check_AllDodge();
        for (const auto& m : Units().monUnitList)
            if (m->get_TargetUnit() && m->get_TargetUnit()->get_UnitTable()->tableID == kHidden) ++out.onHidden;
    }
};

TEST_F(ShieldStage, TheShieldsWinAStageTheBarePartyLosesTheSameWayEveryTime) {
    const Outcome won = Play(true, 1);
    // Everyone walks up to what it strikes: nobody stands still in its walk.
    EXPECT_LE(won.longestStuckWalk, 1);
    ASSERT_EQ(won.end, S::Clear) << "after " << won.frames << " frames, " << won.heroesStanding << " heroes standing";
    EXPECT_GT(won.heroesStanding, 0);
    // The round start: every hero behind an all-damage shield, the tank unbeatable, the sharer, the
    // blood shield and the hidden hero in place; the monsters' reflection and the boss's dodge too.
    EXPECT_EQ(won.allDamageShielded, 5);
    EXPECT_TRUE(won.tankUnbeatable);
    EXPECT_TRUE(won.sharing);
    EXPECT_TRUE(won.blood);
    EXPECT_TRUE(won.hidden);
    EXPECT_EQ(won.onHidden, 0);
    EXPECT_TRUE(won.returning);
    EXPECT_TRUE(won.dodging);

    // The trace: the shields gained in the fight's first frame, each all-damage shield broken by
    // the monsters before the fight's end, every all-damage line matching a hero's shield.
    // Every unit of the stage spawned once under its own key.
    std::multiset<int32_t> spawnedUnits;
    for (const auto& [key, table] : won.spawned) spawnedUnits.insert(table);
    for (int32_t id : {90, 91, 92, 93, 94, 170, 171, 172, 173, kBoss}) EXPECT_EQ(spawnedUnits.count(id), 1u) << id;
    const std::multiset<int32_t> party(kParty.begin(), kParty.end());
    const int64_t allDamage = int64_t(C::AllDmg_Shild), bloodShield = int64_t(C::Blood_Shild);
    auto firstFrame = [](int64_t amount) {
        return [amount](const Event& e) { return e.fightFrame == 1 && e.round == 1 && e.detail == amount; };
    };
    EXPECT_EQ(won.UnitsOf("shield+", allDamage, firstFrame(kAllDamageAmount)), party);
    EXPECT_EQ(won.UnitsOf("shield+", bloodShield, firstFrame(kBloodCap)), std::multiset<int32_t>{kBlood});
    const auto inRoundOneFight = [](const Event& e) { return e.round == 1 && e.state == S::Battle && e.fightFrame > 1; };
    EXPECT_EQ(won.UnitsOf("shield-", allDamage, inRoundOneFight), party);
    EXPECT_EQ(won.unbookedFrames, 0);
    // Immunities begun on their first frame and ended after their time, each on its own unit: the
    // tank's unbeatable (kind 35) and the boss's dodge after 3 s, the hidden hero's after 5 s.
    struct Timed {
        CT type;
        int seconds;
        int32_t unit;
    } timed[] = {{CT::UnbeatableComponent, 3, kTank},
                 {CT::AllDodgeComponent, 3, kBoss},
                 {CT::InvisibleComponent, 5, kHidden}};
    for (const Timed& t : timed) {
        SCOPED_TRACE(int(t.type));
        const int began = won.First("immune+", int64_t(t.type)), ended = won.First("immune-", int64_t(t.type));
        ASSERT_GT(began, 0);
        EXPECT_LE(began, 3);
        EXPECT_NEAR(ended - began, t.seconds * kFps, 2);
        for (const char* kind : {"immune+", "immune-"})
            for (int32_t unit : won.UnitsOf(kind, int64_t(t.type))) EXPECT_EQ(unit, t.unit) << kind;
    }
    for (auto [held, unit] :
         {std::pair{CT::ShareShieldComponent, kSharer}, std::pair{CT::ReturnDmgComponent, kReturner}}) {
        const std::multiset<int32_t> on = won.UnitsOf("immune+", int64_t(held));
        EXPECT_GE(on.size(), 1u) << int(held);
        EXPECT_EQ(on.count(unit), on.size()) << int(held);
    }

    // The boss: every hit of its first 3 s avoided, none of them hurting it; hurt after them.
    const int dodgeEnd = won.First("immune-", int64_t(CT::AllDodgeComponent));
    ASSERT_FALSE(won.bossAvoids.empty());
    EXPECT_LT(won.bossAvoids.front(), dodgeEnd);
    ASSERT_FALSE(won.bossHurt.empty());
    EXPECT_GE(won.bossHurt.front(), dodgeEnd);
    EXPECT_LE(won.bossHurt.front(), dodgeEnd + 3 * kFps) << "no hit landed on the boss after its dodge";

    // Bare, the same party loses; none of its shields shows in the trace, the monsters' do.
    const Outcome bare = Play(false, 1);
    EXPECT_EQ(bare.end, S::Lose) << "after " << bare.frames << " frames, " << bare.heroesStanding << " heroes standing";
    EXPECT_EQ(bare.allDamageShielded, 0);
    EXPECT_FALSE(bare.tankUnbeatable);
    EXPECT_FALSE(bare.sharing);
    EXPECT_FALSE(bare.blood);
    EXPECT_FALSE(bare.hidden);
    EXPECT_GE(bare.onHidden, 1);  // the monster that goes for the hidden hero when it is not
    EXPECT_TRUE(bare.returning);
    EXPECT_TRUE(bare.dodging);
    EXPECT_EQ(bare.Count("shield+", allDamage) + bare.Count("shield+", bloodShield), 0);
    for (CT type : {CT::UnbeatableComponent, CT::InvisibleComponent, CT::ShareShieldComponent})
        EXPECT_EQ(bare.Count("immune+", int64_t(type)), 0) << int(type);
    EXPECT_EQ(bare.UnitsOf("immune+", int64_t(CT::AllDodgeComponent)), std::multiset<int32_t>{kBoss});
    // Unshared, a hit on the return-damage monster while its reflection runs is answered at once:
    // a hit of the monster on that hero, a share of the hit, written just before the hit itself.
    const int reflectEnd = bare.First("immune-", int64_t(CT::ReturnDmgComponent));
    int reflected = 0;
    for (size_t i = 1; i < bare.hits.size(); ++i) {
        const Hit& hit = bare.hits[i];
        const Hit& back = bare.hits[i - 1];
        if (hit.target != kReturner || (reflectEnd > 0 && hit.fightFrame >= reflectEnd)) continue;
        if (back.attacker == kReturner && back.target == hit.attacker && back.fightFrame == hit.fightFrame &&
            back.damage < hit.damage)
            ++reflected;
    }
    EXPECT_GT(reflected, 0) << "no reflected hit names the return-damage monster";

    ExpectSameRun(won, [&](uint32_t seed) { return Play(true, int32_t(seed)); }, 1, 424242);
}

}  // namespace
