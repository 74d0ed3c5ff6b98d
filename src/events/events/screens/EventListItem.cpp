/*
 * Drives the rows of the event lists: login, mission, trade and shop events on a common base, and
 * a separate row for growth level rewards. An event row copies the record it is given, points the
 * base's m_pEventData at that copy, builds its icons once and draws its button. For the first
 * three kinds a press sends a claim, and the reply grants the items, marks both the manager's
 * record and the row's copy as claimed, redraws the button and calls the alarm callback. Refresh
 * brings the manager's or the server's newer data back into the row. The layouts registered at the
 * end create the child objects that BindParts looks up by name.
 */
#include "events/events/screens/EventListItem.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/GetItemData.h"
#include "data/rows/MissionTables.h"
#include "data/rows/MissionType.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr const char* kRewardWaitEffect = "hero_ui_03";
constexpr int kLabelWait = 25;
constexpr int kLabelCollect = 51;
constexpr int kLabelTrade = 97;
constexpr int kLabelDone = 125;

std::string ButtonLabel(int n) { return TextData::getSpriteName(TextData::ButtonText, n); }

void EnableButton(tk::TouchItem* button, bool on) {
    if (button) button->setEnabled(on);
}

// The record of that index the manager holds now, or none.
template <class T>
const T* Current(std::vector<T>& list, int32_t index) {
    // The pointer leads into the manager's own list and is good only until that list changes, so
    // the callers copy the record at once. With duplicate indexes the first one wins.
    for (const T& r : list)
        if (r.nIDX == index) return &r;
    return nullptr;
}

}  // namespace

// ================================================================ the base

void EventListItem::BindParts() {
    // Start and set_MissionData both call this, and whichever runs first does the lookup; the flag
    // makes the later call free.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ItemIconTr = ui::Part(r, "IconTr");
    // Only the mission and shop layouts create this caption. In login and trade rows it stays
    // empty, and Update returns at its first line.
    m_EventTimeText = ui::Optional<tk::TextMesh>(r, "EventTimeText");
    m_EventText = ui::Part<tk::TextMesh>(r, "EventText");
    m_CmdBtn = ui::Part<tk::TouchItem>(r, "CmdBtn");
    m_GetRewardBtnSprite = ui::Part<tk::Sprite>(r, "CmdBtn/Back");
    m_CmdBtnText = ui::Part<tk::Sprite>(r, "CmdBtn/Label");
}

void EventListItem::Start() {
    BindParts();
    // The button reaches the command of the row's own kind.
    ui::Bind(m_CmdBtn, this, &EventListItem::TouchCmdBtn);
}

void EventListItem::Update() {
    if (!m_EventTimeText || !m_pEventData) return;
    // A countdown in seconds keeps the text from being rebuilt on each frame. The times are read
    // through m_pEventData, so a record replaced by Refresh shows at the next rebuild.
    m_nUpdateTime -= eng::Engine::instance().deltaTime();
    if (m_nUpdateTime > 0.f) return;
    if (const TimeManager* clock = TimeManager::instance())
        ui::SetText(m_EventTimeText, clock->GetEventTimeString(m_pEventData->StartTime, m_pEventData->EndTime));
    m_nUpdateTime = kTimeRefresh;
}

void EventListItem::set_MissionData(KWEventData* data, voidDel del) {
    BindParts();
    // Only the pointer is stored. The derived rows pass the address of their own member, so it
    // stays valid as long as the row, even after the manager has replaced its list.
    m_pEventData = data;
    m_EventBtnAlarmDel = std::move(del);
}

