/*
 * Fills the guild raid's panels and list rows from a shared GuildRaidData and a GuildRaidTableData
 * row, and builds the node trees they live in. The entry points that fill a panel or row call
 * bindParts first, which looks the children up once by name, so the names in the builders at the
 * end and the paths in bindParts have to agree. Boss pictures arrive through load callbacks; the
 * asset name held for them is given back in Release, which OnDestroy also runs. The row layouts
 * are registered through a constant set up at static initialisation.
 */
#include "social/guild/screens/GuildRaidPanels.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

const std::string& Guild(int index) { return TextData::GuildUIText.get(index); }

// Ranks 1, 2 and 3 give CommonIcon_43, CommonIcon_44 and CommonIcon_45. The caller keeps other
// ranks out.
std::string Medal(int32_t rank) { return StringFormat("CommonIcon_{0}", rank + 42); }

const StageTableData* Stage(int32_t stageIndex) { return TableDataManager::instance().get_StageTableData(stageIndex); }

// A stage without a table row gives an empty name, so the label goes blank instead of failing.
std::string StageName(int32_t stageIndex) {
    const StageTableData* row = Stage(stageIndex);
    return row ? row->stageName() : std::string();
}

// A hero for a member's card from its numbers; every skill at level 1.
std::shared_ptr<UnitData> Hero(int32_t tableId, int32_t level, int32_t transcend, int32_t upgrade, int32_t evolution) {
    // Round brackets matter here: (6, 1) makes six entries of value 1, while braces would make two
    // entries, 6 and 1.
    auto skills = std::make_shared<std::vector<int32_t>>(6, 1);
    // The constructor wants evolution before level, unlike this function's own parameter order.
    // All of them are int32_t, so a swap would still compile and quietly build another hero.
    return std::make_shared<UnitData>(tableId, evolution, level, transcend, upgrade, skills, 0, 0, 0, nullptr);
}

}  // namespace

// Does nothing while no listener is set. The line is a view, so a listener that wants to keep it
// has to copy the characters.
void GuildRaidTrace(std::string_view line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

// Integer division drops the last digit of the asset id, so 6403 would give sprite 640. A null row
// or a boss without a unit row gives 0.
int32_t RaidBossSpriteId(const GuildRaidTableData* row) {
    const UnitTableData* boss = row ? TableDataManager::instance().get_UnitTable(row->BossMonIdx) : nullptr;
    return boss ? boss->assetID / 10 : 0;
}

// ================================================================ boss panel

void SelectBossInfoWindow::bindParts() {
    // Several entry points call this, so the flag keeps the lookups to one run whatever order they
    // come in. A child that is absent on that run is not searched for again later.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_EffectTr = ui::Part(r, "m_EffectTr");
    m_ClearObj = ui::Part(r, "m_ClearObj");
    m_JinObj = ui::Part(r, "m_JinObj");
    m_PlayObj = ui::Part(r, "m_PlayObj");
    m_MaxRewardObj = ui::Part(r, "m_MaxRewardObj");
    m_MaxReward = ui::Part<tk::TextMesh>(r, "m_MaxRewardObj/m_MaxReward");
    m_RaidInfoText = ui::Part<tk::TextMesh>(r, "m_RaidInfoText");
    m_BossName = ui::Part<tk::TextMesh>(r, "m_BossName");
    m_bossProgressBar = ui::Part<tk::ProgressBar>(r, "m_PlayObj/m_bossProgressBar");
    // "Fill" is the name RaidBar gives to the bar's foreground. It is bound apart from the bar so
    // that updateBossHP can hide it alone.
    m_bossProgressFill = ui::Part(r, "m_PlayObj/m_bossProgressBar/Fill");
    m_bossProgressKeyTrans = ui::Part(r, "m_PlayObj/m_bossProgressKeyTrans");
    m_OpenBoxObj = ui::Part(r, "m_PlayObj/m_OpenBoxObj");
    m_CloseBoxObj = ui::Part(r, "m_PlayObj/m_CloseBoxObj");
    m_progressText = ui::Part<tk::TextMesh>(r, "m_PlayObj/m_progressText");
    m_bossIcon = ui::Part<tk::Sprite>(r, "m_bossIcon");
}

void SelectBossInfoWindow::init() {
    bindParts();
    ui::SetLabel(m_RaidInfoText, Guild(48));
}

// The row is kept as a bare pointer and must outlive its use here. A null row counts as stage 0
// with sprite 0; a null record is stored, but reset_BossData then returns and leaves the drawn
// content as it was.
void SelectBossInfoWindow::set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row) {
    bindParts();
    m_RaidData = std::move(record);
    m_RaidTable = row;
    m_nStageIndex = row ? row->StgIDX : 0;
    reset_BossData();
}

