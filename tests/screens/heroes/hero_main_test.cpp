// The hero main screen as the player meets it: the name plate, the tabs kept or reset on opening,
// the walk through the hero list's owned heroes, the model drag and its popup, the growth blocks,
// the floating stat texts, the viewer's hand-back and the form kept across a battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "screens/heroes/UnitCombieBook.h"
#include "screens/heroes/Unit_CardObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"


// The mark beside the name depends on the grade alone: 3, 5, 7 and 10 show one plus, 8 and 11 show
// two, and 4, 6 and 9 hide it. BringIn reads GameData::SelectedUnit afresh, so one open screen
// serves every case.
TEST_F(HeroMain, PlusMarkAndNamePlateFollowThePromotionGrade) {
    struct Case {
        int grade;
        int mark;  // 0: no mark
    };
    const Case cases[] = {{4, 0}, {6, 0}, {9, 0}, {3, 1}, {5, 1}, {7, 1}, {10, 1}, {8, 2}, {11, 2}};
    // Own in this fixture takes id, evolution, grade and transcendence in that order, unlike the
    // helper of the same name in the hero list tests.
    UI_UnitMain* screen = Open(Own(1, 3, 1));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        // The id moves with the grade, from 5 for grade 3 to 13 for grade 11, so each case shows a
        // different hero.
        GameData::SelectedUnit = Own(2 + c.grade, 3, c.grade);
        screen->BringIn();
        EXPECT_EQ(screen->m_UnitPlusNum->object()->activeSelf(), c.mark != 0);
        if (c.mark) { EXPECT_EQ(screen->m_UnitPlusNum->spriteName(), "PlusNum_" + std::to_string(c.mark)); }
    }
    // Grade 1's plate colour, kept by grades without a colour of their own.
    GameData::SelectedUnit = Own(30, 3, 1);
    screen->BringIn();
    const eng::Color first = screen->m_UnitNameBack->color();
    // The red here is 190, while the list card uses 191 for the same grade. The two screens do not
    // share one colour value.
    EXPECT_NEAR(first.r, 190.f / 255.f, 1e-5f);
    // Both grades lie outside the coloured range. The plate keeps the colour it had, so grade 1
    // must be shown just before them.
    for (int grade : {0, 13}) {
        GameData::SelectedUnit = Own(31 + grade, 3, grade);
        screen->BringIn();
        EXPECT_EQ(screen->m_UnitNameBack->color().g, first.g) << grade;
    }
}

TEST_F(HeroMain, ReopeningKeepsTheTabForTheSameHeroAndStartsOnStatsForAnother) {
    UnitData* a = Own(1);
    UnitData* b = Own(2);
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitStat);
    // Tab buttons and tab panels share their index: 0 is stats, 1 skills and 2 polishing.
    Click(screen->m_aBtn_Tab[2].get());
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitPolishing);
    EXPECT_TRUE(screen->m_aTabObj[2]->activeSelf());
    EXPECT_FALSE(screen->m_aTabObj[0]->activeSelf());
    // Showing the screen again with the selection unchanged leaves the tab alone. The reset
    // further down comes from the selected hero being a different one.
    screen->BringIn();
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitPolishing);
    GameData::SelectedUnit = b;
    screen->BringIn();
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitStat);
    EXPECT_TRUE(screen->m_aTabObj[0]->activeSelf());
    EXPECT_EQ(screen->unitdata(), b);
}

TEST_F(HeroMain, PreviousAndNextWalkTheOwnedCardsAndWrap) {
    UnitData* a = Own(1);
    UnitData* b = Own(3);
    // The pairs are hero id and owned flag. Heroes 2 and 4 are there to be stepped over, and the
    // unowned card at the end makes the wrap from 3 to 1 pass it too.
    Cards({{1, true}, {2, false}, {3, true}, {4, false}});
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    Click(screen->m_NextUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, b);
    EXPECT_EQ(screen->unitdata(), b);
    // The model's asset name is the hero's asset id as text, so this shows that the model was
    // changed along with the data.
    EXPECT_EQ(screen->m_UnitAssetName, std::to_string(b->assetID()));
    Click(screen->m_NextUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, a);
    // Hero 1 is the first card, so stepping back wraps to the last owned one, hero 3.
    Click(screen->m_PreUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, b);
    // The tab stays over a switch.
    Click(screen->m_aBtn_Tab[1].get());
    // Stepping to another hero with the arrows keeps the tab, whereas BringIn with another hero
    // goes back to stats.
    Click(screen->m_PreUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, a);
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitSkill);
}

