/*
 * Shows the heroes as cards, with a border between the owned or summonable ones and those still
 * being collected or never met. The first show binds the buttons and makes the cards; later ones
 * refresh them, and rebuild them all if a never-met card reports a change. Heroes with a record
 * have their cards in GameData::m_aUnitList, the others in m_aUnsummonedList. Filter, sort type
 * and directions also live in GameData: the buttons write them there first, then repaint and call
 * sort_UnitType, which places the cards anew.
 */
#include "screens/heroes/UI_UnitList.h"

#include <algorithm>
#include <string>

#include "battle/flow/hud/HudLookup.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "events/events/EventManager.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/Unit_CardObj.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// One past the job values 0 to 2, and also the index of the fourth type button, so the same
// comparison lights that button.
constexpr int kAllJobs = 3;

// Does nothing for a null object or one without a TouchItem, so a layout may leave a button out.
void OnClick(eng::Object* o, std::function<void()> fn) {
    if (auto* t = o ? o->GetComponent<tk::TouchItem>() : nullptr) t->AddClick(std::move(fn));
}

void Look(tk::Sprite* back, tk::Sprite* caption, tk::Sprite* arrow, bool on) {
    if (back) back->setSpriteName(on ? "CommonButton_nOn" : "CommonButton_nOff");
    const eng::Color c = on ? eng::Color::white() : eng::Color::gray();
    if (caption) caption->setColor(c);
    if (arrow) arrow->setColor(c);
}

// A hero not yet summoned whose pieces reach the need of the next upgrade row. As upgradeNum is 0
// here, that is row 1: with a need of 10, a hero with 10 pieces passes and one with 9 counts as
// collecting. Without such a row the hero is also collecting.
bool Summonable(const UnitData& u) {
    const UnitEvolutionTableData* row = TableDataManager::instance().get_UnitEvolutionTableData(u.upgradeNum() + 1);
    return u.upgradeNum() == 0 && row && u.piece() >= row->needPieceNum;
}
bool Owned(const UnitData& u) { return u.upgradeNum() > 0; }
// The remainder of the other two tests, so a hero with upgradeNum 0 is either summonable or
// collecting and lands on just one side of the border.
bool Collecting(const UnitData& u) { return u.upgradeNum() == 0 && !Summonable(u); }

void RefreshKnownCards() {
    for (const auto& ref : GameData::m_aUnitList)
        if (Unit_CardObj* card = ref.get()) card->Refresh();
}

// Drops the cards whose object is gone, sorts the rest and writes that order back to the list it
// was given. The returned plain pointers hold only while the cards live. The comparison must be a
// strict ordering, as std::sort requires, and cards that compare equal may come out in either
// order.
template <class Compare>
std::vector<Unit_CardObj*> SortedLive(std::vector<eng::Ref<Unit_CardObj>>& cards, Compare compare) {
    std::vector<Unit_CardObj*> live;
    live.reserve(cards.size());
    for (const auto& ref : cards)
        if (Unit_CardObj* card = ref.get()) live.push_back(card);
    std::sort(live.begin(), live.end(), compare);
    cards.assign(live.begin(), live.end());
    return live;
}

}  // namespace

void UI_UnitList::Awake() {
    eng::Object* r = object();
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = "TypeBtn" + std::to_string(i);
        m_aBtn_Type[i] = r->Find(n);
        m_aSp_Type[i] = Part<tk::Sprite>(r, n + "/Back");
        m_aSp_TypeText[i] = Part<tk::Sprite>(r, n + "/Caption");
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = "SortBtn" + std::to_string(i);
        m_aBtn_Sort[i] = r->Find(n);
        m_aSp_Sort[i] = Part<tk::Sprite>(r, n + "/Back");
        m_aSp_SortText[i] = Part<tk::Sprite>(r, n + "/Caption");
        m_aSp_SortArrow[i] = Part<tk::Sprite>(r, n + "/Arrow");
    }
    m_unitCombieBtn = r->Find("m_unitCombieBtn");
    m_SkinShopUI = r->Find("m_SkinShopUI");
    m_UnitBookBtn = r->Find("m_UnitBookBtn");
    m_TribeBtn = Part<tk::Toggle>(r, "m_TribeBtn");
    m_ScrollList = Part<tk::ScrollArea>(r, "m_ScrollList");
    m_List = r->Find("m_ScrollList/m_List");
    m_Border = r->Find("m_ScrollList/m_List/m_Border");
    SKinEventObj = r->Find("m_SkinShopUI/SKinEventObj");
}

