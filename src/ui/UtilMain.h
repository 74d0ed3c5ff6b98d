#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vector>

#include "data/DungeonType.h"
#include "data/rows/UnitEnums.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace eng {
class CharacterController;
class Component;
class Object;
class Transform;
}  // namespace eng

// Static helpers shared by many screens and the battle: curves, number formats, Base64 of text,
// the arithmetic of price formulas, ground-plane geometry, and searches and layer changes in an
// object hierarchy.
class UtilMain {
public:
    UtilMain() = delete;

    static eng::Vector3 BezierVec;  // scratch result of getBezier
    static constexpr int PER100 = 100;
    static constexpr int PER3000 = 3000;
    static constexpr int PER300 = 300;
    static constexpr int PER50 = 50;
    static constexpr float PER05 = 0.5f;
    static constexpr eng::Color eliteColor{1.f, 0.5882353f, 0.f, 1.f};          // 255, 150, 0
    static constexpr eng::Color tribeColor{0.8627451f, 0.39215687f, 1.f, 1.f};  // 220, 100, 255

    // ---- curves and numbers ----
    // The quadratic Bezier point per component; also left in BezierVec.
    static eng::Vector3 getBezier(const eng::Vector3& start, const eng::Vector3& mid, const eng::Vector3& end, float mu);
    // Thousands separated by "," whatever the machine's locale: 1234567 -> "1,234,567".
    static std::string NumAddComma(int64_t number);
    // Left-padded with '0' to `width` characters, the minus sign counted and kept in front
    // ((3, -5) -> "-05"); a longer number is not cut.
    static std::string NumFrontAddZero(int width, int64_t number);
    static float get_PerData(float v);        // 100 v / (100 + v)
    static float get_CriPerData(float v);     // 100 v / (3000 + v)
    static float get_ReducePerData(float v);  // 0.5 v / (300 + v)

    // ---- text ----
    // Standard Base64 of the text's UTF-8 bytes.
    static std::string getBase64String(std::string_view text);
    // The text whose UTF-8 bytes the Base64 input holds (white space in the input is skipped,
    // invalid UTF-8 becomes U+FFFD); nothing, and a log line, when the input is not valid Base64.
    static std::optional<std::string> getBase64DecodingString(std::string_view base64);

    // ---- arithmetic of price formulas ----
    // Numbers (digits with an optional fraction), parentheses, unary minus, * / % before + -,
    // left-associative, in double precision; x/0 is an infinity, 0/0 and names are NaN, the
    // remainder takes the dividend's sign. Nothing, and a log line, for a malformed expression.
    // Server text is only ever evaluated as arithmetic, never run.
    static std::optional<double> Evaluate(std::string_view expression);

    // ---- geometry on the ground (x-z) plane ----
    // The point's z lies in [min z, max z) of the segment and the segment's x at that z is at
    // least the point's x.
    static bool LineIn(const eng::Vector3& p1, const eng::Vector3& p2, const eng::Vector3& point);
    // Even-odd test over the first `count` vertices (closed back to vertex 0); false for count < 1.
    static bool PointIn(std::span<const eng::Vector3> polygon, int count, const eng::Vector3& point);

    // ---- hierarchy, layers and collision ----
    // Depth-first in child order, each child compared (exactly) before its descendants; the start
    // object itself is not compared. nullptr when nothing matches.
    static eng::Transform* FindChildObjecByName(eng::Transform* trans, std::string_view name);
    // Moves the object and all its descendants to the named layer, unless the object is already
    // on it (then nothing changes). The game's own layers ("GUI", "Focus") are named on first
    // use; any other unknown layer name changes nothing and logs.
    static void ChangeLayersRecursively(eng::Component* unit, eng::Transform* trans, std::string_view layerName);
    // The layer of the name, naming the game's own layers first when needed; -1 when unknown.
    static int NameToLayer(std::string_view layerName);
    // Moves every descendant (not the object itself) to the layer.
    static void ChangeLayersRecursively(eng::Transform* trans, int layer);
    // A child "charObj" of `destination` carrying a copy of the capsule, scaled to keep the
    // source's world size, its radius 1.2 times the source's.
    static eng::CharacterController* CopyCharacter(const eng::CharacterController* source, eng::Object* destination);
    // Scales the particle systems below each direct child (inactive ones too); systems on the
    // object itself are left alone.
    static void ParticleScaleChange(eng::Object* obj, float scale);

    // ---- materials and shaders of a unit model ----
    // The materials of every active skinned mesh renderer in the object and below (the wing
    // renderer skipped); else those of the first active mesh renderer; possibly none.
    static std::vector<eng::MaterialPtr> get_MaterialsAll(eng::Object* obj);
    // The materials of the first active skinned mesh renderer, else of the first mesh renderer.
    static std::vector<eng::MaterialPtr> ObjectFindMaterials(eng::Object* obj);
    static void ChangeMaterialTexture(eng::Object* obj, std::string_view property, eng::TexturePtr texture);
    // Every material not on the effect shader gets the shader and, unless the colour is clear
    // black, the "Tint Color". Nothing happens when the shader is unknown.
    static void ChangeMaterialShader(eng::Object* obj, std::string_view shaderName, const eng::Color& color);
    // Over the first renderer's materials: each not on the effect shader gets the shader, a gray
    // "_Color", the outline colour and the effect service's focus light as "_ToonShade".
    static void ChangeMaterialShaderToonShader(eng::Object* obj, std::string_view shaderName,
                                               const eng::Color& outlineColor);
    // Stops every active blob shadow in the object and below from drawing, before the unit is
    // released to its pool.
    static void release_Shadow(eng::Object* obj);
    // Attaches the wing effect when the object has a wing decoration; nothing otherwise.
    static void set_Wing(eng::Object* obj, bool onInterfaceLayer);

    // ---- lookups ----
    // The raid-boss groups: RaidBoss, ServerWorldBoss and CTBoss.
    static bool Check_RaidBossType(MonGroupType type);
    static eng::Color get_RequestAreaColor(DungeonType type);
};
