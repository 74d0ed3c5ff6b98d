// The rebirth stage screen (182) and the duel screen (184) against the local server as the ascend
// account, driven by taps and the back key and read through what they show: the hero icons, the
// stage rows and their marks, the start, the two models and the assets they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RebirthFixture.h"
#include "app/AssetManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "modes/rebirth/screens/ReinStgScreens.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

class RebirthScreens : public RebirthE2E {
protected:
    // The stage screen opened as the hero screen opens it, for `hero` (0: none chosen yet).
    ReinStgEnterUI* OpenStages(int32_t hero) {
        Rebirth().UnitIdx = hero;
        UI().addUIMenu(UI_InfoType::ReinStg_Enter_UI);
        Step(2);
        return dynamic_cast<ReinStgEnterUI*>(UI().NowUiBase());
    }
    static ReinBattleStartUI* Duel() { return dynamic_cast<ReinBattleStartUI*>(UI().NowUiBase()); }
    static bool Shows(const eng::Object* o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool Shows(const eng::Ref<T>& r) {
        return Shows(ui::ObjectOf(r));
    }
    // The heroes whose icons show, in grid order (top line first, left to right).
    static std::vector<int32_t> ShownHeroes(const ReinStgEnterUI& s) {
        std::map<std::pair<float, float>, int32_t> cells;
        for (const auto& ref : s.unitList())
            if (const Unit_IconObj* icon = ref.get(); icon && Shows(icon->object())) {
                const eng::Vector3 p = icon->transform().localPosition();
                cells[{-p.y, p.x}] = icon->tableID();
            }
        std::vector<int32_t> out;
        for (const auto& [cell, id] : cells) out.push_back(id);
        return out;
    }
    struct Row {
        bool cleared = false;
        bool next = false;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> Rows(const ReinStgEnterUI& s) {
        std::vector<Row> out;
        for (int32_t i = 0; i < s.shownStages(); ++i) {
            const ReinStgItem* row = s.stageList()[size_t(i)].get();
            out.push_back({Shows(row->ClearObject), Shows(row->SelectObject)});
        }
        return out;
    }
    static std::vector<Row> Marks(int cleared, bool next) {
        std::vector<Row> out(7);
        for (int i = 0; i < 7; ++i) out[size_t(i)] = {i < cleared, next && i == cleared};
        return out;
    }
    // Rewrites a fixture table before the log-in loads it.
    template <class Edit>
    void EditTable(const std::string& file, Edit edit) {
        const auto path = data / "tables" / file;
        JsonValue table;
        ASSERT_TRUE(JsonParse(ReadFile(path), table));
        edit(table["Value"]);
        std::ofstream(path) << JsonDump(table);
    }
    // Frames until both models of the duel screen are in.
    bool ModelsIn() {
        return RunUntil([] {
            const ReinBattleStartUI* d = Duel();
            return d && d->LeftUser && d->RightUser && d->LeftUser->UnitObj && d->RightUser->UnitObj;
        }, 600);
    }
};

}  // namespace

TEST_F(RebirthScreens, AFirstVisitChoosesTheStrongestHeroWhoseLadderIsAllCleared) {
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(0);
    ASSERT_NE(s, nullptr);
    // Heroes 2, 5 and 8 stand level 115 at seven stars; by power the lowest id goes first. Hero 7
    // is held as soul stones only and has no icon.
    const std::vector<int32_t> heroes = ShownHeroes(*s);
    ASSERT_EQ(heroes.size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(heroes.begin(), heroes.begin() + 3), (std::vector<int32_t>{2, 5, 8}));
    EXPECT_EQ(std::count(heroes.begin(), heroes.end(), 7), 0);
    EXPECT_EQ(Rebirth().UnitIdx, 2);
    // Every stage cleared: every row marked so, none next, no start.
    EXPECT_EQ(Rows(*s), Marks(7, false));
    EXPECT_FALSE(Shows(s->Btn_BattleStart));
    // The done mark on the heroes that cleared all seven.
    std::set<int32_t> done;
    for (const auto& ref : s->unitList())
        if (Shows(ref->m_RebirthComIcon)) done.insert(ref->tableID());
    EXPECT_EQ(done, (std::set<int32_t>{2, 6, 8}));
}

TEST_F(RebirthScreens, TheChosenHerosLadderShowsItsMarksRewardsAndStart) {
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Rows(*s), Marks(3, true));
    ASSERT_TRUE(Shows(s->Btn_BattleStart));
    const ReinStgItem& four = *s->stageList()[3];
    EXPECT_EQ(four.Text_StgName->text(), StringFormat(TextData::RebirthText.get(1), 4));
    EXPECT_EQ(four.enemyData()->level(), 60);
    EXPECT_EQ(four.Text_StgPower->text(), StringFormat(TextData::StatInfoText[8], TextData::StageUIText.get(58),
                                                        four.enemyData()->power()));
    EXPECT_EQ(four.Text_RwdNum->text(), "200");
    EXPECT_EQ(four.Img_RwdIcon->spriteName(), TextData::OriUserPointSpriteName[2]);
    EXPECT_EQ(four.unitIcon->tableID(), 5);

