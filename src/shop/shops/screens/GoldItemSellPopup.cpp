/*
 * Lists the held items of one id range with their total worth and sells them one id after the
 * other. The id list that make_List fills doubles as the sale queue: Send_SellItem asks for the
 * front id, and Receive_SellItem books the reply, drops that id and sends the next until the queue
 * is empty. m_bSell marks a running sale and blocks both a second start and closing. The price
 * label comes from the tables, the final message from the gold balances in the replies.
 */
#include "shop/shops/screens/GoldItemSellPopup.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/SoundManager.h"
#include "data/CsMath.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "shop/shops/screens/ShopIcons.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

void GoldItemSellPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_ItemTr = ui::Part(r, "ItemScroll/ItemTr");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "ItemScroll");
    m_TitleText = ui::Part<tk::TextMesh>(r, "TitleText");
    m_PriceText = ui::Part<tk::TextMesh>(r, "PriceText");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "CloseBtn");
    m_SellBtn = ui::Part<tk::TouchItem>(r, "SellBtn");
    // Needs the parts found above: it hangs the icons under m_ItemTr, reads the scroll's visible
    // length and writes both labels.
    make_List();
    ui::Bind(m_CloseBtn, this, &GoldItemSellPopup::TouchNoButton);
    ui::Bind(m_SellBtn, this, &GoldItemSellPopup::SellBtnUI);
}

void GoldItemSellPopup::make_List() {
    UserMain& user = UserMain::instance();
    m_SellItemIndexList.clear();
    for (const auto& [id, count] : user.get_EtcItemDataDic())
        if (count >= 1 && id >= kFirstId && id <= kLastId) m_SellItemIndexList.push_back(id);
    const size_t n = m_SellItemIndexList.size();
    const float visible = m_ScrollArea ? m_ScrollArea->visibleLength() : 0.f;
    // A row that fits is centred on 0: 3 icons in a visible length of 560 start at -100 and stand
    // at -100, 0 and 100. A longer row starts at kStartX and scrolls. With nothing held the value
    // goes unused, as the loop below does not run.
    const float startX = visible > GAP * float(n) ? -GAP * float(n - 1) / 2.f : kStartX;
    // Icons from an earlier call go first, otherwise the new ones would be laid over them.
    ReleaseIcons();
    int64_t total = 0;
    UIManager& ui = UIManager::instance();
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t i = 0; i < n; ++i) {
        const int32_t id = m_SellItemIndexList[i];
        const int32_t held = user.get_EtcItemCount(id);
        if (Item_IconObj* icon = ui.MakeItemIconObj(m_ItemTr.get(), {startX + GAP * float(i), 0.f, -1.f})) {
            icon->set_IconData(MoneyType::EtcIt, id);
            icon->set_HaveNum(held);
            shopicons::FitCount(icon);
            m_ItemList.push_back(icon);
        }
        // Counted even when the icon could not be made. An item without a table row adds nothing.
        if (const EtcItemTableData* row = tables.get_EtcItemTableData(id)) total += int64_t(held) * row->sellPrice;
    }
    // Summed in 64 bits and cut to the int range only here, so a huge stock shows the largest int
    // instead of a wrapped number.
    m_nTotalSellGold = cs::ClampToInt32(total);
    // contentHeight holds the length along the scroll direction, here the width: 8 icons give 810.
    if (m_ScrollArea) m_ScrollArea->contentHeight = GAP * float(n) + 10.f;
    ui::SetText(m_TitleText, StringFormat(TextData::StatInfoText[8], TextData::InventoryText.get(1), std::string()));
    ui::SetText(m_PriceText, std::to_string(m_nTotalSellGold));
}

void GoldItemSellPopup::SellBtnUI() {
    if (m_bSell || NetManager::instance().IsPending(NetRequest::SaleItem)) return;
    if (m_SellItemIndexList.empty()) {
        platform::Log::Error("Not Found Sell Items");
        // Closing works here because m_bSell is still false.
        TouchNoButton();
        return;
    }
    m_bSell = true;
    // Each press counts from zero, so after a sale that broke off, the message covers only the
    // gold of the later run.
    m_nGetGoldNum = 0;
    m_nGained = 0;
    Send_SellItem();
}

