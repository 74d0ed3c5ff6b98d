/*
 * Runs the hero screen's tab for alchemy stones, and holds the rules for sorting, picking,
 * dismantling and bag expansion that the inventory's alchemy tab calls too. Bag icons are rebuilt
 * from the user's held stones, filtered by hiding those that do not pass, then sorted and placed.
 * isBasicMenu decides what a tap means: selecting a stone to wear, or toggling it as a dismantle
 * pick. Picks live in three places that must agree: the mark on the bag icon, the list of pick
 * icons and the count per grade. Server replies change the user's data first; icons, rows and
 * stats are redrawn from that data afterwards.
 */
#include "screens/items/UI_UnitBagAlchemyInfo.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EconomyTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/items/AlchemyRows.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/CustomGrid.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// Looks the stone up anew at each call, so icons need to hold no more than a bag index. The
// callers test for null, which covers a stone that has left the bag while its icon is still there.
std::shared_ptr<AlchemyData> BagStone(int32_t bagIndex) { return UserMain::instance().GetAlchemyData(bagIndex, -1); }

// Fits a callback that wants just the result to the dialog's two-argument form; the popup
// parameter is dropped.
void Choice(const std::string& text, std::function<void(PopResult)> answer) {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", text, [answer = std::move(answer)](PopResult r, const PopupParam&) { answer(r); }));
}

// A reply's new total; false (and a log line) when it is missing or not a number, so nothing held
// is overwritten by a guess.
bool ReadTotal(const JsonValue& reply, const char* key, int64_t& out) {
    // The order of the tests matters: the key may be read from a const JSON value only once it is
    // known to be an object that contains it. Zero is a valid total, so failure is told by the
    // return value and not by the number.
    if (reply.is_object() && reply.contains(key) && JsonDecode::TryToLong(reply[key], out)) return true;
    platform::Log::Error(std::string("alchemy: the reply's \"") + key + "\" is missing or not a number; the total is kept");
    return false;
}

// The pointer leads into the reply itself and is good only as long as the reply lives. Null has
// already been logged, so the callers just skip their loop.
const JsonValue* RowList(const JsonValue& reply, const char* key) {
    if (reply.is_object() && reply.contains(key) && reply[key].is_array()) return &reply[key];
    platform::Log::Error(std::string("alchemy: the reply holds no \"") + key + "\" list");
    return nullptr;
}

// A three-way result with the direction built in: for 5 against 3 it is 1 when up is true and -1
// when it is false. Equal keys give 0 either way.
int KeyCompare(float x, float y, bool up) {
    if (x > y) return up ? 1 : -1;
    if (x < y) return up ? -1 : 1;
    return 0;
}

}  // namespace

// ================================================================ shared rules

