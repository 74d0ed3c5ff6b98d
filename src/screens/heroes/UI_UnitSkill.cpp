/*
 * Builds and drives the skill rows, the skill-point line, the tooltip and the special-skill panel
 * of the selected hero. Initialize binds the nodes, wires the buttons, creates the rows from the
 * hero's table row and ends in Refresh, which reloads the hero from GameData and redraws what
 * exists. Rows talk back through two callbacks, one for the tooltip and one for the level-up text,
 * while Update polls the point and gold balances. A level-up locks the rows for half a second, and
 * Refresh, OnDisable and the routine share one flag for that. Release destroys the rows, so the
 * next Initialize builds them anew.
 */
#include "screens/heroes/UI_UnitSkill.h"

#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Gui.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitSpSkill.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

template <class T>
void ShowPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) Show(p->object(), on);
}

// Skill points open at this player level.
constexpr int32_t kSkPoOpenLevel = 5;

}  // namespace

// Half the screen height less a margin of 20, measured from the centre: a height of 640 would give
// 300. set_SkillTitle uses it as the lowest point the tooltip may reach.
UI_UnitSkill::UI_UnitSkill() { maxY = float((DefineClass::SCREEN_HEI - 40) / 2); }

void UI_UnitSkill::Awake() { Bind(); }

// Runs its lookups once, whichever of Awake, Initialize or Refresh comes first. Since the flag
// goes up before the lookups, a node that is absent at that moment is not searched for again, and
// its reference is tested for null where it is used.
void UI_UnitSkill::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ShowSpSkillBtn = Part<tk::Toggle>(r, "m_ShowSpSkillBtn");
    m_SpSkillObj = r->Find("m_SpSkillObj");
    m_Scroll = Part<tk::ScrollArea>(r, "m_Scroll");
    m_ScrollTr = r->Find("m_ScrollTr");
    m_SkillText = Part<tk::TextMesh>(r, "m_SkillText");
    m_SkPoBuyBtn = Part<tk::TouchItem>(r, "m_SkPoBuyBtn");
    m_SkillTitleBack = Part<tk::SlicedSprite>(r, "m_SkillTitleBack");
    m_SkillTitleName = Part<tk::TextMesh>(r, "m_SkillTitleBack/m_SkillTitleName");
    m_SkillTitleSub = Part<TextLabel>(r, "m_SkillTitleBack/m_SkillTitleSub");
    m_ArrowTr = r->Find("m_SkillTitleBack/m_ArrowTr");
    m_SkillUpTextObj = r->Find("m_SkillUpTextObj");
    m_SkillUpText = Part<tk::TextMesh>(r, "m_SkillUpTextObj");
    m_spSkillInfoBtn = Part<tk::TouchItem>(r, "m_SpSkillObj/m_spSkillInfoBtn");
    m_spSkillInfoText = Part<tk::TextMesh>(r, "m_SpSkillObj/m_spSkillInfoBtn/m_spSkillInfoText");
    // The special-skill nodes are found by number, SpSkill0 to SpSkill4, so the layout has to use
    // the same names.
    for (size_t k = 0; k < m_spSkillListItem.size(); ++k)
        m_spSkillListItem[k] = Part<UnitSpSkillListItem>(r, "m_SpSkillObj/SpSkill" + std::to_string(k));
}

// Has its own flag apart from Bind's, because Initialize can run many times on one tab and the
// click handlers must be added a single time.
void UI_UnitSkill::bindButtons() {
    if (m_bButtonsBound) return;
    m_bButtonsBound = true;
    if (tk::TouchItem* b = m_SkPoBuyBtn.get()) b->AddClick([] { PopUpManager::instance().SkPoBuyBtnEvent(); });
    if (tk::Toggle* t = m_ShowSpSkillBtn.get())
        t->AddClick(ui::Reply(this, [](UI_UnitSkill& me) { me.TouchShowSpSkillUI(me.m_ShowSpSkillBtn.get()); }));
    if (tk::TouchItem* b = m_spSkillInfoBtn.get())
        b->AddClick(ui::Reply(this, &UI_UnitSkill::TouchSpSkillInfo));
    if (tk::TextMesh* t = m_spSkillInfoText.get()) t->setText(TextData::UnitUIText.get(46));
}

// ---- the host's operations ----

