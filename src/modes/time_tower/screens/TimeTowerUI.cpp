/*
 * Shows the rows of the time tower and keeps their open or closed look in step with the clock. The
 * screen asks the server for the dungeon list, builds the rows when data is first set, hands each
 * its world table row, and from the reply on rechecks them about once a second in Update. A row
 * works out its state from the table's week and hour values or the all-open event, and its button
 * acts on the state last worked out. The builders at the end create the nodes; their names must
 * match the paths that Bind and BringIn look up.
 */
#include "modes/time_tower/screens/TimeTowerUI.h"

#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "data/DungeonType.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "screens/stages/DungeonScreens.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

constexpr int32_t kNameImageBase = 55;            // ImageText_55 .. _60 by dungeon kind
constexpr int32_t kOpenBack = 22, kClosedBack = 23;  // Dungeon_22 / Dungeon_23
constexpr size_t kCountText = 12;                 // of the shared stat texts: "{0}:{1}"
constexpr int32_t kEntriesText = 33;              // of the hero texts
constexpr float kCheckPeriod = 1.f;
const eng::Vector3 kBadgePos{19.f, -85.f, -5.f};

// The mere presence of the event entry overrides the calendar for the rows; its contents are not
// read.
bool AllOpen() {
    return EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, Con_Nomal_Idx::TIMETOWER_ALLOPEN) != nullptr;
}

}  // namespace

// ================================================================ row

void TowerListItem::Awake() { Bind(); }

// Runs from Awake, initItem and set_DungeonData, so the parts are there whichever comes first; the
// flag turns later calls into no-ops. m_ClosedTimeText is a child of m_OpenTimeTitle, which is why
// set_State does not show or hide it on its own.
void TowerListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_back = ui::Part<tk::Sprite>(r, "m_back");
    m_stageName = ui::Part<tk::Sprite>(r, "m_stageName");
    m_btn = ui::Part<tk::TouchItem>(r, "m_btn");
    m_EnterCntText = ui::Part<tk::TextMesh>(r, "m_EnterCntText");
    m_OpenTimeTitle = ui::Part(r, "m_OpenTimeTitle");
    m_ClosedTimeText = ui::Part<tk::TextMesh>(r, "m_OpenTimeTitle/m_ClosedTimeText");
    m_OpenTimeText = ui::Part<tk::TextMesh>(r, "m_OpenTimeText");
}

// Must run before set_DungeonData: the index names the world number in its warning and is passed
// on by EnterBtnUI.
void TowerListItem::initItem(int32_t index) {
    Bind();
    m_nListIndex = index;
    object()->setName("Tower_" + std::to_string(index));
    ui::Bind(m_btn, this, &TowerListItem::EnterBtnUI);
}

void TowerListItem::set_DungeonData(const WorldTableData* row) {
    Bind();
    // The pointer is kept and read again at each clock check, so the table row has to outlive this
    // item. A null here is what makes check_Time and EnterBtnUI return early.
    m_WorldTable = row;
    if (!row) {
        platform::Log::Warning("TowerListItem: no world row for time tower " + std::to_string(TimeTowerUI::WorldNumber(m_nListIndex)) +
                               "; the row stays empty");
        ui::Show(m_stageName, false);
        ui::Show(m_EnterCntText, false);
        ui::Show(m_OpenTimeText, false);
        ui::Show(m_OpenTimeTitle, false);
        return;
    }
    ui::Show(m_stageName, true);
    // The dungeon kind is an offset from the base image: kind 2 gives 55 + 2 = 57.
    ui::SetSprite(m_stageName, TextData::getSpriteName(TextData::ImageText, kNameImageBase + int32_t(row->timeDungeonType())));
    check_Time();
    // The entry count is read here and not in check_Time, so it changes when the data is set
    // again, not with the passing seconds.
    ui::SetText(m_EnterCntText, StringFormat(TextDataShared::StatInfoText[kCountText], TextData::UnitUIText.get(kEntriesText),
                                             UserMain::instance().get_DungeonEnterCount(row->worldIndex())));
}

