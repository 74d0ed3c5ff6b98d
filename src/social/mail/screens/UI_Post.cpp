/*
 * Runs the mailbox: it requests the mails, shows them as rows, opens a popup for a tapped row and
 * applies the rewards a take brings. UserMain holds the mail list and the rows share its PostData
 * objects, so a row, its popup and a request under way all work on the same mail. A row hands its
 * popup a result delegate; the popup calls it when the server has answered, the row decides
 * whether the mail goes or stays, and UI_Post then sorts and places the rows again. Answers may
 * come after a popup has closed, so request callbacks hold copies and weak handles instead of the
 * popup itself.
 */
#include "social/mail/screens/UI_Post.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetRequest.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "social/friends/BroData.h"
#include "social/friends/screens/BroInfo.h"
#include "social/mail/PostData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The last argument of NetManager::GetAddedItem. InviteEvent sends the player's answer in the same
// place, 1 to accept and 0 to refuse, so there the two numbers do not mean take and delete.
constexpr int32_t kTakeFlag = 0;
constexpr int32_t kDeleteFlag = 1;
// The only ResultCode of a failed player search that removes the invitation; on any other code the
// row stays and can be tapped again.
constexpr int32_t kResultUnknownPlayer = 842;

// Covers takes, deletes and invitation answers alike, since they all go out through GetAddedItem.
// Callers give up silently while one is under way, so a second tap sends nothing.
bool TakePending() { return NetManager::instance().IsPending(NetRequest::GetPostRecv); }

// A row of integers [a, b, ...] of at least `n` cells; false (logged) otherwise.
bool IntRow(const JsonValue& row, size_t n, const char* key) {
    // Longer rows pass and their extra cells are ignored: with n = 2, [7, 1, 9] is good, while [7]
    // or [7, "x"] is logged and refused. Once ok is false the loop stops, so no cell past the end
    // is read.
    bool ok = row.is_array() && row.size() >= n;
    for (size_t i = 0; ok && i < n; ++i) {
        int32_t v = 0;
        ok = JsonDecode::TryToInt(row[i], v);
    }
    // The row is the server's text, so it goes through TerminalSafe before it reaches the log.
    if (!ok) platform::Log::Error(std::string("GetPostRecv: skipped a bad ") + key + " row " + platform::TerminalSafe(JsonDump(row)));
    return ok;
}

// Returns null both for a list that is absent and for one of the wrong type, but only the wrong
// type is logged: a reply need not carry every list. The pointer leads into the reply and lives no
// longer than it.
const JsonValue* OptionalList(const JsonValue& reply, const char* key) {
    const JsonValue* list = JsonDecode::member(reply, key);
    if (!list || list->is_null()) return nullptr;
    if (!list->is_array()) {
        platform::Log::Error(std::string("GetPostRecv: ") + key + " is not a list");
        return nullptr;
    }
    return list;
}

// The VIP level popups of a rise from `from` to `to`, from the new level down; the VIP table's last
// level is the highest any popup names.
void VipLevelPopups(int32_t from, int32_t to) {
    // Starts at 0, so an empty VIP table cuts any rise down to level 0 and no popup is made.
    int32_t top = 0;
    for (const auto& [level, row] : TableDataManager::instance().Dic_VIPTable) {
        (void)row;
        top = std::max(top, level);
    }
    if (to > top) {
        platform::Log::Warning("GetPostRecv: VIP level " + std::to_string(to) + " is past the VIP table's last level " +
                               std::to_string(top));
        to = top;
    }
    // A rise from 2 to 4 queues the popups for 4 and then 3. With a table that ends at 3, a rise
    // from 2 to 5 is first cut to 3 and queues that one popup. The old level itself gets none.
    for (int32_t level = to; level > from; --level) {
        PopupData data{std::string()};
        data.set_Object(level);
        PopUpManager::instance().addPopDialog(PopUpUI::VipLevelUpPopup, std::move(data));
    }
}

void Toast(const std::string& text) { PopUpManager::instance().addTimePopDialog(text); }

void BringInBelow() { UIManager::instance().BringIn_UI(); }

}  // namespace

// ---------------------------------------------------------------- the reply of 403

