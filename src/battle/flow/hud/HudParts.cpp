/*
 * Runs the player panels of versus battles, along with a guild buff icon, a revival countdown and
 * a round banner. Each way of setting a player goes through PvPPlayerInfo::setup, which binds the
 * layout, sums the team's HP and loads the user icon. Later update_Hp calls only set a target
 * share, and Update eases the bar towards it. In the three-lane mode Update also drives the
 * waiting slots from the round time. The countdown and the banner destroy their own objects when
 * they are done.
 */
#include "battle/flow/hud/HudParts.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModes.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/ComponentType.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StatType.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/RankBattle15Data.h"
#include "player/records/RankUserData.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextReSize.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

// ---- player panels ----

namespace {

// The root must exist. A missing part or component gives an empty reference, which callers test
// with get().
template <class T>
eng::Ref<T> Child(eng::Object* root, const std::string& path) {
    eng::Object* o = root->Find(path);
    return eng::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

float Dt() { return eng::Engine::instance().deltaTime(); }

}  // namespace

// Puts a unit into the waiting slot with the second at which it enters. Null empties the slot: the
// old icon goes and the text is hidden.
void PvpWaitUnitControl::setUnit(const UnitData* pUnit, int32_t nSec) {
    release();
    // setTime never computes a negative remainder, so -1 matches none and the next call is sure to
    // write the text.
    m_time = -1;
    tk::TextMesh* text = m_timeText.get();
    if (!pUnit) {
        if (text) text->object()->SetActive(false);
        return;
    }
    if (text) text->object()->SetActive(true);
    if (UIManager::exists()) {
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(object(), {0.f, 0.f, -0.5f})) {
            icon->transform().setLocalScale({0.5f, 0.5f, 1.f});
            // The table row is preferred; the unit's own data serves only when it has no row.
            if (const UnitTableData* row = pUnit->unitTableData())
                icon->set_UnitData(*row);
            else
                icon->set_UnitData(*pUnit);
            m_unitIcon = eng::Ref<Unit_IconObj>(icon);
        }
    }
    m_nSec = nSec;
}

// Shows the seconds left: with an entry at 60 and 45 elapsed it writes 15, and past 60 it stays at
// 0. The text is rewritten only when the whole number changes, as this is called every frame.
void PvpWaitUnitControl::setTime(int32_t runTime) {
    const int32_t left = std::max(0, m_nSec - runTime);
    if (left == m_time) return;
    m_time = left;
    if (tk::TextMesh* text = m_timeText.get()) text->setText(std::to_string(left));
}

// Calling this again is harmless, since the reference is cleared at the end and an empty slot
// skips the body.
void PvpWaitUnitControl::release() {
    if (Unit_IconObj* icon = m_unitIcon.get()) {
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_unitIcon = {};
}

// Runs from both Awake and setup, because a panel may be set up before its Awake; the flag keeps
// the lists from being filled twice.
void PvPPlayerInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_UserIconTrans = eng::Ref<eng::Object>(root->Find("m_UserIconTrans"));
    m_userName = Child<TextReSize>(root, "m_userName");
    m_hpGauge = Child<tk::ProgressBar>(root, "m_hpGauge");
    for (int i = 0; i < kRounds; ++i) {
        auto marker = Child<tk::Sprite>(root, "m_RankBattle15Result" + std::to_string(i));
        // Stops at the first missing number, so list position and name suffix stay equal: markers
        // 0, 1 and 3 would give a list of two.
        if (!marker.get()) break;
        m_RankBattle15Result.push_back(marker);
    }
    for (int i = 0; i < kWaitSlots; ++i) {
        auto slot = Child<PvpWaitUnitControl>(root, "m_pWaitUnitList" + std::to_string(i));
        if (!slot.get()) break;
        m_pWaitUnitList.push_back(slot);
    }
}

void PvPPlayerInfo::Awake() { Bind(); }