void SelectBossInfoWindow::reset_BossData() {
    if (!m_RaidData) return;
    const int32_t sprite = RaidBossSpriteId(m_RaidTable);
    // The collection is asked for again only when the boss picture changes, so repeated refreshes
    // do not reload it. The old name is given back first, and the icon stays hidden until
    // BossIconLoaded, so the former boss is not seen under the new name. m_nSpriteID is set before
    // the load because that callback reads it.
    if (sprite != m_nSpriteID) {
        AssetManager& assets = AssetManager::instance();
        if (!m_sAssetName.empty()) assets.ReleaseAsset(m_sAssetName);
        m_nSpriteID = sprite;
        ui::Show(m_bossIcon, false);
        m_sAssetName = assets.LoadBossIconSpriteCollection(ui::Reply(this, &SelectBossInfoWindow::BossIconLoaded));
    }
    ui::SetText(m_BossName, StageName(m_nStageIndex));
    ui::SetText(m_MaxReward, std::to_string(m_RaidTable ? m_RaidTable->get_MaxRewardBlackCoin() : 0));
    m_bGuildRaidTime = m_RaidData->check_GuildRaidTime();
    // m_PlayObj and m_MaxRewardObj are built at the same spot, so exactly one may show: the
    // progress during raid time, the maximum reward outside it.
    ui::Show(m_PlayObj, m_bGuildRaidTime);
    ui::Show(m_MaxRewardObj, !m_bGuildRaidTime);
    m_bJin = guildraid::IsJinStage(m_nStageIndex);
    ui::Show(m_JinObj, m_bJin);
    if (tk::TextMesh* info = m_RaidInfoText.get()) info->setColor(m_bJin ? eng::Color::yellow() : eng::Color::black());
    // The clear mark needs both conditions: a full progress value outside raid time does not show
    // it.
    ui::Show(m_ClearObj, m_bGuildRaidTime && m_RaidData->raidProgressValue() >= 1.f);
    updateBossHP();
    ui::SetLabel(m_RaidInfoText, Guild(48));
}

// Sprites in the collection are named by their number, so sprite 640 is looked up as "640".
void SelectBossInfoWindow::BossIconLoaded() {
    ui::Show(m_bossIcon, true);
    AssetManager::instance().setAssetSprite(m_sAssetName, m_bossIcon.get(), std::to_string(m_nSpriteID));
}

void SelectBossInfoWindow::updateBossHP() {
    if (!m_RaidData) return;
    // The figures are the open stage's, whichever row the panel shows.
    const int32_t hp = m_RaidData->BossHp();
    const int32_t dealt = m_RaidData->TotalDmg;
    // Damage beyond the boss's hit points is cut off in the text: 6200 dealt to a boss of 5000
    // reads "5000/5000".
    ui::SetText(m_progressText, StringFormat("{0}/{1}", std::min(dealt, hp), hp));
    ui::Show(m_bossProgressFill, dealt > 0);
    // The value may pass 1, so the bar gets it capped. The open and closed boxes share one place
    // and split at exactly 1, which leaves one of them visible.
    const float value = m_RaidData->raidProgressValue();
    if (tk::ProgressBar* bar = m_bossProgressBar.get()) bar->setValue(std::min(value, 1.f));
    ui::Show(m_OpenBoxObj, value >= 1.f);
    ui::Show(m_CloseBoxObj, value < 1.f);
    if (eng::Object* key = m_bossProgressKeyTrans.get()) {
        // Only x follows the progress; y and z come from m_progressKeyPos. The value is not capped
        // here, but from 1 upward the key is hidden on the next line, so a position past the bar's
        // end is not seen.
        key->transform().setLocalPosition({value * kKeyScale + kKeyOffset, m_progressKeyPos.y, m_progressKeyPos.z});
        key->SetActive(value < 1.f);
    }
}

void SelectBossInfoWindow::Release() {
    if (!m_sAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sAssetName);
    // Clearing the name makes a second Release harmless, as when OnDestroy follows an explicit
    // call. Setting the sprite back to 0 makes the next reset_BossData see a change and load the
    // picture again.
    m_sAssetName.clear();
    m_nSpriteID = 0;
}

