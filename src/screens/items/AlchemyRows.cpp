/*
 * Fills and builds the alchemy rows and windows: option lines, a hero's summed option list, the
 * two-socket row of one equipment piece, the comparison of two stones and the grade picker. Data
 * comes in through SetData, which expects Awake to have found the child nodes by name; the layouts
 * registered at the end create nodes under those same names. A stone is addressed by its hero's
 * table id and the key socket + slot * 10. Much of the state lives in the objects themselves: a
 * visible lock means a closed socket, a hidden icon an empty one, a visible check mark a chosen
 * grade. Rows and icons can therefore be reused, but showing or hiding these nodes also changes
 * what the queries answer.
 */
#include "screens/items/AlchemyRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "battle/flow/hud/HudLookup.h"
#include "data/rows/EquipmentTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "modes/arena/RankBattleManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/EquipmentData.h"
#include "player/records/GameData.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/UI_UnitBagAlchemyInfo.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// 180 / 255 in each channel, a grey tint that darkens every second row of a list.
const eng::Color kOddRow(0.7058824f, 0.7058824f, 0.7058824f, 1.f);

// Also returns an icon that is hidden, which lets MakeItemIcon reuse it; whoever needs a stone
// that is really on show has to ask FirstChildShown as well.
Item_IconObj* FirstChildIcon(eng::Object* tr) {
    if (!tr || tr->childCount() == 0) return nullptr;
    eng::Object* child = tr->GetChild(0);
    return child ? child->GetComponent<Item_IconObj>() : nullptr;
}

// A hidden child counts as none, because RefreshSetAlchemyInfo hides an old icon instead of
// destroying it.
bool FirstChildShown(eng::Object* tr) {
    if (!tr || tr->childCount() == 0) return false;
    eng::Object* child = tr->GetChild(0);
    return child && child->activeSelf();
}

// Other players' stones come from the records of the arena screens; the league's screens find
// none until their records land.
std::shared_ptr<AlchemyData> OtherPlayerStone(UI_InfoType screen, int32_t heroTableId, int32_t typeNSlot) {
    return RankBattleManager::OtherPlayerStone(screen, heroTableId, typeNSlot);
}

// The screens where a hero that is not the player's own has its stones looked up in the arena
// records; on all other screens the lookup goes to UserMain.
bool IsOtherPlayerScreen(UI_InfoType t) {
    return t == UI_InfoType::RankBattle_GameEnter || t == UI_InfoType::RankBattle15_EnemyInfo ||
           t == UI_InfoType::RankBattleEnemyInfo || t == UI_InfoType::ChallengerEnemyInfo;
}

// The option names start at text 5, so option 3 reads text 8.
std::string OptionName(AlchemyOption option) { return TextData::AlchemyUIText.get(static_cast<int32_t>(option) + 5); }

}  // namespace

// ================================================================ AlchemyOptionListItem

std::string AlchemyOptionListItem::FormatValue(float value) {
    // The general format: plain digits while the leading digit's exponent lies in -5 .. 14, the
    // exponent form ("1E+15", "1E-05") outside; either way the fewest digits that read back.
    char buf[64];
    // The scientific form is made first just to read the exponent: 12.5 gives "1.25e+01", exponent
    // 1, and is printed again as "12.5". Exponents -4 to 14 take the plain form, so 0.0001 stays
    // "0.0001" while 0.00001 becomes "1E-05".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    const size_t e = sci.find('e');
    // Infinity and NaN print without an 'e'; they get exponent 0 here and leave through the plain
    // branch below.
    const int exponent = e == std::string::npos ? 0 : std::stoi(sci.substr(e + 1));
    if (!std::isfinite(value) || (exponent > -5 && exponent < 15)) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        return std::string(buf, r.ptr);
    }
    // Only finite values get this far and their scientific form has an 'e', so the index is valid.
    sci[e] = 'E';
    return sci;
}

void AlchemyOptionListItem::Awake() {
    eng::Object* r = object();
    ImgBackground = Part<tk::SlicedSprite>(r, "ImgBackground");
    IconOption = Part<tk::Sprite>(r, "IconOption");
    TxtOption = Part<tk::TextMesh>(r, "TxtOption");
    TxtOptionValue = Part<tk::TextMesh>(r, "TxtOptionValue");
}

// Sets the value outright, where AddValue adds to it. The bloods style swaps the background and
// takes precedence over the odd-row tint; an even index leaves the background as it is.
void AlchemyOptionListItem::SetData(AlchemyOption option, float value, int32_t index, bool isBloods) {
    if (ImgBackground) {
        if (isBloods) {
            ImgBackground->setSpriteName("CommonBG_61");
            ImgBackground->transform().setLocalPosition({7.81f, 0.f, 0.f});
            ImgBackground->setHeight(73);
        } else if (index % 2 != 0) {
            ImgBackground->setColor(kOddRow);
        }
    }
    optionValue = value;
    if (TxtOption) TxtOption->setText(OptionName(option));
    // The sprite is picked by the option's number: option 3 shows "Alchemy_option_3". Renumbering
    // the enum would therefore change the icons as well as the names.
    if (IconOption) IconOption->setSpriteName(CsFormat("Alchemy_option_{0}", {static_cast<int32_t>(option)}));
    ShowValue();
}