// Runs once, from the first show. The loop index is captured by value, so each button keeps its
// own number.
void UI_UnitList::bindOnce() {
    OnClick(m_unitCombieBtn.get(), [this] { TouchUnitCombieBtn(); });
    OnClick(m_SkinShopUI.get(), [this] { TouchSkinShopBtn(); });
    OnClick(m_UnitBookBtn.get(), [this] { TouchUnitBookBtn(); });
    if (m_TribeBtn) m_TribeBtn->onChange = [this](bool on) { TouchTribeBtn(on); };
    for (int i = 0; i < 4; ++i) OnClick(m_aBtn_Type[size_t(i)].get(), [this, i] { set_UnitType(i); });
    for (int i = 0; i < 3; ++i) OnClick(m_aBtn_Sort[size_t(i)].get(), [this, i] { set_UnitGrade(i); });
}

void UI_UnitList::BringIn() {
    show();
}

void UI_UnitList::show() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    TutoManager& tuto = TutoManager::instance();
    // The first opening ends inside this branch: init has just made and sorted the cards, so the
    // refresh steps further down have nothing to add. The tutorial gets its button only here, too.
    if (!m_bInit) {
        bindOnce();
        m_bInit = true;
        init();
        if (tuto.IsPlay() && m_unitCombieBtn) tuto.BtnAdd(57, m_unitCombieBtn.get());
        check_SkinSale();
        return;
    }
    RefreshKnownCards();
    // One changed never-met card is enough to rebuild everything, since that hero may belong in
    // the other list now. The rebuild is left out during the tutorial.
    if (!tuto.IsPlay()) {
        for (const auto& ref : m_aUnsummonedList) {
            Unit_CardObj* card = ref.get();
            if (!card || !card->check_Chanage()) continue;
            release();
            init();
            RefreshKnownCards();
            // Leaving the loop is required: release has cleared and init has refilled the very
            // list being walked, so its iterators are no longer valid.
            break;
        }
    }
    // A one-time request to sort again; it is cleared here so that later openings keep the present
    // layout.
    if (GameData::EnterWorldMap) {
        sort_UnitType();
        GameData::EnterWorldMap = false;
    }
    check_SkinSale();
}

void UI_UnitList::init() {
    GameData::m_aUnitList.clear();
    // With the job filter at "all", no hero card is hidden from the tutorial.
    if (TutoManager::instance().IsPlay()) GameData::UnitListJobType = kAllJobs;
    set_UnitList();
    set_UnitTypeBtn();
    set_UnitGradeBtn();
    if (m_TribeBtn) {
        // The handler is taken off while the toggle is set from the stored value, so that setting
        // it can't run TouchTribeBtn as if the player had tapped. The icons are then updated
        // directly below.
        auto change = std::move(m_TribeBtn->onChange);
        m_TribeBtn->setOn(GameData::UnitUITribeIconOn);
        m_TribeBtn->onChange = std::move(change);
    }
    set_TribeIconOn(GameData::UnitUITribeIconOn);
}

// Each card is released before its object is destroyed, and the lists are emptied only after both
// were walked. The ids of newly drawn heroes are forgotten as well, so a later sort shows those
// heroes among the other owned ones.
void UI_UnitList::release() {
    for (auto* list : {&GameData::m_aUnitList, &m_aUnsummonedList})
        for (const auto& ref : *list) {
            Unit_CardObj* card = ref.get();
            if (!card) continue;
            card->Release();
            eng::Object::Destroy(card->object());
        }
    GameData::m_aUnitList.clear();
    m_aUnsummonedList.clear();
    GameData::GetGatchaNewUnit.clear();
}

void UI_UnitList::backPopUp() {
    UIBase::backPopUp();
    release();
}

