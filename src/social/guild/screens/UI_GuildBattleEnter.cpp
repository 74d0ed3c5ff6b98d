/*
 * Builds a front team and a backup from the account's heroes, picks a tap skill, asks the server
 * for the fight and hands both line-ups to the battle state. The two lists of party icons are the
 * working state: a tap or the auto set changes them, then set_PartyData places the icons and
 * derives the id lists from them. Power texts, the start check and the saved party read those id
 * lists, so a change of icons has to be followed by set_PartyData. The server's reply fills
 * GuildManager and GameData, saves the party, releases the UI and switches the main state. The
 * layout builder at the end creates the nodes that bindParts looks up by name.
 */
#include "social/guild/screens/UI_GuildBattleEnter.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainState.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "modes/tap/TapEquipWindow_RH.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/UI_Guild.h"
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
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Attack types run from 0 to 6; AutoSet uses them directly as array indices.
constexpr int kAttackTypes = 7;
constexpr int kFirstPassTypes[] = {0, 1, 2, 4, 5, 6};  // type 3 (middle dealer) waits for the second pass
constexpr float kTapIconStep = 80.f;

// Null when the icon is null, has no hero, or its hero has no table row; callers treat all three
// alike.
const UnitTableData* RowOf(const Unit_IconObj* icon) { return icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr; }

// A worn-stone row the stone reader can read: [unit id, wear code, packed, value 1, value 2].
bool IsStoneRow(const JsonValue& row) {
    // The size is checked before any cell is read. Cells past the fifth are accepted and not
    // looked at.
    if (!row.is_array() || row.size() < 5) return false;
    for (size_t i = 0; i < 5; ++i)
        if (!row[i].is_number_integer()) return false;
    return true;
}

// Adds up in 64 bits, so a party of large 32-bit powers cannot overflow. An id the account does
// not hold adds nothing, and an empty list gives 0.
int64_t PowerOf(const std::vector<int32_t>& ids) {
    int64_t sum = 0;
    for (int32_t id : ids)
        if (const UnitData* hero = UserMain::instance().get_UnitData(id)) sum += hero->power();
    return sum;
}

}  // namespace

void UI_GuildBattleEnter::Awake() { bindParts(); }

// Called from both Awake and BringIn, so the parts are bound whichever runs first; the flag makes
// the second call a no-op.
void UI_GuildBattleEnter::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_FirstPartyBPTitle = ui::Part<tk::TextMesh>(r, "m_FirstPartyBPTitle");
    m_BackupPartyBPTitle = ui::Part<tk::TextMesh>(r, "m_BackupPartyBPTitle");
    m_FirstPartyBattlePointText = ui::Part<tk::TextMesh>(r, "m_FirstPartyBattlePointText");
    m_BackupPartyBattlePointText = ui::Part<tk::TextMesh>(r, "m_BackupPartyBattlePointText");
    // The names must match those BuildScreen gives its nodes letter for letter, "Frist" included.
    // Renaming one side alone breaks the lookup.
    for (int i = 0; i < kFirstSize; ++i) m_aFristPartyTr[size_t(i)] = ui::Part(r, "m_aFristPartyTr" + std::to_string(i));
    for (int i = 0; i < kBackupSize; ++i) m_aBackupPartyTr[size_t(i)] = ui::Part(r, "m_aBackupPartyTr" + std::to_string(i));
    for (int i = 0; i < 4; ++i) {
        const std::string button = "m_aTypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, "Filters/" + button);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(r, "Filters/" + button + "/m_aSp_TypeBtn");
        m_aSP_TypeText[size_t(i)] = ui::Part<tk::Sprite>(r, "Filters/" + button + "/m_aSP_TypeText");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_List = ui::Part(r, "m_Scroll/m_List");
    m_StartBtn = ui::Part<tk::TouchItem>(r, "m_StartBtn");
    m_AutoSetBtn = ui::Part<tk::TouchItem>(r, "m_AutoSetBtn");
    m_tapSkillList = ui::Part<tk::ScrollArea>(r, "m_tapSkillList");
    m_tapSkillTrans = ui::Part(r, "m_tapSkillList/m_tapSkillTrans");
}

