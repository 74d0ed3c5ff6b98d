/*
 * Runs the guild cheer tab: a list of members with a cheer button each, a window to pay for one
 * cheer, a button that cheers many at once for gold, the collecting of earned points and a history
 * screen. A tap on a row opens the window, whose reply, like that of the cheer-all request, first
 * writes the new totals into UserMain and the guild record. Rows then hide their buttons and call
 * back to the screen, which works out the cheers left from that record again. So the record has to
 * be updated before a row is told. The screen fills its list once per object, and the history asks
 * the server once per object. The layouts are built in code at the end, under the part names that
 * the bindParts methods look up.
 */
#include "social/guild/screens/UI_GuildEncourage.h"

#include "social/guild/screens/GuildScreenParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

using ui::Show;

namespace {

using guildparts::Centred;
using guildparts::Text;
using guildparts::Trace;

// More ids than a guild holds members are not kept.
constexpr size_t kMaxCheered = 100;

// The limit comes from the player's VIP row. With no row it is 0, so Encourage() answers a tap
// with the limit popup instead of opening the window.
int32_t DailyCheers() {
    const VIPTableData* row = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
    return row ? row->worshipCnt() : 0;
}

// The cheered ids of a 1012 reply, at most a guild's worth.
JsonValue CheeredIds(const JsonValue& data) {
    // A reply without the list gives an empty array, not null, so the caller can pass the result
    // on unchecked.
    JsonValue ids = JsonValue::array();
    const JsonValue* list = JsonDecode::toList("EncgLst", data);
    if (!list) return ids;
    for (const JsonValue& id : *list) {
        // The size is tested before the push: with 101 ids the first 100 are kept, one warning is
        // logged and the loop ends.
        if (ids.size() >= kMaxCheered) {
            platform::Log::Warning("UI_GuildEncourage: more than " + std::to_string(kMaxCheered) + " cheered ids, the rest dropped");
            break;
        }
        ids.push_back(id);
    }
    return ids;
}

// The totals a cheer reply carries; the client neither adds nor subtracts.
void ApplyCheerTotals(const JsonValue& data) {
    // Both cheer replies run this before they touch a row, because hiding a row's button makes the
    // screen read encourageUseCnt() from the guild record again.
    UserMain& user = UserMain::instance();
    user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong("Gold", data));
    user.updateSeverPoint(MoneyType::GoBell, static_cast<int64_t>(JsonDecode::toInt("GoBell", data)));
    user.updateSeverPoint(MoneyType::WtBell, static_cast<int64_t>(JsonDecode::toInt("WtBell", data)));
    GuildManager::instance().myGuildData->update_EncourageList(CheeredIds(data));
}

bool Cheered(const GuildData& guild, int64_t id) {
    return std::find(guild.encourageList.begin(), guild.encourageList.end(), id) != guild.encourageList.end();
}

// Opens a yes/no dialog and passes the answer to a method of owner. The answer may be a refusal
// too, so the method has to test it.
template <class X>
void Ask(const std::string& text, X* owner, void (X::*fn)(PopResult, const PopupParam&)) {
    // The dialog can stay open longer than its owner lives. The callback holds a Ref and tests it
    // when the answer comes, so an answer for an owner that is gone does nothing.
    eng::Ref<X> self(owner);
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", text, [self, fn](PopResult r, const PopupParam& p) {
                                              if (X* s = self.get()) (s->*fn)(r, p);
                                          }));
}

// The window and the cheer-all answer both test this same request kind, so a cheer from one also
// holds back the other.
bool CheerInFlight() { return NetManager::instance().IsPending(NetRequest::BldAlcUserEncg); }

}  // namespace

// Adds the guild level's percentage to a WtBell amount and cuts off the fraction. With a bonus of
// 15, an amount of 10 gives 10 * 115 / 100 = 11.5, so 11. Without a row for the guild's level the
// amount comes back unchanged.
int32_t get_EncourageWtBell(int32_t amount) {
    const GuildLevelTableData* row = TableDataManager::instance().GetGuildLevelData(GuildManager::instance().myGuildData->Level);
    if (!row) return amount;
    return cs::TruncToInt32(static_cast<float>(amount) * (row->GldEncourangement() + 100.f) / 100.f);
}

// ================================================================ member row

void EncourageListItem::Awake() { bindParts(); }

// Called from Awake, Start and set_Data, so the parts are there whichever runs first. The flag is
// set before the lookups, so they are not repeated: the child nodes must exist by the first call.
void EncourageListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_UserName = ui::Part<tk::TextMesh>(r, "m_UserName");
    m_PowerNum = ui::Part<tk::TextMesh>(r, "m_PowerNum");
    m_userLv = ui::Optional<tk::TextMesh>(r, "m_userLv");
    m_EncourageBtn = ui::Part<tk::TouchItem>(r, "m_EncourageBtn");
}

