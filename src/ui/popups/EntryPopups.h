#pragma once
// The popups around the title flow: the nickname input (kind MemberJoinPop), the terms agreement
// (AgreePop) and the cross-promotion list (MoreGamePopControl) with its game icons. Their parts
// are found by name in their layouts ("UI_RH/Popup/<kind>").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "toolkit/Sprite.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class TextInput;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk
class TextLabel;

// Registers the layouts of the three popups, replacing the placeholders of their kinds.
void RegisterEntryPopupLayouts();

// A sprite drawn from a loaded image rather than an atlas entry, at the image's size (one pixel
// per unit of the 2D camera), placed by its pivot.
class LoadedImageSprite : public tk::Sprite {
public:
    enum class Pivot { UpperCenter, MiddleCenter, LowerCenter };

    bool hasTexture() const { return m_texture != nullptr; }
    const eng::TexturePtr& texture() const { return m_texture; }
    Pivot pivot() const { return m_pivot; }
    void build(eng::TexturePtr texture, Pivot pivot);

private:
    eng::TexturePtr m_texture;
    Pivot m_pivot = Pivot::MiddleCenter;
};

// The nickname input. OK hands the typed text to the record's check (when there is one) and
// answers with the text once accepted; out and the back key answer without it and restart.
class MemberJoinPopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchBackButton() override;
    void TouchOkButton() override;

    eng::Ref<tk::TextMesh> m_MainText;
    eng::Ref<tk::TextMesh> m_SubText;
    eng::Ref<tk::TextInput> m_InputText;
    // Shown in the input while nothing is typed.
    eng::Ref<tk::TextMesh> m_Placeholder;
    eng::Ref<tk::TouchItem> m_Btn_OK;
    eng::Ref<tk::TouchItem> m_Btn_Out;

private:
    void ShowPlaceholder();
};

// The terms agreement: two scrolling texts with a toggle each; with both on, the agree button and
// a dated notice of the push-message consent appear, the notice for 3 s.
class AgreePopControl : public PopupControl {
public:
    static constexpr float kNoticeSeconds = 3.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Update() override;
    void OnToggleChanged();

    eng::Ref<TextLabel> m_AgreeText0;
    eng::Ref<TextLabel> m_AgreeText01;
    eng::Ref<TextLabel> m_AgreeText1;
    eng::Ref<tk::ScrollArea> m_Scroll0;
    eng::Ref<tk::ScrollArea> m_Scroll1;
    eng::Ref<tk::TouchItem> m_AgreeBtn;
    eng::Ref<tk::Toggle> m_agree[2];
    eng::Ref<eng::Object> m_agreeBtnObj;
    eng::Ref<eng::Object> m_timePopObj;
    eng::Ref<tk::TextMesh> m_agreeOkText;
    float m_nTimePopTime = 0.f;
};

class MoreGameIcon;

// The cross-promotion popup: one icon per promoted game (from a random place in the list), the
// close, start and store buttons, all drawn from the images cached by the platform facade. It
// closes itself (answers OK) when any listed image is missing or fails to load.
class MoreGamePopControl : public PopupControl {
public:
    // Picks the first package index in [0, count) ; tests may replace it. Unset: a uniform draw.
    static std::function<int(int count)> s_pickStart;

    void BringIn() override;
    void initPopUp(std::optional<PopupData> popupData) override;
    void Update() override;

    // The cache file of an image key, as the platform facade writes it.
    static std::string CachePath(const std::string& key);

    eng::Ref<LoadedImageSprite> m_iBackImg;
    eng::Ref<LoadedImageSprite> m_iCloseImg;
    eng::Ref<LoadedImageSprite> m_iStartImg;
    eng::Ref<LoadedImageSprite> m_iMoreImg;
    eng::Ref<tk::TouchItem> m_btnClose;
    eng::Ref<tk::TouchItem> m_btnStart;
    eng::Ref<tk::TouchItem> m_btnMore;
    std::vector<eng::Ref<MoreGameIcon>> moreGameIconList;

private:
    void LoadCachedImages();
    void SetPopupImages();
    void FillIcons();
    void LoadFailed();
    bool m_bAnswered = false;
};

// One promoted game: its icon, the icon back and, when the game is installed, the got-it mark
// over a grey icon. A touch opens the game's store page.
class MoreGameIcon : public eng::Component {
public:
    static constexpr const char* MarketURLFormat = "market://details?id={0}";

    void Start() override;
    void Update() override;
    void setIcon(const std::string& key);
    void OnIconTouch();

    const std::string& appKey() const { return m_sAppKey; }

    eng::Ref<tk::TouchItem> m_btnIcon;
    eng::Ref<LoadedImageSprite> m_iShadow;
    eng::Ref<LoadedImageSprite> m_iIconImg;
    eng::Ref<LoadedImageSprite> m_iGotIt;
    std::string m_sAppKey;
    std::string m_sAppMarketURL;
};
