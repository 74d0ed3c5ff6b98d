/*
 * Runs the tap-boss mode as a state machine: set_FreeCompanyState does the work of entering a
 * state and update_FreeCompany the work of each frame within it. A series loops through battle,
 * reward claim, drops and result until no boss is left unclaimed, then rests in AllClear. Server
 * replies fill the boss list and the hero ids, and m_nSelect marks the boss that the fight, the
 * claim and the time forecasts all refer to. Tap damage is summed here and sent either with a
 * claim or on leaving. Both exits need the boss and heroes still in place, so teardown comes last.
 */
#include "modes/free_company/FreeCompanyManager_2.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <cmath>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/UnitManager.h"
#include "battle/units/UnitPoolManager.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<FreeCompanyManager_2> g_member("FreeCompanyManager_2");

// A required list or map of a reply, or none; its absence is the caller's to report.
const JsonValue* ListOf(const JsonValue& reply, std::string_view key) {
    return JsonDecode::has(reply, key) ? JsonDecode::toList(key, reply) : nullptr;
}
const JsonValue* MapOf(const JsonValue& reply, std::string_view key) {
    return JsonDecode::has(reply, key) ? JsonDecode::toDic(key, reply) : nullptr;
}

eng::DateTime Now() { return TimeManager::GameNow(); }
float FrameTime() { return eng::Engine::instance().deltaTime(); }
}  // namespace

std::function<void(std::string_view line)> FreeCompanyManager_2::onTrace;

const char* FreeCompanyStateName(FreeCompanyState s) {
    static const char* const kNames[] = {"Init",     "LoadMap",    "LoadUnit", "FreeCompanyBattle", "SendFreeCompanyReward",
                                         "DropItem", "ShowResult", "AllClear", "ReleaseFreeCompany"};
    // Indexed by the enum's value, so the names must keep the enum's order and the bound must grow
    // with them.
    const int32_t i = int32_t(s);
    return i >= 0 && i < 9 ? kNames[i] : "?";
}

FreeCompanyManager_2& FreeCompanyManager_2::instance() { return g_member.get(); }

FreeCompanyManager_2::FreeCompanyManager_2() : m_MonsterCon(std::make_unique<FreeCompanyUnitController>()) {}
FreeCompanyManager_2::~FreeCompanyManager_2() = default;

void FreeCompanyManager_2::trace(const std::string& line) const {
    // With no listener set, tracing does nothing.
    if (onTrace) onTrace(line);
}

// ================================================================ records

FreeCompanyData* FreeCompanyManager_2::selectFreeCompanyData() {
    // Points into the list, so the result holds only until an accepted reply replaces that list.
    // It is null when nothing is selected.
    return m_nSelect >= 0 && size_t(m_nSelect) < m_FreeCompanyDataList.size() ? &m_FreeCompanyDataList[size_t(m_nSelect)]
                                                                              : nullptr;
}

// Searches by the entry's own index, which need not be its position in the list. The first match
// wins, and null means there is none.
FreeCompanyData* FreeCompanyManager_2::get_FreeCompanyData(int32_t listIndex) {
    for (FreeCompanyData& d : m_FreeCompanyDataList)
        if (d.freeCompayIndex() == listIndex) return &d;
    return nullptr;
}

// Selects the first unclaimed boss of the series, starting at 1 because entry 0 is no part of it.
// With entry 1 claimed and 2 open, it picks 2. When all are claimed it settles on the last entry,
// which the LoadUnit step reads as a finished series. An empty list leaves -1.
void FreeCompanyManager_2::set_CurrentRound() {
    m_nSelect = -1;
    for (size_t i = 1; i < m_FreeCompanyDataList.size(); ++i)
        if (!m_FreeCompanyDataList[i].bGetItem()) {
            m_nSelect = int32_t(i);
            return;
        }
    if (!m_FreeCompanyDataList.empty()) m_nSelect = int32_t(m_FreeCompanyDataList.size() - 1);
}

