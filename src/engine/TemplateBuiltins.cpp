/*
 * Turns the text properties of template components into live engine components.
 * AddBuiltInTemplates fills a map with one builder per type name, and each builder adds its
 * component to the object, except Transform, which uses the one already there. Values pass through
 * the Prop helpers, which parse the text and return a fallback when it does not fit. Numeric
 * fallbacks are mostly the component's own current values, so a template need state only what
 * differs.
 */
#include "engine/TemplateBuiltins.h"

#include <cstdlib>

#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Camera.h"
#include "engine/Navigation.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Render.h"

namespace eng::detail {

namespace {
// The whole string has to be a number: "1.5" passes, "1.5m" and "" fail. strtof skips leading
// spaces, so " 2" passes while "2 " does not. On failure out is left untouched, which lets callers
// keep a default in it.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (!end || *end != '\0') return false;
    out = v;
    return true;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // Empty text gives an empty list, but empty pieces next to a separator are kept: "a,,b" gives
    // three parts and "a," gives "a" and "". Callers that check the part count rely on this.
    if (!cur.empty() || !out.empty()) out.push_back(cur);
    return out;
}
}  // namespace

float PropFloat(const TemplateComponent& c, std::string_view key, float fallback) {
    float v;
    // v has no value until ParseFloat succeeds, so it is read only on that branch.
    return ParseFloat(c.prop(key), v) ? v : fallback;
}

// Only the exact lower-case words count; "True" or "1" gives the fallback.
bool PropBool(const TemplateComponent& c, std::string_view key, bool fallback) {
    const std::string v = c.prop(key);
    if (v == "true") return true;
    if (v == "false") return false;
    return fallback;
}

// All or nothing: "1,2" and "1,x,3" both return the whole fallback, never a mix of parsed and
// default axes. A trailing comma makes a fourth part and is refused as well.
Vector3 PropVector(const TemplateComponent& c, std::string_view key, Vector3 fallback) {
    const std::vector<std::string> parts = Split(c.prop(key), ',');
    if (parts.size() != 3) return fallback;
    Vector3 v;
    for (int i = 0; i < 3; ++i)
        if (!ParseFloat(parts[std::size_t(i)], v[i])) return fallback;
    return v;
}

// Unlike Split, this drops empty items, so "a;;b;" gives just "a" and "b".
std::vector<std::string> PropList(const TemplateComponent& c, std::string_view key) {
    std::vector<std::string> out;
    for (std::string& s : Split(c.prop(key), ';'))
        if (!s.empty()) out.push_back(std::move(s));
    return out;
}

