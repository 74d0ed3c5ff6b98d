#pragma once
// The fixture player at level 40, logged in to the local game server, standing in the lobby; the
// counter-attack replies and variants live in testdata/server/counter_attack/.
#include <gtest/gtest.h>

#include <string>

#include "screens/lobby/UICounterAttack.h"
#include "testserver_stages/StageScreenHarness.h"

class CounterAttackE2E : public StageScreenE2E {
protected:
    void LogIn40(std::vector<std::pair<std::string, std::string>> replies = {}) {
        replies.insert(replies.begin(), {"GetUserInfo", Variant("GetUserInfo_lv40.json")});
        LogIn({.replies = replies, .edits = {}});
    }
    std::string CtVariant(const std::string& file) const {
        return ReadFile(data / "server" / "counter_attack" / "variants" / file);
    }
    static UICounterAttack* Menu() { return dynamic_cast<UICounterAttack*>(UI().NowUiBase()); }
    static bool OnTop(UI_InfoType kind) { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == kind; }
    // The menu opened the way the lobby opens it once the intro was seen.
    void OpenMenu() {
        UI().Dismiss_UI();
        UI().addBotUIMenu(UI_InfoType::CounterAttack);
        ASSERT_TRUE(RunUntil([] { return Menu() != nullptr; }, 100));
        Step(2);
    }
};
