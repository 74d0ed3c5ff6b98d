/*
 * Runs the help-request board: the player's own request on the left, and on the right a list of
 * requests for one of three dungeon types. Choosing a tab asks the server for its list; the reply
 * refreshes the own request, then is parsed, sorted and handed to the scroll, which has row
 * objects made and filled. The own request lives in the account (UserMain), so each handler reads
 * it from there after a reply has replaced it. Helping with a row passes the chosen request
 * through GameData to the stage entry screen.
 */
#include "social/requests/screens/StgRequestUI.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>

#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageEnums.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetRequest.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "screens/heroes/UnitIconCompare.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/UIScroll.h"
#include "ui/UtilMain.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

void Toast(const std::string& text) { PopUpManager::instance().addTimePopDialog(text); }

// The name of a board tab's dungeon type.
std::string TabTypeName(DungeonType type) {
    // The normal dungeon and any type without a tab of its own share the default name.
    switch (type) {
        case DungeonType::Elite: return TextData::StageUIText.get(6);
        case DungeonType::TribeDungeon: return TextData::StageUIText.get(66);
        default: return TextData::StageUIText.get(5);
    }
}

const StageTableData* StageRow(int32_t stageIndex) { return TableDataManager::instance().get_StageTableData(stageIndex); }

// Stars above 2 on a boss stage, above 0 on any other: the player has cleared it.
bool StageCleared(int32_t stageIndex) {
    // The condition groups as (row and boss) ? above 2 : above 0, so a stage without a row is
    // judged like an ordinary one. Two stars leave a boss stage uncleared, while one star clears
    // an ordinary stage.
    const StageTableData* row = StageRow(stageIndex);
    const int32_t stars = UserMain::instance().get_StageStarNum(stageIndex);
    return row && row->stageType() == StageType::Boss ? stars > 2 : stars > 0;
}

// A request ending exactly now has not ended yet. One whose end was never set holds the minimum
// date and counts as ended.
bool Ended(const RequestData& r) { return r.requestEndTime() < TimeManager::GameNow(); }

// The clock may not exist, in which case the text is empty.
std::string LeftTimeText(eng::DateTime end) {
    const TimeManager* clock = TimeManager::instance();
    return clock ? clock->get_RequestLeftTimeText(end) : std::string();
}

// True while any of the board's four requests awaits its reply. Handlers that act on the own
// request or a row check it first, so a double tap cannot send the same action twice.
bool BoardPending() {
    NetManager& net = NetManager::instance();
    return net.IsPending(NetRequest::NewReqBrdLst) || net.IsPending(NetRequest::ChgReqBrd) ||
           net.IsPending(NetRequest::ChkReqBrdStat) || net.IsPending(NetRequest::ClrReqBrd);
}

}  // namespace

// ---------------------------------------------------------------- a row

void RequestListItem::Bind() {
    // Both init and set_RequestListItem call this, so the parts are looked up once, whichever
    // comes first.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_UserIconTr = ui::Part(root, "m_UserIconTr");
    m_ComObj = ui::Part(root, "m_ComObj");
    m_NickNameText = ui::Part<tk::TextMesh>(root, "m_NickNameText");
    m_RequestAreaName = ui::Part<tk::TextMesh>(root, "m_RequestAreaName");
    m_LeftTime = ui::Part<tk::TextMesh>(root, "m_LeftTime");
    m_RequestPriceNum = ui::Part<tk::TextMesh>(root, "m_RequestPriceNum");
    m_RequestPriceIcon = ui::Part<tk::Sprite>(root, "m_RequestPriceIcon");
    m_HelpBtn = ui::Part<tk::TouchItem>(root, "m_HelpBtn");
}

// Called once when the row object is made; the handler stays while the row is later filled with
// one request after another.
void RequestListItem::init(RequestClickDel del) {
    Bind();
    m_Del = std::move(del);
    ui::Bind(m_HelpBtn, this, &RequestListItem::TouchHelpBtn);
}

