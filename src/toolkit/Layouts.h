#pragma once
// Layout resources: builder functions registered under the game's resource paths ("2_UIMain",
// "UI_RH/<folder>/<layout>", "UI_RH/Popup/<name>", "UI_RH/ListItem/<name>"). Instantiating a path
// runs its builder, which makes the named widget tree that a screen or popup binds by name.
// Registered layouts replace earlier ones, so a test can install a variant; defaults registered
// with RegisterDefault never replace a layout already there.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Object;
}

namespace tk {

class Layouts {
public:
    // Builds the tree as a new root and returns it (null: nothing could be built).
    using Builder = std::function<eng::Object*()>;

    static void Register(std::string path, Builder builder);
    static void RegisterDefault(std::string path, Builder builder);
    static void Unregister(std::string_view path);
    static bool Has(std::string_view path);
    // Runs the builder; null for an unknown path or a builder that makes nothing.
    static eng::Object* Instantiate(std::string_view path);
    // Forgets every layout (tests); the game's defaults are registered again by their owners.
    static void Clear();
    static int instantiateCount(std::string_view path);
    // Every registered path, in order.
    static std::vector<std::string> Paths();
    // The path `root` was built from (or, while its builder runs, is built from); else empty.
    static std::string_view PathOf(const eng::Object* root);

    // ---- small helpers for builders ----
    static eng::Object* Node(eng::Object* parent, std::string name, eng::Vector3 localPos = {});
    // A touch item of the size; with a sprite child "Label" holding `spriteName` when given.
    static eng::Object* Button(eng::Object* parent, std::string name, eng::Vector3 localPos, float w, float h,
                               std::string spriteName = {});
    // An object with a text mesh (and its default font).
    static eng::Object* Label(eng::Object* parent, std::string name, eng::Vector3 localPos = {}, std::string text = {});
    // A label centred on its position, each line centred too: titles, captions, popup texts.
    static eng::Object* Caption(eng::Object* parent, std::string name, eng::Vector3 localPos = {}, std::string text = {});
    static eng::Object* SpriteNode(eng::Object* parent, std::string name, std::string spriteName,
                                   eng::Vector3 localPos = {}, int w = 100, int h = 100);
    // A vertical scroll area of the size with its content container `contentName`.
    static eng::Object* Scroll(eng::Object* parent, std::string name, std::string contentName, eng::Vector3 localPos,
                               float w, float h);

private:
    static std::map<std::string, Builder, std::less<>>& Map();
    static std::map<std::string, int, std::less<>>& Counts();
};

}  // namespace tk
