/*
 * Fills a scrolling list of rank rewards from the world boss reward table, and registers the
 * layouts of the window and its rows. The window's first BringIn finds its parts by name, takes
 * the column headings from the first table row, then instantiates a row object per usable table
 * row and passes it its rank bounds through set_Data. A row binds its own parts when it is filled.
 * The window's builder and its lookups share part names as plain strings, so a rename has to be
 * made in both.
 */
#include "modes/world_boss/screens/WorldBossRankReward.h"

#include <algorithm>
#include <string>

#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/common/screens/RankRewardRow.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

// ================================================================ row

void WorldBossRankReward_Obj::Bind() {
    // set_Data calls this at every fill; the flag limits the lookup by name to the first one.
    if (m_bBound) return;
    m_bBound = true;
    rankreward::Bind(object(), m_RankingIcon, m_RankingText, m_ItemIconType, m_ItemCount, m_BackLite);
}

// For example 999 stays "999", while 1010 puts 10 into the percentage text; 1000 itself already
// takes the percentage branch.
std::string WorldBossRankReward_Obj::BoundText(int32_t bound) {
    if (bound > 999) return TextData::FormatText(TextData::StatInfoText[3], bound - 1000);
    return std::to_string(bound);
}

void WorldBossRankReward_Obj::set_Data(int32_t start, int32_t end, const WorldBossRewardTable& row, int index) {
    Bind();
    // An end of -1 picks the text that takes the start alone. Otherwise the two bounds are
    // converted separately, so a band from 501 to 1010 can show a plain rank on one side and a
    // percentage on the other.
    rankreward::ShowRank(m_RankingIcon, m_RankingText, start, end,
                         end == -1 ? TextData::FormatText(TextData::StatInfoText[48], BoundText(start))
                                   : TextData::FormatText(TextData::StatInfoText[18], BoundText(start), BoundText(end)));
    ui::Show(m_BackLite, index % 2 == 0);
    rankreward::ShowItems(m_ItemIconType, m_ItemCount, row.getItemData());
}

// ================================================================ window (157)

void WorldBossRankReward::BringIn() {
    UIBase::BringIn();
    // The flag is set before the table is read, so later showings keep the rows already built, and
    // a table that was empty the first time is not read again.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    ui::Bind(ui::Part<tk::TouchItem>(root, "m_closeBtn"), this, &WorldBossRankReward::TouchCloseBtn);
    for (size_t i = 0; i < m_titleText.size(); ++i) m_titleText[i] = ui::Part<tk::TextMesh>(root, "m_titleText" + std::to_string(i));
    m_RankRewardScroll = ui::Part<tk::ScrollArea>(root, "m_RankRewardScroll");
    m_RankRewardTr = ui::Part(root, "m_RankRewardScroll/Content/m_RankRewardTr");
    // Rows take their x and z from here; their y is computed from the row constants instead.
    if (eng::Object* tr = m_RankRewardTr.get()) listPos = tr->transform().localPosition();
    ui::SetText(m_titleText[0], TextData::RankBattleUIText.get(3));
    // The reward headings start hidden, and the loop below shows those whose column has a type in
    // the first table row.
    for (size_t j = 1; j < m_titleText.size(); ++j) ui::Show(m_titleText[j], false);
    const TableDataManager& tables = TableDataManager::instance();
    const std::vector<WorldBossRewardTable>& rows = tables.get_ServerWorldBossRankReward();
    if (rows.empty()) return;
    const auto& first = rows.front().getItemData();
    // Capped at three so that j + 1 stays inside the four titles, title 0 being the rank column.
    const size_t columns = std::min<size_t>(WorldBossRankReward_Obj::kItems, first.size());
    for (size_t j = 0; j < columns; ++j) {
        const MoneyType type = first[j].itemIconType();
        if (type == MoneyType::None) continue;
        std::string title;
        // This type covers many items, so the heading is the item's own name; an item not found in
        // the table leaves the heading empty.
        if (type == MoneyType::EtcIt) {
            const EtcItemTableData* item = tables.get_EtcItemTableData(first[j].itemID());
            title = item ? item->name : std::string();
        } else {
            title = TextData::UserPointText.get(int32_t(type));
        }
        ui::Show(m_titleText[j + 1], true);
        ui::SetText(m_titleText[j + 1], title);
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const int32_t start = rows[k].rank();
        // The end is derived from the next row's rank. Ranks 11 then 51 give 11 to 50; ranks 3
        // then 4 leave a single rank. Once next - 1 reaches 1000 the next bound is used unchanged,
        // so 1010 then 1030 reads as 10 to 30 percent, without a gap of one.
        int32_t end = start;
        if (k + 1 == rows.size()) {
            end = -1;
        } else if (const int32_t next = rows[k + 1].rank(); next - start >= 2) {
            end = next - 1 < 1000 ? next - 1 : next;
        }
        const auto& items = rows[k].getItemData();
        // Skipping leaves m_nIndex alone, so the list has no hole and the stripes keep
        // alternating. The skipped row's rank has still closed the band of the row before it.
        if (items.empty() || items.front().itemIconType() == MoneyType::None) continue;
        eng::Object* o = tk::Layouts::Instantiate(WorldBossRankReward_Obj::kLayout);
        if (!o) continue;
        if (eng::Object* parent = m_RankRewardTr.get()) o->SetParent(parent, false);
        // With a first y of 208 and a pitch of 76, rows land at 208, 132, 56 and so on downwards.
        o->transform().setLocalPosition({listPos.x, kFirstRowY - kRowHeight * float(m_nIndex), listPos.z});
        auto* row = o->GetComponent<WorldBossRankReward_Obj>();
        if (!row) continue;
        row->set_Data(start, end, rows[k], m_nIndex);
        m_rows.emplace_back(row);
        ++m_nIndex;
    }
    if (tk::ScrollArea* scroll = m_RankRewardScroll.get()) {
        // Counts rows really built: 12 of them give a height of 912.
        scroll->contentHeight = kRowHeight * float(m_nIndex);
        scroll->SetScroll(0.f);
    }
}

