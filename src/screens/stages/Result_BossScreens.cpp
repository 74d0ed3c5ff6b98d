/*
 * Shows the end of a guild boss raid, a server world boss fight or a guild battle, and sends the
 * two boss results to the server. The boss screens share BossResultBase: their BringIn calls
 * initCommon, which works out the fight's damage and starts loading the portrait, then fills its
 * own panel from that damage and sends the result once. The replies update the account or guild
 * data. OK leaves the battle in all three. The builders at the end make the object trees whose
 * names BringIn looks up.
 */
#include "screens/stages/Result_BossScreens.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The battle is put into its release state before the main state moves on to EndGame; the OK
// buttons of all three screens end here.
void LeaveBattle() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

// `value` ÷ `max` for a bar; an empty bar, with a log line naming `what`, when `max` is 0.
float Share(double value, double max, const char* what) {
    // Catches a maximum of 0 or less before the division, which would otherwise hand the bar an
    // infinite or undefined value.
    if (max <= 0.0) {
        platform::Log::Warning(std::string("boss result: ") + what + " is 0; the bar is left empty");
        return 0.f;
    }
    // Damage above the boss's health still gives a full bar: 1200 of 1000 is held at 1.
    return float(std::clamp(value / max, 0.0, 1.0));
}

}  // namespace

// ================================================================ the boss screens' share

std::string BossResultBase::PlayTimeText(int32_t limitSeconds, float secondsLeft) {
    // The time played is the limit less the seconds left, with the fraction cut off and never
    // below 0. A limit of 180 with 54.5 left gives 125, shown as minutes 2 and seconds 5, each
    // padded to two digits.
    const int32_t t = std::max(0, int32_t(float(limitSeconds) - secondsLeft));
    return TextData::FormatText(TextData::StatInfoText[12], UtilMain::NumFrontAddZero(2, t / 60),
                                UtilMain::NumFrontAddZero(2, t % 60));
}

// Takes the damage as the boss's starting health less what it has left. Health below 0 counts as
// 0, so a killing blow cannot add more than the boss had.
int64_t BossResultBase::FightDamage() {
    const ComponentController* boss = BattleManager::instance().m_pRaidBossCon;
    const int64_t hp = boss ? std::max(0, boss->get_UnitHpInt()) : 0;
    return int64_t(DefineClass::RaidBossHp) - hp;
}

// Finds the parts common to both boss screens and fills them. The name, bar and text of the boss's
// health sit under a different node on each screen, so healthPanel is put in front of their names,
// as in "m_failInfoObj/m_bossNameTxt". The callers read m_nFightDamage afterwards, so this has to
// run before they work out the boss's remaining health.
void BossResultBase::initCommon(int32_t bossUnitId, int32_t limitSeconds, const std::string& healthPanel) {
    eng::Object* root = object();
    m_btnOk = ui::Part<tk::TouchItem>(root, "m_btnOk");
    m_BtnDamageInfo = ui::Part<tk::TouchItem>(root, "m_BtnDamageInfo");
    totalDmgText = ui::Part<tk::TextMesh>(root, "totalDmgText");
    playTimeText = ui::Part<tk::TextMesh>(root, "playTimeText");
    m_bossIconTrans = ui::Part(root, "m_bossIconTrans");
    m_bossIcon = ui::Part<tk::Sprite>(root, "m_bossIconTrans/m_bossIcon");
    m_bossNameTxt = ui::Part<tk::TextMesh>(root, healthPanel + "/m_bossNameTxt");
    m_bossProcessBar = ui::Part<tk::ProgressBar>(root, healthPanel + "/m_bossProcessBar");
    m_bossProcessText = ui::Part<tk::TextMesh>(root, healthPanel + "/m_bossProcessText");
    ui::Bind(m_btnOk, this, &BossResultBase::TouchOkBtn);
    ui::Bind(m_BtnDamageInfo, this, &BossResultBase::TouchDamageInfo);
    ui::Show(m_BtnDamageInfo, GameData::bDamageInfo);
    m_nFightDamage = FightDamage();
    ui::SetText(totalDmgText, std::to_string(m_nFightDamage));
    // roundPlayTime is passed as the seconds left, not the seconds played.
    ui::SetText(playTimeText, PlayTimeText(limitSeconds, BattleManager::instance().roundPlayTime));
    // The portrait stays hidden until its collection has loaded, so the layout's placeholder
    // sprite is not seen.
    ui::Show(m_bossIcon, false);
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(bossUnitId);
    const int32_t asset = row ? row->assetID : 0;
    // The last digit of the asset id is dropped to get the sprite's name: 1219 gives 121. It is
    // set before the load is asked for, because the callback reads it.
    iconSpriteID = asset / 10;
    // The split matches the sprite numbers: asset ids up to 1219, sprites up to 121, come from
    // Unit_1 and higher ones from Unit_2. The name is kept so the collection can be given back.
    m_sImgName = AssetManager::instance().LoadSpriteCollection(asset <= 1219 ? MoneyType::Unit_1 : MoneyType::Unit_2,
                                                               ui::Reply(this, &BossResultBase::imageLoadComDel));
}