void SelectBossInfoWindow::OnDestroy() { Release(); }

// ================================================================ Jin upgrade panel

void BossRaidUpgradeWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UpgradeTitle = ui::Part<tk::TextMesh>(r, "m_UpgradeTitle");
    m_JinOpenUserNick = ui::Part<tk::TextMesh>(r, "m_JinObj/m_JinOpenUserNick");
    m_JinOpenBtn = ui::Part<tk::TouchItem>(r, "m_JinOpenBtn");
    m_JinOpenPrice = ui::Part<tk::TextMesh>(r, "m_JinOpenBtn/m_JinOpenPrice");
    m_UnitIconTr = ui::Part(r, "m_JinObj/m_UnitIconTr");
    m_JinObj = ui::Part(r, "m_JinObj");
    // Bound inside the guarded part, so the handler is attached once. It reads m_Del at the moment
    // of the press, so init may replace the callback later, and a press without one does nothing.
    ui::Bind(m_JinOpenBtn, this, [](BossRaidUpgradeWindow& s) {
        if (s.m_Del) s.m_Del();
    });
}

void BossRaidUpgradeWindow::init(Delegate_Void del) {
    bindParts();
    m_Del = std::move(del);
}

// Shows one of two faces: for a Jin stage who opened it, for a normal stage the button with the
// price of opening its Jin stage. Without a table row the stage comes from the record's SetStgIdx.
// With a null record the arguments are stored and nothing is redrawn.
void BossRaidUpgradeWindow::set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row) {
    bindParts();
    m_RaidData = std::move(record);
    m_RaidTable = row;
    if (!m_RaidData) return;
    const int32_t stage = row ? row->StgIDX : m_RaidData->SetStgIdx;
    if (guildraid::IsJinStage(stage)) {
        ui::Show(m_JinObj, true);
        ui::Show(m_JinOpenBtn, false);
        const GuildUserData* opener = m_RaidData->get_JinUser();
        const std::string nick = opener ? opener->userNick() : std::string("???");
        ui::SetText(m_UpgradeTitle, TextData::FormatText(Guild(66), nick));
        ui::SetText(m_JinOpenUserNick, opener ? nick : std::string());
        // The opener's own hero is used only if there is one with a table id other than 0.
        // Otherwise a stand-by hero with table id 1, level 1, transcend 0, upgrade 1 and evolution
        // 1 fills the icon.
        const UnitData* shown = opener ? opener->guildUnitData().unitData().get() : nullptr;
        if (shown && shown->unitTableID() != 0) makeOpenerIcon(opener->guildUnitData().unitData());
        else makeOpenerIcon(Hero(1, 1, 0, 1, 1));
        return;
    }
    ui::Show(m_JinObj, false);
    ui::Show(m_JinOpenBtn, true);
    ui::SetText(m_UpgradeTitle, Guild(40));
    // The price belongs to the Jin stage paired with this one, not to the normal stage's own row.
    // It reads 0 if that stage has no row.
    const StageTableData* jin = Stage(guildraid::JinStageOf(stage));
    ui::SetText(m_JinOpenPrice, std::to_string(jin ? jin->needPoint() : 0));
}

// The icon object is made once and refilled afterwards. The hero must not be null, since it is
// dereferenced below; set_Boss passes either a tested one or a new one.
void BossRaidUpgradeWindow::makeOpenerIcon(std::shared_ptr<UnitData> hero) {
    Unit_IconObj* icon = m_UnitIcon.get();
    if (icon) {
        icon->Release();
    } else {
        icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
        m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
    }
    if (!icon) return;
    // Replaced only after the icon's Release, so the previous hero lives until the icon has let go
    // of it. The member also keeps the new hero alive beyond this call, as the icon receives it by
    // reference.
    m_OpenerHero = std::move(hero);
    icon->set_UnitData(*m_OpenerHero);
    icon->hide_Level(true);
}

void BossRaidUpgradeWindow::Release() {
    // m_UnitIcon itself is kept, so a later set_Boss fills the same icon again.
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ entrant panel

void BossRaidEnterInfoWindow::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_TitleText = ui::Part<tk::TextMesh>(r, "m_TitleText");
    m_Progress = ui::Part<tk::ProgressBar>(r, "m_Progress");
    m_ProgressFill = ui::Part(r, "m_Progress/Fill");
    m_EnterCountText = ui::Part<tk::TextMesh>(r, "m_EnterCountText");
    for (size_t i = 0; i < 2; ++i) {
        // The digits 0 and 1 match the names that BuildBossRaidEnterInfoWindow gives its two
        // lines.
        const std::string n = std::to_string(i);
        m_CheckIcon[i] = ui::Part(r, "m_CheckIcon" + n);
        m_EnterInfoText[i] = ui::Part<tk::TextMesh>(r, "m_EnterInfoText" + n);
        m_RewardPerText[i] = ui::Part<tk::TextMesh>(r, "m_EnterInfoText" + n + "/m_RewardPerText");
    }
}