void UI_GuildBattleEnter::trace(const std::string& line) const {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

void UI_GuildBattleEnter::BringIn() {
    bindParts();
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    // The rest is one-time setup. A later BringIn shows the screen with the pool, filter and
    // parties as they were left, and does not pick up heroes gained since.
    if (m_bInit) return;
    m_bInit = true;
    ui::SetText(m_FirstPartyBPTitle, TextData::StageUIText.get(3));
    ui::SetText(m_BackupPartyBPTitle, TextData::StageUIText.get(3));
    for (int i = 0; i < 4; ++i) ui::Bind(m_aTypeBtn[size_t(i)], this, [i](UI_GuildBattleEnter& s) { s.click_TypeBtn(i); });
    ui::Bind(m_StartBtn, this, &UI_GuildBattleEnter::TouchStartBtnUI);
    ui::Bind(m_AutoSetBtn, this, &UI_GuildBattleEnter::TouchAutoSetBtnUI);
    ui::Bind(ui::Find<tk::TouchItem>(object(), "BackBtn"), this, [](UI_GuildBattleEnter&) { UIManager::instance().TouchBackUIBtn(); });
    m_CurrentType = kAllTypes;
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // A hero with upgrade number 0 gets no pool icon, so neither a tap nor the auto set can
        // choose it.
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_List.get(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->transform().setLocalScale({1.f, 1.f, 1.f});
        // A tap on a pool icon goes to set_InOutPartyUnit, which either adds the hero or takes it
        // out.
        icon->set_UnitData(hero, ui::Reply(this, &UI_GuildBattleEnter::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
    sort_UnitList();
    set_TypeBtn();
    // The order matters: load_PartyData creates the icons and marks the pool, then set_PartyData
    // moves those icons into their slots and writes the power texts.
    load_PartyData();
    set_PartyData();
    set_TapSpSkillData();
}

// ---------------------------------------------------------------- the pool

void UI_GuildBattleEnter::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, m_CurrentType, partylist::TabLook::Normal, m_aTypeBtn);
    sort_UnitList();
}

// Buttons 0 to 2 filter by the job type of the same number; button 3, like any other index, shows
// all types. Tapping the current filter changes nothing.
void UI_GuildBattleEnter::click_TypeBtn(int index) {
    const int type = index >= 0 && index <= 2 ? index : kAllTypes;
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

// Lays the pool out in two steps: first all icons are hidden and parked, then those that pass the
// filter are placed and shown. An icon the filter rejects therefore stays hidden without any
// further handling.
void UI_GuildBattleEnter::sort_UnitList() {
    std::vector<Unit_IconObj*> icons;
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get()) {
            icon->transform().setLocalPosition({-500.f, 0.f, 0.f});
            ui::Show(icon, false);
            icons.push_back(icon);
        }
    // The sort is stable, so heroes that compare equal keep their order from the previous layout
    // and do not jump about when the filter changes.
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(SortType::Power));
    // The pool keeps the order of its last layout: the auto set walks it in that order.
    m_aUnitList.assign(icons.begin(), icons.end());
    int shown = 0;
    for (Unit_IconObj* icon : icons) {
        const UnitTableData* row = RowOf(icon);
        // A hero without a table row has no known job type, so it appears only while all types are
        // shown.
        if (m_CurrentType != kAllTypes && (!row || static_cast<int>(row->jobType) != m_CurrentType)) continue;
        const int column = shown % 5, line = shown / 5;
        icon->transform().setLocalPosition({Term * float(column) + StartX, StartY - Term * float(line), -10.f});
        ui::Show(icon, true);
        ++shown;
    }
    // Rounds up to whole lines: 11 icons give 15 / 5 = 3. With nothing shown the division gives 0
    // and the maximum keeps one line.
    const int rows = std::max(1, (shown + 4) / 5);
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = iconScale.x * Term * float(rows) + 20.f;
}

// ---------------------------------------------------------------- the parties

Unit_IconObj* UI_GuildBattleEnter::makePartyIcon(const UnitData& hero, bool first) {
    // The icon starts under the screen root, and set_PartyData later moves it to its slot. This
    // adds to the icon list alone: neither the id lists nor the size limit is handled here, so the
    // caller has to see to both.
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(object(), eng::Vector3::zero());
    if (!icon) return nullptr;
    icon->object()->setName((first ? "First_" : "Backup_") + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(iconScale);
    // The tapped icon is ignored on purpose: set_OutPartyUnit finds the hero through
    // GameData::PartySelectUnit.
    icon->set_UnitData(hero, ui::Reply(this, [](UI_GuildBattleEnter& s, Unit_IconObj*) { s.set_OutPartyUnit(); }));
    (first ? m_FirstPartyList : m_BackupPartyList).emplace_back(icon);
    return icon;
}

// Marks the pool icons of the heroes named in the id lists. It only sets marks and clears none, so
// it needs a fresh pool or a clear_Parties before it, and id lists that are already filled.
void UI_GuildBattleEnter::select_PoolIcons() {
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get()) {
            const int32_t id = icon->tableID();
            const bool first = std::find(m_FirstPartyUnitTableIDList.begin(), m_FirstPartyUnitTableIDList.end(), id) !=
                               m_FirstPartyUnitTableIDList.end();
            const bool backup = std::find(m_BackupPartyUnitTableIDList.begin(), m_BackupPartyUnitTableIDList.end(), id) !=
                                m_BackupPartyUnitTableIDList.end();
            // An id found in both lists is marked as a front hero.
            if (first || backup) icon->set_CheckGuildBattleSelect(true, first);
        }
}

// Restores the party stored by the last fight start. The slot order of the stored ids is not
// relied on, since set_PartyData sorts the front team again.
void UI_GuildBattleEnter::load_PartyData() {
    UserMain& account = UserMain::instance();
    const auto load = [&](bool first, size_t limit) {
        std::vector<int32_t> saved = account.get_GuildBattleParty(first);
        // Walks backwards so that an erase does not shift entries still to be checked. The test
        // happens before the decrement, so three entries are visited as 2, 1, 0 and the unsigned
        // index does not wrap inside the loop.
        for (size_t k = saved.size(); k-- > 0;)
            if (!account.get_UnitData(saved[k])) saved.erase(saved.begin() + std::ptrdiff_t(k));
        // Cutting comes after the erase, so heroes the account no longer has do not use up places:
        // with a limit of 5, six saved ids with one gone keep all five that remain.
        if (saved.size() > limit) saved.resize(limit);
        return saved;
    };
    m_FirstPartyUnitTableIDList = load(true, kFirstSize);
    m_BackupPartyUnitTableIDList = load(false, kBackupSize);
    // The pointer can be dereferenced because load has just dropped the ids the account does not
    // know.
    for (int32_t id : m_FirstPartyUnitTableIDList) makePartyIcon(*account.get_UnitData(id), true);
    for (int32_t id : m_BackupPartyUnitTableIDList) makePartyIcon(*account.get_UnitData(id), false);
    select_PoolIcons();
}

// Tap on a pool icon. A marked hero leaves its party; an unmarked one joins the front team while
// that has room, then the backup. Taking out a front hero does not promote a backup hero: the next
// hero added fills the gap.
void UI_GuildBattleEnter::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon || !icon->m_Data) return;
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
        return;
    }
    if (m_FirstPartyList.size() < kFirstSize) {
        icon->set_CheckGuildBattleSelect(true, true);
        makePartyIcon(*icon->m_Data, true);
    } else if (m_BackupPartyList.size() >= kBackupSize) {
        // Both parties are full: the player is told, and neither marks nor lists change.
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
        return;
    } else {
        icon->set_CheckGuildBattleSelect(true, false);
        makePartyIcon(*icon->m_Data, false);
    }
    set_PartyData();
}

