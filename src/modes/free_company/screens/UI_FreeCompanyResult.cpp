/*
 * Shows what a finished boss fight brought in: the boss with its possible drops, one row of won
 * items per grade, and the gold. BringIn reads the manager's result and fills the boss window and
 * the rows, best grade first. Each row makes the icons that fit its view at once, and Update adds
 * the rest a few per frame from a budget shared by all rows. OkBtnUI tears everything down and
 * then confirms the result to the manager. The boss window is also used by the boss reroll screen,
 * where it animates the change to a new candidate.
 */
#include "modes/free_company/screens/UI_FreeCompanyResult.h"

#include <algorithm>
#include <string>

#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/ItemIconData.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "events/events/EventManager.h"
#include "modes/free_company/FreeCompanyItemManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/free_company/screens/FreeCompanyLayout.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TransAni.h"
#include "ui/TransManager.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

// A grade outside the table falls back to row 0 and a column past the row's end gives 0, so a
// grade of -1 reads the drops of grade 0. The table needs at least one row.
int32_t DropId(int32_t grade, size_t column) {
    const auto& rows = DefineClass::BoxGradeItemIndex;
    const size_t g = grade >= 0 && size_t(grade) < rows.size() ? size_t(grade) : 0;
    return column < rows[g].size() ? rows[g][column] : 0;
}

using freecompany::Place;

}  // namespace

// ================================================================ boss window

void FreeCompanyBossInfoWindow::Awake() { Bind(); }

void FreeCompanyBossInfoWindow::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BossNameText = ui::Part<tk::TextMesh>(r, "m_BossNameText");
    m_BossIconTr = ui::Part(r, "m_BossIconTr");
    m_BossGradeText = ui::Part<tk::TextMesh>(r, "m_BossGradeText");
    m_BossGradeStarImg = ui::Part<tk::Sprite>(r, "m_BossGradeStarImg");
    m_GetItemTitleText = ui::Part<tk::TextMesh>(r, "m_GetItemTitleText");
    // m_bBound matters here: a second run would append the slots again and double the drop icons.
    // The order of the slots is also the column order in DropId.
    for (int i = 0; i < kDrops; ++i) m_GetItemIconTr.push_back(ui::Part(r, "Drops/Drop" + std::to_string(i)));
}

// The index names both the icon and the table column. An index past the list or an icon that is
// gone is ignored, which callbacks arriving after Release rely on.
void FreeCompanyBossInfoWindow::showDrop(size_t index, int32_t grade) {
    Item_IconObj* icon = index < m_GetItemList.size() ? m_GetItemList[index].get() : nullptr;
    if (!icon) return;
    icon->set_IconData(MoneyType::EtcIt, DropId(grade, index));
    icon->hide_HaveNum(true);
}

