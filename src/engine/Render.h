#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// Named render layers 0..31. The engine's built-in names are preset; the game names the rest.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetLayerName(int layer, std::string name);
    // Bit mask of the named layers (unknown names are skipped).
    static int GetMask(const std::vector<std::string>& names);
    // Back to the built-in names only.
    static void ResetNames();
};

// A shader known by name. Shaders are registered once (as the asset set would ship them) and
// found by name; Find of an unknown name gives nullptr.
class Shader {
public:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    static const Shader* Find(std::string_view name);
    static const Shader* Register(std::string name);
    static void ClearRegistry();

private:
    std::string m_name;
};

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// A material: a shader and named colour, float and texture properties.
class Material {
public:
    Material() = default;
    explicit Material(const Shader* shader, std::string name = "") : m_name(std::move(name)), m_shader(shader) {}
    Material(const Material&) = default;  // the engine's "new Material(source)"
    Material& operator=(const Material&) = default;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const Shader* shader() const { return m_shader; }
    void setShader(const Shader* s) { m_shader = s; }

    bool HasProperty(std::string_view prop) const;
    void SetColor(std::string_view prop, const Color& c) { m_colors[std::string(prop)] = c; }
    Color GetColor(std::string_view prop) const;  // clear black when unset
    void SetFloat(std::string_view prop, float v) { m_floats[std::string(prop)] = v; }
    float GetFloat(std::string_view prop) const;  // 0 when unset
    void SetTexture(std::string_view prop, TexturePtr t) { m_textures[std::string(prop)] = std::move(t); }
    TexturePtr GetTexture(std::string_view prop) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

private:
    std::string m_name;
    const Shader* m_shader = nullptr;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, TexturePtr, std::less<>> m_textures;
};
using MaterialPtr = std::shared_ptr<Material>;

// Something drawn: its materials and its bounds in world units. The bounds are settable for
// stand-in meshes; renderers that lay out their own geometry (text meshes) override bounds().
class Renderer : public Component {
public:
    const std::vector<MaterialPtr>& materials() const { return m_materials; }
    void setMaterials(std::vector<MaterialPtr> m) { m_materials = std::move(m); }
    MaterialPtr material() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    void setMaterial(MaterialPtr m);

    virtual Bounds bounds() const { return m_bounds; }
    void setBounds(const Bounds& b) { m_bounds = b; }

    bool isVisible() const;

private:
    std::vector<MaterialPtr> m_materials;
    Bounds m_bounds;
};

class MeshRenderer : public Renderer {};

// A line through its points in world units; points past the count are dropped, reads past it are
// the origin.
class LineRenderer : public Renderer {
public:
    int positionCount = 0;
    float startWidth = 1.f, endWidth = 1.f;
    Color startColor = Color::white(), endColor = Color::white();
    void SetPosition(int index, const Vector3& p) {
        if (index < 0 || index >= positionCount) return;
        if (static_cast<int>(m_points.size()) < positionCount) m_points.resize(static_cast<size_t>(positionCount));
        m_points[static_cast<size_t>(index)] = p;
    }
    Vector3 GetPosition(int index) const {
        if (index < 0 || index >= positionCount || static_cast<size_t>(index) >= m_points.size()) return {};
        return m_points[static_cast<size_t>(index)];
    }

private:
    std::vector<Vector3> m_points;
};
// Bones that may move each vertex.
enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };
class SkinnedMeshRenderer : public Renderer {
public:
    SkinQuality quality = SkinQuality::Auto;
};

}  // namespace eng
