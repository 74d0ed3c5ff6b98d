#pragma once
// The one helper set screens, rows and popups bind their layouts with.
//
// Parts are found by path below a root and kept as weak handles: `Part` is a child the layout
// must have (a missing one is an error line naming the layout and the path, and the handle reads
// empty), `Optional` one a variant layout may leave out. `Bind` and `Reply` wrap a member of a
// screen into a callback that does nothing once the screen is gone, so no screen writes its own
// guard around `this`.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace ui {

// The node at `path` below `root`, or null.
inline eng::Object* Node(eng::Object* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

namespace detail {
// Writes the error line of a required part the layout lacks: the layout (the path the nearest
// layout root was built from, else that root's name) and the part's path.
void MissingPart(eng::Object* root, std::string_view path);

// Sees every look-up of a part and whether it was found (a test installs it to learn what a
// layout's screen binds); null in the game.
using LookupWatch = void (*)(eng::Object* root, std::string_view path, bool found);
extern LookupWatch g_lookupWatch;

template <class T>
T* Lookup(eng::Object* root, std::string_view path) {
    eng::Object* o = Node(root, path);
    T* found;
    if constexpr (std::is_same_v<T, eng::Object>) found = o;
    else found = o ? o->GetComponent<T>() : nullptr;
    if (g_lookupWatch && root) g_lookupWatch(root, path, found != nullptr);
    return found;
}
}  // namespace detail

// The component `T` at `path` below `root` (or the node, for eng::Object), null when absent: for a
// look-up used at once (builders, a row filled in place); members keep `Part` / `Optional` handles.
template <class T = eng::Object>
T* Find(eng::Object* root, std::string_view path) {
    return detail::Lookup<T>(root, path);
}

// A part the layout may leave out: empty when absent, silently.
template <class T = eng::Object>
eng::Ref<T> Optional(eng::Object* root, std::string_view path) {
    return eng::Ref<T>(detail::Lookup<T>(root, path));
}

// A part the layout must have. An absent one (or one without a `T`) is an error naming the layout
// and the path; the handle then reads empty and every helper below treats it as absent.
template <class T = eng::Object>
eng::Ref<T> Part(eng::Object* root, std::string_view path) {
    T* found = detail::Lookup<T>(root, path);
    if (!found) detail::MissingPart(root, path);
    return eng::Ref<T>(found);
}

// ---- showing and filling ----
inline eng::Object* ObjectOf(eng::Object* o) { return o; }
inline eng::Object* ObjectOf(eng::Component* c) { return c ? c->object() : nullptr; }
template <class T>
eng::Object* ObjectOf(const eng::Ref<T>& r) {
    return ObjectOf(r.get());
}

inline void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
void Show(const eng::Ref<T>& r, bool on) {
    Show(ObjectOf(r), on);
}
template <class T>
    requires std::is_base_of_v<eng::Component, T>
void Show(T* c, bool on) {
    Show(ObjectOf(c), on);
}

inline bool Shown(eng::Object* o) { return o && o->activeSelf(); }
template <class T>
bool Shown(const eng::Ref<T>& r) {
    return Shown(ObjectOf(r));
}

inline void SetText(tk::TextMesh* m, std::string_view text) {
    if (m) m->setText(text);
}
inline void SetText(const eng::Ref<tk::TextMesh>& r, std::string_view text) { SetText(r.get(), text); }

// A label's text through what sits on it: a fitter that shrinks it to its width, a wrapper that
// breaks it into lines, else the bare mesh.
void SetLabel(eng::Object* label, std::string_view text);
inline void SetLabel(tk::TextMesh* mesh, std::string_view text) { SetLabel(ObjectOf(mesh), text); }
inline void SetLabel(const eng::Ref<eng::Object>& label, std::string_view text) { SetLabel(label.get(), text); }
inline void SetLabel(const eng::Ref<tk::TextMesh>& mesh, std::string_view text) { SetLabel(mesh.get(), text); }

inline void SetSprite(tk::Sprite* s, std::string name) {
    if (s) s->setSpriteName(std::move(name));
}
inline void SetSprite(const eng::Ref<tk::Sprite>& r, std::string name) { SetSprite(r.get(), std::move(name)); }

// ---- rows made at run time ----

// Destroys (at the frame's end) the objects of the rows a screen made and forgets them; rows
// already gone are skipped. `ReleaseRows` lets each row give back what it holds (an icon's model,
// its asset) first.
template <class T>
void DestroyRows(std::vector<eng::Ref<T>>& rows) {
    for (const auto& ref : rows)
        if (T* row = ref.get()) eng::Object::Destroy(row->object());
    rows.clear();
}
template <class T>
void ReleaseRows(std::vector<eng::Ref<T>>& rows) {
    for (const auto& ref : rows)
        if (T* row = ref.get()) {
            row->Release();
            eng::Object::Destroy(row->object());
        }
    rows.clear();
}

// ---- callbacks that outlive nothing ----

// The button's click (replacing its handlers) calls `fn` on `owner` while the owner lives.
template <class X>
void Bind(tk::TouchItem* button, X* owner, void (X::*fn)()) {
    if (!button) return;
    eng::Ref<X> self(owner);
    button->SetClick([self, fn] {
        if (X* s = self.get()) (s->*fn)();
    });
}
template <class X>
void Bind(const eng::Ref<tk::TouchItem>& button, X* owner, void (X::*fn)()) {
    Bind(button.get(), owner, fn);
}
// The same with any callable taking the owner first, for a click that carries a value.
template <class X, class F>
    requires std::is_invocable_v<F&, X&>
void Bind(tk::TouchItem* button, X* owner, F fn) {
    if (!button) return;
    eng::Ref<X> self(owner);
    button->SetClick([self, fn = std::move(fn)]() mutable {
        if (X* s = self.get()) fn(*s);
    });
}
template <class X, class F>
    requires std::is_invocable_v<F&, X&>
void Bind(const eng::Ref<tk::TouchItem>& button, X* owner, F fn) {
    Bind(button.get(), owner, std::move(fn));
}

// A reply callback: calls `fn` on `owner` with the reply's arguments while the owner lives, and
// does nothing once it is gone (a reply may arrive after its screen closed).
template <class X, class R, class... A>
auto Reply(X* owner, R (X::*fn)(A...)) {
    return [self = eng::Ref<X>(owner), fn](A... args) {
        if (X* s = self.get()) (s->*fn)(std::forward<A>(args)...);
    };
}
// The same with a callable taking the owner first and then the reply's arguments (captures stay
// the caller's). The result takes only the arguments `fn` takes, so that a callback overloaded on
// its signature picks the one that fits.
template <class X, class F>
    requires(!std::is_member_function_pointer_v<F>)
auto Reply(X* owner, F fn) {
    return [self = eng::Ref<X>(owner), fn = std::move(fn)](auto&&... args) mutable
        requires std::is_invocable_v<F&, X&, decltype(args)...>
    {
        if (X* s = self.get()) fn(*s, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace ui