namespace alchemybag {

// Leaves grades 1 to 6 present with 0 each. The clear comes first so that no old entry is there
// when add runs.
void ResetGradeCount(AlchemyGradeCount& count) {
    count.clear();
    for (int g = 1; g <= 6; ++g) count.add(static_cast<EquipmentGrade>(g), 0);
}

// The add branch is needed after OnClick_DisClose, which empties the counts without putting the
// zero entries back. From empty, two picks of grade 3 give 1 and then 2.
void PickGrade(AlchemyGradeCount& count, EquipmentGrade grade) {
    if (int32_t* n = count.find(grade)) ++*n;
    else count.add(grade, 1);
}

// There is no floor at zero, so each call has to match an earlier PickGrade of the same grade. A
// grade without an entry is left alone.
void UnpickGrade(AlchemyGradeCount& count, EquipmentGrade grade) {
    if (int32_t* n = count.find(grade)) --*n;
}

// Adds up the number of stones times the powder for one stone of that grade. With rows of 10 and
// 50, two stones of the first and one of the second give 70. A grade without a table row adds
// nothing, and the widening before the multiplication keeps the product from overflowing 32 bits.
int64_t PowderOf(const AlchemyGradeCount& count) {
    int64_t total = 0;
    for (const auto& [grade, n] : count) {
        const AlchemyTableData* row = TableDataManager::instance().GetAlchemyTableData(grade, MoneyType::AlchemyPowder);
        total += int64_t(n) * (row ? row->Count : 0);
    }
    return total;
}

// One line for each grade that has picks, each ending in a line break; grades at zero are left
// out. Texts start at index 0 and grades at 1, hence the minus one.
std::string GradeLines(const AlchemyGradeCount& count) {
    std::string lines;
    for (const auto& [grade, n] : count) {
        if (n < 1) continue;
        lines += TextData::AlchemyUIText.get(static_cast<int32_t>(grade) - 1) + " : " +
                 CsFormat(TextData::UnitUIText.get(1), {n}) + "\n";
    }
    return lines;
}

// Tells which expansion the next one is, and with it the price. VIP places are taken off so that
// they do not count as expansions: size 30 without VIP places gives (30 - 20) / 5 + 1 = 3, and
// size 35 with 10 VIP places gives 5 / 5 + 1 = 2.
int32_t ExpansionNumber(int64_t size, int32_t vipPlaces) {
    // C-style division: a bag below its base gives -3 / 5 = 0, so still the first expansion.
    return static_cast<int32_t>((size - vipPlaces - 20) / 5 + 1);
}

// Puts the expansion's number into the configured price expression and evaluates it. No value
// means no price could be worked out, and the caller then asks nothing; a price of 0 is valid and
// is not the same thing.
std::optional<int32_t> ExpansionPrice(int32_t n) {
    std::string expr = DefineClass::ACM_BAG_UP_PRICE;
    if (expr.empty()) {
        platform::Log::Error("alchemy bag: the expansion price expression is empty; the bag is not enlarged");
        return std::nullopt;
    }
    const std::string number = std::to_string(n);
    // Each occurrence is replaced, and the search goes on behind the inserted digits. With n = 3,
    // "UpCnt*10+UpCnt" becomes "3*10+3", which is 33. The 5 is the length of "UpCnt".
    for (size_t at = expr.find("UpCnt"); at != std::string::npos; at = expr.find("UpCnt", at + number.size()))
        expr.replace(at, 5, number);
    const std::optional<double> value = UtilMain::Evaluate(expr);
    if (!value) return std::nullopt;  // Evaluate has named the malformed expression
    // Fractions are cut off, so 12.9 costs 12. The range is tested while the value is still a
    // double, because converting an infinite, NaN or too large value to int32_t is undefined in
    // C++.
    const double v = std::trunc(*value);
    if (!std::isfinite(v) || v < 0.0 || v > 2147483647.0) {
        platform::Log::Error("alchemy bag: the expansion price \"" + DefineClass::ACM_BAG_UP_PRICE +
                             "\" gives no price in 0..2147483647; the bag is not enlarged");
        return std::nullopt;
    }
    return static_cast<int32_t>(v);
}

// Runs from the checks through the question to the request, and calls done only after a reply. A
// pending request, a bag that cannot grow, a missing price or a failed point check ends it without
// opening the question, and done is then not called.
void AskBagExpansion(std::function<void()> done) {
    if (NetManager::instance().IsPending(NetRequest::AlchemysBagUp)) return;
    UserMain& user = UserMain::instance();
    if (!user.IsAlchemyBagAddPossible()) return;
    // Without a VIP row the places count as 0, so the whole size above the base is taken as
    // bought.
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(user.VIPLv());
    const int32_t v = vip ? vip->AlchemyVipBagCnt() : 0;
    const int64_t s = user.playerPoint(MoneyType::AlchemyBagSize);
    const std::optional<int32_t> price = ExpansionPrice(ExpansionNumber(s, v));
    if (!price) return;
    const int32_t p = *price;
    if (!user.checkPlayerPoint(MoneyType::GoBell, p)) return;
    // The text gets the price, the present size and the size after it, for example 30 and 35. The
    // same p is captured and sent on Yes, so the player confirms the very price that goes to the
    // server.
    Choice(CsFormat(TextData::AlchemyUIText.get(19), {p, s, s + 5}), [p, done = std::move(done)](PopResult r) {
        if (r != PopResult::Yes) return;
        NetManager::instance().SendAlchemysBagUp(p, [done](const JsonValue& reply) {
            UserMain& u = UserMain::instance();
            int64_t total = 0;
            // The two totals are taken independently: if one is missing from the reply, that one
            // keeps its held value and the other is still updated. done runs in either case and
            // redraws from what is held.
            if (ReadTotal(reply, "GoBell", total)) u.updateSeverPoint(MoneyType::GoBell, total);
            if (ReadTotal(reply, "AcmBagSize", total)) u.updateSeverPoint(MoneyType::AlchemyBagSize, total);
            if (done) done();
        });
    });
}

// The caller decides what shown counts; the number after the slash is the size of the whole bag,
// so a filtered view may read "12/30" with more than 12 stones held. While the bag can grow, the
// text moves to plusX to make room for the plus sign; otherwise it stands at 0.
void SetBagCountText(tk::TextMesh* count, eng::Object* plus, float plusX, int32_t shown) {
    UserMain& user = UserMain::instance();
    if (!count) return;
    count->setText(std::to_string(shown) + "/" + std::to_string(user.playerPoint(MoneyType::AlchemyBagSize)));
    const bool grow = user.IsAlchemyBagAddPossible();
    Show(plus, grow);
    count->transform().setLocalPosition({grow ? plusX : 0.f, 0.f, -1.f});
}

// True tells the caller to filter anew for type k. False means the active button was pressed: its
// direction is flipped here, and the filter stays as it is. Each type keeps its own direction, so
// coming back to one finds it as it was left.
bool PressSort(int32_t k, AlchemySortType active, std::array<bool, 4>& up) {
    if (k == static_cast<int32_t>(active)) {
        up[size_t(k)] = !up[size_t(k)];
        return false;
    }
    return true;
}

// The index in the arrays is the sort type. The four arrows are turned by their own stored
// direction, those of inactive buttons too, and only the tint and the background tell which one is
// active. Null sprites are skipped.
void DrawSortBar(const std::array<tk::Sprite*, 4>& backs, const std::array<tk::Sprite*, 4>& captions,
                 const std::array<tk::Sprite*, 4>& arrows, const std::array<bool, 4>& up, AlchemySortType active) {
    for (size_t i = 0; i < 4; ++i) {
        const bool on = int32_t(i) == static_cast<int32_t>(active);
        if (backs[i]) backs[i]->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
        const eng::Color tint = on ? eng::Color::white() : eng::Color::gray();
        if (captions[i]) captions[i]->setColor(tint);
        if (arrows[i]) {
            arrows[i]->setColor(tint);
            // One arrow sprite serves both directions: unturned for up, turned by 180 degrees for
            // down.
            arrows[i]->transform().setLocalEulerAngles({0.f, 0.f, up[i] ? 0.f : 180.f});
        }
    }
}

// The icon is hidden and taken off its parent before Destroy, so the grid no longer has it as a
// child whatever the moment the object goes. The caller must drop its own reference and not touch
// the icon afterwards.
void DropIcon(Item_IconObj* icon) {
    if (!icon) return;
    icon->Release();
    eng::Object* o = icon->object();
    o->SetActive(false);
    o->SetParent(nullptr, false);
    eng::Object::Destroy(o);
}

// The select mark on the bag icon is itself the picked state; there is no separate flag. Code that
// clears picks therefore has to clear the marks as well.
bool IsPicked(const Item_IconObj* icon) { return icon && icon->IconSelectObj && icon->IconSelectObj->activeSelf(); }

// Keeps the count, the pick list and the mark in step for one stone. A stone no longer in the bag
// changes nothing, because without its grade the count could not follow.
void TogglePick(Item_IconObj* bagIcon, IconList& picks, AlchemyGradeCount& count,
                const std::function<void(int32_t, MoneyType)>& makePick) {
    const auto stone = bagIcon ? BagStone(bagIcon->tableID()) : nullptr;
    if (!stone) return;
    // Read once before the changes, since the last line sets the mark to the opposite of this
    // state.
    const bool picked = IsPicked(bagIcon);
    if (picked) {
        UnpickGrade(count, stone->Grade());
        for (auto it = picks.begin(); it != picks.end();)
            if (Item_IconObj* pick = it->get(); pick && pick->tableID() == bagIcon->tableID()) {
                // The icon is dropped before its entry is erased. erase returns the next entry, so
                // the iterator advances by itself only in the other branch.
                DropIcon(pick);
                it = picks.erase(it);
            } else {
                ++it;
            }
    } else {
        PickGrade(count, stone->Grade());
        // The callback makes the icon and adds it to the very list passed in as picks. That is why
        // it runs only here, outside the erasing loop.
        makePick(bagIcon->tableID(), bagIcon->type());
    }
    bagIcon->SelectIconView(!picked);
}

// Undoes a pick from the side of the pick icon, where TogglePick starts from the bag icon.
// bagIcons should also hold the stones the filter hides, or their marks would stay on.
bool ReleasePick(Item_IconObj* pick, IconList& picks, AlchemyGradeCount& count, const IconList& bagIcons) {
    if (!pick) return false;
    auto at = std::find_if(picks.begin(), picks.end(), [pick](const eng::Ref<Item_IconObj>& p) { return p.get() == pick; });
    // A pick that is not in the list is left alone, and the false return lets the callers skip
    // their refresh.
    if (at == picks.end()) return false;
    for (const eng::Ref<Item_IconObj>& ref : bagIcons)
        if (Item_IconObj* icon = ref.get(); icon && icon->type() == MoneyType::Alchemy && icon->tableID() == pick->tableID()) icon->SelectIconView(false);
    if (const auto stone = BagStone(pick->tableID())) UnpickGrade(count, stone->Grade());
    // The pick goes last: its tableID is needed above to find the bag icon and the grade.
    picks.erase(at);
    DropIcon(pick);
    return true;
}

// Makes the icon but does not add it to a list; the caller does that, and must skip a null result.
// The tap handler belongs to the pick alone, so a tap on it can release it.
Item_IconObj* MakePick(CustomGrid* grid, int32_t bagIndex, MoneyType type, float scale, PickDel onTap) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(grid ? grid->object() : nullptr, {0.f, 0.f, 0.f});
    if (!icon) return nullptr;
    icon->transform().setLocalScale({scale, scale, 1.f});
    icon->set_IconData(type, bagIndex, std::move(onTap), -1, false);
    icon->GlowEffectOn(false);
    return icon;
}

