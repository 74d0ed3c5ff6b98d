// The skill rows and the skills tab: which levels can be bought, at what price, how a press
// becomes one MonSkLvUp and how its reply lands; the rows' places, the tooltip and the
// skill-point line of the tab.
#include <gtest/gtest.h>

#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"

#include <string>
#include <vector>

#include "SkillsFixture.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "test_support/TutoFixture.h"
#include "ui/TextLabel.h"

namespace {

class SkillRows : public SkillsFixture {};

// Writes the level list in the text form a hero is made from, with the other slots at level 1:
// slot 0 and level 5 give "[5, 1, 1, 1]". The slot must be from 0 to 3.
std::string Levels(int slot, int level) {
    std::vector<int> lv = {1, 1, 1, 1};
    lv[size_t(slot)] = level;
    return "[" + std::to_string(lv[0]) + ", " + std::to_string(lv[1]) + ", " + std::to_string(lv[2]) + ", " +
           std::to_string(lv[3]) + "]";
}

}  // namespace

TEST_F(SkillRows, LevelRulesDecideBothButtons) {
    struct Case {
        int slot, skillLv, heroLv, playerLv;
        bool enabled;
    };
    // A level can be bought when the skill's level plus the slot's offset is below the hero's
    // level, the skill is below its maximum and the player's level has a row. The offset is 0 for
    // slot 0, 15 for slot 1 and 50 for slot 3, so slot 3 at level 1 needs a hero of 52: 51 < 52
    // holds, 51 < 51 does not.
    const Case cases[] = {
        {1, 1, 16, 20, false},  // 1 + 15 < 16 fails
        {1, 1, 17, 20, true},   {0, 100, 60, 20, false},  // at the slot's maximum
        {0, 99, 60, 20, false},                           // the hero's level holds it
        {0, 1, 20, 4, false},   {3, 1, 52, 4, false},     // player level 4: no row
        {0, 1, 20, 5, true},    {3, 1, 52, 5, true},      {3, 1, 51, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " lv " << c.skillLv << " hero " << c.heroLv << " player "
                                        << c.playerLv);
        // Set before the row is made, because the row decides its buttons from it while it is
        // being filled.
        UserMain::instance().playerLv(c.playerLv);
        Unit_SkillObj* row = Row(Hero(c.heroLv, Levels(c.slot, c.skillLv)), c.slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_Btn_SkillUp->enabled(), c.enabled);
        EXPECT_EQ(row->m_Btn_SkillMaxUp->enabled(), c.enabled);
        EXPECT_EQ(row->m_Sp_SkillUp->spriteName(), c.enabled ? "CommonButton_02_off" : "CommonButton_Disable");
    }
}

TEST_F(SkillRows, PricesFollowTheShiftedLevel) {
    auto& table = TableDataManager::instance().Dic_SkillUpPrice;
    // The fixture's own prices are dropped, and before the rows are made, so that the price label
    // checked at the end also comes from these two entries.
    table.clear();
    table[0] = 10;
    table[20] = 5;
    UnitData* hero = Hero(60);
    Unit_SkillObj* slot0 = Row(hero, 0);
    Unit_SkillObj* slot1 = Row(hero, 1);
    struct Case {
        Unit_SkillObj* row;
        int level;
        int price;
    };
    // The level is first shifted by the slot's offset. Then each entry below it adds its price
    // once for every level above its key. Level 25 in slot 0 gives 25 x 10 + 5 x 5 = 275. Level 1
    // in slot 1 counts as 16 and gives 160. A shifted level of 0 or less, such as -20 + 15, costs
    // nothing.
    const Case cases[] = {{slot0, 25, 275}, {slot0, 16, 160}, {slot1, 1, 160}, {slot0, 0, 0}, {slot1, -20, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.row->calc_SkillLvUpPrice(c.level), c.price) << c.level;
    EXPECT_EQ(slot0->m_SkillPrice->text(), std::to_string(slot0->calc_SkillLvUpPrice(1)));
}

TEST_F(SkillRows, MaxButtonBuysWhatThePointsAllowAfterAQuestion) {
    // Fixture prices: entries (K, 100 K) for K 1..100, so levels 5, 6, 7 cost 2000, 3500, 5600.
    TextData::GlovalText.set(11, "Pay {0}?");
    // The three points are the limit: the hero's level of 56 would allow many more levels from 5.
    // They are set before the row is made, as the count is worked out then.
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 3);
    Unit_SkillObj* row = Row(Hero(56, Levels(0, 5)), 0);
    EXPECT_EQ(row->m_nMaxSkillUpCount, 3);
    Click(row->m_Btn_SkillMaxUp);
    // More than one level is bought only after a yes, so nothing may be sent while the question
    // stands.
    EXPECT_TRUE(net.requests().empty());
    const PopUpManager::Request* ask = LastPopup(PopUpUI::NormalPop);
    ASSERT_NE(ask, nullptr);
    // The question names the sum of the three steps, 2000 + 3500 + 5600. For level 5 the entries 1
    // to 4 give 100 x (1x4 + 2x3 + 3x2 + 4x1) = 2000.
    EXPECT_EQ(ask->data->subtext(), "Pay 11100?");
    PopupRecord::Current().answer(LastIndexOf(PopUpUI::NormalPop), PopResult::Yes);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonSkLvUp);
    EXPECT_EQ(Member(net.requests()[0], "MonSkIdx"), "1");
    EXPECT_EQ(Member(net.requests()[0], "UseSkPo"), "3");
}