// Shows the portrait and sets its sprite from the loaded collection, using the id that initCommon
// stored.
void BossResultBase::imageLoadComDel(const std::string& name) {
    ui::Show(m_bossIcon, true);
    AssetManager::instance().setAssetSprite(name, m_bossIcon.get(), std::to_string(iconSpriteID));
}

void BossResultBase::TouchOkBtn() { LeaveBattle(); }

void BossResultBase::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingPopUp, std::nullopt); }

// The back key does the same as OK, so the battle is left properly instead of the screen just
// closing.
bool BossResultBase::Check_BackKeyEvent() {
    TouchOkBtn();
    return false;
}

void BossResultBase::backPopUp() {
    UIBase::backPopUp();
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    // Clearing the name keeps OnDestroy from giving the same collection back a second time.
    m_sImgName.clear();
}

void BossResultBase::OnDestroy() {
    // Covers a screen destroyed without going through backPopUp.
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

// ================================================================ guild boss raid (47)

void Result_BossRaid::BringIn() {
    UIBase::BringIn();
    // A later bring-in stops here, so the result is not sent to the server again.
    if (m_bInit) return;
    const std::shared_ptr<GuildRaidData> raid = GuildManager::instance().guildRaidData;
    const GuildRaidTableData* row = raid ? raid->raidTable() : nullptr;
    initCommon(row ? row->BossMonIdx : 0, DefineClass::MAX_RaidBATTLETIME, "m_failInfoObj");
    eng::Object* root = object();
    getRewardNum = ui::Part<tk::TextMesh>(root, "getRewardNum");
    m_clearInfoObj = ui::Part(root, "m_clearInfoObj");
    m_failInfoObj = ui::Part(root, "m_failInfoObj");
    clearMsgText = ui::Part<tk::TextMesh>(root, "m_clearInfoObj/clearMsgText");
    ui::SetText(getRewardNum, UtilMain::NumFrontAddZero(2, row ? row->RwdBlcCo : 0));
    // d is this fight's damage, t the raid's damage total so far and h the boss's full health.
    const int64_t d = m_nFightDamage;
    const int64_t t = raid ? raid->TotalDmg : 0;
    const int64_t h = raid ? raid->BossHp() : 0;
    // The raid is cleared when earlier damage and this fight's together reach the boss's health.
    // With h 1000 and t 700, a d of 300 clears it; a d of 200 does not, and leaves the bar at 0.9
    // and the text at 100.
    m_bCleared = d + t >= h;
    ui::Show(m_clearInfoObj, m_bCleared);
    ui::Show(m_failInfoObj, !m_bCleared);
    if (m_bCleared) {
        // The cleared layout has no health panel, and the portrait moves to its own place for it.
        if (eng::Object* icon = m_bossIconTrans.get()) icon->transform().setLocalPosition(clearIconPos);
        ui::SetText(clearMsgText, TextData::GuildUIText.get(34));
    } else {
        // The boss's name line is built from the selected stage's name, and stays without one when
        // no stage is selected or its row is missing.
        const StageTableData* stage =
            GameData::SelectStage ? TableDataManager::instance().get_StageTableData(GameData::SelectStage->stageIndex()) : nullptr;
        ui::SetText(m_bossNameTxt, TextData::FormatText(TextData::GuildUIText.get(83), stage ? stage->stageName() : std::string()));
        if (tk::ProgressBar* bar = m_bossProcessBar.get()) bar->setValue(Share(double(d + t), double(h), "the raid's BossHp"));
        ui::SetText(m_bossProcessText, std::to_string(h - d - t));
    }
    // The damage is 64-bit here but sent as 32-bit, so it is capped first: 3000000000 goes out as
    // 2147483647 instead of wrapping to a negative number.
    NetManager::instance().Send_GuildRaidEnd(raid ? raid->OpenStgIdx : 0, int32_t(std::min<int64_t>(d, INT32_MAX)),
                                             ui::Reply(this, &Result_BossRaid::reciveRaidResultDel));
    m_bInit = true;
}

// Runs when the raid reply arrives: stores the BlkCo amount it carries, then gives the guild data
// the reply with the damage capped in the same way as the one sent.
void Result_BossRaid::reciveRaidResultDel(const JsonValue& reply) {
    UserMain::instance().updateSeverPoint(MoneyType::BlkCo, JsonDecode::toLong(JsonKey::BlkCo, reply));
    GuildManager::instance().set_GuildRaidResult(int32_t(std::min<int64_t>(m_nFightDamage, INT32_MAX)), reply);
    SoundManager::instance().PlaySound(SoundIndex::Gacha_hero);
}

// ================================================================ server world boss (105)

std::vector<std::vector<int32_t>> Result_ServerWorldBoss::DamageList() {
    // Collects one [table id, damage] pair for each of the player's own fighting units. Towers,
    // the raid boss and units of other owners are left out; a unit without a table row is still
    // listed, with id 0.
    std::vector<std::vector<int32_t>> list;
    for (const auto& unit : UnitManager::instance().heroUnitList) {
        const ComponentController* c = unit.get();
        if (!c || c->isTowerUnit() || c->isRaidBoss() || c->unitOwnerType() != UNIT_OWNER::Player) continue;
        const UnitTableData* row = c->get_UnitTable();
        list.push_back({row ? row->tableID : 0, c->damageMeter()});
    }
    return list;
}

void Result_ServerWorldBoss::BringIn() {
    UIBase::BringIn();
    // Guards the send below, as in the guild raid.
    if (m_bInit) return;
    const ServerWorldBossManager& w = ServerWorldBossManager::instance();
    // The health panel has its own node on this screen, and it is shown whether or not the boss
    // fell.
    initCommon(w.MonIndex(), DefineClass::MAX_SERVER_WORLD_BOSS_BATTLETIME, "m_bossHpObj");
    m_bossHpObj = ui::Part(object(), "m_bossHpObj");
    ui::Show(m_bossHpObj, true);
    const StageTableData* stage = TableDataManager::instance().get_StageTableData(w.StageIndex());
    ui::SetText(m_bossNameTxt, TextData::FormatText(TextData::GuildUIText.get(83), stage ? stage->stageName() : std::string()));
    const int64_t full = int64_t(w.WorldBossHp());
    // Adds this fight's damage to the boss damage the manager already holds, so the bar shows the
    // total dealt. It fills up as the boss loses health.
    const int64_t dealt = m_nFightDamage + int64_t(w.BossDamage());
    if (tk::ProgressBar* bar = m_bossProcessBar.get()) bar->setValue(Share(double(dealt), double(full), "WorldBossHp"));
    // Kept from going below 0 when the total passes the full health: 1200 dealt to a boss of 1000
    // leaves 0.
    m_nBossHpLeft = dealt <= full ? full - dealt : 0;
    ui::SetText(m_bossProcessText, std::to_string(m_nBossHpLeft));
    // Keeps the list that is sent as a member, so it can still be read after the call.
    m_sentDamage = DamageList();
    NetManager::instance().Send_WorldBossCombatEnd(m_sentDamage, ui::Reply(this, &Result_ServerWorldBoss::reciveRaidResultDel));
    m_bInit = true;
}

// Plays the sound for any reply, then goes on only for the player who struck the last blow; that
// reply carries an extra reward.
void Result_ServerWorldBoss::reciveRaidResultDel(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Gacha_hero);
    bool last = false;
    // A flag that is missing, unreadable or false ends the handling here, without a log line.
    if (const JsonValue* flag = JsonDecode::member(reply, JsonKey::WrdBosLstAttacker); !flag || !JsonDecode::TryToBool(*flag, last) || !last)
        return;
    const JsonValue* grant = JsonDecode::toList(JsonKey::GetUserData, reply);
    int32_t type = 0, id = 0;
    int64_t total = 0;
    // The size is tested before the three entries are read, and the kind has to be a defined
    // MoneyType before it is cast. A reply that fails any test changes neither the account nor the
    // popup.
    if (!grant || grant->size() != 3 || !JsonDecode::TryToInt((*grant)[0], type) || !IsMoneyTypeDefined(type) ||
        !JsonDecode::TryToInt((*grant)[1], id) || !JsonDecode::TryToLong((*grant)[2], total)) {
        platform::Log::Warning("WorldBossCombatEnd: the last blow's \"GetUserData\" is not [kind, id, total]; nothing is stored");
        return;
    }
    UserMain& account = UserMain::instance();
    const MoneyType money = MoneyType(type);
    PopUpManager& popups = PopUpManager::instance();
    // The list is shared through the popup manager, so entries from an earlier popup are removed
    // first.
    popups.rewardItemList().clear();
    // The reply gives the new total, while the popup shows the gain: a total of 120 with 100 held
    // shows 20.
    popups.rewardItemList().emplace_back(money, id, total - account.get_ItemCount(money, id), -1);
    popups.addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", TextData::ElbaText.get(4)));
    // Has to come after the gain is worked out; stored earlier, the account would already hold the
    // new total and the gain would be 0.
    account.updateSeverPoint(money, id, total);
}