void PostReward::Apply(const JsonValue& reply, Form form, std::vector<GetItemData>* grants, std::vector<JsonValue>& units) {
    // Applies one reply to the player's data. The caller's units list is only appended to, never
    // cleared: it receives the heroes to present as rows of three cells, the new ones first and
    // the converted ones after them. Only Form::List fills grants, which may be null for a single
    // take.
    UserMain& user = UserMain::instance();
    // Stones, materials, items and currencies; the single take adds its alchemy stones last.
    if (form == Form::List || !JsonDecode::has(reply, "Alchemys")) {
        user.Receive_CommonGetItem(reply, form == Form::List ? grants : nullptr);
    } else {
        // The reply is const, so the stones are taken out of a copy; otherwise they would be
        // granted here and once more at the end.
        JsonValue rest = reply;
        rest.erase("Alchemys");
        user.Receive_CommonGetItem(rest, nullptr);
    }
    if (JsonDecode::has(reply, "VIPP")) {
        // Read before setUserVipData overwrites it, as the rise is found by comparing the level on
        // both sides of that call.
        const int32_t before = user.VIPLv();
        user.setUserVipData(reply);
        if (user.VIPLv() > before) VipLevelPopups(before, user.VIPLv());
        if (form == Form::Single) UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    }
    if (const JsonValue* heroes = OptionalList(reply, "MonLst")) {
        for (const JsonValue& row : *heroes) {
            // A bad row is skipped on its own; the heroes after it are still granted.
            if (!IntRow(row, 2, "MonLst")) continue;
            const int32_t id = JsonDecode::cellInt(row, 0);
            user.set_NewUnit(id, JsonDecode::cellInt(row, 1));
            JsonValue shown = JsonValue::array({row[0], row[1], 0});  // not converted
            units.push_back(std::move(shown));
            // The list of new heroes holds each id once, so two copies of the same hero in one
            // reply add one entry here, although both are granted and both are shown.
            std::vector<int32_t>& fresh = GameData::GetGatchaNewUnit;
            if (std::find(fresh.begin(), fresh.end(), id) == fresh.end()) fresh.push_back(id);
        }
    }
    // Converted heroes are only queued for showing. They do not pass through set_NewUnit, and
    // their rows already carry the third cell that was added by hand above.
    if (const JsonValue* converted = OptionalList(reply, "SoStnLog"))
        for (const JsonValue& row : *converted)
            if (IntRow(row, 3, "SoStnLog")) units.push_back(row);
    if (form == Form::Single)
        if (const JsonValue* stones = JsonDecode::member(reply, "Alchemys")) {
            // Wrapped in an object under its own key, so Receive_CommonGetItem meets the same
            // shape as in a full reply.
            JsonValue only = JsonValue::object();
            only["Alchemys"] = *stones;
            user.Receive_CommonGetItem(only, nullptr);
        }
}

void PostUnitQueue::GetUnitPopup() {
    // Shows one hero and lets the closing of its popup ask for the next, so the popups follow one
    // another instead of piling up. The chain ends here once the index has passed the last row; an
    // empty list shows nothing. The index is never set back, so rows added by a later take
    // continue after those already shown.
    if (GetUnitListIDX >= GetUnitList.size()) return;
    const JsonValue& row = GetUnitList[GetUnitListIDX];
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    if (m_bAnnounce)
        NetSockets::instance().CardBuyMessageSend(int32_t(MoneyType::Mon), JsonDecode::cellInt(row, 0), JsonDecode::cellInt(row, 1));
    PopupData data(PopupType::None, std::string(), std::string());
    data.set_Object(row);
    // The popup keeps the queue: the take that filled it may be long gone when the popup closes.
    data.setDel([self = shared_from_this()](PopResult, const PopupParam&) { self->GetUnitPopEndDel(); });
    // Moved on before the popup is handed over, so the close handler finds the next row and not
    // this one again.
    ++GetUnitListIDX;
    PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, std::move(data));
}

void PostUnitQueue::GetUnitPopEndDel() { GetUnitPopup(); }

// ---------------------------------------------------------------- the mailbox

void UI_Post::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    // Each time the mailbox comes in, one take of all mails is allowed again; ReceiveGetAddedItem
    // uses it up.
    bGetAllPostFlag = true;
    // The parts are looked up and the buttons bound once only. The mails are requested here just
    // the first time as well, so coming back from a popup keeps the rows that stand.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_PostListTr = ui::Part(root, "m_Scroll/m_PostListTr");
    m_NullText = ui::Part<tk::TextMesh>(root, "m_NullText");
    m_AllPostGetItemBtn = ui::Part<tk::TouchItem>(root, "m_AllPostGetItemBtn");
    m_BtnClose = ui::Part<tk::TouchItem>(root, "m_BtnClose");
    if (tk::ScrollArea* a = m_Scroll.get()) a->setContent(m_PostListTr.get());
    ui::Bind(m_AllPostGetItemBtn, this, &UI_Post::AllPostGetItem);
    ui::Bind(m_BtnClose, this, &UI_Post::TouchOutBtn);
    ui::SetText(m_NullText, TextData::PostUIText.get(3));
    // Hidden until the list has arrived, so the text for an empty mailbox does not show while the
    // answer is awaited. set_PostList decides from then on.
    ui::Show(m_NullText, false);
    GetPostData();
}

void UI_Post::backPopUp() {
    UIBase::backPopUp();
    UserMain::instance().savePostTime();
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
}

void UI_Post::TouchOutBtn() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_Post::GetPostData() { NetManager::instance().GetPostData(ui::Reply(this, &UI_Post::ReceivePostDataDel)); }

void UI_Post::removeRows() {
    // A handle whose row is already gone gives null and is passed over; clearing the list
    // afterwards drops those handles too.
    for (const eng::Ref<PostListItem_Obj>& ref : m_PostList)
        if (PostListItem_Obj* row = ref.get()) eng::Object::Destroy(row->object());
    m_PostList.clear();
}