void EncourageListItem::Start() {
    bindParts();
    // Press and release are handled apart, not as one click, because a row lies in a scrolling
    // list: a drag that starts on the button must not count as a cheer.
    if (tk::TouchItem* btn = m_EncourageBtn.get()) {
        btn->AddPress(ui::Reply(this, &EncourageListItem::Touch_Down));
        btn->AddRelease(ui::Reply(this, &EncourageListItem::Touch_Release));
    }
}

void EncourageListItem::OnDestroy() {
    // A row can go away between press and release. Its per-frame callback is still registered
    // under this pointer then and has to be taken out here.
    if (m_bMoveRegistered) tk::UIInput::RemoveInputUpdate(this);
    m_bMoveRegistered = false;
    Release();
}

// Fills the row from a member and keeps del, which possible_Encourage() runs after each change of
// the button. A null member is stored but leaves the texts and icon as they are, and Encourage()
// then does nothing.
void EncourageListItem::set_Data(std::shared_ptr<GuildUserData> member, std::function<void()> del) {
    bindParts();
    m_UserData = std::move(member);
    m_Del = std::move(del);
    if (!m_UserData) return;
    const UnitData* hero = m_UserData->guildUnitData().unitData().get();
    // A member without hero data gets no icon and a power of 0; name and level are still shown.
    if (hero)
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), {0.f, 0.f, 0.f})) {
            m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
            icon->set_UnitData(*hero);
            // The icon brings its own touch object. It is switched off so that the icon in a row
            // does not react to taps.
            if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
        }
    ui::SetText(m_UserName, m_UserData->userNick());
    ui::SetText(m_PowerNum, std::to_string(hero ? hero->power() : 0));
    ui::SetText(m_userLv, "Lv." + std::to_string(m_UserData->m_nUserLv));
}

// Starts a possible tap: bTouch stays true as long as the press still counts as one. The start
// point is kept in world units, the same units Touch_Move() measures in.
void EncourageListItem::Touch_Down() {
    bTouch = true;
    touchStartPos = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &EncourageListItem::Touch_Move));
    m_bMoveRegistered = true;
}

// Only vertical movement cancels, as the list scrolls that way, and a distance of exactly
// kDragCancel already does. Once bTouch is false the early return keeps it so: moving the finger
// back to the start does not revive the tap.
void EncourageListItem::Touch_Move() {
    if (!bTouch) return;
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    if (std::fabs(p.y - touchStartPos.y) >= kDragCancel) bTouch = false;
}

void EncourageListItem::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    m_bMoveRegistered = false;
    // The release's own pointer counts too: a drag may end within the frame it moved.
    Touch_Move();
    if (bTouch) Encourage();
    bTouch = false;
}

// Opens the cheer window for this member if the day's limit is not used up. With a limit of 5 and
// 5 used, the popup appears and no window is made. The used count is read from the guild record at
// the time of the tap, not from the number on the screen.
void EncourageListItem::Encourage() {
    if (!m_UserData) return;
    if (GuildManager::instance().myGuildData->encourageUseCnt() >= DailyCheers()) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(78));
        return;
    }
    // The window becomes a child of the current top screen, at z -1200 to stand in front of it.
    // Without a top screen it keeps the place its layout gave it.
    UIBase* top = UIManager::instance().NowUiBase();
    eng::Object* window = tk::Layouts::Instantiate(EncourageWindow::kLayout);
    if (!window) return;
    if (top) {
        window->SetParent(top->object(), false);
        window->transform().setLocalPosition({0.f, 0.f, -1200.f});
    }
    if (EncourageWindow* w = window->GetComponent<EncourageWindow>())
        w->Initialize(m_UserData->userID(), ui::Reply(this, &EncourageListItem::possible_Encourage));
    Trace("guild cheer: window for " + m_UserData->userNick());
}

bool EncourageListItem::buttonShown() const { return ui::Shown(m_EncourageBtn); }

// The button must change before m_Del runs: the callback ends in GetEncouragePossibleCount(),
// which counts the buttons still shown. In the other order this row would still be counted as open
// to a cheer.
void EncourageListItem::possible_Encourage(bool possible) {
    Show(m_EncourageBtn, possible);
    if (m_Del) m_Del();
}

// Reached from the screen's backPopUp() and from OnDestroy(), so it can run more than once for a
// row. The Ref test skips an icon that is already gone.
void EncourageListItem::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ cheer window

void EncourageWindow::Awake() { bindParts(); }

void EncourageWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GoldEncourageText = ui::Part(r, "m_GoldEncourageText");
    m_GoBellEncourageText = ui::Part(r, "m_GoBellEncourageText");
    m_GoldEncourageBtn = ui::Part<tk::TouchItem>(r, "m_GoldEncourageBtn");
    m_GoBellEncourageBtn = ui::Part<tk::TouchItem>(r, "m_GoBellEncourageBtn");
    m_GoldEncouragePrice = ui::Part<tk::TextMesh>(r, "m_GoldEncourageBtn/m_GoldEncouragePrice");
    m_GoBellEncouragePrice = ui::Part<tk::TextMesh>(r, "m_GoBellEncourageBtn/m_GoBellEncouragePrice");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
}

void EncourageWindow::Start() {
    bindParts();
    for (const eng::Ref<tk::TouchItem>& b : {m_GoldEncourageBtn, m_GoBellEncourageBtn})
        ui::Bind(b, this, [b](EncourageWindow& w) { w.EncourageBtn(b.get()); });
    ui::Bind(m_OutBtn, this, &EncourageWindow::OutBtn);
}

// Called right after the layout is made, which may be before Start(), so it binds the parts
// itself. The guild bonus is applied to both WtBell amounts in each text, while the prices are the
// plain constants.
void EncourageWindow::Initialize(int64_t userId, EncourageButtonDel del) {
    bindParts();
    m_UserID = userId;
    m_Del = std::move(del);
    const std::string& format = TextData::GuildUIText.get(37);
    ui::SetLabel(m_GoldEncourageText, StringFormat(format, get_EncourageWtBell(DefineClass::ENCOURAGE_GOLD_WTBELL),
                                                   get_EncourageWtBell(DefineClass::ENCOURAGE_GOLD_GET_WTBELL)));
    ui::SetLabel(m_GoBellEncourageText, StringFormat(format, get_EncourageWtBell(DefineClass::ENCOURAGE_GOBELL_WTBELL),
                                                     get_EncourageWtBell(DefineClass::ENCOURAGE_GOBELL_GET_WTBELL)));
    ui::SetText(m_GoldEncouragePrice, std::to_string(DefineClass::ENCOURAGE_GOLD));
    ui::SetText(m_GoBellEncouragePrice, std::to_string(DefineClass::ENCOURAGE_GOBELL));
}

// Turns the pressed button into a kind for the server (1 for gold, 2 for GoBell) with its currency
// and price. The null test matters: without it a null button would match a part that was not
// found.
void EncourageWindow::EncourageBtn(tk::TouchItem* button) {
    int32_t kind = 0;
    MoneyType money = MoneyType::None;
    int32_t price = 0;
    if (button && button == m_GoldEncourageBtn.get()) kind = 1, money = MoneyType::Gold, price = DefineClass::ENCOURAGE_GOLD;
    else if (button && button == m_GoBellEncourageBtn.get()) kind = 2, money = MoneyType::GoBell, price = DefineClass::ENCOURAGE_GOBELL;
    else return;
    // One cheer at a time: a second press while the first is queued or on its way sends nothing.
    if (CheerInFlight()) return;
    // When the player cannot pay, nothing is sent and the window stays open, so the other currency
    // can still be tried.
    if (!UserMain::instance().checkPlayerPoint(money, price)) return;
    Trace("guild cheer: " + std::to_string(m_UserID) + " kind " + std::to_string(kind));
    NetManager::instance().SendGuildEncourage({m_UserID}, kind, ui::Reply(this, &EncourageWindow::EncourageReceive));
}

// The order counts: the totals go in first, then the row's callback makes the screen read them,
// and the window destroys itself last because the steps before still use it.
void EncourageWindow::EncourageReceive(const JsonValue& data) {
    ApplyCheerTotals(data);
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(77));
    SoundManager::instance().playFxSound(SoundIndex::Skill_levup);
    // The call goes through a local copy, which keeps the callable alive until it returns,
    // whatever the call does to m_Del.
    EncourageButtonDel del = m_Del;
    if (del) del(false);
    OutBtn();
}

void EncourageWindow::OutBtn() { eng::Object::Destroy(object()); }

// ================================================================ cheer screen

void UI_GuildEncourage::Awake() { bindParts(); }

void UI_GuildEncourage::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildTopMenu = ui::Part<GuildTopMenu>(r, "m_GuildTopMenu");
    m_EncourageCntText = ui::Part<tk::TextMesh>(r, "m_EncourageCntText");
    m_RewardCntText = ui::Part<tk::TextMesh>(r, "m_RewardCntText");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = ui::Part(r, "m_Scroll/m_ListTr");
    // Rows are parented to m_ListTr, so it has to be the area's content for them to move with the
    // scroll.
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_RewardBtn = ui::Part<tk::TouchItem>(r, "m_RewardBtn");
    m_RewardHisBtn = ui::Part<tk::TouchItem>(r, "m_RewardHisBtn");
    BtnEncourageAll = ui::Part<tk::TouchItem>(r, "BtnEncourageAll");
    ImgBtnEncourageAll = ui::Part<tk::Sprite>(r, "BtnEncourageAll/ImgBtnEncourageAll");
    TxtEncourage = ui::Part<tk::TextMesh>(r, "BtnEncourageAll/TxtEncourage");
}

