/*
 * Shows the stored state of the world boss and leads on to the daily reward and the party screen.
 * The figures come from ServerWorldBossManager, so a reply is written there first and the parts
 * are redrawn from it afterwards. BringIn looks up the parts and fills them once; Load_UI asks the
 * server again and ReceiveEnter then redraws the whole screen. Only the countdown is redrawn each
 * frame. The boss icon arrives by callback from a collection that the screen holds and has to
 * release.
 */
#include "modes/world_boss/screens/UI_WorldBoss.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "modes/arena/RankingData.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

ServerWorldBossManager& Boss() { return ServerWorldBossManager::instance(); }

}  // namespace

struct UI_WorldBoss::EventBadges {
    EventManager::EventBadgeMap map;
};

UI_WorldBoss::UI_WorldBoss() : dic_evtIconObj(std::make_unique<EventBadges>()) {}
// Has to stay in this file: unique_ptr can delete EventBadges only where the struct is complete.
UI_WorldBoss::~UI_WorldBoss() = default;

// Looks up each part by the node name BuildWorldBoss gave it, nested ones by path, so a node
// renamed there must be renamed here too. It has to run before SetInfo writes to the parts.
void UI_WorldBoss::Bind() {
    eng::Object* root = object();
    HelpBtn = ui::Part<tk::TouchItem>(root, "HelpBtn");
    RewardInfoBtn = ui::Part<tk::TouchItem>(root, "RewardInfoBtn");
    TopTenBtn = ui::Part<tk::TouchItem>(root, "TopTenBtn");
    PlayBtn = ui::Part<tk::TouchItem>(root, "PlayBtn");
    TodayRewardBtn = ui::Part<tk::TouchItem>(root, "TodayRewardBtn");
    TodayRewardBtnOn = ui::Part(root, "TodayRewardBtn/TodayRewardBtnOn");
    TodayRewardBtnReward = ui::Part(root, "TodayRewardBtn/TodayRewardBtnReward");
    TxtBossName = ui::Part<tk::TextMesh>(root, "TxtBossName");
    BossHpProgress = ui::Part<tk::ProgressBar>(root, "BossHpProgress");
    TxtBossHp = ui::Part<tk::TextMesh>(root, "TxtBossHp");
    TxtRemainTime = ui::Part<tk::TextMesh>(root, "TxtRemainTime");
    IconBoss = ui::Part<tk::Sprite>(root, "IconBoss");
    TxtReward = ui::Part<tk::TextMesh>(root, "TxtReward");
    TxtMyRecordTitle = ui::Part<tk::TextMesh>(root, "TxtMyRecordTitle");
    TxtTotalDeal = ui::Part<tk::TextMesh>(root, "TxtTotalDeal");
    TxtcurrentRank = ui::Part<tk::TextMesh>(root, "TxtcurrentRank");
    TxtTodayRewardTitle = ui::Part<tk::TextMesh>(root, "TxtTodayRewardTitle");
    TodayRewardProgress = ui::Part<tk::ProgressBar>(root, "TodayRewardProgress");
    TxtTodayDeal = ui::Part<tk::TextMesh>(root, "TxtTodayDeal");
    TxtContent = ui::Part<tk::TextMesh>(root, "TxtContent");
    ui::Bind(HelpBtn, this, &UI_WorldBoss::TouchHelpBtn);
    ui::Bind(RewardInfoBtn, this, &UI_WorldBoss::TouchRewardInfoBtn);
    ui::Bind(TopTenBtn, this, &UI_WorldBoss::TouchTopTenBtn);
    ui::Bind(PlayBtn, this, &UI_WorldBoss::TouchPlayBtn);
    ui::Bind(TodayRewardBtn, this, &UI_WorldBoss::TouchTodayRewardBtn);
}

void UI_WorldBoss::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    if (!m_bInit) {
        m_bInit = true;
        Bind();
        SetInfo();
    }
    EventManager::instance().set_SysOpEventDicIcon(Con_Nomal_Idx::WRD_REWARD, dic_evtIconObj->map, object(),
                                                   {336.f, -40.f, -5.f}, eng::Vector3::one());
}

void UI_WorldBoss::SetInfo() {
    SetBossInfo();
    SetRemainTime();
    SetRewardBuff();
    SetMyRecord();
    SetTodayReward();
}

// For example 750 of 1000 gives 0.75, and 1200 of 1000 gives 1. Only the upper end is held; a
// negative value passes through. Doubles keep the division from truncating as integers would.
float UI_WorldBoss::Share(double value, double max, const char* what) {
    if (max <= 0.0) {
        platform::Log::Warning(std::string("UI_WorldBoss: ") + what + " is 0; the bar is left empty");
        return 0.f;
    }
    const double share = value / max;
    return share > 1.0 ? 1.f : float(share);
}

