/*
 * Lays out login mission rows as day cells and keeps today's state in m_nCurrentMissionIDX,
 * m_nCurrentSubCategory and m_CurrentMissionSta, which set_CurrentMission derives from
 * MissionManager and set_CurrentMissionObj paints onto the cells. A tap or AutoGetItem goes
 * through the cell's delegate to get_MissionReward, which sends the claim. The reply starts a
 * reload of the login missions and opens the notice; the reload refreshes state and cells, and
 * closing the notice runs AutoGetItem again.
 */
#include "events/missions/screens/DailyEvent.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/MissionTables.h"
#include "data/rows/MissionType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr const char* kCurrentBack = "Event_02";
constexpr const char* kDayBack = "Event_01";
constexpr float kMarkSpringTime = 0.3f;

// A reply member that must be an integer: false (and nothing read) when it is absent or no number.
bool ReadLong(const JsonValue& reply, const char* key, int64_t& out) {
    if (!reply.is_object() || !reply.contains(key)) return false;
    return JsonDecode::TryToLong(reply[key], out);
}

}  // namespace

// ================================================================ a day cell

void DailyEventListItem::BindParts() {
    // Start and the setters both come here, because the popup fills a cell right after creating
    // it; the flag makes the later calls do nothing.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ItemBack = ui::Part<tk::Sprite>(r, "ItemBack");
    m_Day = ui::Part<tk::TextMesh>(r, "Day");
    m_Num = ui::Part<tk::TextMesh>(r, "Num");
    m_ItemIconTr = ui::Part(r, "ItemIconTr");
    m_CheckMark = ui::Part(r, "CheckMark");
    m_Collider = ui::Part<tk::TouchItem>(r, "Collider");
    m_vipBonusObj = ui::Optional(r, "VipBonus");
    m_vipText = ui::Optional<tk::TextMesh>(r, "VipBonus/VipText");
}

void DailyEventListItem::Start() {
    BindParts();
    if (tk::TouchItem* c = m_Collider.get()) {
        c->AddPress(ui::Reply(this, &DailyEventListItem::Touch_Down));
        c->AddRelease(ui::Reply(this, &DailyEventListItem::Touch_Release));
        // A tap on a cell asks for its day's claim; the popup ignores every day but the current one.
        ui::Bind(c, this, &DailyEventListItem::Touch_Event);
    }
}

void DailyEventListItem::OnDestroy() { Release(); }

void DailyEventListItem::set_Data(const MissionTableData* row, GetMissionRewardDel del) {
    BindParts();
    m_MissionData = row;
    m_Del = std::move(del);
    if (!row) return;
    ui::SetText(m_Day, std::to_string(row->subCategory()));
    ui::SetText(m_Num, StringFormat(TextDataShared::StatInfoText[6], row->rewardNum()));
    // Lets go of an earlier row's icon first, so filling a cell twice does not leave two icons
    // under the same node.
    Release();
    if (m_ItemIconTr) {
        m_ItemIcon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {0.f, 0.f, 0.f});
        if (m_ItemIcon) {
            m_ItemIcon->transform().setLocalScale(eng::Vector3::one());
            m_ItemIcon->set_IconData(row->moneyType(), row->rewardIdx());
            m_ItemIcon->hide_HaveNum(true);
            // The cell takes the touches; the icon only shows its tooltip through it. The cell's
            // amount stands where the icon's name would.
            m_ItemIcon->collideOn(false);
            ui::Show(ui::Find(m_ItemIcon->object(), Item_IconObj::kItemName), false);
        }
    }
    const int32_t vip = row->doubleVipLv();
    ui::Show(m_vipBonusObj, vip > 0);
    if (vip > 0) ui::SetText(m_vipText, StringFormat(TextDataShared::StatInfoText[32], vip));
}

int32_t DailyEventListItem::day() const { return m_MissionData ? m_MissionData->subCategory() : 0; }

// For current day 12, cells 1 to 11 get the mark, cell 12 gets the current back without a mark,
// and later cells get neither. Whether day 12 itself is marked depends on its claim, so
// set_CurrentMissionObj decides that afterwards.
void DailyEventListItem::set_MissionState(int32_t currentDay) {
    BindParts();
    ui::SetSprite(m_ItemBack, day() == currentDay ? kCurrentBack : kDayBack);
    set_CheckMark(day() < currentDay);
}

void DailyEventListItem::set_CheckMark(bool on) {
    BindParts();
    ui::Show(m_CheckMark, on);
}

