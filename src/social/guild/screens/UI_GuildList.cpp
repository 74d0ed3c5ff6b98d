/*
 * Lets a player without a guild browse recommended guilds ten at a time, search one by name, join
 * one or found a new one. Replies become GuildListItem rows; the screen keeps the fetched rows and
 * switches on the ten of the current page, while a found guild sits in a row of its own. The page
 * number m_nCallCnt and the flag m_bRefreshFlag together decide whether Refresh asks the server or
 * turns through the rows already held. A row handles its own taps, join request and detail
 * request. Joining, founding or a reported approval sets the player's guild index before the guild
 * main screen opens.
 */
#include "social/guild/screens/UI_GuildList.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// 8192 is 2 to the 13th, a single bit tested in UserMain's m_TtlFlg. While that bit is clear, a
// successful join opens the guild screen without the alert.
constexpr int kTutoFirstJoinGuild = 8192;

// Does nothing unless a hook is set in UI_Guild::onTrace, though callers build the text either
// way.
void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

// The rows of a reply list; none (with a log line) when the reply has no list there.
const JsonValue* Rows(const JsonValue& data, const char* holder, const char* who) {
    // A list that is present but empty is returned as a non-null pointer, so callers test empty()
    // as well as null. The pointer refers into the reply and must not be kept longer than it.
    const JsonValue* dic = JsonDecode::member(data, holder);
    const JsonValue* rows = dic ? JsonDecode::member(*dic, "Data") : nullptr;
    if (!rows || !rows->is_array()) {
        platform::Log::Warning(std::string(who) + ": the reply holds no " + holder + " rows");
        return nullptr;
    }
    return rows;
}

// Compares instead of subtracting, because a difference of two int32 values can overflow. Swapping
// the arguments turns ascending into descending order.
int Order(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

// ================================================================ row

void GuildListItem::Awake() { bindParts(); }

// The paths must match the node names made in BuildRow. Awake and set_Data both call this, so a
// row can be filled whichever comes first, and m_bBound lets the lookup run once.
void GuildListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildInfo = ui::Part<GuildInfo>(r, "m_GuildInfo");
    m_GuildUserCnt = ui::Part<tk::TextMesh>(r, "m_GuildUserCnt");
    m_GuildPower = ui::Part<tk::TextMesh>(r, "m_GuildPower");
    m_DetailInfoBtn = ui::Part<tk::TouchItem>(r, "m_DetailInfoBtn");
    m_JoinBtn = ui::Part<tk::TouchItem>(r, "m_JoinBtn");
    m_JoinBtnText = ui::Part<tk::Sprite>(r, "m_JoinBtn/m_JoinBtnText");
}

// A row can be destroyed while a finger is still down on it. Without this the drag watch
// registered by CmdBtnDown would stay behind for a row that no longer exists.
void GuildListItem::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

// Returns false for a row that is no array or too short, before a field is changed; makeRow then
// destroys the object. Extra cells are ignored.
bool GuildListItem::set_Data(const JsonValue& row, bool searchResult) {
    bindParts();
    const size_t cells = searchResult ? kSearchCells : kRecommendCells;
    if (!row.is_array() || row.size() < cells) {
        platform::Log::Warning("GuildListItem: a guild row of " + std::to_string(row.is_array() ? row.size() : 0) +
                               " cells, " + std::to_string(cells) + " wanted; skipped");
        return false;
    }
    m_nGuildIdx = JsonDecode::cellInt(row, 0);
    m_nGuildRanking = JsonDecode::cellInt(row, 1);
    m_nGuildRankingPoint = JsonDecode::cellInt(row, 2);
    m_nNowJoinFlag = JsonDecode::cellInt(row, 3);
    m_sGuildName = JsonDecode::cellText(row, 4);
    m_sGuildIntro = JsonDecode::cellText(row, 5);
    m_nGuildUserCnt = JsonDecode::cellInt(row, 6);
    m_nGuildPower = JsonDecode::cellInt(row, 7);
    // Cells 0 to 7 mean the same in both replies, then they part: a search result has the minimum
    // level in cell 8, a recommended row has the guild level in 8 and the minimum level in 9.
    // guildLv is therefore left as it was for a search result.
    if (searchResult) {
        guildMinUserLv = JsonDecode::cellInt(row, 8);
    } else {
        guildLv = JsonDecode::cellInt(row, 8);
        guildMinUserLv = JsonDecode::cellInt(row, 9);
    }
    // The handlers are registered on the first fill alone, so filling the same row again does not
    // make one tap act twice.
    if (!m_bInit) {
        m_bInit = true;
        for (const eng::Ref<tk::TouchItem>& ref : {m_JoinBtn, m_DetailInfoBtn}) {
            tk::TouchItem* button = ref.get();
            if (!button) continue;
            // The release handler carries its button along, since both buttons end in CmdBtnUp,
            // which has to tell them apart.
            eng::Ref<tk::TouchItem> which(button);
            button->AddPress(ui::Reply(this, &GuildListItem::CmdBtnDown));
            button->AddRelease(ui::Reply(this, [which](GuildListItem& s) { s.CmdBtnUp(which.get()); }));
        }
    }
    set_GuildListItem();
    return true;
}

