// The unit registry: filing by side, the frame walk with its removal of finished summons, the
// roots under the HUD's in-game root, and the release back to the pool.
#include "UnitBuildFixture.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "battle/flow/GameUIControl.h"
#include "battle/units/BattleTrace.h"
#include "ui/UIManager.h"

namespace {

// Runs a callback in its unit's frame.
class FrameHook : public ComponentBase {
public:
    // Sets the type to InGameComponent, the same key Hook() files the component under, so the two
    // must change together.
    explicit FrameHook(ComponentController* owner) : ComponentBase(owner) { m_ComponentType = ComponentType::InGameComponent; }
    // The frame is counted before the callback runs, and an empty callback is allowed, so a hook
    // can serve as a plain frame counter.
    void Update() override {
        ++frames;
        if (onUpdate) onUpdate();
    }
    void init() override {}
    void destroy() override {}
    void InitRound() override {}
    std::function<void()> onUpdate;
    int frames = 0;
};

class UnitRegistryTest : public UnitBuildFixture {
protected:
    // The trace is reset before the base tears down because a test may have started it with a
    // callback that refers to its own locals. Those are gone once the test body returns, so a line
    // traced during teardown must not reach that callback.
    void TearDown() override {
        BattleTrace::instance().reset();
        UnitBuildFixture::TearDown();
    }
    UnitManager& reg() { return UnitManager::instance(); }
    // The unit takes ownership of the hook; the returned pointer is only a view of it and must not
    // be used after the unit is released.
    static FrameHook* Hook(ComponentController* u) {
        auto h = std::make_unique<FrameHook>(u);
        FrameHook* raw = h.get();
        u->add_Component(ComponentType::InGameComponent, std::move(h));
        return raw;
    }
};

TEST_F(UnitRegistryTest, FinishedSummonsLeaveInTheirOwnFrameWhileFallenHeroesStay) {
    UnitData* hero = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, summonData, monster}));
    ComponentController* h = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ComponentController* foe = reg().make_MonUnit(monster, {}, {}, 0, false, false);
    ASSERT_TRUE(h && foe);
    ComponentController* summon = reg().make_SummonUnit(h, summonData, {}, {}, 5.f);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->unitOwnerType(), UNIT_OWNER::SummonUnit);
    EXPECT_EQ(summon->summonOwner(), h);
    // The summon is filed in the same list as its hero, hence two entries; the monster is not
    // counted here.
    ASSERT_EQ(reg().heroUnitList.size(), 2u);
    auto* life = summon->get_Component<SummonTimeComponent>(ComponentType::SummonTimeComponent);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->summonTime(), 5.f);

    // The hero has fallen before the walk starts, so the walk meets two units in the TombStone
    // state and has to tell them apart by owner type, not by state.
    h->aiComponent()->set_AIState(AIState::TombStone);
    FrameHook* hook = Hook(summon);
    // The summon falls during its own component update, so a single Update_Hero() must both run
    // that update and then notice the new state. A check made only before the update would leave
    // it in the list for another frame.
    hook->onUpdate = [summon] { summon->aiComponent()->set_AIState(AIState::TombStone); };
    // The model is fetched up front because the summon's controller may not be used once the walk
    // has removed it. The model itself goes back under the pool's transform and can still be
    // looked at.
    eng::Object* summonModel = summon->get_Obj();
    reg().Update_Hero();
    ASSERT_EQ(reg().heroUnitList.size(), 1u);
    EXPECT_EQ(reg().heroUnitList[0].get(), h);
    EXPECT_EQ(summonModel->transform().parent(), UnitPoolManager::instance().m_Trans);
    EXPECT_EQ(reg().get_TombStoneUnit(TeamType::Hero), h);
    EXPECT_EQ(reg().get_TombStoneUnit(TeamType::Monster), nullptr);
}

TEST_F(UnitRegistryTest, UnitsWithTheirFlagClearAreSkippedAndNewOnesRunFromTheNextFrame) {
    UnitData* hero = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    ASSERT_TRUE(LoadPool({hero, summonData}));
    ComponentController* waiting = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
    ComponentController* maker = reg().make_HeroUnit(hero, {}, {}, 1, false, false);
    ASSERT_TRUE(waiting && maker);
    // With the flag clear the unit's components don't run, and although it is in the TombStone
    // state it stays in the list, which still counts it below.
    waiting->m_bUpdateOn = false;
    waiting->aiComponent()->set_AIState(AIState::TombStone);
    FrameHook* waitHook = Hook(waiting);
    FrameHook* makeHook = Hook(maker);
    ComponentController* made = nullptr;
    FrameHook* madeHook = nullptr;
    // This adds to heroUnitList while Update_Hero() is walking it, so the walk has to survive the
    // list growing. The early return keeps later frames from making another summon.
    makeHook->onUpdate = [&] {
        if (made) return;
        made = reg().make_SummonUnit(maker, summonData, {}, {}, 0.f);
        if (made) madeHook = Hook(made);
    };
    reg().Update_Hero();
    ASSERT_NE(madeHook, nullptr);
    EXPECT_EQ(madeHook->frames, 0);
    EXPECT_EQ(waitHook->frames, 0);
    // The three are the waiting hero, the maker and the summon made in mid-walk: filed at once,
    // but not yet run.
    EXPECT_EQ(reg().heroUnitList.size(), 3u);
    reg().Update_Hero();
    EXPECT_EQ(madeHook->frames, 1);
    // After two walks the maker has run twice and its summon once, which shows the summon missed
    // only the walk it was made in.
    EXPECT_EQ(makeHook->frames, 2);
    EXPECT_EQ(waitHook->frames, 0);
    EXPECT_FALSE(made->check_Component(ComponentType::SummonTimeComponent));  // no life time given
}

