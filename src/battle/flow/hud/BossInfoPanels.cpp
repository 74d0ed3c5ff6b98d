/*
 * Drives the boss panels of the battle HUD and builds their layouts. An Add function makes the
 * named nodes and then adds the component, whose Awake looks those nodes up by name. Update
 * searches for a boss until one is bound, then turns its hit points into bar fill and text. The
 * world boss and guild raid panels add this battle's damage to totals kept outside it, while the
 * other two mainly follow the hit points themselves. The name of an icon collection loaded at
 * binding is kept, so that the collection can be released later.
 */
#include "battle/flow/hud/BossInfoPanels.h"

#include <algorithm>
#include <string>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/MainState.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The boss icon collection for `boss`, the sprite its asset id ÷ 10; the callback shows it.
template <class Panel>
std::string LoadIcon(Panel* panel, const ComponentController* boss) {
    // An asset id of 1234 gives sprite "123"; a missing boss or row gives "0". The caller must
    // keep the returned name, as its release needs it.
    const UnitTableData* row = boss ? boss->get_UnitTable() : nullptr;
    const int32_t sprite = row ? row->assetID / 10 : 0;
    // The load may finish after the panel has gone, so the callback holds a reference it can test
    // instead of the bare pointer.
    eng::Ref<Panel> self(panel);
    return AssetManager::instance().LoadBossIconSpriteCollection([self, sprite](const std::string& name) {
        if (Panel* p = self.get()) {
            ui::Show(p->m_bossIcon, true);
            AssetManager::instance().setAssetSprite(name, p->m_bossIcon.get(), std::to_string(sprite));
        }
    });
}

// The boss of the fight: the raid boss the battle keeps (it forgets it when the boss goes).
ComponentController* Boss() { return BattleManager::instance().m_pRaidBossCon; }

}  // namespace

// ================================================================ world boss

void InGameServerWorldBossInfoUI::Awake() {
    eng::Object* root = object();
    m_bossIcon = ui::Optional<tk::Sprite>(root, "m_bossIcon");
    m_progressbar = ui::Optional<tk::ProgressBar>(root, "m_progressbar");
    m_progressComplete = ui::Optional(root, "m_progressComplete");
    m_bossTotalDmg = ui::Optional<tk::TextMesh>(root, "m_bossTotalDmg");
    m_progressText = ui::Optional<tk::TextMesh>(root, "m_progressText");
}

void InGameServerWorldBossInfoUI::Update() {
    ComponentController* boss = Boss();
    if (!m_bInit) {
        ui::Show(m_bossIcon, false);
        if (boss) initUI(boss);
        return;
    }
    // The comparison with m_pCon keeps another boss's hit points from being measured against the
    // maximum taken from the bound one.
    if (boss && boss == m_pCon && BattleManager::instance().isBattleState()) set_GaugeValue(boss->get_UnitHpInt());
}

void InGameServerWorldBossInfoUI::initUI(ComponentController* pCon) {
    m_pCon = pCon;
    m_bInit = true;
    // The hit points at the moment of binding count as the maximum, so damage dealt before then is
    // not part of m_nTotalDmg.
    m_nMaxHp = pCon ? pCon->get_UnitHpInt() : 0;
    m_nTotalDmg = 0;
    if (tk::ProgressBar* bar = m_progressbar.get()) bar->setValue(BossHpProgressValue());
    ui::SetText(m_progressText, BossHpProgressText());
    ui::SetText(m_bossTotalDmg, "0");
    m_sImgName = LoadIcon(this, pCon);
}

float InGameServerWorldBossInfoUI::BossHpProgressValue() const {
    const ServerWorldBossState s = state();
    if (s.WorldBossHp == 0) {
        if (!m_bZeroLogged) platform::Log::Warning("InGameServerWorldBossInfoUI: WorldBossHp is 0; the bar is left empty");
        // Raised even though the method is const, so the warning is written once and not again at
        // each change of damage.
        const_cast<InGameServerWorldBossInfoUI*>(this)->m_bZeroLogged = true;
        return 0.f;
    }
    // With 300 already dealt on the server, 200 in this battle and 1000 hit points, the share is
    // 0.5. Doubles avoid both integer division and an overflow of the sum.
    const double share = (double(s.BossDamage) + double(m_nTotalDmg)) / double(s.WorldBossHp);
    return float(std::clamp(share, 0.0, 1.0));
}

