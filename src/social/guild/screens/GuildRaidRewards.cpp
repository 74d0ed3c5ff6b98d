/*
 * Fills the two guild raid reward screens and builds the object trees they run on. The Build
 * functions near the end create nodes whose names the bindParts methods look up, so a renamed node
 * has to change in both places. The reward list is worked out on the client from the current raid
 * and the raid table; the ranking is requested from the server once and filled in when the reply
 * arrives. Both screens instantiate one row layout per entry, stack the rows downwards by a fixed
 * step and then give the scroll area the height of the list.
 */
#include "social/guild/screens/GuildRaidRewards.h"

#include "app/AssetManager.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRaidRecords.h"
#include "social/guild/screens/GuildRaidPanels.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

const std::string& Guild(int index) { return TextData::GuildUIText.get(index); }

// Sprite name of a medal: rank 1 gives CommonIcon_43 and rank 3 gives CommonIcon_45. The range
// isn't checked here; both callers test for ranks 1 to 3 first.
std::string Medal(int32_t rank) { return StringFormat("CommonIcon_{0}", rank + 42); }

// Closes the screen and shows the one below it again.
void Close() { UIManager::instance().TouchBackUIBtn(); }

}  // namespace

// ================================================================ rank reward row

void GuildRaidRankReward_Obj::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RankingIcon = ui::Part<tk::Sprite>(r, "m_RankingIcon");
    m_RankingText = ui::Part<tk::TextMesh>(r, "m_RankingText");
    m_Gold = ui::Part<tk::TextMesh>(r, "m_Gold");
    m_AddGold = ui::Part<tk::TextMesh>(r, "m_AddGold");
    m_BlkCo = ui::Part<tk::TextMesh>(r, "m_BlkCo");
    m_AddBlkCo = ui::Part<tk::TextMesh>(r, "m_AddBlkCo");
    m_BackLite = ui::Part(r, "m_BackLite");
}

// Fills one line for the ranks start to end. The amounts come from guildraid::RankRewardAmounts,
// which gets the Jin flag and the bonus percent, so no reward arithmetic is done here. bindParts
// has to come first, because the screen calls this straight after instantiating the row, when the
// refs are still empty.
void GuildRaidRankReward_Obj::set_Data(bool jin, int32_t start, int32_t end, const RaidReward& data, int32_t lite, int32_t bonusPercent) {
    bindParts();
    // A medal needs a group of one single rank from 1 to 3. Start 2 and end 2 shows CommonIcon_44;
    // start 1 and end 3 fails the first test and is written as a range; a single rank 7 prints
    // data.DmgRk.
    const bool medal = start == end && start >= 1 && start <= 3;
    ui::Show(m_RankingIcon, medal);
    ui::Show(m_RankingText, !medal);
    if (medal) ui::SetSprite(m_RankingIcon, Medal(start));
    else if (start == end) ui::SetText(m_RankingText, std::to_string(data.DmgRk));
    else ui::SetText(m_RankingText, StringFormat("{0}  ~  {1}", start, end));
    const guildraid::RewardAmounts shown = guildraid::RankRewardAmounts(data, jin, bonusPercent);
    ui::SetText(m_Gold, std::to_string(shown.gold));
    ui::SetText(m_BlkCo, std::to_string(shown.blackCoin));
    // showAdded decides alone whether the bonus parts are visible. Their texts are written either
    // way, so a hidden one still holds a current value.
    ui::Show(m_AddGold, shown.showAdded);
    ui::Show(m_AddBlkCo, shown.showAdded);
    ui::SetText(m_AddGold, StringFormat("(+{0})", shown.addGold));
    ui::SetText(m_AddBlkCo, StringFormat("(+{0})", shown.addBlackCoin));
    // The caller passes the row index modulo 2, so the rows with index 1, 3, 5 and so on get the
    // lighter strip.
    ui::Show(m_BackLite, lite == 1);
}

// ================================================================ rank rewards (84)

