/*
 * Shows a guild's weekly standing against the raid bosses and, for the chosen boss, the rewards by
 * rank. The standing screen sends one request; the reply gives the end time and a map keyed by
 * stage, from which the rows are built. A tap on a row returns to the screen through a delegate
 * that moves the selection, and two buttons carry the selected boss's stage to the ranking or
 * reward screen. The builders at the end make the node trees, whose names must match the paths
 * looked up in each bindParts.
 */
#include "social/guild/screens/GuildBossWeekRank.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/GuildTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena/RankingData.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "social/guild/screens/GuildRaidPanels.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

// Sprite numbers follow the rank: 1 gives CommonIcon_43 and 3 gives CommonIcon_45. Meant for ranks
// 1 to 3, which set_Data checks before calling.
std::string Medal(int32_t rank) { return StringFormat("CommonIcon_{0}", rank + 42); }

std::string StageName(int32_t stageIndex) {
    const StageTableData* row = TableDataManager::instance().get_StageTableData(stageIndex);
    return row ? row->stageName() : std::string();
}

void Close() { UIManager::instance().TouchBackUIBtn(); }

}  // namespace

// ================================================================ weekly boss row

void BossRaidWeekInfoListItem::bindParts() {
    // init, set_Boss and set_Select each call this first, in whatever order they are used; the
    // flag keeps the lookups and the tap binding to a single run.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_bossIcon = ui::Part<tk::Sprite>(r, "m_bossIcon");
    m_BossNameText = ui::Part<tk::TextMesh>(r, "m_BossNameText");
    m_TotalDamageText = ui::Part<tk::TextMesh>(r, "m_TotalDamageText");
    m_RankingText = ui::Part<tk::TextMesh>(r, "m_RankingText");
    m_ComboBuffObj = ui::Part(r, "m_ComboBuffObj");
    m_ComboCtnText = ui::Part<tk::TextMesh>(r, "m_ComboBuffObj/m_ComboCtnText");
    m_SelectObj = ui::Part(r, "m_SelectObj");
    m_BtnSelect = ui::Part<tk::TouchItem>(r, "m_BtnSelect");
    // The delegate is read at the time of the tap, so it may be set after the binding, as init
    // does. With none set, a tap does nothing.
    ui::Bind(m_BtnSelect, this, [](BossRaidWeekInfoListItem& s) {
        if (s.m_Del) s.m_Del(&s);
    });
}

void BossRaidWeekInfoListItem::init(Delegate_Object del) {
    bindParts();
    m_Del = std::move(del);
}

// Fills the row from a table entry and the guild's numbers. The texts are set at once, while the
// icon stays hidden until its sprite collection has arrived. A boss without a reply entry comes in
// with zeros, which gives a rank of 0/0 and no combo badge.
void BossRaidWeekInfoListItem::set_Boss(const GuildRaidTableData* row, int32_t combo, int64_t totalDamage, int32_t rank, int32_t totalGuilds) {
    bindParts();
    m_RaidTable = row;
    m_nCombo = combo;
    ui::Show(m_bossIcon, false);
    // Kept in a member because the load callback below reads it later: the sprite's name inside
    // the collection is this id as text.
    m_nSpriteID = RaidBossSpriteId(row);
    AssetManager& assets = AssetManager::instance();
    // A row that is filled again gives up its earlier collection here, since the assignment below
    // overwrites the only name by which the row could release it.
    if (!m_sAssetName.empty()) assets.ReleaseAsset(m_sAssetName);
    // Boss sprites are split over two collections: id 121 is still looked up in Unit_1, id 122 in
    // Unit_2.
    const MoneyType collection = m_nSpriteID > 121 ? MoneyType::Unit_2 : MoneyType::Unit_1;
    m_sAssetName = assets.LoadSpriteCollection(collection, ui::Reply(this, [](BossRaidWeekInfoListItem& s, const std::string& name) {
        ui::Show(s.m_bossIcon, true);
        AssetManager::instance().setAssetSprite(name, s.m_bossIcon.get(), std::to_string(s.m_nSpriteID));
    }));
    ui::SetText(m_BossNameText, StageName(row ? row->StgIDX : 0));
    ui::SetText(m_TotalDamageText, TextData::FormatText(TextData::WorldBossText.get(2), totalDamage));
    ui::SetText(m_RankingText, StringFormat("{0}:{1}", TextData::RankBattleUIText.get(3), StringFormat("{0}/{1}", rank, totalGuilds)));
    ui::Show(m_ComboBuffObj, combo > 1);
    ui::SetText(m_ComboCtnText, std::to_string(combo));
}

