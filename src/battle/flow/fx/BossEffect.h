#pragma once
// The boss entrance of a stage ("Effect/BossEffect"): the camera swings onto the boss, the boss
// plays its skill and victory motions with its entrance sound and the warning banner with its
// name slides in; once the boss is back at rest and the camera has come back, the battle goes on.
// While it runs the interface takes no touch and the monsters' HP gauges are hidden.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
}
namespace tk {
class Sprite;
}
class UnitTableData;

// The warning banner ("Effect/Etc/Boss_Texteffect"): a plate and the boss's name from the
// unit-name sprite collection of the language, which slide in from the right once the name is in.
class BossNameEffect : public eng::Component {
public:
    static constexpr const char* BossNameText = "BossNameText_{0}";
    static constexpr float kBackDelay = 0.5f, kNameDelay = 0.7f, kSlideTime = 1.f;
    // "BossNameText_" and the banner id in decimal, at least two digits.
    static std::string NameSprite(int32_t id);

    void Awake() override;
    void OnDestroy() override;
    void set_BossAssetID(int32_t id);
    void imageLoadComDel(const std::string& name);
    void set_BossEff();

    eng::Ref<tk::Sprite> m_BossNameBackImg, m_bossNameSprite;
    std::string m_sImgName;
    int32_t m_nAssetID = 0;
    float m_fMoveBackX = 800.f, m_fMoveNameX = 800.f;
    // The id the banner was started with (as m_nAssetID).
    int32_t assetID = 0;

private:
    void Bind();
    bool m_bBound = false;
};

class BossEffect : public eng::Component {
public:
    static constexpr const char* kLayout = "Effect/BossEffect";
    static constexpr const char* kRecall = "Effect/Etc/Boss_recall";
    // The longest the boss's motion may take before the entrance goes on without it.
    static constexpr float kMotionLimit = 10.f;
    static void RegisterLayout();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void unitLoadComDel();
    void release();

    eng::Ref<eng::Object> m_EffectTr;
    eng::Ref<eng::Object> m_bossObj;
    eng::Ref<eng::Animation> m_ani;
    bool m_playAni = false;
    eng::Ref<eng::Object> m_BossEffect;
    eng::Ref<eng::Object> CameraDummy;
    int32_t m_nState = 0;  // 0 the entrance motion, 1 the camera on its way back, 2 done
    const UnitTableData* m_pUnitTable = nullptr;

private:
    float m_fMotionTime = 0.f;
    bool m_bReleased = false;
    bool m_bInputOff = false;
};