bool FreeCompanyManager_2::Recieve_FreeCompanyLst(const JsonValue& list) {
    if (!list.is_array()) {
        platform::Log::Warning("FreeCompanyManager_2: the boss list \"FreCmyLst\" is no list; the reply is refused");
        return false;
    }
    // Built aside and moved in at the end, so a bad row found halfway leaves the standing list and
    // selection as they were.
    std::vector<FreeCompanyData> entries;
    for (const JsonValue& row : list) {
        // Rows past the limit are neither read nor checked, and the last entry kept then counts as
        // the end of the series.
        if (entries.size() >= kMaxEntries) {
            platform::Log::Warning("FreeCompanyManager_2: the boss list holds " + std::to_string(list.size()) +
                                   " entries; those past " + std::to_string(kMaxEntries) + " are dropped");
            break;
        }
        // A single bad row refuses the whole list, since skipping it would shift the positions
        // that m_nSelect and the series order rest on.
        if (!row.is_object() || !ListOf(row, "DrEtcItLst")) {
            platform::Log::Warning("FreeCompanyManager_2: a boss entry without its box list \"DrEtcItLst\"; the reply is refused");
            return false;
        }
        entries.emplace_back(row);
    }
    m_FreeCompanyDataList = std::move(entries);
    set_CurrentRound();
    return true;
}

bool FreeCompanyManager_2::Receive_FreeCompanyEnter(const JsonValue& reply) {
    // Both lists are checked before anything is stored, so a refused reply changes neither bosses
    // nor heroes.
    const JsonValue* list = ListOf(reply, "FreCmyLst");
    const JsonValue* heroes = ListOf(reply, "MonLst");
    if (!list || !heroes) {
        platform::Log::Warning("FreeCompanyManager_2: an entry reply without \"FreCmyLst\" or \"MonLst\"; refused");
        return false;
    }
    const std::vector<FreeCompanyData> before = m_FreeCompanyDataList;
    const int32_t selectBefore = m_nSelect;
    if (!Recieve_FreeCompanyLst(*list)) {
        m_FreeCompanyDataList = before;
        m_nSelect = selectBefore;
        return false;
    }
    m_FreeCompanyUnitList.clear();
    for (const JsonValue& id : *heroes) {
        if (m_FreeCompanyUnitList.size() >= kMaxHeroes) break;
        int32_t v = 0;
        JsonDecode::TryToInt(id, v);
        // Stored whether or not the id could be read, so the heroes behind it keep their slots.
        // make_HeroTeam treats ids of 0 or less as empty slots.
        m_FreeCompanyUnitList.push_back(v);
    }
    m_ResetTimeData = TimeManager::ParseExact(JsonDecode::toString("FreCmyRstTime", reply));
    // The alarm starts out at the reset time. Once the battle runs, updateDps overwrites it with
    // the expected kill time.
    checkTimeData = m_ResetTimeData;
    return true;
}

bool FreeCompanyManager_2::check_FreeCompanyAlarm() const {
    // MinValue stands for no alarm. Without that test it would lie before the present and ring at
    // once.
    return checkTimeData != eng::DateTime::MinValue && checkTimeData <= Now();
}

// ================================================================ entry and states

void FreeCompanyManager_2::startFreeCompany() {
    // Only changes the interface over to the mode's menu behind the loading screen; it sets no
    // state itself.
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    ui.newUIMenu(UI_Type::GameUI, UI_InfoType::InGameFreeCompanyUI_2);
}

// Creates the drops' root on first use and again after ReleaseFreeCompany has destroyed it, so
// callers never get null.
eng::Transform* FreeCompanyManager_2::dropParent() {
    if (!m_dropRoot) m_dropRoot = eng::Object::Create("FreeCompanyDrops");
    return &m_dropRoot->transform();
}

// Clears what belongs to one run: units, drops, rewards and damage counters. The boss list and
// selection stay, so this can follow an accepted reply without losing it.
void FreeCompanyManager_2::init_Compnay() {
    m_MonsterCon->release_Monster();
    for (auto& hero : m_HeroConList) hero->release_Hero();
    m_RewardItemList.clear();
    m_ItemManager.Release();
    // Must come after Release, which clears the flag that init sets.
    m_ItemManager.init();
    m_dTotalTapDamage = 0.0;
    dpsRunTime = 0.f;
    m_fDpsTapDamage = 0.f;
    tempTs = eng::TimeSpan();
}

