// The damage ranking popup over the battle's unit registry: who gets a row, the bars against the
// best damage of both teams, row places, names by the worn skin, and the healing text.
#include <algorithm>
#include <string>
#include <vector>

#include "UnitModelFixture.h"
#include "battle/units/UnitManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "toolkit/Sprite.h"
#include "platform/Log.h"
#include "screens/stages/DamageRankingPopUp.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

// The popup reads its units from UnitManager's lists, so the order in each test is Enlist first,
// then Open; the rows are there once Open returns.
class DamageRanking : public UnitModelFixture {
protected:
    // The base setup runs first. The two texts are the ones the damage and healing line is built
    // from, and the layouts have to be registered before Open instantiates one by its path.
    void SetUp() override {
        UnitModelFixture::SetUp();
        TextData::InitTextData();
        TextData::LoadTextData(R"([{"IDX": 33836, "Text": "Damage {0}"}, {"IDX": 33912, "Text": "Healed {0}"}])");
        WidgetLayouts::Register();
        RegisterDamageRankingLayouts();
    }
    // A unit of the registry that dealt `damage` and healed `heal`.
    ComponentController* Enlist(int32_t damage, int32_t heal = 0, UnitOptions o = UnitOptions()) {
        ComponentController* u = MakeUnit(MakeRecord(), ModelShape(), o);
        Data(u)->set_AddDamageMeter(damage);
        Data(u)->TotalHeal = heal;
        // MakeUnit leaves the unit owned by the fixture's units. The owner is moved out before its
        // emptied slot is erased; erasing it without the move would destroy the unit. Moving a
        // unique_ptr does not move the unit, so u stays valid for the caller.
        auto it = std::find_if(units.begin(), units.end(), [u](const auto& p) { return p.get() == u; });
        std::unique_ptr<ComponentController> owned = std::move(*it);
        units.erase(it);
        // Any team but Hero lands in the Monster list, so an enemy needs no list of its own.
        UnitManager::instance().listOf(o.team == TeamType::Hero ? TeamType::Hero : TeamType::Monster).push_back(std::move(owned));
        return u;
    }
    // Gives null when the layout cannot be built or carries no DamageRankingPopUp, which is why
    // callers assert on the result before reading rows.
    DamageRankingPopUp* Open(PopUpUI kind = PopUpUI::DamageRankingPopUp) {
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(kind));
        if (!o) return nullptr;
        auto* popup = o->GetComponent<DamageRankingPopUp>();
        if (popup) popup->initPopUp(std::nullopt);
        return popup;
    }
    static std::vector<float> Bars(const std::vector<eng::Ref<DamageList_Obj>>& rows) {
        std::vector<float> out;
        for (const auto& r : rows) out.push_back(r->m_perGauge->value());
        return out;
    }
};

TEST_F(DamageRanking, BarsMeasureAgainstTheBestDamageAndAllZeroGivesZero) {
    struct Case {
        std::vector<int32_t> damage;
        std::vector<float> bars;
    };
    // The best damage is the full bar: with 1000 as the mark, 500 gives 0.5 and 250 gives 0.25.
    // With two zeros the mark is 0 as well, and the bars must read 0 instead of the NaN of 0 / 0.
    for (const Case& c : {Case{{500, 1000, 250}, {0.5f, 1.f, 0.25f}}, Case{{0, 0}, {0.f, 0.f}}}) {
        // The registry outlives one pass of the loop; units left from the first case would add
        // rows and keep 1000 as the mark.
        UnitManager::instance().heroUnitList.clear();
        for (int32_t d : c.damage) Enlist(d);
        DamageRankingPopUp* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Bars(popup->m_RankList), c.bars);
        // Destroyed at once, so no popup is left with rows for units that the next pass clears.
        eng::Object::DestroyImmediate(popup->object());
    }
}