void RequestListItem::set_RequestListItem(std::shared_ptr<RequestData> data) {
    Bind();
    // Row objects are reused while scrolling, so the state parts are hidden before anything can
    // return early. Otherwise a row without data or stage would keep the help button of the
    // request it showed before.
    requestData = std::move(data);
    requestStageTable = nullptr;
    ui::Show(m_ComObj, false);
    ui::Show(m_HelpBtn, false);
    ui::Show(m_LeftTime, false);
    if (!requestData) return;
    requestStageTable = StageRow(requestData->stgIdx());
    if (!requestStageTable) {
        platform::Log::Warning("help board: stage " + std::to_string(requestData->stgIdx()) + " of request " +
                               std::to_string(requestData->requestIdx()) + " has no stage row");
        return;
    }
    // The portrait is made on first use and only refilled afterwards. If its anchor is missing, it
    // hangs on the row itself.
    if (!m_UserIcon) {
        if (User_IconObj* icon = UIManager::instance().MakeUserIconObj(m_UserIconTr.get() ? m_UserIconTr.get() : object(), {})) {
            m_UserIcon = icon;
        }
    }
    if (User_IconObj* icon = m_UserIcon.get()) {
        icon->set_UserIcon(requestData->requestRepMonIdx(), requestData->requestUserFrmIdx(), 1.f, false, nullptr);
        // The portrait is for show here, so its own touch area is switched off.
        if (tk::TouchItem* frame = icon->m_UserIconCollider.get()) frame->setEnabled(false);
    }
    ui::SetText(m_NickNameText, StringFormat(TextData::StatInfoText[8], TextData::ChattingText.get(4),
                                             TextData::Yellow(requestData->requestUserNick())));
    reset_TimeText();
    // The name comes from the stage table, but its colour follows the dungeon type sent with the
    // request.
    ui::SetText(m_RequestAreaName,
                StringFormat(TextData::StatInfoText[8], TextData::RequestText.get(24),
                             TextData::get_RequestTypeColorText(requestStageTable->stageName(), requestData->requestDungeonType())));
    const StageData& stage = requestStageTable->stageData();
    // The price shown belongs to the stage's world, not to the request. The sprite is picked by
    // the money type's remainder by 100, so a type of 103 would take entry 3.
    if (const WorldTableData* world = TableDataManager::instance().get_WorldTableData(stage.worldIndex())) {
        ui::SetSprite(m_RequestPriceIcon, TextData::UserPointSpriteName[size_t(world->requestMoneyType()) % 100]);
        ui::SetText(m_RequestPriceNum, StringFormat(TextData::StatInfoText[6], world->requestMoneyNum()));
    }
    // Players cannot help themselves: their own row has no help button but shows its time left
    // even once cleared.
    if (requestData->requestUserID() == UserMain::instance().UserID()) {
        ui::Show(m_HelpBtn, false);
        ui::Show(m_LeftTime, true);
        ui::Show(m_ComObj, requestData->requestState() == RequestState::Clear);
        return;
    }
    // On another player's row a waiting request shows the button and the time, a cleared one only
    // the mark.
    ui::Show(m_ComObj, requestData->requestState() == RequestState::Clear);
    ui::Show(m_HelpBtn, requestData->requestState() == RequestState::Wait);
    ui::Show(m_LeftTime, requestData->requestState() == RequestState::Wait);
}

// Kept apart from the full fill so that Update can renew the countdown without touching the icon,
// names or price.
void RequestListItem::reset_TimeText() {
    if (!requestData) return;
    ui::SetText(m_LeftTime, StringFormat(TextData::StatInfoText[8], TextData::RequestText.get(28),
                                         LeftTimeText(requestData->requestEndTime())));
}

// Gives back the portrait's asset only; the row object itself is destroyed by releaseRows, which
// calls this first.
void RequestListItem::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// Hands over the shared record rather than an index, so the choice still means the same request
// after the list is replaced.
void RequestListItem::TouchHelpBtn() {
    if (m_Del && requestData) m_Del(requestData);
}

// ---------------------------------------------------------------- a tab

void RequestTabBtn::set_TabBtn(int32_t index, const std::string& caption, std::function<void(int32_t)> del) {
    eng::Object* root = object();
    m_RequestBtnImg = ui::Part<tk::Sprite>(root, "m_RequestBtnImg");
    m_RequestTabBtnImg = ui::Part<tk::Sprite>(root, "m_RequestTabBtnImg");
    m_RequestTabBtnText = ui::Part<tk::TextMesh>(root, "m_RequestTabBtnText");
    m_RequestTabBtn = GetComponent<tk::TouchItem>();
    m_nTabIdx = index;
    m_Del = std::move(del);
    // An index outside 0 to 2 looks up unit 0, and a unit without a row gives asset id 0, so
    // neither reads past the table.
    const int32_t unit = index >= 0 && index < 3 ? kTabUnits[index] : 0;
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(unit);
    m_nMonAssetID = row ? row->assetID : 0;
    // Hide the icon before starting the load: the callback shows it again, and hiding it
    // afterwards would undo a load that answers at once. The asset id above is set first for the
    // same reason.
    ui::Show(m_RequestBtnImg, false);
    // The returned name is kept because Release needs it to give the collection back.
    m_sBtnImgName = AssetManager::instance().LoadBossIconSpriteCollection(ui::Reply(this, &RequestTabBtn::imageLoadComDel));
    ui::SetText(m_RequestTabBtnText, caption);
    ui::Bind(m_RequestTabBtn, this, &RequestTabBtn::TabBtnTouch);
}

