// The first-purchase bonus against the local game server with the offers folder (its rewards: hero
// 3 at three stars, diamonds and gold), played by taps: the featured hero's name, stars and posing
// model, the reward icons centred on their anchor, the buy that leaves for the cash shop, and the
// model and icons given back on leaving, also when the screen goes before its model came.
#include <gtest/gtest.h>

#include "PackageHarness.h"
#include "app/AssetManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Animation.h"
#include "events/events/EventManager.h"
#include "screens/heroes/StarDisplays.h"
#include "shop/store/screens/FirstBuyPackage.h"

namespace {

using K = UI_InfoType;

class FirstBuy : public Offers {
protected:
    static std::vector<GetItemData>& Rewards() { return EventManager::instance().m_FirstBuyPackageData->RewardItemList; }
    static std::vector<float> Xs(const FirstBuyPackage* s) {
        std::vector<float> out;
        for (const auto& icon : s->rewardIcons()) out.push_back(icon->transform().localPosition().x);
        return out;
    }
    static std::string HeroAsset() { return std::to_string(TableDataManager::instance().get_UnitTable(3)->assetID); }
};

TEST_F(FirstBuy, WithoutAHeroNoModelNameOrStarsAndTheIconsCentreOnTheirAnchor) {
    LogInPastOffers();
    ASSERT_TRUE(EventManager::instance().m_FirstBuyPackageData);
    struct Case {
        std::vector<GetItemData> rewards;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {{GetItemData(MoneyType::GoBell, 0, 300, -1)}, {0.f}},
        {{GetItemData(MoneyType::GoBell, 0, 300, -1), GetItemData(MoneyType::Gold, 0, 50000, -1)}, {-60.f, 60.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards.size());
        Rewards() = c.rewards;
        auto* s = Show<FirstBuyPackage>(K::FirstBuyPackage);
        ASSERT_NE(s, nullptr);
        Step(30);
        EXPECT_EQ(Xs(s), c.xs);
        EXPECT_EQ(s->unitObject(), nullptr);
        EXPECT_EQ(s->starEffect(), nullptr);
        EXPECT_FALSE(Visible("m_UnitName"));
        EXPECT_EQ(LabelText("m_TitleText"), TextData::EventUIText.get(40));
        UI().TouchBackUIBtn();
        Step(3);
    }
}

TEST_F(FirstBuy, TheHeroIsFeaturedWithItsNameStarsAndAModelThatPosesOnce) {
    LogInPastOffers();
    auto* s = Show<FirstBuyPackage>(K::FirstBuyPackage);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->featuredHero(), 3);
    EXPECT_EQ(LabelText("m_UnitName"), TableDataManager::instance().get_UnitTable(3)->name);
    EXPECT_EQ(LabelText("m_UnitNameShadow"), LabelText("m_UnitName"));
    ASSERT_NE(s->starEffect(), nullptr);
    int stars = 0;
    for (const eng::Ref<eng::Object>& star : s->starEffect()->Star) stars += star && star->activeSelf();
    EXPECT_EQ(stars, 3);
    // The hero as a got-hero icon at 0.8, the items at 1, 120 apart around the anchor.
    EXPECT_EQ(Xs(s), (std::vector<float>{-120.f, 0.f, 120.f}));
    EXPECT_EQ(s->rewardIcons()[0]->transform().localScale().x, 0.8f);
    EXPECT_EQ(s->rewardIcons()[1]->transform().localScale().x, 1.f);
    ASSERT_TRUE(RunUntil([s] { return s->unitObject() != nullptr; }));
    const eng::Quaternion turn = s->unitObject()->transform().localRotation();
    EXPECT_EQ(std::vector<float>({turn.x, turn.y, turn.z, turn.w}), std::vector<float>({0.f, 0.f, 0.f, 1.f}));
    eng::Animation* ani = s->unitAnimation();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsPlaying("Idle"));
    ASSERT_TRUE(RunUntil([ani] { return ani->IsPlaying("Victory"); }));
    ASSERT_TRUE(RunUntil([ani] { return ani->IsPlaying("Idle"); }));
    // Once: it stays on its idle.
    Step(120);
    EXPECT_TRUE(ani->IsPlaying("Idle"));
}

TEST_F(FirstBuy, BuyLeavesForTheCashShop) {
    LogInPastOffers();
    ASSERT_NE(Show<FirstBuyPackage>(K::FirstBuyPackage), nullptr);
    ASSERT_TRUE(Tap(TopPart("m_BuyBtn")));
    ASSERT_TRUE(RunUntil([] { return TopKind() == K::CashShopUI; }));
    EXPECT_EQ(UI().FindUIBase(K::FirstBuyPackage), nullptr);
}

TEST_F(FirstBuy, LeavingGivesTheModelBackAlsoBeforeItCame) {
    LogInPastOffers();
    AssetManager& assets = AssetManager::instance();
    const std::string hero = HeroAsset();
    const int32_t before = assets.refCount(hero);
    for (int i = 0; i < 10; ++i) {
        auto* s = Show<FirstBuyPackage>(K::FirstBuyPackage);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(RunUntil([s] { return s->unitObject() != nullptr; }));
        ASSERT_TRUE(Tap(TopPart("m_BackBtn")));
        ASSERT_TRUE(RunUntil([] { return TopKind() != K::FirstBuyPackage; }));
    }
    EXPECT_EQ(assets.refCount(hero), before);
    // Closed in the frame it opened: the model that comes later is shown nowhere.
    UI().Dismiss_UI();
    UI().addUIMenu(K::FirstBuyPackage);
    auto* s = dynamic_cast<FirstBuyPackage*>(UI().NowUiBase());
    ASSERT_NE(s, nullptr);
    eng::Ref<FirstBuyPackage> gone(s);
    UI().TouchBackUIBtn();
    Step(60);
    EXPECT_FALSE(gone);
    EXPECT_EQ(assets.refCount(hero), before);
}

}  // namespace
