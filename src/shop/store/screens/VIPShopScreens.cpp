/*
 * Runs the purchase of VIP items and the popups that explain the VIP levels. A tap on a buy button
 * goes through Touch_Down, Update and Touch_Release to BuyAttempt, which checks the item and asks
 * for confirmation; SendBuy then sends the request, and its reply handler updates the account
 * through ApplyRewards before it opens the reward popups. The shop row and the guide's panel share
 * that path and differ in their icon layout and in three virtual hooks. The guides page through
 * the levels of the VIP table, and the richer one waits for the special item list before it
 * appears. The layouts at the end must keep the node names that the binding code looks up.
 */
#include "shop/store/screens/VIPShopScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/SoundManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "events/events/OfferRecords.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/items/UI_Inventory.h"
#include "shop/store/screens/CashShopUI.h"
#include "shop/store/screens/CashShopScreen.h"
#include "social/mail/screens/UI_Post.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/TextSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// The type comes from shop data, so it is checked against the sprite table first; a negative or
// too large type gives an empty name instead of a read outside the table.
std::string CurrencySprite(int32_t type) {
    return type >= 0 && size_t(type) < TextData::UserPointSpriteName.size() ? TextData::UserPointSpriteName[size_t(type)]
                                                                             : std::string();
}

// Takes the largest vipLv of the rows, not the row count, so gaps in the table do not matter. An
// empty table gives 0, which is why the paging code wraps the result in max(1, ...).
int32_t TopVipLevel() {
    int32_t top = 0;
    for (const auto& [level, row] : TableDataManager::instance().Dic_VIPTable) top = std::max(top, row.vipLv());
    return top;
}

// The benefit text of a level; a level the VIP table lacks shows nothing.
std::string BenefitText(int32_t level, const char* who) {
    if (const VIPTableData* row = TableDataManager::instance().get_VIPTableData(level)) return row->vipText();
    platform::Log::Warning(std::string(who) + ": no VIP table row for level " + std::to_string(level));
    return {};
}

void DimToast(const std::string& text) { PopUpManager::instance().addTimePopDialog(text, true); }

// A list of integers at least `n` long.
bool IntEntry(const JsonValue& entry, size_t n) {
    // Looks at the first n cells only: with n = 2, [7, 1, "x"] passes and [7] does not. Callers
    // can read those cells as integers afterwards without further checks.
    if (!entry.is_array() || entry.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        int32_t v = 0;
        if (!JsonDecode::TryToInt(entry[i], v)) return false;
    }
    return true;
}

// The list under `key`, or null; a member that is no list is logged.
const JsonValue* ReplyList(const JsonValue& reply, const char* key) {
    const JsonValue* list = JsonDecode::member(reply, key);
    // A missing or null list is a normal reply without such rewards, so it is not logged.
    if (!list || list->is_null()) return nullptr;
    if (!list->is_array()) {
        platform::Log::Error(std::string("BuyVIPItem: ") + key + " is not a list");
        return nullptr;
    }
    return list;
}

}  // namespace

// ================================================================ the rewards of 717

