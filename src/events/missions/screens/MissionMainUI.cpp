/*
 * Runs the mission screen with its tabs, its pooled mission rows and the bonus gauge beside them,
 * and also the popup that lists the special missions. MissionTypeChange is the central redraw: it
 * refills the rows from MissionManager, lays them out and finishes with updateSpDungeonGauge.
 * BringIn, Load_UI, tab presses and server replies all lead to it. Claims go out through
 * NetManager; a refused one reloads the event data and redraws. Most state lives in
 * MissionManager, and m_nSelectMenuIndex ties rows, gauge and claim button to the same tab. The
 * layouts at the end must keep the node paths that the BindParts methods look up.
 */
#include "events/missions/screens/MissionMainUI.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

std::string Format(int index) { return TextDataShared::StatInfoText[size_t(index)]; }

std::string ButtonSprite(int index) { return StringFormat("ButtonText_{0}", index); }

// Decides whether a row that is not yet cleared keeps its button: for these types TouchCmdBtn
// passes the press on to moveTermMissionUI, while other types have nothing to offer before they
// are cleared.
bool IsPeriodMission(const MissionData& m) {
    const MissionType type = MissionIndex::typeOf(m.idx());
    return type == MissionType::Daily || type == MissionType::Week || type == MissionType::Month;
}

int TodayOfMonth() { return TimeManager::GameNow().day(); }

// A reply without a ResultCode counts as accepted, because code starts at 0 and any other value
// means refused.
bool RefusedReply(const JsonValue& reply) {
    int32_t code = 0;
    if (const JsonValue* v = JsonDecode::member(reply, "ResultCode")) JsonDecode::TryToInt(*v, code);
    return code != 0;
}

}  // namespace

// ================================================================ MissionListItem

void MissionListItem::BindParts() {
    // Start and FillCommon both call this, so whichever comes first does the lookups and the flag
    // turns later calls into no-ops. Parts must therefore exist before the first call, as they are
    // not looked up again.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    ItemIconTrans = ui::Part(r, "ItemIconTrans");
    missionLabel = ui::Part<tk::TextMesh>(r, "MissionLabel");
    missionProcessText = ui::Part<tk::TextMesh>(r, "MissionProcessText");
    missionBack = ui::Part(r, "MissionBack");
    btn_command = ui::Part<tk::TouchItem>(r, "BtnCommand");
    btn_sprite = ui::Part<tk::Sprite>(r, "BtnCommand/Label");
    completeObj = ui::Part(r, "CompleteObj");
    rewardExpObj = ui::Part(r, "RewardExpObj");
    rewardExpTitle = ui::Part<tk::TextMesh>(r, "RewardExpObj/RewardExpTitle");
    rewardExpText = ui::Part<tk::TextMesh>(r, "RewardExpObj/RewardExpText");
}

// The press handler is added here and not in set_Mission, because a row is refilled many times.
// TouchCmdBtn reads m_pData at the moment of the press, so a reused row needs no new handler.
void MissionListItem::Start() {
    BindParts();
    if (tk::TouchItem* button = btn_command.get()) {
        button->AddPress(ui::Reply(this, &MissionListItem::TouchCmdBtn));
    }
    ui::SetText(rewardExpTitle, TextData::StageUIText.get(22));
}

// The part shared by ordinary and special rows. The icon is made on the first fill and reused when
// the row later shows another mission; after Release has dropped it, the next fill makes a new
// one.
void MissionListItem::FillCommon(const MissionData& mission) {
    BindParts();
    m_pData = mission;
    const MissionTableData* table = mission.table();
    if (!m_pRewardItemIcon) m_pRewardItemIcon = UIManager::instance().MakeItemIconObj(ItemIconTrans.get(), {0.f, 0.f, 0.f});
    if (Item_IconObj* icon = m_pRewardItemIcon.get()) {
        icon->transform().setLocalScale(eng::Vector3::one());
        if (table) {
            icon->set_IconData(table->moneyType(), table->rewardIdx());
            icon->set_HaveNum(mission.rewardAmount());
        }
        icon->ShowRewardImg(true);
    }
    const std::string* text = table ? table->missionText() : nullptr;
    ui::SetText(missionLabel, text ? *text : std::string());
    const bool progress = table && table->uiShow();
    ui::Show(missionProcessText, progress);
    // The count is capped at the goal, so 7 done out of 5 is shown with 5 and 5.
    if (progress)
        ui::SetText(missionProcessText,
                    StringFormat(Format(11), std::min(mission.Count(), table->GlCount()), table->GlCount()));
}

// Fills a row that can be pressed. A Clear mission gets the claim sprite, the mark and the line
// effect; an uncleared daily, weekly or monthly one keeps its button with the other sprite; the
// rest lose the button. Since rows are reused, each of these parts is set both ways and not just
// switched on.
void MissionListItem::set_Mission(const MissionData& mission, listItemClickDel del) {
    m_comDel = std::move(del);
    FillCommon(mission);
    const MissionTableData* table = mission.table();
    const bool exp = table && table->getExp > 0;
    ui::Show(rewardExpObj, exp);
    if (exp) ui::SetText(rewardExpText, StringFormat(Format(6), table->getExp));
    const bool clear = mission.sta() == MissionSta::Clear;
    ui::Show(completeObj, clear);
    ui::SetSprite(btn_sprite, ButtonSprite(clear ? 50 : 96));
    ui::Show(btn_command, clear || IsPeriodMission(mission));
    if (clear) {
        // The row is refilled on each redraw, so without this check a mission that stays Clear
        // would gain another effect each time.
        if (!m_CompleteEffect.get())
            m_CompleteEffect = EffectManager::instance().addUIOneShotEffect("UI_Line_1", object(), kEffectPos);
    } else if (eng::Object* effect = m_CompleteEffect.get()) {
        eng::Object::Destroy(effect);
        // Resetting the reference lets the row create a fresh effect when it next shows a Clear
        // mission.
        m_CompleteEffect = {};
    }
}

