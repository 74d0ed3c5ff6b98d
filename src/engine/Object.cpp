#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scratch.h"
#include "engine/World.h"

namespace eng {

namespace {
detail::World& W() { return Engine::instance().world(); }

void CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children()) CollectSubtree(c, out);
}
}  // namespace

Object::Object(std::string name) : m_name(std::move(name)) {}

Object::~Object() {
    // Components go first and in reverse order, while the object is still whole.
    while (!m_components.empty()) m_components.pop_back();
}

Object* Object::Create(std::string name, Object* parent) {
    Object* o = W().Adopt(std::unique_ptr<Object>(new Object(std::move(name))));
    if (parent) o->SetParent(parent, false);
    return o;
}

void Object::Destroy(Object* obj, float delay) {
    if (obj) W().QueueDestroy(obj, delay);
}

void Object::Destroy(Component* c) {
    if (c) W().QueueDestroy(c);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) W().DestroyNow(obj);
}

void Object::RefreshActive(const std::vector<Object*>& subtree) {
    for (Object* o : subtree) {
        const bool was = o->m_activeInHierarchy;
        o->m_activeInHierarchy = o->m_activeSelf && (!o->m_parent || o->m_parent->m_activeInHierarchy);
        if (was == o->m_activeInHierarchy) continue;
        for (const auto& c : o->m_components) c->m_objectActive = o->m_activeInHierarchy;
        if (o->m_activeInHierarchy) W().NoteActivated(o);
    }
}

namespace {
// The subtree a SetActive or SetParent call walks, kept per nesting level (callbacks may switch or
// move other objects), so switching an object on and off or moving it allocates nothing once the
// lists have grown.
struct ActiveScratch {
    std::vector<Object*> sub;
    std::vector<char> before;
    std::vector<Ref<Object>> refs;

    // Notes whether each object under `root` is active before the change (`sub` lists them parents
    // first).
    void Note(Object* root) {
        sub.clear();
        CollectSubtree(root, sub);
        before.resize(sub.size());
        for (std::size_t i = 0; i < sub.size(); ++i) before[i] = sub[i]->activeInHierarchy();
    }
    // Tells the world of every noted object whose activity the change turned (one a callback has
    // destroyed meanwhile is skipped).
    void Report() {
        refs.assign(sub.begin(), sub.end());
        for (std::size_t i = 0; i < refs.size(); ++i) {
            Object* o = refs[i].get();
            if (!o) continue;
            const bool after = o->activeInHierarchy();
            if (bool(before[i]) != after) W().OnActiveChanged(o, after);
        }
    }
};
ScratchLevels<ActiveScratch> g_activeScratch;
}  // namespace

void Object::SetActive(bool on) {
    if (m_activeSelf == on) return;
    const ScratchLevels<ActiveScratch>::Taken level(g_activeScratch);
    ActiveScratch& s = *level;
    s.Note(this);
    m_activeSelf = on;
    RefreshActive(s.sub);
    s.Report();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Object* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    Vector3 wp = m_transform.position();
    Quaternion wr = m_transform.rotation();
    Vector3 ws = m_transform.lossyScale();

    const ScratchLevels<ActiveScratch>::Taken level(g_activeScratch);
    ActiveScratch& s = *level;
    s.Note(this);

    if (m_parent) leaveSiblings();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    m_transform.Moved();
    RefreshActive(s.sub);

    if (worldPositionStays) {
        m_transform.setPosition(wp);
        m_transform.setRotation(wr);
        Vector3 ps = parent ? parent->m_transform.lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        m_transform.setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }

    s.Report();
}

namespace {
uint64_t g_tagEdits = 0;
}  // namespace

void Object::setTag(std::string t) {
    m_tag = std::move(t);
    ++g_tagEdits;
}

uint64_t Object::tagEdits() { return g_tagEdits; }

void Object::reserveChildren(std::size_t n) { Fit(m_children, n); }

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= int(m_children.size())) return nullptr;
    return m_children[std::size_t(index)];
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : cur->m_children)
            if (c->m_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Object*>(cur);
}

int Object::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& sib = m_parent->m_children;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Object::leaveSiblings() {
    // Looked for from the last: a parent that holds many (a pool's root) mostly gives back the
    // one it took in latest, and the children after it are all that move up.
    std::vector<Object*>& sib = m_parent->m_children;
    const auto at = std::find(sib.rbegin(), sib.rend(), this);
    if (at != sib.rend()) sib.erase(std::next(at).base());
}

void Object::SetSiblingIndex(int index) {
    if (!m_parent) return;
    leaveSiblings();
    auto& sib = m_parent->m_children;
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_object = this;
    raw->m_objectActive = m_activeInHierarchy;
    raw->m_objectLeaving = m_pendingDestroy;
    m_components.push_back(std::move(c));
    W().Register(raw);
}

Object* FindObject(std::string_view name) {
    for (Object* o : W().Objects())
        if (o->name() == name && o->activeInHierarchy() && !o->pendingDestroy()) return o;
    return nullptr;
}

std::vector<Object*> AllObjects() { return W().Objects(); }
std::size_t ObjectSlotCount() { return W().ObjectSlotCount(); }
Object* ObjectInSlot(std::size_t slot) { return W().ObjectInSlot(slot); }

}  // namespace eng