// Draws the button from m_ComSta alone, so the caller must set that state first. Complete is the
// one state in which the button can be pressed.
void EventListItem::set_GetRewardBtn() {
    EffectManager& fx = EffectManager::instance();
    auto dropEffect = [this] {
        if (eng::Object* e = m_GetRewardBtnEffect.get()) eng::Object::Destroy(e);
        // Clearing the reference as well lets the Complete case below create a new effect if the
        // row becomes claimable again.
        m_GetRewardBtnEffect = {};
    };
    switch (m_ComSta) {
        case KEventComSta::Run:
            ui::SetSprite(m_GetRewardBtnSprite, TextData::CommonButton_Disable);
            ui::SetSprite(m_CmdBtnText, ButtonLabel(kLabelWait));
            EnableButton(m_CmdBtn.get(), false);
            dropEffect();
            break;
        case KEventComSta::Complete: {
            ui::SetSprite(m_GetRewardBtnSprite, TextData::CommonButton_nOn);
            const bool trade = m_pEventData && m_pEventData->evtType == KEventType::TradeEvent;
            ui::SetSprite(m_CmdBtnText, ButtonLabel(trade ? kLabelTrade : kLabelCollect));
            EnableButton(m_CmdBtn.get(), true);
            // The state can be drawn many times while a reward waits; the check on the existing
            // effect keeps a second one from being stacked on the button.
            if (!m_GetRewardBtnEffect && m_CmdBtn)
                m_GetRewardBtnEffect = eng::Ref<eng::Object>(fx.addUIOneShotEffect(kRewardWaitEffect, m_CmdBtn->object(), {0.f, 0.f, -10.f}));
            break;
        }
        case KEventComSta::RewardCom:
        case KEventComSta::Closed:
            ui::SetSprite(m_GetRewardBtnSprite, TextData::CommonButton_nOff);
            ui::SetSprite(m_CmdBtnText, ButtonLabel(kLabelDone));
            EnableButton(m_CmdBtn.get(), false);
            dropEffect();
            break;
    }
}

void EventListItem::Refresh() {
    // The callback is passed as a copy. The parameter is then moved back into m_EventBtnAlarmDel,
    // so the row still has its callback after the refresh.
    if (m_pEventData) set_MissionData(m_pEventData, m_EventBtnAlarmDel);
}

void EventListItem::Release() { ReleaseIcons(); }

void EventListItem::ReleaseIcons() {
    // Icons that are already gone are skipped. m_ItemList keeps its entries, and the
    // set_MissionData methods build icons only while that list is empty.
    for (const eng::Ref<Item_IconObj>& ref : m_ItemList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
}

Item_IconObj* EventListItem::make_ItemIconObj(const EventRewardData& reward, int index) {
    // The place follows from the index alone, counted from the icon parent; the login and mission
    // rows shift that parent to balance the group, and the trade row moves each icon later.
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {kIconStep * float(index), 0.f, 0.f});
    if (!icon) return nullptr;
    icon->transform().setLocalScale(DefineClass::g0_75Vector);
    icon->set_IconData(MoneyType(reward.ItTp), reward.ItIdx);
    icon->set_HaveNum(reward.ItNum);
    m_ItemList.push_back(icon);
    return icon;
}

void EventListItem::RewardReceive(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
    std::vector<GetItemData> grants;
    UserMain::instance().Receive_CommonGetItem(reply, &grants);
    // A lone FixedGatchaTicket reward may come back without any listed item. A short message then
    // takes the place of the item popup, which would have nothing to show.
    const bool ticketOnly = m_pEventData && m_pEventData->rewardItemList.size() == 1 &&
                            MoneyType(m_pEventData->rewardItemList.front().ItTp) == MoneyType::FixedGatchaTicket;
    if (grants.empty() && ticketOnly) PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(59));
    else UIManager::instance().make_GetItemPopup(grants);
    if (m_pEventData) {
        // m_pEventData is the row's own copy, so the manager has to be told separately. Refresh
        // copies the manager's record over the row's, and a claim noted only in the row would be
        // lost there.
        EventManager::instance().update_EventDataComState(m_pEventData->evtType, m_pEventData->nIDX, KEventComSta::RewardCom);
        m_pEventData->updateEventState(KEventComSta::RewardCom);
    }
    // Set whatever state the record itself ends in, so the row reads as done until a later
    // set_MissionData asks getEventState() again.
    m_ComSta = KEventComSta::RewardCom;
}

void EventListItem::CallAlarm() {
    // Calls a copy, because the callback may refresh this row and so replace m_EventBtnAlarmDel
    // while it is still running.
    if (voidDel del = m_EventBtnAlarmDel) del();
}

// ================================================================ login events

