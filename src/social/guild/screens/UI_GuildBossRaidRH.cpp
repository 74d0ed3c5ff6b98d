/*
 * Runs the guild boss raid lobby, which has two faces: the damage ranking and the start button
 * inside the raid window, the boss list and the Jin upgrade panel outside it. BringIn binds the
 * parts and asks the server once; the reply fills GuildManager's raid data, which this screen then
 * shares by pointer, and init builds the first view. From then on Update watches the clock and
 * refresh_UI redraws whichever face m_bGuildRaidTime selects. The boss buttons send a new target
 * stage, and their replies write it into the shared data before redrawing. BuildLobby at the end
 * makes the node tree whose names bindParts looks up.
 */
#include "social/guild/screens/UI_GuildBossRaidRH.h"

#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/heroes/UnitIconCompare.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRaidRecords.h"
#include "social/guild/screens/GuildRaidPanels.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

const std::string& Guild(int index) { return TextData::GuildUIText.get(index); }

// Only x and z are used: make_ListUI works out y for each row.
constexpr eng::Vector3 kListPos{0.f, 0.f, 0.f};

}  // namespace

void UI_GuildBossRaidRH::trace(const std::string& line) const { GuildRaidTrace("guild raid: " + line); }

// Looks the parts up by path from the screen's root. The paths repeat the node names and nesting
// given in BuildLobby, so renaming or moving a node there means changing it here too. The flag
// keeps a second BringIn from looking up and binding everything again.
void UI_GuildBossRaidRH::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BattleTimeObj = ui::Part(r, "m_BattleTimeObj");
    m_WaitTimeObj = ui::Part(r, "m_WaitTimeObj");
    m_GuildBattlePointObj = ui::Part(r, "m_GuildBattlePointObj");
    m_GuildBattlePoint = ui::Part<tk::TextMesh>(r, "m_GuildBattlePointObj/m_GuildBattlePoint");
    m_SelectBossInfoText = ui::Part<tk::TextMesh>(r, "m_SelectBossInfoText");
    m_OpenWaitText = ui::Part<tk::TextMesh>(r, "m_WaitTimeObj/m_OpenWaitText");
    m_OpenWaitTimeText = ui::Part<tk::TextMesh>(r, "m_WaitTimeObj/m_OpenWaitTimeText");
    m_BattleLeftTimeText = ui::Part<tk::TextMesh>(r, "m_BattleTimeObj/m_BattleLeftTimeText");
    m_EnterTextObj = ui::Part(r, "m_BattleTimeObj/m_EnterTextObj");
    m_RaidRewardWaitText = ui::Part<tk::TextMesh>(r, "m_BattleTimeObj/m_RaidRewardWaitText");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_ScrollTr = ui::Part(r, "m_ScrollArea/m_ScrollTr");
    m_TitleTextSp = ui::Part<tk::Sprite>(r, "m_TitleTextSp");
    m_WeekRewardBtn = ui::Part<tk::TouchItem>(r, "m_WeekRewardBtn");
    m_YesterDayRankBtn = ui::Part<tk::TouchItem>(r, "m_YesterDayRankBtn");
    m_RewardBtn = ui::Part<tk::TouchItem>(r, "m_RewardBtn");
    m_BossRaidInfoBtn = ui::Part<tk::TouchItem>(r, "m_BossRaidInfoBtn");
    m_StartBtn = ui::Part<tk::TouchItem>(r, "m_BattleTimeObj/m_StartBtn");
    m_SelectBossInfoWindow = ui::Part<SelectBossInfoWindow>(r, "m_SelectBossInfoWindow");
    m_BossRaidEnterInfoWindow = ui::Part<BossRaidEnterInfoWindow>(r, "m_BattleTimeObj/m_BossRaidEnterInfoWindow");
    m_BossRaidUpgradeWindow = ui::Part<BossRaidUpgradeWindow>(r, "m_WaitTimeObj/m_BossRaidUpgradeWindow");
    ui::Bind(m_YesterDayRankBtn, this, &UI_GuildBossRaidRH::YesterDayRankBtn);
    ui::Bind(m_RewardBtn, this, &UI_GuildBossRaidRH::RewardBtn);
    ui::Bind(m_BossRaidInfoBtn, this, &UI_GuildBossRaidRH::BossRaidInfoBtn);
    ui::Bind(m_StartBtn, this, &UI_GuildBossRaidRH::StartBtn);
    ui::Bind(m_WeekRewardBtn, this, &UI_GuildBossRaidRH::WeekRewardBtn);
}

