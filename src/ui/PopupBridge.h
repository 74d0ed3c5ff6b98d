#pragma once
// What the application object needs of the popup stack, in one place: the open count, the kind of
// the top popup, its back answer, closing all, and opening a notice or a kind.
#include <string>

#include "ui/PopUpManager.h"

namespace eng {
class Object;
}

namespace popupbridge {

// Puts the popup manager on its scene object.
void AttachManager(eng::Object* host);

int PopupCount();
PopUpUI TopPopupKind();
void BackTopPopup();
void ReleaseAll();
void OpenNotice(const std::string& text, PopupResultDelegate del);
void OpenKind(PopUpUI kind);

}  // namespace popupbridge
