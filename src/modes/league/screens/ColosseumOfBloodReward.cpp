/*
 * Builds the reward screen and fills it from two tables. The first BringIn finds the nodes by
 * path, binds the buttons and runs SetMonthlyTab and SetWeeklyTab; later showings return early and
 * keep the rows and the open tab. Both fill methods count the places used in k, take a new row
 * from makeRow and hand its label data and rewards to set_Data, which leaves an alchemy stone to
 * setStone. The Build functions at the end create the node names these lookups ask for, so a
 * renamed node must change in both places.
 */
#include "modes/league/screens/ColosseumOfBloodReward.h"

#include <algorithm>
#include <string>

#include "data/MoneyType.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "platform/Log.h"
#include "player/records/AlchemyData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

constexpr eng::Color kTabOffSprite{0.30980393f, 0.30980393f, 0.30980393f, 1.f};
// A rank above this is a share of the players: 1005 is the top 5 %.
constexpr int32_t kPercentRank = 999;

// Up to 999 the number is printed as it is; above that 1000 is taken off and the rest goes into
// the format, so 1010 passes 10.
std::string Bound(int32_t value) {
    return value > kPercentRank ? StringFormat(TextDataShared::StatInfoText[3], value - 1000) : std::to_string(value);
}

// Both tabs skip a table row whose reward list is empty or starts with None, even if a later
// reward is filled.
bool HasFirstItem(const std::vector<GetItemData>& items) {
    return !items.empty() && items.front().itemIconType() != MoneyType::None;
}

}  // namespace

// ================================================================ row

void ColosseumOfBloodMonthReward_Obj::Awake() {
    eng::Object* root = object();
    SprRank = ui::Part<tk::Sprite>(root, "SprRank");
    TxtRank = ui::Part<tk::TextMesh>(root, "TxtRank");
    SprMonthLite = ui::Part<tk::Sprite>(root, "SprMonthLite");
    SprWeekLite = ui::Part<tk::Sprite>(root, "SprWeekLite");
    Grid = ui::Part(root, "Grid");
    for (int i = 0; i < kItems; ++i) {
        SprItems[size_t(i)] = ui::Part<tk::Sprite>(root, "Grid/Item" + std::to_string(i) + "/SprItem");
        TxtCounts[size_t(i)] = ui::Part<tk::TextMesh>(root, "Grid/Item" + std::to_string(i) + "/TxtCount");
    }
    AlchemyInfoObj = ui::Part(root, "AlchemyInfoObj");
    for (int s = 0; s < 2; ++s) {
        SprBorders[size_t(s)] = ui::Part<tk::Sprite>(root, "AlchemyInfoObj/Border" + std::to_string(s));
        SprBorderBacks[size_t(s)] = ui::Part<tk::Sprite>(root, "AlchemyInfoObj/BorderBack" + std::to_string(s));
    }
    for (int j = 0; j < 4; ++j) {
        SprOptions[size_t(j)] = ui::Part<tk::Sprite>(root, "AlchemyInfoObj/Option" + std::to_string(j));
        TxtOptions[size_t(j)] = ui::Part<tk::TextMesh>(root, "AlchemyInfoObj/OptionValue" + std::to_string(j));
    }
}

