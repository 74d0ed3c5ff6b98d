#pragma once
// The guide's talk boxes: a queue of lines (`TalkData`) shown one after another in a talk box
// (speaker name, speaker figure, text typed out letter by letter, a touch area and a skip button)
// or in a full-screen caption that fades in and out by itself. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class TextMesh;
class TouchItem;
class Sprite;
}  // namespace tk
class TextLabel;

// One line. Kind 1 talk box, 2 full-screen caption, 3 talk box with its background panel.
class TalkData {
public:
    int Kind = 1;
    std::function<void()> EndDel;
    // 0 narrator (no figure), 1..9999 a hero model by its asset number, 10000 and above the guide
    // (10002 angry).
    int CharAssetIndex = 0;
    std::string name;
    std::string msg;

    // Runs the end callback at most once.
    void EndDelCall();
};
using TalkDataPtr = std::shared_ptr<TalkData>;

class UITalkbox : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/Tutorial/UITalkBox";
    static constexpr const char* GuideLayoutPath = "UI_RH/Tutorial/Angela_Model";
    static constexpr float kCharSeconds = 0.05f;

    eng::Ref<eng::Object> Char_Parent;
    eng::Ref<TextLabel> NameText;
    eng::Ref<TextLabel> TalkText;
    eng::Ref<tk::TouchItem> TouchItem;
    eng::Ref<tk::TouchItem> SkipBtn;
    eng::Ref<eng::Object> BackObj;

    TalkDataPtr data;
    int TextIndex = 0;
    float TextTimer = 0.f;
    int UnitIdx = 0;
    eng::Ref<eng::Object> CharObject;
    std::string AssetName;
    eng::Ref<eng::Object> AngelaModel;
    eng::Ref<eng::Animation> AngelaAni;

    // Binds the layout's parts by name and their taps.
    void Bind();
    void SetData(TalkDataPtr line);
    void Update() override;
    // A tap on the box (or the back key): the whole line at once, else the next line.
    void TouchBox();
    void ReleaseChar();
    bool fullyShown() const;
    // The text shown so far (what the label holds).
    const std::string& shownText() const;

    // The shown form of the first `revealed` bytes of `msg`, unclosed colour tags closed.
    static void RevealText(std::string_view msg, int revealed, std::string& out);

private:
    void ShowFigure();
    void ShowTyped();
    std::string m_shown;
};

class UIFullTalkbox : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/Tutorial/UIFullTalkBox";

    eng::Ref<tk::Sprite> BackGroundSprite;
    eng::Ref<tk::TextMesh> TalkText;
    float Timer_ = 0.f;
    float m_colorValue = 1.f;

    void Bind();
    void SetData(TalkDataPtr line);
    void Update() override;

    TalkDataPtr data;
};

class UITalkManager : public eng::Component {
public:
    // Found or made on first use, kept across scene loads.
    static UITalkManager& instance();
    // The instance when one lives; never makes one.
    static UITalkManager* live();

    TalkDataPtr NowData;
    std::deque<TalkDataPtr> QueData;
    eng::Ref<UITalkbox> talkBox;
    eng::Ref<UIFullTalkbox> FulltalkBox;
    // Local place of each new box, relative to the manager's object.
    static constexpr float kTalkBoxZPos[3] = {-2000.f, 0.f, -2600.f};
    // World depth of the manager's object: its boxes come out in front of the block overlay.
    static constexpr float kManagerDepth = -1500.f;
    // The guide figure between boxes.
    eng::Ref<eng::Object> keptGuide;

    TalkDataPtr Add(TalkDataPtr data);
    TalkDataPtr Add(const std::string& msg);
    TalkDataPtr Add(const std::string& msg, int charIndex);
    TalkDataPtr Add(const std::string& name, const std::string& msg);
    TalkDataPtr Add(const std::string& name, const std::string& msg, int charIndex);
    TalkDataPtr Add(const std::string& name, const std::string& msg, int charIndex, std::function<void()> endDel);
    TalkDataPtr FullAdd(const std::string& msg, std::function<void()> endDel = {});
    TalkDataPtr FullTalkBoxAdd(const std::string& name, const std::string& msg, int charIndex,
                               std::function<void()> endDel);

    void Next();
    void AllDelete();
    void TalkSkip();
    void DeleteTuto();
    void EndDelCall();
    // True while no talk box exists.
    bool PlayCheck() const;

    void Awake() override;
    void OnDestroy() override;

    // Where a line shown is reported ("talk: <text>"), none by default.
    static std::function<void(const std::string&)>& Trace();

private:
    void CreateTalkBox(TalkDataPtr data);
    void RemoveBoxes();
};

// The default content of the talk layouts (registered once; a test or the game may replace them).
void RegisterTalkLayouts();