// Shows a boss in the window. Drop icons are built here only for empty slots; icons that already
// exist get their new drops from itemEffectEndDel. A change of grade therefore needs either
// animate or a Release beforehand.
void FreeCompanyBossInfoWindow::set_Unit(int32_t tableId, int32_t grade, bool animate) {
    // Callers may fill the window before its Awake has run, so the parts are bound here too.
    Bind();
    m_nBossTableID = tableId;
    m_UnitTable = TableDataManager::instance().get_UnitTable(tableId);
    // An unknown table id keeps the earlier name and grade texts, while the stars, the boss icon
    // and the drops still follow the arguments.
    if (m_UnitTable) {
        ui::SetText(m_BossNameText, m_UnitTable->name);
        ui::SetText(m_BossGradeText, TextData::FreeCompanyText.get(grade));
    }
    if (tk::Sprite* star = m_BossGradeStarImg.get()) {
        // Grades count from 0 and the star sprites from 1, so grade 2 asks for sprite 3.
        star->setSpriteName(TextData::FormatText(TextData::Star, grade + 1));
        eng::Vector3 p = star->transform().localPosition();
        // Half the width keeps the left edge of a centred sprite at 0 for any number of stars: a
        // width of 60 puts it at x = 30. The width is read after the new sprite name is set.
        p.x = float(star->width()) * 0.5f;
        star->transform().setLocalPosition(p);
    }
    // The boss icon is made once and kept, even through Release, so later calls only give it new
    // data.
    if (!m_FreeMonIcon)
        if (eng::Object* o = tk::Layouts::Instantiate(WidgetLayouts::FreeCompanyMon)) {
            Place(o, m_BossIconTr.get(), eng::Vector3::zero());
            m_FreeMonIcon = o->GetComponent<FreeCompanyMonIcon>();
        }
    if (FreeCompanyMonIcon* icon = m_FreeMonIcon.get()) icon->set_UnitData(tableId, grade);
    // For an unchanged grade the drops are the same, so nothing is built. Release sets the
    // remembered grade to -1 to force a rebuild.
    if (grade != m_nGradeNum) {
        m_nGradeNum = grade;
        if (m_GetItemList.size() < m_GetItemIconTr.size()) m_GetItemList.resize(m_GetItemIconTr.size());
        for (size_t i = 0; i < m_GetItemIconTr.size(); ++i) {
            if (m_GetItemList[i]) continue;
            m_GetItemList[i] = UIManager::instance().MakeItemIconObj(m_GetItemIconTr[i].get(), eng::Vector3::zero());
            showDrop(i, grade);
        }
    }
    if (!animate) return;
    for (size_t i = 0; i < m_GetItemList.size(); ++i) {
        Item_IconObj* icon = m_GetItemList[i].get();
        if (!icon) continue;
        // An earlier animation may have left the icon partly shrunk, so each run starts from full
        // size.
        icon->transform().setLocalScale(eng::Vector3::one());
        // The icons shrink one after another: each takes 0.3 and starts 0.2 after the one before,
        // so icon 3 starts at 0.6 and ends at 0.9. The end callback changes the drop and lets the
        // icon grow back.
        TransAni::Scale(icon->object())
            ->set(eng::Vector3::zero(), 0.3f, 0.2f * float(i), TransType::easeInOutElastic, nullptr, nullptr,
                  ui::Reply(this, [i](FreeCompanyBossInfoWindow& me, Trans*) { me.itemEffectEndDel(int32_t(i)); }));
    }
    EffectManager::instance().addUIOneShotEffect("mix_00", m_BossIconTr.get(), {0.f, 0.f, -5.f});
}

void FreeCompanyBossInfoWindow::itemEffectEndDel(int32_t index) {
    // The drop is swapped while the icon is at zero size, so the change is not seen. The grade is
    // read now and not when the animation began, so the latest set_Unit wins.
    showDrop(size_t(index), m_nGradeNum);
    Item_IconObj* icon = size_t(index) < m_GetItemList.size() ? m_GetItemList[size_t(index)].get() : nullptr;
    if (!icon) return;
    TransAni::Scale(icon->object())->set(eng::Vector3::one(), 0.3f, TransType::easeInBounce);
    EffectManager::instance().addUIOneShotEffect("mix_02", icon->object(), {0.f, 0.f, -5.f});
}

// Destroys the drop icons but keeps the slots and the boss icon, so the window can be filled again
// by another set_Unit.
void FreeCompanyBossInfoWindow::Release() {
    if (FreeCompanyMonIcon* icon = m_FreeMonIcon.get()) icon->Release();
    for (const eng::Ref<Item_IconObj>& ref : m_GetItemList)
        if (Item_IconObj* icon = ref.get()) {
            icon->Release();
            eng::Object::Destroy(icon->object());
        }
    m_GetItemList.clear();
    m_nGradeNum = -1;
}

// ================================================================ result row

void FreeCompanyGetItemListObj::Awake() { Bind(); }

void FreeCompanyGetItemListObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_ScrollContentTr = ui::Part(r, "m_ScrollArea/m_ScrollContentTr");
    m_BoxTr = ui::Part(r, "m_BoxTr");
    m_BoxCountText = ui::Part<tk::TextMesh>(r, "m_BoxCountText");
}

