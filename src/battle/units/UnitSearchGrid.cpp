#include "battle/units/UnitSearchGrid.h"

#include <algorithm>
#include <typeinfo>

#include "battle/units/ComponentController.h"
#include "battle/units/DataComponent.h"
#include "data/rows/HeroTables.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

// Cells a side at most: a crowd strung along a line gets a row of cells, not a sliver each.
constexpr int kMaxCellsASide = 64;
// The smallest cell, so a crowd standing on one spot does not divide by nothing.
constexpr float kMinCell = 0.01f;

}  // namespace

UnitSearchGrid::UnitSearchGrid() {
    const std::size_t cells = std::size_t(kMaxCellsASide + 1) * std::size_t(kMaxCellsASide + 1) + 1;
    m_cellStart.reserve(cells);
    m_next.reserve(cells);
}

void UnitSearchGrid::Reserve(std::size_t units) {
    if (units <= m_members.capacity()) return;
    // Doubling, as the list itself grows: a crowd filed one by one moves these a few times, not
    // once a unit, and leaves no trail of freed blocks among its units' parts.
    units = std::max({units, 2 * m_members.capacity(), std::size_t(16)});
    m_members.reserve(units);
    for (std::vector<Member>& job : m_ofJob) job.reserve(units);
    m_filed.reserve(units);
    m_entries.reserve(units);
    m_cellOf.reserve(units);
    m_entryOf.reserve(units);
    m_filedOf.reserve(units);
    m_byTransform.reserve(units);
    // The strongest-first orders the searches ask for, with their room: made in a frame, they
    // allocate nothing.
    m_ranked.reserve(units);
    for (const StatType stat : {StatType::AD, StatType::AP})
        for (std::size_t j = 0; j < kJobs; ++j) {
            StrongestOrder* kept = nullptr;
            for (StrongestOrder& o : m_strongest)
                if (o.job == JobType(j) && o.stat == stat) kept = &o;
            if (!kept) kept = &m_strongest.emplace_back(StrongestOrder{JobType(j), stat, 0, 0, {}});
            kept->places.reserve(units);
        }
}

void UnitSearchGrid::Build(const std::vector<std::unique_ptr<ComponentController>>& list, const Stamp& stamp) {
    // The same units in the same order (a pass over the list's pointers, touching no unit) with the
    // same models keep their rows and transforms.
    bool sameMembers = m_built && stamp.unitModels == m_stamp.unitModels;
    for (std::size_t i = 0, k = 0; sameMembers && i <= list.size(); ++i) {
        if (i == list.size()) {
            sameMembers = k == m_members.size();
        } else if (ComponentController* u = list[i].get()) {
            sameMembers = k < m_members.size() && m_members[k++].unit == u;
        }
    }
    if (sameMembers && Refile(stamp.watchedMoves)) {
        m_stamp = stamp;
        return;
    }
    m_stamp = stamp;
    m_built = true;
    if (!sameMembers) {
        ++m_membersRead;
        m_plainStats = true;
        m_members.clear();
        for (std::vector<Member>& job : m_ofJob) job.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            ComponentController* u = list[i].get();
            if (!u) continue;
            const UnitTableData* row = u->get_UnitTable();
            eng::Object* model = u->get_Obj();
            if (model) model->transform().setMoveWatched(true);
            const Member m{u, row, model ? &model->transform() : nullptr, u->get_Component(ComponentType::DataComponent)};
            if (m.data && typeid(*m.data) != typeid(DataComponent)) m_plainStats = false;
            m_members.push_back(m);
            if (row && std::size_t(row->jobType) < kJobs) m_ofJob[std::size_t(row->jobType)].push_back(m);
        }
        m_byTransform.clear();
        for (uint32_t k = 0; k < m_members.size(); ++k)
            if (m_members[k].transform) m_byTransform.emplace_back(m_members[k].transform, k);
        std::sort(m_byTransform.begin(), m_byTransform.end(), [](const auto& a, const auto& b) {
            return std::less<>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
        });
    }
    m_filed.clear();
    m_filedOf.assign(m_members.size(), kNotFiled);
    float maxX = 0.f, maxZ = 0.f;
    for (std::size_t k = 0; k < m_members.size(); ++k) {
        const Member& m = m_members[k];
        ComponentController* u = m.unit;
        // As get_Pos reads it, without the walk through the unit to its model; read, it is kept,
        // so that any later move forgets it and is counted.
        const eng::Vector3 p = m.transform ? m.transform->position() : eng::Vector3();
        // A position off the finite plane is at no finite distance from any point: never chosen.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (m_filed.empty()) {
            m_minX = maxX = p.x;
            m_minZ = maxZ = p.z;
        } else {
            m_minX = std::min(m_minX, p.x);
            maxX = std::max(maxX, p.x);
            m_minZ = std::min(m_minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        m_filedOf[k] = uint32_t(m_filed.size());
        m_filed.push_back({p, uint32_t(k), u});
    }
    const std::size_t n = m_filed.size();
    if (n == 0) {
        m_entries.clear();
        m_nx = m_nz = 0;
        m_cellStart.assign(1, 0);
        return;
    }
    // About one unit a cell over the crowd's box.
    m_maxX = maxX;
    m_maxZ = maxZ;
    const float w = maxX - m_minX, h = maxZ - m_minZ;
    const float side = float(std::min<std::size_t>(n, kMaxCellsASide));
    m_cell = std::max({std::sqrt(w * h / float(n)), std::max(w, h) / side, kMinCell});
    m_nx = std::min(int(w / m_cell) + 1, kMaxCellsASide + 1);
    m_nz = std::min(int(h / m_cell) + 1, kMaxCellsASide + 1);
    m_cellOf.resize(n);
    for (std::size_t k = 0; k < n; ++k) m_cellOf[k] = CellOf(m_filed[k].pos);
    FileEntries();
}

