#pragma once
// The guild boss raid as the player's guild sees it: entries left, the open, chosen and cleared
// stages, the guild's damage on the open boss, every member's damage with its ranking, and the
// day's window.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"

class GuildRaidTableData;
class UnitTableData;
struct GuildUserData;

// One row of the damage ranking.
struct GuildRaidRankData {
    GuildRaidRankData(int64_t userId, int32_t damage) : UserID(userId), Damage(damage) {}
    int32_t Rank = 0;  // 1-based; equal damage shares a rank
    int64_t UserID = 0;
    int32_t Damage = 0;
};

class GuildRaidData {
public:
    GuildRaidData() = default;
    explicit GuildRaidData(const JsonValue& reply) { upDateData(reply); }

    // A raid lobby or raid result reply.
    void upDateData(const JsonValue& reply);
    // The start reply: the entries left; the boss HP is not used.
    void upDateData(int32_t nEnterCnt, int32_t nBossHP);
    // Adds the damage to the member's entry of the damage map only; the ranking and the total
    // follow from the next reply that carries the map.
    void upDateDmg(const std::string& userID, int32_t nAddDmg);

    bool check_GuildRaidTime() const;
    bool check_GuildRaidWaitRewardTime() const;
    void set_OpenStageIndex(int32_t stageIndex);
    void reset_DmgList();
    // The member who opened the Jin boss, from the own guild's member list; none when absent.
    const GuildUserData* get_JinUser() const;

    // The open stage's rows; none when the stage has no guild raid row. Looked up on each read:
    // the tables are rebuilt on a restart and a kept row would dangle.
    const GuildRaidTableData* raidTable() const;
    const UnitTableData* unitTable() const;
    // 0 / false without a raid row.
    int32_t BossHp() const;
    float raidProgressValue() const;
    bool isRaidClear() const;

    int32_t RaidEnterCnt = 0;
    int32_t ClrStgIdx = 0;
    int32_t OpenStgIdx = 0;
    int32_t TotalDmg = 0;
    int64_t JinUserID = 0;
    int32_t SetStgIdx = 0;
    std::map<std::string, int64_t> RaidDmgLst;  // decimal user id -> damage
    std::vector<GuildRaidRankData> RaidDmgRankList;
    eng::DateTime raidStartTime = eng::DateTime::MinValue;
    eng::DateTime raidEndTime = eng::DateTime::MinValue;
    int32_t RaidEnterMemCnt = 0;

private:
    void checkRaidRow() const;
    void rankDamage();
    void setWindow();
};

// Today's raid window on the game clock, including the reward wait; the window of the day before
// while its reward wait still runs, tomorrow's once today's has ended.
void GuildRaidWindow(eng::DateTime now, eng::DateTime& start, eng::DateTime& end);
