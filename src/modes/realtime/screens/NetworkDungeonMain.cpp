/*
 * Runs a screen with two cards, the real-time raid and the PvP, that show whether each mode is
 * open and count down to its next change. The first BringIn runs SetUp, which binds the cards,
 * works out the open states from the week and hour masks and then sets the cards' look. From then
 * on Update works out the states and countdown texts again each time its timer runs out. A tap
 * calls Dismiss_UI and opens the mode's next screen. The builders at the end create the nodes that
 * the binding code looks up by name.
 */
#include "modes/realtime/screens/NetworkDungeonMain.h"

#include <string>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {
// Numbers put into TextData::ImageText by set_OnOff. They have nothing to do with the tutorial ids
// in the header, although 73 occurs in both.
constexpr int32_t kOnSprite = 73, kOffSprite = 313;
const eng::Vector3 kTutoArrow{0.f, 0.f, -300.f};
const eng::Vector3 kEventIconPos{19.f, -85.f, -5.f};
}  // namespace

// ================================================================ card

void NetDungeonMenuListItem::Awake() { Bind(); }

// Reached from Awake and from set_OnOff, whichever comes first; the flag makes the second call do
// nothing. SetUp and the two open checks use the card's texts without calling it, so they count on
// Awake having run.
void NetDungeonMenuListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    m_TimeText = ui::Part<tk::TextMesh>(r, "m_TimeText");
    m_Btn = ui::Part<tk::TouchItem>(r, "m_Btn");
    m_OnOffSp = ui::Part<tk::Sprite>(r, "m_OnOffSp");
    m_TopDecoSp = ui::Part<tk::Sprite>(r, "m_TopDecoSp");
    m_BottomDecoSp = ui::Part<tk::Sprite>(r, "m_BottomDecoSp");
    m_BackImgSp = ui::Part<tk::Sprite>(r, "m_BackImgSp");
}

void NetDungeonMenuListItem::set_OnOff(bool on) {
    Bind();
    m_bOn = on;
    ui::SetSprite(m_OnOffSp, StringFormat(TextData::ImageText, on ? kOnSprite : kOffSprite));
    m_ChangeColor = on ? eng::Color::white() : eng::Color::gray();
    // Walks over pointers to the Ref members, so no Ref is copied. A sprite the layout lacks is
    // skipped.
    for (const auto* sprite : {&m_TopDecoSp, &m_BottomDecoSp, &m_BackImgSp})
        if (tk::Sprite* s = sprite->get()) s->setColor(m_ChangeColor);
    if (tk::TouchItem* b = m_Btn.get()) b->setEnabled(on);
}

// ================================================================ screen

struct NetworkDungeonMain::EventBadges {
    EventManager::EventBadgeMap badges;
};

// The constructor and destructor stand here because the header only declares EventBadges, and a
// unique_ptr needs the complete type to create and delete it.
NetworkDungeonMain::NetworkDungeonMain() : dic_evtIconObj(std::make_unique<EventBadges>()) {}
NetworkDungeonMain::~NetworkDungeonMain() = default;

void NetworkDungeonMain::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    if (!m_bInit) {
        m_bInit = true;
        SetUp();
    }
    // Outside the m_bInit block, so the badges are brought up to date on each showing, while SetUp
    // runs once.
    EventManager::instance().set_SysOpEventDicIcon(
        {Con_Nomal_Idx::NETWORK_DGN_REWARD, Con_Nomal_Idx::NETDGN_ENTERCNT, Con_Nomal_Idx::NET_ALLOPEN}, dic_evtIconObj->badges,
        object(), kEventIconPos, tk::TextAnchor::UpperLeft, eng::Vector3::one());
}