void RequestTabBtn::imageLoadComDel(const std::string&) {
    ui::Show(m_RequestBtnImg, true);
    // Sprites are named by the asset id without its last digit: 1234 gives "123".
    ui::SetSprite(m_RequestBtnImg, std::to_string(m_nMonAssetID / 10));
}

void RequestTabBtn::set_Select(bool on) {
    const eng::Color tint = on ? eng::Color::white() : eng::Color::gray();
    if (tk::Sprite* s = m_RequestBtnImg.get()) s->setColor(tint);
    if (tk::Sprite* s = m_RequestTabBtnImg.get()) s->setColor(tint);
}

void RequestTabBtn::Release() {
    // An empty name means nothing is held. Clearing it after the release makes a second call do
    // nothing, so one load is never given back twice.
    if (m_sBtnImgName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sBtnImgName);
    m_sBtnImgName.clear();
}

void RequestTabBtn::TabBtnTouch() {
    if (m_Del) m_Del(m_nTabIdx);
}

// ---------------------------------------------------------------- the board

void StgRequestUI::Bind() {
    // The cancel and collect buttons both have children called Back and Text, so the parts of the
    // own-request panel are named by their full path.
    eng::Object* root = object();
    static constexpr const char* kTabs[] = {"m_RequestTabBtn0", "m_RequestTabBtn1", "m_RequestTabBtn2"};
    for (size_t i = 0; i < 3; ++i) m_RequestTabBtn[i] = ui::Part<RequestTabBtn>(root, kTabs[i]);
    m_MyRequestObj = ui::Part(root, "m_MyRequestObj");
    m_MyRequestAreaName = ui::Part<tk::TextMesh>(root, "m_MyRequestObj/m_MyRequestAreaName");
    m_MyRequestLeftTime = ui::Part<tk::TextMesh>(root, "m_MyRequestObj/m_MyRequestLeftTime");
    m_MyRequestState = ui::Part<tk::TextMesh>(root, "m_MyRequestObj/m_MyRequestState");
    m_MyRequestCancel = ui::Part<tk::TouchItem>(root, "m_MyRequestObj/m_MyRequestCancel");
    m_MyRequestCom = ui::Part<tk::TouchItem>(root, "m_MyRequestObj/m_MyRequestCom");
    m_MyRequestCancelBtnImg = ui::Part<tk::Sprite>(root, "m_MyRequestObj/m_MyRequestCancel/Back");
    m_MyRequestComBtnImg = ui::Part<tk::Sprite>(root, "m_MyRequestObj/m_MyRequestCom/Back");
    m_MyRequestCancelText = ui::Part<tk::TextMesh>(root, "m_MyRequestObj/m_MyRequestCancel/Text");
    m_MyRequestComText = ui::Part<tk::TextMesh>(root, "m_MyRequestObj/m_MyRequestCom/Text");
    m_BossIconTr = ui::Part(root, "m_MyRequestObj/m_BossIconTr");
    m_Scroll = ui::Part<UIScroll>(root, "m_Scroll");
    m_ScrollContent = ui::Part(root, "m_Scroll/m_Content");
    if (UIScroll* s = m_Scroll.get()) s->setContent(m_ScrollContent.get());
    m_TitleText = ui::Part<tk::TextMesh>(root, "m_TitleText");
    m_RequestTabTitle = ui::Part<tk::TextMesh>(root, "m_RequestTabTitle");
    m_MyRequestTitle = ui::Part<tk::TextMesh>(root, "m_MyRequestTitle");
    m_RequestListText = ui::Part<tk::TextMesh>(root, "m_RequestListText");
    m_HelpBtn = ui::Part<tk::TouchItem>(root, "m_HelpBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(root, "m_BackBtn");
}

void StgRequestUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    // BringIn can run again on the same board: the bars are hidden each time, but the parts,
    // handlers and first list request are set up once.
    if (m_bInit) return;
    m_bInit = true;
    Bind();
    // The remembered tab indexes the tab types, so it is forced into range: a stored 5 opens tab
    // 2, a stored -1 tab 0.
    m_SelectIndex = std::clamp(GameData::SelRequestDgnTabIndex, 0, 2);
    ui::Bind(m_BackBtn, this, &StgRequestUI::OutBtnUI);
    ui::Bind(m_MyRequestCancel, this, &StgRequestUI::MyRequestCancel);
    ui::Bind(m_MyRequestCom, this, &StgRequestUI::MyRequestCom);
    ui::Bind(m_HelpBtn, this, &StgRequestUI::HelpBtnUI);
    ui::SetText(m_TitleText, TextData::RequestText.get(0));
    ui::SetText(m_RequestTabTitle, TextData::RequestText.get(7));
    ui::SetText(m_MyRequestTitle, TextData::RequestText.get(8));
    ui::SetText(m_RequestListText, TextData::RequestText.get(25));
    ui::SetText(m_MyRequestCancelText, TextData::RequestText.get(13));
    ui::SetText(m_MyRequestComText, TextData::ReImageText.get(5));
    // Must come before the first tab is chosen below, since set_TabBtn finds the sprites that
    // set_Select tints.
    for (size_t i = 0; i < 3; ++i)
        if (RequestTabBtn* tab = m_RequestTabBtn[i].get())
            tab->set_TabBtn(int32_t(i),
                            StringFormat(TextData::StatInfoText[0], TabTypeName(m_RequestTabType[i]), TextData::RequestText.get(26)),
                            ui::Reply(this, &StgRequestUI::TouchRequestTabBtn));
    // Goes through the same path as a tap, so the opening tab is highlighted and its list
    // requested. The reply also fills the own-request panel.
    TouchRequestTabBtn(m_SelectIndex);
}

