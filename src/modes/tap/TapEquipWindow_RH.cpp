/*
 * Shows the tap skills a player can pick from, as a scrolling window of rows and as a separate
 * small icon. The window makes one row per entry of the limit-skill table; a pressed row reports
 * its position to the window, which moves the highlight and passes the row's TapIdx to the
 * window's owner. The icon instead watches the pointer between press and release, so that a
 * sideways drag is not taken for a choice. The builders at the end create the object trees whose
 * part names the Awake methods look up.
 */
#include "modes/tap/TapEquipWindow_RH.h"

#include <cmath>
#include <string>

#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "modes/tap/TapManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

constexpr const char* kSlotOn = "CommonButton_eOn";
constexpr const char* kSlotOff = "CommonButton_eOff";
constexpr const char* kNormalButton = "CommonButton_nOn";
// Indexes into TextData::CommonBG for the window's title bar.
constexpr int32_t kEliteBack = 38, kNormalBack = 41;

// A text through its wrapping label when it has one.
void WrappedText(const eng::Ref<tk::TextMesh>& mesh, const std::string& text) {
    tk::TextMesh* m = mesh.get();
    if (!m) return;
    if (TextLabel* label = m->object()->GetComponent<TextLabel>())
        label->setText(text);
    else
        m->setText(text);
}

}  // namespace

// ================================================================ slot

void TapSlotObj_RH::Awake() {
    eng::Object* root = object();
    m_spSkillIcon = ui::Part<tk::Sprite>(root, "m_spSkillIcon");
    m_spSkillName = ui::Part<tk::TextMesh>(root, "m_spSkillName");
    m_spSkillInfo = ui::Part<tk::TextMesh>(root, "m_spSkillInfo");
    m_btnBackSprite = ui::Part<tk::Sprite>(root, "m_btnBackSprite");
    m_OutLine = ui::Part(root, "m_OutLine");
    m_SlotBtn = root->GetComponent<tk::TouchItem>();
    // The row only reports its position; it does not highlight itself, because the window has to
    // switch the previous row off as well.
    ui::Bind(m_SlotBtn.get(), this, [](TapSlotObj_RH& s) {
        if (s.m_TapChangeDel) s.m_TapChangeDel(s.m_nSlotIndex);
    });
}

// With a null row the position and callback are still stored, but the picture and texts stay as
// the layout built them.
void TapSlotObj_RH::set_TapSlotObj(int32_t position, const TapSpSkillTableData* row, TapSlotDel del) {
    m_nSlotIndex = position;
    m_pTableData = row;
    m_TapChangeDel = std::move(del);
    if (!row) return;
    // TapIdx counts from 1 and the sprite list from 0, so TapIdx 3 asks for entry 2.
    ui::SetSprite(m_spSkillIcon, TextData::getSpriteName(TextData::TapSkill, row->TapIdx - 1));
    ui::SetText(m_spSkillName, row->TapSkNm());
    update_TapSlotObj();
}

// The text contains the skill's current value from TapManager, so this must run again after that
// value changes.
void TapSlotObj_RH::update_TapSlotObj() {
    if (const TapSpSkillTableData* row = m_pTableData)
        WrappedText(m_spSkillInfo, row->get_SkillText(TapManager::instance().getSpSkillVal(row->TapIdx)));
}

void TapSlotObj_RH::set_Select(bool on) {
    // The window calls this on all its rows at each change; only rows whose state differs are
    // redrawn and counted in selectRedraws.
    if (on == m_bSelect) return;
    m_bSelect = on;
    ui::SetSprite(m_btnBackSprite, on ? kSlotOn : kSlotOff);
    ui::Show(m_OutLine, on);
    ++selectRedraws;
}

// Gives 0 when the slot has no table row.
int32_t TapSlotObj_RH::tapSkIDX() const { return m_pTableData ? m_pTableData->TapIdx : 0; }

// ================================================================ window

void TapEquipWindow_RH::Awake() {
    eng::Object* root = object();
    m_TapTitleText = ui::Part<tk::TextMesh>(root, "m_TapTitleText");
    m_titleBack = ui::Part<tk::SlicedSprite>(root, "m_titleBack");
    m_TapChangeBtn = ui::Part<tk::TouchItem>(root, "m_TapChangeBtn");
    m_tapChangeBack = ui::Part<tk::Sprite>(root, "m_TapChangeBtn/m_tapChangeBack");
    m_scrollList = ui::Part<tk::ScrollArea>(root, "m_scrollList");
    m_TapObjTrs = ui::Part(root, "m_scrollList/m_TapObjTrs");
    ui::Bind(m_TapChangeBtn, this, &TapEquipWindow_RH::TouchChangeBtn);
}

