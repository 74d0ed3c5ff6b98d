#pragma once
// The widget fixture with the hero screens' layouts and the stat names their lines use; the
// screens' fixture adds the screen layouts and the hero models; and a hero record of the server's
// form, whose stats and battle power are worked out.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetFixture.h"

inline UnitData HeroRecord(int id, int evolution, int level, int grade, int rebirths = 0) {
    return UnitData(JsonValue::parse(R"({"MonIdx": )" + std::to_string(id) + R"(, "EvIdx": )" + std::to_string(evolution) +
                                     R"(, "PmtRare": )" + std::to_string(grade) + R"(, "MonLv": )" + std::to_string(level) +
                                     R"(, "SkLv": [1, 1, 1, 1], "ReinCnt": )" + std::to_string(rebirths) +
                                     R"(, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0})"));
}

class HeroParts : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterHeroLayouts();
        for (auto [index, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Attack"}, {2, "Magic"}, {3, "Defence"}, {4, "Resist"}, {7, "Crit"}, {9, "Dodge"}, {10, "Evade"}})
            TextData::StatTypeText.set(index, name);
    }
};

class HeroScreens : public HeroParts {
protected:
    void SetUp() override {
        HeroParts::SetUp();
        RegisterScreenLayouts();
        // The hero models the screens load.
        for (const auto& f : std::filesystem::directory_iterator(TestDataDir() / "expansion" / "unitdata"))
            WriteManifest("unitdata/" + f.path().filename().string(), FixtureWorld::ReadText(f.path()));
        UserMain::instance().playerLv(20);
    }
    void TearDown() override {
        GameData::SelectedUnit = nullptr;
        GameData::m_aUnitList.clear();
        HeroParts::TearDown();
    }
};
