#pragma once
// Finding a popup's parts in its layout and binding its buttons, shared by the shared popups.
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/TouchItem.h"

namespace popup_parts {

template <class T>
T* Find(eng::Object* root, std::string_view path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

inline eng::Object* FindObject(eng::Object* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

// Replaces the button's click handlers with a call on the popup while it lives.
template <class P>
void Bind(tk::TouchItem* button, P* popup, void (P::*fn)()) {
    if (!button) return;
    eng::Ref<P> self(popup);
    button->SetClick([self, fn] {
        if (P* p = self.get()) (p->*fn)();
    });
}

inline void Show(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace popup_parts