// Makes the card of a hero with a record and adds it to the shared list; data must not be null.
// Returns null, with nothing added, when the layout can't be instantiated.
Unit_CardObj* UI_UnitList::make_Unit(UnitData* data, bool isHave) {
    eng::Object* o = tk::Layouts::Instantiate(Unit_CardObj::kLayout);
    if (!o) return nullptr;
    o->transform().SetParent(m_List ? &m_List->transform() : &transform(), false);
    o->transform().setLocalScale({0.8f, 0.8f, 1.f});
    o->setName("Card" + std::to_string(data->unitTableID()));
    auto* card = o->GetComponent<Unit_CardObj>();
    card->set_UnitData(data, isHave);
    GameData::m_aUnitList.push_back(card);
    TutoManager& tuto = TutoManager::instance();
    // The tutorial knows a card by 7000 plus the hero's table id, so hero 12 is button 7012.
    if (tuto.IsPlay() && card->m_UnitCardObj) tuto.BtnAdd(7000 + data->unitTableID(), card->m_UnitCardObj.get());
    return card;
}

// Makes the card of a hero without a record from its table row. It goes into the screen's own list
// and isn't registered with the tutorial.
Unit_CardObj* UI_UnitList::make_Unit(const UnitTableData* row) {
    eng::Object* o = tk::Layouts::Instantiate(Unit_CardObj::kLayout);
    if (!o) return nullptr;
    o->transform().SetParent(m_List ? &m_List->transform() : &transform(), false);
    o->transform().setLocalScale({0.8f, 0.8f, 1.f});
    o->setName("Card" + std::to_string(row->tableID));
    auto* card = o->GetComponent<Unit_CardObj>();
    card->set_UnitData(row);
    m_aUnsummonedList.push_back(card);
    return card;
}

// The cards from the player's records have to come first: the table loop searches them to decide
// which heroes still need a never-met card. In the other order each recorded hero within the id
// limit would get two cards.
void UI_UnitList::set_UnitList() {
    std::vector<UnitData*> buckets[3];  // summonable, owned, collecting
    for (auto& [id, unit] : UserMain::instance().get_UnitDataDic()) {
        if (Summonable(unit)) buckets[0].push_back(&unit);
        else if (Owned(unit)) buckets[1].push_back(&unit);
        else buckets[2].push_back(&unit);
    }
    for (const auto& bucket : buckets)
        for (UnitData* unit : bucket) make_Unit(unit, unit->upgradeNum() > 0);
    for (const auto& entry : TableDataManager::instance().Dic_UnitTable) {
        const auto& row = entry.second;
        // Rows above this id get no card unless the player has a record of the hero.
        if (row.tableID > kNeverMetMaxId) continue;
        const bool known = std::any_of(GameData::m_aUnitList.begin(), GameData::m_aUnitList.end(),
                                       [&](const eng::Ref<Unit_CardObj>& ref) {
                                           const Unit_CardObj* c = ref.get();
                                           return c && c->m_Data && c->m_Data->unitTableID() == row.tableID;
                                       });
        if (!known) make_Unit(&row);
    }
    sort_UnitType();
}

eng::Vector3 UI_UnitList::get_Position(int wid, int line, int border) {
    return {float(wid) * 242.f - 218.f, 150.f - 142.f * float(line) - 60.f * float(border), -1.f};
}

// A card without a table row passes only while all jobs are shown.
bool UI_UnitList::passes(const Unit_CardObj& card) const {
    if (GameData::UnitListJobType == kAllJobs) return true;
    return card.m_TableData && int(card.m_TableData->jobType) == GameData::UnitListJobType;
}

