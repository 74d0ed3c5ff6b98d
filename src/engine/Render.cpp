/*
 * Keeps two process-wide tables, the 32 layer names and the shaders by name, and answers property
 * lookups on materials. Both tables are built on first use and change only through the static
 * methods here. Materials hold plain pointers into the shader table, while a renderer shares
 * ownership of its materials.
 */
#include "engine/Render.h"

#include <array>

#include "engine/Object.h"

namespace eng {

namespace {
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> s;
    return s;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 under the built-in names.
    if (name.empty()) return -1;
    const auto& n = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (n[std::size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return LayerNames()[std::size_t(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    LayerNames()[std::size_t(layer)] = std::move(name);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const auto& n : names) {
        int l = NameToLayer(n);
        // Shifting an unsigned 1 lets layer 31 use the top bit. "Water" and "UI" give 16 | 32 =
        // 48.
        if (l >= 0) mask |= int(1u << unsigned(l));
    }
    return mask;
}

void LayerMask::ResetNames() {
    auto& n = LayerNames();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

const Shader* Shader::Find(std::string_view name) {
    auto& s = Shaders();
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second.get();
}

const Shader* Shader::Register(std::string name) {
    auto& s = Shaders();
    auto it = s.find(name);
    // A repeated name gives back the shader already registered, so pointers handed out earlier
    // stay good.
    if (it != s.end()) return it->second.get();
    auto sh = std::make_unique<Shader>(name);
    const Shader* raw = sh.get();
    s.emplace(std::move(name), std::move(sh));
    return raw;
}

// Destroys the shaders, so no pointer from Find or Register, including one held by a material, may
// be used afterwards.
void Shader::ClearRegistry() { Shaders().clear(); }

bool Material::HasProperty(std::string_view prop) const {
    return m_colors.find(prop) != m_colors.end() || m_floats.find(prop) != m_floats.end() ||
           m_textures.find(prop) != m_textures.end();
}

Color Material::GetColor(std::string_view prop) const {
    auto it = m_colors.find(prop);
    return it == m_colors.end() ? Color::clear() : it->second;
}

float Material::GetFloat(std::string_view prop) const {
    auto it = m_floats.find(prop);
    return it == m_floats.end() ? 0.f : it->second;
}

TexturePtr Material::GetTexture(std::string_view prop) const {
    auto it = m_textures.find(prop);
    return it == m_textures.end() ? nullptr : it->second;
}

// Replaces the first material only; any further ones keep their places.
void Renderer::setMaterial(MaterialPtr m) {
    if (m_materials.empty())
        m_materials.push_back(std::move(m));
    else
        m_materials.front() = std::move(m);
}

// Follows the enabled and active state alone; bounds and materials play no part.
bool Renderer::isVisible() const { return isActiveAndEnabled(); }

}  // namespace eng