void UI_GuildEncourage::Start() {
    bindParts();
    ui::Bind(m_RewardBtn, this, &UI_GuildEncourage::get_EncourageReward);
    ui::Bind(m_RewardHisBtn, this, &UI_GuildEncourage::EncourageRewardHisUI);
    ui::Bind(BtnEncourageAll, this, &UI_GuildEncourage::OnClick_EncourageAll);
}

// The bars are set on every call, but the list and counts are built just once per screen object.
// Coming back to the same object keeps its rows, with the buttons that were hidden before.
void UI_GuildEncourage::BringIn() {
    bindParts();
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->BringIn();
    if (m_bBuilt) return;
    m_bBuilt = true;
    if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->init(GuildTabType::GuildEncourage);
    // Replies write through GuildManager's myGuildData while this screen reads through its own
    // pointer. The counts are right as long as both lead to the same record.
    m_GuildData = GuildManager::instance().myGuildData;
    maxEncourageCnt = DailyCheers();
    // With a limit of 5 and 2 cheers used, 3 are left. CheckCurrentEncourageCnt() must follow this
    // subtraction, as it may set the result to 0.
    currentEncourageCnt = maxEncourageCnt - m_GuildData->encourageUseCnt();
    CheckCurrentEncourageCnt();
    showCount();
    ui::SetText(m_RewardCntText, std::to_string(m_GuildData->encouragePoint));
    set_EncourageList();
    // Runs after the whole list is made, because each hidden button calls back to the screen,
    // which counts over all rows. If the record says the guild was joined today, every row loses
    // its button, whoever has been cheered.
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList) {
        EncourageListItem* row = ref.get();
        if (!row) continue;
        if (m_GuildData->IsTodayJoinGuild || Cheered(*m_GuildData, row->userData()->userID())) row->possible_Encourage(false);
    }
    // Needed even though hiding a row refreshes the button too: when no row was hidden, no
    // callback has run yet.
    SetEncourageAll();
    std::string rows;
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList)
        if (const EncourageListItem* row = ref.get())
            rows += " [" + row->userData()->userNick() + (row->buttonShown() ? "" : " cheered") + "]";
    Trace("guild cheer: " + std::to_string(currentEncourageCnt) + " / " + std::to_string(maxEncourageCnt) + " left, points " +
          std::to_string(m_GuildData->encouragePoint) + rows);
}

void UI_GuildEncourage::backPopUp() {
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList)
        if (EncourageListItem* row = ref.get()) row->Release();
    UIBase::backPopUp();
}

// On the day of joining no cheers are left, whatever the limit says. It has to run after every new
// subtraction: with a limit of 5 and none used, the count would otherwise jump back to 5.
void UI_GuildEncourage::CheckCurrentEncourageCnt() {
    if (m_GuildData && m_GuildData->IsTodayJoinGuild) currentEncourageCnt = 0;
}

void UI_GuildEncourage::showCount() {
    ui::SetText(m_EncourageCntText, StringFormat("{0} / {1}", currentEncourageCnt, maxEncourageCnt));
}

void UI_GuildEncourage::set_EncourageList() {
    // Sorted in place: the guild record keeps the order the cheer tab shows.
    std::vector<GuildUserData>& members = m_GuildData->guildUserList;
    // A stable sort keeps members that compare as equal in the order they had, so opening the
    // screen again does not shuffle them.
    std::stable_sort(members.begin(), members.end(), GuildMemberCompare);
    const int64_t me = UserMain::instance().UserID();
    // Counts the places given out, not the index in the member list, so skipped members leave no
    // gap. Members with a unit table id of 0 and the player are left out.
    int i = 0;
    for (const GuildUserData& member : members) {
        if (member.guildUnitData().tableId() == 0 || member.userID() == me) continue;
        // Each row gets its own copy of the member, so a later sort or refill of guildUserList
        // cannot pull the data from under it.
        make_EncourageListItem(std::make_shared<GuildUserData>(member), i++);
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // One TERM for each place plus a margin of 20: three members give 3 * TERM + 20. An empty
        // list still has the 20.
        area->contentHeight = TERM * static_cast<float>(i) + 20.f;
        area->SetScroll(0.f);
    }
}

// Makes one row at place i and hands it the screen's EncourageCountDel as callback. A row is added
// to m_EncourageList only after set_Data(), so the loops over the list can rely on its member
// data.
void UI_GuildEncourage::make_EncourageListItem(const std::shared_ptr<GuildUserData>& member, int i) {
    eng::Object* o = tk::Layouts::Instantiate(EncourageListItem::kLayout);
    if (!o) return;
    o->SetParent(m_ListTr.get(), false);
    o->transform().setLocalPosition(get_Position(i));
    EncourageListItem* row = o->GetComponent<EncourageListItem>();
    if (!row) return;
    row->set_Data(member, ui::Reply(this, &UI_GuildEncourage::EncourageCountDel));
    m_EncourageList.emplace_back(row);
}