bool DailyEventListItem::checkMarkShown() const { return ui::Shown(m_CheckMark); }

void DailyEventListItem::GetRewardEffect() {
    set_CheckMark(true);
    if (eng::Object* mark = m_CheckMark.get())
        tk::ScaleTo::Play(mark, eng::Vector3::zero(), eng::Vector3::one(), kMarkSpringTime, tk::ValueCurve::Spring);
}

void DailyEventListItem::Touch_Event() {
    // Calls a copy, so the function object outlives the call even if the claim replaces m_Del or
    // destroys the cell. An empty delegate does nothing.
    if (GetMissionRewardDel del = m_Del) del(day());
}

void DailyEventListItem::Touch_Down() {
    if (m_ItemIcon) m_ItemIcon->Touch_Down();
}

void DailyEventListItem::Touch_Release() {
    if (m_ItemIcon) m_ItemIcon->Touch_Release();
}

void DailyEventListItem::Release() {
    if (!m_ItemIcon) return;
    m_ItemIcon->Release();
    m_ItemIcon = nullptr;
}

// ================================================================ the popup

void DailyEvent::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_ListTr = ui::Part(r, "ListTr");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "OutBtn");
    ui::Bind(m_OutBtn, this, &DailyEvent::OutEvent);

    // Read once per opening: the reward set, the cell count and tomorrow's reward all use this
    // month, even if the clock passes into the next one while the popup is open.
    m_CurrentDay = TimeManager::GameNow();
    // Odd months show the rows of main category 3, even months those of 2.
    const int32_t set = 2 + m_CurrentDay.month() % 2;
    // The pointers refer to rows inside the table manager's dictionary, not to copies. Their order
    // matters: position 0 becomes the first cell, and TomorrowItemInfo uses the day number as an
    // index.
    m_MissionTableDataList.clear();
    if (const auto* rows = TableDataManager::instance().get_MissionTableDic(MissionType::LogInMission))
        for (const auto& [idx, row] : *rows)
            if (row.isLoginMissionType(set)) m_MissionTableDataList.push_back(&row);
    set_CurrentMission();
    const int days = eng::DateTime::DaysInMonth(m_CurrentDay.year(), m_CurrentDay.month());
    for (int i = 0; i < days && size_t(i) < m_MissionTableDataList.size(); ++i)
        make_DailyEventListItem(m_MissionTableDataList[size_t(i)], i);
    set_CurrentMissionObj();
    BringIn();
    AutoGetItem();
}

void DailyEvent::set_CurrentMission() {
    const MissionData* today = MissionManager::instance().getLoginDayMissionData();
    if (!today) {
        // With no login mission the whole month counts as taken: in a 30-day month the current day
        // becomes 30 with state 0, so cells 1 to 30 all carry the mark.
        m_nCurrentMissionIDX = 0;
        m_nCurrentSubCategory = eng::DateTime::DaysInMonth(m_CurrentDay.year(), m_CurrentDay.month());
        m_CurrentMissionSta = 0;
        return;
    }
    const int32_t day = MissionIndex::subOf(today->idx());
    switch (today->sta()) {
        case MissionSta::Open:
            m_nCurrentMissionIDX = today->idx();
            // Today's mission is not claimable yet, so the calendar stands on the last day taken:
            // day 5 gives 4, and cells 1 to 4 are marked. Day 1 gives 0, which comes before the
            // first cell.
            m_nCurrentSubCategory = day - 1;
            m_CurrentMissionSta = 0;
            break;
        case MissionSta::Clear:
            m_nCurrentMissionIDX = today->idx();
            // State 1 is what get_MissionReward requires for a claim. Day 5 stays 5: cells 1 to 4
            // are marked and cell 5 waits without a mark.
            m_nCurrentSubCategory = day;
            m_CurrentMissionSta = 1;
            break;
        case MissionSta::Complete:
        case MissionSta::Close: break;
    }
}

void DailyEvent::make_DailyEventListItem(const MissionTableData* row, int index) {
    const int column = index % MAX_WIDTH;
    const int line = index / MAX_WIDTH;
    const bool big = column == MAX_WIDTH - 1;
    eng::Object* o = tk::Layouts::Instantiate(big ? DailyEventListItem::resPathBig : DailyEventListItem::resPath);
    if (!o) return;
    o->SetParent(m_ListTr.get(), false);
    auto* cell = o->GetComponent<DailyEventListItem>();
    if (!cell) {
        eng::Object::Destroy(o);
        return;
    }
    o->setName("Day" + std::to_string(row ? row->subCategory() : index + 1));
    o->transform().setLocalPosition({TERM * float(column) + (big ? kBigCellShift : 0.f), -TERM * float(line), 0.f});
    cell->set_Data(row, ui::Reply(this, &DailyEvent::get_MissionReward));
    m_MissionObjectList.push_back(cell);
}