// Fills the row for one grade. The box is made on the first call and reused, but icons from an
// earlier fill are not removed here, so call Release before filling a row again.
void FreeCompanyGetItemListObj::set_FreeCompanyGetItemList(int32_t grade, const std::vector<GetItemData>& items) {
    Bind();
    m_nGrade = grade;
    if (!m_BoxItem) {
        // Must come before the box is instantiated, so that its path is registered.
        FreeCompanyItemManager::RegisterDropPrefabs();
        if (eng::Object* box = eng::Resources::Instantiate(FreeCompanyItemManager::kBoxPath, m_BoxTr.get())) {
            Place(box, m_BoxTr.get(), eng::Vector3::zero());
            box->transform().setLocalRotation(eng::Quaternion::identity());
            if (FreeCompanyItemCon* con = box->GetComponent<FreeCompanyItemCon>()) {
                m_BoxItem = con;
                // The box's particles are given the scale of its slot, 6 in the layout below, or 1
                // if the slot is absent.
                con->set_ParticleScale(m_BoxTr ? m_BoxTr->transform().localScale().x : 1.f);
                con->use_UI();
                // Shown on the result only: no touch may take it for a drop on the field.
                box->setTag("Untagged");
                box->setName("ResultBox");
            }
            // Runs once the box is complete, because the layer has to reach every child and not
            // just the root.
            UtilMain::ChangeLayersRecursively(&box->transform(), eng::LayerMask::NameToLayer(TextData::GUILayer));
        }
    }
    if (FreeCompanyItemCon* con = m_BoxItem.get()) con->set_Grade(grade);
    // Counts entries, not pieces: three entries of 5 items each show as 3.
    ui::SetText(m_BoxCountText, TextData::FormatText(TextData::StatInfoText[6], int32_t(items.size())));
    m_Items = items;
    m_nBuilt = 0;
    // Those whose left edge lies inside the row's view are made now; the rest follow.
    const float view = m_ScrollArea ? m_ScrollArea->width : 0.f;
    // Icon i has its left edge at StartX + i * (gap + width) - width / 2, and the view ends at
    // view / 2; solving for i gives this limit. Say the view is 480, StartX -200, the width 80 and
    // the gap 20: (240 + 200 + 40) / 100 = 4.8.
    const float inView = (0.5f * view - StartX + 0.5f * getItemWid) / (getItemGap + getItemWid);
    // Rounding down and adding one turns 4.8 into 5 icons, 0 to 4. A limit of zero or less makes
    // none now and leaves them all to buildPending.
    const size_t atOnce = inView > 0.f ? size_t(inView) + 1 : 0;
    while (m_nBuilt < m_Items.size() && m_nBuilt < atOnce) makeIcon(m_nBuilt++);
    // Taken from the full item count, not from the icons made so far, so the scroll range does not
    // grow while the rest are being added.
    m_fContentLength = TransScale * (float(items.size()) * 100.f) + getItemGap;
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = m_fContentLength;
    evtIconObj = EventManager::instance().set_SysOpEventIcon(int32_t(Con_Nomal_Idx::FRECMY_REWARD), evtIconObj.get(), object(),
                                                             {-131.f, 38.f, -90.f}, {1.f, 1.f, 1.f});
}

// Makes the icon for entry i at a place that depends on i alone, so icons made in later frames
// land where they belong.
void FreeCompanyGetItemListObj::makeIcon(size_t i) {
    const GetItemData& item = m_Items[i];
    const eng::Vector3 at{StartX + float(i) * (getItemGap + getItemWid), 0.f, 0.f};
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ScrollContentTr.get(), at);
    // The callers have already moved m_nBuilt on, so an icon that cannot be made leaves a gap and
    // is not tried again.
    if (!icon) return;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_IconData(ItemIconData(item.itemIconType(), item.itemID(), int32_t(item.itemCount())));
    // The count won is written under the icon; the icon's own label tells what is held.
    icon->hide_HaveNum(true);
    eng::Object* count = tk::Layouts::Caption(icon->object(), "RewardCount", {0.f, -56.f, -1.f});
    ui::SetText(count->GetComponent<tk::TextMesh>(), TextData::FormatText(TextData::StatInfoText[6], int32_t(item.itemCount())));
    m_ItemIconList.emplace_back(icon);
}

// Makes at most budget icons and returns how many entries it used up, which Update takes off what
// the next rows may spend.
int32_t FreeCompanyGetItemListObj::buildPending(int32_t budget) {
    int32_t made = 0;
    while (made < budget && m_nBuilt < m_Items.size()) {
        makeIcon(m_nBuilt++);
        ++made;
    }
    return made;
}

