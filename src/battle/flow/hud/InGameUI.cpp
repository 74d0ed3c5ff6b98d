/*
 * Runs the battle HUD screen: it binds the layout's widgets by path, sets them up for the screen
 * kind and battle state, and passes battle events on to the hero bar and the player panels. Awake
 * has to come before init_InGameUI, since the set-up works on the refs Bind fills. Update then
 * drives the wave count-up, the timer and the return of the top panel after a boss intro. Layouts
 * differ by mode, so widgets are tested before use and a missing one is passed over. The button
 * handlers write their choice to BattleManager and, for speed and automatic battle, to GameData as
 * well.
 */
#include "battle/flow/hud/InGameUI.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/WaveMonData.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/RankBattle15Data.h"
#include "player/records/RankUserData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/TransAni.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// A missing root, node or component gives an empty ref rather than an error. That lets one Bind
// serve layouts that leave parts out, such as those without a SkipBtn or player panels.
template <class T>
eng::Ref<T> Bound(eng::Object* root, const char* path) {
    eng::Object* o = root ? root->Find(path) : nullptr;
    return eng::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

GameUIControl* Hud() { return UIManager::exists() ? UIManager::instance().GameUiCont() : nullptr; }

// Spherical step of a vector toward another (direction and length interpolated apart).
eng::Vector3 Slerp(const eng::Vector3& a, const eng::Vector3& b, float t) {
    // Length and direction are blended apart, so the vector doesn't shrink on the way round.
    // Halfway from (2,0,0) to (0,4,0) the length is 3 and the direction 45 degrees, about (2.12,
    // 2.12, 0).
    t = std::clamp(t, 0.f, 1.f);
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector of almost no length has no direction to turn from, and dividing by its length would
    // blow up, so this case is blended straight.
    if (la < 1e-6f || lb < 1e-6f) return eng::Vector3::Lerp(a, b, t);
    const eng::Vector3 na = a / la, nb = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float dot = std::clamp(eng::Vector3::Dot(na, nb), -1.f, 1.f);
    const float theta = std::acos(dot) * t;
    eng::Vector3 dir;
    if (theta < 1e-5f) {
        dir = na;
    } else {
        // The part of nb at right angles to na, which spans the plane of the turn. For opposite
        // vectors it vanishes and no plane is defined; the direction then stays at na and only the
        // length changes.
        eng::Vector3 rel = nb - na * dot;
        const float rl = rel.magnitude();
        dir = rl < 1e-6f ? na : na * std::cos(theta) + (rel / rl) * std::sin(theta);
    }
    return dir * (la + (lb - la) * t);
}

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->SetActive(on);
}
template <class T>
void SetActive(const eng::Ref<T>& c, bool on) {
    if (T* t = c.get()) t->object()->SetActive(on);
}

// Entries keep the order and number of the list; an empty ref comes through as a null pointer, so
// users of the result have to allow for null.
std::vector<ComponentController*> Units(const UnitManager::UnitList& list) {
    std::vector<ComponentController*> out;
    out.reserve(list.size());
    for (const auto& u : list) out.push_back(u.get());
    return out;
}

}  // namespace

// ---- screen ----

void InGameUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_SkipBtn = Bound<tk::TouchItem>(root, "SkipBtn");
    m_TopUIObj = root->Find("TopUI");
    m_PauseBtn = Bound<tk::TouchItem>(root, "PauseBtn");
    m_PauseBtnSp = Bound<tk::Sprite>(root, "PauseBtn/Label");
    m_CameraBtn = Bound<tk::TouchItem>(root, "CameraBtn");
    m_CameraNumTextMesh = Bound<tk::TextMesh>(root, "CameraBtn/Num");
    m_SkillEffectOnBtn = Bound<tk::TouchItem>(root, "SkillEffectOnBtn");
    m_SkillEffectOnBtnSp = Bound<tk::Sprite>(root, "SkillEffectOnBtn/Label");
    m_ChatBtn = Bound<tk::TouchItem>(root, "ChatBtn");
    m_GoldNumTextMesh = Bound<tk::TextMesh>(root, "TopUI/GoldNum");
    m_ItemNumTextMesh = Bound<tk::TextMesh>(root, "TopUI/ItemNum");
    m_GoldIconSp = Bound<tk::Sprite>(root, "TopUI/GoldIcon");
    m_BoxIconSp = Bound<tk::Sprite>(root, "TopUI/BoxIcon");
    m_RoundTextMesh = Bound<tk::TextMesh>(root, "TopUI/RoundText");
    m_TimeInfoObj = root->Find("TopUI/TimeInfo");
    m_LeftTimeTextMesh = Bound<tk::TextMesh>(root, "TopUI/TimeInfo/LeftTime");
    m_AutoBtn = Bound<tk::Toggle>(root, "AutoBtn");
    m_SpeedBtn = Bound<tk::TouchItem>(root, "SpeedBtn");
    m_SpeedBtnImg = Bound<tk::Sprite>(root, "SpeedBtn/Label");
    m_SpeedNumText = Bound<tk::TextMesh>(root, "SpeedBtn/Num");
    m_HeroInfoObjUI = Bound<HeroInfoObjUI>(root, "HeroInfoObjUI");
    m_NextBtn = Bound<tk::TouchItem>(root, "NextBtn");
    // Index 0 is the monster team's panel and 1 the hero team's. init_InGameUI, update_Hp and
    // set_RoundResult all count on this order.
    pvpPlayerInfo[0] = Bound<PvPPlayerInfo>(root, "PvPPlayerInfo0");
    pvpPlayerInfo[1] = Bound<PvPPlayerInfo>(root, "PvPPlayerInfo1");
    m_GuildBuffMyTr = root->Find("GuildBuffMy");
    m_GuildBuffEnemyTr = root->Find("GuildBuffEnemy");
    m_EnterMonTr = root->Find("EnterMon");
}

