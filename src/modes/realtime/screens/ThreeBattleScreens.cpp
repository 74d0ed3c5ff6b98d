/*
 * Takes a three-tower match from choosing the party to the start of the fight, and holds the short
 * overtime notice. ThreeBattle_SetParty edits the party, stores it in UserMain and GameData and
 * sends the join request or invitation; in friend mode a deadline starts the match instead of a
 * button. ThreeBattle_GameEnter waits until ThreeBattleManager has an opponent, counts down and
 * calls startBattle. Both screens show their heroes through ThreeBattleModels, which loads models
 * asynchronously into fixed slots. JoinPvp in the manager is the shared mark that a request is
 * already out.
 */
#include "modes/realtime/screens/ThreeBattleScreens.h"

#include <algorithm>
#include <cmath>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/text/TextDataShared.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "player/records/RankUserData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

ThreeBattleManager& Lanes() { return ThreeBattleManager::instance(); }

// The place make_UnitList gives new icons; sort_UnitList passes the same place to the layout call.
constexpr eng::Vector3 kParked{-500.f, 0.f, 0.f};
constexpr float kLengthPad = 20.f;
constexpr float kModelScale = 110.f;
// The second unit animation name: the models stand in their idle loop.
constexpr size_t kStandAni = 1;
constexpr float kPopupZ = -3950.f;

void PlaySound(SoundIndex index) { SoundManager::instance().playFxSound(index); }

}  // namespace

// ================================================================ models

void ThreeBattleModels::set(const std::array<int32_t, kSlots>& ids, const std::array<eng::Ref<eng::Object>, kSlots>& anchors,
                            const std::array<eng::Ref<eng::Object>, kSlots>& effects) {
    // Compares each slot with the last call and touches only those whose id changed. Going from
    // {5, 7, 0} to {5, 0, 0} keeps the first model, destroys the second and releases its asset,
    // and does nothing in the third. An id of 0 means an empty slot.
    for (int32_t i = 0; i < kSlots; ++i) {
        const size_t s = size_t(i);
        // Stands before the early `continue`, so the effect follows the id even where the model
        // stays.
        ui::Show(effects[s], ids[s] != 0);
        // m_ids is set when a load is requested, not when it ends, so asking again for the same id
        // does not start a second load.
        if (m_ids[s] == ids[s]) continue;
        if (eng::Object* model = m_models[s].get()) eng::Object::Destroy(model);
        m_models[s] = eng::Ref<eng::Object>();
        if (!m_names[s].empty()) AssetManager::instance().ReleaseAsset(m_names[s]);
        m_names[s].clear();
        m_ids[s] = ids[s];
        // Makes an answer still on its way stale: a load asked for with serial 3 finds 4 and is
        // dropped. It has to rise for an emptied slot too, or the old hero would appear there.
        ++m_serial[s];
        if (ids[s] == 0) continue;
        m_names[s] = std::to_string(ids[s]);
        const uint32_t serial = m_serial[s];
        eng::Ref<eng::Object> anchor = anchors[s];
        // The models outlive no screen: the answer checks the slot still wants this load.
        AssetManager::instance().LoadUnit(m_names[s], [this, i, serial, anchor](const std::string& name) {
            if (m_serial[size_t(i)] == serial) loaded(i, name, anchor.get());
        });
    }
}

void ThreeBattleModels::loaded(int32_t slot, const std::string& name, eng::Object* anchor) {
    // The anchor may be gone by the time the load answers, and a slot that already has a model
    // takes no second one.
    if (!anchor || m_models[size_t(slot)]) return;
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, eng::Vector3::zero(), eng::Vector3::zero(),
                                                              &anchor->transform(), TextData::GUILayer, false);
    // The slot keeps its id, so set() does not try the same asset again until the id changes or
    // release() clears it.
    if (!model) {
        platform::Log::Warning("ThreeBattle: no model for asset " + name);
        return;
    }
    model->transform().setLocalScale({kModelScale, kModelScale, kModelScale});
    if (eng::Animation* ani = model->GetComponentInChildren<eng::Animation>())
        ani->PlayQueued(TextData::Unit_AniName[kStandAni]);
    m_models[size_t(slot)] = model;
}

