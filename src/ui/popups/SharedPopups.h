#pragma once
// The small popups many screens share (reward list, new menu, level-up summary, update reward,
// story text, price question) and the rule screen. Each fills itself from its record or open
// argument and from the shared game state, and answers through the popup framework. Their parts are
// found by name in their layouts ("UI_RH/Popup/<kind>", the rule screen "UI_RH/RuleUI").
#include <optional>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class TextLabel;
class TextReSize;
class Unit_IconObj;

// Registers the layouts of the shared popups and the rule screen, replacing the placeholders.
void RegisterSharedPopupLayouts();

// The local x of icon i of n in a reward row: w apart, the row centred on its anchor.
float RewardRowX(float w, int i, int n);

// A reward list with a message (kind RewardPopUp). The caller fills PopUpManager's reward list
// first; a record object of 1 marks a relay-tower (Elba) reward, whose red coins show the skin
// bonus as a separate "+ bonus" icon.
class RewardPopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    eng::Ref<eng::Object> m_AddSkinIcon;
    eng::Ref<tk::TouchItem> btn_OK, btn_Yes, btn_No;
    eng::Ref<TextLabel> mainText;
    eng::Ref<tk::TextMesh> titleText;
    eng::Ref<eng::Object> titleObj;
    eng::Ref<tk::SlicedSprite> backImgSliceSp;
    eng::Ref<eng::Object> rewardTr;
    eng::Ref<tk::Sprite> BtnTextSprite;
    bool m_bElbaReward = false;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    float m_fItemWid = 100.f;

private:
    void Bind();
};

// The notice that a new menu has opened (kind NewMenuOpenPopup): its panel unfolds, a tap after the
// first second closes it, and it closes by itself after 2 s.
class NewMenuOpenPopup : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void BringIn() override;
    void Update() override;

    float runTime() const { return m_fRunTime; }
    // The name sprite index of a menu number (5, 6 and unknown numbers give 0).
    static int NameIndex(int menu);

    eng::Ref<tk::SlicedSprite> m_BackPopSliced;
    eng::Ref<tk::Sprite> m_NewMenuIcon;
    eng::Ref<tk::Sprite> m_NewMenuTextSp;
    eng::Ref<TextLabel> m_InfoText;
    float m_fRunTime = 0.f;
    float m_fCloseTime = 2.f;
    float m_fClickTime = 1.f;

private:
    static constexpr float kUnfoldTime = 0.3f;
    float m_fUnfoldTime = kUnfoldTime;
};

// The player's level-up summary (kind TeamLevelUpPop): level, action points, their maximum and the
// tap gauge before and after. Closing it may ask for a store review and starts the story tutorial
// of a stage just cleared for the first time.
class TeamLevelUpPopControl : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    // The store review answer; it comes after this popup is gone, so it needs nothing of it.
    static void reviewPopResult(PopResult result, const PopupParam& param);

    eng::Ref<tk::TextMesh> m_TeamLevelText, m_PreTeamLevelText, m_NowTeamLevelText;
    eng::Ref<tk::TextMesh> m_ActionPointText, m_PreActionPointText, m_NowActionPointText;
    eng::Ref<tk::TextMesh> m_MaxActionPointText, m_PreMaxActionPointText, m_NowMaxActionPointText;
    eng::Ref<tk::TextMesh> m_MaxTapGaugeText, m_PreMaxTapGaugeText, m_NowMaxTapGaugeText;
    eng::Ref<tk::TouchItem> m_OkBtn;

private:
    bool m_bAnswered = false;
    bool m_bClosed = false;
};

// The app-update reward notice (kind UpEventPopUp) with a button to the store page.
class UpEventPopUp : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    // Opens the store page; the popup stays open.
    void TouchUpButton();

    eng::Ref<tk::TouchItem> btn_Yes, btn_No;
    eng::Ref<TextLabel> mainText;
    eng::Ref<TextReSize> titleText;
    eng::Ref<eng::Object> rewardTr;
    eng::Ref<tk::Sprite> BtnTextSprite;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    float m_fItemWid = 100.f;
};

// A scrolling story text (kinds WorldStoryPopUp and HeroStoryPopUp); the hero layout also shows the
// hero's portrait, whose table id the record carries.
class StoryPopUp : public PopupControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    eng::Ref<TextReSize> m_TitleText;
    eng::Ref<TextLabel> m_InfoText;
    eng::Ref<tk::TouchItem> m_OkBtn;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_unitIconTrans;
    eng::Ref<Unit_IconObj> m_unitIcon;
};

// A yes/no question that also shows a price (kind PricePopControl); the record's object is the
// price as a GetItemData, which Yes hands back.
class PricePopControl : public NormalPopControl {
public:
    void initPopUp(std::optional<PopupData> popupData) override;

    eng::Ref<tk::Sprite> m_MoneTypeIcon;
    eng::Ref<TextReSize> m_PriceText;
    std::optional<GetItemData> m_PriceItemData;
};

// The rule screens (eleven kinds on one layout): a scrolling rule text and a title image chosen by
// the screen's kind, read again at every showing.
class RuleUI : public UIBase {
public:
    void Awake() override;
    void Start() override;
    void BringIn() override;

    eng::Ref<TextLabel> m_RuleText;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_BackBtn;
    eng::Ref<tk::Sprite> m_TitleSp;
};