void DailyEvent::set_CurrentMissionObj() {
    // Emptied first, so that when no cell matches the current day both AutoGetItem and
    // get_MissionReward stop at the missing cell.
    m_CurrentMissionItem = {};
    for (const eng::Ref<DailyEventListItem>& ref : m_MissionObjectList) {
        DailyEventListItem* cell = ref.get();
        if (!cell) continue;
        cell->set_MissionState(m_nCurrentSubCategory);
        if (cell->day() != m_nCurrentSubCategory) continue;
        m_CurrentMissionItem = ref;
        // Has to follow set_MissionState, which leaves the current cell unmarked. State 1 keeps
        // the mark off while the reward waits; state 0 puts it on, the day being taken already.
        cell->set_CheckMark(m_CurrentMissionSta != 1);
    }
}

void DailyEvent::AutoGetItem() {
    // Undoes the block that MissionRewardReceive sets for the notice, since this is also the
    // notice's close callback.
    SetCellsTouchable(true);
    if (DailyEventListItem* cell = m_CurrentMissionItem.get()) cell->AutoGetItem();
}

void DailyEvent::SetCellsTouchable(bool on) {
    for (const eng::Ref<DailyEventListItem>& ref : m_MissionObjectList)
        if (DailyEventListItem* cell = ref.get())
            if (tk::TouchItem* c = cell->m_Collider.get()) c->setEnabled(on);
}

void DailyEvent::get_MissionReward(int32_t day) {
    if (day != m_nCurrentSubCategory || m_CurrentMissionSta != 1 || !m_CurrentMissionItem) return;
    // One claim at a time: until the login missions are in again, today's state here is stale.
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::GetMissionReward) || net.IsPending(NetRequest::GetMsnLst)) return;
    net.GetMissionReward(m_nCurrentMissionIDX, ui::Reply(this, &DailyEvent::MissionRewardReceive), nullptr);
}

GetItemData DailyEvent::TomorrowItemInfo(int32_t day) const {
    const MissionTableData* row = nullptr;
    // Days count from 1 and the list from 0, so index `day` is the following day: day 5 reads
    // position 5, the sixth row. Past the end of the list, the first matching row of the other set
    // is used.
    if (day >= 0 && size_t(day) < m_MissionTableDataList.size()) {
        row = m_MissionTableDataList[size_t(day)];
    } else if (const auto* rows = TableDataManager::instance().get_MissionTableDic(MissionType::LogInMission)) {
        // The next month's set: 2 after an odd month, 3 after an even one.
        const int32_t next = (m_CurrentDay.month() % 2) ^ 3;
        for (const auto& [idx, r] : *rows)
            if (r.isLoginMissionType(next)) {
                row = &r;
                break;
            }
    }
    if (!row) return GetItemData(MoneyType::None, 0, 0, -1);
    return GetItemData(row->moneyType(), row->rewardIdx(), row->rewardNum(), -1);
}

void DailyEvent::MissionRewardReceive(const JsonValue& reply) {
    // Kept now, because the reload started below ends in UpdateMissionDel, which can move
    // m_nCurrentSubCategory.
    const int32_t day = m_nCurrentSubCategory;
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
    // Started before the reply is read, so the calendar is reloaded even when the reply names no
    // reward.
    MissionManager::instance().updateLoginMission(ui::Reply(this, &DailyEvent::UpdateMissionDel));
    if (DailyEventListItem* cell = m_CurrentMissionItem.get()) cell->GetRewardEffect();

    int64_t type = 0, id = 0, total = 0;
    if (!ReadLong(reply, JsonKey::ItTp, type) || !ReadLong(reply, JsonKey::ItIdx, id) || !ReadLong(reply, JsonKey::ItNum, total)) {
        platform::Log::Warning("DailyEvent: the login reward reply names no reward; nothing applied");
        return;
    }
    UserMain& user = UserMain::instance();
    const auto kind = MoneyType(int32_t(type));
    const auto item = int32_t(id);
    // The reply carries the new total, not the gain, so the held amount must be read before
    // updateSeverPoint applies that total: 100 held and a total of 150 show a reward of 50.
    const int64_t held = user.get_ItemCount(kind, item);
    const GetItemData today(kind, item, total - held, -1);
    UIManager& ui = UIManager::instance();
    // The notice lies over the cells: they wait until it is closed.
    SetCellsTouchable(false);
    ui.make_GetItemPopup(today, TomorrowItemInfo(day), ui::Reply(this, &DailyEvent::AutoGetItem));
    const bool material = user.updateSeverPoint(kind, item, total);
    // Takes the WtBell amount before the reply's own WtBell total is applied; that member is
    // optional, and without it no such update follows.
    GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell));
    int64_t wtBell = 0;
    if (ReadLong(reply, JsonKey::WtBell, wtBell)) user.updateSeverPoint(MoneyType::WtBell, wtBell);
    ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    if (material) user.check_ActiveActionAllUnit();
}

