// The equipment window opened from the hero main screen's slot: the main panel's toggles, the
// chain and its back button, the recipe slots and counts, the where-to-get rows, and combining
// with its reply, effect and success popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "screens/items/EquipmentFixture.h"
#include "screens/items/Navigation_Obj.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Sprite.h"

namespace {

using W = Equipment_InfoWindow;

// A lone toggle is centred at x 0, and when both show, combine moves to -80 to make room for
// forge. Slot 1 has no forge toggle and slot 2 no combine toggle.
TEST_F(EquipWindow, TheTogglesFollowTheGrade) {
    struct Case {
        int slot;
        bool combine;
        float combineX;
        bool forge;
    };
    // Slot 0 grade 2, slot 1 Normal, slot 2 grade 6.
    for (const Case& c : {Case{0, true, -80.f, true}, Case{1, true, 0.f, false}, Case{2, false, 0.f, true}}) {
        SCOPED_TRACE(c.slot);
        W* w = OpenSlot(Hero(), c.slot);
        ASSERT_NE(w, nullptr);
        // Compares addresses: the window works on the hero's own piece and not on a copy, so later
        // changes to it reach the hero.
        EXPECT_EQ(w->m_EquipData, &*GameData::SelectedUnit->equipmentArr()[size_t(c.slot)]);
        EXPECT_EQ(On(w->m_Btn_MainSubMenu), c.combine);
        EXPECT_EQ(On(w->m_Btn_ForgeBtn), c.forge);
        // Checked only when the toggle shows; the position in the slot 2 case has no meaning.
        if (c.combine) { EXPECT_EQ(w->m_Btn_MainSubMenu->object()->transform().localPosition().x, c.combineX); }
        w->OutEvent();
        Frames(1);
        EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::Unit_Main);
        UIManager::instance().release_UI();
    }
    // A grade-2 piece whose next row is gone: no combine toggle, and the side panel refuses.
    TableDataManager::instance().Dic_EquipmentTable.find(2)->nextTableID = 0;
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(On(w->m_Btn_MainSubMenu));
    // Called directly, because the toggle that would normally lead here is hidden. The refusal has
    // to hold inside the method too, with a toast and the panel left closed.
    w->set_SubWindow();
    EXPECT_EQ(LastToast(), "U23:U7:U5");
    EXPECT_FALSE(w->m_bToggle);
}

// The name carries the reinforce level in brackets, and the first option shows its base number
// with the bonus nested in green.
TEST_F(EquipWindow, TheMainPanelNamesTheReinforceLevelAndItsBonus) {
    // Slot 0 at reinforce 3: bits 0 to 7.
    W* w = OpenSlot(Hero(56, kGrades, 3), 0);
    ASSERT_NE(w, nullptr);
    const EquipmentData& e = *w->m_EquipData;
    EXPECT_EQ(Text(w->m_EquipNameText), "Sword +2 (+3)");
    // Without a bonus above zero the green part would not be put to the test.
    ASSERT_GT(e.get_RefOptionNum(0), 0.f);
    EXPECT_EQ(Text(w->m_aOptionValue[0]),
              CsFormat(TextData::StatInfoText[37], {e.get_OptionNum(0), TextData::Green(CsFormat(TextData::StatInfoText[38], {e.get_RefOptionNum(0)}))}));
    // Options without a stat or a value leave their labels empty.
    int filled = 0;
    for (const auto& label : w->m_aOptionName) filled += !Text(label).empty();
    int expected = 0;
    // An option counts only if it has both a stat type and a number other than zero, the two
    // conditions for a filled label.
    for (int j = 0; j < e.get_OptionLength(); ++j) expected += e.get_OptionStatType(j) != StatType::None && e.get_OptionNum(j) != 0.f;
    EXPECT_EQ(filled, expected);
    // Makes sure at least one label is left empty, so the count above also covers the blank case.
    EXPECT_LT(filled, W::kOptionLabels);
}

