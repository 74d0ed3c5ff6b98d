/*
 * Shows who won a round by a picture that springs up from nothing, with a burst and a sound. The
 * battle reaches it through the function pointer RankBattle15Manager::roundStamp, which is set
 * here during static initialisation. MakeRoundStamp creates the layout, places it under the HUD
 * and only then calls set_Result, because the burst takes its position from the stamp.
 */
#include "modes/arena15/screens/RankBattle15ResultEffect.h"

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/ScreenParts.h"
#include "ui/TransAni.h"
#include "ui/screens/ScreenLayouts.h"

void RankBattle15ResultEffect::Awake() { m_ResultImg = ui::Part<tk::Sprite>(object(), "m_ResultImg"); }

void RankBattle15ResultEffect::set_Result(bool result) {
    won = result;
    if (tk::Sprite* img = m_ResultImg.get()) {
        // Starting from zero lets the half-second spring grow the picture to full size.
        img->object()->transform().setLocalScale(eng::Vector3::zero());
        TransAni::Scale(img->object())->set(eng::Vector3::one(), 0.5f, TransType::spring);
        img->setSpriteName(won ? "WinTextImg" : "LoseTextImg");
    }
    EffectManager::instance().addUIOneShotEffect(TextDataShared::UIEffectPath(won ? "crapshoot_00" : "crapshoot_01"),
                                                 object()->transform().position());
    SoundManager::instance().playFxSound(SoundIndex::Start_Logo);
}

namespace {

eng::Object* BuildStamp() {
    eng::Object* root = eng::Object::Create("RankBattle15ResultEffect");
    // The sprite exists before the component is added, so Awake can find it by name.
    tk::Layouts::SpriteNode(root, "m_ResultImg", "WinTextImg", {0.f, 0.f, -1.f}, 420, 160);
    root->AddComponent<RankBattle15ResultEffect>();
    return root;
}

void RegisterStampLayout() { tk::Layouts::Register(RankBattle15ResultEffect::kLayout, &BuildStamp); }

const bool kLayoutsAdded = AddScreenLayouts("arena15/RankBattle15ResultEffect", &RegisterStampLayout);

// Gives null when the layout cannot be created, so the caller has to test the result.
eng::Object* MakeRoundStamp(bool won, eng::Object* hud) {
    eng::Object* stamp = tk::Layouts::Instantiate(RankBattle15ResultEffect::kLayout);
    if (!stamp) return nullptr;
    stamp->SetParent(hud, false);
    stamp->transform().setLocalPosition({0.f, 0.f, -20.f});
    if (auto* effect = stamp->GetComponent<RankBattle15ResultEffect>()) effect->set_Result(won);
    return stamp;
}

// The comma expression stores the pointer and then yields true for the constant.
const bool kRoundStamp = (RankBattle15Manager::roundStamp = &MakeRoundStamp, true);

}  // namespace