void GuildRaid_RankReward::bindParts() {
    // BringIn calls this on each showing. The flag keeps the lookups, and the binding of the close
    // button below, to the first one.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    // The list node is a child of the scroll node, so it needs the path; the other parts here are
    // direct children of the root.
    m_listTr = ui::Part(r, "m_Scroll/m_listTr");
    botInfoText = ui::Part<tk::TextMesh>(r, "botInfoText");
    for (size_t i = 0; i < 2; ++i) {
        m_CheckMemObjArr[i] = ui::Part(r, "m_CheckMemObj" + std::to_string(i));
        m_BonusPerTextArr[i] = ui::Part<tk::TextMesh>(r, "m_BonusPerText" + std::to_string(i));
    }
    m_CheckJinObj = ui::Part(r, "m_CheckJinObj");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    ui::SetText(botInfoText, Guild(52));
    ui::Bind(m_OutBtn, this, [](GuildRaid_RankReward&) { Close(); });
}

// Rebuilds the marks and the list on each showing, because the entrant count, the stage and the
// raid time may have changed since the last one. GroupRankRewards turns the stage's reward table
// into rank ranges, and each range becomes a row. Without raid data the stage, the entrants and
// the bonus are all 0.
void GuildRaid_RankReward::BringIn() {
    UIBase::BringIn();
    bindParts();
    // m_Rows and m_nIndex have to start afresh together: the index gives a row its name, position
    // and shading, while the size of m_Rows gives the scroll height.
    ui::DestroyRows(m_Rows);
    m_nIndex = 0;
    const std::shared_ptr<GuildRaidData> raid = GuildManager::instance().guildRaidData;
    // The entrant count is used during raid time only. Outside it the count and the bonus stay 0,
    // even if the raid data still carries a number.
    const bool inside = raid && raid->check_GuildRaidTime();
    const int32_t entrants = inside ? raid->RaidEnterMemCnt : 0;
    const int32_t bonus = inside ? guildraid::BonusPercent(entrants) : 0;
    // Both marks are hidden before one is chosen, since they keep their state between showings.
    // Otherwise a mark lit for a smaller count would stay on beside the new one.
    for (int i = 1; i >= 0; --i) {
        ui::Show(m_CheckMemObjArr[size_t(i)], false);
        ui::SetText(m_BonusPerTextArr[size_t(i)],
                    StringFormat("{0}%", i == 1 ? DefineClass::GUILDRAID_15BONUS : DefineClass::GUILDRAID_10BONUS));
    }
    // At most one mark is lit. Index 1 is tested first, so a count that reaches RewardCount[1]
    // lights that mark alone, and one that reaches just RewardCount[0] lights the other.
    if (entrants >= guildraid::RewardCount[1]) ui::Show(m_CheckMemObjArr[1], true);
    else if (entrants >= guildraid::RewardCount[0]) ui::Show(m_CheckMemObjArr[0], true);
    // One value drives the Jin mark, the table row and the amounts: OpenStgIdx during raid time,
    // SetStgIdx outside it, and 0 when there is no raid data.
    const int32_t stage = !raid ? 0 : inside ? raid->OpenStgIdx : raid->SetStgIdx;
    const bool jin = guildraid::IsJinStage(stage);
    ui::Show(m_CheckJinObj, jin);
    const GuildRaidTableData* table = guildraid::RaidRow(stage, "GuildRaid_RankReward");
    // An empty reward list is logged but doesn't stop the screen: the loop below adds nothing, and
    // the marks and bonus texts are already set.
    if (table && table->rankingReward().empty())
        platform::Log::Warning("GuildRaid_RankReward: stage " + std::to_string(stage) + " has no rank rewards; the list is empty");
    if (table) {
        for (const guildraid::RankRewardLine& line : guildraid::GroupRankRewards(table->rankingReward())) {
            eng::Object* o = tk::Layouts::Instantiate(GuildRaidRankReward_Obj::kLayout);
            // A layout that can't be instantiated ends the loop but keeps the rows made so far.
            // The height below counts m_Rows and so still matches what was built.
            if (!o) break;
            o->SetParent(m_listTr.get() ? m_listTr.get() : object(), false);
            o->setName("RewardRow" + std::to_string(m_nIndex));
            // Rows run downwards from listStartY: index 0 sits at y 149, index 1 at 47 and index 2
            // at -55.
            o->transform().setLocalPosition({listPos.x, listStartY - listHei * float(m_nIndex), listPos.z});
            GuildRaidRankReward_Obj* row = o->GetComponent<GuildRaidRankReward_Obj>();
            row->set_Data(jin, line.start, line.end, *line.data, m_nIndex % 2, bonus);
            m_Rows.emplace_back(row);
            ++m_nIndex;
        }
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // Five lines give 5 * 102 = 510, more than the area's own height of 380, so the list
        // scrolls. The scroll goes back to 0 because the same area may have been left further down
        // at the last showing.
        area->contentHeight = float(m_Rows.size()) * listHei;
        area->SetScroll(0.f);
    }
    GuildRaidTrace("guild raid: rewards of " + std::to_string(stage) + ", " + std::to_string(m_Rows.size()) + " lines, bonus " +
                   std::to_string(bonus) + "%" + (jin ? ", Jin" : ""));
}