// Fills a display-only row for the special mission popup: no delegate and no button. The mark
// stands for Complete here, whereas set_Mission shows it for Clear, the state that can still be
// claimed.
void MissionListItem::set_spMission(const MissionData& mission) {
    m_comDel = nullptr;
    FillCommon(mission);
    ui::Show(rewardExpObj, false);
    ui::Show(btn_command, false);
    ui::Show(completeObj, mission.sta() == MissionSta::Complete);
}

void MissionListItem::TouchCmdBtn() {
    if (!m_pData) return;
    if (m_pData->sta() == MissionSta::Clear) {
        // The call goes through a local copy because handling the claim may refill this row, and
        // set_Mission would then replace m_comDel while it is still running.
        if (listItemClickDel del = m_comDel) del(this);
        return;
    }
    // Reached when the mission is not Clear, so a finished daily mission is claimed and does not
    // move the player elsewhere.
    if (IsPeriodMission(*m_pData))
        if (const MissionTableData* table = m_pData->table()) MissionManager::instance().moveTermMissionUI(table->code());
}

// Drops the icon but leaves the row usable, which lets the screen keep its row pool after
// backPopUp.
void MissionListItem::Release() {
    if (m_pRewardItemIcon) {
        m_pRewardItemIcon->Release();
        m_pRewardItemIcon = nullptr;
    }
}

// ================================================================ MonthPayGuideListItem

void MonthPayGuideListItem::BindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_InfoText1 = ui::Part<tk::TextMesh>(r, "InfoText1");
    m_InfoText2 = ui::Part<tk::TextMesh>(r, "InfoText2");
    m_LeftTimeText = ui::Part<tk::TextMesh>(r, "LeftTimeText");
    m_MoveBtn = ui::Part<tk::TouchItem>(r, "MoveBtn");
    ImgReward = ui::Part(r, "ImgReward");
}

// The reward picture stays hidden until refreshData has filled the row, and Release hides it
// again.
void MonthPayGuideListItem::Awake() {
    BindParts();
    ui::Show(ImgReward, false);
}

void MonthPayGuideListItem::Start() {
    BindParts();
    if (tk::TouchItem* button = m_MoveBtn.get()) {
        button->AddPress(ui::Reply(this, &MonthPayGuideListItem::MoveBtn));
    }
}

// An end time that cannot be parsed counts as no pass. The comparison is strict, so a pass that
// ends exactly now is already inactive.
bool MonthPayGuideListItem::PassActive() {
    eng::DateTime end;
    if (!TimeManager::TryParseExact(UserMain::instance().monthPayEndTime(), end)) return false;
    return end > TimeManager::GameNow();
}

void MonthPayGuideListItem::refreshData() {
    BindParts();
    const MissionTableData* pass = TableDataManager::instance().get_MissionTableData(kPassMission);
    // Without a table row for the pass mission the text is built with 0.
    reset_TextSize(TextData::ShopUIText.get(9), StringFormat(TextData::ShopUIText.get(2), pass ? pass->rewardNum() : 0));
    // The remaining time and the shop button exclude each other: a running pass shows its time,
    // otherwise the button is offered.
    const bool active = PassActive();
    ui::Show(m_LeftTimeText, active);
    ui::Show(m_MoveBtn, !active);
    if (active) {
        eng::DateTime end;
        // The result needs no check, since PassActive has just parsed the same text successfully.
        TimeManager::TryParseExact(UserMain::instance().monthPayEndTime(), end);
        ui::SetText(m_LeftTimeText, StringFormat(Format(0), TimeManager::TimeLeftString(end - TimeManager::GameNow()),
                                                 TextData::TimeText.get(4)));
    }
    ui::Show(ImgReward, true);
}

// Puts two texts side by side with a gap of 30 and shrinks both when they would exceed 310. The
// gap does not scale, so the texts themselves have to fit into 280. Widths of 200 and 150 give w =
// 380 and a factor of 280 / 350 = 0.8, so size 25 becomes 20 and the line takes about 160 + 120 +
// 30 = 310.
void MonthPayGuideListItem::reset_TextSize(const std::string& first, const std::string& second) {
    tk::TextMesh* a = m_InfoText1.get();
    tk::TextMesh* b = m_InfoText2.get();
    if (!a || !b) return;
    a->setText(first);
    b->setText(second);
    auto width = [](const tk::TextMesh* t) { return t->bounds().size.x; };
    const float w = width(a) + width(b) + 30.f;
    if (w > 310.f) {
        // The cast rounds down, so the rounding cannot make the texts wider than the computed fit.
        const int size = int(float(a->font().EffectiveSize(a->fontSize())) * 280.f / (w - 30.f));
        a->setFontSize(size);
        b->setFontSize(size);
        a->setText(first);
        b->setText(second);
    }
    a->transform().setLocalPosition({-150.f, 0.f, 0.f});
    // The width of the first text is measured again because the size may have changed above. At a
    // width of 160 the second text starts at -150 + 160 + 30 = 40.
    b->transform().setLocalPosition({-150.f + width(a) + 30.f, 0.f, 0.f});
}