void GuildListItem::set_GuildListItem() {
    if (GuildInfo* card = m_GuildInfo.get()) {
        card->set_GuildName(m_sGuildName);
        card->set_GuildIntro(m_sGuildIntro);
        card->set_RankIcon(m_nGuildRanking);
        card->set_TotalPower(m_nGuildPower);
    }
    ui::SetText(m_GuildUserCnt, StringFormat("{0} / {1}", m_nGuildUserCnt, DefineClass::MAX_GUILD_USERNUM));
    ui::SetText(m_GuildPower, std::to_string(m_nGuildPower));
    // The same flag picks the picture here, the question in JoinBtn and the alert in
    // GuildJoinReceive; a change to its values has to reach all three places.
    ui::SetSprite(m_JoinBtnText, StringFormat("ButtonText_{0}", m_nNowJoinFlag == 1 ? 158 : 123));
}

// A press starts undecided between tap and drag. TouchMoveUpdate runs from here until the release
// and settles it through m_bMoveScroll. The touch time lives in UIManager, not in the row, so it
// has to be zeroed for each press.
void GuildListItem::CmdBtnDown() {
    m_bMoveScroll = false;
    UIManager::instance().touchMoveTime = 0.f;
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &GuildListItem::TouchMoveUpdate));
}

// Decides whether the press has become a scroll of the list. Once set, the flag holds until the
// next press, so moving back to the button does not turn a drag into a tap again. Only vertical
// movement counts.
void GuildListItem::TouchMoveUpdate() {
    if (m_bMoveScroll) return;
    const eng::Input& input = eng::Input::instance();
    float axis = 0.f;
    // Without touches the pointer is read instead, and there the slightest vertical movement
    // counts as a drag at once, with no waiting time.
    if (input.touchCount() == 0) {
        axis = input.pointerDelta().y;
    } else {
        const eng::Touch& touch = input.GetTouch(0);
        UIManager& ui = UIManager::instance();
        // Only an unbroken run of Moved frames adds up. A finger that rests for one frame starts
        // again from zero, so the small jitter of a tap does not reach kDragAfter.
        if (touch.phase != eng::TouchPhase::Moved) {
            ui.touchMoveTime = 0.f;
            return;
        }
        ui.touchMoveTime += eng::Engine::instance().deltaTime();
        if (ui.touchMoveTime <= kDragAfter) return;
        axis = touch.deltaPosition.y;
    }
    if (axis != 0.f) m_bMoveScroll = true;
}

void GuildListItem::CmdBtnUp(tk::TouchItem* button) {
    // Comes before the drag test so that the watch ends on both ways out; otherwise it would go on
    // running after a drag.
    tk::UIInput::RemoveInputUpdate(this);
    if (m_bMoveScroll) {
        Trace("guild list: a drag over " + m_sGuildName + ", no tap");
        return;
    }
    if (button == m_JoinBtn.get()) JoinBtn();
    else if (button == m_DetailInfoBtn.get()) GuildDetailInfo();
}

// The first of three steps: the level check and question here, the request in GuildJoinPopResult
// after a Yes, the outcome in GuildJoinReceive. A level equal to the minimum is enough: with a
// minimum of 30, level 29 gets the notice and level 30 the question.
void GuildListItem::JoinBtn() {
    PopUpManager& popups = PopUpManager::instance();
    if (UserMain::instance().playerLv() < guildMinUserLv) {
        Trace("guild list: level " + std::to_string(UserMain::instance().playerLv()) + " below " +
              std::to_string(guildMinUserLv) + " for " + m_sGuildName);
        popups.addPopDialog(PopUpUI::NormalPop,
                            PopupData(PopupType::Notice, StringFormat(TextData::GuildUIText.get(123), guildMinUserLv)));
        return;
    }
    popups.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "",
                                                      StringFormat(TextData::GuildUIText.get(m_nNowJoinFlag == 1 ? 86 : 85), m_sGuildName),
                                                      ui::Reply(this, &GuildListItem::GuildJoinPopResult)));
}