void UI_UnitList::sort_UnitType() {
    // The cards still alive, sorted, and the lists kept in that order: a card whose object is gone
    // drops out rather than being sorted.
    const int type = std::clamp(GameData::UnitListSortType, 0, 2);
    const std::vector<Unit_CardObj*> known =
        SortedLive(GameData::m_aUnitList, UnitListCompare(SortType(GameData::UnitListSortType), GameData::UnitListSortFlag[size_t(type)]));
    // Never-met cards ignore the chosen sort and stay in index order.
    const std::vector<Unit_CardObj*> neverMet = SortedLive(m_aUnsummonedList, UnitListCompare(SortType::Index, true));
    for (const auto* list : {&known, &neverMet})
        for (Unit_CardObj* card : *list) {
            // All cards are first switched off and parked at the side, so one that no pass below
            // places can't stay visible at its old spot.
            card->transform().setLocalPosition({-500.f, 0.f, 0.f});
            card->object()->SetActive(false);
        }

    int row = 0, col = 0;
    auto place = [&](Unit_CardObj* card, int border) {
        card->setUnitCardPosLine(get_Position(col, row, border), row);
        ++col;
    };
    // Starts a new line only when the next card comes up, not when a line fills. It is called for
    // cards that pass the filter even if that pass doesn't place them; until the line is full this
    // changes nothing.
    auto wrap = [&] {
        if (col >= MAX_COL) {
            ++row;
            col = 0;
        }
    };
    // Newly drawn heroes lead the list, in the order of their ids in GetGatchaNewUnit rather than
    // in sort order. placedNew remembers them so that the pass over owned heroes doesn't place
    // them again.
    std::vector<int32_t> placedNew;
    for (int32_t id : GameData::GetGatchaNewUnit)
        for (Unit_CardObj* card : known) {
            if (!card->m_Data || card->m_Data->unitTableID() != id || !passes(*card)) continue;
            wrap();
            place(card, 0);
            placedNew.push_back(id);
        }
    auto isNew = [&](const Unit_CardObj* c) {
        return std::find(placedNew.begin(), placedNew.end(), c->m_Data->unitTableID()) != placedNew.end();
    };
    for (Unit_CardObj* card : known) {
        if (!passes(*card)) continue;
        wrap();
        // m_Data is tested first because Owned and isNew both read through it.
        if (card->m_Data && Owned(*card->m_Data) && !isNew(card)) place(card, 0);
    }
    for (Unit_CardObj* card : known) {
        if (!passes(*card)) continue;
        wrap();
        if (card->m_Data && Summonable(*card->m_Data)) place(card, 0);
    }
    const bool anyCollecting = std::any_of(known.begin(), known.end(), [&](const Unit_CardObj* c) {
        return passes(*c) && c->m_Data && Collecting(*c->m_Data);
    });
    // With nothing to put below it the border is hidden, and the length leaves out its 60: row 1
    // gives 2 * 142 + 8 = 292.
    if (!anyCollecting && neverMet.empty()) {
        Show(m_Border.get(), false);
        setContentLength(float(row + 1) * 142.f + 8.f);
        setScrollValue(0.f);
        return;
    }
    Show(m_Border.get(), true);
    // Cards below the border start on a fresh line. If col is 0, wrap has already opened that
    // line, or nothing was placed, so row must not grow again.
    if (col != 0) {
        ++row;
        col = 0;
    }
    // Halfway between the lines around it. With row 2 the line above is at y 8 and the first one
    // below at -194, which puts the border at 191 - 284 = -93.
    if (m_Border) m_Border->transform().setLocalPosition({0.f, 191.f - 142.f * float(row), -1.f});
    for (Unit_CardObj* card : known) {
        if (!passes(*card)) continue;
        wrap();
        if (card->m_Data && Collecting(*card->m_Data)) place(card, 1);
    }
    for (Unit_CardObj* card : neverMet) {
        if (!passes(*card)) continue;
        wrap();
        place(card, 1);
    }
    // With row 3 as the last line this is 60 + 4 * 142 + 8 = 636.
    setContentLength(60.f + float(row + 1) * 142.f + 8.f);
    setScrollValue(0.f);
}

void UI_UnitList::setContentLength(float length) {
    if (m_ScrollList) m_ScrollList->contentHeight = length;
}

float UI_UnitList::contentLength() const { return m_ScrollList ? m_ScrollList->contentHeight : 0.f; }

// v is a share of the scrollable range, 0 for the start and 1 for the end, so contentHeight should
// be set before a value other than 0.
void UI_UnitList::setScrollValue(float v) {
    if (m_ScrollList) m_ScrollList->SetScroll(v * m_ScrollList->maxScroll());
}

float UI_UnitList::scrollValue() const {
    // Content that fits has no range to scroll; returning 0 here avoids dividing by zero.
    if (!m_ScrollList || m_ScrollList->maxScroll() <= 0.f) return 0.f;
    return m_ScrollList->scrollPos() / m_ScrollList->maxScroll();
}

// Any number outside 0 to 2 means all jobs. Pressing the active filter again returns early and so
// keeps the scroll position, which a new sort would reset.
void UI_UnitList::set_UnitType(int button) {
    const int job = (button >= 0 && button <= 2) ? button : kAllJobs;
    if (job == GameData::UnitListJobType) return;
    GameData::UnitListJobType = job;
    set_UnitTypeBtn();
}

void UI_UnitList::set_UnitTypeBtn() {
    for (size_t i = 0; i < 4; ++i) Look(m_aSp_Type[i].get(), m_aSp_TypeText[i].get(), nullptr, int(i) == GameData::UnitListJobType);
    sort_UnitType();
}