// ================================================================ guild battle (48)

void Result_GuildBattle::BringIn() {
    UIBase::BringIn();
    // Without this check a second bring-in would add the enemy icons again on top of the first
    // ones.
    if (m_bInit) return;
    eng::Object* root = object();
    m_OkBtn = ui::Part<tk::TouchItem>(root, "m_OkBtn");
    m_EnemyTeamUnitIconTr = ui::Part(root, "m_EnemyTeamUnitIconTr");
    m_KillCountTextImg = ui::Part<tk::TextMesh>(root, "m_KillCountTextImg");
    m_GetDefaultBlackCoinText = ui::Part<tk::TextMesh>(root, "m_GetDefaultBlackCoinText");
    m_GetLootBlackCoinText = ui::Part<tk::TextMesh>(root, "m_GetLootBlackCoinText");
    for (size_t i = 0; i < kTitles; ++i) {
        // Titles and infos are found by number, from m_TitleText0 up, under the same names as
        // BuildGuildBattle gives them.
        m_TitleText[i] = ui::Part<tk::TextMesh>(root, "m_TitleText" + std::to_string(i));
        m_InfoText[i] = ui::Part<tk::TextMesh>(root, "m_InfoText" + std::to_string(i));
    }
    ui::Bind(m_OkBtn, this, &Result_GuildBattle::OkBtnUI);
    m_bInit = true;
    set_Data();
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
}