void LoginEventListItem::set_MissionData(KWEventData* data, voidDel del) {
    // A record of another kind fails the cast and leaves the current copy in place. The address
    // check skips copying the member onto itself, which is what Refresh would otherwise cause by
    // passing it in.
    if (auto* login = dynamic_cast<LoginEventData*>(data); login && login != &m_LoginEventData) m_LoginEventData = *login;
    EventListItem::set_MissionData(&m_LoginEventData, std::move(del));
    // Icons are made on the first call only; later calls update the state and the button but leave
    // the pictures as they are.
    if (m_ItemList.empty()) {
        const size_t n = m_LoginEventData.rewardItemList.size();
        // The parent moves left by 37.5 for each item after the first: one item stays at 0, three
        // items start at -75.
        if (eng::Object* tr = m_ItemIconTr.get()) tr->transform().setLocalPosition({(float(n) - 1.f) * -37.5f, 0.f, 0.f});
        for (size_t i = 0; i < n; ++i) make_ItemIconObj(m_LoginEventData.rewardItemList[i], int(i));
    }
    // The state is read before the button is drawn, since set_GetRewardBtn looks at nothing but
    // m_ComSta.
    m_ComSta = m_LoginEventData.getEventState();
    set_GetRewardBtn();
    ui::Show(m_EventText, false);
}

void LoginEventListItem::TouchCmdBtn() {
    if (m_ComSta != KEventComSta::Complete) return;
    NetManager& net = NetManager::instance();
    // A second press while the first claim is still unanswered would send the same claim again.
    if (net.IsPending(NetRequest::GetLgnEvRwd)) return;
    net.SendGetLoginEventReward(m_LoginEventData.nIDX, ui::Reply(this, &LoginEventListItem::RewardReceive));
}

void LoginEventListItem::RewardReceive(const JsonValue& reply) {
    // The base call comes first because it sets the m_ComSta that the button is drawn from. The
    // alarm comes last, when the manager and the row both already show the claim.
    EventListItem::RewardReceive(reply);
    set_GetRewardBtn();
    CallAlarm();
}

void LoginEventListItem::Refresh() {
    // The manager's record carries what a claim changed; a record gone keeps the row's copy.
    if (const LoginEventData* now = Current(EventManager::instance().m_LoginEventList, m_LoginEventData.nIDX))
        m_LoginEventData = *now;
    // Runs even if the manager no longer has the record, so the state is worked out afresh from
    // the old copy.
    set_MissionData(&m_LoginEventData, m_EventBtnAlarmDel);
}

void LoginEventListItem::Release() { ReleaseIcons(); }

// ================================================================ mission events

void MissionEventListItem::set_MissionData(KWEventData* data, voidDel del) {
    if (auto* mission = dynamic_cast<MissionEventData*>(data); mission && mission != &m_MissionEventData)
        m_MissionEventData = *mission;
    EventListItem::set_MissionData(&m_MissionEventData, std::move(del));
    MissionEventData& d = m_MissionEventData;
    m_ComSta = d.getEventState();
    // An empty text has no replacement index to look up, so -1 is handed on in its place.
    const int replace = d.Text.empty() ? -1 : TextData::getMissionReplaceIDX(d.Text);
    const std::string mission = TextData::getMissionText(d.Text, replace, d.nGlCount);
    // The progress is capped at the goal: a count of 12 for a goal of 10 is shown as 10 of 10.
    const std::string count = StringFormat(TextData::StatInfoText[35], std::min(d.nCount, d.nGlCount), d.nGlCount);
    ui::SetText(m_EventText, StringFormat(TextData::StatInfoText[0], mission, TextData::Green(count)));
    const size_t n = d.rewardItemList.size();
    // Unlike in the login row, this runs on each call, so the parent's position follows the
    // current number of rewards even when the icons already exist.
    if (eng::Object* tr = m_ItemIconTr.get()) tr->transform().setLocalPosition({(float(n) - 1.f) * -37.5f, -15.f, 0.f});
    if (m_ItemList.empty())
        for (size_t i = 0; i < n; ++i) make_ItemIconObj(d.rewardItemList[i], int(i));
    set_GetRewardBtn();
}

