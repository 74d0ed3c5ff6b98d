#pragma once
// The battle's loot. Collected drops are credited to the gold and box counters at once; flying
// loot objects are recorded for now (their flight comes with the battle presentation).
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "data/rows/GetItemData.h"

class InGameItemManager {
public:
    static InGameItemManager& instance();

    // Gold (item type 3) to the gold counter, anything else to the box counter, by its count.
    void get_Item(const GetItemData& item);
    struct Flight {
        eng::Vector3 startOffset, endOffset, unitPos;
        float time;
        GetItemData item;
    };
    void make_InGameItem(const eng::Vector3& startOffset, const eng::Vector3& endOffset, const eng::Vector3& unitPos,
                         float time, const GetItemData& item);

    int64_t goldCount() const { return m_nGold; }
    int64_t boxCount() const { return m_nBox; }
    const std::vector<GetItemData>& collected() const { return m_collected; }
    const std::vector<Flight>& flights() const { return m_flights; }
    // The frame of the counters' count-up (the loot's flights come with the battle presentation);
    // counted.
    void Update() { ++m_updateCount; }
    int updateCount() const { return m_updateCount; }
    void reset() { *this = InGameItemManager(); }
    // Every drop still on the ground flies to its counter (counted until the loot lands).
    void get_AllItem() { ++m_allItemCount; }
    int allItemCount() const { return m_allItemCount; }
    // The battle's loot objects go.
    void Release() {
        m_flights.clear();
        ++m_releaseCount;
    }
    int releaseCount() const { return m_releaseCount; }

private:
    int64_t m_nGold = 0;
    int64_t m_nBox = 0;
    std::vector<GetItemData> m_collected;
    std::vector<Flight> m_flights;
    int m_updateCount = 0;
    int m_allItemCount = 0;
    int m_releaseCount = 0;
};