// Returns the slots to their first state, so a later set() loads everything again. The raised
// serials drop loads still under way. A second call finds nothing to destroy or release. The
// effects are not touched.
void ThreeBattleModels::release() {
    for (int32_t i = 0; i < kSlots; ++i) {
        const size_t s = size_t(i);
        ++m_serial[s];
        if (eng::Object* model = m_models[s].get()) eng::Object::Destroy(model);
        m_models[s] = eng::Ref<eng::Object>();
        if (!m_names[s].empty()) AssetManager::instance().ReleaseAsset(m_names[s]);
        m_names[s].clear();
        m_ids[s] = 0;
    }
}

// ================================================================ party screen

void ThreeBattle_SetParty::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    // The paths here and below are those BuildParty creates; a slash leads to a child node.
    for (int32_t i = 0; i < kTypeButtons; ++i) {
        const std::string name = "Tabs/TypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, name);
        m_aTypeBtnSp[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Back");
        m_aTypeTextSp[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Text");
    }
    m_BtnStart = ui::Part<tk::TouchItem>(r, "m_BtnStart");
    m_BtnInvite = ui::Part<tk::TouchItem>(r, "m_BtnInvite");
    m_BtnRule = ui::Part<tk::TouchItem>(r, "m_BtnRule");
    m_UserName = ui::Part<tk::TextMesh>(r, "m_UserName");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "m_PartyPower");
    m_Wtbell = ui::Part<tk::TextMesh>(r, "m_Wtbell");
    m_wtbellObj = ui::Part(r, "m_wtbellObj");
    m_RankTitle = ui::Part<tk::TextMesh>(r, "m_RankTitle");
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_UnitListTr = ui::Part(r, "m_Scroll/m_List");
    for (int32_t i = 0; i < kPartySize; ++i) {
        unitPos[size_t(i)] = ui::Part(r, "unitPos" + std::to_string(i));
        m_Effect[size_t(i)] = ui::Part(r, "unitPos" + std::to_string(i) + "/m_Effect");
    }
    for (int32_t i = 0; i < kCombieIcons; ++i)
        m_aUserCombieIcon[size_t(i)] = ui::Part<tk::Sprite>(r, "CombieIcon" + std::to_string(i));
    FriendMatchObj = ui::Part(r, "FriendMatchObj");
    ChoiceText = ui::Part<tk::TextMesh>(r, "FriendMatchObj/ChoiceText");
    TimerText = ui::Part<tk::TextMesh>(r, "FriendMatchObj/TimerText");
}