// Zeroes and hides the row. Neither SetData nor AddValue shows it again, so the caller has to
// activate it.
void AlchemyOptionListItem::InitValue() {
    optionValue = 0.f;
    ShowValue();
    object()->SetActive(false);
}

// The sum is kept as a number and formatted anew each time, so the rounding of the text never
// feeds back into it.
void AlchemyOptionListItem::AddValue(float amount) {
    optionValue += amount;
    ShowValue();
}

void AlchemyOptionListItem::ShowValue() {
    if (TxtOptionValue) TxtOptionValue->setText(FormatValue(optionValue));
}

// ================================================================ AlchemyOptionDataCompare

int AlchemyOptionDataCompare::Compare(const AlchemyOptionData& x, const AlchemyOptionData& y) {
    // Orders by the option's number alone: two entries of the same option compare equal whatever
    // their values.
    const int32_t a = static_cast<int32_t>(x.option), b = static_cast<int32_t>(y.option);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// ================================================================ UI_UnitAlchemyOptionInfo

void UI_UnitAlchemyOptionInfo::Awake() {
    eng::Object* r = object();
    TxtAlchemyEmpty = Part<tk::TextMesh>(r, "TxtAlchemyEmpty");
    Scroll = Part<tk::ScrollArea>(r, "Scroll");
    ListGrid = Part<CustomGrid>(r, "Scroll/Content/ListGrid");
}

void UI_UnitAlchemyOptionInfo::SetData() {
    // The selection is read anew on each call. Without a selected hero the rows already on show
    // stay untouched.
    unitData = GameData::SelectedUnit;
    if (!unitData) return;
    if (GameData::bMyUnitFlg) SetAlchemyData();
    else SetAlchemyData(*unitData);
}

void UI_UnitAlchemyOptionInfo::SetAlchemyData() {
    if (!unitData) return;
    // Fill takes a bare pointer, so the result is held in a local that keeps the list alive until
    // Fill returns.
    const auto list = UserMain::instance().GetEquipAlchemyOptionList(unitData->unitTableID());
    Fill(list.get());
}

void UI_UnitAlchemyOptionInfo::SetAlchemyData(UnitData& hero) {
    // Keeps the address of the hero, not a copy, so the hero has to outlive this view's use of it.
    unitData = &hero;
    Fill(hero.AlchemyOptionList().get());
}

// Needs unitData to be set, which both SetAlchemyData overloads see to. Values are added onto rows
// that already exist, so a second call without emptying dicOptionListItem first would count them
// twice; RefreshData does the emptying.
void UI_UnitAlchemyOptionInfo::Fill(const std::vector<AlchemyOptionData>* lines) {
    bool capable = false;
    for (const auto& piece : unitData->equipmentArr())
        if (piece && piece->table() && static_cast<int32_t>(piece->table()->grade) > static_cast<int32_t>(EquipmentGrade::Rare))
            capable = true;
    const bool none = !lines || lines->empty();
    // Two reasons for an empty list: text 20 when no worn piece is above Rare, text 21 when one is
    // but no option is active. With lines to show, the label is hidden whatever its text.
    if (TxtAlchemyEmpty) {
        if (!capable) TxtAlchemyEmpty->setText(TextData::AlchemyUIText.get(20));
        else if (none) TxtAlchemyEmpty->setText(TextData::AlchemyUIText.get(21));
        Show(TxtAlchemyEmpty->object(), none);
    }
    if (none) return;
    for (const AlchemyOptionData& line : *lines) {
        // One row per option kind. Lines (A, 5), (B, 2), (A, 3) make two rows, A reading 8 and B
        // reading 2, in the order in which the kinds first appear.
        if (eng::Ref<AlchemyOptionListItem>* row = dicOptionListItem.find(line.option)) {
            if (AlchemyOptionListItem* item = row->get()) item->AddValue(line.value);
            continue;
        }
        eng::Object* o = tk::Layouts::Instantiate(AlchemyOptionListItem::kLayout);
        auto* row = o ? o->GetComponent<AlchemyOptionListItem>() : nullptr;
        if (!row) {
            platform::Log::Error("alchemy summary: no option row layout");
            if (o) eng::Object::DestroyImmediate(o);
            return;
        }
        if (ListGrid) o->SetParent(ListGrid->object(), false);
        o->transform().setLocalPosition({0.f, 0.f, -1.f});
        // The number of rows so far serves as the index, so the tint alternates by kind shown and
        // not by line read.
        row->SetData(line.option, line.value, static_cast<int32_t>(dicOptionListItem.size()), false);
        dicOptionListItem.add(line.option, row);
    }
    // With the default cell height of 40, three kinds give 3 * 40 + 76 = 196. Seven give 356 and
    // still fit the 360 high view; eight give 396 and exceed it.
    if (Scroll && ListGrid) Scroll->contentHeight = ListGrid->CellHeight * float(dicOptionListItem.size()) + 76.f;
    if (ListGrid) ListGrid->Reposition();
}

void UI_UnitAlchemyOptionInfo::RefreshData() {
    for (auto& [kind, ref] : dicOptionListItem) {
        (void)kind;
        AlchemyOptionListItem* row = ref.get();
        if (!row) continue;
        // Hidden and taken out of the grid before being destroyed, so that the Reposition at the
        // end of Fill lays out the new rows only, even if the destruction takes effect later.
        row->object()->SetActive(false);
        row->object()->SetParent(nullptr, false);
        eng::Object::Destroy(row->object());
    }
    // Has to come before SetData: with the old entries left in, Fill would find each kind already
    // present and create no new row for it.
    dicOptionListItem.clear();
    SetData();
}

// ================================================================ EquipAlchemyListItem

int EquipAlchemyListItem::SocketCount(int32_t grade) {
    // Grades 3 to 5 have one socket, grade 6 has two, all others none. Grade 0, which PieceGrade
    // gives for an empty slot, thus leaves both sockets locked.
    if (grade >= 3 && grade <= 5) return 1;
    return grade == 6 ? 2 : 0;
}

void EquipAlchemyListItem::Awake() {
    eng::Object* r = object();
    IconBaseEquip = Part<tk::Sprite>(r, "IconBaseEquip");
    EquipItemTr = r->Find("EquipItemTr");
    for (int i = 0; i < kSockets; ++i) {
        const std::string n = std::to_string(i);
        AlchemyIconTrList[size_t(i)] = r->Find("AlchemyIconTr" + n);
        LockIconList[size_t(i)] = r->Find("Lock" + n);
        SlotBtns[size_t(i)] = Part<tk::TouchItem>(r, "SlotBtn" + n);
    }
    SelectCursor = r->Find("SelectCursor");
}

void EquipAlchemyListItem::Start() {
    // A second Start would add the handlers again, and each touch would then be handled twice.
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (tk::TouchItem* b = SlotBtns[0].get()) {
        b->AddPress([this] { SlotOne_TouchDown(); });
        b->AddRelease([this] { SlotOne_TouchRelease(); });
    }
    if (tk::TouchItem* b = SlotBtns[1].get()) {
        b->AddPress([this] { SlotTwo_TouchDown(); });
        b->AddRelease([this] { SlotTwo_TouchRelease(); });
    }
}

// The slot is both the index into the hero's equipment and the tens digit of the stone keys. The
// hero is kept by address; with a null hero the row shows no piece and both sockets stay locked.
void EquipAlchemyListItem::SetData(UnitData* hero, int32_t slot, UI_UnitBagAlchemyInfo* tab) {
    unitData = hero;
    equipType = slot;
    uiUnitBagAlchemyInfo = tab;
    currentCursor = -1;
    Show(SelectCursor.get(), false);
    SetEquipItemInfo();
    RefreshSetAlchemyInfo();
}

// Returns 0 for no hero, a slot out of range, an empty slot or a piece without table data.
int32_t EquipAlchemyListItem::PieceGrade() const {
    if (!unitData || equipType < 0 || equipType >= UnitData::kEquipSlotNum) return 0;
    const auto& piece = unitData->equipmentArr()[size_t(equipType)];
    return piece && piece->table() ? static_cast<int32_t>(piece->table()->grade) : 0;
}

void EquipAlchemyListItem::SetEquipItemInfo() {
    // Slots 1 to 5 have their own background picture; any other slot keeps the one from the
    // layout.
    if (IconBaseEquip && equipType >= 1 && equipType <= 5) IconBaseEquip->setSpriteName("Equip_lock_" + std::to_string(equipType));
    const EquipmentData* e = nullptr;
    if (unitData && equipType >= 0 && equipType < UnitData::kEquipSlotNum) {
        const auto& piece = unitData->equipmentArr()[size_t(equipType)];
        if (piece) e = &*piece;
    }
    // The unlock check wants the equipment type from the piece's table row; the slot number stands
    // in when there is none.
    const int32_t type = e && e->table() ? static_cast<int32_t>(e->table()->equipmentType) : equipType;
    if (e && unitData->check_UnLockEquipment(type, unitData->upgradeNum())) {
        // The icon is made once and kept: later calls refill it, and a slot with nothing to show
        // only hides it.
        if (!equipIconObj) {
            eng::Object* o = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
            equipIconObj = o ? o->GetComponent<Equipment_IconObj>() : nullptr;
            if (!equipIconObj) {
                if (o) eng::Object::DestroyImmediate(o);
                platform::Log::Error("alchemy row: no equipment icon layout");
                // Ends the icon part only; SetData still goes on to draw the sockets.
                return;
            }
        }
        eng::Object* o = equipIconObj->object();
        o->SetActive(true);
        if (eng::Object* tr = EquipItemTr.get()) o->SetParent(tr, false);
        // At local scale 1 the size of the icon comes from its holder, which the default layout
        // scales to 0.75.
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({0.f, 0.f, -2.5f});
        equipIconObj->set_EquipData(e, equipType, 1.f, nullptr, false, false);
        if (auto* collider = Part<tk::TouchItem>(o, "Collider")) collider->setEnabled(false);
        equipIconObj->ViewAlchemyInfo(false);
    } else if (equipIconObj) {
        equipIconObj->object()->SetActive(false);
    }
}

void EquipAlchemyListItem::RefreshSetAlchemyInfo() {
    // Everything is first hidden and locked, then the sockets the piece grants are opened. The
    // order lets the early return for a null hero leave a fully locked row, and clears what an
    // earlier piece had shown.
    for (int i = 0; i < kSockets; ++i) {
        if (eng::Object* tr = AlchemyIconTrList[size_t(i)].get(); tr && tr->childCount() > 0) tr->GetChild(0)->SetActive(false);
        Show(LockIconList[size_t(i)].get(), true);
    }
    if (!unitData) return;
    const int n = SocketCount(PieceGrade());
    const int32_t heroId = unitData->unitTableID();
    // Compared by address: another player's hero can have the same table id, so the id alone would
    // not tell them apart.
    const bool own = UserMain::instance().get_UnitData(heroId) == unitData;
    UIBase* top = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
    const UI_InfoType screen = top ? top->uiInfoType() : UI_InfoType::Max;
    for (int i = 0; i < n && i < kSockets; ++i) {
        // Socket 1 of slot 3 has key 31. MakeItemIcon and SelectAlchemyData form the key in the
        // same way, so the three have to change together.
        const int32_t key = i + equipType * 10;
        std::shared_ptr<AlchemyData> stone = own || !IsOtherPlayerScreen(screen)
                                                  ? UserMain::instance().GetAlchemyData(heroId, key)
                                                  : OtherPlayerStone(screen, heroId, key);
        // The lock goes away with or without a stone: an open, empty socket can still be selected.
        Show(LockIconList[size_t(i)].get(), false);
        // The stone serves only as a test of presence; the icon is given the hero id and the key
        // instead.
        if (stone) MakeItemIcon(own, i);
    }
}

// The caller guarantees a hero and a socket in range. The holder's first child is reused if there
// is one, so repeated refreshes do not pile up icons.
void EquipAlchemyListItem::MakeItemIcon(bool own, int32_t socket) {
    eng::Object* tr = AlchemyIconTrList[size_t(socket)].get();
    Item_IconObj* icon = FirstChildIcon(tr);
    if (!icon) icon = UIManager::instance().MakeItemIconObj(tr, {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    // The icon may be left from an earlier refresh, so it is released before it gets its new data.
    icon->Release();
    icon->set_IconData(MoneyType::Alchemy, unitData->unitTableID(), nullptr, socket + equipType * 10, own);
    icon->GlowEffectOn(false);
    // The socket's own button takes the touches and forwards them.
    icon->collideOn(false);
    icon->object()->SetActive(true);
    AlchemyIconObjList[size_t(socket)] = icon;
}

// The lock picture is the state itself, there is no separate flag. A socket out of range or
// without a lock node counts as locked.
bool EquipAlchemyListItem::IsLocked(int32_t socket) const {
    eng::Object* lock = socket >= 0 && socket < kSockets ? LockIconList[size_t(socket)].get() : nullptr;
    return !lock || lock->activeSelf();
}

Item_IconObj* EquipAlchemyListItem::ShownIcon(int32_t socket) const {
    if (socket < 0 || socket >= kSockets) return nullptr;
    eng::Object* tr = AlchemyIconTrList[size_t(socket)].get();
    return FirstChildShown(tr) ? FirstChildIcon(tr) : nullptr;
}

// Takes the lowest open socket; false means that the row has none.
bool EquipAlchemyListItem::FirstSelectCursor() {
    for (int i = 0; i < kSockets; ++i)
        if (!IsLocked(i)) {
            SetSelectCursor(i);
            return true;
        }
    return false;
}

void EquipAlchemyListItem::SetSelectCursor(int32_t socket) {
    if (!uiUnitBagAlchemyInfo || socket < 0 || socket >= kSockets) return;
    // Stored before the tab is told, so that a tab asking back through SelectAlchemyData or
    // ExistAlchemyToSelectSlot gets the new socket. Locks are not checked here; both callers in
    // this class do that first.
    currentCursor = socket;
    eng::Object* cursor = SelectCursor.get();
    Show(cursor, true);
    uiUnitBagAlchemyInfo->SetSelectEquipAlchemy(this);
    if (tk::TouchItem* slotBtn = SlotBtns[size_t(socket)].get(); cursor && slotBtn) {
        eng::Vector3 p = slotBtn->transform().localPosition();
        // Smaller z lies in front in these layouts: a button at z -4 puts the cursor at -214,
        // ahead of the icons and locks.
        p.z -= 210.f;
        cursor->transform().setLocalPosition(p);
    }
}

// Clears this row's side only; the tab is not informed.
void EquipAlchemyListItem::SelectCursorRelease() {
    currentCursor = -1;
    Show(SelectCursor.get(), false);
}

void EquipAlchemyListItem::Touch_Down(int32_t socket) {
    if (!uiUnitBagAlchemyInfo) return;
    // ShownIcon also rejects a socket out of range, so no separate check is needed here.
    if (Item_IconObj* icon = ShownIcon(socket)) icon->Touch_Down();
}

void EquipAlchemyListItem::Touch_Release(int32_t socket) {
    if (!uiUnitBagAlchemyInfo || socket < 0 || socket >= kSockets) return;
    // A locked socket only explains itself in a timed message, with a different text for each
    // socket, and is never selected.
    if (IsLocked(socket)) {
        PopUpManager::instance().addTimePopDialog(
            TextData::FormatText(TextData::AlchemyUIText.get(46), TextData::FreeCompanyText.get(socket == 0 ? 2 : 4)));
        return;
    }
    if (Item_IconObj* icon = ShownIcon(socket)) icon->Touch_Release();
    // Releasing the socket that is already selected changes nothing. Otherwise the old cursor is
    // dropped through the tab first, as it may sit on another row; in the opposite order that
    // release could undo the selection just made.
    if (socket != currentCursor) {
        uiUnitBagAlchemyInfo->EquipAlchemySelectCursorRelease();
        SetSelectCursor(socket);
    }
}

// Counts the icons in open sockets whose icon is visible. MakeItemIcon keeps one icon per holder,
// so the result runs from 0 to 2.
int32_t EquipAlchemyListItem::EquipCount() const {
    int32_t n = 0;
    for (int i = 0; i < kSockets; ++i) {
        eng::Object* tr = AlchemyIconTrList[size_t(i)].get();
        if (!IsLocked(i) && FirstChildShown(tr)) n += tr->childCount();
    }
    return n;
}

bool EquipAlchemyListItem::ExistAlchemyToSelectSlot() const {
    // No upper check is needed: currentCursor is either -1 or a socket SetSelectCursor has
    // accepted.
    return currentCursor >= 0 && FirstChildShown(AlchemyIconTrList[size_t(currentCursor)].get());
}

std::shared_ptr<AlchemyData> EquipAlchemyListItem::SelectAlchemyData() const {
    if (!unitData || currentCursor < 0) return nullptr;
    // Reads the player's own records on every screen, unlike RefreshSetAlchemyInfo, which can turn
    // to another player's.
    return UserMain::instance().GetAlchemyData(unitData->unitTableID(), currentCursor + equipType * 10);
}

// ================================================================ AlchemyChangeInfo

void AlchemyChangeInfo::Awake() {
    eng::Object* r = object();
    TxtOptionTitle = Part<tk::TextMesh>(r, "TxtOptionTitle");
    TxtOptionValue = Part<tk::TextMesh>(r, "TxtOptionValue");
    IconOptionArrow = Part<tk::Sprite>(r, "IconOptionArrow");
}

void AlchemyChangeInfo::SetData(AlchemyOption option, const std::array<float, 2>& values) {
    object()->SetActive(true);
    if (TxtOptionTitle) TxtOptionTitle->setText(OptionName(option));
    // Index 0 is the old stone's sum, index 1 the new one's, and 0 means the option is absent. {0,
    // 5} reads "5 (+5)", {5, 0} reads "5 (-5)", {5, 8} reads "5 (+3)", {8, 5} reads "8 (-3)" and
    // {5, 5} just "5". The zero cases have to be tested first, since {0, 5} would otherwise show
    // "0 (+5)".
    const float o = values[0], n = values[1];
    if (o == 0.f) SetOptionInfo(OptionArrowDir::UP, n, n);
    else if (n == 0.f) SetOptionInfo(OptionArrowDir::DOWN, o, o);
    else if (o == n) SetOptionInfo(OptionArrowDir::HIDE, o, n);
    else if (n > o) SetOptionInfo(OptionArrowDir::UP, o, n - o);
    else SetOptionInfo(OptionArrowDir::DOWN, o, o - n);
}

// The change arrives as a magnitude; sign and colour are added here according to the direction.
void AlchemyChangeInfo::SetOptionInfo(OptionArrowDir dir, float value, float change) {
    using F = AlchemyOptionListItem;
    // Shown again first, because an earlier HIDE may have left the arrow hidden.
    Show(IconOptionArrow ? IconOptionArrow->object() : nullptr, true);
    std::string text;
    switch (dir) {
        case OptionArrowDir::HIDE:
            text = F::FormatValue(value);
            if (IconOptionArrow) Show(IconOptionArrow->object(), false);
            break;
        case OptionArrowDir::DOWN:
            text = F::FormatValue(value) + "<color=#ff0000> (-" + F::FormatValue(change) + ")</color>";
            if (IconOptionArrow) {
                IconOptionArrow->setSpriteName("CommonIcon_21");
                IconOptionArrow->transform().setLocalEulerAngles({0.f, 0.f, -90.f});
            }
            break;
        case OptionArrowDir::UP:
            text = F::FormatValue(value) + "<color=#00c2fc> (+" + F::FormatValue(change) + ")</color>";
            if (IconOptionArrow) IconOptionArrow->setSpriteName("CommonIcon_42");
            break;
    }
    if (TxtOptionValue) TxtOptionValue->setText(text);
    if (IconOptionArrow && TxtOptionValue) {
        eng::Vector3 p = IconOptionArrow->transform().localPosition();
        // Has to follow setText, as it depends on the width of the new text: at x 40 with a width
        // of 90 the arrow lands at 150.
        p.x = TxtOptionValue->transform().localPosition().x + TxtOptionValue->localSize().x + 20.f;
        IconOptionArrow->transform().setLocalPosition(p);
    }
}

// ================================================================ UI_AlchemyChangeWindow

void UI_AlchemyChangeWindow::Awake() {
    eng::Object* r = object();
    for (int i = 0; i < 2; ++i)
        if (auto* t = Part<tk::TextMesh>(r, "TxtTitle" + std::to_string(i))) {
            t->setText(TextData::PopUpText.get(111 + i));
            TxtTitle.push_back(t);
        }
    IconTr[0] = r->Find("IconTr0");
    IconTr[1] = r->Find("IconTr1");
    // Missing lines are skipped, so the list holds just those found and its size is the limit for
    // SetOptionValueSumResult.
    for (int i = 0; i < kLines; ++i)
        if (auto* line = Part<AlchemyChangeInfo>(r, "Line" + std::to_string(i))) alchemyChangeInfoList.push_back(line);
    BtnChange = Part<tk::TouchItem>(r, "BtnChange");
    BtnExit = Part<tk::TouchItem>(r, "BtnExit");
    if (BtnChange) BtnChange->AddClick([this] { OnClick_Change(); });
    if (BtnExit) BtnExit->AddClick([this] { OnClick_Exit(); });
}

void UI_AlchemyChangeWindow::BringIn() {
    UIBase::BringIn();
    // Opened without arguments, the window keeps its texts but shows no stones and has no
    // callback.
    if (std::optional<Args> a = takeOpenArgs<Args>()) SetData(a->oldStone, a->newStone, std::move(a->change));
}

void UI_AlchemyChangeWindow::SetData(const std::shared_ptr<AlchemyData>& oldStone, const std::shared_ptr<AlchemyData>& newStone,
                                     std::function<void()> callback) {
    changeDel = std::move(callback);
    if (oldStone) MakeItemIcon(*oldStone, IconTr[0].get(), true);
    if (newStone) MakeItemIcon(*newStone, IconTr[1].get(), false);
    // Both stones write into one dictionary, so each option kind ends up with its old and new sums
    // side by side. If a stone is missing, its side adds nothing.
    if (oldStone) oldStone->GetOptionValueSum(dicChangeOptionValue, true);
    if (newStone) newStone->GetOptionValueSum(dicChangeOptionValue, false);
    SetOptionValueSumResult();
}

void UI_AlchemyChangeWindow::MakeItemIcon(const AlchemyData& stone, eng::Object* parent, bool isOld) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(parent, {0.f, 0.f, -1.f});
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    // The old stone still sits in a socket and gets its key, 31 for socket 1 of equipment type 3;
    // the new one has none yet, hence -1.
    const int32_t typeNSlot = isOld ? stone.SlotNo() + static_cast<int32_t>(stone.UnitEquipType()) * 10 : -1;
    icon->set_IconData(MoneyType::Alchemy, stone.Index(), nullptr, typeNSlot, false);
    icon->GlowEffectOn(false);
}

void UI_AlchemyChangeWindow::SetOptionValueSumResult() {
    // All lines are hidden first; AlchemyChangeInfo::SetData then shows the ones in use, so unused
    // lines stay out of sight.
    for (const eng::Ref<AlchemyChangeInfo>& ref : alchemyChangeInfoList)
        if (AlchemyChangeInfo* line = ref.get()) line->object()->SetActive(false);
    size_t j = 0;
    for (const auto& [kind, sums] : dicChangeOptionValue) {
        if (j >= alchemyChangeInfoList.size()) {
            platform::Log::Warning("alchemy change window: more option kinds than lines; the rest are not shown");
            break;
        }
        if (AlchemyChangeInfo* line = alchemyChangeInfoList[j++].get()) line->SetData(kind, sums);
    }
}

void UI_AlchemyChangeWindow::OnClick_Change() {
    // Called through a copy, so that the running function survives if it replaces or destroys
    // changeDel.
    std::function<void()> del = changeDel;
    if (del) del();
    OnClick_Exit();
}

void UI_AlchemyChangeWindow::OnClick_Exit() { UIManager::instance().TouchBackUIBtn(); }

// ================================================================ UI_AlchemyGradeSelectWindow

void UI_AlchemyGradeSelectWindow::Awake() {
    eng::Object* r = object();
    for (int k = 0; k < kGrades; ++k) {
        const std::string n = "Grade" + std::to_string(k);
        // Missing nodes are stored as null instead of being skipped, which keeps index k on the
        // same grade in all three lists.
        BtnGradeSelect.push_back(Part<tk::TouchItem>(r, n));
        TxtGradeSelect.push_back(Part<tk::TextMesh>(r, n + "/TxtGrade"));
        ImgCheck.push_back(r->Find(n + "/ImgCheck"));
    }
    BtnOk = Part<tk::TouchItem>(r, "BtnOk");
    BtnExit = Part<tk::TouchItem>(r, "BtnExit");
}

void UI_AlchemyGradeSelectWindow::SetData(SelectListDel callback) {
    selectListDel = std::move(callback);
    for (size_t i = 0; i < TxtGradeSelect.size(); ++i)
        if (tk::TextMesh* text = TxtGradeSelect[i].get()) text->setText(TextData::AlchemyUIText.get(27 + int32_t(i)));
    // Each call starts with nothing marked, while the click handlers below are bound on the first
    // call only.
    for (const eng::Ref<eng::Object>& c : ImgCheck) Show(c.get(), false);
    if (m_bBound) return;
    m_bBound = true;
    for (size_t k = 0; k < BtnGradeSelect.size(); ++k)
        if (tk::TouchItem* b = BtnGradeSelect[k].get()) b->AddClick([this, k] { OnClick_GradeSelect(int32_t(k)); });
    if (BtnOk) BtnOk->AddClick([this] { OnClick_Ok(); });
    if (BtnExit) BtnExit->AddClick([this] { OnClick_Exit(); });
}

void UI_AlchemyGradeSelectWindow::OnClick_GradeSelect(int32_t button) {
    eng::Object* c = button >= 0 && size_t(button) < ImgCheck.size() ? ImgCheck[size_t(button)].get() : nullptr;
    if (!c) return;
    // The mark's visibility is the choice itself, and several grades can be marked at once.
    c->SetActive(!c->activeSelf());
}

void UI_AlchemyGradeSelectWindow::OnClick_Ok() {
    if (selectListDel) {
        // The listeners take plain objects: a mark gone by now is handed on as none.
        std::vector<eng::Object*> checks;
        checks.reserve(ImgCheck.size());
        // Every mark is passed, shown or not, with its position giving the grade, so the listener
        // has to read which are active and allow for null. The window is destroyed right after, so
        // the pointers must not be kept.
        for (const eng::Ref<eng::Object>& c : ImgCheck) checks.push_back(c.get());
        selectListDel(checks);
    }
    OnClick_Exit();
}

void UI_AlchemyGradeSelectWindow::OnClick_Exit() {
    // Dropped first, so that another tap on Ok before the object is gone finds no callback. Hiding
    // takes the window off the screen without waiting for the destruction.
    selectListDel = nullptr;
    object()->SetActive(false);
    eng::Object::Destroy(object());
}

// ================================================================ layouts

void BuildAlchemyOptionInfo(eng::Object* root) {
    using tk::Layouts;
    // UI_UnitAlchemyOptionInfo::Awake looks these nodes up by name and path, so names and nesting
    // must match it, and the nodes must exist before it runs.
    Layouts::Label(root, "TxtAlchemyEmpty", {255.f, 0.f, -2.f})->SetActive(false);
    // At the centre of its view (it takes touches over its rectangle), the rows from its top.
    eng::Object* scroll = Layouts::Node(root, "Scroll", {255.f, -30.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 440.f;
    area->height = 360.f;
    eng::Object* content = Layouts::Node(scroll, "Content");
    // The 360 high view spans y 180 to -180; a first row of height 40 centred at 160 fills 180 to
    // 140, flush with the top.
    eng::Object* grid = Layouts::Node(content, "ListGrid", {0.f, 160.f, -1.f});
    auto* g = grid->AddComponent<CustomGrid>();
    g->Arrangement = CustomGrid::ArrangementEnum::Vertical;
    g->CellWidth = 440.f;
    g->CellHeight = 40.f;
    area->setContent(content);
}

// In each builder the root's component is added last, so that the children its Awake looks for are
// already there.
void RegisterAlchemyRowLayouts() {
    using tk::Layouts;
    Layouts::RegisterDefault(AlchemyOptionListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("AlchemyOptionListItem");
        // 38 high in a cell of 40 leaves a gap of 2 between rows.
        Layouts::Node(root, "ImgBackground", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>()->SetDimensions(420, 38);
        Layouts::SpriteNode(root, "IconOption", "", {-185.f, 0.f, -1.f}, 30, 30);
        Layouts::Label(root, "TxtOption", {-60.f, 0.f, -1.f});
        Layouts::Label(root, "TxtOptionValue", {150.f, 0.f, -1.f});
        root->AddComponent<AlchemyOptionListItem>();
        return root;
    });
    Layouts::RegisterDefault(EquipAlchemyListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("EquipAlchemyListItem");
        Layouts::SpriteNode(root, "IconBaseEquip", "Equip_null_0", {-85.f, 0.f, 1.f}, 66, 66);
        Layouts::Node(root, "EquipItemTr", {-85.f, 0.f, 0.f})->transform().setLocalScale({0.75f, 0.75f, 1.f});
        for (int i = 0; i < EquipAlchemyListItem::kSockets; ++i) {
            const std::string n = std::to_string(i);
            // The sockets sit at x -10 and 62; 72 apart with buttons 70 wide, their touch areas do
            // not overlap. From back to front come icon, lock, button and cursor, at z -2 to -5.
            const eng::Vector3 at{-10.f + 72.f * float(i), 0.f, 0.f};
            Layouts::Node(root, "AlchemyIconTr" + n, {at.x, at.y, -2.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
            Layouts::SpriteNode(root, "Lock" + n, "Alchemy_lock", {at.x, at.y, -3.f}, 60, 60);
            Layouts::Button(root, "SlotBtn" + n, {at.x, at.y, -4.f}, 70.f, 70.f);
        }
        Layouts::SpriteNode(root, "SelectCursor", "Common_Cursor", {0.f, 0.f, -5.f}, 74, 74)->SetActive(false);
        root->AddComponent<EquipAlchemyListItem>();
        return root;
    });
    Layouts::RegisterDefault(UI_AlchemyChangeWindow::kLayout, [] {
        eng::Object* root = eng::Object::Create("UI_AlchemyChangeWindow");
        Layouts::SpriteNode(root, "Back", "CommonBG_Pop", {0.f, 0.f, 1.f}, 560, 440);
        for (int i = 0; i < 2; ++i) Layouts::Label(root, "TxtTitle" + std::to_string(i), {-120.f + 240.f * float(i), 170.f, -1.f});
        Layouts::Node(root, "IconTr0", {-120.f, 100.f, -1.f});
        Layouts::Node(root, "IconTr1", {120.f, 100.f, -1.f});
        for (int i = 0; i < UI_AlchemyChangeWindow::kLines; ++i) {
            eng::Object* line = Layouts::Node(root, "Line" + std::to_string(i), {0.f, 10.f - 45.f * float(i), -1.f});
            Layouts::Label(line, "TxtOptionTitle", {-130.f, 0.f, 0.f});
            Layouts::Label(line, "TxtOptionValue", {40.f, 0.f, 0.f});
            Layouts::SpriteNode(line, "IconOptionArrow", "CommonIcon_42", {120.f, 0.f, 0.f}, 20, 20);
            // Added before the window's own component, whose Awake collects the lines by this
            // type.
            line->AddComponent<AlchemyChangeInfo>();
            line->SetActive(false);
        }
        Layouts::Button(root, "BtnChange", {-90.f, -180.f, -1.f}, 140.f, 50.f, "ButtonText_Change");
        Layouts::Button(root, "BtnExit", {90.f, -180.f, -1.f}, 140.f, 50.f, "ButtonText_Close");
        root->AddComponent<UI_AlchemyChangeWindow>();
        return root;
    });
    Layouts::RegisterDefault(UI_AlchemyGradeSelectWindow::kLayout, [] {
        eng::Object* root = eng::Object::Create("UI_AlchemyGradeSelectWindow");
        Layouts::SpriteNode(root, "Back", "CommonBG_Pop", {0.f, 0.f, 1.f}, 360, 420);
        for (int k = 0; k < UI_AlchemyGradeSelectWindow::kGrades; ++k) {
            eng::Object* b = Layouts::Button(root, "Grade" + std::to_string(k), {0.f, 150.f - 50.f * float(k), -1.f}, 300.f, 44.f);
            // Label and check mark are children of the button, which gives the paths
            // "Grade0/TxtGrade" and "Grade0/ImgCheck" used in Awake.
            Layouts::Label(b, "TxtGrade", {20.f, 0.f, -1.f});
            Layouts::SpriteNode(b, "ImgCheck", "Common_Check", {-120.f, 0.f, -1.f}, 30, 30)->SetActive(false);
        }
        Layouts::Button(root, "BtnOk", {-80.f, -170.f, -1.f}, 120.f, 50.f, "ButtonText_Ok");
        Layouts::Button(root, "BtnExit", {80.f, -170.f, -1.f}, 120.f, 50.f, "ButtonText_Close");
        root->AddComponent<UI_AlchemyGradeSelectWindow>();
        return root;
    });
}
