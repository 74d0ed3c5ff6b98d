/*
 * Implements the two inventory pop-ups that let the player pick a count of one item, one selling
 * it and the other trading hero pieces for transcend stones, and registers their default layouts.
 * A shared base finds the common nodes, wires the count picker, makes the icon and closes the
 * window. The caller must run set_Data after Awake, since it fills the item id, held count and
 * caller's callback that the later steps read. The confirm button sends a request, and the reply
 * handler stores the returned totals, informs the callback and then closes the window. The layout
 * builders at the end must use the node names that the Awake methods look up.
 */
#include "screens/items/InventoryWindows.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {


using ui::SetText;

const UnitTableData* HeroRow(int32_t id) { return TableDataManager::instance().get_UnitTable(id); }

}  // namespace

// ---------------------------------------------------------------- shared

void InventoryChildWindow::Awake() {
    // These names are the contract with PickerFrame, and a renamed node leaves its member unset.
    // The uses in this file mostly test for that, so a mismatch tends to show as a missing text or
    // a dead button rather than a crash.
    eng::Object* r = object();
    m_ItemIconTr = r->Find("ItemIconTr");
    m_ItemName = ui::Find<tk::TextMesh>(r, "ItemName");
    m_SellPriceText = ui::Find<tk::TextMesh>(r, "SellPriceText");
    m_GetGold = ui::Find<tk::TextMesh>(r, "GetGold");
    m_GetGoldText = ui::Find<tk::TextMesh>(r, "GetGoldText");
    TK2DTextInput = ui::Find<tk::TextInput>(r, "Input");
    m_SellCountNum = ui::Find<tk::TextMesh>(r, "SellCountNum");
    m_SellCountNumText = ui::Find<tk::TextMesh>(r, "SellCountNumText");
    m_PlusBtn = ui::Find<tk::TouchItem>(r, "m_PlusBtn");
    m_MinusBtn = ui::Find<tk::TouchItem>(r, "m_MinusBtn");
    m_MaxBtn = ui::Find<tk::TouchItem>(r, "m_MaxBtn");
    m_Btn_Out = ui::Find<tk::TouchItem>(r, "m_Btn_Out");
    // The picker gets the count by reference, so it can change it directly, and the held count as
    // a function, because Awake runs before set_Data has filled it. The third callback redraws the
    // texts after a change.
    m_Picker.Wire(m_PlusBtn.get(), m_MinusBtn.get(), m_MaxBtn.get(), TK2DTextInput.get(),
                  {[this]() -> int32_t& { return m_nCurrentCount; }, [this] { return m_HaveCount; },
                   [this] { set_CurrentCount(); }});
    if (m_Btn_Out) m_Btn_Out->AddClick([this] { OutEvent(); });
}

// Covers a window destroyed by some route other than OutEvent. Stop can therefore be called twice
// on one window and must tolerate it.
void InventoryChildWindow::OnDestroy() { m_Picker.Stop(); }

// Needs m_ItemIconTr from Awake. The icon's own count is hidden because the window's texts already
// show how many are held. Release_Asset gives the icon back on closing.
void InventoryChildWindow::MakeIcon(MoneyType type, int32_t id) {
    m_ItemIcon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {0.f, 0.f, -2.f});
    if (!m_ItemIcon) return;
    m_ItemIcon->object()->transform().setLocalScale(eng::Vector3::one());
    m_ItemIcon->set_IconData(type, id);
    m_ItemIcon->hide_HaveNum(true);
}

// Builds the title with the held count; with the name "Ore", a label "Own" and 12 held it gives
// "Ore (Own 12)".
std::string InventoryChildWindow::NameWithCount(const std::string& name) const {
    return name + CsFormat(" ({0} {1})", {TextData::UnitUIText.get(13), m_HaveCount});
}

// Redraws everything that depends on the picked count, so it must run after each change of
// m_nCurrentCount or m_HaveCount. Picking 3 of 12 shows "3 / 12" and puts 3 in the input box. The
// sell and trade windows extend it with the line that shows the gain.
void InventoryChildWindow::set_CurrentCount() {
    SetText(m_SellCountNum, CsFormat("{0} / {1}", {m_nCurrentCount, m_HaveCount}));
    if (TK2DTextInput) TK2DTextInput->setText(std::to_string(m_nCurrentCount));
}

void InventoryChildWindow::Release_Asset() {
    if (m_ItemIcon) m_ItemIcon->Release();
    m_ItemIcon = nullptr;
}