// The label has three forms: two different bounds make a range, a single monthly rank makes a
// medal or a number, and a single weekly rank is read as a league number.
void ColosseumOfBloodMonthReward_Obj::set_Data(int32_t startRank, int32_t endRank, const std::vector<GetItemData>& items,
                                                int32_t rowIndex, bool monthly) {
    if (startRank != endRank) {
        ui::Show(SprRank, false);
        ui::Show(TxtRank, true);
        // An end of -1 has to be caught before Bound, which would print it as a number. A start of
        // 101 with an end of 1005 puts 101 and the percentage text for 5 into the range format.
        ui::SetText(TxtRank, endRank == -1 ? StringFormat(TextDataShared::StatInfoText[48], Bound(startRank))
                                           : StringFormat(TextDataShared::StatInfoText[18], Bound(startRank), Bound(endRank)));
    } else if (monthly) {
        // Rank 1 gives CommonIcon_43 and rank 3 gives CommonIcon_45. Medal and text stand at the
        // same spot, so one of them is hidden.
        const bool medal = startRank >= 1 && startRank <= 3;
        ui::Show(SprRank, medal);
        ui::Show(TxtRank, !medal);
        if (medal) ui::SetSprite(SprRank, StringFormat("CommonIcon_{0}", startRank + 42));
        else ui::SetText(TxtRank, std::to_string(startRank));
    } else {
        ui::Show(SprRank, false);
        ui::Show(TxtRank, true);
        const std::vector<ColosseumOfBloodManager::Floor> floors = ColosseumOfBloodManager::FloorList();
        std::string name;
        // Leagues count from 1 and the floor list from 0, so league 6 reads floors[5]. The lower
        // bound is tested first, because rank 0 would become a huge index once cast to size_t.
        if (startRank >= 1 && size_t(startRank - 1) < floors.size()) {
            name = floors[size_t(startRank - 1)].floorName;
            if (const size_t cut = name.find('\n'); cut != std::string::npos) name.resize(cut);
        } else {
            // An unknown league is logged and leaves the label empty; the rewards of the row are
            // still shown.
            platform::Log::Warning("ColosseumOfBloodReward: weekly rank " + std::to_string(startRank) + " has no league floor");
        }
        ui::SetText(TxtRank, name);
    }
    // rowIndex counts places on the screen, not table rows, so the stripes keep alternating when a
    // table row is skipped.
    const bool lit = rowIndex % 2 == 0;
    ui::Show(SprMonthLite, monthly && lit);
    ui::Show(SprWeekLite, !monthly && lit);

    // The stone block starts hidden and comes back in setStone, so a row without a stone shows no
    // borders or options.
    ui::Show(AlchemyInfoObj, false);
    for (size_t s = 0; s < 2; ++s) {
        ui::Show(SprBorders[s], false);
        ui::Show(SprBorderBacks[s], false);
    }
    alchemySpriteIndex = -1;
    int stoneSlot = -1, stoneItem = -1;
    for (int i = 0; i < kItems; ++i) {
        // The size test comes first because the list may hold fewer than four rewards. Rewards
        // past the fourth are not shown.
        const bool has = size_t(i) < items.size() && items[size_t(i)].itemIconType() != MoneyType::None;
        ui::Show(TxtCounts[size_t(i)], has);
        ui::Show(SprItems[size_t(i)], has);
        if (!has) continue;
        const GetItemData& item = items[size_t(i)];
        // A stone is noted here and drawn after the loop. Its id and count go into the fields from
        // which setStone builds the AlchemyData; there is one such pair, so a row has room for one
        // stone.
        if (item.itemIconType() == MoneyType::Alchemy) {
            alchemyId = item.itemID();
            alchemyCount = item.itemCount();
            stoneItem = i;
            // A stone at index 3 of exactly four rewards takes place 1, over the fourth reward;
            // otherwise it takes place 0, over the first.
            stoneSlot = i == 3 && items.size() == 4 ? 1 : 0;
            // A stone's count carries its option values: no count to read.
            ui::Show(TxtCounts[size_t(i)], false);
            continue;
        } else {
            UIManager::set_UserPointIconType(SprItems[size_t(i)].get(), item.itemIconType(), item.itemID());
        }
        ui::SetText(TxtCounts[size_t(i)], std::to_string(item.itemCount()));
    }
    // Weekly rows leave the fourth reward without a count. This has to follow the loop, which may
    // have shown it.
    if (!monthly) ui::Show(TxtCounts[3], false);
    if (stoneItem >= 0) setStone(stoneSlot, stoneItem);
}

