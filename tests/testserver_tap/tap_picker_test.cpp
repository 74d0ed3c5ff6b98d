// The special tap skill picker and icon, and the party combination panel, on the logged-in fixture
// account (table 37: three special tap skills; table 33: the pair of heroes 1 and 2, the trio 3, 5
// and 7): the chosen slot, the reports of a press, the two looks, a drag that is no choice, the
// panel's lines and portraits, and the party screen that embeds both.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/hud/HeroInfoObjUI.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Input.h"
#include "modes/common/PartyCombieInfo.h"
#include "modes/tap/TapEquipWindow_RH.h"
#include "modes/tap/TapManager.h"
#include "modes/tap/screens/UI_TapMain.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/UI_NormalStgEnterSetParty.h"
#include "test_support/ScreenTap.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

class TapPicker : public StageScreenE2E {
protected:
    void SetUp() override {
        StageScreenE2E::SetUp();
        LogIn();
        m_holder = eng::Object::Create("Holder");
    }
    TapEquipWindow_RH* Window(bool elite, int32_t chosen) {
        eng::Object* o = tk::Layouts::Instantiate(TapEquipWindow_RH::kLayout);
        if (!o) return nullptr;
        auto* w = o->GetComponent<TapEquipWindow_RH>();
        w->set_TapEquipWindow(elite, chosen, [this](int32_t idx) { m_reported.push_back(idx); });
        w->updateSlotListItem();
        return w;
    }
    static std::string Look(TapSlotObj_RH* slot) { return slot->m_btnBackSprite.get()->spriteName(); }
    static bool Outlined(TapSlotObj_RH* slot) { return slot->m_OutLine.get()->activeSelf(); }
    static PartyCombieInfo* Hold(eng::Ref<PartyCombieInfo>& kept, eng::Object* holder) {
        PartyCombieInfo::Hold(kept, holder);
        return kept.get();
    }
    static float IconX(PartyCombieInfo* p, int slot) { return p->m_pUnitIconObj[size_t(slot)].get()->transform().localPosition().x; }
    static bool IconShown(PartyCombieInfo* p, int slot) {
        InGameUnitIcon* icon = p->m_pUnitIconObj[size_t(slot)].get();
        return icon && icon->object()->activeSelf();
    }

    eng::Object* m_holder = nullptr;
    std::vector<int32_t> m_reported;
};

}  // namespace

