#pragma once
// The counter-attack intro shown once per player on a device before the counter-attack menu: six
// texts, each fading in over about a second, held for three and fading out again. Skipping (its
// button) or the end of the sixth text shows the next-stage banner and, 0.3 s later, saves who saw
// it, hides the current screen, opens the menu (107) as a bottom-bar screen and removes itself.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk

class UICounterAttackIntro : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/UICounterAttackIntro";
    static constexpr const char* kSeenKey = "CntAtkIntro";
    static constexpr int TEXT_INDEX_MAX = 6;
    // The intro's texts are CounterAttackUIText from this index on.
    static constexpr int kFirstText = 5;
    static constexpr float viewDelayTime = 3.f;
    static constexpr float kHandOverDelay = 0.3f;

    enum class IntroState { FadeIn = 0, View = 1, FadeOut = 2, Max = 3 };

    // The intro's layout (a dark view, the text and the skip button), unless one is registered.
    static void RegisterDefaultLayout();
    // Whether the saved key names this player, compared as text (the intro was seen on this device).
    static bool SeenBy(int64_t userId);

    void SetInit();
    void Skip();
    void Update() override;

    IntroState introState() const { return m_introState; }
    int textIndex() const { return m_textIndex; }
    float fadeAlpha() const { return m_fadeAlpha; }
    bool skipped() const { return m_bSkip; }

    eng::Ref<tk::TextMesh> TxtContent;
    eng::Ref<tk::TouchItem> BtnSkip;

private:
    void ChangeState();
    void HandOver();

    bool m_bStarted = false;
    bool m_bSkip = false;
    IntroState m_introState = IntroState::Max;
    int m_textIndex = 0;
    float m_fadeAlpha = 0.f;
    eng::Color changeAlpha{1.f, 1.f, 1.f, 0.f};
};
