/*
 * Runs the search tab: it lists recommended players or the one found by nickname, and lets each be
 * invited or viewed. Recommendations come from BroManager if it already holds some, otherwise from
 * the server, whose reply replaces the rows and starts the wait before the next refresh. A search
 * reply goes through the same row maker but is not stored in BroManager. Rows share ownership of
 * their player with the list they came from. An invitation passes through a question, a request
 * and a reply, and only the reply marks the player as invited.
 */
#include "social/friends/screens/BroListUI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetRequest.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/friends/BroData.h"
#include "social/friends/screens/BroInfo.h"
#include "social/friends/BroManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

// ---------------------------------------------------------------- search tab

void BroListUI::Bind() {
    // Guards against binding the buttons and the input handler a second time, since Initialize may
    // run again.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_SearchText = ui::Part<tk::TextInput>(root, "m_SearchText");
    m_SearchLabel = ui::Part<tk::TextMesh>(root, "m_SearchText/Label");
    m_SearchPlaceholder = ui::Part<tk::TextMesh>(root, "m_SearchText/m_DefaultText");
    m_SearchBtn = ui::Part<tk::TouchItem>(root, "m_SearchBtn");
    m_RefreshBtn = ui::Part<tk::TouchItem>(root, "m_RefreshBtn");
    m_RefreshText = ui::Part(root, "m_RefreshBtn/m_RefreshText");
    m_RefreshTimeCnt = ui::Part<tk::TextMesh>(root, "m_RefreshBtn/m_RefreshTimeCnt");
    ScrollObj = ui::Part<tk::ScrollArea>(root, "ScrollObj");
    m_ListTr = ui::Part(root, "ScrollObj/m_ListTr");
    if (tk::ScrollArea* a = ScrollObj.get()) a->setContent(m_ListTr.get());
    ui::Bind(m_SearchBtn, this, &BroListUI::BroSearch);
    ui::Bind(m_RefreshBtn, this, &BroListUI::ResetList);
    if (tk::TextInput* input = m_SearchText.get())
        input->onChange = ui::Reply(this, [](BroListUI& s, const std::string&) { s.ShowInput(); });
    ui::SetText(m_SearchPlaceholder, TextData::BroUIText.get(3));
    ShowInput();
}

void BroListUI::ShowInput() {
    // A missing input field counts as nothing typed.
    const std::string typed = m_SearchText ? m_SearchText->text() : std::string();
    ui::SetText(m_SearchLabel, typed);
    ui::Show(m_SearchPlaceholder, typed.empty());
}

void BroListUI::Initialize() {
    Bind();
    BroManager& bros = BroManager::instance();
    if (!bros.recBroDataList().empty()) {
        const std::string saved = platform::Settings::instance().GetString(sRefKey);
        // Start from the earliest time, so with no saved setting the wait counts as over and a
        // refresh is allowed at once.
        m_LastLoadTime = eng::DateTime::MinValue;
        if (!saved.empty() && !TimeManager::TryParseExact(saved, m_LastLoadTime))
            platform::Log::Warning(std::string("BroListUI: an unreadable ") + sRefKey + " \"" + saved + "\" counts as long ago");
        // Shows the countdown even if the wait has passed; the next Update notices that and puts
        // the refresh text back.
        CountUpdateOn();
        set_RecBroList(bros.recBroDataList());
        return;
    }
    // No countdown while the first list is on its way; save_BroRefTime starts it when the reply
    // arrives.
    bUpdateFlag = false;
    load_RecommendBroList();
}

void BroListUI::load_RecommendBroList() {
    NetManager::instance().SendBroListRecommend(ui::Reply(this, &BroListUI::RecommendBroListReceive));
}

void BroListUI::RecommendBroListReceive(const JsonValue& reply) {
    ui::SetText(m_SearchPlaceholder, TextData::BroUIText.get(3));
    std::vector<std::shared_ptr<BroData>> list;
    const JsonValue* box = JsonDecode::toDic("ApprntLst", reply);
    // A reply without "ApprntLst" or "Data" is treated as an empty list. It is stored and its time
    // is saved like any other, and as an empty list is not reused, the next Initialize asks the
    // server again.
    if (const JsonValue* rows = box ? JsonDecode::toList("Data", *box) : nullptr)
        for (const JsonValue& row : *rows) list.push_back(std::make_shared<BroData>(row, BroDataType::RecommendBro));
    BroManager::instance().set_RecommendBroList(list);
    // set_RecBroList only adds rows, so the old ones, a search result included, must go first.
    Release();
    set_RecBroList(list);
    // The wait runs from the arrival of the reply, not from the request.
    save_BroRefTime();
}