// Releases the icons without destroying them, since they hang under the row, whose object the
// result screen destroys next. Clearing the items also leaves buildPending nothing to do.
void FreeCompanyGetItemListObj::Release() {
    for (const eng::Ref<Item_IconObj>& ref : m_ItemIconList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
    m_ItemIconList.clear();
    m_Items.clear();
    m_nBuilt = 0;
}

// ================================================================ result screen

void UI_FreeCompanyResult::Awake() { Bind(); }

void UI_FreeCompanyResult::Update() {
    // One budget serves all rows from the top down: if it were 4 and the first row used 3, the
    // second could make 1 in that frame.
    int32_t budget = kIconsPerFrame;
    for (const eng::Ref<FreeCompanyGetItemListObj>& ref : m_GetItemListObj)
        if (FreeCompanyGetItemListObj* row = ref.get(); row && budget > 0) budget -= row->buildPending(budget);
}

void UI_FreeCompanyResult::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BossInfoWindow = ui::Part<FreeCompanyBossInfoWindow>(r, "m_BossInfoWindow");
    for (size_t i = 0; i < kRows; ++i) m_GetItemListTr.push_back(ui::Part(r, "Rows/Row" + std::to_string(i)));
    m_GetItemBtn = ui::Part<tk::TouchItem>(r, "m_GetItemBtn");
    m_GetGoldNumText = ui::Part<tk::TextMesh>(r, "m_GetGoldNumText");
}

// Adds rows without removing old ones, so it relies on Release having emptied the row list since
// the last opening.
void UI_FreeCompanyResult::BringIn() {
    UIBase::BringIn();
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_GetItemBtn, this, &UI_FreeCompanyResult::OkBtnUI);
    }
    m_bClosed = false;
    FreeCompanyManager_2& manager = FreeCompanyManager_2::instance();
    const FreeCompanyData* boss = manager.selectFreeCompanyData();
    if (FreeCompanyBossInfoWindow* window = m_BossInfoWindow.get(); window && boss)
        window->set_Unit(boss->monIndex() / 10, boss->monGradeNum(), false);
    const auto& byGrade = manager.resultItemDic();
    std::vector<int32_t> grades;
    for (const auto& [grade, items] : byGrade) grades.push_back(grade);
    // Sorting through reverse iterators gives descending order: 0, 3, 1 becomes 3, 1, 0.
    std::sort(grades.rbegin(), grades.rend());
    // If there are more grades than rows, the lowest grades are the ones left out.
    for (size_t k = 0; k < grades.size() && k < kRows && k < m_GetItemListTr.size(); ++k) {
        eng::Object* o = tk::Layouts::Instantiate(FreeCompanyGetItemListObj::kLayout);
        FreeCompanyGetItemListObj* row = o ? o->GetComponent<FreeCompanyGetItemListObj>() : nullptr;
        if (!row) continue;
        Place(o, m_GetItemListTr[k].get(), eng::Vector3::zero());
        // The row keeps its own copy of the items, because it goes on making icons in later
        // frames.
        row->set_FreeCompanyGetItemList(grades[k], byGrade.at(grades[k]));
        m_GetItemListObj.emplace_back(row);
    }
    ui::SetText(m_GetGoldNumText, boss ? std::to_string(boss->getGoldNum()) : std::string("0"));
}

void UI_FreeCompanyResult::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    OkBtnUI();
}

void UI_FreeCompanyResult::backPopUp() { UIBase::backPopUp(); }

// Each row lets go of its icons before its object is destroyed, and the emptied list gives Update
// nothing to build.
void UI_FreeCompanyResult::Release() {
    if (FreeCompanyBossInfoWindow* window = m_BossInfoWindow.get()) window->Release();
    for (const eng::Ref<FreeCompanyGetItemListObj>& ref : m_GetItemListObj)
        if (FreeCompanyGetItemListObj* row = ref.get()) {
            row->Release();
            eng::Object::Destroy(row->object());
        }
    m_GetItemListObj.clear();
}

void UI_FreeCompanyResult::OkBtnUI() {
    // The result is the only way out of its state, and only once.
    if (m_bClosed || FreeCompanyManager_2::instance().freeCompanyState() != FreeCompanyState::ShowResult) return;
    m_bClosed = true;
    // The manager hears of it last, after the rows and the screen are released, so the state it
    // moves on to starts without this screen.
    Release();
    UIManager::instance().release_UI();
    FreeCompanyManager_2::instance().confirmResult();
}

// ================================================================ layouts

