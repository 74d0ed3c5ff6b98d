// The polishing tab (its rows, stone count and fixed-mode switch), the automatic run's overlay and
// the layouts of the three.
#include "screens/heroes/UI_UnitPolishing.h"

#include <algorithm>
#include <utility>

#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

constexpr int kTutoPolishingBtn = 43;
// A row's origin is its top edge: the back, mask and marks are all centred at minus half this
// height, and cullRows subtracts the same half to find the middle. UI_UnitPolishing::TERM is 190,
// so rows stand 10 apart; a greater height needs a greater TERM.
constexpr float kRowHeight = 180.f;
constexpr float kRowWidth = 470.f;
// The rows' viewport in the tab's space: rows whose middle lies outside are not shown.
constexpr float kViewTop = 215.f;
constexpr float kViewBottom = -225.f;

// Builds a nine-part sprite whose 12-unit borders keep their size, so that SetDimensions can widen
// it later without stretching the corners.
eng::Object* Panel(eng::Object* parent, const std::string& name, eng::Vector3 pos, int w, int h, const char* sprite) {
    eng::Object* o = tk::Layouts::Node(parent, name, pos);
    auto* s = o->AddComponent<tk::SlicedSprite>();
    s->setSpriteName(sprite);
    s->setBorder({12, 12, 12, 12});
    s->SetDimensions(w, h);
    return o;
}

// Builds one row and fills the item's references by hand at the end, since UnitPolishingListItem
// has no Awake to look them up. Child names end in the option index, and the lookups below repeat
// the same strings, so a rename has to be made in both places.
eng::Object* BuildRow() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("UnitPolishingListItem");
    Panel(root, "Back", {0.f, -kRowHeight / 2.f, 2.f}, int(kRowWidth), int(kRowHeight), "Common_ListBack");
    eng::Object* open = Layouts::Node(root, "m_openObj", {0.f, 0.f, -1.f});
    for (int i = 0; i < 2; ++i) {
        // Option 0 sits at y -35 and option 1 at -85, each with its gauge 20 lower.
        const float y = -35.f - 50.f * float(i);
        const std::string n = std::to_string(i);
        Layouts::Label(open, "m_optionData" + n, {-120.f, y, -1.f});
        eng::Object* gauge = Layouts::Node(open, "m_GaugeBar" + n, {-120.f, y - 20.f, -1.f});
        // The gauge's back is a sibling of the gauge, not its child, and lies one unit behind it.
        // Both take the same position and must be moved together.
        Layouts::SpriteNode(open, "GaugeBack" + n, "Common_BarBack", {-120.f, y - 20.f, 0.f}, 200, 10);
        auto* bar = gauge->AddComponent<tk::ProgressBar>();
        // Equals the width of the Fill sprite made on the next line, so a full bar covers its back
        // exactly.
        bar->fullWidth = 200;
        bar->setForeground(Layouts::SpriteNode(gauge, "Fill", "Common_Bar", {0.f, 0.f, -1.f}, 200, 10)->GetComponent<tk::Sprite>());
        Layouts::Label(open, "m_optionMax" + n, {60.f, y, -1.f});
        // Hidden from the start: a row opens with no proposal beside its values.
        Layouts::Label(open, "m_resultPolishingNum" + n, {170.f, y, -1.f})->SetActive(false);
    }
    eng::Object* roll = Layouts::Button(open, "m_polishingBtn", {-150.f, -150.f, -1.f}, 130.f, 44.f, "CommonButton_02_off");
    // The fixed-mode face (icon and price) and the plain caption below share the middle of the
    // roll button, so they overlap if both are shown.
    eng::Object* fixed = Layouts::Node(roll, "m_FixPolishingObj", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(fixed, "Icon", "CommonIcon_2", {-30.f, 0.f, 0.f}, 26, 26);
    Layouts::Label(fixed, "m_FixPolishingPrice", {15.f, 0.f, 0.f}, std::to_string(DefineClass::FIX_POLISHING_PRICE));
    Layouts::SpriteNode(roll, "m_PolishingTextImg", "ButtonText_Polishing", {0.f, 0.f, -1.f}, 100, 26);
    eng::Object* apply = Layouts::Button(open, "m_applyBtn", {0.f, -150.f, -1.f}, 130.f, 44.f, "CommonButton_02_off");
    Layouts::SpriteNode(apply, "Caption", "ButtonText_Apply", {0.f, 0.f, -1.f}, 100, 26);
    apply->SetActive(false);
    // Hangs from the root rather than from m_openObj, so hiding the open part of the row leaves
    // this button in place.
    eng::Object* autoBtn = Layouts::Button(root, "m_AutoBtn", {150.f, -150.f, -2.f}, 130.f, 44.f, "CommonButton_02_off");
    Layouts::SpriteNode(autoBtn, "Caption", "ButtonText_AutoPolishing", {0.f, 0.f, -1.f}, 100, 26);
    // The mask covers the row in front of its buttons, so that a press on a locked or complete row
    // reaches only the mask.
    eng::Object* mask = Layouts::Button(root, "m_lockMaskObj", {0.f, -kRowHeight / 2.f, -5.f}, kRowWidth, kRowHeight,
                                        "Common_LockMask");
    mask->SetActive(false);
    // One unit in front of the mask at z -5, so the stars and the lock stay visible over a masked
    // row.
    eng::Object* marks = Layouts::Node(root, "Marks", {0.f, -kRowHeight / 2.f, -6.f});
    // Stars are 35 apart from x -105, which puts the fourth (i = 3) at 0. All start hidden.
    for (int i = 0; i < DefineClass::MAX_UNIT_EVOLUTION_NUM; ++i)
        Layouts::SpriteNode(marks, "Star" + std::to_string(i), "Common_Star", {35.f * float(i) - 105.f, 0.f, 0.f}, 30, 30)
            ->SetActive(false);
    Layouts::SpriteNode(marks, "m_lockSpriteTrans", "Common_Lock", {}, 34, 34)->SetActive(false);
    auto* item = root->AddComponent<UnitPolishingListItem>();
    item->m_openObj = open;
    item->m_polishingBtn = roll;
    item->m_applyBtn = apply;
    item->m_AutoBtn = autoBtn;
    item->m_lockMaskObj = mask;
    item->m_lockSpriteTrans = marks->Find("m_lockSpriteTrans");
    for (int i = 0; i < DefineClass::MAX_UNIT_EVOLUTION_NUM; ++i) item->m_starObjArr.emplace_back(marks->Find("Star" + std::to_string(i)));
    // Values, maximums, proposals and gauges are pushed in the same order, so one option index
    // addresses all four vectors.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        item->m_optionData.emplace_back(Part<tk::TextMesh>(open, "m_optionData" + n));
        item->m_optionMax.emplace_back(Part<tk::TextMesh>(open, "m_optionMax" + n));
        item->m_resultPolishingNum.emplace_back(Part<tk::TextMesh>(open, "m_resultPolishingNum" + n));
        item->m_GaugeBar.emplace_back(Part<tk::ProgressBar>(open, "m_GaugeBar" + n));
    }
    item->m_FixPolishingObj = fixed;
    item->m_FixPolishingPrice = Part<tk::TextMesh>(fixed, "m_FixPolishingPrice");
    item->m_PolishingTextImg = roll->Find("m_PolishingTextImg");
    return root;
}

