#pragma once
// Another player as the arenas, the ranking boards and the colosseum league see them (also the
// player's own entry in a ranking list): profile, rank, power, guild, league class, party heroes,
// the stones worn on them and their team skills.
//
// A record starts from a ranking row, a ranking entry or the league's partner dictionary and
// gets its party later, when the player looks at the rival or fights it. The record owns its
// heroes, its stone map and its team skill tree. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "player/records/AlchemyData.h"

class RankingData;
class TeamSkillTree;
class UnitData;

// The colosseum league classes, lowest first.
enum class LeagueInfo : int32_t {
    BRONZE = 1,
    SILVER = 2,
    GOLD = 3,
    PLATINUM = 4,
    DIAMOND = 5,
    CHALLENTER = 6,
    MAX = 7,
};

class RankUserData {
public:
    using AlchemyList = std::vector<std::shared_ptr<AlchemyData>>;
    using AlchemyOptionListPtr = std::shared_ptr<std::vector<AlchemyOptionData>>;
    using StoneMap = OrderedMap<int32_t, AlchemyList>;

    // The readers and look-ups of a party reply's stones, team skills and guild, shared with the
    // fifteen-unit arena's records, which keep theirs the same way.
    // Each row of "WearAlchemys", when present, appended to the list of its hero.
    static void ReadWornStones(const JsonValue& data, StoneMap& into);
    // A tree from the whole reply when "PtnTeamSkTreeLst" is present; none otherwise.
    static std::shared_ptr<TeamSkillTree> ReadTeamSkills(const JsonValue& data);
    // The guild manager's opponent guild from "PtnGudIdx" and "PtnGudLv" (0 when absent).
    static void ReadEnemyGuild(const JsonValue& data);
    static AlchemyOptionListPtr StoneOptions(const StoneMap& stones, int32_t heroTableId);
    static std::shared_ptr<AlchemyData> FindStone(const StoneMap& stones, int32_t heroTableId, int32_t typeNSlot);

    // The party slots of the league's rival record: every slot keeps its entry, filled or not.
    static constexpr int32_t kPartnerSlotNum = 15;
    // The party slots of an arena party reply and of the three-tower party.
    static constexpr int32_t kArenaSlotNum = 5;
    static constexpr int32_t kThreeBattleSlotNum = 3;

    // No heroes, no stones, no team skills; every number 0.
    RankUserData();
    // A board entry for a user id at a rank. For the player's own id the profile (level, portrait,
    // frame, nickname) comes from the account, and the guild name from the player's guild when the
    // account belongs to one and the guild manager holds its record.
    RankUserData(int64_t _nUserID, int32_t _nRkNum);
    // A ranking row: [user id (64-bit), level, -, nickname, rank, power, portrait, frame, guild
    // name]. A missing or unconvertible column gives 0 or the empty text and a log line.
    explicit RankUserData(const std::vector<JsonValue>& _valus);
    // A ranking board entry; the power shown is the low 32 bits of the entry's ranking value.
    explicit RankUserData(const RankingData& _data);
    // The league's rival record (the partner dictionary): profile, class, guild, the fifteen party
    // slots of "PartMonLst", the worn stones and the team skills. The power shown is "PtnMonFP"
    // plus the power of every hero.
    explicit RankUserData(const JsonValue& _data);

    RankUserData(RankUserData&&) noexcept;
    RankUserData& operator=(RankUserData&&) noexcept;
    RankUserData(const RankUserData&) = delete;
    RankUserData& operator=(const RankUserData&) = delete;
    ~RankUserData();

    // An arena party reply: the heroes of "MonPartLst" slots "1" to "5" (present slots only), the
    // opponent guild of the guild manager, the worn stones and the team skills. Fetching the same
    // rival again replaces its party and its stones.
    void setUnitData(const JsonValue& _pData);
    // The three-tower party: the heroes of "MonPartLst" slots "1" to "3", present slots only.
    void setThreeBattleUnitData(const JsonValue& _pData);
    void setRankData(int32_t _nRkNum) { RkNum = _nRkNum; }
    // Whether the party has been filled (the rival list asks the server only while it is not).
    bool haveUnitData() const { return !m_unitList.empty(); }

    // The stones worn by the hero of that table id, in the order received; none without any.
    const AlchemyList* UnitAlchemyList(int32_t _unitIndex) const;
    // A new list of every option of every stone of that hero, stone by stone; none when the hero
    // has no entry in the stone map.
    AlchemyOptionListPtr get_UnitAlchemyOptionList(int32_t _unitTableID) const;
    // The hero's stone at equipment type _typeNSlot / 10, slot _typeNSlot % 10; none for a
    // negative place or a hero without stones.
    std::shared_ptr<AlchemyData> GetAlchemyData(int32_t _unitId, int32_t _typeNSlot) const;

    // ---- properties ----
    int32_t ServerIdx() const { return m_ServerIdx; }
    void ServerIdx(int32_t value) { m_ServerIdx = value; }
    // None until a reply carries the player's team skills.
    const std::shared_ptr<TeamSkillTree>& teamSkillTree() const { return m_teamSkillTree; }
    void teamSkillTree(std::shared_ptr<TeamSkillTree> value);
    // The party; an entry is none for an empty slot of the league's rival record.
    const std::vector<std::unique_ptr<UnitData>>& unitList() const { return m_unitList; }
    const OrderedMap<int32_t, AlchemyList>& EquipAlcyemyDic() const { return equipAlchemyDic; }

    // ======== fields, in declared order ========
    int64_t UserID = 0;
    int32_t UserLv = 0;
    std::string NkNm;
    int32_t MonFP = 0;      // power shown for the player
    int32_t RepMonIdx = 0;  // portrait hero
    int32_t FrmIdx = 0;     // portrait frame
    int32_t RkNum = 0;
    std::string GuildNm;
    int32_t GudIdx = 0;
    uint8_t GudLv = 0;

private:
    int32_t m_ServerIdx = 0;
    std::shared_ptr<TeamSkillTree> m_teamSkillTree;

public:
    // Filled by the socket client from the three-tower match result as well.
    std::vector<std::unique_ptr<UnitData>> m_unitList;
    OrderedMap<int32_t, AlchemyList> equipAlchemyDic;  // hero table id -> worn stones
    LeagueInfo leagueInfo = static_cast<LeagueInfo>(0);

private:
    void readWornStones(const JsonValue& _data) { ReadWornStones(_data, equipAlchemyDic); }
    void readTeamSkills(const JsonValue& _data);
    // Slots "1" to `slotNum` of `parties` appended in order; an absent slot adds an empty entry
    // only when `keepEmpty`. Returns the summed power of the heroes added (32-bit wrap).
    int32_t readParty(const JsonValue* parties, int32_t slotNum, bool keepEmpty);
};