// The controls, the hero list and the saved party are set up once, so coming back to this screen
// keeps the party being edited. The top bar, the clearing of the last match and the friend mode
// are renewed on each showing.
void ThreeBattle_SetParty::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    if (!m_bInit) {
        m_bInit = true;
        for (int32_t i = 0; i < kTypeButtons; ++i)
            ui::Bind(m_aTypeBtn[size_t(i)], this, [i](ThreeBattle_SetParty& s) { s.click_TypeBtn(i); });
        ui::Bind(m_BtnStart, this, &ThreeBattle_SetParty::BattleStartUI);
        ui::Bind(m_BtnRule, this, &ThreeBattle_SetParty::TouchRule);
        ui::Bind(m_BtnInvite, this, &ThreeBattle_SetParty::TouchInvite);
        ui::SetText(m_RankTitle, TextData::RankBattleUIText.get(7));
        if (!Lanes().FriendlyMatch) TutoManager::instance().FirstEntryTutoStart(kFirstEntryBit, kFirstEntryStory);

        UserMain& user = UserMain::instance();
        ui::SetText(m_UserName, user.playerNickName());
        if (User_IconObj* icon = ui.MakeUserIconObj(m_UserIconTr.get(), eng::Vector3::zero()))
            icon->set_UserIcon(user.RepMonIdx(), user.FrmIdx());
        // The icons must exist before set_TypeBtn sorts them, and the party must be read before
        // the icons are marked and set_PartyData shows it.
        make_UnitList();
        set_TypeBtn();
        partyUnitTableList.clear();
        // The saved party may name heroes that are gone or have upgradeNum 0. They are dropped, in
        // line with make_UnitList, which gives the latter no icon, and the rest move up.
        for (int32_t id : user.get_PartyInfo(DungeonType::Three, 0)) {
            if (int32_t(partyUnitTableList.size()) >= kPartySize) break;
            const UnitData* hero = user.get_UnitData(id);
            if (!hero || hero->upgradeNum() == 0) continue;
            partyUnitTableList.push_back(id);
        }
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* icon = ref.get())
                icon->set_CheckSelect(std::find(partyUnitTableList.begin(), partyUnitTableList.end(), icon->tableID()) !=
                                      partyUnitTableList.end());
        set_PartyData();
        // BattleStartUI tests this copy of the count, not the account's value.
        m_nFreeCount = user.get_RealPVPFreeCnt();
        ui::Show(m_wtbellObj, false);
        ui::SetText(m_Wtbell, StringFormat(TextData::RaidText.get(5), m_nFreeCount));
    }
    // Every showing clears the match before: a new one starts from here, a friend's too.
    Lanes().endBattle();
    // Runs after the block above, so the buttons and the friend panel fit the current flag on a
    // return as well.
    set_FriendMode(Lanes().FriendlyMatch);
}

// Friend mode hides the start and invite buttons, since the deadline in UpdateFriendMode starts
// the match. Clearing m_bFriendWatch makes the watch for a leaving opponent begin anew.
void ThreeBattle_SetParty::set_FriendMode(bool on) {
    m_bFriendMode = on;
    m_bFriendWatch = false;
    ui::Show(FriendMatchObj, on);
    ui::Show(m_BtnStart, !on);
    ui::Show(m_BtnInvite, !on);
    if (on) ui::SetText(ChoiceText, TextData::RaidText.get(19));
}

void ThreeBattle_SetParty::Update() {
    if (m_bRun && m_bFriendMode) UpdateFriendMode();
}

void ThreeBattle_SetParty::UpdateFriendMode() {
    ThreeBattleManager& lanes = Lanes();
    // The watch starts once an opponent with a nonzero UserID has been seen and then stays on.
    // Before that a missing opponent just has not arrived yet.
    if (!m_bFriendWatch && lanes.battleEnemyUser() && lanes.battleEnemyUser()->UserID != 0) m_bFriendWatch = true;
    if (m_bFriendWatch) {
        lanes.UpdateFriendMatchOutCheck();
        // The check above can end the friend mode or stop the screen, so both flags are tested
        // again before the countdown goes on.
        if (!m_bFriendMode || !m_bRun) return;
    }
    // The seconds part of what is left, as the deadline counts down on the device clock.
    const int32_t s = (NetSockets::instance().InvteTimer - eng::Clock::instance().Now()).seconds();
    // Once the deadline has passed s can be negative; the text then shows 0.
    ui::SetText(TimerText, StringFormat(TextData::RaidText.get(20), std::max(s, 0)));
    if (s >= 1) return;
    UIManager& ui = UIManager::instance();
    NetSockets& socket = NetSockets::instance();
    // With too few heroes at the deadline the room is left and the lobby opens with an alert.
    // m_bFriendMode is cleared first so that no later Update comes through here again.
    if (int32_t(partyUnitTableList.size()) < kPartySize) {
        m_bFriendMode = false;
        socket.PvpRoomOut();
        ui.release_AllUI();
        ui.addUIMenu(UI_InfoType::Lobby_Menu);
        PopUpManager::instance().addAlertPopDialog(TextData::RaidText.get(24));
        return;
    }
    // The order matters: BattleStart stores the party as the battle party, and the join body is
    // written from that. It sends no join request itself in a friendly match.
    BattleStart();
    socket.SendFriendPvpMatchUnitData();
    // Ends the countdown, so the next Update does not send the party a second time.
    set_FriendMode(false);
    ui::SetText(TimerText, StringFormat(TextData::RaidText.get(20), 0));
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ThreeBattle_GameEnter);
}