void MissionEventListItem::TouchCmdBtn() {
    if (m_ComSta != KEventComSta::Complete) return;
    NetManager& net = NetManager::instance();
    // The pending check is tied to the request type, so a claim under way from another mission row
    // also holds this press back.
    if (net.IsPending(NetRequest::GetMsnEvRwd)) return;
    net.SendGetEventMissionReward(m_MissionEventData.nIDX, ui::Reply(this, &MissionEventListItem::RewardReceive));
}

void MissionEventListItem::RewardReceive(const JsonValue& reply) {
    EventListItem::RewardReceive(reply);
    set_GetRewardBtn();
    CallAlarm();
}

void MissionEventListItem::Refresh() {
    // A mission event gone from the reloaded list leaves the row as it is.
    const MissionEventData* now = EventManager::instance().get_MissionEventData(m_MissionEventData.nIDX);
    // Returning here also skips the new state check, which login and trade rows still do on their
    // old copy.
    if (!now) return;
    m_MissionEventData = *now;
    set_MissionData(&m_MissionEventData, m_EventBtnAlarmDel);
}

void MissionEventListItem::Release() { ReleaseIcons(); }

// ================================================================ trade events

std::string TradeEventListItem::InitKindText(int32_t initKind) {
    switch (initKind) {
        case 1: return TextData::TranscendenceUIText.get(11);
        case 2: return TextData::TranscendenceUIText.get(12);
        case 3: return TextData::TranscendenceUIText.get(13);
        default: return TextData::TranscendenceUIText.get(14);  // the event's period, or a year
    }
}

void TradeEventListItem::set_MissionData(KWEventData* data, voidDel del) {
    if (auto* trade = dynamic_cast<TradeEventData*>(data); trade && trade != &m_TradeEventData) m_TradeEventData = *trade;
    EventListItem::set_MissionData(&m_TradeEventData, std::move(del));
    // The base's BindParts does not know this caption, as only the trade layout has it. It is
    // looked up here until found.
    if (!TxtInitKind) TxtInitKind = ui::Optional<tk::TextMesh>(object(), "TxtInitKind");
    TradeEventData& d = m_TradeEventData;
    // The two lists refer to the same icons as m_ItemList, so they are emptied and filled only
    // together with it.
    if (m_ItemList.empty()) {
        m_NeedIcons.clear();
        m_RewardIcons.clear();
        // Three places each: a record with more items than that shows its first three.
        for (size_t i = 0; i < d.needItemList.size() && i < m_needXPos.size(); ++i)
            m_NeedIcons.push_back(make_ItemIconObj(d.needItemList[i], int(i)));
        for (size_t i = 0; i < d.rewardItemList.size() && i < m_rewardXPos.size(); ++i)
            m_RewardIcons.push_back(make_ItemIconObj(d.rewardItemList[i], int(i)));
    }
    // Needed after building: make_ItemIconObj places both groups from index 0, so needed items and
    // rewards lie on top of each other until this moves them apart.
    updateListItem();
    m_ComSta = d.getEventState();
    set_GetRewardBtn();
    if (TxtInitKind) ui::SetText(TxtInitKind, InitKindText(d.InitKind));
}

