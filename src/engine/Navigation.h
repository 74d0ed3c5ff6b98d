#pragma once
// Navigation of the engine stand-in: a walkable area, agents and carving obstacles.
//
// Simplifications (no path finder): the walkable area is a set of polygons with heights taken
// from a map's content, each in one area (area 0 answers mask 1); an agent walks the straight line
// to its destination, its height following the polygon under it. Carving obstacles cut discs out
// of the walkable area for point look-ups and destinations, but paths are not rerouted around them:
// an agent already walking passes through. Paths are found at once, unless a test holds them.
//
// Order: NavMesh::Step (the frame's navigation stage) moves every agent once, in the order the
// agents were made. An agent accelerates by `acceleration` up to `speed`; the step that would
// reach or pass the destination puts it exactly there, with remaining distance exactly 0 and zero
// velocity.
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

struct NavPolygon {
    std::vector<Vector3> points;  // convex, in order; y is the height
    int area = 0;                 // admitted by mask bit `area`
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0.f;
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;
    float stoppingDistance = 0.f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;
    int areaMask = -1;
    // While off the agent keeps its path and velocity but leaves the transform alone.
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // False when the agent is not active and enabled (nothing changes), or when the point has no
    // walkable place near it: then the agent drops its path and stands, its path invalid and its
    // destination the point asked for.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return m_destination; }
    bool pathPending() const { return m_pending; }
    bool hasPath() const { return m_hasPath; }
    NavMeshPathStatus pathStatus() const { return m_status; }
    // Distance left along the path; 0 exactly once arrived; infinity while a path is pending.
    float remainingDistance() const;
    bool isOnOffMeshLink() const { return false; }
    bool isOnNavMesh() const;
    Vector3 velocity() const { return m_velocity; }
    void setVelocity(const Vector3& v) {
        m_velocity = v;
        m_speedNow = v.magnitude();
    }
    // Where the agent is in the simulation (the transform's position while updatePosition holds).
    Vector3 nextPosition() const;
    Vector3 steeringTarget() const { return m_destination; }

    // Puts the agent at the place at once; drops its path. False when no walkable place is near.
    bool Warp(const Vector3& position);
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

    // Internal: one navigation step.
    void StepAgent(float dt);
    uint64_t serial() const { return m_serial; }

private:
    friend class NavMesh;
    uint64_t m_serial;
    uint32_t m_navIndex = 0;  // its place among the mesh's agents
    bool m_stepOn = false;    // between its OnEnable and its OnDisable: the step visits it
    Vector3 m_destination;
    Vector3 m_simPosition;
    bool m_simValid = false;
    Vector3 m_velocity;
    float m_speedNow = 0.f;  // the velocity's length, which each step starts from
    bool m_pending = false;
    bool m_hasPath = false;
    float m_remaining = 0.f;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathComplete;
};

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    float height = 2.f;
    // What a carved disc is made of goes through setters, so that point look-ups know when an
    // answer they gave may have changed.
    const Vector3& center() const { return m_center; }
    void setCenter(const Vector3& c);
    float radius() const { return m_radius; }
    void setRadius(float r);
    bool carving() const { return m_carving; }
    void setCarving(bool on);
    // The world disc it cuts while it carves.
    float worldRadius() const;
    bool carves() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    Vector3 m_center;
    float m_radius = 0.5f;
    bool m_carving = false;
    uint32_t m_slot = 0;  // its place among the navigation's obstacles
};

class NavMesh {
public:
    static NavMesh& instance();

    // The walkable area of the loaded map (replaces the previous one).
    void Build(std::vector<NavPolygon> polygons);
    void Clear();
    bool empty() const { return m_polygons.empty(); }
    const std::vector<NavPolygon>& polygons() const { return m_polygons; }