// Works the count out anew instead of taking one off, so repeated calls do no harm. After a cheer
// for three members it runs three times and gives the same number each time, and the last call
// sees all three buttons hidden.
void UI_GuildEncourage::EncourageCountDel() {
    currentEncourageCnt = maxEncourageCnt - m_GuildData->encourageUseCnt();
    CheckCurrentEncourageCnt();
    showCount();
    RefreshBtnEncourageAll();
}

void UI_GuildEncourage::RefreshBtnEncourageAll() {
    // The button keeps taking taps: only its look tells that nobody can be cheered.
    const bool none = currentEncourageCnt < 1 || GetEncouragePossibleCount() < 1;
    ui::SetSprite(ImgBtnEncourageAll, none ? "CommonButton_Disable" : "CommonButton_02_off");
}

// The label shows what a single gold cheer gives with the guild bonus, the first of the two
// amounts in the window's gold text. It is not a total for all members.
void UI_GuildEncourage::SetEncourageAll() {
    ui::SetText(TxtEncourage, std::to_string(get_EncourageWtBell(DefineClass::ENCOURAGE_GOLD_WTBELL)));
    RefreshBtnEncourageAll();
}

// The smallest of three numbers: cheers left, rows with a button, and cheers the gold can pay for.
// Say a cheer costs 100: with 5 left, 8 buttons and 350 gold, the first two give 5, and as 350 is
// less than 500 the result is 350 / 100 = 3.
int32_t UI_GuildEncourage::GetEncouragePossibleCount() const {
    int32_t shown = 0;
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList)
        if (const EncourageListItem* row = ref.get(); row && row->buttonShown()) ++shown;
    const int32_t c = std::min(currentEncourageCnt, shown);
    const int64_t gold = UserMain::instance().playerPoint(MoneyType::Gold);
    // Held in 64 bits so that price times count is not worked out in 32.
    const int64_t price = DefineClass::ENCOURAGE_GOLD;
    // The zero test guards the division. With a price of 0 this branch is entered only if the gold
    // is negative.
    if (gold < price * c) return price == 0 ? 0 : static_cast<int32_t>(gold / price);
    return c;
}

void UI_GuildEncourage::OnClick_EncourageAll() {
    const int32_t p = GetEncouragePossibleCount();
    if (p < 1) return;
    // The question names the number of members and the whole price. The product is widened to 64
    // bits before multiplying.
    Ask(StringFormat(TextData::GuildUIText.get(122), p, static_cast<int64_t>(p) * DefineClass::ENCOURAGE_GOLD), this,
        &UI_GuildEncourage::Result_AskBuyPopup);
}

void UI_GuildEncourage::Result_AskBuyPopup(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return;
    if (CheerInFlight()) return;
    // Counted again, as gold, cheers left and buttons may have changed while the dialog was open.
    // The number sent can therefore differ from the one in the question.
    const int32_t p = GetEncouragePossibleCount();
    std::vector<int64_t> ids;
    // Takes the first p rows that still have a button, in list order. With p = 3 and rows A to E,
    // of which A is already cheered, the ids of B, C and D are sent.
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList) {
        if (static_cast<int32_t>(ids.size()) >= p) break;
        if (const EncourageListItem* row = ref.get(); row && row->buttonShown()) ids.push_back(row->userData()->userID());
    }
    if (ids.empty()) return;
    Trace("guild cheer: all " + std::to_string(ids.size()));
    // Kind 1, the same as the window's gold button: cheering all is paid in gold only, which is
    // why the count above looks at gold alone.
    NetManager::instance().SendGuildEncourage(ids, 1, ui::Reply(this, &UI_GuildEncourage::EncourageReceive));
}

void UI_GuildEncourage::EncourageReceive(const JsonValue& data) {
    ApplyCheerTotals(data);
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(77));
    for (const eng::Ref<EncourageListItem>& ref : m_EncourageList)
        if (EncourageListItem* row = ref.get(); row && Cheered(*m_GuildData, row->userData()->userID())) row->possible_Encourage(false);
    SoundManager::instance().playFxSound(SoundIndex::Skill_levup);
}

// Asks for the collected points. A second press while the request is pending does nothing, and
// with 0 points a popup appears without asking the server.
void UI_GuildEncourage::get_EncourageReward() {
    if (NetManager::instance().IsPending(NetRequest::BldAlcGetEncg)) return;
    if (m_GuildData->encouragePoint == 0) {
        PopUpManager::instance().addTimePopDialog(TextData::BroUIText.get(23));
        return;
    }
    NetManager::instance().SendGuildGetEncouragePoint(ui::Reply(this, &UI_GuildEncourage::GetEncouragePointReceive));
}