void RepositionPicks(CustomGrid* grid, tk::ScrollArea* scroll, size_t picks) {
    if (!grid) return;
    grid->Reposition();
    // Keeps the divisor at 1 or more, whatever the grid is set to.
    const size_t perLine = size_t(std::max(1, grid->MaxLine));
    // Rounds up to whole lines: 5 picks at 4 a line give (5 + 3) / 4 = 2 lines, which is 124 at a
    // cell height of 62. No picks give 3 / 4 = 0 and so no height.
    if (scroll) scroll->contentHeight = grid->CellHeight * float((picks + perLine - 1) / perLine);
}

// Removes the pick icons only. The marks in the bag and the counts per grade are left to the
// caller, which must reset them too.
void ClearPicks(IconList& picks) {
    for (const eng::Ref<Item_IconObj>& pick : picks) DropIcon(pick.get());
    picks.clear();
}

std::string PowderLine(const AlchemyGradeCount& count) {
    return TextData::AlchemyUIText.get(26) + ":" + std::to_string(PowderOf(count));
}

// Brings the picks in line with the boxes of the grade window: box k stands for grade k + 1.
// Stones of a marked grade end up picked, those of an unmarked one released, whatever was picked
// by hand before. toggle must not add to or remove from icons, since the loop is still running
// over it.
void ApplyGradeMarks(const std::vector<eng::Object*>& checks, const IconList& icons, const PickDel& toggle) {
    for (size_t k = 0; k < checks.size(); ++k) {
        const bool marked = checks[k] && checks[k]->activeSelf();
        for (const eng::Ref<Item_IconObj>& ref : icons) {
            Item_IconObj* icon = ref.get();
            if (!icon || icon->type() != MoneyType::Alchemy) continue;
            const auto stone = BagStone(icon->tableID());
            if (!stone || static_cast<int32_t>(stone->Grade()) != int32_t(k) + 1) continue;
            // Toggles only where the state differs. Toggling a stone that is already as wanted
            // would turn it the wrong way.
            if (IsPicked(icon) != marked) toggle(icon);
        }
    }
}

// done is handed to the window and not called here. If the layout lacks the picker component, the
// half-made object is destroyed and nothing opens.
void OpenGradePicker(eng::Object* parent, float z, std::function<void(const std::vector<eng::Object*>&)> done) {
    eng::Object* o = tk::Layouts::Instantiate(UI_AlchemyGradeSelectWindow::kLayout);
    auto* picker = o ? o->GetComponent<UI_AlchemyGradeSelectWindow>() : nullptr;
    if (!picker) {
        if (o) eng::Object::DestroyImmediate(o);
        platform::Log::Error("alchemy: no grade picker layout");
        return;
    }
    o->SetParent(parent, false);
    o->transform().setLocalPosition({0.f, 0.f, z});
    picker->SetData(std::move(done));
}

// With no picks the player gets an alert and answer is not called. Otherwise the question lists
// the grades and the powder from the counts, not from the pick icons, so both must agree by now.
void AskDismantle(const IconList& picks, const AlchemyGradeCount& count, std::function<void(PopResult)> answer) {
    if (picks.empty()) {
        PopUpManager::instance().addAlertPopDialog(TextData::AlchemyUIText.get(25));
        return;
    }
    Choice(CsFormat(TextData::AlchemyUIText.get(31), {GradeLines(count), PowderOf(count)}), std::move(answer));
}

// While a dismantle request is still pending nothing is sent, so a second confirmation cannot
// dismantle the same picks twice; reply is dropped in that case.
void SendDismantle(const IconList& picks, std::function<void(const JsonValue&)> reply) {
    if (NetManager::instance().IsPending(NetRequest::AlchemysDis)) return;
    std::vector<int32_t> ids;
    for (const eng::Ref<Item_IconObj>& ref : picks)
        if (const Item_IconObj* pick = ref.get()) ids.push_back(pick->tableID());
    NetManager::instance().SendAlchemysDis(MoneyType::AlchemyPowder, ids, std::move(reply));
}

std::optional<int64_t> ApplyPowderReply(const JsonValue& reply) {
    UserMain& user = UserMain::instance();
    // Has to be read before the update, because the gain is the new total less the old one: from
    // 500 to 620 gives 120. Without a readable total the held powder stays and no gain is
    // returned.
    const int64_t old = user.playerPoint(MoneyType::AlchemyPowder);
    int64_t total = 0;
    if (!ReadTotal(reply, "AcmPwd", total)) return std::nullopt;
    user.updateSeverPoint(MoneyType::AlchemyPowder, total);
    return total - old;
}

}  // namespace alchemybag

// ================================================================ InvenAlchemyCompare

InvenAlchemyCompare::InvenAlchemyCompare(AlchemySortType sortType, const std::array<bool, 4>& flags)
    : sortType(sortType), sortFlag(flags) {}

// Looks both stones up by bag index and compares them by the active sort type, with that type's
// own direction flag. If either stone is gone the two count as equal.
int InvenAlchemyCompare::Compare(const Item_IconObj* x, const Item_IconObj* y) const {
    const auto a = BagStone(x->tableID());
    const auto b = BagStone(y->tableID());
    if (!a || !b) return 0;
    switch (sortType) {
        case AlchemySortType::All: return SortAll(*a, *b, sortFlag[0]);
        case AlchemySortType::Atk: return SortAtk(*a, *b, sortFlag[1]);
        case AlchemySortType::Def: return SortDef(*a, *b, sortFlag[2]);
        case AlchemySortType::Stat: return SortStat(*a, *b, sortFlag[3]);
        default: return 0;
    }
}

// The grade decides first, and the total value only breaks ties, in the same direction. Going
// down, a grade 5 stone worth 10 stands before a grade 4 stone worth 90.
int InvenAlchemyCompare::SortAll(const AlchemyData& x, const AlchemyData& y, bool up) {
    if (int c = KeyCompare(float(static_cast<int32_t>(x.Grade())), float(static_cast<int32_t>(y.Grade())), up)) return c;
    return KeyCompare(x.TotValue(), y.TotValue(), up);
}
int InvenAlchemyCompare::SortAtk(const AlchemyData& x, const AlchemyData& y, bool up) {
    return KeyCompare(x.AtkValue(), y.AtkValue(), up);
}
int InvenAlchemyCompare::SortDef(const AlchemyData& x, const AlchemyData& y, bool up) {
    return KeyCompare(x.DefValue(), y.DefValue(), up);
}
int InvenAlchemyCompare::SortStat(const AlchemyData& x, const AlchemyData& y, bool up) {
    return KeyCompare(x.StatValue(), y.StatValue(), up);
}

// ================================================================ the tab

