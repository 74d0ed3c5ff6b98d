/*
 * Lets the player spread the owned heroes over three round parties and sends the result to the
 * server. Each round has two parallel lists, party icons and hero ids. Loading, resetting and the
 * automatic fill write the ids first and make icons from them, while a tap changes the icons
 * first; both paths must end in set_PartyData, which rebuilds the ids from the icons and puts
 * icons and power totals on screen. chooseRound reads those ids, so they have to be current before
 * each choice. Leaving sends the ids, and the reply handler writes the sent copy into the account.
 */
#include "modes/arena15/screens/RankBattle15PartySet.h"

#include <algorithm>
#include <string>

#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/arena15/RankBattle15Manager.h"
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
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Gives -1 for a missing icon, hero or table row. No job button selects -1, so such an icon shows
// only under kJobAll.
int JobOf(const Unit_IconObj* icon) {
    const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
    return row ? int(row->jobType) : -1;
}

}  // namespace

void UI_RankBattle15PartySet::BringIn() {
    UIBase::BringIn();
    // The lookups, bindings and first fill run once; a later call does only the base class's part.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    for (int r = 0; r < kRounds; ++r) {
        m_BPTitleText[size_t(r)] = ui::Part<tk::TextMesh>(root, "m_BPTitleText" + std::to_string(r));
        m_BPNumText[size_t(r)] = ui::Part<tk::TextMesh>(root, "m_BPNumText" + std::to_string(r));
        // Slot nodes count rounds from one and places from zero, so the first is
        // m_aRound1PartyTr0, while the two texts above count rounds from zero. BuildPartySet has
        // to use the same names.
        for (int s = 0; s < kSlots; ++s)
            (*roundSlots(r))[size_t(s)] = ui::Part(root, "m_aRound" + std::to_string(r + 1) + "PartyTr" + std::to_string(s));
        ui::SetText(m_BPTitleText[size_t(r)], TextData::StageUIText.get(3));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "TypeRow/m_aTypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
        m_aSP_TypeText[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Text");
        // i is captured by value because the tap comes long after the loop has ended.
        ui::Bind(m_aTypeBtn[size_t(i)], this, [i](UI_RankBattle15PartySet& s) { s.click_TypeBtn(i); });
    }
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_List = ui::Part(root, "m_Scroll/Content/m_List");
    m_AutoSetBtn = ui::Part<tk::TouchItem>(root, "m_AutoSetBtn");
    m_ResetBtn = ui::Part<tk::TouchItem>(root, "m_ResetBtn");
    m_OutBtn = ui::Part<tk::TouchItem>(root, "m_OutBtn");
    ui::Bind(m_ResetBtn, this, &UI_RankBattle15PartySet::TouchResetBtnUI);
    ui::Bind(m_AutoSetBtn, this, &UI_RankBattle15PartySet::TouchAutoSetBtnUI);
    ui::Bind(m_OutBtn, this, &UI_RankBattle15PartySet::TouchOutBtnUI);
    // The order matters from here: sorting reads m_CurrentType, load_PartyData marks the icons
    // that set_UnitList made, and set_PartyData places the party icons that load_PartyData made.
    m_CurrentType = kJobAll;
    set_UnitList();
    set_TypeBtn();
    load_PartyData();
    set_PartyData();
}

// Null outside rounds 0 to 2, as with the two getters below. Loops bounded by kRounds can
// therefore use the result unchecked.
std::array<eng::Ref<eng::Object>, UI_RankBattle15PartySet::kSlots>* UI_RankBattle15PartySet::roundSlots(int round) {
    switch (round) {
        case 0: return &m_aRound1PartyTr;
        case 1: return &m_aRound2PartyTr;
        case 2: return &m_aRound3PartyTr;
        default: return nullptr;
    }
}

std::vector<eng::Ref<Unit_IconObj>>* UI_RankBattle15PartySet::get_PartyUnitIconList(int round) {
    switch (round) {
        case 0: return &m_Round1PartyList;
        case 1: return &m_Round2PartyList;
        case 2: return &m_Round3PartyList;
        default: return nullptr;
    }
}