// The bar fills up as the boss is worn down, because the share is damage dealt and not hit points
// left: 300 of 1000 puts it at 0.3. A missing stage row gives an empty name.
void UI_WorldBoss::SetBossInfo() {
    const ServerWorldBossManager& w = Boss();
    const TableDataManager& tables = TableDataManager::instance();
    const StageTableData* stage = tables.get_StageTableData(w.StageIndex());
    ui::SetText(TxtBossName, stage ? stage->stageName() : std::string());
    ui::SetText(TxtBossHp, TextData::FormatText("{0}/{1}", w.BossDamage(), w.WorldBossHp()));
    if (tk::ProgressBar* bar = BossHpProgress.get()) bar->setValue(Share(w.BossDamage(), w.WorldBossHp(), "WorldBossHp"));
    const UnitTableData* row = tables.get_UnitTable(w.MonIndex());
    // Integer division drops the last digit, so an assetID of 10241 gives sprite 1024.
    const int32_t sprite = row ? row->assetID / 10 : 0;
    // SetInfo runs again after each enter reply, and an unchanged id keeps the icon already asked
    // for. The field starts at 0, so a missing unit row on the first pass also ends here and loads
    // nothing.
    if (sprite == bossIconSpriteID) return;
    // Stored before the load is asked for, because BossIconLoaded names the sprite by it.
    bossIconSpriteID = sprite;
    AssetManager& assets = AssetManager::instance();
    // The earlier collection is released before its name is overwritten; afterwards nothing here
    // could name it.
    if (!bossImgName.empty()) assets.ReleaseAsset(bossImgName);
    ui::Show(IconBoss, false);
    ++bossIconLoads;
    bossImgName = assets.LoadBossIconSpriteCollection(ui::Reply(this, &UI_WorldBoss::BossIconLoaded));
}

// Uses the name it is handed and not bossImgName, which is assigned only once the load call has
// returned and would be out of date if the callback ran within that call.
void UI_WorldBoss::BossIconLoaded(const std::string& name) {
    ui::Show(IconBoss, true);
    AssetManager::instance().setAssetSprite(name, IconBoss.get(), std::to_string(bossIconSpriteID));
}

// Works the text out from the clock on each call, so LateUpdate keeps the countdown running
// without a server request. Without a TimeManager the text stays as it was.
void UI_WorldBoss::SetRemainTime() {
    const TimeManager* clock = TimeManager::instance();
    if (!clock) return;
    ui::SetText(TxtRemainTime, TextData::FormatText(TextData::StatInfoText[0], clock->TimeLeftString(Boss().WorldBossNextApperDay()),
                                                    TextData::TimeText.get(4)));
}

void UI_WorldBoss::SetRewardBuff() {
    const ServerWorldBossManager& w = Boss();
    // Formatted in two steps: the buff's own text takes the value, and the result goes into the
    // reward line. The getter has already cut the hundredths, so 1250 from the server appears as
    // 12.
    const std::string buff = TextData::FormatText(TextData::GuildBuffText.get(w.WorldBossBuffType()), w.WorldBossBuffValue());
    ui::SetText(TxtReward, TextData::FormatText(TextData::WorldBossText.get(0), buff));
}

// Gives a percentage with one decimal, rounded up. Rank 7 of 300 is 23.33, then 24, shown as 2.4;
// rank 1 of 3000 is 0.33, then 1, shown as 0.1, so a very good rank does not sink to 0.
float UI_WorldBoss::TopPercent(int32_t rank, int32_t count) {
    if (count < 1) return 0.f;
    const float share = float(rank) / float(count) * 1000.f;
    return std::ceil(share) / 10.f;
}

void UI_WorldBoss::SetMyRecord() {
    const ServerWorldBossManager& w = Boss();
    ui::SetText(TxtMyRecordTitle, TextData::WorldBossText.get(1));
    ui::SetText(TxtTotalDeal, TextData::FormatText(TextData::WorldBossText.get(2), w.UserTotalDamage()));
    ui::SetText(TxtcurrentRank, TextData::FormatText(TextData::WorldBossText.get(3), w.UserRk(), w.RkListCnt(),
                                                     TopPercent(w.UserRk(), w.RkListCnt())));
}

