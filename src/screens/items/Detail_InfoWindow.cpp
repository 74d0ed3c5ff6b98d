/*
 * Fills a scrolling popup about one item: its icon, then framed sections for what it combines
 * into, which heroes use it and where it is found. BringIn or Load_UI supplies the item to Fill,
 * which runs once and lets set_InfoData choose the tables by item type. The set_Window overloads
 * create the icons and rows, and Stack places each frame below the last through the shared
 * WINDOW_Y, so the order of the calls is the order on screen. Save_UI stores the item and scroll
 * position that Load_UI reads back.
 */
#include "screens/items/Detail_InfoWindow.h"

#include <algorithm>
#include <string>

#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/items/ItemIconCompare.h"
#include "screens/items/Navigation_Obj.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {


// Rounds up for the two-column grid: 3 entries need 2 rows, 4 also need 2, and 5 need 3.
int32_t GridRows(size_t entries) { return static_cast<int32_t>((entries + 1) / 2); }

}  // namespace

// Both BringIn and Load_UI call this, and the flag makes the second call free. The paths must
// match the node names built in RegisterDetailInfoWindowLayout, so a renamed node has to change in
// both places.
void Detail_InfoWindow::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_ItemIconTr = root->Find("ItemIconTr");
    m_Scroll = ui::Find<tk::ScrollArea>(root, "Scroll");
    m_CombineWindow = ui::Find<tk::SlicedSprite>(root, "Scroll/Content/Sections/CombineWindow");
    m_EquipUnitWindow = ui::Find<tk::SlicedSprite>(root, "Scroll/Content/Sections/EquipUnitWindow");
    m_NavigationWindow = ui::Find<tk::SlicedSprite>(root, "Scroll/Content/Sections/NavigationWindow");
    m_CombineTr = root->Find("Scroll/Content/Sections/CombineWindow/CombineTr");
    m_EquipUnitTr = root->Find("Scroll/Content/Sections/EquipUnitWindow/EquipUnitTr");
    m_NavigationTr = root->Find("Scroll/Content/Sections/NavigationWindow/NavigationTr");
    m_Btn_Out = ui::Find<tk::TouchItem>(root, "m_Btn_Out");
    combineTitle = ui::Find<tk::TextMesh>(root, "Scroll/Content/Sections/CombineWindow/Title");
    equipUnitTitle = ui::Find<tk::TextMesh>(root, "Scroll/Content/Sections/EquipUnitWindow/Title");
    navigationTitle = ui::Find<tk::TextMesh>(root, "Scroll/Content/Sections/NavigationWindow/Title");
}

float Detail_InfoWindow::contentLength() const { return m_Scroll ? m_Scroll->contentHeight : 0.f; }

void Detail_InfoWindow::BringIn() {
    UIBase::BringIn();
    Bind();
    object()->transform().setLocalPosition({0.f, 3.f, -1200.f});
    // Later showings only refresh. The titles, the close handler and the fill belong to the first
    // one, otherwise the close button would collect a handler per showing.
    if (m_bInit) {
        refreshValue();
        return;
    }
    if (combineTitle) combineTitle->setText(TextData::GlovalText.get(43));
    if (equipUnitTitle) equipUnitTitle->setText(TextData::GlovalText.get(64));
    if (navigationTitle) navigationTitle->setText(TextData::GlovalText.get(63));
    m_bInit = true;
    if (m_Btn_Out) m_Btn_Out->AddClick([this] { OutEvent(); });
    // Without arguments the window stays unfilled here, and Load_UI supplies the item from the
    // saved form.
    if (const Args* item = openArgs<Args>()) Fill(*item);
}

// The first item wins. A second run would create every icon again and stack the sections further
// down, because WINDOW_Y and the content height only accumulate. The item is copied because
// Save_UI needs it later.
void Detail_InfoWindow::Fill(const Args& item) {
    if (m_bFilled) return;
    m_bFilled = true;
    m_Item = item;
    set_InfoData();
}