// These accessors may return null, so a caller tests the result before using it.
SelectBossInfoWindow* UI_GuildBossRaidRH::bossPanel() const { return m_SelectBossInfoWindow.get(); }
BossRaidUpgradeWindow* UI_GuildBossRaidRH::upgradePanel() const { return m_BossRaidUpgradeWindow.get(); }
BossRaidEnterInfoWindow* UI_GuildBossRaidRH::enterPanel() const { return m_BossRaidEnterInfoWindow.get(); }
tk::ScrollArea* UI_GuildBossRaidRH::scrollArea() const { return m_ScrollArea.get(); }

// ---------------------------------------------------------------- lifecycle

void UI_GuildBossRaidRH::BringIn() {
    UIBase::BringIn();
    // Has to come before the request, because the reply's handler writes into the bound parts.
    bindParts();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    // The raid data is asked for once per screen instance. Coming back to the screen keeps the
    // data already held, and the clock check in Update moves it on from there.
    if (m_bAsked) return;
    m_bAsked = true;
    NetManager::instance().SendGetGuildRaidInfo(ui::Reply(this, &UI_GuildBossRaidRH::reciveGuildRaidData));
}

void UI_GuildBossRaidRH::reciveGuildRaidData(const JsonValue& data) {
    // Set even when no raid data results, which is why Update tests the pointer as well as this
    // flag.
    m_bInit = true;
    GuildManager& guild = GuildManager::instance();
    guild.set_GuildRaidData(data);
    // Shares the manager's object: a target stage or window time changed through this pointer is
    // changed for GuildManager too.
    m_GuildRaidData = guild.guildRaidData;
    if (!m_GuildRaidData) return;
    init();
    if (SelectBossInfoWindow* panel = bossPanel()) panel->init();
    update_LeftTime();
}

// Needs m_GuildRaidData and the player's own guild to be present, as both are dereferenced without
// a test; the reply handler calls it only once the raid data is known.
void UI_GuildBossRaidRH::init() {
    const GuildData& guild = *GuildManager::instance().myGuildData;
    ui::SetText(m_GuildBattlePoint, TextData::FormatText(TextDataShared::StatInfoText[20], Guild(13), guild.totalBattlePoint));
    ui::SetLabel(m_SelectBossInfoText, Guild(28));
    ui::SetText(m_OpenWaitText, Guild(31));
    // The flag must be fresh before the next calls, since make_ListUI picks the list by it and
    // panelRow the stage. The refresh_UI at the end then normally finds it unchanged and does not
    // lay the list out a second time.
    m_bGuildRaidTime = m_GuildRaidData->check_GuildRaidTime();
    make_ListUI();
    const GuildRaidTableData* row = panelRow();
    if (SelectBossInfoWindow* panel = bossPanel()) {
        panel->init();
        panel->set_Boss(m_GuildRaidData, row);
    }
    if (BossRaidUpgradeWindow* upgrade = upgradePanel()) {
        upgrade->init(ui::Reply(this, &UI_GuildBossRaidRH::BossUpgradeEventDel));
        upgrade->set_Boss(m_GuildRaidData, row);
    }
    refresh_UI();
}

// Inside the window the panels show the boss that is open; outside it, the one chosen for the next
// opening. The choice follows m_bGuildRaidTime and not the clock, so the flag has to be updated
// first. The raid data must not be null.
const GuildRaidTableData* UI_GuildBossRaidRH::panelRow() const {
    const int32_t stage = m_bGuildRaidTime ? m_GuildRaidData->OpenStgIdx : m_GuildRaidData->SetStgIdx;
    return guildraid::RaidRow(stage, "UI_GuildBossRaidRH");
}