void UI_Post::ReceivePostDataDel(const JsonValue& reply) {
    // The rows are built anew from each reply instead of being matched with the old ones. A popup
    // opened from an old row keeps its mail alive through its own shared pointer.
    removeRows();
    UserMain& user = UserMain::instance();
    user.set_PostData(reply);
    m_PostList.reserve(user.get_PostDataList().size());
    for (const std::shared_ptr<PostData>& mail : user.get_PostDataList()) make_PostListItem(mail);
    set_PostList();
}

void UI_Post::make_PostListItem(const std::shared_ptr<PostData>& mail) {
    eng::Object* o = tk::Layouts::Instantiate(PostListItem_Obj::kLayout);
    if (!o) return;
    // Rows go by the mail's id, so a script or a test names the mail's row; the id is the
    // server's text, so only its letters and digits make the name.
    std::string name = "Post";
    // An id of "12/a-3" names the row "Post12a-3". The cast is needed because isalnum is undefined
    // for negative char values, which bytes outside ASCII can give.
    for (char c : mail->postIDX())
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') name += c;
    o->setName(name);
    o->SetParent(m_PostListTr.get() ? m_PostListTr.get() : object(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    auto* row = o->GetComponent<PostListItem_Obj>();
    if (!row) return;
    row->set_PostData(mail, ui::Reply(this, &UI_Post::PostReadDel));
    m_PostList.push_back(row);
}

void UI_Post::set_PostList() {
    // Sorted as pointers, each handle read once: a comparison cannot meet a row that is gone.
    std::vector<PostListItem_Obj*> live;
    // Puts the rows in order and lays them out again; it runs after every change to the list. The
    // sort is stable, so mails that compare equal keep their earlier order and do not jump about
    // when another row goes.
    live.reserve(m_PostList.size());
    for (const eng::Ref<PostListItem_Obj>& ref : m_PostList)
        if (PostListItem_Obj* row = ref.get()) live.push_back(row);
    std::stable_sort(live.begin(), live.end(), PostListCompare(true));
    // Writing the sorted rows back also drops the handles of rows that are gone, so the size used
    // for the scroll length below counts just the rows that are placed.
    m_PostList.assign(live.begin(), live.end());
    ui::Show(m_NullText, live.empty());
    for (size_t i = 0; i < live.size(); ++i) live[i]->transform().setLocalPosition(get_Position(int(i)));
    // The tutorial's button is set after each sort, because another row may now be the first.
    if (!live.empty())
        if (tk::TouchItem* touch = live.front()->m_Obj.get()) Tutorial::instance().BtnAdd(kTutoFirstRow, touch->object());
    if (tk::ScrollArea* a = m_Scroll.get()) a->contentHeight = TERM * float(m_PostList.size());
}

void UI_Post::PostReadDel(PostListItem_Obj* row, bool remove) {
    // Called by a row when its mail is done with. The row must still be in the list: one that a
    // new reply has replaced meanwhile is ignored.
    if (!row) return;
    const auto it = std::find_if(m_PostList.begin(), m_PostList.end(),
                                 [row](const eng::Ref<PostListItem_Obj>& ref) { return ref.get() == row; });
    if (it == m_PostList.end()) return;
    if (remove) {
        // The iterator is dead after the erase, so the row is destroyed through the parameter.
        m_PostList.erase(it);
        eng::Object::Destroy(row->object());
    } else {
        // The mail is marked before Refresh, which picks the icon by that mark: a mail without
        // gifts goes from sprite 50 to 51.
        if (row->m_PostData) row->m_PostData->isRead(true);
        row->Refresh();
    }
    set_PostList();
}

void UI_Post::AllPostGetItem() {
    if (TakePending()) return;
    const std::vector<std::shared_ptr<PostData>>& mails = UserMain::instance().get_PostDataList();
    // Looks for at least one mail that has gifts and no FixedGatchaTicket in any slot. A mail that
    // holds a ticket beside other gifts does not count, so a mailbox of such mails gives the toast
    // and sends nothing.
    const bool some = std::any_of(mails.begin(), mails.end(), [](const std::shared_ptr<PostData>& m) {
        if (!m->bHaveItem()) return false;
        const auto& types = m->itemType();
        return std::find(types.begin(), types.end(), MoneyType::FixedGatchaTicket) == types.end();
    });
    if (!some || !bGetAllPostFlag) {
        Toast(TextData::PopUpText.get(37));
        return;
    }
    // In place of one mail's id and month go "-1" and 0, and the reply is read in its List form.
    NetManager::instance().GetAddedItem("-1", 0, ui::Reply(this, &UI_Post::ReceiveGetAddedItem), kTakeFlag);
}

void UI_Post::ReceiveGetAddedItem(const JsonValue& reply) {
    std::vector<GetItemData> grants;
    // The heroes go into the mailbox's own queue, which outlives this call; the grants are local
    // and move into the popup's data.
    PostReward::Apply(reply, PostReward::Form::List, &grants, m_Units->GetUnitList);
    m_Units->GetUnitPopup();
    if (grants.empty()) {
        Toast(TextData::PopUpText.get(37));
    } else {
        PopupData data{std::string()};
        data.set_Object(std::move(grants));
        PopUpManager::instance().addPopDialog(PopUpUI::PostGetItemPop, std::move(data));
    }
    bGetAllPostFlag = false;
    // The reply is not matched to single rows: the list is requested again, and that answer
    // rebuilds them.
    GetPostData();
}

// ---------------------------------------------------------------- a mail row

void PostListItem_Obj::Bind() {
    // Called from both Start and set_PostData, so the parts are there whichever comes first; the
    // flag makes the second call do nothing.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_IconTr = ui::Part(root, "m_IconTr");
    m_PostTitle = ui::Part<tk::TextMesh>(root, "m_PostTitle");
    m_Sender = ui::Part<tk::TextMesh>(root, "m_Sender");
    m_Date = ui::Part<tk::TextMesh>(root, "m_Date");
    m_Obj = ui::Part<tk::TouchItem>(root, "m_Obj");
}

void PostListItem_Obj::Start() {
    Bind();
    // Guards the handlers apart from Bind: with a second pair added, one tap would open the mail
    // twice.
    if (m_bSubscribed) return;
    m_bSubscribed = true;
    if (tk::TouchItem* touch = m_Obj.get()) {
        touch->AddPress(ui::Reply(this, &PostListItem_Obj::Touch_Down));
        touch->AddRelease(ui::Reply(this, &PostListItem_Obj::Touch_Release));
    }
}

// The input callback set by Touch_Down holds a bare this, so it must go before the row does, for
// instance when the list is rebuilt under a finger.
void PostListItem_Obj::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

void PostListItem_Obj::set_PostData(std::shared_ptr<PostData> mail, PostReadDelegate del) {
    Bind();
    m_PostData = std::move(mail);
    m_PostReadDel = std::move(del);
    make_PostIcon();
    // Without a table row the title and the sender keep the layout's text; the date is set either
    // way.
    if (const PostTableData* t = m_PostData->tableData()) {
        ui::SetText(m_PostTitle, t->title());
        ui::SetText(m_Sender, StringFormat("{0} : {1}", TextData::PostUIText.get(0), m_PostData->sendName()));
    }
    ui::SetText(m_Date, m_PostData->date());
}

void PostListItem_Obj::make_PostIcon() {
    // The icon is made once and kept; giving the row another mail only refreshes it.
    if (!m_ItemIcon) {
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_IconTr.get() ? m_IconTr.get() : object(), eng::Vector3{});
        if (!icon) return;
        m_ItemIcon = icon;
    }
    Refresh();
}

int32_t PostListItem_Obj::SpriteIndex() const {
    if (!m_PostData) return 50;
    // Gifts are asked first, so a mail with gifts shows 52 whether it has been read or not;
    // without gifts it is 51 when read and 50 when not.
    if (m_PostData->bHaveItem()) return 52;
    return m_PostData->isRead() ? 51 : 50;
}

void PostListItem_Obj::Refresh() {
    Item_IconObj* icon = m_ItemIcon.get();
    if (!icon) return;
    icon->set_IconData(MoneyType::Post, SpriteIndex());
    icon->hide_HaveNum(true);
    // The row's touch area takes the tap, not the icon.
    icon->collideOn(false);
}

void PostListItem_Obj::Touch_Down() {
    bTouch = true;
    const eng::Vector2 p = eng::Input::instance().mousePosition();
    touchStartPos = {p.x, p.y, 0.f};
    // Follows the finger while it is down, so a drag of the list is told from a tap even when the
    // finger comes back to where it started.
    tk::UIInput::AddInputUpdate(this, [this] { CheckMove(); });
}

void PostListItem_Obj::CheckMove() {
    // Only the vertical way counts, as the list scrolls that way. Once false, bTouch stays false
    // until the next press.
    if (bTouch && std::abs(eng::Input::instance().mousePosition().y - touchStartPos.y) >= kCancelDistance) bTouch = false;
}

void PostListItem_Obj::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    // The release point counts too: a drag that ends in the frame of its last move is still a drag.
    CheckMove();
    // Kept in a local so the press is over before Open runs.
    const bool tap = bTouch;
    bTouch = false;
    if (tap) Open();
}