void InventoryChildWindow::OutEvent() {
    // Closing happens once: a close click and a reply can both arrive here, and the second call
    // must not release the icon or destroy the object again.
    if (m_bClosed) return;
    m_bClosed = true;
    m_Picker.Stop();
    Release_Asset();
    eng::Object::Destroy(object());
}

// ---------------------------------------------------------------- sell

void ItemSellWindow::Awake() {
    InventoryChildWindow::Awake();
    eng::Object* r = object();
    m_SellPrice = ui::Find<tk::TextMesh>(r, "SellPrice");
    m_SellPriceMoneyType = ui::Find<tk::Sprite>(r, "SellPriceMoneyType");
    m_GetGoldMoneyType = ui::Find<tk::Sprite>(r, "GetGoldMoneyType");
    m_Btn_Sell = ui::Find<tk::TouchItem>(r, "m_Btn_Sell");
    if (m_Btn_Sell) m_Btn_Sell->AddClick([this] { Sell(); });
}

// Fills the window for one item. The kind decides where the held count, price and name come from,
// and which currency is paid. The order matters: the texts at the end read what the switch has
// set.
void ItemSellWindow::set_Data(int32_t tableID, MoneyType type, ItemSellRecieveDel del) {
    m_TableID = tableID;
    m_ItemType = type;
    m_Del = std::move(del);
    MakeIcon(type, tableID);
    // Cleared before the switch, as only the hero piece case sets it. It later selects both the
    // gain caption and the request that Sell sends.
    m_bIsSoStnChange = false;
    auto currency = [this](MoneyType money) {
        const std::string& sprite = TextData::UserPointSpriteName[size_t(money)];
        if (m_SellPriceMoneyType) m_SellPriceMoneyType->setSpriteName(sprite);
        if (m_GetGoldMoneyType) m_GetGoldMoneyType->setSpriteName(sprite);
    };
    // Gold is the default for both currency icons; the hero piece case replaces it with SvBell.
    currency(MoneyType::Gold);
    const UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    std::string name;
    bool suffix = true;
    switch (type) {
        case MoneyType::SoStn: {
            // Here the table id is a hero id. A hero the player doesn't have counts as 0 pieces,
            // which makes Sell refuse.
            const UnitData* hero = user.get_UnitData(tableID);
            m_HaveCount = hero ? hero->piece() : 0;
            m_Price = DefineClass::UNIT_PIECE_SELL_PRICE_SVBELL;
            m_bIsSoStnChange = true;
            currency(MoneyType::SvBell);
            if (const UnitTableData* row = HeroRow(tableID)) name = row->name;
            break;
        }
        case MoneyType::PmtMtr:
            m_HaveCount = user.get_UpgradeUnitMatCount(tableID);
            if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(tableID)) {
                m_Price = row->get_SellPrice();
                name = row->name;
            }
            break;
        case MoneyType::UpMtr:
            m_HaveCount = user.get_EquipmentMatCount(tableID);
            if (const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(tableID)) {
                m_Price = row->get_SellPrice();
                name = row->name;
            }
            break;
        case MoneyType::EtcIt:
            m_HaveCount = user.get_EtcItemCount(tableID);
            if (const EtcItemTableData* row = tables.get_EtcItemTableData(tableID)) {
                m_Price = row->sellPrice;
                name = row->name;
            }
            break;
        case MoneyType::Alchemy: {
            // An alchemy stone is sold singly, so the count is fixed at 1 and the title carries no
            // count suffix.
            m_HaveCount = 1;
            suffix = false;
            const auto* stone = UserMain::instance().GetBagAlchemyDic().find(tableID);
            // The id is looked up in the player's bag to get the grade, and both the entry and the
            // stone it holds are checked. A stone that isn't found is treated as Normal grade. The
            // grade then gives the price row and the name, whose texts start at index 0 for grade
            // 1.
            const EquipmentGrade grade = stone && *stone ? (*stone)->Grade() : EquipmentGrade::Normal;
            if (const AlchemyTableData* row = tables.GetAlchemyTableData(grade, MoneyType::Gold)) m_Price = row->Count;
            name = TextData::AlchemyUIText.get(int(grade) - 1);
            break;
        }
        default:
            platform::Log::Warning("sell window: kind " + std::to_string(int(type)) + " is not sold here");
            // With nothing held, the starting count of 1 is above the limit, so Sell returns
            // without sending a request.
            m_HaveCount = 0;
            break;
    }
    SetText(m_ItemName, suffix ? NameWithCount(name) : name);
    SetText(m_SellPriceText, CsFormat("{0} : {1}", {TextData::InventoryText.get(0), ""}));
    SetText(m_SellPrice, std::to_string(m_Price));
    m_nCurrentCount = 1;
    SetText(m_SellCountNumText, TextData::InventoryText.get(2));
    SetText(m_GetGoldText,
            CsFormat("{0} : {1}", {TextData::InventoryText.get(m_bIsSoStnChange ? 6 : 1), ""}));
    // Comes last because it multiplies the price by the count and prints the held count, all of
    // which must be set by now.
    set_CurrentCount();
}