void StgRequestUI::TouchRequestTabBtn(int32_t index) {
    if (index < 0 || index > 2) return;
    m_SelectIndex = index;
    // Remembered outside the screen, so a board built later opens on the same tab.
    GameData::SelRequestDgnTabIndex = index;
    for (size_t i = 0; i < 3; ++i)
        if (RequestTabBtn* tab = m_RequestTabBtn[i].get()) tab->set_Select(int32_t(i) == index);
    reset_List(m_RequestTabType[size_t(index)]);
}

void StgRequestUI::reset_List(DungeonType type) {
    // Only one list request runs at a time; a call made while one is waiting sends nothing.
    if (NetManager::instance().IsPending(NetRequest::NewReqBrdLst)) return;
    NetManager::instance().Send_NewReqBrdLst(type, ui::Reply(this, &StgRequestUI::Receive_NewReqBrdLst));
}

// Each row gives back its icon asset before its object is destroyed, as the icon can't be reached
// afterwards. References whose row is already gone are skipped, and the emptied list makes the
// next reply build its rows from the start.
void StgRequestUI::releaseRows() {
    for (const eng::Ref<RequestListItem>& row : m_RequestListItem)
        if (RequestListItem* r = row.get()) {
            r->Release();
            eng::Object::Destroy(r->object());
        }
    m_RequestListItem.clear();
}

void StgRequestUI::Receive_NewReqBrdLst(const JsonValue& reply) {
    // The list reply carries the player's own request too, so the left panel is renewed with every
    // list.
    set_MyRequest(&reply);
    m_RequestDataList.clear();
    releaseRows();
    // A reply without the list leaves the data empty; the scroll is then still started, with a
    // count of 0.
    if (const JsonValue* rows = JsonDecode::toList("ReqInfosLst", reply))
        for (const JsonValue& row : *rows) m_RequestDataList.push_back(std::make_shared<RequestData>(RequestData::FromRow(row)));
    // Stable, so requests with equal state and end keep the server's order. A cleared one, a
    // waiting one ending at 14:00 and a waiting one ending at 15:00 come out as 15:00, 14:00,
    // cleared.
    std::stable_sort(m_RequestDataList.begin(), m_RequestDataList.end(),
                     [](const std::shared_ptr<RequestData>& a, const std::shared_ptr<RequestData>& b) {
                         return RequestSort::Compare(*a, *b) < 0;
                     });
    // Started only once the data is complete and sorted, because the fill callback reads it by
    // list index. The first callback provides row objects, the second puts a list entry into one
    // of them.
    if (UIScroll* scroll = m_Scroll.get())
        scroll->init(
            int32_t(m_RequestDataList.size()),
            ui::Reply(this, &StgRequestUI::make_RequestListItemObj),
            ui::Reply(this, &StgRequestUI::set_RequestListItemData));
}