void UI_GuildEncourage::GetEncouragePointReceive(const JsonValue& data) {
    // Both numbers are the new totals from the reply. The label shows the points the server says
    // remain rather than assuming 0.
    UserMain::instance().updateSeverPoint(MoneyType::WtBell, JsonDecode::toLong("WtBell", data));
    m_GuildData->update_EncouragePoint(JsonDecode::toInt("GudWspP", data));
    ui::SetText(m_RewardCntText, std::to_string(m_GuildData->encouragePoint));
    Trace("guild cheer: collected, points " + std::to_string(m_GuildData->encouragePoint));
}

void UI_GuildEncourage::EncourageRewardHisUI() { UIManager::instance().addUIMenu(UI_InfoType::GuildEncourageHis); }

// ================================================================ history

void EncourageHisListItem::Awake() { bindParts(); }

void EncourageHisListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_InfoText = ui::Part(r, "m_InfoText");
    m_TimeText = ui::Part<tk::TextMesh>(r, "m_TimeText");
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
    m_MoneyTypeIcon = ui::Part<tk::Sprite>(r, "m_MoneyTypeIcon");
}

void EncourageHisListItem::OnDestroy() { Release(); }

void EncourageHisListItem::set_ListItem(const JsonValue& entry) {
    bindParts();
    // Kind 2 picks text 26 and icon 11; any other value, a missing kind included if it reads as
    // something else, falls to text 25 and icon 12.
    const int32_t kind = JsonDecode::toInt("EncgKind", entry);
    const std::string nick = JsonDecode::toString("NkNm", entry);
    ui::SetLabel(m_InfoText, StringFormat(TextData::GuildUIText.get(kind == 2 ? 26 : 25), TextDataShared::UI_Yellow(nick)));
    ui::SetSprite(m_MoneyTypeIcon, StringFormat("CommonIcon_{0}", kind == 2 ? 11 : 12));
    if (User_IconObj* icon = UIManager::instance().MakeUserIconObj(m_UserIconTr.get(), {0.f, 0.f, 0.f})) {
        m_UserIcon = eng::Ref<User_IconObj>(icon);
        icon->transform().setLocalScale({1.f, 1.f, 1.f});
        icon->set_UserIcon(JsonDecode::toInt("RepMonIdx", entry), JsonDecode::toInt("BdIdx", entry));
    }
    const TimeManager* clock = TimeManager::instance();
    const eng::DateTime when = TimeManager::ParseExact(JsonDecode::toString("EncgTm", entry));
    // Without a clock the passed time cannot be worked out, so the text is left empty.
    ui::SetText(m_TimeText, clock ? clock->getPassTimeText(when) : std::string());
}

void EncourageHisListItem::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// Picks the usable entries from a history reply, in the reply's order. The result points into
// data, so it must not be kept longer than the reply itself. No list gives an empty result.
std::vector<const JsonValue*> EncourageHistoryEntries(const JsonValue& data) {
    std::vector<const JsonValue*> entries;
    if (const JsonValue* list = JsonDecode::toList("RevWspHis", data)) {
        size_t at = 0;
        for (const JsonValue& entry : *list) {
            // Counted from 1 and for skipped entries too, so the warning names the entry's real
            // place in the reply.
            ++at;
            bool whole = entry.is_object();
            // An entry counts only if it is an object with all five keys, as set_ListItem() reads
            // each of them without a check of its own.
            for (const char* key : {"NkNm", "BdIdx", "RepMonIdx", "EncgKind", "EncgTm"}) whole = whole && entry.contains(key);
            if (!whole) {
                platform::Log::Warning("UI_GuildEncourageHis: history entry " + std::to_string(at) + " lacks its keys, skipped");
                continue;
            }
            // Comes after the key check, so broken entries do not use up a place: kMaxEntries is a
            // limit on whole entries.
            if (entries.size() >= UI_GuildEncourageHis::kMaxEntries) {
                platform::Log::Warning("UI_GuildEncourageHis: more than " + std::to_string(UI_GuildEncourageHis::kMaxEntries) + " history entries, the rest dropped");
                break;
            }
            entries.push_back(&entry);
        }
    }
    return entries;
}

void UI_GuildEncourageHis::Awake() { bindParts(); }

void UI_GuildEncourageHis::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_ScrollTr = ui::Part(r, "m_ScrollArea/m_ScrollTr");
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->setContent(m_ScrollTr.get());
    m_EmptyText = ui::Part<tk::TextMesh>(r, "m_EmptyText");
}

void UI_GuildEncourageHis::Start() {
    bindParts();
    ui::Bind(m_BackBtn, this, [](UI_GuildEncourageHis&) { UIManager::instance().TouchBackUIBtn(); });
}

