#pragma once
// The fifteen-unit arena's records, read by the arena and by the battle: one arena user (the
// player or a rival) with its three round parties and the stones worn by their heroes, one round
// party, and one battle history row.
//
// The player's own record points at the account's heroes and is rebuilt from the saved parties
// each time the arena's main screen is shown; a rival's record owns the heroes of its party
// reply. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/records/RankUserData.h"

class TeamSkillTree;
class UnitData;

class Battle15PartyData {
public:
    // Party slots of one round in a party reply.
    static constexpr int32_t kSlots = 5;

    explicit Battle15PartyData(int32_t round);
    // A rival's round from "MonPartLst": slots round×5+1 … round×5+5, the present ones in slot order.
    Battle15PartyData(int32_t round, const JsonValue& reply);
    Battle15PartyData(Battle15PartyData&&) noexcept;
    Battle15PartyData& operator=(Battle15PartyData&&) noexcept;
    ~Battle15PartyData();

    int32_t round() const { return m_nRound; }
    int32_t power() const { return m_nPower; }
    const std::vector<UnitData*>& unitLIst() const { return m_UnitList; }
    // Power = the heroes' summed battle power.
    void reset_BattlePoint();
    // Appends one of the account's heroes (kept by the account).
    void set_RoundUnit(UnitData* hero);

private:
    int32_t m_nRound = 0;
    int32_t m_nPower = 0;
    std::vector<UnitData*> m_UnitList;
    // A rival's heroes, owned here; m_UnitList points at them.
    std::vector<std::unique_ptr<UnitData>> m_Owned;
};

class RankBattle15_UserData {
public:
    using StoneMap = RankUserData::StoneMap;
    // Columns of a rival row: id, level, nickname, rank, power, points, portrait, frame.
    static constexpr size_t kRivalColumns = 8;
    static constexpr int32_t kRounds = 3;

    RankBattle15_UserData() = default;
    // A rival row of "Ptn15RkInfos" (at least kRivalColumns columns; the caller checks).
    explicit RankBattle15_UserData(const JsonValue& row);
    // The player's own record: the profile from the account.
    RankBattle15_UserData(int32_t rankNum, int32_t points);

    void set_Point(int32_t points) { m_nPoint = points; }
    // Each round recomputes its power; the total becomes their sum.
    void reset_BattlePoint();
    // A new round party of the account's heroes of `ids` (ids without a hero skipped); each hero's
    // stone entry is replaced by its worn stones. Entries of heroes that left stay.
    void set_MyPartySet(int32_t round, const std::vector<int32_t>& ids);
    void clearParties() { m_PartyDataList.clear(); }
    // A rival's three rounds, stones, team skills and guild from its party reply (516).
    void set_BattlePartyData(const JsonValue& reply);

    // The heroes of a round that have an entry, each with its stone list.
    StoneMap GetEquipAlchemyDic(int32_t round) const;
    const RankUserData::AlchemyList* UnitAlchemyList(int32_t heroTableId) const { return equipAlchemyDic.find(heroTableId); }
    RankUserData::AlchemyOptionListPtr get_UnitAlchemyOptionList(int32_t heroTableId) const {
        return RankUserData::StoneOptions(equipAlchemyDic, heroTableId);
    }
    std::shared_ptr<AlchemyData> GetAlchemyData(int32_t heroTableId, int32_t typeNSlot) const {
        return RankUserData::FindStone(equipAlchemyDic, heroTableId, typeNSlot);
    }
    // The round's party, none when the record has no party for it.
    const Battle15PartyData* party(int32_t round) const;

    bool haveUnitData() const { return !m_PartyDataList.empty(); }
    int64_t userID() const { return m_lUserID; }
    int32_t userLv() const { return m_nUserLv; }
    const std::string& nickName() const { return m_sNkName; }
    int32_t repMonIdx() const { return m_nRepMonIdx; }
    int32_t frmIdx() const { return m_nFrmIdx; }
    int32_t rkNum() const { return m_nRkNum; }
    int32_t point() const { return m_nPoint; }
    int32_t totalPower() const { return m_nTotalPower; }
    const std::vector<Battle15PartyData>& partyDataList() const { return m_PartyDataList; }
    const StoneMap& equipAlchemy() const { return equipAlchemyDic; }
    const std::shared_ptr<TeamSkillTree>& teamSkillTree() const { return m_teamSkillTree; }
    void teamSkillTree(std::shared_ptr<TeamSkillTree> tree) { m_teamSkillTree = std::move(tree); }

private:
    int64_t m_lUserID = 0;
    int32_t m_nUserLv = 0;
    std::string m_sNkName;
    int32_t m_nRepMonIdx = 0;
    int32_t m_nFrmIdx = 0;
    int32_t m_nRkNum = 0;
    int32_t m_nPoint = 0;
    int32_t m_nTotalPower = 0;
    std::vector<Battle15PartyData> m_PartyDataList;
    StoneMap equipAlchemyDic;
    std::shared_ptr<TeamSkillTree> m_teamSkillTree;
};

class RankBattle15HisData {
public:
    // Columns a history row needs; column 0 is not read.
    static constexpr size_t kColumns = 6;
    // Reads a history row; false (with a log line) when it is too short, a column is unreadable
    // or its time does not parse.
    bool read(const JsonValue& row);

    std::vector<bool> m_bWinArr;
    int32_t addPoint = 0;
    int32_t ptnID = 0;
    std::string ptnNickName;
    eng::DateTime battleTime;
};
