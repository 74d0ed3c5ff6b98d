#pragma once
// The broad phase of the registry's nearest-unit searches over one side list: every unit's
// position as it stood when the grid was built, filed in a uniform grid over x and z. A search
// walks rings of cells outward from its point and stops once no cell left can hold a unit nearer
// than the best so far. Candidates are ranked by the exact distance from the kept position (the
// same float distance the plain walk takes), then by list order, so the unit chosen is the one the
// plain walk over the list would choose: the first of the equally near ones, nearer than the limit.
//
// Kept positions are only as good as the moment they were read: every filed unit's transform is
// watched by the engine (Transform::setMoveWatched), and the owner (UnitManager) builds again
// whenever a watched position was forgotten, or the list or a unit's model changed, since. When
// only positions were forgotten, and the engine still holds which transforms moved, only those
// are read again and filed anew, as long as they stay in the box the cells cover (a crowd that
// fights moves a few units a frame, and each read of a unit's transform is a wait on memory).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "data/rows/StatType.h"
#include "data/rows/UnitEnums.h"
#include "engine/Math.h"

class ComponentBase;
class ComponentController;
struct UnitTableData;
namespace eng {
class Transform;
}

class UnitSearchGrid {
public:
    // What the kept positions were read under; a search is answered from them only while it holds.
    struct Stamp {
        const void* listData = nullptr;
        std::size_t listSize = 0;
        uint64_t listChanges = 0;
        uint64_t unitModels = 0;
        uint64_t watchedMoves = 0;
        bool operator==(const Stamp&) const = default;
    };

    UnitSearchGrid();
    // Room for a list of that many units, taken when a unit is filed: a build in a later frame,
    // one that makes nothing, allocates nothing (the cells have room for the most a grid has).
    void Reserve(std::size_t units);

    bool builtUnder(const Stamp& stamp) const { return m_built && m_stamp == stamp; }
    // A unit of the list (a missing one is left out, as the walks skip it), with its table row, its
    // model's transform and its stats component. They are read again only when the list's units or
    // a unit's model changed: a unit's row is set once, before it is filed, and its model is given and taken back
    // through the construction (or goes with the unit).
    struct Member {
        ComponentController* unit;
        const UnitTableData* row;
        eng::Transform* transform;  // none without a model: the unit stands at the origin
        // The unit's stats component, which a stat search reads without the walk through the
        // unit's map (a stats component put in or taken out counts as a model change).
        const ComponentBase* data;
    };
    // The members whose row is of the job, in list order (for a job out of the table's range,
    // every member: the caller tests the row itself).
    const std::vector<Member>& membersOfJob(JobType job) const {
        const auto j = std::size_t(job);
        return j < kJobs ? m_ofJob[j] : m_members;
    }

    // The places of the job's members whose attack stat (AD or AP) is above 0, strongest first and
    // of equals the earliest first: the order in which the strongest-of-a-job search asks whether
    // they live. Made again once the members were read again or any unit's attack stats were
    // written since (DataComponent::attackWrites); none for another stat, or while a member's
    // stats component is not a plain one (whose values might change uncounted).
    const std::vector<uint32_t>* StrongestFirst(JobType job, StatType stat) const;
    const Member& member(uint32_t place) const { return m_members[place]; }

    // Reads every unit's position now (and the members, when the list or a model changed).
    void Build(const std::vector<std::unique_ptr<ComponentController>>& list, const Stamp& stamp);
    void Forget() { m_built = false; }

    // The unit of least (distance, list index) among those closer than limit that pass the test;
    // none when there is none. The test is pure; it is put only to units that would beat the best
    // so far.
    template <class Pred>
    ComponentController* Nearest(const eng::Vector3& pos, float limit, Pred pass) const;

private:
    struct Entry {
        eng::Vector3 pos;
        uint32_t index;  // the member's place: list order
        ComponentController* unit;
    };
    // Lower bound of the distance from pos to anything filed outside the cells [x0, x1] x [z0, z1].
    double OutsideBound(const eng::Vector3& pos, int x0, int x1, int z0, int z1) const;
    uint32_t CellOf(const eng::Vector3& p) const;
    // Files m_filed into m_entries by m_cellOf, in list order within each cell.
    void FileEntries();
    // Reads again the members whose transforms moved since the last build, up to the given count
    // of watched moves; false (nothing left half done that a build does not make again) when one
    // left the cells' box or the plane, or when the engine no longer holds every move since.
    bool Refile(uint64_t watchedMoves);

