/*
 * Gathers static helpers for curves, number and Base64 text, polygon tests, object layers,
 * particles and materials. The one piece of state they share here is the last curve point, which
 * each new curve calculation overwrites. The material changers first collect materials from an
 * object, either from all its skinned renderers or from the first renderer found, and then edit
 * the entries in place. Failed lookups and malformed text lead to an empty result or no change, in
 * several cases with a logged error.
 */
#include "ui/UtilMain.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <utf8cpp/utf8.h>

#include "battle/flow/EffectManager.h"
#include "battle/flow/WingDecoCon.h"
#include "data/Arithmetic.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/BlobShadow.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "platform/Log.h"

eng::Vector3 UtilMain::BezierVec;

namespace {

// Hands the game context a function that puts the shared curve point back to its default value.
GameContext::State g_state("UtilMain", [] { UtilMain::BezierVec = eng::Vector3{}; });

constexpr char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64Chars. Padding gives -1 like any other foreign character, so the decoder
// tests for '=' before calling this.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Changes the descendants only; the caller decides about trans itself.
void SetLayerBelow(eng::Transform* trans, int layer) {
    for (int i = 0; i < trans->childCount(); ++i) {
        eng::Transform* child = trans->GetChild(i);
        child->object()->setLayer(layer);
        SetLayerBelow(child, layer);
    }
}

// Materials with this shader are passed over when the shaders of an object are replaced. A
// material without a shader does not count as one.
bool OnEffectShader(const eng::Material& material) {
    return material.shader() && material.shader()->name() == TextData::Shader_Emission_UV_ani_alpha;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Strict decode: groups of four, '=' only as the last one or two characters.
bool DecodeBase64(std::string_view in, std::string& bytes) {
    std::string chars;
    chars.reserve(in.size());
    for (char c : in)
        if (!IsBase64Space(c)) chars += c;
    // Whitespace is already gone, so wrapped text passes. Empty input is valid and decodes to no
    // bytes.
    if (chars.size() % 4 != 0) return false;
    size_t padding = 0;
    if (!chars.empty() && chars.back() == '=') ++padding;
    if (chars.size() >= 2 && chars[chars.size() - 2] == '=') ++padding;
    bytes.clear();
    bytes.reserve(chars.size() / 4 * 3);
    for (size_t i = 0; i < chars.size(); i += 4) {
        const bool last = i + 4 == chars.size();
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = chars[i + k];
            int v = 0;
            if (c == '=') {
                // Padding may stand only at the end of the last group. In \"QQ=A\" one '=' is
                // counted, so only position 3 may hold it, and the one at position 2 is refused.
                if (!last || k < 4 - padding) return false;
            } else {
                v = Base64Value(c);
                if (v < 0) return false;
            }
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        // Each '=' takes one byte off the last group: \"QQ==\" yields one byte, 'A', and \"QUI=\"
        // yields two, 'AB'. After a failure bytes may hold the groups decoded so far, so it is to
        // be used only on true.
        const size_t count = last ? 3 - padding : 3;
        for (size_t k = 0; k < count; ++k) bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return true;
}

}  // namespace

// Quadratic curve: mu 0 gives start, 1 gives end, and 0.5 weighs the three points 0.25, 0.5 and
// 0.25. The middle point pulls the curve without lying on it in general. mu is not clamped, so
// values outside 0..1 run past the ends.
eng::Vector3 UtilMain::getBezier(const eng::Vector3& start, const eng::Vector3& mid, const eng::Vector3& end, float mu) {
    const float inv = 1.f - mu;
    const float a = inv * inv;
    const float b = 2.f * inv * mu;
    const float c = mu * mu;
    BezierVec.x = a * start.x + b * mid.x + c * end.x;
    BezierVec.y = a * start.y + b * mid.y + c * end.y;
    BezierVec.z = a * start.z + b * mid.z + c * end.z;
    return BezierVec;
}

std::string UtilMain::NumAddComma(int64_t number) { return StringFormat("{0:#,0}", number); }

// The width counts the minus sign: width 5 turns -42 into -0042 and 42 into 00042. Longer numbers
// are never cut, and a width of 0 or less adds nothing.
std::string UtilMain::NumFrontAddZero(int width, int64_t number) {
    const bool negative = number < 0;
    // Magnitude through unsigned arithmetic, so the most negative value has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    const size_t room = width > 0 ? static_cast<size_t>(width) - (negative ? 1 : 0) : 0;
    if (digits.size() < room) digits.insert(0, room - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// Diminishing returns: the result is half of PER100 when v equals PER100, and further growth of v
// brings it ever closer to PER100.
float UtilMain::get_PerData(float v) { return PER100 * v / (PER100 + v); }
// Has the same ceiling, PER100, but climbs more slowly or faster as PER3000 sets: half the ceiling
// is reached at v equal to PER3000.
float UtilMain::get_CriPerData(float v) { return PER100 * v / (PER3000 + v); }
// Here the ceiling is PER05, and half of it is reached at v equal to PER300.
float UtilMain::get_ReducePerData(float v) { return PER05 * v / (PER300 + v); }

std::string UtilMain::getBase64String(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        // Three bytes become 24 bits, read back as four 6-bit indexes. The casts to uint8_t keep
        // bytes above 127 from being sign-extended into the neighbouring bits.
        const uint32_t g = (static_cast<uint8_t>(text[i]) << 16) | (static_cast<uint8_t>(text[i + 1]) << 8) |
                           static_cast<uint8_t>(text[i + 2]);
        out += kBase64Chars[(g >> 18) & 63];
        out += kBase64Chars[(g >> 12) & 63];
        out += kBase64Chars[(g >> 6) & 63];
        out += kBase64Chars[g & 63];
    }
    const size_t rest = text.size() - i;
    if (rest > 0) {
        // One or two bytes are left over. The missing ones count as zero bits and '=' fills the
        // group to four characters, so 'A' alone becomes \"QQ==\".
        uint32_t g = static_cast<uint8_t>(text[i]) << 16;
        if (rest == 2) g |= static_cast<uint8_t>(text[i + 1]) << 8;
        out += kBase64Chars[(g >> 18) & 63];
        out += kBase64Chars[(g >> 12) & 63];
        out += rest == 2 ? kBase64Chars[(g >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> UtilMain::getBase64DecodingString(std::string_view base64) {
    std::string bytes;
    if (!DecodeBase64(base64, bytes)) {
        platform::Log::Error("getBase64DecodingString: the input is not valid Base64");
        return std::nullopt;
    }
    std::string text;
    // Invalid UTF-8 sequences are replaced by the replacement character, so the result is always
    // valid text, but arbitrary binary data does not come through unchanged.
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(text));
    return text;
}

std::optional<double> UtilMain::Evaluate(std::string_view expression) {
    ArithmeticResult result = EvaluateArithmetic(expression);
    if (!result.ok) {
        platform::Log::Error("Evaluate: " + result.error);
        return std::nullopt;
    }
    return result.value;
}

// Tells whether a ray from point towards positive x meets the edge, working in x and z and
// ignoring y. For an edge from x 0, z 0 to x 4, z 8, a point at z 2 compares with x = 1 and is
// counted when its own x is 1 or less.
bool UtilMain::LineIn(const eng::Vector3& p1, const eng::Vector3& p2, const eng::Vector3& point) {
    const float lo = std::min(p1.z, p2.z);
    const float hi = std::max(p1.z, p2.z);
    // The upper end is left out, so a corner where the outline passes through this z is not
    // counted for both edges. It also rejects edges with equal z, which would divide by zero
    // below.
    if (!(point.z >= lo && point.z < hi)) return false;
    const double x = static_cast<double>(p1.x) + (static_cast<double>(point.z) - p1.z) *
                                                     (static_cast<double>(p2.x) - p1.x) /
                                                     (static_cast<double>(p2.z) - p1.z);
    return x >= point.x;
}

// Even-odd rule: an odd number of crossings means inside. In a square from 0 to 4, the point 2, 2
// meets only the edge at x = 4. The count is limited to the span's size, and a negative one is
// taken as 0.
bool UtilMain::PointIn(std::span<const eng::Vector3> polygon, int count, const eng::Vector3& point) {
    const size_t n = std::min(polygon.size(), count > 0 ? static_cast<size_t>(count) : size_t{0});
    if (n == 0) return false;
    int crossings = 0;
    for (size_t i = 0; i < n; ++i)
        if (LineIn(polygon[i], polygon[(i + 1) % n], point)) ++crossings;
    return crossings % 2 == 1;
}

// Searches depth first and never compares trans itself. A match deep under the first child
// therefore wins over a second child with the same name.
eng::Transform* UtilMain::FindChildObjecByName(eng::Transform* trans, std::string_view name) {
    if (!trans) return nullptr;
    for (int i = 0; i < trans->childCount(); ++i) {
        eng::Transform* child = trans->GetChild(i);
        if (child->object()->name() == name) return child;
        if (eng::Transform* found = FindChildObjecByName(child, name)) return found;
    }
    return nullptr;
}

namespace {

// The game's own layers beyond the engine's built-in ones, named the first time one is asked
// for by name; a slot already named otherwise is left as it is.
void NameGameLayers() {
    struct GameLayer {
        int index;
        const char* name;
    };
    static const GameLayer kLayers[] = {{8, TextDataShared::GUILayer}, {12, TextDataShared::FocusLayer}};
    for (const GameLayer& l : kLayers)
        if (eng::LayerMask::NameToLayer(l.name) < 0 && eng::LayerMask::LayerToName(l.index).empty())
            eng::LayerMask::SetLayerName(l.index, l.name);
}

}  // namespace

// The game's layers are named only after a first lookup fails, then the lookup is repeated. A
// negative result means the name is still unknown.
int UtilMain::NameToLayer(std::string_view layerName) {
    int layer = eng::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        NameGameLayers();
        layer = eng::LayerMask::NameToLayer(layerName);
    }
    return layer;
}

void UtilMain::ChangeLayersRecursively(eng::Component* /*unit*/, eng::Transform* trans, std::string_view layerName) {
    if (!trans) return;
    const int layer = NameToLayer(layerName);
    if (layer < 0) {
        platform::Log::Error("ChangeLayersRecursively: no layer named \"" + std::string(layerName) + "\"");
        return;
    }
    // The root's layer stands for the whole tree: if it already matches, the children are not
    // visited.
    if (trans->object()->layer() == layer) return;
    trans->object()->setLayer(layer);
    SetLayerBelow(trans, layer);
}

// Unlike the version taking a name, this leaves trans on its own layer and changes only what lies
// below it.
void UtilMain::ChangeLayersRecursively(eng::Transform* trans, int layer) {
    if (trans) SetLayerBelow(trans, layer);
}

eng::CharacterController* UtilMain::CopyCharacter(const eng::CharacterController* source, eng::Object* destination) {
    if (!source || !destination) return nullptr;
    eng::Object* holder = eng::Object::Create("charObj", destination);
    // Makes the holder's world scale match the source: source 2 under destination 4 gives a local
    // 0.5. Only x is read, so both are taken as uniformly scaled, and the destination's x scale
    // must not be zero.
    const float scale = source->transform().lossyScale().x / destination->transform().lossyScale().x;
    holder->transform().setLocalScale({scale, scale, scale});
    holder->transform().setLocalPosition(eng::Vector3::zero());
    // Sets the world rotation, not the local one, so the capsule starts upright however the
    // destination is turned.
    holder->transform().setRotation(eng::Quaternion::identity());
    auto* capsule = holder->AddComponent<eng::CharacterController>();
    capsule->slopeLimit = source->slopeLimit;
    capsule->stepOffset = source->stepOffset;
    capsule->center = source->center;
    capsule->height = source->height;
    // The copy is a fifth wider than the source: a radius of 0.5 becomes 0.6.
    capsule->radius = source->radius * 1.2f;
    return capsule;
}

// Scales the systems under obj's children; one on obj itself is not touched. The factors multiply
// the current values, so repeated calls add up: 2 followed by 2 gives 4.
void UtilMain::ParticleScaleChange(eng::Object* obj, float scale) {
    if (!obj) return;
    for (eng::Object* child : obj->children()) {
        for (eng::ParticleSystem* ps : child->GetComponentsInChildren<eng::ParticleSystem>(true)) {
            ps->startSize *= scale;
            ps->gravityModifier *= scale;
            // Speeds of 0.01 or less, negative ones included, keep their value.
            if (ps->startSpeed > 0.01f) ps->startSpeed *= scale;
            // Offsets are scaled only below the direct children, which stay where they are placed
            // under obj.
            if (ps->object() != child) {
                eng::Transform& t = ps->transform();
                t.setLocalPosition(t.localPosition() * scale);
            }
        }
    }
}

std::vector<eng::MaterialPtr> UtilMain::get_MaterialsAll(eng::Object* obj) {
    std::vector<eng::MaterialPtr> materials;
    if (!obj) return materials;
    for (eng::SkinnedMeshRenderer* r : obj->GetComponentsInChildren<eng::SkinnedMeshRenderer>()) {
        // The wing keeps its own look, so its materials stay out of the list and out of every
        // change made through it.
        if (r->object()->name() == TextData::WingObjName) continue;
        materials.insert(materials.end(), r->materials().begin(), r->materials().end());
    }
    // Plain meshes are a fallback, and then only the first one found counts. Entries may be null,
    // which is why the callers test each one.
    if (materials.empty())
        if (auto* r = obj->GetComponentInChildren<eng::MeshRenderer>()) materials = r->materials();
    return materials;
}

// Takes the first skinned renderer, or else the first mesh renderer. It does not gather several
// renderers or leave out the wing as get_MaterialsAll does.
std::vector<eng::MaterialPtr> UtilMain::ObjectFindMaterials(eng::Object* obj) {
    if (!obj) return {};
    if (auto* r = obj->GetComponentInChildren<eng::SkinnedMeshRenderer>()) return r->materials();
    if (auto* r = obj->GetComponentInChildren<eng::MeshRenderer>()) return r->materials();
    return {};
}

void UtilMain::ChangeMaterialTexture(eng::Object* obj, std::string_view property, eng::TexturePtr texture) {
    for (const eng::MaterialPtr& m : get_MaterialsAll(obj))
        if (m) m->SetTexture(property, texture);
}

void UtilMain::ChangeMaterialShader(eng::Object* obj, std::string_view shaderName, const eng::Color& color) {
    const eng::Shader* shader = eng::Shader::Find(shaderName);
    if (!shader) return;
    // A colour with all four channels at 0 means no tint, and the materials keep the one they
    // have. Opaque black, with alpha 1, is still applied.
    const bool tint = !(color.r == 0.f && color.g == 0.f && color.b == 0.f && color.a == 0.f);
    for (const eng::MaterialPtr& m : get_MaterialsAll(obj)) {
        if (!m || OnEffectShader(*m)) continue;
        m->setShader(shader);
        if (tint) m->SetColor("Tint Color", color);
    }
}

void UtilMain::ChangeMaterialShaderToonShader(eng::Object* obj, std::string_view shaderName,
                                              const eng::Color& outlineColor) {
    const eng::Shader* shader = eng::Shader::Find(shaderName);
    if (!shader) return;
    // Reaches only the materials of the first renderer, so further skinned parts keep their
    // shader.
    for (const eng::MaterialPtr& m : ObjectFindMaterials(obj)) {
        if (!m || OnEffectShader(*m)) continue;
        m->setShader(shader);
        m->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.f});
        m->SetColor("_OutlineColor", outlineColor);
        m->SetTexture("_ToonShade", EffectManager::instance().focusShaderLightTexture());
    }
}

void UtilMain::release_Shadow(eng::Object* obj) {
    if (!obj) return;
    for (eng::BlobShadow* shadow : obj->GetComponentsInChildren<eng::BlobShadow>()) shadow->Unregister();
}

void UtilMain::set_Wing(eng::Object* obj, bool onInterfaceLayer) {
    if (!obj) return;
    if (auto* wing = obj->GetComponent<WingDecoCon>()) wing->init_Wing(onInterfaceLayer);
}

bool UtilMain::Check_RaidBossType(MonGroupType type) {
    return type == MonGroupType::RaidBoss || type == MonGroupType::ServerWorldBoss || type == MonGroupType::CTBoss;
}

// Types without a case of their own get white, so a new dungeon type needs one only if it is to
// stand out.
eng::Color UtilMain::get_RequestAreaColor(DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return {1.f, 0.92156863f, 0.015686275f, 1.f};
        case DungeonType::Elite: return eliteColor;
        case DungeonType::TribeDungeon: return tribeColor;
        default: return eng::Color::white();
    }
}
