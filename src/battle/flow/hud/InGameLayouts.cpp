#include "battle/flow/hud/InGameLayouts.h"

#include <string>

#include "battle/flow/hud/BossInfoPanels.h"
#include "battle/flow/hud/CountUI.h"
#include "battle/flow/hud/GamePausePopControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/flow/hud/TapInfoUI.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"

namespace {

using tk::Layouts;
using K = UI_InfoType;

struct Parts {
    bool skip = false;     // boss-raid intro skip
    bool panels = false;   // the two player panels
    bool enemyBar = false; // the enemy team's hero bar
    bool timeBuff = false; // the time-based attack bonus's icon and banner
    float timeBuffX = 120.f; // the icon's place across: clear of a boss bar under the timer
    bool guild = false;    // the guild battle's reserve queue, enemy icons, kill notice and time
};

// The attack bonus: its icon beside the timer, its banner across the top of the field.
void TimeBuffParts(eng::Object* root, float x) {
    eng::Object* icon = Layouts::SpriteNode(root, "m_TimeBuffIconObj", "Ingame_AtkUp", {x, 244.f, -2.f}, 40, 40);
    Layouts::Label(icon, "m_TimeBuffPerText", {0.f, -26.f, -1.f});
    icon->SetActive(false);
    eng::Object* banner = Layouts::SpriteNode(root, "m_TimeBuffInfoBack", "Ingame_InfoBack", {0.f, 150.f, -3.f}, 420, 56);
    Layouts::Caption(banner, "m_TimeBuffInfoText", {0.f, 0.f, -1.f});
    banner->SetActive(false);
}

// The guild battle's own parts: the round time under the top counters, the reserve queue beside
// the skill buttons, the enemy icons at the upper right, and the kill notice in the middle.
void GuildBattleParts(eng::Object* root) {
    Layouts::Label(root, "m_LeftTimeText", {-20.f, 210.f, -1.f});
    Layouts::Node(root, "m_BackUpUnitTr", {-460.f, -200.f, -2.f});
    Layouts::Node(root, "m_MonUnitTr", {300.f, 150.f, -2.f});
    eng::Object* notice = Layouts::SpriteNode(root, "m_KillInfoObj", "Ingame_KillBack", {0.f, 60.f, -4.f}, 300, 90);
    Layouts::Node(notice, "m_AttackHeroTr", {-90.f, 0.f, -1.f});
    Layouts::Node(notice, "m_DeathMonTr", {90.f, 0.f, -1.f});
    Layouts::Caption(notice, "m_KillCount", {0.f, 0.f, -1.f});
    notice->SetActive(false);
}

// The hero bar: the skill buttons' row from the right, the left portraits' column, the
// description box.
void HeroBar(eng::Object* root, const char* name, eng::Vector3 pos) {
    eng::Object* bar = Layouts::Node(root, name, pos);
    Layouts::Node(bar, "SkillBtns", {200.f, 0.f, 0.f});
    Layouts::Node(bar, "LeftIcons", {-480.f, 512.f, 0.f});
    eng::Object* info = Layouts::Node(bar, "SkillInfo", {0.f, 0.f, -5.f});
    auto* back = info->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(400, 120);
    Layouts::Label(info, "Name", {0.f, 30.f, -0.1f});
    eng::Object* sub = Layouts::Label(info, "Sub", {-180.f, 0.f, -0.1f});
    sub->AddComponent<TextLabel>()->maxWidth = 360;
    auto* heroBar = bar->AddComponent<HeroInfoObjUI>();
    heroBar->unitIconPos = {0.f, 0.f, -1.f};
    heroBar->leftUnitIconPos = {0.f, 0.f, -1.f};
}

// The tap panel at the lower left, clear of the hero bar's skill buttons: the special tap
// skill's button, the gauge bar with its "now/maximum" text, and the attack and heal counts.
void TapPanel(eng::Object* root) {
    eng::Object* panel = Layouts::Node(root, "TapInfoUI", {-390.f, -250.f, -1.f});
    eng::Object* btn = Layouts::Button(panel, "m_UseSpSkillBtn", {-90.f, 0.f, -1.f}, 70.f, 70.f, "Ingame_TapSkillBack");
    Layouts::SpriteNode(btn, "m_spSkilIcon", "TapSkill0", {0.f, 0.f, -0.1f}, 60, 60);
    eng::Object* gauge = Layouts::Node(panel, "m_tapGauge", {50.f, 14.f, -0.5f});
    Layouts::SpriteNode(gauge, "Back", "Ingame_TapGaugeBack", {0.f, 0.f, 0.1f}, 180, 18);
    auto* bar = gauge->AddComponent<tk::ProgressBar>();
    bar->fullWidth = 180;
    bar->setForeground(Layouts::SpriteNode(gauge, "Fill", "Ingame_TapGauge", {}, 180, 18)->GetComponent<tk::Sprite>());
    Layouts::Caption(panel, "m_tapGaugeText", {50.f, 14.f, -1.f});
    Layouts::SpriteNode(panel, "AtkIcon", "Tap_0", {-20.f, -20.f, -0.5f}, 24, 24);
    Layouts::Label(panel, "m_tapAtkCnt", {-4.f, -12.f, -0.5f});
    Layouts::SpriteNode(panel, "HealIcon", "Tap_1", {70.f, -20.f, -0.5f}, 24, 24);
    Layouts::Label(panel, "m_tapHealCnt", {86.f, -12.f, -0.5f});
    panel->AddComponent<TapInfoUI>();
}

// A player panel: the icon at the left, the name over the team's HP bar, the round markers and
// the two waiting-hero slots (shown by the modes that use them) beneath.
void PlayerPanel(eng::Object* root, const char* name, eng::Vector3 pos) {
    eng::Object* panel = Layouts::Node(root, name, pos);
    eng::Object* icon = Layouts::Node(panel, "m_UserIconTrans", {-80.f, 0.f, -0.5f});
    icon->transform().setLocalScale({0.6f, 0.6f, 1.f});
    eng::Object* nick = Layouts::Label(panel, "m_userName", {20.f, 16.f, -0.5f});
    auto* fit = nick->AddComponent<TextReSize>();
    fit->m_nMaxWidth = 140;
    eng::Object* gauge = Layouts::Node(panel, "m_hpGauge", {20.f, -8.f, -0.5f});
    Layouts::SpriteNode(gauge, "Back", "HpGauge_Back", {0.f, 0.f, 0.1f}, 140, 14);
    auto* bar = gauge->AddComponent<tk::ProgressBar>();
    bar->fullWidth = 140;
    bar->setForeground(Layouts::SpriteNode(gauge, "Fill", "HpGauge_0", {}, 140, 14)->GetComponent<tk::Sprite>());
    bar->setValue(1.f);
    for (int i = 0; i < PvPPlayerInfo::kRounds; ++i)
        Layouts::SpriteNode(panel, "m_RankBattle15Result" + std::to_string(i), "", {-10.f + 30.f * float(i), -36.f, -0.5f}, 26, 26)
            ->SetActive(false);
    for (int i = 0; i < PvPPlayerInfo::kWaitSlots; ++i) {
        eng::Object* slot = Layouts::Node(panel, "m_pWaitUnitList" + std::to_string(i), {-10.f + 60.f * float(i), -48.f, -0.5f});
        auto* wait = slot->AddComponent<PvpWaitUnitControl>();
        wait->m_timeText = Layouts::Label(slot, "m_timeText", {0.f, -34.f, -1.f})->GetComponent<tk::TextMesh>();
        slot->SetActive(false);
    }
    panel->AddComponent<PvPPlayerInfo>();
}

// The line between the split screen's halves at the guild battle's opening, across the view (the
// HUD's controller draws a quarter larger than the view).
eng::Object* BuildSplitLine() {
    eng::Object* root = eng::Object::Create("PVP_Line_00");
    Layouts::SpriteNode(root, "Line", "PVP_Line", {0.f, 0.f, -1.f}, 1020, 5);
    return root;
}

eng::Object* BuildRankBattle15CountUI() {
    eng::Object* root = eng::Object::Create("RankBattle15CountUI");
    root->AddComponent<RankBattle15CountUI>();
    return root;
}

// The HUD is drawn a quarter larger than the view, so its edges lie at 512 and 320 from the
// centre: the corner buttons and the side columns sit inside them.
template <class Screen>
eng::Object* BuildHud(const std::string& name, Parts parts) {
    eng::Object* root = eng::Object::Create(name);
    eng::Object* top = Layouts::Node(root, "TopUI", {0.f, 264.f, -1.f});
    Layouts::Label(top, "RoundText", {0.f, 20.f, -1.f}, "1 / 3");
    eng::Object* timer = Layouts::Node(top, "TimeInfo", {0.f, -20.f, 0.f});
    Layouts::Label(timer, "LeftTime", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(top, "GoldIcon", "Ingame_Gold", {-300.f, 0.f, -1.f}, 40, 40);
    Layouts::Label(top, "GoldNum", {-250.f, 0.f, -1.f}, "0");
    Layouts::SpriteNode(top, "BoxIcon", "Ingame_Box", {250.f, 0.f, -1.f}, 40, 40);
    Layouts::Label(top, "ItemNum", {300.f, 0.f, -1.f}, "0");

    Layouts::Button(root, "PauseBtn", {472.f, 264.f, -2.f}, 70.f, 70.f, "Ingame_03");
    eng::Object* autoBtn = Layouts::Node(root, "AutoBtn", {472.f, -120.f, -2.f});
    auto* toggle = autoBtn->AddComponent<tk::Toggle>();
    toggle->width = toggle->height = 70.f;
    toggle->setCheckmark(Layouts::SpriteNode(autoBtn, "Check", "Ingame_Auto_on", {}, 70, 70));
    eng::Object* speed = Layouts::Button(root, "SpeedBtn", {472.f, -184.f, -2.f}, 70.f, 70.f, "Ingame_X1.5_off");
    Layouts::Label(speed, "Num", {0.f, -12.f, -1.f}, "x1");
    eng::Object* camera = Layouts::Button(root, "CameraBtn", {472.f, 200.f, -2.f}, 70.f, 70.f, "Ingame_Camera");
    Layouts::Label(camera, "Num", {0.f, -12.f, -1.f}, "1");
    Layouts::Button(root, "SkillEffectOnBtn", {408.f, 200.f, -2.f}, 70.f, 70.f, "Ingame_47_on");
    Layouts::Button(root, "ChatBtn", {344.f, 200.f, -2.f}, 70.f, 70.f, "Ingame_Chat");
    Layouts::Button(root, "NextBtn", {472.f, -248.f, -2.f}, 70.f, 70.f, "Ingame_Next")->SetActive(false);
    if (parts.skip) Layouts::Button(root, "SkipBtn", {472.f, 136.f, -2.f}, 90.f, 50.f, "Ingame_Skip")->SetActive(false);

    HeroBar(root, "HeroInfoObjUI", {0.f, -320.f, -1.f});
    TapPanel(root);
    if (parts.enemyBar) HeroBar(root, "EnemyInfoObjUI", {0.f, 260.f, -1.f});
    if (parts.panels) {
        // Under the top counters and clear of the right column's buttons: the enemy's on the
        // right, the player's on the left.
        PlayerPanel(root, "PvPPlayerInfo0", {190.f, 212.f, -1.f});
        PlayerPanel(root, "PvPPlayerInfo1", {-190.f, 212.f, -1.f});
    }
    // Beside the column of the heroes' left icons, which stand at x -480 from y 192 down.
    Layouts::Node(root, "GuildBuffMy", {-400.f, 160.f, -1.f});
    Layouts::Node(root, "GuildBuffEnemy", {480.f, 160.f, -1.f});
    Layouts::Node(root, "EnterMon", {-448.f, 224.f, -1.f});
    if (parts.timeBuff) TimeBuffParts(root, parts.timeBuffX);
    if (parts.guild) GuildBattleParts(root);
    // The screen binds its widgets when it is added, so it comes last.
    root->AddComponent<Screen>();
    return root;
}

eng::Object* BuildEnterMonIcon() {
    eng::Object* root = eng::Object::Create("InGameMonUnitIconObj");
    eng::Object* portrait = Layouts::Node(root, "UnitIcon", {});
    Layouts::SpriteNode(portrait, "Icon", "", {}, 30, 30);
    Layouts::SpriteNode(portrait, "Upgrade", "", {0.f, 0.f, -0.1f}, 32, 32);
    portrait->AddComponent<InGameUnitIcon>();
    Layouts::SpriteNode(root, "JobIcon", "", {-10.f, -10.f, -0.2f}, 12, 12)->AddComponent<JobIcon>();
    root->AddComponent<InGameBackupUnitIconObj>();
    return root;
}

eng::Object* BuildUnitIcon() {
    eng::Object* portrait = eng::Object::Create("InGameUnitIcon");
    Layouts::SpriteNode(portrait, "Icon", "", {}, 44, 44);
    Layouts::SpriteNode(portrait, "Upgrade", "", {0.f, 0.f, -0.1f}, 48, 48);
    portrait->AddComponent<InGameUnitIcon>();
    return portrait;
}

eng::Object* BuildGuildBuffIcon() {
    eng::Object* root = eng::Object::Create("InGameGuildBuffIcon");
    Layouts::SpriteNode(root, "Icon", "", {}, 40, 40);
    Layouts::Label(root, "Value", {0.f, -24.f, -1.f});
    root->AddComponent<InGameGuildBuffIcon>();
    return root;
}

eng::Object* BuildCountUI() {
    eng::Object* root = eng::Object::Create("CountUI");
    root->AddComponent<CountUI>();
    return root;
}

// `extra` adds a mode's own parts (its boss panel) to the HUD.
template <class Screen>
void Hud(K kind, Parts parts, void (*extra)(eng::Object*) = nullptr) {
    const std::string& path = UIManager::LayoutPath(kind);
    const std::string name = path.substr(path.rfind('/') + 1);
    Layouts::Register(path, [name, parts, extra] {
        eng::Object* root = BuildHud<Screen>(name, parts);
        if (extra) extra(root);
        return root;
    });
}

}  // namespace

void RegisterInGameUILayouts() {
    Hud<InGameUI>(K::InGameUI, {});
    Hud<InGameUI>(K::InGameBossUI, {.skip = true}, &AddBossInfoUI);
    // Five-unit rank battle, Elba tower and rebirth stage share one layout.
    Hud<InGameUI>(K::InGamePvpUI, {.panels = true});
    Hud<InGameRankBattle15UI>(K::InGameRankBattle15UI, {.panels = true, .enemyBar = true});
    Hud<InGameGuildBattleUI>(K::InGameGuildUI, {.timeBuff = true, .guild = true});
    Hud<InGameUI>(K::InGameRaidUI, {.skip = true}, &AddRaidBossInfoUI);
    Hud<InGameRealRaidUI>(K::InGameRealRaidUI, {}, &AddRealRaidBossInfo);
    Hud<InGameServerWorldBossUI>(K::InGameServerWorldBossUI, {.skip = true, .timeBuff = true, .timeBuffX = 300.f},
                                 &AddServerWorldBossInfoUI);
    Hud<InGameUI>(K::InGameColosseumUI, {.panels = true});
    Hud<InGameUI>(K::InGameChallengeTowerUI, {}, &AddRealRaidBossInfo);
    Hud<InGameUI>(K::InGameThreeBattleUI, {.panels = true});
    Layouts::Register(InGameUI::kEnterMonIconPath, &BuildEnterMonIcon);
    Layouts::Register(InGameGuildBattleUI::kBackupIconPath, &BuildEnterMonIcon);
    Layouts::Register(InGameUI::kGuildBuffIconPath, &BuildGuildBuffIcon);
    Layouts::Register(InGameUnitIcon::kLayoutPath, &BuildUnitIcon);
    Layouts::Register(CountUI::kLayoutPath, &BuildCountUI);
    Layouts::Register(RankBattle15CountUI::kLayoutPath, &BuildRankBattle15CountUI);
    Layouts::Register("Effect/UI/PVP_Line_00", &BuildSplitLine);
    RegisterGamePausePopupLayout();
    RegisterHeroBarLayouts();
}
