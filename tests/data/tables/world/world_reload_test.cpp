// A second complete load into the same store (ReloadTableDataDicClear, then every table again)
// leaves the containers as a fresh load does, with the documented exceptions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "data/tables/TableDataManager.h"
#include "test_support/FixtureWorld.h"

namespace {

// A text picture of the store: every container's keys in order with its size, and the fields that
// cross-links and the reload can double or drop.
class Digest {
public:
    // Entries are written in the map's own iteration order, so a map with keys 1 and 2 gives
    // "name[2]: 1 2". The values are ignored here; the fields worth comparing are added row by row
    // in Picture.
    template <class Map>
    Digest& keys(const char* name, const Map& map) {
        m_out << name << "[" << map.size() << "]:";
        for (const auto& entry : map) m_out << ' ' << Key(entry.first);
        m_out << '\n';
        return *this;
    }
    // Only the count goes into the picture. A list whose rows changed but kept their number looks
    // the same, unless Picture also prints its rows.
    template <class List>
    Digest& size(const char* name, const List& list) {
        m_out << name << "[" << list.size() << "]\n";
        return *this;
    }
    // For maps whose values are lists: key 3 holding two rows prints as "3x2". Rows added twice
    // under an existing key change this number, while keys() would still show the same key and map
    // size.
    template <class Map>
    Digest& groups(const char* name, const Map& map) {
        m_out << name << "[" << map.size() << "]:";
        for (const auto& [key, list] : map) m_out << ' ' << Key(key) << 'x' << list.size();
        m_out << '\n';
        return *this;
    }
    template <class T>
    Digest& line(const T& value) {
        m_out << value << '\n';
        return *this;
    }
    std::string text() const { return m_out.str(); }

private:
    // The cast lets enum class keys, which have no stream operator, print as numbers, and keeps
    // one-byte integer keys from printing as characters. String keys take the overload below,
    // because a non-template function wins over a template on an equal match.
    template <class K>
    static long long Key(const K& key) {
        return static_cast<long long>(key);
    }
    static std::string Key(const std::string& key) { return key; }

