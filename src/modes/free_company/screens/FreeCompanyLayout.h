#pragma once
// What the company's screens share in placing the icons they make at run time.
#include "engine/Object.h"

namespace freecompany {

// Hangs a made icon under `parent` at `at`, at its own size whatever it was made at.
inline void Place(eng::Object* child, eng::Object* parent, const eng::Vector3& at) {
    if (!child) return;
    if (parent) child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition(at);
    child->transform().setLocalScale(eng::Vector3::one());
}

}  // namespace freecompany