// Draws the stone noted by set_Data, which must have set alchemyId and alchemyCount. stoneSlot
// picks the borders and option lines, itemSlot the ordinary reward picture that the border
// replaces.
void ColosseumOfBloodMonthReward_Obj::setStone(int32_t stoneSlot, int32_t itemSlot) {
    const AlchemyData stone(alchemyId, alchemyCount);
    const int32_t grade = int32_t(stone.Grade());
    // Grade 0 ends the call before anything is changed: the block stays hidden and
    // alchemySpriteIndex stays at -1.
    if (grade == 0) return;
    alchemySpriteIndex = stoneSlot;
    ui::Show(AlchemyInfoObj, true);
    ui::SetSprite(SprBorders[size_t(stoneSlot)], StringFormat("Item_floatstone_{0}", grade));
    ui::SetSprite(SprBorderBacks[size_t(stoneSlot)], StringFormat("Item_{0}_back", grade));
    ui::Show(SprBorders[size_t(stoneSlot)], true);
    ui::Show(SprBorderBacks[size_t(stoneSlot)], true);
    ui::Show(SprItems[size_t(itemSlot)], false);
    const TableDataManager& tables = TableDataManager::instance();
    const std::vector<AlchemyOptionData>& options = stone.OptionList();
    for (size_t j = 0; j < 2 && j < options.size(); ++j) {
        const size_t line = size_t(stoneSlot) * 2 + j;
        const AlchemyOptionData& option = options[j];
        if (tk::Sprite* icon = SprOptions[line].get()) {
            if (option.Option() == AlchemyOption::NONE) {
                icon->setSpriteName("CommonIcon_65");
                icon->transform().setLocalScale({0.5f, 0.5f, 1.f});
            } else {
                icon->setSpriteName(StringFormat("Alchemy_option_{0}", int32_t(option.Option())));
            }
        }
        const int32_t value = int32_t(option.Value());
        // A value of 0 is shown as question marks and skips the range lookup.
        if (value == 0) {
            ui::SetText(TxtOptions[line], "????");
            continue;
        }
        const AlchemyOptionValueTableData* range = tables.GetAlchemyOptionValueTableData(option.Option(), stone.Grade());
        bool red = false;
        if (range) {
            const int32_t lo = range->OptionMinValue, hi = range->OptionMaxValue;
            // Red marks a value in about the top fifth of the range for this option and grade.
            // With 10 to 20 the limit is 10 + 10 * 80 / 100 = 18, so 18 is red and 17 white. The
            // product comes before the division because 80 / 100 alone is 0 in integers.
            red = value >= lo + (hi - lo) * 80 / 100;
        } else {
            platform::Log::Warning("ColosseumOfBloodReward: no value range for option " + std::to_string(int32_t(option.Option())) +
                                   " of grade " + std::to_string(grade) + "; shown white");
        }
        ui::SetText(TxtOptions[line], StringFormat(red ? "<color=#ff0000>{0}</color>" : "<color=#ffffff>{0}</color>", value));
    }
}

// ================================================================ screen (114)

void ColosseumOfBloodReward::BringIn() {
    UIBase::BringIn();
    // The rest runs once; a second pass would add another set of rows to both lists.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    TxtTitle = ui::Part<tk::TextMesh>(root, "TxtTitle");
    for (int t = 0; t < 2; ++t) {
        const std::string tab = "Tab" + std::to_string(t);
        BtnTabs[size_t(t)] = ui::Part<tk::TouchItem>(root, "BtnTab" + std::to_string(t));
        SprTabs[size_t(t)] = ui::Part<tk::Sprite>(root, "BtnTab" + std::to_string(t) + "/Back");
        TxtTabs[size_t(t)] = ui::Part<tk::TextMesh>(root, "BtnTab" + std::to_string(t) + "/Text");
        TabContents[size_t(t)] = ui::Part(root, tab);
        Scrolls[size_t(t)] = ui::Part<tk::ScrollArea>(root, tab + "/Scroll");
        RowLists[size_t(t)] = ui::Part(root, tab + "/Scroll/Content/RowList");
        for (int c = 0; c < 4; ++c)
            TxtColumnTitles[size_t(t)][size_t(c)] = ui::Part<tk::TextMesh>(root, tab + "/TxtColumnTitle" + std::to_string(c));
        // t is captured by value, because the click comes after the loop has ended.
        ui::Bind(BtnTabs[size_t(t)], this, [t](ColosseumOfBloodReward& s) { s.OnClickTab(t); });
    }
    ui::Bind(ui::Part<tk::TouchItem>(root, "BtnClose"), this, [](ColosseumOfBloodReward&) { UIManager::instance().release_UI(); });
    ui::SetText(TxtTitle, TextData::CounterAttackUIText.get(26));
    ui::SetText(TxtTabs[0], TextData::CounterAttackUIText.get(26));
    ui::SetText(TxtTabs[1], TextData::CounterAttackUIText.get(27));
    m_CurrentTab = 0;
    SetTabs();
    // Set here and not in SetMonthlyTab, which returns before it touches a title if its table is
    // empty.
    ui::SetText(TxtColumnTitles[0][0], TextData::RankBattleUIText.get(3));
    SetMonthlyTab();
    SetWeeklyTab();
}