void vipshop::ApplyRewards(const JsonValue& reply, std::vector<GetItemData>& grants, std::vector<JsonValue>& heroes) {
    // The common lists, each cut to its first entries; the account reader skips short entries.
    JsonValue common = JsonValue::object();
    // These lists are copied into one object of the same shape and handed to the account in a
    // single call, so the cap is applied before the account sees an entry.
    for (const char* key : {JsonKey::SoStn, JsonKey::PmtMtrLst, JsonKey::UpMtrLst, JsonKey::EtcItLst, JsonKey::Goods, JsonKey::Alchemys}) {
        const JsonValue* list = ReplyList(reply, key);
        if (!list) continue;
        JsonValue cut = JsonValue::array();
        for (const JsonValue& entry : *list) {
            // Tested before the push, so a list of exactly kMaxEntries is taken whole without a
            // log line; the error appears at entry 101.
            if (cut.size() == kMaxEntries) {
                platform::Log::Error(std::string("BuyVIPItem: ") + key + " holds " + std::to_string(list->size()) +
                                     " entries, only the first " + std::to_string(kMaxEntries) + " read");
                break;
            }
            cut.push_back(entry);
        }
        common[key] = std::move(cut);
    }
    UserMain& user = UserMain::instance();
    // The account reader adds its grants to the same vector that the hero grants below are
    // appended to, so the reward popup lists the common rewards first.
    user.Receive_CommonGetItem(common, &grants);
    if (const JsonValue* list = ReplyList(reply, "MonLst")) {
        size_t taken = 0;
        for (const JsonValue& entry : *list) {
            if (taken == kMaxEntries) {
                platform::Log::Error("BuyVIPItem: MonLst holds " + std::to_string(list->size()) + " entries, only the first " +
                                     std::to_string(kMaxEntries) + " read");
                break;
            }
            // Counted before the entry is checked, so malformed entries use up the cap as well:
            // with 100 bad entries in front, a good one after them is not read.
            ++taken;
            if (!IntEntry(entry, 2)) {
                platform::Log::Error("BuyVIPItem: bad MonLst entry " + JsonDump(entry));
                continue;
            }
            const int32_t id = JsonDecode::cellInt(entry, 0);
            // The first cell is the hero's id, which also goes into the grant below; the second is
            // passed on to the account with it.
            user.set_NewUnit(id, JsonDecode::cellInt(entry, 1));
            grants.emplace_back(MoneyType::Mon, id, 0, -1);
            JsonValue shown = entry;
            // IntEntry has assured two cells, so one push is enough to make index 2 exist. [1201,
            // 5] becomes [1201, 5, 0], and [1201, 5, 9] becomes [1201, 5, 0] too; the change is
            // made on a copy, so the reply stays as it was.
            if (shown.size() < 3) shown.push_back(0);
            shown[2] = 0;
            heroes.push_back(std::move(shown));
        }
    }
    if (const JsonValue* list = ReplyList(reply, "SoStnLog")) {
        size_t taken = 0;
        for (const JsonValue& entry : *list) {
            // Compares the count before raising it, so entries 1 to 100 pass and entry 101 stops
            // the loop.
            if (taken++ == kMaxEntries) {
                platform::Log::Error("BuyVIPItem: SoStnLog holds " + std::to_string(list->size()) + " entries, only the first " +
                                     std::to_string(kMaxEntries) + " read");
                break;
            }
            if (!IntEntry(entry, 3)) {
                platform::Log::Error("BuyVIPItem: bad SoStnLog entry " + JsonDump(entry));
                continue;
            }
            // These entries go to the popups only. They add nothing to the account or to the
            // grants here, and unlike the hero entries they keep their third value.
            heroes.push_back(entry);
        }
    }
}

// ================================================================ a VIP item, row or panel

void VIPShopItemBase::BindParts() {
    // The paths are relative to the object that holds this component, so both layouts must name
    // these nodes alike. For the guide's panel that object is the SpPanel node, not the popup's
    // root.
    eng::Object* r = object();
    m_IconTr = ui::Part(r, "IconTr");
    m_PriceGroup = ui::Part(r, "BuyBtn/PriceGroup");
    m_PriceIcon = ui::Part<tk::Sprite>(r, "BuyBtn/PriceGroup/PriceIcon");
    m_PriceText = ui::Part<tk::TextMesh>(r, "BuyBtn/PriceGroup/PriceText");
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "BuyBtn");
    m_BtnSprite = ui::Part<tk::Sprite>(r, "BuyBtn/Label");
    m_BtnText = ui::Part<tk::TextMesh>(r, "BuyBtn/BtnText");
    m_CheckMark = ui::Part(r, "CheckMark");
    if (tk::TouchItem* btn = m_BuyBtn.get()) {
        // The shop row binds again at each set_Data. Without the clearing, a refilled row would
        // gather handlers, and one release would run Touch_Release several times.
        btn->ClearHandlers();
        btn->AddPress(ui::Reply(this, &VIPShopItemBase::Touch_Down));
        btn->AddRelease(ui::Reply(this, &VIPShopItemBase::Touch_Release));
    }
}