void TowerListItem::check_Time() {
    if (!m_WorldTable) return;
    const TimeManager* clock = TimeManager::instance();
    // Without a clock the row counts as closed, unless the all-open event is on.
    const bool open = clock && clock->checkDayWeekHourBit(m_WorldTable->weekValue(), m_WorldTable->hourValue());
    set_State(open || AllOpen());
}

// Needs m_WorldTable to be set, because the times below are computed from it; check_Time guards
// for that.
void TowerListItem::set_State(bool open) {
    m_bOpen = open;
    ui::SetSprite(m_back, TextData::getSpriteName(TextData::Dungeon, open ? kOpenBack : kClosedBack));
    ui::Show(m_EnterCntText, open);
    ui::Show(m_OpenTimeText, open);
    ui::Show(m_OpenTimeTitle, !open);
    // The sprite and the visibility are already switched at this point, so without a clock just
    // the countdown text stays as it was.
    const TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    // Each time is worked out once for the row's lifetime.
    if (open) {
        // MinValue marks a time that has not been worked out yet.
        if (closeTime == eng::DateTime::MinValue)
            closeTime = clock->checkDayWeekHourCloseTime(m_WorldTable->weekValue(), m_WorldTable->hourValue());
        ui::SetText(m_OpenTimeText, clock->getCountDownText(closeTime));
    } else {
        if (openTime == eng::DateTime::MinValue)
            openTime = clock->checkDayWeekHourOpenTime(m_WorldTable->weekValue(), m_WorldTable->hourValue());
        ui::SetText(m_ClosedTimeText, clock->getCountDownText(openTime));
    }
}

void TowerListItem::EnterBtnUI() {
    if (!m_WorldTable) return;
    // Uses the state the row is showing instead of asking the clock again, so the tap matches what
    // the player sees.
    if (m_bOpen) {
        GameData::SelectedDungeonType = int32_t(m_WorldTable->dungeonType());
        UIManager::instance().Open<Dungeon_SelectLevel>({m_WorldTable->dungeonType(), m_nListIndex});
        return;
    }
    PopUpManager::instance().addAlertPopDialog(m_WorldTable->worldInfo());
}

// ================================================================ screen

void TimeTowerUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // The first showing looks up the nodes and sends the list request; a return after Dismiss
    // reuses the rows. If the screen comes back before the reply, m_bCheck is still false and the
    // reply starts the checking instead.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* r = object();
        // The anchors have to be found before the reply comes, since makeDungeonList parents the
        // rows to them.
        for (int32_t i = 0; i < kRows; ++i) m_listTrans[size_t(i)] = ui::Part(r, "m_listTrans" + std::to_string(i));
        m_listObj = ui::Part(r, "m_listObj");
        NetManager::instance().Send_GetDgnLst(DungeonType::TimeTower, ui::Reply(this, &TimeTowerUI::recive_GetDgnLst));
    } else if (m_bDismiss) {
        m_bDismiss = false;
        if (m_bCheck) StartCheck();
    }
    // Runs on each showing, outside the first-time branch, and passes the same dic_evtIconObj each
    // time.
    EventManager::instance().set_SysOpEventDicIcon(
        {Con_Nomal_Idx::TIMETOWER_DGN_REWARD, Con_Nomal_Idx::TIMETOWER_ENTERCNT, Con_Nomal_Idx::TIMETOWER_ALLOPEN}, dic_evtIconObj,
        object(), kBadgePos, tk::TextAnchor::UpperLeft, eng::Vector3::one());
}

void TimeTowerUI::Dismiss() {
    UIBase::Dismiss();
    // m_bCheck is left alone, so the next BringIn can tell that the list had already arrived.
    m_bDismiss = true;
}

void TimeTowerUI::recive_GetDgnLst(const JsonValue& reply) {
    // The account data goes in first because the rows read their entry counts from it in set_Data.
    UserMain::instance().set_DungeonData(reply);
    set_Data();
    StartCheck();
    UIManager::instance().refreshMenuControl();
}

void TimeTowerUI::refreshValue() { set_Data(); }

