#pragma once
// How widgets bind the parts of their layout: by path below the widget's root, as weak handles, so
// a part a variant layout leaves out (or that is destroyed later) is simply absent.
#include "engine/Object.h"
#include "engine/Ref.h"

namespace widgetparts {

template <class T>
eng::Ref<T> PartOf(eng::Object* root, const char* path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return o ? eng::Ref<T>(o->GetComponent<T>()) : eng::Ref<T>();
}

inline eng::Ref<eng::Object> NodeOf(eng::Object* root, const char* path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return o ? eng::Ref<eng::Object>(o) : eng::Ref<eng::Object>();
}

inline void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
template <class C>
void Show(const eng::Ref<C>& c, bool on) {
    if (C* p = c.get()) Show(p->object(), on);
}
inline void Show(const eng::Ref<eng::Object>& o, bool on) { Show(o.get(), on); }

}  // namespace widgetparts