void MonthPayGuideListItem::MoveBtn() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::CashShopUI);
}

void MonthPayGuideListItem::Release() { ui::Show(ImgReward, false); }

// ================================================================ MissionMainUI

void MissionMainUI::BindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    for (int i = 0; i < kTabs; ++i) {
        // The screen layout below builds the same names from the same index; a tab renamed on one
        // side would leave its toggle and alarm unbound.
        const std::string tab = "TabGroup/Tab" + std::to_string(i);
        toggleGroub[size_t(i)] = ui::Part<tk::Toggle>(r, tab);
        m_AlramIcons[size_t(i)] = ui::Part(r, tab + "/Alarm");
    }
    scrollList = ui::Part<tk::ScrollArea>(r, "MissionScroll");
    listTrans = ui::Part(r, "MissionScroll/ListTrans");
    m_SpInfoTitle = ui::Part<tk::Sprite>(r, "SpInfo/SpInfoTitle");
    m_spInfoText = ui::Part<tk::TextMesh>(r, "SpInfo/SpInfoText");
    m_pGaugeObj = ui::Part(r, "SpInfo/GaugeObj");
    m_DungeonGauge = ui::Part<tk::ProgressBar>(r, "SpInfo/GaugeObj/Gauge");
    m_SpGaugeInfoText = ui::Part<tk::TextMesh>(r, "SpInfo/GaugeObj/GaugeText");
    m_daySpInfo = ui::Part(r, "SpInfo/DaySpInfo");
    m_rewardVipPoint = ui::Part<tk::TextMesh>(r, "SpInfo/DaySpInfo/RewardVipPoint");
    m_totalSpInfo = ui::Part(r, "SpInfo/TotalSpInfo");
    m_spRewardIconTrans = ui::Part(r, "SpInfo/TotalSpInfo/SpRewardIconTrans");
    m_spMissionHelpBtn = ui::Part<tk::TouchItem>(r, "SpInfo/TotalSpInfo/SpMissionHelpBtn");
    m_SpRewardButton = ui::Part<tk::TouchItem>(r, "SpInfo/SpRewardButton");
    m_SpRewardBtnText = ui::Part<tk::Sprite>(r, "SpInfo/SpRewardButton/Label");
    m_SpRewardEffect = ui::Part(r, "SpInfo/SpRewardEffect");
    m_SpRewardComIcon = ui::Part(r, "SpInfo/SpRewardComIcon");
}