void BossRaidEnterInfoWindow::init(int32_t entrants) {
    bindParts();
    ui::SetText(m_TitleText, Guild(11));
    ui::SetText(m_RewardPerText[0], StringFormat("{0}%", DefineClass::GUILDRAID_10BONUS));
    ui::SetText(m_RewardPerText[1], StringFormat("{0}%", DefineClass::GUILDRAID_15BONUS));
    for (size_t i = 0; i < 2; ++i) {
        tk::TextMesh* label = m_EnterInfoText[i].get();
        // The text has to be set before the width is measured below, because the bounds are those
        // of the text now in the label.
        ui::SetText(label, TextData::FormatText(Guild(70), guildraid::RewardCount[i]));
        tk::TextMesh* percent = m_RewardPerText[i].get();
        if (!label || !percent) continue;
        // The label's drawn width in its own space (its children are placed in it).
        const float scale = label->transform().lossyScale().x;
        // Dividing by the world scale turns the drawn width into local units: 90 at scale 0.5 is
        // 180, so the percentage goes to x 190, ten units after the text. A scale of 0 would
        // divide by zero, so the width then counts as 0.
        const float width = scale != 0.f ? label->bounds().size.x / scale : 0.f;
        const eng::Vector3 at = percent->transform().localPosition();
        percent->transform().setLocalPosition({width + 10.f, at.y, at.z});
    }
    set_EnterCount(entrants);
}

void BossRaidEnterInfoWindow::set_EnterCount(int32_t entrants) {
    bindParts();
    ui::Show(m_ProgressFill, entrants != 0);
    ui::SetText(m_EnterCountText, TextData::FormatText(Guild(91), entrants, DefineClass::MAX_GUILD_USERNUM));
    // Converting to float first avoids an integer division that would give 0 below a full guild:
    // 15 of 30 gives 0.5. The divisor is at least 1, and the clamp holds a count above the maximum
    // at a full bar.
    if (tk::ProgressBar* bar = m_Progress.get())
        bar->setValue(std::clamp(float(entrants) / float(std::max(DefineClass::MAX_GUILD_USERNUM, 1)), 0.f, 1.f));
    // Reaching a threshold exactly is enough. Each line is judged on its own, so a count past both
    // checks both.
    for (size_t i = 0; i < 2; ++i) ui::Show(m_CheckIcon[i], entrants >= guildraid::RewardCount[i]);
}

// ================================================================ boss row

void BossRaidSelectListItemRH::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_bossIcon = ui::Part<tk::Sprite>(r, "m_bossIcon");
    m_BossName = ui::Part<tk::TextMesh>(r, "m_BossName");
    m_MaxRewardText = ui::Part<tk::TextMesh>(r, "m_MaxRewardText");
    m_MaxRewardTextNum = ui::Part<tk::TextMesh>(r, "m_MaxRewardTextNum");
    m_NeedBattlePointTitle = ui::Part<tk::TextMesh>(r, "m_NeedBattlePointTitle");
    m_NeedBattlePointNum = ui::Part<tk::TextMesh>(r, "m_NeedBattlePointNum");
    m_cmdBtn = ui::Part<tk::TouchItem>(r, "m_cmdBtn");
    m_BtnBack = ui::Part<tk::Sprite>(r, "m_cmdBtn/m_BtnBack");
    m_BtnTextSp = ui::Part<tk::Sprite>(r, "m_cmdBtn/m_BtnTextSp");
    ui::Bind(m_cmdBtn, this, &BossRaidSelectListItemRH::Click);
}

void BossRaidSelectListItemRH::init(Delegate_Object del) {
    bindParts();
    m_Del = std::move(del);
}

int32_t BossRaidSelectListItemRH::stageIndex() const { return m_RaidTable ? m_RaidTable->StgIDX : 0; }

void BossRaidSelectListItemRH::Click() {
    if (m_Del) m_Del(this);
}

