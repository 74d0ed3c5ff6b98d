#include "screens/items/InventoryWindows.h"

#include "engine/Object.h"
#include "toolkit/Layouts.h"

void InventoryChildWindow::OutEvent() {
    if (m_bClosed) return;
    m_bClosed = true;
    eng::Object::Destroy(object());
}

void RegisterInventoryWindowLayouts() {
    tk::Layouts::RegisterDefault(ItemSellWindow::kLayout, [] {
        eng::Object* root = eng::Object::Create("ItemSellWindow");
        root->AddComponent<ItemSellWindow>();
        return root;
    });
    tk::Layouts::RegisterDefault(TradeTranscendStoneWindow::kLayout, [] {
        eng::Object* root = eng::Object::Create("TradeTranscendStoneWindow");
        root->AddComponent<TradeTranscendStoneWindow>();
        return root;
    });
}