void UI_UnitBagAlchemyInfo::Awake() {
    // The paths must match the names in RegisterAlchemyTabLayout letter by letter, odd spellings
    // such as DisScorllObj included.
    eng::Object* r = object();
    ScrollObj = Part<tk::ScrollArea>(r, "ScrollObj");
    ListGrid = r->Find("ScrollObj/Content/ListGrid");
    BagListCursor = r->Find("ScrollObj/Content/ListGrid/BagListCursor");
    SelectDisInfoObj = r->Find("SelectDisInfoObj");
    DisScorllObj = Part<tk::ScrollArea>(r, "SelectDisInfoObj/DisScorllObj");
    DisListGrid = Part<CustomGrid>(r, "SelectDisInfoObj/DisScorllObj/Content/DisListGrid");
    TxtDisInfo = Part<tk::TextMesh>(r, "SelectDisInfoObj/TxtDisInfo");
    TxtGetAlchemyPowder = Part<tk::TextMesh>(r, "SelectDisInfoObj/TxtGetAlchemyPowder");
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = "SortBtn" + std::to_string(i);
        BtnSorts[i] = Part<tk::TouchItem>(r, n);
        ImgBtnSortBgs[i] = Part<tk::Sprite>(r, n + "/Back");
        ImgTxtBtns[i] = Part<tk::Sprite>(r, n + "/Caption");
        ImgBtnArrows[i] = Part<tk::Sprite>(r, n + "/Arrow");
    }
    TxtBagCount = Part<tk::TextMesh>(r, "BagCount/TxtBagCount");
    BagPlusImgObj = r->Find("BagCount/BagPlusImgObj");
    BagPlusBtn = Part<tk::TouchItem>(r, "BagCount/BagPlusBtn");
    EquipAlchemyInfoObj = r->Find("EquipAlchemyInfoObj");
    // Emptied first so that a second run does not list the rows twice.
    equipAlchemyList.clear();
    for (int i = 0; i < kRows; ++i)
        if (auto* row = Part<EquipAlchemyListItem>(r, "EquipAlchemyInfoObj/Row" + std::to_string(i))) equipAlchemyList.push_back(row);
    BottomBasicBtnsObj = r->Find("BottomBasicBtnsObj");
    BottomDisBtsObj = r->Find("BottomDisBtsObj");
    BtnChange = Part<tk::TouchItem>(r, "BottomBasicBtnsObj/BtnChange");
    BtnEquip = Part<tk::TouchItem>(r, "BottomBasicBtnsObj/BtnEquip");
    BtnDis = Part<tk::TouchItem>(r, "BottomBasicBtnsObj/BtnDis");
    BtnAllClear = Part<tk::TouchItem>(r, "BottomBasicBtnsObj/BtnAllClear");
    BtnClear = Part<tk::TouchItem>(r, "BottomBasicBtnsObj/BtnClear");
    BtnSelectDis = Part<tk::TouchItem>(r, "BottomDisBtsObj/BtnSelectDis");
    BtnDisProcess = Part<tk::TouchItem>(r, "BottomDisBtsObj/BtnDisProcess");
    BtnDisClose = Part<tk::TouchItem>(r, "BottomDisBtsObj/BtnDisClose");
}

void UI_UnitBagAlchemyInfo::Initialize(Delegate_Void refresh) {
    (void)refresh;
    // The handlers are added once for the life of the tab, while everything below runs at each
    // call and starts the tab afresh for the selected hero.
    if (!isInit) {
        auto click = [](const eng::Ref<tk::TouchItem>& ref, std::function<void()> fn) {
            if (tk::TouchItem* b = ref.get()) b->AddClick(std::move(fn));
        };
        for (const eng::Ref<tk::TouchItem>& ref : BtnSorts)
            if (tk::TouchItem* b = ref.get()) b->AddClick([this, b] { SetAlchemySort(b); });
        click(BagPlusBtn, [this] { OnClick_BagPlus(); });
        click(BtnChange, [this] { OnClick_Change(); });
        click(BtnEquip, [this] { OnClick_Equip(); });
        click(BtnDis, [this] { OnClick_Dis(); });
        click(BtnAllClear, [this] { OnClick_AllClear(); });
        click(BtnClear, [this] { OnClick_Clear(); });
        click(BtnSelectDis, [this] { OnClick_SelectDis(); });
        click(BtnDisProcess, [this] { OnClick_DisProcess(); });
        click(BtnDisClose, [this] { OnClick_DisClose(); });
        if (TxtDisInfo) TxtDisInfo->setText(TextData::AlchemyUIText.get(25));
        isInit = true;
    }
    // No row is chosen until the rows have been filled for the new hero, so the refresh below
    // shows the equip button and not the change button.
    selectEquipAlchemy = nullptr;
    m_UnitData = GameData::SelectedUnit;
    RefreshBtnChangeEquip();
    ClearPicks();
    InitSelectAlchemyGradeCount();
    // Rebuilds the icons under the filter left from the last visit; the next lines then set the
    // filter to All and sort by it.
    SetAlchemyItem();
    alchemySortCurrentType = AlchemySortType::All;
    SetViewItemList(static_cast<int32_t>(AlchemySortType::All));
    SetAlchemySortBtn(AlchemySortType::All);
    SetEquipAlchemyInfo();
    // Must be set before the call, which reads it to choose the panels. That call also sorts
    // again, which selects the first stone even if the last visit ended in dismantle mode, where
    // SortInven selects none.
    isBasicMenu = true;
    ChangeBasicToDis();
}

// A new row changes what the bag stone is compared with, so the buttons and the arrow are worked
// out again.
void UI_UnitBagAlchemyInfo::SetSelectEquipAlchemy(EquipAlchemyListItem* row) {
    selectEquipAlchemy = row;
    RefreshBtnChangeEquip();
}

void UI_UnitBagAlchemyInfo::EquipAlchemySelectCursorRelease() {
    for (const eng::Ref<EquipAlchemyListItem>& ref : equipAlchemyList)
        if (EquipAlchemyListItem* row = ref.get()) row->SelectCursorRelease();
}

// ---------------------------------------------------------------- bag grid

void UI_UnitBagAlchemyInfo::DestroyIcon(Item_IconObj* icon) { alchemybag::DropIcon(icon); }

// Rebuilds the bag's icons from the user's held stones, so those must be updated before the call.
// The new icons all start at the same spot; SortInven has to run afterwards to place them.
void UI_UnitBagAlchemyInfo::SetAlchemyItem() {
    // The selection may point to a stone that has just left the bag. -1 means none is selected,
    // until SortInven selects the first visible one.
    bagSelectItemId = -1;
    for (const eng::Ref<Item_IconObj>& icon : viewItemList) DestroyIcon(icon.get());
    viewItemList.clear();
    for (const auto& [bagIdx, stone] : UserMain::instance().GetBagAlchemyDic()) {
        (void)stone;
        make_ItemIcon(bagIdx, MoneyType::Alchemy);
    }
    SetViewItemList(-1);
}

void UI_UnitBagAlchemyInfo::make_ItemIcon(int32_t bagIndex, MoneyType type) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(ListGrid.get(), {0.f, 0.f, 0.f});
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    // The handler is the same in both modes: SelectItemCursor looks at isBasicMenu at the time of
    // the tap, so switching modes needs no new icons.
    icon->set_IconData(type, bagIndex, [this](Item_IconObj* i) { SelectItemCursor(i); }, -1, false);
    icon->GlowEffectOn(false);
    viewItemList.push_back(icon);
}

