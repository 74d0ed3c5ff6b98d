// What screens make through the screen manager: icons, got-item notices stacked in depth, the
// login-reward notice and the item tooltips, as the player meets them.
#include "app/shell/ShellHarness.h"

#include <vector>

#include "data/text/TextData.h"
#include "events/missions/screens/LoginMissionGetItemInfo.h"
#include "toolkit/TextMesh.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

class Factories : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        BootToLobby();
    }
    // Thirty steps make a second. The added half rounds to the nearest step, since a product such
    // as 2.1 x 30 can fall just under 63 in floating point and would be cut to 62.
    void Wait(float seconds) { Step(int(seconds * 30.f + 0.5f)); }
    // A list with a single entry of n gold.
    static std::vector<GetItemData> Gold(int64_t n) { return {GetItemData(MoneyType::Gold, 0, n, -1)}; }
    // The depths of the got-item notices on screen, oldest first.
    static std::vector<float> NoticeDepths() {
        // Relies on the search returning notices in the order they were made; the expected lists
        // and the use of back() for the newest one depend on it too.
        std::vector<float> out;
        for (GetItemInfoObj* n : eng::FindObjectsOfType<GetItemInfoObj>()) out.push_back(n->transform().position().z);
        return out;
    }
    // A null component counts as not active, so a tooltip that hasn't been made yet can be passed
    // straight in.
    static bool Active(eng::Component* c) { return c && c->object()->activeInHierarchy(); }
};

TEST_F(Factories, NoticesInABurstStepNearerAndAQuietSpellStartsAgain) {
    for (int i = 0; i < 3; ++i) {
        UI().make_GetItemPopup(Gold(100 + i));
        // Ten steps are a third of a second, so the three notices fall into one burst and are all
        // still up when the depths are read.
        Step(10);
    }
    EXPECT_EQ(NoticeDepths(), (std::vector<float>{-3900.f, -3905.f, -3910.f}));

    // More than 2 s after the last one: the stack starts again.
    Wait(2.1f);
    // By now the earlier notices have left the screen as well, so the next list holds only the new
    // one.
    EXPECT_TRUE(NoticeDepths().empty());
    UI().make_GetItemPopup(Gold(7));
    EXPECT_EQ(NoticeDepths(), (std::vector<float>{-3900.f}));
}

TEST_F(Factories, TheTwentyFirstNoticeOfABurstComesBackToTheFirstDepth) {
    // A burst has twenty depths, 5 apart: notice i sits at -3900 - 5 x i, down to -3995 for i =
    // 19, and i = 20 starts over at -3900. One step between notices keeps all 21 in one burst and
    // on screen together.
    for (int i = 0; i < 21; ++i) {
        UI().make_GetItemPopup(GetItemData(MoneyType::GoBell, 0, i + 1, -1));
        Step(1);
    }
    const std::vector<float> z = NoticeDepths();
    ASSERT_EQ(z.size(), 21u);
    EXPECT_FLOAT_EQ(z[1], -3905.f);
    EXPECT_FLOAT_EQ(z[19], -3995.f);
    EXPECT_FLOAT_EQ(z[20], -3900.f);
    // Each notice shows its own items.
    auto* last = eng::FindObjectsOfType<GetItemInfoObj>().back();
    ASSERT_EQ(last->icons().size(), 1u);
    // The newest notice was made with i = 20, so its amount is 21.
    EXPECT_EQ(last->icons()[0]->have(), 21);
}

TEST_F(Factories, LoginRewardNoticeTakesItsRewardsAndDepth) {
    int closed = 0;
    // The first item is today's reward and the second tomorrow's; the callback counts how often
    // the notice reports its close.
    UI().make_GetItemPopup(GetItemData(MoneyType::GoBell, 0, 30, -1), GetItemData(MoneyType::Gold, 0, 5000, -1),
                           [&closed] { ++closed; });
    auto* notice = eng::FindObjectOfType<LoginMissionGetItemInfo>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->transform().position().z, -2600.f);
    ASSERT_TRUE(notice->m_TodayData && notice->m_TomorrowData);
    EXPECT_EQ(notice->m_TodayData->itemCount(), 30);
    EXPECT_EQ(notice->m_TomorrowData->itemIconType(), MoneyType::Gold);
    // Today's reward and tomorrow's, each under its caption.
    ASSERT_TRUE(notice->m_TodayIcon && notice->m_TomorrowIcon);
    EXPECT_EQ(notice->m_TodayIcon->type(), MoneyType::GoBell);
    EXPECT_EQ(notice->m_TodayIcon->have(), 30);
    EXPECT_EQ(notice->m_TomorrowIcon->type(), MoneyType::Gold);
    EXPECT_EQ(notice->m_TomorrowIcon->have(), 5000);
    EXPECT_EQ(notice->TxtTodayInfo->text(), TextData::ElbaText.get(4));
    // Its close runs the opener's callback once and takes the notice away.
    ASSERT_TRUE(Tap(notice->CloseBtnObj.get()));
    EXPECT_EQ(closed, 1);
    // The callback has already run at the tap; the object is looked for only after two more steps,
    // which give its removal time to finish.
    Step(2);
    EXPECT_EQ(eng::FindObjectOfType<LoginMissionGetItemInfo>(), nullptr);
}