// Makes one icon for each hero whose upgradeNum is not 0. A tap on an icon comes back to
// set_InOutPartyUnit.
void ThreeBattle_SetParty::make_UnitList() {
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitListTr.get(), kParked);
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->set_UnitData(hero, ui::Reply(this, &ThreeBattle_SetParty::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
}

void ThreeBattle_SetParty::sort_UnitList() {
    // The number of icons on the chosen tab sets the scroll height. If kColumns were 4, 8 icons
    // would give (8 - 1) / 4 + 1 = 2 lines and 9 icons 3.
    const int32_t shown =
        partylist::LayOutByPower(m_aUnitList, m_CurrentType, kAllTab, {kColumns, START_X, START_Y, TERM}, kParked);
    // The last line counts whole; an empty list still has its one line of room.
    m_nShownLines = shown == 0 ? 1 : (shown - 1) / kColumns + 1;
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = contentLength();
}

// Three lines, for example, give three times TERM plus the padding of 20.
float ThreeBattle_SetParty::contentLength() const { return TERM * float(m_nShownLines) + kLengthPad; }

void ThreeBattle_SetParty::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aTypeBtnSp, m_aTypeTextSp, m_CurrentType, partylist::TabLook::Normal, m_aTypeBtn);
    sort_UnitList();
}

// An index outside the tabs counts as the tab for all. Tapping the current tab returns early and
// saves a new sort.
void ThreeBattle_SetParty::click_TypeBtn(int32_t button) {
    const int32_t next = button >= 0 && button < kTypeButtons ? button : kAllTab;
    if (next == m_CurrentType) return;
    m_CurrentType = next;
    set_TypeBtn();
}

// A tap toggles the hero, and the search before adding keeps duplicates out. The list stays closed
// up: taking A out of A, B, C leaves B, C, so B moves to the first slot, C to the second, and
// set_PartyData reloads those models.
void ThreeBattle_SetParty::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    const int32_t id = icon->tableID();
    auto it = std::find(partyUnitTableList.begin(), partyUnitTableList.end(), id);
    if (it != partyUnitTableList.end()) {
        partyUnitTableList.erase(it);
        icon->set_CheckSelect(false);
    } else if (int32_t(partyUnitTableList.size()) >= kPartySize) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
        // Leaves before set_PartyData, as a full party has not changed.
        return;
    } else {
        partyUnitTableList.push_back(id);
        icon->set_CheckSelect(true);
    }
    set_PartyData();
}

// Renews all that depends on the party: the models, the combie icons and the power. Slots beyond
// the party, or with a hero that is not found, keep asset 0 and so stand empty.
void ThreeBattle_SetParty::set_PartyData() {
    UserMain& user = UserMain::instance();
    std::array<int32_t, ThreeBattleModels::kSlots> assets{};
    for (size_t i = 0; i < partyUnitTableList.size() && i < assets.size(); ++i)
        if (const UnitData* hero = user.get_UnitData(partyUnitTableList[i])) assets[i] = hero->assetID();
    m_models.set(assets, unitPos, m_Effect);

    // Comes before ShowCombies, which is given the icons but no party, and before the combie
    // points are added to the power below.
    user.setPartyCombieData(partyUnitTableList);
    partylist::ShowCombies(m_aUserCombieIcon);
    int64_t power = 0;
    for (int32_t id : partyUnitTableList)
        if (const UnitData* hero = user.get_UnitData(id)) power += hero->power() + hero->get_UnitCombieBattlePoint();
    ui::SetText(m_PartyPower, std::to_string(power));
}

// The checks for a tapped start: a full party and a free entry left. The friend countdown calls
// BattleStart directly and tests the party size itself.
void ThreeBattle_SetParty::BattleStartUI() {
    if (int32_t(partyUnitTableList.size()) < kPartySize) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        return;
    }
    if (m_nFreeCount <= 0) {
        PopUpManager::instance().addAlertPopDialog(TextData::StageUIText.get(26));
        return;
    }
    BattleStart();
}