// Copies the fields the purchase needs, so later steps do not depend on the VIPShopData staying
// alive. It does not redraw the button; callers run SetButtonState once their icons are made.
void VIPShopItemBase::SetItem(const VIPShopData& item) {
    m_bHasItem = true;
    m_nShopType = item.ShopType;
    m_nShopIdx = item.ShopIdx;
    m_nPriceType = item.ItTp;
    m_nPrice = item.ItNum;
    m_nBuyFlg = item.BuyFlg;
    ui::SetLabel(m_BtnText, TextData::ShopUIText.get(19));
}

// Used before an item is filled in again: each icon still alive is released and its object
// destroyed, since new icons are made under the same IconTr node. The refs may already be empty,
// hence the check.
void VIPShopItemBase::ReleaseIcons() {
    for (const eng::Ref<Item_IconObj>& icon : m_Icons)
        if (Item_IconObj* i = icon.get()) {
            i->Release();
            eng::Object::Destroy(i->object());
        }
    m_Icons.clear();
}

// Releases the icons but, unlike ReleaseIcons, does not destroy their objects.
void VIPShopItemBase::OnDestroy() {
    for (const eng::Ref<Item_IconObj>& icon : m_Icons)
        if (Item_IconObj* i = icon.get()) i->Release();
    m_Icons.clear();
}

// Changes the local flag and the button only. The reply handler tells the event manager separately
// when the item belongs to the limited list.
void VIPShopItemBase::set_Bought() {
    m_nBuyFlg = 0;
    SetButtonState();
}

void VIPShopItemBase::SetButtonState() {
    // Only the value 1 means buyable; 0 or another number shows the check mark and the disabled
    // button.
    const bool buyable = m_nBuyFlg == 1;
    ui::SetSprite(m_BtnSprite, buyable ? "CommonButton_02_off" : "CommonButton_Disable");
    ui::Show(m_BtnText, !buyable);
    ui::Show(m_PriceGroup, buyable);
    // m_Arrow is bound by the shop row alone; the guide's panel leaves this ref empty.
    ui::Show(m_Arrow, buyable);
    ui::Show(m_CheckMark, !buyable);
    // The price parts sit inside the price group, which is hidden for a bought item, so they are
    // filled only when they can be seen.
    if (buyable) {
        ui::SetSprite(m_PriceIcon, CurrencySprite(m_nPriceType));
        ui::SetText(m_PriceText, std::to_string(m_nPrice));
    }
}

// Remembers where the press began. The purchase waits for the release, so that a drag which starts
// on a buy button can still scroll the list.
void VIPShopItemBase::Touch_Down() {
    m_PressPos = eng::Input::instance().mousePosition();
    m_bPressed = true;
}

void VIPShopItemBase::Update() {
    if (!m_bPressed) return;
    // Only sideways movement counts, and a cancelled press stays cancelled even if the pointer
    // comes back. Pressed at x = 300, a move to 319 is still a tap, while 320 or 280 ends it.
    if (std::fabs(eng::Input::instance().mousePosition().x - m_PressPos.x) >= kDragCancel) m_bPressed = false;
}

void VIPShopItemBase::Touch_Release() {
    // Checks the final position once more, because the pointer may have moved since the last
    // frame's Update.
    Update();
    const bool tapped = m_bPressed;
    // Cleared before the attempt, so the press is over whatever BuyAttempt opens or returns.
    m_bPressed = false;
    if (tapped) BuyAttempt();
}

// The checks run in a fixed order and the first that fails ends the attempt: no item or a request
// under way (silent), already bought, VIP level, the subclass hook, then the currency. Only after
// all of them is the player asked to confirm.
void VIPShopItemBase::BuyAttempt() {
    if (!m_bHasItem || NetManager::instance().IsPending(NetRequest::BuyVIPItem)) return;
    if (m_nBuyFlg != 1) {
        DimToast(TextData::PopUpText.get(30));
        return;
    }
    // The shop index doubles as the VIP level the item needs. A player of level 4 gets the toast
    // for index 5 and passes for index 4.
    if (UserMain::instance().VIPLv() < m_nShopIdx) {
        DimToast(TextData::PopUpText.get(29));
        return;
    }
    if (!CheckBeforePrice()) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType(m_nPriceType), m_nPrice)) return;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, std::string(), StringFormat(TextData::PopUpText.get(28), m_nPrice),
                                                    ui::Reply(this, [](VIPShopItemBase& s, PopResult r, const PopupParam&) {
                                                        // Nothing is sent until the player answers Yes;
                                                        // another result just drops the attempt.
                                                        if (r == PopResult::Yes) s.SendBuy();
                                                    })));
}