void StgRequestUI::make_RequestListItemObj(int32_t count) {
    // The count is the total wanted, not the number to add: with 4 rows present and a count of 7,
    // three are made.
    while (int32_t(m_RequestListItem.size()) < count) {
        eng::Object* o = tk::Layouts::Instantiate(RequestListItem::kLayout);
        // Returning matters here: the list would not grow, so trying again would loop forever.
        if (!o) return;
        o->setName("RequestListItem" + std::to_string(m_RequestListItem.size()));
        o->SetParent(m_ScrollContent.get() ? m_ScrollContent.get() : object(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        auto* row = o->GetComponent<RequestListItem>();
        if (!row) return;
        row->init(ui::Reply(this, &StgRequestUI::TouchRequestListItem));
        m_RequestListItem.emplace_back(row);
    }
}

// Takes two indices: which row object to use, and which request it is to show. They differ once
// rows are reused for entries further down.
void StgRequestUI::set_RequestListItemData(int32_t objIdx, int32_t listIdx) {
    if (objIdx < 0 || objIdx >= int32_t(m_RequestListItem.size())) return;
    RequestListItem* row = m_RequestListItem[size_t(objIdx)].get();
    if (!row) return;
    // A list index outside the data hides the row object: with 3 requests, both -1 and 3 do so.
    const bool shown = listIdx >= 0 && listIdx < int32_t(m_RequestDataList.size());
    ui::Show(row->object(), shown);
    if (!shown) return;
    row->set_RequestListItem(m_RequestDataList[size_t(listIdx)]);
    // The place follows the list index, so a reused row moves to where its new entry belongs.
    if (UIScroll* scroll = m_Scroll.get()) row->transform().setLocalPosition(scroll->get_ListItemPos(listIdx));
}

void StgRequestUI::set_MyRequest(const JsonValue* reply) {
    UserMain& user = UserMain::instance();
    // The account's record is replaced first and the panel is drawn from it, not from the reply,
    // so that the button handlers and the countdown work on the same request the player sees. A
    // null reply passes on no record.
    user.set_MyRequestData(reply ? JsonDecode::member(*reply, "UserReqInfos") : nullptr);
    const std::shared_ptr<RequestData>& mine = user.myRequestData();
    // Index 0 is an empty request, treated just like having none.
    if (!mine || mine->requestIdx() == 0) {
        ui::Show(m_MyRequestObj, false);
        return;
    }
    ui::Show(m_MyRequestObj, true);
    const StageTableData* stage = StageRow(mine->stgIdx());
    if (!stage) return;
    ui::SetText(m_MyRequestAreaName, StringFormat(TextData::StatInfoText[0], TabTypeName(mine->requestDungeonType()),
                                                  stage->stageName()));
    if (tk::TextMesh* area = m_MyRequestAreaName.get()) area->setColor(UtilMain::get_RequestAreaColor(stage->dungeonType()));
    refresh_MyRequestTime(mine->requestEndTime());
    // Three outcomes: a waiting request past its end shows no state, a cleared one is green, a
    // running one yellow. Only waiting requests are tested for their end, so a cleared one still
    // reads as cleared after its time.
    if (mine->requestState() == RequestState::Wait && Ended(*mine)) ui::SetText(m_MyRequestState, "");
    else if (mine->requestState() == RequestState::Clear) ui::SetText(m_MyRequestState, TextData::UI_Green(TextData::RequestText.get(12)));
    else ui::SetText(m_MyRequestState, TextData::UI_Yellow(TextData::RequestText.get(10)));
    set_BossIcon(stage);
    refresh_MyRequestBtn();
}

// Used by set_MyRequest and by Update. The colour depends on the time left as well, so it is set
// together with the text.
void StgRequestUI::refresh_MyRequestTime(eng::DateTime end) {
    ui::SetText(m_MyRequestLeftTime, LeftTimeText(end));
    if (const TimeManager* clock = TimeManager::instance())
        if (tk::TextMesh* t = m_MyRequestLeftTime.get()) t->setColor(clock->get_RequestLeftTimeColor(end));
}

void StgRequestUI::set_BossIcon(const StageTableData* stage) {
    if (!stage) return;
    // The icon object is made once and refilled for later requests; a failed creation leaves the
    // panel without an icon and is tried again next time.
    if (!m_BossIconObj) {
        eng::Object* o = tk::Layouts::Instantiate(WidgetLayouts::FreeCompanyMon);
        if (!o) return;
        o->SetParent(m_BossIconTr.get() ? m_BossIconTr.get() : object(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({});
        m_BossIconObj = o->GetComponent<FreeCompanyMonIcon>();
    }
    if (FreeCompanyMonIcon* icon = m_BossIconObj.get()) {
        icon->set_UnitData(stage->bossMonIndex(), 4);
        icon->set_ActiveBossMark(true);
    }
}

void StgRequestUI::refresh_MyRequestBtn() {
    const std::shared_ptr<RequestData>& mine = UserMain::instance().myRequestData();
    if (!mine) return;
    // Shown again first, because the last branch below may have hidden it for an earlier request.
    ui::Show(m_MyRequestCom, true);
    const bool clear = mine->requestState() == RequestState::Clear;
    // Only the look changes here. The button stays tappable, and MyRequestCancel repeats the check
    // and tells the player when it is too early.
    ui::SetSprite(m_MyRequestCancelBtnImg,
                  isPossibleReqCancel(mine.get()) && !clear ? "CommonButton_eOn" : "CommonButton_Disable");
    // The right button has two jobs: collecting a cleared request or renewing an ended one. While
    // the request still runs it looks disabled, and MyRequestCom ignores the tap.
    if (clear) {
        ui::SetText(m_MyRequestComText, TextData::ReImageText.get(5));
        ui::SetSprite(m_MyRequestComBtnImg, "CommonButton_eOn");
    } else if (!Ended(*mine)) {
        ui::SetText(m_MyRequestComText, TextData::ReImageText.get(5));
        ui::SetSprite(m_MyRequestComBtnImg, "CommonButton_Disable");
    } else {
        ui::SetText(m_MyRequestComText, TextData::RequestText.get(22));
        ui::SetSprite(m_MyRequestComBtnImg, "CommonButton_eOn");
        // Renewing makes sense only while the player still needs the stage, so the button goes
        // once they have cleared it themselves.
        ui::Show(m_MyRequestCom, !StageCleared(mine->stgIdx()));
    }
}

bool StgRequestUI::isPossibleReqCancel(const RequestData* request) {
    if (!request) return false;
    // A player who has cleared the stage no longer needs help and may cancel at any time.
    if (StageCleared(request->stgIdx())) return true;
    // Counts back from the end by the hours and then forward by the minutes during which
    // cancelling is barred. If those were 24 hours and 10 minutes, a request ending at 12:00 could
    // be cancelled after 12:10 the day before.
    const eng::DateTime allowed =
        request->requestEndTime().AddHours(-DefineClass::REQ_REMAIN_HOUR).AddMinutes(DefineClass::REQ_NOCANCEL_MIN);
    return allowed < TimeManager::GameNow();
}

void StgRequestUI::MyRequestCancel() {
    const std::shared_ptr<RequestData> mine = UserMain::instance().myRequestData();
    // A cleared request can't be cancelled, only collected.
    if (!mine || mine->requestIdx() == 0 || mine->requestState() == RequestState::Clear || BoardPending()) return;
    if (!isPossibleReqCancel(mine.get())) {
        Toast(TextData::RequestText.get(27));
        return;
    }
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::RequestText.get(19), ui::Reply(this, [](StgRequestUI& s, PopResult r, const PopupParam&) {
            // Checked again because another board request may have started while the question was
            // open. Code 2 cancels; MyRequestCom sends the same request with code 1 to renew.
            if (r == PopResult::Yes && !BoardPending())
                NetManager::instance().Send_ChgReqBrd(2, ui::Reply(&s, &StgRequestUI::Receive_ReqCancel));
        })));
}

void StgRequestUI::Receive_ReqCancel(const JsonValue& reply) {
    set_MyRequest(&reply);
    // Goods in the reply are booked to the account whatever their number, but the popup opens only
    // when exactly one item came back.
    if (JsonDecode::has(reply, "Goods")) {
        std::vector<GetItemData> back;
        UserMain::instance().Receive_CommonGetItem(reply, &back);
        if (back.size() == 1)
            UIManager::instance().make_GetItemPopup(
                GetItemData(back.front().itemIconType(), back.front().itemID(), back.front().itemCount(), -1));
    }
    // The cancelled request may have been among the rows, so the current tab's list is fetched
    // again.
    reset_List(m_RequestTabType[size_t(m_SelectIndex)]);
}

void StgRequestUI::MyRequestCom() {
    const std::shared_ptr<RequestData> mine = UserMain::instance().myRequestData();
    if (!mine || mine->requestIdx() == 0 || BoardPending()) return;
    // Collecting costs nothing to confirm, so it is sent at once; renewing below asks first.
    if (mine->requestState() == RequestState::Clear) {
        NetManager::instance().Send_ClrReqBrd(ui::Reply(this, &StgRequestUI::Receive_ClrReqBrd));
        return;
    }
    // A request still running can be neither collected nor renewed.
    if (!Ended(*mine)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::RequestText.get(23), ui::Reply(this, [](StgRequestUI& s, PopResult r, const PopupParam&) {
            if (r == PopResult::Yes && !BoardPending())
                NetManager::instance().Send_ChgReqBrd(1, ui::Reply(&s, &StgRequestUI::Receive_ContinueRequest));
        })));
}

void StgRequestUI::Receive_ContinueRequest(const JsonValue& reply) {
    // Comes before the announcement, which takes its stage from the account's updated record.
    set_MyRequest(&reply);
    // Renewed, the request is announced again; a reply without one announces nothing.
    if (const std::shared_ptr<RequestData>& mine = UserMain::instance().myRequestData(); mine && mine->requestIdx() != 0)
        NetSockets::instance().Send_DGN_SUPOORT_REQUEST(mine->stgIdx());
}

void StgRequestUI::Receive_ClrReqBrd(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // A copy of the pointer, not a reference, so the record outlives the account's own, which the
    // last step replaces.
    const std::shared_ptr<RequestData> mine = user.myRequestData();
    const std::string clearer = JsonDecode::memberText(reply, "ClrNkNm");
    if (const JsonValue* achievements = JsonDecode::member(reply, "AchiLst"); achievements && achievements->is_array())
        for (const JsonValue& a : *achievements)
            user.set_AchiData(JsonDecode::memberInt(a, "AchiIdx"), JsonDecode::memberInt(a, "RwdAchiIdx"),
                              JsonDecode::memberInt(a, "ExeCnt"));
    if (mine) {
        const int32_t stage = mine->stgIdx();
        // The requested stage is marked cleared first, then whichever stage indices the reply
        // names for the three dungeon types.
        user.set_StageClear(mine->requestDungeonType(), stage);
        if (JsonDecode::has(reply, "StgIdx")) user.set_StageClear(DungeonType::Normal, JsonDecode::memberInt(reply, "StgIdx"));
        if (JsonDecode::has(reply, "EltStgIdx")) user.set_StageClear(DungeonType::Elite, JsonDecode::memberInt(reply, "EltStgIdx"));
        if (JsonDecode::has(reply, "TribStgIdx"))
            user.set_StageClear(DungeonType::TribeDungeon, JsonDecode::memberInt(reply, "TribStgIdx"));
        // Raises 0, 1 or 2 stars to 3 and leaves a higher count alone. Three is what StageCleared
        // asks of a boss stage, so the stage counts as cleared from here on.
        if (user.get_StageStarNum(stage) <= 2) user.set_StageStarNum(stage, 3);
        const StageTableData* row = StageRow(stage);
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Notice, "",
                      StringFormat(TextData::RequestText.get(18), TextData::Green(clearer),
                                   TextData::Green(row ? row->stageName() : std::string()))));
        // Screens opened before the board may still show the old progress. The world map is
        // flagged when its selected stage shares the dungeon type and world, the stage info only
        // for the very same stage, and each only if such a screen is found.
        if (GameData::SelectStage) {
            const StageData request(stage);
            const StageData& selected = *GameData::SelectStage;
            UIManager& ui = UIManager::instance();
            if (selected.dungeonType() == request.dungeonType() && selected.worldNum() == request.worldNum())
                GameData::ResetWorldMapUI = ui.FindUIBase(UI_InfoType::NormalWorld) || ui.FindUIBase(UI_InfoType::EliteWorld);
            if (selected.stageIndex() == request.stageIndex())
                GameData::ReleaseStgInfoUI =
                    ui.FindUIBase(UI_InfoType::NormalStageInfoEnter) || ui.FindUIBase(UI_InfoType::EliteStageInfoEnter);
        }
    }
    // The request is used up, so the account gets no record in its place and the panel is drawn
    // again from that.
    set_MyRequest(nullptr);
}