void FreeCompanyManager_2::set_FreeCompanyState(FreeCompanyState s) {
    // Kept before the state is overwritten, because the ReleaseFreeCompany case asks which state
    // was left.
    const FreeCompanyState before = m_FreeCompanyState;
    // Each state starts with its clock at zero; DropItem counts its waiting time on it.
    m_fRunTime = 0.f;
    m_FreeCompanyState = s;
    trace(std::string("company: state ") + FreeCompanyStateName(s));
    UIManager& ui = UIManager::instance();
    switch (s) {
        case FreeCompanyState::Init:
            Main::instance().memoryGC();
            if (CameraManager* cam = CameraManager::instance()) cam->set_UpdateCamera(true);
            init_Compnay();
            // Enters the next state from within this one. The return matters, as
            // m_FreeCompanyState already holds LoadMap by then.
            set_FreeCompanyState(FreeCompanyState::LoadMap);
            return;
        // update_FreeCompany has no step for this state, so it lasts until set_FreeCompanyState is
        // called with LoadUnit.
        case FreeCompanyState::LoadMap:
            EffectManager::instance().load_InGameEffect();
            CastleManager::instance().LoadMap(kMapId);
            return;
        case FreeCompanyState::LoadUnit:
            UnitPoolManager::instance().init_UnitAsset();
            if (CameraManager* cam = CameraManager::instance())
                if (eng::Transform* anchor = CastleManager::instance().MapCameraTrans(GameData::MapCameraTransNo))
                    cam->initBattle(anchor);
            return;
        case FreeCompanyState::FreeCompanyBattle:
            // Rebuilds the field on each entry, for the first boss as well as for the next one
            // after a result. m_nSelect must therefore be right before this state is set.
            show_ResetBossBtn(true);
            set_FreeCompanyInGameUI();
            make_Monster();
            make_HeroTeam();
            reset_StatInfo();
            ui.loadingCancle();
            ui.showLoading(false);
            SoundManager::instance().PlayBgm(SoundIndex::BGM_PVP);
            return;
        case FreeCompanyState::SendFreeCompanyReward: {
            m_RewardItemList.clear();
            const FreeCompanyData* boss = selectFreeCompanyData();
            // The claim carries the tap damage so far. The sum is cleared only when the reply is
            // accepted, so after a refusal Send_TapDamage can still deliver it.
            NetManager::instance().Send_FreCmyRwd(boss ? boss->freeCompayIndex() : 0, true, m_dTotalTapDamage,
                                                  [](const JsonValue& reply) { instance().Receive_CompanyReward(reply); });
            return;
        }
        case FreeCompanyState::DropItem: {
            SoundManager::instance().playFxSound(SoundIndex::dropSound);
            const FreeCompanyData* boss = selectFreeCompanyData();
            // m_ResultItemDic was filled by Receive_CompanyReward just before. The drops are only
            // queued here and spawn from update_FreeCompany.
            m_ItemManager.set_FreeCompanyResultDropItem(m_ResultItemDic, boss ? boss->getGoldNum() : 0, m_vDropStartPos,
                                                        m_vDropEndPos, 0.5f);
            m_fDropTime = kDropSeconds;
            return;
        }
        case FreeCompanyState::ShowResult: ui.addUIMenu(UI_InfoType::FreeCompanyResultUI); return;
        case FreeCompanyState::AllClear:
            show_ResetBossBtn(false);
            set_RaidResetBtn();
            return;
        case FreeCompanyState::ReleaseFreeCompany: {
            // A restart calls this too; the scene is torn down only when the mode ran.
            const bool ran = before != FreeCompanyState::Init && before != FreeCompanyState::ReleaseFreeCompany;
            if (ran) {
                if (CameraManager* cam = CameraManager::instance()) {
                    cam->LookAtFinish();
                    cam->cancleFocusing();
                }
                InGameItemManager::instance().Release();
                UnitManager::instance().release_Unit();
                AssetManager::instance().releaseAllFxSound();
                if (UnitPoolManager::exists()) UnitPoolManager::instance().releasePool();
                EffectManager::instance().release_InGameEffect();
                if (CameraManager* cam = CameraManager::instance()) cam->endBattle();
                CastleManager::instance().releaseMap();
            }
            // Runs even when the mode never started, as it only empties what this object holds.
            // The controllers themselves stay in their list for the next run.
            m_MonsterCon->release_Monster();
            for (auto& hero : m_HeroConList) hero->release_Hero();
            m_RewardItemList.clear();
            m_ItemManager.Release();
            if (eng::Object* root = m_dropRoot.get()) eng::Object::Destroy(root);
            // Emptied so that dropParent makes a new root next time.
            m_dropRoot = nullptr;
            m_dTotalTapDamage = 0.0;
            m_FreeCompanyUI = nullptr;
            if (ran) Main::instance().memoryGC();
            return;
        }
    }
}