void InGameUI::Awake() {
    Bind();
    if (GameUIControl* hud = Hud()) hud->set_InGameUI(this);
    // A raw pointer, kept to spare the lookup each frame. updateTimer checks the text's ref before
    // it touches this, so the transform isn't used once the text is gone.
    if (tk::TextMesh* t = m_LeftTimeTextMesh.get()) m_LeftTimeTextTrans = &t->object()->transform();
}

void InGameUI::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_TopUI(true);
}

// Lets go of what the hero bar, the panels and the entering monsters' icons hold when the screen
// closes. The icon objects are not destroyed and the list is not emptied here; init_EnterMonIcon
// does that.
void InGameUI::backPopUp() {
    UIBase::backPopUp();
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->remove_HeroIcon();
    for (auto& p : pvpPlayerInfo)
        if (PvPPlayerInfo* info = p.get()) info->Release();
    for (auto& icon : m_EnterMonIconList)
        if (InGameBackupUnitIconObj* i = icon.get()) i->Release();
}

// ---- set-up ----

void InGameUI::reset_RankBattle15() {
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->remove_HeroIcon();
}

// Sets the screen up in numbered steps, and can run again on the same screen: the guild buff icons
// and the touch handlers have their own once-flags, while the other steps are applied anew. The
// order matters in places, such as the wave values being cleared before a daily dungeon starts its
// count-up.
void InGameUI::init_InGameUI() {
    BattleManager& battle = BattleManager::instance();
    UnitManager& units = UnitManager::instance();
    const K kind = uiInfoType();
    const BattleState state = battle.battleState;

    // 1. Hero bar.
    if (state == BattleState::InitGuildBattle) {
        // Both calls are empty in this class, so in this state the base screen draws no unit icons
        // and its hero bar is left alone.
        set_HeroUnitIcon(Units(units.heroUnitList));
        set_MonUnitIcon(Units(units.monUnitList));
    } else if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) {
        const bool input = state != BattleState::InitRankBattle15 && state != BattleState::RankBattle15RoundStart;
        bar->set_HeroIcon(Units(units.heroUnitList), input);
    }

    // 2. Guild buff icons, once per screen.
    if (!m_bMakeGuildBuff) {
        // make_GuildBuffIcon only adds icons and never clears a row, so a second pass would lay a
        // second set over the first.
        m_bMakeGuildBuff = true;
        GuildManager& guild = GuildManager::instance();
        int32_t enemyIdx = 0, enemyLv = 0, myIdx = 0, myLv = 0;
        // On the rebirth screen enemy guild data is ignored even if some is loaded. The enemy's
        // index and level then stay 0, and the lookups below are made with 0.
        if (kind != K::InGameRebirthUI && guild.enemyGuildData) {
            enemyIdx = guild.enemyGuildData->guildIndex;
            enemyLv = guild.enemyGuildData->Level;
        }
        if (guild.myGuildData) {
            myIdx = guild.myGuildData->guildIndex;
            myLv = guild.myGuildData->Level;
        }
        // The Colosseum of Blood leaves out the capture buffs of both sides; the guild level buffs
        // below are still shown.
        if (state != BattleState::InitColosseumOfBloodBattle) {
            // A lookup that finds nothing is passed on as null, which make_GuildBuffIcon takes as
            // no icons. The pointer is read only during the call, so the local result lives long
            // enough.
            const auto mine = guild.get_CaptureGuildBuff(myIdx);
            make_GuildBuffIcon(m_GuildBuffMyTr.get(), mine ? &*mine : nullptr, true, false);
            const auto theirs = guild.get_CaptureGuildBuff(enemyIdx);
            make_GuildBuffIcon(m_GuildBuffEnemyTr.get(), theirs ? &*theirs : nullptr, false, false);
        }
        const auto myLevel = guild.get_GuildLevelBuff(myLv);
        make_GuildBuffIcon(m_GuildBuffMyTr.get(), myLevel ? &*myLevel : nullptr, true, true);
        const auto enemyLevel = guild.get_GuildLevelBuff(enemyLv);
        make_GuildBuffIcon(m_GuildBuffEnemyTr.get(), enemyLevel ? &*enemyLevel : nullptr, false, true);
    }

    // 3. Speed button.
    const bool hideSpeed = kind == K::InGameRealRaidUI || kind == K::InGameThreeBattleUI ||
                           (kind == K::InGameBossUI && battle.isRaidBossBattle()) ||
                           (kind == K::InGameUI && UserMain::instance().get_StageStarNum(66) <= 0);
    // With the button hidden neither its face nor the clock's speed is set here. On the plain
    // stage screen the button appears once get_StageStarNum(66) is above 0, and the
    // automatic-battle toggle below has the same kind of gate with 65.
    if (hideSpeed) {
        set_SpeedBtnActive(false);
    } else {
        set_SpeedBtnActive(true);
        set_SpeedBtn(battle.nSpeedUp);
        change_Speed();
    }

    // 4. Automatic battle and pause.
    if (kind != K::InGameRaidUI && kind != K::InGameRealRaidUI && kind != K::InGameServerWorldBossUI) {
        if (tk::Toggle* autoBtn = m_AutoBtn.get()) {
            // On the first run this comes before addTouchEvent attaches TouchAutoBtn, so the
            // toggle takes over the battle's value rather than the other way round.
            autoBtn->setOn(battle.bAuto);
            const bool hideAuto = (kind == K::InGameUI && UserMain::instance().get_StageStarNum(65) <= 0) ||
                                  kind == K::InGameRankBattle15UI || kind == K::InGameColosseumUI;
            autoBtn->object()->SetActive(!hideAuto);
        }
        SetActive(m_PauseBtn, !Tutorial::instance().CheckGet_CompulsionTuto());
    } else if (kind == K::InGameRaidUI || kind == K::InGameServerWorldBossUI) {
        // The raid and world-boss screens only take over the toggle's value; whether it and the
        // pause button show is left as the layout made it. The InGameRealRaidUI kind gets neither
        // step.
        if (tk::Toggle* autoBtn = m_AutoBtn.get()) autoBtn->setOn(battle.bAuto);
    }

    // 5. Player panels and top panel: the enemy's first, on the monster side.
    UserMain& user = UserMain::instance();
    BattleModes& modes = BattleModes::current();
    PvPPlayerInfo* enemyPanel = pvpPlayerInfo[0].get();
    PvPPlayerInfo* ownPanel = pvpPlayerInfo[1].get();
    // Used where a mode has no record for a side, so the panel is still filled, from a
    // default-built record, and no null is followed.
    static const RankUserData kNoRecord;
    switch (kind) {
        case K::InGameRankBattle15UI: {
            static const RankBattle15_UserData kNoRecord15;
            const RankBattle15_UserData* enemy = modes.rank15Record(true);
            const RankBattle15_UserData* own = modes.rank15Record(false);
            if (enemyPanel) enemyPanel->setPlayer(enemy ? *enemy : kNoRecord15, TeamType::Monster);
            if (ownPanel) ownPanel->setPlayer(own ? *own : kNoRecord15, TeamType::Hero);
            break;
        }
        case K::InGamePvpUI:
        case K::InGameColosseumUI: {
            const RankUserData* enemy = modes.userBattleEnemy();
            const RankUserData* own = modes.userBattleOwnRecord();
            if (enemyPanel) enemyPanel->setPlayer(enemy ? *enemy : kNoRecord, TeamType::Monster);
            if (ownPanel) ownPanel->setPlayer(own ? *own : kNoRecord, TeamType::Hero);
            break;
        }
        case K::InGameElbaUI: {
            // The floor's stored player against the player's own.
            const std::optional<BattleModes::ElbaFloor> floor = modes.elbaFloor();
            // Without a floor the enemy panel is left untouched, unlike the cases above, which
            // fill it from an empty record.
            if (enemyPanel && floor) enemyPanel->setPlayer(floor->nick, TeamType::Monster, floor->repMonIdx, floor->frame);
            if (ownPanel) ownPanel->setPlayer(user.playerNickName(), TeamType::Hero, user.RepMonIdx(), user.FrmIdx());
            break;
        }
        case K::InGameBossUI:
        case K::InGameRaidUI:
        case K::InGameServerWorldBossUI:
            // The intro state: top panel away, skip button out. m_bTopHide tells Update to watch
            // for the fight's state and turn both round again.
            SetActive(m_TopUIObj, false);
            m_bTopHide = true;
            SetActive(m_SkipBtn, true);
            break;
        case K::InGameThreeBattleUI: {
            const RankUserData* enemy = modes.threeLaneEnemyUser();
            const RankUserData own(user.UserID(), 0);
            if (enemyPanel) enemyPanel->setThreeBattlePlayer(enemy ? *enemy : kNoRecord, TeamType::Monster);
            if (ownPanel) ownPanel->setThreeBattlePlayer(own, TeamType::Hero);
            break;
        }
        case K::InGameRebirthUI: {
            const int32_t hero = modes.rebirthUnitIdx();
            const UnitTableData* row = TableDataManager::instance().get_UnitTable(hero);
            // Both panels show the same unit. The enemy's is headed with the unit's name from the
            // table, or with an empty name if there is no row, and the player's with the player's
            // own nickname.
            if (enemyPanel) enemyPanel->set_RebirthUnit(row ? row->name : std::string(), TeamType::Monster, hero);
            if (ownPanel) ownPanel->set_RebirthUnit(user.playerNickName(), TeamType::Hero, hero);
            break;
        }
        default:
            break;
    }

    // 6. Handlers, then no hero selected.
    addTouchEvent();
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->init_SelectHero();

    // 7. Wave count-up.
    m_fPerAniTime = 0.f;
    m_bPerAni = false;
    m_nPerNum = m_nPrePerNum = m_nAniPerNum = 0;
    // No selected stage counts as not a daily dungeon. The flag also keeps remove_RoundMon off the
    // round text, which shows the wave figure in that mode.
    m_bDailyDungeon = GameData::SelectStage && GameData::SelectStage->dungeonType() == DungeonType::Daily;
    if (m_bDailyDungeon) {
        // Writes no text itself: it starts a count-up from 0 to 0, and Update puts the figure on
        // screen. The resets above have to come first, or the count would start from an earlier
        // battle's number.
        set_WavePerText(0);
        if (tk::TextMesh* round = m_RoundTextMesh.get()) round->object()->transform().setLocalScale({0.5f, 0.5f, 1.f});
        SetActive(m_TimeInfoObj, false);
    }

    // 8. Challenge tower without a boss or an escort target: the timer moves aside.
    if (state == BattleState::initChallengeTowerBattle) {
        const BattleModes& tower = BattleModes::current();
        const std::vector<ChallengeTowerWaveData>& waves = tower.towerWaves();
        const bool boss = std::any_of(waves.begin(), waves.end(), [](const ChallengeTowerWaveData& w) {
            return w.ChallengeTowerTeam() == ChallengeTowerTeam::BOSS;
        });
        const ChallengeTowerConceptData* floor = tower.towerFloor();
        const bool escortTarget = floor && floor->Mode() == ChallengeTowerMode::ESCORT &&
                                  std::any_of(waves.begin(), waves.end(),
                                              [](const ChallengeTowerWaveData& w) { return w.IsModeTarget(); });
        // A boss or an escort target keeps the timer at its place. The escort mode alone is not
        // enough: a floor in that mode whose waves hold no mode target still moves the timer.
        if (!boss && !escortTarget)
            if (eng::Object* timer = m_TimeInfoObj.get()) timer->transform().setLocalPosition({-981.f, -38.f, 0.f});
    }

    // 9. Camera number.
    set_CameraNumText();

    // 10. Skill-camera button.
    if (tk::TouchItem* skillCam = m_SkillEffectOnBtn.get()) {
        const bool bossState = state == BattleState::StgBossBattle || state == BattleState::GuildRaid ||
                               state == BattleState::ServerWorldBossBattle || state == BattleState::Battle_CTBoss;
        if (battle.isRaidBossBattle() || bossState) {
            // The chat button moves into the hidden button's column, keeping its own height and
            // depth. With the shared layout it goes from x 344 to 408. The hidden button itself
            // doesn't move, so a second set-up gives the same result.
            const float x = skillCam->object()->transform().localPosition().x;
            skillCam->object()->SetActive(false);
            if (tk::TouchItem* chat = m_ChatBtn.get()) {
                eng::Vector3 p = chat->object()->transform().localPosition();
                p.x = x;
                chat->object()->transform().setLocalPosition(p);
            }
        } else {
            // Stored as "effect off": 0, or no entry at all, leaves the effect on. This is the
            // same key and sense that TouchSkillEffectOnBtn saves.
            battle.set_bSkillCameraEffectOff(platform::Settings::instance().GetInt(TextData::SkillCameraKey, 0) != 0);
            set_SkillCameraEffectOnSp();
        }
    }
}