void StgRequestUI::TouchRequestListItem(const std::shared_ptr<RequestData>& request) {
    if (!request || BoardPending()) return;
    UserMain& user = UserMain::instance();
    const StageTableData* stage = StageRow(request->stgIdx());
    bool ok = true;
    // Only those who have beaten a stage may help with it: a boss stage asks for 3 stars, others
    // for progress that has reached it. A normal progress of 120 allows stage 120 but not 121; a
    // dungeon type without a case passes.
    if (stage && stage->stageType() == StageType::Boss) {
        ok = user.get_StageStarNum(request->stgIdx()) >= 3;
    } else {
        switch (request->requestDungeonType()) {
            case DungeonType::Normal: ok = user.normalStageIndex() >= request->stgIdx(); break;
            case DungeonType::Elite: ok = user.eliteStageIndex() >= request->stgIdx(); break;
            case DungeonType::TribeDungeon: ok = user.tribeStageIndex() >= request->stgIdx(); break;
            default: break;
        }
    }
    if (!ok) {
        Toast(TextData::RequestText.get(15));
        return;
    }
    // Stored before sending, as Receive_RequestCheck takes the request from here and not from the
    // reply. The second callback drops the choice again.
    GameData::SelRequestData = request;
    NetManager::instance().Send_ChkReqBrdStat(request->requestIdx(), request->requestUserID(),
                                              ui::Reply(this, &StgRequestUI::Receive_RequestCheck),
                                              [](const JsonValue&) { GameData::SelRequestData.reset(); });
}