void FreeCompanyManager_2::set_CompanyRelease() { set_FreeCompanyState(FreeCompanyState::ReleaseFreeCompany); }

void FreeCompanyManager_2::make_Monster() {
    const FreeCompanyData* boss = selectFreeCompanyData();
    if (!boss) {
        m_MonsterCon->release_Monster();
        return;
    }
    // Starts from the entry's current hit points, which reset_Hp keeps up to date, so a boss built
    // again goes on where it stood.
    m_MonsterCon->init_Monster(boss->freeCompayIndex(), boss->monIndex(), boss->currentHp(), boss->maxHp());
}

void FreeCompanyManager_2::reset_Boss() { make_Monster(); }

void FreeCompanyManager_2::make_HeroTeam() {
    // The controllers are made once and used again, so every later loop over m_HeroConList sees
    // kMaxHeroes slots, filled or empty.
    if (m_HeroConList.empty())
        for (size_t i = 0; i < kMaxHeroes; ++i) m_HeroConList.push_back(std::make_unique<FreeCompanyUnitController>());
    UserMain& user = UserMain::instance();
    for (int32_t i = 0; i < int32_t(kMaxHeroes); ++i) {
        UnitData* hero = nullptr;
        const bool listed = size_t(i) < m_FreeCompanyUnitList.size();
        if (listed && m_FreeCompanyUnitList[size_t(i)] > 0) hero = user.get_UnitData(m_FreeCompanyUnitList[size_t(i)]);
        FreeCompanyUnitController& con = *m_HeroConList[size_t(i)];
        // A slot emptied (or holding a hero the account lacks) lets its old hero go.
        if (hero) con.init_Hero(hero, i);
        else con.release_Hero();
        set_InGameUnitIcon(i, hero);
    }
}

void FreeCompanyManager_2::reset_FreeCompany(const JsonValue& reply) {
    UIManager::instance().showLoading(true);
    // A refused reply leaves the finished series standing, and the player free to try again.
    if (!Receive_FreeCompanyEnter(reply)) {
        UIManager::instance().showLoading(false);
        return;
    }
    // Goes straight to LoadUnit, so the loaded map stays in use. The loading screen is taken down
    // when the battle state is entered.
    init_Compnay();
    set_FreeCompanyState(FreeCompanyState::LoadUnit);
}

// ================================================================ frame

