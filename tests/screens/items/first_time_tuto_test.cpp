// The first-upgrade, first-refine and first-evolution checks that start their tutorials once: the
// hero each search finds in account order, the once-only bits, and the refine's touch target.
#include "screens/items/EquipmentFixture.h"

#include <string>

#include "data/tables/TableDataManager.h"
#include "screens/heroes/UI_UnitMain.h"

namespace {

class FirstTime : public EquipWindow {
protected:
    void SetUp() override {
        EquipWindow::SetUp();
        LoadFixtureTutoScript();
        // The first-time keys play the fixture's waiting tutorial.
        for (const char* key : {"Equip_grade_first", "Equip_plus_2", "Evolution_first"})
            Tuto().StoryTutoPoint[key] = Tuto().StoryTutoPoint.at("TEST_HOLD");
        UserMain::instance().m_TtlFlg = 0;
    }
    static TutoManager& Tuto() { return TutoManager::instance(); }
    static bool Bit(TutoBitFlag bit) { return (UserMain::instance().m_TtlFlg & int(bit)) != 0; }
    // Another hero wearing the fixture's pieces, at its own grade and level.
    static UnitData* Wearer(int id, int grade, int level) {
        UnitData fresh(JsonValue::parse(R"({"MonIdx": )" + std::to_string(id) + R"(, "EvIdx": 2, "PmtRare": )" +
                                        std::to_string(grade) + R"(, "MonLv": )" + std::to_string(level) +
                                        R"(, "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": )" +
                                        std::to_string(kGrades) + R"(, "EquiRefs": 0, "PmtMtrGrds": 0})"));
        // The account keeps the record it holds: a later form replaces it in place.
        if (UnitData* held = UserMain::instance().get_UnitData(id)) *held = std::move(fresh);
        else UserMain::instance().set_UnitData(id, std::move(fresh));
        return UserMain::instance().get_UnitData(id);
    }
};

TEST_F(FirstTime, TheUpgradeSearchTakesTheFirstReadyHeroInAccountOrder) {
    UnitData* early = Wearer(12, 0, 56);  // first in the account, but never promoted
    UnitData* hero = Hero();
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), nullptr) << "no materials for a next grade";
    HoldSwordMats();
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), hero);

    const EquipmentData& sword = *hero->equipmentArr()[0];
    EquipmentTableData* next = TableDataManager::instance().Dic_EquipmentTable.find(sword.table()->nextTableID);
    ASSERT_NE(next, nullptr);
    next->needLevel = hero->level() + 1;
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), nullptr) << "the next grade needs a higher level";
    next->needLevel = hero->level();
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), hero);

    // Once the earlier hero is promoted it is the one found.
    early = Wearer(12, 6, 56);
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), early);
    // A lower level holds it back, and the search goes on to the next hero.
    Wearer(12, 6, hero->level() - 1);
    EXPECT_EQ(Tuto().Get_EquiUpUnit(), hero);
}

TEST_F(FirstTime, TheUpgradeCheckStartsOnceAndQueuesInATutorial) {
    Hero();
    Tuto().Set_EquiUpTutoStartCheck();
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_FALSE(Bit(TutoBitFlag::TUTO_FIRSTEQUIUP)) << "nothing to upgrade yet";

    HoldSwordMats();
    Tuto().Set_EquiUpTutoStartCheck();
    EXPECT_TRUE(Bit(TutoBitFlag::TUTO_FIRSTEQUIUP));
    ASSERT_TRUE(Tuto().IsPlay());
    EXPECT_EQ(Tuto().TutoKey, "Equip_grade_first");
    Tuto().TutoEnd();
    Tuto().Set_EquiUpTutoStartCheck();
    EXPECT_FALSE(Tuto().IsPlay()) << "once only";

    UserMain::instance().m_TtlFlg = 0;
    StartFixtureTutorial();
    Tuto().Set_EquiUpTutoStartCheck();
    EXPECT_TRUE(Bit(TutoBitFlag::TUTO_FIRSTEQUIUP));
    EXPECT_EQ(Tuto().TutoKey, "TEST_OPEN");
    ASSERT_TRUE(Tuto().CheckReadyTuto());
    EXPECT_EQ(Tuto().LvUpTutoKey.back(), "Equip_grade_first");
}

