/*
 * Builds and runs the screen where a member sees their own guild. Each showing goes through
 * BringIn, which sets the labels, asks over the socket who is online and requests the guild
 * record. The reply lands in GuildMainReceive, which hands it to GuildManager, takes over the
 * shared guild data and fills the card and the member grid. From then on Update drives a poll that
 * marks members online, steered by the bRefreshGuildMem flag shared with GuildManager. The second
 * half builds the layout by code, and the part names used there must match the paths looked up in
 * bindParts.
 */
#include "social/guild/screens/UI_Guild.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildOption.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/RecruitWindow.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

using ui::Show;

namespace {

// The grid is filled to this count whatever the guild's size, so members sorted past the fifteenth
// get no card. With five columns in get_Position it makes three rows.
constexpr int kMemberSlots = 15;
constexpr int kTutoFirstJoinGuild = 8192;
constexpr const char* kFirstVisitStory = "Guild_first_1";
constexpr int kSortTypeMax = 6;

// A window made from a layout as a child of the screen, placed in front of it.
template <class T>
T* MakeWindow(const char* layout, eng::Object* parent) {
    eng::Object* window = tk::Layouts::Instantiate(layout);
    if (!window) return nullptr;
    // The parent is set before the position, so that the -1000 depth counts from the screen and
    // not from the world.
    window->SetParent(parent, false);
    window->transform().setLocalPosition({0.f, 0.f, -1000.f});
    return window->GetComponent<T>();
}

}  // namespace

void UI_Guild::Awake() { bindParts(); }

void UI_Guild::bindParts() {
    // Awake, Start and BringIn all call this, and whichever comes first does the lookup. There is
    // no second try: a part that is missing at that moment stays unbound.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildTopMenu = ui::Part<GuildTopMenu>(r, "m_GuildTopMenu");
    m_GuildInfo = ui::Part<GuildInfo>(r, "m_GuildInfo");
    m_GuildOptionBtn = ui::Part<tk::TouchItem>(r, "m_GuildOptionBtn");
    m_GuildRecruitBtn = ui::Part<tk::TouchItem>(r, "m_GuildRecruitBtn");
    m_GuildBlkMakeInfoBtn = ui::Part<tk::TouchItem>(r, "m_GuildBlkMakeInfoBtn");
    // A slash in the path steps into a child, so moving a part to another parent in the layout
    // code means changing its path here as well.
    m_GuildRecruitAlarm = ui::Part(r, "m_GuildRecruitBtn/m_GuildRecruitAlarm");
    m_GuildBlkMakeInfoTitle = ui::Part(r, "m_GuildBlkMakeInfoBtn/m_GuildBlkMakeInfoTitle");
    m_GuildBattlePointTitle = ui::Part(r, "m_GuildBattlePointTitle");
    m_GuildRankingTitle = ui::Part(r, "m_GuildRankingTitle");
    m_GuildNoticeTitleText = ui::Part(r, "m_GuildInfo/m_GuildNoticeTitleText");
    m_GuildBattlePointText = ui::Part<tk::TextMesh>(r, "m_GuildBattlePointText");
    m_GuildRankingText = ui::Part<tk::TextMesh>(r, "m_GuildRankingText");
    m_NoticeScroll = ui::Part<tk::ScrollArea>(r, "m_GuildInfo/m_NoticeScroll");
    m_UnitList = ui::Part(r, "m_UnitList");
}

// Buttons are bound here and not in bindParts or BringIn, so showing the screen again does not
// bind them again.
void UI_Guild::Start() {
    bindParts();
    ui::Bind(m_GuildOptionBtn, this, &UI_Guild::OpenGuildOption);
    ui::Bind(m_GuildRecruitBtn, this, &UI_Guild::OpenGuildRecruit);
    ui::Bind(m_GuildBlkMakeInfoBtn, this, &UI_Guild::GuildBlkInfoBtnUI);
}

// Without a listener in the static onTrace hook the line is dropped.
void UI_Guild::trace(const std::string& line) const {
    if (onTrace) onTrace(line);
}