TEST_F(HeroMain, OneOwnedHeroOrNoneKeepsTheHeroShown) {
    UnitData* a = Own(1);
    Cards({{1, true}, {2, false}});
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    // The model has to be in place before its pointer is read, so the test waits here and again
    // after the switch.
    ASSERT_TRUE(Settle());
    eng::Object* model = screen->m_UnitObj.get();
    ASSERT_NE(model, nullptr);
    // With one owned card the walk comes round to the hero it started from.
    Click(screen->m_NextUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, a);
    EXPECT_EQ(screen->m_UnitAssetName, std::to_string(a->assetID()));
    // The same hero again: the model is made anew and only one hold of its asset is kept.
    ASSERT_TRUE(Settle());
    EXPECT_NE(screen->m_UnitObj, nullptr);
    // The reload must not add to the holds on the asset. A count of 2 would mean that the old hold
    // was not given back.
    EXPECT_EQ(Refs(screen->m_UnitAssetName), 1);
    // With no owned card, and then with no cards at all, the walk has nowhere to go and must end
    // without changing the selection.
    Cards({{2, false}});
    Click(screen->m_PreUnitButton.get());
    EXPECT_EQ(GameData::SelectedUnit, a);
    Cards({});
    Click(screen->m_NextUnitButton.get());
    EXPECT_EQ(screen->unitdata(), a);
}

TEST_F(HeroMain, AShortTouchOpensTheModelPopupAndADragTurnsTheModelInstead) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    // A press and release on the spot opens the popup.
    Click(screen->m_TouchArea);
    Frames(1);
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 1);

    const eng::Quaternion before = screen->m_UnitTr->transform().localRotation();
    const std::optional<eng::Vector2> p = ReachableAt(ObjectOf(screen->m_TouchArea));
    ASSERT_TRUE(p);
    // A sideways pull of 60 turns the model. The popup count below stays at 1, the one opened by
    // the click, which shows that the drag was not also taken as a tap.
    eng::Input::instance().Drag(*p, {p->x + 60.f, p->y}, 10);
    eng::Engine::instance().RunFrames(12, kDt);
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 1);
    EXPECT_NE(screen->m_UnitTr->transform().localRotation().y, before.y);
}

TEST_F(HeroMain, ViewerOpensNoModelPopupAndHandsTheSelectionBack) {
    // A local copy of hero 5, separate from the account's record made on the next line. The viewer
    // is handed this address, so the object has to live as long as the viewer uses it.
    UnitData owned(5, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    Own(5);
    UI_UnitMain* viewer = Open(&owned, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(GameData::bMyUnitFlg);
    // Called directly, so it is the method itself that refuses while bMyUnitFlg is false.
    viewer->Touch_UnitBigPop();
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 0);
    // Leaving turns the flag back on and replaces the viewed copy by the account's record with the
    // same id, so SelectedUnit does not keep pointing at the viewer's data.
    viewer->backPopUp();
    EXPECT_TRUE(GameData::bMyUnitFlg);
    EXPECT_EQ(GameData::SelectedUnit, UserMain::instance().get_UnitData(5));

    // The account holds no hero 7, so the same lookup finds nothing and the selection ends up
    // null.
    UnitData stranger(7, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    GameData::SelectedUnit = &stranger;
    viewer->BringIn();
    viewer->backPopUp();
    EXPECT_EQ(GameData::SelectedUnit, nullptr);
}

TEST_F(HeroMain, EvolutionAndTranscendenceBlocks) {
    struct Case {
        int evolution, transcend;
        bool evolutionBlock, transcendBlock;
    };
    // Evolution 6 can still evolve. At 7 the transcendence block takes its place until
    // transcendence reaches 5, after which neither block is left.
    const Case cases[] = {{6, 0, true, false}, {7, 0, false, true}, {7, 4, false, true}, {7, 5, false, false}};
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.evolution) + "/" + std::to_string(c.transcend));
        // A new id for each case, so no record is reused between evolution steps.
        GameData::SelectedUnit = Own(id++, c.evolution, 3, c.transcend);
        screen->BringIn();
        EXPECT_EQ(screen->EvolutionObj->activeSelf(), c.evolutionBlock);
        EXPECT_EQ(screen->TranscendObj->activeSelf(), c.transcendBlock);
    }
}

