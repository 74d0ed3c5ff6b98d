/*
 * Finds attack records by skill or index, and teaches the engine to build a unit model's
 * components from its content. Each registered builder adds one component, reads its properties by
 * name and turns object paths into transforms. AttackData and SpaData on one object link up
 * whichever is built first, while UnitAttackData gathers records that already exist. The
 * registration has to be done before models that use these components are built.
 */
#include "battle/units/UnitAttackData.h"

#include <cstdlib>

#include "battle/units/UnitEventHandler.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "engine/TemplateBuiltins.h"

void AttackData::Start() {
    // FxFrame is scaled in place below, so a second run would shrink it again: 15 becomes 0.4995,
    // and would then become about 0.0166.
    if (m_bStarted) return;
    m_bStarted = true;
    if (m_aniState == AniState::None) m_aniState = AniState::ATTACK;
    // Only FxFrame is converted; attackFrame and the hit frames keep the values they were given.
    for (float& f : FxFrame) f *= 0.0333f;
}

AttackData* UnitAttackData::getSkillData(int32_t skillId) const {
    // Null entries are skipped, and of two records with the same id the first wins.
    for (AttackData* a : m_pAtkDataList)
        if (a && a->skillID == skillId) return a;
    return nullptr;
}

int UnitAttackData::getSkillIndex(int32_t skillId) const {
    for (std::size_t i = 0; i < m_pAtkDataList.size(); ++i)
        if (m_pAtkDataList[i] && m_pAtkDataList[i]->skillID == skillId) return int(i);
    // An unknown id gives the same answer as the first record, so a caller who must tell them
    // apart should use getSkillData, which returns null.
    return 0;
}

int32_t UnitAttackData::getSkillID(int index) const {
    if (m_pAtkDataList.empty()) return 0;
    // An index out of range falls back to the first record: with three records, 5 and -1 both give
    // the id at 0. An empty list or a null entry gives 0.
    if (index < 0 || std::size_t(index) >= m_pAtkDataList.size()) index = 0;
    const AttackData* a = m_pAtkDataList[std::size_t(index)];
    return a ? a->skillID : 0;
}

namespace {

// Null both for an empty path and for one that leads nowhere, so callers can fall back in one
// test.
eng::Transform* Anchor(eng::Object* obj, const std::string& path) {
    if (path.empty()) return nullptr;
    eng::Object* o = obj->Find(path);
    return o ? &o->transform() : nullptr;
}

std::vector<float> Floats(const eng::TemplateComponent& c, std::string_view key) {
    std::vector<float> out;
    for (const std::string& s : eng::detail::PropList(c, key)) {
        char* end = nullptr;
        const float v = std::strtof(s.c_str(), &end);
        // Only text that parses to its end is kept. A bad entry is left out and not replaced by
        // zero, so later ones move up: 3, x, 7 gives 3 and 7.
        if (end && *end == '\0') out.push_back(v);
    }
    return out;
}

}  // namespace

void RegisterUnitModelTemplates() {
    using eng::detail::PropFloat;
    eng::RegisterTemplateComponent(
        "UnitEventHandler", [](eng::Object* obj, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
            // Anchors are set before the script wakes, as the content sets them.
            auto* h = obj->AddComponent<UnitEventHandler>();
            h->hpBarTransform = Anchor(obj, c.prop("hpBar"));
            h->centerEffTrans = Anchor(obj, c.prop("center"));
            h->groundTrans = Anchor(obj, c.prop("ground"));
            h->DamageTextTrans = Anchor(obj, c.prop("damageText"));
            // A model with no hpBar path, or one that names no object, has its bar marked as
            // hidden.
            h->m_bHpHide = h->hpBarTransform == nullptr;
        });
    eng::RegisterTemplateComponent(
        "AttackData", [](eng::Object* obj, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
            auto* a = obj->AddComponent<AttackData>();
            a->skillID = int32_t(PropFloat(c, "skillID", 0.f));
            a->m_aniState = AniState(int(PropFloat(c, "aniState", 0.f)));
            a->attackFrame = PropFloat(c, "attackFrame", 0.f);
            a->attackEffectName = c.prop("attackEffectName");
            a->readyEffectName = c.prop("readyEffectName");
            a->readyEffectType = ReadyEffectType(int(PropFloat(c, "readyEffectType", 0.f)));
            a->readyEffectFrame = PropFloat(c, "readyEffectFrame", 0.f);
            a->atk_spawnPosType = int32_t(PropFloat(c, "atk_spawnPosType", 0.f));
            a->damageEffect = c.prop("damageEffect");
            a->FxFrame = Floats(c, "FxFrame");
            const std::vector<float> hits = Floats(c, "nnumFrames");
            if (!hits.empty()) {
                a->m_NNum.attackFrame = hits;
                // Points at the record's own member, so it holds only as long as this record does.
                // Without hit frames it is not set here, and m_NNum is left alone.
                a->m_pNNumAtk = &a->m_NNum;
            }
            // Anchors are named from the nearest ancestor that has them (the model's root); the
            // record's own object by default.
            auto near = [obj](const std::string& path) -> eng::Transform* {
                // The walk starts at the record's own object and goes up through its parents, so
                // the closest match wins. An empty path ends it at once.
                for (eng::Object* o = obj; o && !path.empty(); o = o->parent())
                    if (eng::Transform* t = Anchor(o, path)) return t;
                return nullptr;
            };
            a->readyEffectPos = near(c.prop("readyEffectPos"));
            // Finds a SpaData built before this record; one built later links itself from its own
            // builder.
            if (!a->m_pSpaData) a->m_pSpaData = obj->GetComponent<SpaData>();
            a->atk_spwanPos = near(c.prop("atk_spwanPos"));
            // Only the spawn anchor falls back to the object itself; readyEffectPos stays null
            // when its path finds nothing.
            if (!a->atk_spwanPos) a->atk_spwanPos = &obj->transform();
        });
    eng::RegisterTemplateComponent(
        "SpaData", [](eng::Object* obj, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
            auto* s = obj->AddComponent<SpaData>();
            s->spaType = SPAType(int(PropFloat(c, "spaType", 0.f)));
            s->spaStartFrame = int32_t(PropFloat(c, "spaStartFrame", 0.f));
            s->spaEndFrame = int32_t(PropFloat(c, "spaEndFrame", 0.f));
            s->spaLoopFrame = int32_t(PropFloat(c, "spaLoopFrame", 0.f));
            s->spaMoveLen = PropFloat(c, "spaMoveLen", 0.f);
            s->spaReturnFrame = int32_t(PropFloat(c, "spaReturnFrame", 0.f));
            // The attack record of the same object, whichever of the two its content lists first.
            if (auto* a = obj->GetComponent<AttackData>()) a->m_pSpaData = s;
        });
    eng::RegisterTemplateComponent(
        "UnitAttackData", [](eng::Object* obj, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
            auto* u = obj->AddComponent<UnitAttackData>();
            for (const std::string& path : eng::detail::PropList(c, "attacks")) {
                eng::Object* o = obj->Find(path);
                // The order of the content's list becomes the index that getSkillIndex and
                // getSkillID use. Paths without a record are skipped and close the gap, and a
                // record not yet built is missed too, so the attack objects have to come first.
                if (AttackData* a = o ? o->GetComponent<AttackData>() : nullptr) u->m_pAtkDataList.push_back(a);
            }
            if (eng::Transform* wide = Anchor(obj, c.prop("wide")))
                u->m_NorWideAtkData = wide->object()->GetComponent<AttackData>();
        });
}