// The chain is the path of entries from the piece down to the material being looked at. It holds
// five at most, and tapping an entry shortens it to end there.
TEST_F(EquipWindow, TheChainStopsAtFiveAndEachTapCutsWhatFollows) {
    // A crystal whose recipe is itself: each tap on its recipe icon appends it again.
    MatRow(R"([1027, 1027, 1, 0, 0, 0, 0, "Crystal 3"])");
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    ASSERT_TRUE(w->m_bToggle);
    ASSERT_EQ(w->chain().size(), 1u);
    // The sword is entry 0, so four taps fill the chain to five and the last two must change
    // nothing. The crystal is searched for on each turn because a tap changes the recipe panel, so
    // an icon from the turn before can't be relied on.
    for (int i = 0; i < 6; ++i) {
        Equipment_IconObj* crystal = nullptr;
        for (const eng::Ref<Equipment_IconObj>& r : w->recipeIcons())
            if (r->EquipMatData() && r->EquipMatData()->tableID == 1027) crystal = r.get();
        ASSERT_NE(crystal, nullptr) << i;
        Tap(crystal);
    }
    ASSERT_EQ(w->chain().size(), 5u);
    EXPECT_EQ(w->m_nListIndex, 5);
    // Entries are 85 apart from -146 on: -146, -61, 24, 109 and 194.
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(w->chain()[k]->object()->transform().localPosition().x, 85.f * float(k) - 146.f) << k;
    // A tap on entry 1 drops entries 2 to 4 and focuses it.
    Tap(w->chain()[1]);
    EXPECT_EQ(w->chain().size(), 2u);
    EXPECT_EQ(w->m_CurrentEquipData.get(), w->chain()[1].get());
    // With two entries the sum is 170 - 146 - 84.5 = -60.5, which puts the focus half a unit from
    // entry 1 at -61.
    EXPECT_EQ(w->m_Focus->transform().localPosition().x, 85.f * 2 - 146.f - 84.5f);
}

// One ingredient takes the middle slot, two take the outer slots and three take them all, which
// keeps the recipe symmetrical.
TEST_F(EquipWindow, RecipeSlotsFollowThePairCount) {
    struct Case {
        const char* row;
        std::vector<int> slots;
    };
    // After its own id, a row holds up to three pairs of material id and count, and a pair of
    // zeros is unused. The second row, for example, asks for material 3 once and material 51
    // twice.
    for (const Case& c : {Case{R"([1027, 3, 1, 0, 0, 0, 0, "C"])", {1}}, Case{R"([1027, 3, 1, 51, 2, 0, 0, "C"])", {0, 2}},
                          Case{R"([1027, 3, 1, 51, 2, 83, 2, "C"])", {0, 1, 2}}}) {
        SCOPED_TRACE(c.row);
        MatRow(c.row);
        W* w = OpenSlot(Hero(), 0);
        ASSERT_NE(w, nullptr);
        Tap(w->m_Btn_MainSubMenu);
        Equipment_IconObj* crystal = nullptr;
        for (const eng::Ref<Equipment_IconObj>& r : w->recipeIcons())
            if (r->EquipMatData()->tableID == 1027) crystal = r.get();
        Tap(crystal);
        // The second entry is the crystal, so the slots checked below belong to its recipe and not
        // to the sword's.
        ASSERT_EQ(w->chain().size(), 2u);
        std::vector<int> shown;
        // Gathers the visible slot backgrounds in rising order, so the comparison also fails on a
        // slot too many.
        for (int s = 0; s < 3; ++s)
            if (On(w->m_aComEquipBack[size_t(s)])) shown.push_back(s);
        EXPECT_EQ(shown, c.slots);
        ASSERT_EQ(w->recipeIcons().size(), c.slots.size());
        // Icons are stored without gaps while slots may have them: with two ingredients, icon 1
        // belongs at slot 2.
        for (size_t r = 0; r < c.slots.size(); ++r) {
            const eng::Vector3 at = w->recipeIcons()[r]->object()->transform().localPosition();
            EXPECT_EQ(at.x, w->Com_Position[size_t(c.slots[r])].x) << r;
            EXPECT_EQ(at.y, w->Com_Position[size_t(c.slots[r])].y) << r;
        }
        // A material's caption offers making it.
        EXPECT_EQ(w->m_Sp_Combine->spriteName(), "ButtonText_74");
        // Each case closes its window and drops the screen beneath, so the next one opens with the
        // newly written row.
        w->OutEvent();
        Frames(1);
        UIManager::instance().release_UI();
    }
}

