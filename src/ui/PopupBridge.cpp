#include "ui/PopupBridge.h"

#include <utility>

namespace popupbridge {

void AttachManager(eng::Object* host) { (void)host; }

int PopupCount() { return 0; }
PopUpUI TopPopupKind() { return PopUpUI::None; }
void BackTopPopup() {}
void ReleaseAll() {}

void OpenNotice(const std::string& text, PopupResultDelegate del) {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, "", text, std::move(del)));
}

void OpenKind(PopUpUI kind) { PopUpManager::instance().addPopDialog(kind, PopupData(std::string())); }

}  // namespace popupbridge