TEST_F(HeroMain, SoulStoneAtTheMaximumEvolutionReadsMaxWithAFullNeed) {
    // The switch is a static, so it is set here and not assumed. With it off, any-stones cannot
    // fill the bar.
    GameData::bUseAnySoulStone = false;
    UI_UnitMain* screen = Open(Own(1, DefineClass::MAX_UNIT_EVOLUTION_NUM));
    ASSERT_NE(screen, nullptr);
    const std::string text = screen->m_HaveSoStone->text();
    EXPECT_NE(text.find("MAX"), std::string::npos) << text;
    // The effect is lit although the hero has no stones, because at the maximum evolution stones
    // are no longer what it waits for.
    EXPECT_TRUE(screen->m_EvolutionEnableEffect->activeSelf());
    // No stones and the switch off: the fill hides.
    EXPECT_FALSE(screen->m_SoStoneBar->foreground()->object()->activeSelf());
}

TEST_F(HeroMain, ASecondFloatingTextRunRemovesTheFirstRunsTexts) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    // Counts the text components really present under the panel, as opposed to the screen's own
    // list of them.
    auto live = [&] { return int(screen->m_UnitMainBack->GetComponentsInChildren<AutoScrollText>().size()); };
    screen->OptionTextScrollDel({"Attack +12", "Crit +-0.5"});
    // The texts of a run do not need to exist at once, so enough frames pass for both to appear
    // before they are counted.
    eng::Engine::instance().RunFrames(15, kDt);
    ASSERT_EQ(screen->m_ScrollTextList.size(), 2u);
    screen->OptionTextScrollDel({"Magic +3"});
    eng::Engine::instance().RunFrames(2, kDt);
    // The list and the live count are checked separately: the list could be cleared while the old
    // texts still stood on screen.
    EXPECT_EQ(screen->m_ScrollTextList.size(), 1u);
    EXPECT_EQ(live(), 1);
}

TEST_F(HeroMain, AfterABattleTheScreenComesBackOnTheSavedHeroWithTheSkillsScroll) {
    Own(4);
    UnitData* five = Own(5);
    UI_UnitMain* screen = Open(five);
    ASSERT_NE(screen, nullptr);
    Click(screen->m_aBtn_Tab[1].get());
    eng::Object* scroll = screen->m_aTabObj[1]->Find("m_ScrollTr");
    ASSERT_NE(scroll, nullptr);
    // The scroll is moved by hand to a position that is easy to recognise in the rebuilt screen.
    scroll->transform().setLocalPosition({0.f, 240.f, 0.f});
    // Saving files the form under the screen's type in GameData::UISaveQueue, where it can be
    // found after the screen itself is gone.
    screen->Save_UI();
    ASSERT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::Unit_Main));
    // Copied by value, so later changes to the queue cannot alter the form handed to the new
    // screen.
    const UISaveForm form = *GameData::UISaveQueue.find(UI_InfoType::Unit_Main);
    EXPECT_EQ(form.IndexList, std::vector<int32_t>{5});
    EXPECT_EQ(form.SortType, 6);

    // The stack rebuilds the screen after the battle and hands its form back.
    GameData::SelectedUnit = UserMain::instance().get_UnitData(4);
    eng::Object* fresh = tk::Layouts::Instantiate(UI_UnitMain::kLayout);
    ASSERT_NE(fresh, nullptr);
    auto* again = fresh->GetComponent<UI_UnitMain>();
    // The new screen is made straight from its layout and not through UIManager, so its type and
    // form are set by hand before Load_UI reads them.
    again->set_BaseData(UI_Type::MenuUI, UI_InfoType::Unit_Main, {});
    again->m_SaveFormData = form;
    again->Load_UI();
    EXPECT_EQ(GameData::SelectedUnit, five);
    EXPECT_EQ(again->unitdata(), five);
    // The tab itself is not restored: the screen was saved on skills and comes back on stats. The
    // skills panel still gets its scroll of 240 back while hidden.
    EXPECT_EQ(again->m_CurrentTab, UI_UnitMain::UnitStat);
    EXPECT_TRUE(again->m_aTabObj[0]->activeSelf());
    EXPECT_EQ(again->m_aTabObj[1]->Find("m_ScrollTr")->transform().localPosition().y, 240.f);
}