void PostListItem_Obj::Open() {
    if (!m_PostData) return;
    NetManager& net = NetManager::instance();
    // An invitation needs the inviting player's card, so the sender is looked up by name first and
    // the popup opens from BroUserSearch. Other mails open at once.
    if (m_PostData->pstPasIDX() == PostData::kInviteKind) {
        if (net.IsPending(NetRequest::BroNickFind)) return;
        net.SendBroSearch(m_PostData->sendName(), ui::Reply(this, &PostListItem_Obj::BroUserSearch),
                          ui::Reply(this, &PostListItem_Obj::BroUserSearchResultDel));
        return;
    }
    PopupData data(PopupType::None, std::string(), std::string());
    // The popup reads this back with any_cast, which matches the exact type: it must be stored as
    // a shared_ptr<PostData>.
    data.set_Object(m_PostData);
    data.setDel(ui::Reply(this, &PostListItem_Obj::PostReadDel));
    PopUpManager::instance().addPopDialog(PopUpUI::Post_InfoWindow, std::move(data));
}

void PostListItem_Obj::BroUserSearch(const JsonValue& reply) {
    const JsonValue* info = JsonDecode::member(reply, "UserInfo");
    const JsonValue* rows = info ? JsonDecode::memberList(*info, "Data") : nullptr;
    // An answer without a player leaves the row alone, and a later tap searches again. Of several
    // players the first is used.
    if (!rows || rows->empty()) {
        platform::Log::Error("BroNickFind: the reply names no player; the invitation stays");
        return;
    }
    PopupData data(PopupType::None, std::string(), std::string());
    data.set_Object(m_PostData);
    data.set_Object2(std::make_shared<BroData>((*rows)[0], BroDataType::RecommendBro));
    data.setDel(ui::Reply(this, &PostListItem_Obj::PostReadDel));
    PopUpManager::instance().addPopDialog(PopUpUI::Post_BroInviteWindow, std::move(data));
}

