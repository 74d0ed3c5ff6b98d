/*
 * Lets the player place heroes on fifteen slots and save them as the league party. The party is
 * partyList, a map from slot to icon; the hero list beside it mirrors that map through check
 * marks, so each change to one must update the other. Taps add, replace or remove an icon and then
 * go through RefreshPartyData, which recomputes combinations, power and count. OnClickOk turns the
 * map into slot ids, stores them locally and sends them as three teams, and the reply closes the
 * screen. Filtering and sorting only move and hide list icons, never the party.
 */
#include "modes/league/screens/ColosseumOfBloodPartySet.h"

#include <algorithm>
#include <string>

#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Caption colour of the chosen filter button; the others are white.
constexpr eng::Color kFilterOnText{0.32941177f, 0.18039216f, 0.023529412f, 1.f};

// Gives -1 when the icon, its hero or the table row is missing. That equals none of the job
// buttons 0 to 2, so such a hero is left out under a job filter.
int JobOf(const Unit_IconObj* icon) {
    const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
    return row ? int(row->jobType) : -1;
}

}  // namespace

void ColosseumOfBloodPartySet::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    for (int i = 0; i < kSlots; ++i) {
        PartyPosList[size_t(i)] = ui::Part<tk::TouchItem>(root, "PartyPos/Pos" + std::to_string(i));
        // The slot number is captured by value, so each handler keeps its own after the loop ends.
        ui::Bind(PartyPosList[size_t(i)], this, [i](ColosseumOfBloodPartySet& s) { s.OnClickSlot(i); });
    }
    Cursor = ui::Part(root, "PartyPos/Cursor");
    for (int i = 0; i < 4; ++i) {
        const std::string name = "SortRow/BtnSort" + std::to_string(i);
        BtnSort[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        BtnSortBg[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/BtnSortBg");
        BtnSortTxt[size_t(i)] = ui::Part<tk::TextMesh>(root, name + "/BtnSortTxt");
        ui::Bind(BtnSort[size_t(i)], this, [i](ColosseumOfBloodPartySet& s) { s.OnClickFilter(i); });
    }
    for (size_t i = 0; i < kCombieIcons; ++i) {
        CombieIcon[i] = ui::Part<tk::Sprite>(root, "CombieIcon" + std::to_string(i));
        ui::Show(CombieIcon[i], false);
    }
    TxtPower = ui::Part<tk::TextMesh>(root, "TxtPower");
    TxtCount = ui::Part<tk::TextMesh>(root, "TxtCount");
    TxtHelp = ui::Part<tk::TextMesh>(root, "TxtHelp");
    BtnReset = ui::Part<tk::TouchItem>(root, "BtnReset");
    TxtReset = ui::Part<tk::TextMesh>(root, "BtnReset/Text");
    BtnOk = ui::Part<tk::TouchItem>(root, "BtnOk");
    TxtOk = ui::Part<tk::TextMesh>(root, "BtnOk/Text");
    UnitScroll = ui::Part<tk::ScrollArea>(root, "UnitScroll");
    UnitListRoot = ui::Part(root, "UnitScroll/Content/UnitList");
    ui::Bind(BtnReset, this, &ColosseumOfBloodPartySet::OnClickReset);
    ui::Bind(BtnOk, this, &ColosseumOfBloodPartySet::OnClickOk);
    // Button index and job type are the same number for the first three, which OnClickFilter and
    // SortUnitList rely on. The fourth button shows all jobs.
    for (int i = 0; i < 3; ++i) ui::SetText(BtnSortTxt[size_t(i)], TextData::JobTypeText.get(i));
    ui::SetText(BtnSortTxt[3], TextData::NewStageUIText.get(5));
    ui::SetText(TxtHelp, TextData::CounterAttackUIText.get(19));
    ui::SetText(TxtReset, TextData::GlovalText.get(24));
    ui::SetText(TxtOk, TextData::ReImageText.get(5));
    currentType = kJobAll;
    // The order matters from here on. The party is loaded before the numbers are worked out and
    // before SetUnitList, which reads partyList to set the check marks. SetFilterButtons comes
    // last because it also arranges the icons that SetUnitList made.
    LoadParty();
    RefreshPartyData();
    SetCursor();
    SetUnitList();
    SetFilterButtons();
}

// ---- the party ----

void ColosseumOfBloodPartySet::LoadParty() {
    const std::map<int32_t, int32_t>& saved = ColosseumOfBloodManager::instance().PartyList();
    if (saved.empty()) return;
    UserMain& account = UserMain::instance();
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto it = saved.find(slot);
        // A slot that is absent from the map or holds zero stays empty, and so does one whose hero
        // the account no longer has.
        if (it == saved.end() || it->second <= 0) continue;
        if (const UnitData* hero = account.get_UnitData(it->second)) SetPartyIcon(*hero, slot);
    }
}