void Result_GuildBattle::set_Data() {
    for (size_t i = 0; i < kTitles; ++i) {
        // The titles start at text 74 and the infos at 76, so i = 1 reads 75 and 77.
        ui::SetText(m_TitleText[i], TextData::GuildUIText.get(74 + int(i)));
        ui::SetText(m_InfoText[i], TextData::GuildUIText.get(76 + int(i)));
    }
    const GuildManager& guild = GuildManager::instance();
    ui::SetText(m_KillCountTextImg, std::to_string(BattleManager::instance().m_nGuildBattleKillCount));
    ui::SetText(m_GetDefaultBlackCoinText, std::to_string(guild.getBlackCoin));
    ui::SetText(m_GetLootBlackCoinText, std::to_string(guild.getGuildPoint));
    UIManager& ui = UIManager::instance();
    // Counts the icons made, not the units gone through, so a skipped unit leaves no gap: if the
    // second of three has no data, the other two take places 0 and 1.
    int index = 0;
    for (const GuildUnitData& unit : guild.enemyGuildUnitList) {
        if (!unit.unitData()) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_EnemyTeamUnitIconTr.get(), get_IconPos(index));
        if (!icon) continue;
        icon->object()->setName("Enemy_" + std::to_string(index));
        // The unit's m_bDie flag goes along with its data, so the icon can tell the fallen from
        // the living.
        icon->set_GuildBattleUnitData(*unit.unitData(), unit.m_bDie);
        // Remembered so that OkBtnUI can release each icon before leaving.
        m_EnemyUnitIconList.emplace_back(icon);
        ++index;
    }
}