    // Collects everything in call order, so two pictures can be compared only when the same calls
    // were made in the same sequence.
    std::ostringstream m_out;
};

// Keeps order and duplicates: stages 3 and 5 give "3,5,", while a stage linked twice gives "3,3,".
// An empty list gives an empty string.
std::string Stages(const std::vector<StageData>& list) {
    std::string out;
    for (const StageData& s : list) out += std::to_string(s.stageIndex()) + ",";
    return out;
}

// The cast to long long lets one template serve integer lists and enum lists, since std::to_string
// does not accept an enum class.
template <class T>
std::string Ints(const std::vector<T>& list) {
    std::string out;
    for (const T& v : list) out += std::to_string(static_cast<long long>(v)) + ",";
    return out;
}

// Flattens the store into one multi-line string, so a single EXPECT_EQ covers it and a failure
// points to the lines that differ. A container or field not named here is not compared, so a new
// table needs its own entry.
std::string Picture(const TableDataManager& s) {
    Digest d;
    d.keys("equipment", s.Dic_EquipmentTable).keys("equipmentEvolution", s.Dic_EquipmentEvolutionTable)
        .keys("equipmentMat", s.Dic_EquipmentMatTable).keys("equipmentUpgrade", s.Dic_EquipmentUpgradeTableData)
        .keys("equipmentMaxGrade", s.EquipmentMaxGrade).keys("grow", s.Dic_UnitGrowTableData)
        .keys("upgradeGrow", s.Dic_UpgradeUnitGrowTableData).keys("upgradeMat", s.Dic_UpgradeUnitMatTableData)
        .keys("upgradeMatGrade", s.Dic_UpgradeUnitMatGradeTableData)
        .keys("recipe", s.Dic_UpgradeUnitMatRecipeTableData).keys("unit", s.Dic_UnitTable)
        .keys("exp", s.Dic_ExpTableData).size("skins", s.List_SkinTableData)
        .keys("evolution", s.Dic_UnitEvolutionTableData).keys("battlePoint", s.Dic_BattlePointTableData)
        .keys("etc", s.Dic_EtcItemTableData).keys("realRaid", s.Dic_RealRaidTableData)
        .keys("guildBuff", s.Dic_GuildBuffTableData).keys("stage", s.Dic_StageTableData)
        .keys("skillUpPrice", s.Dic_SkillUpPrice).keys("extraReward", s.Dic_StageExtraRewardTable)
        .keys("world", s.Dic_WorldTableData).keys("skill", s.Dic_SkillTable).groups("mission", s.Dic_MissionTable)
        .keys("missionCode", s.Dic_MissionCodeTable).keys("post", s.Dic_PostTable)
        .keys("elba", s.Dic_ElbaBuffTable).size("arena", s.Lst_UserBattleRankerTable)
        .keys("shop", s.Dic_ShopTable).keys("cash", s.Dic_CashStoreTable).keys("vip", s.Dic_VIPTable)
        .line(s.MaxVIPLv).keys("portrait", s.Dic_BaseThumnailTable).keys("vipPortrait", s.Dic_VIPThumnailTable)
        .keys("border", s.Dic_BorderTable).keys("tap", s.Dic_TapTableData).keys("tapSp", s.Dic_TapLimitSkTableData)
        .keys("bro", s.Dic_BroRewardTableData).keys("townPoint", s.Dic_TownPointTableData)
        .groups("townLimit", s.Dic_TownLimitTableData).keys("achieve", s.Dic_AchieveTableData)
        .keys("guildRaid", s.Dic_GuildRaidTableData).keys("combie", s.Dic_PartyCombieTableData)
        .groups("polishing", s.Dic_UnitPolishingTableData).size("guildBattle", s.List_GuildBattleRewardData_)
        .size("rank15", s.List_RankBattle15RewardTable_).size("worldBoss", s.List_WorldBossRewardTable_)
        .groups("guildWeek", s.Dic_GuildRaidWeekRewardTable).keys("guildLevel", s.Dic_GuildLevelTable)
        .size("alchemy", s.List_AlchemyTable).groups("alchemyOption", s.Dic_AlchemyOptionValueTable)
        .keys("alchemyProbability", s.Dic_AlchemyProbabilityTable).size("overlap", s.List_overlap_packages)
        .keys("achievementId", s.Dic_AchievementTableData).keys("levelPackage", s.Dic_LevelPackageTableData)
        .groups("ctDrop", s.Dic_ctAtkDropTableData).size("leagueMonth", s.List_ColosseumOfBloodMonthRewardData_)
        .size("leagueWeek", s.List_ColosseumOfBloodWeekRewardData_).size("transcend", s.List_TranscendTableData_)
        .keys("towerStage", s.Dic_ChallengeTowerConceptTableData).groups("towerWave", s.Dic_ChallengeTowerWaveTableData)
        .size("towerShop", s.List_ChallengeTowerShopItemTableData).size("teamSkill", s.List_TeamSkillTableData_)
        .size("optionGroups", s.AcmMinMaxGroup);

    // What the cross-links and the merging loaders fill inside the rows.
    for (const auto& [id, unit] : s.Dic_UnitTable)
        d.line("unit " + std::to_string(id) + " skins " + std::to_string(unit.getSkinList().size()) + " drops " +
               Stages(unit.dropStageList()) + " shops " + Ints(unit.sellShopList()));
    for (const auto& [id, grow] : s.Dic_UnitGrowTableData) d.line("grow " + std::to_string(id) + " " + Ints(grow.heroList));
    for (const auto& [id, skill] : s.Dic_SkillTable) d.line("skill " + std::to_string(id) + " cap " + std::to_string(skill.maxSkillLv));
    // Slashes separate the three lists, so an entry cannot move from one to another unnoticed.
    // Drop stages 2 and 4, no higher materials and recipe 7 on material 5 give "mat 5 2,4,//7,".
    for (const auto& [id, mat] : s.Dic_UpgradeUnitMatTableData)
        d.line("mat " + std::to_string(id) + " " + Stages(mat.dropStageList) + "/" + Ints(mat.highMatList) + "/" + Ints(mat.recipeList));
    for (const auto& [id, mat] : s.Dic_EquipmentMatTable)
        d.line("emat " + std::to_string(id) + " " + Stages(mat.dropStageList) + "/" + Ints(mat.highMatList) + "/" +
               Ints(mat.highEquipmentList));
    for (const auto& [id, e] : s.Dic_EquipmentTable) d.line("equipment " + std::to_string(id) + " next " + std::to_string(e.nextTableID));
    // The type is not printed on these lines; the "mission" group line above already records each
    // type with its number of missions.
    for (const auto& [type, missions] : s.Dic_MissionTable)
        for (const auto& [idx, m] : missions)
            d.line("mission " + std::to_string(idx) + " " + std::to_string(m.openLv) + "/" + std::to_string(m.getExp) + "/" +
                   std::to_string(m.closeLv));
    for (const auto& [key, raid] : s.Dic_GuildRaidTableData)
        d.line("raid " + std::to_string(key) + " boss " + std::to_string(raid.BossMonIdx) + " rewards " +
               std::to_string(raid.rankingReward().size()));
    // The arena list appears above only as a count, so its brackets are spelled out here, which
    // also makes their order part of the comparison.
    for (const UserBattleTableData& b : s.Lst_UserBattleRankerTable) d.line("bracket " + std::to_string(b.StarkRk) + "-" + std::to_string(b.FinRk));
    // The PvP row is optional; testing it first avoids reading an empty one, and a missing row
    // still leaves a visible line.
    d.line(s.pRealPVPTableData ? "pvp " + std::to_string(s.pRealPVPTableData->enterUserLevel()) : std::string("no pvp"));
    return d.text();
}

class FixtureWorldReload : public ::testing::Test {
protected:
    // The store is a single instance shared by the tests in the process, so it is reset on both
    // sides. TearDown also runs when an ASSERT ends a test early.
    void SetUp() override { FixtureWorld::Reset(); }
    void TearDown() override { FixtureWorld::Reset(); }
};

TEST_F(FixtureWorldReload, ReloadGivesTheContainersOfAFreshLoad) {
    const FixtureWorld::Result fresh = FixtureWorld::LoadFresh();
    ASSERT_TRUE(fresh.ok) << fresh.failedTable << ": " << fresh.error;
    // The picture must be taken as text before the clear, because the reload changes this same
    // instance in place.
    const std::string freshPicture = Picture(TableDataManager::instance());
    // Without this check, two loads that both left the units unfilled would give equal pictures
    // and the test would pass.
    ASSERT_NE(freshPicture.find("unit 1 skins 3"), std::string::npos);  // the picture sees the rows

    TableDataManager::instance().ReloadTableDataDicClear();
    const FixtureWorld::Result reload = FixtureWorld::Load();
    ASSERT_TRUE(reload.ok) << reload.failedTable << ": " << reload.error;
    EXPECT_EQ(Picture(TableDataManager::instance()), freshPicture);
}

TEST_F(FixtureWorldReload, ClearEmptiesWhatTheLoadersDoNotEmptyThemselves) {
    ASSERT_TRUE(FixtureWorld::LoadFresh().ok);
    TableDataManager& s = TableDataManager::instance();
    s.ReloadTableDataDicClear();
    // Tables 2, 6 and 46 fill shared containers and 13 adds per type: without the clear a second
    // load would fail on its first repeated key, so these must be empty now.
    EXPECT_TRUE(s.Dic_UnitTable.empty());
    EXPECT_TRUE(s.Dic_SkillTable.empty());
    EXPECT_TRUE(s.Dic_MissionTable.empty());
    EXPECT_TRUE(s.Dic_StageTableData.empty());
    EXPECT_TRUE(s.Dic_GuildRaidTableData.empty());
    // A list has no key to clash on, so rows left here would be repeated by a second load instead
    // of making it fail.
    EXPECT_TRUE(s.List_SkinTableData.empty());
    EXPECT_TRUE(s.List_TeamSkillTableData_.empty());
}

TEST_F(FixtureWorldReload, PvpRowAndStampsOutliveTheClear) {
    ASSERT_TRUE(FixtureWorld::LoadFresh().ok);
    TableDataManager& s = TableDataManager::instance();
    // Stamps of an id no table message carries, so loading stamps and caches nothing.
    s.m_FilRefTimeLst.set("999", "2026-12-01 00:00:00");
    // The two stamps differ on purpose: if the server value ended up in the file list, the
    // comparison at the end of the test would show it.
    s.m_ServerRefTimeLst.set("999", "2026-12-02 00:00:00");

    s.ReloadTableDataDicClear();
    ASSERT_TRUE(s.pRealPVPTableData.has_value());
    EXPECT_EQ(s.pRealPVPTableData->enterUserLevel(), 25);
    ASSERT_NE(s.m_FilRefTimeLst.find("999"), nullptr);
    ASSERT_NE(s.m_ServerRefTimeLst.find("999"), nullptr);

    // The old PvP row stays through tables 1-42 and is replaced when 43 loads again.
    JsonValue table43 = FixtureWorld::Message(43);
    // Changes the row that enterUserLevel is read from, so 25 means the old row is still in place
    // and 33 means table 43 has been loaded again.
    for (JsonValue& row : table43["Value"])
        if (row[0] == 2) row[1] = 33;
    FixtureWorld::Options upTo42;
    for (int32_t id = 43; id <= FixtureWorld::kLastTable; ++id) upTo42.skip.insert(id);
    // Tables from 43 on are left out of this load, so the cross-linking step, which would work on
    // an incomplete set, is turned off as well.
    upTo42.links = false;
    ASSERT_TRUE(FixtureWorld::Load(upTo42).ok);
    ASSERT_TRUE(s.pRealPVPTableData.has_value());
    EXPECT_EQ(s.pRealPVPTableData->enterUserLevel(), 25);
    std::string error;
    // Loads the edited message directly into the same store. This is an ASSERT because the level
    // read next means nothing if the load failed.
    ASSERT_TRUE(s.loadData(43, table43, &error)) << error;
    EXPECT_EQ(s.pRealPVPTableData->enterUserLevel(), 33);
    EXPECT_EQ(*s.m_FilRefTimeLst.find("999"), JsonValue("2026-12-01 00:00:00"));
}

TEST_F(FixtureWorldReload, ReloadedUnitsCarryNoSoundsOrVoices) {
    ASSERT_TRUE(FixtureWorld::LoadFresh().ok);
    TableDataManager& s = TableDataManager::instance();
    std::string error;
    ASSERT_TRUE(s.loadUnitSound(JsonValue::parse(R"({"IDX": 1, "Natk": "atk_1", "Die": "die_1", "Hit": "hit_1"})"), &error))
        << error;
    ASSERT_TRUE(s.loadUnitVoice(JsonValue::parse(R"({"IDX": 17, "Name": "voice_1"})"), &error)) << error;
    // The sound and the voice are asserted before the reload, so their absence afterwards shows
    // that the reload dropped them and not that they were never attached. value_or turns a missing
    // sound into a plain mismatch instead of an exception.
    ASSERT_EQ(s.Dic_UnitTable.find(1)->normalAtkSnd().value_or(""), "atk_1");
    ASSERT_TRUE(s.Dic_UnitTable.find(1)->mainSkillAddSnd(17).has_value());

    // The reload path does not read the sound and voice lists again: the new rows have none.
    s.ReloadTableDataDicClear();
    ASSERT_TRUE(FixtureWorld::Load().ok);
    // The row is looked up again after the reload; a pointer taken earlier would refer to a row
    // that the clear removed.
    const UnitTableData* unit = s.Dic_UnitTable.find(1);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->normalAtkSnd().has_value());
    EXPECT_FALSE(unit->mainSkillAddSnd(17).has_value());
}

}  // namespace