void InGameUI::addTouchEvent() {
    // The handlers capture this screen and don't depend on the round, so one pass is enough even
    // when init_InGameUI runs again.
    if (m_bInit) return;
    m_bInit = true;
    if (tk::TouchItem* skip = m_SkipBtn.get()) skip->SetClick([this] { SkipBtnUI(); });
    enum class Pause { None, Pause, Surrender };
    // Starts from the full set of pause, next and automatic battle, and the switch takes away what
    // a mode doesn't allow. A widget can therefore be on the layout with no handler: the guild
    // screen's pause button, for one, gets none from here.
    Pause pause = Pause::Pause;
    bool next = true, autoOn = true;
    switch (uiInfoType()) {
        case K::InGamePvpUI:
        case K::InGameRaidUI:
        case K::InGameServerWorldBossUI:
        case K::InGameThreeBattleUI:
            pause = Pause::Surrender;
            next = false;
            break;
        case K::InGameRankBattle15UI:
        case K::InGameColosseumUI:
            pause = Pause::Surrender;
            next = autoOn = false;
            break;
        case K::InGameGuildUI:
            pause = Pause::None;
            next = false;
            break;
        case K::InGameRealRaidUI:
            pause = Pause::None;
            next = autoOn = false;
            break;
        case K::InGameChallengeTowerUI:
            next = autoOn = false;
            break;
        default:
            break;
    }
    if (pause == Pause::Surrender) setPauseBtnToSurrenderBtn();
    else if (pause == Pause::Pause)
        if (tk::TouchItem* p = m_PauseBtn.get()) p->SetClick([this] { PauseBtnUI(); });
    if (next)
        if (tk::TouchItem* n = m_NextBtn.get()) n->SetClick([this] { NextBtnUI(); });
    if (autoOn)
        if (tk::Toggle* a = m_AutoBtn.get()) a->onChange = [this](bool) { TouchAutoBtn(); };
    if (tk::TouchItem* b = m_SpeedBtn.get()) b->SetClick([this] { TouchSpeedBtn(); });
    if (tk::TouchItem* b = m_CameraBtn.get()) b->SetClick([this] { TouchCameraBtn(); });
    if (tk::TouchItem* b = m_ChatBtn.get()) b->SetClick([this] { TouchCahtBtn(); });
    if (tk::TouchItem* b = m_SkillEffectOnBtn.get()) b->SetClick([this] { TouchSkillEffectOnBtn(); });
}

