// Special skills on the skills tab: which slots are open, the paid draw with its commit popup
// (retry at 90 %, keep, commit), the popup reopened for a pending proposal, and the book.
#include <gtest/gtest.h>

#include <string>

#include "SkillsFixture.h"
#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "screens/heroes/UI_UnitStatData.h"
#include "screens/heroes/UnitSpSkill.h"
#include "test_support/PopupRecord.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"

namespace {

// Tests the special skill slots by opening the skills tab for a prepared hero, clicking its
// controls and feeding server replies. A draw goes from a slot's button to a question, a request
// and a reply whose SvSpcLst holds the proposed skill; that reply makes the tab request the commit
// popup. The popup request is only recorded, so OpenCommit() builds the popup from it and the test
// then clicks retry, keep or commit. SpcLst holds the current skills and SvSpcLst the proposals,
// one entry per slot, with 0 for none.
class SpSkills : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        TextData::GlovalText.set(47, "Locked");
        // The flag is static and lowers the price when a popup opens, so one left over from
        // another test would turn 1000 into 900.
        UnitSpSkillComitPopup::RetryFlag = false;
    }
    // The commit popup of the last recorded request, built and initialised as the manager would.
    UnitSpSkillComitPopup* OpenCommit() {
        // Returns null when no commit popup was requested or the request has no data. Opening also
        // uses up RetryFlag, so call this once for each request; a second call on the same one
        // would show the full price.
        const PopUpManager::Request* r = LastPopup(PopUpUI::UnitSpSkillComitPopup);
        if (!r || !r->data) return nullptr;
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitSpSkillComitPopup));
        auto* pop = o ? o->GetComponent<UnitSpSkillComitPopup>() : nullptr;
        if (!pop) return nullptr;
        // Must be in front of the tab, otherwise the simulated clicks would land on the screen
        // behind it.
        InFrontOfScreens(o, -2510.f);  // where the manager shows its popups
        pop->initPopUp(*r->data);
        Frames(10);  // the opening scale settles before the player taps it
        return pop;
    }
    static bool Seen(const eng::Object* o) { return o && o->activeInHierarchy(); }
};

}  // namespace