void UI_WorldBoss::SetTodayReward() {
    const ServerWorldBossManager& w = Boss();
    ui::SetText(TxtTodayRewardTitle, TextData::WorldBossText.get(4));
    if (tk::ProgressBar* bar = TodayRewardProgress.get())
        bar->setValue(Share(double(w.UserTodayDamage()), w.WorldBossTodayRewrardDamage(), "WorldbBossTodayRewardDmg"));
    ui::SetText(TxtTodayDeal, TextData::FormatText("{0}/{1}", w.UserTodayDamage(), w.WorldBossTodayRewrardDamage()));
    ui::SetText(TxtContent, TextData::WorldBossText.get(5));
    SetTodayRewardBtn();
}

// Picks one of three states: the received mark once the reward is taken, the lit button when the
// goal is reached, the hint text before that. Both branches set all three parts, so nothing is
// left over from the state before. Reaching the goal exactly counts: 5000 of 5000 opens the claim,
// 4999 does not.
void UI_WorldBoss::SetTodayRewardBtn() {
    const ServerWorldBossManager& w = Boss();
    if (w.RewardWorldBossDamage) {
        ui::Show(TodayRewardBtnReward, true);
        ui::Show(TodayRewardBtnOn, false);
        ui::Show(TxtContent, false);
        return;
    }
    const bool reached = w.UserTodayDamage() >= int64_t(w.WorldBossTodayRewrardDamage());
    ui::Show(TodayRewardBtnOn, reached);
    ui::Show(TxtContent, !reached);
    ui::Show(TodayRewardBtnReward, false);
}

// ---- buttons ----

void UI_WorldBoss::TouchHelpBtn() { UIManager::instance().addUIMenu(UI_InfoType::ServerWorldBossRule); }

void UI_WorldBoss::TouchRewardInfoBtn() { UIManager::instance().addUIMenu(UI_InfoType::WorldBossRankReward); }

void UI_WorldBoss::TouchTopTenBtn() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.Open<UI_Ranking>({RankingTabType::WorldBossRank});
}

void UI_WorldBoss::TouchPlayBtn() {
    GameData::SelRequestData.reset();
    GameData::SelectStage = StageData(Boss().StageIndex());
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ServerWorldBossEnter);
}

// SetTodayRewardBtn changes only what is seen and not whether the button can be touched, so its
// conditions are tested again here before anything is sent.
void UI_WorldBoss::TouchTodayRewardBtn() {
    const ServerWorldBossManager& w = Boss();
    if (w.UserTodayDamage() < int64_t(w.WorldBossTodayRewrardDamage()) || w.RewardWorldBossDamage) return;
    NetManager& net = NetManager::instance();
    // A second tap while the first claim is on its way sends nothing.
    if (net.IsPending(NetRequest::WorldBossTodayReward)) return;
    net.Send_WorldBossTodayReward(ui::Reply(this, &UI_WorldBoss::ReceiveTodayReward));
}

void UI_WorldBoss::ReceiveTodayReward(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
    // The claim went through whatever the grant says: the reward is taken.
    Boss().RewardWorldBossDamage = true;
    SetTodayRewardBtn();
    const JsonValue* grant = JsonDecode::toList(JsonKey::GetUserData, reply);
    int32_t type = 0, id = 0;
    int64_t total = 0;
    // The checks run left to right: the size before the elements are indexed, and the kind must be
    // a defined money type before it is cast below.
    if (!grant || grant->size() != 3 || !JsonDecode::TryToInt((*grant)[0], type) || !IsMoneyTypeDefined(type) ||
        !JsonDecode::TryToInt((*grant)[1], id) || !JsonDecode::TryToLong((*grant)[2], total)) {
        platform::Log::Warning("WorldBossTodayReward: \"GetUserData\" is not [kind, id, total]; nothing is stored");
        return;
    }
    UserMain& account = UserMain::instance();
    const MoneyType money = MoneyType(type);
    // The reply carries the new total and not the amount won, so the gain is the difference: 1500
    // against 1200 held gives 300. It has to be worked out before updateSeverPoint takes the
    // total.
    const int64_t gain = total - account.get_ItemCount(money, id);
    PopUpManager& popups = PopUpManager::instance();
    popups.rewardItemList().clear();
    popups.rewardItemList().emplace_back(money, id, gain, -1);
    popups.addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, "", TextData::ElbaText.get(4)));
    account.updateSeverPoint(money, id, total);
}

// ---- around a battle ----