void UI_UnitSkill::Initialize(Delegate_Void refreshDel) {
    Bind();
    bindButtons();
    m_MainRefreshDel = std::move(refreshDel);
    // An empty list means a first opening, a call after Release, or a hero that yielded no rows.
    // m_UnitData has to be set before set_SkillObj, which reads the skill list from it. Otherwise
    // the existing rows are kept and Refresh alone updates them.
    if (m_SkillList.empty()) {
        m_UnitData = GameData::SelectedUnit;
        set_SkillObj();
    }
    Refresh();
}

// Safe to call repeatedly: it creates nothing and works on the rows already in the list. The hero
// is read again first, since the selection may have changed since the last call.
void UI_UnitSkill::Refresh() {
    Bind();
    m_UnitData = GameData::SelectedUnit;
    set_SkPoText();
    // Without a selected hero the count is 0, so each row is shown as not opened.
    const int32_t open = m_UnitData ? m_UnitData->haveSkillNum : 0;
    for (size_t i = 0; i < m_SkillList.size(); ++i)
        if (Unit_SkillObj* row = m_SkillList[i].get()) {
            row->refresh();
            // By list position, not by slot: a skipped slot moves the rows after it up by one.
            row->check_SkillOpen(int32_t(i) < open, false);
            // A refresh right after a level-up (the row's reply redraws the screen) must not lift
            // the short lock that keeps a second press from landing.
            if (m_bRowsLocked) row->set_SkillLock(true);
        }
    // Bounded by both the panel's items and the table of opening levels, so a shorter table leaves
    // the remaining items as they were.
    if (m_UnitData)
        for (size_t k = 0; k < m_spSkillListItem.size() && k < DefineClass::SPSKILL_OPEN_LV.size(); ++k)
            if (UnitSpSkillListItem* item = m_spSkillListItem[k].get())
                item->initData(m_UnitData, int32_t(k), DefineClass::SPSKILL_OPEN_LV[k]);
    // Comes from GameData rather than from the toggle, so the choice between panel and model
    // outlives this tab object.
    set_ShowSpSkill(GameData::bShowSpSkill);
}

void UI_UnitSkill::Release() {
    // Walks from last to first; the test before the decrement keeps the unsigned index from
    // wrapping on an empty list. A row releases its own holdings before its object is destroyed.
    for (size_t i = m_SkillList.size(); i-- > 0;)
        if (Unit_SkillObj* row = m_SkillList[i].get()) {
            row->Release();
            eng::Object::Destroy(row->object());
        }
    m_SkillList.clear();
    // These items belong to the tab's layout, not to the row list, so they are released but their
    // objects are kept.
    for (auto& item : m_spSkillListItem)
        if (UnitSpSkillListItem* i = item.get()) i->Release();
}

void UI_UnitSkill::set_UnitMainObj(eng::Object* unitMainObj) { m_UnitMainObj = unitMainObj; }

// ---- rows ----

void UI_UnitSkill::set_SkillObj() {
    // No hero or no table row leaves the list empty and the content height at 0.
    const UnitTableData* row = m_UnitData ? m_UnitData->unitTableData() : nullptr;
    int count = 0;
    if (row) {
        // At most seven slots are read, fewer if the hero's table lists fewer skills.
        for (int32_t idx = 0; idx < 7 && size_t(idx) < row->aSkill.size(); ++idx) {
            const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(row->aSkill[size_t(idx)]);
            // A Sub_Add skill, or an id without a table row, gets no row of its own. The slot
            // number still advances, so list position and slot can differ from here on.
            if (!skill || skill->mainType == SkillMainType::Sub_Add) continue;
            make_SkillObj(idx, idx < m_UnitData->haveSkillNum);
            ++count;
        }
    }
    // Has to follow the loop, because the tutorial is handed the button object of the first row
    // that was made.
    if (!m_SkillList.empty())
        if (Unit_SkillObj* first = m_SkillList.front().get())
            if (tk::TouchItem* b = first->m_Btn_SkillUp.get()) TutoManager::instance().BtnAdd(28, b->object());
    if (tk::ScrollArea* s = m_Scroll.get()) s->contentHeight = kRowPitch * float(count);
}