void BossRaidWeekInfoListItem::set_Select(bool on) {
    bindParts();
    m_bSelect = on;
    ui::Show(m_SelectObj, on);
}

// Emptying the name makes a second call do nothing. That matters because backPopUp releases the
// rows and OnDestroy comes through here again.
void BossRaidWeekInfoListItem::Release() {
    if (!m_sAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sAssetName);
    m_sAssetName.clear();
}

void BossRaidWeekInfoListItem::OnDestroy() { Release(); }

// ================================================================ weekly standing (155)

void GuildBossWeekRankInfo::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_ScroolTr = ui::Part(r, "m_ScrollArea/m_ScroolTr");
    m_RankInfoBtn = ui::Part<tk::TouchItem>(r, "m_RankInfoBtn");
    m_RankRewardBtn = ui::Part<tk::TouchItem>(r, "m_RankRewardBtn");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_LeftTimeText = ui::Part<tk::TextMesh>(r, "m_LeftTimeText");
    ui::Bind(m_BackBtn, this, [](GuildBossWeekRankInfo&) { Close(); });
    ui::Bind(m_RankInfoBtn, this, &GuildBossWeekRankInfo::RankInfoBtn);
    ui::Bind(m_RankRewardBtn, this, &GuildBossWeekRankInfo::RankRewardBtn);
}

void GuildBossWeekRankInfo::BringIn() {
    UIBase::BringIn();
    bindParts();
    // Only the first showing asks the server. Brought in again, the screen keeps its rows and
    // calls BringIn_PreUI; a second request would make init append another set of rows.
    if (m_bAsked) {
        UIManager::instance().BringIn_PreUI();
        return;
    }
    // Set before sending, so a failed request is not repeated by this screen; the failure handler
    // closes it instead.
    m_bAsked = true;
    NetManager::instance().Send_BldAlcRaidJoinInfo(ui::Reply(this, &GuildBossWeekRankInfo::receive_BldAlcRaidJoinInfo),
                                                   ui::Reply(this, &GuildBossWeekRankInfo::receive_BldAlcRaidJoinInfoResultCode));
}

void GuildBossWeekRankInfo::receive_BldAlcRaidJoinInfo(const JsonValue& data) {
    guildraid::BossRaidWeekInfo week = guildraid::ReadBossRaidWeekInfo(data);
    m_LeftTime = week.end;
    m_bTimeSet = true;
    m_BossRaidInfoData = std::move(week.rows);
    init();
    // Comes last because it may close the screen, if the week has already ended when the reply
    // arrives. It also writes the first countdown text without waiting for Update.
    update_LeftTime();
}

void GuildBossWeekRankInfo::receive_BldAlcRaidJoinInfoResultCode(const JsonValue&) { Close(); }