void GuildListItem::GuildJoinPopResult(PopResult result, const PopupParam& /*param*/) {
    if (result != PopResult::Yes) return;
    // Drops a second Yes while a join is still unanswered, even one from another row, so two
    // guilds are not applied to at once.
    if (NetManager::instance().IsPending(NetRequest::BldAlcJoin)) return;
    NetManager::instance().SendGuildJoin(m_nGuildIdx, UserMain::instance().get_PartyPower(DungeonType::Normal),
                                         ui::Reply(this, &GuildListItem::GuildJoinReceive));
}

// Combines the server's answer with the row's own join flag. Answer 0 changes nothing for the
// player and shows text 71 for flag 0 or text 94 for flag 1. Answer 1 puts the player into the
// guild under either flag.
void GuildListItem::GuildJoinReceive(const JsonValue& data) {
    const int32_t r = JsonDecode::memberInt(data, "NowJoinFlg");
    const int32_t f = m_nNowJoinFlag;
    PopUpManager& popups = PopUpManager::instance();
    const std::string name = TextDataShared::UI_Orange(m_sGuildName);
    Trace("guild list: join " + m_sGuildName + " answered " + std::to_string(r) + " for type " + std::to_string(f));
    if (r == 0 && f == 0) {
        popups.addAlertPopDialog(StringFormat(TextData::PopUpText.get(71), name));
        return;
    }
    if (r == 0 && f == 1) {
        popups.addAlertPopDialog(TextData::PopUpText.get(94));
        return;
    }
    // Another answer or an unknown flag value ends here without a message, and the player's guild
    // index stays as it is.
    if (r != 1 || (f != 0 && f != 1)) return;
    if ((UserMain::instance().m_TtlFlg & kTutoFirstJoinGuild) != 0)
        popups.addAlertPopDialog(StringFormat(TextData::PopUpText.get(f == 1 ? 72 : 93), name));
    // The index is stored before the guild screen is opened, and no member of the row is used
    // after release_UI.
    UserMain::instance().GuildIdx(m_nGuildIdx);
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.addUIMenu(UI_InfoType::GuildMain);
}

void GuildListItem::GuildDetailInfo() {
    NetManager::instance().SendGuildDetailInfo(m_nGuildIdx, ui::Reply(this, &GuildListItem::GuildDetailInfoReceive));
}

// Uses the first guild of the list and ignores further ones. A reply without a usable entry is
// logged and opens nothing.
void GuildListItem::GuildDetailInfoReceive(const JsonValue& data) {
    const JsonValue* list = JsonDecode::memberList(data, "MatchBldAlcLst");
    if (!list || list->empty() || !(*list)[0].is_object()) {
        platform::Log::Warning("GuildListItem: the guild detail holds no guild");
        return;
    }
    // The battle's enemy screen doubles as the detail view, so the guild goes into the shared
    // enemyGuildData slot, replacing what was there, with bEnemy set to false. This has to happen
    // before that screen is opened.
    auto guild = std::make_shared<GuildData>((*list)[0], false);
    guild->bEnemy = false;
    GuildManager::instance().enemyGuildData = guild;
    Trace("guild list: detail of " + guild->name + " (" + std::to_string(guild->guildUserList.size()) + " members)");
    UIManager::instance().addUIMenu(UI_InfoType::GuildBattleEnemyInfo);
}

// Fullest guild first, then the stronger, then the lower index. A guild of 30 members with power
// 100 comes before one of 29 with power 900. The index decides full ties, so the order does not
// depend on how the rows arrived.
int RcmdGuildListCompare_1::Compare(const GuildListItem& x, const GuildListItem& y) const {
    if (int c = Order(y.userCnt(), x.userCnt())) return c;
    if (int c = Order(y.guildPower(), x.guildPower())) return c;
    return Order(x.guildIDX(), y.guildIDX());
}

// Emptiest guild first, so 12 members come before 30; ties are settled as in
// RcmdGuildListCompare_1.
int RcmdGuildListCompare_2::Compare(const GuildListItem& x, const GuildListItem& y) const {
    if (int c = Order(x.userCnt(), y.userCnt())) return c;
    if (int c = Order(y.guildPower(), x.guildPower())) return c;
    return Order(x.guildIDX(), y.guildIDX());
}

// ================================================================ screen

void UI_GuildList::Awake() { bindParts(); }