void ItemSellWindow::set_CurrentCount() {
    InventoryChildWindow::set_CurrentCount();
    // The product is taken in 64 bits: a price of 50,000 times a count of 50,000 is 2,500,000,000,
    // which is past the 32-bit limit of 2,147,483,647.
    SetText(m_GetGold, std::to_string(int64_t(m_Price) * m_nCurrentCount));
}

void ItemSellWindow::Sell() {
    NetManager& net = NetManager::instance();
    // Any of the three sale requests still in flight blocks a new one, so a double tap can't sell
    // twice.
    if (net.IsPending(NetRequest::AlchemysDis) || net.IsPending(NetRequest::ChgSvBell) || net.IsPending(NetRequest::SaleItem))
        return;
    // Handled ahead of the count check, since a stone is identified by its own id and sent as a
    // list of one, with no count.
    if (m_ItemType == MoneyType::Alchemy) {
        net.SendAlchemysDis(MoneyType::Gold, {m_TableID}, ui::Reply(this, &ItemSellWindow::Receive_AlchemySellResult));
        return;
    }
    // The request is sent only for a count from 1 to the held amount; with 12 held, 0 and 13 are
    // both dropped silently.
    if (m_nCurrentCount < 1 || m_nCurrentCount > m_HaveCount) return;
    if (m_bIsSoStnChange) {
        net.Send_SoStnSale(m_TableID, m_nCurrentCount, ui::Reply(this, &ItemSellWindow::receive_SoStnSellResult));
        return;
    }
    net.Send_ItemSale(m_ItemType, m_TableID, m_nCurrentCount, ui::Reply(this, &ItemSellWindow::receive_ItemSellResult));
}

void ItemSellWindow::receive_ItemSellResult(const JsonValue& reply) {
    UserMain::instance().updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    // The remaining count is taken from the reply instead of being subtracted locally, so the
    // callback passes on the server's figure.
    m_HaveCount = JsonDecode::toLong(JsonKey::ItNum, reply);
    if (m_Del) m_Del(m_TableID, m_ItemType, m_HaveCount);
    // Closing follows the callback because it starts the destruction of this window. Nothing after
    // it touches a member.
    OutEvent();
    SoundManager::instance().PlaySound(SoundIndex::Menu_sell);
}

void ItemSellWindow::receive_SoStnSellResult(const JsonValue& reply) {
    UserMain::instance().updateSeverPoint(MoneyType::SvBell, JsonDecode::toLong(JsonKey::SvBell, reply));
    m_HaveCount = JsonDecode::toLong(JsonKey::SoStn, reply);
    if (m_Del) m_Del(m_TableID, m_ItemType, m_HaveCount);
    OutEvent();
}

void ItemSellWindow::Receive_AlchemySellResult(const JsonValue& reply) {
    UserMain::instance().updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, reply));
    // The stone is gone once sold, so the callback is told 0 remain without reading a count from
    // the reply.
    if (m_Del) m_Del(m_TableID, MoneyType::Alchemy, 0);
    OutEvent();
    SoundManager::instance().PlaySound(SoundIndex::Menu_sell);
}

// ---------------------------------------------------------------- trade

void TradeTranscendStoneWindow::Awake() {
    InventoryChildWindow::Awake();
    BtnTrade = ui::Find<tk::TouchItem>(object(), "BtnTrade");
    TxtBtnTrade = ui::Find<tk::TextMesh>(object(), "BtnTrade/Caption");
    SetText(TxtBtnTrade, TextData::TranscendenceUIText.get(9));
    if (BtnTrade) BtnTrade->AddClick([this] { OnClick_Trade(); });
}

void TradeTranscendStoneWindow::set_Data(int32_t tableID, MoneyType type, TradeTranscendStoneRecieveDel del) {
    m_TableID = tableID;
    m_ItemType = type;
    m_Del = std::move(del);
    MakeIcon(type, tableID);
    const UnitData* hero = UserMain::instance().get_UnitData(tableID);
    // As in the sell window, an unowned hero gives 0 pieces, and OnClick_Trade then refuses.
    m_HaveCount = hero ? hero->piece() : 0;
    const UnitTableData* row = HeroRow(tableID);
    SetText(m_ItemName, NameWithCount(row ? row->name : std::string()));
    SetText(m_SellPriceText, TextData::TranscendenceUIText.get(4));
    SetText(m_SellCountNumText, TextData::TranscendenceUIText.get(5));
    SetText(m_GetGoldText, TextData::TranscendenceUIText.get(6));
    m_nCurrentCount = 1;
    set_CurrentCount();
}