std::vector<int32_t>* UI_RankBattle15PartySet::get_PartyUnitTableList(int round) {
    switch (round) {
        case 0: return &m_Round1PartyUnitTableIDList;
        case 1: return &m_Round2PartyUnitTableIDList;
        case 2: return &m_Round3PartyUnitTableIDList;
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- the hero list

void UI_RankBattle15PartySet::set_UnitList() {
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // A hero skipped here has no list icon, so neither a tap nor the automatic fill can place
        // it.
        if (hero.upgradeNum() == 0 || !hero.unitTableData()) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_List.get(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        // One callback serves both directions: set_InOutPartyUnit looks at the icon's selected
        // mark to decide whether the hero goes in or out.
        icon->set_UnitData(hero, ui::Reply(this, &UI_RankBattle15PartySet::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
    sort_UnitList();
}

void UI_RankBattle15PartySet::sort_UnitList() {
    // References whose icon is gone must be dropped first, since the loops and the comparison
    // below use the icons without a null test.
    m_aUnitList.erase(std::remove_if(m_aUnitList.begin(), m_aUnitList.end(), [](const eng::Ref<Unit_IconObj>& r) { return !r.get(); }),
                      m_aUnitList.end());
    // Every icon is hidden and moved aside before the filter runs, so those of other jobs stay out
    // of view.
    for (const auto& r : m_aUnitList) {
        r.get()->transform().setLocalPosition({-500.f, 0.f, 0.f});
        ui::Show(r.get(), false);
    }
    // The list itself keeps this order: the automatic fill breaks equal powers by it.
    const UnitIconCompare compare(SortType::Power);
    std::stable_sort(m_aUnitList.begin(), m_aUnitList.end(),
                     [&compare](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) { return compare(a.get(), b.get()); });
    int shown = 0;
    for (const auto& r : m_aUnitList) {
        Unit_IconObj* icon = r.get();
        if (m_CurrentType != kJobAll && JobOf(icon) != m_CurrentType) continue;
        icon->transform().setLocalPosition(get_Position(shown % 5, shown / 5));
        ui::Show(icon, true);
        ++shown;
    }
    // Rounds up to whole lines, with one line for an empty list: 10 icons give 2 lines, 11 give 3.
    // At scale 0.8 a line takes 92, so 3 lines make a content height of 296.
    const int lines = shown > 0 ? (shown - 1) / 5 + 1 : 1;
    if (tk::ScrollArea* area = m_Scroll.get()) {
        area->contentHeight = iconScale.x * kTerm * float(lines) + 20.f;
        area->SetScroll(0.f);
    }
}

// Changing the tab also lays the list out again and scrolls it back to the top, through
// sort_UnitList.
void UI_RankBattle15PartySet::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, m_CurrentType, partylist::TabLook::Normal, m_aTypeBtn);
    sort_UnitList();
}

void UI_RankBattle15PartySet::click_TypeBtn(int button) {
    // Buttons 0 to 2 are job types as they stand; the fourth button and anything out of range mean
    // kJobAll.
    const int type = button >= 0 && button <= 2 ? button : kJobAll;
    // Without this, tapping the current tab would throw away the scroll position.
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

// ---------------------------------------------------------------- the parties

void UI_RankBattle15PartySet::load_PartyData() {
    const UserMain& account = UserMain::instance();
    // The assignment gives the screen lists of its own, so edits here do not reach the account's
    // parties.
    for (int r = 0; r < kRounds; ++r) *get_PartyUnitTableList(r) = account.get_PartyInfo(DungeonType::Rank15, r);
    make_CurrentPartyIcon();
}

// Appends to the round icon lists, so these must be empty on entry or heroes would appear twice.
// The new icons still need set_PartyData to reach their slots.
void UI_RankBattle15PartySet::make_CurrentPartyIcon() {
    UserMain& account = UserMain::instance();
    for (int r = 0; r < kRounds; ++r)
        for (int32_t id : *get_PartyUnitTableList(r))
            // A saved hero no longer owned gets no icon and so leaves the round with set_PartyData.
            if (const UnitData* hero = account.get_UnitData(id)) make_RoundPartyIcon(r, *hero);
    // This pass only sets marks and clears none; marks of heroes that left a party have to be
    // cleared before the call.
    for (const auto& ref : m_aUnitList) {
        Unit_IconObj* icon = ref.get();
        if (!icon) continue;
        for (int r = 0; r < kRounds; ++r) {
            const std::vector<int32_t>& ids = *get_PartyUnitTableList(r);
            if (std::find(ids.begin(), ids.end(), icon->tableID()) != ids.end()) {
                icon->set_CheckBattle15Select(true, r);
                break;
            }
        }
    }
}

// The icon starts under the screen's root and is only added to the round's list. Its tap leads to
// set_OutPartyUnit, so a hero in a party can be removed from either side.
void UI_RankBattle15PartySet::make_RoundPartyIcon(int round, const UnitData& hero) {
    std::vector<eng::Ref<Unit_IconObj>>* list = get_PartyUnitIconList(round);
    if (!list) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(object(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(iconScale);
    icon->set_UnitData(hero, PartyIcon_ClickDel(ui::Reply(this, &UI_RankBattle15PartySet::set_OutPartyUnit)));
    list->emplace_back(icon);
}

void UI_RankBattle15PartySet::set_PartyData() {
    const UserMain& account = UserMain::instance();
    for (int r = 0; r < kRounds; ++r) {
        std::vector<eng::Ref<Unit_IconObj>>& icons = *get_PartyUnitIconList(r);
        std::vector<int32_t>& ids = *get_PartyUnitTableList(r);
        const auto& slots = *roundSlots(r);
        // The ids are rebuilt in icon order, so ids and slots agree. When the second of three
        // heroes leaves, the third moves up from slot 2 to slot 1.
        ids.clear();
        icons.erase(std::remove_if(icons.begin(), icons.end(), [](const eng::Ref<Unit_IconObj>& i) { return !i.get(); }),
                    icons.end());
        int64_t power = 0;
        for (size_t k = 0; k < icons.size(); ++k) {
            Unit_IconObj* icon = icons[k].get();
            // An icon beyond the last slot keeps its present parent, though its id and power still
            // count.
            if (k < slots.size() && slots[k].get()) {
                icon->object()->SetParent(slots[k].get(), false);
                icon->transform().setLocalPosition({0.f, 0.f, -1.f});
            }
            ids.push_back(icon->tableID());
            if (const UnitData* hero = account.get_UnitData(icon->tableID())) power += hero->power();
        }
        ui::SetText(m_BPNumText[size_t(r)], std::to_string(power));
    }
}

// Fills the rounds in order but holds back the last two heroes for rounds that are still empty,
// because TouchOutBtnUI refuses to save an empty round. With 8 heroes and empty parties, the first
// five (left 7 to 3) go to round 0, the next two (left 2 and 1) to round 1, and the last (left 0)
// to round 2. With 3 heroes each round gets one.
int UI_RankBattle15PartySet::chooseRound(int32_t left) const {
    if (left == 0 && m_Round3PartyUnitTableIDList.empty()) return 2;
    if (left <= 1 && m_Round2PartyUnitTableIDList.empty()) return 1;
    // No empty round needs the hero now, so the first one with a free place takes it.
    if (m_Round1PartyUnitTableIDList.size() < size_t(kSlots)) return 0;
    if (m_Round2PartyUnitTableIDList.size() < size_t(kSlots)) return 1;
    if (m_Round3PartyUnitTableIDList.size() < size_t(kSlots)) return 2;
    return -1;
}

void UI_RankBattle15PartySet::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon || !icon->m_Data) return;
    // The icon is not passed on: set_OutPartyUnit works from GameData::PartySelectUnit, which must
    // already be the tapped hero.
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
        return;
    }
    // Counted over the whole list, whatever the job filter shows.
    int32_t free = 0;
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* i = r.get(); i && !i->m_bIsSelect) ++free;
    // The tapped hero is itself among the unselected ones, so the number left after it is one
    // less.
    const int round = chooseRound(free - 1);
    if (round < 0) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
        return;
    }
    // The list icon is marked and a separate party icon is made; set_PartyData then brings ids,
    // slots and power up to date.
    icon->set_CheckBattle15Select(true, round);
    make_RoundPartyIcon(round, *icon->m_Data);
    set_PartyData();
}

// Serves taps on selected list icons and on party icons alike. The hero's round is not known here,
// so the id is tried in all three.
void UI_RankBattle15PartySet::set_OutPartyUnit() {
    const UnitData* picked = GameData::PartySelectUnit;
    if (!picked) return;
    const int32_t id = picked->unitTableID();
    for (int r = 0; r < kRounds; ++r) partylist::TakeOut(*get_PartyUnitIconList(r), id);
    partylist::MarkListed(m_aUnitList, id, [](Unit_IconObj& icon) { icon.set_CheckBattle15Select(false, 0); });
    set_PartyData();
}

// Leaves the id lists alone, which lets TouchAutoSetBtnUI build the icons anew from them.
void UI_RankBattle15PartySet::destroyPartyIcons() {
    for (int r = 0; r < kRounds; ++r) {
        std::vector<eng::Ref<Unit_IconObj>>& icons = *get_PartyUnitIconList(r);
        ui::ReleaseRows(icons);
    }
}

void UI_RankBattle15PartySet::reset_AllIcon() {
    for (int r = 0; r < kRounds; ++r) get_PartyUnitTableList(r)->clear();
    destroyPartyIcons();
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get()) icon->set_CheckBattle15Select(false, 0);
}