void NetworkDungeonMain::SetUp() {
    eng::Object* r = object();
    m_RealRaid = ui::Part<NetDungeonMenuListItem>(r, "m_RealRaid");
    m_Pvp = ui::Part<NetDungeonMenuListItem>(r, "m_Pvp");
    NetDungeonMenuListItem* raid = m_RealRaid.get();
    NetDungeonMenuListItem* pvp = m_Pvp.get();
    if (raid) ui::SetText(raid->m_InfoText, TextData::RaidText.get(3));
    if (pvp) ui::SetText(pvp->m_InfoText, TextData::RaidText.get(4));

    // The rows' masks are joined with OR: week masks 1 and 4 become 5. A row with both masks at
    // zero means always open and ends the loop; the masks joined so far then no longer matter, as
    // check_RaidOpen returns before it reads them.
    m_nMergeWeek = 0;
    m_nMergeHour = 0;
    m_RealRaidOpenState = OpenState::Close;
    for (const auto& [index, row] : TableDataManager::instance().get_RealRaidTableDic()) {
        if (row.weekValue() == 0 && row.hourValue() == 0) {
            m_RealRaidOpenState = OpenState::AlwaysOpen;
            break;
        }
        m_nMergeWeek |= row.weekValue();
        m_nMergeHour |= row.hourValue();
    }
    // The checks come first because set_OnOff is given the states they work out.
    check_RaidOpen();
    check_PvpOpen();
    if (raid) raid->set_OnOff(cardOn(m_RealRaidOpenState));
    if (pvp) pvp->set_OnOff(cardOn(m_RealPvpOpenState));

    TutoManager& tuto = TutoManager::instance();
    if (raid && raid->m_Btn) tuto.BtnAdd(kTutoRaidBtn, raid->m_Btn->object()).ChangeArrowPos = kTutoArrow;
    if (pvp && pvp->m_Btn) tuto.BtnAdd(kTutoPvpBtn, pvp->m_Btn->object()).ChangeArrowPos = kTutoArrow;
    if (raid) ui::Bind(raid->m_Btn, this, &NetworkDungeonMain::TouchRealRaid);
    if (pvp) ui::Bind(pvp->m_Btn, this, &NetworkDungeonMain::TouchPvp);
    m_fRefreshTime = kRefreshSeconds;
}

// The event switches a card on without touching its OpenState, so a closed mode still counts down
// to its regular opening.
bool NetworkDungeonMain::cardOn(OpenState state) const {
    return state != OpenState::Close || EventManager::instance().check_SysOpEvent({Con_Nomal_Idx::NET_ALLOPEN});
}

// AlwaysOpen is final here: the countdown is hidden and the clock is not asked. Otherwise the
// masks choose the state and with it the target time: the closing time while open, the opening
// time while closed.
void NetworkDungeonMain::check_RaidOpen() {
    NetDungeonMenuListItem* raid = m_RealRaid.get();
    if (m_RealRaidOpenState == OpenState::AlwaysOpen) {
        if (raid) ui::Show(raid->m_TimeText, false);
        return;
    }
    const TimeManager* clock = TimeManager::instance();
    // Without a clock the state, the target time and the text stay as they were.
    if (!clock) return;
    if (clock->checkDayWeekHourBit(m_nMergeWeek, m_nMergeHour)) {
        m_RealRaidOpenState = OpenState::Open;
        m_CheckTime = clock->checkDayWeekHourCloseTime(m_nMergeWeek, m_nMergeHour);
    } else {
        m_RealRaidOpenState = OpenState::Close;
        m_CheckTime = clock->checkDayWeekHourOpenTime(m_nMergeWeek, m_nMergeHour);
    }
    if (raid) ui::SetText(raid->m_TimeText, clock->getCountDownText(m_CheckTime));
}

// Works as the raid check does, but from a single table row and with no always-open case. Without
// that row the mode is closed and its countdown text is left alone.
void NetworkDungeonMain::check_PvpOpen() {
    const std::optional<RealRaidTableData>& row = TableDataManager::instance().pRealPVPTableData;
    if (!row) {
        m_RealPvpOpenState = OpenState::Close;
        return;
    }
    const TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    if (clock->checkDayWeekHourBit(row->weekValue(), row->hourValue())) {
        m_RealPvpOpenState = OpenState::Open;
        m_PvpCheckTime = clock->checkDayWeekHourCloseTime(row->weekValue(), row->hourValue());
    } else {
        m_RealPvpOpenState = OpenState::Close;
        m_PvpCheckTime = clock->checkDayWeekHourOpenTime(row->weekValue(), row->hourValue());
    }
    if (NetDungeonMenuListItem* pvp = m_Pvp.get()) ui::SetText(pvp->m_TimeText, clock->getCountDownText(m_PvpCheckTime));
}

