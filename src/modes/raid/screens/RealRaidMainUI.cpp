/*
 * Lists the raid bosses open at this hour and takes the player into a raid room for the selected
 * one. MakeBossList builds a row per open boss, and a row reports its tap by list index to
 * SelectBoss, which marks one row and remembers it. Both room buttons rely on that index and on
 * the cached free-entry count when JoinRoom contacts the server. Save_UI and Load_UI carry the
 * index across a rebuild of the screen. The layouts and the glow prefabs are registered at the
 * end, and the rows need them when they are created.
 */
#include "modes/raid/screens/RealRaidMainUI.h"

#include <algorithm>
#include <string>

#include "app/TimeManager.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSockets.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {
constexpr int32_t kFreeCountText = 5;     // RaidText
constexpr int32_t kLevelLowText = 19;     // UnitUIText
constexpr int32_t kNoEntryText = 26;      // StageUIText
constexpr int32_t kLevelForm = 16;        // StatInfoText "Lv.{0}"
constexpr int32_t kExpForm = 4;           // StatInfoText "+{0}"
// This is both the number of glow prefabs registered below and the base for the extra boss
// picture, which is kGrades + 1.
constexpr int32_t kGrades = 3;
}  // namespace

// ================================================================ boss row

void RealRaidBossListItem::Awake() { Bind(); }

void RealRaidBossListItem::Bind() {
    // Awake and set_ListItem both call this, so whichever comes first does the work; a second pass
    // would add the press and release handlers again.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_TopDecoSp = ui::Part<tk::Sprite>(r, "m_TopDecoSp");
    m_BottomDecoSp = ui::Part<tk::Sprite>(r, "m_BottomDecoSp");
    m_BossImgSp = ui::Part<tk::Sprite>(r, "m_BossImgSp");
    m_EnterLevelObj = ui::Part(r, "m_EnterLevelObj");
    m_EnterLevelText = ui::Part<tk::TextMesh>(r, "m_EnterLevelObj/m_EnterLevelText");
    m_FreeEntryObj = ui::Part(r, "m_FreeEntryObj");
    m_TeamExpText = ui::Part<tk::TextMesh>(r, "m_TeamExpText");
    m_SelectBtn = ui::Part<tk::TouchItem>(r, "m_SelectBtn");
    m_SelectEffectTr = ui::Part(r, "m_SelectEffectTr");
    m_RewardIconTr = ui::Part(r, "m_RewardIconTr");
    ui::Bind(m_SelectBtn, this, &RealRaidBossListItem::OnSelect);
    if (tk::TouchItem* b = m_SelectBtn.get()) {
        // The effect hides while the finger is down and comes back on a selected row.
        b->AddPress(ui::Reply(this, [](RealRaidBossListItem& s) { ui::Show(s.m_SelectEffect, false); }));
        b->AddRelease(ui::Reply(this, [](RealRaidBossListItem& s) { ui::Show(s.m_SelectEffect, s.m_bSelect); }));
    }
}