void FreeCompanyManager_2::update_FreeCompany() {
    const float dt = FrameTime();
    switch (m_FreeCompanyState) {
        case FreeCompanyState::LoadUnit: {
            const FreeCompanyData* boss = selectFreeCompanyData();
            // True when the selected boss is the last and already claimed, which is what
            // set_CurrentRound leaves behind for a finished series.
            const bool finished = boss && !m_FreeCompanyDataList.empty() &&
                                  boss->freeCompayIndex() == m_FreeCompanyDataList.back().freeCompayIndex() && boss->bGetItem();
            set_FreeCompanyState(FreeCompanyState::FreeCompanyBattle);
            // Battle is entered first even then, since that is what builds the field, the heroes
            // and the interface that AllClear shows.
            if (finished) set_FreeCompanyState(FreeCompanyState::AllClear);
            return;
        }
        case FreeCompanyState::FreeCompanyBattle: {
            const eng::Input& in = eng::Input::instance();
            if (in.GetMouseButtonDown(0)) {
                const eng::Vector2 point = CameraManager::touchPoint();
                CameraManager* cam = CameraManager::instance();
                // Asked first: a box sent flying turns into an icon under the finger.
                const bool onInterface = cam && cam->checkUIEvent(point);
                if (cam && cam->mainCamera) {
                    const eng::Ray ray = cam->mainCamera->ScreenPointToRay(point);
                    eng::Physics::instance().RaycastAll(ray.origin, ray.direction, 2000.f, FreeCompanyItemManager::kDropTag,
                                                        m_rayHits);
                    for (const eng::RaycastHit& hit : m_rayHits) {
                        FreeCompanyItemCon* item = hit.collider ? hit.collider->object()->GetComponent<FreeCompanyItemCon>() : nullptr;
                        if (!item) continue;
                        item->move_UIIcon();
                        // One touch collects at most one drop. The ray is cast even for a touch on
                        // the interface, and a touch on a drop still strikes the boss unless the
                        // interface was hit.
                        break;
                    }
                }
                if (!onInterface) set_TouchDamage();
            }
            for (auto& hero : m_HeroConList) {
                hero->UpdateBattleHero(dt);
                // Asked after each hero, because a state change inside an update ends the battle.
                // The heroes left must not strike on, and the monster must not be updated in the
                // new state.
                if (m_FreeCompanyState != FreeCompanyState::FreeCompanyBattle) return;
            }
            m_MonsterCon->UpdateBattleMon(dt);
            if (m_FreeCompanyState != FreeCompanyState::FreeCompanyBattle) return;
            // Spawning goes on here and in AllClear, so a queue that outlasted the DropItem state
            // still empties.
            m_ItemManager.Update(dt);
            updateDps(dt);
            return;
        }
        case FreeCompanyState::DropItem:
            m_ItemManager.Update(dt);
            m_fRunTime += dt;
            if (m_fRunTime > m_fDropTime) set_FreeCompanyState(FreeCompanyState::ShowResult);
            return;
        case FreeCompanyState::AllClear:
            for (auto& hero : m_HeroConList) {
                if (!hero->bLoadCom()) continue;
                hero->UpdateAni(dt);
                // Set only when it isn't playing, so the victory pose isn't restarted each frame.
                if (hero->aniState() != AniState::WIN) hero->set_AniState(AniState::WIN);
            }
            m_ItemManager.Update(dt);
            return;
        default: return;
    }
}

void FreeCompanyManager_2::set_TouchDamage() {
    const int32_t base = get_TotalTapDamage();
    // No hero damage or no boss makes the tap do nothing: no effect, no sound, no swing.
    if (base < 1 || !selectFreeCompanyData()) return;
    eng::Random& look = eng::Random::presentation();
    // The scatter is drawn from the presentation generator and the critical roll below from the
    // other one, so looks don't use up rolls that decide damage.
    const eng::Vector3 at = m_MonsterCon->get_EffectPos() + look.insideUnitSphere() * 15.f;
    EffectManager::instance().addUIOneShotEffect(TextData::HitEffectPath(false, EffectManager::Tap_fx), at);
    if (!m_HeroConList.empty()) {
        FreeCompanyUnitController& first = *m_HeroConList.front();
        // Only the hero in slot 0 swings along with a tap, and a swing under way is not cut short.
        if (first.bLoadCom() && first.unitData() && first.aniState() != AniState::ATTACK && first.attack()) {
            first.attack()->reset();
            first.set_AniState(AniState::ATTACK);
            first.attack()->set_Attack(false);
        }
    }
    const int32_t roll = eng::Random::instance().Range(1, 101);
    const bool critical = roll <= m_CriPer;
    // The critical value is cut to a whole number: a multiple of 1.5 on a base of 41 gives 61.
    const int32_t damage = critical ? int32_t(m_fCriMultipleValue * float(base)) : base;
    const int32_t dealt = m_MonsterCon->set_Damage(damage, critical, true);
    // Sums what set_Damage returned, not the damage rolled. One total goes to the server, the
    // other feeds the on-screen figure and is cleared at each refresh.
    m_dTotalTapDamage += dealt;
    m_fDpsTapDamage += float(dealt);
    SoundManager::instance().playFxSound(SoundIndex::Company_Tap);
    trace("company: hit tap " + std::to_string(dealt) + (critical ? " crit" : ""));
}