// Builds the tab with its component added last, so the children that Awake looks up by path
// already exist.
eng::Object* BuildTab() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("UI_UnitPolishing");
    // The view's centre is (215 - 225) / 2 = -5 and its height 440, so the scroll area covers the
    // same band that cullRows tests.
    eng::Object* view = Layouts::Node(root, "m_Scroll", {0.f, (kViewTop + kViewBottom) / 2.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = kRowWidth;
    area->height = kViewTop - kViewBottom;
    // A child of the root at the origin, not of m_Scroll, so unscrolled row positions are already
    // in the tab's space and compare directly with kViewTop and kViewBottom.
    eng::Object* content = Layouts::Node(root, "m_ListTr", {0.f, 0.f, -2.f});
    area->setContent(content);
    eng::Object* stones = Layouts::Node(root, "Stones", {-120.f, -255.f, -1.f});
    // Anchored on its right edge, so a longer text grows to the left, away from the stone icon.
    Layouts::Label(stones, "m_PlsStnText", {20.f, 0.f, 0.f})->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::MiddleRight);
    Layouts::SpriteNode(stones, "m_PlsStnIcon", "Item_65", {40.f, 0.f, 0.f}, 32, 32);
    Layouts::Label(stones, "m_PlsStnCnt", {80.f, 0.f, 0.f});
    eng::Object* fix = Layouts::Button(root, "m_FixPolishingBtn", {160.f, -255.f, -1.f}, 150.f, 44.f);
    Panel(fix, "m_FixPolishingBtnBack", {0.f, 0.f, 1.f}, 150, 44, TextDataShared::CommonButton_nOn);
    Layouts::SpriteNode(fix, "Caption", "ButtonText_FixPolishing", {0.f, 0.f, -1.f}, 120, 26);
    root->AddComponent<UI_UnitPolishing>();
    return root;
}

