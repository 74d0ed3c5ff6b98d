#include "battle/flow/CastleManager.h"

#include <cmath>

#include "app/AssetManager.h"
#include "battle/flow/BattleManager.h"
#include "data/context/GameContext.h"
#include "engine/Navigation.h"

namespace {
// The flat arena: round areas 300 apart along +z, each 200 × 200; heroes stand 40 before the
// centre, monsters 40 behind it, in three rows of five 15 apart.
constexpr float kRoundGap = 300.f;
constexpr float kHalf = 100.f;
constexpr float kLine = 40.f;
constexpr float kSpacing = 15.f;

int RoundIndex(BattleRound round) {
    const int r = static_cast<int>(round);
    if (r <= 1) return 0;
    if (r >= 3) return 2;
    return r - 1;
}
}  // namespace

namespace {
GameContext::Member<CastleManager> g_member("CastleManager");
}  // namespace

CastleManager& CastleManager::instance() { return g_member.get(); }

void CastleManager::LoadMap(int mapId) {
    releaseMap();
    m_nMapID = mapId;
    AssetManager::instance().LoadMap(mapId);
}

void CastleManager::releaseMap() {
    m_nMapID = -1;
    AssetManager::instance().ReleaseMap();
}

CastleManager::CastleManager() {
    for (int r = 0; r < 3; ++r) {
        RoundArea& a = m_rounds[std::size_t(r)];
        a.center = eng::Vector3(0.f, 0.f, float(r) * kRoundGap);
        a.rotation = eng::Quaternion::identity();
        a.halfSize = eng::Vector3(kHalf, 50.f, kHalf);
        for (int s = 0; s < kSlotCount; ++s) {
            const float x = float(s % 5 - 2) * kSpacing;
            const float depth = float(s / 5) * kSpacing;
            a.heroStart[std::size_t(s)] = a.center + eng::Vector3(x, 0.f, -kLine - depth);
            a.monsterStart[std::size_t(s)] = a.center + eng::Vector3(x, 0.f, kLine + depth);
        }
    }
}

const CastleManager::RoundArea& CastleManager::area(BattleRound round) const {
    return m_rounds[std::size_t(RoundIndex(round))];
}

eng::Vector3 CastleManager::getHeroStartPos(BattleRound round, int slot) const {
    const RoundArea& a = area(round);
    return slot >= 0 && slot < kSlotCount ? a.heroStart[std::size_t(slot)] : a.center;
}

eng::Vector3 CastleManager::getMonsterStartPos(BattleRound round, int slot) const {
    const RoundArea& a = area(round);
    return slot >= 0 && slot < kSlotCount ? a.monsterStart[std::size_t(slot)] : a.center;
}

eng::Vector3 CastleManager::get_RoundCenterPos() const { return area(BattleManager::instance().battleRound).center; }

eng::Quaternion CastleManager::get_RoundQuat() const { return area(BattleManager::instance().battleRound).rotation; }

bool CastleManager::isInRoundCollider(BattleRound round, const eng::Vector3& pos) const {
    const RoundArea& a = area(round);
    const eng::Vector3 d = eng::Quaternion::Inverse(a.rotation) * (pos - a.center);
    return std::fabs(d.x) <= a.halfSize.x && std::fabs(d.y) <= a.halfSize.y && std::fabs(d.z) <= a.halfSize.z;
}

void CastleManager::BuildNavigation() const {
    const float zEnd = 2.f * kRoundGap + kHalf;
    eng::NavMesh::instance().Build({eng::NavPolygon{
        {{-kHalf, 0.f, -kHalf}, {-kHalf, 0.f, zEnd}, {kHalf, 0.f, zEnd}, {kHalf, 0.f, -kHalf}}, 0}});
}