void ColosseumOfBloodReward::OnClickTab(int button) {
    const int tab = button == 0 ? 0 : 1;
    if (tab == m_CurrentTab) return;
    m_CurrentTab = tab;
    SetTabs();
}

// Brings the contents, the button looks and the window title in line with m_CurrentTab. The rows
// are not rebuilt, so switching tabs is a matter of showing and hiding.
void ColosseumOfBloodReward::SetTabs() {
    for (size_t t = 0; t < 2; ++t) {
        const bool on = int(t) == m_CurrentTab;
        ui::Show(TabContents[t], on);
        if (tk::Sprite* s = SprTabs[t].get()) {
            // The open tab is the one that wears CommonButton_02_off, despite the ending of that
            // name; the other is dimmed by kTabOffSprite.
            s->setSpriteName(on ? "CommonButton_02_off" : "CommonButton_Disable");
            s->setColor(on ? eng::Color::white() : kTabOffSprite);
        }
        if (tk::TextMesh* text = TxtTabs[t].get()) text->setColor(on ? eng::Color::black() : eng::Color::white());
    }
    ui::SetText(TxtTitle, TextData::CounterAttackUIText.get(26 + m_CurrentTab));
}

// Makes the row for place k and keeps it in rows. The result is null if the layout cannot be
// instantiated or lacks the row component; the callers then skip set_Data but still count k, so
// the place stays empty.
ColosseumOfBloodMonthReward_Obj* ColosseumOfBloodReward::makeRow(int tab, int k) {
    eng::Object* o = tk::Layouts::Instantiate(ColosseumOfBloodMonthReward_Obj::kLayout);
    if (!o) return nullptr;
    o->SetParent(RowLists[size_t(tab)].get(), false);
    // Rows run downwards: k 0 stands at 130, k 1 at 54, k 2 at -22.
    o->transform().setLocalPosition({0.f, 130.f - kRowStep * float(k), 0.f});
    auto* row = o->GetComponent<ColosseumOfBloodMonthReward_Obj>();
    if (row) rows[size_t(tab)].emplace_back(row);
    return row;
}

