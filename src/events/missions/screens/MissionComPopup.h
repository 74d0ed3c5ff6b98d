#pragma once
// The completion banner (popup 24): the cleared mission's text and reward, a short spring open,
// closed by a touch after half a second or by itself after three.
#include <cstdint>
#include <optional>

#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk
class Item_IconObj;

class MissionComPopup : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::MissionComPopup;
    static constexpr float kOpenSeconds = 0.3f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void BringIn() override;
    void Update() override;
    void closeUI();

    float runTime() const { return m_fRunTime; }
    int32_t missionIndex() const { return nMissionIDX; }
    Item_IconObj* itemIcon() const { return m_ItemIcon.get(); }

    eng::Ref<eng::Object> m_BackPopSliced;
    eng::Ref<eng::Object> m_GetItemTr;
    eng::Ref<tk::TextMesh> m_MissionText, m_HelpText;
    eng::Ref<Item_IconObj> m_ItemIcon;
    float m_fRunTime = 0.f;
    float m_fCloseTime = 3.f;
    float m_fClickTime = 0.5f;
    int32_t nMissionIDX = 0;

private:
    bool m_bClosing = false;
};

void RegisterMissionComPopupLayout();