// The icon is made for every item type, but only soul stones and the two material types get
// sections. For other types, or when the table row is not found, the frames stay hidden as the
// layout left them.
void Detail_InfoWindow::set_InfoData() {
    const MoneyType type = m_Item.type;
    const int32_t id = m_Item.idx;
    platform::Log::Info("set_InfoData:" + std::to_string(static_cast<int32_t>(type)) + ":" + std::to_string(id));
    m_ItemIcon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {0.f, 0.f, -2.f});
    if (m_ItemIcon) {
        m_ItemIcon->object()->transform().setLocalScale({1.f, 1.f, 1.f});
        m_ItemIcon->set_IconData(type, id);
        m_ItemIcon->hide_HaveNum(true);
    }
    const TableDataManager& tables = TableDataManager::instance();
    switch (type) {
        case MoneyType::SoStn: {
            // For soul stones the item id is used as a hero id, and the sections come from that
            // hero's table row.
            const UnitData* unit = UserMain::instance().get_UnitData(id);
            const UnitTableData* row = unit ? unit->unitTableData() : nullptr;
            if (!row) {
                platform::Log::Warning("item detail: no hero record for soul stones " + std::to_string(id));
                return;
            }
            set_Window(*row);
            return;
        }
        case MoneyType::PmtMtr:
            // These materials combine into items of their own type, and their recipes lead to the
            // heroes that need them.
            if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(id))
                set_Window(MoneyType::PmtMtr, row->highMatList, &row->recipeList, row->dropStageList);
            return;
        case MoneyType::UpMtr:
            if (const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(id))
                set_Window(MoneyType::Equip, row->highEquipmentList, nullptr, row->dropStageList);
            return;
        default: return;
    }
}

// Shows a section and fits it to its contents. A null frame returns before WINDOW_Y moves, so it
// leaves no hole in the stack.
void Detail_InfoWindow::Stack(tk::SlicedSprite* frame, float height, float gap) {
    if (!frame) return;
    frame->object()->SetActive(true);
    frame->object()->transform().setLocalPosition({0.f, WINDOW_Y, -1.f});
    frame->setHeight(static_cast<int>(height));
    // The frame's sprite is centred on it: the title and the contents hang from its top edge.
    const float top = height / 2.f;
    eng::Object* o = frame->object();
    for (eng::Object* child : o->children()) {
        eng::Vector3 p = child->transform().localPosition();
        // For a height of 200 the top edge is at 100, which puts the title at 75 and any other
        // child at 10. Children are told apart by name alone, so the caption must stay called
        // "Title".
        p.y = child->name() == "Title" ? top - 25.f : top - 90.f;
        child->transform().setLocalPosition(p);
    }
    // The next frame starts lower by this height plus the gap, and the scroll length grows by the
    // same amount so that the added part can be reached.
    WINDOW_Y -= height + gap;
    if (m_Scroll) m_Scroll->contentHeight += height + gap;
}

template <class Icon>
void Detail_InfoWindow::Grid(const std::vector<eng::Ref<Icon>>& icons) {
    // Fills row by row: index 0 is left and 1 right in the first row, and index 5 is the right
    // cell of the third. A null icon leaves its cell empty, since positions follow the index.
    for (size_t i = 0; i < icons.size(); ++i) {
        const float x = static_cast<float>(i % 2) * kColumnStep + kColumnX0;
        const float y = -kRowStep * static_cast<float>(i / 2);
        listPos = {x, y, listPos.z};
        if (Icon* icon = icons[i].get()) icon->object()->transform().setLocalPosition(listPos);
    }
}