// Redraws everything that depends on the window or the target stage. It takes the time flag anew
// from the clock, so callers change the raid data first and leave the flag alone.
void UI_GuildBossRaidRH::refresh_UI() {
    if (!m_GuildRaidData) return;
    // Kept to notice a flip of the window. If a caller set m_bGuildRaidTime itself, before and
    // after would be equal and the old list would stay on screen.
    const bool before = m_bGuildRaidTime;
    m_bGuildRaidTime = m_GuildRaidData->check_GuildRaidTime();
    ui::Show(m_BattleTimeObj, m_bGuildRaidTime);
    ui::Show(m_WaitTimeObj, !m_bGuildRaidTime);
    const GuildRaidTableData* row = panelRow();
    if (SelectBossInfoWindow* panel = bossPanel()) panel->set_Boss(m_GuildRaidData, row);
    if (BossRaidUpgradeWindow* upgrade = upgradePanel()) upgrade->set_Boss(m_GuildRaidData, row);
    if (BossRaidEnterInfoWindow* enter = enterPanel()) enter->set_EnterCount(m_GuildRaidData->RaidEnterMemCnt);
    // Only a flip switches lists, so an ordinary refresh, such as after a change of target, keeps
    // the player's scroll position.
    if (before != m_bGuildRaidTime) make_ListUI();
    // Gives ImageText_226 inside the window and ImageText_125 outside it.
    ui::SetSprite(m_TitleTextSp, StringFormat("ImageText_{0}", m_bGuildRaidTime ? 226 : 125));
    ui::Show(m_SelectBossInfoText, !m_bGuildRaidTime);
    ui::Show(m_GuildBattlePointObj, !m_bGuildRaidTime);
    if (m_bGuildRaidTime) {
        // Passes the answer on either way, so this is also where the start button comes back on
        // when a new window opens without a reward wait.
        showRewardWait(m_GuildRaidData->check_GuildRaidWaitRewardTime());
    } else {
        for (const auto& ref : m_BossList)
            if (BossRaidSelectListItemRH* item = ref.get()) item->refresh_Item();
    }
    if (BossRaidEnterInfoWindow* enter = enterPanel()) enter->init(m_GuildRaidData->RaidEnterMemCnt);
    trace(std::string(m_bGuildRaidTime ? "inside the window" : "outside the window") + ", open " +
          std::to_string(m_GuildRaidData->OpenStgIdx) + ", target " + std::to_string(m_GuildRaidData->SetStgIdx) + ", entrants " +
          std::to_string(m_GuildRaidData->RaidEnterMemCnt));
}

// The hint and the wait text sit at the same place in the layout, so exactly one of them is shown.
// While the reward is awaited the window still counts as open, but no battle can be started.
void UI_GuildBossRaidRH::showRewardWait(bool waiting) {
    ui::Show(m_EnterTextObj, !waiting);
    ui::Show(m_RaidRewardWaitText, waiting);
    if (waiting) ui::SetText(m_RaidRewardWaitText, Guild(93));
    if (tk::TouchItem* start = m_StartBtn.get()) start->setEnabled(!waiting);
}