void BroListUI::set_RecBroList(const std::vector<std::shared_ptr<BroData>>& list) {
    for (size_t i = 0; i < list.size(); ++i) make_BroInviteListItem(list[i], int(i));
    if (tk::ScrollArea* a = ScrollObj.get()) {
        // One step of 130 per player: three players make 390, which fits the 420 high area, and a
        // fourth makes 520 and needs scrolling.
        a->contentHeight = TERM * float(list.size());
        a->SetScroll(0.f);
    }
    if (eng::Object* tr = m_ListTr.get()) {
        eng::Vector3 p = tr->transform().localPosition();
        // Only the vertical scroll offset is reset; x and z stay as the layout set them.
        p.y = 0.f;
        tr->transform().setLocalPosition(p);
    }
}

void BroListUI::make_BroInviteListItem(std::shared_ptr<BroData> player, int index) {
    eng::Object* o = tk::Layouts::Instantiate(BroInviteListItem::kLayout);
    if (!o) return;
    o->setName("Invite" + std::to_string(index));
    o->SetParent(m_ListTr.get() ? m_ListTr.get() : object(), false);
    // Index 0 stands at 130, index 1 at 0, index 2 at -130.
    o->transform().setLocalPosition({0.f, START_Y - TERM * float(index), 0.f});
    o->transform().setLocalScale(eng::Vector3::one());
    if (auto* row = o->GetComponent<BroInviteListItem>()) {
        row->Initialize(std::move(player));
        m_BroList.push_back(row);
    }
}

void BroListUI::save_BroRefTime() {
    const eng::DateTime now = TimeManager::GameNow();
    // The text written here has to stay in a form that TryParseExact can read back in Initialize.
    platform::Settings::instance().SetString(sRefKey, now.ToString());
    m_LastLoadTime = now;
    CountUpdateOn();
}

bool BroListUI::check_BroRefTime() const {
    // The limit is inclusive: after a load at 10:00:00 a refresh is allowed from 10:00:05 on.
    return m_LastLoadTime + eng::TimeSpan::FromSeconds(kRefreshSeconds) <= TimeManager::GameNow();
}

void BroListUI::CountUpdateOn() {
    // Starts at a full step so the very next Update refreshes the label, instead of leaving old
    // text there for half a second.
    fRunTime = kCountStep;
    bUpdateFlag = true;
    ui::Show(m_RefreshText, false);
    ui::Show(m_RefreshTimeCnt, true);
}

std::string BroListUI::CountText(eng::TimeSpan left) {
    return StringFormat(TextDataShared::StatInfoText[29], left.minutes(), left.seconds());
}

void BroListUI::Update() {
    if (!bUpdateFlag) return;
    fRunTime += eng::Engine::instance().deltaTime();
    if (fRunTime < kCountStep) return;
    // Dropping the remainder does no harm, because the time left is worked out from the clock and
    // not from summed steps.
    fRunTime = 0.f;
    // Tested before the text is made, so the label is written only while a wait is still running.
    if (check_BroRefTime()) {
        bUpdateFlag = false;
        ui::Show(m_RefreshText, true);
        ui::Show(m_RefreshTimeCnt, false);
        return;
    }
    stringBuilder = CountText(m_LastLoadTime + eng::TimeSpan::FromSeconds(kRefreshSeconds) - TimeManager::GameNow());
    ui::SetText(m_RefreshTimeCnt, stringBuilder);
}

void BroListUI::ResetList() {
    if (!check_BroRefTime()) {
        PopUpManager::instance().addTimePopDialog(TextData::BroUIText.get(22));
        return;
    }
    // m_LastLoadTime changes only when the reply comes. Until then the wait still counts as over,
    // and this test is what stops a second request.
    if (NetManager::instance().IsPending(NetRequest::BroLstRecm)) return;
    Release();
    load_RecommendBroList();
    CountUpdateOn();
}

void BroListUI::BroSearch() {
    const std::string typed = m_SearchText ? m_SearchText->text() : std::string();
    if (typed.empty()) {
        PopUpManager::instance().addAlertPopDialog(TextData::BroUIText.get(7));
        return;
    }
    // Searching for oneself is refused here, before a request is sent and while the current rows
    // are still in place.
    if (typed == UserMain::instance().playerNickName()) {
        PopUpManager::instance().addAlertPopDialog(TextData::BroUIText.get(8));
        return;
    }
    // The list is emptied on sending, so it stays empty if the reply names nobody.
    Release();
    NetManager::instance().SendBroSearch(typed, ui::Reply(this, &BroListUI::BroSearchReceive), nullptr);
}