void UI_GuildEncourageHis::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bAsked) return;
    // Set when the request goes out, not when the reply comes, so opening the screen again cannot
    // ask twice and fill the list with double rows.
    m_bAsked = true;
    // Hidden until the reply is in, so the empty notice does not show while the answer is still
    // awaited.
    Show(m_EmptyText, false);
    NetManager::instance().Send_BldAlcEncgHis(ui::Reply(this, &UI_GuildEncourageHis::Receive_BldAlcEncgHis));
}

void UI_GuildEncourageHis::Receive_BldAlcEncgHis(const JsonValue& data) {
    std::vector<const JsonValue*> entries = EncourageHistoryEntries(data);
    ui::SetText(m_EmptyText, TextData::GuildUIText.get(33));
    Show(m_EmptyText, entries.empty());
    // Turns the order round so that the reply's last entry stands at the top. Only the pointers
    // move; the reply stays as it is.
    std::reverse(entries.begin(), entries.end());
    std::string shown;
    int i = 0;
    for (const JsonValue* entry : entries) {
        eng::Object* o = tk::Layouts::Instantiate(EncourageHisListItem::kLayout);
        if (!o) break;
        o->SetParent(m_ScrollTr.get(), false);
        o->transform().setLocalScale({1.f, 1.f, 1.f});
        // Rows go downwards: the first is at START_Y, the third at START_Y - 2 * GAP_Y.
        o->transform().setLocalPosition({listPos.x, static_cast<float>(START_Y - i * GAP_Y), listPos.z});
        if (EncourageHisListItem* row = o->GetComponent<EncourageHisListItem>()) {
            row->set_ListItem(*entry);
            m_HisList.emplace_back(row);
        }
        shown += " [" + JsonDecode::toString("NkNm", *entry) + " " +
                 std::to_string(JsonDecode::toInt("EncgKind", *entry)) + "]";
        ++i;
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // i is the number of rows made, also when the loop stopped early: four rows give 4 * GAP_Y
        // + 10.
        area->contentHeight = static_cast<float>(GAP_Y * i + 10);
        area->SetScroll(0.f);
    }
    Trace("guild cheer history: " + std::to_string(i) + " entries" + shown);
}