// Places the icons and writes how much of each needed item the player holds. It runs again after a
// trade, because the trade changes those amounts.
void TradeEventListItem::updateListItem() {
    const UserMain& user = UserMain::instance();
    for (size_t i = 0; i < m_NeedIcons.size(); ++i) {
        Item_IconObj* icon = m_NeedIcons[i].get();
        // A refreshed record can list fewer needed items than there are icons, so the index is
        // checked against the record as well. An icon that could not be made keeps its empty
        // place, which holds the later ones in step with needItemList.
        if (!icon || i >= m_TradeEventData.needItemList.size()) continue;
        const EventRewardData& need = m_TradeEventData.needItemList[i];
        icon->transform().setLocalPosition({m_needXPos[i], tradeItemPos.y, tradeItemPos.z});
        icon->hide_HaveNum(true);
        int64_t held = 0;
        // Pieces, materials and other items are counted per item index; other kinds are balances
        // of the player, found by money type alone.
        switch (MoneyType(need.ItTp)) {
            case MoneyType::SoStn: held = user.get_UnitPiece(need.ItIdx); break;
            case MoneyType::PmtMtr: held = user.get_UpgradeUnitMatCount(need.ItIdx); break;
            case MoneyType::UpMtr: held = user.get_EquipmentMatCount(need.ItIdx); break;
            case MoneyType::EtcIt: held = user.get_EtcItemCount(need.ItIdx); break;
            default: held = user.playerPoint(MoneyType(need.ItTp)); break;
        }
        if (TextLabel* name = icon->m_ItemName.get()) {
            ui::Show(name->object(), true);
            if (tk::TextMesh* mesh = name->textMesh.get()) mesh->setFontSize(kNameFontSize);
            // The amount held is not capped, unlike the mission count: 7 held for a need of 5 is
            // shown with both numbers.
            name->setText(StringFormat(TextData::StatInfoText[9], held, need.ItNum));
        }
    }
    for (size_t k = 0; k < m_RewardIcons.size(); ++k)
        if (Item_IconObj* icon = m_RewardIcons[k].get()) icon->transform().setLocalPosition({m_rewardXPos[k], tradeItemPos.y, tradeItemPos.z});
}

void TradeEventListItem::TouchCmdBtn() {
    if (m_ComSta != KEventComSta::Complete) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::PopUpText.get(115),
                  ui::Reply(this, [](TradeEventListItem& row, PopResult result, const PopupParam&) {
                      if (result != PopResult::Yes) return;
                      NetManager& net = NetManager::instance();
                      // Checked when the player answers, not when the button is pressed, since the
                      // request is sent only after Yes and another trade may have gone out while
                      // the dialog was open.
                      if (net.IsPending(NetRequest::BuyChgItem)) return;
                      net.SendBuyTradeEventItem(row.m_TradeEventData.nIDX, ui::Reply(&row, &TradeEventListItem::RewardReceive));
                  })));
}

void TradeEventListItem::RewardReceive(const JsonValue& reply) {
    // The base call books the received items first; the amounts written by updateListItem would
    // otherwise still be those from before the trade.
    EventListItem::RewardReceive(reply);
    updateListItem();
    set_GetRewardBtn();
    CallAlarm();
}

void TradeEventListItem::Refresh() {
    // The copy is renewed before set_MissionData, which takes both the amounts and the state from
    // it.
    if (const TradeEventData* now = Current(EventManager::instance().m_TradeEventList, m_TradeEventData.nIDX))
        m_TradeEventData = *now;
    set_MissionData(&m_TradeEventData, m_EventBtnAlarmDel);
}

void TradeEventListItem::Release() { ReleaseIcons(); }

// ================================================================ shop events

void ShopEventListItem::set_MissionData(KWEventData* data, voidDel del) {
    if (auto* shop = dynamic_cast<ShopEventData*>(data); shop && shop != &m_ShopEventData) m_ShopEventData = *shop;
    EventListItem::set_MissionData(&m_ShopEventData, std::move(del));
    const ShopEventData& d = m_ShopEventData;
    ui::SetText(m_EventText, TextData::UI_Orange(StringFormat(TextData::EventUIText.get(3), d.remainCnt)));
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType(d.nShopType));
    // A shop type without a table row counts as open. The button follows this flag and not
    // m_ComSta, so set_GetRewardBtn is not called for this kind of row.
    m_bShopOpen = !shop || shop->check_ShopOpen();
    EnableButton(m_CmdBtn.get(), m_bShopOpen);
    ui::SetSprite(m_GetRewardBtnSprite, m_bShopOpen ? TextData::CommonButton_nOn : TextData::CommonButton_nOff);
    // The record names a single item in three plain fields, so a reward is put together from them
    // for the common icon method. The number on the icon is hidden.
    if (m_ItemList.empty())
        if (Item_IconObj* icon = make_ItemIconObj(EventRewardData(d.ItTp, d.ItIdx, d.ItNum), 0)) icon->hide_HaveNum(true);
}