std::string InGameServerWorldBossInfoUI::BossHpProgressText() const {
    const ServerWorldBossState s = state();
    // Capped at the boss's hit points, so an overkill still reads as full over full.
    const int64_t dealt = std::min<int64_t>(int64_t(s.BossDamage) + m_nTotalDmg, int64_t(s.WorldBossHp));
    return TextData::FormatText("{0}/{1}", dealt, s.WorldBossHp);
}

void InGameServerWorldBossInfoUI::set_GaugeValue(int32_t nowHp) {
    if (!m_bossTotalDmg.get()) return;
    // A maximum of 5000 with 4200 left gives 800. An unchanged result returns below, before any
    // text is built.
    const int32_t dealt = m_nMaxHp - nowHp;
    if (dealt == m_nTotalDmg) return;
    // Stored before the bar and text are refreshed, because BossHpProgressValue and
    // BossHpProgressText read this field.
    m_nTotalDmg = dealt;
    ui::SetText(m_bossTotalDmg, std::to_string(dealt));
    tk::ProgressBar* bar = m_progressbar.get();
    // Full once: the server's hit points are all taken, and the bar stays so.
    if (bar && bar->value() >= 1.f) return;
    if (bar) bar->setValue(BossHpProgressValue());
    ui::SetText(m_progressText, BossHpProgressText());
}

void InGameServerWorldBossInfoUI::imageLoadComDel(const std::string& name) {
    ui::Show(m_bossIcon, true);
    AssetManager::instance().setAssetSprite(name, m_bossIcon.get(), name);
}