eng::Object* BuildFreeCompanyBossInfoWindow(eng::Object* parent, eng::Vector3 localPos) {
    using tk::Layouts;
    // The root has the same name for every caller; a screen with two windows must rename one, or
    // its lookup by name cannot tell them apart.
    eng::Object* root = Layouts::Node(parent, "m_BossInfoWindow", localPos);
    Layouts::SpriteNode(root, "Back", "Common_PanelBack", {0.f, 0.f, 1.f}, 320, 300);
    Layouts::Caption(root, "m_BossNameText", {0.f, 125.f, -1.f});
    Layouts::Node(root, "m_BossIconTr", {-90.f, 50.f, -1.f});
    Layouts::Caption(root, "m_BossGradeText", {40.f, 70.f, -1.f});
    Layouts::SpriteNode(root, "m_BossGradeStarImg", "Star_1", {40.f, 35.f, -1.f}, 100, 20);
    Layouts::Caption(root, "m_GetItemTitleText", {0.f, -30.f, -1.f});
    eng::Object* drops = Layouts::Node(root, "Drops", {0.f, -90.f, -1.f});
    // Slots stand 60 apart with Drop2 in the middle: Drop0 lies at -120, Drop1 at -60 and Drop3 at
    // 60.
    for (int i = 0; i < FreeCompanyBossInfoWindow::kDrops; ++i)
        Layouts::Node(drops, "Drop" + std::to_string(i), {float(i - 2) * 60.f, 0.f, 0.f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    root->AddComponent<FreeCompanyBossInfoWindow>();
    return root;
}

namespace {

eng::Object* BuildRow() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyGetItemListObj");
    Layouts::SpriteNode(root, "Back", "Common_RowBack", {0.f, 0.f, 1.f}, 620, 120);
    Layouts::Node(root, "m_BoxTr", {-250.f, 10.f, -2.f})->transform().setLocalScale({6.f, 6.f, 6.f});
    Layouts::Caption(root, "m_BoxCountText", {-250.f, -30.f, -1.f});
    eng::Object* area = Layouts::Node(root, "m_ScrollArea", {70.f, 0.f, -1.f});
    auto* scroll = area->AddComponent<tk::ScrollArea>();
    scroll->horizontal = true;
    // This width is the view that decides how many icons a row makes at once.
    scroll->width = 480.f;
    scroll->height = 100.f;
    eng::Object* content = Layouts::Node(area, "m_ScrollContentTr", {0.f, 0.f, 0.f});
    scroll->setContent(content);
    root->AddComponent<FreeCompanyGetItemListObj>();
    return root;
}

eng::Object* BuildResult() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyResultUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 2.f}, 1000, 600);
    Layouts::Caption(root, "Title", {0.f, 280.f, -1.f}, TextData::FreeCompanyText.get(11));
    BuildFreeCompanyBossInfoWindow(root, {-320.f, 40.f, -1.f});
    Layouts::SpriteNode(root, "GoldIcon", "Icon_Gold", {-380.f, -170.f, -1.f}, 40, 40);
    Layouts::Caption(root, "m_GetGoldNumText", {-290.f, -170.f, -1.f});
    eng::Object* rows = Layouts::Node(root, "Rows", {160.f, 20.f, -1.f});
    // The rows start at 150, 20 and -110; a step of 130 leaves a gap of 10 between backs that are
    // 120 high.
    for (size_t i = 0; i < UI_FreeCompanyResult::kRows; ++i)
        Layouts::Node(rows, "Row" + std::to_string(i), {0.f, 150.f - 130.f * float(i), 0.f});
    Layouts::Button(root, "m_GetItemBtn", {0.f, -255.f, -2.f}, 180.f, 60.f, "ButtonText_OK");
    // Comes after the parts, because Bind looks them up just once.
    root->AddComponent<UI_FreeCompanyResult>();
    return root;
}

}  // namespace

void RegisterFreeCompanyResultLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::FreeCompanyResultUI), &BuildResult);
    // The row layout is registered along with the screen, since BringIn instantiates rows by this
    // key.
    tk::Layouts::RegisterDefault(FreeCompanyGetItemListObj::kLayout, &BuildRow);
}

namespace {
// Registers both layouts as a side effect of its initialisation; the value itself is not read
// here.
const bool kLayoutsAdded = AddScreenLayouts("free_company/UI_FreeCompanyResult", &RegisterFreeCompanyResultLayouts);
}  // namespace