TEST_F(SkillRows, MaxButtonWithOneOrNoLevelSendsASingleLevel) {
    Unit_SkillObj* row = Row(Hero(56, Levels(0, 5)), 0);
    // No skill points: a single level is tried, the skill-point offer opens, nothing is sent.
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 0);
    // The points changed after the row was made, and a row standing alone is not refreshed by a
    // tab, so its count is worked out again by hand.
    row->calc_SkillMaxUp();
    // The skill-point offer is a popup of the timed kind, so it is counted by the kind of the
    // request and not by its window.
    auto offers = [] {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.kind == PopUpManager::RequestKind::Time;
        return n;
    };
    Click(row->m_Btn_SkillMaxUp);
    EXPECT_TRUE(net.requests().empty());
    EXPECT_EQ(offers(), 1);
    EXPECT_EQ(PopupsOf(PopUpUI::NormalPop), 0);  // no question for a single level
    // One point: one level, sent at once.
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 1);
    row->calc_SkillMaxUp();
    // The popup record keeps earlier requests, so the count is compared with the one taken before
    // the press.
    const int asked = PopupsOf(PopUpUI::NormalPop);
    Click(row->m_Btn_SkillMaxUp);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Member(net.requests()[0], "UseSkPo"), "1");
    EXPECT_EQ(PopupsOf(PopUpUI::NormalPop), asked);
}

TEST_F(SkillRows, AVerticalDragOfTwentyTurnsThePressIntoAScroll) {
    // The limit is 20 in either direction and includes 20 itself: 20 and -20 scroll and send
    // nothing, 19 is still a press and sends one request.
    for (float dy : {20.f, -20.f, 19.f}) {
        SCOPED_TRACE(dy);
        net.clear();
        Unit_SkillObj* row = Row(Hero(56, Levels(0, 5)), 0);
        // From the button to `dy` world units above it, as the GUI camera shows both points.
        const eng::Vector3 at = row->m_Btn_SkillUp->transform().position();
        const tk::GUICamera* cam = tk::GUICamera::Main();
        ASSERT_NE(cam, nullptr);
        // The limit is in world units while the input takes screen points, so both ends go through
        // the camera. A fixed number of pixels would depend on the size of the screen.
        const eng::Vector2 from = cam->WorldToScreenPoint(at), to = cam->WorldToScreenPoint({at.x, at.y + dy, at.z});
        eng::Input& in = eng::Input::instance();
        in.Press(from);
        in.Move(to);
        in.Release(to);
        Frames(4);
        EXPECT_EQ(net.requests().size(), std::abs(dy) < 20.f ? 1u : 0u);
        // Destroyed at once, so that the row of this pass does not lie under the pointer in the
        // next one.
        eng::Object::DestroyImmediate(row->object());
    }
}

TEST_F(SkillRows, DuringATutorialAReleaseSendsOneLevelWithoutTheGoldCheckEvenWhenLocked) {
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 0);
    Unit_SkillObj* row = Row(Hero(56, Levels(0, 5)), 0);
    // Together with the empty purse this gives two reasons to refuse the press. The tutorial
    // passes over both, and even the button for the maximum buys one level only.
    row->set_SkillLock(true);
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());
    Click(row->m_Btn_SkillMaxUp);
    // Stopped before the assertions, because a failing one leaves the test at once and would leave
    // the tutorial running.
    StopFixtureTutorial();
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(Member(net.requests()[0], "UseSkPo"), "1");
    // Outside the tutorial the same press stops at the gold check.
    row->set_SkillLock(false);
    Click(row->m_Btn_SkillUp);
    // Still the one request from the tutorial: the second press added none.
    EXPECT_EQ(net.requests().size(), 1u);
}