void InGameUI::setPauseBtnToSurrenderBtn() {
    tk::TouchItem* pause = m_PauseBtn.get();
    tk::Sprite* sprite = m_PauseBtnSp.get();
    // Both have to be there, so the button never surrenders while still wearing the pause picture,
    // nor the reverse.
    if (!pause || !sprite) return;
    sprite->setSpriteName("Ingame_04");
    pause->SetClick([this] { TouchSurrenderBtn(); });
}

// ---- per frame ----

void InGameUI::Update() {
    if (m_bPerAni) update_WavePerAni();
    updateTimer();
    // Runs only during a boss intro, from init_InGameUI or reset_CtBossGameUI until the fight
    // starts. Until then the skip button follows the state each frame and is away during the
    // story.
    if (m_bTopHide) {
        BattleManager& battle = BattleManager::instance();
        const BattleState state = battle.battleState;
        SetActive(m_SkipBtn, state != BattleState::Story);
        if (state == BattleState::StgBossBattle || state == BattleState::GuildRaid ||
            state == BattleState::ServerWorldBossBattle || state == BattleState::Battle_CTBoss) {
            SetActive(m_TopUIObj, true);
            m_bTopHide = false;
            // Has to come after the line that shows the button for any state but the story, since
            // a fight state passes that test too.
            SetActive(m_SkipBtn, false);
        }
    }
}