// Pressing the active sort button flips its direction; pressing another one switches to it with
// the direction it last had. With sort 1 active and its flag true, pressing 1 makes it false, and
// going to 2 and back leaves it false.
void UI_UnitList::set_UnitGrade(int button) {
    const int type = (button == 1 || button == 2) ? button : 0;
    if (type == GameData::UnitListSortType) GameData::UnitListSortFlag[size_t(type)] = !GameData::UnitListSortFlag[size_t(type)];
    GameData::UnitListSortType = type;
    set_UnitGradeBtn();
}

void UI_UnitList::set_UnitGradeBtn() {
    for (size_t i = 0; i < 3; ++i) {
        Look(m_aSp_Sort[i].get(), m_aSp_SortText[i].get(), m_aSp_SortArrow[i].get(), int(i) == GameData::UnitListSortType);
        // The arrow stands upright for a true flag and upside down for a false one; inactive
        // buttons show their remembered direction too.
        if (tk::Sprite* arrow = m_aSp_SortArrow[i].get())
            arrow->object()->transform().setLocalRotation(GameData::UnitListSortFlag[i]
                                                              ? eng::Quaternion::identity()
                                                              : eng::Quaternion::Euler(0.f, 0.f, 180.f));
    }
    sort_UnitType();
}

// Stores the choice as well, because init reads it when it makes the cards again.
void UI_UnitList::TouchTribeBtn(bool on) {
    GameData::UnitUITribeIconOn = on;
    set_TribeIconOn(on);
}

void UI_UnitList::set_TribeIconOn(bool on) {
    for (auto* list : {&GameData::m_aUnitList, &m_aUnsummonedList})
        for (const auto& ref : *list)
            if (Unit_CardObj* card = ref.get()) card->set_TribeIcon(on);
}

void UI_UnitList::TouchUnitCombieBtn() { PopUpManager::instance().addPopDialog(PopUpUI::UnitCombieBookPopup, PopupData(std::string())); }

void UI_UnitList::TouchSkinShopBtn() {
    UIManager::instance().Dismiss_UI();
    UIManager::instance().addUIMenu(UI_InfoType::UI_SkinShop);
}

void UI_UnitList::TouchUnitBookBtn() {
    UIManager::instance().Dismiss_UI();
    UIManager::instance().addUIMenu(UI_InfoType::UnitBookLst);
}

void UI_UnitList::SetUnitScroll(int unitIndex) {
    const auto& known = GameData::m_aUnitList;
    auto it = std::find_if(known.begin(), known.end(), [&](const eng::Ref<Unit_CardObj>& ref) {
        const Unit_CardObj* c = ref.get();
        return c && c->m_Data && c->m_Data->unitTableID() == unitIndex;
    });
    if (it == known.end()) return;
    const int line = (*it)->Line;
    if (line >= 2)
        setScrollValue(float(2 * line - 1) / float(known.size() + m_aUnsummonedList.size()));
    else
        setScrollValue(0.f);
}

const std::vector<eng::Ref<Unit_CardObj>>& UI_UnitList::Get_UnitList() const { return GameData::m_aUnitList; }

// Shows the sale mark when at least one running sale is for a skin the player lacks, on a hero
// with evolutionNum 1 or more. One match is enough, so the search stops there.
void UI_UnitList::check_SkinSale() {
    bool on = false;
    const EventManager& events = EventManager::instance();
    if (const auto* group = events.Dic_SysOpConEvData.find(ConType::SKIN_SALE)) {
        for (const auto& [key, ev] : *group) {
            if (!ev.Chk_EventTime()) continue;
            // The event key packs hero and skin as hero * 16 + skin: key 195 is hero 12, skin 3.
            const UnitData* unit = UserMain::instance().get_UnitData(key / 16);
            if (!unit || unit->evolutionNum() < 1 || unit->haveSkinNum(key % 16)) continue;
            on = true;
            break;
        }
    }
    Show(SKinEventObj.get(), on);
}

