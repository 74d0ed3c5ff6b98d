/*
 * Builds one icon per hero row of the Normal group on the first opening, and after that only
 * switches these icons on or off and moves them. A button press stores its index in SelectJob or
 * SelectSpc, and Set_SortUnitLst then lays out the matching icons from the top left. A tap on an
 * icon hands the hero to the soul-stone window through two fields of GameData. Awake finds its
 * parts by the node names that BuildScreen gives them, so the two have to change together.
 */
#include "screens/heroes/UI_UnitBookList.h"

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/text/UI_InfoType.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"
#include "ui/ScreenParts.h"


void UI_UnitBookList::Awake() {
    eng::Object* r = object();
    scroll = ui::Optional<tk::ScrollArea>(r, "scroll");
    ScrollParent = ui::Optional<eng::Object>(r, "scroll/ScrollParent");
    // An entry is pushed for each number whatever the lookup returns, so a button's place in its
    // list stays equal to its filter value. Clearing first keeps a second run from shifting those
    // places.
    JobBtnLst.clear();
    SpcBtnLst.clear();
    for (int i = 0; i < kJobButtons; ++i)
        JobBtnLst.push_back(ui::Optional<tk::TouchItem>(r, ("JobBtn" + std::to_string(i)).c_str()));
    for (int i = 0; i < kSpcButtons; ++i)
        SpcBtnLst.push_back(ui::Optional<tk::TouchItem>(r, ("SpcBtn" + std::to_string(i)).c_str()));
}

void UI_UnitBookList::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // The top bar and bottom buttons are set on every opening, the icons and handlers only on the
    // first. Without this guard each opening would append another set of icons to UnitLst.
    if (m_bBuilt) return;
    m_bBuilt = true;
    const UserMain& user = UserMain::instance();
    eng::Object* parent = ScrollParent.get() ? ScrollParent.get() : object();
    for (const auto& [id, row] : TableDataManager::instance().Dic_UnitTable) {
        if (row.monGroupType != MonGroupType::Normal) continue;
        auto* icon = WidgetLayouts::Make<Unit_IconObj>(WidgetLayouts::UnitIcon, parent, eng::Vector3::zero());
        if (!icon) {
            platform::Log::Error("hero book: the icon layout has no icon");
            // The remaining rows would use the same layout, so the loop ends here. The sorting and
            // the button setup below still run with whatever icons were made.
            break;
        }
        icon->object()->setName("Book" + std::to_string(row.tableID));
        // A hero the player has a record of is drawn from that record, any other from its table
        // row alone.
        if (const UnitData* record = user.get_UnitData(row.tableID)) icon->set_UnitData(*record);
        else icon->set_UnitData(row);
        icon->set_ClickDel(ui::Reply(this, &UI_UnitBookList::set_SelectUnit));
        UnitLst.emplace_back(icon);
    }
    Set_SortUnitLst();
    auto bind = [this](const std::vector<eng::Ref<tk::TouchItem>>& buttons, void (UI_UnitBookList::*fn)(tk::TouchItem*)) {
        for (const auto& button : buttons)
            ui::Bind(button, this, [button, fn](UI_UnitBookList& me) { (me.*fn)(button.get()); });
    };
    bind(JobBtnLst, &UI_UnitBookList::Touch_JobBtnLst);
    bind(SpcBtnLst, &UI_UnitBookList::Touch_SpcBtnLst);
    // Lights the two "all" buttons. No second sort is needed, because SelectJob and SelectSpc
    // already start at these values and the sort above used them.
    SelectJob = Set_BtnSelect(JobBtnLst, JobBtnLst.size() > size_t(kAllJobs) ? JobBtnLst[kAllJobs].get() : nullptr);
    SelectSpc = Set_BtnSelect(SpcBtnLst, SpcBtnLst.empty() ? nullptr : SpcBtnLst[0].get());
}

void UI_UnitBookList::Touch_JobBtnLst(tk::TouchItem* pressed) {
    SelectJob = Set_BtnSelect(JobBtnLst, pressed);
    Set_SortUnitLst();
}

void UI_UnitBookList::Touch_SpcBtnLst(tk::TouchItem* pressed) {
    SelectSpc = Set_BtnSelect(SpcBtnLst, pressed);
    Set_SortUnitLst();
}

// Gives the pressed button the on picture and the others the off picture, and returns its index as
// the new filter value. Null entries are skipped but still use up their number; the result is 0
// when nothing matches. The callers store the result before they sort, since sorting reads it.
int UI_UnitBookList::Set_BtnSelect(const std::vector<eng::Ref<tk::TouchItem>>& buttons, tk::TouchItem* pressed) {
    int selected = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        tk::TouchItem* b = buttons[i].get();
        if (!b) continue;
        const bool on = b == pressed;
        if (on) selected = int(i);
        eng::Object* back = b->object()->Find("Back");
        if (auto* sprite = back ? back->GetComponent<tk::SlicedSprite>() : nullptr)
            sprite->setSpriteName(on ? TextData::CommonButton_nOn : TextData::CommonButton_nOff);
    }
    return selected;
}