void Result_GuildBattle::OkBtnUI() {
    // Icons are released before the battle is left; one that is already gone is passed over.
    for (const auto& r : m_EnemyUnitIconList)
        if (Unit_IconObj* icon = r.get()) icon->Release();
    LeaveBattle();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds a gauge: a back sprite with a fill of the same width as its child. The progress bar is
// told that width and which sprite to use as its foreground, so both have to be set for setValue
// to have something to draw.
eng::Object* Bar(eng::Object* root, const std::string& name, eng::Vector3 pos, int width) {
    eng::Object* bar = Layouts::SpriteNode(root, name, "Common_GaugeBack", pos, width, 24);
    tk::Sprite* fill = Layouts::SpriteNode(bar, "Fill", "Common_GaugeFill", {0.f, 0.f, -0.5f}, width, 24)->GetComponent<tk::Sprite>();
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    progress->fullWidth = width;
    progress->setForeground(fill);
    return bar;
}

// The portrait and the boss's health on the left, the fight's damage and time on the right.
eng::Object* BossResult(const char* name, eng::Object*& panelParent) {
    eng::Object* root = eng::Object::Create(name);
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 2.f}, 1280, 800);
    Layouts::SpriteNode(root, "Back", "Result_BossBack", {0.f, -20.f, 1.f}, 900, 520);
    // The portrait is a child of this node, so the lookup path is "m_bossIconTrans/m_bossIcon",
    // and moving the node on a cleared raid takes the portrait with it.
    eng::Object* icon = Layouts::Node(root, "m_bossIconTrans", {-250.f, 100.f, -1.f});
    Layouts::SpriteNode(icon, "m_bossIcon", "1024", {0.f, 0.f, 0.f}, 150, 150);
    Layouts::Label(root, "totalDmgText", {220.f, 120.f, -1.f});
    Layouts::Label(root, "playTimeText", {220.f, 60.f, -1.f});
    Layouts::Button(root, "m_BtnDamageInfo", {220.f, -20.f, -1.f}, 180.f, 60.f, "ButtonText_DamageInfo");
    Layouts::Button(root, "m_btnOk", {0.f, -220.f, -1.f}, 200.f, 60.f, "ButtonText_Ok");
    panelParent = root;
    return root;
}