TEST_F(SpSkills, SlotsOpenByHeroLevelAndARebornHeroKeepsItsSkillUnderTheCover) {
    struct Case {
        int level;
        std::string extra;
        int openSlots;  // slots 0 .. openSlots-1 open
    };
    // The cases sit on the thresholds: level 34 opens nothing, 35 opens slot 0 and 55 opens slot 1
    // as well.
    const Case cases[] = {{34, "", 0}, {35, "", 1}, {55, "", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UI_UnitSkill* tab = Tab(Hero(c.level));
        ASSERT_NE(tab, nullptr);
        for (int k = 0; k < 5; ++k) {
            UnitSpSkillListItem* item = tab->m_spSkillListItem[size_t(k)].get();
            ASSERT_NE(item, nullptr);
            const bool open = k < c.openSlots;
            EXPECT_EQ(Seen(item->m_openObj.get()), open) << k;
            EXPECT_EQ(Seen(item->m_lockMaskObj.get()), !open) << k;
            EXPECT_EQ(item->m_closeText->text(), open ? "" : "Locked") << k;
        }
        // Each case needs a new screen; the frame after the release lets the old one go before the
        // next tab is opened.
        UIManager::instance().release_AllUI();
        Frames(1);
    }
    // Reborn, level 40, a skill still in slot 1 (opens at 55).
    UI_UnitSkill* tab = Tab(Hero(40, "[1, 1, 1, 1]", R"("ReinCnt": 1, "SpcLst": [0, 50003, 0, 0, 0])"));
    ASSERT_NE(tab, nullptr);
    UnitSpSkillListItem* kept = tab->m_spSkillListItem[1].get();
    EXPECT_TRUE(Seen(kept->m_openObj.get()));
    EXPECT_TRUE(Seen(kept->m_lockMaskObj.get()));
    EXPECT_EQ(kept->m_closeText->text(), "");
    EXPECT_FALSE(Seen(kept->m_CommandBtn->object()));
    EXPECT_EQ(kept->m_skillName->text(), "Talent 3");
    // Slot 2 of the same hero holds nothing: plain locked.
    EXPECT_EQ(tab->m_spSkillListItem[2]->m_closeText->text(), "Locked");
}

// RandKind tells the server what is asked: 1 for a draw, 2 for a retry, 0 for keeping the current
// skill. One request type carries the draw, and the prices are sent as text with one decimal.
TEST_F(SpSkills, ADrawThenRetryThenKeepSendTheirKindsAndPrices) {
    UI_UnitSkill* tab = Tab(Hero(56, "[1, 1, 1, 1]", R"("SpcLst": [50001, 0, 0, 0, 0])"));
    ASSERT_NE(tab, nullptr);
    UnitSpSkillListItem* slot0 = tab->m_spSkillListItem[0].get();
    Click(slot0->m_CommandBtn);
    PopupRecord::Current().answer(LastIndexOf(PopUpUI::NormalPop), PopResult::Yes);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonRdSpcIdx);
    // Slots are counted from 1 in requests and from 0 in the code, so slot 0 is sent as "1".
    EXPECT_EQ(Member(net.requests()[0], "SpcSkIdx"), "1");
    EXPECT_EQ(Member(net.requests()[0], "RandKind"), "1");
    EXPECT_EQ(Member(net.requests()[0], "Price"), "1000.0");
    // The reply proposes 50004 without touching the current 50001; that non-zero entry is what
    // brings up the commit popup.
    net.deliverNext(Reply(R"({"GoBell": 4000, "SvSpcLst": [50004, 0, 0, 0, 0]})"));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 4000);
    ASSERT_EQ(PopupsOf(PopUpUI::UnitSpSkillComitPopup), 1);

    // After a draw from this screen the popup offers the retry at 90 %, without the hero icon.
    UnitSpSkillComitPopup* pop = OpenCommit();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Price, 900);
    EXPECT_EQ(pop->PriceText->text(), "900");
    EXPECT_TRUE(Seen(pop->SaleObject.get()));
    EXPECT_EQ(pop->m_unitIcon.get(), nullptr);
    EXPECT_FALSE(UnitSpSkillComitPopup::RetryFlag);  // consumed
    // Icon 0 is the current skill and icon 1 the proposed one.
    EXPECT_EQ(pop->SkillIcon[0]->m_Data->idx, 50001);
    EXPECT_EQ(pop->SkillIcon[1]->m_Data->idx, 50004);
    Click(pop->RetryBtn);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(Member(net.requests()[1], "RandKind"), "2");
    EXPECT_EQ(Member(net.requests()[1], "Price"), "900.0");
    // 4000 - 900 = 3100. The new proposal asks for a second popup, which makes the total 2.
    net.deliverNext(Reply(R"({"GoBell": 3100, "SvSpcLst": [50005, 0, 0, 0, 0]})"));
    ASSERT_EQ(PopupsOf(PopUpUI::UnitSpSkillComitPopup), 2);

    pop = OpenCommit();
    ASSERT_NE(pop, nullptr);
    // The reduction is taken from the base price each time and does not add up: a second retry
    // costs 900 again, not 810.
    EXPECT_EQ(pop->Price, 900);
    Click(pop->CancleBtn);
    ASSERT_EQ(net.requests().size(), 3u);
    EXPECT_EQ(Member(net.requests()[2], "RandKind"), "0");
    // Keeping is free but is still sent, because the server holds the proposal until it is told to
    // drop it.
    EXPECT_EQ(Member(net.requests()[2], "Price"), "0.0");
    // The keep reply drops the proposal: no popup again, the current skill stays.
    net.deliverNext(Reply(R"({"GoBell": 3100, "SvSpcLst": [0, 0, 0, 0, 0]})"));
    EXPECT_EQ(PopupsOf(PopUpUI::UnitSpSkillComitPopup), 2);
    EXPECT_EQ(GameData::SelectedUnit->spSkillIdx()[0], 50001);
}