void StgRequestUI::Receive_RequestCheckResult(const JsonValue&) { GameData::SelRequestData.reset(); }

void StgRequestUI::Receive_RequestCheck(const JsonValue&) {
    // If the choice was dropped while the check was under way, no entry screen opens.
    const std::shared_ptr<RequestData> request = GameData::SelRequestData;
    if (!request) return;
    // The type is read from the stage itself, not from the request. Elite, capture and tribe
    // dungeons share the elite entry screen; all others use the normal one.
    GameData::SelectStage = StageData(request->stgIdx());
    const DungeonType type = GameData::SelectStage->dungeonType();
    const bool elite = type == DungeonType::Elite || type == DungeonType::CaptureDungeon || type == DungeonType::TribeDungeon;
    // The entry screen takes the whole view, as from the world map; its back brings the board again.
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(elite ? UI_InfoType::EliteStageInfoEnter : UI_InfoType::NormalStageInfoEnter);
}

void StgRequestUI::Update() {
    m_fRunTime += eng::Engine::instance().deltaTime();
    if (m_fRunTime < m_fRefreshTime) return;
    // Subtracting instead of setting to 0 keeps the overshoot: with an interval of 1 second, a run
    // time of 1.02 carries 0.02 over, so the countdown does not drift.
    m_fRunTime -= m_fRefreshTime;
    if (const std::shared_ptr<RequestData>& mine = UserMain::instance().myRequestData(); mine && mine->requestIdx() != 0)
        refresh_MyRequestTime(mine->requestEndTime());
    // Rows the scroll has hidden are skipped; they get their time text when they are filled again.
    for (const eng::Ref<RequestListItem>& row : m_RequestListItem)
        if (RequestListItem* r = row.get(); r && r->object()->activeSelf()) r->reset_TimeText();
}

void StgRequestUI::OutBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void StgRequestUI::HelpBtnUI() { UIManager::instance().addUIMenu(UI_InfoType::RequestRuleUI); }

void StgRequestUI::backPopUp() {
    UIBase::backPopUp();
    // Everything the board loaded is given back here: the rows' portraits, the icon collection and
    // the boss icon. Each tab loaded the collection for itself, so each must release it.
    releaseRows();
    for (const eng::Ref<RequestTabBtn>& tab : m_RequestTabBtn)
        if (RequestTabBtn* t = tab.get()) t->Release();
    if (FreeCompanyMonIcon* icon = m_BossIconObj.get()) icon->Release();
}

void StgRequestUI::Save_UI() {
    // No sort of its own: the hero lists' "none" (Max).
    m_SaveFormData = UISaveForm(uiInfoType(), m_SelectIndex, int32_t(SortType::Max), {}, {}, {}, {});
    // Filed under the screen's type with the selected tab inside. BringIn takes its tab from
    // SelRequestDgnTabIndex, not from this form.
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}