// Collects the units whose HP the gauge stands for: the team's main tower alone in tower mode,
// otherwise the team's units owned by a player. The list is built afresh on every call, so it
// follows units that enter or leave.
std::vector<ComponentController*> PvPPlayerInfo::teamUnits() const {
    std::vector<ComponentController*> out;
    if (m_bTowerOnly) {
        if (ComponentController* tower = BattleModes::current().threeLaneMainTower(m_teamType == TeamType::Hero))
            out.push_back(tower);
        return out;
    }
    const UnitManager::UnitList& list = m_teamType == TeamType::Hero ? UnitManager::instance().heroUnitList
                                                                      : UnitManager::instance().monUnitList;
    for (const auto& u : list)
        if (u && u->unitOwnerType() == UNIT_OWNER::Player) out.push_back(u.get());
    return out;
}

// The value on screen, which lags behind m_nGauge while Update is still easing.
float PvPPlayerInfo::gaugeValue() const {
    tk::ProgressBar* bar = m_hpGauge.get();
    return bar ? bar->value() : 0.f;
}

// Common set-up behind all the player setters. m_bTowerOnly must be set before the call, because
// teamUnits reads it to choose whose HP is summed.
void PvPPlayerInfo::setup(std::string nick, TeamType team, int32_t monIdx, int32_t frmIdx, bool full) {
    Bind();
    if (TextReSize* name = m_userName.get()) name->setText(nick);
    m_teamType = team;
    m_nMaxHp = m_nNowHp = 0.f;
    for (ComponentController* u : teamUnits()) {
        m_nMaxHp += u->get_UnitData(StatType::MaxHp);
        m_nNowHp += u->get_UnitData(StatType::Hp);
    }
    // Two units with 300 of 600 and 200 of 400 HP give 500 / 1000 = 0.5. The full flag overrides
    // this with 1, and so does a team without any maximum HP, which also avoids dividing by zero.
    m_nGauge = full || m_nMaxHp <= 0.f ? 1.f : std::clamp(m_nNowHp / m_nMaxHp, 0.f, 1.f);
    // A negative time stops any easing still under way, so the value set next is not pulled
    // towards an older target.
    m_nUpdateTime = -1.f;
    if (tk::ProgressBar* bar = m_hpGauge.get()) bar->setValue(m_nGauge);
    Load_Asset(monIdx, frmIdx);
}

// The only setter that passes full as false, so this panel opens at the team's present HP share.
void PvPPlayerInfo::setPlayer(std::string nick, TeamType team, int32_t repMonIdx, int32_t nFrmIdx) {
    m_bTowerOnly = false;
    setup(std::move(nick), team, repMonIdx, nFrmIdx, false);
}

void PvPPlayerInfo::setPlayer(const RankUserData& user, TeamType team) {
    m_bTowerOnly = false;
    setup(user.NkNm, team, user.RepMonIdx, user.FrmIdx, true);
}

void PvPPlayerInfo::setPlayer(const RankBattle15_UserData& user, TeamType team) {
    m_bTowerOnly = false;
    setup(user.nickName(), team, user.repMonIdx(), user.frmIdx(), true);
}

void PvPPlayerInfo::set_RebirthUnit(std::string nick, TeamType team, int32_t monIdx) {
    m_bTowerOnly = false;
    setup(std::move(nick), team, monIdx, 0, true);
}

// Sets up the three-lane panel: the gauge follows the main tower, and the slots show the heroes
// still to enter. The Hero side reads the account's battle party, the other side the user's own
// unit list.
void PvPPlayerInfo::setThreeBattlePlayer(const RankUserData& user, TeamType team) {
    m_bTowerOnly = true;
    m_teamType = team;
    setup(user.NkNm, team, user.RepMonIdx, user.FrmIdx, true);
    // The tower counts as undamaged at the start, so its current HP is taken from its maximum too.
    if (ComponentController* tower = BattleModes::current().threeLaneMainTower(team == TeamType::Hero))
        m_nMaxHp = m_nNowHp = tower->get_UnitData(StatType::MaxHp);
    // The first hero counts as already in battle, which is why the slots below begin with the
    // second.
    m_nNowUnitCnt = 1;
    std::vector<const UnitData*> heroes;
    if (team == TeamType::Hero) {
        const UserMain& account = UserMain::instance();
        if (GameData::battlePartyList)
            for (int32_t id : *GameData::battlePartyList)
                if (const UnitData* hero = account.get_UnitData(id)) heroes.push_back(hero);
    } else {
        for (const auto& hero : user.unitList())
            if (hero) heroes.push_back(hero.get());
    }
    m_teamUnitCnt = int32_t(heroes.size());
    m_nRuntime = 0;
    for (size_t k = 0; k < m_pWaitUnitList.size(); ++k) {
        PvpWaitUnitControl* slot = m_pWaitUnitList[k].get();
        if (!slot) continue;
        slot->object()->SetActive(true);
        // Slot 0 takes heroes[1] and waits one interval, slot 1 takes heroes[2] and waits two.
        // Slots beyond the list get null and show nothing.
        const UnitData* hero = k + 1 < heroes.size() ? heroes[k + 1] : nullptr;
        slot->setUnit(hero, int32_t(k + 1) * DefineClass::NEXT_ThreeBattleUnitTime);
        if (hero) slot->setTime(0);
    }
}