void ThreeBattle_SetParty::BattleStart() {
    ThreeBattleManager& lanes = Lanes();
    // One request a match: a second tap while it waits sends nothing more.
    if (lanes.JoinPvp) return;
    // Stored before the connection is tested, so the chosen party is kept even when no request
    // goes out.
    UserMain::instance().set_PartyInfo(DungeonType::Three, 0, partyUnitTableList);
    GameData::battlePartyList = partyUnitTableList;
    NetSockets& socket = NetSockets::instance();
    // JoinPvp is set only after both tests pass. If the connection or the send fails it stays
    // false and the player can tap again.
    if (!socket.Check_RaidConnect()) return;
    if (!lanes.FriendlyMatch && !socket.SendPvpMatchJoin()) return;
    lanes.JoinPvp = true;
}

void ThreeBattle_SetParty::TouchInvite() {
    PopupData data(PopupType::Notice, "ButtonText_210", TextData::RaidText.get(21));
    data.setTextCheckDel(ui::Reply(this, &ThreeBattle_SetParty::FriendIdCheck));
    PopUpManager::instance().addPopDialog(PopUpUI::RealRaidInvitePopUp, std::move(data));
}

// Receives the name typed in the invite popup. An empty name, a request already out or a missing
// connection ends it without calling `reply`; that happens only after the invitation is sent.
void ThreeBattle_SetParty::FriendIdCheck(const std::string& name, const PopupTextCheckReturn& reply) {
    if (name.empty()) return;
    ThreeBattleManager& lanes = Lanes();
    // One request a match, as the start: an invitation out waits for its answer.
    if (lanes.JoinPvp) return;
    // The size of the party is not tested here; in friend mode UpdateFriendMode does that at the
    // deadline.
    UserMain::instance().set_PartyInfo(DungeonType::Three, 0, partyUnitTableList);
    GameData::battlePartyList = partyUnitTableList;
    NetSockets& socket = NetSockets::instance();
    if (!socket.Check_RaidConnect()) return;
    socket.SendPvpFriendInvite(name);
    lanes.JoinPvp = true;
    if (reply) reply(true);
}

void ThreeBattle_SetParty::TouchRule() { UIManager::instance().addUIMenu(UI_InfoType::PvpRuleUI); }

// Releases the list icons' contents as well as the models. Both ways back, backPopUp and
// DeviceBackBtn, come through here.
void ThreeBattle_SetParty::Release() {
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    m_models.release();
}

void ThreeBattle_SetParty::backPopUp() {
    Release();
    UIBase::backPopUp();
}

void ThreeBattle_SetParty::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    Release();
}

// Covers a screen that is destroyed without going back. After Release() the slots are already
// empty, so calling it again does no harm to the asset releases.
void ThreeBattle_SetParty::OnDestroy() { m_models.release(); }

// ================================================================ match screen

void ThreeBattle_GameEnter::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UserName = ui::Part<tk::TextMesh>(r, "m_UserName");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "m_PartyPower");
    m_RivalName = ui::Part<tk::TextMesh>(r, "m_RivalName");
    m_RivalPartyPower = ui::Part<tk::TextMesh>(r, "m_RivalPartyPower");
    m_countText = ui::Part<tk::TextMesh>(r, "m_countText");
    // Each side has three anchors, each with its own Effect child, under the names BuildMatch
    // gives them.
    for (size_t i = 0; i < 3; ++i) {
        m_aPartyTr[i] = ui::Part(r, "m_aPartyTr" + std::to_string(i));
        m_aPartyEffect[i] = ui::Part(r, "m_aPartyTr" + std::to_string(i) + "/Effect");
        m_aRivalPartyTr[i] = ui::Part(r, "m_aRivalPartyTr" + std::to_string(i));
        m_aRivalPartyEffect[i] = ui::Part(r, "m_aRivalPartyTr" + std::to_string(i) + "/Effect");
    }
}