TEST_F(HeroMain, TheSkillDotNeedsLevelFivePointsAndTheOwnScreen) {
    UnitData* hero = Own(1);
    UserMain& user = UserMain::instance();
    // This call sets the total and does not add to it: 3, then 0 and 3 again leave exactly those
    // values.
    user.updateSeverPoint(MoneyType::SkPo, 3);
    ASSERT_GT(user.get_SkPoint(), 0);
    UI_UnitMain* screen = Open(hero);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_SkillNewIcon->activeSelf());
    // Level 4 is the last level under the five that the dot asks for. The points are untouched, so
    // the level alone hides it.
    user.playerLv(4);
    screen->refreshValue();
    EXPECT_FALSE(screen->m_SkillNewIcon->activeSelf());
    // The level is raised well past the limit before the points go to zero, so each condition is
    // tested with the other one met.
    user.playerLv(20);
    user.updateSeverPoint(MoneyType::SkPo, 0);
    ASSERT_EQ(user.get_SkPoint(), 0);
    screen->refreshValue();
    EXPECT_FALSE(screen->m_SkillNewIcon->activeSelf());
    user.updateSeverPoint(MoneyType::SkPo, 3);
    screen->refreshValue();
    EXPECT_TRUE(screen->m_SkillNewIcon->activeSelf());
    // Level and points would both allow the dot at this stage, so it is being in the viewer that
    // keeps it hidden.
    UnitData copy(1, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    UI_UnitMain* viewer = Open(&copy, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->m_SkillNewIcon->activeSelf());
}

TEST_F(HeroMain, PolishingDotNeedsAKindOneTicketAndAnUnpolishedStar) {
    struct Case {
        const char* name;
        int tickets;
        std::vector<int32_t> values;  // star 2's two values, then star 3's
        bool dot;
    };
    // A star counts as polished once either of its two values is not zero. {4, 0, 0, 0} leaves
    // star 3 open and keeps the dot, while {4, 0, 0, 2} covers both stars and removes it.
    const Case cases[] = {
        {"no ticket", 0, {}, false},
        {"ticket, nothing polished", 1, {}, true},
        {"ticket, star 2 polished, star 3 not", 1, {4, 0, 0, 0}, true},
        {"ticket, every star up to 3 polished", 1, {4, 0, 0, 2}, false},
    };
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMain::instance().get_EtcItemDataDic()[1 + 64] = c.tickets;
        UnitData* hero = Own(1, 3);
        // The polishing entries are set up first and the values written into them after. An empty
        // list leaves every star unpolished.
        hero->initUnitPolishingDic();
        hero->updateUnitPolishingData(c.values);
        GameData::SelectedUnit = hero;
        screen->BringIn();
        EXPECT_EQ(screen->m_PolishingNewIcon->activeSelf(), c.dot);
    }
    // The last case left one ticket in the account and this copy has nothing polished, so on the
    // own screen the dot would show.
    UnitData copy(1, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    copy.initUnitPolishingDic();
    UI_UnitMain* viewer = Open(&copy, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->m_PolishingNewIcon->activeSelf());
}

