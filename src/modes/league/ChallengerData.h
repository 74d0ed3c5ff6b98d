#pragma once
// The league's player records: a top player of the challenger or diamond list (with the party and
// stones fetched when the player looks at it) and one past league battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/records/AlchemyData.h"

class UnitData;

class ChallengerData {
public:
    using AlchemyList = std::vector<std::shared_ptr<AlchemyData>>;

    ChallengerData();
    // One entry of a challenger list; names come through TerminalSafe, a missing member reads 0
    // or the empty text.
    explicit ChallengerData(const JsonValue& entry);
    // The shown record without the server index, the heroes and the stones.
    ChallengerData(const ChallengerData& other);
    ChallengerData& operator=(const ChallengerData& other);
    ChallengerData(ChallengerData&&) noexcept;
    ChallengerData& operator=(ChallengerData&&) noexcept;
    ~ChallengerData();

    // A party reply: the heroes of "MonPartLst" in the reply's order, the stones of "WearAlchemys"
    // by the hero they are set in, the enemy guild record's index and level.
    void setUnitData(const JsonValue& reply);
    // The hero's stone at equipment type typeNSlot / 10, slot typeNSlot % 10; none for a negative
    // place or a hero without stones.
    std::shared_ptr<AlchemyData> GetAlchemyData(int32_t unitId, int32_t typeNSlot) const;

    int32_t serverIdx() const { return m_serverIdx; }
    void serverIdx(int32_t value) { m_serverIdx = value; }
    const std::vector<std::unique_ptr<UnitData>>& unitList() const { return m_unitList; }
    const OrderedMap<int32_t, AlchemyList>& EquipAlcyemyDic() const { return equipAlchemyDic; }

    int32_t leagueRank = 0;
    int64_t userId = 0;
    int32_t userLv = 0;
    std::string userNickname;
    std::string guildName;
    int32_t monPower = 0;
    int32_t leagueGrade = 0;
    int32_t userBorderIdx = 0;
    int32_t repMonIdx = 0;
    int32_t leagueScore = 0;

private:
    int32_t m_serverIdx = 0;
    std::vector<std::unique_ptr<UnitData>> m_unitList;
    OrderedMap<int32_t, AlchemyList> equipAlchemyDic;
};

class ColosseumBattleHistoryData {
public:
    // One entry of "BldsHis"; a time that is no server time reads as the minimum time.
    explicit ColosseumBattleHistoryData(const JsonValue& entry);

    int32_t ptnServerIdx() const { return m_ptnServerIdx; }

    bool isWin = false;
    int32_t addPoint = 0;
    int32_t ptnID = 0;
    std::string ptnNickName;
    eng::DateTime battleTime;

private:
    int32_t m_ptnServerIdx = 0;
};
