// Stage 1-5 played by the status party from the battle's load state, with the heroes, the saved
// party and the waves of the stage's status variants (testdata/server/battle/): three heroes poison,
// bleed and burn every second attack, a healer heals the party over time by a share of each one's
// own maximum HP and lifts everyone's attack by an aura of range 0, the tank takes the hits of the
// heroes near it, a magic hero charges from the damage the monsters take, and the special skills of
// slots 0 and 1 fire when their moment comes while slot 2 stays shut; every monster felled sends a
// soul orb to its killer. In round 3 a stage boss burns what stands near it, beside a tower. Nobody
// decides for the units; the battle flow runs every frame until its result. The trace comes out the
// same from the same seed and clock, whatever the presentation draws; with no effects made no orb
// flies, and the rest of the battle stays the same.
#include "battle/stage/PlayedStage.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "battle/units/AuraComponent.h"
#include "battle/units/UnitComponents.h"
#include "test_support/PresenterRecorder.h"

namespace {
using S = BattleState;
using CT = ComponentType;

constexpr int32_t kStage = 69;  // 1-5
// The saved party of the variant, in slot order: the tank stands in the middle.
const std::vector<int32_t> kParty = {111, 112, 110, 113, 114};
constexpr int32_t kTank = 110, kBleeder = 112, kBurner = 113, kHealer = 114;
constexpr int32_t kBoss = 290, kTower = 782;
constexpr int32_t kAuraSkill = 114 * 16 + 2;
constexpr int32_t kHealPercent = 5;
constexpr int32_t kOrbSeconds = 12;
constexpr int kMaxFrames = 30 * 240;
constexpr int kLookFrame = 45;  // a round-1 fight frame after the first aura passes
// The special skills a hero carries by slot (0 and 1 open at level 60, 2 not): the variant's lists.
const std::map<int32_t, std::array<int32_t, 3>> kSpecialSlots = {
    {110, {50014, 50016, 50011}}, {111, {50011, 50015, 50013}}, {112, {50017, 50013, 50012}},
    {113, {50012, 50011, 50017}}, {114, {50013, 50015, 50014}}};

struct Line {
    std::string kind;
    int32_t unit = -1;  // the table id of the first unit the line names
    std::string what;  // dot: the kind
    int64_t a = 0, b = 0;
    int fightFrame = 0;
    int32_t round = 0;
};

struct Outcome : StageOutcome {
    std::vector<Line> lines;
    std::map<int64_t, int32_t> spawned;  // trace key -> table id
    std::map<int32_t, int32_t> maxHp;  // hero -> maximum HP in the fight
    // Aura passes whose receivers were not the heroes standing then.
    int auraMismatches = 0;
    int auraPasses = 0;
    // Seen a few frames into round 1's fight.
    int aurasHeld = 0;  // heroes holding the healer's aura
    std::set<int32_t> redirected;  // heroes whose hits go to the tank
    int32_t charge = 0;  // the magic hero's charge at the end of round 1
    bool glow = false;

    int32_t TableOf(int64_t key) const {
        const auto it = spawned.find(key);
        return it == spawned.end() ? -1 : it->second;
    }
    template <class If>
    int Count(If pick) const {
        int n = 0;
        for (const Line& l : lines) n += pick(l) ? 1 : 0;
        return n;
    }
};

class StatusStage : public PlayedStage {
protected:
    void SetUp() override {
        PlayedStage::SetUp();
        UseFixtureResources();
        SeatVariantHeroes("GetMonLst_status.json");
    }

    static ComponentController* UnitOf(int32_t tableId) {
        for (auto* list : {&Units().heroUnitList, &Units().monUnitList})
            for (const auto& u : *list)
                if (u->get_UnitTable() && u->get_UnitTable()->tableID == tableId) return u.get();
        return nullptr;
    }
    static int HeroesStanding() {
        int n = 0;
        for (const auto& u : Units().heroUnitList) n += u->check_UnitLive() ? 1 : 0;
        return n;
    }