// Shows the list of the current face and hides the other. Each list is instantiated the first time
// its face is shown and reused later; hidden rows are kept, not destroyed. It runs from init and
// when the window flips.
void UI_GuildBossRaidRH::make_ListUI() {
    const TableDataManager& tables = TableDataManager::instance();
    auto place = [this](eng::Object* o, float y) {
        // Parents the row first, because the scale and position set next are relative to the
        // parent. Without a scroll content node the row hangs on the screen's root.
        o->SetParent(m_ScrollTr.get() ? m_ScrollTr.get() : object(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({kListPos.x, y, kListPos.z});
    };
    float content = 0.f;
    if (m_bGuildRaidTime) {
        for (const auto& ref : m_BossList) ui::Show(ref, false);
        if (!m_bDmgListMade) {
            m_bDmgListMade = true;
            for (const GuildRaidRankData& rank : m_GuildRaidData->RaidDmgRankList) {
                eng::Object* o = tk::Layouts::Instantiate(BossRaidDmgListItem::kLayout);
                if (!o) break;
                // The size is read before the row is added, so the first row lies at the start
                // height and the third, with two rows already in the list, two gaps below it.
                place(o, DMGLIST_START_Y - DMGLIST_GAP_Y * float(m_BossDmgList.size()));
                o->setName("DmgRow" + std::to_string(m_BossDmgList.size()));
                BossRaidDmgListItem* item = o->GetComponent<BossRaidDmgListItem>();
                item->set_ListItem(rank.Rank, rank.Damage, rank.UserID);
                m_BossDmgList.emplace_back(item);
            }
        } else {
            for (const auto& ref : m_BossDmgList)
                if (BossRaidDmgListItem* item = ref.get()) {
                    ui::Show(item, true);
                    item->refresh_Item();
                }
        }
        // One gap for each row made plus a margin of 10, so an empty ranking still gives a height
        // of 10.
        content = float(m_BossDmgList.size()) * DMGLIST_GAP_Y + 10.f;
    } else {
        for (const auto& ref : m_BossDmgList) ui::Show(ref, false);
        if (!m_bBossListMade) {
            m_bBossListMade = true;
            for (const auto& [key, row] : tables.Dic_GuildRaidTableData) {
                // Only stages that pass the normal world test and have a stage row are listed.
                // Position and name come from the number of rows already made, not from the place
                // in the table, so a skipped entry leaves no hole.
                if (!guildraid::IsNormalRaidWorld(row.StgIDX)) continue;
                if (!guildraid::StageRow(row.StgIDX, "UI_GuildBossRaidRH")) continue;
                eng::Object* o = tk::Layouts::Instantiate(BossRaidSelectListItemRH::kLayout);
                if (!o) break;
                place(o, BOSSLIST_START_Y - BOSSLIST_GAP_Y * float(m_BossList.size()));
                o->setName("BossRow" + std::to_string(m_BossList.size()));
                BossRaidSelectListItemRH* item = o->GetComponent<BossRaidSelectListItemRH>();
                item->init(ui::Reply(this, &UI_GuildBossRaidRH::BossSelectEventDel));
                // The address is that of the row in the table, as the loop binds by reference.
                // Binding by value would hand over the address of a local that ends with the
                // iteration.
                item->set_Boss(m_GuildRaidData, &row);
                m_BossList.emplace_back(item);
            }
        } else {
            for (const auto& ref : m_BossList)
                if (BossRaidSelectListItemRH* item = ref.get()) {
                    ui::Show(item, true);
                    item->refresh_Item();
                }
        }
        content = float(m_BossList.size()) * BOSSLIST_GAP_Y + 10.f;
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        area->contentHeight = content;
        // A newly shown list starts from scroll 0, because an offset left by the other list could
        // lie beyond this one's height.
        area->SetScroll(0.f);
    }
}

// Compares the clock with the face on screen once per check interval. While they agree only the
// countdown is redrawn; when they differ the raid data is moved to the next phase before the
// redraw.
void UI_GuildBossRaidRH::Update() {
    if (!m_bInit || !m_GuildRaidData) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    if (m_fRunTime < m_fCheckTime) return;
    // Subtracts the interval rather than zeroing, so the overshoot counts towards the next check.
    // With an interval of 1, a run time of 1.3 would leave 0.3. After a long frame the surplus is
    // worked off at one check per frame.
    m_fRunTime -= m_fCheckTime;
    if (m_GuildRaidData->check_GuildRaidTime() == m_bGuildRaidTime) {
        update_LeftTime();
        return;
    }
    // The flag still holds the phase that has just ended, so this branch closes a window and the
    // other one opens it.
    if (m_bGuildRaidTime) {
        // The reward wait is over: the next window is tomorrow's.
        m_GuildRaidData->raidStartTime = m_GuildRaidData->raidStartTime.AddHours(24);
        // Start and end move together by a day, which keeps the length of the window and gives
        // update_LeftTime the next opening to count towards.
        m_GuildRaidData->raidEndTime = m_GuildRaidData->raidEndTime.AddHours(24);
    } else {
        // The window has opened on the chosen boss, with nothing dealt yet.
        m_GuildRaidData->set_OpenStageIndex(m_GuildRaidData->SetStgIdx);
        m_GuildRaidData->reset_DmgList();
    }
    refresh_UI();
}

// Counts down to the end of the window while it is open and to its start otherwise, writing into
// the text that belongs to that face.
void UI_GuildBossRaidRH::update_LeftTime() {
    if (!m_GuildRaidData) return;
    const eng::DateTime target = m_bGuildRaidTime ? m_GuildRaidData->raidEndTime : m_GuildRaidData->raidStartTime;
    const eng::TimeSpan span = target - TimeManager::GameNow();
    // Whole hours, with the rest cut off: 90 minutes left gives 1.
    m_nTotalHour = int32_t(span.ticks() / eng::TimeSpan::TicksPerHour);
    const std::string text = guildraid::LeftTimeText(span);
    ui::SetText(m_bGuildRaidTime ? m_BattleLeftTimeText : m_OpenWaitTimeText, text);
    // The visible hint serves as a latch. Once the reward wait begins, showRewardWait hides the
    // hint, so the later checks stop here and do not set the texts again. This line only turns the
    // wait on; refresh_UI can turn it off.
    if (m_bGuildRaidTime && ui::Shown(m_EnterTextObj) && m_GuildRaidData->check_GuildRaidWaitRewardTime()) showRewardWait(true);
}

// ---------------------------------------------------------------- around a battle and leaving

void UI_GuildBossRaidRH::Save_UI() {
    UIBase::Save_UI();
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void UI_GuildBossRaidRH::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// The rows are released through the lists, so this has to happen before the lists are cleared. A
// reference may have lost its object, hence the null tests.
void UI_GuildBossRaidRH::Release() {
    for (const auto& ref : m_BossList)
        if (BossRaidSelectListItemRH* item = ref.get()) item->Release();
    for (const auto& ref : m_BossDmgList)
        if (BossRaidDmgListItem* item = ref.get()) item->Release();
    m_BossList.clear();
    m_BossDmgList.clear();
    if (SelectBossInfoWindow* panel = bossPanel()) panel->Release();
    if (BossRaidUpgradeWindow* upgrade = upgradePanel()) upgrade->Release();
}

// ---------------------------------------------------------------- buttons

void UI_GuildBossRaidRH::StartBtn() {
    if (!m_GuildRaidData) return;
    const int32_t stage = m_GuildRaidData->OpenStgIdx;
    // Both table rows are checked before anything global is touched, so an unknown stage leaves
    // the selection and the screens as they were.
    if (!guildraid::StageRow(stage, "UI_GuildBossRaidRH") || !guildraid::RaidRow(stage, "UI_GuildBossRaidRH")) return;
    GameData::SelRequestData.reset();
    // The selected stage is set before the entry screen is added, so that it is already in place
    // when that screen opens.
    GameData::SelectStage = StageData(stage);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::UI_BossRaidEnter);
}

void UI_GuildBossRaidRH::YesterDayRankBtn() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::GuildBossRaidYesterday);
}