// The user icon is made once and then reused; its old asset is released before the new one is
// loaded. Without a UIManager there is no icon and the call does nothing more.
void PvPPlayerInfo::Load_Asset(int32_t nMonIdx, int32_t nFrmIdx) {
    User_IconObj* icon = m_pUserIcon.get();
    if (!icon) {
        eng::Object* under = m_UserIconTrans.get() ? m_UserIconTrans.get() : object();
        if (UIManager::exists()) icon = UIManager::instance().MakeUserIconObj(under, eng::Vector3::zero());
        m_pUserIcon = eng::Ref<User_IconObj>(icon);
    } else {
        icon->Release_Asset();
    }
    if (icon) icon->set_UserIcon(nMonIdx, nFrmIdx);
}

void PvPPlayerInfo::update_Hp() {
    float sum = 0.f;
    // HP below zero counts as zero, so that an overkilled unit does not take away from its
    // teammates' share.
    for (ComponentController* u : teamUnits()) sum += std::max(0.f, u->get_UnitData(StatType::Hp));
    m_nNowHp = sum;
    // The maximum is still the one from set-up, so a unit that has left the list lowers the share
    // instead of dropping out of it. Without a maximum the bar goes to 0 here, whereas setup shows
    // it full.
    m_nGauge = m_nMaxHp > 0.f ? std::clamp(sum / m_nMaxHp, 0.f, 1.f) : 0.f;
    m_nUpdateTime = 1.f;
}

void PvPPlayerInfo::set_RankBattle15RoundResult(int32_t round, bool bWin) {
    // Rounds count from 0. One without a marker in this layout is ignored.
    if (round < 0 || size_t(round) >= m_RankBattle15Result.size()) return;
    tk::Sprite* marker = m_RankBattle15Result[size_t(round)].get();
    if (!marker) return;
    marker->object()->SetActive(true);
    marker->setSpriteName(TextData::FormatText("ImageText_{0}", bWin ? 244 : 245));
    // Shrunk to nothing first, so that the spring animation makes the result pop up.
    marker->object()->transform().setLocalScale(eng::Vector3::zero());
    TransAni::Scale(marker->object())->set(eng::Vector3::one(), 0.5f, TransType::spring);
}

void PvPPlayerInfo::Release() {
    if (User_IconObj* icon = m_pUserIcon.get()) icon->Release_Asset();
    m_pUserIcon = {};
}

void PvPPlayerInfo::Update() {
    if (m_nUpdateTime >= 0.f) {
        // The time runs from 1 down at double speed, so the easing lasts about half a second.
        m_nUpdateTime -= 2.f * Dt();
        if (tk::ProgressBar* bar = m_hpGauge.get()) {
            const float t = std::clamp(1.f - m_nUpdateTime, 0.f, 1.f);
            // Moves by a growing part of the distance left: at a remaining time of 0.5 it covers
            // half of it. Once the time falls to 0 or below, t is 1 and the bar lands exactly on
            // the target.
            bar->setValue(bar->value() + (m_nGauge - bar->value()) * t);
        }
    }
    // Ends once all heroes have entered: with two heroes the first entry raises the count to 2 and
    // the slots are no longer updated.
    if (m_bTowerOnly && m_nNowUnitCnt < m_teamUnitCnt) updateWaitUnits();
}