void VIPShopItemBase::SendBuy() {
    NetManager& net = NetManager::instance();
    // Asked again because time passes while the confirmation is open, and another purchase may
    // have been sent meanwhile.
    if (net.IsPending(NetRequest::BuyVIPItem)) return;
    // The values the reply needs are copied now, since the handler must not read members of an
    // item that may be gone when it runs.
    const int32_t shopIndex = m_nShopIdx;
    const bool special = MarksLimitedList();
    Delegate_Int bought = BoughtCallback();
    eng::Ref<VIPShopItemBase> self(this);
    // The account takes the reply even when the row or the guide is gone by then.
    net.SendBuyVIPItem(ShopType(m_nShopType), shopIndex, [self, shopIndex, special, bought](const JsonValue& reply) {
        SoundManager::instance().PlaySound(SoundIndex::Star_result);
        // The ref is empty once the component is destroyed; the redraw is then skipped, but the
        // account update below still happens.
        if (VIPShopItemBase* s = self.get()) s->set_Bought();
        // The guide fills its panel from the event manager's list each time it draws, so the
        // purchase has to be recorded there and not just on the panel.
        if (special) EventManager::instance().set_BuyVIPSpShop(shopIndex);
        UserMain& user = UserMain::instance();
        // A reply that carries a currency type also brings the amount for it, which is read as a
        // 64-bit value.
        if (JsonDecode::has(reply, "ItTp"))
            user.updateSeverPoint(MoneyType(JsonDecode::toInt("ItTp", reply)), JsonDecode::toLong("ItNum", reply));
        std::vector<GetItemData> grants;
        auto heroes = std::make_shared<PostUnitQueue>(false);
        // Must run before the popups: it fills both the grants for the item popup and the queue of
        // hero entries that GetUnitPopup shows.
        vipshop::ApplyRewards(reply, grants, heroes->GetUnitList);
        UIManager& ui = UIManager::instance();
        ui.make_GetItemPopup(grants);
        ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
        heroes->GetUnitPopup();
        // Comes last, so the listener finds the account and the lists already updated. The
        // delegate is a copy and works without the panel; for a shop row it is empty.
        if (bought) bought(shopIndex);
    });
}

// ---- the row ----

void VIPShopListItem::set_Data(const VIPShopData& item) {
    // Binding comes first, as the code below writes through these refs. Repeating it lets a row be
    // filled again with another item.
    BindParts();
    eng::Object* r = object();
    m_Arrow = ui::Part(r, "Arrow");
    m_NeedLevelText = ui::Part<tk::TextMesh>(r, "NeedLevelText");
    m_RegularLabel = ui::Part<tk::TextMesh>(r, "RegularLabel");
    m_RegularValue = ui::Part<tk::TextMesh>(r, "RegularValue");
    ReleaseIcons();
    // Reset for a reused row; otherwise an earlier item with an alchemy reward would keep the bag
    // check switched on.
    m_bAlchemy = false;
    SetItem(item);
    ui::SetLabel(m_RegularLabel, TextData::ShopUIText.get(18));
    ui::SetText(m_RegularValue, std::to_string(item.VwCh));
    const size_t count = item.GetItemList.size();
    for (size_t i = 0; i < count; ++i) {
        const GetItemData& reward = item.GetItemList[i];
        // Three icons to a line, with the second line shifted half a step so that two icons stand
        // centred under three. With five rewards x runs -76, 0, 76 and then -38, 38.
        const float x = (i < 3 ? -kIconStep : -kIconStep / 2.f) + float(i % 3) * kIconStep;
        // From four rewards on there are two lines, and the block is raised by half a step to stay
        // centred on IconTr: y is 38 for the first line and -38 for the second. With up to three
        // rewards y is 0.
        const float y = (count >= 4 ? kIconStep / 2.f : 0.f) - float(i / 3) * kIconStep;
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_IconTr.get(), {x, y, 0.f});
        if (!icon) continue;
        icon->transform().setLocalScale({kIconScale, kIconScale, 1.f});
        icon->set_IconData(reward.itemIconType(), reward.itemID());
        icon->set_HaveNum(reward.itemCount());
        m_Icons.emplace_back(icon);
        if (reward.itemIconType() == MoneyType::Alchemy) m_bAlchemy = true;
    }
    // Reads m_nShopIdx, so SetItem has to have run for this item.
    ui::SetLabel(m_NeedLevelText, StringFormat(TextData::GlovalText.get(31), m_nShopIdx));
    SetButtonState();
}

