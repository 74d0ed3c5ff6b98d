// The hero model popup: skins paged with wrapping, the first skin shown, the worn skin told to the
// server once on close, buying at the sale price, and what the screen below is asked to refresh.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "RecordingScreen.h"
#include "app/TimeManager.h"
#include "events/events/EventManager.h"
#include "screens/heroes/SkinInfoObj.h"
#include "screens/heroes/Unit3DModelPop.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/PopupBridge.h"
#include "ui/TextLabel.h"

namespace {

// Hero 1 of the fixture tables has three skins: 0, 1 (index 17, 500 gems) and 2 (18, 1000 gems, a
// gold bonus); hero 5's skin 1 (81, 800 gems) raises a stat.
class ModelPopup : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        TextData::PopUpText.set(Unit3DModelPopControl::kBuyQuestion, "Buy {0}?");
        TextData::SkinText.set(0, "Gold +{0}%");
        UserMain::instance().updateSeverPoint(MoneyType::GoBell, 5000);
        below = RecordingScreen::Open(UI_InfoType::UnitUI);
    }
    void TearDown() override {
        GameData::SelectedUnsummonedUnit = 0;
        HeroScreens::TearDown();
    }
    UnitData* Own(int id, int worn = 0, int ownedMask = 0) {
        UnitData* u = OwnHero(id, 2, 1);
        u->useSkinNo(worn);
        u->updateSkin(ownedMask);
        return u;
    }
    Unit3DModelPopControl* Open(UnitData* hero, int unsummoned = 0) {
        GameData::SelectedUnit = hero;
        GameData::SelectedUnsummonedUnit = unsummoned;
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::Unit3DModelPop));
        auto* pop = o ? o->GetComponent<Unit3DModelPopControl>() : nullptr;
        if (pop) pop->initPopUp(PopupData(std::string()));
        Settle();
        return pop;
    }
    static bool Seen(const eng::Ref<tk::TouchItem>& t) { return t.get() && t->object()->activeInHierarchy(); }
    static bool Seen(const eng::Ref<eng::Object>& o) { return o.get() && o->activeInHierarchy(); }
    int Sent(NetRequest type) const {
        int n = 0;
        for (const auto& r : net.requests()) n += r.type == type;
        return n;
    }
    // Questions of the popup's own ("Buy <skin>?"), and other prompts (the purchase offer).
    static int Prompts(bool buyQuestion) {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests())
            if (r.popup == PopUpUI::NormalPop && r.data)
                n += (r.data->subtext().rfind("Buy ", 0) == 0) == buyQuestion;
        return n;
    }
    // Answers the latest Yes/No question.
    static void AnswerLast(PopResult result) {
        const auto& reqs = PopupRecord::Current().requests();
        for (size_t i = reqs.size(); i-- > 0;)
            if (reqs[i].popup == PopUpUI::NormalPop) {
                PopupRecord::Current().answer(i, result);
                return;
            }
        ADD_FAILURE() << "no question asked";
    }

    NetRecorder net;
    RecordingScreen* below = nullptr;
};

TEST_F(ModelPopup, PagingWrapsAtBothEndsAndTheDotsAndModelFollow) {
    ASSERT_NE(below, nullptr);
    Unit3DModelPopControl* pop = Open(Own(1));
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->m_skinList.size(), 3u);
    std::vector<float> xs;
    for (const auto& s : pop->m_pageSpriteList) xs.push_back(s->transform().localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-24.f, 0.f, 24.f}));
    EXPECT_TRUE(Seen(pop->m_Btn_Left));
    EXPECT_TRUE(Seen(pop->m_Btn_Right));
    const int asset = pop->m_UnitTableData->assetID;
    EXPECT_EQ(pop->m_UnitAssetName, std::to_string(asset));
    EXPECT_NE(pop->m_UnitObj.get(), nullptr);

    struct Step {
        bool right;
        int shown;
    };
    for (const Step& s : std::vector<Step>{{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}}) {
        pop->TouchArrow(s.right ? pop->m_Btn_Right.get() : pop->m_Btn_Left.get());
        EXPECT_EQ(pop->m_nSelectSkinNum, s.shown);
        EXPECT_EQ(pop->m_UnitAssetName, std::to_string(asset + s.shown));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pop->m_pageSpriteList[i]->spriteName(), int(i) == s.shown ? "skin_3" : "skin_4");
        EXPECT_EQ(pop->m_Title_Name->text(), pop->m_skinList[size_t(s.shown)]->m_skinName);
    }
    // One model at a time: the bundles of the pages left are given back.
    Settle();
    EXPECT_EQ(Refs(std::to_string(asset + 2)), 0);
    // Skin 2's gold bonus is shown in its box; skin 1 has none, so the box is hidden.
    pop->TouchArrow(pop->m_Btn_Right.get());
    EXPECT_EQ(pop->m_nSelectSkinNum, 2);
    SkinInfoObj* info = pop->m_SkinInfoObj.get();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->m_BackImg->object()->activeSelf());
    EXPECT_EQ(info->m_InfoText->text(), "Gold +" + std::to_string(pop->m_skinList[2]->optionValue) + "%");
    EXPECT_EQ(info->m_BackImg->height(), SkinInfoObj::MIN_HEI);
    pop->TouchArrow(pop->m_Btn_Left.get());
    EXPECT_FALSE(info->m_BackImg->object()->activeSelf());
}