// Takes out the hero held in GameData::PartySelectUnit, whether the tap came from the pool or from
// a party icon. Without a picked hero nothing happens.
void UI_GuildBattleEnter::set_OutPartyUnit() {
    const UnitData* picked = GameData::PartySelectUnit;
    if (!picked) return;
    const int32_t id = picked->unitTableID();
    for (auto* list : {&m_FirstPartyList, &m_BackupPartyList}) {
        if (!partylist::TakeOut(*list, id)) continue;
        // The pool icon stays in the pool and merely loses its mark, so the hero can be picked
        // again at once.
        partylist::MarkListed(m_aUnitList, id, [](Unit_IconObj& icon) { icon.set_CheckGuildBattleSelect(false, false); });
        break;
    }
    set_PartyData();
}

// Places the party icons and rebuilds both id lists from them. Safe to repeat, as the result
// depends only on the icon lists; every path that changes a party ends here.
void UI_GuildBattleEnter::set_PartyData() {
    std::vector<Unit_IconObj*> first;
    for (const auto& r : m_FirstPartyList)
        if (Unit_IconObj* icon = r.get()) first.push_back(icon);
    // Front heroes are ordered by attack range, not by the order of picking, so adding one hero
    // can move the others to new slots.
    std::stable_sort(first.begin(), first.end(), UnitIconCompare(SortType::AtkRange));
    const int n = std::min(static_cast<int>(first.size()), kFirstSize);
    std::vector<int32_t> slots(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The table row is chosen by team size and maps rank to slot. Each slot in row n - 1 has
        // to be below n and appear once, because slots has just n entries. With an empty team the
        // loop does not run, so row -1 is not read.
        const int s = UnitPartyPositionIndex[n - 1][i];
        Unit_IconObj* icon = first[size_t(i)];
        icon->object()->SetParent(m_aFristPartyTr[size_t(s)].get(), false);
        icon->transform().setLocalScale({1.f, 1.f, 1.f});
        icon->transform().setLocalPosition({0.f, 0.f, -1.f});
        slots[size_t(s)] = icon->tableID();
    }
    // The ids are now in slot order rather than range order; this is the order that is saved and
    // sent into battle.
    m_FirstPartyUnitTableIDList = slots;
    ui::SetText(m_FirstPartyBattlePointText, std::to_string(PowerOf(m_FirstPartyUnitTableIDList)));
    m_BackupPartyUnitTableIDList.clear();
    // Backup heroes keep the order in which they were added, and the list position is the slot.
    for (size_t i = 0; i < m_BackupPartyList.size() && i < kBackupSize; ++i) {
        Unit_IconObj* icon = m_BackupPartyList[i].get();
        if (!icon) continue;
        icon->object()->SetParent(m_aBackupPartyTr[i].get(), false);
        icon->transform().setLocalScale({1.f, 1.f, 1.f});
        icon->transform().setLocalPosition({0.f, 0.f, -1.f});
        m_BackupPartyUnitTableIDList.push_back(icon->tableID());
    }
    ui::SetText(m_BackupPartyBattlePointText, std::to_string(PowerOf(m_BackupPartyUnitTableIDList)));
}

