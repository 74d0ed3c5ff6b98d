#pragma once
// Small helpers the stage screens share: find a part of a layout by path, switch it, fill it.
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace stageui {

inline eng::Object* Part(eng::Object* root, std::string_view path) { return root ? root->Find(std::string(path)) : nullptr; }

template <class T>
T* PartOf(eng::Object* root, std::string_view path) {
    eng::Object* o = Part(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void Show(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
template <class T>
void Show(const eng::Ref<T>& r, bool on) {
    if (T* c = r.get()) {
        if constexpr (std::is_same_v<T, eng::Object>) Show(c, on);
        else Show(c->object(), on);
    }
}

inline bool Shown(eng::Object* o) { return o && o->activeSelf(); }

inline void SetText(const eng::Ref<tk::TextMesh>& r, std::string_view text) {
    if (tk::TextMesh* m = r.get()) m->setText(text);
}

inline void SetSprite(const eng::Ref<tk::Sprite>& r, std::string name) {
    if (tk::Sprite* s = r.get()) s->setSpriteName(std::move(name));
}

// Binds a touch item's click to a member of a screen, through a checked handle.
template <class Screen>
void Bind(const eng::Ref<tk::TouchItem>& button, Screen* screen, void (Screen::*fn)()) {
    tk::TouchItem* t = button.get();
    if (!t) return;
    eng::Ref<Screen> self(screen);
    t->SetClick([self, fn] {
        if (Screen* s = self.get()) (s->*fn)();
    });
}

}  // namespace stageui