// Empties the parties and does not bring back the saved ones: reset_AllIcon has cleared the ids,
// so no icons are made and each power becomes 0. The account stays as it was.
void UI_RankBattle15PartySet::TouchResetBtnUI() {
    reset_AllIcon();
    make_CurrentPartyIcon();
    set_PartyData();
}

// Adds to the parties as they stand: heroes already placed keep their rounds, and the free ones
// follow from strongest to weakest.
void UI_RankBattle15PartySet::TouchAutoSetBtnUI() {
    // Every listed hero, shown by the filter or not; equal powers keep the list's order.
    std::vector<Unit_IconObj*> free;
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get(); icon && !icon->m_bIsSelect && icon->m_Data) free.push_back(icon);
    std::stable_sort(free.begin(), free.end(),
                     [](const Unit_IconObj* a, const Unit_IconObj* b) { return a->m_Data->power() > b->m_Data->power(); });
    const int32_t n = int32_t(free.size());
    for (int32_t i = 0; i < n; ++i) {
        // Each id pushed below changes what chooseRound sees next. With 20 free heroes and empty
        // parties the first 15 are placed, and the sixteenth gets -1 and ends the loop.
        const int round = chooseRound(n - 1 - i);
        if (round < 0) break;
        get_PartyUnitTableList(round)->push_back(free[size_t(i)]->tableID());
    }
    // The old icons must go first, because make_CurrentPartyIcon makes one for every id, including
    // heroes placed before.
    destroyPartyIcons();
    make_CurrentPartyIcon();
    set_PartyData();
}