// Runs each time the screen is shown. Handlers are guarded by m_bSubscribed and the choice of the
// first tab by m_bInit, while the redraw at the end is unconditional and picks up whatever changed
// while the screen was away.
void MissionMainUI::BringIn() {
    UIBase::BringIn();
    // The local variable does not get in the way of the ui:: calls further down, because name
    // lookup before :: ignores variables.
    UIManager& ui = UIManager::instance();
    ui.set_AllUI(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    MissionManager& missions = MissionManager::instance();
    missions.MsnMainUI = eng::Ref<MissionScreen>(this);
    BindParts();
    // Once per screen object: a screen rebuilt after a battle is marked initialised by Load_UI
    // before it is first shown, and its buttons still need their handlers.
    if (!m_bSubscribed) {
        m_bSubscribed = true;
        for (int i = 0; i < kTabs; ++i)
            if (tk::Toggle* toggle = toggleGroub[size_t(i)].get())
                toggle->onChange = ui::Reply(this, [i](MissionMainUI& s, bool on) {
                    // A toggle that is switched off also reports its change; reacting to that
                    // would select the tab being left.
                    if (on) s.TouchTapBtn(i);
                });
        ui::Bind(m_SpRewardButton, this, &MissionMainUI::TouchRewardBtn);
        ui::Bind(m_spMissionHelpBtn, this, &MissionMainUI::TouchSpMissionBtn);
    }
    if (!m_bInit) {
        if (uiInfoType() == UI_InfoType::MissionList_Mission) {
            // The flags have to be current before the loop below reads them. It stops at the first
            // tab that has something to claim: with tabs 1 and 2 flagged the screen opens on 1,
            // and with none flagged the index stays as it was.
            missions.check_MissionAlramState();
            for (int i = 0; i < kTabs; ++i)
                if (missions.isComMissionTypes[size_t(i)]) {
                    m_nSelectMenuIndex = i;
                    break;
                }
        }
        // m_nSelectMenuIndex is settled before the toggles move, so a change reported by setOn
        // reaches TouchTapBtn with the current tab and causes no extra redraw.
        for (int i = 0; i < kTabs; ++i)
            if (tk::Toggle* toggle = toggleGroub[size_t(i)].get()) toggle->setOn(i == m_nSelectMenuIndex);
        if (TutoManager::instance().IsPlay())
            if (tk::Toggle* first = toggleGroub[0].get()) TutoManager::instance().BtnAdd(kTutoFirstTab, first->object());
    }
    MissionTypeChange(m_nSelectMenuIndex);
    m_bInit = true;
}

void MissionMainUI::OnDestroy() {
    MissionManager& missions = MissionManager::instance();
    // Another mission screen may have registered itself in the meantime, and its reference must
    // survive the end of this one.
    if (missions.MsnMainUI.get() == this) missions.MsnMainUI.reset();
}

// Pressing the current tab does nothing, which also keeps the scroll position, since a redraw sets
// it back to 0.
void MissionMainUI::TouchTapBtn(int32_t tab) {
    if (tab != m_nSelectMenuIndex) MissionTypeChange(tab);
}

// Fills one slot of the row pool and adds a row when the pool is too short. Slots must be filled
// in order from 0, because a new row is appended at the end whatever number was asked for.
void MissionMainUI::UpdateMissionListItem(size_t row, const MissionData& mission) {
    if (row >= m_ListItemList.size()) {
        eng::Object* made = tk::Layouts::Instantiate(MissionListItem::kLayout);
        if (!made) return;
        made->SetParent(listTrans.get(), false);
        // A provisional place; PlaceRows moves all rows once the number shown is known.
        made->transform().setLocalPosition({0.f, listStartY - listHei * float(m_ListItemList.size()), 0.f});
        m_ListItemList.push_back(made->GetComponent<MissionListItem>());
    }
    MissionListItem* item = m_ListItemList[row].get();
    if (!item) return;
    item->object()->SetActive(true);
    item->object()->setName("Mission" + std::to_string(mission.idx()));
    item->set_Mission(mission, ui::Reply(this, &MissionMainUI::missionCompleteEventDel));
    // The key is made from the mission's index and not from the slot, so the tutorial finds the
    // right button wherever the mission is listed.
    if (TutoManager::instance().IsPlay())
        if (tk::TouchItem* button = item->btn_command.get())
            TutoManager::instance().BtnAdd(kTutoRowBase + mission.idx(), button->object());
}

// Switches to a tab, or redraws it when it is already selected. A tab outside the valid range
// changes nothing. The index is stored first because PlaceRows and updateSpDungeonGauge read it.
void MissionMainUI::MissionTypeChange(int32_t tab) {
    if (tab < 0 || tab >= kTabs) return;
    BindParts();
    m_nSelectMenuIndex = tab;
    // Tabs 0 to 2 use images 12 to 14 and tab 3 uses 18, the same rule the layout applies to the
    // tab titles.
    ui::SetSprite(m_SpInfoTitle, StringFormat("ImageText_{0}", tab == 3 ? 18 : 12 + tab));
    // Rows left over from a longer tab must not stay visible. After a tab with 9 missions, one
    // with 4 reactivates slots 0 to 3 and the others remain hidden.
    for (const eng::Ref<MissionListItem>& ref : m_ListItemList)
        if (MissionListItem* row = ref.get()) row->object()->SetActive(false);
    MissionManager& missions = MissionManager::instance();
    // Counts the slots used by the daily event missions, so the regular list follows them: after 2
    // event missions, list[0] goes into slot 2.
    size_t k = 0;
    if (tab == 0) {
        // The guide row is made the first time tab 0 is drawn, then kept and merely hidden on the
        // other tabs.
        if (!m_MonthPayGuideItem) {
            if (eng::Object* made = tk::Layouts::Instantiate(MonthPayGuideListItem::kLayout)) {
                made->SetParent(listTrans.get(), false);
                made->transform().setLocalPosition({0.f, listStartY, 0.f});
                m_MonthPayGuideItem = made->GetComponent<MonthPayGuideListItem>();
            }
        }
        if (m_MonthPayGuideItem) m_MonthPayGuideItem->refreshData();
        for (const MissionData& m : missions.m_DailyEventMissionList) UpdateMissionListItem(k++, m);
    }
    // The tab number is used directly as a MissionType value, so the order of the tabs and of that
    // enum must stay in step.
    const std::vector<MissionData>& list = missions.get_MissionList(static_cast<MissionType>(tab));
    for (size_t i = 0; i < list.size(); ++i) UpdateMissionListItem(k + i, list[i]);
    if (m_MonthPayGuideItem) m_MonthPayGuideItem->object()->SetActive(tab == 0);
    PlaceRows(k + list.size());
    // Refreshes the claim flags before the alarm icons are drawn from them.
    missions.check_MissionAlramState();
    for (int i = 0; i < kTabs; ++i) ui::Show(m_AlramIcons[size_t(i)], missions.isComMissionTypes[size_t(i)]);
    updateSpDungeonGauge();
}

// Lays out the whole pool, hidden rows included. On tab 0 the guide row occupies the first place,
// so slot 2 sits three row heights below listStartY there and two on the other tabs. The count is
// stored first because scrollLength depends on it.
void MissionMainUI::PlaceRows(size_t shown) {
    m_nShownRows = shown;
    const float first = m_nSelectMenuIndex == 0 ? 1.f : 0.f;
    for (size_t r = 0; r < m_ListItemList.size(); ++r)
        if (MissionListItem* row = m_ListItemList[r].get())
            row->transform().setLocalPosition({0.f, listStartY - listHei * (float(r) + first), 0.f});
    if (tk::ScrollArea* area = scrollList.get()) {
        area->contentHeight = scrollLength();
        area->SetScroll(0.f);
    }
}

// The guide row counts as one more on tab 0: 5 missions there need 6 row heights, elsewhere 5.
float MissionMainUI::scrollLength() const {
    return listHei * float(m_nShownRows + (m_nSelectMenuIndex == 0 ? 1 : 0));
}

// Goes by the active flag because the pool can hold more rows than the current tab uses.
std::vector<MissionListItem*> MissionMainUI::shownRows() const {
    std::vector<MissionListItem*> out;
    for (const eng::Ref<MissionListItem>& ref : m_ListItemList)
        if (MissionListItem* row = ref.get(); row && row->object()->activeSelf()) out.push_back(row);
    return out;
}

// Draws the area beside the list. Tabs 0 to 2 show the gauge of their own bonus reward, while tab
// 3 shows the current special mission through the same gauge, text and button. Parts used by both
// branches are set in both, so nothing carries over when the tab changes.
void MissionMainUI::updateSpDungeonGauge() {
    MissionManager& missions = MissionManager::instance();
    auto glow = [this](bool on) { ui::Show(m_SpRewardEffect, on); };
    if (m_nSelectMenuIndex < 3) {
        ui::Show(m_daySpInfo, true);
        ui::Show(m_pGaugeObj, true);
        ui::Show(m_totalSpInfo, false);
        // The dungeon types start at 1, so tab 0 asks for type 1. The pointer is kept because
        // TouchRewardBtn decides by it what a press does.
        m_pSelMiSpDungeonData = missions.get_MissionSpDungeonData(static_cast<SpDungeonType>(m_nSelectMenuIndex + 1));
        if (const MissionSpDungeonData* g = m_pSelMiSpDungeonData) {
            ui::SetText(m_SpGaugeInfoText, StringFormat(Format(11), g->m_nNowCnt, g->m_nTotalCnt));
            if (tk::ProgressBar* bar = m_DungeonGauge.get()) bar->setValue(g->SpDungeonGauge());
            const bool enable = g->isEnterEnable();
            const bool full = g->m_nNowCnt >= g->m_nTotalCnt;
            // The button also stays while the gauge is filling, because it then leads to the guide
            // popup. At 3 of 5 and not enabled it shows sprite 89; at 5 of 5 and enabled it shows
            // 51 and glows; at 5 of 5 and not enabled it gives way to the completion icon.
            bool button = enable || !full;
            bool done = !enable && full;
            // The daily gauge's reward is taken once a day.
            if (g->m_DungeonType == SpDungeonType::SpDaily && g->m_nComDay == TodayOfMonth()) {
                button = false;
                done = true;
            }
            ui::Show(m_SpRewardButton, button);
            ui::SetSprite(m_SpRewardBtnText, ButtonSprite(enable ? 51 : 89));
            ui::Show(m_SpRewardComIcon, done);
            // Tied to the button as well, so a daily reward already taken today does not glow even
            // when isEnterEnable still holds.
            glow(button && enable);
        } else {
            glow(false);
        }
        const auto& points = DefineClass::MissionVIPPoint;
        ui::SetText(m_rewardVipPoint, std::to_string(points[size_t(m_nSelectMenuIndex)]));
        ui::SetText(m_spInfoText,
                    StringFormat(TextData::GlovalText.get(55), TextData::GlovalText.get(56 + m_nSelectMenuIndex)));
        // Tab 3 moves this text when there is no special mission, so its place is restored here.
        if (tk::TextMesh* text = m_spInfoText.get()) text->transform().setLocalPosition(m_dayInfoTextPos);
        return;
    }
    const MissionData* s = missions.get_SpecialMission();
    ui::Show(m_totalSpInfo, true);
    ui::Show(m_daySpInfo, false);
    ui::Show(m_SpRewardComIcon, false);
    // Here the button is for claiming alone; unlike on the other tabs it is absent while the
    // mission is in progress.
    const bool claim = s && s->sta() == MissionSta::Clear;
    ui::Show(m_SpRewardButton, claim);
    if (claim) ui::SetSprite(m_SpRewardBtnText, ButtonSprite(51));
    glow(claim);
    ui::Show(m_pGaugeObj, s != nullptr);
    if (tk::TextMesh* text = m_spInfoText.get()) text->transform().setLocalPosition(s ? m_dayInfoTextPos : m_spInfoTextPos);
    if (!s) {
        ui::SetText(m_spInfoText, TextData::GlovalText.get(54));
        // The icon is hidden and not released, so it can be shown again once there is a special
        // mission.
        if (m_pSpRewardItemIcon) m_pSpRewardItemIcon->object()->SetActive(false);
        return;
    }
    const MissionTableData* table = s->table();
    if (!m_pSpRewardItemIcon) m_pSpRewardItemIcon = UIManager::instance().MakeItemIconObj(m_spRewardIconTrans.get(), {0.f, 0.f, 0.f});
    if (Item_IconObj* icon = m_pSpRewardItemIcon.get()) {
        icon->object()->SetActive(true);
        if (table) {
            icon->set_IconData(table->moneyType(), table->rewardIdx());
            icon->set_HaveNum(table->rewardNum());
        }
    }
    // At least 1, also when the table row is missing, because the gauge value below divides by it.
    const int32_t goal = table ? std::max(1, table->GlCount()) : 1;
    ui::SetText(m_SpGaugeInfoText, StringFormat(Format(11), s->Count(), goal));
    if (tk::ProgressBar* bar = m_DungeonGauge.get()) bar->setValue(float(s->Count()) / float(goal));
    const std::string* text = table ? table->missionText() : nullptr;
    ui::SetText(m_spInfoText, text ? *text : std::string());
}

// Claims the reward of one row. A request that is still pending blocks another, so a double press
// sends one claim. The accepted reply goes to MissionManager through a lambda that captures
// nothing, and therefore does not depend on this screen.
void MissionMainUI::missionCompleteEventDel(MissionListItem* row) {
    if (!row || !row->missionData()) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::GetMissionReward)) return;
    MissionManager::instance().SelectMissionData = *row->missionData();
    net.GetMissionReward(
        row->missionData()->idx(), [](const JsonValue& data) { MissionManager::instance().reciveMissionReward(data); },
        ui::Reply(this, &MissionMainUI::netReceiveDataDel));
}

