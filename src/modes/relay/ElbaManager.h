#pragma once
// The relay tower's client copy of the server's state: the floors, where the player stands, the
// carried state of every hero and of the enemies of the current monster room, the resets left and
// the moment they refill. Every "ElbaEnter" reply replaces all of it; an "ElbaEnd" reply replaces
// the floors only; the screens change it locally in between (a taken room, the chosen fight).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "modes/relay/ElbaData.h"

class ElbaManager {
public:
    // The screens draw at most 30 floors; stage 13 is the top stage, and no more are read.
    static constexpr int32_t kMaxFloor = 30;
    static constexpr int32_t kTopStage = 13;

    static ElbaManager& instance();

    // Empties everything (and the popups' shared reward list): the game is torn down.
    void init_Elba();
    // A full tower reply ("ElbaEnter").
    void Receive_Elba(const JsonValue& data);
    // Rebuilds the floor list from "ElbaLst"; position and states stay.
    void Receive_ElbaList(const JsonValue& data);
    void set_CurrentElbaIndex(int32_t stageIndex);
    int32_t get_ElbaFloor() const;
    // Marks that floor (found by identity) cleared and makes its stage current.
    void set_ComFloor(const ElbaData* floor);
    // The hero's carried state; a hero without one is stored unhurt and uncharged.
    ElbaUnitData& get_HeroElbaUnitData(int32_t heroTableId);
    // The enemy's carried state by team position; past the stored ones the enemy counts as dead
    // (HP 0) and nothing is stored: what is written to that answer is dropped at the next call.
    ElbaUnitData& get_MonElbaUnitData(size_t position);

    int32_t currentElbaIndex() const { return m_nCurrentElbaIndex; }
    int32_t currentFloor() const { return m_nCurrentFloor; }
    eng::DateTime elbaResetTime() const { return m_ElbaResetTime; }
    const std::vector<std::shared_ptr<ElbaData>>& elbaDataList() const { return m_ElbaDataList; }
    const std::shared_ptr<ElbaData>& selectElbaData() const { return m_SelectElbaData; }
    void selectElbaData(std::shared_ptr<ElbaData> floor) { m_SelectElbaData = std::move(floor); }
    const std::map<int32_t, ElbaUnitData>& userElbaUnitDataDic() const { return m_UserElbaUnitDataDic; }
    const std::vector<ElbaUnitData>& monElbaUnitDataList() const { return m_MonElbaUnitDataList; }

    // Resets left today (read and written by the login record and the tower screen).
    int32_t elbaLeftResetCount = 0;

private:
    int32_t m_nCurrentElbaIndex = 0;
    int32_t m_nCurrentFloor = 0;
    eng::DateTime m_ElbaResetTime;
    std::vector<std::shared_ptr<ElbaData>> m_ElbaDataList;
    std::shared_ptr<ElbaData> m_SelectElbaData;
    std::map<int32_t, ElbaUnitData> m_UserElbaUnitDataDic;
    std::vector<ElbaUnitData> m_MonElbaUnitDataList;
    ElbaUnitData m_DeadUnitData{0.f, 0.f};
};