// Labels and requests are repeated at each showing, while the tab bar's init runs on the first one
// alone, guarded by m_bMenuInit. The bar's own BringIn follows init, so the bar knows its tab by
// then.
void UI_Guild::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (!m_bMenuInit) {
        m_bMenuInit = true;
        if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->init(GuildTabType::GuildMain);
    }
    if (GuildTopMenu* bar = m_GuildTopMenu.get()) bar->BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui::SetLabel(m_GuildBlkMakeInfoTitle, TextData::GuildUIText.get(0));
    ui::SetLabel(m_GuildBattlePointTitle, TextData::GuildUIText.get(13));
    ui::SetLabel(m_GuildRankingTitle, TextData::GuildUIText.get(2));
    ui::SetLabel(m_GuildNoticeTitleText, TextData::TitleText.get(61));
    GuildManager& guilds = GuildManager::instance();
    // The timer and the flag are reset before the two requests go out. With the flag down
    // UpdateGuildConUserLst just counts time, and no card is marked from an older online list
    // while the guild is loading.
    m_fMemCheckTime = 0.f;
    guilds.bRefreshGuildMem = false;
    guilds.Send_GuildConLst();
    load_GuildMain();
}

// Asks for the guild by the index held in the user's own record. A guild answer goes to
// GuildMainReceive and a result code goes to GuildLoadResultReceive.
void UI_Guild::load_GuildMain() {
    NetManager::instance().SendGuildInfo(UserMain::instance().GuildIdx(), ui::Reply(this, &UI_Guild::GuildMainReceive),
                                         ui::Reply(this, &UI_Guild::GuildLoadResultReceive));
}

void UI_Guild::GuildMainReceive(const JsonValue& data) {
    GuildManager& guilds = GuildManager::instance();
    // The manager has to take in the reply first, because myGuildData is read from it on the next
    // line. The pointer is shared, so screen and manager work on the same guild object.
    guilds.GuildDataLoadReceive(data);
    m_GuildData = guilds.myGuildData;
    set_GuildMain();
    set_GuildUnitList();
    TutoManager& tuto = TutoManager::instance();
    // The flag test decides whether the story runs, and the flag is set before the story starts.
    // Both calls must use the same constant.
    if (tuto.Get_TutoFlagCheck(kTutoFirstJoinGuild)) {
        tuto.Set_TutoFlag(kTutoFirstJoinGuild);
        trace(std::string("guild: first visit, tutorial ") + kFirstVisitStory);
        tuto.TutoStoryStartCheck(kFirstVisitStory);
    }
    // Raised last, once the member cards exist. The next Update can then put the online marks on
    // them, provided the socket has delivered a list that is not empty.
    guilds.bRefreshGuildMem = true;
}

void UI_Guild::GuildLoadResultReceive(const JsonValue& data) {
    // The code is looked at here just for the trace line. Whatever the code is, the reply goes on
    // to the manager.
    if (JsonDecode::memberInt(data, "ResultCode") == 809) trace("guild: no longer a member, the screen closes");
    // The manager clears the guild and closes this screen for the no-guild answer alone.
    GuildManager::instance().GuildLoadResultReceive(data);
}