// ================================================================ yesterday's row

void BossRaidYesterdayRankListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_NickName = ui::Part<tk::TextMesh>(r, "m_NickName");
    m_DmgInfo = ui::Part<tk::TextMesh>(r, "m_DmgInfo");
    m_UserLevel = ui::Part<tk::TextMesh>(r, "m_UserLevel");
    m_RankIcon = ui::Part<tk::Sprite>(r, "m_RankIcon");
    m_RankNumText = ui::Part<tk::TextMesh>(r, "m_RankNumText");
    m_RewardBlkNumText = ui::Part<tk::TextMesh>(r, "m_RewardBlkNumText");
    m_RewardGoldNumText = ui::Part<tk::TextMesh>(r, "m_RewardGoldNumText");
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
}

// Fills one member's row. The row data carries no reward, so it is looked up by stage and rank in
// the raid table, and the bonus for the number of entrants is added. Both amounts start from 0
// when the stage has no table row or the rank has no reward.
void BossRaidYesterdayRankListItem::set_ListItem(const guildraid::YesterdayRankRow& row, int32_t entrants, int32_t stageIndex) {
    bindParts();
    const int32_t bonus = guildraid::BonusPercent(entrants);
    const GuildRaidTableData* table = TableDataManager::instance().get_GuildRaidTableData(stageIndex);
    const RaidReward* reward = table ? table->get_RewardData(row.rank) : nullptr;
    int32_t gold = reward ? reward->Gold : 0, coins = reward ? reward->BlcCo : 0;
    // The bonus is taken from the base amount and merged into it, so this row shows one total; the
    // rank reward row shows the added part separately.
    if (bonus > 0) {
        gold += guildraid::BonusOf(gold, bonus);
        coins += guildraid::BonusOf(coins, bonus);
    }
    ui::SetText(m_UserLevel, std::to_string(row.level));
    ui::SetText(m_NickName, row.nick);
    ui::SetText(m_DmgInfo, TextData::FormatText(Guild(98), row.damage));
    ui::SetText(m_RewardBlkNumText, std::to_string(coins));
    ui::SetText(m_RewardGoldNumText, std::to_string(gold));
    // The rank counts only with damage behind it. Rank 2 with damage shows CommonIcon_44, rank 5
    // with damage shows "5", and a member with no damage shows "-" whatever the rank.
    const bool medal = row.damage > 0 && row.rank >= 1 && row.rank <= 3;
    ui::Show(m_RankIcon, medal);
    ui::Show(m_RankNumText, !medal);
    if (medal) ui::SetSprite(m_RankIcon, Medal(row.rank));
    else ui::SetText(m_RankNumText, row.damage > 0 ? std::to_string(row.rank) : std::string("-"));
    // The icon comes last because the row is complete without it: a hero id of 0, or one the unit
    // table doesn't know, ends here with the texts already set.
    if (row.heroId == 0 || !TableDataManager::instance().get_UnitTable(row.heroId)) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UserIconTr.get(), DefineClass::gUIZFrontPos);
    m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
    if (!icon) return;
    // make_shared forwards (6, 1) to the vector's count-and-value constructor, which gives six
    // entries of 1, not the two values 6 and 1.
    auto skills = std::make_shared<std::vector<int32_t>>(6, 1);
    // Held in a member so that the unit passed to the icon outlives this call.
    m_Hero = std::make_shared<UnitData>(row.heroId, row.evolution, row.heroLevel, row.transcend, row.upgrade, skills, 0, 0, 0, nullptr);
    icon->set_UnitData(*m_Hero);
    if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
}