// Tests both sides of the limit: 2 of 3 held is red, exactly 3 of 3 is not.
TEST_F(EquipWindow, HeldCountsBelowTheNeedShowInRed) {
    // "Sword +3" wants 3 x3 and 1027 x1: two slots, 0 and 2.
    for (auto [held, red] : std::vector<std::pair<int, bool>>{{2, true}, {3, false}}) {
        SCOPED_TRACE(held);
        HoldSwordMats(held, 1);
        W* w = OpenSlot(Hero(), 0);
        ASSERT_NE(w, nullptr);
        Tap(w->m_Btn_MainSubMenu);
        const std::string n = std::to_string(held);
        // The colour wraps the held number alone; the slash and the needed count stay plain.
        EXPECT_EQ(Text(w->m_aUnderItem[0]), (red ? TextData::UI_Red(n) : n) + " / 3");
        EXPECT_EQ(Text(w->m_aUnderItem[2]), "1 / 1");
        // For a piece of equipment the caption differs from the one a material gets.
        EXPECT_EQ(w->m_Sp_Combine->spriteName(), "ButtonText_75");
        w->OutEvent();
        Frames(1);
        UIManager::instance().release_UI();
    }
}

// A material that can't be made and has no stages switches the side panel from combining to
// navigation, with one equipment dungeon row.
TEST_F(EquipWindow, AMaterialWithoutRecipeOrStagesOffersTheEquipmentDungeon) {
    const EquipmentMatTableData* fragment = TableDataManager::instance().get_EquipmentMatTableData(51);
    // The test rests on these table values. If material 51 gained a recipe or a stage, it would
    // stop here instead of failing further down for a less obvious reason.
    ASSERT_TRUE(fragment && !fragment->bMake && fragment->dropStageList.empty());
    MatRow(R"([1027, 51, 1, 0, 0, 0, 0, "C"])");
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->recipeIcons().back());  // the crystal
    Tap(w->recipeIcons().front());  // its fragment
    // Sword, crystal and fragment: the two taps each add one entry.
    ASSERT_EQ(w->chain().size(), 3u);
    EXPECT_FALSE(On(w->m_Sub_Combine));
    EXPECT_TRUE(On(w->m_Sub_Navigation));
    ASSERT_EQ(w->naviRows().size(), 1u);
    EXPECT_EQ(w->naviRows()[0]->dungeonType(), DungeonType::Equip);
    EXPECT_EQ(w->naviRows()[0]->object()->transform().localPosition().y, 46.f);
}

// Back removes the last entry while there is more than one. On the first entry it closes the side
// panel but leaves the window open.
TEST_F(EquipWindow, BackStepsOneEntryThenClosesThePanel) {
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->recipeIcons().back());  // crystal 1027
    ASSERT_EQ(w->chain().size(), 2u);
    Tap(w->m_Btn_Back);
    ASSERT_EQ(w->chain().size(), 1u);
    EXPECT_EQ(w->m_CurrentEquipData.get(), w->chain()[0].get());
    EXPECT_TRUE(On(w->m_Sub_Combine));
    // The two icons are the sword's ingredients again, so the step back also rebuilt the recipe
    // for the entry now in focus.
    EXPECT_EQ(w->recipeIcons().size(), 2u);
    Tap(w->m_Btn_Back);
    EXPECT_FALSE(w->m_bToggle);
    EXPECT_TRUE(w->chain().empty());
    EXPECT_EQ(UIManager::instance().NowUiBase(), w);
}

// Opening either side panel closes the other. Closing the combine panel also empties the chain, so
// no old path is left for the next opening.
TEST_F(EquipWindow, OnlyOneSidePanelIsOpen) {
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    ASSERT_TRUE(w->m_bToggle);
    Tap(w->m_Btn_ForgeBtn);
    EXPECT_FALSE(w->m_bToggle);
    EXPECT_TRUE(w->m_bForgeToggle);
    EXPECT_FALSE(w->m_SubWindow->activeSelf());
    EXPECT_TRUE(w->chain().empty());
    Tap(w->m_Btn_MainSubMenu);
    EXPECT_TRUE(w->m_bToggle);
    EXPECT_FALSE(w->m_bForgeToggle);
    EXPECT_FALSE(w->m_forgeObj->activeSelf());
}

// ---------------------------------------------------------------- combining