void RealRaidBossListItem::set_ListItem(const RealRaidTableData& row, int32_t listIndex, SelectDel del) {
    Bind();
    m_RealRaidTableData = row;
    m_nListIndex = listIndex;
    m_Del = std::move(del);
    const int32_t level = row.enterUserLevel();
    // The borders belong to the higher grade: level 29 gives 1, levels 30 and 49 give 2, and level
    // 50 gives 3.
    m_nDungeonGrade = level < 30 ? 1 : level < 50 ? 2 : 3;
    // From 70 on the grade stays 3 but the boss picture has a fourth tier.
    const int32_t tier = level < 70 ? m_nDungeonGrade : kGrades + 1;
    // The decoration number is the grade plus 2, while the boss number counts from 0. Level 10
    // gives decoration 3 and boss 0; level 75 gives decoration 5 and, through tier 4, boss 3.
    ui::SetSprite(m_TopDecoSp, StringFormat(kTopDecoForm, m_nDungeonGrade + 2));
    ui::SetSprite(m_BottomDecoSp, StringFormat(kBottomDecoForm, m_nDungeonGrade + 2));
    ui::SetSprite(m_BossImgSp, StringFormat(kBossForm, tier - 1));
    const bool free = level < kFreeEntryBelow;
    // A free row keeps 0 as its entry level, so the level test in SelectBoss doesn't hold a player
    // back there, whatever the table says.
    m_nEnterLevel = free ? 0 : level;
    ui::Show(m_EnterLevelObj, !free);
    ui::Show(m_FreeEntryObj, free);
    if (!free) ui::SetText(m_EnterLevelText, StringFormat(TextDataShared::StatInfoText[kLevelForm], level));
    ui::SetText(m_TeamExpText, StringFormat(TextDataShared::StatInfoText[kExpForm], row.userExp()));
    // The glow is instantiated once per row and kept; from then on it is only shown or hidden.
    if (!m_SelectEffect) {
        eng::Object* fx = eng::Resources::Instantiate(StringFormat(kEffectForm, m_nDungeonGrade), m_SelectEffectTr.get());
        if (fx) fx->transform().setLocalPosition(eng::Vector3::zero());
        m_SelectEffect = fx;
    }
    ui::Show(m_SelectEffect, false);
    const auto& items = row.getItemList();
    // Only the first reward of the boss is shown. An empty list, or a first entry with a count of
    // 0, leaves the row without a new icon.
    if (!items.empty() && items.front().count() > 0) {
        if (!m_RewardIcon) m_RewardIcon = UIManager::instance().MakeItemIconObj(m_RewardIconTr.get(), eng::Vector3::zero());
        if (Item_IconObj* icon = m_RewardIcon.get()) {
            icon->set_IconData(items.front().type(), items.front().tableID());
            icon->set_HaveNum(items.front().count());
        }
    }
}

void RealRaidBossListItem::set_Select(bool on) {
    m_bSelect = on;
    ui::Show(m_SelectEffect, on);
}

void RealRaidBossListItem::ReleaseIcon() {
    if (Item_IconObj* icon = m_RewardIcon.get()) icon->Release();
}

// The row doesn't mark itself. It reports its index, and the screen may refuse it or answer by
// calling set_Select on all the rows.
void RealRaidBossListItem::OnSelect() {
    if (m_Del) m_Del(m_nListIndex);
}

// ================================================================ screen

void RealRaidMainUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RoomMakeBtn = ui::Part<tk::TouchItem>(r, "m_RoomMakeBtn");
    m_EnterBtn = ui::Part<tk::TouchItem>(r, "m_EnterBtn");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    m_EnterCountText = ui::Part<tk::TextMesh>(r, "m_EnterCountObj/m_EnterCountText");
    m_WtBellMark = ui::Part(r, "m_EnterCountObj/m_WtBellMark");
}

void RealRaidMainUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    // The bottom buttons and the top bar are set on every BringIn, ahead of the guard, because
    // other screens share them; the list and the bindings are made only the first time.
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    if (m_bInit) return;
    m_bInit = true;
    // This is set before MakeBossList, which marks the row whose index matches it.
    m_nSelectBossIndex = 0;
    ui::Bind(m_RoomMakeBtn, this, &RealRaidMainUI::TouchRoomMake);
    ui::Bind(m_EnterBtn, this, &RealRaidMainUI::TouchEnter);
    MakeBossList();
    UserMain& user = UserMain::instance();
    // Restores the hero saved by the hero-change screen, or 0 when the device has no saved pick.
    RaidManager::instance().RaidUnitTableID = platform::Settings::instance().GetInt(user.SaveRealRaidName(), 0);
    RefreshFreeCount();
    // The tutorial starts only while this bit is clear in m_TtlFlg; this method tests the bit but
    // doesn't set it.
    if ((user.m_TtlFlg & kFirstEntryBit) == 0) TutoManager::instance().FirstEntryTutoStart(kFirstEntryBit, kFirstEntryTuto);
}