TEST_F(UnitRegistryTest, RootsLiveUnderTheInGameRootAndAreMadeAgainWhenItIsGone) {
    GameUIControl* hud = UIManager::instance().GameUiCont();
    ASSERT_NE(hud, nullptr);
    UnitData* hero = MakeRecord(1);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, monster}));
    reg().init_UnitManager(hud);
    ASSERT_TRUE(reg().heroObj && reg().monsterObj && reg().noTouchMonObj);
    EXPECT_EQ(reg().heroObj->transform().parent(), &hud->m_InGameObj->transform());
    EXPECT_EQ(reg().noTouchMonObj->name(), "NoTouchMonster");
    // Asking the HUD for "Hero" again gives back the existing root, so the registry and the HUD
    // share one object by name.
    EXPECT_EQ(hud->addInGameObj("Hero"), reg().heroObj.get());
    // The 3 is the guild list index read back below, and the true after it is what sends the
    // monster to noTouchMonList instead of monUnitList.
    ComponentController* untouchable = reg().make_MonUnit(monster, {}, {}, 0, 3, true, false);
    ASSERT_NE(untouchable, nullptr);
    EXPECT_EQ(reg().noTouchMonList.size(), 1u);
    EXPECT_TRUE(reg().monUnitList.empty());
    EXPECT_EQ(untouchable->guildUnitListIndex(), 3);
    EXPECT_EQ(untouchable->get_Obj()->transform().parent(), reg().noTouchMonParent());
    ASSERT_NE(reg().make_HeroUnit(hero, {}, {}, 0, false, false), nullptr);

    // Destroying the in-game root takes the registry's roots with it. The next call to
    // heroParent() must notice this, drop the units filed under the old roots and build new ones.
    eng::Object::DestroyImmediate(hud->m_InGameObj.get());
    eng::Transform* parent = reg().heroParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(reg().heroUnitList.empty());
    EXPECT_TRUE(reg().noTouchMonList.empty());
    EXPECT_EQ(parent->object()->name(), "Hero");
    // m_InGameObj is read afresh here, so the new root has to hang under the object the HUD holds
    // now, not the destroyed one.
    EXPECT_EQ(parent->parent(), &hud->m_InGameObj->transform());
}

// The first unit made after the roots went makes them again, which releases the units left on the
// old ones; a record the registry keeps for the unit being made (a floor's enemy) lives on with it.
TEST_F(UnitRegistryTest, ARecordKeptForTheUnitThatMakesTheRootsAgainOutlivesTheirRelease) {
    GameUIControl* hud = UIManager::instance().GameUiCont();
    ASSERT_NE(hud, nullptr);
    UnitData* shown = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({shown}));
    reg().init_UnitManager(hud);
    ASSERT_NE(reg().make_MonUnit(shown, {}, {}, 0, false, false), nullptr);
    eng::Object::DestroyImmediate(hud->m_InGameObj.get());

    // The registry owns the record from here on and hands back a plain pointer. It is kept before
    // the roots are made again, so the release inside make_MonUnit() runs while the record has no
    // unit yet.
    UnitData* kept = reg().keepRecord(std::make_unique<UnitData>(kMonsterRow, 1, 17, 0, 1, nullptr, 0, 0, 0, nullptr));
    ComponentController* unit = reg().make_MonUnit(kept, {}, {}, 2, false, false);
    ASSERT_NE(unit, nullptr);
    // One entry means the earlier monster was released and the new one was filed after that
    // release, not swept away by it.
    ASSERT_EQ(reg().monUnitList.size(), 1u);
    EXPECT_EQ(reg().monUnitList[0].get(), unit);
    EXPECT_EQ(unit->get_UnitData(), kept);
    // Reading the fields through the kept pointer relies on the release not having freed the
    // record.
    EXPECT_EQ(kept->unitTableID(), kMonsterRow);
    EXPECT_EQ(kept->level(), 17);
    EXPECT_EQ(unit->get_Obj()->transform().parent(), reg().monsterParent());
}

// The trace's lines of one kind, as numbers.
std::vector<std::vector<int64_t>> LinesOf(const std::vector<std::string>& trace, std::string_view kind) {
    std::vector<std::vector<int64_t>> out;
    for (const std::string& line : trace) {
        std::istringstream in(line);
        std::string k;
        in >> k;
        // The whole first word must match. For kind "spawn", a line "spawn 7 1 0" gives {7, 1, 0};
        // reading stops at the first word that is not a number, and a line without numbers gives
        // an empty row.
        if (k != kind) continue;
        std::vector<int64_t>& n = out.emplace_back();
        for (int64_t v; in >> v;) n.push_back(v);
    }
    return out;
}