void FreeCompanyManager_2::set_HeroDamage(int32_t damage, int32_t slot) {
    if (!m_MonsterCon->bLoadCom()) return;  // an empty field: the heroes swing at nothing
    // Hero damage is not added to m_dTotalTapDamage; the sum sent to the server holds taps alone.
    const int32_t dealt = m_MonsterCon->set_Damage(damage);
    trace("company: hit slot " + std::to_string(slot) + " " + std::to_string(dealt));
}

void FreeCompanyManager_2::reset_Hp(int32_t listIndex, int32_t hp, int32_t maxHp) {
    show_BossHp(hp, maxHp);
    // Written back to the entry because the time forecasts and make_Monster read the hit points
    // there. An unknown index changes the display only.
    if (FreeCompanyData* entry = get_FreeCompanyData(listIndex)) entry->currentHp(hp);
}

void FreeCompanyManager_2::set_BossDie() {
    // Leaving the battle state makes a second call for the same kill fall through here, so one
    // death sends one claim.
    if (m_FreeCompanyState != FreeCompanyState::FreeCompanyBattle) return;
    const FreeCompanyData* boss = selectFreeCompanyData();
    if (!boss) return;
    const bool last = boss->freeCompayIndex() == m_FreeCompanyDataList.back().freeCompayIndex();
    // An unclaimed boss is claimed even if it is the last; AllClear follows later from
    // confirmResult. A claimed boss in the middle of the series changes nothing.
    if (boss->bGetItem() && last) set_FreeCompanyState(FreeCompanyState::AllClear);
    else if (!boss->bGetItem()) set_FreeCompanyState(FreeCompanyState::SendFreeCompanyReward);
}

void FreeCompanyManager_2::Receive_CompanyReward(const JsonValue& reply) {
    // A reply that arrives after the mode has left the claim is ignored, so it can't start drops
    // on a field already torn down.
    if (m_FreeCompanyState != FreeCompanyState::SendFreeCompanyReward) return;
    const JsonValue* totals = MapOf(reply, "UserInfo");
    const JsonValue* log = ListOf(reply, "Log");
    FreeCompanyData* boss = selectFreeCompanyData();
    if (!totals || !log || !boss) {
        platform::Log::Warning("FreeCompanyManager_2: a kill reward reply without \"UserInfo\" or \"Log\"; refused");
        // The state stays at SendFreeCompanyReward, from which back_FreeCompany lets the player
        // leave once no request is out.
        return;
    }
    // Marked before the result is shown, as confirmResult looks for the next boss by this flag.
    boss->bGetItem(true);
    NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::FRECMY_KILL, boss->monGradeNum());
    m_dTotalTapDamage = 0.0;
    m_ResultItemDic.clear();
    UserMain& user = UserMain::instance();
    for (auto kind = totals->begin(); kind != totals->end(); ++kind) {
        int32_t type = 0;
        // The reply nests money type, item id and number, with the first two as text keys. Each
        // key is wrapped as a value to be parsed, and a pair that can't be read is skipped without
        // giving up the rest.
        if (!JsonDecode::TryToInt(JsonValue(kind.key()), type) || !kind->is_object()) continue;
        for (auto item = kind->begin(); item != kind->end(); ++item) {
            int32_t id = 0;
            int64_t total = 0;
            if (!JsonDecode::TryToInt(JsonValue(item.key()), id) || !JsonDecode::TryToLong(*item, total)) continue;
            user.updateSeverPoint(MoneyType(type), id, total);
        }
    }
    size_t rows = 0;
    for (const JsonValue& row : *log) {
        if (rows >= kMaxLogRows) {
            platform::Log::Warning("FreeCompanyManager_2: the kill reward lists " + std::to_string(log->size()) +
                                   " drops; those past " + std::to_string(kMaxLogRows) + " are dropped");
            break;
        }
        if (!row.is_array()) continue;
        // Counts only rows that are arrays, so malformed ones don't use up the limit.
        ++rows;
        // A row holds box grade, money type, item id and count, in that order.
        int32_t grade = JsonDecode::cellInt(row, 0);
        if (grade < 0 || grade > FreeCompanyData::kMaxGrade) {
            platform::Log::Warning("FreeCompanyManager_2: a drop of box grade " + std::to_string(grade) +
                                   " outside 0..5; dropped as grade 0");
            grade = 0;
        }
        const MoneyType type = MoneyType(JsonDecode::cellInt(row, 1));
        const int32_t id = JsonDecode::cellInt(row, 2);
        const int64_t count = JsonDecode::cellLong(row, 3);
        // Each drop is recorded three times: by grade for the boxes on the field, in the boss's
        // history, and in the flat list that confirmResult clears.
        m_ResultItemDic[grade].emplace_back(type, id, count, -1);
        boss->add_DropItemHisData(type, id, int32_t(count));
        m_RewardItemList.emplace_back(type, id, count, -1);
    }
    set_FreeCompanyState(FreeCompanyState::DropItem);
}