// Filters by hiding icons and leaves the list whole, so a change of filter needs no rebuild. A
// type of -1 keeps the current filter.
void UI_UnitBagAlchemyInfo::SetViewItemList(int32_t type) {
    const AlchemySortType filter = type == -1 ? alchemySortCurrentType : static_cast<AlchemySortType>(type);
    for (const eng::Ref<Item_IconObj>& ref : viewItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon) continue;
        const auto stone = BagStone(icon->tableID());
        icon->object()->SetActive(stone && stone->IsSameSortType(filter));
    }
    // Comes after the loop because the count is taken from the icons that are active.
    SetAlchemyBagCount();
}

eng::Vector3 UI_UnitBagAlchemyInfo::GetPosition(int32_t column, int32_t line) {
    m_tmpListPos_x = itemStartPosX + CellWidth * float(column);
    m_tmpListPos_y = itemStartPosY - CellHeight * float(line);
    return {m_tmpListPos_x, m_tmpListPos_y, m_tmpListPos_z};
}

void UI_UnitBagAlchemyInfo::SortInven(bool selectFirstItem) {
    // Hidden icons are sorted along with the others, but only visible ones are given a place
    // below, so the grid has no gaps.
    const InvenAlchemyCompare byStone(alchemySortCurrentType, SortUp);
    std::stable_sort(viewItemList.begin(), viewItemList.end(),
                     [&](const eng::Ref<Item_IconObj>& a, const eng::Ref<Item_IconObj>& b) { return byStone(a.get(), b.get()); });
    if (selectFirstItem) Show(BagListCursor.get(), false);
    int32_t c = 0, line = 0;
    bool selected = false;
    for (const eng::Ref<Item_IconObj>& ref : viewItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon || !icon->object()->activeSelf()) continue;
        if (c >= kMaxLine) {
            ++line;
            c = 0;
        }
        // The place must be set before the icon is selected, because the cursor copies the icon's
        // position.
        icon->transform().setLocalPosition(GetPosition(c, line));
        ++c;
        // Only the first visible stone is selected, and only in the basic mode. In dismantle mode
        // SelectItemCursor would toggle it as a pick.
        if (selectFirstItem && isBasicMenu && !selected) {
            selected = true;
            SelectItemCursor(icon);
        }
    }
    if (ScrollObj) {
        // line is the index of the last line, so one line gives 166 and each further one adds
        // CellHeight. The scroll then goes back to the top, where the first stone is.
        ScrollObj->contentHeight = CellHeight * float(line) + 166.f;
        ScrollObj->SetScroll(0.f);
    }
}

void UI_UnitBagAlchemyInfo::SetAlchemySort(tk::TouchItem* button) {
    int32_t k = 0;
    for (size_t i = 0; i < BtnSorts.size(); ++i)
        if (BtnSorts[i].get() == button) k = int32_t(i);
    // Runs before the new type is stored, because PressSort compares the button with the type
    // active until now.
    if (alchemybag::PressSort(k, alchemySortCurrentType, SortUp)) SetViewItemList(k);
    SetAlchemySortBtn(static_cast<AlchemySortType>(k));
}

void UI_UnitBagAlchemyInfo::SetAlchemySortBtn(AlchemySortType type) {
    // Stored before SortInven, which reads the type from this member.
    alchemySortCurrentType = type;
    const auto raw = [](const std::array<eng::Ref<tk::Sprite>, 4>& refs) {
        std::array<tk::Sprite*, 4> out{};
        for (size_t i = 0; i < 4; ++i) out[i] = refs[i].get();
        return out;
    };
    alchemybag::DrawSortBar(raw(ImgBtnSortBgs), raw(ImgTxtBtns), raw(ImgBtnArrows), SortUp, type);
    SortInven(true);
}

// The list holds hidden icons as well, so its size would be the whole bag; the active ones are
// counted to show what passes the filter.
void UI_UnitBagAlchemyInfo::SetAlchemyBagCount() {
    int32_t shown = 0;
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (const Item_IconObj* icon = ref.get()) shown += icon->object()->activeSelf();
    alchemybag::SetBagCountText(TxtBagCount.get(), BagPlusImgObj.get(), -17.4f, shown);
}

void UI_UnitBagAlchemyInfo::OnClick_BagPlus() {
    alchemybag::AskBagExpansion(ui::Reply(this, &UI_UnitBagAlchemyInfo::SetAlchemyBagCount));
}

// ---------------------------------------------------------------- selection

void UI_UnitBagAlchemyInfo::SelectItemCursor(Item_IconObj* icon) {
    if (!icon) return;
    // In dismantle mode a tap toggles the pick and leaves bagSelectItemId alone; otherwise it
    // selects the stone for wearing.
    if (!isBasicMenu) SelectDisItem(icon);
    else SelectItemCursor(icon->type(), icon->tableID());
}

void UI_UnitBagAlchemyInfo::SelectItemCursor(MoneyType type, int32_t bagIndex) {
    const int32_t previous = bagSelectItemId;
    // Set before the loop, since AlchemyEquipBagCompare reads it to find the stone to compare.
    bagSelectItemId = bagIndex;
    for (const eng::Ref<Item_IconObj>& ref : viewItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon) continue;
        // Comes before the comparison so that selecting the same stone again hides its arrow and
        // then shows the new result.
        if (icon->tableID() == previous) icon->OptionCompareArrow(OptionArrowDir::HIDE);
        if (icon->tableID() == bagIndex && icon->type() == type) {
            AlchemyEquipBagCompare();
            if (BagListCursor) {
                Show(BagListCursor.get(), true);
                eng::Vector3 p = icon->transform().localPosition();
                p.z -= 10.f;
                // The cursor and the icons are children of the same grid, so the icon's local
                // position can be used as it is, with z lowered by 10.
                BagListCursor->transform().setLocalPosition(p);
            }
        }
    }
}

// Compares the selected bag stone with the one worn in the chosen socket, and sets the arrow on
// the bag icon. With no worn stone, different options or equal sums the arrow is hidden.
void UI_UnitBagAlchemyInfo::AlchemyEquipBagCompare() {
    if (bagSelectItemId < 0 || !selectEquipAlchemy) return;
    const auto b = BagStone(bagSelectItemId);
    if (!b) return;
    const auto e = selectEquipAlchemy->SelectAlchemyData();
    OptionArrowDir dir = OptionArrowDir::HIDE;
    if (e) {
        bool match = true;
        // m is the index of the last line found and is handed to the next search. A worn line
        // whose option is not found, or is found at that same index again, ends the comparison
        // without an arrow.
        int32_t m = -1;
        for (const AlchemyOptionData& line : e->OptionList()) {
            const int32_t found = b->GetSameOptionIndex(line.option, m);
            if (found >= 0 && found != m) m = found;
            else {
                match = false;
                break;
            }
        }
        if (match) {
            float E = 0.f, B = 0.f;
            const auto& el = e->OptionList();
            const auto& bl = b->OptionList();
            // Sums as many lines as the worn stone has: worn values 10 and 5 give 15, bag values
            // 12 and 6 give 18, so the arrow points up. Further lines of the bag stone do not
            // count.
            for (size_t i = 0; i < el.size(); ++i) {
                E += el[i].value;
                if (i < bl.size()) B += bl[i].value;
            }
            dir = B < E ? OptionArrowDir::DOWN : (B > E ? OptionArrowDir::UP : OptionArrowDir::HIDE);
        }
    }
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (Item_IconObj* icon = ref.get(); icon && icon->tableID() == bagSelectItemId) icon->OptionCompareArrow(dir);
}