void PostListItem_Obj::BroUserSearchResultDel(const JsonValue& reply) {
    if (!m_PostData || JsonDecode::memberInt(reply, "ResultCode") != kResultUnknownPlayer) return;
    // The inviting player is gone: the invitation is taken without a word.
    NetManager::instance().GetAddedItem(m_PostData->postIDX(), m_PostData->month(), nullptr, kTakeFlag);
    if (m_PostReadDel) m_PostReadDel(this, true);
}

void PostListItem_Obj::PostReadDel(PopResult result, const PopupParam& param) {
    // Runs when the popup reports back. Only DeletePost passes a true bool, which removes the row
    // whatever the mail holds; a take or an invitation answer passes an empty param and the mail
    // decides below.
    if (result != PopResult::Yes || !m_PostReadDel || !m_PostData) return;
    if (const bool* remove = param.get<bool>(); remove && *remove) {
        m_PostReadDel(this, true);
        return;
    }
    // A mail whose gifts were taken goes, and so does an invitation, accepted or refused. A plain
    // text mail stays and is marked read.
    m_PostReadDel(this, m_PostData->bHaveItem() || m_PostData->pstPasIDX() == PostData::kInviteKind);
}

// ---------------------------------------------------------------- the mail popup

namespace {

// What a take or a delete needs once its answer arrives, whether or not the popup is still open.
struct PostTake {
    // Shared by the request's callback, so the mail, the row's delegate and the hero queue stay
    // alive until the answer has been handled. Each take gets a queue of its own.
    std::shared_ptr<PostData> mail;
    PopupResultDelegate del;
    std::shared_ptr<PostUnitQueue> units = std::make_shared<PostUnitQueue>(true);
};

}  // namespace

void Post_InfoWindow::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_Window = ui::Part(root, "m_Window");
    m_TitleText = ui::Part<tk::TextMesh>(root, "m_Window/m_TitleText");
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Window/Body/m_Scroll");
    m_ContentText = ui::Part<TextLabel>(root, "m_Window/Body/m_Scroll/m_Content/m_ContentText");
    m_ScrollListBotMask = ui::Part(root, "m_Window/Body/m_ScrollListBotMask");
    m_AddedItem = ui::Part(root, "m_Window/m_AddedItem");
    m_BorderText = ui::Part<tk::TextMesh>(root, "m_Window/m_AddedItem/m_BorderText");
    m_ItemTr = ui::Part(root, "m_Window/m_AddedItem/m_ItemTr");
    m_Btn_OK = ui::Part<tk::TouchItem>(root, "m_Window/m_Btn_OK");
    m_Sp_OK = ui::Part<tk::Sprite>(root, "m_Window/m_Btn_OK/m_Sp_OK");
    m_Btn_Back = ui::Part<tk::TouchItem>(root, "m_Window/m_Btn_Back");
    m_Btn_Delete = ui::Part<tk::TouchItem>(root, "m_Window/m_Btn_Delete");
    m_Mask = ui::Part<tk::TouchItem>(root, "m_Mask");
    m_TopButton = ui::Part<tk::TouchItem>(root, "m_TopButton");
    m_BotButton = ui::Part<tk::TouchItem>(root, "m_BotButton");
}

void Post_InfoWindow::Start() {
    Bind();
    ui::Bind(m_Btn_OK, this, &Post_InfoWindow::OkEvent);
    for (const auto* close : {&m_Btn_Back, &m_Mask, &m_TopButton, &m_BotButton}) ui::Bind(*close, this, &Post_InfoWindow::OutEvent);
    ui::Bind(m_Btn_Delete, this, &Post_InfoWindow::DeletePost);
}