// Acts on a refusal and ignores other replies. A refusal suggests that the mission data held here
// is out of date, so all event data is fetched again and the tab redrawn once it arrives.
void MissionMainUI::netReceiveDataDel(const JsonValue& reply) {
    if (!RefusedReply(reply)) return;
    MissionManager::instance().get_AllEventData(ui::Reply(this, &MissionMainUI::getMissionLoadComDel));
}

// Calls the redraw directly, because TouchTapBtn would skip a tab that is already selected.
void MissionMainUI::getMissionLoadComDel() { MissionTypeChange(m_nSelectMenuIndex); }

// One button with three uses: claiming the special mission on tab 3, claiming a full and enabled
// gauge on the other tabs, and otherwise opening the VIP guide popup.
void MissionMainUI::TouchRewardBtn() {
    NetManager& net = NetManager::instance();
    auto refused = ui::Reply(this, &MissionMainUI::netReceiveDataDel);
    if (m_nSelectMenuIndex == 3) {
        const MissionData* s = MissionManager::instance().get_SpecialMission();
        if (!s || net.IsPending(NetRequest::GetMissionReward)) return;
        MissionManager::instance().SelectMissionData = *s;
        net.GetMissionReward(
            s->idx(), [](const JsonValue& data) { MissionManager::instance().reciveMissionReward(data); }, refused);
        return;
    }
    const MissionSpDungeonData* g = m_pSelMiSpDungeonData;
    // Both conditions are needed, so an enabled gauge at 4 of 5 opens the guide, and so does a tab
    // without gauge data.
    if (g && g->isEnterEnable() && g->m_nNowCnt >= g->m_nTotalCnt) {
        if (net.IsPending(NetRequest::GetMsnComRwd)) return;
        // The request takes the tab number as it is, from 0, unlike missionSpDungeonEnter, which
        // gets it plus 1.
        net.GetSpComMissionReward(m_nSelectMenuIndex, ui::Reply(this, &MissionMainUI::reciveSpComMissionReward), refused);
        ThirdPartyManager::instance().sendFirstTimeExperience(24);
        return;
    }
    PopUpManager::instance().addPopDialog(PopUpUI::VIPBenefitGuide2, std::nullopt);
}