void UI_UnitBagAlchemyInfo::RefreshBtnChangeEquip() {
    // The two buttons share one place in the layout, so both are hidden first and then just one is
    // shown. The change button needs a filled socket and a selected bag stone; in other cases it
    // is the equip button.
    Show(BtnChange ? BtnChange->object() : nullptr, false);
    Show(BtnEquip ? BtnEquip->object() : nullptr, false);
    if (!selectEquipAlchemy || !selectEquipAlchemy->ExistAlchemyToSelectSlot() || bagSelectItemId < 0) {
        Show(BtnEquip ? BtnEquip->object() : nullptr, true);
        return;
    }
    Show(BtnChange ? BtnChange->object() : nullptr, true);
    AlchemyEquipBagCompare();
}

// The rows are filled with the hero's data before a cursor is set. The second loop stops at the
// first row that takes the cursor, so no more than one row starts out selected.
void UI_UnitBagAlchemyInfo::SetEquipAlchemyInfo() {
    for (size_t i = 0; i < equipAlchemyList.size(); ++i)
        if (EquipAlchemyListItem* row = equipAlchemyList[i].get()) row->SetData(m_UnitData, int32_t(i), this);
    for (const eng::Ref<EquipAlchemyListItem>& ref : equipAlchemyList)
        if (EquipAlchemyListItem* row = ref.get(); row && row->FirstSelectCursor()) break;
}

// ---------------------------------------------------------------- socket actions

void UI_UnitBagAlchemyInfo::Alert(int32_t text) { PopUpManager::instance().addAlertPopDialog(TextData::AlchemyUIText.get(text)); }

// The order of the checks decides what the player is told: a missing socket is named before a
// missing stone. While a request is pending the tap does nothing.
void UI_UnitBagAlchemyInfo::OnClick_Equip() {
    if (NetManager::instance().IsPending(NetRequest::AlchemysWr)) return;
    if (!selectEquipAlchemy || selectEquipAlchemy->CurrentCursor() < 0) return Alert(22);
    if (bagSelectItemId < 0) return Alert(24);
    if (!m_UnitData) return;
    NetManager::instance().SendAlchemysWr(m_UnitData->unitTableID(), bagSelectItemId, selectEquipAlchemy->EquipType(),
                                          selectEquipAlchemy->CurrentCursor(),
                                          ui::Reply(this, [](UI_UnitBagAlchemyInfo& me, const JsonValue& reply) {
                                              me.ReceiveProcess(BtnKind::EQUIP, reply);
                                          }));
}

// Only opens the window with the worn and the bag stone side by side; the request goes out from
// AlchemyChange.
void UI_UnitBagAlchemyInfo::OnClick_Change() {
    if (!selectEquipAlchemy) return;
    UIManager::instance().Open<UI_AlchemyChangeWindow>({selectEquipAlchemy->SelectAlchemyData(), BagStone(bagSelectItemId),
                                                        ui::Reply(this, &UI_UnitBagAlchemyInfo::AlchemyChange)});
}

// Tests everything again, since the selection may have changed while the window was open. It sends
// the same request as OnClick_Equip; the kind tells ReceiveProcess that a worn stone comes back.
void UI_UnitBagAlchemyInfo::AlchemyChange() {
    if (NetManager::instance().IsPending(NetRequest::AlchemysWr)) return;
    if (!selectEquipAlchemy || !m_UnitData || bagSelectItemId < 0) return;
    NetManager::instance().SendAlchemysWr(m_UnitData->unitTableID(), bagSelectItemId, selectEquipAlchemy->EquipType(),
                                          selectEquipAlchemy->CurrentCursor(),
                                          ui::Reply(this, [](UI_UnitBagAlchemyInfo& me, const JsonValue& reply) {
                                              me.ReceiveProcess(BtnKind::CHANGE, reply);
                                          }));
}

void UI_UnitBagAlchemyInfo::OnClick_Clear() {
    if (NetManager::instance().IsPending(NetRequest::AlchemysStrip)) return;
    if (!selectEquipAlchemy || !selectEquipAlchemy->ExistAlchemyToSelectSlot()) return Alert(21);
    // A stone that is taken off goes back to the bag, so there must be room for it.
    if (!IsPossibleClear()) return Alert(45);
    if (!m_UnitData) return;
    NetManager::instance().SendAlchemysStrip(m_UnitData->unitTableID(), selectEquipAlchemy->EquipType(),
                                             selectEquipAlchemy->CurrentCursor(),
                                             ui::Reply(this, [](UI_UnitBagAlchemyInfo& me, const JsonValue& reply) {
                                                 me.ReceiveProcess(BtnKind::CLEAR, reply);
                                             }));
}

void UI_UnitBagAlchemyInfo::OnClick_AllClear() {
    if (NetManager::instance().IsPending(NetRequest::AlchemysStrip)) return;
    if (!ExistEquipAlchemy()) return Alert(21);
    if (!IsPossibleClear()) return Alert(45);
    if (!m_UnitData) return;
    // A type and socket of -1 take the place of the single socket that OnClick_Clear names.
    NetManager::instance().SendAlchemysStrip(m_UnitData->unitTableID(), -1, -1,
                                             ui::Reply(this, [](UI_UnitBagAlchemyInfo& me, const JsonValue& reply) {
                                                 me.ReceiveProcess(BtnKind::ALL_CLEAR, reply);
                                             }));
}

bool UI_UnitBagAlchemyInfo::ExistEquipAlchemy() const {
    int32_t n = 0;
    for (const eng::Ref<EquipAlchemyListItem>& ref : equipAlchemyList)
        if (const EquipAlchemyListItem* row = ref.get()) n += row->EquipCount();
    return n > 0;
}

// Counts the whole bag and not the filtered view. With a size of 30, 29 stones leave room and 30
// do not.
bool UI_UnitBagAlchemyInfo::IsPossibleClear() const {
    UserMain& user = UserMain::instance();
    return int64_t(user.GetBagAlchemyDic().size()) < user.playerPoint(MoneyType::AlchemyBagSize);
}

void UI_UnitBagAlchemyInfo::NewEquipAlchemyData(const JsonValue& reply) {
    if (const JsonValue* rows = RowList(reply, "WearAlchemys"))
        for (const JsonValue& row : *rows) UserMain::instance().AddEquipAlchemy(row);
}

void UI_UnitBagAlchemyInfo::AddBagNewAlchemyData(const JsonValue& reply) {
    if (const JsonValue* rows = RowList(reply, "Alchemys"))
        for (const JsonValue& row : *rows) UserMain::instance().AddBagAlchemy(row);
}