TEST_F(SkillRows, TheReplySetsTotalsAndLevelAndAnAbsentTotalIsKept) {
    UnitData* hero = Hero(56, Levels(0, 5));
    const int32_t powerBefore = hero->power();
    Unit_SkillObj* row = Row(hero, 0);
    Click(row->m_Btn_SkillUp);
    ASSERT_EQ(net.pendingCount(), 1u);
    // The power does not change with this skill's level, so comparing it alone would also pass if
    // nothing was recomputed. Setting it to 0 makes the comparison mean something.
    hero->m_nPower = 0;  // a stale derived value: the reply must recompute it
    // The level comes from the reply and is not counted up by the client: it goes from 5 straight
    // to 30, and the label and the next price follow it.
    net.deliverNext(Reply(R"({"SkPo": 7, "Gold": 900000000, "SkLv": 30})"));
    UserMain& u = UserMain::instance();
    EXPECT_EQ(u.playerPoint(MoneyType::SkPo), 7);
    EXPECT_EQ(u.playerPoint(MoneyType::Gold), 900000000);
    EXPECT_EQ((*hero->skillLevelArr())[0], 30);
    EXPECT_EQ(hero->power(), powerBefore);  // recomputed
    EXPECT_EQ(row->m_SkillLevel->text(), "Lv.30");
    EXPECT_EQ(row->m_nSkillUpPrice, row->calc_SkillLvUpPrice(30));

    // The press comes right after the reply and is still sent: the half second of rest belongs to
    // the tab, not to a row standing alone. This reply has no "Gold", so the total from the first
    // one must stay instead of falling to 0.
    Click(row->m_Btn_SkillUp);
    net.deliverNext(Reply(R"({"SkPo": 6, "SkLv": 31})"));
    EXPECT_EQ(u.playerPoint(MoneyType::SkPo), 6);
    EXPECT_EQ(u.playerPoint(MoneyType::Gold), 900000000);
    EXPECT_EQ((*hero->skillLevelArr())[0], 31);
}

// ---- the tab ----

TEST_F(SkillRows, RowsStandBySlotAndASubAddSlotLeavesAGap) {
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->m_SkillList.size(), 3u);
    const int slots[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        Unit_SkillObj* row = tab->m_SkillList[i].get();
        EXPECT_EQ(row->m_nSkillSlotIndex, slots[i]);
        // The place goes by the slot and not by the position in the list: the rows stand at 160,
        // 48 and -176, and the place at -64 stays empty for slot 2.
        EXPECT_EQ(row->transform().localPosition().y, 160.f - 112.f * float(slots[i]));
    }
    // The scroll height counts the rows made, three of 112, and not the four places they are
    // spread over.
    EXPECT_EQ(tab->m_Scroll->contentHeight, 3 * 112.f);
    // The tutorial points at the first row's level-up button.
    TutoBtnClass* target = TutoManager::instance().FindBtn(28);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Obj.get(), tab->m_SkillList.front()->m_Btn_SkillUp->object());
}

TEST_F(SkillRows, AtRefreshARowOpensByItsListPositionNotItsSlot) {
    // Level 40 opens slots 0-2. The slot-3 row is made closed, but it is the third row, and
    // refreshes open it by that position.
    UI_UnitSkill* tab = Tab(Hero(40));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->m_SkillList.size(), 3u);
    Unit_SkillObj* slot3 = tab->m_SkillList[2].get();
    EXPECT_EQ(slot3->m_nSkillSlotIndex, 3);
    // Being open and being buyable are decided apart: the mask and the button's visibility go by
    // the list position, while the button's enabled state goes by the slot's own level rule.
    EXPECT_FALSE(slot3->m_Mask->activeSelf());
    EXPECT_TRUE(slot3->m_Btn_SkillUp->object()->activeSelf());
    // The level rules still hold it: 1 + 50 < 40 fails.
    EXPECT_FALSE(slot3->m_Btn_SkillUp->enabled());
}