// Call it once per window: rows are appended to m_TapSlotObjList while k starts at 0, and a row's
// position must equal its index in that list. The chosen row is only recorded here;
// updateSlotListItem draws its highlight.
void TapEquipWindow_RH::set_TapEquipWindow(bool elite, int32_t chosenIdx, TapSlotDel del) {
    ui::SetText(m_TapTitleText, TextData::StageUIText.get(59));
    m_SelectSlotDel = std::move(del);
    ui::SetSprite(m_titleBack.get(), TextData::getSpriteName(TextData::CommonBG, elite ? kEliteBack : kNormalBack));
    ui::SetSprite(m_tapChangeBack, elite ? TextData::CommonButton_eOn : kNormalButton);
    eng::Object* parent = m_TapObjTrs.get() ? m_TapObjTrs.get() : object();
    int32_t k = 0;
    for (const auto& [index, row] : TableDataManager::instance().Dic_TapLimitSkTableData) {
        eng::Object* o = tk::Layouts::Instantiate(TapSlotObj_RH::kLayout);
        // A row that could not be created is skipped without advancing k, so positions and list
        // indexes stay equal and no gap appears.
        if (!o) continue;
        o->SetParent(parent, false);
        // The first row sits one step above the parent's origin, the second on it and the third
        // one step below.
        o->transform().setLocalPosition({0.f, kSlotStep - kSlotStep * float(k), 0.f});
        TapSlotObj_RH* slot = o->GetComponent<TapSlotObj_RH>();
        // The slot keeps the address of the table's own row, so the table entry must outlive the
        // slot.
        slot->set_TapSlotObj(k, &row, ui::Reply(this, &TapEquipWindow_RH::TapChangeDel));
        Tutorial::instance().BtnAdd(kTutoFirstSlot + k, o);
        // If no entry matches chosenIdx, the selected position keeps the value it had.
        if (index == chosenIdx) m_nSelectSlotIndex = k;
        m_TapSlotObjList.emplace_back(slot);
        ++k;
    }
    if (tk::ScrollArea* area = m_scrollList.get()) area->contentHeight = float(k) * kSlotStep;
}

// Refreshes every row's text and brings its highlight in line with m_nSelectSlotIndex.
void TapEquipWindow_RH::updateSlotListItem() {
    for (size_t k = 0; k < m_TapSlotObjList.size(); ++k)
        if (TapSlotObj_RH* slot = m_TapSlotObjList[k].get()) {
            slot->update_TapSlotObj();
            slot->set_Select(int32_t(k) == m_nSelectSlotIndex);
        }
}

// Pressing the row that is already selected skips the redraw but still reports to the owner. The
// highlight is moved before the report, so the callback sees the new selection.
void TapEquipWindow_RH::TapChangeDel(int32_t position) {
    if (position < 0 || size_t(position) >= m_TapSlotObjList.size()) return;
    if (position != m_nSelectSlotIndex) {
        m_nSelectSlotIndex = position;
        for (size_t k = 0; k < m_TapSlotObjList.size(); ++k)
            if (TapSlotObj_RH* slot = m_TapSlotObjList[k].get()) slot->set_Select(int32_t(k) == position);
    }
    TapSlotObj_RH* pressed = m_TapSlotObjList[size_t(position)].get();
    if (pressed && m_SelectSlotDel) m_SelectSlotDel(pressed->tapSkIDX());
}

void TapEquipWindow_RH::TouchChangeBtn() {
    UIManager& ui = UIManager::instance();
    // The dismissal comes first so that the menu added next is not dismissed with the others.
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::TapMainUI);
}

// ================================================================ icon

void TapSpSkillIconUI::Awake() {
    eng::Object* root = object();
    m_skillIcon = ui::Part<tk::Sprite>(root, "m_skillIcon");
    m_SelectSprite = ui::Part(root, "m_SelectSprite");
    m_btn = root->GetComponent<tk::TouchItem>();
    if (tk::TouchItem* btn = m_btn.get()) {
        btn->AddPress(ui::Reply(this, [](TapSpSkillIconUI& s) { s.TouchDown(); }));
        btn->AddRelease(ui::Reply(this, [](TapSpSkillIconUI& s) { s.TouchUp(); }));
    }
}

// The icon may be destroyed while still held down, before TouchUp has removed its pointer watcher.
void TapSpSkillIconUI::OnDestroy() { tk::UIInput::RemoveInputUpdate(this); }

// A null row leaves the earlier picture in place, while the callback and the selection mark are
// still replaced.
void TapSpSkillIconUI::setData(const TapSpSkillTableData* row, TapSpSkillIconDel del, bool chosen) {
    m_pTabledata = row;
    TouchClickDel = std::move(del);
    if (row) ui::SetSprite(m_skillIcon, TextData::getSpriteName(TextData::TapSkill, row->TapIdx - 1));
    selectIcon(chosen);
}

void TapSpSkillIconUI::selectIcon(bool on) {
    m_bSelect = on;
    ui::Show(m_SelectSprite, on);
}