void Centred(eng::Object* label) {
    auto* mesh = label->GetComponent<tk::TextMesh>();
    mesh->setAnchor(tk::TextAnchor::MiddleCenter);
    mesh->setAlignment(tk::TextAlignment::Center);
}

// Builds the overlay at provisional sizes: AutoPolishingUI::Start widens the two backs and places
// the wings once the texts are set and can be measured.
eng::Object* BuildOverlay() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("AutoPolishingUI");
    // The whole view: the screen below takes no press while the run goes on.
    Layouts::Button(root, "m_TouchCover", {0.f, 0.f, 0.f}, 1024.f, 640.f, "Common_Dim");
    Panel(root, "m_BackImg", {0.f, 120.f, -1.f}, 300, 77, "Common_TitleBack");
    for (auto [name, y] : {std::pair{"m_AutoRetryTitleText", 130.f}, std::pair{"m_AutoRetryCountText", 95.f}})
        Centred(Layouts::Label(root, name, {0.f, y, -2.f}));
    Layouts::SpriteNode(root, "m_LeftWing", "Common_WingL", {-200.f, -20.f, -2.f}, 60, 60);
    Layouts::SpriteNode(root, "m_RightWing", "Common_WingR", {200.f, -20.f, -2.f}, 60, 60);
    Panel(root, "m_StopInfoBackImg", {0.f, -20.f, -1.f}, 300, 50, "Common_InfoBack");
    Centred(Layouts::Label(root, "m_StopInfoText", {0.f, -20.f, -2.f}));
    eng::Object* cancel = Layouts::Button(root, "m_AutoCancelBtn", {0.f, -140.f, -3.f}, 160.f, 50.f, "CommonButton_02_off");
    Layouts::SpriteNode(cancel, "Caption", "ButtonText_Cancel", {0.f, 0.f, -1.f}, 120, 26);
    root->AddComponent<AutoPolishingUI>();
    return root;
}

}  // namespace

// ---- AutoPolishingUI ----

void AutoPolishingUI::Awake() {
    eng::Object* r = object();
    m_AutoCancelBtn = Part<tk::TouchItem>(r, "m_AutoCancelBtn");
    m_AutoRetryTitleText = Part<tk::TextMesh>(r, "m_AutoRetryTitleText");
    m_AutoRetryCountText = Part<tk::TextMesh>(r, "m_AutoRetryCountText");
    m_BackImg = Part<tk::SlicedSprite>(r, "m_BackImg");
    m_LeftWing = r->Find("m_LeftWing");
    m_RightWing = r->Find("m_RightWing");
    m_StopInfoBackImg = Part<tk::SlicedSprite>(r, "m_StopInfoBackImg");
    m_StopInfoText = Part<tk::TextMesh>(r, "m_StopInfoText");
}

// Each text is set before it is measured, because the backs and wings follow its width. An info
// text 200 wide gives a back of 350 and wings at x -130 and 130.
void AutoPolishingUI::Start() {
    if (tk::TouchItem* cancel = m_AutoCancelBtn.get()) cancel->AddClick([this] { raiseStop(); });
    if (tk::TextMesh* title = m_AutoRetryTitleText.get()) {
        title->setText(TextData::PolishingUIText.get(6));
        if (tk::SlicedSprite* back = m_BackImg.get()) back->SetDimensions(int(title->localSize().x + 150.f), 77);
    }
    // Stays 0 if the info label is gone, which puts the wings at -30 and 30.
    float infoWidth = 0.f;
    if (tk::TextMesh* info = m_StopInfoText.get()) {
        info->setText(TextData::PolishingUIText.get(7));
        infoWidth = info->localSize().x;
        if (tk::SlicedSprite* back = m_StopInfoBackImg.get()) back->SetDimensions(int(infoWidth + 150.f), back->height());
    }
    if (eng::Object* left = m_LeftWing.get()) {
        const eng::Vector3 p = left->transform().localPosition();
        m_vWingLocalPos_x = -30.f - infoWidth / 2.f;
        // The right wing takes its y and z from the left one, which keeps the pair level; without
        // a left wing the right one keeps its built position.
        m_vWingLocalPos_y = p.y;
        m_vWingLocalPos_z = p.z;
        left->transform().setLocalPosition({m_vWingLocalPos_x, m_vWingLocalPos_y, m_vWingLocalPos_z});
        if (eng::Object* right = m_RightWing.get()) {
            m_vWingLocalPos_x = infoWidth / 2.f + 30.f;
            right->transform().setLocalPosition({m_vWingLocalPos_x, m_vWingLocalPos_y, m_vWingLocalPos_z});
        }
    }
}