// Builds one row for each table entry that IsNormalRaidWorld accepts, in the table's own order. It
// counts on an empty list at the start: the index, the position and the first selection all follow
// from the list's size.
void GuildBossWeekRankInfo::init() {
    const TableDataManager& tables = TableDataManager::instance();
    // row must stay a reference to the table's own entry, because set_Boss keeps its address and
    // the row uses it after the loop. The address of a loop copy would be left dangling.
    for (const auto& [key, row] : tables.Dic_GuildRaidTableData) {
        if (!guildraid::IsNormalRaidWorld(row.StgIDX)) continue;
        eng::Object* o = tk::Layouts::Instantiate(BossRaidWeekInfoListItem::kLayout);
        if (!o) break;
        const int k = int(m_BossRaidWeekInfoList.size());
        o->SetParent(m_ScroolTr.get() ? m_ScroolTr.get() : object(), false);
        o->setName("WeekRow" + std::to_string(k));
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition(
            {m_StartItemPos.x + m_fListItemWid * float(k / 3), m_StartItemPos.y - m_fListItemHei * float(k % 3), 0.f});
        BossRaidWeekInfoListItem* item = o->GetComponent<BossRaidWeekInfoListItem>();
        item->init(ui::Reply(this, &GuildBossWeekRankInfo::BossSelectEventDel));
        const auto found = m_BossRaidInfoData.find(row.StgIDX);
        if (found != m_BossRaidInfoData.end()) {
            const guildraid::BossRaidWeekInfoData& w = found->second;
            item->set_Boss(&row, w.comboCnt(), w.totalDamage(), w.guildRank(), w.totalGuildCnt());
        } else {
            item->set_Boss(&row, 0, 0, 0, 0);
        }
        m_BossRaidWeekInfoList.emplace_back(item);
        if (k == 0) {
            item->set_Select(true);
            m_SelectBossItem = eng::Ref<BossRaidWeekInfoListItem>(item);
        }
    }
    const int count = int(m_BossRaidWeekInfoList.size());
    // The list grows sideways, so contentHeight holds columns times item width: 7 bosses need (7 -
    // 1) / 3 + 1 = 3 columns. With no bosses, -1 / 3 truncates to 0 and the length of one column
    // remains.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = m_fListItemWid * float((count - 1) / 3 + 1) + 5.f;
    GuildRaidTrace("guild raid: week of " + std::to_string(count) + " bosses");
}

// Keeps one row marked: the old one is unmarked before the new one is stored. A tap on the row
// already selected returns early, so it does not switch the mark off.
void GuildBossWeekRankInfo::BossSelectEventDel(BossRaidWeekInfoListItem* item) {
    if (!item || item == m_SelectBossItem.get()) return;
    if (BossRaidWeekInfoListItem* old = m_SelectBossItem.get()) old->set_Select(false);
    item->set_Select(true);
    m_SelectBossItem = eng::Ref<BossRaidWeekInfoListItem>(item);
}

void GuildBossWeekRankInfo::Update() {
    if (m_bTimeSet) update_LeftTime();
}

void GuildBossWeekRankInfo::update_LeftTime() {
    const eng::DateTime now = TimeManager::GameNow();
    if (m_LeftTime < now) {
        // Cleared before Close, so later frames do not ask to close the screen again. A clock
        // exactly at the end time still counts as running, because the test is strictly less than.
        m_bTimeSet = false;
        GuildRaidTrace("guild raid: the week is over");
        Close();
        return;
    }
    const TimeManager* clock = TimeManager::instance();
    ui::SetText(m_LeftTimeText, TextData::FormatText(TextDataShared::StatInfoText[0], clock ? clock->TimeLeftString(m_LeftTime) : std::string(),
                                                     TextData::TimeText.get(4)));
}

void GuildBossWeekRankInfo::RankInfoBtn() {
    const BossRaidWeekInfoListItem* item = m_SelectBossItem.get();
    if (!item || !item->raidTableData()) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.Open<UI_Ranking>({RankingTabType::GuildBossWeekReward, item->raidTableData()->StgIDX});
}

void GuildBossWeekRankInfo::RankRewardBtn() {
    const BossRaidWeekInfoListItem* item = m_SelectBossItem.get();
    if (!item || !item->raidTableData()) return;
    UIManager& ui = UIManager::instance();
    // When the reward screen goes, its backPopUp brings the screen below in again, which for this
    // one means the early return in BringIn.
    ui.Dismiss_UI();
    ui.Open<GuildBossWeekRankReward>({item->raidTableData()->StgIDX});
}