void Post_InfoWindow::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // The pointer form of any_cast gives null for an empty or differently typed object instead of
    // throwing, so one test covers every way the mail can be missing.
    const std::shared_ptr<PostData>* mail = m_pPopupData ? std::any_cast<std::shared_ptr<PostData>>(&m_pPopupData->popupObj()) : nullptr;
    if (!mail || !*mail) {
        platform::Log::Error("Post_InfoWindow: opened without a mail");
        return;
    }
    set_Post(*mail, m_pPopupData->del());
}

void Post_InfoWindow::set_Post(std::shared_ptr<PostData> mail, PopupResultDelegate del) {
    Bind();
    m_PostData = std::move(mail);
    // Must be set before GetAddedItem further down, which copies it into the request; otherwise
    // the row would never hear that its mail was read.
    m_ReadDel = std::move(del);
    const PostData& m = *m_PostData;
    ui::SetText(m_TitleText, m.tableData() ? m.tableData()->title() : std::string());
    if (TextLabel* body = m_ContentText.get()) body->setText(m.bodyText());
    tk::ScrollArea* scroll = m_Scroll.get();
    // The text starts 10 below the top of the scroll area, so the extra 20 leaves the same gap
    // under its last line.
    if (scroll && m_ContentText) scroll->contentHeight = m_ContentText->GetHeightSize() + 20.f;
    // The body hangs from the top of its area, whatever length it shows.
    auto showLength = [this, scroll](float length) {
        if (!scroll) return;
        scroll->height = length;
        // The area is placed by its centre, so half the length keeps its top still: 230 gives a
        // centre of -115 and the text at 105, 390 gives -195 and 185.
        scroll->transform().setLocalPosition({0.f, -length / 2.f, 0.f});
        if (TextLabel* body = m_ContentText.get()) {
            const eng::Vector3 at = body->transform().localPosition();
            body->transform().setLocalPosition({at.x, length / 2.f - 10.f, at.z});
        }
    };
    tk::TouchItem* ok = m_Btn_OK.get();
    if (m.bHaveItem()) {
        ui::Show(m_AddedItem, true);
        ui::SetText(m_BorderText, TextData::PostUIText.get(2));
        showLength(230.f);
        // The mask stands 20 below the visible text: -250 for a length of 230, and -410 for the
        // 390 of a mail without gifts.
        if (eng::Object* mask = m_ScrollListBotMask.get()) mask->transform().setLocalPosition({0.f, -250.f, -10.f});
        ui::SetSprite(m_Sp_OK, StringFormat("ButtonText_{0}", 71));
        int heroes = 0;
        int items = 0;
        for (size_t k = 0; k < PostData::kSlots; ++k) {
            if (m.itemType()[k] == MoneyType::None) continue;
            ++(m.itemType()[k] == MoneyType::Mon ? heroes : items);
        }
        // Moves the start left by 50 for each further gift: one gift starts at 0, three start at
        // -100. The heroes take the first places and the items go on from there, TERM apart.
        START_Y = -50.f * float(heroes + items - 1);
        for (size_t k = 0; k < PostData::kSlots; ++k)
            if (m.itemType()[k] == MoneyType::Mon) make_UnitIcon(m.itemIDX()[k], int32_t(m.itemNum()[k]));
        for (size_t k = 0; k < PostData::kSlots; ++k)
            if (m.itemType()[k] != MoneyType::None && m.itemType()[k] != MoneyType::Mon)
                make_ItemIcon(m.itemType()[k], m.itemIDX()[k], m.itemNum()[k]);
        for (size_t i = 0; i < m_unitIconList.size(); ++i)
            if (Unit_IconObj* icon = m_unitIconList[i].get())
                icon->transform().setLocalPosition({START_Y + TERM * float(i), -20.f, -1.f});
        for (size_t j = 0; j < m_ItemList.size(); ++j)
            if (Item_IconObj* icon = m_ItemList[j].get())
                icon->transform().setLocalPosition({START_Y + TERM * float(m_unitIconList.size() + j), -20.f, 0.f});
        ui::Show(m_Btn_Delete, false);
    } else {
        ui::Show(m_AddedItem, false);
        showLength(390.f);
        if (eng::Object* mask = m_ScrollListBotMask.get()) mask->transform().setLocalPosition({0.f, -410.f, -10.f});
        ui::SetSprite(m_Sp_OK, StringFormat("ButtonText_{0}", 57));
        // A mail without gifts has nothing to confirm, so it is taken as soon as it opens, and the
        // answer marks its row read. OK then only closes the popup.
        GetAddedItem();
        ui::Show(m_Btn_Delete, true);
        if (ok && m_Btn_Delete) {
            const eng::Vector3 at = ok->transform().localPosition();
            // The two buttons stand as mirror images: with Delete at x = -110 in the layout, OK
            // moves from the middle to 110.
            ok->transform().setLocalPosition({-m_Btn_Delete->transform().localPosition().x, at.y, at.z});
        }
    }
    // Pops in from a tenth of its size on the spring curve.
    BringIn();
}