// Unlike the start and yesterday buttons, this one and the two below add their screen without
// dismissing the current one.
void UI_GuildBossRaidRH::RewardBtn() { UIManager::instance().addUIMenu(UI_InfoType::GuildBossRewardInfo); }

void UI_GuildBossRaidRH::WeekRewardBtn() { UIManager::instance().addUIMenu(UI_InfoType::GuildBossWeekRankInfo); }

void UI_GuildBossRaidRH::BossRaidInfoBtn() { UIManager::instance().addUIMenu(UI_InfoType::GuildBossRaidRule); }

// Sends the tapped boss as the guild's new target. It goes through only for a row in the Change
// state, with no target request pending, with both table rows present and for a guild leader or
// sub-leader; only the lack of rank is told to the player.
void UI_GuildBossRaidRH::BossSelectEventDel(BossRaidSelectListItemRH* item) {
    if (!item || !m_GuildRaidData) return;
    if (item->btnState() != BossRaidBtnState::Change) {
        platform::Log::Info("Other State:" + std::to_string(int32_t(item->btnState())));
        return;
    }
    NetManager& net = NetManager::instance();
    // Tested before m_nChangeStageIndex is written, since the reply on its way is compared with
    // that value. The Jin opening tests the same request, so the two cannot be under way together.
    if (net.IsPending(NetRequest::BldAlcSetRaidStg)) return;
    m_nChangeStageIndex = item->stageIndex();
    if (!guildraid::StageRow(m_nChangeStageIndex, "UI_GuildBossRaidRH") || !guildraid::RaidRow(m_nChangeStageIndex, "UI_GuildBossRaidRH"))
        return;
    const GuildData& guild = *GuildManager::instance().myGuildData;
    if (!guild.isLeader() && !guild.isSubLeader()) {
        PopUpManager::instance().addTimePopDialog(Guild(49));
        return;
    }
    // Sends the wanted stage along with the target this client currently knows.
    net.Send_GuildRaidTarget(m_nChangeStageIndex, m_GuildRaidData->SetStgIdx, ui::Reply(this, &UI_GuildBossRaidRH::receive_BldAlcSetRaidStg),
                             ui::Reply(this, &UI_GuildBossRaidRH::receive_ResultCode));
}