// Refreshes everything on the screen but the member grid. Without guild data it leaves the earlier
// contents as they are.
void UI_Guild::set_GuildMain() {
    if (!m_GuildData) return;
    GuildData& guild = *m_GuildData;
    if (GuildInfo* card = m_GuildInfo.get()) card->set_Data(m_GuildData);
    // Leaders and sub-leaders alike get the option and recruit buttons. Both buttons are built
    // hidden, so an ordinary member does not see them flash up before the guild has loaded.
    const bool officer = guild.isLeader() || guild.isSubLeader();
    Show(m_GuildOptionBtn, officer);
    Show(m_GuildRecruitBtn, officer);
    Show(m_GuildRecruitAlarm, GuildManager::instance().isNewRequest);
    ui::SetText(m_GuildBattlePointText, std::to_string(guild.totalBattlePoint));
    ui::SetText(m_GuildRankingText, std::to_string(guild.rankNum));
    if (GuildInfo* card = m_GuildInfo.get())
        if (eng::Object* notice = card->m_GuildNotice.get())
            if (tk::ScrollArea* scroll = m_NoticeScroll.get()) {
                // The scroll range follows the height of the notice label plus 30 units of room. A
                // label 200 high gives 230, which is more than the 170 high view built below and
                // so can scroll. Without a label the height counts as 0 and the range is 30.
                const TextLabel* label = notice->GetComponent<TextLabel>();
                const float height = label ? label->GetHeightSize() : 0.f;
                scroll->contentHeight = height + 30.f;
            }
    trace("guild: " + guild.name + " level " + std::to_string(guild.Level) + " rank " +
          std::to_string(guild.rankNum) + " power " + std::to_string(guild.totalBattlePoint) + " members " +
          std::to_string(guild.guildUserList.size()) + (officer ? " officer" : " member"));
    trace("guild: intro \"" + guild.info + "\" notice \"" + guild.notice + "\"");
}

// Turns a slot number into a place in a grid five wide, filled from left to right and then
// downwards. With the default spacing slot 7 is column 2 of row 1: x is -300 + 2 * 145 = -10 and y
// is 140 - 172 = -32.
eng::Vector3 UI_Guild::get_Position(int slot) const {
    return {START_X + TERM_X * static_cast<float>(slot % 5), START_Y - TERM_Y * static_cast<float>(slot / 5), 0.f};
}

// Rebuilds the grid from nothing. The old cards go first, even when there is no guild to show, so
// no card of an earlier load stays behind.
void UI_Guild::set_GuildUnitList() {
    for (const eng::Ref<GuildUnitIconObj>& icon : m_MemberUnitList)
        if (GuildUnitIconObj* card = icon.get()) {
            card->Release();
            eng::Object::Destroy(card->object());
        }
    m_MemberUnitList.clear();
    if (!m_GuildData) return;
    std::vector<GuildUserData>& members = m_GuildData->guildUserList;
    // Sorts the guild's own list in place, so everyone sharing this guild object sees the new
    // order too. The stable sort keeps members that compare equal in the order they came in, so
    // they don't change places for no reason.
    std::stable_sort(members.begin(), members.end(), GuildMemberCompare);
    for (int i = 0; i < kMemberSlots; ++i) {
        eng::Object* obj = tk::Layouts::Instantiate(GuildUnitIconObj::kLayout);
        if (!obj) {
            platform::Log::Error("UI_Guild: no member card layout");
            // The cards made so far stay in m_MemberUnitList and are cleaned up by the next
            // rebuild.
            return;
        }
        obj->SetParent(m_UnitList.get(), false);
        obj->transform().setLocalScale({1.f, 1.f, 1.f});
        obj->transform().setLocalPosition(get_Position(i));
        GuildUnitIconObj* card = obj->GetComponent<GuildUnitIconObj>();
        if (!card) continue;
        std::shared_ptr<GuildUserData> member;
        // The card gets its own copy of the record, so later changes to the guild's list don't
        // reach it until the grid is rebuilt. Places beyond the last member get a null pointer:
        // with 9 members, slots 9 to 14 are empty places.
        if (i < static_cast<int>(members.size())) member = std::make_shared<GuildUserData>(members[i]);
        card->set_UnitData(member, i);
        m_MemberUnitList.emplace_back(card);
        if (member) {
            const int32_t hero = member->guildUnitData().tableId();
            trace("guild: slot " + std::to_string(i) + " " + member->userNick() +
                  (member->m_bLeader ? " leader" : member->m_bSubLeader ? " sub-leader" : "") +
                  (hero ? " hero " + std::to_string(hero) + " power " + std::to_string(member->dispatchPower()) : " no hero"));
        }
    }
}

