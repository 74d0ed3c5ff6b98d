#pragma once
// The claim popup of a stage's extra reward (popup kind StageExtraRewardPopup) and its reward row
// (layout "UI_RH/ListItem/StageExtraListItem"): the reward icon and the claim button, which stays
// disabled until the stage has a star and turns to "claimed" once the server granted it.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class StageExtraRewardTable;

// Registers the chest, the popup and the row layouts (the stage marker's own too).
void RegisterStageExtraRewardLayouts();

class StageExtraRewardListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/StageExtraListItem";
    static constexpr const char* kGetBtn = "GetBtn";
    static constexpr const char* kGetBtnImg = "GetBtn/Back";
    static constexpr const char* kGetBtnText = "GetBtn/Text";
    static constexpr const char* kGetItem = "GetItem";
    static constexpr const char* kComImg = "ComImg";
    // The claim button's tutorial target.
    static constexpr int32_t kTutoId = 23;

    enum class BtnState { NotYet, RwdCom, Com };

    void Awake() override;
    void set_ExtraRewardListItem(const StageExtraRewardTable* table, std::function<void()> del);
    void RefreshBtn();
    void set_BtnNotYet();
    void set_BtnRwdCom();
    void set_BtnCom();
    void Release();

    const StageExtraRewardTable* extraRewardTable() const { return m_ExtraRewardTable; }
    BtnState state() const { return m_State; }

    eng::Ref<tk::TouchItem> m_GetBtn;
    eng::Ref<eng::Object> m_GetItemTr;
    eng::Ref<eng::Object> m_ComImg;
    eng::Ref<tk::Sprite> m_GetBtnTextImg;
    eng::Ref<tk::SlicedSprite> m_GetBtnImg;
    eng::Ref<Item_IconObj> m_ItemIconObj;

private:
    void Bind();
    void SetButton(bool enabled, const char* back, int label, bool claimed, BtnState state);

    bool m_bBound = false;
    bool m_bEnabled = false;
    BtnState m_State = BtnState::NotYet;
    const StageExtraRewardTable* m_ExtraRewardTable = nullptr;
    std::function<void()> m_Del;
};

class StageExtraRewardPopControl : public PopupControl {
public:
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kCenter = "Center";
    static constexpr const char* kBackBtn = "BackBtn";

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BtnEventDel();
    void Receive_GetStgBns(const JsonValue& reply);

    int32_t stageIndex() const { return m_nStageIndex; }
    StageExtraRewardListItem* listItem() const { return m_ExtraRewardListItem.get(); }

    eng::Ref<tk::TextMesh> m_TitleText;
    eng::Ref<eng::Object> m_CenterTr;
    eng::Ref<tk::TouchItem> m_BackBtn;

private:
    int32_t m_nStageIndex = 0;
    bool m_bReleased = false;
    const StageExtraRewardTable* m_ExtraRewardTable = nullptr;
    eng::Ref<StageExtraRewardListItem> m_ExtraRewardListItem;
};