TEST_F(HeroMain, SoulStoneFillCountsTheAnyStonesOnlyWithTheSwitchOn) {
    // The heroes here are at evolution 3, so the need comes from the row for 4, the step they are
    // about to take.
    const auto* next = TableDataManager::instance().get_UnitEvolutionTableData(4);
    ASSERT_NE(next, nullptr);
    const float need = float(next->needPieceNum);
    // The largest sum in the cases is 2 + 3 = 5 stones, so a need of at least 5 keeps every
    // expected value at or below a full bar.
    ASSERT_GT(need, 4.f);
    struct Case {
        int own, any;
        bool on;
        bool fill, anyBlock;
        float value;
    };
    // The any-stone block shows as soon as there are any-stones, whatever the switch says, while
    // the fill counts them with the switch on. For a need of 20, 2 own and 3 any give 5 / 20 =
    // 0.25 with it on and 2 / 20 = 0.1 with it off.
    const Case cases[] = {
        {0, 0, false, false, false, 0.f},
        {0, 3, false, false, true, 0.f},
        {0, 3, true, true, true, 3.f / need},
        {2, 3, true, true, true, 5.f / need},
        {2, 3, false, true, true, 2.f / need},
    };
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " own, " + std::to_string(c.any) + " any, switch " + std::to_string(c.on));
        UnitData* hero = Own(1, 3);
        hero->setUnitPiece(c.own);
        UserMain::instance().updateSeverPoint(MoneyType::AnySoStn, int64_t(c.any));
        GameData::bUseAnySoulStone = c.on;
        GameData::SelectedUnit = hero;
        screen->BringIn();
        EXPECT_EQ(screen->m_SoStoneBar->foreground()->object()->activeSelf(), c.fill);
        // With nothing counted the fill is hidden, so the bar's value is left unchecked in those
        // cases.
        if (c.fill) { EXPECT_FLOAT_EQ(screen->m_SoStoneBar->value(), c.value); }
        EXPECT_EQ(screen->m_AnySoStoneObj->activeSelf(), c.anyBlock);
        // The text follows the same rule as the fill: any-stones are added to the count with the
        // switch on.
        const int counted = c.own + (c.on ? c.any : 0);
        EXPECT_EQ(screen->m_HaveSoStone->text(), CsFormat(TextData::StatInfoText[9], {counted, int(need)}));
    }
    // Enough stones of the hero's own light the evolution effect; any-stones alone only with the switch.
    UnitData* rich = Own(1, 3);
    rich->setUnitPiece(int(need));
    GameData::SelectedUnit = rich;
    screen->BringIn();
    EXPECT_FLOAT_EQ(screen->m_SoStoneBar->value(), 1.f);
    EXPECT_TRUE(screen->m_EvolutionEnableEffect->activeSelf());
    // The same total now comes from any-stones alone, so the switch is the one thing that differs
    // between the two checks below.
    rich->setUnitPiece(0);
    UserMain::instance().updateSeverPoint(MoneyType::AnySoStn, int64_t(need));
    screen->BringIn();
    EXPECT_FALSE(screen->m_EvolutionEnableEffect->activeSelf());
    GameData::bUseAnySoulStone = true;
    screen->BringIn();
    EXPECT_TRUE(screen->m_EvolutionEnableEffect->activeSelf());
    // The switch outlives the screen, so it is turned off again for the tests that follow.
    GameData::bUseAnySoulStone = false;
}