// Keeps the filter, sort, directions, selected hero and list position in a form, held here and
// also put in the shared queue under this screen's id. The id of a never-met hero is saved when no
// recorded one is selected.
void UI_UnitList::Save_UI() {
    std::vector<int32_t> ids;
    ids.push_back(GameData::SelectedUnit ? GameData::SelectedUnit->unitTableID() : GameData::SelectedUnsummonedUnit);
    const std::vector<bool> flags(GameData::UnitListSortFlag.begin(), GameData::UnitListSortFlag.end());
    m_SaveFormData = UISaveForm(uiInfoType(), GameData::UnitListJobType, GameData::UnitListSortType, flags, ids,
                                m_List ? m_List->transform().localPosition() : eng::Vector3{}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

// The saved filter, sort and directions go back into GameData before the two repaint calls, which
// read them to light the buttons, turn the arrows and sort. Flags are copied only as far as both
// lists reach, and an empty id list clears the selection.
void UI_UnitList::Load_UI() {
    const UISaveForm& form = m_SaveFormData;
    GameData::UnitListJobType = form.TabIndex;
    GameData::UnitListSortType = form.SortType;
    for (size_t i = 0; i < GameData::UnitListSortFlag.size() && i < form.SortFlag.size(); ++i)
        GameData::UnitListSortFlag[i] = form.SortFlag[i];
    GameData::SelectedUnit = form.IndexList.empty() ? nullptr : UserMain::instance().get_UnitData(form.IndexList[0]);
    if (m_List) m_List->transform().setLocalPosition(form.ScrollPos);
    set_UnitTypeBtn();
    set_UnitGradeBtn();
}

void RegisterUnitListLayout() {
    // The card layout is registered along with the screen, because make_Unit instantiates it for
    // every card.
    RegisterUnitCardLayout();
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UnitUI), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("UI_UnitList");
        Layouts::Caption(root, "Title", {0.f, 280.f, -1.f});
        for (int i = 0; i < 4; ++i) {
            // The node names here and below, with their Back, Caption and Arrow children, are the
            // paths that Awake looks up.
            eng::Object* b = Layouts::Button(root, "TypeBtn" + std::to_string(i), {-330.f + 110.f * float(i), 200.f, -1.f}, 100.f, 44.f);
            Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 100, 44);
            Layouts::SpriteNode(b, "Caption", "ButtonText_JobType" + std::to_string(i), {0.f, 0.f, -1.f}, 80, 26);
        }
        for (int i = 0; i < 3; ++i) {
            eng::Object* b = Layouts::Button(root, "SortBtn" + std::to_string(i), {140.f + 110.f * float(i), 200.f, -1.f}, 100.f, 44.f);
            Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 100, 44);
            Layouts::SpriteNode(b, "Caption", "ButtonText_Sort" + std::to_string(i), {-10.f, 0.f, -1.f}, 70, 26);
            Layouts::SpriteNode(b, "Arrow", "Common_SortArrow", {38.f, 0.f, -1.f}, 16, 16);
        }
        Layouts::Button(root, "m_unitCombieBtn", {480.f, 150.f, -1.f}, 80.f, 60.f, "Common_Combie");
        eng::Object* skin = Layouts::Button(root, "m_SkinShopUI", {480.f, 80.f, -1.f}, 80.f, 60.f, "Common_SkinShop");
        // Starts switched off; check_SkinSale decides on each show whether it appears.
        Layouts::SpriteNode(skin, "SKinEventObj", "Common_Sale", {30.f, 25.f, -1.f}, 30, 20)->SetActive(false);
        Layouts::Button(root, "m_UnitBookBtn", {480.f, 10.f, -1.f}, 80.f, 60.f, "Common_Book");
        eng::Object* tribe = Layouts::Node(root, "m_TribeBtn", {480.f, -60.f, -1.f});
        auto* toggle = tribe->AddComponent<tk::Toggle>();
        toggle->width = 80.f;
        toggle->height = 60.f;
        toggle->setCheckmark(Layouts::SpriteNode(tribe, "Check", "Common_Check", {0.f, 0.f, -1.f}, 30, 30));
        eng::Object* scroll = Layouts::Node(root, "m_ScrollList", {0.f, -40.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 760.f;
        area->height = 440.f;
        eng::Object* list = Layouts::Node(scroll, "m_List");
        area->setContent(list);
        // A child of the list, so the border scrolls with the cards. It stays off until
        // sort_UnitType has something to put below it.
        Layouts::SpriteNode(list, "m_Border", "Hero_List_Border", {0.f, 0.f, -1.f}, 740, 20)->SetActive(false);
        root->AddComponent<UI_UnitList>();
        return root;
    });
}
