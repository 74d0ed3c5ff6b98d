#pragma once
// The one-page comic some boss stages open on: a full-screen picture whose panels type their
// speeches out one after another. A tap completes the speech being typed (or, once all are
// done, closes the comic); after the last speech it closes by itself 3 s later.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/SupportLanguage.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
}
class TextLabel;

// One panel's speech text.
class CartoonTextObj : public eng::Component {
public:
    eng::Ref<TextLabel> m_Text;
    void Awake() override;
    void set_Text(std::string_view text);
};

class CartoonStory : public eng::Component {
public:
    static constexpr const char* kLayoutPrefix = "UI_RH/";
    static constexpr float kCharStep = 0.05f;     // against the typing timer
    static constexpr float kTypeRate = 0.4f;      // of the frame time, into the typing timer
    static constexpr float kScaleSeconds = 0.2f;  // the growth on opening and the shrink on closing

    // "comic: <id> <speech> <text>" when a speech has been typed out, "comic: end <id>" when the
    // comic has closed (test and run traces).
    static inline std::function<void(std::string_view line)> onTrace;
    // The layouts of the comics the client carries (registered once, never over a test's own).
    static void RegisterLayouts();
    static std::string LayoutPath(int32_t cartoonId);

    std::vector<eng::Ref<CartoonTextObj>> m_CartoonTextObj;
    eng::Ref<eng::Object> m_BlockImg;
    eng::Ref<tk::Sprite> m_BackImg;
    int32_t m_nTalkNum = 0;
    bool m_bEnd = false;
    bool m_bInit = false;
    float m_fWaitEndTime = 3.f;
    std::string m_sImgName;
    int32_t TextIndex = 0;
    float TextTimer = 0.f;
    std::string Msg;

    void Awake() override;
    void Update() override;

    void init(int32_t worldNum);
    bool isEnd() const { return m_bEnd; }
    void TouchBox();
    void set_NextTalk();
    void set_End();
    void Release();

    int32_t cartoonId() const { return m_nCartoonId; }
    int32_t speechCount() const { return int32_t(m_aTalk.size()); }
    // What the panel of speech k shows now (empty for a panel the layout lacks).
    std::string panelText(int32_t k) const;

private:
    void Bind();
    void texLoadComDel(const std::string& name);
    void TypeStep(float dt);
    void ShowOnPanel(const std::string& text);

    std::vector<std::string> m_aTalk;  // the comic's speeches in file order
    int32_t m_nCartoonId = 0;
    bool m_bBound = false;
    bool m_bReleased = false;
    std::string m_shown;
};

// Kept for trying comics out during development: what to show, no behaviour.
class TestCartoon : public eng::Component {
public:
    int32_t m_nWorldNum = 0;
    SupportLanguage m_Language = SupportLanguage::en;
    eng::Ref<CartoonStory> m_CartoonStory;
};