void UI_WorldBoss::Save_UI() {
    UIBase::Save_UI();
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void UI_WorldBoss::Load_UI() {
    UIBase::Load_UI();
    // The second callback leaves the screen as the back button would, rather than keep the figures
    // from before the battle on show.
    NetManager::instance().Send_WorldBossEnter(ui::Reply(this, &UI_WorldBoss::ReceiveEnter),
                                               [](const JsonValue&) { UIManager::instance().TouchBackUIBtn(); });
}

void UI_WorldBoss::ReceiveEnter(const JsonValue& reply) {
    // Stored first, because SetInfo takes its values from the manager and not from the reply.
    Boss().SetServerWorldBossData(reply);
    SetInfo();
}

void UI_WorldBoss::LateUpdate() {
    if (m_bInit) SetRemainTime();
}

void UI_WorldBoss::OnDestroy() {
    if (!bossImgName.empty()) AssetManager::instance().ReleaseAsset(bossImgName);
    // Clearing the name keeps a repeated call from releasing the same collection twice.
    bossImgName.clear();
    UIBase::OnDestroy();
}

// ---------------------------------------------------------------- layout

namespace {

using tk::Layouts;

eng::Object* Bar(eng::Object* root, const std::string& name, eng::Vector3 pos, int width) {
    eng::Object* bar = Layouts::SpriteNode(root, name, "Common_GaugeBack", pos, width, 24);
    tk::Sprite* fill = Layouts::SpriteNode(bar, "Fill", "Common_GaugeFill", {0.f, 0.f, -0.5f}, width, 24)->GetComponent<tk::Sprite>();
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    progress->fullWidth = width;
    progress->setForeground(fill);
    return bar;
}

// The boss on the left, the player's record and the daily reward on the right, the buttons along
// the bottom; all below the top bar. The screen is drawn a quarter larger than the view, so its
// edges lie at 512 and 320 from the centre, the top bar's lower edge at 240.
eng::Object* BuildWorldBoss() {
    eng::Object* root = eng::Object::Create("UI_WorldBoss");
    Layouts::SpriteNode(root, "Back", "WorldBoss_Back", {0.f, -40.f, 5.f}, 1000, 540);
    Layouts::Caption(root, "TxtBossName", {-250.f, 205.f, -1.f});
    Layouts::SpriteNode(root, "IconBoss", "1024", {-250.f, 95.f, -1.f}, 160, 160);
    Bar(root, "BossHpProgress", {-250.f, -25.f, -1.f}, 380);
    Layouts::Caption(root, "TxtBossHp", {-250.f, -25.f, -2.f});
    Layouts::Caption(root, "TxtRemainTime", {-250.f, -70.f, -1.f});
    Layouts::Caption(root, "TxtReward", {-250.f, -110.f, -1.f});
    Layouts::Caption(root, "TxtMyRecordTitle", {250.f, 205.f, -1.f});
    Layouts::Caption(root, "TxtTotalDeal", {250.f, 170.f, -1.f});
    Layouts::Caption(root, "TxtcurrentRank", {250.f, 135.f, -1.f});
    Layouts::Caption(root, "TxtTodayRewardTitle", {250.f, 80.f, -1.f});
    Bar(root, "TodayRewardProgress", {250.f, 45.f, -1.f}, 380);
    Layouts::Caption(root, "TxtTodayDeal", {250.f, 45.f, -2.f});
    Layouts::Caption(root, "TxtContent", {250.f, 5.f, -1.f});
    // Both pictures are children of the button, and SetTodayRewardBtn shows one of them at most;
    // with neither, the plain off button is seen.
    eng::Object* claim = Layouts::Button(root, "TodayRewardBtn", {250.f, -80.f, -1.f}, 200.f, 70.f, "CommonButton_Off");
    Layouts::SpriteNode(claim, "TodayRewardBtnOn", "CommonButton_On", {0.f, 0.f, -0.5f}, 200, 70);
    Layouts::SpriteNode(claim, "TodayRewardBtnReward", "ButtonText_Received", {0.f, 0.f, -1.f}, 180, 50);
    Layouts::Button(root, "HelpBtn", {-430.f, -255.f, -1.f}, 110.f, 70.f, "ButtonText_Rule");
    Layouts::Button(root, "RewardInfoBtn", {-305.f, -255.f, -1.f}, 110.f, 70.f, "ButtonText_Reward");
    Layouts::Button(root, "TopTenBtn", {-180.f, -255.f, -1.f}, 110.f, 70.f, "ButtonText_Ranking");
    Layouts::Button(root, "PlayBtn", {380.f, -255.f, -1.f}, 220.f, 80.f, "ButtonText_Play");
    root->AddComponent<UI_WorldBoss>();
    return root;
}

}  // namespace

void RegisterWorldBossLayout() { Layouts::Register(UI_WorldBoss::kLayout, &BuildWorldBoss); }

namespace {
// Only the initialiser matters: it hands the register function over while static objects are set
// up.
const bool kLayoutsAdded = AddScreenLayouts("world_boss/UI_WorldBoss", &RegisterWorldBossLayout);
}  // namespace