void UI_RankBattle15PartySet::TouchOutBtnUI() {
    NetManager& net = NetManager::instance();
    // A second save now would overwrite m_SentParties while the first reply still depends on it.
    if (net.IsPending(NetRequest::SetParties)) return;
    bool same = true;
    for (int r = 0; r < kRounds; ++r) {
        const std::vector<int32_t>& ids = *get_PartyUnitTableList(r);
        // One empty round is enough to keep the player on the screen, even if nothing was changed.
        if (ids.empty()) {
            PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(15));
            return;
        }
        // The comparison includes order: the same heroes in other places count as a change and are
        // sent.
        same = same && ids == UserMain::instance().get_PartyInfo(DungeonType::Rank15, r);
    }
    if (same) {
        UIManager& ui = UIManager::instance();
        ui.release_UI();
        ui.BringIn_UI();
        return;
    }
    // A copy is kept because the working lists can still change before the reply arrives.
    m_SentParties = {m_Round1PartyUnitTableIDList, m_Round2PartyUnitTableIDList, m_Round3PartyUnitTableIDList};
    net.send_SetParties(3, m_SentParties[0], m_SentParties[1], m_SentParties[2],
                        ui::Reply(this, &UI_RankBattle15PartySet::ReceiveRankBattle15PartySetReceive));
}