void RealRaidMainUI::MakeBossList() {
    // Old rows are destroyed before their references are dropped, so a second call replaces the
    // list instead of adding to it.
    for (auto& item : m_RaidBossList)
        if (RealRaidBossListItem* row = item.get()) eng::Object::DestroyImmediate(row->object());
    m_RaidBossList.clear();
    const TimeManager* clock = TimeManager::instance();
    const bool allOpen = EventManager::instance().check_SysOpEvent({Con_Nomal_Idx::NET_ALLOPEN});
    m_ListItemPos = {START_X, 0.f, 0.f};
    for (const auto& [index, row] : TableDataManager::instance().get_RealRaidTableDic()) {
        // The all-open event lets every boss through; otherwise the clock must match the row's
        // week and hour bits. With no clock and no event the list stays empty.
        if (!allOpen && !(clock && clock->checkDayWeekHourBit(row.weekValue(), row.hourValue()))) continue;
        eng::Object* o = tk::Layouts::Instantiate(RealRaidBossListItem::kLayout);
        if (!o) continue;
        if (eng::Object* parent = m_Tr.get()) o->transform().SetParent(&parent->transform(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition(m_ListItemPos);
        RealRaidBossListItem* item = o->GetComponent<RealRaidBossListItem>();
        if (!item) continue;
        // The index is the row's place among the bosses shown, not its table key. If the second of
        // three bosses is closed, the others get 0 and 1, and m_RaidBossList can be indexed by it
        // directly.
        const int32_t at = int32_t(m_RaidBossList.size());
        o->setName("RealRaidBossListItem_" + std::to_string(at));
        item->set_ListItem(row, at, ui::Reply(this, &RealRaidMainUI::SelectBoss));
        m_RaidBossList.emplace_back(item);
        // The next position follows from the number of rows added, so a boss skipped above leaves
        // no hole in the line.
        m_ListItemPos.x = START_X + GAP_X * float(m_RaidBossList.size());
    }
    // The builder makes this area horizontal, so contentHeight holds the length along x: one gap
    // per row plus a margin at both ends.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = GAP_X * float(m_RaidBossList.size()) + 2.f * GAP_SE;
    for (auto& item : m_RaidBossList)
        if (RealRaidBossListItem* row = item.get()) row->set_Select(row->listIndex() == m_nSelectBossIndex);
}

void RealRaidMainUI::SelectBoss(int32_t listIndex) {
    if (listIndex < 0 || listIndex >= int32_t(m_RaidBossList.size())) return;
    const RealRaidBossListItem* picked = m_RaidBossList[size_t(listIndex)].get();
    if (!picked) return;
    // A player below the entry level gets a message and the earlier selection stays; a level equal
    // to the limit is enough.
    if (UserMain::instance().playerLv() < picked->enterLevel()) {
        PopUpManager::instance().addTimePopDialog(TextData::UnitUIText.get(kLevelLowText));
        return;
    }
    m_nSelectBossIndex = listIndex;
    for (auto& item : m_RaidBossList)
        if (RealRaidBossListItem* row = item.get()) row->set_Select(row->listIndex() == m_nSelectBossIndex);
}

void RealRaidMainUI::RefreshFreeCount() {
    // JoinRoom tests this cached number rather than asking UserMain again, so it has to be
    // refreshed whenever the count may have changed.
    m_nFreeCount = UserMain::instance().get_RealRaidFreeCnt();
    ui::Show(m_WtBellMark, false);
    if (tk::TextMesh* label = m_EnterCountText.get()) label->object()->transform().setLocalPosition({0.f, 0.f, -1.f});
    ui::SetText(m_EnterCountText, StringFormat(TextData::RaidText.get(kFreeCountText), m_nFreeCount));
}

// Runs the local checks first, then the connection check, and touches the raid state only when all
// have passed. Each early return leaves the list on screen with its selection.
void RealRaidMainUI::JoinRoom(NETKIND kind) {
    // With no boss shown there is nothing to join.
    if (m_nSelectBossIndex < 0 || m_nSelectBossIndex >= int32_t(m_RaidBossList.size())) return;
    const RealRaidBossListItem* picked = m_RaidBossList[size_t(m_nSelectBossIndex)].get();
    if (!picked || !picked->realRaidTableData()) return;
    if (m_nFreeCount <= 0) {
        PopUpManager::instance().addAlertPopDialog(TextData::StageUIText.get(kNoEntryText));
        return;
    }
    NetSockets& socket = NetSockets::instance();
    // A failed connection check ends the attempt here, before RaidInit and before a stage is
    // written.
    if (!socket.Check_RaidConnect()) return;
    socket.RaidInit();
    RaidManager& raid = RaidManager::instance();
    // The stage goes into RaidManager before the join is sent, because the send reads it back from
    // there; both values are written after RaidInit.
    raid.RaidStageIndex = picked->realRaidTableData()->index();
    raid.MaxUserCnt = RaidManager::kSlotCount;
    socket.Send_RaidJoin(kind, raid.RaidStageIndex);
    UIManager& ui = UIManager::instance();
    // The list is dismissed before the room is added, and the room opens without waiting here for
    // the server's answer to the join.
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RealRaidEnterUI);
}

void RealRaidMainUI::Save_UI() {
    UIBase::Save_UI();
    // The selected list index is what this screen saves; Load_UI reads it back as TabIndex.
    m_SaveFormData = UISaveForm(uiInfoType(), m_nSelectBossIndex, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void RealRaidMainUI::Load_UI() {
    UIBase::Load_UI();
    const int32_t tab = m_SaveFormData.TabIndex;
    // Fewer bosses may be open on return, so an index past the end is ignored and the current
    // selection stays. The rows must already exist, since an empty list rejects every index.
    if (tab >= 0 && tab < int32_t(m_RaidBossList.size())) m_nSelectBossIndex = tab;
    for (auto& item : m_RaidBossList)
        if (RealRaidBossListItem* row = item.get()) row->set_Select(row->listIndex() == m_nSelectBossIndex);
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        const float visible = area->visibleLength();
        const float range = area->contentHeight - visible;
        // When the rows fit in the view there is nothing to scroll, and the division below would
        // have a zero or negative divisor.
        if (range > 0.f) {
            // Puts the middle of the selected row in the middle of the view, as a share of the
            // range clamped to 0..1. Suppose GAP_X were 300 and GAP_SE 20, with six rows in a view
            // of 945: the content is 1840 and the range 895. Row 3 scrolls to 20 + 150 + 900 -
            // 472.5 = 597.5, row 0 comes out negative and stops at 0, and row 5 stops at 895.
            const float value = (GAP_SE + GAP_X * 0.5f + GAP_X * float(m_nSelectBossIndex) - visible * 0.5f) / range;
            area->SetScroll(std::clamp(value, 0.f, 1.f) * range);
        }
    }
    // Entries may have been used since the screen was saved, so the count is read again.
    RefreshFreeCount();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildBossRow() {
    eng::Object* root = eng::Object::Create("RealRaidBossListItem");
    Layouts::SpriteNode(root, "m_BackSp", "Common_PopupBack", {0.f, 0.f, 3.f}, 290, 380);
    Layouts::SpriteNode(root, "m_TopDecoSp", "NetDungeon_3-1", {0.f, 168.f, 2.f}, 280, 34);
    Layouts::SpriteNode(root, "m_BottomDecoSp", "NetDungeon_3-2", {0.f, -168.f, 2.f}, 280, 34);
    Layouts::SpriteNode(root, "m_BossImgSp", "NetDungeonBoss_0", {0.f, 50.f, 1.f}, 230, 190);
    eng::Object* level = Layouts::Node(root, "m_EnterLevelObj", {0.f, -62.f, -1.f});
    Layouts::SpriteNode(level, "Back", "Common_RowBack", {0.f, 0.f, 0.5f}, 150, 34);
    Layouts::Caption(level, "m_EnterLevelText", {0.f, 0.f, -0.5f});
    eng::Object* free = Layouts::SpriteNode(root, "m_FreeEntryObj", "NetDungeon_FreeEntry", {0.f, -62.f, -1.f}, 150, 34);
    // This badge and the level plate share one spot, and set_ListItem shows exactly one of them.
    free->SetActive(false);
    Layouts::Caption(root, "m_TeamExpText", {-60.f, -118.f, -1.f});
    Layouts::Node(root, "m_RewardIconTr", {60.f, -118.f, -1.f})->transform().setLocalScale({0.75f, 0.75f, 1.f});
    // The glow frames the selected row from behind.
    Layouts::Node(root, "m_SelectEffectTr", {0.f, 0.f, 4.f});
    // The button has the full size of the card, 290 by 380, so a tap anywhere on the row selects
    // it.
    Layouts::Button(root, "m_SelectBtn", {0.f, 0.f, -0.5f}, 290.f, 380.f);
    root->AddComponent<RealRaidBossListItem>();
    return root;
}

eng::Object* BuildBossList() {
    eng::Object* root = eng::Object::Create("RealRaidMainUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -30.f, 6.f}, 990, 540);
    eng::Object* scroll = Layouts::Scroll(root, "m_ScrollArea", "m_Tr", {0.f, 15.f, 0.f}, 945.f, 410.f);
    // MakeBossList and Load_UI lay out and scroll along x, which depends on this flag.
    if (auto* area = scroll->GetComponent<tk::ScrollArea>()) area->horizontal = true;
    eng::Object* count = Layouts::Node(root, "m_EnterCountObj", {0.f, -212.f, 0.f});
    Layouts::SpriteNode(count, "m_WtBellMark", "Common_WtBell", {-170.f, 0.f, -1.f}, 30, 30);
    Layouts::Caption(count, "m_EnterCountText", {0.f, 0.f, -1.f});
    Layouts::Button(root, "m_RoomMakeBtn", {-180.f, -262.f, -1.f}, 200.f, 52.f, "ButtonText_RaidRoomMake");
    Layouts::Button(root, "m_EnterBtn", {180.f, -262.f, -1.f}, 200.f, 52.f, "ButtonText_RaidEnter");
    root->AddComponent<RealRaidMainUI>();
    return root;
}

}  // namespace

// Registers the row, the screen and one glow per grade; set_ListItem instantiates the glow from a
// path made with the same kEffectForm.
void RegisterRealRaidMainLayouts() {
    Layouts::Register(RealRaidBossListItem::kLayout, &BuildBossRow);
    Layouts::Register(RealRaidMainUI::kLayout, &BuildBossList);
    // The grades' select glow.
    for (int32_t grade = 1; grade <= kGrades; ++grade) {
        const std::string path = StringFormat(RealRaidBossListItem::kEffectForm, grade);
        // A prefab already present under this path is kept, and the plain glow is registered only
        // where there is none.
        if (eng::Resources::HasPrefab(path)) continue;
        // The builder runs long after the loop has ended, so it captures the grade by value. The
        // glow is 14 larger than the card each way, which leaves a rim of 7 on every side.
        eng::Resources::RegisterPrefab(path, [grade](eng::Object* parent) {
            return Layouts::SpriteNode(parent, "RealRaidGrade_" + std::to_string(grade), "Common_SelectGlow", {}, 304, 394);
        });
    }
}

namespace {
// The constant exists for its initialiser, which hands the registration function over during
// static initialisation, so no other code in this file has to call it.
const bool kLayoutsAdded = AddScreenLayouts("raid/RealRaidMainUI", &RegisterRealRaidMainLayouts);
}  // namespace