// Passes the release on to the unit icon. Rows that never got one have an empty ref and are
// skipped.
void BossRaidYesterdayRankListItem::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ yesterday's ranking (85)

void GuildRaid_YesterdayRank::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_BossInfoObj = ui::Part(r, "m_BossInfoObj");
    m_BossName = ui::Part<tk::TextMesh>(r, "m_BossInfoObj/m_BossName");
    m_BossIcon = ui::Part<tk::Sprite>(r, "m_BossInfoObj/m_BossIcon");
    m_ScrollArea = ui::Part<tk::ScrollArea>(r, "m_ScrollArea");
    m_Tr = ui::Part(r, "m_ScrollArea/m_Tr");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    m_ClearFailText = ui::Part<tk::TextMesh>(r, "m_ClearFailText");
}

// Requests the ranking on the first showing only. m_bInit turns later calls away, so a second
// reply can't append the same members again below the first list.
void GuildRaid_YesterdayRank::BringIn() {
    UIBase::BringIn();
    bindParts();
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_OutBtn, this, [](GuildRaid_YesterdayRank&) { Close(); });
    NetManager::instance().Send_BldAlcRaidRwdRk(ui::Reply(this, &GuildRaid_YesterdayRank::Receive_BldAlcRaidRwdRk),
                                                ui::Reply(this, &GuildRaid_YesterdayRank::receive_ResultCode));
}

// Turns the reply into the boss header and the member rows. If ReadYesterdayRank can't read it,
// the header is hidden and no rows are made, but the screen stays open until the player closes it.
void GuildRaid_YesterdayRank::Receive_BldAlcRaidRwdRk(const JsonValue& data) {
    int32_t stage = 0;
    std::vector<guildraid::YesterdayRankRow> rows;
    const bool read = guildraid::ReadYesterdayRank(data, stage, rows);
    ui::Show(m_BossInfoObj, read);
    if (!read) return;
    const StageTableData* stageRow = TableDataManager::instance().get_StageTableData(stage);
    ui::SetText(m_BossName, stageRow ? stageRow->stageName() : std::string());
    m_nBossSpriteID = RaidBossSpriteId(TableDataManager::instance().get_GuildRaidTableData(stage));
    // The icon node is built with a placeholder sprite, so it stays hidden until the collection
    // has loaded and the callback sets the real one.
    ui::Show(m_BossIcon, false);
    AssetManager& assets = AssetManager::instance();
    // The member holds a single asset name. An earlier one has to be released before it is
    // overwritten, or its name would be lost and backPopUp couldn't release it.
    if (!m_sBossAsset.empty()) assets.ReleaseAsset(m_sBossAsset);
    m_sBossAsset = assets.LoadBossIconSpriteCollection(ui::Reply(this, [](GuildRaid_YesterdayRank& s) {
        ui::Show(s.m_BossIcon, true);
        AssetManager::instance().setAssetSprite(s.m_sBossAsset, s.m_BossIcon.get(), std::to_string(s.m_nBossSpriteID));
    }));
    for (size_t i = 0; i < rows.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(BossRaidYesterdayRankListItem::kLayout);
        if (!o) break;
        o->SetParent(m_Tr.get() ? m_Tr.get() : object(), false);
        o->setName("RankRow" + std::to_string(i));
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({0.f, START_Y - GAP_Y * float(i), 0.f});
        BossRaidYesterdayRankListItem* item = o->GetComponent<BossRaidYesterdayRankListItem>();
        // The number of rows serves as the entrant count: a reply with 12 members makes each row
        // ask for BonusPercent(12).
        item->set_ListItem(rows[i], int32_t(rows.size()), stage);
        m_YesterdayRankList.emplace_back(item);
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // Ten members give 118 * 10 + 10 = 1190; the extra 10 leaves a small margin at the end of
        // the list.
        area->contentHeight = GAP_Y * float(rows.size()) + 10.f;
        area->SetScroll(0.f);
    }
    GuildRaidTrace("guild raid: yesterday " + std::to_string(stage) + ", " + std::to_string(rows.size()) + " members");
}