bool VIPShopListItem::CheckBeforePrice() {
    UserMain& user = UserMain::instance();
    // Only items with an alchemy reward need room in the bag. With a bag size of 50, 49 held
    // pieces pass and 50 stop the purchase. The count is cast so that both sides of the comparison
    // are signed.
    if (!m_bAlchemy || int64_t(user.GetBagAlchemyDic().size()) < user.playerPoint(MoneyType::AlchemyBagSize)) return true;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), TextData::AlchemyUIText.get(35), [](PopResult r, const PopupParam&) {
            if (r != PopResult::Yes) return;
            UIManager& ui = UIManager::instance();
            ui.Dismiss_UI();
            ui.Open<UI_Inventory>({UI_Inventory::Link::AlchemyTab});
        }));
    // The attempt ends here whatever the player answers; after making room the player has to tap
    // the buy button again.
    return false;
}

// ---- the guide's panel ----

void VIPSpShopObjUI::Init() { BindParts(); }

// Does not bind, unlike the shop row: Init must have run once before. The guide calls this again
// at each page turn, which is why the old icons go first.
void VIPSpShopObjUI::set_Data(const VIPShopData& item) {
    ReleaseIcons();
    SetItem(item);
    const size_t count = item.GetItemList.size();
    for (size_t i = 0; i < count; ++i) {
        const GetItemData& reward = item.GetItemList[i];
        // Centres a single line of icons: two stand at -50 and 50, three at -100, 0 and 100. With
        // no rewards the loop does not run, so count - 1 is never taken from zero.
        const float x = kIconStep * float(i) - kIconStep / 2.f * float(count - 1);
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_IconTr.get(), {x, 0.f, 0.f});
        if (!icon) continue;
        icon->set_IconData(reward.itemIconType(), reward.itemID());
        icon->set_HaveNum(reward.itemCount());
        m_Icons.emplace_back(icon);
    }
    SetButtonState();
}

// ================================================================ the benefit guides

void VIPBenefitGuide2::initPopUp(std::optional<PopupData> popupData) {
    // The popup data is moved into the base class, so from here on it is read through
    // m_pPopupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_TitleText = ui::Part<tk::TextMesh>(r, "Back/TitleText");
    m_PointText = ui::Part<tk::TextMesh>(r, "Back/PointText");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "Back/BenefitScroll");
    m_BenefitText = ui::Part<tk::TextMesh>(r, "Back/BenefitScroll/Content/BenefitText");
    m_PrevBtn = ui::Part<tk::TouchItem>(r, "Back/PrevBtn");
    m_NextBtn = ui::Part<tk::TouchItem>(r, "Back/NextBtn");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "Back/CloseBtn");
    m_CashShopBtn = ui::Part<tk::TouchItem>(r, "Back/CashShopBtn");
    m_SpHolder = ui::Part(r, "Back/SpHolder");
    m_SpPanel = ui::Part<VIPSpShopObjUI>(r, "Back/SpHolder/SpPanel");
    if (VIPSpShopObjUI* panel = m_SpPanel.get()) {
        panel->Init();
        // Passes the opener's callback on to the panel, which hands it to SendBuy; this is how the
        // opener hears of a purchase made in the guide.
        if (m_pPopupData && m_pPopupData->intDel()) panel->m_BoughtDel = m_pPopupData->intDel();
    }
    ui::Show(r, false);
    // A list already loaded is used at once. Otherwise the guide stays hidden and asks the server,
    // and ShowGuide runs from the reply.
    if (!EventManager::instance().VIPSpecialShopList().empty()) {
        ShowGuide();
        return;
    }
    EventManager::instance().send_VIPSpShopData(ui::Reply(this, [](VIPBenefitGuide2& s, const JsonValue& reply) {
        // The list has to be stored before ShowGuide, because Draw reads it from the event
        // manager. If it is still empty, the guide opens without the special item.
        EventManager::instance().VIPShopListReceive(reply);
        s.ShowGuide();
    }));
}