void ColosseumOfBloodPartySet::SetPartyIcon(const UnitData& hero, int slot) {
    // A negative slot means the selected one, which is how OnClickUnit calls it; LoadParty names
    // the slot itself.
    if (slot < 0) slot = selectPartyPosIndex;
    if (slot < 0 || slot >= kSlots) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(ui::ObjectOf(PartyPosList[size_t(slot)]), DefineClass::gUIZFrontPos);
    if (!icon) return;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    // The icon lies on top of the slot button and gets its own handler, so a tap on a placed hero
    // goes to OnClickPartyIcon.
    icon->set_UnitData(hero, PartyIcon_ClickDel(ui::Reply(this, &ColosseumOfBloodPartySet::OnClickPartyIcon)));
    // Replaces whatever ref the slot held, so the old icon must be dealt with first; OnClickUnit
    // destroys it before calling.
    partyList[slot] = eng::Ref<Unit_IconObj>(icon);
}

void ColosseumOfBloodPartySet::RefreshPartyData() {
    // Drops slots whose icon no longer exists. The loop below uses each ref without a test and
    // depends on this. Erasing returns the next iterator, so the walk goes on correctly.
    for (auto it = partyList.begin(); it != partyList.end();) it = it->second.get() ? std::next(it) : partyList.erase(it);
    UserMain& account = UserMain::instance();
    std::vector<int32_t> ids;
    for (const auto& [slot, ref] : partyList) ids.push_back(ref.get()->tableID());
    // The combinations first: a hero's combination points follow the party's active ones.
    account.setPartyCombieData(ids);
    int64_t power = 0;
    for (int32_t id : ids)
        if (const UnitData* hero = account.get_UnitData(id)) power += hero->power() + hero->get_UnitCombieBattlePoint();
    // Must follow setPartyCombieData, since the icons are passed without any list of combinations
    // to show.
    partylist::ShowCombies(CombieIcon);
    ui::SetText(TxtPower, StringFormat(TextDataShared::StatInfoText[8], TextData::RankBattleUIText.get(7), power));
    ui::SetText(TxtCount, StringFormat(TextDataShared::StatInfoText[11], partySize(),
                                       int32_t(DefineClass::gMAX_COLOSSEUM_OF_BLOOD_PARTYNUM)));
}

void ColosseumOfBloodPartySet::SetCursor() {
    eng::Object* cursor = Cursor.get();
    // Indexes the array directly, so selectPartyPosIndex must stay within 0 to 14; OnClickSlot
    // rejects other values before storing one.
    eng::Object* slot = ui::ObjectOf(PartyPosList[size_t(selectPartyPosIndex)]);
    if (!cursor || !slot) return;
    // Cursor and slots share the parent PartyPos, so the local position can be copied as it is.
    // Only the depth differs, to put the cursor in front.
    eng::Vector3 at = slot->transform().localPosition();
    at.z = -10.f;
    cursor->transform().setLocalPosition(at);
}

// ---- the hero list ----