    enum class Effects { Game, Off };
    Outcome Play(uint32_t presentationSeed, Effects effects = Effects::Game) {
        TearDown();
        SetUp();
        std::optional<PresenterRecorder> recorder;
        if (effects == Effects::Off) recorder.emplace(PresenterRecorder::Forward::None);
        static const JsonValue waves = BattleVariant("StgStart_69_status.json")["Data"]["WvLst"];
        Outcome out;
        int fightFrames = 0;
        auto sink = [&](std::string_view text) {
            std::istringstream in{std::string(text)};
            Line l;
            in >> l.kind;
            int64_t key = 0;
            if (l.kind == "spawn") {
                int32_t table = 0;
                in >> key >> table;
                out.spawned.emplace(key, table);
                return;
            }
            if (l.kind == "dot:") {
                in >> key >> l.what >> l.a;
            } else if (l.kind == "aura:" || l.kind == "spskill:" || l.kind == "death") {
                in >> key >> l.a;
            } else if (l.kind == "orb:") {
                char plus = 0;
                in >> key >> plus >> l.a;
            } else if (l.kind == "cast") {
                in >> key >> l.a;
            } else if (l.kind == "hit") {
                in >> key >> l.a >> l.b;
                l.a = out.TableOf(l.a);
            } else {
                return;
            }
            l.unit = out.TableOf(key);
            l.fightFrame = fightFrames + 1;
            l.round = int32_t(BM().battleRound);
            if (l.kind == "aura:" && l.unit == kHealer) {
                ++out.auraPasses;
                if (l.a != HeroesStanding()) ++out.auraMismatches;
            }
            out.lines.push_back(std::move(l));
        };
        auto after = [&](int) {
            if (BM().battleState != S::Battle) return;
            ++fightFrames;
            for (const auto& h : Units().heroUnitList)
                if (h->get_UnitTable())
                    out.maxHp[h->get_UnitTable()->tableID] = int32_t(h->get_UnitData(StatType::MaxHp));
            if (BM().battleRound == BattleRound(1)) {
                if (ComponentController* u = UnitOf(kBurner)) {
                    out.charge = u->get_ApChargeDmg();
                    if (auto* c = u->get_Component<APChargeComponent>(CT::APChargeComponent))
                        out.glow = c->effectObject() && c->effectObject()->activeSelf();
                }
            }
            if (BM().battleRound != BattleRound(1) || fightFrames != kLookFrame) return;
            for (const auto& h : Units().heroUnitList) {
                auto* aura = h->get_Component<AuraComponent>(CT::AuraComponent);
                if (aura && aura->received(kAuraSkill)) ++out.aurasHeld;
                if (h->get_ReplaceDmgCon() == UnitOf(kTank)) out.redirected.insert(h->get_UnitTable()->tableID);
            }
        };
        static_cast<StageOutcome&>(out) = PlayToEnd({
            .stage = kStage,
            .party = kParty,
            .clock = eng::DateTime(639'000'000'000'000'000),
            .seed = 7,
            .presentationSeed = presentationSeed,
            .records = &waves,
            .sink = sink,
            .afterFrame = after,
            .maxFrames = kMaxFrames,
        });
        return out;
    }
};

TEST_F(StatusStage, PulsesAurasSpecialSkillsAndOrbsPlayTheStageTheSameWayEveryTime) {
    // The party as the variant saves it, slot by slot.
    EXPECT_EQ(SavedParty("GetMonParties_status.json"), kParty);
    const Outcome won = Play(1);
    ASSERT_EQ(won.end, S::Clear) << "after " << won.frames << " frames, " << won.heroesStanding << " heroes standing";
    EXPECT_GT(won.heroesStanding, 0);
    std::multiset<int32_t> spawnedUnits;
    for (const auto& [key, table] : won.spawned) spawnedUnits.insert(table);
    for (int32_t id : kParty) EXPECT_EQ(spawnedUnits.count(id), 1u) << id;
    EXPECT_EQ(spawnedUnits.count(kBoss), 1u);
    EXPECT_EQ(spawnedUnits.count(kTower), 1u);
    std::set<int32_t> monsters;
    for (const auto& [key, table] : won.spawned)
        if (!std::count(kParty.begin(), kParty.end(), table)) monsters.insert(int32_t(key));

    // Damage over time lands on monsters, each of the three kinds; every heal pulse on a hero is
    // 5 % of that hero's own maximum HP.
    const auto isHero = [](int32_t table) { return std::count(kParty.begin(), kParty.end(), table) > 0; };
    std::map<std::string, int> pulses;
    int wrongHeals = 0;
    for (const Line& l : won.lines) {
        if (l.kind != "dot:") continue;
        ++pulses[l.what];
        if (l.what == "Heal") {
            EXPECT_TRUE(isHero(l.unit)) << l.unit;
            const auto hp = won.maxHp.find(l.unit);
            if (hp == won.maxHp.end() || l.a != int64_t(hp->second) * kHealPercent / 100) ++wrongHeals;
        } else {
            EXPECT_FALSE(isHero(l.unit)) << l.what << " on hero " << l.unit;
            EXPECT_GT(l.a, 0) << l.what;
        }
    }
    for (const char* kind : {"PoisonDamage", "Bleeding", "Burn", "Heal"}) EXPECT_GT(pulses[kind], 0) << kind;
    EXPECT_EQ(wrongHeals, 0);

    // The healer's aura of range 0: every pass reaches every hero standing, from one end of the
    // row to the other; the tank's replace-damage aura takes in itself and a hero beside it.
    EXPECT_GT(won.auraPasses, 0);
    EXPECT_EQ(won.auraMismatches, 0);
    EXPECT_EQ(won.aurasHeld, int(kParty.size()));
    EXPECT_EQ(won.redirected.count(kTank), 1u);
    EXPECT_GE(won.redirected.size(), 2u);
    EXPECT_GT(won.Count([](const Line& l) { return l.kind == "aura:" && l.unit == kTank; }), 0);
    for (const Line& l : won.lines)
        if (l.kind == "aura:") {
            EXPECT_TRUE(l.unit == kTank || l.unit == kHealer) << l.unit;
        }

    // The magic charge grew from the monsters' damage, its glow showing.
    EXPECT_GT(won.charge, 0);
    EXPECT_TRUE(won.glow);

    // Special skills come only from the open slots 0 and 1; the per-death one sends as many as
    // each of its two holders saw monsters fall between checks.
    std::set<int32_t> fired;
    std::map<int32_t, int> perDeath;
    for (const Line& l : won.lines) {
        if (l.kind != "spskill:") continue;
        const auto slots = kSpecialSlots.find(l.unit);
        ASSERT_NE(slots, kSpecialSlots.end()) << l.unit;
        EXPECT_TRUE(l.a == slots->second[0] || l.a == slots->second[1]) << "hero " << l.unit << " sent " << l.a;
        fired.insert(int32_t(l.a));
        if (l.a == 50013) ++perDeath[l.unit];
    }
    EXPECT_GE(fired.size(), 5u);
    const int deaths = won.Count([&](const Line& l) { return l.kind == "death" && !isHero(l.unit); });
    ASSERT_EQ(perDeath.size(), 2u);
    EXPECT_EQ(perDeath[kBleeder], perDeath[kHealer]);
    EXPECT_GT(perDeath[kBleeder], 0);
    EXPECT_LE(perDeath[kBleeder], deaths);

    // One soul orb per felled monster, each charging a hero's main skill 12 s.
    EXPECT_EQ(deaths, int(monsters.size()));
    int orbs = 0;
    for (const Line& l : won.lines) {
        if (l.kind != "orb:") continue;
        ++orbs;
        EXPECT_TRUE(isHero(l.unit)) << l.unit;
        EXPECT_EQ(l.a, kOrbSeconds);
    }
    EXPECT_EQ(orbs, deaths);

    // Round 3: the boss's immolation beats once a second on what stands near it, apart from its
    // blows (one in 1/0.7 s).
    std::set<int> bossHitFrames;
    for (const Line& l : won.lines)
        if (l.kind == "hit" && l.unit == kBoss && l.round == 3) bossHitFrames.insert(l.fightFrame);
    int beats = 0;
    for (int f : bossHitFrames) beats += bossHitFrames.count(f - 30) ? 1 : 0;
    EXPECT_GE(beats, 5);

    // Three runs, effects on: the same hash with the first presentation seed and with another.
    ExpectSameRun(won, [&](uint32_t seed) { return Play(seed); }, 1, 424242);
    // With no effects made at all no orb flies, so none arrives; the rest of the battle is the same.
    const Outcome bare = Play(1, Effects::Off);
    EXPECT_EQ(bare.Count([](const Line& l) { return l.kind == "orb:"; }), 0);
    auto withoutOrbs = [](const Outcome& o) {
        std::vector<std::tuple<std::string, int32_t, std::string, int64_t, int64_t, int>> out;
        for (const Line& l : o.lines)
            if (l.kind != "orb:") out.emplace_back(l.kind, l.unit, l.what, l.a, l.b, l.fightFrame);
        return out;
    };
    EXPECT_TRUE(withoutOrbs(bare) == withoutOrbs(won));
    EXPECT_EQ(bare.frames, won.frames);
}

}  // namespace