void UI_GuildBossRaidRH::receive_ResultCode(const JsonValue&) {
    platform::Log::Info("receive_ResultCode");
    refresh_UI();
}

// Takes over the stage the server names, whether or not it is the one asked for. An unreadable
// reply changes no data and only redraws the screen.
void UI_GuildBossRaidRH::receive_BldAlcSetRaidStg(const JsonValue& data) {
    guildraid::RaidTargetReply reply;
    if (!guildraid::ReadRaidTargetReply(data, reply)) {
        refresh_UI();
        return;
    }
    m_GuildRaidData->SetStgIdx = reply.SetStgIdx;
    m_GuildRaidData->JinUserID = reply.RaidUserID;
    refresh_UI();
    // A different stage means the request did not decide the target. Asked for stage 3 and
    // answered 5, for example, the screen shows 5 and a message follows: text 96 if that is a Jin
    // stage, 97 if not.
    if (reply.SetStgIdx != m_nChangeStageIndex)
        PopUpManager::instance().addTimePopDialog(Guild(guildraid::IsJinStage(reply.SetStgIdx) ? 96 : 97));
}

// First half of opening the Jin boss: works out the Jin stage of the current target, checks that
// the player can pay and asks for confirmation. Nothing is sent or spent until JinOpenPopResult
// runs on Yes.
void UI_GuildBossRaidRH::BossUpgradeEventDel() {
    if (!m_GuildRaidData) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::BldAlcSetRaidStg)) return;
    m_nJinStageIndex = guildraid::JinStageOf(m_GuildRaidData->SetStgIdx);
    const StageTableData* stage = guildraid::StageRow(m_nJinStageIndex, "UI_GuildBossRaidRH");
    const GuildRaidTableData* row = guildraid::RaidRow(m_nJinStageIndex, "UI_GuildBossRaidRH");
    // The stage row supplies the price and the raid row the boss unit, so both are needed. A
    // missing unit row is tolerated: the dialog then shows an empty name.
    if (!stage || !row) return;
    const int32_t price = stage->needPoint();
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, price)) return;
    const UnitTableData* boss = TableDataManager::instance().get_UnitTable(row->BossMonIdx);
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::FormatText(Guild(95), price, boss ? boss->name : std::string()),
                  ui::Reply(this, [](UI_GuildBossRaidRH& s, PopResult result, const PopupParam&) {
                      if (result == PopResult::Yes) s.JinOpenPopResult();
                  })));
}

void UI_GuildBossRaidRH::JinOpenPopResult() {
    NetManager& net = NetManager::instance();
    // Tested again because the dialog may have stayed open for a while, and another target request
    // may have begun since.
    if (!m_GuildRaidData || net.IsPending(NetRequest::BldAlcSetRaidStg)) return;
    net.Send_GuildRaidTarget(m_nJinStageIndex, m_GuildRaidData->SetStgIdx, ui::Reply(this, &UI_GuildBossRaidRH::receive_BldAlcSetRaidStgJin),
                             nullptr);
}

// Second half of the Jin opening. Stage and user are taken from the reply just as for a normal
// change, and both outcomes end in the same redraw.
void UI_GuildBossRaidRH::receive_BldAlcSetRaidStgJin(const JsonValue& data) {
    guildraid::RaidTargetReply reply;
    if (!guildraid::ReadRaidTargetReply(data, reply)) {
        refresh_UI();
        return;
    }
    // The server's total stands: nothing is subtracted here.
    if (reply.hasItem) UserMain::instance().updateSeverPoint(MoneyType(reply.ItTp), reply.ItNum);
    m_GuildRaidData->SetStgIdx = reply.SetStgIdx;
    m_GuildRaidData->JinUserID = reply.RaidUserID;
    // Effect, sound and trace are for the stage this player asked for; any other stage brings the
    // same messages as a normal change.
    if (reply.SetStgIdx == m_nJinStageIndex) {
        if (SelectBossInfoWindow* panel = bossPanel())
            EffectManager::instance().addUIOneShotEffect("UI_Jin_Boss", panel->m_EffectTr.get(), eng::Vector3::zero());
        SoundManager::instance().PlaySound(SoundIndex::successSound);
        trace("the Jin boss " + std::to_string(reply.SetStgIdx) + " is opened");
    } else {
        PopUpManager::instance().addTimePopDialog(Guild(guildraid::IsJinStage(reply.SetStgIdx) ? 96 : 97));
    }
    refresh_UI();
}

