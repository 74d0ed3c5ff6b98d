#pragma once
// The alchemy draw (106) reached as the player reaches it: the counter-attack menu (opened as the
// lobby opens it once its intro was seen) and its alchemy entry tapped.
#include <string>

#include "DrawsHarness.h"
#include "net/NetManager.h"
#include "shop/gacha/screens/UI_AlchemyGacha.h"
#include "shop/gacha/screens/UI_AlchemyGachaProductInfo.h"

class AlchemyE2E : public DrawsE2E {
protected:
    static UI_AlchemyGacha* Screen() { return dynamic_cast<UI_AlchemyGacha*>(UI().NowUiBase()); }
    UI_AlchemyGacha* Enter() {
        UI().Dismiss_UI();
        UI().addBotUIMenu(UI_InfoType::CounterAttack);
        EXPECT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::CounterAttack; }, 100));
        Step(2);
        EXPECT_TRUE(TapPart("MenuBtn1"));
        EXPECT_TRUE(RunUntil([] { return Screen() != nullptr; }, 100));
        Step(2);
        return Screen();
    }
    static std::string Button(int kind) { return UI_AlchemyGacha::kButtons[size_t(kind)]; }
    // Runs until the request is answered and every card of the reply is in place.
    bool CardsIn() {
        if (!RunUntil([] { return !NetManager::instance().IsPending(NetRequest::AlchemysDrawItem); }, 600)) return false;
        return RunUntil([] {
            UI_AlchemyGacha* s = Screen();
            return s && s->maxItemCnt > 0 && s->openItemCnt == s->maxItemCnt && s->BtnAllOpen->object()->activeSelf();
        }, 200);
    }
    // The payloads of the 722s the server received since the last clear, as (kind, price, count, mode).
    std::vector<std::array<int64_t, 4>> Draws() const {
        std::vector<std::array<int64_t, 4>> out;
        for (const JsonValue& p : Payloads("AlchemysDrawItem"))
            out.push_back({p.value("ItTp", -1LL), p.value("Price", -1LL), p.value("DrawCnt", -1LL), p.value("RandKind", -1LL)});
        return out;
    }
};