void VIPBenefitGuide2::ShowGuide() {
    ui::Bind(m_PrevBtn, this, [](VIPBenefitGuide2& s) { s.Page(-1); });
    ui::Bind(m_NextBtn, this, [](VIPBenefitGuide2& s) { s.Page(1); });
    ui::Bind(m_CloseBtn, this, [](VIPBenefitGuide2& s) { s.sendPopResult(PopResult::OK, PopupParam()); });
    ui::Bind(m_CashShopBtn, this, &VIPBenefitGuide2::OpenCashShop);
    // Opens on the player's own level; a player of level 0 starts at level 1, the lowest page.
    m_nLevel = std::max(1, UserMain::instance().VIPLv());
    // Has to be set before BringIn, which would otherwise hide the popup again.
    m_bReady = true;
    ui::Show(object(), true);
    Draw();
    BringIn();
}

// A call that arrives while the list is still awaited only hides the popup; the real entrance
// follows from ShowGuide.
void VIPBenefitGuide2::BringIn() {
    if (m_bReady) PopupControl::BringIn();
    else ui::Show(object(), false);
}

void VIPBenefitGuide2::Page(int32_t step) {
    // The inner max keeps the upper bound from falling below 1 when the VIP table is empty, as
    // std::clamp needs ordered bounds. With a top level of 10, a step of 1 from level 10 stays at
    // 10.
    m_nLevel = std::clamp(m_nLevel + step, 1, std::max(1, TopVipLevel()));
    Draw();
}

void VIPBenefitGuide2::Draw() {
    ui::SetLabel(m_TitleText, StringFormat(TextData::ShopUIText.get(13), m_nLevel));
    ui::SetLabel(m_BenefitText, BenefitText(m_nLevel, "VIPBenefitGuide2"));
    ui::Show(m_PrevBtn, m_nLevel > 1);
    ui::Show(m_NextBtn, m_nLevel < TopVipLevel());
    ui::SetText(m_PointText, std::to_string(UserMain::instance().VIPPoint()));
    const std::vector<VIPShopData>& special = EventManager::instance().VIPSpecialShopList();
    // The special list is matched by position: level 3 shows entry 2. Levels past the end of the
    // list hide the holder.
    const bool has = m_nLevel >= 1 && size_t(m_nLevel) <= special.size();
    ui::Show(m_SpHolder, has);
    if (has)
        if (VIPSpShopObjUI* panel = m_SpPanel.get()) panel->set_Data(special[size_t(m_nLevel - 1)]);
    if (tk::ScrollArea* scroll = m_Scroll.get()) {
        // Measured after the text is set, since each level's text has its own length. Twelve lines
        // of 24 give a height of 12 * 24 + 20 = 308; without a text part only the 20 remain.
        float line = 0.f;
        const size_t lines = m_BenefitText ? m_BenefitText->PlacedLines(&line).size() : 0;
        scroll->contentHeight = float(lines) * line + 20.f;
        // Back to the start, so a new page does not open at the scroll position of the last one.
        scroll->SetScroll(0.f);
    }
}

void VIPBenefitGuide2::OpenCashShop() {
    UIManager& ui = UIManager::instance();
    // The popup answers first, and from then on only the UI manager is used, no member of this
    // popup. If the cash shop is already the current screen, closing the guide is enough.
    sendPopResult(PopResult::OK, PopupParam());
    if (UIBase* now = ui.NowUiBase(); now && now->uiInfoType() == UI_InfoType::CashShopUI) return;
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::CashShopUI);
}