void TradeTranscendStoneWindow::set_CurrentCount() {
    InventoryChildWindow::set_CurrentCount();
    // The gain is shown as one stone per piece, so 5 picked pieces read "x5". The total actually
    // stored comes from the reply.
    SetText(m_GetGold, "x" + std::to_string(m_nCurrentCount));
}

void TradeTranscendStoneWindow::OnClick_Trade() {
    if (NetManager::instance().IsPending(NetRequest::GetTrdStnBreakSoStn)) return;
    if (m_nCurrentCount < 1 || m_nCurrentCount > m_HaveCount) return;
    NetManager::instance().SendGetTrdStnBreakSoStn(m_TableID, m_nCurrentCount,
                                                   ui::Reply(this, &TradeTranscendStoneWindow::receive_TradeResult));
}

void TradeTranscendStoneWindow::receive_TradeResult(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    const int64_t stones = JsonDecode::toLong(JsonKey::TrdStn, reply);
    user.updateSeverPoint(MoneyType::TranscendStone, stones);
    m_HaveCount = JsonDecode::toLong(JsonKey::SoStn, reply);
    // The piece count is kept per hero, so this update also takes the hero id, unlike the
    // transcend stone total above.
    user.updateSeverPoint(MoneyType::SoStn, m_TableID, m_HaveCount);
    if (m_Del) {
        // One trade changes two amounts, so the callback runs twice: first with the hero's
        // remaining pieces, then with the new stone total under id 0. A callback must tell them
        // apart by the money type.
        m_Del(m_TableID, m_ItemType, m_HaveCount);
        m_Del(0, MoneyType::TranscendStone, stones);
    }
    OutEvent();
    SoundManager::instance().PlaySound(SoundIndex::Menu_sell);
}

// ---------------------------------------------------------------- layouts

namespace {

// The shared frame of a picker window: icon, name, the two caption rows, the picker and close.
eng::Object* PickerFrame(const char* name) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 520, 420);
    Layouts::Button(root, "m_Btn_Out", {220.f, 170.f, -1.f}, 60.f, 50.f, "Common_Close");
    Layouts::Node(root, "ItemIconTr", {-170.f, 100.f, -1.f});
    // Just past the icon, leaving the long names the width of the panel.
    Layouts::Label(root, "ItemName", {-110.f, 110.f, -1.f});
    Layouts::Label(root, "SellPriceText", {-60.f, 40.f, -1.f});
    Layouts::Label(root, "SellCountNumText", {-60.f, -10.f, -1.f});
    Layouts::Label(root, "SellCountNum", {110.f, -10.f, -1.f});
    // The picker row at -70 sits between the count row at -10 and the gain row at -120; moving one
    // means checking the others.
    CountPicker::BuildControls(root, -70.f);
    Layouts::Label(root, "GetGoldText", {-60.f, -120.f, -1.f});
    Layouts::Label(root, "GetGold", {110.f, -120.f, -1.f});
    return root;
}

}  // namespace

void RegisterInventoryWindowLayouts() {
    tk::Layouts::RegisterDefault(ItemSellWindow::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = PickerFrame("ItemSellWindow");
        Layouts::Label(root, "SellPrice", {110.f, 40.f, -1.f});
        Layouts::SpriteNode(root, "SellPriceMoneyType", "", {170.f, 40.f, -1.f}, 30, 30);
        Layouts::SpriteNode(root, "GetGoldMoneyType", "", {170.f, -120.f, -1.f}, 30, 30);
        eng::Object* sell = Layouts::Button(root, "m_Btn_Sell", {0.f, -175.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(sell, "Caption", {0.f, 0.f, -1.f}, "Sell");
        // Added after all the nodes, so that they exist when Awake looks them up by name.
        root->AddComponent<ItemSellWindow>();
        return root;
    });
    tk::Layouts::RegisterDefault(TradeTranscendStoneWindow::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = PickerFrame("TradeTranscendStoneWindow");
        eng::Object* trade = Layouts::Button(root, "BtnTrade", {0.f, -175.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
        // Created without a text; Awake finds it by the path "BtnTrade/Caption" and fills it from
        // the text table.
        Layouts::Caption(trade, "Caption", {0.f, 0.f, -1.f});
        root->AddComponent<TradeTranscendStoneWindow>();
        return root;
    });
}
