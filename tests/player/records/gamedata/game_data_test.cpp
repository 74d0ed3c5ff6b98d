/*
 * Checks the static GameData state through one table that lists, for each field, how to set and
 * recognise its initial value and a different one. The same table serves three purposes: checking
 * the values at program start, checking which fields reset_GameData restores, and cleaning up
 * after each fixture test. A second fixture adds a temporary settings file and a user number,
 * because the battle switches are saved under keys built from that number. The last test reads
 * stage bonuses from JSON into a separate StageEventData object.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "test_support/TempDir.h"

namespace {

// A distinct address for a selection whose type this test never needs to build; never dereferenced.
template <typename T>
T* Marker() {
    // Each T gets its own static byte, so the address is stable between calls and can be compared
    // with what perturb stored.
    static char storage;
    return reinterpret_cast<T*>(&storage);
}
template <typename T>
std::shared_ptr<T> SharedMarker() {
    // The aliasing constructor with an empty owner gives a non-null pointer without a reference
    // count. Nothing is ever deleted through it, which matters because the address is static
    // storage and T may be incomplete.
    return std::shared_ptr<T>(std::shared_ptr<void>(), Marker<T>());
}

// One row of the table. The two setters and the two checks are kept apart so a test can confirm
// that a write took effect before it relies on it.
struct Field {
    std::string name;
    // False means the value must survive reset_GameData, which is tested as strictly as the reset
    // itself.
    bool resets;                   // reset_GameData puts it back
    std::function<void()> toInitial;
    std::function<void()> perturb;  // a value different from the initial one
    std::function<bool()> isInitial;
    std::function<bool()> isPerturbed;
};

// Builds a row for a member that can be assigned and compared with ==. The lambdas capture
// nothing, so the arguments may name only statics, globals and constants. Values with commas
// inside braces, such as {101, 102}, would be split into extra macro arguments, so those rows are
// written out as Field.
#define SCALAR(member, resets, initial, other)                                            \
    Field{#member, resets, [] { GameData::member = initial; }, [] { GameData::member = other; }, \
          [] { return GameData::member == (initial); }, [] { return GameData::member == (other); }}

std::vector<Field> AllFields() {
    // Static for two reasons: the captureless lambdas can then name them, and the pointers that
    // perturb leaves in GameData stay valid after this function returns.
    static UnitData unit(1, 0);
    static const UnitData partyUnit(2, 0);
    return {
        Field{"SelectStage", true, [] { GameData::SelectStage.reset(); }, [] { GameData::SelectStage = StageData(1203); },
              [] { return !GameData::SelectStage; },
              [] { return GameData::SelectStage && GameData::SelectStage->stageIndex() == 1203; }},
        Field{"SelRequestData", true, [] { GameData::SelRequestData.reset(); },
              [] { GameData::SelRequestData = std::make_shared<RequestData>(7); },
              [] { return !GameData::SelRequestData; },
              [] { return GameData::SelRequestData && GameData::SelRequestData->requestIdx() == 7; }},
        SCALAR(SelRequestDgnTabIndex, true, 0, 2),
        Field{"battlePartyList", false, [] { GameData::battlePartyList.reset(); },
              [] { GameData::battlePartyList = std::vector<int32_t>{101, 102}; },
              [] { return !GameData::battlePartyList; },
              [] { return GameData::battlePartyList == std::vector<int32_t>{101, 102}; }},
        SCALAR(battleTapSkillIDX, false, 0, 3),
        SCALAR(SelectedDungeonType, false, 0, 4),
        SCALAR(UseTicketNum, false, 0, 6),
        Field{"StageEventData", true, [] { GameData::StageEventData.init(); },
              [] {
                  // All four members get a non-initial value, so a reset that missed one of them
                  // would make isInitial fail.
                  GameData::StageEventData.AddGoldPer = 15;
                  GameData::StageEventData.AddExpPer = 1;
                  GameData::StageEventData.bAddGoldEvent = true;
                  GameData::StageEventData.bAddExpEvent = true;
              },
              [] {
                  const auto& e = GameData::StageEventData;
                  return e.AddGoldPer == 0 && e.AddExpPer == 0 && !e.bAddGoldEvent && !e.bAddExpEvent;
              },
              [] {
                  const auto& e = GameData::StageEventData;
                  return e.AddGoldPer == 15 && e.AddExpPer == 1 && e.bAddGoldEvent && e.bAddExpEvent;
              }},
        SCALAR(MapCameraTransNo, false, 1, 2),
        SCALAR(StageStarNum, false, 0, 3),
        SCALAR(TestStarNum, false, 0, 2),
        SCALAR(bFirstClear, true, false, true),
        SCALAR(bNextWorld, true, false, true),
        SCALAR(AchieveDungeonType, false, 0, 1),
        SCALAR(AchieveWorldNum, false, 0, 9),
        SCALAR(GambleData, false, nullptr, SharedMarker<GambleData>()),
        SCALAR(bAutoRetry, true, false, true),
        SCALAR(nAutoRetryCount, false, 0, 4),
        SCALAR(bBattleAuto, true, false, true),
        SCALAR(nSpeedUp, false, 1, 3),
        SCALAR(PreTeamLevel, false, 0, 30),
        SCALAR(PreTeamWtBell, false, 0, 40),
        Field{"UISaveQueue", false, [] { GameData::UISaveQueue.clear(); },
              [] { GameData::UISaveQueue.set(UI_InfoType::Max, UISaveForm{}); },
              [] { return GameData::UISaveQueue.size() == 0; },
              [] { return GameData::UISaveQueue.contains(UI_InfoType::Max); }},
        SCALAR(WorldUIData, false, nullptr, SharedMarker<WorldUIData>()),
        SCALAR(SelectedUnit, true, nullptr, &unit),
        SCALAR(bMyUnitFlg, true, true, false),
        SCALAR(SelectedUnsummonedUnit, false, 0, 11),
        SCALAR(PartySelectUnit, false, nullptr, &partyUnit),
        SCALAR(UnitListJobType, false, 3, 1),
        SCALAR(UnitListSortType, false, 0, 2),
        Field{"UnitListSortFlag", false, [] { GameData::UnitListSortFlag = {}; },
              [] { GameData::UnitListSortFlag = {false, true, false}; },
              [] { return GameData::UnitListSortFlag == std::array<bool, 3>{}; },
              [] { return GameData::UnitListSortFlag[1]; }},
        SCALAR(GetGatchaNewUnit, false, std::vector<int32_t>{}, std::vector<int32_t>{5}),
        SCALAR(m_aUnitList, false, std::vector<eng::Ref<Unit_CardObj>>{}, std::vector<eng::Ref<Unit_CardObj>>(1)),
        SCALAR(InvenTapType, false, 0, 4),
        SCALAR(InviteBroList, false, std::vector<int64_t>{}, std::vector<int64_t>{99}),
        Field{"UIClickCountDic", false, [] { GameData::UIClickCountDic.clear(); },
              [] { GameData::UIClickCountDic.set(3, 8); }, [] { return GameData::UIClickCountDic.size() == 0; },
              [] { return GameData::UIClickCountDic.contains(3); }},
        SCALAR(ChattingTab, false, 0, 2),
        SCALAR(EnterWorldMap, false, false, true),
        SCALAR(WorldMapGuideUIOn, false, false, true),
        SCALAR(ResetWorldMapUI, true, false, true),
        SCALAR(ReleaseStgInfoUI, true, false, true),
        SCALAR(FreeCompanyOut, true, false, true),
        SCALAR(OpenDailyEvent, true, false, true),
        SCALAR(OpenChallengeEvent, true, false, true),
        SCALAR(OpenGrowPackage, true, false, true),
        Field{"OpenPackageEvent", false, [] { GameData::OpenPackageEvent = {}; },
              [] { GameData::OpenPackageEvent = {true, true}; },
              [] { return GameData::OpenPackageEvent == std::array<bool, 2>{}; },
              [] { return GameData::OpenPackageEvent[0] && GameData::OpenPackageEvent[1]; }},
        SCALAR(UnitUITribeIconOn, false, false, true),
        SCALAR(bTribeInfo, false, false, true),
        SCALAR(bUseAnySoulStone, false, true, false),
        SCALAR(bShowSpSkill, false, true, false),
        SCALAR(bDamageInfo, false, true, false),
        SCALAR(bEU_Country, false, false, true),
        SCALAR(OpenNaverCafe, false, false, true),
        SCALAR(InAppOn, false, true, false),
        SCALAR(Debug_ChannelIn, false, false, true),
        SCALAR(Debug_VersionIn, false, false, true),
        SCALAR(MonthPayRewardNum, false, 100, 250),
        SCALAR(MonthPayAnySoulNum, false, 0, 7),
        SCALAR(PremiumMonthPayRewardNum, false, 0, 300),
    };
}

class GameDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Goes through the whole table instead of calling reset_GameData, which leaves the rows
        // marked false as they are.
        for (const Field& f : AllFields()) f.toInitial();
    }
};

}  // namespace

// Runs first in the program, before any test has written a value.
TEST_F(GameDataTest, ProcessStartsWithTheInitialValues) {
    // Only meaningful before another test of this fixture has finished: TearDown writes these same
    // initial values, which would hide a wrong starting value.
    for (const Field& f : AllFields()) EXPECT_TRUE(f.isInitial()) << f.name;
}

TEST_F(GameDataTest, ResetPutsBackOnlyTheRestartValues) {
    const std::vector<Field> fields = AllFields();
    for (const Field& f : fields) {
        // All fields are changed before the single reset, so a reset that touches a field it
        // should leave alone is noticed too.
        f.perturb();
        ASSERT_TRUE(f.isPerturbed()) << f.name;
        // Guards the table itself: a row whose two values were equal would pass the checks below
        // whatever the reset did.
        ASSERT_FALSE(f.isInitial()) << f.name;
    }
    GameData::reset_GameData();
    for (const Field& f : fields) {
        if (f.resets)
            EXPECT_TRUE(f.isInitial()) << f.name << " should be reset";
        else
            EXPECT_TRUE(f.isPerturbed()) << f.name << " should keep its value";
    }
}

TEST_F(GameDataTest, BuildSwitchesAndKeyWords) {
    EXPECT_TRUE(GameData::ProductVersion);
    EXPECT_TRUE(GameData::bChunkedTransfer);
    EXPECT_TRUE(GameData::USE_OBB);
    EXPECT_FALSE(GameData::isReveiwTestVersion);
    EXPECT_FALSE(GameData::bUseRewardedAD);
    // These strings are the keys under which the switches are stored, so changing the format would
    // orphan values already saved.
    EXPECT_EQ(GameData::BattleSpeedKey(1234), "GameSpeed_1234");
    EXPECT_EQ(GameData::BattleAutoKey(1234), "BattleAuto_1234");
}

TEST_F(GameDataTest, RequestStageNeedsARequestIndex) {
    // Neither a missing request nor one with index 0 counts as a request stage; 12 does.
    EXPECT_FALSE(GameData::isRequestStage());
    GameData::SelRequestData = std::make_shared<RequestData>(0);
    EXPECT_FALSE(GameData::isRequestStage());
    GameData::SelRequestData = std::make_shared<RequestData>(12);
    EXPECT_TRUE(GameData::isRequestStage());
    GameData::SelectStage = StageData(1203);
    // Clears the selected request along with the stage, so isRequestStage can't stay true for a
    // stage that is no longer selected.
    GameData::init_SelectStage();
    EXPECT_FALSE(GameData::SelectStage);
    EXPECT_FALSE(GameData::SelRequestData);
}

class BattleSwitchesTest : public GameDataTest {
protected:
    void SetUp() override {
        // Each test has its own m_dir and therefore starts with no saved keys.
        platform::Settings::Open(m_dir.path() / "settings.db");
        // The user number must be set before any load or save, since it becomes part of the key.
        UserMain::instance().UserID(1234);
    }
    void TearDown() override {
        UserMain::instance().UserID(0);
        // Closed here because m_dir is destroyed only after TearDown, so the settings file is no
        // longer open when its folder goes.
        platform::Settings::Close();
        // This override replaces the base version, so the field clean-up has to be called
        // explicitly.
        GameDataTest::TearDown();
    }
    TempDir m_dir;
};

TEST_F(BattleSwitchesTest, MissingKeysLeaveTheSwitches) {
    GameData::LoadGameSettings();
    // With no key stored, loading keeps the value already in memory; here that is the initial
    // speed 1.
    EXPECT_EQ(GameData::nSpeedUp, 1);
    EXPECT_FALSE(GameData::bBattleAuto);
}

TEST_F(BattleSwitchesTest, SavedSwitchesReadBackPerUser) {
    GameData::nSpeedUp = 3;
    GameData::bBattleAuto = true;
    GameData::SaveGameSettings();
    auto& settings = platform::Settings::instance();
    EXPECT_EQ(settings.GetInt("GameSpeed_1234"), 3);
    // The bool is stored as an integer, 1 for true.
    EXPECT_EQ(settings.GetInt("BattleAuto_1234"), 1);

    // Both switches are set back first, so the values seen after the load can only have come from
    // the settings.
    GameData::nSpeedUp = 1;
    GameData::bBattleAuto = false;
    GameData::LoadGameSettings();
    EXPECT_EQ(GameData::nSpeedUp, 3);
    EXPECT_TRUE(GameData::bBattleAuto);

    // Another user's keys are its own.
    UserMain::instance().UserID(99);
    // User 99 has saved nothing, so 2 must survive the load. A 3 here would mean that user 1234's
    // key had been read.
    GameData::nSpeedUp = 2;
    GameData::LoadGameSettings();
    EXPECT_EQ(GameData::nSpeedUp, 2);
}

TEST_F(BattleSwitchesTest, SavedSpeedZeroMeansOne) {
    // A stored 0 differs from a missing key: it overwrites the 3 in memory with 1.
    platform::Settings::instance().SetInt("GameSpeed_1234", 0);
    // A stored 2 turns auto battle off, so being non-zero is not enough to read as true.
    platform::Settings::instance().SetInt("BattleAuto_1234", 2);
    GameData::nSpeedUp = 3;
    GameData::bBattleAuto = true;
    GameData::LoadGameSettings();
    EXPECT_EQ(GameData::nSpeedUp, 1);
    EXPECT_FALSE(GameData::bBattleAuto);
}

TEST(StageEventDataTest, ReadsBonusesAndEvents) {
    StageEventData data;
    // Bonuses arrive in hundredths of a percent and are cut to whole percents: 1500 becomes 15 and
    // 150 becomes 1. Key 1 is gold and key 2 is experience; key 3 affects neither. BufEvtLst sets
    // the event flags separately, so experience has a bonus here but no event.
    data.set_StageEventData(JsonValue::parse(R"({"BufLst":{"1":1500,"2":150,"3":900},"BufEvtLst":{"1":1,"2":0}})"));
    EXPECT_EQ(data.AddGoldPer, 15);
    EXPECT_EQ(data.AddExpPer, 1);
    EXPECT_TRUE(data.bAddGoldEvent);
    EXPECT_FALSE(data.bAddExpEvent);

    // A reply without the lists clears what the last one set; malformed entries are skipped.
    data.set_StageEventData(JsonValue::parse(R"({"BufLst":{"x":1500,"2":"bad"}})"));
    // The same object is reused on purpose: 0 shows that the earlier 15 was cleared, not that it
    // was never set.
    EXPECT_EQ(data.AddGoldPer, 0);
    EXPECT_EQ(data.AddExpPer, 0);
    EXPECT_FALSE(data.bAddGoldEvent);
}