void BroListUI::BroSearchReceive(const JsonValue& reply) {
    const JsonValue* box = JsonDecode::toDic("UserInfo", reply);
    const JsonValue* rows = box ? JsonDecode::toList("Data", *box) : nullptr;
    if (!rows || rows->empty()) {
        platform::Log::Warning("BroNickFind: the reply names no player");
        return;
    }
    // A recommendation reply may have filled the list since the search was sent, so it is cleared
    // again.
    Release();
    // Only the first player of the reply is used, at index 0.
    make_BroInviteListItem(std::make_shared<BroData>((*rows)[0], BroDataType::RecommendBro), 0);
    if (tk::ScrollArea* a = ScrollObj.get()) {
        a->contentHeight = TERM;
        a->SetScroll(0.f);
    }
}

void BroListUI::Release() {
    for (const eng::Ref<BroInviteListItem>& ref : m_BroList) {
        BroInviteListItem* row = ref.get();
        if (!row) continue;
        // The row frees its icon's asset while its object still exists; destroying comes after.
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_BroList.clear();
}

// ---------------------------------------------------------------- invitation row

void BroInviteListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_BroInfo = ui::Part<BroInfo>(root, "m_BroInfo");
    m_InviteBtn = ui::Part<tk::TouchItem>(root, "m_InviteBtn");
    m_InviteBtnSprite = ui::Part<tk::Sprite>(root, "m_InviteBtn/m_InviteBtnSprite");
    m_broInfoBtn = ui::Part<tk::TouchItem>(root, "m_broInfoBtn");
}

void BroInviteListItem::Start() {
    // Initialize and Start both bind, so either may come first.
    Bind();
    if (m_bSubscribed) return;
    m_bSubscribed = true;
    ui::Bind(m_InviteBtn, this, &BroInviteListItem::Invite);
    ui::Bind(m_broInfoBtn, this, &BroInviteListItem::TouchBroInfo);
}

void BroInviteListItem::Initialize(std::shared_ptr<BroData> player) {
    Bind();
    m_BroData = std::move(player);
    // The card keeps a bare pointer to this player, so m_BroData is set first and must stay set
    // while the card is shown. A null player is not allowed here.
    if (BroInfo* card = m_BroInfo.get()) card->set_Data(*m_BroData);
    // The list is shared by all rows, so a player invited earlier shows the disabled button again
    // when the row is rebuilt.
    const std::vector<int64_t>& invited = GameData::InviteBroList;
    m_bInvite = std::find(invited.begin(), invited.end(), m_BroData->UserID) != invited.end();
    if (m_bInvite) ui::SetSprite(m_InviteBtnSprite, TextDataShared::CommonButton_Disable);
}

void BroInviteListItem::Invite() {
    if (!m_BroData) return;
    // The button only looks disabled and still takes touches; this answers them with a notice.
    if (m_bInvite) {
        PopUpManager::instance().addTimePopDialog(TextData::BroUIText.get(21));
        return;
    }
    if (NetManager::instance().IsPending(NetRequest::BroInvite)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", StringFormat(TextData::BroUIText.get(9), m_BroData->UserName),
                  ui::Reply(this, [](BroInviteListItem& s, PopResult r, const PopupParam&) { s.InvitePopResult(r == PopResult::Yes); })));
}

void BroInviteListItem::InvitePopResult(bool yes) {
    // Tested again because things may have changed while the question stood open.
    if (!yes || !m_BroData || m_bInvite) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::BroInvite)) return;
    net.SendBroInvite(m_BroData->UserID, ui::Reply(this, &BroInviteListItem::InviteReceive));
}

void BroInviteListItem::InviteReceive(const JsonValue&) {
    SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
    PopUpManager::instance().addTimePopDialog(TextData::BroUIText.get(15));
    // Recorded only once the reply arrives, so rows made later, by a refresh or a search, know
    // about the invitation.
    if (m_BroData) GameData::InviteBroList.push_back(m_BroData->UserID);
    m_bInvite = true;
    ui::SetSprite(m_InviteBtnSprite, TextDataShared::CommonButton_Disable);
}

void BroInviteListItem::TouchBroInfo() {
    if (!m_BroData) return;
    NetManager::instance().GetPartyInfo(m_BroData->UserID, 2, ui::Reply(this, &BroInviteListItem::recivePartyData));
}

void BroInviteListItem::recivePartyData(const JsonValue& reply) {
    if (!m_BroData) return;
    // The player and the heroes must be in place before addUIMenu, because the detail window reads
    // UIBroData when it is brought in.
    BroManager::instance().UIBroData = m_BroData;
    m_BroData->setUnitData(reply);
    UIManager::instance().addUIMenu(UI_InfoType::BroDetailInfo);
}

void BroInviteListItem::Release() {
    // Frees only the card's icon asset; BroListUI::Release destroys the row itself.
    if (BroInfo* card = m_BroInfo.get()) card->Release();
}