TEST_F(Factories, IconsLandWhereTheCallerAsks) {
    // The row hangs under the manager's own object, and the positions asked for are local to the
    // row, so the checks read local positions.
    eng::Object* parent = eng::Object::Create("Row", UI().object());
    Item_IconObj* item = UI().MakeItemIconObj(parent, {30.f, -5.f, 0.f});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object()->parent(), parent);
    EXPECT_FLOAT_EQ(item->transform().localPosition().x, 30.f);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, -5.f);

    Unit_IconObj* hero = UI().MakeUnitIconObj(parent, {0.f, 0.f, 0.f});
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1.f);
    User_IconObj* user = UI().MakeUserIconObj(parent, {-40.f, 0.f, 0.f});
    ASSERT_NE(user, nullptr);
    EXPECT_FLOAT_EQ(user->transform().localPosition().x, -40.f);
}

TEST_F(Factories, TheTooltipFollowsTheKind) {
    eng::Object* anchor = eng::Object::Create("Anchor", UI().object());
    struct Case {
        GetItemData item;
        bool itemTip, alchemyTip;
    };
    // Alchemy picks its tooltip by id and count together. With id 7 a count of 3 gets the item
    // tooltip, while 70000 or 0 gets the alchemy one; with id 0 even 70000 falls back to the item
    // tooltip. Cash, SkPo and VIP_Point open neither.
    const Case cases[] = {
        {{MoneyType::Alchemy, 7, 3, -1}, true, false},     {{MoneyType::Alchemy, 7, 70000, -1}, false, true},
        {{MoneyType::Alchemy, 7, 0, -1}, false, true},     {{MoneyType::Alchemy, 0, 70000, -1}, true, false},
        {{MoneyType::Gold, 0, 5, -1}, true, false},        {{MoneyType::EternityStone, 0, 5, -1}, true, false},
        {{MoneyType::Equip, 129, 1, -1}, true, false},     {{MoneyType::Cash, 0, 5, -1}, false, false},
        {{MoneyType::SkPo, 0, 5, -1}, false, false},       {{MoneyType::VIP_Point, 0, 5, -1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.item.itemIconType())) + "/" + std::to_string(c.item.itemCount()));
        UI().make_ItemInfo(c.item, anchor);
        EXPECT_EQ(Active(UI().itemInfoObj()), c.itemTip);
        EXPECT_EQ(Active(UI().alchemyTooltip()), c.alchemyTip);
        // One release has to hide whichever tooltip the row opened, so the next row starts with
        // both off.
        UI().release_ItemInfo();
        EXPECT_FALSE(Active(UI().itemInfoObj()));
        EXPECT_FALSE(Active(UI().alchemyTooltip()));
    }
    // Made once, re-used.
    EXPECT_EQ(tk::Layouts::instantiateCount("UI_RH/StageUI/InfoObj"), 1);

    // The option tooltip is separate from the two above and has its own release call.
    UI().MakeAlchemyOptionInfo(AlchemyOption::STR_UP, anchor);
    EXPECT_TRUE(Active(UI().alchemyOptionTooltip()));
    UI().ReleaseAlchemyOptionInfo();
    EXPECT_FALSE(Active(UI().alchemyOptionTooltip()));
}

// A press on an item icon shows its tooltip, the release hides it; a tooltip never outlives the
// screen that opened it.
TEST_F(Factories, PressingAnIconShowsTheTooltipUntilTheRelease) {
    UI().addUIMenu(UI_InfoType::UnitUI);
    Step(2);
    // The icon is placed under the current screen, so the Back further down closes the screen it
    // belongs to.
    Item_IconObj* icon = UI().MakeItemIconObj(UI().NowUiBase()->object(), {0.f, 0.f, -5.f});
    ASSERT_NE(icon, nullptr);
    icon->set_IconData(MoneyType::Gold, 0);
    Step(2);
    tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector3 at = icon->transform().position();
    // The press needs screen coordinates, so the icon's world position goes through the camera;
    // with no camera its x and y are used as they are.
    const eng::Vector2 screen = cam ? cam->WorldToScreenPoint(at) : eng::Vector2{at.x, at.y};
    eng::Input::instance().Press(screen);
    Step(2);
    ASSERT_TRUE(Active(UI().itemInfoObj()));
    eng::Input::instance().Release(screen);
    Step(2);
    EXPECT_FALSE(Active(UI().itemInfoObj()));

    eng::Input::instance().Press(screen);
    Step(2);
    ASSERT_TRUE(Active(UI().itemInfoObj()));
    // The press is still held here, so no release has hidden the tooltip: closing the screen has
    // to do it.
    Back();
    EXPECT_EQ(Stack().back(), UI_InfoType::Lobby_Menu);
    EXPECT_FALSE(Active(UI().itemInfoObj()));
    // Lets go of the press after its screen has closed, so the shared input isn't left holding it.
    eng::Input::instance().Release(screen);
    Step(2);
}

}  // namespace