// A row whose layout or component is missing leaves its slot empty; set_Data and check_Time skip
// empty slots.
void TimeTowerUI::makeDungeonList() {
    for (int32_t i = 0; i < kRows; ++i) {
        eng::Object* anchor = m_listTrans[size_t(i)].get();
        eng::Object* o = tk::Layouts::Instantiate(TowerListItem::kLayout);
        if (!o) continue;
        o->transform().SetParent(anchor ? &anchor->transform() : nullptr, false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        TowerListItem* row = o->GetComponent<TowerListItem>();
        if (!row) continue;
        row->initItem(i);
        m_TowerList[size_t(i)] = eng::Ref<TowerListItem>(row);
    }
}

void TimeTowerUI::set_Data() {
    if (!m_TowerList[0]) makeDungeonList();
    const TableDataManager& tables = TableDataManager::instance();
    // Row 2, for example, asks for world number 1 + 8 * 2 = 17. A null result is passed on and
    // empties the row.
    for (int32_t i = 0; i < kRows; ++i)
        if (TowerListItem* row = m_TowerList[size_t(i)].get())
            row->set_DungeonData(tables.get_WorldTableData(DungeonType::TimeTower, WorldNumber(i)));
}

void TimeTowerUI::check_Time() {
    for (const auto& ref : m_TowerList)
        if (TowerListItem* row = ref.get()) row->check_Time();
}

// Checks at once as well as restarting the timer, so a returning screen does not show an old
// countdown for up to a second.
void TimeTowerUI::StartCheck() {
    m_bCheck = true;
    m_checkTime = 0.f;
    check_Time();
}

void TimeTowerUI::Update() {
    if (!m_bCheck) return;
    m_checkTime += eng::Engine::instance().deltaTime();
    if (m_checkTime < kCheckPeriod) return;
    // The overshoot is dropped, not carried over: with frames of 0.4 s the check comes at 1.2 s
    // and counting starts again from 0.
    m_checkTime = 0.f;
    check_Time();
}

void TimeTowerUI::Save_UI() {
    m_SaveFormData = UISaveForm(kInfoType, 0, 6, {}, {}, {}, {});
    GameData::UISaveQueue.set(kInfoType, m_SaveFormData);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("TowerListItem");
    Layouts::SpriteNode(root, "m_back", "Dungeon_22", {0.f, 0.f, 1.f}, 320, 220);
    Layouts::SpriteNode(root, "m_stageName", "ImageText_55", {0.f, 60.f, -1.f}, 240, 56);
    Layouts::Caption(root, "m_EnterCntText", {0.f, -20.f, -1.f});
    Layouts::Caption(root, "m_OpenTimeText", {0.f, -70.f, -1.f});
    eng::Object* closed = Layouts::SpriteNode(root, "m_OpenTimeTitle", "ImageText_313", {0.f, -40.f, -1.f}, 160, 36);
    Layouts::Caption(closed, "m_ClosedTimeText", {0.f, -36.f, 0.f});
    Layouts::Button(root, "m_btn", {0.f, 0.f, -0.5f}, 320.f, 220.f);
    // Added after the child nodes, so Bind finds them even if Awake runs right away.
    root->AddComponent<TowerListItem>();
    return root;
}

// Row 4 is in column 1 of the second line: x = -340 + 340 * 1 = 0 and y = 120 - 245 * 1 = -125.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("TimeTowerUI");
    // Two lines of three dungeons below the top bar.
    for (int32_t i = 0; i < TimeTowerUI::kRows; ++i)
        Layouts::Node(root, "m_listTrans" + std::to_string(i), {-340.f + 340.f * float(i % 3), 120.f - 245.f * float(i / 3), -1.f});
    Layouts::Node(root, "m_listObj")->SetActive(false);
    root->AddComponent<TimeTowerUI>();
    return root;
}

}  // namespace

// The row layout has to be registered as well as the screen, because makeDungeonList instantiates
// it by name.
void RegisterTimeTowerLayouts() {
    Layouts::Register(TimeTowerUI::kLayout, &BuildScreen);
    Layouts::Register(TowerListItem::kLayout, &BuildRow);
}

namespace {
// The constant exists for its initializer, which hands over the registration function during
// static initialization.
const bool kLayoutsAdded = AddScreenLayouts("time_tower/TimeTowerUI", &RegisterTimeTowerLayouts);
}  // namespace