// Fills the row, then ends in reset_Btn, which may call back here with the other stage of the same
// world. That second call draws everything again for the new row.
void BossRaidSelectListItemRH::set_Boss(std::shared_ptr<GuildRaidData> record, const GuildRaidTableData* row) {
    bindParts();
    m_RaidData = std::move(record);
    m_RaidTable = row;
    ui::Show(m_bossIcon, false);
    const int32_t sprite = RaidBossSpriteId(row);
    AssetManager& assets = AssetManager::instance();
    // Set before the load, because the callback reads it from the row. The number also picks the
    // collection: 121 still comes from Unit_1, 122 already from Unit_2.
    m_nSpriteID = sprite;
    // Asked on every call, the held name given back first so that the row holds one reference.
    const MoneyType collection = sprite > 121 ? MoneyType::Unit_2 : MoneyType::Unit_1;
    if (!m_sAssetName.empty()) assets.ReleaseAsset(m_sAssetName);
    // The callback uses the name it is handed, since m_sAssetName receives its value only once
    // LoadSpriteCollection has returned.
    m_sAssetName = assets.LoadSpriteCollection(collection, ui::Reply(this, [](BossRaidSelectListItemRH& s, const std::string& name) {
        ui::Show(s.m_bossIcon, true);
        AssetManager::instance().setAssetSprite(name, s.m_bossIcon.get(), std::to_string(s.m_nSpriteID));
    }));
    const int32_t stage = stageIndex();
    ui::SetText(m_BossName, StageName(stage));
    ui::SetText(m_MaxRewardText, Guild(87));
    ui::SetText(m_MaxRewardTextNum, std::to_string(row ? row->get_MaxRewardBlackCoin() : 0));
    ui::SetText(m_NeedBattlePointTitle, StringFormat("{0}:", Guild(13)));
    // A Jin stage shows the battle point of its normal stage. Its own figure stays only when the
    // normal stage has no row.
    int32_t need = row ? row->ClrBattlePoint : 0;
    if (guildraid::IsJinStage(stage))
        if (const GuildRaidTableData* normal = TableDataManager::instance().get_GuildRaidTableData(guildraid::NormalStageOf(stage)))
            need = normal->ClrBattlePoint;
    ui::SetText(m_NeedBattlePointNum, std::to_string(need));
    reset_Btn();
}

// Brings the row in line with the raid's current target, then sets the button. If the target is
// the Jin stage of this row's world while the row shows the normal one, m_bJin goes from false to
// true, set_Boss loads the Jin row, and the nested reset_Btn finds both equal and sets the button
// to Select.
void BossRaidSelectListItemRH::reset_Btn() {
    if (!m_RaidData || !m_RaidTable) return;
    const StageData target(m_RaidData->SetStgIdx);
    const StageData mine(m_RaidTable->StgIDX);
    const TableDataManager& tables = TableDataManager::instance();
    auto switchTo = [&](bool jin) {
        // Has to change before set_Boss runs, because set_Boss calls reset_Btn again. With the old
        // value still in place the two would call each other without end.
        m_bJin = jin;
        const int32_t other = jin ? guildraid::JinStageOf(mine.stageIndex()) : guildraid::NormalStageOf(mine.stageIndex());
        if (const GuildRaidTableData* row = tables.get_GuildRaidTableData(other)) {
            // set_Boss takes the record by value, so handing it this row's own member is fine: the
            // copy is made before the member is overwritten.
            set_Boss(m_RaidData, row);
        } else {
            platform::Log::Warning("BossRaidSelectListItemRH: stage " + std::to_string(other) + " has no guild raid row");
        }
    };
    if (target.worldNum() == mine.worldNum()) {
        const bool jin = target.dungeonType() == DungeonType::JinRaidBoss;
        // Returns at once, since the nested set_Boss has already dealt with the button, and the
        // local StageData still describes the former row.
        if (jin != m_bJin) return switchTo(jin);
    } else if (m_bJin) {
        // The target has moved to another world, so a row left on its Jin stage goes back to the
        // normal one.
        return switchTo(false);
    }
    const int32_t stage = m_RaidTable->StgIDX;
    // Needs myGuildData to be present by the time a row is filled.
    const int32_t guildPoint = GuildManager::instance().myGuildData->totalBattlePoint;
    tk::TouchItem* button = m_cmdBtn.get();
    // The current target is tested before the points, so it stays Select even when the guild's
    // total is below the row's requirement. Past that, a total equal to the requirement is enough
    // for Change.
    if (m_RaidData->SetStgIdx == stage) {
        m_BtnState = BossRaidBtnState::Select;
        ui::SetSprite(m_BtnTextSp, StringFormat("ButtonText_{0}", 155));
        ui::SetSprite(m_BtnBack, "CommonButton_eOn");
    } else if (guildPoint >= m_RaidTable->ClrBattlePoint) {
        m_BtnState = BossRaidBtnState::Change;
        ui::SetSprite(m_BtnTextSp, StringFormat("ButtonText_{0}", 154));
        ui::SetSprite(m_BtnBack, "CommonButton_eOff");
    } else {
        m_BtnState = BossRaidBtnState::NeedBattlePoint;
        ui::SetSprite(m_BtnTextSp, StringFormat("ButtonText_{0}", 156));
        ui::SetSprite(m_BtnBack, "CommonButton_Disable");
    }
    // Only Change leaves the button usable; the boss already chosen and one beyond the guild's
    // points both disable it.
    if (button) button->setEnabled(m_BtnState == BossRaidBtnState::Change);
}