void ShopEventListItem::TouchCmdBtn() {
    const int32_t lowest = TableDataManager::instance().getDungeonShopOpenLv();
    PopUpManager& pop = PopUpManager::instance();
    // The lowest opening level is tested first, so a player below it gets the level message
    // whatever m_bShopOpen says.
    if (UserMain::instance().playerLv() < lowest) {
        pop.addTimePopDialog(StringFormat(TextData::PopUpText.get(4), lowest), true);
        return;
    }
    if (m_bShopOpen) {
        UIManager& ui = UIManager::instance();
        ui.Dismiss_UI();
        ui.Open<UI_LobbyShop>({ShopType(m_ShopEventData.nShopType)});
        return;
    }
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType(m_ShopEventData.nShopType));
    pop.addTimePopDialog(StringFormat(TextData::PopUpText.get(4), shop ? shop->openTeamLv() : 0), true);
}

void ShopEventListItem::Refresh() {
    // The other rows read the manager's list at once; this one asks the server and changes only
    // when the reply arrives.
    NetManager::instance().SendGetShopEventList(ui::Reply(this, &ShopEventListItem::receiveShopEventDataList));
}

void ShopEventListItem::receiveShopEventDataList(const JsonValue& reply) {
    EventManager& events = EventManager::instance();
    // The manager has to take in the reply first, because the row then looks up its record in the
    // manager by index. The row is set with an empty callback, which replaces the one it had.
    events.ShopEventReceive(reply);
    // Gone from the new list: the row keeps what it shows.
    if (ShopEventData* now = events.get_ShopEventData(m_ShopEventData.nIDX)) set_MissionData(now, {});
}

void ShopEventListItem::Release() { ReleaseIcons(); }

// ================================================================ growth level rewards

void LevelEventListItem::BindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_IconTr = ui::Part(r, "IconTr");
    m_MainText = ui::Part<tk::TextMesh>(r, "MainText");
    m_SubText = ui::Part<tk::TextMesh>(r, "SubText");
    m_BtnCmd = ui::Part<tk::TouchItem>(r, "BtnCmd");
    m_BtnImg = ui::Part<tk::Sprite>(r, "BtnCmd/Back");
    m_BtnText = ui::Part<tk::Sprite>(r, "BtnCmd/Label");
    m_CheckImg = ui::Part(r, "CheckImg");
}

void LevelEventListItem::Start() {
    BindParts();
    ui::Bind(m_BtnCmd, this, &LevelEventListItem::TouchBtn);
}

void LevelEventListItem::set_Data(const MissionTableData* row, EventListUpdateDel del) {
    BindParts();
    // The table row is kept as a pointer, not copied, so it has to outlive this list row. A null
    // row is stored too, and the other methods then do nothing or show no reward.
    m_MissionData = row;
    m_UpdateDel = std::move(del);
    if (!row) return;
    const std::string money = TextData::UserPointText.get(int(row->moneyType()));
    ui::SetText(m_MainText, StringFormat(TextData::StatInfoText[0], money, row->rewardNum()));
    if (const std::string* text = row->missionText()) ui::SetText(m_SubText, *text);
    // The icon is created once and kept. If none could be made, m_Icon stays empty and the next
    // call tries again.
    if (!m_Icon && (m_Icon = UIManager::instance().MakeItemIconObj(m_IconTr.get(), {0.f, 0.f, 0.f}))) {
        m_Icon->set_IconData(row->moneyType(), 0);
        m_Icon->set_HaveNum(row->rewardNum());
    }
    set_State();
}

// Rewards are claimed strictly in order: if the last one claimed has subCategory 3, only the row
// with 4 qualifies, and only at the needed level. The flag and RwdMsnIdx come from set_State, so
// that has to run first.
bool LevelEventListItem::NextOne() const {
    return m_MissionData && UserGwFlg == 1 && UserMain::instance().playerLv() >= m_MissionData->GlCount() &&
           m_MissionData->subCategory() == RwdMsnIdx + 1;
}