    // The nearest walkable point within maxDistance of source (3D distance), outside every carved
    // disc, however the discs overlap; hit false when there is none.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Changes whenever a point look-up could answer differently: the walkable area was built or
    // cleared, or the carved discs (which obstacles carve, in what order, where and how wide)
    // differ from those of the previous look-up. A caller may keep a look-up's answer while this
    // and its own question stay the same.
    uint64_t carvingVersion() const;
    // Whether a point look-up made while the version was `since`, from `source`, whose answer lay
    // `answered` away (its reach when it found nothing), answers alike now: the walkable area is
    // the same and no carved disc that came, went or changed since then comes within that distance
    // of the source (such a disc neither gives a nearer place nor covers the answer, and the discs
    // keep their order). False when the changes since then are no longer known.
    bool CarvingSameNear(uint64_t since, const Vector3& source, float answered) const;
    // Internal: which obstacles there are changed (added or removed): the whole list is read again.
    void CarvingTouched() {
        m_carvedStale = true;
        m_carvedWhole = true;
    }
    // Internal: whether the obstacle carves, or its settings, may have changed (enabled or
    // disabled, switched on or off, its carving, centre or radius set).
    void CarvingTouched(const NavMeshObstacle* o);
    // Internal: a carving obstacle's transform, or one above it, moved.
    void CarvingMoved(const Transform* t);
    // Where an agent stands for a point: straight below or above it when it is over the walkable
    // area (within maxDistance), else the nearest walkable point within maxDistance.
    bool Place(const Vector3& p, float maxDistance, int areaMask, Vector3& out) const;
    // Height of the walkable area at the point's x/z nearest to its y; false off the area.
    bool HeightAt(const Vector3& p, int areaMask, float& y) const;
    // Whether the whole walkable area lies level at height y: HeightAt then answers y or nothing.
    bool allLevelAt(float y) const { return m_allLevel && y == m_levelHeight; }
    // Whether the point's x/z lies inside a carved disc.
    bool Carved(const Vector3& p) const;

    // The frame's navigation step (see above).
    void Step(float dt);
    int steps() const { return m_steps; }

    // Tests: while held, new paths stay pending (the agents wait); released paths resolve at the
    // next step.
    void HoldPaths(bool hold) { m_hold = hold; }
    bool pathsHeld() const { return m_hold; }

    // Forgets the area and the hold (agents and obstacles stay registered with their objects).
    void Reset();

    // Tests: while on, a free-point search makes every try of every disc in reach, in the fixed
    // order, with none of its shortcuts (widening from the discs near the source, nearest rim
    // first, rims buried in other discs passed over). The answer must be the same either way.
    void setPlainSearch(bool on) { m_plainSearch = on; }
    // Tests: while on, every refresh of the carved discs reads, files and judges them all again,
    // as after an obstacle is added; the kept upkeep must give the same answers.
    void setWholeRefresh(bool on) { m_wholeRefresh = on; }
    // Tests: whether the obstacle's carved rim counts as buried in the other discs (false when
    // it does not carve).
    bool RimBuried(const NavMeshObstacle& o) const;

