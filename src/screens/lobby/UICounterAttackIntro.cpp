#include "screens/lobby/UICounterAttackIntro.h"

#include <string>

#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

void UICounterAttackIntro::RegisterDefaultLayout() {
    tk::Layouts::RegisterDefault(kLayout, [] {
        eng::Object* root = eng::Object::Create("UICounterAttackIntro");
        tk::Layouts::Button(root, "BtnSkip", {0.f, 0.f, -60.f}, 1280.f, 800.f, "BtnSkip");
        root->AddComponent<UICounterAttackIntro>();
        return root;
    });
}

bool UICounterAttackIntro::SeenBy(int64_t userId) {
    return platform::Settings::instance().GetString(kSeenKey) == std::to_string(userId);
}

void UICounterAttackIntro::SetInit() {
    if (started) return;
    started = true;
    // Under the screens' root, so its full-view skip button is on the GUI camera's view.
    if (!object()->parent())
        if (eng::Object* screens = UIManager::instance().object()) object()->SetParent(screens, false);
    if (eng::Object* skip = object()->Find("BtnSkip"))
        if (auto* touch = skip->GetComponent<tk::TouchItem>()) touch->AddClick([this] { Skip(); });
}

void UICounterAttackIntro::Skip() {
    platform::Settings::instance().SetString(kSeenKey, std::to_string(UserMain::instance().UserID()));
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addBotUIMenu(UI_InfoType::CounterAttack);
    eng::Object::Destroy(object());
}