// Opened on a skin (as a skin shop row opens it) through the popup stack: that page first when the
// hero has it, else the worn one; an opening without a skin (the hero screen's) shows the worn one.
TEST_F(ModelPopup, TheSkinItIsOpenedOnIsShownFirstOnlyWithinTheList) {
    popupbridge::AttachManager(eng::Object::Create("PopUpManager"));
    PopUpManager& stack = PopUpManager::instance();
    struct Case {
        int worn;
        std::optional<int> opened;
        int shown;
    };
    for (const Case& c : std::vector<Case>{{0, 2, 2}, {1, 3, 1}, {1, 0, 1}, {0, -1, 0}, {1, std::nullopt, 1}}) {
        SCOPED_TRACE(c.opened.value_or(-100));
        GameData::SelectedUnit = Own(1, c.worn, 0b110);
        if (c.opened)
            stack.Open<Unit3DModelPopControl>({*c.opened}, PopupData(std::string()));
        else
            stack.addPopDialog(PopUpUI::Unit3DModelPop, PopupData(std::string()));
        auto* pop = dynamic_cast<Unit3DModelPopControl*>(stack.getLastPopUp());
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->m_nSelectSkinNum, c.shown);
        EXPECT_EQ(pop->m_Title_Name->text(), pop->m_skinList[size_t(c.shown)]->m_skinName);
        pop->TouchOkButton();
        Settle();
        EXPECT_EQ(stack.get_PopNum(), 0);
    }
}