// The numbers in the names tie each tab to its panel: 0 is the search, 1 the founding.
// set_GuildMenu uses the GuildMenuType value as the same index, so enum, layout names and these
// vectors must keep one order.
void UI_GuildList::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    for (int i = 0; i < kTabs; ++i) {
        const std::string n = std::to_string(i);
        m_MenuTapBtn.push_back(ui::Part<tk::TouchItem>(r, "Tabs/m_MenuTapBtn" + n));
        m_MenuBtnBack.push_back(ui::Part<tk::Sprite>(r, "Tabs/m_MenuTapBtn" + n + "/m_MenuBtnBack"));
        m_MenuObj.push_back(ui::Part(r, "m_MenuObj" + n));
    }
    m_SearchText = ui::Part<tk::TextInput>(r, "m_MenuObj0/m_SearchText");
    m_SearchLabel = ui::Part<tk::TextMesh>(r, "m_MenuObj0/m_SearchText/Label");
    m_SearchHint = ui::Part<tk::TextMesh>(r, "m_MenuObj0/m_SearchText/Hint");
    m_SearchBtn = ui::Part<tk::TouchItem>(r, "m_MenuObj0/m_SearchBtn");
    m_RefreshBtn = ui::Part<tk::TouchItem>(r, "m_MenuObj0/m_RefreshBtn");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_MenuObj0/m_Scroll");
    m_ListTr = ui::Part(r, "m_MenuObj0/m_Scroll/m_ListTr");
    if (tk::ScrollArea* area = m_Scroll.get()) area->setContent(m_ListTr.get());
    m_NameInputText = ui::Part<tk::TextInput>(r, "m_MenuObj1/m_NameInputText");
    m_NameLabel = ui::Part<tk::TextMesh>(r, "m_MenuObj1/m_NameInputText/Label");
    m_NameHint = ui::Part<tk::TextMesh>(r, "m_MenuObj1/m_NameInputText/Hint");
    m_IntroInputText = ui::Part<tk::TextInput>(r, "m_MenuObj1/m_IntroInputText");
    m_IntroLabel = ui::Part<tk::TextMesh>(r, "m_MenuObj1/m_IntroInputText/Label");
    m_IntroHint = ui::Part<tk::TextMesh>(r, "m_MenuObj1/m_IntroInputText/Hint");
    m_GuildMakeBtn = ui::Part<tk::TouchItem>(r, "m_MenuObj1/m_GuildMakeBtn");
    m_MakeCost = ui::Part<tk::TextMesh>(r, "m_MenuObj1/m_MakeCost");
    m_GuildMakeInfoText = ui::Part(r, "m_MenuObj1/m_GuildMakeInfoText");
}

void UI_GuildList::Start() {
    bindParts();
    ui::Bind(m_SearchBtn, this, &UI_GuildList::GuildSearch);
    for (const eng::Ref<tk::TouchItem>& tab : m_MenuTapBtn)
        ui::Bind(tab, this, [button = tab](UI_GuildList& s) { s.GuildMenuBtnUI(button.get()); });
    ui::Bind(m_RefreshBtn, this, &UI_GuildList::Refresh);
    ui::Bind(m_GuildMakeBtn, this, &UI_GuildList::GuildMakeBtnUI);
    for (const eng::Ref<tk::TextInput>& field : {m_SearchText, m_NameInputText, m_IntroInputText})
        if (tk::TextInput* input = field.get()) {
            // Label and hint are separate nodes that do not follow the input by themselves, so
            // each change of the text redraws them.
            input->onChange = ui::Reply(this, [](UI_GuildList& s, const std::string&) { s.showInputs(); });
        }
    // The limits of the two founding inputs are set here, that of the search field in BringIn.
    if (tk::TextInput* input = m_NameInputText.get()) input->maxLength = kNameLimit;
    if (tk::TextInput* input = m_IntroInputText.get()) input->maxLength = kIntroLimit;
    showInputs();
}

// An input shows what was typed, or its hint while empty.
void UI_GuildList::showInputs() {
    const auto show = [](const eng::Ref<tk::TextInput>& input, const eng::Ref<tk::TextMesh>& label,
                         const eng::Ref<tk::TextMesh>& hint) {
        // An input that was not found counts as empty, which leaves its hint visible.
        const std::string typed = input ? input->text() : std::string();
        ui::SetText(label, typed);
        ui::Show(hint, typed.empty());
    };
    show(m_SearchText, m_SearchLabel, m_SearchHint);
    show(m_NameInputText, m_NameLabel, m_NameHint);
    show(m_IntroInputText, m_IntroLabel, m_IntroHint);
}

void UI_GuildList::BringIn() {
    bindParts();
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    if (tk::TextInput* input = m_SearchText.get()) input->maxLength = kSearchLimit;
    // The first showing alone asks for guilds. Coming back to the screen keeps the fetched rows
    // and the page that was open.
    if (m_bShown) return;
    m_bShown = true;
    // True means the server may still have further pages. It is set together with page 1 before
    // the request goes out, because the reply handler works from both values.
    m_bRefreshFlag = true;
    m_nCallCnt = 1;
    NetManager::instance().SendRecommendGuildList(1, ui::Reply(this, &UI_GuildList::RecommendGuildListReceive));
}

