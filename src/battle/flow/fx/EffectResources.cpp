// The effect resources the client ships: each is an object named after its resource with a
// particle system and its size control, plus the component its users drive (the pooled floating
// objects, the target line, the soul orb, the boss banner with its camera shake). Registered once
// the effect manager wakes, where the path holds nothing yet.
#include <string>
#include <vector>

#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "battle/flow/PresentationScripts.h"
#include "battle/flow/TargetUnitLine.h"
#include "battle/flow/fx/BossEffect.h"
#include "battle/flow/fx/EnemySkillOnEffect.h"
#include "battle/flow/fx/EffectParts.h"
#include "toolkit/Sprite.h"
#include "battle/units/Transformations.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {

std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class... Extra>
void Effect(const std::string& path) {
    if (eng::Resources::HasPrefab(path)) return;
    const std::string name = LastSegment(path);
    eng::Resources::RegisterPrefab(path, [name](eng::Object* parent) {
        eng::Object* o = eng::Object::Create(name, parent);
        o->AddComponent<eng::ParticleSystem>()->loop = false;
        o->AddComponent<ParticleSize>();
        (o->AddComponent<Extra>(), ...);
        return o;
    });
}

}  // namespace

void EffectManager::RegisterBuiltInEffects() {
    // The small scripts the effect resources carry.
    RegisterPresentationTemplates();
    // Battle templates.
    Effect<GetNumControl>("Effect/GetNumCount");
    Effect<DamageNumControl>("Effect/DamageNumControl");
    Effect<StateTextControl>("Effect/StateTextControl");
    for (const char* name : {"InGameTargetArrowObj", "ExclamationMark", "CtrTargetTouch", "PointTouch", "Ch_base_decal",
                             "Ch_base_decal_01", "Boss_recall"})
        Effect(TextData::EtcEffectPath(name));
    Effect<EnemySkillOnEffect>(TextData::EtcEffectPath("Skill_On"));
    if (!eng::Resources::HasPrefab(TextData::EtcEffectPath("TargetUnitLine")))
        eng::Resources::RegisterPrefab(TextData::EtcEffectPath("TargetUnitLine"), [](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("TargetUnitLine", parent);
            eng::Object::Create(TargetUnitLine::kLine, o)->AddComponent<eng::LineRenderer>()->setEnabled(false);
            // The markers: under the unit, on the ground at the end, and on an enemy at the end.
            for (const char* marker : {TargetUnitLine::kStart, TargetUnitLine::kEnd, TargetUnitLine::kEndEnemy})
                eng::Object::Create(marker, o)->SetActive(false);
            o->AddComponent<TargetUnitLine>();
            return o;
        });
    Effect<SkillCoollTimeSoulControl>(TextData::EtcEffectPath("Soul"));
    if (!eng::Resources::HasPrefab(TextData::EtcEffectPath("Boss_Texteffect")))
        eng::Resources::RegisterPrefab(TextData::EtcEffectPath("Boss_Texteffect"), [](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("Boss_Texteffect", parent);
            // The plate with the name on it; both slide in from the right.
            eng::Object* back = eng::Object::Create("BossNameBack", o);
            auto* plate = back->AddComponent<tk::Sprite>();
            plate->setSpriteName("Boss_TextBack");
            plate->setWidth(760);
            plate->setHeight(130);
            eng::Object* name = eng::Object::Create("BossName", o);
            name->transform().setLocalPosition({0.f, 0.f, -1.f});
            auto* text = name->AddComponent<tk::Sprite>();
            text->setWidth(420);
            text->setHeight(90);
            o->AddComponent<BossNameEffect>();
            EffectShake* shake = o->AddComponent<EffectShake>();
            shake->shake = 0.3f;
            shake->delay = 0.2f;
            return o;
        });
    for (int job = 0; job < 3; ++job) Effect(TextData::EtcEffectPath("Ch_Ready_0" + std::to_string(job)));

    // Status effects: every named one of the skill commands, and the others asked for by name.
    if (const std::optional<std::string> bomb = TextData::StateEffectPath(SkillCommandType::DmgAfterSec))
        Effect<TimeBombControl>(*bomb);
    if (const std::optional<std::string> glow = TextData::StateEffectPath(SkillCommandType::ChargeMagicDmg))
        Effect<ChargeDmgEffect>(*glow);
    for (const char* name : TextData::StateEffectName)
        if (name && *name) Effect(TextData::StateEffectPath(name));
    for (const char* name : {"Run", "skull_purple", "Dipaus_Dot", "Burn", "Blood_Dot", "Diablo_Atkskill1",
                             "Diablo_Atkskill2", "RaidBossAllShield", "reflect_boss", "Ogre_Atkskill4_Sword"})
        Effect(TextData::StateEffectPath(name));
    for (const char* name : {"BuffAtk", "ReplaceDamage", "ReduceDmg"})
        Effect<AuraEffect>(std::string("Effect/Aura/AuraEffect_") + name);

    // Hits.
    for (const char* name : {"Hit", "Bow", "Magic"}) {
        Effect(TextData::HitEffectPath(false, name));
        Effect(TextData::HitEffectPath(true, name));
    }
    for (const char* name : {"Hit_T", Tap_fx, Tap_Heal}) Effect(TextData::HitEffectPath(false, name));
    Effect(TextDataShared::BurnExplosionPath);

    // Interface effects.
    for (const char* name : {kTouchEffect, "Ranking_Start", "UI_glow_00", "UI_glow_02", "UI_glow_04", "UI_Idle_Blue", "hero_ui_03", "UI_Line_1",
                             "UI_Idle_Purple", "UI_Idle_Yellow"})
        Effect(TextData::UIEffectPath(name));
    Effect<::AutoScrollText>(TextData::UIEffectPath("AutoScrollText"));
    // The fifteen-unit battle's round banners.
    for (int n = 1; n <= 3; ++n) Effect(TextData::UIEffectPath("ROUND_" + std::to_string(n)));
    // The lobby heroes' decals: evolution 6, evolution 7 and more, the league's challengers.
    for (const char* name : {"Lobby_decal_00_1", "Lobby_decal_00_2", "Lobby_decal_00_3"}) Effect(TextData::UIEffectPath(name));
    for (int n = 1; n <= 10; ++n) {
        Effect(TextData::UIEffectPath("UI_StarCard_" + std::to_string(n)));
        Effect(TextData::UIEffectPath("UI_RebirthStarCard_" + std::to_string(n)));
        Effect(TextData::UIEffectPath("UI_Ch_Line_" + std::to_string(n)));
    }
    for (int n = 1; n <= 5; ++n) Effect(TextData::XMasDecoPath(n));

    if (!eng::Resources::LoadTexture(kFocusLightTexture))
        eng::Resources::RegisterTexture(kFocusLightTexture,
                                        std::make_shared<eng::Texture>(eng::Texture{kFocusLightTexture, 256, 4}));

    // The units' looks: the side's own textures, the state looks laid over them, the copies'
    // see-through texture and the stone material.
    using T = TextDataShared;
    for (const char* name : {T::UnitTexBaseName, T::UnitTexMonsterName, T::UnitTexZhonyaName, T::UnitTexRageName,
                             T::UnitTexMonSelName, T::AsuraTexName, CopyComponent::kIllusionTexture})
        if (!eng::Resources::LoadTexture(name))
            eng::Resources::RegisterTexture(name, std::make_shared<eng::Texture>(eng::Texture{name, 256, 256}));
    if (!eng::Resources::LoadMaterial(T::UnitMatRockName))
        eng::Resources::RegisterMaterial(T::UnitMatRockName,
                                         std::make_shared<eng::Material>(eng::Shader::Register(T::ShaderBase), T::UnitMatRockName));
}
