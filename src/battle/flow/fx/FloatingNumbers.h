#pragma once
// The pooled floating objects of a battle: damage and heal numbers, the plus-counts of collected
// items and the state words over units. The effect manager hands out an inactive one per request;
// each shows itself, animates on its own clock (stepped after the scene update) and deactivates
// itself at its end, which returns it to the pool. Their parts (digits, marks, the word sprite) are
// found by name under the pooled object, or made there on first use when the template lacks them.
#include <cstdint>
#include <string>

#include "battle/units/DamageData.h"
#include "battle/units/StatusEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tk {
class TextMesh;
class Sprite;
}  // namespace tk
namespace eng {
class Transform;
}
enum class TeamType : int32_t;

class DamageNumControl : public eng::Component {
public:
    static constexpr float m_fEndTime = 0.5f;
    static constexpr float m_fAlphaStartTime = 0.2f;
    static constexpr float m_fFontScale = 1.2f;
    static constexpr float m_fPunchTime = 0.3f;
    static constexpr float m_fMoveWaitTime = 0.f;
    static constexpr float monsterTextSacle = 1.1f;
    // The pulse: up to this many times the base scale over the first tenth of a second.
    static constexpr float kPulseScale = 2.2f;
    static constexpr float kPulseTime = 0.1f;
    static constexpr float kPulseBackAt = 0.12f;

    tk::TextMesh* m_DamageTextMesh = nullptr;
    tk::Sprite* m_CriSprite = nullptr;
    tk::Sprite* m_TribeArrowImg = nullptr;
    eng::Transform* cameraTransform = nullptr;
    eng::Transform* m_Trans = nullptr;
    bool m_bRun = false, m_bInit = false;
    eng::Vector3 m_pos;
    float m_fRunTime = 0.f;
    eng::Color m_OriColor, m_AlphaColor;
    float m_fAlphaEffectValue = 0.f;
    bool m_bCri = false;
    TribeDamageType m_TribeDamageType = TribeDamageType::None;
    eng::Vector3 m_vTribeArrowAddScale{0.05f, 0.05f, 1.f};
    eng::Vector3 m_vTribeArrowMinScale{0.05f, -0.05f, 1.f};
    eng::Color m_cTribeArrowAlphaColor{1.f, 1.f, 1.f, 0.f};

    // What the last display showed: its amount, its base scale and its draw order.
    int32_t amount = 0;
    eng::Vector3 baseScale = eng::Vector3::one();
    int32_t order = 0;
    bool freeCompany = false;

    void set_DamageNum(const eng::Vector3& pos, bool critical, int32_t amount, bool userDamage, bool heal,
                       bool raidBoss, TribeDamageType tribe, int32_t drawOrder);
    void set_DamageNum(bool critical, int32_t amount, bool userDamage, bool heal, bool raidBoss,
                       TribeDamageType tribe, int32_t drawOrder);
    void set_FreeCompanyDamageNum(const eng::Vector3& pos, bool critical, int32_t amount, int32_t drawOrder);
    void orderinLayer(int32_t drawOrder);
    void Init();
    void LateUpdate() override;

private:
    void SetColour(const eng::Color& c);
};

class GetNumControl : public eng::Component {
public:
    static constexpr float kEndTime = 1.f;
    static constexpr float kAlphaStartTime = 0.4f;
    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kRiseTime = 0.5f;

    tk::TextMesh* m_GetNumText = nullptr;
    eng::Transform* m_Trans = nullptr;
    bool m_bRun = false, m_bInit = false;
    eng::Vector3 m_pos;
    float m_fRunTime = 0.f;
    eng::Color m_OriColor, m_AlphaColor;
    int32_t count = 0;

    void set_GetNum(const eng::Vector3& pos, int32_t count);
    void Init();
    void LateUpdate() override;
};

class StateTextControl : public eng::Component {
public:
    static inline const eng::Vector3 monScale{1.1f, 1.1f, 1.1f};
    static constexpr float kSpringTime = 0.3f;

    tk::Sprite* m_TextImgSprite = nullptr;
    eng::Transform* cameraTransform = nullptr;
    eng::Transform* m_Trans = nullptr;
    bool m_bRun = false, m_bInit = false;
    eng::Vector3 m_pos;
    float m_fRunTime = 0.f;
    float m_fEndRunTime = 1.f;
    StateTextType type = StateTextType::None;
    int32_t order = 0;

    void set_StateTextImg(StateTextType type, const eng::Vector3& pos, TeamType team, int32_t drawOrder);
    void Init(TeamType team);
    static eng::Color get_TextColor(StateTextType type, TeamType team);
    void LateUpdate() override;
};