// Assigning through the index replaces a builder already in the map under the same name, so
// anything meant to override a built-in has to be added after this call.
void AddBuiltInTemplates(std::map<std::string, TemplateComponentBuilder, std::less<>>& m) {
    m["Transform"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        Transform& t = obj->transform();
        // Each of the three falls back to the object's present value, so a bad position leaves
        // euler and scale to be applied as usual.
        t.setLocalPosition(PropVector(c, "position", t.localPosition()));
        t.setLocalEulerAngles(PropVector(c, "euler", t.localEulerAngles()));
        t.setLocalScale(PropVector(c, "scale", t.localScale()));
    };
    m["Animation"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* a = obj->AddComponent<Animation>();
        for (const std::string& clip : PropList(c, "clips")) {
            // An entry reads name:length, with an optional third part. "run:0.8:loop" adds a
            // looping clip "run" of length 0.8; any other third part gives the default wrap mode.
            // An entry without a name or a readable length is skipped and the rest still load.
            const std::vector<std::string> f = Split(clip, ':');
            float length = 0.f;
            if (f.empty() || f[0].empty() || f.size() < 2 || !ParseFloat(f[1], length)) continue;
            a->AddClip(f[0], length, f.size() > 2 && f[2] == "loop" ? WrapMode::Loop : WrapMode::Default);
        }
        a->clip = c.prop("clip");
        a->playAutomatically = PropBool(c, "playAutomatically", false);
        // Comes last because Play needs the clips and the clip name in place; with an empty name
        // nothing is started here.
        if (a->playAutomatically && !a->clip.empty()) a->Play();
    };
    m["CharacterController"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* cc = obj->AddComponent<CharacterController>();
        cc->radius = PropFloat(c, "radius", cc->radius);
        cc->height = PropFloat(c, "height", cc->height);
        cc->center = PropVector(c, "center", cc->center);
        cc->slopeLimit = PropFloat(c, "slopeLimit", cc->slopeLimit);
        cc->stepOffset = PropFloat(c, "stepOffset", cc->stepOffset);
        // The fallback here is a fixed false, not the component's own value as for the fields
        // above.
        cc->isTrigger = PropBool(c, "isTrigger", false);
    };
    m["SphereCollider"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* s = obj->AddComponent<SphereCollider>();
        s->radius = PropFloat(c, "radius", s->radius);
        s->center = PropVector(c, "center", s->center);
        s->isTrigger = PropBool(c, "isTrigger", false);
        // A missing or misspelt value leaves the collider enabled; only "false" turns it off.
        s->setEnabled(PropBool(c, "enabled", true));
    };
    m["BoxCollider"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* b = obj->AddComponent<BoxCollider>();
        b->size = PropVector(c, "size", b->size);
        b->center = PropVector(c, "center", b->center);
        b->isTrigger = PropBool(c, "isTrigger", false);
        b->setEnabled(PropBool(c, "enabled", true));
    };
    m["NavMeshAgent"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* a = obj->AddComponent<NavMeshAgent>();
        a->radius = PropFloat(c, "radius", a->radius);
        a->height = PropFloat(c, "height", a->height);
        a->speed = PropFloat(c, "speed", a->speed);
        a->acceleration = PropFloat(c, "acceleration", a->acceleration);
        a->setEnabled(PropBool(c, "enabled", true));
    };
    m["NavMeshObstacle"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* o = obj->AddComponent<NavMeshObstacle>();
        o->setRadius(PropFloat(c, "radius", o->radius()));
        o->height = PropFloat(c, "height", o->height);
        // Carving has to be asked for: anything but "true" switches it off, whatever the component
        // starts with.
        o->setCarving(PropBool(c, "carving", false));
        o->setEnabled(PropBool(c, "enabled", true));
    };
    m["BlobShadow"] = [](Object* obj, const TemplateComponent&, const AssetBundlePtr&) {
        obj->AddComponent<BlobShadow>();
    };
    m["SkinnedMeshRenderer"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* r = obj->AddComponent<SkinnedMeshRenderer>();
        const int q = int(PropFloat(c, "quality", 0.f));
        // The number is cut to an integer first, so 2.9 counts as 2. Values other than 1, 2 and 4,
        // including 3 and the fallback 0, choose Auto.
        r->quality = q == 1 ? SkinQuality::Bone1 : q == 2 ? SkinQuality::Bone2 : q == 4 ? SkinQuality::Bone4 : SkinQuality::Auto;
        // Without a usable size the bounds get a size of one on each axis.
        r->setBounds(Bounds(Vector3(), PropVector(c, "size", Vector3::one())));
    };
    m["Camera"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* cam = obj->AddComponent<Camera>();
        cam->fieldOfView = PropFloat(c, "fieldOfView", cam->fieldOfView);
        cam->depth = PropFloat(c, "depth", cam->depth);
        // "x,y,width,height" in fractions of the screen; anything else keeps the whole screen.
        const std::vector<std::string> parts = Split(c.prop("rect"), ',');
        float r[4];
        bool ok = parts.size() == 4;
        // The loop stops at the first part that fails, and r is copied only when all four parsed,
        // so its unset entries are never read. "0,0,0.5,1" gives half the width at full height.
        for (size_t i = 0; ok && i < 4; ++i) ok = ParseFloat(parts[i], r[i]);
        if (ok) cam->rect = {r[0], r[1], r[2], r[3]};
    };
    m["ParticleSystem"] = [](Object* obj, const TemplateComponent& c, const AssetBundlePtr&) {
        auto* p = obj->AddComponent<ParticleSystem>();
        p->loop = PropBool(c, "loop", p->loop);
        p->duration = PropFloat(c, "duration", p->duration);
        p->emission.rateOverTime = PropFloat(c, "rate", p->emission.rateOverTime);
        p->startSize = PropFloat(c, "startSize", p->startSize);
        p->playOnAwake = PropBool(c, "playOnAwake", p->playOnAwake);
        if (!p->playOnAwake) p->Stop(false);  // Awake ran with the default before the props were read
    };
}

}  // namespace eng::detail
