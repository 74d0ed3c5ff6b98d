// The hero main screen as the player meets it: the name plate, the tabs kept or reset on opening,
// the walk through the hero list's owned heroes, the model drag and its popup, the growth blocks,
// the floating stat texts, the viewer's hand-back and the form kept across a battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/DefineClass.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"


TEST_F(HeroMain, PlusMarkAndNamePlateFollowThePromotionGrade) {
    struct Case {
        int grade;
        int mark;  // 0: no mark
    };
    const Case cases[] = {{4, 0}, {6, 0}, {9, 0}, {3, 1}, {5, 1}, {7, 1}, {10, 1}, {8, 2}, {11, 2}};
    UI_UnitMain* screen = Open(Own(1, 3, 1));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        GameData::SelectedUnit = Own(2 + c.grade, 3, c.grade);
        screen->BringIn();
        EXPECT_EQ(screen->m_UnitPlusNum->object()->activeSelf(), c.mark != 0);
        if (c.mark) EXPECT_EQ(screen->m_UnitPlusNum->spriteName(), "PlusNum_" + std::to_string(c.mark));
    }
    // Grade 1's plate colour, kept by grades without a colour of their own.
    GameData::SelectedUnit = Own(30, 3, 1);
    screen->BringIn();
    const eng::Color first = screen->m_UnitNameBack->color();
    EXPECT_NEAR(first.r, 190.f / 255.f, 1e-5f);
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
    Click(screen->m_aBtn_Tab[2]);
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitPolishing);
    EXPECT_TRUE(screen->m_aTabObj[2]->activeSelf());
    EXPECT_FALSE(screen->m_aTabObj[0]->activeSelf());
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
    Cards({{1, true}, {2, false}, {3, true}, {4, false}});
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    Click(screen->m_NextUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, b);
    EXPECT_EQ(screen->unitdata(), b);
    EXPECT_EQ(screen->m_UnitAssetName, std::to_string(b->assetID()));
    Click(screen->m_NextUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, a);
    Click(screen->m_PreUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, b);
    // The tab stays over a switch.
    Click(screen->m_aBtn_Tab[1]);
    Click(screen->m_PreUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, a);
    EXPECT_EQ(screen->m_CurrentTab, UI_UnitMain::UnitSkill);
}

TEST_F(HeroMain, OneOwnedHeroOrNoneKeepsTheHeroShown) {
    UnitData* a = Own(1);
    Cards({{1, true}, {2, false}});
    UI_UnitMain* screen = Open(a);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    eng::Object* model = screen->m_UnitObj;
    ASSERT_NE(model, nullptr);
    Click(screen->m_NextUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, a);
    EXPECT_EQ(screen->m_UnitAssetName, std::to_string(a->assetID()));
    // The same hero again: the model is made anew and only one hold of its asset is kept.
    ASSERT_TRUE(Settle());
    EXPECT_NE(screen->m_UnitObj, nullptr);
    EXPECT_EQ(Refs(screen->m_UnitAssetName), 1);
    Cards({{2, false}});
    Click(screen->m_PreUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, a);
    Cards({});
    Click(screen->m_NextUnitButton);
    EXPECT_EQ(screen->unitdata(), a);
}

TEST_F(HeroMain, AShortTouchOpensTheModelPopupAndADragTurnsTheModelInstead) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    const eng::Vector3 p = screen->m_TouchArea->transform().position();
    eng::Input::instance().Tap({p.x, p.y});
    eng::Engine::instance().RunFrames(3, kDt);
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 1);

    const eng::Quaternion before = screen->m_UnitTr->transform().localRotation();
    eng::Input::instance().Drag({p.x, p.y}, {p.x + 60.f, p.y}, 10);
    eng::Engine::instance().RunFrames(12, kDt);
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 1);
    EXPECT_NE(screen->m_UnitTr->transform().localRotation().y, before.y);
}

TEST_F(HeroMain, ViewerOpensNoModelPopupAndHandsTheSelectionBack) {
    UnitData owned(5, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    Own(5);
    UI_UnitMain* viewer = Open(&owned, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(GameData::bMyUnitFlg);
    viewer->Touch_UnitBigPop();
    EXPECT_EQ(PopupsOf(PopUpUI::Unit3DModelPop), 0);
    viewer->backPopUp();
    EXPECT_TRUE(GameData::bMyUnitFlg);
    EXPECT_EQ(GameData::SelectedUnit, UserMain::instance().get_UnitData(5));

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
    const Case cases[] = {{6, 0, true, false}, {7, 0, false, true}, {7, 4, false, true}, {7, 5, false, false}};
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.evolution) + "/" + std::to_string(c.transcend));
        GameData::SelectedUnit = Own(id++, c.evolution, 3, c.transcend);
        screen->BringIn();
        EXPECT_EQ(screen->EvolutionObj->activeSelf(), c.evolutionBlock);
        EXPECT_EQ(screen->TranscendObj->activeSelf(), c.transcendBlock);
    }
}