TEST_F(SkillRows, TheTooltipStaysOnScreenAndItsArrowFollowsTheRow) {
    TextData::UserInfoText.set(0, "Next: {0}");
    // The first skill is at its maximum of 100 and the others at 1, so the text with and without a
    // next level can be compared in one tab.
    UI_UnitSkill* tab = Tab(Hero(60, "[100, 1, 1, 1]"));
    ASSERT_NE(tab, nullptr);
    tab->maxY = 200.f;  // a short screen, so that the lowest row's box would leave it
    Unit_SkillObj* lowest = tab->m_SkillList.back().get();
    ASSERT_TRUE(Press(lowest->m_Btn_SkillTitle));
    tk::SlicedSprite* box = tab->m_SkillTitleBack.get();
    ASSERT_TRUE(box->object()->activeSelf());
    // The box is as tall as its text plus 80 for its borders.
    const float h = tab->m_SkillTitleSub->GetHeightSize() + 80.f;
    const float rowY = lowest->transform().localPosition().y;
    // The lowest row is at -176, so its box would normally stand at -126. That is too low for its
    // height on a screen reaching to -200, so it is raised to h - 200. With h = 120 that is -80.
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, h - 200.f);
    // The arrow is placed relative to the box, so it has to make up for the raised box to keep
    // pointing at the row: with the box at -80 it is at -176 + 80 = -96. A box that was not moved
    // has it at -50.
    EXPECT_FLOAT_EQ(tab->m_ArrowTr->transform().localPosition().y, rowY - (h - 200.f));
    EXPECT_FLOAT_EQ(tab->arrowPos_y, rowY - (h - 200.f));
    EXPECT_NE(tab->m_SkillTitleSub->text().find("Next: "), std::string::npos);  // below its maximum
    Release();
    EXPECT_FALSE(box->object()->activeSelf());

    // The first row: room enough, the box sits above it; its skill is at its maximum.
    Unit_SkillObj* first = tab->m_SkillList.front().get();
    ASSERT_TRUE(Press(first->m_Btn_SkillTitle));
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, first->transform().localPosition().y + 50.f);
    EXPECT_FLOAT_EQ(tab->m_ArrowTr->transform().localPosition().y, -50.f);
    EXPECT_EQ(tab->m_SkillTitleSub->text().find("Next: "), std::string::npos);
}

TEST_F(SkillRows, ThePurchaseButtonShowsExactlyAtZeroPoints) {
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    eng::Object* buy = tab->m_SkPoBuyBtn->object();
    // Goes there and back, so that the button is seen both to vanish when points arrive and to
    // return when they are used up. One frame is enough for the tab to pass the new total on to
    // its rows.
    for (int points : {0, 3, 0}) {
        UserMain::instance().updateSeverPoint(MoneyType::SkPo, points);
        Frames(1);
        EXPECT_EQ(buy->activeSelf(), points == 0) << points;
        EXPECT_EQ(tab->m_SkillList.front()->m_nMaxSkillUpCount, points) << points;
    }
    Frames(20);  // the line shows the countdown text
    EXPECT_NE(tab->m_SkillText->text().find(TextData::UnitUIText.get(12)), std::string::npos);
}

TEST_F(SkillRows, BelowLevelFiveTheLineNamesTheLevelAndOffersNothing) {
    TextData::UnitUIText.set(35, "From level {0}");
    UserMain::instance().playerLv(4);
    UserMain::instance().updateSeverPoint(MoneyType::SkPo, 0);
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    // Long enough for the line to be refreshed several times, so the text is the one that stays.
    // Having no points would normally bring up the purchase button, but below level 5 it must
    // remain hidden.
    Frames(30);
    EXPECT_EQ(tab->m_SkillText->text(), "From level 5");
    EXPECT_FALSE(tab->m_SkPoBuyBtn->object()->activeSelf());
}

TEST_F(SkillRows, APressInTheHalfSecondAfterALevelUpIsIgnored) {
    UI_UnitSkill* tab = Tab(Hero(56, Levels(0, 5)));
    ASSERT_NE(tab, nullptr);
    Unit_SkillObj* row = tab->m_SkillList.front().get();
    Click(row->m_Btn_SkillUp);
    ASSERT_EQ(net.pendingCount(), 1u);
    net.deliverNext(Reply(R"({"SkPo": 9, "Gold": 900000, "SkLv": 6})"));
    // The reply starts the rest. This press comes at once and the next one ten frames later, about
    // a third of a second, so both fall within it and are dropped, not kept for later.
    Click(row->m_Btn_SkillUp);
    Frames(10);
    Click(row->m_Btn_SkillUp);
    EXPECT_EQ(net.requests().size(), 1u);
    // With the ten frames before, this makes 18 frames or 0.6 s since the reply.
    Frames(8);  // past 0.5 s
    Click(row->m_Btn_SkillUp);
    EXPECT_EQ(net.requests().size(), 2u);
}

TEST_F(SkillRows, TheFirstRowsLevelUpButtonIsTheTablesTarget) {
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    // The check returns a list of mismatches, so an empty list means that the button the tutorial
    // table names is the one registered.
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "UI_UnitSkill", tab->object()), std::vector<std::string>{});
}