// The cover is updated each frame, before and apart from the poll, which stops while the screen is
// not running.
void UI_Guild::Update() {
    m_Cover.Update();
    UpdateGuildConUserLst();
}

// Works in two states. While no usable answer is there it counts time and asks again at intervals.
// Once the flag is up and the online list has entries, it marks the cards once and drops back to
// counting.
void UI_Guild::UpdateGuildConUserLst() {
    if (!isRun()) return;
    GuildManager& guilds = GuildManager::instance();
    // An ask can be lost (the socket keeps only the newest of the frames handed in within its
    // pacing gap) or answered with nobody: the poll then goes on instead of stopping until the
    // screen is shown again.
    if (!guilds.bRefreshGuildMem || guilds.GuildContLst.empty()) {
        m_fMemCheckTime += eng::Engine::instance().deltaTime();
        // With the default of 10 seconds the ask goes out on the first frame after more than 10
        // seconds have been counted, and the count starts again from zero.
        if (m_fMemCheckTime > m_fEndMemCheckTime) {
            m_fMemCheckTime = 0.f;
            guilds.Send_GuildConLst();
        }
        return;
    }
    // Leaves the flag up, so the list is applied on a later frame, as soon as there are cards to
    // mark.
    if (m_MemberUnitList.empty()) return;
    m_fMemCheckTime = 0.f;
    guilds.bRefreshGuildMem = false;
    std::string online;
    for (const eng::Ref<GuildUnitIconObj>& icon : m_MemberUnitList) {
        GuildUnitIconObj* card = icon.get();
        // Cards for empty places have no user data and are passed over.
        if (!card || !card->userData()) continue;
        // The socket reports ids as 32-bit integers.
        const auto id = static_cast<int32_t>(static_cast<uint32_t>(card->userData()->userID() & 0xFFFFFFFFu));
        const bool on = guilds.GuildContLst.count(id) != 0;
        card->set_ActiveOnline(on);
        if (on) online += " " + card->userData()->userNick();
    }
    trace("guild: online" + (online.empty() ? std::string(" nobody") : online));
}

// If the window can't be made, MakeWindow gives null and the screen stays uncovered and usable.
// The cover is set up before Initialize, so the window fills itself with the cover already in
// place.
void UI_Guild::OpenGuildOption() {
    if (GuildOption* window = MakeWindow<GuildOption>(GuildOption::kLayout, object())) {
        m_Cover.Cover(object(), window->object());
        window->Initialize();
    }
}

void UI_Guild::OpenGuildRecruit() {
    if (RecruitWindow* window = MakeWindow<RecruitWindow>(RecruitWindow::kLayout, object())) {
        m_Cover.Cover(object(), window->object());
        window->Initialize();
    }
}

// No popup data is passed, because the popup reads its numbers from GuildManager when it opens.
void UI_Guild::GuildBlkInfoBtnUI() { PopUpManager::instance().addPopDialog(PopUpUI::GuildBattleCoinInfoPopup, std::nullopt); }

// Saves a form with empty lists and a zero position. Load_UI does nothing, and the contents come
// back through the reload in BringIn.
void UI_Guild::Save_UI() {
    GameData::UISaveQueue.set(UI_InfoType::GuildMain,
                              UISaveForm(UI_InfoType::GuildMain, 0, kSortTypeMax, {}, {}, eng::Vector3{}, {}));
}

// ================================================================ layout

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = Layouts::Label(parent, name, at);
    // The size is set if the label carries a TextMesh. Otherwise the object is returned unscaled.
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

