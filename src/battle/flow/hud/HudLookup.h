#pragma once
// How the HUD's widgets reach the named parts of their layouts.
#include <string_view>

#include "engine/Object.h"

namespace hudlookup {

// The component on the part at the path under the root; none without root, part or component.
template <class T>
T* Part(eng::Object* root, std::string_view path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// Shows or hides the part, touching it only when that changes something.
inline void Show(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace hudlookup
