/*
 * Keeps a registry of builder functions by path and runs them to make widget trees. Instantiate
 * finds the builder, runs it, counts the result and records the new root by track slot and
 * generation; PathOf reads that record to tell which path a root came from. The helpers at the end
 * are for use inside builders: each makes a node and adds its components. The registry, counts and
 * records are function-local statics shared by all callers, with no locking here.
 */
#include "toolkit/Layouts.h"

#include <unordered_map>
#include <utility>

#include "engine/Object.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace tk {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Layouts::Builder, std::less<>>& Layouts::Map() {
    static std::map<std::string, Builder, std::less<>> map;
    return map;
}

std::map<std::string, int, std::less<>>& Layouts::Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

namespace {
// The roots built so far by track slot: (generation, path kept as a key of Counts()).
std::unordered_map<uint32_t, std::pair<uint32_t, const std::string*>>& Built() {
    // The stored pointer stays valid because std::map keys do not move when other entries are
    // added. Counts() entries go away only in Clear, which empties this map first.
    static std::unordered_map<uint32_t, std::pair<uint32_t, const std::string*>> built;
    return built;
}
// The paths whose builders run now, innermost last (a builder may instantiate other layouts).
std::vector<std::string>& Building() {
    static std::vector<std::string> building;
    return building;
}
}  // namespace

void Layouts::Register(std::string path, Builder builder) { Map()[std::move(path)] = std::move(builder); }

// try_emplace leaves an existing entry alone, even one whose builder is empty.
void Layouts::RegisterDefault(std::string path, Builder builder) { Map().try_emplace(std::move(path), std::move(builder)); }

void Layouts::Unregister(std::string_view path) {
    auto it = Map().find(path);
    if (it != Map().end()) Map().erase(it);
}

bool Layouts::Has(std::string_view path) {
    auto it = Map().find(path);
    // A path registered with an empty builder counts as absent, just as Instantiate returns null
    // for it.
    return it != Map().end() && it->second;
}

eng::Object* Layouts::Instantiate(std::string_view path) {
    auto it = Map().find(path);
    if (it == Map().end() || !it->second) return nullptr;
    Builder b = it->second;  // a builder may register layouts
    Building().emplace_back(path);
    eng::Object* o = b();
    Building().pop_back();
    if (o) {
        auto counted = Counts().try_emplace(std::string(path), 0).first;
        ++counted->second;
        // Assignment replaces whatever an earlier object left under the same slot, so there is at
        // most one record per slot. Builders that return null are neither counted nor recorded.
        Built()[o->trackSlot()] = {o->trackGeneration(), &counted->first};
    }
    return o;
}

void Layouts::Clear() {
    Map().clear();
    Built().clear();
    Counts().clear();
}

int Layouts::instantiateCount(std::string_view path) {
    auto it = Counts().find(path);
    return it == Counts().end() ? 0 : it->second;
}

std::vector<std::string> Layouts::Paths() {
    std::vector<std::string> out;
    out.reserve(Map().size());
    for (const auto& [path, builder] : Map()) out.push_back(path);
    return out;
}

// The result is a view into stored strings. A recorded path lasts until Clear; one taken from a
// running builder may end when that builder returns or starts another layout, so copy it to keep
// it.
std::string_view Layouts::PathOf(const eng::Object* root) {
    if (!root) return {};
    auto it = Built().find(root->trackSlot());
    // Slots can be reused, so the generation must match as well: a record of slot 7, generation 1
    // does not name an object in slot 7 with generation 2.
    if (it != Built().end() && it->second.first == root->trackGeneration()) return *it->second.second;
    // A root without a parent made while a builder runs is that builder's (a part bound in Awake).
    if (!root->parent() && !Building().empty()) return Building().back();
    return {};
}

eng::Object* Layouts::Node(eng::Object* parent, std::string name, eng::Vector3 localPos) {
    eng::Object* o = eng::Object::Create(std::move(name), parent);
    o->transform().setLocalPosition(localPos);
    return o;
}

eng::Object* Layouts::Button(eng::Object* parent, std::string name, eng::Vector3 localPos, float w, float h,
                             std::string spriteName) {
    eng::Object* o = Node(parent, std::move(name), localPos);
    auto* t = o->AddComponent<TouchItem>();
    t->width = w;
    t->height = h;
    // The sprite takes whole units, so a width of 120.5 gives a 120 wide sprite while the touch
    // area keeps 120.5.
    if (!spriteName.empty()) SpriteNode(o, "Label", std::move(spriteName), {}, int(w), int(h));
    return o;
}

eng::Object* Layouts::Label(eng::Object* parent, std::string name, eng::Vector3 localPos, std::string text) {
    eng::Object* o = Node(parent, std::move(name), localPos);
    o->AddComponent<TextMesh>()->setText(text);
    return o;
}

eng::Object* Layouts::Caption(eng::Object* parent, std::string name, eng::Vector3 localPos, std::string text) {
    eng::Object* o = Label(parent, std::move(name), localPos, std::move(text));
    // Label has just added this mesh, so the lookup finds it.
    auto* mesh = o->GetComponent<TextMesh>();
    mesh->setAnchor(TextAnchor::MiddleCenter);
    mesh->setAlignment(TextAlignment::Center);
    return o;
}

eng::Object* Layouts::Scroll(eng::Object* parent, std::string name, std::string contentName, eng::Vector3 localPos,
                             float w, float h) {
    eng::Object* o = Node(parent, std::move(name), localPos);
    auto* area = o->AddComponent<ScrollArea>();
    area->width = w;
    area->height = h;
    // The content node is a child of the scroll object, at its origin.
    area->setContent(Node(o, std::move(contentName)));
    return o;
}

eng::Object* Layouts::SpriteNode(eng::Object* parent, std::string name, std::string spriteName, eng::Vector3 localPos,
                                 int w, int h) {
    eng::Object* o = Node(parent, std::move(name), localPos);
    auto* s = o->AddComponent<Sprite>();
    s->setSpriteName(std::move(spriteName));
    s->SetDimensions(w, h);
    return o;
}

}  // namespace tk
