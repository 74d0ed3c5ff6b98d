/*
 * Stateless calls forwarded to whatever PopUpManager::instance() answers at that moment, so before
 * the scene "Game" exists they reach the dormant manager and show nothing.
 */
#include "ui/PopupBridge.h"

#include <utility>

#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"

namespace popupbridge {

// The dim image covers the screen and takes the touches meant for what lies behind it.
void AttachManager(eng::Object* host) {
    if (!host) return;
    eng::Object* dim = eng::Object::Create("BackImg", host);
    auto* sprite = dim->AddComponent<tk::Sprite>();
    sprite->setSpriteName("Common_PopDim");
    sprite->SetDimensions(1280, 800);
    auto* blocker = dim->AddComponent<tk::TouchItem>();
    blocker->width = 1280.f;
    blocker->height = 800.f;
    dim->SetActive(false);
    // Added last, so the manager never exists on the host without its dim child.
    host->AddComponent<PopUpManager>();
}

// Counts handles, so a closed popup is included until the list drops it.
int PopupCount() { return PopUpManager::instance().get_PopNum(); }

PopUpUI TopPopupKind() {
    PopupControl* top = PopUpManager::instance().getLastPopUp();
    return top ? top->popupID() : PopUpUI::None;
}

// Unless the popup overrides TouchBackButton, back answers OK, not No.
void BackTopPopup() {
    if (PopupControl* top = PopUpManager::instance().getLastPopUp()) top->TouchBackButton();
}

void ReleaseAll() { PopUpManager::instance().releaseAllPopUp(); }

void OpenNotice(const std::string& text, PopupResultDelegate del) {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", text, std::move(del)));
}

// The record carries empty text, the default Notice type and no delegate.
void OpenKind(PopUpUI kind) { PopUpManager::instance().addPopDialog(kind, PopupData(std::string())); }

}  // namespace popupbridge