void ColosseumOfBloodPartySet::SetUnitList() {
    UIManager& ui = UIManager::instance();
    // Icons are all created at the origin, and SortUnitList gives them their places. Heroes with
    // an upgradeNum of zero are left out.
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(UnitListRoot.get(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->set_UnitData(hero, ui::Reply(this, &ColosseumOfBloodPartySet::OnClickUnit));
        // The mark is found by comparing table ids with the party, so the list opens in step with
        // the loaded slots.
        bool placed = false;
        for (const auto& [slot, ref] : partyList) placed = placed || (ref.get() && ref.get()->tableID() == icon->tableID());
        icon->set_CheckSelect(placed);
        unitList.emplace_back(icon);
    }
}

void ColosseumOfBloodPartySet::SortUnitList() {
    std::vector<Unit_IconObj*> icons;
    for (const auto& r : unitList)
        if (Unit_IconObj* icon = r.get()) {
            // Every icon is first moved aside and hidden, so those the filter rejects need no
            // further handling. Depth is kept.
            icon->transform().setLocalPosition({-500.f, 0.f, icon->transform().localPosition().z});
            ui::Show(icon, false);
            icons.push_back(icon);
        }
    // Only this local list is sorted; unitList keeps its order. As the sort is stable, heroes that
    // compare equal stay in that order each time a filter is chosen.
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(SortType::Power));
    int shown = 0;
    for (Unit_IconObj* icon : icons) {
        if (currentType != kJobAll && JobOf(icon) != currentType) continue;
        const float z = icon->transform().localPosition().z;
        // The place comes from the count of icons shown so far, so filtered heroes leave no gaps.
        // The eighth icon, with shown at 7, goes to column 2, row 1.
        icon->transform().setLocalPosition({START_X + TERM * float(shown % 5), START_Y - TERM * float(shown / 5), z});
        ui::Show(icon, true);
        ++shown;
    }
    // Rounds up to whole rows: 11 icons give (11 + 4) / 5 = 3, and none gives 0.
    const int rows = (shown + 4) / 5;
    if (tk::ScrollArea* area = UnitScroll.get()) {
        area->contentHeight = TERM * float(rows + 1) - 80.f;
        // Back to the top, since a shorter list could otherwise be left scrolled past its end.
        area->SetScroll(0.f);
    }
}

// Marks the active button, then rebuilds the list, so changing currentType and calling this is
// enough to switch filter.
void ColosseumOfBloodPartySet::SetFilterButtons() {
    for (int i = 0; i < 4; ++i) {
        const bool on = i == currentType;
        ui::SetSprite(BtnSortBg[size_t(i)], on ? "CommonButton_02_off" : "CommonButton_Disable");
        if (tk::TextMesh* t = BtnSortTxt[size_t(i)].get()) t->setColor(on ? kFilterOnText : eng::Color::white());
    }
    SortUnitList();
}

void ColosseumOfBloodPartySet::OnClickFilter(int button) {
    // Buttons 0 to 2 are job types and anything else means all jobs. Tapping the active filter
    // again returns early and keeps the scroll position.
    const int type = button >= 0 && button <= 2 ? button : kJobAll;
    if (type == currentType) return;
    currentType = type;
    SetFilterButtons();
}

// ---- taps ----

void ColosseumOfBloodPartySet::destroyIcon(Unit_IconObj* icon) {
    if (!icon) return;
    // Released while the icon still exists; destroying its object comes after.
    icon->Release();
    eng::Object::Destroy(icon->object());
}

void ColosseumOfBloodPartySet::takeOut(int32_t tableId) {
    for (auto it = partyList.begin(); it != partyList.end(); ++it) {
        Unit_IconObj* icon = it->second.get();
        if (!icon || icon->tableID() != tableId) continue;
        // Clears the check mark of the same hero in the list, so that its next tap adds it again
        // instead of removing it.
        for (const auto& r : unitList)
            if (Unit_IconObj* u = r.get(); u && u->tableID() == tableId) u->set_CheckSelect(false);
        destroyIcon(icon);
        // The iterator is invalid after the erase, so the loop has to end here. The id was passed
        // by value and does not depend on the destroyed icon.
        partyList.erase(it);
        break;
    }
    // Runs even if no slot held the hero, which also clears out slots whose icon has gone.
    RefreshPartyData();
}

void ColosseumOfBloodPartySet::OnClickUnit(Unit_IconObj* icon) {
    if (!icon || !icon->m_Data) return;
    // A checked hero is already in the party, so tapping it takes it out. This comes before the
    // size test, so a full party can still be reduced from the list.
    if (icon->m_bIsSelect) {
        takeOut(icon->tableID());
        return;
    }
    // Seven at most, even when the tap would only replace the hero on the selected slot.
    if (partySize() > DefineClass::gMAX_COLOSSEUM_OF_BLOOD_PARTYNUM - 1) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
        return;
    }
    icon->set_CheckSelect(true);
    // If the selected slot is taken, its hero is unchecked in the list and its icon destroyed
    // before the new one is placed. The new hero thus replaces the old one and the two never share
    // a slot.
    if (auto it = partyList.find(selectPartyPosIndex); it != partyList.end()) {
        if (Unit_IconObj* old = it->second.get()) {
            for (const auto& r : unitList)
                if (Unit_IconObj* u = r.get(); u && u->tableID() == old->tableID()) u->set_CheckSelect(false);
            destroyIcon(old);
        }
        partyList.erase(it);
    }
    // No slot is given, so the hero goes to the selected one. The cursor does not move on, and the
    // next unchecked hero tapped would replace this one.
    SetPartyIcon(*icon->m_Data);
    RefreshPartyData();
}