// Has no first-time block: each showing reads the battle party again and goes back to waiting for
// an opponent.
void ThreeBattle_GameEnter::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    UserMain& user = UserMain::instance();
    ui::SetText(m_UserName, user.playerNickName());
    int64_t power = 0;
    std::array<int32_t, ThreeBattleModels::kSlots> assets{};
    const std::vector<int32_t> party = GameData::battlePartyList.value_or(std::vector<int32_t>{});
    for (size_t i = 0; i < party.size(); ++i)
        if (const UnitData* hero = user.get_UnitData(party[i])) {
            // The power counts the whole party, while models are limited to the slots. Unlike the
            // party screen it adds no combie points.
            power += hero->power();
            if (i < assets.size()) assets[i] = hero->assetID();
        }
    ui::SetText(m_PartyPower, std::to_string(power));
    m_mine.set(assets, m_aPartyTr, m_aPartyEffect);
    FriendOutCheckTimer = 0.f;
    m_bStarted = false;
    // Puts up the waiting text, empties the rival's slots and resets the count; Update fills in
    // the opponent once the manager has one.
    setEnemyData(nullptr);
}

// Serves both directions: with a rival it shows the name, models, power and counter; with null it
// goes back to waiting, with power 0 and the counter hidden. The pointer is kept for Update, which
// reads null as still waiting.
void ThreeBattle_GameEnter::setEnemyData(const RankUserData* rival) {
    m_pEnemyData = rival;
    ui::SetText(m_RivalName, rival ? rival->NkNm : std::string(kWaiting));
    std::array<int32_t, ThreeBattleModels::kSlots> assets{};
    int64_t power = 0;
    if (rival) {
        for (size_t i = 0; i < rival->unitList().size() && i < assets.size(); ++i) {
            UnitData* hero = rival->unitList()[i].get();
            if (!hero) continue;
            // Done before power() and assetID() are read, so both come from the reset unit.
            hero->reset_UnitData();
            power += hero->power();
            assets[i] = hero->assetID();
        }
    }
    m_rival.set(assets, m_aRivalPartyTr, m_aRivalPartyEffect);
    ui::SetText(m_RivalPartyPower, std::to_string(power));
    ui::Show(m_countText, rival != nullptr);
    // A new or lost rival restarts the count in full. The cleared text makes the first number
    // appear even if it equals the last one shown.
    m_nCount = kCountSeconds;
    cntStr.clear();
    if (rival) PlaySound(SoundIndex::Stage_G_Start);
}

// Moves through three stages: waiting for a rival, counting down, started. Once m_bStarted is set
// nothing here runs until the next BringIn.
void ThreeBattle_GameEnter::Update() {
    if (!m_bRun || m_bStarted) return;
    const float dt = eng::Engine::instance().deltaTime();
    FriendOutCheckTimer += dt;
    // The timer is not set back, so after the first kFriendCheckSeconds the check runs on each
    // frame.
    if (FriendOutCheckTimer >= kFriendCheckSeconds) Lanes().UpdateFriendMatchOutCheck();
    const RankUserData* enemy = Lanes().battleEnemyUser();
    if (!m_pEnemyData) {
        // An opponent without units does not count yet, as there would be nothing to show.
        if (enemy && !enemy->unitList().empty()) setEnemyData(enemy);
        if (!m_pEnemyData) return;
    } else if (!enemy) {
        setEnemyData(nullptr);
        return;
    }
    m_nCount -= dt;
    // Rounds up to the second in progress: 2.4 left shows 3 and 0.3 shows 1. The test for a count
    // above 0 keeps a further number from appearing on the frame that starts the battle.
    const std::string shown = std::to_string(int32_t(m_nCount) + 1);
    if (shown != cntStr && m_nCount > 0.f) {
        cntStr = shown;
        ui::SetText(m_countText, cntStr);
        if (tk::TextMesh* label = m_countText.get()) tk::PunchScale::Play(label->object(), DefineClass::gJJumOVector, 0.5f);
        PlaySound(SoundIndex::Stage_G_Start);
    }
    if (m_nCount <= 0.f) {
        // Set before startBattle, so the battle starts once. The models are released first and do
        // not stay loaded into the fight.
        m_bStarted = true;
        PlaySound(SoundIndex::Start_Logo);
        m_mine.release();
        m_rival.release();
        Lanes().startBattle();
    }
}