void FreeCompanyManager_2::Send_TapDamage() {
    const FreeCompanyData* boss = selectFreeCompanyData();
    // The false marks plain damage, where the claim sends true. There is no callback, so the sum
    // is cleared at once without waiting for an answer.
    NetManager::instance().Send_FreCmyRwd(boss ? boss->freeCompayIndex() : 0, false, m_dTotalTapDamage, nullptr);
    m_dTotalTapDamage = 0.0;
}

void FreeCompanyManager_2::back_FreeCompany() {
    switch (m_FreeCompanyState) {
        case FreeCompanyState::SendFreeCompanyReward:
            // A claim still out: wait for it. A refused one leaves the field as the battle does;
            // the next entry claims the boss again.
            if (NetManager::instance().bConnecting || NetManager::instance().IsPending(NetRequest::FreCmyRwd)) return;
            [[fallthrough]];
        case FreeCompanyState::FreeCompanyBattle:
        case FreeCompanyState::AllClear:
            if (selectFreeCompanyData()) Send_TapDamage();
            // Must come before the release, which lets the heroes go: without them the damage per
            // second would be 0 and no time could be forecast.
            set_FreeCompanyPushTime();
            set_FreeCompanyState(FreeCompanyState::ReleaseFreeCompany);
            Main::instance().set_State(MainState::EndGame);
            return;
        // Leaving is refused while loading, during the drops and while the result is shown.
        default: return;
    }
}

void FreeCompanyManager_2::confirmResult() {
    m_RewardItemList.clear();
    // Searches on its own instead of calling set_CurrentRound, which would fall back to the last
    // boss. Here finding none has to lead to AllClear, with the selection left unchanged.
    for (size_t i = 1; i < m_FreeCompanyDataList.size(); ++i)
        if (!m_FreeCompanyDataList[i].bGetItem()) {
            m_nSelect = int32_t(i);
            set_FreeCompanyState(FreeCompanyState::FreeCompanyBattle);
            return;
        }
    set_FreeCompanyState(FreeCompanyState::AllClear);
}

// ================================================================ figures

int32_t FreeCompanyManager_2::get_TotalTapDamage() const {
    int32_t sum = 0;
    for (const auto& hero : m_HeroConList)
        if (hero->unitData()) sum += hero->tapDamage();
    // Halved after summing, so only one rounding is lost: two heroes of 3 give 3, not 1 + 1. A sum
    // of 1 gives 0, which set_TouchDamage treats as no tap.
    return sum / 2;
}

float FreeCompanyManager_2::get_HeroDPS() const {
    float sum = 0.f;
    for (const auto& hero : m_HeroConList)
        if (hero->unitData()) sum += hero->DPS();
    return sum;
}

int32_t FreeCompanyManager_2::get_HeroDamage(int32_t slot) const {
    // An unknown slot, a team not yet built and an empty slot all read as 0, so callers need no
    // check of their own.
    if (slot < 0 || size_t(slot) >= m_HeroConList.size() || !m_HeroConList[size_t(slot)]->unitData()) return 0;
    return m_HeroConList[size_t(slot)]->attackDamage();
}

int32_t FreeCompanyManager_2::get_HeroTapDamage(int32_t slot) const {
    if (slot < 0 || size_t(slot) >= m_HeroConList.size() || !m_HeroConList[size_t(slot)]->unitData()) return 0;
    return m_HeroConList[size_t(slot)]->tapDamage();
}