// ---------------------------------------------------------------- layout

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at) { return Layouts::Caption(parent, name, at); }

// The list on the left, the boss panel above the face's own panel on the right, the buttons along
// the bottom; all below the top bar (the screen is drawn a quarter larger than the view: its edges
// lie at 512 and 320 from the centre, the top bar's lower edge at 240).
eng::Object* BuildLobby() {
    eng::Object* root = eng::Object::Create("UI_GuildBossRaid");
    Layouts::SpriteNode(root, "Back", "GuildRaid_Back", {0.f, -40.f, 5.f}, 1000, 540);
    Layouts::SpriteNode(root, "m_TitleTextSp", "ImageText_125", {-250.f, 210.f, -1.f}, 220, 40);
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {-250.f, -30.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 460.f;
    area->height = 400.f;
    // The rows are parented to this content node by make_ListUI, which also sets the content
    // height.
    area->setContent(Layouts::Node(scroll, "m_ScrollTr", {0.f, 0.f, 0.f}));
    // The component is added here because bindParts finds the panel by its type as well as by its
    // path; the same goes for the other two panels below.
    BuildSelectBossInfoWindow(root, {250.f, 70.f, -1.f})->AddComponent<SelectBossInfoWindow>();
    eng::Object* point = Layouts::Node(root, "m_GuildBattlePointObj", {-50.f, 210.f, -1.f});
    Text(point, "m_GuildBattlePoint", {0.f, 0.f, 0.f});
    WrappingLabel(root, "m_SelectBossInfoText", {250.f, 210.f, -1.f}, 420, true);
    // Inside the window.
    eng::Object* battle = Layouts::Node(root, "m_BattleTimeObj");
    BuildBossRaidEnterInfoWindow(battle, {250.f, -115.f, -1.f})->AddComponent<BossRaidEnterInfoWindow>();
    Text(battle, "m_BattleLeftTimeText", {120.f, -220.f, -1.f});
    eng::Object* hint = Layouts::Node(battle, "m_EnterTextObj", {120.f, -250.f, -1.f});
    Layouts::SpriteNode(hint, "Icon", "ImageText_227", {0.f, 0.f, 0.f}, 160, 30);
    // Starts hidden, as it shares its place with the hint above; showRewardWait swaps the two.
    Text(battle, "m_RaidRewardWaitText", {120.f, -250.f, -1.f})->SetActive(false);
    Layouts::Button(battle, "m_StartBtn", {380.f, -250.f, -1.f}, 200.f, 70.f, "ButtonText_Play");
    // Outside it.
    eng::Object* wait = Layouts::Node(root, "m_WaitTimeObj");
    BuildBossRaidUpgradeWindow(wait, {250.f, -115.f, -1.f})->AddComponent<BossRaidUpgradeWindow>();
    Text(wait, "m_OpenWaitText", {250.f, -215.f, -1.f});
    Text(wait, "m_OpenWaitTimeText", {250.f, -250.f, -1.f});
    // Only one face may be visible at a time. This one stays hidden until refresh_UI chooses by
    // the clock after the server's reply.
    wait->SetActive(false);
    Layouts::Button(root, "m_BossRaidInfoBtn", {-440.f, -285.f, -1.f}, 110.f, 60.f, "ButtonText_Rule");
    Layouts::Button(root, "m_RewardBtn", {-320.f, -285.f, -1.f}, 110.f, 60.f, "ButtonText_Reward");
    Layouts::Button(root, "m_YesterDayRankBtn", {-200.f, -285.f, -1.f}, 110.f, 60.f, "ButtonText_Yesterday");
    Layouts::Button(root, "m_WeekRewardBtn", {-80.f, -285.f, -1.f}, 110.f, 60.f, "ButtonText_Week");
    root->AddComponent<UI_GuildBossRaidRH>();
    return root;
}

}  // namespace

void RegisterGuildBossRaidLayouts() { Layouts::Register(UI_GuildBossRaidRH::kLayout, &BuildLobby); }

namespace {
// Initialising this constant is what hands the register function over, so no other code here has
// to call it.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_GuildBossRaidRH", &RegisterGuildBossRaidLayouts);
}  // namespace