void GuildBossWeekRankInfo::backPopUp() {
    UIBase::backPopUp();
    for (const auto& ref : m_BossRaidWeekInfoList)
        if (BossRaidWeekInfoListItem* item = ref.get()) item->Release();
}

// ================================================================ weekly reward row

void GuildRaidWeekRankReward_Obj::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RankingIcon = ui::Part<tk::Sprite>(r, "m_RankingIcon");
    m_RankingText = ui::Part<tk::TextMesh>(r, "m_RankingText");
    for (size_t i = 0; i < 3; ++i) {
        m_ItemCount[i] = ui::Part<tk::TextMesh>(r, "m_ItemCount" + std::to_string(i));
        m_ItemIconType[i] = ui::Part<tk::Sprite>(r, "m_ItemIconType" + std::to_string(i));
    }
    m_BackLite = ui::Part(r, "m_BackLite");
}

// Shows a span of ranks as a medal or as text: 2 to 2 is a medal, 5 to 5 reads "5", 4 to 10 reads
// "4  ~  10". An end of -1 leaves the span open, so 101 to -1 reads "101~".
void GuildRaidWeekRankReward_Obj::set_Data(int32_t start, int32_t end, const GuildRaidWeekReward& row, int32_t index) {
    bindParts();
    const bool medal = start == end && start >= 1 && start <= 3;
    ui::Show(m_RankingIcon, medal);
    ui::Show(m_RankingText, !medal);
    if (medal) ui::SetSprite(m_RankingIcon, Medal(start));
    else if (start == end) ui::SetText(m_RankingText, std::to_string(start));
    else if (end == -1) ui::SetText(m_RankingText, StringFormat("{0}~", start));
    else ui::SetText(m_RankingText, StringFormat("{0}  ~  {1}", start, end));
    ui::Show(m_BackLite, index % 2 == 0);
    const auto& rewards = row.rewardItemList();
    for (size_t k = 0; k < 3; ++k) {
        // Slots beyond the reward list and slots of type None are hidden alike. The size test has
        // to come first, or rewards[k] would read past the end when a row has fewer than three
        // rewards.
        const bool shown = k < rewards.size() && rewards[k].itemIconType() != MoneyType::None;
        ui::Show(m_ItemCount[k], shown);
        ui::Show(m_ItemIconType[k], shown);
        if (!shown) continue;
        UIManager::set_UserPointIconType(m_ItemIconType[k].get(), rewards[k].itemIconType(), rewards[k].itemID());
        ui::SetText(m_ItemCount[k], std::to_string(rewards[k].itemCount()));
    }
}

// ================================================================ weekly rewards (156)

void GuildBossWeekRankReward::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BossName = ui::Part<tk::TextMesh>(r, "m_BossName");
    m_closeBtn = ui::Part<tk::TouchItem>(r, "m_closeBtn");
    for (size_t i = 0; i < 4; ++i) m_titleText[i] = ui::Part<tk::TextMesh>(r, "m_titleText" + std::to_string(i));
    m_RankRewardScroll = ui::Part<tk::ScrollArea>(r, "m_RankRewardScroll");
    m_RankRewardTr = ui::Part(r, "m_RankRewardScroll/m_RankRewardTr");
}