TEST_F(DamageRanking, OnlyThePlayersOwnFightersGetRowsPlacedDownFrom215) {
    UnitOptions summon, copy, tower, boss;
    summon.owner = UNIT_OWNER::SummonUnit;
    copy.owner = UNIT_OWNER::UnitCopy;
    tower.tower = true;
    boss.raidBoss = true;
    // The skipped units are enlisted between two groups of kept ones, so a row placed by its
    // registry index instead of by the count of kept rows would leave a gap.
    const std::vector<ComponentController*> kept = {Enlist(10), Enlist(20)};
    Enlist(9999, 0, summon);
    Enlist(9999, 0, copy);
    Enlist(9999, 0, tower);
    Enlist(9999, 0, boss);
    std::vector<ComponentController*> more = {Enlist(30), Enlist(40), Enlist(50)};
    DamageRankingPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_RankList.size(), 5u);
    std::vector<float> ys;
    for (const auto& r : popup->m_RankList) ys.push_back(r->transform().localPosition().y);
    // Each row sits 108 below the one before: 215, 215 - 108 = 107, 107 - 108 = -1 and so on. The
    // content height follows the same step, 5 * 108 = 540.
    EXPECT_EQ(ys, (std::vector<float>{215.f, 107.f, -1.f, -109.f, -217.f}));
    EXPECT_FLOAT_EQ(popup->m_Scroll->contentHeight, 540.f);
    // The skipped units' 9999 never became the mark.
    EXPECT_EQ(Bars(popup->m_RankList), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.f}));
    // Rows keep the registry's order and are not sorted by damage: the first row is the unit with
    // 10, the lowest of the five.
    EXPECT_EQ(popup->m_RankList[0]->m_pUnitData, kept[0]);
    EXPECT_EQ(popup->m_RankList[4]->m_pUnitData, more[2]);
}

TEST_F(DamageRanking, TheVersusPopupSharesOneMarkAcrossBothColumns) {
    Enlist(100);
    UnitOptions enemy;
    enemy.team = TeamType::Monster;
    Enlist(400, 0, enemy);
    DamageRankingPopUp* popup = Open(PopUpUI::DamageRankingVSPopUp);
    ASSERT_NE(popup, nullptr);
    // The mark is the enemy's 400, so the hero's bar is 100 / 400 = 0.25. A mark per column would
    // fill both bars.
    EXPECT_EQ(Bars(popup->m_RankList), (std::vector<float>{0.25f}));
    EXPECT_EQ(Bars(popup->m_EnemyRankList), (std::vector<float>{1.f}));
    EXPECT_EQ(popup->m_RankList[0]->m_perGauge->foreground()->spriteName(), "Lobby_10");
    EXPECT_EQ(popup->m_EnemyRankList[0]->m_perGauge->foreground()->spriteName(), "Hero_gauge_00");
    // The single-team popup leaves the enemies out.
    eng::Object::DestroyImmediate(popup->object());
    // The registry is unchanged, with the enemy's 400 still in it, yet the hero's 100 is now the
    // mark and fills its bar.
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_EnemyRankList.empty());
    EXPECT_EQ(Bars(popup->m_RankList), (std::vector<float>{1.f}));
}

TEST_F(DamageRanking, RowsNameTheWornSkinOrTheUnitsOwnNameAndShowTheHealing) {
    ComponentController* plain = Enlist(120, 35);
    ComponentController* odd = Enlist(60);
    // No skin of the row has number 99, so the name falls back to the row's own. The cast is
    // needed because get_UnitData hands out a const record.
    const_cast<UnitData*>(odd->get_UnitData())->useSkinNo(99);
    // Has to exist before Open, since the message about the unknown skin is logged while the rows
    // are filled.
    platform::LogCapture log;
    DamageRankingPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The expected names come from the table, so the test does not depend on their wording.
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(plain->get_UnitData()->unitTableID());
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->getSkinList().empty());
    EXPECT_EQ(popup->m_RankList[0]->m_UnitName->text(), row->getSkinList()[0].m_skinName);
    EXPECT_EQ(popup->m_RankList[1]->m_UnitName->text(), row->name);
    EXPECT_TRUE(log.containsSubstr("wears skin 99"));
    const std::string text = popup->m_RankList[0]->m_DmgInfo->text();
    // The healing part alone is wrapped in the orange markup; the damage stays in the plain
    // colour.
    EXPECT_EQ(text, "Damage 120 " + TextData::UI_Orange("Healed 35"));
}

}  // namespace