void BossRaidSelectListItemRH::Release() {
    if (!m_sAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sAssetName);
    // The sprite number needs no reset here, unlike in the boss panel, because set_Boss asks for
    // the collection on every call.
    m_sAssetName.clear();
}

void BossRaidSelectListItemRH::OnDestroy() { Release(); }

// ================================================================ damage row

void BossRaidDmgListItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_NickName = ui::Part<tk::TextMesh>(r, "m_NickName");
    m_DmgInfo = ui::Part<tk::TextMesh>(r, "m_DmgInfo");
    m_PerInfo = ui::Part<tk::TextMesh>(r, "m_PerInfo");
    m_UserLevel = ui::Part<tk::TextMesh>(r, "m_UserLevel");
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_RankIcon = ui::Part<tk::Sprite>(r, "m_RankIcon");
    m_RankNumText = ui::Part<tk::TextMesh>(r, "m_RankNumText");
}

// Can be called again to refresh the figures. A user id not found in the guild leaves name and
// level blank, while damage, share and rank are still drawn.
void BossRaidDmgListItem::set_ListItem(int32_t rank, int32_t damage, int64_t userId) {
    bindParts();
    GuildManager& guild = GuildManager::instance();
    const GuildUserData* member = guild.myGuildData->get_GuildUserData(userId);
    ui::SetText(m_NickName, member ? member->userNick() : std::string());
    ui::SetText(m_UserLevel, member ? std::to_string(member->m_nUserLv) : std::string());
    ui::SetText(m_DmgInfo, TextData::FormatText(Guild(44), damage));
    const int32_t total = guild.guildRaidData ? guild.guildRaidData->TotalDmg : 0;
    // The share is a percentage of all damage: 250 of 2000 is 12.5. With no raid data or no damage
    // yet the total is 0, and the share is set to 0 instead of dividing.
    const float share = total == 0 ? 0.f : float(damage) / float(total) * 100.f;
    ui::SetText(m_PerInfo, TextData::FormatText(Guild(51), StringFormat("{0:F1}", share)));
    // A medal needs damage as well as a place in the first three. A member with none shows "-" in
    // place of a number, even when ranked first.
    if (damage > 0 && rank >= 1 && rank <= 3) {
        ui::Show(m_RankIcon, true);
        ui::SetSprite(m_RankIcon, Medal(rank));
        ui::Show(m_RankNumText, false);
    } else {
        ui::Show(m_RankIcon, false);
        ui::Show(m_RankNumText, true);
        ui::SetText(m_RankNumText, damage > 0 ? std::to_string(rank) : std::string("-"));
    }
    // The conditional yields a temporary shared_ptr, whose life the const reference extends to the
    // end of the function.
    const std::shared_ptr<UnitData>& hero = member ? member->guildUnitData().unitData() : nullptr;
    // Once the icon exists, later calls stop here and change only the texts, so a row has to stay
    // with the same member.
    if (!hero || hero->unitTableID() == 0 || m_UnitIcon.get()) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
    m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
    if (!icon) return;
    // Held by the row so that the hero outlives this call, as the icon is given a reference to it.
    m_Hero = hero;
    icon->set_UnitData(*m_Hero);
    // Switches off the icon's own touch object, so the picture serves for display only.
    if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
    icon->hide_Level(true);
    icon->hide_Effect();
}