eng::Object* Centred(eng::Object* parent, const char* name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = Layouts::Caption(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

// The view is 1024 x 640 units; the top bar covers it above y 240.
void BuildTopMenu(eng::Object* root) {
    eng::Object* bar = Layouts::Node(root, "m_GuildTopMenu", {0.f, 208.f, -2.f});
    for (int i = 0; i < GuildTopMenu::kTabs; ++i) {
        // Tabs stand 165 apart and are 160 wide, which leaves a gap of 5. Tab 0 is centred at
        // -412.5, tab 1 at -247.5.
        const float x = -412.5f + 165.f * static_cast<float>(i);
        Layouts::SpriteNode(bar, "m_aBtnObj" + std::to_string(i), "Guild_Tab_" + std::to_string(i), {x, 0.f, 0.f}, 160, 44);
        Layouts::Button(bar, "m_aBtn" + std::to_string(i), {x, 0.f, -1.f}, 160.f, 44.f);
    }
    // Each badge sits 72.5 to the right of its tab's centre: -247.5 + 72.5 = -175 for tab 1 and
    // -82.5 + 72.5 = -10 for tab 2. Moving the tabs means moving the badges too.
    Layouts::SpriteNode(bar, "m_GuildBattleAlarm", "Common_Alarm", {-175.f, 14.f, -2.f}, 18, 18)->SetActive(false);
    Layouts::SpriteNode(bar, "m_BossRaidAlarm", "Common_Alarm", {-10.f, 14.f, -2.f}, 18, 18)->SetActive(false);
    bar->AddComponent<GuildTopMenu>();
}

void BuildGuildInfo(eng::Object* root) {
    eng::Object* card = Layouts::Node(root, "m_GuildInfo", {-385.f, -65.f, -1.f});
    Layouts::SpriteNode(card, "Back", "Guild_InfoBack", {0.f, 0.f, 1.f}, 240, 490);
    Centred(card, "m_GuildName", {0.f, 222.f, 0.f})->AddComponent<TextReSize>()->m_nMaxWidth = 220;
    Text(card, "TxtLevelTitle", {-112.f, 196.f, 0.f}, 0.8f);
    Text(card, "TxtLevel", {10.f, 196.f, 0.f}, 0.8f)->AddComponent<TextLabel>();
    eng::Object* bar = Layouts::SpriteNode(card, "ExpProgressBar", "Guild_ExpBack", {0.f, 170.f, 0.f}, 220, 20);
    tk::Sprite* fill = Layouts::SpriteNode(bar, "ExpBarObj", "Guild_ExpFill", {0.f, 0.f, -0.5f}, 220, 20)->GetComponent<tk::Sprite>();
    // The fill sprite has the same 220 x 20 size as the bar's back and lies half a unit in front
    // of it.
    bar->AddComponent<tk::ProgressBar>()->setForeground(fill);
    Centred(card, "TxtExp", {0.f, 146.f, -1.f}, 0.8f);
    Text(card, "m_RankingBaseText", {-112.f, 118.f, 0.f}, 0.8f);
    Text(card, "m_RankingText", {-20.f, 118.f, 0.f}, 0.8f);
    Text(card, "m_RankingPointBaseText", {-112.f, 94.f, 0.f}, 0.8f);
    Text(card, "m_RankingPointText", {-20.f, 94.f, 0.f}, 0.8f);
    Text(card, "m_TotalPowerText", {-112.f, 70.f, 0.f}, 0.8f);
    Text(card, "TxtTotalPower", {-20.f, 70.f, 0.f}, 0.8f);
    Layouts::SpriteNode(card, "m_RankIcon", "RankBattle_16", {82.f, 94.f, -0.5f}, 48, 48);
    Layouts::SpriteNode(card, "m_RankIconNum", "RankBattle_20", {82.f, 94.f, -0.8f}, 30, 16)->SetActive(false);
    // The text starts at -112 and may run 224 wide, so it ends at 112, inside the 240 wide card.
    Text(card, "m_GuildIntro", {-112.f, 42.f, 0.f}, 0.8f)->AddComponent<TextLabel>()->maxWidth = 224;
    Layouts::Button(card, "ContributionRatioBtn", {-57.f, 0.f, -1.f}, 104.f, 34.f, "ButtonText_Contribution");
    Layouts::Button(card, "ViewExpGetMethodBtn", {57.f, 0.f, -1.f}, 104.f, 34.f, "ButtonText_GuildBuff");
    Centred(card, "m_GuildNoticeTitleText", {0.f, -36.f, 0.f}, 0.9f);
    eng::Object* scroll = Layouts::Node(card, "m_NoticeScroll", {0.f, -150.f, -0.5f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 224.f;
    area->height = 170.f;
    eng::Object* content = Layouts::Node(scroll, "Content", {0.f, 0.f, 0.f});
    area->setContent(content);
    // Lies inside the scroll content and not on the card, so it moves with the scroll. Its 216
    // width leaves 4 units on each side of the 224 wide view.
    Text(content, "m_GuildNotice", {-108.f, 76.f, -0.5f}, 0.8f)->AddComponent<TextLabel>()->maxWidth = 216;
    card->AddComponent<GuildInfo>();
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_Guild");
    Layouts::SpriteNode(root, "Back", "Guild_Back", {0.f, 0.f, 5.f}, 1024, 640);
    BuildTopMenu(root);
    BuildGuildInfo(root);
    Layouts::SpriteNode(root, "HeaderBack", "Guild_HeaderBack", {122.f, 166.f, 1.f}, 620, 34);
    Text(root, "m_GuildBattlePointTitle", {-170.f, 166.f, -1.f}, 0.9f);
    Text(root, "m_GuildBattlePointText", {-60.f, 166.f, -1.f}, 0.9f);
    Text(root, "m_GuildRankingTitle", {150.f, 166.f, -1.f}, 0.9f);
    Text(root, "m_GuildRankingText", {260.f, 166.f, -1.f}, 0.9f);
    // The member places keep their grid; the grid is drawn at 0.8 to fit beside the card.
    eng::Object* list = Layouts::Node(root, "m_UnitList", {130.f, -36.f, -1.f});
    // Positions from get_Position are shrunk along with the cards. Slot 0 at (-300, 140) lands at
    // 130 - 240 = -110 and -36 + 112 = 76 on the screen.
    list->transform().setLocalScale({0.8f, 0.8f, 1.f});
    eng::Object* option = Layouts::Button(root, "m_GuildOptionBtn", {-120.f, -294.f, -1.f}, 130.f, 40.f, "ButtonText_GuildOption");
    option->SetActive(false);
    eng::Object* recruit = Layouts::Button(root, "m_GuildRecruitBtn", {30.f, -294.f, -1.f}, 130.f, 40.f, "ButtonText_GuildRecruit");
    Layouts::SpriteNode(recruit, "m_GuildRecruitAlarm", "Common_Alarm", {56.f, 14.f, -2.f}, 18, 18)->SetActive(false);
    recruit->SetActive(false);
    eng::Object* info = Layouts::Button(root, "m_GuildBlkMakeInfoBtn", {330.f, -294.f, -1.f}, 190.f, 40.f, "Guild_ButtonBack");
    Centred(info, "m_GuildBlkMakeInfoTitle", {0.f, 0.f, -2.f}, 0.9f);
    // Added after all parts are in place, because bindParts looks them up once and would keep
    // empty references if it ran earlier.
    root->AddComponent<UI_Guild>();
    return root;
}

}  // namespace

eng::Object* BuildGuildTopMenuPart(eng::Object* root) {
    BuildTopMenu(root);
    // BuildTopMenu returns nothing, so the finished bar is found again by name for the caller.
    return root->Find("m_GuildTopMenu");
}

// Builds the card at the guild screen's own place and then moves it. The parts hold positions
// relative to the card, so they all move along.
eng::Object* BuildGuildInfoPart(eng::Object* parent, eng::Vector3 at) {
    BuildGuildInfo(parent);
    eng::Object* card = parent->Find("m_GuildInfo");
    if (card) card->transform().setLocalPosition(at);
    return card;
}

void RegisterGuildMainLayouts() { Layouts::Register(UI_Guild::kLayout, &BuildScreen); }

namespace {
// Nobody reads the value. The initializer is there to hand the registration function over during
// static initialization.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_Guild", &RegisterGuildMainLayouts);
}  // namespace