    // Internal registries, in creation order (an agent taken out may leave an empty place).
    void Add(NavMeshAgent* a);
    void Remove(NavMeshAgent* a);
    // Internal: the agent's OnEnable (on) and OnDisable (off).
    void SetAgentOn(NavMeshAgent* a, bool on);
    void Add(NavMeshObstacle* o);
    void Remove(NavMeshObstacle* o);
    const std::vector<NavMeshAgent*>& agents() const { return m_agents; }

private:
    // A carved disc on the ground: its radius and the rim just outside it where free points lie.
    struct Disc {
        float x, z, inner, rim;
        double gap;      // the look-up's source to the rim, flat: no point of the rim is nearer
        uint32_t index;  // its place among the carved discs
    };
    bool Sample(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // The nearest point of the area outside every carved disc, when the plainly nearest is carved.
    bool SampleFree(const Vector3& source, float maxDistance, int areaMask, Vector3& best, float& bestDist) const;
    bool SearchFree(const Vector3& source, float maxDistance, int areaMask, Vector3& best, float& bestDist) const;
    // The latest free-point answers. The units closing on one target all ask for the point nearest
    // it, one after another and frame after frame, and in a crowd each search weighs dozens of
    // discs; an answer stands while the carving near its source does (CarvingSameNear: the area's
    // changes end every answer), however the crowd elsewhere moves.
    struct FreeAnswer {
        uint64_t version = 0;  // none kept
        Vector3 source;
        float maxDistance = 0.f;
        int areaMask = 0;
        bool found = false;
        Vector3 best;
        float bestDist = 0.f;
    };
    static constexpr std::size_t kFreeAnswers = 32;
    mutable std::array<FreeAnswer, kFreeAnswers> m_freeAnswers{};
    mutable std::size_t m_freeAnswerNext = 0;
    // The nearest free place found so far, and its try's key (see SampleAmong).
    struct FreeBest {
        Vector3 at;
        float dist = std::numeric_limits<float>::max();
        uint64_t key = std::numeric_limits<uint64_t>::max();
        bool found = false;
    };
    // Appends to m_discs the carved discs in reach of the source whose rims come within
    // `rimReach` of it but not within `rimFrom` (every disc in reach beyond rimFrom when
    // rimReach is infinite, then in obstacle order).
    void GatherDiscs(const Vector3& source, float maxDistance, double rimFrom, double rimReach) const;
    // Makes the tries that the rims of m_discs from `from` on give, alone and with the rims
    // tried before (m_tried), and keeps the nearest free place among them and those before in
    // `found`; the first call (from 0) also tries the triangles' corners and nearest points.
    void SampleAmong(const Vector3& source, float maxDistance, int areaMask, std::size_t from, FreeBest& found) const;
    // Discs filed in a uniform grid of cells at least a disc across, so that a point is tested
    // against the discs near it and a rim against the rims it may cross. The grid is laid over
    // the discs when they are filed whole and kept while discs come, go and move: a disc beyond
    // it lands in its edge cells, which answers the same, only slower, until it is laid again.
    struct DiscGrid {
        static constexpr uint32_t kNone = 0xffffffffu;
        float x0 = 0.f, z0 = 0.f, cell = 1.f;
        int nx = 0, nz = 0;
        bool byCentre = false;  // each disc in its centre's cell only (for gathering by distance)
        struct Node {
            uint32_t disc, next;
        };
        std::vector<uint32_t> head;  // per cell, its first node, or kNone
        std::vector<Node> nodes;     // the cells' lists, in no order; unused ones chained from spare
        uint32_t spare = kNone;
        struct Cells {
            int16_t ax, bx, az, bz;  // none when ax > bx
        };
        std::vector<Cells> filed;  // per disc, the cells it is filed in
        // Lays the grid over the discs `on` marks and files them.
        void File(const std::vector<Disc>& discs, const std::vector<uint8_t>& on, bool centres);
        // False when the disc lies beyond the grid or is wider than it was laid for (it is filed
        // all the same, unless no grid is laid).
        bool Insert(uint32_t i, const Disc& d);
        void Erase(uint32_t i);
        bool Inside(const std::vector<Disc>& discs, float x, float z) const;
        // Inside, counting only the discs `keep` admits.
        template <class Keep>
        bool InsideKept(const std::vector<Disc>& discs, float x, float z, Keep keep) const;
        // Appends the discs filed in the cells the box touches (once each when filed by centre).
        void Within(float ax, float az, float bx, float bz, std::vector<uint32_t>& out) const;
        int CellX(float x) const;
        int CellZ(float z) const;
    };
    // The carved discs as the look-ups see them, in obstacle order, refreshed on the first look-up
    // after something touched an obstacle; the version moves only when the refreshed list differs.
    struct Carver {
        float x, z, r;
        bool operator==(const Carver&) const = default;
    };
    void RefreshCarved() const;
    void RefreshWhole() const;
    // Reads slot s's obstacle again (whether it carves too when `touched`) and, when its disc
    // changed, refiles it and forgets the buried answers it can move. False when unchanged.
    bool Recarve(uint32_t s, bool touched, bool& relay, bool& rescan) const;
    // Forgets the buried answers a disc coming or going there can change: those of the carved
    // discs whose rims it reaches over, widened by the margins Buried works with. A disc that
    // comes can only bury a rim and one that goes only lay one open, so only `answer` (buried
    // for one that goes, open for one that comes) is forgotten.
    void ForgetBuriedNear(const Disc& d, uint8_t answer) const;
    // True when every place a try could take on carved disc i's rim lies well inside another
    // carved disc, so that no try on it is ever free; kept until a disc near it changes.
    bool Buried(uint32_t i) const;
    bool JudgeBuried(uint32_t i) const;
    // Per obstacle, in obstacle order: its disc while it carves (zero otherwise), and whether it
    // carves. A disc's index is its obstacle's place, so the discs keep obstacle order.
    mutable std::vector<Carver> m_carved;
    mutable std::vector<uint8_t> m_carving;
    mutable std::vector<Carver> m_carvedNext;
    mutable std::vector<uint8_t> m_carvingNext;
    mutable DiscGrid m_carvedGrid;       // the carved discs filed for point tests
    mutable DiscGrid m_centreGrid;       // the carved discs filed by centre, for gathering near a point
    mutable std::vector<Disc> m_carvedDiscs;  // m_carved as the grids file them
    mutable float m_carvedMaxRadius = 0.f;
    mutable std::vector<uint32_t> m_gathered;  // GatherDiscs' scratch
    bool m_plainSearch = false;
    bool m_wholeRefresh = false;
    mutable bool m_carvedStale = true;
    // Whether the whole list must be read again; else only the touched obstacles and the discs
    // on the moved transforms.
    mutable bool m_carvedWhole = true;
    mutable std::vector<const Transform*> m_moved;
    mutable std::vector<const NavMeshObstacle*> m_touched;
    // The carving discs by their transforms, to find a moved transform's discs. A disc starting or
    // stopping to carve is filed or unfiled in place: in a large battle that happens several times
    // a frame, and a list kept in order moved half of itself each time. Open addressing over a
    // power-of-two table at least twice the obstacles, so never full; laid again with the list.
    struct CarvedOwners {
        struct Entry {
            const Transform* transform = nullptr;  // none: the place is free
            uint32_t slot = 0;
        };
        std::vector<Entry> entries;
        // Empty, with room for that many discs.
        void Lay(std::size_t discs);
        void Insert(const Transform* t, uint32_t slot);
        void Erase(const Transform* t, uint32_t slot);
        bool Has(const Transform* t) const;
        // Calls f with the slot of each disc on the transform (the table is not changed meanwhile).
        template <class F>
        void ForEach(const Transform* t, F f) const;
        std::size_t Home(const Transform* t) const;
    };
    mutable CarvedOwners m_carvedOwners;
    mutable std::vector<const Transform*> m_carvedTransform;  // per slot, its transform while it carves
    mutable uint64_t m_carvingVersion = 1;
    // The latest discs that came or went (a changed disc as both), each with the version it
    // brought; the changes after m_changesKnownFrom are all here.
    struct CarvingChange {
        uint64_t version;
        float x, z, r;
    };
    static constexpr std::size_t kChangeLog = 256;
    mutable std::array<CarvingChange, kChangeLog> m_changes{};
    mutable std::size_t m_changeCount = 0;  // ever logged; the latest kChangeLog are kept
    mutable uint64_t m_changesKnownFrom = 1;
    void LogChange(const Disc& d) const;
    void ForgetChanges() const { m_changesKnownFrom = m_carvingVersion; }
    // SampleFree's scratch, kept with its capacity: the gathered discs, the same nearest rim
    // first, and those whose rims were tried so far.
    mutable std::vector<Disc> m_discs;
    mutable std::vector<uint8_t> m_buried;  // per carved disc: unknown, open or buried
    // Per carved disc judged buried, the discs whose arcs alone cover its rim (kNone after the
    // last when fewer, all kNone when not known): while none of them changes, the rim stays
    // buried whatever other discs go. In a crowd a rim is buried many times over, and most discs
    // that go near one are not among the few that bury it.
    static constexpr std::size_t kBuriers = 8;
    using Buriers = std::array<uint32_t, kBuriers>;
    mutable std::vector<Buriers> m_buriedBy;
    // Buried's scratch: the discs that added pieces of the rim as they came, with their arcs'
    // pieces.
    mutable std::vector<std::pair<uint32_t, uint64_t>> m_addedPieces;
    mutable std::vector<std::pair<double, double>> m_arcs;  // Buried's scratch
    mutable std::vector<uint32_t> m_neighbours;              // Buried's scratch
    mutable std::vector<uint32_t> m_byGap;
    mutable std::vector<uint32_t> m_tried;
    std::vector<NavPolygon> m_polygons;
    // The polygons' triangles as the height look-up reads them (a fan from each first point).
    // A walkable triangle as the height look-up reads it: its box first, which turns most away,
    // then the weights of its corners a and b per unit of x and z from its corner c (over the
    // determinant, laid once, so a look-up multiplies where it divided).
    struct HeightTriangle {
        float x0, x1, z0, z1;  // a box around all it admits
        float w1x, w1z, w2x, w2z;
        float cx, cz;
        float ay, by, cy;
        uint32_t areaBit;  // its area's bit of an area mask; 0 for an area no mask names
        bool level;        // its corners at one height, which is then its height everywhere
    };
    std::vector<HeightTriangle> m_triangles;
    // Every triangle level at one height (and there is one): the area's height wherever it has one.
    bool m_allLevel = false;
    float m_levelHeight = 0.f;
    void LayTriangles();
    std::vector<NavMeshAgent*> m_agents;
    // Per agent's place, whether it is between its OnEnable and its OnDisable: every agent that is
    // active and enabled is (it becomes so only through OnEnable). The step visits only those; in a
    // battle most units stand, their agents switched off, and a visit to each is a wait on memory.
    std::vector<uint64_t> m_agentsOn;
    // Closes up the empty places: every agent's place and bit again.
    void RenumberAgents();
    std::size_t m_agentHoles = 0;  // empty places among m_agents
    bool m_stepping = false;       // the agents are being stepped: the places stay where they are
    std::vector<NavMeshObstacle*> m_obstacles;
    bool m_hold = false;
    int m_steps = 0;
};

}  // namespace eng