TEST_F(EquipWindow, CombineSendsOneRequestForTheSlotOfTheType) {
    HoldSwordMats();
    // Slot 0 and slot 3 hold different equipment types, which shows that the slot sent follows the
    // piece.
    for (int slot : {0, 3}) {
        SCOPED_TRACE(slot);
        if (slot == 3) UserMain::instance().set_UpdateEquipmentMat(50, 2);  // "Gloves +2" wants 50 x2
        // Drops the request of the turn before, so that the count of one below applies to this
        // slot alone.
        net.clear();
        W* w = OpenSlot(Hero(), slot);
        ASSERT_NE(w, nullptr);
        Tap(w->m_Btn_MainSubMenu);
        Tap(w->m_Btn_Combine);
        ASSERT_EQ(Requests(NetRequest::EquiUp), 1);
        const auto& r = net.requests().back();
        EXPECT_EQ(Payload(r, "MonIdx"), "13");
        // The slot sent is derived from the piece's equipment type plus one, not from its index in
        // the hero's array.
        EXPECT_EQ(Payload(r, "EquiSlotIdx"), std::to_string(int(w->m_EquipData->table()->equipmentType) + 1));
        EXPECT_EQ(Payload(r, "Tuto"), "false");
        w->OutEvent();
        Frames(1);
        UIManager::instance().release_UI();
    }
}

// Each part breaks a single condition and leaves the others met, so the answer seen can come only
// from that check.
TEST_F(EquipWindow, CombineRefusesBelowTheLevelShortGoldAndMissingMaterials) {
    // Level 10 against "Sword +3"'s 11: the warning replaces the button and is the toast.
    HoldSwordMats();
    W* w = OpenSlot(Hero(10), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    EXPECT_FALSE(On(w->m_Btn_Combine));
    EXPECT_TRUE(On(w->m_AlertText));
    // The button is hidden below the level, so the method is called directly to show that it
    // refuses by itself as well.
    w->Combine();
    EXPECT_EQ(LastToast(), Text(w->m_AlertText));
    EXPECT_NE(LastToast().find("11"), std::string::npos);
    EXPECT_EQ(Requests(NetRequest::EquiUp), 0);
    w->OutEvent();
    Frames(1);
    UIManager::instance().release_UI();
    // Short gold: the point-buy popup, no request.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 10);
    // The sword materials are still held, because the refusal above sent nothing. Gold is thus the
    // only thing short.
    w = OpenSlot(Hero(), 0);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->m_Btn_Combine);
    EXPECT_EQ(PopUpManager::instance().buyMoneyType(), MoneyType::Gold);
    EXPECT_EQ(Requests(NetRequest::EquiUp), 0);
    // Materials missing and not makeable: the toast, no request.
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 1000000);
    // The counts drop while the window is open, so Combine has to look at what is held at the
    // moment of the tap and not at what it drew earlier.
    HoldSwordMats(0, 0);
    Tap(w->m_Btn_Combine);
    EXPECT_EQ(LastToast(), "U20:U16");
    EXPECT_EQ(Requests(NetRequest::EquiUp), 0);
}