void LevelEventListItem::set_State() {
    if (!m_MissionData) return;
    const LevelEventData* level = EventManager::instance().levelEventData();
    // 0 stands for nothing claimed yet, which makes the row with subCategory 1 the next one.
    RwdMsnIdx = 0;
    UserGwFlg = level ? level->GwFlg : 0;
    // The record stores the index of the last claimed mission; the table turns it into a place in
    // the order. If the table lacks that mission, the place stays 0.
    if (level && level->RwdIDX != 0)
        if (const MissionTableData* last = TableDataManager::instance().get_MissionTableData(level->RwdIDX))
            RwdMsnIdx = last->subCategory();
    const bool reached = UserMain::instance().playerLv() >= m_MissionData->GlCount();
    auto label = [this](int n, float y) {
        ui::SetSprite(m_BtnText, ButtonLabel(n));
        if (eng::Object* o = ui::ObjectOf(m_BtnText)) o->transform().setLocalPosition({0.f, y, -1.f});
    };
    // Clear means reached but not yet claimed, Get means already claimed. With the last claim at 3
    // and the levels of rows 1 to 5 reached, rows 1 to 3 become Get, 4 and 5 become Clear, and row
    // 4 alone carries the line effect.
    if (UserGwFlg != 1 || !reached) {
        ui::SetSprite(m_BtnImg, TextData::CommonButton_Disable);
        label(125, 0.f);
        ui::Show(m_CheckImg, false);
        m_CurrentState = LevelEventState::NotComplete;
    } else if (m_MissionData->subCategory() > RwdMsnIdx) {
        ui::SetSprite(m_BtnImg, TextData::CommonButton_02_off);
        label(124, 0.f);
        ui::Show(m_CheckImg, false);
        m_CurrentState = LevelEventState::Clear;
    } else {
        ui::SetSprite(m_BtnImg, TextData::CommonButton_Disable);
        label(123, -20.f);
        ui::Show(m_CheckImg, true);
        m_CurrentState = LevelEventState::Get;
    }
    // The effect marks the one row that can be claimed now. It is removed as soon as the row stops
    // being next, for instance after its own claim.
    if (NextOne()) {
        if (!m_LineEffect && m_BtnCmd)
            m_LineEffect = eng::Ref<eng::Object>(EffectManager::instance().addUIOneShotEffect(kLineEffect, m_BtnCmd->object(), {0.f, 0.f, -5.f}));
    } else if (eng::Object* e = m_LineEffect.get()) {
        eng::Object::Destroy(e);
        m_LineEffect = {};
    }
}

// The button is not disabled in any state, so a press that cannot claim is answered with a message
// giving the reason.
void LevelEventListItem::TouchBtn() {
    PopUpManager& pop = PopUpManager::instance();
    switch (m_CurrentState) {
        case LevelEventState::Get: pop.addTimePopDialog(TextData::PopUpText.get(35)); return;
        case LevelEventState::NotComplete:
            // The flag and the level are tested separately, so a player who lacks both gets both
            // messages.
            if (UserGwFlg != 1) pop.addTimePopDialog(TextData::PopUpText.get(34));
            if (m_MissionData && UserMain::instance().playerLv() < m_MissionData->GlCount())
                pop.addTimePopDialog(TextData::UnitUIText.get(19));
            return;
        case LevelEventState::Clear:
            // The level is reached, but an earlier reward is still unclaimed and has to be taken
            // first.
            if (!NextOne()) {
                pop.addTimePopDialog(TextData::PopUpText.get(36));
                return;
            }
            if (NetManager::instance().IsPending(NetRequest::GetMissionReward)) return;
            NetManager::instance().GetMissionReward(m_MissionData->idx(), ui::Reply(this, &LevelEventListItem::RewardReceive), {});
            return;
    }
}