void DailyEvent::UpdateMissionDel() {
    set_CurrentMission();
    set_CurrentMissionObj();
}

void DailyEvent::OutEvent() { TouchOkButton(); }

void DailyEvent::BringIn() {
    PopupControl::BringIn();
    // The first call records the resting position; each later one restores it, which takes back
    // however many Dismiss shifts came between.
    if (!StartPos) StartPos = transform().localPosition();
    else transform().setLocalPosition(*StartPos);
}

// Only shifts the popup by 100 in z: it stays active with its cells and state until BringIn puts
// it back.
void DailyEvent::Dismiss() {
    eng::Vector3 p = transform().localPosition();
    p.z += 100.f;
    transform().setLocalPosition(p);
}

void DailyEvent::ReleaseCells() {
    for (const eng::Ref<DailyEventListItem>& ref : m_MissionObjectList)
        if (DailyEventListItem* cell = ref.get()) cell->Release();
    m_MissionObjectList.clear();
    m_CurrentMissionItem = {};
}

void DailyEvent::Release() {
    // A second call must not repeat the steps below, or BringIn_UI and the tutorial reservation
    // would run twice for one popup.
    if (m_bReleased) return;
    m_bReleased = true;
    ReleaseCells();
    PopupControl::Release();
    UIManager::instance().BringIn_UI();
    TutoManager::instance().TutoReservationStart("lobby_first_popup_allclose");
}

// ================================================================ layouts

namespace {

// The node names are the ones BindParts looks up, so both must change together.
eng::Object* BuildCell(const char* name, float width) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(name);
    const int w = int(width);
    Layouts::SpriteNode(root, "ItemBack", kDayBack, {0.f, 0.f, 0.5f}, w, 96);
    Layouts::Label(root, "Day", {-width / 2.f + 6.f, 44.f, -1.f});
    Layouts::Node(root, "ItemIconTr", {0.f, 4.f, -0.5f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Layouts::Caption(root, "Num", {0.f, -34.f, -1.f});
    Layouts::SpriteNode(root, "CheckMark", "Event_Check", {0.f, 4.f, -2.f}, 56, 56)->SetActive(false);
    eng::Object* vip = Layouts::SpriteNode(root, "VipBonus", "Event_VipDouble", {width / 2.f - 20.f, 34.f, -1.5f}, 36, 22);
    Layouts::Caption(vip, "VipText", {0.f, 0.f, -0.5f});
    vip->SetActive(false);
    Layouts::Button(root, "Collider", {0.f, 0.f, -3.f}, width, 96.f);
    root->AddComponent<DailyEventListItem>();
    return root;
}

}  // namespace

void RegisterDailyEventLayouts() {
    using tk::Layouts;
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::DailyEvent), [] {
        eng::Object* root = eng::Object::Create("DailyEvent");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 900, 600);
        // The first cell's centre; seven across (the last one wider), five lines down.
        Layouts::Node(root, "ListTr", {-370.f, 200.f, -1.f});
        Layouts::Button(root, "OutBtn", {420.f, 272.f, -2.f}, 50.f, 50.f, "Common_Close");
        root->AddComponent<DailyEvent>();
        return root;
    });
    Layouts::Register(DailyEventListItem::resPath, [] { return BuildCell("DailyEventListItem", 96.f); });
    // The wide cell is 96 + 2 * 52 = 200. With its centre shifted by 52, its left edge lies at 664
    // - 100 = 564, which leaves the same gap of 6 after column 5 (right edge 558) as between
    // ordinary cells.
    Layouts::Register(DailyEventListItem::resPathBig, [] { return BuildCell("DailyEventListItemBig", 96.f + 2.f * DailyEvent::kBigCellShift); });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("events/DailyEvent", &RegisterDailyEventLayouts);
}  // namespace