// Counts the waiting slots down and clears each when its hero's time comes. m_nNowUnitCnt is the
// step reached, so each entry is handled once, and a jump past both times handles the two in a
// single call.
void PvPPlayerInfo::updateWaitUnits() {
    // roundPlayTime is subtracted from the limit to get the elapsed time, cut to whole seconds.
    m_nRuntime = int32_t(DefineClass::MAX_ThreeBattleTime - BattleManager::instance().roundPlayTime);
    const int32_t n = DefineClass::NEXT_ThreeBattleUnitTime;
    PvpWaitUnitControl* first = !m_pWaitUnitList.empty() ? m_pWaitUnitList[0].get() : nullptr;
    PvpWaitUnitControl* second = m_pWaitUnitList.size() > 1 ? m_pWaitUnitList[1].get() : nullptr;
    if (m_nRuntime <= n && first) first->setTime(m_nRuntime);
    // A frame may step past the exact second, so the entry is taken once the time is reached.
    if (m_nRuntime >= n && m_nNowUnitCnt == 1) {
        if (first) first->object()->SetActive(false);
        // The second slot slides into the place the first has just left.
        if (first && second) TransAni::position(second->object())->set(first->object()->transform().localPosition(), kSlideTime);
        // Advances even if the slot is missing, or the second entry could not be reached.
        ++m_nNowUnitCnt;
    }
    if (m_nRuntime <= 2 * n && second) second->setTime(m_nRuntime);
    if (m_nRuntime >= 2 * n && m_nNowUnitCnt == 2) {
        if (second) second->object()->SetActive(false);
        ++m_nNowUnitCnt;
    }
}

// ---- guild buff icon ----

void InGameGuildBuffIcon::set_BuffIcon(StageEventType t, float v) {
    type = t;
    value = v;
    if (eng::Object* icon = object()->Find("Icon"))
        if (auto* s = icon->GetComponent<tk::Sprite>())
            s->setSpriteName(TextData::getSpriteName(TextData::GuildBuffIcon, static_cast<int>(t)));
    // The value is cut to a whole number, so 12.9 is shown as 12.
    if (eng::Object* label = object()->Find("Value"))
        if (auto* m = label->GetComponent<tk::TextMesh>())
            m->setText(TextData::FormatText(TextData::StatInfoText[3], static_cast<int>(v)));
}

// ---- revival countdown ----

void PvpRevivalIcon::Update() {
    // Time stands still outside the battle state. A countdown of 0 or less on entry counts as not
    // started, so the icon stays and nothing is written.
    if (m_nRevivalCool <= 0.f || !BattleManager::instance().isBattleState()) return;
    m_nRevivalCool -= Dt();
    // A second timer limits rewriting the text to once per kRefresh; the seconds are cut, so 4.7
    // left reads 4.
    m_nUpdate -= Dt();
    if (m_nUpdate <= 0.f) {
        m_nUpdate = kRefresh;
        if (tk::TextMesh* text = m_timeText.get()) text->setText(std::to_string(int32_t(std::max(0.f, m_nRevivalCool))));
    }
    // The unit is asked for only while the registry still holds it.
    bool present = false;
    if (m_pCon)
        for (const auto* list : {&UnitManager::instance().heroUnitList, &UnitManager::instance().monUnitList})
            for (const auto& u : *list) present = present || u.get() == m_pCon;
    // Ends when the time is up, the unit is gone or it has HP again. The presence test must stand
    // before the HP call, because m_pCon may point to a unit that no longer exists.
    if (m_nRevivalCool <= 0.f || !present || m_pCon->get_UnitHpInt() > 0) eng::Object::Destroy(object());
}

// ---- round banner ----

void RankBattle15CountUI::Start() {
    // The effect is kept so that Update can remove it together with the banner.
    m_StartEffect = eng::Ref<eng::Object>(EffectManager::instance().addOneShotEffect(
        TextData::FormatText(effectName, m_nRound), object(), eng::Vector3::zero(), true));
    SoundManager::instance().playFxSound(SoundIndex::Start_Logo);
}

void RankBattle15CountUI::Update() {
    m_fRunTime += Dt();
    if (m_fRunTime < kLifeTime) return;
    // The effect may already have ended by itself, hence the test before it is destroyed.
    if (eng::Object* fx = m_StartEffect.get()) eng::Object::Destroy(fx);
    eng::Object::Destroy(object());
}