TEST_F(ModelPopup, TheWornSkinIsSentOnceOnCloseOnlyWhenItChanged) {
    struct Case {
        const char* what;
        std::vector<int> wear;  // skins worn in turn
        int sentIdx;           // 0: nothing sent
    };
    const std::vector<Case> cases = {
        {"another owned skin", {1}, 17},
        {"another skin and back", {2, 0}, 0},
        {"nothing worn", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net.clear();
        below->refreshes = 0;
        Unit3DModelPopControl* pop = Open(Own(1, 0, 0b110));
        ASSERT_NE(pop, nullptr);
        for (int skin : c.wear) {
            while (pop->m_nSelectSkinNum != skin) pop->TouchArrow(pop->m_Btn_Right.get());
            EXPECT_TRUE(Seen(pop->m_Btn_Use));
            EXPECT_FALSE(Seen(pop->m_Btn_Buy));
            pop->TouchUseBtn();
            EXPECT_TRUE(Seen(pop->m_UsedIcon));
            EXPECT_FALSE(Seen(pop->m_Btn_Use));
        }
        EXPECT_EQ(Sent(NetRequest::ChgSkn), 0);  // wearing is local while open
        pop->Release();
        ASSERT_EQ(Sent(NetRequest::ChgSkn), c.sentIdx ? 1 : 0);
        if (c.sentIdx) {
            EXPECT_EQ(net.requests().back().payload.at(0), (std::pair<std::string, std::string>{"SknIdx", std::to_string(c.sentIdx)}));
        }
        EXPECT_EQ(below->refreshes, c.sentIdx ? 1 : 0);
    }
}

TEST_F(ModelPopup, BuyingAtTheSalePriceAndARefusedOrUnaffordablePurchase) {
    SysOpConEvtData sale;
    sale.conTp = ConType::SKIN_SALE;
    sale.conIdx = 17;
    sale.conVal = 20;
    sale.Event_STime = TimeManager::GameNow().AddDays(-1);
    sale.Event_ETime = TimeManager::GameNow().AddDays(1);
    EventManager::instance().set_SysOpConEvtData(sale);
    UnitData* hero = Own(1);
    Unit3DModelPopControl* pop = Open(hero);
    ASSERT_NE(pop, nullptr);
    pop->TouchArrow(pop->m_Btn_Right.get());
    ASSERT_TRUE(Seen(pop->m_Btn_Buy));
    EXPECT_TRUE(Seen(pop->SaleObj));
    EXPECT_EQ(pop->SaleText->text(), "SALE 20%");
    EXPECT_EQ(pop->BuyPrice, 400);
    EXPECT_EQ(pop->m_buyPrice->text(), "400");
    pop->TouchArrow(pop->m_Btn_Right.get());  // skin 2: no sale
    EXPECT_FALSE(Seen(pop->SaleObj));
    EXPECT_EQ(pop->BuyPrice, 1000);
    pop->TouchArrow(pop->m_Btn_Left.get());

    // Too little: the purchase offer and no question, no request.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 399);
    pop->TouchBuyBtn();
    EXPECT_EQ(Prompts(true), 0);
    EXPECT_EQ(Prompts(false), 1);
    EXPECT_EQ(Sent(NetRequest::BuySkn), 0);

    // A refused purchase leaves the skin unowned.
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 5000);
    pop->TouchBuyBtn();
    EXPECT_EQ(Prompts(true), 1);
    AnswerLast(PopResult::Yes);
    ASSERT_EQ(Sent(NetRequest::BuySkn), 1);
    EXPECT_EQ(net.nextPending()->payload, (std::vector<std::pair<std::string, std::string>>{{"SknIdx", "17"}, {"Price", "400"}}));
    net.failNext(JsonValue::parse(R"({"ResultCode": 7})"));
    EXPECT_FALSE(pop->shownSkinOwned());
    EXPECT_TRUE(Seen(pop->m_Btn_Buy));

    // "No" sends nothing; "Yes" and the reply own it, the total applied as the server sent it.
    pop->TouchBuyBtn();
    AnswerLast(PopResult::No);
    EXPECT_EQ(Sent(NetRequest::BuySkn), 1);
    pop->TouchBuyBtn();
    AnswerLast(PopResult::Yes);
    ASSERT_EQ(Sent(NetRequest::BuySkn), 2);
    net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "ItTp": 2, "ItNum": 4600, "SknNumLst": 2})"));
    EXPECT_TRUE(pop->shownSkinOwned());
    EXPECT_EQ(hero->SknNumLst, 2);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 4600);
    EXPECT_FALSE(Seen(pop->m_Btn_Buy));
    EXPECT_TRUE(Seen(pop->m_Btn_Use));
    EXPECT_FALSE(pop->m_bBuyStatSkin);  // no stat on skin 1
    pop->Release();
    EXPECT_EQ(below->refreshes, 0);
}

TEST_F(ModelPopup, ABoughtStatSkinRefreshesTheScreenBelowAndAnUnownedHeroHasNoControls) {
    Unit3DModelPopControl* pop = Open(Own(5));
    ASSERT_NE(pop, nullptr);
    pop->TouchArrow(pop->m_Btn_Right.get());
    pop->TouchBuyBtn();
    AnswerLast(PopResult::Yes);
    net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "ItTp": 2, "ItNum": 4200, "SknNumLst": 2})"));
    EXPECT_TRUE(pop->m_bBuyStatSkin);
    pop->Release();
    EXPECT_EQ(Sent(NetRequest::ChgSkn), 0);
    EXPECT_EQ(below->refreshes, 1);

    // A hero the account lacks: the model and skins, no buy or wear, nothing sent on close.
    Unit3DModelPopControl* other = Open(nullptr, 9);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Seen(other->m_controlObj));
    EXPECT_EQ(other->m_UnitAssetName, std::to_string(other->m_UnitTableData->assetID));
    other->Release();
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(below->refreshes, 1);
}

}  // namespace