// Relies on the table being in rising rank order, because the end of a row is worked out from the
// start of the next.
void ColosseumOfBloodReward::SetMonthlyTab() {
    const auto& table = TableDataManager::instance().get_ColosseumOfBloodMonthReward();
    if (table.empty()) return;
    const std::vector<GetItemData>& first = table.front().RewardItemData();
    // Titles come from the first table row, so they suit later rows if those hold the same kinds
    // of reward in the same order. A fourth reward has no title, as column 0 belongs to the rank.
    const size_t columns = std::min<size_t>(3, first.size());
    for (size_t c = 1; c <= 3; ++c) ui::Show(TxtColumnTitles[0][c], false);
    for (size_t c = 1; c <= columns; ++c) {
        const GetItemData& item = first[c - 1];
        if (item.itemIconType() == MoneyType::None) continue;
        std::string title;
        // An EtcIt reward is titled with the item's own name, or left blank if its id has no table
        // row; other types take their text by type number.
        if (item.itemIconType() == MoneyType::EtcIt) {
            const EtcItemTableData* row = TableDataManager::instance().get_EtcItemTableData(item.itemID());
            title = row ? row->name : std::string();
        } else {
            title = TextData::UserPointText.get(int32_t(item.itemIconType()));
        }
        ui::Show(TxtColumnTitles[0][c], true);
        ui::SetText(TxtColumnTitles[0][c], title);
    }
    int k = 0;
    for (size_t r = 0; r < table.size(); ++r) {
        const int32_t start = table[r].Rank();
        int32_t end = start;
        if (r + 1 < table.size()) {
            const int32_t next = table[r + 1].Rank();
            // A gap of two or more makes a range that stops before the next start: 4 followed by
            // 11 gives 4 to 10. Percentage starts are not lowered by one, so 1005 followed by 1010
            // gives 5 % to 10 %. Neighbours such as 1 and 2 keep end equal to start, which
            // set_Data shows as a single rank.
            if (next - start >= 2) end = next - 1 < 1000 ? next - 1 : next;
        } else {
            end = -1;
        }
        const std::vector<GetItemData>& items = table[r].RewardItemData();
        // Skipped after its start has served as the bound of the row before, so a row without
        // rewards still ends that range.
        if (!HasFirstItem(items)) continue;
        if (ColosseumOfBloodMonthReward_Obj* row = makeRow(0, k)) row->set_Data(start, end, items, k, true);
        ++k;
    }
    scrollIndex = k;
    // Three rows give 76 * 3 + 69 = 297.
    if (tk::ScrollArea* area = Scrolls[0].get()) area->contentHeight = kRowStep * float(k) + 69.f;
}

