#pragma once
// The three-tower real-time PvP mode: the match as the socket server announced it (both players'
// records, the computer-opponent and home flags, the room state), the towers of each side and
// their units, the network unit keys handed out to each team, and the game's result.
//
// One instance, made on first use. Main thread only: the socket packets reach it through
// NetSockets' per-frame dispatch.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/BattleState.h"
#include "battle/units/RaidPacketData.h"
#include "battle/units/ComponentType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "modes/raid/RaidManager.h"

class ComponentController;
class RankUserData;
class UnitData;
enum class PopResult : int32_t;
class PopupParam;

class ThreeBattleManager {
public:
    static ThreeBattleManager& instance();

    // Tower table ids: the player's main and side towers, the opponent's.
    static constexpr int32_t kMyMainTowerId = 777;
    static constexpr int32_t kMySideTowerId = 779;
    static constexpr int32_t kEnemyMainTowerId = 778;
    static constexpr int32_t kEnemySideTowerId = 780;
    static constexpr int32_t kMaxTowerLevel = 100;
    static constexpr int32_t kTowerNum = 3;
    // The first key of each team's summoned and copied units; towers and heroes take the keys below.
    static constexpr int32_t kSummonKeyStart = 32;
    static constexpr int32_t MaxLen = 2048;

    ThreeBattleManager();
    ~ThreeBattleManager();
    ThreeBattleManager(ThreeBattleManager&&) noexcept;
    ThreeBattleManager& operator=(ThreeBattleManager&&) noexcept;

    // ---- the match ----
    // The player's record as echoed in the match result (an empty one before a match).
    RankUserData& myRankData();
    void myRankData(std::shared_ptr<RankUserData> value);
    // The opponent; none before a match and after endBattle.
    RankUserData* battleEnemyUser() const { return m_pBattleUser.get(); }
    void battleEnemyUser(std::shared_ptr<RankUserData> value) { m_pBattleUser = std::move(value); }
    // The opponent is played by the computer: this client decides the result and reports it.
    bool aiEnemy = false;
    // The player's record came first in the match result.
    bool m_bHome = false;
    bool isHome() const { return m_bHome; }
    // The player asked for a match (or sent an invitation) and the match is live; a lost socket
    // connection resets the game while it is set.
    bool JoinPvp = false;
    // When the round clock started (the game clock); the battle writes it at the fight's start and
    // at overtime.
    eng::DateTime BattleStartTime;
    RoomState roomstate = RoomState::NONE;
    bool FriendlyMatch = false;

    // ---- towers ----
    // The three tower records of each side, main tower first.
    std::vector<std::unique_ptr<UnitData>> myTowerList;
    std::vector<std::unique_ptr<UnitData>> enemyTowerList;
    // The tower units once spawned; slot 0 is the main tower. The units belong to UnitManager;
    // the battle's release, which frees them, calls endBattle, which empties the slots.
    std::array<ComponentController*, kTowerNum> myTowerUnitList{};
    std::array<ComponentController*, kTowerNum> enemyTowerUnitList{};
    ComponentController* myMainTower() const { return myTowerUnitList[0]; }
    ComponentController* enemyMainTower() const { return enemyTowerUnitList[0]; }
    // Both sides' tower records at the level (capped at kMaxTowerLevel) and transcend level.
    void SetTowerLst(int32_t level, int32_t transcendLevel);
    // A spawned tower into slot `index` of the team's side (Hero: the player's); outside 0 to 2 it
    // is logged and dropped.
    void addTower(TeamType team, int32_t index, ComponentController* unit);
    // True when no side tower (slots 1 and 2) of the team's side is alive; an empty slot counts
    // as fallen. While it is false the side's main tower takes no damage.
    bool check_Unbeatable(TeamType team) const;

    // The map side a team stands on (0: where heroes spawn in other modes).
    int32_t teamZone(TeamType team) const {
        if (aiEnemy) return team == TeamType::Hero ? 0 : 1;
        return (team == TeamType::Hero) != m_bHome ? 1 : 0;
    }

    // ---- network unit keys (team Hero: the player's counters; any other: the opponent's) ----
    int32_t getNetUnitKey(TeamType team);
    int32_t getNetSummonUnitKey(TeamType team);
    int32_t NowTeamUnitKey(TeamType team) const;
    int32_t NowTeamSummonUnitKey(TeamType team) const;

    // ---- the flow ----
    // The countdown ended: keys restart, the screens are saved and released, the map loads.
    void startBattle();
    // Back to no match: result, opponent, towers and ordinary keys cleared, JoinPvp off.
    // FriendlyMatch, roomstate, aiEnemy, isHome and the summon keys stay.
    void endBattle();
    // The "Data" object of a game result with ResultCode 0.
    void setPvpResult(const JsonValue& data);
    // The result into the battle, which opens the result screen.
    void showResultUI(PopResult answer, const PopupParam& param);
    // The opponent-left notice; closing it opens the result.
    void BattleEnemyRoomOutPopup();
    // The field is in: a result that came during loading is shown, else the load end is sent.
    void checkPvpLoadEnd();
    // The friend-match watchdog.
    void UpdateFriendMatchOutCheck();

    // ---- the relay (PVP_MATCH_GAMEDATA) ----
    // One game-data packet: every unit of the player's side, then how the player sees each of the
    // opponent's. Built in the one send buffer with one reused record per list position; records
    // that would pass the buffer are left out (the counts say what was written, one log line a
    // battle). Answers the bytes sent (valid until the next call).
    std::span<const uint8_t> SendGameData();
    // The opponent's game data, applied only in a fighting state or while waiting for the load.
    // A body whose counts promise more than it holds is refused whole, before any unit is touched.
    bool ReceiveGameData(std::span<const uint8_t> body);

    // ---- the match result (PVP_MATCH_RESULT) ----
    // Reads the whole body first; a body that promises more than it holds changes nothing and
    // answers false with a log line. Otherwise both records, the flags and the towers are set and
    // the trace line is written. A record of more than three heroes keeps the first three.
    bool ReadMatchResult(std::span<const uint8_t> body);
    // The game result's "Data" object and the outcome it carried; None until one arrives.
    std::shared_ptr<JsonValue> pvpResultDic;
    BattleResult pvpResult = BattleResult::None;

    // The client program's trace ("pvp: ..."); process wiring, set once by the program.
    static inline std::function<void(std::string_view line)> onTrace;

    void reset();

private:
    static bool Refuse(size_t size, const std::string& why);
    static int Side(TeamType team) { return team == TeamType::Hero ? 1 : 0; }
    std::shared_ptr<RankUserData> m_pMyRankBattleData;
    std::shared_ptr<RankUserData> m_pBattleUser;
    // Index: Side(team).
    std::array<int32_t, 2> m_unitKey{1, 1};
    std::array<int32_t, 2> m_summonKey{kSummonKeyStart, kSummonKeyStart};
    std::array<uint8_t, MaxLen> m_makePacketArr{};
    std::vector<PvpPacketData> m_UnitPacketList;
    std::vector<PvpEnemyInfoPacket> m_EnemyUnitPacketList;
    bool m_bCutLogged = false;
};