void UI_GuildList::GuildMenuBtnUI(tk::TouchItem* button) {
    // Anything but the second tab, a null button included, leads to the search.
    const bool make = m_MenuTapBtn.size() > 1 && button && button == m_MenuTapBtn[1].get();
    set_GuildMenu(make ? GuildMenuType::GuildMake : GuildMenuType::GuildSearch);
}

void UI_GuildList::set_GuildMenu(GuildMenuType type) {
    // Pressing the open tab again changes nothing, so the founding texts are written just when
    // that tab is entered.
    if (type == m_MenuType) return;
    m_MenuType = type;
    const int t = static_cast<int>(type);
    for (int i = 0; i < static_cast<int>(m_MenuObj.size()); ++i) ui::Show(m_MenuObj[i], i == t);
    for (int i = 0; i < static_cast<int>(m_MenuBtnBack.size()); ++i)
        ui::SetSprite(m_MenuBtnBack[i], i == t ? "CommonButton_nOn" : "CommonButton_nOff");
    if (type == GuildMenuType::GuildMake) init_MakeGuild();
}

// Takes one page of recommended guilds, but first the founding price, which the founding tab shows
// and checks later, and a possible approval. Rows are added behind the earlier pages, then
// set_GuildList shows the current one.
void UI_GuildList::RecommendGuildListReceive(const JsonValue& data) {
    m_CreateGuildCost = JsonDecode::memberInt(data, "GuildCrtCost");
    UserMain& user = UserMain::instance();
    const int32_t approved = JsonDecode::memberInt(data, "GudIdx");
    // A guild index in this reply means an earlier application went through meanwhile. The list is
    // then pointless, so the screen gives way to the guild's own. A player who already has a guild
    // index skips this.
    if (approved != 0 && user.GuildIdx() == 0) {
        Trace("guild list: an application was approved, guild " + std::to_string(approved));
        user.GuildIdx(approved);
        UIManager& ui = UIManager::instance();
        ui.release_UI();
        ui.addBotUIMenu(UI_InfoType::GuildMain);
        return;
    }
    const JsonValue* rows = Rows(data, "GudLst", "UI_GuildList");
    if (rows && !rows->empty()) {
        m_TempList.clear();
        for (size_t i = 0; i < rows->size(); ++i) {
            // Counts the rows kept so far and those of this page. At the limit the rest of the
            // page is dropped and no further page is requested; Refresh then turns through what is
            // held.
            if (m_aGuildListItem.size() + m_TempList.size() >= kMaxRows) {
                platform::Log::Warning("UI_GuildList: " + std::to_string(kMaxRows) + " guild rows kept; paging ends");
                m_bRefreshFlag = false;
                break;
            }
            make_GuildListItem((*rows)[i], static_cast<int>(i));
        }
        std::vector<GuildListItem*> page;
        for (const eng::Ref<GuildListItem>& row : m_TempList)
            if (GuildListItem* item = row.get()) page.push_back(item);
        // Only the new page is sorted, not the whole list, so the rows of pages already seen keep
        // their places.
        std::stable_sort(page.begin(), page.end(), RcmdGuildListCompare_1());
        for (GuildListItem* item : page) m_aGuildListItem.emplace_back(item);
        m_TempList.clear();
        Trace("guild list: page " + std::to_string(m_nCallCnt) + " of " + std::to_string(page.size()) + " guilds");
    } else {
        Trace("guild list: page " + std::to_string(m_nCallCnt) + " is empty, back to page 1");
        // An empty page, or a reply without a list, marks the end. From now on Refresh makes no
        // request and goes round the held rows, beginning with page 1.
        m_bRefreshFlag = false;
        m_nCallCnt = 1;
    }
    set_GuildList();
}

// Returns null if the layout, the component or the data does not serve, and destroys a half-made
// object, so callers get either a filled row under the list or nothing.
GuildListItem* UI_GuildList::makeRow(const JsonValue& row, bool searchResult) {
    eng::Object* obj = tk::Layouts::Instantiate(GuildListItem::kLayout);
    if (!obj) {
        platform::Log::Error("UI_GuildList: no guild row layout");
        return nullptr;
    }
    obj->SetParent(m_ListTr.get(), false);
    GuildListItem* item = obj->GetComponent<GuildListItem>();
    if (!item || !item->set_Data(row, searchResult)) {
        eng::Object::Destroy(obj);
        return nullptr;
    }
    return item;
}