// Needed where the screen goes before the count ends; after a started battle the slots are already
// empty.
void ThreeBattle_GameEnter::OnDestroy() {
    m_mine.release();
    m_rival.release();
}

// ================================================================ overtime notice

void ThreeBattleOverTimePop::initPopUp(std::optional<PopupData> popupData) {
    // The data is moved into the base class, so from here on it is read through m_pPopupData and
    // not through the parameter.
    PopupControl::initPopUp(std::move(popupData));
    transform().setLocalPosition({0.f, 0.f, kPopupZ});
    PopupTime = TimeManager::GameNow();
    infoText = ui::Part<tk::TextMesh>(object(), "infoText");
    if (m_pPopupData) ui::SetText(infoText, m_pPopupData->subtext());
}

void ThreeBattleOverTimePop::Update() {
    PopupControl::Update();
    if (!m_pPopupData) return;
    // seconds() gives whole seconds, so the notice closes at two: after 1.9 s the value is 1 and
    // it stays. Without popup data this line is not reached.
    if ((TimeManager::GameNow() - PopupTime).seconds() > 1) TouchOkButton();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds the nodes ThreeBattle_SetParty::Bind looks up. Names and nesting are the contract between
// the two, and the screen component is added last, when its children exist.
eng::Object* BuildParty() {
    eng::Object* root = eng::Object::Create("ThreeBattle_SetParty");
    // The hero list on the left, the party's models on the right.
    Layouts::SpriteNode(root, "ListBack", "Common_PopupBack", {-235.f, -45.f, 2.f}, 540, 470);
    // The tabs stand on one row; the chosen one is raised a little.
    eng::Object* tabs = Layouts::Node(root, "Tabs", {0.f, 212.f, 0.f});
    // Tabs stand 130 apart: the first at -445, the second at -315. Their Back and Text children
    // are what ShowTypeTabs restyles.
    for (int32_t i = 0; i < ThreeBattle_SetParty::kTypeButtons; ++i) {
        eng::Object* b = Layouts::Button(tabs, "TypeBtn" + std::to_string(i), {-445.f + 130.f * float(i), 3.f, -1.f}, 120.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 120, 50);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType0_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-230.f, -60.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 520.f;
    area->height = 440.f;
    eng::Object* list = Layouts::Node(view, "m_List", {0.f, 0.f, 0.f});
    area->setContent(list);

    Layouts::SpriteNode(root, "PartyBack", "Common_PopupBack", {280.f, -25.f, 2.f}, 440, 520);
    Layouts::Node(root, "m_UserIconTr", {110.f, 190.f, -1.f});
    Layouts::Label(root, "m_UserName", {160.f, 205.f, -1.f});
    Layouts::Label(root, "m_RankTitle", {160.f, 170.f, -1.f});
    Layouts::Label(root, "m_PartyPower", {290.f, 170.f, -1.f});
    // Two icons to a line: number 3 stands at 400 + 40 = 440 and 205 - 35 = 170. They start
    // hidden.
    for (int32_t i = 0; i < ThreeBattle_SetParty::kCombieIcons; ++i) {
        eng::Object* icon = Layouts::SpriteNode(root, "CombieIcon" + std::to_string(i), "CombieIcon_0",
                                                {400.f + 40.f * float(i % 2), 205.f - 35.f * float(i / 2), -1.f}, 34, 34);
        icon->SetActive(false);
    }
    // The anchors stand at 160, 280, 400 and so on. The effect is a child of its anchor and stays
    // hidden until a hero takes the slot.
    for (int32_t i = 0; i < ThreeBattle_SetParty::kPartySize; ++i) {
        eng::Object* anchor = Layouts::Node(root, "unitPos" + std::to_string(i), {160.f + 120.f * float(i), -110.f, -50.f});
        eng::Object* effect = Layouts::SpriteNode(anchor, "m_Effect", "Common_Select", {0.f, 40.f, 5.f}, 120, 40);
        effect->SetActive(false);
    }
    eng::Object* price = Layouts::Node(root, "m_wtbellObj", {200.f, -205.f, -1.f});
    Layouts::SpriteNode(price, "Icon", "CommonIcon_WtBell", {0.f, 0.f, 0.f}, 30, 30);
    Layouts::Label(root, "m_Wtbell", {110.f, -190.f, -1.f});
    Layouts::Button(root, "m_BtnRule", {460.f, 205.f, -1.f}, 60.f, 40.f, "Common_Info");
    Layouts::Button(root, "m_BtnInvite", {170.f, -260.f, -1.f}, 200.f, 56.f, "ButtonText_Invite");
    Layouts::Button(root, "m_BtnStart", {390.f, -260.f, -1.f}, 200.f, 56.f, "ButtonText_Start");
    eng::Object* friendRoom = Layouts::Node(root, "FriendMatchObj", {280.f, -225.f, -1.f});
    Layouts::Label(friendRoom, "ChoiceText", {-170.f, 10.f, 0.f});
    Layouts::Label(friendRoom, "TimerText", {-170.f, -25.f, 0.f});
    // Hidden until set_FriendMode(true), which hides the start and invite buttons in exchange.
    friendRoom->SetActive(false);
    root->AddComponent<ThreeBattle_SetParty>();
    return root;
}

eng::Object* BuildMatch() {
    eng::Object* root = eng::Object::Create("ThreeBattle_GameEnter");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 5.f}, 1100, 600);
    Layouts::Caption(root, "m_UserName", {-300.f, 240.f, -1.f});
    Layouts::Caption(root, "m_PartyPower", {-300.f, 200.f, -1.f});
    Layouts::Caption(root, "m_RivalName", {300.f, 240.f, -1.f});
    Layouts::Caption(root, "m_RivalPartyPower", {300.f, 200.f, -1.f});
    Layouts::SpriteNode(root, "Versus", "Common_Vs", {0.f, 40.f, -1.f}, 90, 90);
    Layouts::Caption(root, "m_countText", {0.f, -60.f, -1.f})->SetActive(false);
    // The two sides mirror each other: the player's anchors at -420, -300 and -180, the rival's at
    // 180, 300 and 420.
    for (int32_t i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const float x = (side == 0 ? -420.f : 180.f) + 120.f * float(i);
            eng::Object* anchor = Layouts::Node(root, std::string(side == 0 ? "m_aPartyTr" : "m_aRivalPartyTr") + std::to_string(i),
                                                {x, -160.f, -50.f});
            Layouts::SpriteNode(anchor, "Effect", "Common_Select", {0.f, 40.f, 5.f}, 110, 40)->SetActive(false);
        }
    }
    root->AddComponent<ThreeBattle_GameEnter>();
    return root;
}

eng::Object* BuildOverTime() {
    eng::Object* root = eng::Object::Create("ThreeBattleOverTimePop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 480, 160);
    Layouts::Caption(root, "infoText", {0.f, 0.f, -1.f});
    root->AddComponent<ThreeBattleOverTimePop>();
    return root;
}

}  // namespace

void RegisterThreeBattleLayouts() {
    Layouts::Register(ThreeBattle_SetParty::kLayout, &BuildParty);
    Layouts::Register(ThreeBattle_GameEnter::kLayout, &BuildMatch);
    // The notice is a popup, so its path comes from PopUpManager and not from a kLayout constant
    // as with the two screens.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ThreeBattleOverTimePop), &BuildOverTime);
}

namespace {
// Its initializer adds the three layouts during static initialization; the value itself is not
// used.
const bool kLayoutsAdded = AddScreenLayouts("realtime/ThreeBattleScreens", &RegisterThreeBattleLayouts);
}  // namespace
