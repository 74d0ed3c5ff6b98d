#include "screens/heroes/UI_UnitList.h"

#include <string>

#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

void UI_UnitList::buildCards() {
    // The main screen walks these cards; they must outlive it only while this screen lives.
    GameData::m_aUnitList.clear();
    m_Cards.clear();
    for (auto& [id, unit] : UserMain::instance().get_UnitDataDic()) {
        if (unit.evolutionNum() == 0) continue;  // pieces only: not a hero of the account
        auto card = std::make_unique<Unit_CardObj>();
        card->m_Data = &unit;
        card->m_TableData = unit.unitTableData();
        card->m_bIsHave = true;
        GameData::m_aUnitList.push_back(card.get());
        m_Cards.push_back(std::move(card));
    }
}

void UI_UnitList::BringIn() {
    MinimalScreen::BringIn();
    buildCards();
    eng::Object* list = object()->Find("Heroes");
    if (list) eng::Object::DestroyImmediate(list);
    list = tk::Layouts::Node(object(), "Heroes", {0.f, 200.f, -1.f});
    float y = 0.f;
    for (const Unit_CardObj* card : GameData::m_aUnitList) {
        const int32_t id = card->m_Data->unitTableID();
        eng::Object* b = tk::Layouts::Button(list, "Hero" + std::to_string(id), {0.f, y, 0.f}, 300.f, 30.f);
        b->GetComponent<tk::TouchItem>()->AddClick([this, id] { OpenHero(id); });
        y -= 32.f;
    }
}

void UI_UnitList::OnDestroy() {
    GameData::m_aUnitList.clear();
    MinimalScreen::OnDestroy();
}

void UI_UnitList::OpenHero(int32_t tableId) {
    UnitData* unit = UserMain::instance().get_UnitData(tableId);
    if (!unit) return;
    GameData::SelectedUnit = unit;
    UIManager::instance().addUIMenu(UI_InfoType::Unit_Main);
}

void RegisterUnitListLayout() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UnitUI), [] {
        eng::Object* root = eng::Object::Create("UI_UnitList");
        tk::Layouts::Label(root, "Title", {0.f, 280.f, -1.f});
        tk::Layouts::Button(root, "BackBtn", {-450.f, 260.f, -1.f}, 80.f, 60.f, "Common_Back");
        root->AddComponent<UI_UnitList>();
        return root;
    });
}