// Handles the failure reply. Code 876 keeps the screen open with a message where the list would be
// and hides the boss header; any other code closes the screen.
void GuildRaid_YesterdayRank::receive_ResultCode(const JsonValue& data) {
    if (JsonDecode::toInt("ResultCode", data) == 876) {
        ui::Show(m_ClearFailText, true);
        ui::SetText(m_ClearFailText, Guild(100));
        ui::Show(m_BossInfoObj, false);
        GuildRaidTrace("guild raid: yesterday not fought");
        return;
    }
    Close();
}

// Releases the row icons and the boss sprite collection when the screen goes away. Clearing the
// name afterwards keeps a second call from releasing the same asset twice.
void GuildRaid_YesterdayRank::backPopUp() {
    UIBase::backPopUp();
    for (const auto& ref : m_YesterdayRankList)
        if (BossRaidYesterdayRankListItem* item = ref.get()) item->Release();
    if (!m_sBossAsset.empty()) AssetManager::instance().ReleaseAsset(m_sBossAsset);
    m_sBossAsset.clear();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at) { return Layouts::Caption(parent, name, at); }

// Builds one reward row. The medal and the rank text share the same spot, because set_Data shows
// just one of them.
eng::Object* BuildRewardRow() {
    eng::Object* root = eng::Object::Create("GuildRaidRankReward_Obj");
    Layouts::SpriteNode(root, "m_BackLite", "Common_ListLite", {0.f, 0.f, 1.f}, 760, 96)->SetActive(false);
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-300.f, 0.f, -1.f}, 56, 56);
    Text(root, "m_RankingText", {-300.f, 0.f, -1.f});
    Layouts::SpriteNode(root, "GoldIcon", "CommonIcon_3", {-120.f, 0.f, -1.f}, 32, 32);
    Text(root, "m_Gold", {-50.f, 10.f, -1.f});
    Text(root, "m_AddGold", {-50.f, -20.f, -1.f});
    Layouts::SpriteNode(root, "CoinIcon", "CommonIcon_6", {130.f, 0.f, -1.f}, 32, 32);
    Text(root, "m_BlkCo", {200.f, 10.f, -1.f});
    Text(root, "m_AddBlkCo", {200.f, -20.f, -1.f});
    root->AddComponent<GuildRaidRankReward_Obj>();
    return root;
}

eng::Object* BuildRankReward() {
    eng::Object* root = eng::Object::Create("GuildRaid_RankReward");
    // In front of the lobby it opens over; the mask keeps touches off it.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, -99.f}, 1024.f, 640.f);
    // A smaller z lies nearer to the viewer: the mask is at -99, the popup back at -100 and its
    // contents at -101, so the close button stays above the mask.
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, -100.f}, 1000, 540);
    Layouts::SpriteNode(root, "m_CheckJinObj", "GuildRaid_Jin", {-330.f, 190.f, -101.f}, 50, 30)->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        // Places the pairs side by side: mark 0 at x -180 with its percent text at -130, mark 1 at
        // 40 with its text at 90.
        const float x = -180.f + 220.f * float(i);
        Layouts::SpriteNode(root, "m_CheckMemObj" + std::to_string(i), "Common_Check", {x, 190.f, -101.f}, 26, 26)->SetActive(false);
        Text(root, ("m_BonusPerText" + std::to_string(i)).c_str(), {x + 50.f, 190.f, -101.f});
    }
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {0.f, -40.f, -101.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 780.f;
    area->height = 380.f;
    // Rows are parented to this node, so they move together as the area scrolls.
    area->setContent(Layouts::Node(scroll, "m_listTr", {0.f, 0.f, 0.f}));
    Text(root, "botInfoText", {0.f, -265.f, -101.f});
    Layouts::Button(root, "m_OutBtn", {370.f, 190.f, -101.f}, 56.f, 56.f, "Common_Close");
    root->AddComponent<GuildRaid_RankReward>();
    return root;
}