    bool m_built = false;
    Stamp m_stamp;
    uint64_t m_membersRead = 0;  // how many times the members were read
    bool m_plainStats = true;    // every member's stats component is a plain one (or it has none)
    struct StrongestOrder {
        JobType job;
        StatType stat;
        uint64_t membersRead, attackWrites;
        std::vector<uint32_t> places;
    };
    mutable std::vector<StrongestOrder> m_strongest;
    mutable std::vector<std::pair<float, uint32_t>> m_ranked;  // scratch of StrongestFirst
    static constexpr std::size_t kJobs = std::size_t(JobType::Max);
    std::vector<Member> m_members;
    std::vector<Member> m_ofJob[kJobs];
    // Entries by cell (row-major, z outer), list order inside a cell; cell c is
    // m_entries[m_cellStart[c] .. m_cellStart[c + 1]).
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_cellStart;
    // The filed units in list order, their cells and their places in m_entries; the next free place
    // of each cell (Build's scratch).
    std::vector<Entry> m_filed;
    std::vector<uint32_t> m_cellOf, m_entryOf, m_next;
    // Each member's place in m_filed (kNotFiled for a position off the finite plane), and the
    // members by transform, for the moves the engine reports.
    static constexpr uint32_t kNotFiled = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> m_filedOf;
    std::vector<std::pair<const eng::Transform*, uint32_t>> m_byTransform;
    float m_minX = 0.f, m_minZ = 0.f, m_maxX = 0.f, m_maxZ = 0.f, m_cell = 1.f;
    int m_nx = 0, m_nz = 0;
};

template <class Pred>
ComponentController* UnitSearchGrid::Nearest(const eng::Vector3& pos, float limit, Pred pass) const {
    // A point off the finite plane is at no finite distance from anything.
    if (m_entries.empty() || !std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return nullptr;
    ComponentController* best = nullptr;
    float bestDis = limit;
    uint32_t bestIndex = std::numeric_limits<uint32_t>::max();
    auto cellOf = [](float at, float min, float cell, int n) {
        const float c = std::floor((at - min) / cell);
        return c < 0.f ? 0 : (c >= float(n) ? n - 1 : int(c));
    };
    const int cx = cellOf(pos.x, m_minX, m_cell, m_nx), cz = cellOf(pos.z, m_minZ, m_cell, m_nz);
    auto visit = [&](int x, int z) {
        const std::size_t c = std::size_t(z) * std::size_t(m_nx) + std::size_t(x);
        for (uint32_t k = m_cellStart[c], end = m_cellStart[c + 1]; k < end; ++k) {
            const Entry& e = m_entries[k];
            const float dis = eng::Vector3::Distance(e.pos, pos);
            if ((dis < bestDis || (dis == bestDis && best && e.index < bestIndex)) && pass(*e.unit)) {
                bestDis = dis;
                bestIndex = e.index;
                best = e.unit;
            }
        }
    };
    for (int r = 0;; ++r) {
        const int x0 = cx - r, x1 = cx + r, z0 = cz - r, z1 = cz + r;
        for (int z = std::max(z0, 0); z <= std::min(z1, m_nz - 1); ++z) {
            const bool edgeRow = z == z0 || z == z1;
            if (edgeRow) {
                for (int x = std::max(x0, 0); x <= std::min(x1, m_nx - 1); ++x) visit(x, z);
            } else {
                if (x0 >= 0) visit(x0, z);
                if (x1 < m_nx && x1 != x0) visit(x1, z);
            }
        }
        if (x0 <= 0 && z0 <= 0 && x1 >= m_nx - 1 && z1 >= m_nz - 1) break;
        // The kept and the asked positions are exact floats; the bound is taken in double and
        // given a margin far above the float distance's rounding, so a unit the bound rules out is
        // never one the float distance would have ranked at or above the best.
        const double bound = OutsideBound(pos, x0, x1, z0, z1);
        if (bound - (1e-3 + 1e-5 * double(bestDis)) > double(bestDis)) break;
    }
    return best;
}