// A press anywhere asks for the stop, not just one on the cancel button.
void AutoPolishingUI::Update() {
    if (!eng::Input::instance().GetMouseButtonDown(0)) return;
    ++pressCount;
    raiseStop();
}

// The callback is kept after the call, so it can run more than once while the overlay lives. An
// empty one is skipped.
void AutoPolishingUI::raiseStop() {
    if (m_Del) m_Del();
}

void AutoPolishingUI::init(int32_t now, int32_t max, Delegate_Void stop) {
    m_Del = std::move(stop);
    set_Count(now, max);
}

// The format receives the current count first and the total second.
void AutoPolishingUI::set_Count(int32_t now, int32_t total) {
    if (tk::TextMesh* count = m_AutoRetryCountText.get()) count->setText(CsFormat(TextData::StatInfoText[35], {now, total}));
}

// ---- UI_UnitPolishing ----

void UI_UnitPolishing::Awake() {
    eng::Object* r = object();
    m_PlsStnText = Part<tk::TextMesh>(r, "Stones/m_PlsStnText");
    m_PlsStnCnt = Part<tk::TextMesh>(r, "Stones/m_PlsStnCnt");
    m_PlsStnIcon = r->Find("Stones/m_PlsStnIcon");
    m_FixPolishingBtn = Part<tk::TouchItem>(r, "m_FixPolishingBtn");
    m_FixPolishingBtnBack = Part<tk::SlicedSprite>(r, "m_FixPolishingBtn/m_FixPolishingBtnBack");
    m_Scroll = Part<tk::ScrollArea>(r, "m_Scroll");
    m_ListTr = r->Find("m_ListTr");
    if (tk::TouchItem* fix = m_FixPolishingBtn.get()) fix->AddClick([this] { FixPolishingBtnUI(); });
    if (tk::ScrollArea* scroll = m_Scroll.get()) scroll->setOnScroll([this] { cullRows(); });
}

// Can be called again on a tab that already has rows. The hero is stored before Refresh runs, so
// Refresh sees no change of hero and leaves the scroll position alone. On the first call Refresh
// finds no rows; set_PolishingListItem then makes them, and they get the hero through initData.
void UI_UnitPolishing::Initialize(Delegate_Void refresh) {
    (void)refresh;
    m_bFixPolishing = false;
    m_UnitData = GameData::SelectedUnit;
    if (tk::TextMesh* label = m_PlsStnText.get()) label->setText(TextData::PolishingUIText.get(0));
    Refresh();
    set_PolishingListItem();
}

// Brings the stone count, the rows and the switch into line with the selected hero. It also serves
// as the rows' callback, so a change reported by one row refreshes them all.
void UI_UnitPolishing::Refresh() {
    if (tk::TextMesh* count = m_PlsStnCnt.get()) count->setText(std::to_string(UserMain::instance().get_PolishingTk(1)));
    // Heroes are compared by pointer. A new one starts at the top of the list with fixed mode off,
    // and this has to come before the loop below, which hands both the hero and the mode to the
    // rows.
    if (GameData::SelectedUnit != m_UnitData) {
        if (tk::ScrollArea* scroll = m_Scroll.get()) scroll->SetScroll(0.f);
        if (eng::Object* list = m_ListTr.get()) list->transform().setLocalPosition({0.f, 0.f, 0.f});
        m_bFixPolishing = false;
    }
    m_UnitData = GameData::SelectedUnit;
    for (const auto& row : m_PolishingList)
        if (UnitPolishingListItem* r = row.get()) r->refreshData(m_UnitData, m_bFixPolishing);
    if (tk::SlicedSprite* back = m_FixPolishingBtnBack.get())
        back->setSpriteName(m_bFixPolishing ? TextData::getSpriteName(TextDataShared::CommonButton, 18)
                                            : std::string(TextDataShared::CommonButton_nOn));
    // Comes last because the scroll may have been reset above, and a row's m_bAutoOn decides
    // whether it stays shown off view.
    cullRows();
}

// The rows are released but stay in m_PolishingList, so a later Initialize reuses them instead of
// building new ones.
void UI_UnitPolishing::Release() {
    for (const auto& row : m_PolishingList)
        if (UnitPolishingListItem* r = row.get()) r->Release();
}