void VIPBenefitGuide::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_TitleText = ui::Part<tk::TextMesh>(r, "Back/TitleText");
    m_BenefitText = ui::Part<tk::TextMesh>(r, "Back/BenefitScroll/Content/BenefitText");
    m_PrevBtn = ui::Part<tk::TouchItem>(r, "Back/PrevBtn");
    m_NextBtn = ui::Part<tk::TouchItem>(r, "Back/NextBtn");
    m_CloseBtn = ui::Part<tk::TouchItem>(r, "Back/CloseBtn");
    ui::Bind(m_PrevBtn, this, [](VIPBenefitGuide& s) {
        s.m_nLevel = std::max(1, s.m_nLevel - 1);
        s.Draw();
    });
    ui::Bind(m_NextBtn, this, [](VIPBenefitGuide& s) {
        s.m_nLevel = std::min(std::max(1, TopVipLevel()), s.m_nLevel + 1);
        s.Draw();
    });
    ui::Bind(m_CloseBtn, this, [](VIPBenefitGuide& s) { s.sendPopResult(PopResult::OK, PopupParam()); });
    m_nLevel = std::max(1, UserMain::instance().VIPLv());
    Draw();
    // This guide needs nothing from the server, so it is drawn and brought in straight away.
    BringIn();
}

void VIPBenefitGuide::Draw() {
    ui::SetLabel(m_TitleText, StringFormat(TextData::ShopUIText.get(13), m_nLevel));
    ui::SetLabel(m_BenefitText, BenefitText(m_nLevel, "VIPBenefitGuide"));
    ui::Show(m_PrevBtn, m_nLevel > 1);
    ui::Show(m_NextBtn, m_nLevel < TopVipLevel());
}

// ================================================================ the VIP-needed popup

void VIPGuidePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_MainText = ui::Part<tk::TextMesh>(r, "mainText");
    m_GuideBtn = ui::Part<tk::TouchItem>(r, "GuideBtn");
    m_ExitBtn = ui::Part<tk::TouchItem>(r, "btn_OK");
    ui::SetLabel(m_MainText, m_pPopupData ? m_pPopupData->subtext() : std::string());
    ui::Bind(m_GuideBtn, this, [](VIPGuidePopControl& s) {
        // Adds the guide before this popup answers No, so the opener sees the same result for the
        // guide button as for the exit button.
        PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::nullopt);
        s.sendPopResult(PopResult::No, PopupParam());
    });
    ui::Bind(m_ExitBtn, this, [](VIPGuidePopControl& s) { s.sendPopResult(PopResult::No, PopupParam()); });
    BringIn();
}

// ================================================================ layouts