// Builds up to three sections for a material. An empty list leaves its frame hidden and takes no
// room, so the following section moves up.
void Detail_InfoWindow::set_Window(MoneyType iconType, const std::vector<int32_t>& combine,
                                   const std::vector<int32_t>* recipes, const std::vector<StageData>& sources) {
    UIManager& ui = UIManager::instance();
    const TableDataManager& tables = TableDataManager::instance();
    if (!combine.empty()) {
        for (size_t i = 0; i < combine.size(); ++i)
            platform::Log::Info(std::to_string(i) + " _combine = " + std::to_string(combine[i]));
        for (int32_t id : combine) {
            Item_IconObj* icon = ui.MakeItemIconObj(m_CombineTr.get(), {0.f, 0.f, listPos.z});
            if (!icon) continue;
            icon->object()->transform().setLocalScale({0.7f, 0.7f, 1.f});
            icon->set_IconData(iconType, id);
            if (icon->m_ItemName) icon->m_ItemName->object()->SetActive(true);
            icon->hide_HaveNum(true);
            icon->GlowEffectOn(true);
            m_aItemList.push_back(icon);
        }
        const ItemIconCompare byGrade(SortType::Grade);
        // Sorting has to come before Grid, which derives each position from the index. Being
        // stable, it keeps icons that compare equal in table order.
        std::stable_sort(m_aItemList.begin(), m_aItemList.end(),
                         [&](const eng::Ref<Item_IconObj>& a, const eng::Ref<Item_IconObj>& b) { return byGrade(a.get(), b.get()); });
        Grid(m_aItemList);
        Stack(m_CombineWindow.get(), GridRows(m_aItemList.size()) * kRowStep + kSectionPad, WINDOW_AddY);
    }
    if (recipes && !recipes->empty()) {
        for (size_t i = 0; i < recipes->size(); ++i)
            platform::Log::Info(std::to_string(i) + " _equipUnit = " + std::to_string((*recipes)[i]));
        // Several recipes can name the same hero, so this records the pairs already shown. Hero 7
        // at upgrade 1 in two recipes gives one icon, while hero 7 at upgrades 1 and 2 gives two.
        std::vector<std::pair<int32_t, int32_t>> made;  // (hero, upgrade number)
        for (int32_t recipeIndex : *recipes) {
            const UpgradeUnitMatRecipeTableData* recipe = tables.get_UpgradeUnitMatRecipeTableData(recipeIndex);
            const GrowTableData* grow = recipe ? tables.get_GrowTableData(recipe->growType) : nullptr;
            // A recipe that is missing, or whose grow row is missing, is passed over and the rest
            // still show.
            if (!grow) continue;
            for (int32_t hero : grow->heroList) {
                const UnitTableData* row = tables.get_UnitTable(hero);
                // Drops ids whose table row belongs to another monster group; an id without a row
                // is not dropped here.
                if (row && row->monGroupType != MonGroupType::Normal) continue;
                const std::pair<int32_t, int32_t> key{hero, recipe->upgradeNum};
                if (std::find(made.begin(), made.end(), key) != made.end()) continue;
                Unit_IconObj* icon = ui.MakeUnitIconObj(m_EquipUnitTr.get(), {0.f, 0.f, listPos.z});
                if (!icon) continue;
                // Recorded only once the icon exists, so a failed creation does not block the same
                // pair in a later recipe.
                made.push_back(key);
                icon->object()->transform().setLocalScale({0.6f, 0.6f, 1.f});
                icon->set_UnitData(hero, recipe->upgradeNum);
                m_aUnitList.push_back(icon);
            }
        }
        const UnitIconCompare byLevel(SortType::Lv);
        std::stable_sort(m_aUnitList.begin(), m_aUnitList.end(),
                         [&](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) { return byLevel(a.get(), b.get()); });
        Grid(m_aUnitList);
        // Recipes can be present and still yield no hero, for example when every one is filtered
        // out; the check keeps a titled but empty frame from appearing.
        if (!m_aUnitList.empty())
            Stack(m_EquipUnitWindow.get(), GridRows(m_aUnitList.size()) * kRowStep + kSectionPad, WINDOW_AddY);
    }
    for (size_t i = 0; i < sources.size(); ++i)
        platform::Log::Info(std::to_string(i) + " _navigation Stg = " + std::to_string(sources[i].stageIndex()));
    if (!sources.empty()) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (Navigation_Obj* row = make_NaviObj(static_cast<int32_t>(i))) {
                row->set_StageData(sources[i]);
                row->set_Back(static_cast<int32_t>(i));
            }
        Stack(m_NavigationWindow.get(), static_cast<float>(sources.size()) * kRowStep + kSectionPad, WINDOW_AddY);
    } else if (iconType == MoneyType::Equip) {
        if (Navigation_Obj* row = make_NaviObj(0)) {
            row->set_DungeonData(DungeonType::Equip);
            row->set_Back(0);
        }
        Stack(m_NavigationWindow.get(), kRowStep + kSectionPad, WINDOW_AddY);
    }
}

// Soul stones get only the navigation section: the hero's shops first, then the stages that drop
// it. Both loops share one line counter that advances only when a row was created, so a failed row
// leaves no gap.
void Detail_InfoWindow::set_Window(const UnitTableData& hero) {
    int32_t line = 0;
    for (ShopType shop : hero.sellShopList())
        if (Navigation_Obj* row = make_NaviObj(line)) {
            row->set_ShopData(shop);
            row->set_Back(line++);
        }
    for (const StageData& stage : hero.dropStageList())
        if (Navigation_Obj* row = make_NaviObj(line)) {
            row->set_StageData(stage);
            row->set_Back(line++);
        }
    // With neither a shop nor a stage, a single substitute row keeps the section from being empty.
    if (line == 0)
        if (Navigation_Obj* row = make_NaviObj(0)) {
            row->set_CustomizeData(MoneyType::SoStn, 0);
            row->set_Back(0);
            line = 1;
        }
    // The frame is one row step taller than its lines: two shops and one stage make three lines
    // and four row steps.
    Stack(m_NavigationWindow.get(), static_cast<float>(line + 1) * kRowStep + kSectionPad, kSoulStoneGap);
}