int32_t FreeCompanyManager_2::get_HeroAttack() const {
    int32_t sum = 0;
    // Rounded down per hero before adding, so the total equals the sum of whole per-hero values.
    for (const auto& hero : m_HeroConList)
        if (const UnitData* data = hero->unitData()) sum += int32_t(m_fMultipleNum * float(data->STR()));
    return sum;
}

std::string FreeCompanyManager_2::LeftTimeText(eng::TimeSpan span) {
    const int64_t total = std::max<int64_t>(0, int64_t(span.totalSeconds()));
    // Hours are taken from the whole span and may pass 24: 90,061 seconds gives 25 hours, 1 minute
    // and 1 second. A negative span was raised to 0 above.
    const int64_t hours = total / 3600, minutes = (total / 60) % 60, seconds = total % 60;
    auto d2 = [](int64_t v) { return TextData::FormatText("{0:" + std::string(TextData::TimeNumFormat) + "}", v); };
    return TextData::FormatText(TextData::TimeInfoText, hours >= 10 ? std::to_string(hours) : d2(hours), d2(minutes), d2(seconds));
}

std::string FreeCompanyManager_2::leftTimeText() const { return LeftTimeText(tempTs); }

std::string FreeCompanyManager_2::CountdownText(eng::TimeSpan span) {
    std::string number, unit;
    // Shows the largest unit alone: 2 days and 5 hours reads as 2 days, 3 hours and 40 minutes as
    // 3 hours. Below an hour it is minutes, so 45 seconds reads as 0.
    if (span.days() >= 1) {
        number = std::to_string(span.days());
        unit = TextData::TimeText.get(8);
    } else if (span.hours() < 1) {
        number = std::to_string(span.minutes());
        unit = TextData::TimeText.get(10);
    } else {
        number = std::to_string(span.hours());
        unit = TextData::TimeText.get(9);
    }
    return TextData::FormatText(TextData::StatInfoText[7], number, unit);
}

void FreeCompanyManager_2::updateDps(float dt) {
    dpsRunTime += dt;
    if (dpsRunTime >= refreshTime) {
        // Subtracting the interval instead of zeroing the clock carries the excess over, so
        // refreshes don't drift with the frame rate.
        dpsRunTime -= refreshTime;
        // Hero damage per second plus the taps gathered since the last refresh. tempDps also gates
        // the forecast below.
        tempDps = int32_t(get_HeroDPS() + m_fDpsTapDamage);
        show_Dps(tempDps);
        m_fDpsTapDamage = 0.f;
    }
    leftRunTime += dt;
    if (leftRunTime < refreshLeftTime) return;
    // Taken off before the checks that may return, so a missing boss or team doesn't let the clock
    // pile up.
    leftRunTime -= refreshLeftTime;
    const float dps = get_HeroDPS();
    const FreeCompanyData* boss = selectFreeCompanyData();
    if (dps <= 0.f || tempDps <= 0 || !boss) return;
    // Uses the heroes' rate without taps: 1,000 hit points at 30 a second give 33 seconds.
    const int64_t seconds = std::max<int64_t>(0, int64_t(float(boss->currentHp()) / dps));
    const eng::TimeSpan left = eng::TimeSpan::FromSeconds(double(seconds));
    // Rewritten only when the time moved, as building the text allocates; zero is always written,
    // since a fresh field starts from it.
    const bool moved = left != tempTs || seconds == 0;
    tempTs = left;
    if (moved) show_LeftTime();
    // At zero the earlier alarm time is kept, as there is nothing left to forecast.
    if (seconds > 0) checkTimeData = Now() + tempTs;
}

void FreeCompanyManager_2::set_FreeCompanyPushTime() {
    const int32_t dps = int32_t(get_HeroDPS());
    const FreeCompanyData* boss = selectFreeCompanyData();
    // MinValue stays in place when there is no boss, no hit points left or less than one damage
    // per second, and it is stored as well, replacing any earlier time.
    eng::DateTime when = eng::DateTime::MinValue;
    // The rate is cut to a whole number first: 30.7 counts as 30, so 1,000 hit points give 33
    // seconds from now.
    if (dps >= 1 && boss && boss->currentHp() >= 1)
        when = Now() + eng::TimeSpan::FromSeconds(double(int64_t(float(boss->currentHp()) / float(dps))));
    UserMain::instance().freeCompanyComTime(when);
}