TEST_F(HeroMain, TranscendBarButtonsCountAndLevelColour) {
    const auto& rows = TableDataManager::instance().List_TranscendTableData_;
    ASSERT_FALSE(rows.empty());
    const TranscendTableData* first = TableDataManager::instance().GetTranscendTableData(1);
    ASSERT_NE(first, nullptr);
    const int64_t need = first->NeedTranscendStone;
    // With a need of at least 2, need / 2 is at least 1 and still below the need, so the first
    // case is a real part of the bar.
    ASSERT_GT(need, 1);
    // Finds the first transcendence without a table row, counting up from 1. With rows 1 to 5 it
    // stops at 6, and the last case then uses a hero at 5, whose next row does not exist.
    int missing = 1;
    while (TableDataManager::instance().GetTranscendTableData(missing)) ++missing;
    struct Case {
        const char* name;
        int transcend;
        int64_t have;
        float bar;
        bool canTranscend;
    };
    // The expected bar uses the same whole-number half as the stones given: a need of 5 gives 2
    // stones and 2 / 5 = 0.4. Without a next row the bar is full and the button shows even with no
    // stones.
    const Case cases[] = {
        {"short of stones", 0, need / 2, float(double(need / 2) / double(need)), false},
        {"enough stones", 0, need, 1.f, true},
        {"no next row", missing - 1, 0, 1.f, true},
    };
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMain::instance().updateSeverPoint(MoneyType::TranscendStone, c.have);
        // Evolution 7 is needed for the transcendence block to be shown at all.
        GameData::SelectedUnit = Own(40 + c.transcend, 7, 3, c.transcend);
        screen->BringIn();
        EXPECT_FLOAT_EQ(screen->TranscendBar->value(), c.bar);
        EXPECT_EQ(screen->BtnTranscend->activeSelf(), c.canTranscend);
        EXPECT_EQ(screen->BtnTranscendEff->activeSelf(), c.canTranscend);
        // The two buttons take turns: the stone exchange is offered exactly when transcending is
        // not possible.
        EXPECT_EQ(screen->BtnTranscendStoneChange->activeSelf(), !c.canTranscend);
        // The row looked up is the next step, one above the hero's own. When it is null the text
        // shows a need of 0.
        const TranscendTableData* row = TableDataManager::instance().GetTranscendTableData(c.transcend + 1);
        EXPECT_EQ(screen->TxtHaveTranscend->text(),
                  CsFormat(TextData::StatInfoText[11], {c.have, int64_t(row ? row->NeedTranscendStone : 0)}));
        // The count mark and the red level come with the first transcendence.
        EXPECT_EQ(screen->TranscendCntObj->activeSelf(), c.transcend >= 1);
        if (c.transcend >= 1) { EXPECT_EQ(screen->TxtTranscendCnt->text(), "+" + std::to_string(c.transcend)); }
        const eng::Color lv = screen->m_unitLv->color();
        // Green is enough to tell the colours apart: it is 0 in red and 1 in white.
        EXPECT_EQ(lv.g, c.transcend >= 1 ? eng::Color::red().g : eng::Color::white().g);
    }
}

TEST_F(HeroMain, NameWrapsToTheSmallSizeAndThePlusMarkFollowsItsWidth) {
    UnitData* hero = Own(1, 3, 3);
    // The const is cast away because the test edits the shared table row itself. The change
    // reaches everything that reads this row until it is put back below.
    auto* row = const_cast<UnitTableData*>(hero->unitTableData());
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->getSkinList().empty());
    UI_UnitMain* screen = Open(hero);
    ASSERT_NE(screen, nullptr);
    auto* mesh = screen->m_UnitName->object()->GetComponent<tk::TextMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->fontSize(), screen->m_nNormalFontSize);
    const eng::Vector3 namePos = screen->m_UnitName->object()->transform().localPosition();
    EXPECT_EQ(namePos.x, 5.f);
    EXPECT_EQ(namePos.y, 1.f);
    auto markAt = [&] { return screen->m_UnitPlusNum->object()->transform().localPosition(); };
    const float shortWidth = screen->m_UnitName->GetWidthSize();
    ASSERT_GT(shortWidth, 0.f);
    // The mark sits 17 to the right of the text's right edge, reckoned from the centre: a name 100
    // wide puts it at x = 67.
    EXPECT_FLOAT_EQ(markAt().x, shortWidth * 0.5f + 17.f);
    EXPECT_EQ(markAt().y, -3.f);

    // A skin name of two lines takes the small size; the mark moves with the new width.
    const std::string oneLine = row->getSkinList()[0].m_skinName;
    const_cast<std::vector<UnitSkinTableData>&>(row->getSkinList())[0].m_skinName = "Very Long\nHero Name";
    // The name is read from the table again on each refresh, so the edited skin name appears
    // without reopening the screen.
    screen->refreshValue();
    EXPECT_EQ(mesh->fontSize(), screen->m_nSmallFontSize);
    EXPECT_EQ(screen->m_UnitName->text(), "Very Long\nHero Name");
    EXPECT_FLOAT_EQ(markAt().x, screen->m_UnitName->GetWidthSize() * 0.5f + 17.f);
    // The old name must go back, since the table outlives this test. Only EXPECT checks stand
    // between the edit and this line, and a failing EXPECT does not leave the test, so the line is
    // reached either way.
    const_cast<std::vector<UnitSkinTableData>&>(row->getSkinList())[0].m_skinName = oneLine;
    screen->refreshValue();
    EXPECT_EQ(mesh->fontSize(), screen->m_nNormalFontSize);
}