// Filters without reordering: the icons keep the order in which BringIn added them, and n counts
// only the shown ones, so hidden icons leave no gaps. An icon must pass both filters, and one
// whose table row isn't found is hidden.
void UI_UnitBookList::Set_SortUnitLst() {
    const TableDataManager& tables = TableDataManager::instance();
    int n = 0;
    for (const auto& ref : UnitLst) {
        Unit_IconObj* icon = ref.get();
        if (!icon) continue;
        const UnitTableData* row = tables.get_UnitTable(icon->tableID());
        const bool shown = row && (SelectJob == kAllJobs || int(row->jobType) == SelectJob) &&
                           (SelectSpc == 0 || int(row->tribeType) == SelectSpc);
        icon->object()->SetActive(shown);
        if (!shown) continue;
        icon->transform().setLocalPosition(
            {float(n % kColumns) * kStep - 260.f, 178.f - float(n / kColumns) * kStep, -1.f});
        ++n;
    }
    // (n - 1) / 5 truncates toward zero: no icon at all still gives one line.
    if (tk::ScrollArea* area = scroll.get()) area->contentHeight = float((n - 1) / kColumns) * kStep + 140.f;
}

// Leaves either SelectedUnit or SelectedUnsummonedUnit set, not both. A record with evolutionNum 0
// is treated like no record at all, so only the table id is passed on. Both fields are written
// before the window is added.
void UI_UnitBookList::set_SelectUnit(Unit_IconObj* icon) {
    if (!icon) return;
    GameData::SelectedUnsummonedUnit = 0;
    GameData::SelectedUnit = UserMain::instance().get_UnitData(icon->tableID());
    if (!GameData::SelectedUnit || GameData::SelectedUnit->evolutionNum() == 0) {
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = icon->tableID();
    }
    UIManager::instance().addUIMenu(UI_InfoType::SoStone_NaviWindow);
}

// Calls Release on the icons still alive; it neither destroys their objects nor empties UnitLst.
void UI_UnitBookList::Release() {
    for (const auto& ref : UnitLst)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
}

void UI_UnitBookList::backPopUp() {
    UIBase::backPopUp();
    Release();
}

namespace {

using tk::Layouts;

// The child has to be named Back and carry a SlicedSprite, because Set_BtnSelect looks for both
// when it swaps the picture.
eng::Object* FilterButton(eng::Object* root, const std::string& name, eng::Vector3 pos, const std::string& caption) {
    eng::Object* b = Layouts::Button(root, name, pos, 100.f, 44.f, caption);
    eng::Object* back = Layouts::Node(b, "Back", {0.f, 0.f, 0.5f});
    auto* sprite = back->AddComponent<tk::SlicedSprite>();
    sprite->setSpriteName(TextData::CommonButton_nOff);
    sprite->SetDimensions(100, 44);
    return b;
}

// Five columns of 130 from x -260; the area shows the lines from y 178 down. It takes touches over
// its whole rectangle, which ends below the tribe buttons (y 193 and up) so as not to take theirs.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("UnitBookLst");
    Layouts::SpriteNode(root, "Back", "Common_ScreenBack", {0.f, 0.f, 1.f}, 1024, 640);
    static const char* const kJobCaptions[] = {"ButtonText_Tanker", "ButtonText_Dealer", "ButtonText_Supporter", "ButtonText_All"};
    // The number in each name is the value compared with jobType; the buttons run downwards at y
    // 170, 110, 50 and -10.
    for (int i = 0; i < UI_UnitBookList::kJobButtons; ++i)
        FilterButton(root, "JobBtn" + std::to_string(i), {430.f, 170.f - 60.f * float(i), -1.f}, kJobCaptions[i]);
    for (int i = 0; i < UI_UnitBookList::kSpcButtons; ++i)
        FilterButton(root, "SpcBtn" + std::to_string(i), {-270.f + 110.f * float(i), 215.f, -1.f},
                     "TribeText_" + std::to_string(i));
    eng::Object* view = Layouts::Node(root, "scroll", {0.f, -30.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 680.f;
    area->height = 440.f;
    area->setContent(Layouts::Node(view, "ScrollParent"));
    // Added last, when the nodes that Awake looks up are in place.
    root->AddComponent<UI_UnitBookList>();
    return root;
}

}  // namespace

void RegisterUnitBookLayout() {
    Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::UnitBookLst), &BuildScreen);
}