void ColosseumOfBloodReward::SetWeeklyTab() {
    // The titles are set before the empty check, so the tab keeps its header even without table
    // rows.
    ui::SetText(TxtColumnTitles[1][0], TextData::CounterAttackUIText.get(28));
    for (int c = 1; c <= 3; ++c)
        ui::SetText(TxtColumnTitles[1][size_t(c)], StringFormat(TextDataShared::StatInfoText[7], TextData::CounterAttackUIText.get(29), c));
    const auto& table = TableDataManager::instance().get_ColosseumOfBloodWeekReward();
    if (table.empty()) return;
    int k = 0;
    // Display row d takes the rewards of table row 5 - d: the top league first.
    for (size_t d = 0; d < table.size(); ++d) {
        // The signed type lets d 6 give -1 and be skipped, where size_t would wrap round. With
        // four table rows, d 0 and 1 point past the end and are skipped, while d 2 and 3 show rows
        // 3 and 2.
        const long from = 5 - long(d);
        if (from < 0 || size_t(from) >= table.size()) continue;
        const std::vector<GetItemData>& items = table[size_t(from)].RewardItemData();
        if (!HasFirstItem(items)) continue;
        // The league comes from row d and the rewards from the mirrored row: with six rows, the
        // first line pairs the rank of row 0 with the rewards of row 5. Passing the rank as both
        // bounds leads set_Data to the league name.
        const int32_t rank = table[d].Rank();
        if (ColosseumOfBloodMonthReward_Obj* row = makeRow(1, k)) row->set_Data(rank, rank, items, k, false);
        ++k;
    }
    if (tk::ScrollArea* area = Scrolls[1].get()) area->contentHeight = kRowStep * float(k) + 69.f;
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildRow() {
    eng::Object* root = Layouts::Node(nullptr, "ColosseumOfBloodMonthReward_Obj");
    Layouts::SpriteNode(root, "SprMonthLite", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 70);
    Layouts::SpriteNode(root, "SprWeekLite", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 70);
    Layouts::SpriteNode(root, "SprRank", "CommonIcon_43", {-260.f, 0.f, -0.5f}, 50, 50);
    Layouts::Caption(root, "TxtRank", {-260.f, 0.f, -0.5f});
    eng::Object* grid = Layouts::Node(root, "Grid", {-110.f, 0.f, -0.5f});
    for (int i = 0; i < ColosseumOfBloodMonthReward_Obj::kItems; ++i) {
        eng::Object* item = Layouts::Node(grid, "Item" + std::to_string(i), {120.f * float(i), 0.f, 0.f});
        Layouts::SpriteNode(item, "SprItem", "CommonIcon_2", {-30.f, 0.f, 0.f}, 36, 36);
        Layouts::Label(item, "TxtCount", {-5.f, 12.f, 0.f});
    }
    eng::Object* stone = Layouts::Node(root, "AlchemyInfoObj", {-110.f, 0.f, -0.6f});
    for (int s = 0; s < 2; ++s) {
        // The block has the same origin as Grid, so -30 puts border 0 over the picture of reward
        // 0, and 330 puts border 1 over that of reward 3, at 120 * 3 - 30.
        const float x = s == 0 ? -30.f : 330.f;
        Layouts::SpriteNode(stone, "BorderBack" + std::to_string(s), "Item_1_back", {x, 0.f, 0.f}, 40, 40);
        Layouts::SpriteNode(stone, "Border" + std::to_string(s), "Item_floatstone_1", {x, 0.f, -0.1f}, 40, 40);
        for (int j = 0; j < 2; ++j) {
            const int line = s * 2 + j;
            Layouts::SpriteNode(stone, "Option" + std::to_string(line), "Alchemy_option_1", {x + 30.f, 14.f - 28.f * float(j), -0.1f}, 20, 20);
            Layouts::Label(stone, "OptionValue" + std::to_string(line), {x + 45.f, 24.f - 28.f * float(j), -0.1f});
        }
    }
    root->AddComponent<ColosseumOfBloodMonthReward_Obj>();
    return root;
}

eng::Object* BuildReward() {
    eng::Object* root = Layouts::Node(nullptr, "ColosseumOfBloodReward");
    auto* back = Layouts::Node(root, "Back", {0.f, -40.f, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(760, 520);
    Layouts::Button(root, "BtnClose", {340.f, 180.f, -2.f}, 60.f, 60.f, "Common_Close");
    Layouts::Caption(root, "TxtTitle", {0.f, 185.f, -1.f});
    for (int t = 0; t < 2; ++t) {
        eng::Object* b = Layouts::Button(root, "BtnTab" + std::to_string(t), {-260.f + 170.f * float(t), 130.f, -1.f}, 160.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_Disable", {0.f, 0.f, 0.f}, 160, 50);
        Layouts::Caption(b, "Text", {0.f, 0.f, -0.5f});
        eng::Object* tab = Layouts::Node(root, "Tab" + std::to_string(t), {0.f, 0.f, -1.f});
        // The extra 30 lines columns 1 to 3 up with the rewards: they stand at -110, 10 and 130,
        // as do Grid's first three items. Column 0 stands at -260 like the rank.
        for (int c = 0; c < 4; ++c)
            Layouts::Caption(tab, "TxtColumnTitle" + std::to_string(c), {-260.f + 120.f * float(c) + (c > 0 ? 30.f : 0.f), 88.f, -0.5f});
        eng::Object* scroll = Layouts::Scroll(tab, "Scroll", "Content", {0.f, -120.f, -0.5f}, 700.f, 300.f);
        // With this -15 the first row's middle is at 115, and its 70 high stripe reaches 150, half
        // the scroll's height of 300.
        Layouts::Node(scroll->Find("Content"), "RowList", {0.f, -15.f, 0.f});
    }
    root->AddComponent<ColosseumOfBloodReward>();
    return root;
}

}  // namespace

void RegisterColosseumOfBloodRewardLayouts() {
    Layouts::Register(ColosseumOfBloodReward::kLayout, &BuildReward);
    Layouts::Register(ColosseumOfBloodMonthReward_Obj::kLayout, &BuildRow);
}

namespace {
// Initialising this constant hands the register function to AddScreenLayouts during static
// initialisation, without a call from the screen classes.
const bool kLayoutsAdded = AddScreenLayouts("league/ColosseumOfBloodReward", &RegisterColosseumOfBloodRewardLayouts);
}  // namespace