// Combining takes effect in two steps. The reply updates the totals and the reinforce level, and
// the piece keeps its old table row until the success popup is answered, so the popup can still
// compare old and new.
TEST_F(EquipWindow, TheReplyResetsTheLevelAtOnceAndSwitchesTheRowWhenThePopupIsAnswered) {
    // A popup stack that shows its popups, so the success popup is the one the window opens.
    eng::Object::Create("PopUpManager")->AddComponent<PopUpManager>();
    HoldSwordMats();
    // The starting count of 2 matters: the reply names a total of 5, and the reward is the
    // difference.
    UserMain::instance().set_UpdateEtcItem(17, 2);
    W* w = OpenSlot(Hero(56, kGrades, 4), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->m_Btn_Combine);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(
        R"({"ResultCode": 0, "UpMtrLst": [{"UpMtrIdx": 3, "UpMtrCnt": 0}, {"UpMtrIdx": 1027, "UpMtrCnt": 0}],
            "Gold": 997000, "EtcItLst": {"17": 5}})")));
    EquipmentData* equip = w->m_EquipData;
    // The reinforce level was 4 and is reset as soon as the reply arrives, ahead of the row
    // change.
    EXPECT_EQ(equip->equipUpgradeNum(), 0);
    EXPECT_EQ(equip->tableID(), 2);  // still the old row
    EXPECT_EQ(UserMain::instance().get_EquipmentMatCount(3), 0);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 997000);
    EXPECT_EQ(UserMain::instance().get_EtcItemCount(17), 5);
    ASSERT_EQ(PopUpManager::instance().rewardItemList().size(), 1u);
    // The reply gives totals, not gains: 5 held now less 2 held before makes a reward of 3.
    EXPECT_EQ(PopUpManager::instance().rewardItemList()[0].itemCount(), 3);
    // The effect holds every input back.
    EXPECT_TRUE(w->showEffect());
    EXPECT_FALSE(w->Check_BackKeyEvent());
    // A tap where each button shows (the ones it hides are out of reach) reaches nothing.
    for (auto* t : {&w->m_Btn_SubOut, &w->m_Btn_ForgeBtn, &w->m_Btn_Back, &w->m_Btn_Out, &w->m_Mask, &w->m_Btn_Combine}) {
        ASSERT_TRUE(*t);
        // Frames are stepped after a tap that lands, so a delayed reaction would also show up in
        // the checks below.
        if (TapWhereShown(ObjectOf(*t))) Frames(2);
    }
    EXPECT_TRUE(w->m_bToggle);
    EXPECT_FALSE(w->m_bForgeToggle);
    EXPECT_EQ(w->chain().size(), 1u);
    EXPECT_EQ(Requests(NetRequest::EquiUp), 1);
    EXPECT_EQ(UIManager::instance().NowUiBase(), w);
    int successPops = 0;
    for (const auto& r : PopupRecord::Current().requests()) successPops += r.popup == PopUpUI::UpgradeSuccessPop;
    // The popup has to wait for the effect to end, so none may have been asked for yet.
    EXPECT_EQ(successPops, 0);
    Frames(40);  // the punch ends after 1 s
    EXPECT_FALSE(w->showEffect());
    ASSERT_NE(LastPopup(), nullptr);
    ASSERT_EQ(LastPopup()->popup, PopUpUI::UpgradeSuccessPop);
    // The popup shows both rows meanwhile: old "Sword +2" before, "Sword +3" after, table values.
    auto* pop = dynamic_cast<UpgradeSuccessPopControl*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Text(pop->m_EquipName), "Sword +3");
    const EquipmentTableData* oldRow = TableDataManager::instance().get_EquipmentTableData(2);
    const EquipmentTableData* newRow = TableDataManager::instance().get_EquipmentTableData(3);
    // Both values come straight from the table rows, without the reinforce bonus the piece had
    // before.
    EXPECT_EQ(Text(pop->m_aBeforeValue[0]), CsFormat("{0}", {oldRow->aOption[0].statNum}));
    EXPECT_EQ(Text(pop->m_aAfterValue[0]), CsFormat("{0}", {newRow->aOption[0].statNum}));
    EXPECT_TRUE(On(pop->m_aOption[1]));
    EXPECT_FALSE(On(pop->m_aOption[2]));
    EXPECT_NE(TutoManager::instance().FindBtn(UpgradeSuccessPopControl::kTutoOk), nullptr);
    // The reward popup comes after the success popup is answered, so the two never stand on top of
    // each other here.
    EXPECT_EQ(PopupsOf(PopUpUI::RewardPopUp), 0);
    AnswerLast(PopUpUI::UpgradeSuccessPop, PopResult::OK);
    Frames(1);
    EXPECT_EQ(PopupsOf(PopUpUI::RewardPopUp), 1);
    // The piece is read through the selected hero from here on, because answering the popup closes
    // the window and w must not be used any more.
    EXPECT_EQ(GameData::SelectedUnit->equipmentArr()[0]->tableID(), 3);
    EXPECT_EQ(GameData::SelectedUnit->equipmentArr()[0]->equipUpgradeNum(), 0);
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::Equipment_InfoWindow), nullptr);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::Unit_Main);
    const auto& checks = TutoManager::instance().startChecks();
    EXPECT_NE(std::find(checks.begin(), checks.end(), "Set_EquiRefTutoStartCheck"), checks.end());
}