void InGameUI::updateTimer() {
    tk::TextMesh* text = m_LeftTimeTextMesh.get();
    if (!text || !m_LeftTimeTextTrans) return;
    // Whole seconds, cut rather than rounded: 9.8 left reads as 9. The text is rebuilt only when
    // this number changes, not each frame.
    const int32_t s = static_cast<int32_t>(BattleManager::instance().roundPlayTime);
    if (s != m_nUIRoundPlayTime) {
        m_nUIRoundPlayTime = s;
        // The number jumps in size at 30 and on each second from 9 down. At 10 it turns red
        // without the jump, and it stays red until set_RoundStart makes it white again.
        if (s == 30 || s <= 9) m_LeftTimeTextTrans->setLocalScale(DefineClass::gDoubleVector);
        else if (s == 10) text->setColor(eng::Color::red());
        text->setText(TimeManager::get_BattleTimeText(s));
    }
    // Eases the enlarged number back to normal size. A frame of 1/60 s covers about a sixth of the
    // way left, so it shrinks fast at first and then slowly; a frame of 0.1 s or more covers it
    // all, as Slerp holds its step at 1.
    const eng::Vector3 scale = m_LeftTimeTextTrans->localScale();
    if (scale != eng::Vector3::one())
        m_LeftTimeTextTrans->setLocalScale(Slerp(scale, eng::Vector3::one(), eng::Engine::instance().deltaTime() * 10.f));
}

// ---- speed, auto, camera ----

void InGameUI::set_SpeedBtnActive(bool active) { SetActive(m_SpeedBtn, active); }

// Level 1 or below wears the off sprite, higher levels the on sprite. This changes only the
// button's face; the clock is set by change_Speed.
void InGameUI::set_SpeedBtn(int32_t level) {
    if (tk::TextMesh* t = m_SpeedNumText.get()) t->setText(TextData::FormatText(TextData::StatInfoText[6], level));
    if (tk::Sprite* s = m_SpeedBtnImg.get()) s->setSpriteName(level <= 1 ? speedBtnOffName : speedBtnOnName);
}

// Goes by the level in GameData, not the one in BattleManager, so a new level has to be written
// there before this is called.
void InGameUI::change_Speed() {
    if (TimeManager* clock = TimeManager::instance()) clock->set_TimeState(BattleManager::get_TimeState(GameData::nSpeedUp));
}

// Reads the toggle itself instead of the value its change handler is given. A missing toggle
// counts as off, and that too is written to both places.
void InGameUI::TouchAutoBtn() {
    const bool on = m_AutoBtn.get() && m_AutoBtn.get()->isOn();
    BattleManager::instance().bAuto = on;
    GameData::bBattleAuto = on;
}

void InGameUI::TouchSpeedBtn() {
    BattleManager& battle = BattleManager::instance();
    // Goes round 1, 2, 3 and back to 1; a value above 3 also comes back to 1.
    battle.nSpeedUp = battle.nSpeedUp >= 3 ? 1 : battle.nSpeedUp + 1;
    GameData::nSpeedUp = battle.nSpeedUp;
    set_SpeedBtn(battle.nSpeedUp);
    change_Speed();
}

void InGameUI::set_CameraNumText() {
    // The stored number counts from 0, the label from 1: a stored 2 reads as "3".
    if (tk::TextMesh* t = m_CameraNumTextMesh.get()) t->setText(std::to_string(GameData::MapCameraTransNo + 1));
}

void InGameUI::TouchCameraBtn() {
    // Once the battle has its result the tap is dropped. Otherwise the label is written after the
    // camera call, so it shows the number that holds from then on.
    if (BattleManager::instance().isBattleResult()) return;
    CastleManager::instance().CameraAniChange();
    set_CameraNumText();
}

void InGameUI::set_SkillCameraEffectOnSp() {
    if (tk::Sprite* s = m_SkillEffectOnBtnSp.get())
        s->setSpriteName(BattleManager::instance().bSkillCameraEffectOff() ? SkillCameraOffImgName : SkillCameraOnImgName);
}

// Flips the effect, saves it as 1 for off and 0 for on so the next battle's set-up finds it, and
// then redraws the button from the battle's new value. Dropped once the battle has its result.
void InGameUI::TouchSkillEffectOnBtn() {
    BattleManager& battle = BattleManager::instance();
    if (battle.isBattleResult()) return;
    const bool off = !battle.bSkillCameraEffectOff();
    battle.set_bSkillCameraEffectOff(off);
    platform::Settings::instance().SetInt(TextData::SkillCameraKey, off ? 1 : 0);
    set_SkillCameraEffectOnSp();
}

void InGameUI::TouchCahtBtn() {
    if (Tutorial::instance().IsPlay()) return;
    // Set before the menu is added, so the chat screen already finds it when it opens.
    GameData::LinkChatType = 0;
    UIManager::instance().addUIMenu(K::ChattingUI);
}

void InGameUI::PauseBtnUI() { BattleManager::instance().pauseGamePop(); }

void InGameUI::TouchSurrenderBtn() {
    // Tapping the button only asks. The battle is given up in SurrenderPopResult, and only on Yes;
    // any other result lets it go on.
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "Surrender", TextData::StageUIText.get(64),
                                      [this](PopResult r, const PopupParam&) { SurrenderPopResult(r); }));
}

void InGameUI::SurrenderPopResult(PopResult result) {
    if (result == PopResult::Yes) BattleManager::instance().setSurrenderBattle();
}

