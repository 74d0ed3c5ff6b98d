/*
 * Applies the stamina rules on top of the potion list window this class derives from: what a
 * potion restores, whether a use is allowed, and which balances its reply changes. mayUse decides
 * from the locally known stamina, while UseWtBellItemReceive takes over the counts in the reply
 * and then sets the window up again. The count labels are refitted after each set-up, whether the
 * window is brought in or embedded in a holder.
 */
#include "shop/shops/screens/ChargeWtBellWindow.h"

#include <nlohmann/json.hpp>
#include "app/SoundManager.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "screens/items/CountPicker.h"
#include "screens/items/UI_Inventory.h"
#include "shop/shops/screens/ShopIcons.h"
#include "toolkit/Layouts.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

// A potion without a table row counts as 30, so 3 of them give 90. The value is widened to 64 bits
// before the multiplication, so a large count cannot overflow.
int64_t ChargeWtBellWindow::RestoreOf(int32_t id, int32_t count) {
    const EtcItemTableData* row = TableDataManager::instance().get_EtcItemTableData(id);
    return int64_t(row ? row->val : kDefaultRestore) * count;
}

// The comparison is strict: 3 potions of 30 are allowed at 909 stamina, which ends at 999, and
// refused with a timed message at 910.
bool ChargeWtBellWindow::mayUse(int32_t id, int32_t count) {
    if (UserMain::instance().playerPoint(MoneyType::WtBell) < kStaminaCeiling - RestoreOf(id, count)) return true;
    PopUpManager::instance().addTimePopDialog(TextData::ChargeUIText.get(3));
    return false;
}

void ChargeWtBellWindow::UseWtBellItemReceive(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    UserMain& user = UserMain::instance();
    const int32_t id = selectedId();
    // The potion's id and both new balances come from the reply; nothing is worked out from the
    // count picked.
    const int32_t used = JsonDecode::toInt(JsonKey::TarGrd, reply);
    user.updateSeverPoint(MoneyType::EtcIt, used, JsonDecode::toLong(JsonKey::EtcItCnt, reply));
    user.updateSeverPoint(MoneyType::WtBell, JsonDecode::toLong(JsonKey::TarExp, reply));
    PopUpManager::instance().addTimePopDialog(TextData::ChargeUIText.get(4));
    UIManager& ui = UIManager::instance();
    // The inventory screen need not exist at this point; the cast then gives null and the refresh
    // is skipped.
    if (auto* inventory = dynamic_cast<UI_Inventory*>(ui.FindUIBase(UI_InfoType::Inventory_Main)))
        inventory->EtcItemRefreshDel(id);
    // Passing btnOutDel back in keeps the same close callback through the new set-up. FitCounts
    // has to follow, so that it also reaches icons made by Init.
    Init(btnOutDel);
    FitCounts();
}

void ChargeWtBellWindow::BringIn() {
    EtcItemListWindow::BringIn();
    FitCounts();
}

void ChargeWtBellWindow::FitCounts() {
    for (const eng::Ref<Item_IconObj>& icon : m_ItemIconList) shopicons::FitCount(icon.get());
}

ChargeWtBellWindow* ChargeWtBellWindow::Embed(eng::Object* holder, Delegate_Void close) {
    eng::Object* o = tk::Layouts::Instantiate(UIManager::LayoutPath(UI_InfoType::ChargeWtBellWindow));
    if (!o) return nullptr;
    o->transform().SetParent(&holder->transform(), false);
    o->transform().setLocalPosition({0.f, 0.f, 0.f});
    auto* window = o->GetComponent<ChargeWtBellWindow>();
    if (window) {
        window->Init(std::move(close));
        window->FitCounts();
    }
    return window;
}

void RegisterChargeWtBellWindowLayout() {
    tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::ChargeWtBellWindow), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("ChargeWtBellWindow");
        Layouts::SpriteNode(root, "MaskObj", "Common_Dim", {0.f, 0.f, 5.f}, 1280, 800);
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 500, 420);
        Layouts::Caption(root, "Title", {0.f, 175.f, -1.f}, TextData::UIInfoText.get(int(UI_InfoType::ChargeWtBellWindow)));
        Layouts::Button(root, "m_Btn_Out", {215.f, 170.f, -1.f}, 60.f, 50.f, "Common_Close");
        // The icons and the cursor share the root's origin: the cursor takes an icon's position.
        Layouts::Node(root, "ItemIconTr", {0.f, 0.f, -1.f});
        // Starts inactive, and at z -11 it is drawn in front of the icons' node at -1.
        Layouts::SpriteNode(root, "Cursor", "Common_Focus", {0.f, 0.f, -11.f}, 90, 90)->SetActive(false);
        Layouts::Label(root, "SellPriceText", {-200.f, -70.f, -1.f});
        Layouts::Label(root, "SellCountNum", {40.f, -70.f, -1.f});
        CountPicker::BuildControls(root, -120.f);
        eng::Object* use = Layouts::Button(root, "m_Btn_Sell", {0.f, -175.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(use, "Caption", {0.f, 0.f, -1.f}, "Use");
        root->AddComponent<ChargeWtBellWindow>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("shop/ChargeWtBellWindow", &RegisterChargeWtBellWindowLayout);
}  // namespace