void LevelEventListItem::RewardReceive(const JsonValue& reply) {
    if (!m_MissionData) return;
    EventManager& events = EventManager::instance();
    // Finds the record by address, as the very one levelEventData() returns, and moves the last
    // claim on to this mission. This method does not redraw the row; the update callback at the
    // end is what tells the list.
    for (auto& [category, level] : events.m_LevelEventList)
        if (&level == events.levelEventData()) level.RwdIDX = m_MissionData->idx();
    UserMain& user = UserMain::instance();
    bool grew = false;
    if (JsonDecode::has(reply, "ItTp")) {
        const MoneyType type = MoneyType(JsonDecode::toInt("ItTp", reply));
        const int32_t id = JsonDecode::toInt("ItIdx", reply);
        const int64_t total = JsonDecode::toLong("ItNum", reply);
        // Read before the update, because the reply carries the new total and not the gain. With
        // 200 held and a total of 500 the popup shows 300; read afterwards, the difference would
        // be 0.
        const int64_t held = user.get_ItemCount(type, id);
        grew = user.updateSeverPoint(type, id, total);
        UIManager::instance().make_GetItemPopup(GetItemData(type, id, total - held, -1));
    }
    if (JsonDecode::has(reply, "WtBell")) {
        // Keeps the balance from before the reply; the next line overwrites it.
        GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell));
        user.updateSeverPoint(MoneyType::WtBell, JsonDecode::toLong("WtBell", reply));
    }
    // Comes after both balances are stored, so the screens are redrawn with the new amounts.
    UIManager::instance().set_AllUI();
    if (grew) user.check_ActiveActionAllUnit();
    // The callback is copied before the call because it may lead to set_Data, which replaces
    // m_UpdateDel.
    if (EventListUpdateDel del = m_UpdateDel) del();
}

void LevelEventListItem::Release() {
    if (m_Icon) m_Icon->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds what the event rows have in common. The child names have to match the paths in
// EventListItem::BindParts, such as "CmdBtn/Back", and the button starts out with the look of the
// Run state.
eng::Object* RowBase(const char* name) {
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 780, 160);
    Layouts::Node(root, "IconTr", {0.f, 0.f, -1.f});
    Layouts::Label(root, "EventText", {-370.f, 58.f, -1.f});
    eng::Object* btn = Layouts::Button(root, "CmdBtn", {310.f, -10.f, -2.f}, 130.f, 56.f);
    Layouts::SpriteNode(btn, "Back", TextData::CommonButton_Disable, {0.f, 0.f, 0.5f}, 130, 56);
    Layouts::SpriteNode(btn, "Label", ButtonLabel(kLabelWait), {0.f, 0.f, -0.5f}, 110, 36);
    return root;
}

}  // namespace

void RegisterEventListItemLayouts() {
    Layouts::Register(LoginEventListItem::kLayout, [] {
        eng::Object* root = RowBase("LoginEventListItem");
        root->AddComponent<LoginEventListItem>();
        return root;
    });
    Layouts::Register(MissionEventListItem::kLayout, [] {
        eng::Object* root = RowBase("MissionEventListItem");
        Layouts::Caption(root, "EventTimeText", {310.f, 50.f, -1.f});
        root->AddComponent<MissionEventListItem>();
        return root;
    });
    Layouts::Register(TradeEventListItem::kLayout, [] {
        eng::Object* root = RowBase("TradeEventListItem");
        // Room for three needed items left of the rewards (the row's item places run from -48 to 382).
        if (eng::Object* icons = root->Find("IconTr")) icons->transform().setLocalPosition({-260.f, 0.f, -1.f});
        Layouts::Caption(root, "TxtInitKind", {310.f, 45.f, -1.f});
        root->AddComponent<TradeEventListItem>();
        return root;
    });
    Layouts::Register(ShopEventListItem::kLayout, [] {
        eng::Object* root = RowBase("ShopEventListItem");
        Layouts::Caption(root, "EventTimeText", {310.f, 50.f, -1.f});
        // This button shows the fixed caption "Go", so the label sprite is switched off but kept,
        // as BindParts looks it up in each event row.
        if (eng::Object* label = root->Find("CmdBtn/Label")) label->SetActive(false);
        if (eng::Object* btn = root->Find("CmdBtn")) Layouts::Caption(btn, "Caption", {0.f, 0.f, -0.5f}, "Go");
        root->AddComponent<ShopEventListItem>();
        return root;
    });
}

namespace {
// The constant exists for its initialiser, which hands the registering function over while static
// objects are being set up.
const bool kLayoutsAdded = AddScreenLayouts("events/EventListItem", &RegisterEventListItemLayouts);
}  // namespace