// Creates one row under the scroll content and hooks it to the tab. A missing content node, layout
// or row component ends the call with nothing added to m_SkillList.
void UI_UnitSkill::make_SkillObj(int32_t idx, bool open) {
    eng::Object* parent = m_ScrollTr.get();
    if (!parent) return;
    eng::Object* o = tk::Layouts::Instantiate(Unit_SkillObj::kLayout);
    if (!o) return;
    o->setName("SkillRow" + std::to_string(idx));
    o->transform().SetParent(&parent->transform(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    // The height follows from the slot: slot 0 lies at 160, slot 1 at 48, slot 3 at 160 - 336 =
    // -176.
    listPos_y = kFirstRowY - kRowPitch * float(idx);
    o->transform().setLocalPosition({listPos_x, listPos_y, listPos_z});
    auto* row = o->GetComponent<Unit_SkillObj>();
    if (!row) return;
    // The row keeps its slot and receives two replies: set_SkillTitle shows or hides the tooltip,
    // skill_Up plays the rising text and starts the lock.
    row->set_SkillData(
        idx, open,
        ui::Reply(this, &UI_UnitSkill::set_SkillTitle),
        ui::Reply(this, &UI_UnitSkill::skill_Up));
    m_SkillList.emplace_back(row);
}

// ---- skill points ----

void UI_UnitSkill::set_SkPoText() {
    // True from player level 5 on. The label is then left to Update, which this flag switches on;
    // below that level Update stays idle, the label names the required level and the purchase
    // button is hidden.
    if (UserMain::instance().playerLv() > kSkPoOpenLevel - 1) {
        bUpdateFlag = true;
        return;
    }
    bUpdateFlag = false;
    ui::SetLabel(m_SkillText, CsFormat(TextData::UnitUIText.get(35), {kSkPoOpenLevel}));
    ShowPart(m_SkPoBuyBtn, false);
}

void UI_UnitSkill::Update() {
    if (!bUpdateFlag) return;
    UserMain& user = UserMain::instance();
    SkPoUpdateTimer += eng::Engine::instance().deltaTime();
    // The countdown text is rewritten twice a second instead of each frame. The balances below are
    // compared each frame, so a purchase or a spent point shows at once.
    if (SkPoUpdateTimer >= kSkPoPeriod) {
        SkPoUpdateTimer = 0.f;
        ui::SetLabel(m_SkillText, user.SkPoTimer());
    }
    const int64_t points = user.playerPoint(MoneyType::SkPo);
    const int64_t gold = user.playerPoint(MoneyType::Gold);
    // Recalculating what the rows can afford is done only when a balance has moved. Both cached
    // values start at 0, so the first non-zero balance triggers it after opening.
    if (points != m_nSkPo || gold != m_nGold) {
        for (auto& r : m_SkillList)
            if (Unit_SkillObj* row = r.get()) row->calc_SkillMaxUp();
        m_nSkPo = points;
        m_nGold = gold;
    }
    // The purchase button appears only while no points are left; m_nSkPo already equals the
    // current balance here.
    ShowPart(m_SkPoBuyBtn, m_nSkPo == 0);
}

// ---- tooltip ----

void UI_UnitSkill::set_SkillTitle(bool on, Unit_SkillObj* row) {
    // Called with on to fill and place the tooltip beside a row, and without it to hide the box.
    // Hiding needs no row, which is why visibility is set before the row is checked.
    tk::SlicedSprite* box = m_SkillTitleBack.get();
    if (box) Show(box->object(), on);
    if (!on || !row || !box) return;
    const SkillTableData* skill = row->m_Data;
    if (!skill) return;
    if (tk::TextMesh* t = m_SkillTitleName.get())
        t->setText(CsFormat(TextData::StatInfoText[2], {skill->skillName, row->m_nSkillLv}));
    const int32_t slot = row->m_nSkillSlotIndex;
    std::string body = skill->get_InfoText(row->m_nSkillLv, slot, m_UnitData ? m_UnitData->level() : 0);
    // The preview of the next level is added only below the slot's maximum. The bounds test on
    // slot comes first because it guards the index into MaxSkillLevel.
    if (slot >= 0 && size_t(slot) < DefineClass::MaxSkillLevel.size() && row->m_nSkillLv < DefineClass::MaxSkillLevel[size_t(slot)]) {
        body += TextData::NewLine;
        body += TextData::UI_Orange(TextData::FormatText(TextData::UserInfoText.get(0), skill->get_SkillUpText(1)));
    }
    float bodyHeight = 0.f;
    // The height can be measured only after the text is set, since wrapping decides it. A body of
    // 120 gives a box of 200, the extra 80 leaving room for the title.
    if (TextLabel* sub = m_SkillTitleSub.get()) {
        sub->setText(body);
        bodyHeight = sub->GetHeightSize();
    }
    const float height = bodyHeight + 80.f;
    box->SetDimensions(kTooltipWidth, int(height));
    const eng::Vector3 rowPos = row->transform().localPosition();
    // By default the top edge is 50 above the row and the arrow 50 below that edge, which puts the
    // arrow level with the row.
    float top = rowPos.y + 50.f;
    float arrowY = -50.f;
    if (top - height < -maxY) {
        // The box would reach below the screen: its lower edge goes to -maxY and the arrow moves
        // down by as much, to keep pointing at the row.
        top = height - maxY;
        // With maxY 300, a row at -64 and a height of 320, the box would end at -334. The top
        // becomes 20 and the arrow -84, so 20 - 84 is again the row's -64.
        arrowY = rowPos.y - top;
        arrowPos_y = arrowY;
    }
    if (eng::Object* arrow = m_ArrowTr.get()) arrow->transform().setLocalPosition({arrowPos_x, arrowY, arrowPos_z});
    box->transform().setLocalPosition({rowPos.x - 640.f, top, -500.f});
}

// ---- level-up text and lock ----

void UI_UnitSkill::skill_Up(int32_t slot, const std::string& text) {
    // The scroll content's own offset is added so the text rises at the row as currently scrolled.
    // With no scrolling, slot 2 gives -50 - 224 = -274.
    const float contentY = m_ScrollTr.get() ? m_ScrollTr->transform().localPosition().y : 0.f;
    const eng::Color gold(1.f, 189.f / 255.f, 1.f / 255.f, 1.f);
    EffectManager::instance().AutoScrollText(object(), {-200.f, contentY - 50.f - kRowPitch * float(slot), -100.f}, text, 25,
                                             gold, gold, int(eng::TextAnchor::MiddleLeft), true, 0.5f, eng::Color::black(),
                                             0.f, 100.f, 0.5f, false);
    tk::TextMesh* mark = m_SkillUpText.get();
    // The mark's text decides whether the lock runs at all.
    if (m_SkillUpTextObj.get() && mark && mark->text() != TextData::ZeroText) StartRoutine(move_SkillUpText());
}

void UI_UnitSkill::OnDisable() {
    // A hidden tab stops its routines: a lock in progress ends here instead of holding for good.
    if (!m_bRowsLocked) return;
    // The flag must fall together with the row locks; left up, the next Refresh would lock the
    // rows again with no routine to free them.
    m_bRowsLocked = false;
    for (auto& r : m_SkillList)
        if (Unit_SkillObj* row = r.get()) row->set_SkillLock(false);
}

eng::Routine UI_UnitSkill::move_SkillUpText() {
    // Raised before the rows are locked and before the wait, so a Refresh during the half second
    // sees it and locks the rows again after updating them.
    m_bRowsLocked = true;
    for (auto& r : m_SkillList)
        if (Unit_SkillObj* row = r.get()) row->set_SkillLock(true);
    co_await eng::WaitSeconds(0.5f);
    m_bRowsLocked = false;
    // The list is walked afresh after the wait, because rows may have been released or rebuilt
    // meanwhile.
    for (auto& r : m_SkillList)
        if (Unit_SkillObj* row = r.get()) row->set_SkillLock(false);
}

// ---- special skills ----

void UI_UnitSkill::set_ShowSpSkill(bool show) {
    // Refresh also comes through here, so the toggle is brought in line with the stored choice and
    // not only with a press.
    if (tk::Toggle* t = m_ShowSpSkillBtn.get()) t->setOn(show);
    Show(m_SpSkillObj.get(), show);
    // The panel takes the hero view's place: the model and the equipment slots beside it.
    if (eng::Object* model = m_UnitMainObj.get()) {
        Show(model, !show);
        // The slots are looked up by name under the model's parent, so they are left alone when
        // the model has none.
        if (eng::Object* host = model->parent()) Show(host->Find("Slots"), !show);
    }
}

// Stores the choice first, as Refresh reads it back from GameData. Switching on redraws this tab,
// which fills the panel; switching off asks the host to redraw through the callback given to
// Initialize.
void UI_UnitSkill::TouchShowSpSkillUI(tk::Toggle* toggle) {
    if (!toggle) return;
    GameData::bShowSpSkill = toggle->isOn();
    set_ShowSpSkill(GameData::bShowSpSkill);
    if (GameData::bShowSpSkill) Refresh();
    else if (m_MainRefreshDel) m_MainRefreshDel();
}

void UI_UnitSkill::TouchSpSkillInfo() { PopUpManager::instance().addPopDialog(PopUpUI::UnitSpSkillBookPopup, std::nullopt); }

// ---- layouts ----

void RegisterUnitSkillLayouts() {
    // The rows' layout has to be known before make_SkillObj can instantiate it.
    RegisterSkillObjLayout();
    RegisterSpSkillLayouts();
    using tk::Layouts;
    // The node names and nesting here are the paths that Bind looks up, so a rename has to be made
    // in both places.
    Layouts::RegisterDefault(UI_UnitSkill::kLayout, [] {
        eng::Object* root = eng::Object::Create("UI_UnitSkill");
        FittingLabel(root, "m_SkillText", {60.f, 222.f, -1.f}, 230);
        Layouts::Button(root, "m_SkPoBuyBtn", {235.f, 222.f, -1.f}, 40.f, 40.f, "Common_Plus")->SetActive(false);
        eng::Object* view = Layouts::Node(root, "m_Scroll", {0.f, 0.f, -1.f});
        auto* area = view->AddComponent<tk::ScrollArea>();
        area->width = 500.f;
        area->height = 400.f;
        // A sibling of the scroll area, not its child: Bind finds it directly under the root, and
        // setContent makes the link.
        eng::Object* content = Layouts::Node(root, "m_ScrollTr", {0.f, 0.f, -2.f});
        area->setContent(content);
        // The layout's level-up mark: rows stay locked for a moment after a level-up unless it reads "0".
        Layouts::Label(root, "m_SkillUpTextObj", {0.f, 0.f, 0.f}, "+1")->SetActive(false);
        eng::Object* tip = Layouts::Node(root, "m_SkillTitleBack", {0.f, 0.f, -500.f});
        auto* back = tip->AddComponent<tk::SlicedSprite>();
        back->setSpriteName("Common_TipBack");
        back->setBorder({20, 20, 20, 20});
        back->SetDimensions(UI_UnitSkill::kTooltipWidth, 200);
        Layouts::Label(tip, "m_SkillTitleName", {0.f, -20.f, -1.f});
        Layouts::Label(tip, "m_SkillTitleSub", {0.f, -60.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 360;
        Layouts::SpriteNode(tip, "m_ArrowTr", "Common_TipArrow", {410.f, -50.f, -1.f}, 20, 30);
        tip->SetActive(false);
        eng::Object* toggle = Layouts::Node(root, "m_ShowSpSkillBtn", {-175.f, 222.f, -1.f});
        auto* t = toggle->AddComponent<tk::Toggle>();
        t->width = 130.f;
        t->height = 40.f;
        Layouts::SpriteNode(toggle, "Back", "CommonButton_SpSkill", {0.f, 0.f, 1.f}, 130, 40);
        t->setCheckmark(Layouts::SpriteNode(toggle, "Check", "Common_Check", {50.f, 0.f, -1.f}, 22, 22));
        eng::Object* sp = Layouts::Node(root, "m_SpSkillObj", {-512.f, 0.f, -3.f});
        // It takes the model's place on the screen's left half, over the growth buttons there.
        Layouts::SpriteNode(sp, "Back", "Common_PanelBack", {0.f, -40.f, 2.f}, 500, 520);
        // Five items at a pitch of 90, from 160 down to -200.
        for (int k = 0; k < UI_UnitSkill::kSpSkillSlots; ++k)
            BuildSpSkillListItem(sp, "SpSkill" + std::to_string(k), 160.f - 90.f * float(k));
        eng::Object* info = Layouts::Button(sp, "m_spSkillInfoBtn", {0.f, -262.f, -1.f}, 200.f, 40.f, "CommonButton_02_off");
        Layouts::Caption(info, "m_spSkillInfoText", {0.f, 0.f, -1.f});
        // Added last, when the nodes that Bind looks up are in place.
        root->AddComponent<UI_UnitSkill>();
        return root;
    });
}