void GuildBossWeekRankReward::BringIn() {
    UIBase::BringIn();
    bindParts();
    // On a later showing the rows already exist and m_nIndex has moved on, so building again would
    // append duplicates below them.
    if (m_bInit) return;
    m_bInit = true;
    m_nStageIndex = takeOpenArgs<Args>().value_or(Args{}).stage;
    ui::SetText(m_BossName, StageName(m_nStageIndex));
    // Its going brings the screen below back (backPopUp).
    ui::Bind(m_closeBtn, this, [](GuildBossWeekRankReward&) { UIManager::instance().release_UI(); });
    ui::SetText(m_titleText[0], TextData::RankBattleUIText.get(3));
    const std::vector<GuildRaidWeekReward>* rows = TableDataManager::instance().get_GuildRaidWeekRewardList(m_nStageIndex);
    // The reward titles are hidden before the early return, so a stage without rewards shows no
    // empty columns' headings.
    for (size_t k = 1; k < 4; ++k) ui::Show(m_titleText[k], false);
    if (!rows || rows->empty()) {
        platform::Log::Warning("GuildBossWeekRankReward: stage " + std::to_string(m_nStageIndex) + " has no weekly rewards");
        return;
    }
    // The column titles come from the first row alone, so they fit the table only while later rows
    // list the same kinds of reward in the same order.
    const auto& first = rows->front().rewardItemList();
    for (size_t k = 0; k < 3 && k < first.size(); ++k) {
        const MoneyType type = first[k].itemIconType();
        if (type == MoneyType::None) continue;
        std::string title;
        // This type stands for more than one item, so the title is the item's own name, found by
        // its id; other types are titled by the type itself.
        if (type == MoneyType::EtcIt) {
            const EtcItemTableData* item = TableDataManager::instance().get_EtcItemTableData(first[k].itemID());
            title = item ? item->name : std::string();
        } else {
            title = TextData::UserPointText.get(int32_t(type));
        }
        ui::Show(m_titleText[k + 1], true);
        ui::SetText(m_titleText[k + 1], title);
    }
    for (const guildraid::WeekRewardRange& range : guildraid::WeekRewardRanges(*rows)) {
        eng::Object* o = tk::Layouts::Instantiate(GuildRaidWeekRankReward_Obj::kLayout);
        if (!o) break;
        o->SetParent(m_RankRewardTr.get() ? m_RankRewardTr.get() : object(), false);
        o->setName("WeekRewardRow" + std::to_string(m_nIndex));
        o->transform().setLocalPosition({listPos.x, 208.f - 76.f * float(m_nIndex), listPos.z});
        GuildRaidWeekRankReward_Obj* row = o->GetComponent<GuildRaidWeekRankReward_Obj>();
        row->set_Data(range.start, range.end, *range.row, m_nIndex);
        m_Rows.emplace_back(row);
        ++m_nIndex;
    }
    // Uses the same 76 as the step between rows above, so ten rows make 760; the two must change
    // together.
    if (tk::ScrollArea* area = m_RankRewardScroll.get()) area->contentHeight = float(m_Rows.size()) * 76.f;
}

void GuildBossWeekRankReward::backPopUp() {
    UIBase::backPopUp();
    UIManager::instance().BringIn_UI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at) { return Layouts::Caption(parent, name, at); }