void MissionMainUI::reciveSpComMissionReward(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // Has to be read before setUserVipData overwrites the level, as the difference decides which
    // popups appear.
    const int32_t before = user.VIPLv();
    user.setUserVipData(reply);
    const int32_t after = user.VIPLv();
    // One popup per level gained, the highest first. A level the VIP table does not hold has no
    // popup; the walk starts at the table's top, so a wild level costs nothing.
    const TableDataManager& tables = TableDataManager::instance();
    int32_t top = 0;
    for (const auto& [level, row] : tables.Dic_VIPTable) top = std::max(top, level);
    int32_t missing = 0;
    // Counts the levels above the table in one step. Going from 3 to 20 with a table up to 15 adds
    // 20 - 15 = 5, and the loop then walks from 15 down to 4. Starting from 17 it adds 3 and the
    // loop does not run.
    if (after > top && after > before) missing += after - std::max(top, before);
    for (int32_t level = std::min(after, top); level > before; --level) {
        if (!tables.get_VIPTableData(level)) {
            // A gap inside the table is counted for the warning, and the walk goes on with the
            // next lower level.
            ++missing;
            continue;
        }
        PopupData data{std::string()};
        data.set_Object(level);
        PopUpManager::instance().addPopDialog(PopUpUI::VipLevelUpPopup, std::move(data));
    }
    if (missing > 0)
        platform::Log::Warning("reciveSpComMissionReward: VIP level " + std::to_string(after) + ": " +
                               std::to_string(missing) + " of the levels gained are not in the VIP table");
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    // Done before the redraw, so that the gauge is drawn from the state after the claim.
    MissionManager::instance().missionSpDungeonEnter(m_nSelectMenuIndex + 1);
    MissionTypeChange(m_nSelectMenuIndex);
}

void MissionMainUI::TouchSpMissionBtn() { PopUpManager::instance().addPopDialog(PopUpUI::SpMissionListPopUp, std::nullopt); }

// Scrolls to a mission's row by its share of the pool: slot 3 of 6 with a maxScroll of 600 gives
// 300. A mission that no row holds leaves the scroll as it is.
void MissionMainUI::TutoScroll(int32_t missionIndex) {
    for (size_t r = 0; r < m_ListItemList.size(); ++r) {
        MissionListItem* row = m_ListItemList[r].get();
        if (!row || !row->missionData() || row->missionData()->idx() != missionIndex) continue;
        if (tk::ScrollArea* area = scrollList.get())
            area->SetScroll(area->maxScroll() * float(r) / float(m_ListItemList.size()));
        return;
    }
}