    // The dealers only: the other heroes go, the chosen one and its rows stay.
    ASSERT_TRUE(Tap(s->m_aTypeBtn[1]->object()));
    EXPECT_EQ(ShownHeroes(*s), (std::vector<int32_t>{5, 8, 6, 10}));
    EXPECT_EQ(s->m_aSp_TypeBtn[1]->spriteName(), "CommonButton_nOn");
    EXPECT_EQ(s->m_aSp_TypeBtn[3]->spriteName(), "CommonButton_nOff");
    EXPECT_EQ(Rebirth().UnitIdx, 5);
    EXPECT_EQ(Rows(*s), Marks(3, true));
    ASSERT_TRUE(Tap(s->m_aTypeBtn[3]->object()));
    EXPECT_EQ(ShownHeroes(*s).size(), 10u);

    // Another hero's icon takes the rows.
    for (const auto& ref : s->unitList()) {
        if (ref->tableID() == 2) { ASSERT_TRUE(Tap(ref->touchObject())); }
    }
    EXPECT_EQ(Rebirth().UnitIdx, 2);
    EXPECT_EQ(Rows(*s), Marks(7, false));
    EXPECT_FALSE(Shows(s->Btn_BattleStart));
}

TEST_F(RebirthScreens, APlainRewardShowsOneAndAHeroWithoutALadderShowsNoRows) {
    // Stage 7 grants a plain item; grow type 1 keeps its ladder and the default ladder is gone.
    EditTable("table_64.json", [](JsonValue& rows) {
        for (JsonValue& row : rows)
            if (row[0] == 7) row = JsonValue::array({7, 0, 3001, 5});
    });
    EditTable("table_65.json", [](JsonValue& rows) {
        JsonValue own = JsonValue::array();
        for (const JsonValue& row : rows)
            if (row[0] == 1) own.push_back(row);
        rows = own;
    });
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->shownStages(), 7);
    const ReinStgItem& seven = *s->stageList()[6];
    EXPECT_EQ(seven.Text_RwdNum->text(), "1");
    EXPECT_EQ(seven.Img_RwdIcon->spriteName(), "CommonIcon_159");
    EXPECT_EQ(s->stageList()[0]->Text_RwdNum->text(), "50");
    EXPECT_TRUE(Shows(s->Btn_BattleStart));

    // Hero 5's grow type has no ladder and there is no default one: no rows, no start.
    platform::LogCapture log;
    for (const auto& ref : s->unitList()) {
        if (ref->tableID() == 5) { ASSERT_TRUE(Tap(ref->touchObject())); }
    }
    EXPECT_EQ(Rebirth().UnitIdx, 5);
    EXPECT_EQ(s->shownStages(), 0);
    EXPECT_TRUE(std::none_of(s->stageList().begin(), s->stageList().end(), [](const auto& row) { return Shows(row->object()); }));
    EXPECT_FALSE(Shows(s->Btn_BattleStart));
    EXPECT_TRUE(log.containsSubstr("ReinStg ERROR GLOW TYPE : "));
    // The start's own guard, should the hidden button be reached.
    s->Touch_BattleStart();
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::ReinStg_Enter_UI);
}

TEST_F(RebirthScreens, StartWithTooFewStarsAlertsAndOpensNoDuel) {
    LogIn(Ascend({{.id = 5, .cleared = 3, .evolution = 4}}));  // stage 4 asks five stars
    ReinStgEnterUI* s = OpenStages(5);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(s->Btn_BattleStart->object()));
    EXPECT_EQ(PopupText(), TextData::RebirthText.get(3));
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::ReinStg_Enter_UI);
}

TEST_F(RebirthScreens, TheBackKeyReleasesEveryPortrait) {
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(5);
    ASSERT_NE(s, nullptr);
    // Each portrait holds one reference to its collection; the screen's are counted by name.
    std::map<std::string, int32_t> mine;
    for (const auto& ref : s->unitList()) ++mine[ref->assetTexName()];
    for (int32_t i = 0; i < s->shownStages(); ++i) ++mine[s->stageList()[size_t(i)]->unitIcon->assetTexName()];
    mine.erase(std::string());
    ASSERT_FALSE(mine.empty());
    const AssetManager& assets = AssetManager::instance();
    std::map<std::string, int32_t> open;
    for (const auto& [name, count] : mine) open[name] = assets.refCount(name);
    Back();
    Step(2);
    EXPECT_NE(UI().NowUiBase() ? UI().NowUiBase()->uiInfoType() : UI_InfoType::Max, UI_InfoType::ReinStg_Enter_UI);
    for (const auto& [name, count] : mine) EXPECT_EQ(assets.refCount(name), open[name] - count) << name;
}

