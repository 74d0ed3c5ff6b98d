#pragma once
// The town: up to three work rooms in which a hero party earns gold, experience or enchant
// material over 1, 3 or 6 hours, and the plunder of other players' rooms. The manager holds the
// rooms, the plunder targets, the last plunder's opponent and gains, the plunder log and the town
// alarm time behind the town button's badge; it is the one decoder of the room list (1200) and of
// the plunder replies (1203 to 1205). The start (1201) and collect (1202) replies change one room
// through its screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/rows/TownType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "social/town/TownRecords.h"

// One work room. The room list owns it; the room panel, the manager's selected room and the
// set-up screen share the same instance, so a change through any of them is seen by all.
class TownData {
public:
    // An empty room: no start, no guard, not working.
    TownData(int32_t townIndex, std::vector<int32_t> heroes, TownType type);
    // A working room. The guard lasts one hour past the last plunder; without one it is past.
    TownData(int32_t townIndex, std::vector<int32_t> heroes, TownType type, const std::string& startTime, int32_t hours,
             int32_t defCount, const std::string& guardTime);

    // The yield was collected: no party, no type, no start. The guard stays as it was.
    void set_EmptyTownData();
    // The work the server started: no guard from now on; the defence count stays.
    void set_MakeTownData(std::vector<int32_t> heroes, TownType type, const std::string& startTime, int32_t hours, bool working);
    void set_MakeTime(int32_t hours) { m_nMakeHour = hours; }
    void change_TownType(TownType type) { m_TownType = type; }
    // The power of the party's heroes the account owns.
    int32_t get_TotalBattlePoint() const;
    // When the work is done (start + hours).
    eng::DateTime endTime() const { return m_StartTime.AddHours(double(m_nMakeHour)); }

    TownType townType() const { return m_TownType; }
    int32_t townIndex() const { return m_nTownIndex; }
    int32_t makeHour() const { return m_nMakeHour; }
    const std::vector<int32_t>& heroList() const { return m_HeroList; }
    eng::DateTime startTime() const { return m_StartTime; }
    eng::DateTime guardTime() const { return m_GuardTime; }
    int32_t defCount() const { return m_nDefCount; }
    bool bMake() const { return m_bMake; }

private:
    TownType m_TownType = TownType::Empty;
    int32_t m_nTownIndex = 0;
    int32_t m_nMakeHour = 0;
    std::vector<int32_t> m_HeroList;
    eng::DateTime m_StartTime;
    eng::DateTime m_GuardTime;
    int32_t m_nDefCount = 0;
    bool m_bMake = false;
};

class TownManager {
public:
    // Room numbers the server keys its rooms by.
    static constexpr int32_t kFirstRoom = 1, kLastRoom = 3;
    // A plundered room holds at most a party of five.
    static constexpr size_t kMaxDefenders = 5;

    static TownManager& instance();

    // A restart forgets the rooms and the selected room; the rest waits for its next reply.
    void init_Town();
    // The town button's badge: a working room is done (the alarm time has come).
    bool check_TownLevel() const;
    // The room list from a 1200 reply's data, in its key order.
    void Receive_Town(const JsonValue& reply);
    // Receive_Town, then the town screen in place of the top screen (the mission shortcut).
    static void Receive_TownUIOpen(const JsonValue& reply);
    void Receive_PlunderLst(const JsonValue& reply);
    void Receive_PlunderStart(const JsonValue& reply);
    void Receive_PlunderLog(const JsonValue& reply);
    // The alarm time anew: the earliest end of a working room; none without one.
    void set_TownAlarm();

    std::shared_ptr<TownData> get_UserTownData(int32_t townIndex) const;
    int32_t get_TownBattlePointForIndex(int32_t townIndex) const;
    int32_t get_TownAverageBattlePoint() const;
    // The hero is in a room's party.
    bool check_UseUnit(int32_t heroTableId) const;

    // Sprite names of the rooms.
    static std::string get_TownLockImg();
    static std::string get_TownRoomBackImgName(TownType type);
    // None for a gold room of other hours than 1, 3 or 6.
    static std::optional<std::string> get_IconSpName(TownType type, int32_t hours);
    static std::optional<std::string> get_TownTitleImgIconName(TownType type);

    const std::vector<std::shared_ptr<TownData>>& townDataList() const { return m_TownDataList; }
    const std::shared_ptr<TownData>& selectTownData() const { return m_SelectTownData; }
    void selectTownData(std::shared_ptr<TownData> room) { m_SelectTownData = std::move(room); }
    const std::vector<TownAttackData>& townAttackDataList() const { return m_TownAttackDataList; }
    const std::vector<TownDefenceData>& townDefenceDataList() const { return m_TownDefenceDataList; }
    const std::vector<GetItemData>& getItemDataList() const { return m_GetItemDataList; }
    TownBattleUserData& townBattleUserData() { return m_TownBattleUserData; }
    const std::map<int32_t, int32_t>& rewardPointLst() const { return RewardPointLst; }

    // The alarm time: the account load sets it, set_TownAlarm recomputes it; the minimum date is
    // "no alarm".
    eng::DateTime townCheckTime = eng::DateTime::MinValue;

private:
    std::vector<std::shared_ptr<TownData>> m_TownDataList;
    std::shared_ptr<TownData> m_SelectTownData;
    std::vector<TownAttackData> m_TownAttackDataList;
    std::vector<TownDefenceData> m_TownDefenceDataList;
    std::vector<GetItemData> m_GetItemDataList;
    TownBattleUserData m_TownBattleUserData;
    std::map<int32_t, int32_t> RewardPointLst;
};