// Brings the held data in line with the reply first, then redraws the bag, the rows, the buttons
// and the hero's stats from it. The selected stone and socket are read before the redraw, which
// resets the selection.
void UI_UnitBagAlchemyInfo::ReceiveProcess(BtnKind kind, const JsonValue& reply) {
    if (!m_UnitData) return;
    UserMain& user = UserMain::instance();
    const int32_t hero = m_UnitData->unitTableID();
    const EquipmentType slot = static_cast<EquipmentType>(selectEquipAlchemy ? selectEquipAlchemy->EquipType() : 0);
    const int32_t socket = selectEquipAlchemy ? selectEquipAlchemy->CurrentCursor() : -1;
    switch (kind) {
        case BtnKind::EQUIP:
            NewEquipAlchemyData(reply);
            user.RemoveBagAlchemy(bagSelectItemId);
            break;
        case BtnKind::CHANGE:
            // The old stone leaves the socket before the new one is entered there. In the same way
            // the bag stone is removed before the returned one is added: the other way round, a
            // returned stone given the same bag index would be removed again.
            user.RemoveEquipAlchemy(hero, slot, socket);
            NewEquipAlchemyData(reply);
            user.RemoveBagAlchemy(bagSelectItemId);
            AddBagNewAlchemyData(reply);
            break;
        case BtnKind::CLEAR:
            user.RemoveEquipAlchemy(hero, slot, socket);
            AddBagNewAlchemyData(reply);
            break;
        case BtnKind::ALL_CLEAR:
            user.RemoveAllEquipAlchemy(hero);
            AddBagNewAlchemyData(reply);
            break;
        default: return;
    }
    // Must follow the switch, because it sets bagSelectItemId to -1. The sort after it places the
    // new icons and, in the basic mode, selects the first one.
    SetAlchemyItem();
    SetAlchemySortBtn(alchemySortCurrentType);
    for (const eng::Ref<EquipAlchemyListItem>& ref : equipAlchemyList)
        if (EquipAlchemyListItem* row = ref.get()) row->RefreshSetAlchemyInfo();
    // Comes after the rows have been refreshed, since the choice of button depends on whether the
    // chosen socket now holds a stone.
    RefreshBtnChangeEquip();
    m_UnitData->reset_AlchemyOptionList(user.GetEquipAlchemyOptionList(hero));
    // The stats read the option list: worked out again before the screen shows them.
    m_UnitData->reset_UnitData();
    UIBase* top = UIManager::instance().NowUiBase();
    // The hero screen is redrawn only if it is the one on top; the stats themselves are already up
    // to date by now.
    if (top && top->uiInfoType() == UI_InfoType::Unit_Main)
        if (auto* main = dynamic_cast<UI_UnitMain*>(top)) {
            main->RefreshEquipAlchemyInfo();
            main->RefreshUnitStat();
            main->RefreshAlchemyOptionInfo();
        }
}

// ---------------------------------------------------------------- dismantle

void UI_UnitBagAlchemyInfo::ChangeBasicToDis() {
    // Shows the parts that go with isBasicMenu, which the caller must have set already. The hero's
    // rows and the dismantle panel take turns, as do the two sets of buttons.
    Show(BottomBasicBtnsObj.get(), isBasicMenu);
    Show(EquipAlchemyInfoObj.get(), isBasicMenu);
    Show(BottomDisBtsObj.get(), !isBasicMenu);
    Show(SelectDisInfoObj.get(), !isBasicMenu);
    SortInven(true);
    if (isBasicMenu && !viewItemList.empty()) Show(BagListCursor.get(), true);
    if (!isBasicMenu) Show(BagListCursor.get(), false);
}

void UI_UnitBagAlchemyInfo::OnClick_Dis() {
    // Refuses to enter the mode when the bag is empty or no stone is selected.
    if (viewItemList.empty() || bagSelectItemId < 0) return Alert(23);
    isBasicMenu = !isBasicMenu;
    ChangeBasicToDis();
    RefreshAlchemyDisInfo();
}

void UI_UnitBagAlchemyInfo::RepositionPicks() { alchemybag::RepositionPicks(DisListGrid.get(), DisScorllObj.get(), alchemyDisList.size()); }

void UI_UnitBagAlchemyInfo::SelectDisItem(Item_IconObj* icon) {
    alchemybag::TogglePick(icon, alchemyDisList, dicSelectAlchemyGradeCount,
                           [this](int32_t bagIndex, MoneyType type) { MakeDisItemIcon(bagIndex, type); });
    RepositionPicks();
    RefreshAlchemyDisInfo();
}

void UI_UnitBagAlchemyInfo::MakeDisItemIcon(int32_t bagIndex, MoneyType type) {
    if (Item_IconObj* pick = alchemybag::MakePick(DisListGrid.get(), bagIndex, type, 1.f, [this](Item_IconObj* i) { SelectDisItemRelease(i); }))
        alchemyDisList.push_back(pick);
}

void UI_UnitBagAlchemyInfo::SelectDisItemRelease(Item_IconObj* pick) {
    // viewItemList is enough here because it keeps the hidden icons, so the mark is also cleared
    // on a stone the filter does not show.
    if (!alchemybag::ReleasePick(pick, alchemyDisList, dicSelectAlchemyGradeCount, viewItemList)) return;
    RepositionPicks();
    RefreshAlchemyDisInfo();
}

void UI_UnitBagAlchemyInfo::RefreshAlchemyDisInfo() {
    if (TxtGetAlchemyPowder) TxtGetAlchemyPowder->setText(alchemybag::PowderLine(dicSelectAlchemyGradeCount));
}

void UI_UnitBagAlchemyInfo::OnClick_SelectDis() {
    alchemybag::OpenGradePicker(object(), -300.f, ui::Reply(this, &UI_UnitBagAlchemyInfo::SelectDisResult));
}

void UI_UnitBagAlchemyInfo::SelectDisResult(const std::vector<eng::Object*>& checks) {
    // SelectItemCursor leads to SelectDisItem here, as the button that opens the window is shown
    // only in dismantle mode.
    alchemybag::ApplyGradeMarks(checks, viewItemList, [this](Item_IconObj* icon) { SelectItemCursor(icon); });
}

void UI_UnitBagAlchemyInfo::OnClick_DisProcess() {
    alchemybag::AskDismantle(alchemyDisList, dicSelectAlchemyGradeCount, ui::Reply(this, &UI_UnitBagAlchemyInfo::DisProcessResult));
}

void UI_UnitBagAlchemyInfo::DisProcessResult(PopResult result) {
    if (result != PopResult::Yes || alchemyDisList.empty()) return;
    alchemybag::SendDismantle(alchemyDisList, ui::Reply(this, &UI_UnitBagAlchemyInfo::ReceiveDis));
}