void InGameServerWorldBossInfoUI::OnDestroy() {
    // The name is empty if no boss was ever bound; clearing it afterwards prevents a second
    // release.
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

// ================================================================ guild raid

void InGameRaidBossInfoUI::Awake() {
    eng::Object* root = object();
    m_bossIcon = ui::Optional<tk::Sprite>(root, "m_bossIcon");
    m_progressbar = ui::Optional<tk::ProgressBar>(root, "m_progressbar");
    m_progressKeyTrans = ui::Optional(root, "m_progressKeyTrans");
    m_OpenBox = ui::Optional(root, "m_OpenBox");
    m_CloseBox = ui::Optional(root, "m_CloseBox");
    m_progressComplete = ui::Optional(root, "m_progressComplete");
    m_RankUpObj = ui::Optional(root, "m_RankUpObj");
    m_bossTotalDmg = ui::Optional<tk::TextMesh>(root, "m_bossTotalDmg");
    m_progressText = ui::Optional<tk::TextMesh>(root, "m_progressText");
    m_CurrentRankText = ui::Optional<tk::TextMesh>(root, "m_CurrentRankText");
    m_NextRankDmgText = ui::Optional<tk::TextMesh>(root, "m_NextRankDmgText");
    m_RankUpText = ui::Optional<tk::TextMesh>(root, "m_RankUpObj/m_RankUpText");
    // Kept for its y and z: set_GaugeValue moves the key along x and puts these two back.
    if (eng::Object* key = m_progressKeyTrans.get()) m_progressKeyPos = key->transform().localPosition();
}

void InGameRaidBossInfoUI::Update() {
    ComponentController* boss = Boss();
    if (!m_bInit) {
        ui::Show(m_bossIcon, false);
        if (boss) initUI(boss);
        return;
    }
    if (boss && boss == m_pCon && BattleManager::instance().isBattleState()) set_GaugeValue(float(boss->get_UnitHpInt()));
}

// The damage the ranking held when the panel was bound, without this battle; 0 when the player has
// no entry.
int64_t InGameRaidBossInfoUI::storedDamage() const { return m_pMyRankData ? m_pMyRankData->Damage : 0; }

const GuildRaidRankData* InGameRaidBossInfoUI::target() const {
    // The index can fall to -1 when set_GaugeValue steps past the first entry, so both ends are
    // tested and callers get null.
    if (!m_pRaidData || m_nTargetIndex < 0 || size_t(m_nTargetIndex) >= m_pRaidData->RaidDmgRankList.size()) return nullptr;
    return &m_pRaidData->RaidDmgRankList[size_t(m_nTargetIndex)];
}

void InGameRaidBossInfoUI::initUI(ComponentController* pCon) {
    m_pCon = pCon;
    m_bInit = true;
    m_nTotalDmg = 0;
    m_pRaidData = GuildManager::instance().guildRaidData;
    const GuildRaidTableData* row = m_pRaidData ? m_pRaidData->raidTable() : nullptr;
    const int64_t max = row ? row->BossMaxHP : 0;
    const int64_t total = m_pRaidData ? m_pRaidData->TotalDmg : 0;
    // A raid cleared before this battle shows its open box straight away, without waiting for
    // damage.
    if (m_pRaidData && m_pRaidData->isRaidClear()) {
        ui::Show(m_progressComplete, true);
        setClearState();
    }
    m_nMaxHp = pCon ? float(pCon->get_UnitHpInt()) : 0.f;
    if (tk::ProgressBar* bar = m_progressbar.get()) {
        if (max <= 0) platform::Log::Warning("InGameRaidBossInfoUI: the raid's BossHp is 0; the bar is left empty");
        bar->setValue(m_pRaidData && max > 0 ? m_pRaidData->raidProgressValue() : 0.f);
    }
    ui::SetText(m_progressText, TextData::FormatText("{0}/{1}", std::min(total, max), max));
    set_GaugeValue(m_nMaxHp);
    m_sImgName = LoadIcon(this, pCon);
    // The player's entry, looked for from the end of the ranking.
    m_pMyRankData.reset();
    int index = -1;
    if (m_pRaidData) {
        const auto& list = m_pRaidData->RaidDmgRankList;
        const int64_t me = UserMain::instance().UserID();
        // Counting down with k-- inside the test suits an unsigned index: the last pass uses 0,
        // and an empty list is not entered.
        for (size_t k = list.size(); k-- > 0;)
            if (list[k].UserID == me) {
                index = int(k);
                // A copy, so the stored damage and rank stay at their values from binding even if
                // the shared ranking changes during the fight.
                m_pMyRankData = std::make_shared<GuildRaidRankData>(list[k]);
                break;
            }
    }
    // With m_pMyRankData null, set_GaugeValue later skips the rank part but still updates damage
    // and bar.
    if (!m_pMyRankData) {
        platform::Log::Warning("InGameRaidBossInfoUI: the player has no entry in the raid's damage ranking; no rank is shown");
        ui::Show(m_CurrentRankText, false);
        ui::Show(m_NextRankDmgText, false);
        return;
    }
    m_nTmpRank = m_pMyRankData->Rank;
    // The next one to overtake stands one place nearer the front: a player at index 4 aims at
    // index 3. A player already in front gets index 0.
    m_nTargetIndex = index > 0 && m_nTmpRank > 1 ? index - 1 : 0;
    if (m_nTmpRank > 1) findNextTarget(storedDamage());
    // Set equal before nextTargetText runs, so binding the panel does not play the rank-up notice.
    m_nMyPreRank = m_nTmpRank;
    nextTargetText();
}

void InGameRaidBossInfoUI::set_GaugeValue(float nowHp) {
    if (!m_bossTotalDmg.get()) return;
    const int32_t battle = int32_t(m_nMaxHp - nowHp);
    if (battle == m_nTotalDmg) return;
    m_nTotalDmg = battle;
    ui::SetText(m_bossTotalDmg, std::to_string(battle));
    // The ranking is compared with stored plus current damage, while the label above shows this
    // battle's damage alone.
    const int64_t reached = storedDamage() + battle;
    if (m_pMyRankData && m_nTmpRank > 1) {
        // Say the player holds 300 at index 3 and deals 150. The target at index 2 with 400 is
        // below 450, so its rank is taken over and the index moves to 1, where an entry with 500
        // becomes the new target. An equal damage does not overtake.
        if (const GuildRaidRankData* t = target(); t && t->Damage < reached) {
            m_nTmpRank = t->Rank;
            --m_nTargetIndex;
            if (m_nTmpRank > 1) findNextTarget(reached);
        }
        nextTargetText();
    }
    tk::ProgressBar* bar = m_progressbar.get();
    // A full bar is final, so the boss regaining hit points does not lower it again.
    if (!bar || bar->value() >= 1.f || !m_pRaidData) return;
    const GuildRaidTableData* row = m_pRaidData->raidTable();
    const int64_t max = row ? row->BossMaxHP : 0;
    if (max <= 0) return;
    // Summed in 64 bits, because the whole guild's damage is added to this battle's.
    const int64_t sum = int64_t(m_pRaidData->TotalDmg) + battle;
    const float value = float(std::clamp(double(sum) / double(max), 0.0, 1.0));
    bar->setValue(value);
    ui::SetText(m_progressText, TextData::FormatText("{0}/{1}", std::min(sum, max), max));
    // The key runs from x 45 at an empty bar to 405 at a full one; half full puts it at 225.
    if (eng::Object* key = m_progressKeyTrans.get())
        key->transform().setLocalPosition({value * 360.f + 45.f, m_progressKeyPos.y, m_progressKeyPos.z});
    // Reached once per fill: the bar now reads 1, so later calls return at the test above and the
    // box effect is not repeated.
    if (value >= 1.f) setClearState();
}

void InGameRaidBossInfoUI::findNextTarget(int64_t nDmg) {
    if (!m_pRaidData) return;
    const auto& list = m_pRaidData->RaidDmgRankList;
    // Walks towards the front from the current target and stops at the first entry with strictly
    // more damage. The start is cut to the last index, so an empty list gives -1 and the loop is
    // not entered.
    for (int i = std::min(m_nTargetIndex, int(list.size()) - 1); i >= 1; --i)
        if (list[size_t(i)].Damage > nDmg) {
            m_nTargetIndex = i;
            return;
        }
}

void InGameRaidBossInfoUI::nextTargetText() {
    // The remembered rank is brought level first, so one change of rank gives one notice however
    // often the text is refreshed.
    if (m_nTmpRank != m_nMyPreRank) {
        m_nMyPreRank = m_nTmpRank;
        set_RankUpAni(m_nTmpRank);
    }
    ui::SetText(m_CurrentRankText, TextData::FormatText(TextData::GuildUIText.get(5), m_nTmpRank));
    const GuildRaidRankData* t = target();
    // At rank 1 nobody is left to overtake, so the line with the missing damage is hidden.
    const bool shown = m_nTmpRank > 1 && t;
    ui::Show(m_NextRankDmgText, shown);
    // The damage still missing: a target of 500, with 300 stored and 150 from this battle, shows
    // 50.
    if (shown) ui::SetText(m_NextRankDmgText, TextData::FormatText(TextData::GuildUIText.get(73), int64_t(t->Damage) - storedDamage() - m_nTotalDmg));
}

// The count and the sound come before the test for the notice, so they happen even in a layout
// without one.
void InGameRaidBossInfoUI::set_RankUpAni(int32_t rank) {
    ++rankUps;
    SoundManager::instance().PlaySound(SoundIndex::SoldOut);
    eng::Object* notice = m_RankUpObj.get();
    if (!notice) return;
    EffectManager::instance().addUIOneShotEffect("GuildBattleKillEffect", notice, {0.f, 0.f, -10.f});
    ui::SetText(m_RankUpText, TextData::FormatText(TextData::GuildUIText.get(81), rank));
    ui::Show(notice, true);
    // The notice may be destroyed during the wait, so the delayed step tests this reference before
    // it uses the object.
    eng::Ref<eng::Object> kept(notice);
    // Grows for 1 s, stays for 1.5 s and shrinks for 0.2 s. It is left active at zero scale, and
    // the next rank starts again from there.
    tk::ScaleTo::Play(notice, eng::Vector3::zero(), eng::Vector3::one(), 1.f, tk::ValueCurve::Spring, [this, kept] {
        Invoke([kept] {
            if (eng::Object* o = kept.get()) tk::ScaleTo::Play(o, eng::Vector3::one(), eng::Vector3::zero(), 0.2f);
        }, 1.5f);
    });
}

// Used both when binding to a cleared raid and when the bar fills during the fight. The key goes
// because the bar no longer moves.
void InGameRaidBossInfoUI::setClearState() {
    ui::Show(m_OpenBox, true);
    ui::Show(m_CloseBox, false);
    ui::Show(m_progressKeyTrans, false);
    if (eng::Object* box = m_OpenBox.get()) EffectManager::instance().addUIOneShotEffect("UI_Jin_Boss_Box", box, DefineClass::gUIZFrontPos);
}

void InGameRaidBossInfoUI::imageLoadComDel(const std::string& name) {
    ui::Show(m_bossIcon, true);
    AssetManager::instance().setAssetSprite(name, m_bossIcon.get(), name);
}

void InGameRaidBossInfoUI::OnDestroy() {
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

// ================================================================ real-time raid and tower floors

ComponentController* BoundUnit::get() const {
    // The registry is asked on each read, so a unit it has dropped comes back as null instead of a
    // stale pointer.
    return m_unit && UnitManager::instance().isListed(m_unit) ? m_unit : nullptr;
}

namespace {

// The preparing state counts too, so FindUnit already looks for tower units before the floor
// starts fighting.
bool TowerFloorState(BattleState s) { return s == BattleState::initChallengeTowerBattle || s == BattleState::ChallengeTowerBattle; }

bool OfTeam(const ComponentController& u, ChallengeTowerTeam team) {
    // A unit without wave data matches no team.
    const ChallengeTowerWaveData* w = u.ChallengeWaveData();
    return w && w->ChallengeTowerTeam() == team;
}

// A bar's fill for `now` of `max`; empty without a maximum.
float Fill(float now, float max) { return max > 0.f ? std::clamp(now / max, 0.f, 1.f) : 0.f; }

// Skips empty entries and returns the first match in list order, or null. The list keeps
// ownership, so a caller that holds on to the pointer should go through BoundUnit.
template <class Pick>
ComponentController* FirstOf(const UnitManager::UnitList& list, Pick pick) {
    for (const auto& u : list)
        if (u && pick(*u)) return u.get();
    return nullptr;
}

}  // namespace

void InGameRealRaidBossInfo::Awake() {
    eng::Object* root = object();
    BossInfoObj = ui::Optional(root, "BossInfoObj");
    // A layout without BossInfoObj may hold the bar and text directly under the root.
    eng::Object* info = BossInfoObj.get() ? BossInfoObj.get() : root;
    m_progressbar = ui::Part<tk::ProgressBar>(info, "m_progressbar");
    m_progressText = ui::Part<tk::TextMesh>(info, "m_progressText");
    m_BossIconTr = ui::Part(info, "m_BossIconTr");
    ui::Show(BossInfoObj, false);
}

ComponentController* InGameRealRaidBossInfo::FindUnit() {
    UnitManager& units = UnitManager::instance();
    // Outside a tower floor the boss is told by its table row's group type; on a floor it is told
    // by the team in its wave data.
    if (!TowerFloorState(BattleManager::instance().m_BattleState)) {
        return FirstOf(units.monUnitList, [](const ComponentController& u) {
            const UnitTableData* row = u.get_UnitTable();
            return row && row->monGroupType == MonGroupType::RealRaidBoss;
        });
    }
    auto boss = [](const ComponentController& u) { return OfTeam(u, ChallengeTowerTeam::BOSS); };
    // The noTouchMonList is searched first, so a boss standing there wins over one in monUnitList.
    if (ComponentController* u = FirstOf(units.noTouchMonList, boss)) return u;
    if (ComponentController* u = FirstOf(units.monUnitList, boss)) return u;
    const ChallengeTowerConceptData* floor = BattleModes::current().towerFloor();
    // Only an ESCORT floor falls back to a hero unit, the one marked as the mode's target. Other
    // floors without a boss give null and show no bar.
    if (!floor || floor->Mode() != ChallengeTowerMode::ESCORT) return nullptr;
    return FirstOf(units.heroUnitList, [](const ComponentController& u) {
        const ChallengeTowerWaveData* w = u.ChallengeWaveData();
        return w && w->IsModeTarget();
    });
}

void InGameRealRaidBossInfo::Update() {
    if (!m_bInit) {
        // The search repeats frame by frame until it finds a unit. The root has to stay active for
        // that, which is why Awake hides the inner BossInfoObj.
        if (ComponentController* unit = FindUnit()) {
            init_RealRaidBossInfo(unit);
        } else if (BattleManager::instance().m_BattleState == BattleState::ChallengeTowerBattle) {
            // The floor is fighting and holds nothing to show: the bar stays away.
            object()->SetActive(false);
        }
        return;
    }
    // A unit the registry let go of leaves the bar where it was.
    if (ComponentController* unit = m_pCon.get()) set_GaugeValue(unit->get_UnitData(StatType::Hp));
}

void InGameRealRaidBossInfo::init_RealRaidBossInfo(ComponentController* pCon) {
    ui::Show(BossInfoObj, true);
    m_pCon.bind(pCon);
    m_bInit = true;
    // An icon from an earlier binding gives up what it holds before its object is destroyed.
    if (FreeCompanyMonIcon* old = m_BossIcon.get()) {
        old->Release();
        eng::Object::Destroy(old->object());
    }
    // Cleared before the new layout is made, so a failed Instantiate leaves no icon rather than
    // the old one; the bar works without it.
    m_BossIcon = nullptr;
    if (eng::Object* o = tk::Layouts::Instantiate(kBossIconLayout)) {
        o->SetParent(m_BossIconTr.get() ? m_BossIconTr.get() : object(), false);
        o->transform().setLocalPosition({});
        o->transform().setLocalScale(eng::Vector3::one());
        m_BossIcon = o->GetComponent<FreeCompanyMonIcon>();
    }
    const UnitTableData* row = pCon ? pCon->get_UnitTable() : nullptr;
    if (FreeCompanyMonIcon* icon = m_BossIcon.get()) {
        icon->set_UnitData(row ? row->assetID / 10 : 0, 5);
        icon->set_ActiveBossMark(false);
    }
    m_nMaxHp = pCon ? pCon->get_UnitData(StatType::MaxHp) : 0.f;
    // Starts full whatever the unit has left; the next Update puts the current hit points in.
    if (tk::ProgressBar* bar = m_progressbar.get()) bar->setValue(1.f);
    ui::SetText(m_progressText, TextData::FormatText("{0}/{1}", m_nMaxHp, m_nMaxHp));
}

void InGameRealRaidBossInfo::set_GaugeValue(float nowHp) {
    // Fill keeps the result between 0 and 1: 250 of 1000 gives 0.25, and a maximum of 0 gives an
    // empty bar.
    if (tk::ProgressBar* bar = m_progressbar.get()) bar->setValue(Fill(nowHp, m_nMaxHp));
    ui::SetText(m_progressText, TextData::FormatText("{0}/{1}", nowHp, m_nMaxHp));
}

void InGameRealRaidBossInfo::OnDestroy() {
    if (FreeCompanyMonIcon* icon = m_BossIcon.get()) icon->Release();
}

// ================================================================ boss bar with its shield

namespace {

// A unit without a table row does not count as a boss.
bool IsBoss(const ComponentController& u) {
    const UnitTableData* row = u.get_UnitTable();
    return row && UtilMain::Check_RaidBossType(row->monGroupType);
}

}  // namespace

void InGameBossInfoUI::Awake() {
    eng::Object* root = object();
    m_bossIcon = ui::Optional<tk::Sprite>(root, "m_bossIcon");
    m_bossHpbar = ui::Optional<tk::ProgressBar>(root, "m_bossHpbar");
    m_bossShieldbar = ui::Optional<tk::ProgressBar>(root, "m_bossShieldbar");
    m_bossTotalDmg = ui::Optional<tk::TextMesh>(root, "m_bossTotalDmg");
    ui::Show(m_bossShieldbar, false);
}

void InGameBossInfoUI::set_BossIcon() {
    ui::Show(m_bossIcon, false);
    // A new round's boss binds again; until it is there the search goes on each frame.
    m_bInit = false;
    UnitManager& units = UnitManager::instance();
    // A boss in monUnitList is preferred. One found only in noTouchMonList sets m_bNoTouchBoss,
    // and the bar then follows get_NoTouchBossHp instead of the boss's own hit points.
    ComponentController* boss = FirstOf(units.monUnitList, IsBoss);
    const bool noTouch = !boss;
    if (!boss) boss = FirstOf(units.noTouchMonList, IsBoss);
    if (!boss) return;
    m_bNoTouchBoss = noTouch;
    initUI(boss);
}

void InGameBossInfoUI::initUI(ComponentController* pCon) {
    m_pCon.bind(pCon);
    m_nTotalDmg = 0;
    m_bInit = true;
    m_pRaidData = GuildManager::instance().guildRaidData;
    // Has to come before LoadIcon below overwrites m_sImgName, or the previous round's collection
    // could no longer be released.
    Relase();
    // set_GaugeValue clamps its input to 0 or more, so -1 matches nothing and the first call after
    // binding writes the bar.
    m_nCurrentHp = -1.f;
    // In a guild raid the maximum comes from the raid table. Elsewhere it comes from the unit, or
    // from the summed hit points for a no-touch boss, and the panel registers itself with the
    // battle manager.
    if (Main::instance().mainState == MainState::GuildRaid) {
        const GuildRaidTableData* row = m_pRaidData ? m_pRaidData->raidTable() : nullptr;
        m_nMaxHp = row ? float(row->BossMaxHP) : 0.f;
        set_GaugeValue(m_nMaxHp);
    } else {
        m_nMaxHp = m_bNoTouchBoss ? get_NoTouchBossHp() : (pCon ? pCon->get_UnitData(StatType::MaxHp) : 0.f);
        set_GaugeValue(m_nMaxHp);
        BattleManager::instance().set_InGameBossInfoUI(this);
    }
    m_sImgName = LoadIcon(this, pCon);
}

void InGameBossInfoUI::Update() {
    if (!m_bInit) {
        set_BossIcon();
        return;
    }
    // While a shield is up the hit point bar stands still; endShieldHpBar lowers the flag and the
    // updates go on.
    if (!BattleManager::instance().isBattleState() || m_bShieldHp) return;
    ComponentController* boss = m_pCon.get();
    if (!boss) return;
    set_GaugeValue(m_bNoTouchBoss ? get_NoTouchBossHp() : boss->get_UnitData(StatType::Hp));
}

float InGameBossInfoUI::get_NoTouchBossHp() {
    // Adds up the player-owned units in monUnitList. Each value loses its fraction before it is
    // added, so 100.9 and 50.5 make 150.
    int64_t sum = 0;
    for (const auto& u : UnitManager::instance().monUnitList)
        if (u && u->unitOwnerType() == UNIT_OWNER::Player) sum += int64_t(u->get_UnitData(StatType::Hp));
    return float(sum);
}

void InGameBossInfoUI::set_GaugeValue(float nowHp) {
    // Overkill reads as 0, so neither the bar nor the damage goes beyond the boss's hit points.
    nowHp = std::max(nowHp, 0.f);
    if (nowHp != m_nCurrentHp) {
        m_nCurrentHp = nowHp;
        if (tk::ProgressBar* bar = m_bossHpbar.get()) bar->setValue(Fill(nowHp, m_nMaxHp));
    }
    if (!m_bossTotalDmg.get()) return;
    const GuildRaidTableData* row = m_pRaidData ? m_pRaidData->raidTable() : nullptr;
    // In a raid with 1000000 hit points, 999200 left gives 800 dealt. The subtraction is done in
    // 64-bit integers because floats lose single points at large values.
    const int32_t dealt = int32_t(int64_t(row ? row->BossMaxHP : 0) - int64_t(nowHp));
    if (dealt == m_nTotalDmg) return;
    m_nTotalDmg = dealt;
    ui::SetText(m_bossTotalDmg, std::to_string(dealt));
}

void InGameBossInfoUI::setShildHpBar(bool isOn, float nMaxHp) {
    if (isOn) startShildHp(nMaxHp);
    else endShieldHpBar();
}

void InGameBossInfoUI::startShildHp(float nMaxHp) {
    ui::Show(m_bossShieldbar, true);
    // The starting shield is its own maximum, so the bar begins full and set_ShieldGaugeValue
    // measures against this value.
    m_nMaxShieldHp = m_nNowShieldHp = nMaxHp;
    m_bShieldHp = true;
    if (tk::ProgressBar* bar = m_bossShieldbar.get()) bar->setValue(1.f);
}

void InGameBossInfoUI::set_ShieldGaugeValue(float nowShield) {
    // Values that arrive before a shield starts or after it has ended are ignored.
    if (!m_bShieldHp) return;
    m_nNowShieldHp = std::max(nowShield, 0.f);
    if (tk::ProgressBar* bar = m_bossShieldbar.get()) bar->setValue(Fill(m_nNowShieldHp, m_nMaxShieldHp));
}

void InGameBossInfoUI::endShieldHpBar() {
    ui::Show(m_bossShieldbar, false);
    m_bShieldHp = false;
}

// Harmless to repeat, as the cleared name makes a second call do nothing; both initUI and
// OnDestroy rely on that.
void InGameBossInfoUI::Relase() {
    if (!m_sImgName.empty()) AssetManager::instance().ReleaseAsset(m_sImgName);
    m_sImgName.clear();
}

void InGameBossInfoUI::OnDestroy() {
    BattleManager& bm = BattleManager::instance();
    // The registration is removed only if it still points here, so a panel that registered later
    // keeps its place.
    if (bm.m_pInGameBossInfoUI.get() == this) bm.set_InGameBossInfoUI(nullptr);
    Relase();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// One width goes to the back, the fill and fullWidth, so a value of 1 covers the whole back. The
// fill sits at z -0.5 relative to it.
tk::ProgressBar* Bar(eng::Object* root, const std::string& name, eng::Vector3 pos, int width) {
    eng::Object* bar = Layouts::SpriteNode(root, name, "Common_GaugeBack", pos, width, 20);
    tk::Sprite* fill = Layouts::SpriteNode(bar, "Fill", "Common_GaugeFill", {0.f, 0.f, -0.5f}, width, 20)->GetComponent<tk::Sprite>();
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    progress->fullWidth = width;
    progress->setForeground(fill);
    return progress;
}

}  // namespace

// Top centre of the HUD (its top row is hidden in the boss HUD): the portrait, the hit points and,
// below them, the shield while one is up.
void AddBossInfoUI(eng::Object* hud) {
    if (!hud) return;
    // The child names below are the ones Awake looks up, so a renamed node has to be renamed there
    // too. There is no m_bossTotalDmg here, so set_GaugeValue ends after the bar.
    eng::Object* root = Layouts::Node(hud, "InGameBossInfoUI", {0.f, 175.f, -3.f});
    Layouts::SpriteNode(root, "m_bossIcon", "256", {-235.f, 0.f, -1.f}, 56, 56);
    Bar(root, "m_bossHpbar", {0.f, 0.f, -1.f}, 400);
    Bar(root, "m_bossShieldbar", {0.f, -24.f, -1.f}, 400);
    root->AddComponent<InGameBossInfoUI>();
}

// Top centre of the HUD, below its top row.
void AddServerWorldBossInfoUI(eng::Object* hud) {
    if (!hud) return;
    eng::Object* root = Layouts::Node(hud, "InGameServerWorldBossInfoUI", {0.f, 220.f, -3.f});
    Layouts::SpriteNode(root, "m_bossIcon", "1024", {-230.f, 0.f, -1.f}, 56, 56);
    Bar(root, "m_progressbar", {0.f, 10.f, -1.f}, 400);
    Layouts::Label(root, "m_progressText", {0.f, 10.f, -2.f});
    Layouts::Label(root, "m_bossTotalDmg", {0.f, -20.f, -1.f});
    // Starts hidden: the mark stands for a finished boss.
    Layouts::SpriteNode(root, "m_progressComplete", "Common_Complete", {230.f, 0.f, -1.f}, 40, 40)->SetActive(false);
    root->AddComponent<InGameServerWorldBossInfoUI>();
}

void AddRaidBossInfoUI(eng::Object* hud) {
    if (!hud) return;
    eng::Object* root = Layouts::Node(hud, "InGameRaidBossInfoUI", {0.f, 220.f, -3.f});
    Layouts::SpriteNode(root, "m_bossIcon", "640", {-260.f, 0.f, -1.f}, 56, 56);
    // The width of 360 and the key's starting x of 45 on the next line are the same numbers
    // set_GaugeValue places the key with; change them together.
    Bar(root, "m_progressbar", {0.f, 10.f, -1.f}, 360);
    Layouts::SpriteNode(root, "m_progressKeyTrans", "Common_GaugeKey", {45.f, 10.f, -2.f}, 16, 24);
    Layouts::Label(root, "m_progressText", {0.f, 10.f, -3.f});
    Layouts::Label(root, "m_bossTotalDmg", {0.f, -20.f, -1.f});
    // Both boxes share one place. The closed one starts visible, and setClearState swaps them.
    Layouts::SpriteNode(root, "m_CloseBox", "Common_BoxClose", {220.f, 10.f, -1.f}, 40, 40);
    Layouts::SpriteNode(root, "m_OpenBox", "Common_BoxOpen", {220.f, 10.f, -1.f}, 40, 40)->SetActive(false);
    Layouts::SpriteNode(root, "m_progressComplete", "Common_Complete", {220.f, 40.f, -1.f}, 40, 40)->SetActive(false);
    Layouts::Label(root, "m_CurrentRankText", {-120.f, -50.f, -1.f});
    Layouts::Label(root, "m_NextRankDmgText", {100.f, -50.f, -1.f});
    // The label has to sit under this node, because Awake finds it by the path
    // m_RankUpObj/m_RankUpText. It also lets the text scale with the notice.
    eng::Object* notice = Layouts::Node(root, "m_RankUpObj", {0.f, -100.f, -5.f});
    Layouts::Label(notice, "m_RankUpText", {0.f, 0.f, -1.f});
    notice->SetActive(false);
    root->AddComponent<InGameRaidBossInfoUI>();
}

void AddRealRaidBossInfo(eng::Object* hud) {
    if (!hud) return;
    // Below the HUD's round and clock, above the guild buffs; the portrait at 0.6.
    eng::Object* root = Layouts::Node(hud, "InGameRealRaidBossInfo", {0.f, 175.f, -3.f});
    // The visible parts hang under this inner node, so hiding it leaves the root active and its
    // search for a unit running.
    eng::Object* info = Layouts::Node(root, "BossInfoObj", {});
    Layouts::Node(info, "m_BossIconTr", {-235.f, 0.f, -1.f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Bar(info, "m_progressbar", {0.f, 0.f, -1.f}, 400);
    Layouts::Label(info, "m_progressText", {0.f, 0.f, -2.f});
    root->AddComponent<InGameRealRaidBossInfo>();
}
