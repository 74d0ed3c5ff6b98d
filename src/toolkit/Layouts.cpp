#include "toolkit/Layouts.h"

#include <utility>

#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace tk {

std::map<std::string, Layouts::Builder, std::less<>>& Layouts::Map() {
    static std::map<std::string, Builder, std::less<>> map;
    return map;
}

std::map<std::string, int, std::less<>>& Layouts::Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

void Layouts::Register(std::string path, Builder builder) { Map()[std::move(path)] = std::move(builder); }

void Layouts::RegisterDefault(std::string path, Builder builder) { Map().try_emplace(std::move(path), std::move(builder)); }

void Layouts::Unregister(std::string_view path) {
    auto it = Map().find(path);
    if (it != Map().end()) Map().erase(it);
}

bool Layouts::Has(std::string_view path) {
    auto it = Map().find(path);
    return it != Map().end() && it->second;
}

eng::Object* Layouts::Instantiate(std::string_view path) {
    auto it = Map().find(path);
    if (it == Map().end() || !it->second) return nullptr;
    Builder b = it->second;  // a builder may register layouts
    eng::Object* o = b();
    if (o) ++Counts()[std::string(path)];
    return o;
}

void Layouts::Clear() {
    Map().clear();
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
    auto* mesh = o->GetComponent<TextMesh>();
    mesh->setAnchor(TextAnchor::MiddleCenter);
    mesh->setAlignment(TextAlignment::Center);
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