eng::Object* BuildYesterdayRow() {
    eng::Object* root = eng::Object::Create("BossRaidYesterdayRankListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 760, 110);
    Layouts::SpriteNode(root, "m_RankIcon", "CommonIcon_43", {-330.f, 0.f, -1.f}, 50, 50);
    Text(root, "m_RankNumText", {-330.f, 0.f, -1.f});
    // The unit icon is made under this node and takes on its 0.75 scale.
    Layouts::Node(root, "m_UserIconTr", {-250.f, 0.f, -1.f})->transform().setLocalScale({0.75f, 0.75f, 1.f});
    Text(root, "m_UserLevel", {-160.f, 25.f, -1.f});
    Text(root, "m_NickName", {-60.f, 25.f, -1.f});
    Text(root, "m_DmgInfo", {-90.f, -20.f, -1.f});
    Layouts::SpriteNode(root, "CoinIcon", "CommonIcon_6", {120.f, 0.f, -1.f}, 30, 30);
    Text(root, "m_RewardBlkNumText", {180.f, 0.f, -1.f});
    Layouts::SpriteNode(root, "GoldIcon", "CommonIcon_3", {250.f, 0.f, -1.f}, 30, 30);
    Text(root, "m_RewardGoldNumText", {320.f, 0.f, -1.f});
    root->AddComponent<BossRaidYesterdayRankListItem>();
    return root;
}

// Builds the ranking screen with the boss header and the failure message both hidden, so neither
// shows while the reply is pending. The reply handlers switch on the one that applies.
eng::Object* BuildYesterday() {
    eng::Object* root = eng::Object::Create("GuildRaid_YesterdayRank");
    Layouts::SpriteNode(root, "Back", "GuildRaid_Back", {0.f, -40.f, 5.f}, 1000, 540);
    eng::Object* boss = Layouts::Node(root, "m_BossInfoObj", {0.f, 200.f, -1.f});
    Layouts::SpriteNode(boss, "m_BossIcon", "640", {-300.f, 0.f, 0.f}, 56, 56);
    Text(boss, "m_BossName", {-150.f, 0.f, 0.f});
    boss->SetActive(false);
    Text(root, "m_ClearFailText", {0.f, 0.f, -1.f})->SetActive(false);
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {0.f, -60.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 780.f;
    area->height = 400.f;
    area->setContent(Layouts::Node(scroll, "m_Tr", {0.f, -25.f, 0.f}));
    Layouts::Button(root, "m_OutBtn", {-462.f, -285.f, -1.f}, 80.f, 60.f, "Common_Back");
    root->AddComponent<GuildRaid_YesterdayRank>();
    return root;
}

}  // namespace

// Ties each kLayout path to its builder. It has to run before a screen or row is instantiated by
// that path.
void RegisterGuildRaidRewardLayouts() {
    Layouts::Register(GuildRaidRankReward_Obj::kLayout, &BuildRewardRow);
    Layouts::Register(GuildRaid_RankReward::kLayout, &BuildRankReward);
    Layouts::Register(BossRaidYesterdayRankListItem::kLayout, &BuildYesterdayRow);
    Layouts::Register(GuildRaid_YesterdayRank::kLayout, &BuildYesterday);
}

namespace {
// The value itself isn't used; initializing it is what hands the registration function to the
// screen layouts at program start.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildRaidRewards", &RegisterGuildRaidRewardLayouts);
}  // namespace