// Adds the name, bar and text of the boss's health under the given node. That node has to carry
// the name which the screen passes to initCommon as healthPanel.
void BossHealth(eng::Object* parent) {
    Layouts::Label(parent, "m_bossNameTxt", {-250.f, -20.f, -1.f});
    Bar(parent, "m_bossProcessBar", {-250.f, -70.f, -1.f}, 300);
    Layouts::Label(parent, "m_bossProcessText", {-250.f, -110.f, -1.f});
}

eng::Object* BuildBossRaid() {
    eng::Object* parent = nullptr;
    eng::Object* root = BossResult("Result_BossRaid", parent);
    Layouts::Label(root, "getRewardNum", {220.f, -100.f, -1.f});
    eng::Object* clear = Layouts::Node(root, "m_clearInfoObj", {0.f, 0.f, -1.f});
    Layouts::Label(clear, "clearMsgText", {-250.f, -40.f, 0.f});
    eng::Object* fail = Layouts::Node(root, "m_failInfoObj", {0.f, 0.f, -1.f});
    // Placed under the fail node, so hiding that node on a cleared raid hides the whole health
    // panel.
    BossHealth(fail);
    root->AddComponent<Result_BossRaid>();
    return root;
}

eng::Object* BuildWorldBossResult() {
    eng::Object* parent = nullptr;
    eng::Object* root = BossResult("Result_ServerWorldBoss", parent);
    // The node's name is the one Result_ServerWorldBoss passes to initCommon.
    eng::Object* hp = Layouts::Node(root, "m_bossHpObj", {0.f, 0.f, -1.f});
    BossHealth(hp);
    // The component is added last, when the parts it looks up are in place.
    root->AddComponent<Result_ServerWorldBoss>();
    return root;
}

// The titles and counts above, the enemy team in rows of five below.
eng::Object* BuildGuildBattle() {
    eng::Object* root = eng::Object::Create("GuildBattleResult");
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 2.f}, 1280, 800);
    Layouts::SpriteNode(root, "Back", "Result_GuildBack", {0.f, -20.f, 1.f}, 900, 560);
    for (size_t i = 0; i < Result_GuildBattle::kTitles; ++i) {
        // Columns are 300 apart starting at -300, so i = 0, 1 and 2 land at -300, 0 and 300, in
        // line with the counts below.
        Layouts::Label(root, "m_TitleText" + std::to_string(i), {-300.f + 300.f * float(i), 200.f, -1.f});
        Layouts::Label(root, "m_InfoText" + std::to_string(i), {-300.f + 300.f * float(i), 160.f, -1.f});
    }
    Layouts::Label(root, "m_KillCountTextImg", {-300.f, 120.f, -1.f});
    Layouts::Label(root, "m_GetDefaultBlackCoinText", {0.f, 120.f, -1.f});
    Layouts::Label(root, "m_GetLootBlackCoinText", {300.f, 120.f, -1.f});
    // The enemy icons are made under this node, so its 0.8 scale shrinks the icons and the spacing
    // between them alike.
    Layouts::Node(root, "m_EnemyTeamUnitIconTr", {-244.f, 30.f, -1.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Button(root, "m_OkBtn", {0.f, -240.f, -1.f}, 200.f, 60.f, "ButtonText_Ok");
    root->AddComponent<Result_GuildBattle>();
    return root;
}

}  // namespace

// Ties each screen's layout path to its builder; the builders are passed as functions and do not
// run here.
void RegisterBossResultLayouts() {
    Layouts::Register(Result_BossRaid::kLayout, &BuildBossRaid);
    Layouts::Register(Result_ServerWorldBoss::kLayout, &BuildWorldBossResult);
    Layouts::Register(Result_GuildBattle::kLayout, &BuildGuildBattle);
}

namespace {
// The constant exists for its initialiser, which runs during the program's static initialisation
// and hands the function above to the screen layout list under this name.
const bool kLayoutsAdded = AddScreenLayouts("stages/Result_BossScreens", &RegisterBossResultLayouts);
}  // namespace