TEST_F(SpSkills, ACommitAppliesTheListAndRecomputesTheHero) {
    // The hero arrives with a proposal for slot 1 and no current skill there, so opening the tab
    // is enough to request the popup and no draw is needed.
    UnitData* hero = Hero(56, "[1, 1, 1, 1]", R"("SvSpcLst": [0, 50005, 0, 0, 0])");
    UI_UnitSkill* tab = Tab(hero);
    ASSERT_NE(tab, nullptr);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    ASSERT_NE(screen, nullptr);
    UnitSpSkillComitPopup* pop = OpenCommit();
    ASSERT_NE(pop, nullptr);
    // An empty current slot: no keep, the commit button centred.
    EXPECT_FALSE(Seen(pop->CancleBtn->object()));
    EXPECT_EQ(pop->ComitBtn->transform().localPosition().x, 0.f);
    // Power and its displayed text are read before the click, since the reply changes both and the
    // checks compare against the old values.
    const int32_t power = hero->power();
    auto* stats = dynamic_cast<UI_UnitStatData*>(screen->m_aTab[0]);
    ASSERT_NE(stats, nullptr);
    const std::string shownPower = stats->m_UnitPower->text();
    Click(pop->ComitBtn);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonCmtSpcIdx);
    // Slot index 1 goes out as "2".
    EXPECT_EQ(Member(net.requests()[0], "SpcSkIdx"), "2");
    // One reply fills the slot and clears the proposal; if the proposal stayed, the tab would have
    // reason to ask again.
    net.deliverNext(Reply(R"({"SpcLst": [0, 50005, 0, 0, 0], "SvSpcLst": [0, 0, 0, 0, 0]})"));
    EXPECT_EQ(hero->spSkillIdx()[1], 50005);
    EXPECT_EQ(hero->SvSpSkillIdx()[1], 0);
    EXPECT_EQ(hero->power(), power + 500);  // the special skill's battle-power bonus
    EXPECT_NE(stats->m_UnitPower->text(), shownPower);  // the host's stats redrawn
    EXPECT_EQ(tab->m_spSkillListItem[1]->m_skillName->text(), "Talent 5");
    EXPECT_EQ(pop->m_pPopupData, std::nullopt);  // answered and closed
}