void NetworkDungeonMain::Update() {
    // The PvP card's countdown runs on the raid's timer too, so it does not stand still.
    const bool raidTimed = m_RealRaidOpenState != OpenState::AlwaysOpen;
    const bool pvpTimed = TableDataManager::instance().pRealPVPTableData.has_value();
    if (!m_bInit || (!raidTimed && !pvpTimed)) return;
    m_fRefreshTime -= eng::Engine::instance().deltaTime();
    if (m_fRefreshTime > 0.f) return;
    // Starts a full interval again and drops the overshoot: 0.01 s left minus a 0.03 s frame gives
    // -0.02, and the next wait is 1 s, not 0.98 s.
    m_fRefreshTime = kRefreshSeconds;
    if (raidTimed) check_RaidOpen();
    if (pvpTimed) check_PvpOpen();
}

void NetworkDungeonMain::TouchRealRaid() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RealRaidMainUI);
}

void NetworkDungeonMain::TouchPvp() {
    // Must be cleared before the party screen opens, since its BringIn reads the flag to choose
    // between the normal and the friend mode.
    ThreeBattleManager::instance().FriendlyMatch = false;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ThreeBattle_SetParty);
}

void NetworkDungeonMain::Save_UI() {
    UIBase::Save_UI();
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

// ================================================================ layout

namespace {

using tk::Layouts;

// The node names are the keys NetDungeonMenuListItem::Bind searches for, so a rename has to be
// made in both places. The component is added last, when the children it binds exist.
void BuildCard(eng::Object* card, const char* title) {
    Layouts::SpriteNode(card, "m_BackImgSp", "Common_PopupBack", {0.f, 0.f, 2.f}, 480, 440);
    Layouts::SpriteNode(card, "m_TopDecoSp", "Common_RowBack", {0.f, 190.f, 1.f}, 460, 40);
    Layouts::SpriteNode(card, "m_BottomDecoSp", "Common_RowBack", {0.f, -190.f, 1.f}, 460, 40);
    Layouts::SpriteNode(card, "Title", title, {0.f, 120.f, -1.f}, 300, 60);
    Layouts::SpriteNode(card, "m_OnOffSp", "ImageText_73", {0.f, 40.f, -1.f}, 140, 50);
    Layouts::Caption(card, "m_InfoText", {0.f, -30.f, -1.f});
    Layouts::Caption(card, "m_TimeText", {0.f, -80.f, -1.f});
    Layouts::Button(card, "m_Btn", {0.f, -140.f, -1.f}, 240.f, 60.f, "ButtonText_Start");
    card->AddComponent<NetDungeonMenuListItem>();
}

// Each card is complete before the screen component is added to the root. SetUp finds the cards by
// the names m_RealRaid and m_Pvp.
eng::Object* BuildHub() {
    eng::Object* root = eng::Object::Create("NetDungeonMainUI");
    BuildCard(Layouts::Node(root, "m_RealRaid", {-270.f, -40.f, 0.f}), "ButtonText_RealRaid");
    BuildCard(Layouts::Node(root, "m_Pvp", {270.f, -40.f, 0.f}), "ButtonText_RealPvp");
    root->AddComponent<NetworkDungeonMain>();
    return root;
}

}  // namespace

void RegisterNetworkDungeonLayouts() { Layouts::Register(NetworkDungeonMain::kLayout, &BuildHub); }

namespace {
// The value is not read; initializing it during static initialization is what hands the register
// function to AddScreenLayouts.
const bool kLayoutsAdded = AddScreenLayouts("realtime/NetworkDungeonMain", &RegisterNetworkDungeonLayouts);
}  // namespace