TEST_F(HeroMain, NavigationOpensTheSoulStoneWindowAndTheViewerLeavesByItsOutButton) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    Click(screen->m_Btn_Navigation.get());
    eng::Engine::instance().RunFrames(1, kDt);
    ASSERT_NE(UIManager::instance().NowUiBase(), nullptr);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::SoStone_NaviWindow);
    // Closes the window on top and shows the hero screen below it again, so that the viewer opens
    // over the own screen.
    UIManager::instance().release_UI();
    UIManager::instance().BringIn_UI();
    EXPECT_EQ(screen->Btn_Out, nullptr);  // the own screen's layout has none

    UnitData copy(1, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    UI_UnitMain* viewer = Open(&copy, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Text_InfoViewTitle->text(), TextData::RebirthText.get(4));
    // The out button takes the viewer out of the manager altogether, which puts the own screen
    // back on top and returns the selection from the copy to the account's record.
    Click(viewer->Btn_Out.get());
    eng::Engine::instance().RunFrames(1, kDt);
    EXPECT_EQ(UIManager::instance().FindUIBase(UI_InfoType::UnitViewrUI), nullptr);
    EXPECT_EQ(UIManager::instance().NowUiBase(), screen);
    EXPECT_EQ(GameData::SelectedUnit, UserMain::instance().get_UnitData(1));
}

// The heroes drawn by a combination row, the first one first.
static std::vector<int32_t> RowHeroes(const UnitCombieListItem* row) {
    std::vector<int32_t> ids;
    // Hidden or empty icon places are left out, so the result can be compared with the exact
    // heroes drawn.
    for (const auto& ref : row->icons())
        if (const Unit_IconObj* icon = ref.get(); icon && icon->object()->activeSelf()) ids.push_back(icon->tableID());
    return ids;
}

TEST_F(HeroMain, TheRelationPopupIsMadeOnceFollowsHeroSwitchesAndItsExitRemovesIt) {
    // Heroes 1 and 2 share combination 1: stepping from 1 to 2 must put hero 2 first.
    UnitData* a = Own(1);
    UnitData* b = Own(2);
    Cards({{1, true}, {2, true}});
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    // The counter runs over the whole process, so the test compares differences from this starting
    // value.
    const int made = tk::Layouts::instantiateCount(UnitPartyCombiePopup::kLayout);
    Click(screen->m_TouchRelationBtn.get());
    // The second click finds the popup already there and makes no other, which the count of one
    // more than before confirms.
    Click(screen->m_TouchRelationBtn.get());
    EXPECT_EQ(tk::Layouts::instantiateCount(UnitPartyCombiePopup::kLayout), made + 1);
    UnitPartyCombiePopup* popup = screen->unitPartyCombiePopup;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->unitData, a);
    // The popup holds three rows, and the ones without a combination to show are hidden: here the
    // second.
    ASSERT_EQ(popup->combieList.size(), 3u);
    EXPECT_EQ(RowHeroes(popup->combieList[0].get()), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(popup->combieList[1]->object()->activeSelf());
    // The stats tab's combination panel shows the same row.
    ASSERT_NE(screen->m_CombieData, nullptr);
    ASSERT_FALSE(screen->m_CombieData->m_aCombieList.empty());
    EXPECT_EQ(RowHeroes(screen->m_CombieData->m_aCombieList[0].get()), (std::vector<int32_t>{1, 2}));

    // The switch updates the open popup in place, so the pointer stays the same while its hero and
    // the order of the icons change. The stats panel follows in the same step.
    Click(screen->m_NextUnitButton.get());
    EXPECT_EQ(screen->unitPartyCombiePopup, popup);
    EXPECT_EQ(popup->unitData, b);
    EXPECT_EQ(RowHeroes(popup->combieList[0].get()), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(RowHeroes(screen->m_CombieData->m_aCombieList[0].get()), (std::vector<int32_t>{2, 1}));

    // The exit also clears the screen's pointer. A pointer left behind would be taken for an open
    // popup at the next switch.
    Click(popup->BtnOut->object());
    EXPECT_EQ(screen->unitPartyCombiePopup, nullptr);
    Click(screen->m_PreUnitButton.get());  // a switch with the popup closed makes none
    EXPECT_EQ(screen->unitPartyCombiePopup, nullptr);
    EXPECT_EQ(tk::Layouts::instantiateCount(UnitPartyCombiePopup::kLayout), made + 1);
}

TEST_F(HeroMain, TheRelationPopupExitDoesNothingUnderAnotherScreen) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    Click(screen->m_TouchRelationBtn.get());
    UnitPartyCombiePopup* popup = screen->unitPartyCombiePopup;
    ASSERT_NE(popup, nullptr);
    UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
    eng::Engine::instance().RunFrames(1, kDt);
    // Called directly while another window is on top. The exit checks which screen is uppermost
    // and leaves the popup and the screen's pointer as they were.
    popup->OnClick_Exit();
    EXPECT_EQ(screen->unitPartyCombiePopup, popup);
}

