/*
 * Gives item tests an inventory screen that they can fill, open and tap. The static helpers write
 * hero pieces, alchemy stones, etc items' table rows and the like into the shared account and
 * tables, and Open then brings up the screen and runs a frame. After that TapTab switches tabs,
 * and Shown and Icon read the grid back.
 */
#pragma once
// The inventory screen opened over the fixture world, with an account filled by kind, tapped
// through the game's GUI camera.
#include <memory>
#include <string>

#include "data/rows/EquipmentTables.h"
#include "data/rows/RowReader.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "player/records/GameData.h"
#include "screens/items/UI_Inventory.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

class InventoryScreen : public WidgetFixture {
protected:
    using Tab = UI_Inventory::TapType;
    using M = MoneyType;

    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterScreenLayouts();
        AddGuiCamera();
    }
    void TearDown() override {
        // The tab choice is static and outlives the screen, so it is reset to keep one test's tab
        // out of the next.
        GameData::InvenTapType = 0;
        WidgetFixture::TearDown();
    }

    static UserMain& user() { return UserMain::instance(); }
    static void Pieces(int heroId, int pieces) { user().set_UnitData(heroId, UnitData(heroId, pieces)); }
    // An option2 of 0 also gets an amount of 0, any other gets 5.
    static void Stone(int bagIdx, int option1, int option2) {
        user().GetBagAlchemyDic().set(bagIdx, std::make_shared<AlchemyData>(3, option1, 10, option2, option2 ? 5 : 0));
    }
    // An etc item row of table 14 (index, grade, value, store gold, store diamonds, sell price, name, info).
    static void EtcRow(int id, int sellPrice = 10) {
        // EtcRow(2, 7) builds [2, 1, 30, 100, 1, 7, "Etc 2", "About 2"].
        const std::string row = "[" + std::to_string(id) + ", 1, 30, 100, 1, " + std::to_string(sellPrice) + ", \"Etc " +
                                std::to_string(id) + "\", \"About " + std::to_string(id) + "\"]";
        const JsonValue json = JsonValue::parse(row);
        RowReader r(json, "etc");
        TableDataManager::instance().Dic_EtcItemTableData.set(id, EtcItemTableData(r));
    }

    // Returns null if no inventory is registered after the frame, so callers assert on it.
    UI_Inventory* Open() {
        UIManager::instance().addUIMenu(UI_InfoType::Inventory_Main);
        Frames(1);
        return dynamic_cast<UI_Inventory*>(UIManager::instance().FindUIBase(UI_InfoType::Inventory_Main));
    }
    static void TapTab(UI_Inventory* inv, Tab tab) { Click(inv->tabButton(tab)); }
    // The shown icons of the grid in display order, as "kind:id".
    static std::vector<std::string> Shown(const UI_Inventory* inv) {
        std::vector<std::string> out;
        for (const eng::Ref<Item_IconObj>& i : inv->viewItems())
            if (i->object()->activeSelf()) out.push_back(std::to_string(int(i->type())) + ":" + std::to_string(i->tableID()));
        return out;
    }
    // Searches items() and ignores the active state, unlike Shown, so a hidden icon is found too.
    // Null means that no such icon exists.
    static Item_IconObj* Icon(const UI_Inventory* inv, M type, int id) {
        for (const eng::Ref<Item_IconObj>& i : inv->items())
            if (i->type() == type && i->tableID() == id) return i.get();
        return nullptr;
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& mesh) { return mesh ? std::string(mesh->text()) : "<none>"; }
    static bool On(eng::Object* o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool On(const eng::Ref<T>& c) {
        return c && c->object()->activeInHierarchy();
    }
};