uint32_t UnitSearchGrid::CellOf(const eng::Vector3& p) const {
    auto cellOf = [](float at, float min, float cell, int cells) {
        const float c = std::floor((at - min) / cell);
        return c < 0.f ? 0 : (c >= float(cells) ? cells - 1 : int(c));
    };
    return uint32_t(cellOf(p.z, m_minZ, m_cell, m_nz) * m_nx + cellOf(p.x, m_minX, m_cell, m_nx));
}

void UnitSearchGrid::FileEntries() {
    const std::size_t n = m_filed.size();
    m_cellStart.assign(std::size_t(m_nx) * std::size_t(m_nz) + 1, 0);
    for (std::size_t k = 0; k < n; ++k) ++m_cellStart[m_cellOf[k] + 1];
    for (std::size_t c = 1; c < m_cellStart.size(); ++c) m_cellStart[c] += m_cellStart[c - 1];
    // Filed in list order within each cell.
    m_entries.resize(n);
    m_entryOf.resize(n);
    m_next.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const uint32_t at = m_next[m_cellOf[k]]++;
        m_entries[at] = m_filed[k];
        m_entryOf[k] = at;
    }
}

bool UnitSearchGrid::Refile(uint64_t watchedMoves) {
    const uint64_t since = m_stamp.watchedMoves;
    if (m_filed.empty() || watchedMoves - since > eng::Transform::kMoveLog) return false;
    bool cellsChanged = false;
    for (uint64_t n = since; n < watchedMoves; ++n) {
        const eng::Transform* moved = eng::Transform::watchedMove(n);
        auto it = std::lower_bound(m_byTransform.begin(), m_byTransform.end(), moved,
                                   [](const auto& e, const eng::Transform* t) { return std::less<>()(e.first, t); });
        for (; it != m_byTransform.end() && it->first == moved; ++it) {
            const uint32_t f = m_filedOf[it->second];
            if (f == kNotFiled) return false;
            // Read, it is kept again, so that its next move is reported.
            const eng::Vector3 p = m_members[it->second].transform->position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
            // The cells stay as they are while every unit stands in the box they cover (which may
            // be wider than the crowd now is: that only widens the rings a search walks); one
            // that leaves it has a whole build make the box again.
            if (!(p.x >= m_minX && p.x <= m_maxX && p.z >= m_minZ && p.z <= m_maxZ)) return false;
            Entry& e = m_filed[f];
            e.pos = p;
            const uint32_t c = CellOf(p);
            if (c != m_cellOf[f]) {
                m_cellOf[f] = c;
                cellsChanged = true;
            } else {
                m_entries[m_entryOf[f]].pos = p;
            }
        }
    }
    if (cellsChanged) FileEntries();
    return true;
}

const std::vector<uint32_t>* UnitSearchGrid::StrongestFirst(JobType job, StatType stat) const {
    if ((stat != StatType::AD && stat != StatType::AP) || !m_plainStats) return nullptr;
    const uint64_t writes = DataComponent::attackWrites();
    StrongestOrder* kept = nullptr;
    for (StrongestOrder& o : m_strongest)
        if (o.job == job && o.stat == stat) kept = &o;
    if (kept && kept->membersRead == m_membersRead && kept->attackWrites == writes) return &kept->places;
    if (!kept) kept = &m_strongest.emplace_back(StrongestOrder{job, stat, 0, 0, {}});
    m_ranked.clear();
    for (std::size_t k = 0; k < m_members.size(); ++k) {
        const Member& m = m_members[k];
        if (!m.row || m.row->jobType != job || !m.data) continue;
        const float v = m.data->get_UnitData(stat);
        if (v > 0.f) m_ranked.emplace_back(v, uint32_t(k));
    }
    std::sort(m_ranked.begin(), m_ranked.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    kept->places.clear();
    for (const auto& [v, k] : m_ranked) kept->places.push_back(k);
    kept->membersRead = m_membersRead;
    kept->attackWrites = writes;
    return &kept->places;
}

double UnitSearchGrid::OutsideBound(const eng::Vector3& pos, int x0, int x1, int z0, int z1) const {
    const double px = pos.x, pz = pos.z, cell = m_cell;
    const double gx0 = m_minX, gx1 = m_minX + double(m_nx) * cell;
    const double gz0 = m_minZ, gz1 = m_minZ + double(m_nz) * cell;
    auto rectDistance = [&](double rx0, double rx1, double rz0, double rz1) {
        const double dx = std::max({rx0 - px, 0.0, px - rx1});
        const double dz = std::max({rz0 - pz, 0.0, pz - rz1});
        return std::sqrt(dx * dx + dz * dz);
    };
    double bound = std::numeric_limits<double>::infinity();
    if (x0 > 0) bound = std::min(bound, rectDistance(gx0, m_minX + double(x0) * cell, gz0, gz1));
    if (x1 < m_nx - 1) bound = std::min(bound, rectDistance(m_minX + double(x1 + 1) * cell, gx1, gz0, gz1));
    if (z0 > 0) bound = std::min(bound, rectDistance(gx0, gx1, gz0, m_minZ + double(z0) * cell));
    if (z1 < m_nz - 1) bound = std::min(bound, rectDistance(gx0, gx1, m_minZ + double(z1 + 1) * cell, gz1));
    return bound;
}