TEST_F(RebirthScreens, TheDuelStandsTheHeroAgainstItsMirroredCopy) {
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(5);
    ASSERT_NE(s, nullptr);
    const std::string asset = std::to_string(Hero(5)->unitTableData()->assetID);
    const int32_t before = AssetManager::instance().refCount(asset);
    ASSERT_TRUE(Tap(s->Btn_BattleStart->object()));
    ASSERT_NE(Duel(), nullptr);
    ASSERT_TRUE(ModelsIn());
    ReinBattleStartUI& d = *Duel();
    EXPECT_EQ(AssetManager::instance().refCount(asset), before + 2);

    struct Side {
        const ReinBattleUserItem* panel;
        eng::Vector3 panelPos, modelPos;
        float turn, xScale;
        std::string name, level;
    };
    const Side sides[] = {
        {d.LeftUser.get(), {-335.f, 0.f, 0.f}, {-37.f, -196.f, -203.f}, 135.f, 130.f, UserMain::instance().playerNickName(), "Lv.115"},
        {d.RightUser.get(), {335.f, 0.f, 0.f}, {-23.f, -196.f, -169.f}, 225.f, -130.f, Hero(5)->unitTableData()->name, "Lv.60"},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const eng::Object* model = side.panel->UnitObj.get();
        EXPECT_EQ(side.panel->transform().localPosition(), side.panelPos);
        EXPECT_EQ(model->transform().parent(), &side.panel->transform());
        EXPECT_EQ(model->transform().localPosition(), side.modelPos);
        EXPECT_NEAR(model->transform().localEulerAngles().y, side.turn, 0.01f);
        EXPECT_EQ(model->transform().localScale(), (eng::Vector3{side.xScale, 130.f, 130.f}));
        EXPECT_EQ(model->layer(), eng::LayerMask::NameToLayer(TextData::GUILayer));
        EXPECT_EQ(model->tag(), "Hero");
        EXPECT_EQ(side.panel->Text_NickName->text(), side.name);
        EXPECT_EQ(side.panel->Text_Lv->text(), side.level);
    }
    EXPECT_EQ(d.RightUser->unitData, Rebirth().nextStageUnitData());

    // Enemy info: the viewer shows the copy, which stays good after the viewer is gone.
    ASSERT_TRUE(Tap(d.Btn_UserInfo->object()));
    Step(2);
    ASSERT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::UnitViewrUI);
    UnitData* copy = Rebirth().nextStageUnitData();
    EXPECT_EQ(GameData::SelectedUnit, copy);
    Back();
    ASSERT_TRUE(RunUntil([] { return Duel() != nullptr && Shows(Duel()->object()); }, 100));
    EXPECT_EQ(Rebirth().nextStageUnitData(), copy);
    EXPECT_EQ(copy->level(), 60);
    ASSERT_TRUE(ModelsIn());

    // Leaving gives both models back.
    ASSERT_TRUE(Tap(Duel()->Btn_Out->object()));
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::ReinStg_Enter_UI);
    EXPECT_EQ(AssetManager::instance().refCount(asset), before);

    // So does the back key.
    ASSERT_TRUE(Tap(s->Btn_BattleStart->object()));
    ASSERT_NE(Duel(), nullptr);
    ASSERT_TRUE(ModelsIn());
    EXPECT_EQ(AssetManager::instance().refCount(asset), before + 2);
    Back();
    Step(2);
    EXPECT_EQ(Duel(), nullptr);
    EXPECT_EQ(AssetManager::instance().refCount(asset), before);
}

TEST_F(RebirthScreens, AMissingModelIsLoggedAndShowsNothing) {
    // Hero 5's model moved to an asset the expansion files lack.
    const auto table = data / "tables" / "table_02.json";
    JsonValue rows;
    ASSERT_TRUE(JsonParse(ReadFile(table), rows));
    for (JsonValue& row : rows["Value"])
        if (row[0] == 5) row[26] = 9999;
    std::ofstream(table) << JsonDump(rows);
    LogIn(Ascend());
    ReinStgEnterUI* s = OpenStages(5);
    ASSERT_NE(s, nullptr);
    platform::LogCapture log;
    ASSERT_TRUE(Tap(s->Btn_BattleStart->object()));
    ASSERT_NE(Duel(), nullptr);
    Step(120);
    EXPECT_TRUE(log.containsSubstr("99990")) << "the asset is named";
    EXPECT_FALSE(Duel()->LeftUser->UnitObj);
    EXPECT_FALSE(Duel()->RightUser->UnitObj);
    EXPECT_EQ(Duel()->LeftUser->Text_Lv->text(), "Lv.115");
}
