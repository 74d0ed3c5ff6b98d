#pragma once
// The hero screens' fixture with the web client answered by hand, the skills hero of the fixture
// tables (13: skills 131, 132, a Sub_Add skill 133 in slot 2, 134) made from a server record, and
// the skills tab reached through the hero main screen, tapped through the game's GUI camera.
#include <string>

#include "HeroFixture.h"
#include "data/MoneyType.h"
#include "data/wire/Json.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitSkill.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

class SkillsFixture : public HeroParts {
protected:
    static constexpr int kHero = 13;

    void SetUp() override {
        HeroParts::SetUp();
        RegisterScreenLayouts();
        AddGuiCamera();
        const std::filesystem::path expansion = TestDataDir() / "expansion";
        WriteManifest("unitdata/130.json", FixtureWorld::ReadText(expansion / "unitdata" / "130.json"));
        for (int id : {130, 131, 132, 133, 134, 50001, 50002, 50003, 50004, 50005}) {
            const std::string rel = "texture/skill/sk_" + std::to_string(id) + ".json";
            WriteManifest(rel, FixtureWorld::ReadText(expansion / rel));
        }
        UserMain& u = UserMain::instance();
        u.playerLv(20);
        u.updateSeverPoint(MoneyType::SkPo, 10);
        u.updateSeverPoint(MoneyType::Gold, 1000000);
        u.updateSeverPoint(MoneyType::GoBell, 5000);
    }
    void TearDown() override {
        GameData::SelectedUnit = nullptr;
        GameData::bShowSpSkill = true;
        HeroParts::TearDown();
    }

    // The account's hero 13 from a server record: `extra` adds members ("\"ReinCnt\": 1").
    UnitData* Hero(int level, const std::string& skillLevels = "[1, 1, 1, 1]", const std::string& extra = "") {
        JsonValue v;
        const std::string text = R"({"MonIdx": 13, "EvIdx": 2, "PmtRare": 2, "MonLv": )" + std::to_string(level) +
                                 R"(, "ApySknNum": 0, "EquiGrds": 1118481, "EquiRefs": 0, "PmtMtrGrds": 0, "SkLv": )" + skillLevels + (extra.empty() ? "" : ", " + extra) + "}";
        EXPECT_TRUE(JsonParse(text, v)) << text;
        UserMain& u = UserMain::instance();
        if (UnitData* held = u.get_UnitData(kHero)) *held = UnitData(v);  // the account keeps a held hero
        else u.set_UnitData(kHero, UnitData(v));
        return u.get_UnitData(kHero);
    }
    // A row bound to a slot of the selected hero, on its own in front of the screens.
    Unit_SkillObj* Row(UnitData* hero, int slot) {
        GameData::SelectedUnit = hero;
        eng::Object* o = tk::Layouts::Instantiate(Unit_SkillObj::kLayout);
        if (o) o->SetParent(UIManager::instance().object(), false);
        auto* row = o ? o->GetComponent<Unit_SkillObj>() : nullptr;
        if (row) row->set_SkillData(slot, true, {}, {});
        Frames(1);  // the row's handlers are bound as it starts
        return row;
    }
    // The skills tab of the hero main screen opened on the hero.
    UI_UnitSkill* Tab(UnitData* hero) {
        GameData::SelectedUnit = hero;
        UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
        Frames(1);
        auto* screen = dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(UI_InfoType::Unit_Main));
        if (!screen) return nullptr;
        screen->Select_Tab(UI_UnitMain::UnitSkill);
        Frames(1);
        return dynamic_cast<UI_UnitSkill*>(screen->m_aTab[1]);
    }
    static int PopupsOf(PopUpUI kind) {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.popup == kind;
        return n;
    }
    static const PopUpManager::Request* LastPopup(PopUpUI kind) {
        const PopUpManager::Request* last = nullptr;
        for (const auto& r : PopupRecord::Current().requests())
            if (r.popup == kind) last = &r;
        return last;
    }
    static size_t LastIndexOf(PopUpUI kind) {
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].popup == kind) return i;
        return all.size();
    }
    // The payload value of a member of a recorded request ("" when absent).
    static std::string Member(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "";
    }
    static JsonValue Reply(const std::string& text) {
        JsonValue v;
        EXPECT_TRUE(JsonParse(text, v)) << text;
        return v;
    }

    NetRecorder net;
};