// The reply's content is not used; the parties written are those kept in m_SentParties.
void UI_RankBattle15PartySet::ReceiveRankBattle15PartySetReceive(const JsonValue&) {
    UserMain& account = UserMain::instance();
    for (int r = 0; r < kRounds; ++r) account.set_PartyInfo(DungeonType::Rank15, r, m_SentParties[size_t(r)]);
    if (RankBattle15_UserData* me = RankBattle15Manager::instance().myRankData()) {
        // The player's ranking entry holds parties too. The old ones are cleared before the new
        // are set, and the battle points are reset only once all three are in.
        me->clearParties();
        for (int r = 0; r < kRounds; ++r) me->set_MyPartySet(r, m_SentParties[size_t(r)]);
        me->reset_BattlePoint();
    }
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.refreshMenuControl();
    ui.BringIn_UI();
}

// Asks each icon in the four lists to release itself. The vectors keep their entries, so later
// users still have to test each reference.
void UI_RankBattle15PartySet::Release() {
    for (auto* list : {&m_aUnitList, &m_Round1PartyList, &m_Round2PartyList, &m_Round3PartyList})
        for (const auto& ref : *list)
            if (Unit_IconObj* icon = ref.get()) icon->Release();
}

void UI_RankBattle15PartySet::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// ---------------------------------------------------------------- layout

namespace {

// The hero list on the left under the job buttons, the three rounds on the right, the buttons
// below them. The view is 1024 by 640; the match screen below has hidden the top bar.
eng::Object* BuildPartySet() {
    using tk::Layouts;
    // The node names below are the paths that BringIn looks up, so a name has to change in both
    // places.
    eng::Object* root = eng::Object::Create("UI_RankBattle15PartySet");
    Layouts::SpriteNode(root, "Back", "RankBattle_InfoBack", {0.f, 0.f, 2.f}, 1024, 640);
    // The job buttons stand at heights 3 and 5 (set_TypeBtn), so they sit in a row node at the top.
    eng::Object* types = Layouts::Node(root, "TypeRow", {0.f, 262.f, 0.f});
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(types, "m_aTypeBtn" + std::to_string(i), {-440.f + 120.f * float(i), 3.f, -1.f}, 110.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 110, 44);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(i) + "_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-262.f, -35.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 470.f;
    area->height = 520.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    // The same 0.8 as iconScale, which sort_UnitList uses for the content height. The first line
    // of icons lies at 79 + 0.8 * 170 = 215 within the content.
    Layouts::Node(content, "m_List", {0.f, 79.f, 0.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    for (int r = 0; r < UI_RankBattle15PartySet::kRounds; ++r) {
        // The rounds stand 150 apart, at heights 185, 35 and -115, each with its texts 58 above
        // the slots.
        const float y = 185.f - 150.f * float(r);
        Layouts::Label(root, "m_BPTitleText" + std::to_string(r), {40.f, y + 58.f, -1.f});
        Layouts::Label(root, "m_BPNumText" + std::to_string(r), {160.f, y + 58.f, -1.f});
        for (int s = 0; s < UI_RankBattle15PartySet::kSlots; ++s)
            Layouts::Node(root, "m_aRound" + std::to_string(r + 1) + "PartyTr" + std::to_string(s), {80.f + 88.f * float(s), y, -1.f});
    }
    Layouts::Button(root, "m_AutoSetBtn", {110.f, -265.f, -2.f}, 130.f, 60.f, "ButtonText_Auto");
    Layouts::Button(root, "m_ResetBtn", {260.f, -265.f, -2.f}, 130.f, 60.f, "ButtonText_Reset");
    Layouts::Button(root, "m_OutBtn", {410.f, -265.f, -2.f}, 130.f, 60.f, "ButtonText_Close");
    root->AddComponent<UI_RankBattle15PartySet>();
    return root;
}

}  // namespace

void RegisterRankBattle15PartySetLayout() { tk::Layouts::Register(UI_RankBattle15PartySet::kLayout, &BuildPartySet); }

namespace {
// The constant exists for its initialiser, which hands over the layout function during static
// initialisation, with no call from elsewhere.
const bool kLayoutsAdded = AddScreenLayouts("arena15/RankBattle15PartySet", &RegisterRankBattle15PartySetLayout);
}  // namespace