void WorldBossRankReward::TouchCloseBtn() {
    // No member is touched after release_UI, so this method does not rely on the window outliving
    // that call.
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

constexpr float kWindowY = -40.f;

eng::Object* BuildWindow() {
    eng::Object* root = Layouts::Node(nullptr, "WorldBossRankReward");
    auto* back = Layouts::Node(root, "Back", {0.f, kWindowY, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(760, 560);
    Layouts::Button(root, "m_closeBtn", {340.f, kWindowY + 240.f, -2.f}, 60.f, 60.f, "Common_Close");
    // The same x positions as the rank and the three rewards in BuildRow, which keeps headings
    // above their columns.
    const float xs[4] = {-210.f, -70.f, 70.f, 210.f};
    for (int i = 0; i < 4; ++i) Layouts::Label(root, "m_titleText" + std::to_string(i), {xs[i], 190.f, -1.f});
    // Five rows in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "m_RankRewardScroll", "Content", {0.f, -45.f, -1.f}, 700.f, 400.f);
    // Together with the first row's y of 208 this puts that row's centre at 162; half a pitch
    // more, 38, gives 200, half the height of the view.
    Layouts::Node(scroll->Find("Content"), "m_RankRewardTr", {0.f, -46.f, 0.f});
    root->AddComponent<WorldBossRankReward>();
    return root;
}

eng::Object* BuildRow() {
    eng::Object* root = Layouts::Node(nullptr, "WorldBossRankReward_Obj");
    Layouts::SpriteNode(root, "m_BackLite", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 70);
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-210.f, 0.f, -0.5f}, 56, 56);
    Layouts::Label(root, "m_RankingText", {-210.f, 0.f, -0.5f});
    for (int i = 0; i < 3; ++i) {
        // Column centres are -70, 70 and 210; in the middle one the icon sits at 30 and the count
        // at 80.
        const float x = -70.f + 140.f * float(i);
        Layouts::SpriteNode(root, "m_ItemIconType" + std::to_string(i), "CommonIcon_2", {x - 40.f, 0.f, -0.5f}, 28, 28);
        Layouts::Label(root, "m_ItemCount" + std::to_string(i), {x + 10.f, 0.f, -0.5f});
    }
    root->AddComponent<WorldBossRankReward_Obj>();
    return root;
}

}  // namespace

void RegisterWorldBossRankRewardLayouts() {
    Layouts::Register(WorldBossRankReward::kLayout, &BuildWindow);
    Layouts::Register(WorldBossRankReward_Obj::kLayout, &BuildRow);
}

namespace {
// The constant exists for its initialiser, which hands over the register function during static
// initialisation.
const bool kLayoutsAdded = AddScreenLayouts("world_boss/WorldBossRankReward", &RegisterWorldBossRankRewardLayouts);
}  // namespace