void UI_GuildEncourageHis::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void UI_GuildEncourageHis::Release() {
    for (const eng::Ref<EncourageHisListItem>& ref : m_HisList)
        if (EncourageHisListItem* row = ref.get()) row->Release();
    // Emptying the list makes a second call harmless here; the rows also release their icons in
    // their own OnDestroy().
    m_HisList.clear();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The view is 1024 x 640 units; the top bar covers it above y 240, the tab bar stands at y 208.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_GuildEncourage");
    Layouts::SpriteNode(root, "Back", "Guild_Back", {0.f, 0.f, 5.f}, 1024, 640);
    BuildGuildTopMenuPart(root);
    Layouts::SpriteNode(root, "ListBack", "Guild_ListBack", {-120.f, -50.f, 1.f}, 720, 480);
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {-120.f, -40.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 700.f;
    area->height = 440.f;
    area->setContent(Layouts::Node(scroll, "m_ListTr", {0.f, 0.f, 0.f}));
    Layouts::SpriteNode(root, "SideBack", "Guild_InfoBack", {375.f, -50.f, 1.f}, 240, 480);
    Centred(root, "EncourageCntTitle", {375.f, 150.f, -1.f}, 0.8f);
    Centred(root, "m_EncourageCntText", {375.f, 120.f, -1.f}, 1.2f);
    // The button has no picture of its own: the image is a child named ImgBtnEncourageAll, so
    // RefreshBtnEncourageAll() can swap it. Touch area and image are both 200 x 60 and should
    // change together.
    eng::Object* all = Layouts::Button(root, "BtnEncourageAll", {375.f, 40.f, -1.f}, 200.f, 60.f);
    Layouts::SpriteNode(all, "ImgBtnEncourageAll", "CommonButton_02_off", {0.f, 0.f, 0.5f}, 200, 60);
    Layouts::SpriteNode(all, "Label", "ButtonText_EncourageAll", {-40.f, 0.f, -0.5f}, 100, 30);
    Layouts::SpriteNode(all, "WtBellIcon", "CommonIcon_WtBell", {40.f, 0.f, -0.5f}, 24, 24);
    Text(all, "TxtEncourage", {56.f, 10.f, -0.5f}, 0.8f);
    Centred(root, "m_RewardCntText", {375.f, -60.f, -1.f}, 1.2f);
    Layouts::Button(root, "m_RewardBtn", {375.f, -120.f, -1.f}, 180.f, 50.f, "ButtonText_Reward");
    Layouts::Button(root, "m_RewardHisBtn", {375.f, -200.f, -1.f}, 180.f, 50.f, "ButtonText_History");
    // Added last, after all child nodes, so that they exist whenever Awake() runs bindParts(). The
    // other builders keep the same order.
    root->AddComponent<UI_GuildEncourage>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("EncourageListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 680, 110);
    eng::Object* icon = Layouts::Node(root, "m_UnitIconTr", {-280.f, 0.f, -1.f});
    icon->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Text(root, "m_userLv", {-200.f, 26.f, -1.f}, 0.8f);
    Text(root, "m_UserName", {-200.f, -6.f, -1.f});
    Layouts::SpriteNode(root, "PowerIcon", "CommonIcon_Power", {-190.f, -36.f, -1.f}, 22, 22);
    Text(root, "m_PowerNum", {-170.f, -26.f, -1.f}, 0.8f);
    Layouts::Button(root, "m_EncourageBtn", {240.f, 0.f, -1.f}, 150.f, 56.f, "ButtonText_Encourage");
    root->AddComponent<EncourageListItem>();
    return root;
}

eng::Object* BuildWindow() {
    eng::Object* root = eng::Object::Create("EncourageWindow");
    // In front of the screen; the mask keeps touches off the list below.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -20.f, 1.f}, 640, 380);
    // One entry for each way to pay. The names must match those in EncourageWindow::bindParts(),
    // where the price is looked up as a child of its button.
    const struct { const char* button; const char* text; const char* price; const char* icon; float x; } sides[] = {
        {"m_GoldEncourageBtn", "m_GoldEncourageText", "m_GoldEncouragePrice", "CommonIcon_Gold", -150.f},
        {"m_GoBellEncourageBtn", "m_GoBellEncourageText", "m_GoBellEncouragePrice", "CommonIcon_GoBell", 150.f},
    };
    for (const auto& side : sides) {
        // The sides stand 300 apart and each text is 260 wide, which leaves 40 between them. The
        // shift of 130 is half the text's width.
        FittingLabel(root, side.text, {side.x - 130.f, 60.f, -1.f}, 260);
        eng::Object* b = Layouts::Button(root, side.button, {side.x, -60.f, -1.f}, 220.f, 60.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_02_off", {0.f, 0.f, 0.5f}, 220, 60);
        Layouts::SpriteNode(b, "Icon", side.icon, {-50.f, 0.f, -0.5f}, 28, 28);
        Text(b, side.price, {-26.f, 10.f, -0.5f});
    }
    Layouts::Button(root, "m_OutBtn", {290.f, 140.f, -1.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<EncourageWindow>();
    return root;
}

eng::Object* BuildHistory() {
    eng::Object* root = eng::Object::Create("GuildEncourageHis");
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -20.f, 1.f}, 760, 500);
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {0.f, -10.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 720.f;
    area->height = 380.f;
    area->setContent(Layouts::Node(scroll, "m_ScrollTr", {0.f, 0.f, 0.f}));
    Centred(root, "m_EmptyText", {0.f, 0.f, -1.f});
    Layouts::Button(root, "m_BackBtn", {0.f, -230.f, -1.f}, 160.f, 44.f, "ButtonText_Close");
    root->AddComponent<UI_GuildEncourageHis>();
    return root;
}

eng::Object* BuildHistoryRow() {
    eng::Object* root = eng::Object::Create("EncourageHisListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 700, 116);
    eng::Object* icon = Layouts::Node(root, "m_UserIconTr", {-290.f, 0.f, -1.f});
    icon->transform().setLocalScale({0.8f, 0.8f, 1.f});
    FittingLabel(root, "m_InfoText", {-220.f, 14.f, -1.f}, 420);
    // The picture here is only a start value; set_ListItem() replaces it according to the entry's
    // kind.
    Layouts::SpriteNode(root, "m_MoneyTypeIcon", "CommonIcon_12", {250.f, 14.f, -1.f}, 32, 32);
    Text(root, "m_TimeText", {-220.f, -24.f, -1.f}, 0.8f);
    root->AddComponent<EncourageHisListItem>();
    return root;
}

}  // namespace

// Ties each builder to the key its user asks for: the screens by UIManager's path, the rows and
// the window by the kLayout passed to Instantiate(). A changed key has to change on both sides.
void RegisterGuildEncourageLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildEncourage), &BuildScreen);
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildEncourageHis), &BuildHistory);
    Layouts::Register(EncourageListItem::kLayout, &BuildRow);
    Layouts::Register(EncourageWindow::kLayout, &BuildWindow);
    Layouts::Register(EncourageHisListItem::kLayout, &BuildHistoryRow);
}

namespace {
// The constant exists for its initialiser, which hands the function to AddScreenLayouts() during
// static initialisation, without a call from elsewhere in this code.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_GuildEncourage", &RegisterGuildEncourageLayouts);
}  // namespace