// Empties both parties: icons are released and destroyed before their references are dropped, and
// all pool marks go. It does not refresh the power texts; the caller does so through
// set_PartyData.
void UI_GuildBattleEnter::clear_Parties() {
    for (auto* list : {&m_FirstPartyList, &m_BackupPartyList}) {
        for (const auto& r : *list)
            if (Unit_IconObj* icon = r.get()) {
                icon->Release();
                eng::Object::Destroy(icon->object());
            }
        list->clear();
    }
    m_FirstPartyUnitTableIDList.clear();
    m_BackupPartyUnitTableIDList.clear();
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get()) icon->set_CheckGuildBattleSelect(false, false);
}

// Fills the front team with the best hero of each first-pass type, then the rest by power alone.
// With powers 90 and 120 of type 0, 200 of type 3 and 50 of type 1, the first pass takes 120 and
// 50, and the second hands out 200, then 90.
UI_GuildBattleEnter::AutoSetPick UI_GuildBattleEnter::AutoSet(const std::vector<AutoSetHero>& pool) {
    // The strongest of each attack type: a later hero only when strictly stronger, and a hero of
    // power 0 never.
    std::array<int32_t, kAttackTypes> kept{};
    std::array<int32_t, kAttackTypes> keptPower{};
    std::vector<std::pair<int32_t, int32_t>> powers;
    for (const AutoSetHero& hero : pool) {
        // Recorded before the checks below, so a hero with an unknown type or power 0 is still
        // available to fill a place in the second pass.
        powers.emplace_back(hero.tableId, hero.power);
        if (hero.attackType < 0 || hero.attackType >= kAttackTypes || hero.power <= 0) continue;
        if (hero.power > keptPower[size_t(hero.attackType)]) {
            kept[size_t(hero.attackType)] = hero.tableId;
            keptPower[size_t(hero.attackType)] = hero.power;
        }
    }
    AutoSetPick pick;
    for (int type : kFirstPassTypes) {
        if (pick.first.size() >= kFirstSize) break;
        const int32_t id = kept[size_t(type)];
        // Table id 0 stands for "no hero of this type".
        if (id == 0) continue;
        pick.first.push_back(id);
        // A hero picked here must leave the second-pass list, or it would be chosen twice.
        powers.erase(std::remove_if(powers.begin(), powers.end(), [id](const auto& p) { return p.first == id; }), powers.end());
    }
    // Strongest first; equal powers keep the pool's order.
    std::stable_sort(powers.begin(), powers.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // One cursor serves both loops below, so the backup goes on where the front team stopped.
    // Either party stays short when the pool runs out.
    size_t next = 0;
    while (pick.first.size() < kFirstSize && next < powers.size()) pick.first.push_back(powers[next++].first);
    while (pick.backup.size() < kBackupSize && next < powers.size()) pick.backup.push_back(powers[next++].first);
    return pick;
}

void UI_GuildBattleEnter::TouchAutoSetBtnUI() {
    platform::Log::Info("TouchAutoSetBtnUI");
    // Has to come first: it destroys the old party icons and clears the marks, which
    // select_PoolIcons further down would not remove.
    clear_Parties();
    // The whole pool in the order of its last layout, whatever the filter shows.
    std::vector<AutoSetHero> pool;
    for (const auto& r : m_aUnitList) {
        const Unit_IconObj* icon = r.get();
        if (!icon || !icon->m_Data) continue;
        const UnitTableData* row = RowOf(icon);
        // Type -1 keeps a hero without a table row out of the first pass while leaving it to the
        // second.
        pool.push_back({icon->tableID(), icon->m_Data->power(), row ? static_cast<int>(row->attackType) : -1});
    }
    AutoSetPick pick = AutoSet(pool);
    m_FirstPartyUnitTableIDList = std::move(pick.first);
    m_BackupPartyUnitTableIDList = std::move(pick.backup);
    UserMain& account = UserMain::instance();
    for (int32_t id : m_FirstPartyUnitTableIDList) makePartyIcon(*account.get_UnitData(id), true);
    for (int32_t id : m_BackupPartyUnitTableIDList) makePartyIcon(*account.get_UnitData(id), false);
    select_PoolIcons();
    set_PartyData();
    // Built after set_PartyData, so the front ids are listed in slot order, not in the order
    // AutoSet picked them.
    std::string line = "guild battle party: auto set first";
    for (int32_t id : m_FirstPartyUnitTableIDList) line += " " + std::to_string(id);
    line += " backup";
    for (int32_t id : m_BackupPartyUnitTableIDList) line += " " + std::to_string(id);
    trace(line);
}

// ---------------------------------------------------------------- the tap skill

void UI_GuildBattleEnter::set_TapSpSkillData() {
    // Old icons are removed first, so a repeated call rebuilds the row instead of adding to it.
    ui::DestroyRows(m_tapSpSkillList);
    int k = 0;
    for (const auto& [key, row] : TableDataManager::instance().Dic_TapLimitSkTableData) {
        eng::Object* obj = tk::Layouts::Instantiate(TapSpSkillIconUI::kLayout);
        if (!obj) break;
        obj->SetParent(m_tapSkillTrans.get(), false);
        // Icons stand 80 apart from x -80: the first three are at -80, 0 and 80.
        obj->transform().setLocalPosition({-80.f + kTapIconStep * float(k), 0.f, 0.f});
        obj->transform().setLocalScale(DefineClass::g0_7Vector);
        TapSpSkillIconUI* icon = obj->GetComponent<TapSpSkillIconUI>();
        if (!icon) continue;
        // The icon gets the address of the table's own row, and TapChangeDel compares those
        // addresses to find the chosen icon. A copy of the row would not match.
        icon->setData(&row, ui::Reply(this, &UI_GuildBattleEnter::TapChangeDel), key == GameData::battleTapSkillIDX);
        m_tapSpSkillList.emplace_back(icon);
        ++k;
    }
    // The strip scrolls sideways, so contentHeight carries its length here: three icons give 240.
    if (tk::ScrollArea* area = m_tapSkillList.get()) area->contentHeight = kTapIconStep * float(k);
}

void UI_GuildBattleEnter::TapChangeDel(const TapSpSkillTableData* row) {
    if (!row) return;
    // The choice lives in GameData, not in this screen, which is why set_TapSpSkillData can
    // preselect it when the screen is built again.
    GameData::battleTapSkillIDX = row->TapIdx;
    for (const auto& r : m_tapSpSkillList)
        if (TapSpSkillIconUI* icon = r.get()) icon->selectIcon(icon->tableData() == row);
    trace("guild battle party: tap skill " + std::to_string(row->TapIdx));
}

// ---------------------------------------------------------------- start

void UI_GuildBattleEnter::TouchStartBtnUI() {
    // The front team must be full; the backup may be short or empty.
    if (m_FirstPartyUnitTableIDList.size() < kFirstSize) {
        PopUpManager::instance().addAlertPopDialog(TextData::GuildUIText.get(62));
        return;
    }
    GuildManager& guilds = GuildManager::instance();
    if (!guilds.check_GuildBattle()) return;
    NetManager& net = NetManager::instance();
    // While a start request is under way, another tap sends nothing, so one match is not started
    // twice from here.
    if (net.IsPending(NetRequest::BldAlcFightStart)) return;
    trace("guild battle party: start against " + guilds.enemyGuildData->name + " match " + std::to_string(guilds.enemyGuildData->ptnNum));
    net.Send_BldAlcFightStart(guilds.enemyGuildData->ptnNum, ui::Reply(this, &UI_GuildBattleEnter::receive_BldAlcFightStart));
}

// Puts the enemy members in the order the server's word gives, then appends those it does not
// name. Order 3, 0, 1 with rows of index 1, 3 and 7 gives 3, 1, 7: the 0 finds no row, and 7 comes
// last.
std::vector<GuildUnitData> UI_GuildBattleEnter::OrderEnemySlots(const std::vector<int32_t>& orderValues,
                                                                std::vector<GuildUnitData> rows) {
    std::vector<GuildUnitData> out;
    std::vector<bool> placed(rows.size(), false);
    // A row is placed at most once: the word marks an empty position with 0, which a member of
    // slot 0 would otherwise match at every empty position.
    for (int32_t value : orderValues)
        for (size_t j = 0; j < rows.size(); ++j)
            if (rows[j].m_nGuildListIndex == value) {
                if (!placed[j]) {
                    placed[j] = true;
                    out.push_back(std::move(rows[j]));
                }
                break;
            }
    for (size_t j = 0; j < rows.size(); ++j)
        if (!placed[j] && std::find(orderValues.begin(), orderValues.end(), rows[j].m_nGuildListIndex) == orderValues.end())
            out.push_back(std::move(rows[j]));
    // Front or backup follows from the final position alone, so the flags can be set only after
    // the order is complete.
    for (size_t i = 0; i < out.size(); ++i) {
        const bool front = i < kFirstSize;
        out[i].m_bUse = front;
        out[i].m_bFirst = front;
    }
    return out;
}

// Handles the reply to the fight start: decodes the enemy's members and stones, builds the own
// slots, saves the party and leaves for the battle. Missing lists in the reply simply give empty
// results.
void UI_GuildBattleEnter::receive_BldAlcFightStart(const JsonValue& data) {
    // The list is an optional; giving it an empty vector drops the last battle's ids and makes the
    // push_back further down valid.
    GameData::battlePartyList = std::vector<int32_t>();
    const std::vector<int32_t> order = DecodeVanguard(JsonDecode::memberLong(data, "AllVgdLst"));
    std::vector<GuildUnitData> rows;
    if (const JsonValue* info = JsonDecode::member(data, "GudPtnInfo"))
        if (const JsonValue* list = JsonDecode::memberList(*info, "Data"))
            for (const JsonValue& row : *list) {
                // The length is checked before the row is decoded. A short row is skipped and the
                // others are still used.
                if (!row.is_array() || row.size() < kFightRowCells) {
                    platform::Log::Warning("UI_GuildBattleEnter: fight row skipped, under 36 cells");
                    continue;
                }
                if (rows.size() >= kMaxDefenders) {
                    platform::Log::Warning("UI_GuildBattleEnter: fight row dropped, the guild fields 15");
                    continue;
                }
                rows.emplace_back(false, row);
            }
    GuildManager& guilds = GuildManager::instance();
    // GuildManager outlives this screen, so the last fight's units and stones have to go before
    // new ones are added.
    guilds.myGuildUnitList.clear();
    guilds.enemyGuildUnitList.clear();
    guilds.enemyAlchemyDic.clear();
    if (const JsonValue* stones = JsonDecode::memberList(data, "WearAlchemys"))
        for (const JsonValue& row : *stones) {
            if (!IsStoneRow(row)) {
                platform::Log::Warning("UI_GuildBattleEnter: stone row skipped, not a worn stone");
                continue;
            }
            AlchemyData stone(row, false);
            // Stones are grouped by their owner's index; the first stone of an owner creates the
            // entry.
            std::vector<AlchemyData>& worn = guilds.enemyAlchemyDic[stone.Index()];
            if (worn.size() >= kMaxStonesPerOwner) {
                platform::Log::Warning("UI_GuildBattleEnter: stone dropped, member " + std::to_string(stone.Index()) + " wears 64");
                continue;
            }
            worn.push_back(std::move(stone));
        }
    guilds.enemyGuildUnitList = OrderEnemySlots(order, std::move(rows));
    UserMain& account = UserMain::instance();
    // An own slot names the account's hero by its table id, which the battle fights with; the slot
    // keeps a display copy, since the account's records go on a restart and the guild state stays.
    const auto ownSlot = [&](int32_t id, bool first) {
        const UnitData* hero = account.get_UnitData(id);
        // An id without a hero still takes its slot, with a null unit, so the positions of the
        // others hold. The loop below leaves such a slot out of the battle list.
        guilds.myGuildUnitList.emplace_back(
            first, hero ? std::make_shared<UnitData>(id, hero->level(), hero->TranscendCount(), hero->power(), hero->upgradeNum(),
                                                     hero->evolutionNum())
                        : nullptr);
    };
    for (int32_t id : m_FirstPartyUnitTableIDList) ownSlot(id, true);
    for (int32_t id : m_BackupPartyUnitTableIDList) ownSlot(id, false);
    for (const GuildUnitData& slot : guilds.myGuildUnitList)
        if (slot.unitData() && slot.tableId() != 0) GameData::battlePartyList->push_back(slot.tableId());
    // Stored at a fight start, in slot order; load_PartyData reads it back when the screen is next
    // set up.
    account.set_GuildBattleParty(true, m_FirstPartyUnitTableIDList);
    account.set_GuildBattleParty(false, m_BackupPartyUnitTableIDList);
    std::string line = "guild battle party: enemy order";
    for (const GuildUnitData& slot : guilds.enemyGuildUnitList)
        line += " " + platform::TerminalSafe(slot.userNick()) + "/" + std::to_string(slot.tableId()) + (slot.m_bFirst ? "*" : "");
    trace(line);
    UIManager& ui = UIManager::instance();
    // All reads of this screen's members are done by now, so releasing the whole UI cannot pull
    // them away. The loading cover goes up before the release, and the state switch comes last.
    ui.Dismiss_UI();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.hide_TopUI(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadGuildBattle);
}

// Only drops the references; it destroys no icon itself.
void UI_GuildBattleEnter::OnDestroy() {
    m_aUnitList.clear();
    m_FirstPartyList.clear();
    m_BackupPartyList.clear();
    m_tapSpSkillList.clear();
}

// ================================================================ layout

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const std::string& name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = Layouts::Label(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

// The view is 1024 x 640 units; the top bar covers it above y 240. The pool stands on the left,
// the first team and the backup on the right, the tap skills and the buttons below.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UI_GuildBattleEnter");
    Layouts::SpriteNode(root, "Back", "Guild_Back", {0.f, 0.f, 5.f}, 1024, 640);
    Layouts::Button(root, "BackBtn", {-470.f, 200.f, -1.f}, 64.f, 56.f, "Common_Back");
    // The filter row sits above the pool; the buttons keep their own y (3 or 5) under this node.
    eng::Object* filters = Layouts::Node(root, "Filters", {-250.f, 197.f, -1.f});
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(filters, "m_aTypeBtn" + std::to_string(i), {-170.f + 112.f * float(i), 3.f, 0.f}, 104.f, 34.f);
        Layouts::SpriteNode(b, "m_aSp_TypeBtn", "CommonButton_nOff", {0.f, 0.f, 0.f}, 104, 34);
        Layouts::SpriteNode(b, "m_aSP_TypeText", "ButtonText_JobType0_on", {0.f, 0.f, -0.5f}, 80, 22);
    }
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {-250.f, -40.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 470.f;
    area->height = 380.f;
    eng::Object* list = Layouts::Node(scroll, "m_List", {0.f, 0.f, 0.f});
    // The pool icons keep a local scale of 1, and this node shrinks them all together.
    list->transform().setLocalScale({0.8f, 0.8f, 1.f});
    area->setContent(list);
    Text(root, "m_FirstPartyBPTitle", {60.f, 200.f, -1.f}, 0.9f);
    Text(root, "m_FirstPartyBattlePointText", {200.f, 200.f, -1.f}, 0.9f);
    for (int i = 0; i < UI_GuildBattleEnter::kFirstSize; ++i) {
        eng::Object* tr = Layouts::Node(root, "m_aFristPartyTr" + std::to_string(i), {110.f + 92.f * float(i), 130.f, -2.f});
        // set_PartyData gives icons scale 1 under these anchors, so their size in a party is
        // decided here.
        tr->transform().setLocalScale({0.75f, 0.75f, 1.f});
    }
    Text(root, "m_BackupPartyBPTitle", {60.f, 60.f, -1.f}, 0.9f);
    Text(root, "m_BackupPartyBattlePointText", {200.f, 60.f, -1.f}, 0.9f);
    for (int i = 0; i < UI_GuildBattleEnter::kBackupSize; ++i) {
        eng::Object* tr = Layouts::Node(root, "m_aBackupPartyTr" + std::to_string(i),
                                        {110.f + 92.f * float(i % 5), -10.f - 92.f * float(i / 5), -2.f});
        tr->transform().setLocalScale({0.75f, 0.75f, 1.f});
    }
    eng::Object* taps = Layouts::Node(root, "m_tapSkillList", {200.f, -210.f, -1.f});
    auto* tapArea = taps->AddComponent<tk::ScrollArea>();
    // Sideways scrolling is what makes set_TapSpSkillData's contentHeight a width.
    tapArea->horizontal = true;
    tapArea->width = 400.f;
    tapArea->height = 80.f;
    eng::Object* tapTrans = Layouts::Node(taps, "m_tapSkillTrans", {0.f, 0.f, 0.f});
    tapArea->setContent(tapTrans);
    Layouts::Button(root, "m_AutoSetBtn", {80.f, -285.f, -1.f}, 150.f, 46.f, "ButtonText_AutoSet");
    Layouts::Button(root, "m_StartBtn", {330.f, -285.f, -1.f}, 170.f, 50.f, "ButtonText_Start");
    // Added once all children exist: bindParts looks them up a single time, and a part missing at
    // that moment would stay unbound.
    root->AddComponent<UI_GuildBattleEnter>();
    return root;
}

}  // namespace

void RegisterGuildBattleEnterLayouts() { Layouts::Register(UI_GuildBattleEnter::kLayout, &BuildScreen); }

namespace {
// The initialiser does the work by registering the layouts under this name; the value itself is
// not read here.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_GuildBattleEnter", &RegisterGuildBattleEnterLayouts);
}  // namespace