TEST_F(HeroMain, SoulStoneAtTheMaximumEvolutionReadsMaxWithAFullNeed) {
    GameData::bUseAnySoulStone = false;
    UI_UnitMain* screen = Open(Own(1, DefineClass::MAX_UNIT_EVOLUTION_NUM));
    ASSERT_NE(screen, nullptr);
    const std::string text = screen->m_HaveSoStone->text();
    EXPECT_NE(text.find("MAX"), std::string::npos) << text;
    EXPECT_TRUE(screen->m_EvolutionEnableEffect->activeSelf());
    // No stones and the switch off: the fill hides.
    EXPECT_FALSE(screen->m_SoStoneBar->foreground()->object()->activeSelf());
}

TEST_F(HeroMain, ASecondFloatingTextRunRemovesTheFirstRunsTexts) {
    UI_UnitMain* screen = Open(Own(1));
    ASSERT_NE(screen, nullptr);
    auto live = [&] { return int(screen->m_UnitMainBack->GetComponentsInChildren<AutoScrollText>().size()); };
    screen->OptionTextScrollDel({"Attack +12", "Crit +-0.5"});
    eng::Engine::instance().RunFrames(15, kDt);
    ASSERT_EQ(screen->m_ScrollTextList.size(), 2u);
    screen->OptionTextScrollDel({"Magic +3"});
    eng::Engine::instance().RunFrames(2, kDt);
    EXPECT_EQ(screen->m_ScrollTextList.size(), 1u);
    EXPECT_EQ(live(), 1);
}

TEST_F(HeroMain, AfterABattleTheScreenComesBackOnTheSavedHeroWithTheSkillsScroll) {
    Own(4);
    UnitData* five = Own(5);
    UI_UnitMain* screen = Open(five);
    ASSERT_NE(screen, nullptr);
    Click(screen->m_aBtn_Tab[1]);
    eng::Object* scroll = screen->m_aTabObj[1]->Find("m_ScrollTr");
    ASSERT_NE(scroll, nullptr);
    scroll->transform().setLocalPosition({0.f, 240.f, 0.f});
    screen->Save_UI();
    ASSERT_TRUE(GameData::UISaveQueue.contains(UI_InfoType::Unit_Main));
    const UISaveForm form = *GameData::UISaveQueue.find(UI_InfoType::Unit_Main);
    EXPECT_EQ(form.IndexList, std::vector<int32_t>{5});
    EXPECT_EQ(form.SortType, 6);

    // The stack rebuilds the screen after the battle and hands its form back.
    GameData::SelectedUnit = UserMain::instance().get_UnitData(4);
    eng::Object* fresh = tk::Layouts::Instantiate(UI_UnitMain::kLayout);
    ASSERT_NE(fresh, nullptr);
    auto* again = fresh->GetComponent<UI_UnitMain>();
    again->set_BaseData(UI_Type::MenuUI, UI_InfoType::Unit_Main, {});
    again->m_SaveFormData = form;
    again->Load_UI();
    EXPECT_EQ(GameData::SelectedUnit, five);
    EXPECT_EQ(again->unitdata(), five);
    EXPECT_EQ(again->m_CurrentTab, UI_UnitMain::UnitStat);
    EXPECT_TRUE(again->m_aTabObj[0]->activeSelf());
    EXPECT_EQ(again->m_aTabObj[1]->Find("m_ScrollTr")->transform().localPosition().y, 240.f);
}

TEST_F(HeroMain, TheHeroListOpensTheTappedHeroAndHandsOverTheOwnedCards) {
    UnitData* first = Own(2);
    UnitData* second = Own(6);
    UserMain::instance().set_UnitData(9, UnitData(9, 4));  // pieces only: no button, no card
    UIManager::instance().addUIMenu(UI_InfoType::UnitUI);
    eng::Engine::instance().RunFrames(1, kDt);
    UIBase* list = UIManager::instance().FindUIBase(UI_InfoType::UnitUI);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->object()->Find("Heroes/Hero9"), nullptr);
    Click(list->object()->Find("Heroes/Hero6"));
    eng::Engine::instance().RunFrames(1, kDt);
    auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().NowUiBase());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->unitdata(), second);
    ASSERT_EQ(GameData::m_aUnitList.size(), 2u);
    Click(screen->m_NextUnitButton);
    EXPECT_EQ(GameData::SelectedUnit, first);
}

TEST_F(HeroMain, TheSkillDotNeedsLevelFivePointsAndTheOwnScreen) {
    UnitData* hero = Own(1);
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::SkPo, 3);
    ASSERT_GT(user.get_SkPoint(), 0);
    UI_UnitMain* screen = Open(hero);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_SkillNewIcon->activeSelf());
    user.playerLv(4);
    screen->refreshValue();
    EXPECT_FALSE(screen->m_SkillNewIcon->activeSelf());
    user.playerLv(20);
    user.updateSeverPoint(MoneyType::SkPo, 0);
    ASSERT_EQ(user.get_SkPoint(), 0);
    screen->refreshValue();
    EXPECT_FALSE(screen->m_SkillNewIcon->activeSelf());
    user.updateSeverPoint(MoneyType::SkPo, 3);
    screen->refreshValue();
    EXPECT_TRUE(screen->m_SkillNewIcon->activeSelf());
    UnitData copy(1, 3, 10, 0, 3, nullptr, 0, 0, 0, nullptr);
    UI_UnitMain* viewer = Open(&copy, UI_InfoType::UnitViewrUI);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->m_SkillNewIcon->activeSelf());
}