void InGameUI::SkipBtnUI() { BattleManager::instance().skip_BossRaid(); }

void InGameUI::NextBtnUI() {
    BattleManager::instance().set_BattleState(BattleState::MoveBattle);
    set_ActiveNextBtn(false);
}

void InGameUI::set_ActiveNextBtn(bool on) { SetActive(m_NextBtn, on); }

// ---- rounds, waves, loot ----

void InGameUI::set_RoundStart() {
    // Undoes the red that updateTimer puts on at 10 seconds, which would otherwise carry over into
    // the new round.
    if (tk::TextMesh* t = m_LeftTimeTextMesh.get()) t->setColor(eng::Color::white());
}

void InGameUI::remove_RoundMon(int32_t round) {
    tk::TextMesh* t = m_RoundTextMesh.get();
    // In a daily dungeon this same text carries the wave figure, so the round number must not
    // overwrite it. Elsewhere the total is fixed at 3.
    if (!t || m_bDailyDungeon) return;
    t->setText(TextData::FormatText(TextData::StatInfoText[9], round, "3"));
}

void InGameUI::set_WavePerText(int32_t per) {
    // A new target during a count-up starts from the number on show. Halfway from 20 to 40 the
    // text reads 30, and a new target of 60 then counts from 30, not from 20 or 40.
    m_nPrePerNum = m_bPerAni ? m_nAniPerNum : m_nPerNum;
    m_nPerNum = per;
    m_fPerAniTime = 0.f;
    m_bPerAni = true;
}

void InGameUI::update_WavePerAni() {
    m_fPerAniTime = std::clamp(m_fPerAniTime + eng::Engine::instance().deltaTime(), 0.f, m_fCountingAniTime);
    if (m_fPerAniTime >= m_fCountingAniTime) {
        // The end value is taken as it is, while the steps before are cut to whole numbers:
        // halfway from 0 to 33 shows 16. The flag drops here, yet the final number is still
        // written below.
        m_nAniPerNum = m_nPerNum;
        m_bPerAni = false;
    } else {
        const float f = m_fPerAniTime / m_fCountingAniTime;
        m_nAniPerNum = static_cast<int32_t>(float(m_nPrePerNum) + float(m_nPerNum - m_nPrePerNum) * f);
    }
    _set_WavePerText(m_nAniPerNum);
}

void InGameUI::_set_WavePerText(int32_t per) {
    if (tk::TextMesh* t = m_RoundTextMesh.get()) t->setText(TextData::FormatText(TextData::StatInfoText[3], per));
}

void InGameUI::set_ItemText(MoneyType type, int64_t num) {
    // Any type but gold goes to the box counter, the same split InGameItemManager::get_Item makes.
    tk::TextMesh* t = type == MoneyType::Gold ? m_GoldNumTextMesh.get() : m_ItemNumTextMesh.get();
    if (t) t->setText(std::to_string(num));
}

eng::Vector3 InGameUI::get_ItemIconPos(MoneyType) const {
    // The type plays no part: the answer is the box icon's place even when gold is asked for, and
    // zero if the icon is missing. It lies on the interface plane, so the loot manager converts it
    // before boxes fly there.
    tk::Sprite* box = m_BoxIconSp.get();
    return box ? box->object()->transform().position() : eng::Vector3::zero();
}

void InGameUI::set_IconAni(MoneyType type) {
    const bool gold = type == MoneyType::Gold;
    // Played before the icon is looked up, so the sound is heard even on a layout without the
    // icon.
    SoundManager::instance().playFxSound(gold ? SoundIndex::Menu_buy : SoundIndex::In_count);
    tk::Sprite* icon = gold ? m_GoldIconSp.get() : m_BoxIconSp.get();
    if (!icon) return;
    // Boxes can leave 0.05 s apart while a pulse lasts 0.5 s, so a new one often meets an icon
    // still enlarged. Going back to normal size first keeps the pulses from building on each
    // other.
    icon->object()->transform().setLocalScale(eng::Vector3::one());
    tk::PunchScale::Play(icon->object(), {1.2f, 1.2f, 1.f}, 0.5f);
}

// ---- entering monsters ----

eng::Vector3 InGameUI::get_EnterMonIconPos(int32_t k) const { return {15.f * float(k), m_EnterIconPos.y, float(k)}; }

void InGameUI::set_EnterMonIcon(const WaveMonData& wave) {
    eng::Object* parent = m_EnterMonTr.get();
    if (!parent) return;
    eng::Object* o = tk::Layouts::Instantiate(kEnterMonIconPath);
    if (!o) return;
    o->SetParent(parent, false);
    o->transform().setLocalScale(eng::Vector3::one());
    // The list's size is the new icon's index, so this must come before the icon is added. The
    // third icon has index 2 and lands at x 30, z 2. The height is read from m_EnterIconPos and
    // written back unchanged.
    m_EnterIconPos = get_EnterMonIconPos(int32_t(m_EnterMonIconList.size()));
    o->transform().setLocalPosition(m_EnterIconPos);
    InGameBackupUnitIconObj* icon = o->GetComponent<InGameBackupUnitIconObj>();
    // A fallback for a layout that carries no such component; the one registered for this path
    // already adds it.
    if (!icon) icon = o->AddComponent<InGameBackupUnitIconObj>();
    icon->set_EnterMonUnitIcon(wave.tableID, wave.upgrade);
    m_EnterMonIconList.emplace_back(icon);
}