// The callback brings no argument, so the tapped hero is read from GameData::PartySelectUnit. With
// none set, nothing happens.
void ColosseumOfBloodPartySet::OnClickPartyIcon() {
    if (const UnitData* picked = GameData::PartySelectUnit) takeOut(picked->unitTableID());
}

void ColosseumOfBloodPartySet::OnClickSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    // The first tap on a slot only moves the cursor there. A tap on the slot already selected
    // removes its hero, or does nothing if it is empty.
    if (slot != selectPartyPosIndex) {
        selectPartyPosIndex = slot;
        SetCursor();
        return;
    }
    const auto it = partyList.find(slot);
    if (it == partyList.end() || !it->second.get()) return;
    Unit_IconObj* icon = it->second.get();
    GameData::PartySelectUnit = icon->m_Data;
    takeOut(icon->tableID());
}

void ColosseumOfBloodPartySet::OnClickReset() {
    for (int slot = kSlots - 1; slot >= 0; --slot)
        if (auto it = partyList.find(slot); it != partyList.end()) destroyIcon(it->second.get());
    // Cleared before the refresh, so combinations, power and count are worked out for an empty
    // party. The check marks are removed afterwards in one pass.
    partyList.clear();
    RefreshPartyData();
    for (const auto& r : unitList)
        if (Unit_IconObj* u = r.get()) u->set_CheckSelect(false);
}

void ColosseumOfBloodPartySet::OnClickOk() {
    NetManager& net = NetManager::instance();
    // A tap while an earlier save is still under way is ignored, so two saves cannot overlap.
    if (net.IsPending(NetRequest::SetParties)) return;
    // Drops slots without a live icon first, so the test for an empty party below counts real
    // heroes only.
    RefreshPartyData();
    if (partyList.empty()) {
        PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(15));
        return;
    }
    // Starts with fifteen zeros, so an empty slot is sent and stored as 0. The map gets a key for
    // each slot too, and LoadParty skips the zeros when it reads them back.
    std::vector<int32_t> slots(kSlots, 0);
    std::map<int32_t, int32_t> bySlot;
    for (int i = 0; i < kSlots; ++i) {
        const auto it = partyList.find(i);
        if (it != partyList.end() && it->second.get()) slots[size_t(i)] = it->second.get()->tableID();
        bySlot[i] = slots[size_t(i)];
    }
    // Cuts the slots into rows of five: 0 to 4, 5 to 9 and 10 to 14. A hero on slot 7 becomes the
    // third entry of team2. The offsets depend on kSlots being 15.
    const std::vector<int32_t> team1(slots.begin(), slots.begin() + 5), team2(slots.begin() + 5, slots.begin() + 10),
        team3(slots.begin() + 10, slots.end());
    // Both local copies are updated before the request goes out and do not wait for the reply. The
    // manager's map is what LoadParty reads next time, and the account's list is the one the match
    // screen asks for.
    ColosseumOfBloodManager::instance().PartyList(std::move(bySlot));
    UserMain::instance().set_PartyInfo(DungeonType::ColosseumOfBlood, 0, slots);
    net.send_SetParties(ColosseumOfBloodManager::kPartyType, team1, team2, team3,
                        ui::Reply(this, &ColosseumOfBloodPartySet::ReceiveSetParties));
}

// The reply's content is not read; its arrival is the signal to release the icons and go back.
void ColosseumOfBloodPartySet::ReceiveSetParties(const JsonValue&) {
    Release();
    UIManager::instance().TouchBackUIBtn();
}

// Only releases what the icons hold. Their objects and the two lists stay, unlike destroyIcon,
// which also destroys the object.
void ColosseumOfBloodPartySet::Release() {
    for (const auto& r : unitList)
        if (Unit_IconObj* icon = r.get()) icon->Release();
    for (const auto& [slot, r] : partyList)
        if (Unit_IconObj* icon = r.get()) icon->Release();
}

void ColosseumOfBloodPartySet::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// ---------------------------------------------------------------- layout