// The first row that answers false settles the result, and the rows after it are not asked.
bool UI_UnitPolishing::Check_BackKeyEvent() {
    for (const auto& row : m_PolishingList)
        if (UnitPolishingListItem* r = row.get(); r && !r->Check_BackKeyEvent()) return false;
    return true;
}

// The dialog appears only when the mode is switched on. Refresh then passes the new mode to the
// rows and changes the button's back.
void UI_UnitPolishing::FixPolishingBtnUI() {
    m_bFixPolishing = !m_bFixPolishing;
    if (m_bFixPolishing) PopUpManager::instance().addTimePopDialog(TextData::PolishingUIText.get(1));
    Refresh();
}

// Returns null and leaves the list as it was if the layout yields no row component. The new row
// has no place yet: set_PolishingListItem parents and positions it.
UnitPolishingListItem* UI_UnitPolishing::make_PolishingListItem(int32_t star) {
    eng::Object* o = tk::Layouts::Instantiate(UnitPolishingListItem::kLayout);
    auto* row = o ? o->GetComponent<UnitPolishingListItem>() : nullptr;
    if (!row) return nullptr;
    o->setName("PolishingRow" + std::to_string(star));
    row->initData(m_UnitData, star);
    // Set after initData, so nothing done during that call can reach the tab's Refresh through
    // this callback.
    row->add_RefreshDel([this] { Refresh(); });
    m_PolishingList.emplace_back(row);
    return row;
}

// Makes the rows once, one per star with both ends included, then sets the places of all of them
// on every call.
void UI_UnitPolishing::set_PolishingListItem() {
    if (m_PolishingList.empty())
        for (int32_t s = DefineClass::SUnitPolishingStar; s <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++s) make_PolishingListItem(s);
    if (!m_PolishingList.empty())
        if (UnitPolishingListItem* first = m_PolishingList.front().get(); first && first->m_polishingBtn)
            TutoManager::instance().BtnAdd(kTutoPolishingBtn, first->m_polishingBtn.get());
    // Places go by index, so a row that is gone leaves a gap and the others don't move up.
    for (size_t i = 0; i < m_PolishingList.size(); ++i) {
        UnitPolishingListItem* r = m_PolishingList[i].get();
        if (!r) continue;
        eng::Transform& t = r->object()->transform();
        if (eng::Object* list = m_ListTr.get()) t.SetParent(&list->transform(), false);
        // Tops fall at 218, 28, -162 and so on. The position is local, so it is written after the
        // parent is set.
        t.setLocalPosition({0.f, START_Y - TERM * float(i), -15.f});
    }
    // Counts every entry in the list: three rows would give 575 against a view 440 high.
    if (tk::ScrollArea* scroll = m_Scroll.get()) scroll->contentHeight = TERM * float(m_PolishingList.size()) + 5.f;
    cullRows();
}

// Searches by star because the list starts at SUnitPolishingStar, so a star number is not an
// index. Null if no living row has that star.
UnitPolishingListItem* UI_UnitPolishing::row(int32_t star) const {
    for (const auto& r : m_PolishingList)
        if (r && r->m_nEvolNum == star) return r.get();
    return nullptr;
}

// Tests only each row's middle, so a row may overhang the view by up to half its height. At scroll
// 0 the first three middles are 128, -62 and -252, and the third row is hidden; at scroll 30 it
// reaches -222 and appears.
void UI_UnitPolishing::cullRows() {
    const float scroll = m_Scroll ? m_Scroll.get()->scrollPos() : 0.f;
    for (size_t i = 0; i < m_PolishingList.size(); ++i) {
        UnitPolishingListItem* r = m_PolishingList[i].get();
        if (!r) continue;
        const float middle = START_Y - TERM * float(i) - kRowHeight / 2.f + scroll;
        // A running row keeps its frames whatever the scroll.
        Show(r->object(), r->m_bAutoOn || (middle <= kViewTop && middle >= kViewBottom));
    }
}

// Ties each builder to the kLayout name it is instantiated by, as make_PolishingListItem does for
// the rows. It has to run before the first such call for these builders to be found.
void RegisterUnitPolishingLayouts() {
    tk::Layouts::RegisterDefault(UnitPolishingListItem::kLayout, BuildRow);
    tk::Layouts::RegisterDefault(UI_UnitPolishing::kLayout, BuildTab);
    tk::Layouts::RegisterDefault(AutoPolishingUI::kLayout, BuildOverlay);
}