// Takes away the first icon with that table ID and stops, so of several equal monsters one icon
// goes per call. The rest then close up, and they are also sent to their places when no icon
// matched.
void InGameUI::remove_EnterMonIcon(const WaveMonData& wave) {
    for (size_t i = 0; i < m_EnterMonIconList.size(); ++i) {
        InGameBackupUnitIconObj* icon = m_EnterMonIconList[i].get();
        if (!icon || icon->m_nTableID != wave.tableID) continue;
        icon->Release();
        eng::Object::Destroy(icon->object());
        m_EnterMonIconList.erase(m_EnterMonIconList.begin() + std::ptrdiff_t(i));
        break;
    }
    refresh_EnterIconPos();
}

void InGameUI::refresh_EnterIconPos() {
    for (size_t k = 0; k < m_EnterMonIconList.size(); ++k) {
        InGameBackupUnitIconObj* icon = m_EnterMonIconList[k].get();
        if (!icon) continue;
        // Each icon starts 0.05 s after the one before it, so the row closes up as a wave: index 3
        // waits 0.15 s. An empty entry is passed over but still holds its place in the row.
        TransAni::position(icon->object())
            ->set(get_EnterMonIconPos(int32_t(k)), m_fResetIconPosTime, TransType::linear, float(k) * 0.05f);
    }
}

void InGameUI::init_EnterMonIcon() {
    for (size_t i = m_EnterMonIconList.size(); i-- > 0;) {
        if (InGameBackupUnitIconObj* icon = m_EnterMonIconList[i].get()) {
            icon->Release();
            eng::Object::Destroy(icon->object());
        }
    }
    // With the list empty the next icon starts again at index 0, at the row's left end.
    m_EnterMonIconList.clear();
}

// ---- guild buffs ----

eng::Vector3 InGameUI::get_GuildIconPos(int32_t n, bool mySide, bool levelBuff) const {
    // The player's icons run to the right and the enemy's to the left, 50 apart, with the level
    // buffs in a second row 48 lower. The third capture buff stands at x 100 for the player and
    // -100 for the enemy.
    return {float(n) * (mySide ? 50.f : -50.f), levelBuff ? -48.f : 0.f, 0.f};
}

void InGameUI::make_GuildBuffIcon(eng::Object* row, const OrderedMap<StageEventType, float>* buffs, bool mySide,
                                  bool levelBuff) {
    if (!row || !buffs) return;
    int32_t n = 0;
    for (const auto& [type, value] : *buffs) {
        // Gold and experience buffs get no icon. They are left out before n is counted up, so they
        // leave no gap in the row.
        if (type == StageEventType::StageGold || type == StageEventType::StageExp) continue;
        eng::Object* o = tk::Layouts::Instantiate(kGuildBuffIconPath);
        // Each pass asks for the same layout, so when it can't be made the remaining buffs are
        // given up too.
        if (!o) return;
        o->SetParent(row, false);
        o->transform().setLocalScale(eng::Vector3::one());
        m_GuildBuffIconPos = get_GuildIconPos(n, mySide, levelBuff);
        o->transform().setLocalPosition(m_GuildBuffIconPos);
        InGameGuildBuffIcon* icon = o->GetComponent<InGameGuildBuffIcon>();
        if (!icon) icon = o->AddComponent<InGameGuildBuffIcon>();
        icon->set_BuffIcon(type, value);
        ++n;
    }
}

// ---- time tower ----

void InGameUI::set_TimeTowerDebuff() {
    if (m_bShowEffect) return;
    // Raised before the hero bar is looked up, so only the first call does anything, whether or
    // not there is a bar to show it on.
    m_bShowEffect = true;
    HeroInfoObjUI* bar = m_HeroInfoObjUI.get();
    if (!bar) return;
    for (const auto& p : bar->leftHeroIconObjList()) {
        InGameLeftUnitIconObj* portrait = p.get();
        eng::Object* mark = portrait ? portrait->m_TribeDebuffObj.get() : nullptr;
        // Only portraits whose debuff mark is showing take part.
        if (!mark || !mark->activeSelf()) continue;
        tk::PunchScale::Play(mark, {2.f, 2.f, 2.f}, 1.f);
        // A portrait without a unit still has its mark pulse; the skull over the head needs the
        // unit on the field.
        if (ComponentController* unit = portrait->con()) {
            EffectManager& fx = EffectManager::instance();
            eng::Object* effect = fx.addOneShotEffect(TextData::StateEffectPath("skull_purple"), nullptr, unit->get_Pos(), false);
            fx.attachUnitEffect(effect, unit, UnitEffPos::Head);
        }
    }
}

// ---- forwards to the hero bar and panels ----

void InGameUI::set_GuildBattleUnitDie(ComponentController*, ComponentController*, bool) {}

void InGameUI::set_GuildBattleKillInfo(ComponentController*, ComponentController* attacker) {
    if (!attacker) return;
    // The count is kept on the attacker itself, so it goes on for a unit that has no button in the
    // bar. The first argument, the other unit, is not used.
    attacker->set_guildBattleKillCnt(attacker->guildBattleKillCnt() + 1);
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get(); bar && bar->hasButton(attacker))
        bar->set_KillCount(attacker, attacker->guildBattleKillCnt());
}

// This and the two below do nothing on this screen. init_InGameUI calls the first two in the guild
// battle's opening state.
void InGameUI::set_HeroUnitIcon(const std::vector<ComponentController*>&) {}
void InGameUI::set_MonUnitIcon(const std::vector<ComponentController*>&) {}
void InGameUI::set_GuildBattleAtkUp(int32_t) {}