Navigation_Obj* Detail_InfoWindow::make_NaviObj(int32_t line) {
    eng::Object* o = tk::Layouts::Instantiate(Navigation_Obj::kLayout);
    if (!o) return nullptr;
    o->setName("Navi" + std::to_string(line));
    o->SetParent(m_NavigationTr.get(), false);
    o->transform().setLocalScale({1.f, 1.f, 1.f});
    m_naviPos.y = -kRowStep * static_cast<float>(line);
    o->transform().setLocalPosition(m_naviPos);
    auto* row = o->GetComponent<Navigation_Obj>();
    if (row) m_aNaviList.push_back(row);
    return row;
}

void Detail_InfoWindow::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// Gives back the icons obtained from UIManager. Each reference is checked first because it may be
// null. The navigation rows were instantiated from a layout instead, and are not released here.
void Detail_InfoWindow::backPopUp() {
    UIBase::backPopUp();
    if (m_ItemIcon) m_ItemIcon->Release();
    for (const eng::Ref<Item_IconObj>& icon : m_aItemList)
        if (Item_IconObj* i = icon.get()) i->Release();
    for (const eng::Ref<Unit_IconObj>& icon : m_aUnitList)
        if (Unit_IconObj* u = icon.get()) u->Release();
}

// The item type travels as the form's tab index and the item id as the only entry of its index
// list; Load_UI depends on exactly this packing. Without a scroll area the saved position is zero.
void Detail_InfoWindow::Save_UI() {
    eng::Object* content = m_Scroll ? m_Scroll->content() : nullptr;
    const eng::Vector3 pos = content ? content->transform().localPosition() : eng::Vector3{};
    m_SaveFormData = UISaveForm(uiInfoType(), static_cast<int32_t>(m_Item.type), static_cast<int32_t>(SortType::Max), {},
                                {m_Item.idx}, pos, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void Detail_InfoWindow::Load_UI() {
    Bind();
    // Restored after a battle it was brought in without arguments: the form names the item.
    const UISaveForm& form = m_SaveFormData;
    // If BringIn already filled the window from its arguments, this call does nothing and only the
    // scroll position below is restored. An empty index list reads as item id 0.
    Fill({static_cast<MoneyType>(form.TabIndex), form.IndexList.empty() ? 0 : form.IndexList[0]});
    if (eng::Object* content = m_Scroll ? m_Scroll->content() : nullptr)
        content->transform().setLocalPosition(m_SaveFormData.ScrollPos);
}

void RegisterDetailInfoWindowLayout() {
    // make_NaviObj instantiates the navigation row's layout, so it is registered along with the
    // window's.
    RegisterNavigationLayout();
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::Detail_InfoWindow), [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Detail_InfoWindow");
        // Opaque: the inventory stays shown below the window.
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, 0.f}, 1000, 560);
        Layouts::Caption(root, "Title", {0.f, 235.f, -1.f}, TextData::UIInfoText.get(int(UI_InfoType::Detail_InfoWindow)));
        Layouts::Button(root, "m_Btn_Out", {440.f, 220.f, -1.f}, 80.f, 60.f, "Common_Close");
        Layouts::Node(root, "ItemIconTr", {-390.f, 150.f, -1.f});
        eng::Object* scroll = Layouts::Node(root, "Scroll", {60.f, -60.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->width = 600.f;
        area->height = 440.f;
        eng::Object* content = Layouts::Node(scroll, "Content");
        // The sections hang under this node, so moving it scrolls them all together, and its
        // position is what Save_UI stores.
        area->setContent(content);
        // Sections stack down from y 250: the first frame's centre sits in the area's upper half.
        eng::Object* sections = Layouts::Node(content, "Sections", {0.f, -200.f, 0.f});
        for (const char* name : {"CombineWindow", "EquipUnitWindow", "NavigationWindow"}) {
            eng::Object* frame = Layouts::Node(sections, name);
            auto* s = frame->AddComponent<tk::SlicedSprite>();
            s->setSpriteName("Common_Frame");
            s->SetDimensions(580, 100);
            Layouts::Caption(frame, "Title", {0.f, 0.f, -1.f});
            // Replaces the six letters of "Window" with "Tr", so "CombineWindow" gets the child
            // "CombineTr" that Bind looks up. A new section name must also end in "Window".
            const std::string tr = std::string(name).substr(0, std::string(name).size() - 6) + "Tr";
            Layouts::Node(frame, tr, {0.f, -80.f, -1.f});
            // Frames start hidden, and Stack shows those that have contents. The height of 100 set
            // above is replaced at that point.
            frame->SetActive(false);
        }
        root->AddComponent<Detail_InfoWindow>();
        return root;
    });
}

namespace {
// Initialising this constant at program start hands the register function over under the screen's
// name; nothing else here calls that function.
const bool kLayoutsAdded = AddScreenLayouts("items/Detail_InfoWindow", &RegisterDetailInfoWindowLayout);
}  // namespace