void UI_GuildList::make_GuildListItem(const JsonValue& row, int /*index*/) {
    // A rejected row is left out without ending the page, so a page can hold fewer rows than the
    // reply sent.
    if (GuildListItem* item = makeRow(row, false)) m_TempList.emplace_back(item);
}

// Shows a window of ten rows and hides the others. With page 2 and 14 rows held, first is 10, so
// rows 10 to 13 are switched on and placed at positions 0 to 3. The search field is emptied too,
// as the list no longer shows a search.
void UI_GuildList::set_GuildList() {
    ui::SetText(m_SearchLabel, "");
    if (tk::TextInput* input = m_SearchText.get()) input->setText("");
    ui::SetText(m_SearchHint, TextData::GuildUIText.get(4));
    ui::Show(m_SearchHint, true);
    const int total = static_cast<int>(m_aGuildListItem.size());
    const int first = 10 * (m_nCallCnt - 1);
    int shown = 0;
    std::string names;
    for (int k = 0; k < total; ++k) {
        GuildListItem* item = m_aGuildListItem[k].get();
        if (!item) continue;
        const bool on = k >= first && k < 10 * m_nCallCnt;
        item->object()->SetActive(on);
        if (!on) continue;
        item->transform().setLocalPosition(get_Position(k - first));
        names += (shown ? ", " : " ") + item->m_sGuildName;
        ++shown;
    }
    // The window can lie past the held rows when the server's pages are short. With 8 rows held on
    // page 2 the window 10 to 19 is empty, so Refresh moves on and asks for page 3. The test on
    // total keeps an empty list from asking again and again.
    if (shown == 0 && total > 0) {
        Refresh();
        return;
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // Each row takes 120, with 15 to spare at the end: 4 rows give 495, a full page 1215.
        // Scrolling back to 0 starts the new page at its top.
        area->contentHeight = 120.f * static_cast<float>(shown) + 15.f;
        area->SetScroll(0.f);
    }
    if (shown > 0) Trace("guild list: rows " + std::to_string(first) + "-" + std::to_string(first + shown - 1) + ":" + names);
    // Refresh adds one before it shows a page, so 0 makes the next press start over at page 1.
    // With 14 rows, page 2 reaches 20 and wraps. While the server may have more, the number stays,
    // so the next press requests the following page.
    if (10 * m_nCallCnt >= total && !m_bRefreshFlag) m_nCallCnt = 0;
}

// Runs from the button and from set_GuildList when a window turns out empty. It drops a search
// result first, so the found row does not lie over the recommended ones, and moves on one page;
// after a search the list therefore continues with the next page.
void UI_GuildList::Refresh() {
    if (GuildListItem* search = m_SearchListItem.get()) eng::Object::Destroy(search->object());
    m_SearchListItem = eng::Ref<GuildListItem>();
    m_nCallCnt += 1;
    if (m_bRefreshFlag) {
        NetManager::instance().SendRecommendGuildList(m_nCallCnt, ui::Reply(this, &UI_GuildList::RecommendGuildListReceive));
        return;
    }
    set_GuildList();
}

void UI_GuildList::GuildSearch() {
    const std::string typed = m_SearchText ? m_SearchText->text() : std::string();
    if (typed.empty()) {
        PopUpManager::instance().addAlertPopDialog(TextData::GuildUIText.get(17));
        return;
    }
    // The recommended rows are hidden, not destroyed, so Refresh can show them again without
    // fetching them anew.
    for (const eng::Ref<GuildListItem>& row : m_aGuildListItem)
        if (GuildListItem* item = row.get()) item->object()->SetActive(false);
    NetManager::instance().SendGuildSearch(typed, ui::Reply(this, &UI_GuildList::GuildSearchReceive));
}

// Replaces the previous result. If nothing is found the list stays empty, since GuildSearch has
// already hidden the recommended rows; Refresh brings them back.
void UI_GuildList::GuildSearchReceive(const JsonValue& data) {
    if (GuildListItem* search = m_SearchListItem.get()) eng::Object::Destroy(search->object());
    m_SearchListItem = eng::Ref<GuildListItem>();
    if (tk::ScrollArea* area = m_Scroll.get()) {
        area->contentHeight = 0.f;
        area->SetScroll(0.f);
    }
    const JsonValue* rows = Rows(data, "GudInfo", "UI_GuildList");
    if (!rows || rows->empty()) {
        platform::Log::Info("UI_GuildList: the search found no guild");
        Trace("guild list: the search found no guild");
        return;
    }
    // Only the first guild found is shown. Its row is kept in m_SearchListItem, outside
    // m_aGuildListItem, so that it does not count in the paging.
    GuildListItem* item = makeRow((*rows)[0], true);
    if (!item) return;
    item->transform().setLocalPosition(get_Position(0));
    m_SearchListItem = eng::Ref<GuildListItem>(item);
    Trace("guild list: found " + item->m_sGuildName + " (level " + std::to_string(item->guildMinUserLv) + " and up)");
}

