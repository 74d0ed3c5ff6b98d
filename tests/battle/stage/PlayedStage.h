#pragma once
// A stage battle played from its load state in a fresh world: a settings store in the test's own
// folder, the time manager, the party's records in the account, past the prologue, in the game
// state. Afterwards the trace is stopped, the clock back on the wall and the resource root given
// back, so the next test starts where a fresh process would.
#include "battle/stage/StageFixture.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TimeManager.h"
#include "battle/units/BattleTrace.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/StageLoop.h"
#include "test_support/TempDir.h"

// A trace record: its kind (with the words that follow it before the first number, as in "trap:
// warn"), its numbers (units as trace keys) and the battle frame it came in.
struct TraceRecord {
    std::string kind;
    std::vector<int64_t> n;
    int frame = 0;
};

// A play's outcome with its trace records, and the unit table id each spawned trace key stands for.
struct TracedOutcome : StageOutcome {
    std::vector<TraceRecord> records;
    std::map<int64_t, int32_t> spawned;  // trace key -> table id

    // One record of the trace's sink.
    void Take(std::string_view text, int frame = 0) {
        std::istringstream in{std::string(text)};
        TraceRecord r;
        r.frame = frame;
        in >> r.kind;
        bool numbers = false;
        for (std::string word; in >> word;) {
            int64_t v = 0;
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            const bool number = ec == std::errc() && end == word.data() + word.size();
            if (number) {
                numbers = true;
                r.n.push_back(v);
            } else if (numbers) {
                break;
            } else {
                r.kind += " " + word;
            }
        }
        if (r.kind == "spawn" && r.n.size() >= 2) spawned.emplace(r.n[0], int32_t(r.n[1]));
        records.push_back(std::move(r));
    }
    int32_t TableOf(int64_t key) const {
        const auto it = spawned.find(key);
        return it == spawned.end() ? -1 : it->second;
    }
    std::vector<const TraceRecord*> Of(std::string_view kind) const {
        std::vector<const TraceRecord*> out;
        for (const TraceRecord& r : records)
            if (r.kind == kind) out.push_back(&r);
        return out;
    }
};

class PlayedStage : public StageFixture {
protected:
    // Plays the stage in the world as it is until the result state has opened its screen or the
    // budget runs out; the trace stops at the end.
    static StageOutcome PlayToEnd(const StagePlay& p) {
        StagePlay play = p;
        play.select = [stage = p.stage] { SelectStage(stage); };
        return PlayStage(play);
    }

    // Plays again with the first play's presentation seed and with another, and expects the first
    // run each time: the presentation stream places numbers only.
    template <class Play>
    static void ExpectSameRun(const StageOutcome& first, Play&& play, uint32_t seed, uint32_t otherSeed) {
        for (uint32_t s : {seed, otherSeed}) {
            const StageOutcome again = play(s);
            EXPECT_TRUE(again.sameRun(first)) << "presentation seed " << s << ": hash " << std::hex << again.hash
                                              << " against " << first.hash << std::dec << ", " << again.frames
                                              << " against " << first.frames << " frames";
        }
    }

    void SetUp() override {
        platform::Settings::Open(m_dir.path() / "settings.db");
        StageFixture::SetUp();
        m_oldRes = platform::LocalResources::Root();
    }
    void TearDown() override {
        BattleTrace::instance().Stop();
        eng::Clock::instance().useWallClock();
        StageFixture::TearDown();
        platform::LocalResources::SetRoot(m_oldRes);
        platform::Settings::Close();
    }
    // The world made again for another play within one test; the settings store stays.
    void RenewWorld() {
        StageFixture::TearDown();
        StageFixture::SetUp();
    }

    // The time manager and the party's records at `level`, with `skillLevels` when given (a
    // level-30 hero opens three skill slots); `keepHeld` leaves a hero the account already holds.
    // A reply of the stage variants in testdata/server/battle/.
    static JsonValue BattleVariant(const char* name) {
        std::ifstream in(TestDataDir() / "server" / "battle" / name);
        std::stringstream text;
        text << in.rdbuf();
        JsonValue reply;
        EXPECT_TRUE(JsonParse(text.str(), reply)) << name;
        return reply;
    }
    // The party a variant's party reply saves, slot by slot.
    static std::vector<int32_t> SavedParty(const char* name) {
        const JsonValue reply = BattleVariant(name);
        std::vector<int32_t> saved;
        for (const auto& [slot, hero] : reply["Data"]["MonPartLst"].items()) saved.push_back(hero["MonIdx"].get<int32_t>());
        return saved;
    }
    // The time manager and the heroes of a variant's hero list reply in the account, past the
    // prologue, in the game state.
    static void SeatVariantHeroes(const char* heroList) {
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UserMain& user = UserMain::instance();
        user.set_UnitData(BattleVariant(heroList)["Data"]);
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;  // past the prologue
        Main::instance().mainState = MainState::Game;
    }

    static void SeatParty(const std::vector<int32_t>& ids, int32_t level, std::vector<int32_t> skillLevels = {},
                          bool keepHeld = false) {
        eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        UserMain& user = UserMain::instance();
        for (int32_t id : ids) {
            if (keepHeld && user.get_UnitData(id)) continue;
            UnitData::SkillLevelArray levels;
            if (!skillLevels.empty()) levels = std::make_shared<std::vector<int32_t>>(skillLevels);
            user.get_UnitDataDic().set(id, UnitData(id, 1, level, 0, 1, levels, 0, 0, 0, nullptr));
        }
        user.m_TtlFlg |= TutoManager::TUTO_CHOICE_MONLST;  // past the prologue
        Main::instance().mainState = MainState::Game;
    }

    // Each listed skill row set to do nothing when it lands (command Not).
    template <class Ids>
    static void SilenceSkillRows(const Ids& ids) {
        for (int32_t id : ids) {
            SkillTableData* row = TableDataManager::instance().Dic_SkillTable.find(id);
            EXPECT_NE(row, nullptr) << id;
            if (row) row->cmdType = SkillCommandType::Not;
        }
    }

    // The shipped delivery resources, from the fixture's resource folder.
    static void UseFixtureResources() { platform::LocalResources::SetRoot(TestDataDir() / "res"); }
    // Each named delivery resource swapped for the base delivery, which reaches nobody.
    template <class Names>
    static void UseBaseDelivery(const Names& names) {
        for (const char* name : names)
            eng::Resources::RegisterPrefab(std::string("Effect/UnitSkill/") + name,
                                           eng::ParseObjectTemplate(R"({"components": [{"type": "BaseSkillControl"}]})"));
    }

    TempDir m_dir;
    std::filesystem::path m_oldRes;
};