TEST_F(FirstTime, TheRefineCheckPointsAtTheRefinedPiecesSlotOnTheHeroScreen) {
    UnitData* hero = Hero();
    const EquipmentData* ring = &*hero->equipmentArr()[2];
    Tuto().Set_EquiRefTutoStartCheck(ring);
    EXPECT_FALSE(Bit(TutoBitFlag::TUTO_FIRSTEQUIREF)) << "the hero screen is not open";

    // The piece of slot 2 was refined in its window, which then closed back to the hero.
    Equipment_InfoWindow* w = OpenSlot(hero, 2);
    ASSERT_NE(w, nullptr);
    w->OutEvent();
    Frames(1);
    auto* main = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
    ASSERT_NE(main, nullptr);
    const int type = int(ring->table()->equipmentType);
    ASSERT_NE(type, 0);
    Tuto().Set_EquiRefTutoStartCheck(ring);
    EXPECT_TRUE(Bit(TutoBitFlag::TUTO_FIRSTEQUIREF));
    EXPECT_EQ(Tuto().TutoKey, "Equip_plus_2");
    const TutoBtnClass* target = Tuto().FindBtn(TutoManager::kTutoEquipRefSlot);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Obj.get(), main->m_aEquipment[size_t(type)].get());

    // Once only: a later answer registers and starts nothing.
    Tuto().TutoEnd();
    Tuto().BtnAdd(TutoManager::kTutoEquipRefSlot, main->m_aEquipment[0].get());
    Tuto().Set_EquiRefTutoStartCheck(ring);
    EXPECT_FALSE(Tuto().IsPlay());
    EXPECT_EQ(Tuto().FindBtn(TutoManager::kTutoEquipRefSlot)->Obj.get(), main->m_aEquipment[0].get());
}

TEST_F(FirstTime, TheEvolutionCheckRemembersTheFirstHeroHoldingItsPieces) {
    UnitData* first = Own(12, 2);
    UnitData* second = Own(13, 2);
    Own(52, 2);
    const auto* row = TableDataManager::instance().get_UnitEvolutionTableData(3);
    ASSERT_NE(row, nullptr);
    second->setUnitPiece(row->needPieceNum);
    Tuto().Check_UnitFirstEvolution();
    EXPECT_FALSE(Tuto().IsPlay()) << "hero screens still locked";
    EXPECT_FALSE(Bit(TutoBitFlag::TUTO_FIRST_UNIT_EVOLUTION));

    UserMain::instance().set_StageStarNum(69, 1);
    StartFixtureTutorial();
    Tuto().Check_UnitFirstEvolution();
    EXPECT_FALSE(Bit(TutoBitFlag::TUTO_FIRST_UNIT_EVOLUTION)) << "not while a tutorial runs";
    StopFixtureTutorial();

    first->setUnitPiece(row->needPieceNum - 1);
    Tuto().Check_UnitFirstEvolution();
    EXPECT_EQ(Tuto().UnitEvTableID, 13);
    EXPECT_TRUE(Bit(TutoBitFlag::TUTO_FIRST_UNIT_EVOLUTION));
    EXPECT_EQ(Tuto().TutoKey, "Evolution_first");
    Tuto().TutoEnd();

    first->setUnitPiece(row->needPieceNum);
    Tuto().Check_UnitFirstEvolution();
    EXPECT_FALSE(Tuto().IsPlay()) << "once only";
    UserMain::instance().m_TtlFlg = 0;
    Tuto().Check_UnitFirstEvolution();
    EXPECT_EQ(Tuto().UnitEvTableID, 12) << "the first in account order";
}

}  // namespace