// The price is the one from the latest recommendation reply, so this is written anew each time the
// founding tab is entered.
void UI_GuildList::init_MakeGuild() {
    ui::SetText(m_MakeCost, std::to_string(m_CreateGuildCost));
    ui::SetText(m_NameHint, TextData::GuildUIText.get(9));
    ui::SetText(m_IntroHint, TextData::GuildUIText.get(10));
    ui::SetLabel(m_GuildMakeInfoText, StringFormat(TextData::GuildUIText.get(8), m_CreateGuildCost));
    showInputs();
}

void UI_GuildList::GuildMakeBtnUI() {
    // A press while the founding is on its way founds nothing more.
    if (NetManager::instance().IsPending(NetRequest::CreateBldAlc)) return;
    // The gold is checked but not deducted here; the new balance comes with the reply in
    // CreateGuildReceive.
    if (!UserMain::instance().checkPlayerPoint(MoneyType::Gold, m_CreateGuildCost)) {
        Trace("guild list: short of gold to found a guild");
        return;
    }
    const std::string name = m_NameInputText ? m_NameInputText->text() : std::string();
    const std::string intro = m_IntroInputText ? m_IntroInputText->text() : std::string();
    NetManager::instance().SendCreateGuild(name, intro, ui::Reply(this, &UI_GuildList::CreateGuildReceive));
}