void Post_InfoWindow::make_UnitIcon(int32_t tableId, int32_t evolution) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_ItemTr.get(), {0.f, 0.f, -1.f});
    if (!icon) return;
    // The popup owns the hero's data. Each lies behind a unique_ptr, so its address stays the same
    // while the vector grows.
    m_UnitData.push_back(std::make_unique<UnitData>(tableId, 1, evolution, true));
    icon->set_UnitData(*m_UnitData.back());
    // A hero still to be taken has no level yet.
    icon->hide_Level(true);
    icon->transform().setLocalScale({0.8f, 0.8f, 1.f});
    m_unitIconList.emplace_back(icon);
}

void Post_InfoWindow::make_ItemIcon(MoneyType type, int32_t id, int64_t count) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ItemTr.get(), {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->set_IconData(type, id);
    icon->set_HaveNum(count);
    icon->transform().setLocalScale(eng::Vector3::one());
    m_ItemList.emplace_back(icon);
}

void Post_InfoWindow::OkEvent() {
    // Sends the take for a mail with gifts and closes without waiting; the reward is applied by
    // the callback after the popup is gone. While another request is pending the popup stays open,
    // so the tap can be repeated.
    if (!m_PostData) return OutEvent();
    if (m_PostData->bHaveItem()) {
        // A take already on its way answers first; the button waits for it.
        if (TakePending()) return;
        GetAddedItem();
    }
    OutEvent();
}

void Post_InfoWindow::GetAddedItem() {
    if (!m_PostData) return;
    // The callback captures this record and not the popup, which OkEvent closes right after the
    // request goes out.
    auto take = std::make_shared<PostTake>(PostTake{m_PostData, m_ReadDel});
    NetManager::instance().GetAddedItem(
        m_PostData->postIDX(), m_PostData->month(),
        [take](const JsonValue& reply) {
            SoundManager::instance().PlaySound(SoundIndex::Star_result);
            // The rewards and the first hero popup come before the delegate, which may destroy the
            // row that opened this popup.
            PostReward::Apply(reply, PostReward::Form::Single, nullptr, take->units->GetUnitList);
            take->units->GetUnitPopup();
            if (take->del) take->del(PopResult::Yes, PopupParam());
        },
        kTakeFlag);
}

void Post_InfoWindow::DeletePost() {
    if (!m_PostData || TakePending()) return;
    auto take = std::make_shared<PostTake>(PostTake{m_PostData, m_ReadDel});
    // Unlike a take, a delete keeps the popup open until the answer comes. The handle gives null
    // if the player closed it meanwhile, and the row is still told.
    eng::Ref<Post_InfoWindow> self(this);
    NetManager::instance().GetAddedItem(
        m_PostData->postIDX(), m_PostData->month(),
        [take, self](const JsonValue&) {
            if (Post_InfoWindow* s = self.get()) s->OutEvent();
            // PopupParam gets the address of this local, so the value must live until the delegate
            // returns and must not be kept by it.
            const std::any removed = true;
            if (take->del) take->del(PopResult::Yes, PopupParam(&removed));
        },
        kDeleteFlag);
}

void Post_InfoWindow::OutEvent() {
    // Closing can be asked for more than once, for example by a close button and then by the
    // answer to a delete. The flag lets just the first one release the popup and bring in the
    // screen below.
    if (m_bClosed) return;
    m_bClosed = true;
    Release();
    BringInBelow();
}

void Post_InfoWindow::Release() {
    // The icons go before the base class releases the popup.
    ui::DestroyRows(m_ItemList);
    ui::DestroyRows(m_unitIconList);
    PopupControl::Release();
}

// ---------------------------------------------------------------- the invitation popup

void Post_BroInviteWindow::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_Window = ui::Part(root, "m_Window");
    m_BroInfo = ui::Part<BroInfo>(root, "m_Window/m_BroInfo");
    m_TitleText = ui::Part<tk::TextMesh>(root, "m_Window/m_TitleText");
    m_MainText = ui::Part<TextLabel>(root, "m_Window/m_MainText");
    m_PermitBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_PermitBtn");
    m_RejectBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_RejectBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(root, "m_Window/m_BackBtn");
    m_OutRectBtn = ui::Part<tk::TouchItem>(root, "m_OutRectBtn");
}

void Post_BroInviteWindow::Start() {
    Bind();
    // Both buttons share one path; the number is the player's answer, 1 for accept and 0 for
    // refuse.
    ui::Bind(m_PermitBtn, this, [](Post_BroInviteWindow& s) { s.InviteEvent(1); });
    ui::Bind(m_RejectBtn, this, [](Post_BroInviteWindow& s) { s.InviteEvent(0); });
    ui::Bind(m_BackBtn, this, &Post_BroInviteWindow::OutEvent);
    ui::Bind(m_OutRectBtn, this, &Post_BroInviteWindow::OutEvent);
}