eng::Object* BuildWeekRow() {
    eng::Object* root = eng::Object::Create("BossRaidWeekInfoListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 336, 120);
    Layouts::SpriteNode(root, "m_SelectObj", "Common_Select", {0.f, 0.f, 0.5f}, 344, 128)->SetActive(false);
    Layouts::SpriteNode(root, "m_bossIcon", "640", {-120.f, 0.f, -1.f}, 80, 80);
    Text(root, "m_BossNameText", {40.f, 35.f, -1.f});
    Text(root, "m_TotalDamageText", {40.f, 0.f, -1.f});
    Text(root, "m_RankingText", {40.f, -35.f, -1.f});
    eng::Object* combo = Layouts::SpriteNode(root, "m_ComboBuffObj", "GuildRaid_Combo", {-140.f, 40.f, -2.f}, 36, 36);
    // Hangs under m_ComboBuffObj, as the path in bindParts expects, and so is hidden together with
    // the badge.
    Text(combo, "m_ComboCtnText", {0.f, 0.f, -1.f});
    combo->SetActive(false);
    Layouts::Button(root, "m_BtnSelect", {0.f, 0.f, -0.5f}, 336.f, 120.f);
    // Added once the child nodes exist. bindParts does its lookups a single time, so binding
    // before the nodes were there would leave the parts empty for good.
    root->AddComponent<BossRaidWeekInfoListItem>();
    return root;
}

eng::Object* BuildWeekInfo() {
    eng::Object* root = eng::Object::Create("GuildBossWeekRankInfo");
    // In front of the lobby it opens over; the mask keeps touches off it.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -99.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, -100.f}, 1000, 540);
    Text(root, "m_LeftTimeText", {0.f, 200.f, -101.f});
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {0.f, -20.f, -101.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 740.f;
    area->height = 400.f;
    area->setContent(Layouts::Node(scroll, "m_ScroolTr", {0.f, 0.f, 0.f}));
    Layouts::Button(root, "m_BackBtn", {350.f, 200.f, -101.f}, 56.f, 56.f, "Common_Close");
    Layouts::Button(root, "m_RankInfoBtn", {-90.f, -270.f, -101.f}, 150.f, 56.f, "ButtonText_Ranking");
    Layouts::Button(root, "m_RankRewardBtn", {90.f, -270.f, -101.f}, 150.f, 56.f, "ButtonText_Reward");
    root->AddComponent<GuildBossWeekRankInfo>();
    return root;
}

eng::Object* BuildWeekRewardRow() {
    eng::Object* root = eng::Object::Create("GuildRaidWeekRankReward_Obj");
    Layouts::SpriteNode(root, "m_BackLite", "Common_ListLite", {0.f, 0.f, 1.f}, 700, 72)->SetActive(false);
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-250.f, 0.f, -1.f}, 50, 50);
    // Same spot as the medal icon: set_Data shows one of the two and hides the other.
    Text(root, "m_RankingText", {-250.f, 0.f, -1.f});
    for (int k = 0; k < 3; ++k) {
        const float x = -60.f + 170.f * float(k);
        Layouts::SpriteNode(root, "m_ItemIconType" + std::to_string(k), "CommonIcon_6", {x, 0.f, -1.f}, 32, 32);
        Text(root, ("m_ItemCount" + std::to_string(k)).c_str(), {x + 60.f, 0.f, -1.f});
    }
    root->AddComponent<GuildRaidWeekRankReward_Obj>();
    return root;
}

eng::Object* BuildWeekReward() {
    eng::Object* root = eng::Object::Create("GuildBossWeekRankReward");
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -99.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, -100.f}, 1000, 540);
    Text(root, "m_BossName", {0.f, 195.f, -101.f});
    // Title 0 stands at -250 over the ranks. The extra 20 puts titles 1 to 3 at -60, 110 and 280,
    // the x of the reward icons in BuildWeekRewardRow, so both must move together.
    for (int k = 0; k < 4; ++k) Text(root, ("m_titleText" + std::to_string(k)).c_str(), {-250.f + 170.f * float(k) + (k ? 20.f : 0.f), 150.f, -101.f});
    eng::Object* scroll = Layouts::Node(root, "m_RankRewardScroll", {0.f, -80.f, -101.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 720.f;
    area->height = 360.f;
    area->setContent(Layouts::Node(scroll, "m_RankRewardTr", {0.f, -70.f, 0.f}));
    Layouts::Button(root, "m_closeBtn", {340.f, 195.f, -101.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<GuildBossWeekRankReward>();
    return root;
}

}  // namespace

// Ties each layout key to its builder; init and BringIn ask for their rows by these same keys.
void RegisterGuildBossWeekRankLayouts() {
    Layouts::Register(BossRaidWeekInfoListItem::kLayout, &BuildWeekRow);
    Layouts::Register(GuildBossWeekRankInfo::kLayout, &BuildWeekInfo);
    Layouts::Register(GuildRaidWeekRankReward_Obj::kLayout, &BuildWeekRewardRow);
    Layouts::Register(GuildBossWeekRankReward::kLayout, &BuildWeekReward);
}

namespace {
// Defined for the call in its initialiser, which hands over the register function during static
// initialisation.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildBossWeekRank", &RegisterGuildBossWeekRankLayouts);
}  // namespace