void UI_UnitBagAlchemyInfo::ReceiveDis(const JsonValue& reply) {
    // Copied out while the pick icons still exist; ClearPicks below destroys them.
    std::vector<int32_t> ids;
    for (const eng::Ref<Item_IconObj>& ref : alchemyDisList)
        if (const Item_IconObj* pick = ref.get()) ids.push_back(pick->tableID());
    const std::optional<int64_t> gain = alchemybag::ApplyPowderReply(reply);
    // The stones leave the user's data before SetAlchemyItem, which builds the icons from it. The
    // mode does not change, so no stone is selected afterwards and further taps go on picking.
    for (int32_t id : ids) UserMain::instance().RemoveBagAlchemy(id);
    SetAlchemyItem();
    SetAlchemySortBtn(alchemySortCurrentType);
    ClearPicks();
    InitSelectAlchemyGradeCount();
    RefreshAlchemyDisInfo();
    if (gain) UIManager::instance().make_GetItemPopup(GetItemData(MoneyType::AlchemyPowder, 0, *gain, -1));
}

void UI_UnitBagAlchemyInfo::ClearPicks() {
    alchemybag::ClearPicks(alchemyDisList);
    RepositionPicks();
}

void UI_UnitBagAlchemyInfo::OnClick_DisClose() {
    // Flipped before ChangeBasicToDis, which reads it. The button is shown only in dismantle mode,
    // so the flip leads back to the basic mode, where the sort selects the first visible stone.
    isBasicMenu = !isBasicMenu;
    for (const eng::Ref<Item_IconObj>& ref : viewItemList)
        if (Item_IconObj* icon = ref.get()) icon->SelectIconView(false);
    ClearPicks();
    dicSelectAlchemyGradeCount.clear();
    ChangeBasicToDis();
}

// ================================================================ layout

void RegisterAlchemyTabLayout() {
    // The builder below instantiates a row layout for each of the kRows rows. It skips a row whose
    // layout is not there, so the row layouts are registered first.
    RegisterAlchemyRowLayouts();
    tk::Layouts::RegisterDefault(UI_UnitBagAlchemyInfo::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("UI_UnitBagAlchemyInfo");
        for (int i = 0; i < 4; ++i) {
            // The buttons stand at x -250, -184, -118 and -52; at 62 wide, a step of 66 leaves a
            // gap of 4.
            eng::Object* b = Layouts::Button(root, "SortBtn" + std::to_string(i), {-250.f + 66.f * float(i), 200.f, -1.f}, 62.f, 36.f);
            Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 62, 36);
            Layouts::SpriteNode(b, "Caption", "AlchemySort_" + std::to_string(i), {-6.f, 0.f, -1.f}, 40, 22);
            Layouts::SpriteNode(b, "Arrow", "CommonIcon_22", {22.f, 0.f, -1.f}, 14, 14);
        }
        eng::Object* count = Layouts::Node(root, "BagCount", {60.f, 200.f, -1.f});
        Layouts::Label(count, "TxtBagCount", {0.f, 0.f, -1.f});
        Layouts::SpriteNode(count, "BagPlusImgObj", "Common_Plus", {40.f, 0.f, -1.f}, 26, 26);
        Layouts::Button(count, "BagPlusBtn", {0.f, 0.f, -2.f}, 110.f, 36.f);
        // The scroll areas take touches over their whole rectangle: each stands at the centre of
        // its view, its content's top left corner moved to the view's. The bag's view ends where
        // the dismantle panel's begins (x -20): no bag icon lies over a pick.
        eng::Object* scroll = Layouts::Node(root, "ScrollObj", {-210.f, -50.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 380.f;
        area->height = 440.f;
        eng::Object* content = Layouts::Node(scroll, "Content");
        // Half the view's size gives its top left corner, 380 / 2 = 190 to the left and 440 / 2 =
        // 220 up. A change of width or height must be carried over here.
        eng::Object* grid = Layouts::Node(content, "ListGrid", {-190.f, 220.f, 0.f});
        area->setContent(content);
        Layouts::SpriteNode(grid, "BagListCursor", "Common_Cursor", {0.f, 0.f, -20.f}, 96, 96)->SetActive(false);
        eng::Object* rows = Layouts::Node(root, "EquipAlchemyInfoObj", {150.f, 150.f, -1.f});
        for (int i = 0; i < UI_UnitBagAlchemyInfo::kRows; ++i)
            if (eng::Object* row = Layouts::Instantiate(EquipAlchemyListItem::kLayout)) {
                // Awake looks for Row0, Row1 and so on, so each instance is renamed from its
                // layout's name. The rows are set 72 apart, going down.
                row->setName("Row" + std::to_string(i));
                row->SetParent(rows, false);
                row->transform().setLocalPosition({0.f, -72.f * float(i), 0.f});
            }
        // The panel's view is 280 wide around x 120, so it begins at -20, which is where the bag's
        // view ends (-210 + 190). Making either one wider would let them overlap.
        eng::Object* dis = Layouts::Node(root, "SelectDisInfoObj", {120.f, 0.f, -1.f});
        eng::Object* disScroll = Layouts::Node(dis, "DisScorllObj", {0.f, 0.f, 0.f});
        auto* disArea = disScroll->AddComponent<tk::ScrollArea>();
        disArea->width = 280.f;
        disArea->height = 300.f;
        eng::Object* disContent = Layouts::Node(disScroll, "Content");
        eng::Object* disGrid = Layouts::Node(disContent, "DisListGrid", {-105.f, 115.f, 0.f});
        auto* cg = disGrid->AddComponent<CustomGrid>();
        cg->CellWidth = 70.f;
        cg->CellHeight = 70.f;
        // Four cells of 70 fill the view's width of 280 exactly.
        cg->MaxLine = 4;
        disArea->setContent(disContent);
        Layouts::Label(dis, "TxtDisInfo", {-130.f, 20.f, -1.f});
        Layouts::Label(dis, "TxtGetAlchemyPowder", {-130.f, -190.f, -1.f});
        dis->SetActive(false);
        eng::Object* basic = Layouts::Node(root, "BottomBasicBtnsObj", {0.f, -262.f, -1.f});
        Layouts::Button(basic, "BtnEquip", {-230.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyEquip");
        // Lies in the same place as the equip button and starts hidden; RefreshBtnChangeEquip
        // shows one of the two.
        Layouts::Button(basic, "BtnChange", {-230.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyChange")->SetActive(false);
        Layouts::Button(basic, "BtnClear", {-110.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyClear");
        Layouts::Button(basic, "BtnAllClear", {10.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyAllClear");
        Layouts::Button(basic, "BtnDis", {130.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyDis");
        eng::Object* disBtns = Layouts::Node(root, "BottomDisBtsObj", {0.f, -262.f, -1.f});
        Layouts::Button(disBtns, "BtnSelectDis", {-230.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyGrade");
        Layouts::Button(disBtns, "BtnDisProcess", {-110.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_AlchemyDis");
        Layouts::Button(disBtns, "BtnDisClose", {10.f, 0.f, 0.f}, 110.f, 44.f, "ButtonText_Close");
        // Hidden like the dismantle panel, so the layout starts in the basic mode.
        disBtns->SetActive(false);
        // Added last, when the whole tree stands, because Awake finds its parts by their paths
        // under root.
        root->AddComponent<UI_UnitBagAlchemyInfo>();
        return root;
    });
}