// Each press starts as a valid tap and stays one until WatchPointer sees too much movement.
void TapSpSkillIconUI::TouchDown() {
    bTouch = true;
    touchStartPos = eng::Input::instance().mousePosition();
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, [](TapSpSkillIconUI& s) { s.WatchPointer(); }));
}

// Only horizontal movement counts, and reaching kScrollCancel exactly is enough to cancel. Once
// cancelled, moving back does not restore the tap; only a new press does.
void TapSpSkillIconUI::WatchPointer() {
    if (std::fabs(eng::Input::instance().mousePosition().x - touchStartPos.x) >= kScrollCancel) bTouch = false;
}

void TapSpSkillIconUI::TouchUp() {
    tk::UIInput::RemoveInputUpdate(this);
    // The release's own position counts as well: a drag may end within one frame.
    WatchPointer();
    // The result is copied and the flag cleared before the callback runs, so a second release
    // without a new press counts for nothing.
    const bool counts = bTouch;
    bTouch = false;
    // An icon already selected does not report again. The icon also leaves its own mark unchanged,
    // so the owner must call selectIcon.
    if (!counts || m_bSelect) return;
    if (TouchClickDel) TouchClickDel(m_pTabledata);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildSlot() {
    eng::Object* root = eng::Object::Create("TapSlotObj_RH");
    auto* touch = root->AddComponent<tk::TouchItem>();
    touch->width = 300.f;
    touch->height = 70.f;
    // The slot is built in the same look that set_Select(false) draws: the off sprite and a hidden
    // outline.
    Layouts::SpriteNode(root, "m_btnBackSprite", kSlotOff, {0.f, 0.f, 1.f}, 300, 70);
    Layouts::SpriteNode(root, "m_OutLine", "Common_SelectLine", {0.f, 0.f, 0.5f}, 306, 76)->SetActive(false);
    Layouts::SpriteNode(root, "m_spSkillIcon", "TapSkill0", {-115.f, 0.f, -1.f}, 56, 56);
    Layouts::Label(root, "m_spSkillName", {-80.f, 32.f, -1.f});
    eng::Object* info = Layouts::Label(root, "m_spSkillInfo", {-80.f, 8.f, -1.f});
    info->AddComponent<TextLabel>()->maxWidth = 220;
    // Added last, so the touch item and the named children are already there when Awake looks for
    // them.
    root->AddComponent<TapSlotObj_RH>();
    return root;
}

eng::Object* BuildWindow() {
    eng::Object* root = eng::Object::Create("TapEquipWindow_RH");
    eng::Object* title = Layouts::Node(root, "m_titleBack", {0.f, 130.f, 1.f});
    auto* back = title->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("CommonBG_41");
    back->SetDimensions(300, 40);
    Layouts::Caption(root, "m_TapTitleText", {0.f, 130.f, -1.f});
    eng::Object* view = Layouts::Node(root, "m_scrollList", {0.f, 0.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 310.f;
    area->height = 225.f;
    Layouts::Node(view, "m_TapObjTrs");
    eng::Object* change = Layouts::Button(root, "m_TapChangeBtn", {0.f, -135.f, -1.f}, 160.f, 44.f);
    // This must stay a child of the button, since the window's Awake finds it by the path
    // m_TapChangeBtn/m_tapChangeBack; m_TapObjTrs depends on m_scrollList in the same way.
    Layouts::SpriteNode(change, "m_tapChangeBack", kNormalButton, {0.f, 0.f, 0.5f}, 160, 44);
    Layouts::SpriteNode(change, "Caption", "ButtonText_TapChange", {0.f, 0.f, -0.5f}, 120, 30);
    root->AddComponent<TapEquipWindow_RH>();
    return root;
}

eng::Object* BuildIcon() {
    eng::Object* root = eng::Object::Create("TapSpSkillIconUI");
    auto* touch = root->AddComponent<tk::TouchItem>();
    touch->width = touch->height = 64.f;
    Layouts::SpriteNode(root, "m_skillIcon", "TapSkill0", {0.f, 0.f, -1.f}, 60, 60);
    Layouts::SpriteNode(root, "m_SelectSprite", "Common_Select", {0.f, 0.f, -2.f}, 66, 66)->SetActive(false);
    root->AddComponent<TapSpSkillIconUI>();
    return root;
}

void RegisterTapPickerLayouts() {
    Layouts::Register(TapEquipWindow_RH::kLayout, &BuildWindow);
    Layouts::Register(TapSlotObj_RH::kLayout, &BuildSlot);
    Layouts::Register(TapSpSkillIconUI::kLayout, &BuildIcon);
}

// Initialising this constant hands the registration function to AddScreenLayouts at static
// initialisation, so no other code has to name it.
const bool kLayoutsAdded = AddScreenLayouts("tap/TapEquipWindow_RH", &RegisterTapPickerLayouts);

}  // namespace