void UI_GuildList::CreateGuildReceive(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    user.GuildIdx(JsonDecode::memberInt(data, "GudIdx"));
    // The server's balance replaces the shown one, with no price subtracted locally. A reply
    // without the key leaves the gold untouched.
    if (JsonDecode::has(data, "Gold")) user.updateSeverPoint(MoneyType::Gold, JsonDecode::memberLong(data, "Gold"));
    Trace("guild list: founded guild " + std::to_string(user.GuildIdx()));
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
    ui.Dismiss_AllUI();
    ui.addBotUIMenu(UI_InfoType::GuildMain);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Makes one input with the children Label and Hint, the names bindParts looks for. Both sit at the
// same spot because showInputs shows the hint only while the label is empty.
eng::Object* Input(eng::Object* parent, const char* name, eng::Vector3 at, float w) {
    eng::Object* input = Layouts::Node(parent, name, at);
    auto* field = input->AddComponent<tk::TextInput>();
    field->width = w;
    field->height = 44.f;
    Layouts::SpriteNode(input, "Back", "Common_InputBack", {0.f, 0.f, 1.f}, static_cast<int>(w), 44);
    Layouts::Caption(input, "Label", {0.f, 0.f, -1.f});
    Layouts::Caption(input, "Hint", {0.f, 0.f, -1.f});
    return input;
}

// Builds the screen's node tree. The node names are a contract with bindParts: renaming one here
// without the other leaves that part unbound.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_GuildList");
    Layouts::SpriteNode(root, "Back", "Guild_Back", {0.f, 0.f, 5.f}, 1024, 640);
    eng::Object* tabs = Layouts::Node(root, "Tabs", {-300.f, 208.f, -2.f});
    const char* const labels[UI_GuildList::kTabs] = {"ButtonText_GuildSearch", "ButtonText_GuildMake"};
    // The tabs stand 200 apart and are 190 wide, which leaves a gap of 10. Tab 0 starts lit,
    // matching the search panel that starts visible.
    for (int i = 0; i < UI_GuildList::kTabs; ++i) {
        eng::Object* tab = Layouts::Button(tabs, "m_MenuTapBtn" + std::to_string(i), {200.f * static_cast<float>(i), 0.f, 0.f},
                                           190.f, 46.f, labels[i]);
        Layouts::SpriteNode(tab, "m_MenuBtnBack", i == 0 ? "CommonButton_nOn" : "CommonButton_nOff", {0.f, 0.f, 0.5f}, 190, 46);
    }

    // The search tab: the search field and button, the refresh button and the list.
    eng::Object* search = Layouts::Node(root, "m_MenuObj0", {0.f, 0.f, -1.f});
    Input(search, "m_SearchText", {-300.f, 150.f, -1.f}, 260.f);
    Layouts::Button(search, "m_SearchBtn", {-100.f, 150.f, -1.f}, 110.f, 44.f, "ButtonText_Search");
    Layouts::Button(search, "m_RefreshBtn", {400.f, 150.f, -1.f}, 150.f, 44.f, "ButtonText_Refresh");
    // The first row sits 166 above the area's centre: the area reaches from under the search bar
    // to the bottom of the view.
    eng::Object* scroll = Layouts::Node(search, "m_Scroll", {0.f, -94.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 980.f;
    // Half the height is 222, so the area runs from -94 + 222 = 128, the lower edge of the 44 high
    // search button at 150, down to -316. A 112 high row centred 166 above the middle also ends at
    // 222, flush with the top.
    area->height = 444.f;
    area->setContent(Layouts::Node(scroll, "m_ListTr", {0.f, 0.f, 0.f}));

    // The founding tab: the price, the two inputs and the found button.
    eng::Object* make = Layouts::Node(root, "m_MenuObj1", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(make, "Panel", "Common_Panel", {0.f, -40.f, 1.f}, 700, 420);
    eng::Object* info = Layouts::Caption(make, "m_GuildMakeInfoText", {0.f, 120.f, -1.f});
    info->AddComponent<TextLabel>()->maxWidth = 640;
    Input(make, "m_NameInputText", {0.f, 40.f, -1.f}, 420.f);
    Input(make, "m_IntroInputText", {0.f, -30.f, -1.f}, 420.f);
    Layouts::SpriteNode(make, "GoldIcon", "CommonIcon_Gold", {-40.f, -110.f, -1.f}, 28, 28);
    Layouts::Label(make, "m_MakeCost", {-20.f, -110.f, -1.f});
    Layouts::Button(make, "m_GuildMakeBtn", {0.f, -180.f, -1.f}, 180.f, 52.f, "ButtonText_GuildMake");
    // The founding panel starts hidden; set_GuildMenu shows it when its tab is pressed.
    make->SetActive(false);
    // Added after the parts are in place, because bindParts looks them up a single time and would
    // not notice later ones.
    root->AddComponent<UI_GuildList>();
    return root;
}

// Builds one guild row. Its back is 112 high against the 120 per row that set_GuildList reckons
// with, which leaves 8 between rows.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("GuildListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 960, 112);
    eng::Object* card = Layouts::Node(root, "m_GuildInfo", {-300.f, 0.f, -1.f});
    Layouts::SpriteNode(card, "m_RankIcon", "RankBattle_16", {-130.f, 0.f, -0.5f}, 64, 64);
    Layouts::SpriteNode(card, "m_RankIconNum", "RankBattle_20", {-130.f, 0.f, -0.8f}, 40, 20)->SetActive(false);
    Layouts::Label(card, "m_GuildName", {-80.f, 30.f, 0.f})->AddComponent<TextReSize>()->m_nMaxWidth = 300;
    Layouts::Label(card, "m_GuildIntro", {-80.f, 0.f, 0.f})->AddComponent<TextReSize>()->m_nMaxWidth = 300;
    card->AddComponent<GuildInfo>();
    Layouts::SpriteNode(root, "UserIcon", "CommonIcon_Member", {90.f, 0.f, -1.f}, 28, 28);
    Layouts::Label(root, "m_GuildUserCnt", {110.f, 10.f, -1.f});
    Layouts::SpriteNode(root, "PowerIcon", "CommonIcon_Power", {90.f, -24.f, -1.f}, 28, 28);
    Layouts::Label(root, "m_GuildPower", {110.f, -14.f, -1.f});
    Layouts::Button(root, "m_DetailInfoBtn", {270.f, 0.f, -1.f}, 130.f, 52.f, "ButtonText_GuildDetail");
    // Made without a caption of its own, as the picture depends on the guild's join flag. The
    // child m_JoinBtnText starts with one of the two pictures and set_GuildListItem sets the right
    // one.
    eng::Object* join = Layouts::Button(root, "m_JoinBtn", {410.f, 0.f, -1.f}, 130.f, 52.f);
    Layouts::SpriteNode(join, "m_JoinBtnText", "ButtonText_158", {0.f, 0.f, -0.5f}, 100, 30);
    root->AddComponent<GuildListItem>();
    return root;
}

}  // namespace

// Only the build functions are registered; a screen or row is built when its layout is
// instantiated, as makeRow does for each row.
void RegisterGuildListLayouts() {
    Layouts::Register(UI_GuildList::kLayout, &BuildScreen);
    Layouts::Register(GuildListItem::kLayout, &BuildRow);
}

namespace {
// The constant exists for the call in its initializer, which hands over the registration during
// static initialization, without an explicit call elsewhere in the code here.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_GuildList", &RegisterGuildListLayouts);
}  // namespace