TEST_F(SpSkills, APendingProposalReopensThePopupOnceForTheHeroAtFullPrice) {
    UI_UnitSkill* tab = Tab(Hero(56, "[1, 1, 1, 1]", R"("SpcLst": [50002, 0, 0, 0, 0], "SvSpcLst": [0, 50004, 0, 0, 0])"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(PopupsOf(PopUpUI::UnitSpSkillComitPopup), 1);
    UnitSpSkillComitPopup* pop = OpenCommit();
    ASSERT_NE(pop, nullptr);
    // The popup keeps the slot index counted from 0, unlike the request field.
    EXPECT_EQ(pop->m_nSpcSkIdx, 1);
    // No draw from this screen came before, so RetryFlag is not set and the retry costs the full
    // 1000, without the sale mark.
    EXPECT_EQ(pop->Price, 1000);
    EXPECT_FALSE(Seen(pop->SaleObject.get()));
    EXPECT_NE(pop->m_unitIcon.get(), nullptr);
    // The same hero again (the panel turned on): nothing reopens.
    Click(tab->m_ShowSpSkillBtn);
    Click(tab->m_ShowSpSkillBtn);
    tab->Refresh();
    EXPECT_EQ(PopupsOf(PopUpUI::UnitSpSkillComitPopup), 1);
    // The back key leaves the popup open and asks for nothing.
    pop->TouchBackButton();
    // The data still being held shows that the popup was not answered: a proposal has to be
    // settled by one of the buttons.
    EXPECT_TRUE(pop->m_pPopupData.has_value());
    EXPECT_TRUE(net.requests().empty());
}

TEST_F(SpSkills, TheToggleSwapsThePanelForTheModelAndOutlivesTheScreen) {
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    ASSERT_TRUE(GameData::bShowSpSkill);
    EXPECT_TRUE(Seen(tab->m_SpSkillObj.get()));
    // The panel and the hero model share the space, so exactly one of the two is shown.
    EXPECT_FALSE(screen->m_pUnitMainObj->activeSelf());
    Click(tab->m_ShowSpSkillBtn);
    EXPECT_FALSE(GameData::bShowSpSkill);
    EXPECT_FALSE(Seen(tab->m_SpSkillObj.get()));
    EXPECT_TRUE(screen->m_pUnitMainObj->activeSelf());
    // Everything on screen is released here, so the choice can survive only in
    // GameData::bShowSpSkill. The new tab must read it when it sets up the toggle.
    UIManager::instance().release_AllUI();
    Frames(1);
    tab = Tab(GameData::SelectedUnit ? GameData::SelectedUnit : Hero(56));
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->m_ShowSpSkillBtn->isOn());
    EXPECT_FALSE(Seen(tab->m_SpSkillObj.get()));
}

TEST_F(SpSkills, TheBookListsTheSpecialSkillsInStoredOrder) {
    UI_UnitSkill* tab = Tab(Hero(56));
    ASSERT_NE(tab, nullptr);
    Click(tab->m_spSkillInfoBtn);
    ASSERT_EQ(PopupsOf(PopUpUI::UnitSpSkillBookPopup), 1);
    eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitSpSkillBookPopup));
    auto* book = o->GetComponent<UnitSpSkillBookPopup>();
    ASSERT_NE(book, nullptr);
    // The book needs no popup data; it fills its list from the skill table.
    book->initPopUp(std::nullopt);
    // Table 46's rows as stored: the five talents, then the status stage's seven.
    const std::vector<int32_t> stored = {50001, 50002, 50003, 50004, 50005, 50011, 50012,
                                         50013, 50014, 50015, 50016, 50017};
    ASSERT_EQ(book->m_SkillList.size(), stored.size());
    for (size_t n = 0; n < stored.size(); ++n) {
        UnitSpSkillBookListItem* row = book->m_SkillList[n].get();
        EXPECT_EQ(row->m_Data->idx, stored[n]);
        // Rows go down from 160 in steps of 155, so the twelfth lies at 160 - 11 * 155 = -1545.
        EXPECT_EQ(row->transform().localPosition().y, 160.f - 155.f * float(n));
    }
    // 12 rows * 155 = 1860; a smaller height would leave the last rows out of reach when
    // scrolling.
    EXPECT_EQ(book->m_scrollList->contentHeight, float(stored.size()) * 155.f);
}

TEST_F(SpSkills, TheSaleMarkNeedsAHalfPriceEntryAndTheOwnHeroAndAnUnknownSkillShowsEmpty) {
    // The same number 47 is used in two text tables: here it is the name of an empty slot, while
    // in GlovalText it is the locked label.
    TextData::UnitUIText.set(47, "Empty");
    const auto saved = DefineClass::SPC_SK_RAND_SALE_PER;
    // Entries are keyed by slot index from 0 and give the percentage: slot 0 at 50 costs 500
    // instead of 1000. Slot 1 at 70 has an entry too, yet shows no mark.
    DefineClass::SPC_SK_RAND_SALE_PER = {{0, 50}, {1, 70}};
    UI_UnitSkill* tab = Tab(Hero(56, "[1, 1, 1, 1]", R"("SpcLst": [99999, 0, 0, 0, 0])"));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Seen(tab->m_spSkillListItem[0]->m_SaleIcon.get()));
    EXPECT_FALSE(Seen(tab->m_spSkillListItem[1]->m_SaleIcon.get()));  // a sale, but not of 50
    EXPECT_EQ(tab->m_spSkillListItem[0]->m_privceText->text(), "500");
    // A skill id the tables do not know: the empty slot's name and icon.
    EXPECT_EQ(tab->m_spSkillListItem[0]->m_skillName->text(), "Empty");
    EXPECT_TRUE(Seen(tab->m_spSkillListItem[0]->m_closeSkillIcon.get()));
    // When the hero shown is not the player's own there is nothing to buy, so the mark goes
    // although the sale table is unchanged.
    GameData::bMyUnitFlg = false;
    tab->Refresh();
    EXPECT_FALSE(Seen(tab->m_spSkillListItem[0]->m_SaleIcon.get()));
    // This flag and the sale table are static, so both are set back for the tests that follow.
    GameData::bMyUnitFlg = true;
    DefineClass::SPC_SK_RAND_SALE_PER = saved;
}