void BossRaidDmgListItem::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* Text(eng::Object* parent, const char* name, eng::Vector3 at, float size = 0.9f) {
    eng::Object* o = Layouts::Label(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

eng::Object* Centred(eng::Object* parent, const char* name, eng::Vector3 at, float size = 0.9f) {
    eng::Object* o = Layouts::Caption(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

// One boss of the target list: icon, name, maximum reward, the battle point asked for, button.
eng::Object* BuildBossRow() {
    eng::Object* root = eng::Object::Create("BossRaidSelectListItemRH");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 440, 120);
    Layouts::SpriteNode(root, "m_bossIcon", "640", {-170.f, 0.f, -1.f}, 90, 90);
    Text(root, "m_BossName", {-110.f, 35.f, -1.f});
    Text(root, "m_MaxRewardText", {-110.f, 2.f, -1.f}, 0.8f);
    Text(root, "m_MaxRewardTextNum", {20.f, 2.f, -1.f}, 0.8f);
    Text(root, "m_NeedBattlePointTitle", {-110.f, -30.f, -1.f}, 0.8f);
    Text(root, "m_NeedBattlePointNum", {20.f, -30.f, -1.f}, 0.8f);
    // The button starts with the look of the Change state, eOff and text 154. reset_Btn swaps both
    // sprites once the row has its data.
    eng::Object* button = Layouts::Button(root, "m_cmdBtn", {150.f, 0.f, -1.f}, 110.f, 60.f);
    Layouts::SpriteNode(button, "m_BtnBack", "CommonButton_eOff", {0.f, 0.f, 0.f}, 110, 60);
    Layouts::SpriteNode(button, "m_BtnTextSp", "ButtonText_154", {0.f, 0.f, -1.f}, 90, 30);
    // Added last, so the children already exist whenever the component looks them up.
    root->AddComponent<BossRaidSelectListItemRH>();
    return root;
}

// One member of the damage ranking: rank, hero, name and level, damage and share.
eng::Object* BuildDamageRow() {
    eng::Object* root = eng::Object::Create("BossRaidDmgListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 440, 112);
    // The medal and the rank number occupy the same place; set_ListItem shows one and hides the
    // other.
    Layouts::SpriteNode(root, "m_RankIcon", "CommonIcon_43", {-185.f, 0.f, -1.f}, 50, 50);
    Centred(root, "m_RankNumText", {-185.f, 0.f, -1.f});
    Layouts::Node(root, "m_UnitIconTr", {-110.f, 0.f, -1.f})->transform().setLocalScale({0.75f, 0.75f, 1.f});
    Text(root, "m_UserLevel", {-50.f, 30.f, -1.f}, 0.8f);
    Text(root, "m_NickName", {0.f, 30.f, -1.f});
    Text(root, "m_DmgInfo", {-50.f, -10.f, -1.f}, 0.8f);
    Text(root, "m_PerInfo", {120.f, -10.f, -1.f}, 0.8f);
    root->AddComponent<BossRaidDmgListItem>();
    return root;
}

}  // namespace

// Makes the gauge for both the boss's progress and the number of entrants. Background, fill and
// fullWidth all take the same width, so a value of 1 covers the whole background. Callers find the
// foreground under the name "Fill", so renaming it breaks their paths.
eng::Object* RaidBar(eng::Object* parent, const std::string& name, eng::Vector3 at, int width) {
    eng::Object* bar = Layouts::SpriteNode(parent, name, "Common_GaugeBack", at, width, 22);
    tk::Sprite* fill = Layouts::SpriteNode(bar, "Fill", "Common_GaugeFill", {0.f, 0.f, -0.5f}, width, 22)->GetComponent<tk::Sprite>();
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    progress->fullWidth = width;
    progress->setForeground(fill);
    return bar;
}

// Builds only the nodes; unlike the row builders it adds no component to the root, so that is left
// to the caller.
eng::Object* BuildSelectBossInfoWindow(eng::Object* parent, eng::Vector3 at) {
    eng::Object* root = Layouts::Node(parent, "m_SelectBossInfoWindow", at);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -5.f, 1.f}, 420, 210);
    Layouts::SpriteNode(root, "m_bossIcon", "640", {-140.f, 40.f, -1.f}, 110, 110);
    Text(root, "m_BossName", {-70.f, 85.f, -1.f});
    // The Jin and clear marks start hidden and stay so until reset_BossData decides on them.
    Layouts::SpriteNode(root, "m_JinObj", "GuildRaid_Jin", {170.f, 85.f, -1.f}, 50, 30)->SetActive(false);
    Layouts::SpriteNode(root, "m_ClearObj", "GuildRaid_Clear", {-140.f, 40.f, -2.f}, 100, 40)->SetActive(false);
    WrappingLabel(root, "m_RaidInfoText", {-70.f, 45.f, -1.f}, 250);
    eng::Object* reward = Layouts::Node(root, "m_MaxRewardObj", {0.f, -60.f, -1.f});
    Layouts::SpriteNode(reward, "Icon", "CommonIcon_6", {-60.f, 0.f, 0.f}, 32, 32);
    Text(reward, "m_MaxReward", {-35.f, 0.f, 0.f});
    eng::Object* play = Layouts::Node(root, "m_PlayObj", {0.f, -60.f, -1.f});
    RaidBar(play, "m_bossProgressBar", {0.f, 0.f, 0.f}, 274);
    Layouts::SpriteNode(play, "m_bossProgressKeyTrans", "GuildRaid_Key", {-130.f, 0.f, -2.f}, 24, 24);
    Layouts::SpriteNode(play, "m_CloseBoxObj", "GuildRaid_BoxClose", {170.f, 0.f, -1.f}, 40, 40);
    Layouts::SpriteNode(play, "m_OpenBoxObj", "GuildRaid_BoxOpen", {170.f, 0.f, -1.f}, 40, 40)->SetActive(false);
    Centred(play, "m_progressText", {0.f, -30.f, -1.f}, 0.8f);
    Layouts::Node(root, "m_EffectTr", {0.f, 0.f, -5.f});
    return root;
}

eng::Object* BuildBossRaidUpgradeWindow(eng::Object* parent, eng::Vector3 at) {
    eng::Object* root = Layouts::Node(parent, "m_BossRaidUpgradeWindow", at);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 420, 150);
    Text(root, "m_UpgradeTitle", {-190.f, 50.f, -1.f});
    eng::Object* price = Layouts::Button(root, "m_JinOpenBtn", {0.f, -20.f, -1.f}, 200.f, 60.f, "CommonButton_eOff");
    Layouts::SpriteNode(price, "Icon", "CommonIcon_2", {-50.f, 0.f, -1.f}, 30, 30);
    Text(price, "m_JinOpenPrice", {-25.f, 0.f, -1.f});
    // Shares its place with the open button, and therefore starts hidden; set_Boss switches
    // between the two.
    eng::Object* jin = Layouts::Node(root, "m_JinObj", {0.f, -20.f, -1.f});
    Layouts::Node(jin, "m_UnitIconTr", {-120.f, 0.f, 0.f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Text(jin, "m_JinOpenUserNick", {-60.f, 0.f, 0.f});
    jin->SetActive(false);
    return root;
}

eng::Object* BuildBossRaidEnterInfoWindow(eng::Object* parent, eng::Vector3 at) {
    eng::Object* root = Layouts::Node(parent, "m_BossRaidEnterInfoWindow", at);
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 420, 150);
    Text(root, "m_TitleText", {-190.f, 50.f, -1.f});
    RaidBar(root, "m_Progress", {-20.f, 15.f, -1.f}, 300);
    Centred(root, "m_EnterCountText", {-20.f, 15.f, -2.f}, 0.8f);
    for (int i = 0; i < 2; ++i) {
        // The two bonus lines lie 35 apart: y is -20 for the first and -55 for the second.
        const float y = -20.f - 35.f * float(i);
        Layouts::SpriteNode(root, "m_CheckIcon" + std::to_string(i), "Common_Check", {-175.f, y, -1.f}, 26, 26)->SetActive(false);
        eng::Object* label = Text(root, ("m_EnterInfoText" + std::to_string(i)).c_str(), {-150.f, y, -1.f}, 0.8f);
        // A child of the label, so its position counts in the label's space. The x of 120 is only
        // a starting value, which init replaces with the measured text width plus 10.
        Text(label, "m_RewardPerText", {120.f, 0.f, 0.f}, 1.f);
    }
    return root;
}

// Only the two list rows are registered by path. The three panels are built by calling their
// functions with a parent and a position.
void RegisterGuildRaidPanelLayouts() {
    Layouts::Register(BossRaidSelectListItemRH::kLayout, &BuildBossRow);
    Layouts::Register(BossRaidDmgListItem::kLayout, &BuildDamageRow);
}

namespace {
// The value is not read here; the constant exists so that its initialiser runs at static
// initialisation and hands over the registration function.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildRaidPanels", &RegisterGuildRaidPanelLayouts);
}  // namespace