namespace {

using storelayout::CentredLabel;

// Shared by the row and the guide's panel. The node names are the ones BindParts looks up under
// BuyBtn, so a rename here has to be made there too.
void AddPriceButton(eng::Object* parent, eng::Vector3 at) {
    using tk::Layouts;
    eng::Object* buy = Layouts::Button(parent, "BuyBtn", at, 200.f, 60.f, "CommonButton_02_off");
    CentredLabel(buy, "BtnText", {0.f, 0.f, -0.5f}, 180);
    // The price icon and text share one node so that a single Show switches both. The group lies
    // on the same spot as BtnText; SetButtonState shows one of the two.
    eng::Object* price = Layouts::Node(buy, "PriceGroup", {0.f, 0.f, -0.5f});
    Layouts::SpriteNode(price, "PriceIcon", "CommonIcon_11", {-55.f, 0.f, 0.f}, 36, 36);
    CentredLabel(price, "PriceText", {15.f, 0.f, 0.f}, 110);
}

void RegisterVIPShopLayouts() {
    using tk::Layouts;
    Layouts::Register(VIPShopListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("VIPShopListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 240, 420);
        CentredLabel(root, "NeedLevelText", {0.f, 180.f, -1.f}, 150);
        Layouts::Node(root, "IconTr", {0.f, 70.f, -1.f});
        eng::Object* label = FittingLabel(root, "RegularLabel", {-8.f, -60.f, -1.f}, 105);
        // The label ends at x = -8 and the value starts at x = 8, so both grow away from the
        // middle and keep a gap of 16 whatever their length.
        label->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleRight);
        label->GetComponent<tk::TextMesh>()->setAlignment(tk::TextAlignment::Right);
        eng::Object* value = FittingLabel(root, "RegularValue", {8.f, -60.f, -1.f}, 105);
        value->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleLeft);
        Layouts::SpriteNode(root, "Arrow", "Shop_Arrow", {0.f, -100.f, -1.f}, 40, 30);
        AddPriceButton(root, {0.f, -170.f, -1.f});
        Layouts::SpriteNode(root, "CheckMark", "Common_Check", {90.f, 175.f, -1.5f}, 40, 40);
        root->AddComponent<VIPShopListItem>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::VIPBenefitGuide2), [] {
        eng::Object* root = eng::Object::Create("VIPBenefitGuide2");
        eng::Object* back = Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 900, 580);
        Layouts::Caption(back, "TitleText", {0.f, 245.f, -1.f});
        CentredLabel(back, "PointText", {-200.f, 190.f, -1.f}, 360);
        eng::Object* scroll = Layouts::Node(back, "BenefitScroll", {-200.f, 0.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 420.f;
        area->height = 320.f;
        eng::Object* content = Layouts::Node(scroll, "Content", {0.f, 140.f, 0.f});
        area->setContent(content);
        WrappingLabel(content, "BenefitText", {0.f, 0.f, 0.f}, 400, true);
        eng::Object* holder = Layouts::SpriteNode(back, "SpHolder", "Common_ListBack", {190.f, 20.f, -0.5f}, 340, 360);
        // The panel's own node: VIPSpShopObjUI must sit here, because initPopUp fetches it by this
        // path and BindParts searches for IconTr, BuyBtn and CheckMark from here.
        eng::Object* panel = Layouts::Node(holder, "SpPanel", {0.f, 0.f, -0.5f});
        Layouts::Node(panel, "IconTr", {0.f, 60.f, 0.f});
        AddPriceButton(panel, {0.f, -110.f, 0.f});
        Layouts::SpriteNode(panel, "CheckMark", "Common_Check", {130.f, 140.f, -1.f}, 40, 40);
        panel->AddComponent<VIPSpShopObjUI>();
        Layouts::Button(back, "PrevBtn", {-410.f, 0.f, -1.f}, 50.f, 100.f, "Common_ArrowL");
        Layouts::Button(back, "NextBtn", {410.f, 0.f, -1.f}, 50.f, 100.f, "Common_ArrowR");
        Layouts::Button(back, "CloseBtn", {410.f, 250.f, -1.f}, 56.f, 56.f, "Common_Close");
        eng::Object* shop = Layouts::Button(back, "CashShopBtn", {0.f, -235.f, -1.f}, 220.f, 60.f, "CommonButton_18");
        CentredLabel(shop, "Caption", {0.f, 0.f, -0.5f}, 200)->GetComponent<tk::TextMesh>()->setText(TextData::UserPointText.get(2));
        root->AddComponent<VIPBenefitGuide2>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::VIPGuidePop), [] {
        eng::Object* root = eng::Object::Create("VIPGuidePop");
        Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
        Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f})->AddComponent<TextLabel>();
        // The text and buttons of this popup hang from the root, not from Back as in the guide,
        // which matches the short paths in its initPopUp.
        eng::Object* guide = Layouts::Button(root, "GuideBtn", {-110.f, -110.f, -1.f}, 160.f, 60.f, "CommonButton_18");
        CentredLabel(guide, "Caption", {0.f, 0.f, -0.5f}, 150)->GetComponent<tk::TextMesh>()->setText(TextData::ShopUIText.get(14));
        Layouts::Button(root, "btn_OK", {110.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_0");
        root->AddComponent<VIPGuidePopControl>();
        return root;
    });
}

// A constant at namespace scope, so its initializer hands over the registration function during
// static initialization, without a call from elsewhere in this file.
const bool kLayoutsAdded = AddScreenLayouts("shop/VIPShopScreens", &RegisterVIPShopLayouts);

}  // namespace