TEST_F(UnitRegistryTest, EveryUnitMadeIsNamedInTheTraceByItsOwnKeyFromItsSpawnLineOn) {
    UnitData* hero = MakeRecord(1);
    UnitData* summonData = MakeRecord(2);
    UnitData* copyData = MakeRecord(5);
    UnitData* monster = MakeRecord(kMonsterRow);
    ASSERT_TRUE(LoadPool({hero, summonData, copyData, monster}));
    std::vector<std::string> trace;
    BattleTrace::instance().Start([&](std::string_view line) { trace.emplace_back(line); });

    // The roots are missing at first: making the first unit makes them, which releases the
    // registry; the unit keeps its key all the same.
    ASSERT_FALSE(reg().heroObj);
    struct Made {
        const char* name;
        ComponentController* unit;
        int32_t tableId;
        TeamType team;
    };
    auto makeAll = [&] {
        ComponentController* h1 = reg().make_HeroUnit(hero, {}, {}, 0, false, false);
        ComponentController* h2 = reg().make_HeroUnit(hero, {}, {}, 1, false, false);
        ComponentController* m = reg().make_MonUnit(monster, {}, {}, 0, false, false);
        // A braced list is evaluated from left to right, so the units are made in a fixed order:
        // two heroes, monster, untouchable monster, summon, copy. The comparison of keys at the
        // end and the use of first[5] both depend on it.
        return std::vector<Made>{
            {"hero", h1, 1, TeamType::Hero},
            {"the same hero again", h2, 1, TeamType::Hero},
            {"monster", m, kMonsterRow, TeamType::Monster},
            {"untouchable monster", reg().make_MonUnit(monster, {}, {}, 0, true, false), kMonsterRow,
             TeamType::Monster},
            {"summon", reg().make_SummonUnit(h1, summonData, {}, {}, 5.f), 2, TeamType::Hero},
            {"copy", reg().make_CopyUnit(m, TeamType::Monster, copyData, {}, {}, 5.f), 5, TeamType::Monster},
        };
    };
    const std::vector<Made> first = makeAll();
    std::set<int32_t> keys;
    std::vector<int32_t> firstKeys;
    for (const Made& u : first) {
        SCOPED_TRACE(u.name);
        ASSERT_NE(u.unit, nullptr);
        EXPECT_GT(u.unit->traceKey(), UnitManager::kTraceOrdinalBase);
        // The two heroes share one record, so a key taken from the table id would show up here as
        // a duplicate.
        EXPECT_TRUE(keys.insert(u.unit->traceKey()).second) << "key " << u.unit->traceKey() << " given twice";
        firstKeys.push_back(u.unit->traceKey());
        // One spawn line, with the unit's table id and team.
        int spawns = 0;
        for (const auto& n : LinesOf(trace, "spawn")) {
            if (n.empty() || n[0] != u.unit->traceKey()) continue;
            ++spawns;
            EXPECT_EQ(n, (std::vector<int64_t>{u.unit->traceKey(), u.tableId, int64_t(u.team)}));
        }
        EXPECT_EQ(spawns, 1);
    }
    // Its own lines name it: a state change of one unit names that unit only.
    for (const Made& u : first) {
        SCOPED_TRACE(u.name);
        // Cleared for each unit, so that the one "ai" line expected below can only come from the
        // state change that follows.
        trace.clear();
        u.unit->aiComponent()->set_AIState(AIState::TombStone);
        const auto ai = LinesOf(trace, "ai");
        ASSERT_EQ(ai.size(), 1u);
        EXPECT_EQ(ai[0][0], u.unit->traceKey());
    }

    // A net key, where the unit has one, is its name, slot 0 of a raid included.
    ComponentController* raider = reg().make_RealRaidHeroUnit(hero, {}, {}, 2, 0, false);
    ComponentController* copied = first[5].unit;
    ASSERT_NE(raider, nullptr);
    // Zero is a valid net key, so a unit without one can't be recognised by a key of 0.
    EXPECT_EQ(raider->traceKey(), 0);
    copied->set_netUnitKey(40);
    EXPECT_EQ(copied->traceKey(), 40);
    // The last spawn line is the raider's, and it already carries 0, so its net key was set before
    // the line was written.
    EXPECT_EQ(LinesOf(trace, "spawn").back(), (std::vector<int64_t>{0, 1, int64_t(TeamType::Hero)}));

    // The battle's units released, the same units made again are named the same.
    reg().release_Unit();
    // The pointers in the first list are stale after the release, so only the saved numbers are
    // compared. They were saved before the copy was given key 40, and the raider made in between
    // must not shift the new keys.
    const std::vector<Made> again = makeAll();
    ASSERT_EQ(again.size(), firstKeys.size());
    for (size_t i = 0; i < again.size(); ++i) {
        ASSERT_NE(again[i].unit, nullptr) << again[i].name;
        EXPECT_EQ(again[i].unit->traceKey(), firstKeys[i]) << again[i].name;
    }
}

}  // namespace