namespace {

// The fifteen slots in three rows of five on the left with the party's numbers below, the hero
// list on the right under its job buttons. The view is 1024 by 640 with the top bar's 80 on top.
eng::Object* BuildPartySet() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("ColosseumOfBloodPartySet");
    Layouts::SpriteNode(root, "Back", "RankBattle_InfoBack", {0.f, -40.f, 2.f}, 1024, 560);
    eng::Object* pos = Layouts::Node(root, "PartyPos", {-440.f, 150.f, -1.f});
    // Slot 7 falls in column 2, row 1, at 176, -92 from the parent. The 0.8 scale on each slot
    // also shrinks the hero icon placed under it.
    for (int i = 0; i < ColosseumOfBloodPartySet::kSlots; ++i) {
        eng::Object* slot = Layouts::Button(pos, "Pos" + std::to_string(i), {88.f * float(i % 5), -92.f * float(i / 5), 0.f}, 80.f, 80.f,
                                            "CommonSlot_Empty");
        slot->transform().setLocalScale({0.8f, 0.8f, 1.f});
    }
    // A see-through mark over the selected slot: its hero shows under it.
    Layouts::SpriteNode(pos, "Cursor", "CommonSlot_Cursor", {0.f, 0.f, -10.f}, 70, 70)
        ->GetComponent<tk::Sprite>()->setColor({1.f, 1.f, 1.f, 0.35f});
    // Placeholder pictures that BringIn hides until a combination is active.
    for (size_t i = 0; i < ColosseumOfBloodPartySet::kCombieIcons; ++i)
        Layouts::SpriteNode(root, "CombieIcon" + std::to_string(i), "PC_0", {-440.f + 48.f * float(i), -135.f, -1.f}, 40, 40);
    Layouts::Label(root, "TxtPower", {-480.f, -180.f, -1.f});
    Layouts::Label(root, "TxtCount", {-230.f, -180.f, -1.f});
    Layouts::Label(root, "TxtHelp", {-480.f, -215.f, -1.f});
    eng::Object* reset = Layouts::Button(root, "BtnReset", {-360.f, -270.f, -2.f}, 150.f, 56.f);
    Layouts::SpriteNode(reset, "Back", "CommonButton_02_off", {0.f, 0.f, 0.f}, 150, 56);
    Layouts::Caption(reset, "Text", {0.f, 0.f, -1.f});
    eng::Object* ok = Layouts::Button(root, "BtnOk", {-180.f, -270.f, -2.f}, 150.f, 56.f);
    Layouts::SpriteNode(ok, "Back", "CommonButton_02_off", {0.f, 0.f, 0.f}, 150, 56);
    Layouts::Caption(ok, "Text", {0.f, 0.f, -1.f});
    eng::Object* sort = Layouts::Node(root, "SortRow", {265.f, 205.f, -1.f});
    for (int i = 0; i < 4; ++i) {
        // Four buttons 120 apart run from -180 to 180, which centres the row on its node.
        eng::Object* b = Layouts::Button(sort, "BtnSort" + std::to_string(i), {-180.f + 120.f * float(i), 0.f, 0.f}, 110.f, 44.f);
        Layouts::SpriteNode(b, "BtnSortBg", "CommonButton_Disable", {0.f, 0.f, 0.f}, 110, 44);
        Layouts::Caption(b, "BtnSortTxt", {0.f, 0.f, -1.f});
    }
    eng::Object* view = Layouts::Scroll(root, "UnitScroll", "Content", {265.f, -70.f, -1.f}, 470.f, 480.f);
    // The node's 0.8 scale applies to everything in the list, so a step of TERM between icons
    // covers 0.8 of that on screen.
    Layouts::Node(view->Find("Content"), "UnitList", {0.f, 52.f, 0.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    // Comes after all nodes are built, because the component finds its parts by their names.
    root->AddComponent<ColosseumOfBloodPartySet>();
    return root;
}

}  // namespace

void RegisterColosseumOfBloodPartySetLayout() {
    tk::Layouts::Register(ColosseumOfBloodPartySet::kLayout, &BuildPartySet);
}

namespace {
// Its initializer passes the registration function on during static initialization; the value
// itself is not read here.
const bool kLayoutsAdded = AddScreenLayouts("league/ColosseumOfBloodPartySet", &RegisterColosseumOfBloodPartySetLayout);
}  // namespace
