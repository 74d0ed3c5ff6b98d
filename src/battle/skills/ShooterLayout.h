#pragma once
// Reading the list-valued tuning fields of the shooters from their template component: anchors
// by the paths of child objects ("." the root itself), frames and names as ';'-separated lists.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"
#include "engine/Transform.h"

namespace shooter_layout {

// The anchors named by the prop; a missing one keeps its place as none. No prop keeps `fallback`.
inline std::vector<eng::Transform*> Anchors(eng::Object* root, const eng::TemplateComponent& c, std::string_view key,
                                            std::vector<eng::Transform*> fallback) {
    if (c.prop(key).empty()) return fallback;
    std::vector<eng::Transform*> out;
    for (const std::string& path : eng::detail::PropList(c, key)) {
        eng::Object* o = path == "." ? root : root->Find(path);
        out.push_back(o ? &o->transform() : nullptr);
    }
    return out;
}

// Numbers of the prop, anything unreadable skipped. No prop keeps `fallback`.
inline std::vector<float> Floats(const eng::TemplateComponent& c, std::string_view key, std::vector<float> fallback) {
    if (c.prop(key).empty()) return fallback;
    std::vector<float> out;
    for (const std::string& v : eng::detail::PropList(c, key)) {
        char* end = nullptr;
        const float f = std::strtof(v.c_str(), &end);
        if (end != v.c_str()) out.push_back(f);
    }
    return out;
}

}  // namespace shooter_layout
