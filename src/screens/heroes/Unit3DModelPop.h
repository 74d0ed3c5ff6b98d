#pragma once
// The hero model popup (PopUpUI Unit3DModelPop 9): the hero as a turnable model, its skins paged
// with the arrows, bought (BuySkn 719) and worn. Wearing is local while the popup is open; the
// server hears the worn skin once, on close, when it differs from the one worn at opening
// (ChgSkn 720).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class SkinInfoObj;
class UnitData;
class UnitSkinTableData;
class UnitTableData;

class Unit3DModelPopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::Unit3DModelPop;
    // The skin page it opens on (the skin shop's row); without them, or with the default or a
    // number the hero lacks, it opens on the skin the hero wears.
    struct Args {
        int skin = 0;
    };
    static constexpr const char* skinOn = "skin_3";
    static constexpr const char* skinOff = "skin_4";
    static constexpr float kDragLimit = 0.5f;
    static constexpr int kBuyQuestion = 51;  // PopUpText

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BringIn() override;

    void set_UnitData(int skinNum);
    void updatePageSprite();
    void updateBtnState();
    void load_UnitAsset(const std::string& name);
    void release_UnitAsset();
    void unitLoadComDel(const std::string& name);
    void touch_UnitDown();
    void touch_UnitUpdate();
    void touch_UnitRelease();
    void PlayRandAni();
    void TouchArrow(tk::TouchItem* button);
    void TouchBuyBtn();
    void buySkinPopUpResultDel(PopResult result);
    void reciveBuySkinResult(const JsonValue& data);
    void TouchUseBtn();
    void TouchStory();
    // The hero's base model in place of the skin's (nothing in the popup calls it).
    void change_UnitModel(tk::TouchItem* button);

    const UnitSkinTableData* shownSkin() const;
    bool shownSkinOwned() const;

    UnitData* m_UnitData = nullptr;
    const UnitTableData* m_UnitTableData = nullptr;
    eng::Ref<tk::TextMesh> m_Title_Name, m_Title_NameShadow;
    eng::Ref<eng::Object> m_UnitObj;
    eng::Ref<eng::Animation> m_UnitAni;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitTr;
    eng::Ref<tk::TouchItem> m_TouchArea, m_Btn_Out, m_Btn_Back, m_Btn_Left, m_Btn_Right;
    eng::Ref<eng::Object> m_controlObj;
    eng::Ref<SkinInfoObj> m_SkinInfoObj;
    eng::Ref<tk::Sprite> m_UserPointIcon;
    eng::Ref<tk::TextMesh> m_UserPointText;
    eng::Ref<eng::Object> m_UsedIcon;
    eng::Ref<tk::TouchItem> m_Btn_Buy;
    eng::Ref<tk::Sprite> m_buyMoney;
    eng::Ref<tk::TextMesh> m_buyPrice;
    eng::Ref<tk::TouchItem> m_Btn_Use;
    eng::Ref<eng::Object> m_PageTrans, m_pPageObj;
    eng::Ref<tk::TouchItem> m_stroyBtn;
    std::vector<const UnitSkinTableData*> m_skinList;
    int m_nStartSkinNum = 0;
    int m_nSelectSkinNum = 0;
    std::vector<eng::Ref<tk::Sprite>> m_pageSpriteList;
    bool m_bBuyStatSkin = false;
    std::vector<int> m_AniRandNumList;
    eng::Ref<eng::Object> SaleObj;
    eng::Ref<tk::TextMesh> SaleText;
    int32_t BuyPrice = 0;
    bool bDown = false;
    // The animation a tap played last (tests read it): an AniState index, -1 for none.
    int lastRandAni = -1;
};

// The account step of a skin purchase reply (BuySkn 719), shared by the popup and the skin shop:
// the currency total and the hero's owned-skin mask as the server sent them. A reply lacking one
// of "ItTp", "ItNum" or "SknNumLst" applies none of them (logged); false then.
bool ApplyBuySkinReply(const JsonValue& data, UnitData* hero);

void RegisterUnit3DModelPopLayout();
