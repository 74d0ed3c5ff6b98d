#pragma once
// Orderings for sorting battle units and ray hits, for std::sort (operator()) or a three-way
// Compare (negative, 0, positive).
#include "engine/Physics.h"

class ComponentController;

// Ascending by current HP; every live unit before every missing or dead one, which compare equal
// among themselves.
class ComponentControllHPSort {
public:
    static int Compare(const ComponentController* a, const ComponentController* b);
    bool operator()(const ComponentController* a, const ComponentController* b) const { return Compare(a, b) < 0; }
};

class CompareClass {
public:
    // Ray hits by hit distance, nearest first.
    class RayHitDisComparer {
    public:
        int Compare(const eng::RaycastHit& a, const eng::RaycastHit& b) const;
        bool operator()(const eng::RaycastHit& a, const eng::RaycastHit& b) const { return Compare(a, b) < 0; }
    };
    // Holds no state: one is shared by every sort.
    static const RayHitDisComparer m_RayHitDisCompare;
};