// With no gold at all the request still goes out, and the gain of item 17 from 2 to 5 raises no
// reward popup. The piece changes to row 3 as usual.
TEST_F(EquipWindow, InATutorialThereIsNoGoldCheckAndNoRewardPopup) {
    HoldSwordMats();
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 0);
    UserMain::instance().set_UpdateEtcItem(17, 2);
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    StartFixtureTutorial();
    ASSERT_TRUE(TutoManager::instance().IsPlay());
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->m_Btn_Combine);
    ASSERT_EQ(Requests(NetRequest::EquiUp), 1);
    EXPECT_EQ(Payload(net.requests().back(), "Tuto"), "true");
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0, "UpMtrLst": [], "Gold": 0, "EtcItLst": {"17": 5}})")));
    Frames(40);
    AnswerLast(PopUpUI::UpgradeSuccessPop, PopResult::OK);
    Frames(1);
    EXPECT_EQ(PopupsOf(PopUpUI::RewardPopUp), 0);
    EXPECT_EQ(GameData::SelectedUnit->equipmentArr()[0]->tableID(), 3);
}

// A refused request leaves level, materials and effect as they were. A successful reply with
// fields left out still counts as a success and only skips the totals it doesn't name.
TEST_F(EquipWindow, AFailedOrIncompleteReplyKeepsWhatItDoesNotName) {
    HoldSwordMats();
    W* w = OpenSlot(Hero(56, kGrades, 4), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->m_Btn_Combine);
    // A result code: the request client answers it; the window changes nothing.
    ASSERT_TRUE(net.failNext(JsonValue::parse(R"({"ResultCode": 7})")));
    // Gives an effect and its popup enough time to appear, so that their absence below means
    // something.
    Frames(40);
    EXPECT_EQ(w->m_EquipData->equipUpgradeNum(), 4);
    EXPECT_EQ(UserMain::instance().get_EquipmentMatCount(3), 3);
    EXPECT_FALSE(w->showEffect());
    EXPECT_EQ(PopupsOf(PopUpUI::UpgradeSuccessPop), 0);
    // A reply without "Gold", "UpMtrLst" and "EtcItLst" keeps those totals.
    Tap(w->m_Btn_Combine);
    ASSERT_TRUE(net.deliverNext(JsonValue::parse(R"({"ResultCode": 0})")));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 1000000);
    EXPECT_EQ(UserMain::instance().get_EquipmentMatCount(3), 3);
    EXPECT_TRUE(PopUpManager::instance().rewardItemList().empty());
    // The reset from 4 to 0 depends on the success of the reply alone, not on any field in it.
    EXPECT_EQ(w->m_EquipData->equipUpgradeNum(), 0);
}

// A window restored after a battle is brought in without arguments over the restored hero screen:
// it finds the piece its saved form names on the hero, rebuilds the chain and saves them again.
TEST_F(EquipWindow, ARestoredWindowShowsThePieceAndChainItSaved) {
    W* w = OpenSlot(Hero(), 0);
    ASSERT_NE(w, nullptr);
    Tap(w->m_Btn_MainSubMenu);
    Tap(w->recipeIcons().back());  // crystal 1027
    const std::string name = Text(w->m_EquipNameText);
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    // The saved list is the chain itself: the piece's table id first, then the material opened
    // from it.
    EXPECT_EQ(w->saveFormData().IndexList, (std::vector<int32_t>{2, 1027}));
    ui.release_AllUI();
    Frames(1);
    ui.load_UI();
    ui.BringIn_UI();
    Frames(1);

    // Looks at the top of the UI stack, so this also checks that the window came back in front of
    // the hero screen.
    auto* again = dynamic_cast<W*>(ui.NowUiBase());
    ASSERT_NE(again, nullptr);
    const EquipmentData* sword = &*GameData::SelectedUnit->equipmentArr()[0];
    // The saved form holds just a table id, so the window must search the hero's equipment for it.
    // Equal addresses show that it found the hero's own piece.
    EXPECT_EQ(again->m_SelectedEquip, sword);
    EXPECT_EQ(again->m_EquipData, sword);
    EXPECT_EQ(Text(again->m_EquipNameText), name);
    EXPECT_TRUE(again->m_bToggle);
    ASSERT_EQ(again->chain().size(), 2u);
    EXPECT_EQ(again->chain()[1]->EquipMatData()->tableID, 1027);
    again->Save_UI();
    EXPECT_EQ(again->saveFormData().IndexList, (std::vector<int32_t>{2, 1027}));
}

}  // namespace
