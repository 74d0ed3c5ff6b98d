#pragma once
// The widget fixture with the hero screens' layouts and the stat names their lines use; the
// screens' fixture adds the screen layouts and the hero models; and a hero record of the server's
// form, whose stats and battle power are worked out.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/Unit_CardObj.h"
#include "test_support/PopupRecord.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/WidgetFixture.h"

inline UnitData HeroRecord(int id, int evolution, int level, int grade, int rebirths = 0) {
    return UnitData(JsonValue::parse(R"({"MonIdx": )" + std::to_string(id) + R"(, "EvIdx": )" + std::to_string(evolution) +
                                     R"(, "PmtRare": )" + std::to_string(grade) + R"(, "MonLv": )" + std::to_string(level) +
                                     R"(, "SkLv": [1, 1, 1, 1], "ReinCnt": )" + std::to_string(rebirths) +
                                     R"(, "ApySknNum": 0, "EquiGrds": 0, "EquiRefs": 0, "PmtMtrGrds": 0})"));
}

// The account's hero `id` at level 10 with the evolution and grade; a held record is overwritten in
// place, since the account keeps the record it already has.
inline UnitData* OwnHero(int id, int evolution, int grade) {
    UserMain& u = UserMain::instance();
    if (UnitData* held = u.get_UnitData(id)) *held = UnitData(id, evolution, 10, 0, grade, nullptr, 0, 0, 0, nullptr);
    else u.set_UnitData(id, UnitData(id, evolution, 10, 0, grade, nullptr, 0, 0, 0, nullptr));
    return u.get_UnitData(id);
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

// The hero main screen opened over the fixture world: owned heroes, the hero list's cards, taps
// through the game's GUI camera.
class HeroMain : public HeroScreens {
protected:
    void SetUp() override {
        HeroScreens::SetUp();
        AddGuiCamera();
    }
    // An owned hero of the account.
    UnitData* Own(int id, int evolution = 3, int upgrade = 3, int transcend = 0) {
        UserMain::instance().set_UnitData(id, UnitData(id, evolution, 10, transcend, upgrade, nullptr, 0, 0, 0, nullptr));
        return UserMain::instance().get_UnitData(id);
    }
    // The hero list's cards: owned ones from the account, others as piece-only heroes.
    void Cards(const std::vector<std::pair<int, bool>>& cards) {
        GameData::m_aUnitList.clear();
        for (auto [id, have] : cards) {
            eng::Object* holder = eng::Object::Create("Card" + std::to_string(id));
            auto* card = holder->AddComponent<Unit_CardObj>();
            if (have) {
                card->m_Data = UserMain::instance().get_UnitData(id);
            } else {
                m_unowned.push_back(std::make_unique<UnitData>(id, 3));
                card->m_Data = m_unowned.back().get();
            }
            card->m_bIsHave = have;
            GameData::m_aUnitList.push_back(card);
        }
    }
    UI_UnitMain* Open(UnitData* hero, UI_InfoType kind = UI_InfoType::Unit_Main) {
        GameData::SelectedUnit = hero;
        UIManager::instance().addUIMenu(kind);
        eng::Engine::instance().RunFrames(1, kDt);
        return dynamic_cast<UI_UnitMain*>(UIManager::instance().FindUIBase(kind));
    }
    static int PopupsOf(PopUpUI kind) {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.popup == kind;
        return n;
    }

    std::vector<std::unique_ptr<UnitData>> m_unowned;
};