void GoldItemSellPopup::Send_SellItem() {
    const int32_t id = m_SellItemIndexList.front();
    // The count is read when the request goes out, not when the list was made, so the stack is
    // offered as it stands now.
    const int64_t count = UserMain::instance().get_EtcItemCount(id);
    NetManager::instance().Send_ItemSale(MoneyType::EtcIt, id, count, ui::Reply(this, &GoldItemSellPopup::Receive_SellItem),
                                         ui::Reply(this, &GoldItemSellPopup::Receive_SellFailed));
}

void GoldItemSellPopup::Receive_SellItem(const JsonValue& reply) {
    // A reply that comes after the sale was ended is ignored, and front() below is never called on
    // an empty queue.
    if (!m_bSell || m_SellItemIndexList.empty()) return;
    UserMain& user = UserMain::instance();
    const int64_t gold = JsonDecode::toLong(JsonKey::Gold, reply);
    // The reply holds the new balance, not the gain, so the old balance must be read before it is
    // overwritten below. From 1000 gold, replies of 1500 and 1800 add 500 and 300, 800 in all.
    m_nGained += gold - user.playerPoint(MoneyType::Gold);
    m_nGetGoldNum = cs::ClampToInt32(m_nGained);
    user.updateSeverPoint(MoneyType::Gold, gold);
    const int32_t id = m_SellItemIndexList.front();
    user.updateSeverPoint(MoneyType::EtcIt, id, JsonDecode::toLong(JsonKey::ItNum, reply));
    m_SellItemIndexList.erase(m_SellItemIndexList.begin());
    if (!m_SellItemIndexList.empty()) {
        Send_SellItem();
        return;
    }
    // Must be cleared before TouchNoButton, which refuses to close while a sale runs.
    m_bSell = false;
    SoundManager::instance().PlaySound(SoundIndex::Menu_sell);
    TouchNoButton();
    PopUpManager::instance().addTimePopDialog(
        StringFormat(TextData::ShopUIText.get(20), TextData::UserPointText.get(int(MoneyType::Gold)), m_nGetGoldNum));
}

void GoldItemSellPopup::Receive_SellFailed(const JsonValue&) { m_bSell = false; }

void GoldItemSellPopup::Update() {
    PopupControl::Update();
    // A sale whose request ended without a reply (refused by an error, or given up) is over too:
    // the next request of a running sale is sent from inside the reply, so it is never seen idle.
    if (m_bSell && !NetManager::instance().IsPending(NetRequest::SaleItem)) m_bSell = false;
}

// Keeps the popup open until the running sale ends, since the replies are handled by this object.
void GoldItemSellPopup::TouchNoButton() {
    if (m_bSell) return;
    PopupControl::TouchNoButton();
}

// Each icon is released before its object is destroyed. A handle whose icon is already gone reads
// null and is skipped.
void GoldItemSellPopup::ReleaseIcons() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_ItemList.clear();
}

void GoldItemSellPopup::Release() {
    ReleaseIcons();
    PopupControl::Release();
}

// ---------------------------------------------------------------- layout

void RegisterGoldItemSellPopupLayout() {
    using tk::Layouts;
    // The node names must match the paths that initPopUp looks up, such as "ItemScroll/ItemTr".
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GoldItemSellPopup), [] {
        eng::Object* root = eng::Object::Create("GoldItemSellPopup");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 620, 380);
        Layouts::Caption(root, "TitleText", {0.f, 150.f, -1.f});
        Layouts::Button(root, "CloseBtn", {270.f, 150.f, -1.f}, 60.f, 50.f, "Common_Close");
        eng::Object* scroll = Layouts::Node(root, "ItemScroll", {0.f, 40.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->horizontal = true;
        area->width = 560.f;
        area->height = 110.f;
        area->setContent(Layouts::Node(scroll, "ItemTr"));
        Layouts::SpriteNode(root, "GoldIcon", "Common_Gold", {-60.f, -70.f, -1.f}, 40, 40);
        Layouts::Label(root, "PriceText", {-30.f, -70.f, -1.f});
        eng::Object* sell = Layouts::Button(root, "SellBtn", {0.f, -140.f, -1.f}, 180.f, 56.f, "CommonButton_02_off");
        Layouts::Caption(sell, "Caption", {0.f, 0.f, -1.f}, TextData::InventoryText.get(1));
        root->AddComponent<GoldItemSellPopup>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("shop/GoldItemSellPopup", &RegisterGoldItemSellPopupLayout);
}  // namespace
