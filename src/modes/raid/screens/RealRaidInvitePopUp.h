#pragma once
// The nickname-entry popup that invites a friend (the raid room and the three-tower party screen):
// a title sprite, a prompt, the name field, OK and leave. With a text check on its data, OK hands
// the typed name to the check and closes only on a true reply (answering OK with the name).
#include <optional>

#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace tk {
class Sprite;
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk

class RealRaidInvitePopUp : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::RealRaidInvitePopUp;

    void initPopUp(std::optional<PopupData> popupData) override;
    void TouchOkButton() override;

    eng::Ref<tk::Sprite> TitleImg;
    eng::Ref<tk::TextMesh> m_InfoText;
    eng::Ref<tk::TextInput> m_InputText;
    eng::Ref<tk::TouchItem> m_OkBtn, m_OutBtn;
};