TEST_F(TapPicker, TheChosenSlotFollowsTheSavedIndexAndEveryPressReportsItsTapIdx) {
    // A saved index no row has: the first slot is the chosen one.
    TapEquipWindow_RH* w = Window(false, 9);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_TapSlotObjList.size(), 3u);
    EXPECT_EQ(w->m_nSelectSlotIndex, 0);
    auto slot = [w](size_t k) { return w->m_TapSlotObjList[k].get(); };
    EXPECT_EQ(Look(slot(0)), "CommonButton_eOn");
    EXPECT_TRUE(Outlined(slot(0)));
    EXPECT_EQ(Look(slot(1)), "CommonButton_eOff");
    EXPECT_FALSE(Outlined(slot(1)));
    for (size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(slot(k)->transform().localPosition().y, 75.f - 75.f * float(k)) << k;

    // The chosen slot pressed still reports; the second reports its own index and takes the mark.
    slot(0)->m_SlotBtn.get()->OnClick();
    const int redraws = slot(0)->selectRedraws;
    slot(1)->m_SlotBtn.get()->OnClick();
    EXPECT_EQ(m_reported, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(w->m_nSelectSlotIndex, 1);
    EXPECT_TRUE(Outlined(slot(1)));
    EXPECT_FALSE(Outlined(slot(0)));
    EXPECT_EQ(slot(0)->selectRedraws, redraws + 1);
    // Pressed again: nothing changes, so nothing is redrawn.
    const int again = slot(1)->selectRedraws;
    slot(1)->m_SlotBtn.get()->OnClick();
    EXPECT_EQ(slot(1)->selectRedraws, again);
    EXPECT_EQ(m_reported.back(), 2);

    // A chosen index of a row: its slot.
    EXPECT_EQ(Window(false, 3)->m_nSelectSlotIndex, 2);
}

TEST_F(TapPicker, TheEliteAndNormalLooks) {
    struct Case {
        bool elite;
        const char* title;
        const char* button;
    };
    for (const Case& c : {Case{true, "CommonBG_38", "CommonButton_eOn"}, Case{false, "CommonBG_41", "CommonButton_nOn"}}) {
        TapEquipWindow_RH* w = Window(c.elite, 1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_titleBack.get()->spriteName(), c.title);
        EXPECT_EQ(w->m_tapChangeBack.get()->spriteName(), c.button);
        EXPECT_EQ(w->m_TapTitleText.get()->text(), "Special tap skill");
    }
}

TEST_F(TapPicker, TheIconChoosesOnAShortMoveOnlyAndNeverWhenChosen) {
    const TapSpSkillTableData* row = TableDataManager::instance().get_TapSpSkillTableData(2);
    ASSERT_NE(row, nullptr);
    eng::Object* o = tk::Layouts::Instantiate(TapSpSkillIconUI::kLayout);
    ASSERT_NE(o, nullptr);
    auto* icon = o->GetComponent<TapSpSkillIconUI>();
    std::vector<const TapSpSkillTableData*> chosen;
    icon->setData(row, [&](const TapSpSkillTableData* r) { chosen.push_back(r); }, false);
    EXPECT_EQ(icon->m_skillIcon.get()->spriteName(), "TapSkill1");
    EXPECT_FALSE(icon->m_SelectSprite.get()->activeSelf());
    eng::Input& input = eng::Input::instance();
    struct Case {
        float dx;
        bool chooses;
    };
    for (const Case& c : {Case{15.f, true}, Case{16.f, false}, Case{-16.f, false}}) {
        SCOPED_TRACE(c.dx);
        chosen.clear();
        input.Press({400.f, 300.f});
        Step(1);
        icon->TouchDown();
        input.Move({400.f + c.dx, 300.f});
        Step(1);
        icon->TouchUp();
        input.Release({400.f + c.dx, 300.f});
        Step(1);
        EXPECT_EQ(chosen.size(), c.chooses ? 1u : 0u);
    }
    // The chosen icon reports nothing.
    icon->selectIcon(true);
    EXPECT_TRUE(icon->m_SelectSprite.get()->activeSelf());
    chosen.clear();
    icon->TouchDown();
    icon->TouchUp();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(TapPicker, ThePanelListsTheActiveCombinationsAndReusesItsPortraits) {
    UserMain& user = UserMain::instance();
    eng::Ref<PartyCombieInfo> kept;
    // No combination: never shown.
    user.setPartyCombieData(std::vector<int32_t>{1, 3, 4});
    ASSERT_TRUE(user.partyCombieList().empty());
    PartyCombieInfo* panel = Hold(kept, m_holder);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->object()->activeSelf());

    // The trio 3, 5, 7 and the pair 1, 2.
    user.setPartyCombieData(std::vector<int32_t>{3, 5, 7, 1, 2});
    ASSERT_EQ(user.partyCombieList().size(), 2u);
    ASSERT_EQ(Hold(kept, m_holder), panel);
    EXPECT_TRUE(panel->object()->activeSelf());
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(IconShown(panel, j));
        EXPECT_FLOAT_EQ(IconX(panel, j), 120.f * float(j));
    }
    // The pair stands under the right two places.
    EXPECT_FLOAT_EQ(IconX(panel, 3), 120.f);
    EXPECT_FLOAT_EQ(IconX(panel, 4), 240.f);
    EXPECT_FALSE(IconShown(panel, 5));
    EXPECT_EQ(panel->m_back.get()->width(), 446);
    EXPECT_EQ(panel->m_back.get()->height(), 114);
    EXPECT_TRUE(panel->m_info[1].get()->object()->activeSelf());
    EXPECT_FALSE(panel->m_info[2].get()->object()->activeSelf());
    PartyCombieInfo::Unhold(kept);
    EXPECT_FALSE(panel->object()->activeSelf());

    // The party changes: the next hold shows the new list with the same portraits.
    InGameUnitIcon* first = panel->m_pUnitIconObj[0].get();
    user.setPartyCombieData(std::vector<int32_t>{1, 2});
    Hold(kept, m_holder);
    EXPECT_EQ(panel->m_pUnitIconObj[0].get(), first);
    EXPECT_FLOAT_EQ(IconX(panel, 0), 120.f);
    EXPECT_FLOAT_EQ(IconX(panel, 1), 240.f);
    EXPECT_FALSE(IconShown(panel, 2));
    for (int slot : {3, 4, 5}) EXPECT_FALSE(IconShown(panel, slot)) << slot;  // the second line's
    EXPECT_EQ(panel->m_back.get()->height(), 64);

    // Leaving releases every portrait and forgets the slots.
    std::vector<InGameUnitIcon*> made;
    for (const auto& slot : panel->m_pUnitIconObj)
        if (slot.get()) made.push_back(slot.get());
    ASSERT_EQ(made.size(), 6u);
    PartyCombieInfo::Leave(kept);
    for (InGameUnitIcon* icon : made) EXPECT_TRUE(icon->imgName().empty());
    for (const auto& slot : panel->m_pUnitIconObj) EXPECT_EQ(slot.get(), nullptr);
}

TEST_F(TapPicker, ThePartyScreenKeepsTheChoiceAndShowsTheRaisedSpecialLevel) {
    GameData::battleTapSkillIDX = 1;
    OpenStage(69);
    ASSERT_TRUE(Click("StageStart"));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::NormalStageSetPartyEnter; }));
    auto* party = dynamic_cast<UI_NormalStgEnterSetParty*>(UI().NowUiBase());
    ASSERT_NE(party, nullptr);
    TapEquipWindow_RH* w = party->m_TapEquipWindow_RH.get();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(StageScreenE2E::Tap(w->m_TapSlotObjList[1].get()->object()));
    EXPECT_EQ(GameData::battleTapSkillIDX, 2);

    // Over to the tap skill screen: the special tap one level up, then back to the party.
    const std::string before = w->m_TapSlotObjList[0].get()->m_spSkillInfo.get()->text();
    ASSERT_TRUE(StageScreenE2E::Tap(w->m_TapChangeBtn.get()->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::TapMainUI; }));
    auto* tap = dynamic_cast<UI_TapMain*>(UI().NowUiBase());
    ASSERT_NE(tap, nullptr);
    tap->m_TapTypeItemList[2].get()->TouchLvUpBtn(1);
    ASSERT_TRUE(RunUntil([] { return !NetManager::instance().IsPending(NetRequest::TapRfnmnt); }, 2000));
    ASSERT_EQ(TapManager::instance().getSkillLv(3), 1);
    Back();
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == K::NormalStageSetPartyEnter; }));
    Step(2);
    const TapSpSkillTableData* row = TableDataManager::instance().get_TapSpSkillTableData(1);
    const std::string after = w->m_TapSlotObjList[0].get()->m_spSkillInfo.get()->text();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, row->get_SkillText(TapManager::instance().getSpSkillVal(1)));
    EXPECT_EQ(w->m_nSelectSlotIndex, 1);  // the choice stays
}