TEST_F(HeroMain, TheFirstOpeningRegistersTheTutorialButtons) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    // Pairs each tutorial id with the object it must point at. The comparison is by address, so
    // another button with the same look would not pass.
    const std::vector<std::pair<int, eng::Object*>> expected = {{13, screen->m_Btn_Upgrade.get()},
                                                                {25, screen->m_aBtn_Tab[1].get()},
                                                                {26, screen->m_aBtn_Tab[2].get()},
                                                                {27, screen->m_aBtn_Tab[3].get()},
                                                                {55, screen->m_Btn_Evolution.get()}};
    for (auto [id, obj] : expected) {
        SCOPED_TRACE(id);
        TutoBtnClass* b = TutoManager::instance().FindBtn(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Obj.get(), obj);
    }
    EXPECT_EQ(TutoManager::instance().FindBtn(24), nullptr);  // the stats tab is never pointed at
}

TEST_F(HeroMain, TheModelCarriesTheStarRowOfItsRebirthLook) {
    UnitData* plain = Own(1, 5);
    // Written straight to the account because a rebirth count is needed as well: the last argument
    // of HeroRecord gives the 1 asserted below.
    UserMain::instance().set_UnitData(3, HeroRecord(3, 7, 10, 3, 1));
    UnitData* reborn = UserMain::instance().get_UnitData(3);
    ASSERT_EQ(reborn->rebirthCnt(), 1);
    Cards({{1, true}, {3, true}});
    UI_UnitMain* screen = Open(plain);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->m_pUnitStarEff, nullptr);
    EXPECT_EQ(screen->m_pUnitStarEff->object()->name(), "UI_StarTrans");
    // Counts the lit stars and passes over empty places in the array. The number matches the
    // evolution: 5 for the first hero and 7 for the second.
    auto shown = [](const UnitStarEffUI* e) {
        int n = 0;
        for (const eng::Ref<eng::Object>& s : e->Star) n += s && s->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(screen->m_pUnitStarEff.get()), 5);
    EXPECT_EQ(screen->m_pUnitStarEff->m_StarTrans->localPosition().x, -60.f);
    EXPECT_TRUE(screen->m_unitStarGround->Star[4]->activeSelf());
    Click(screen->m_NextUnitButton.get());
    // The pointer is read anew after the switch, because a reborn hero uses a different star
    // object, as its name shows.
    ASSERT_NE(screen->m_pUnitStarEff, nullptr);
    EXPECT_EQ(screen->m_pUnitStarEff->object()->name(), "UI_RebirthStarTrans");
    EXPECT_EQ(shown(screen->m_pUnitStarEff.get()), 7);
    // The fifth ground star was lit for the plain hero at evolution 5. It goes dark for the reborn
    // one although that hero has more stars.
    EXPECT_FALSE(screen->m_unitStarGround->Star[4]->activeSelf());
}