void InGameUI::update_Hp(float hp, ComponentController* unit) {
    if (!unit) return;
    const bool hero = unit->get_TeamType() == TeamType::Hero;
    // The bar shows the hero side only, so a monster's HP doesn't go there.
    if (hero)
        if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->update_Hp(hp, unit);
    const K kind = uiInfoType();
    const bool panels = kind == K::InGamePvpUI || kind == K::InGameRankBattle15UI || kind == K::InGameElbaUI ||
                        kind == K::InGameColosseumUI || kind == K::InGameThreeBattleUI || kind == K::InGameRebirthUI;
    // Either side's panel is refreshed, but only for units owned by a player, so other units don't
    // touch it. The panel is told neither the unit nor the value and works out its own bar.
    if (panels && unit->unitOwnerType() == UNIT_OWNER::Player)
        if (PvPPlayerInfo* p = pvpPlayerInfo[hero ? 1 : 0].get()) p->update_Hp();
}

void InGameUI::set_SkillCondiFailActive(bool on, ComponentController* unit) {
    // The bar here holds the player's side, so monsters are turned away; the fifteen-unit screen
    // sends them to its enemy bar.
    if (!unit || unit->get_TeamType() == TeamType::Monster) return;
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->set_SkillCondiFailActive(on, unit);
}

// Puts the screen back in the boss intro state that init_InGameUI sets, without a whole new
// set-up, and clears the chosen hero. Update brings the top panel back when the fight starts.
void InGameUI::reset_CtBossGameUI() {
    SetActive(m_TopUIObj, false);
    m_bTopHide = true;
    SetActive(m_SkipBtn, true);
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->init_SelectHero();
}

void InGameUI::set_selectHero(bool selected, ComponentController* unit) {
    // Only a selection is passed on; a call that reports a hero let go changes nothing in the bar.
    if (!selected) return;
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->set_selectHero(unit);
}

void InGameUI::set_RoundResult(int32_t round, bool playerWon) {
    // One result marks both panels with opposite outcomes: a round the player lost counts as won
    // on the enemy's panel.
    if (PvPPlayerInfo* p = pvpPlayerInfo[0].get()) p->set_RankBattle15RoundResult(round, !playerWon);
    if (PvPPlayerInfo* p = pvpPlayerInfo[1].get()) p->set_RankBattle15RoundResult(round, playerWon);
}

void InGameUI::addIngameUnit(ComponentController* unit) {
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->add_HeroIcon(unit, true);
}

void InGameUI::skillCoolTimeEvent(ComponentController* unit) {
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->skillCoolTimeEvent(unit);
}

eng::Vector3 InGameUI::get_UnitIconPos(ComponentController* unit) const {
    HeroInfoObjUI* bar = m_HeroInfoObjUI.get();
    // Without a hero bar the answer is zero, which a caller can't tell from a real place at the
    // origin.
    return bar ? bar->get_UnitIconPos(unit) : eng::Vector3::zero();
}

void InGameUI::set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer) {
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get()) bar->set_DamageRank(raidIndex, rank, damagePer);
}

// ---- fifteen-unit rank battle ----

void InGameRankBattle15UI::Awake() {
    // The base binds the shared widgets and registers the screen. The enemy bar is bound here
    // because Bind doesn't know of it.
    InGameUI::Awake();
    m_EnemyInfoObjUI = Bound<HeroInfoObjUI>(object(), "EnemyInfoObjUI");
}

void InGameRankBattle15UI::init_InGameUI() {
    InGameUI::init_InGameUI();
    // The enemy's bar takes the monster list with the input flag off, as the heroes' bar does in
    // this mode's opening and round-start states.
    if (HeroInfoObjUI* bar = m_EnemyInfoObjUI.get()) bar->set_HeroIcon(Units(UnitManager::instance().monUnitList), false);
}

void InGameRankBattle15UI::reset_RankBattle15() {
    InGameUI::reset_RankBattle15();
    // Both bars drop their icons between rounds. The base sees to the heroes' bar only, so without
    // this the enemy's old icons would stay.
    if (HeroInfoObjUI* bar = m_EnemyInfoObjUI.get()) bar->remove_HeroIcon();
}

void InGameRankBattle15UI::backPopUp() {
    InGameUI::backPopUp();
    if (HeroInfoObjUI* bar = m_EnemyInfoObjUI.get()) bar->remove_HeroIcon();
}

void InGameRankBattle15UI::set_SkillCondiFailActive(bool on, ComponentController* unit) {
    if (!unit) return;
    InGameUI::set_SkillCondiFailActive(on, unit);
    // The base has already served the heroes and turned the monsters away, so a hero reaches only
    // the own bar and a monster only this one.
    if (unit->get_TeamType() != TeamType::Hero)
        if (HeroInfoObjUI* bar = m_EnemyInfoObjUI.get()) bar->set_SkillCondiFailActive(on, unit);
}

void InGameRankBattle15UI::update_Hp(float hp, ComponentController* unit) {
    if (!unit) return;
    InGameUI::update_Hp(hp, unit);
    if (unit->get_TeamType() == TeamType::Monster)
        if (HeroInfoObjUI* bar = m_EnemyInfoObjUI.get()) bar->update_Hp(hp, unit);
    // The base doesn't mark deaths, so it is done here for both sides, after the bars have the new
    // HP. A further HP update on a dead unit marks it again.
    if (!unit->check_UnitLive()) {
        HeroInfoObjUI* bar = unit->get_TeamType() == TeamType::Hero ? m_HeroInfoObjUI.get() : m_EnemyInfoObjUI.get();
        if (bar) bar->set_UnitDie(unit);
    }
}

// ---- mode variants ----

void InGameRealRaidUI::init_InGameUI() {
    // Counted before the base set-up, so whatever that calls already sees the new number.
    ++raidInits;
    InGameUI::init_InGameUI();
}