void Post_BroInviteWindow::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    const auto* mail = m_pPopupData ? std::any_cast<std::shared_ptr<PostData>>(&m_pPopupData->popupObj()) : nullptr;
    const auto* player = m_pPopupData ? std::any_cast<std::shared_ptr<BroData>>(&m_pPopupData->popupObj2()) : nullptr;
    // Both objects are needed: the mail gives the sender's name and the id to answer with, the
    // player fills the card.
    if (!mail || !*mail || !player || !*player) {
        platform::Log::Error("Post_BroInviteWindow: opened without a mail and its player");
        return;
    }
    set_Post(*mail, *player, m_pPopupData->del());
}

void Post_BroInviteWindow::set_Post(std::shared_ptr<PostData> mail, std::shared_ptr<BroData> player, PopupResultDelegate del) {
    Bind();
    m_PostData = std::move(mail);
    m_BroData = std::move(player);
    m_Del = std::move(del);
    if (BroInfo* card = m_BroInfo.get()) card->set_Data(*m_BroData);
    ui::SetText(m_TitleText, m_PostData->tableData() ? m_PostData->tableData()->title() : std::string());
    if (TextLabel* text = m_MainText.get()) text->setText(StringFormat(TextData::BroUIText.get(18), m_PostData->sendName()));
    BringIn();
}

void Post_BroInviteWindow::InviteEvent(int32_t button) {
    if (!m_PostData || TakePending()) return;
    // Any button number other than 1 counts as a refusal. The answer is also copied into accept,
    // so the callback does not read it from a popup that may be gone.
    flag = button == 1 ? 1 : 0;
    const bool accept = flag == 1;
    // Copied out of the popup for the same reason: the toast needs the mail and the row must be
    // told, even if the popup was closed before the answer.
    std::shared_ptr<PostData> mail = m_PostData;
    PopupResultDelegate del = m_Del;
    eng::Ref<Post_BroInviteWindow> self(this);
    NetManager::instance().GetAddedItem(
        mail->postIDX(), mail->month(),
        [mail, del, self, accept](const JsonValue&) {
            if (accept) {
                Toast(StringFormat(TextData::BroUIText.get(19), mail->sendName()));
                SoundManager::instance().PlaySound(SoundIndex::Star_result);
            } else {
                Toast(TextData::BroUIText.get(20));
            }
            if (del) del(PopResult::Yes, PopupParam());
            // The popup stays open until the answer is here, and closes only if it still exists;
            // OutEvent itself ignores a second call.
            if (Post_BroInviteWindow* s = self.get()) s->OutEvent();
        },
        flag);
}

void Post_BroInviteWindow::OutEvent() {
    if (m_bClosed) return;
    m_bClosed = true;
    if (BroInfo* card = m_BroInfo.get()) card->Release();
    PopupControl::Release();
    BringInBelow();
}

// ---------------------------------------------------------------- the received items

void PostGetItemPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_TitleText = ui::Part<tk::TextMesh>(root, "m_TitleText");
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_ListTr = ui::Part(root, "m_Scroll/m_ListTr");
    m_OutBtn = ui::Part<tk::TouchItem>(root, "m_OutBtn");
    if (tk::ScrollArea* a = m_Scroll.get()) a->setContent(m_ListTr.get());
    ui::Bind(m_OutBtn, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    ui::SetText(m_TitleText, TextData::GlovalText.get(19));
    // The type must be the very vector that ReceiveGetAddedItem stores. Anything else gives null,
    // and the popup opens with an empty list.
    const auto* items = m_pPopupData ? std::any_cast<std::vector<GetItemData>>(&m_pPopupData->popupObj()) : nullptr;
    if (items) {
        m_GetItemList.reserve(items->size());
        for (const GetItemData& item : *items) make_ItemIconObj(item);
    }
    // Set after the icons are made, from the number that really exist, so a failed icon adds no
    // empty length.
    if (tk::ScrollArea* a = m_Scroll.get()) a->contentHeight = ListLength(int(m_GetItemList.size()));
    BringIn();
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
}

void PostGetItemPopControl::make_ItemIconObj(const GetItemData& item) {
    // The next free place is the number of icons so far. An icon that could not be made is not
    // added, so the one after it takes its place and the grid has no hole.
    const int index = int(m_GetItemList.size());
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ListTr.get() ? m_ListTr.get() : object(), get_Position(index));
    if (!icon) return;
    icon->set_IconData(item.itemIconType(), item.itemID());
    icon->set_HaveNum(item.itemCount());
    // The grid's lines are closer than an icon with its name below it.
    if (eng::Object* name = icon->object()->Find(Item_IconObj::kItemName)) name->SetActive(false);
    m_GetItemList.emplace_back(icon);
}

void PostGetItemPopControl::TouchOkButton() { PopupControl::TouchOkButton(); }

void PostGetItemPopControl::Release() {
    ui::DestroyRows(m_GetItemList);
    PopupControl::Release();
}