// The rows stay in the pool and give up just their icons, which FillCommon makes again when the
// screen is next filled.
void MissionMainUI::backPopUp() {
    UIBase::backPopUp();
    for (auto it = m_ListItemList.rbegin(); it != m_ListItemList.rend(); ++it)
        if (MissionListItem* row = it->get()) row->Release();
    if (m_MonthPayGuideItem) m_MonthPayGuideItem->Release();
}

// The tab is the one piece of this screen's own state that is saved; rows and gauge are rebuilt
// from MissionManager by Load_UI.
void MissionMainUI::Save_UI() {
    m_SaveFormData = UISaveForm(uiInfoType(), m_nSelectMenuIndex, 6, {}, {}, eng::Vector3{}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void MissionMainUI::Load_UI() {
    BindParts();
    // A saved index outside the tabs is pulled to the nearest valid one, so -1 becomes 0.
    m_nSelectMenuIndex = std::clamp(m_SaveFormData.TabIndex, 0, kTabs - 1);
    for (int i = 0; i < kTabs; ++i)
        if (tk::Toggle* toggle = toggleGroub[size_t(i)].get()) toggle->setOn(i == m_nSelectMenuIndex);
    MissionTypeChange(m_nSelectMenuIndex);
    // Makes BringIn keep the restored tab instead of jumping to the first one with a reward to
    // claim.
    m_bInit = true;
}

// ================================================================ SpMissionListPopUp

void SpMissionListPopUp::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_scrollList = ui::Part<tk::ScrollArea>(r, "Scroll");
    m_GetItemTr = ui::Part(r, "Scroll/GetItemTr");
    m_OkBtn = ui::Part<tk::TouchItem>(r, "OkBtn");
    // The cast gives the object the same class as the member pointer, which is declared in
    // PopupControl.
    ui::Bind(m_OkBtn.get(), static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    const MissionData* current = MissionManager::instance().get_SpecialMission();
    // Without a current special mission this is 0, so no mission with a positive index is marked
    // Complete.
    const int32_t a = current ? current->idx() : 0;
    const int32_t c = current ? current->Count() : 0;
    std::vector<int32_t> indices;
    const TableDataManager& tables = TableDataManager::instance();
    if (const auto* rows = tables.get_MissionTableDic(MissionType::Special))
        for (const auto& [idx, row] : *rows) indices.push_back(idx);
    if (const auto* rows = tables.get_MissionTableDic(MissionType::Special_Add))
        for (const auto& [idx, row] : *rows)
            if (std::find(indices.begin(), indices.end(), idx) == indices.end()) indices.push_back(idx);
    for (int32_t idx : indices) {
        eng::Object* made = tk::Layouts::Instantiate(MissionListItem::kLayout);
        if (!made) break;
        made->SetParent(m_GetItemTr.get(), false);
        made->transform().setLocalPosition(listPos);
        // The order of the indices stands for progress. With mission 305 current at count 2,
        // missions 303 and 304 are Complete, 305 is Open with 2, and 306 is Open with 0.
        MissionData mission(idx, idx < a ? MissionSta::Complete : MissionSta::Open);
        mission.m_nCount = idx == a ? c : 0;
        if (MissionListItem* row = made->GetComponent<MissionListItem>()) {
            row->set_spMission(mission);
            m_Rows.push_back(row);
        }
        // listPos is a member used as a running position, so each row leaves it ready for the next
        // one.
        listPos.y -= listHei;
    }
    if (tk::ScrollArea* area = m_scrollList.get()) area->contentHeight = listHei * float(m_Rows.size());
    BringIn();
}

// The rows give up their icons before the base class releases the popup, and the emptied list
// makes a second call harmless for them.
void SpMissionListPopUp::Release() {
    for (const eng::Ref<MissionListItem>& ref : m_Rows)
        if (MissionListItem* row = ref.get()) row->Release();
    m_Rows.clear();
    PopupControl::Release();
}

// ================================================================ layouts

void RegisterMissionScreenLayouts() {
    using tk::Layouts;
    // The view is 1024 x 640 with the top bar above y 240: the tabs on the left, the list in the
    // middle, the gauge area on the right.
    auto screen = [] {
        eng::Object* root = eng::Object::Create("UI_Mission");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -45.f, 2.f}, 1000, 540);
        eng::Object* tabs = Layouts::Node(root, "TabGroup", {-440.f, 170.f, -1.f});
        for (int i = 0; i < MissionMainUI::kTabs; ++i) {
            eng::Object* tab = Layouts::Node(tabs, "Tab" + std::to_string(i), {0.f, -85.f * float(i), 0.f});
            auto* toggle = tab->AddComponent<tk::Toggle>();
            // All tabs share one group, which ties them together as alternatives.
            toggle->group = 1;
            toggle->width = 120.f;
            toggle->height = 70.f;
            Layouts::SpriteNode(tab, "Back", "Common_Tab_off", {0.f, 0.f, 0.5f}, 120, 70);
            eng::Object* on = Layouts::SpriteNode(tab, "On", "Common_Tab_on", {0.f, 0.f, 0.4f}, 120, 70);
            toggle->setCheckmark(on);
            Layouts::SpriteNode(tab, "Title", StringFormat("ImageText_{0}", i == 3 ? 18 : 12 + i), {0.f, 0.f, -0.5f}, 100, 32);
            // Hidden until MissionTypeChange has read the claim flags.
            Layouts::SpriteNode(tab, "Alarm", "Common_Alarm", {50.f, 25.f, -1.f}, 26, 26)->SetActive(false);
        }
        Layouts::Scroll(root, "MissionScroll", "ListTrans", {-70.f, -45.f, -1.f}, 600.f, 520.f);
        eng::Object* sp = Layouts::Node(root, "SpInfo", {370.f, -45.f, -1.f});
        Layouts::SpriteNode(sp, "SpInfoTitle", "ImageText_12", {0.f, 215.f, -1.f}, 200, 40);
        Layouts::Caption(sp, "SpInfoText", MissionMainUI::m_dayInfoTextPos);
        eng::Object* gauge = Layouts::Node(sp, "GaugeObj", {0.f, 20.f, -1.f});
        Layouts::SpriteNode(gauge, "GaugeBack", "Common_GaugeBack", {0.f, 0.f, 0.5f}, 220, 24);
        eng::Object* bar = Layouts::Node(gauge, "Gauge", {0.f, 0.f, 0.f});
        auto* progress = bar->AddComponent<tk::ProgressBar>();
        progress->fullWidth = 216;
        eng::Object* fg = Layouts::SpriteNode(bar, "Fg", "Common_Gauge", {0.f, 0.f, -0.2f}, 216, 18);
        progress->setForeground(fg->GetComponent<tk::Sprite>());
        Layouts::Caption(gauge, "GaugeText", {0.f, -32.f, -1.f});
        eng::Object* day = Layouts::Node(sp, "DaySpInfo", {0.f, -75.f, -1.f});
        Layouts::Caption(day, "RewardVipText", {-30.f, 0.f, 0.f}, "VIP");
        Layouts::Caption(day, "RewardVipPoint", {40.f, 0.f, 0.f});
        eng::Object* total = Layouts::Node(sp, "TotalSpInfo", {0.f, -80.f, -1.f});
        Layouts::Node(total, "SpRewardIconTrans", {-50.f, 0.f, -1.f});
        Layouts::Button(total, "SpMissionHelpBtn", {70.f, 0.f, -1.f}, 50.f, 50.f, "Common_Info");
        Layouts::Button(sp, "SpRewardButton", {0.f, -185.f, -1.f}, 180.f, 60.f, "ButtonText_51");
        Layouts::SpriteNode(sp, "SpRewardEffect", "UI_glow_00", {0.f, -185.f, -0.5f}, 200, 80)->SetActive(false);
        Layouts::SpriteNode(sp, "SpRewardComIcon", "Common_Complete", {0.f, -185.f, -2.f}, 120, 60)->SetActive(false);
        // Added after the children, because BindParts looks them up once and keeps whatever it
        // found.
        root->AddComponent<MissionMainUI>();
        return root;
    };
    Layouts::Register(MissionMainUI::kLayoutPath, screen);
    Layouts::Register(MissionListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("MissionListItem");
        Layouts::SpriteNode(root, "MissionBack", "Common_ListBack", {0.f, 0.f, 1.f}, 590, 128);
        // Raised so that the name an icon shows below itself stays on the row.
        Layouts::Node(root, "ItemIconTrans", {-240.f, 18.f, -1.f});
        Layouts::Label(root, "MissionLabel", {-180.f, 40.f, -1.f});
        Layouts::Label(root, "MissionProcessText", {-180.f, -15.f, -1.f});
        eng::Object* exp = Layouts::Node(root, "RewardExpObj", {-60.f, -15.f, -1.f});
        Layouts::Label(exp, "RewardExpTitle", {0.f, 0.f, 0.f});
        Layouts::Label(exp, "RewardExpText", {115.f, 0.f, 0.f});
        Layouts::Button(root, "BtnCommand", {215.f, 0.f, -2.f}, 130.f, 56.f, "ButtonText_96");
        Layouts::SpriteNode(root, "CompleteObj", "Common_Clear", {120.f, 0.f, -1.5f}, 70, 70)->SetActive(false);
        root->AddComponent<MissionListItem>();
        return root;
    });
    Layouts::Register(MonthPayGuideListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("MonthPayGuideListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 590, 128);
        Layouts::SpriteNode(root, "ImgReward", "Mission_MonthPay", {-240.f, 0.f, -1.f}, 90, 90);
        Layouts::Label(root, "InfoText1", {-150.f, 0.f, -1.f});
        Layouts::Label(root, "InfoText2", {0.f, 0.f, -1.f});
        Layouts::Label(root, "LeftTimeText", {60.f, -40.f, -1.f});
        Layouts::Button(root, "MoveBtn", {225.f, -30.f, -2.f}, 130.f, 50.f, "ButtonText_96");
        // Must come after the children: Awake already calls BindParts, and a part missing at that
        // moment would stay unbound.
        root->AddComponent<MonthPayGuideListItem>();
        return root;
    });
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::SpMissionListPopUp), [] {
        eng::Object* root = eng::Object::Create("SpMissionListPopUp");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -25.f, 1.f}, 640, 520);
        Layouts::Scroll(root, "Scroll", "GetItemTr", {0.f, 10.f, -1.f}, 610.f, 440.f);
        Layouts::Button(root, "OkBtn", {0.f, -250.f, -1.f}, 160.f, 56.f, "ButtonText_1");
        root->AddComponent<SpMissionListPopUp>();
        return root;
    });
}

namespace {
// Initialising this constant hands the registration function over during static initialisation, so
// no other code has to name it.
const bool kLayoutsAdded = AddScreenLayouts("events/MissionMainUI", &RegisterMissionScreenLayouts);
}  // namespace
