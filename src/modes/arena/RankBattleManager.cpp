/*
 * Runs the arena from entry to result. An entry reply fills the own record, the counters and the
 * offered rivals; a rival is then set and startRankBattle asks to fight it. The accepted reply
 * leaves the number that endRankBattle sends back with the outcome, and the reply to that gives
 * the before and after values for the result screen. An end that is refused or unusable goes
 * through recive_RankFightError, which still leaves the battle. Replies arrive in callbacks that
 * write the same shared state, so the order of assignments inside them matters.
 */
#include "modes/arena/RankBattleManager.h"

#include "modes/league/ChallengerData.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/arena15/RankBattle15Manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <utility>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextDataShared.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/NetSendersSupport.h"
#include "net/PacketForm.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<RankBattleManager> g_member("RankBattleManager");

// A rank from a reply: a missing or non-positive value is no rank.
bool ReadRank(const JsonValue& reply, std::string_view key, int32_t& out) {
    if (!JsonDecode::has(reply, key)) return false;
    out = JsonDecode::toInt(key, reply);
    return out >= 1;
}
}  // namespace

// ---- tier mark widget ----

void RankBattleIcon::setRankMark(int32_t n) {
    // Recorded before the sprite test, so the number is known even on a widget without a sprite.
    markNumber = n;
    tk::Sprite* sprite = m_numSprite.get();
    if (!sprite) return;
    sprite->object()->SetActive(n >= 0);
    // The layout's offset is added here: with startSpriteNum 1, mark 3 shows sprite number 4.
    if (n >= 0) sprite->setSpriteName(StringFormat(TextDataShared::RankBattle, n + startSpriteNum));
}

// ---- manager ----

RankBattleManager& RankBattleManager::instance() { return g_member.get(); }

// Assigning a default-built manager clears the fields at once while the object keeps its address,
// so references from instance() stay valid. The cooldown saved in the settings is not touched.
void RankBattleManager::reset() { *this = RankBattleManager(); }

// The user id keeps accounts on one device apart: user 42 reads and writes "UBT42" only.
std::string RankBattleManager::battleTimeKey() const {
    return std::string(BattleTimeStr) + std::to_string(UserMain::instance().UserID());
}

void RankBattleManager::setRankUserBattleData(const JsonValue& reply) {
    m_RankBattleList.clear();
    const int32_t rank = JsonDecode::toInt(JsonKey::RkNum, reply);
    m_RsRkCnt = JsonDecode::toInt(JsonKey::FreeRsCnt, reply);
    m_nTopRkIdx = JsonDecode::toInt(JsonKey::TopRkIdx, reply);
    // The reply's time is moved on by one day, so 05:00 on one day is stored as 05:00 on the next.
    m_RankResetTime = TimeManager::ParseExact(JsonDecode::toString(JsonKey::RkRsTm, reply)).AddHours(24);
    m_pMyRankBattleData = RankUserData(UserMain::instance().UserID(), rank);
    todayBattleCnt = JsonDecode::toInt(JsonKey::DayRkCnt, reply);
    // Only a player who fought today has a cooldown to bring back; before the first fight the
    // saved end is from an earlier day.
    const platform::Settings& settings = platform::Settings::instance();
    const std::string key = battleTimeKey();
    if (todayBattleCnt < DefineClass::Max_DayUserBattleCnt && settings.HasKey(key)) {
        const std::string saved = settings.GetString(key);
        eng::DateTime end;
        if (TimeManager::TryParseExact(saved, end)) {
            m_BattleCoolTime = end;
        } else {
            platform::Log::Warning("RankBattleManager: the saved cooldown \"" + platform::TerminalSafe(saved) +
                                   "\" is no time; no cooldown");
            // Unreadable text becomes the earliest time, which has long passed, so a damaged
            // setting cannot lock the player out of fighting.
            m_BattleCoolTime = eng::DateTime::MinValue;
        }
    }
    updateRankUserBattleList(JsonDecode::toList(JsonKey::PtnRkInfos, reply));
}

void RankBattleManager::setRankUserBattleDataOpenUI(const JsonValue& reply) {
    // The data goes in first, so that the main screen opened below finds the new record and
    // rivals.
    setRankUserBattleData(reply);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RankBattle_Main);
}

std::shared_ptr<AlchemyData> RankBattleManager::OtherPlayerStone(UI_InfoType screen, int32_t heroTableId,
                                                               int32_t typeNSlot) {
    RankBattleManager& arena = instance();
    // The match rival and the challenger may be unset and are tested before use; the info screen's
    // record is held by value and needs no test.
    switch (screen) {
        case UI_InfoType::RankBattle_GameEnter:
            return arena.battleEnemyUser() ? arena.battleEnemyUser()->GetAlchemyData(heroTableId, typeNSlot) : nullptr;
        case UI_InfoType::RankBattleEnemyInfo: return arena.UIRankUIUserData().GetAlchemyData(heroTableId, typeNSlot);
        case UI_InfoType::RankBattle15_EnemyInfo: return RankBattle15Manager::OtherPlayerStone(screen, heroTableId, typeNSlot);
        case UI_InfoType::ChallengerEnemyInfo: {
            const auto& challenger = ColosseumOfBloodManager::instance().RankUiUserData();
            return challenger ? challenger->GetAlchemyData(heroTableId, typeNSlot) : nullptr;
        }
        default: return nullptr;
    }
}

void RankBattleManager::setRankHis(const JsonValue& reply) {
    // Cleared before the reply is looked at, so a reply without rows leaves an empty history, not
    // the former one.
    RankHisList.clear();
    const JsonValue* his = JsonDecode::toDic(JsonKey::RkHis, reply);
    const JsonValue* rows = his ? JsonDecode::toList(JsonKey::Data, *his) : nullptr;
    if (!rows || !rows->is_array()) return;
    size_t index = 0;
    for (const JsonValue& row : *rows) {
        // Counts skipped rows too, so the log lines give the row's position in the reply, not in
        // the kept list.
        const size_t at = index++;
        // The limit counts kept rows: skipped ones use up none of it.
        if (RankHisList.size() >= kMaxHistory) {
            platform::Log::Warning("RankBattleManager: the history lists more than " + std::to_string(kMaxHistory) +
                                   " fights; the rest are not shown");
            break;
        }
        RankHisData h;
        int32_t win = 0;
        std::string time;
        // The size test must stay first: it stops the chain before row[1] to row[5] are read from
        // a short row or from something that is no array.
        const bool read = row.is_array() && row.size() >= kHistoryColumns && JsonDecode::TryToInt(row[1], win) &&
                          JsonDecode::TryToInt(row[2], h.addPoint) && JsonDecode::TryToInt(row[3], h.ptnID) &&
                          JsonDecode::TryToString(row[4], h.ptnNickName) && JsonDecode::TryToString(row[5], time);
        if (!read) {
            platform::Log::Warning("RankBattleManager: history row " + std::to_string(at) + " is unreadable; skipped");
            continue;
        }
        if (!TimeManager::TryParseExact(time, h.battleTime)) {
            platform::Log::Warning("RankBattleManager: history row " + std::to_string(at) + " has no time (\"" +
                                   platform::TerminalSafe(time) + "\"); skipped");
            continue;
        }
        // Only 1 is a win; another number counts as a loss and does not drop the row.
        h.isWin = win == 1;
        RankHisList.push_back(std::move(h));
    }
}

void RankBattleManager::updateRankUserBattleList(const JsonValue* rows) {
    m_RankBattleList.clear();
    if (!rows || !rows->is_array()) return;
    for (const JsonValue& row : *rows) {
        if (m_RankBattleList.size() >= kMaxRivals) {
            platform::Log::Warning("RankBattleManager: more than " + std::to_string(kMaxRivals) +
                                   " rivals offered; the rest are left out");
            break;
        }
        if (!row.is_array() || row.size() < kRivalRowColumns) {
            platform::Log::Warning("RankBattleManager: a rival row of fewer than " + std::to_string(kRivalRowColumns) +
                                   " columns is skipped");
            continue;
        }
        // Each record is shared, so a rival already chosen for battle outlives the clearing of
        // this list. The row is copied out as plain values, and its length was checked above.
        m_RankBattleList.push_back(std::make_shared<RankUserData>(row.get<std::vector<JsonValue>>()));
    }
}

void RankBattleManager::recive_RankUserList(const JsonValue& reply) {
    updateRankUserBattleList(JsonDecode::toList(JsonKey::PtnRkInfos, reply));
}

// The list is refilled before `done` runs, so the caller can draw from it at once. No failure
// callback is passed, so `done` belongs to the reply alone.
void RankBattleManager::requestRivals(std::function<void()> done) {
    NetManager::instance().Send_getRankMatchUsers([this, done = std::move(done)](const JsonValue& reply) {
        recive_RankUserList(reply);
        if (done) done();
    });
}

void RankBattleManager::removeRankUserData(const RankUserData* rival) {
    if (!rival) return;
    // Compared by address, not by user id: an equal copy of a record removes nothing.
    auto it = std::find_if(m_RankBattleList.begin(), m_RankBattleList.end(),
                           [rival](const std::shared_ptr<RankUserData>& r) { return r.get() == rival; });
    if (it != m_RankBattleList.end()) m_RankBattleList.erase(it);
}

// ---- a fight ----

void RankBattleManager::startRankBattle(std::function<void()> refused) {
    // Without a rival nothing is sent, and `refused` runs at once, before this call returns.
    if (!m_pBattleUser) {
        platform::Log::Warning("RankBattleManager: a fight asked for without a rival");
        if (refused) refused();
        return;
    }
    const RankUserData& rival = *m_pBattleUser;
    // Both callbacks below need the same function, so it is shared between them; it may be empty,
    // hence the test before each call.
    auto shared = std::make_shared<std::function<void()>>(std::move(refused));
    // The catalogue's sender takes no result callback; the screen must hear of a refusal too.
    PacketForm form = netsend::BaseForm();
    form.AddData(NetJsonKey::PtnUserID, rival.UserID);
    form.AddData(NetJsonKey::PtnRkIdx, rival.RkNum);
    form.AddData(NetJsonKey::PtnMonFP, rival.MonFP);
    NetManager::instance().sendMessage(
        NetRequest::RkFight, std::move(form),
        [this, shared](const JsonValue& reply) {
            // An accepted request can still fail here, when its reply has no usable number; the
            // caller is then told just as for a refusal.
            if (!recive_RankFight(reply) && *shared) (*shared)();
        },
        [shared](const JsonValue&) {
            if (*shared) (*shared)();
        });
}

bool RankBattleManager::recive_RankFight(const JsonValue& reply) {
    int32_t ptnNum = 0;
    // Tested before anything is changed, so a false return leaves the cooldown, the count and the
    // rivals as they were.
    if (!JsonDecode::has(reply, JsonKey::PtnNum) || !JsonDecode::TryToInt(reply.at(JsonKey::PtnNum), ptnNum)) {
        platform::Log::Warning("RkFight: the reply has no usable PtnNum; the fight is not started");
        return false;
    }
    // The cooldown runs from the accepted request, not from the end of the battle, so leaving the
    // fight early does not avoid it.
    saveRankBattleTime(DefineClass::gRankBattle_MINITE);
    todayBattleCnt = JsonDecode::toInt(JsonKey::DayRkCnt, reply);
    m_nPtnNum = ptnNum;
    GameData::init_SelectStage();
    // The rival fought is no longer on offer; the record itself stays as the battle's enemy.
    removeRankUserData(m_pBattleUser.get());
    UserBattleRun();
    ThirdPartyManager::instance().sendFirstTimeExperience(26);
    return true;
}

void RankBattleManager::UserBattleRun() {
    UIManager& ui = UIManager::instance();
    // Saved before release_AllUI below takes the screens away; afterwards there would be nothing
    // to save.
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadUserBattle);
}

void RankBattleManager::endRankBattle(bool win) {
    // Kept because the end reply is handled later and picks the win or lose screen by it.
    m_bWinner = win;
    NetManager::instance().Send_RankFightEnd(
        m_nPtnNum, win, [this](const JsonValue& reply) { recive_RankFightEnd(reply); },
        [this](const JsonValue& reply) { recive_RankFightError(reply); });
}

void RankBattleManager::recive_RankFightEnd(const JsonValue& reply) {
    int32_t rank = 0, top = 0;
    // Both ranks are checked before the first assignment, so a bad reply never leaves the before
    // and after values half updated.
    if (!ReadRank(reply, JsonKey::RkNum, rank) || !ReadRank(reply, JsonKey::TopRkIdx, top)) {
        platform::Log::Warning("RkEnd: the reply's RkNum or TopRkIdx is missing or below 1; the end is not applied");
        recive_RankFightError(reply);
        return;
    }
    // The old ranks must be copied before the new ones are stored below. If the best rank goes
    // from 8 to 5, isBestRank compares 5 < 8 and is true; copied later, both would be 5.
    m_nBeforRankNum = m_pMyRankBattleData.RkNum;
    m_nBeforTopRkIdx = m_nTopRkIdx;
    if (m_bWinner && JsonDecode::toInt(JsonKey::MaxScvWin, reply) == 1) Tutorial::instance().SetFirstRankWin();
    // A reward amount to show; the account's total is not changed by it.
    m_nRewardGoBell = JsonDecode::toInt(JsonKey::GoBell, reply);
    UserMain& account = UserMain::instance();
    // The reply carries the new total, not the gain, so the old total is read before it is
    // overwritten: 120 before and 150 in the reply show a reward of 30.
    const int64_t oldActPw = account.playerPoint(MoneyType::ActPw);
    const int64_t newActPw = JsonDecode::toLong(JsonKey::ActPw, reply);
    account.updateSeverPoint(MoneyType::ActPw, newActPw);
    m_nRewardActPw = int32_t(newActPw - oldActPw);
    m_nTopRkIdx = top;
    m_pMyRankBattleData.setRankData(rank);
    UIManager::instance().addUIMenu(m_bWinner ? UI_InfoType::PvPWin : UI_InfoType::PvPLose);
    // The offered rivals date from before this fight, so they are dropped at once and the list
    // stays empty until the new one arrives.
    m_RankBattleList.clear();
    NetManager::instance().Send_getRankMatchUsers([this](const JsonValue& r) { recive_RankUserList(r); });
    // Sent only when this fight moved the best rank to 1: from 3 to 1 sends it, from 1 to 1 does
    // not.
    if (m_nTopRkIdx != m_nBeforTopRkIdx && m_nTopRkIdx == 1) NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::RANK_TOP, 0);
}

void RankBattleManager::leaveBattle() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

// The reply is ignored, which lets recive_RankFightEnd pass in its own unusable one. Leaving waits
// for the new rivals, so the screens that come back can show them.
void RankBattleManager::recive_RankFightError(const JsonValue&) {
    m_RankBattleList.clear();
    NetManager::instance().Send_getRankMatchUsers(
        [this](const JsonValue& reply) {
            recive_RankUserList(reply);
            leaveBattle();
        },
        [](const JsonValue&) { leaveBattle(); });
}

// ---- paid resets ----

void RankBattleManager::setResetCntData(const JsonValue& reply) {
    // The negated minutes put the end before now, so no wait remains, and the saved copy is
    // replaced too, so a restart does not bring the old cooldown back.
    saveRankBattleTime(-DefineClass::gRankBattle_MINITE);
    m_RsRkCnt = JsonDecode::toInt(JsonKey::RsRkCnt, reply);
    todayBattleCnt = JsonDecode::toInt(JsonKey::DayRkCnt, reply);
    // ItTp picks the account total and ItNum is its new value, so it replaces the total and is not
    // subtracted from it.
    UserMain::instance().updateSeverPoint(MoneyType(JsonDecode::toInt(JsonKey::ItTp, reply)),
                                          JsonDecode::toLong(JsonKey::ItNum, reply));
}

void RankBattleManager::setResetCoolData(const JsonValue& reply) {
    saveRankBattleTime(-DefineClass::gRankBattle_MINITE);
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, JsonDecode::toLong(JsonKey::GoBell, reply));
}

// ---- cooldown ----

void RankBattleManager::saveRankBattleTime(int32_t minutes) {
    // Memory and settings get the same moment. The written text has to stay readable for
    // TryParseExact in setRankUserBattleData, or the cooldown is lost at the next entry.
    m_BattleCoolTime = TimeManager::GameNow().AddMinutes(minutes);
    platform::Settings::instance().SetString(battleTimeKey(), m_BattleCoolTime.ToString());
}

void RankBattleManager::removeBattleTimeKey() {
    platform::Settings::instance().DeleteKey(battleTimeKey());
    // Only the fetch times go; the lists in RankingListDic stay, so holders of a board keep their
    // rows.
    RankingTimeListDic.clear();
}

// ---- tiers ----

const UserBattleTableData* RankBattleManager::tierOf(int32_t rank) {
    return TableDataManager::instance().getUserBattleTable(rank);
}

std::string RankBattleManager::getRankClassUIStr(int32_t rank) const {
    const UserBattleTableData* row = tierOf(rank);
    return row ? row->RkNm : std::string();
}

void RankBattleManager::rankMarkOf(int32_t classId, int32_t& mark, int32_t& number) {
    // Five classes share a mark, and the clamp keeps the path within the marks 0 to 5. Class 13
    // gives mark 13 / 5 = 2 and number 4 - 3 = 1; class 30 would give 6 and is held at 5, with
    // number 4.
    mark = std::clamp(classId / 5, 0, 5);
    // Mark 0 does not count down: classes 0 to 4 all get number 4.
    number = mark > 0 ? 4 - classId % 5 : 4;
}

eng::Object* RankBattleManager::getRankMarkObj(int32_t rank) const {
    const UserBattleTableData* row = tierOf(rank);
    if (!row) return nullptr;
    int32_t mark = 0, number = 0;
    rankMarkOf(row->ClsID, mark, number);
    // The mark number completes the layout path, so mark 2 loads "UI_RH/RankBattleUI/RankMark_2".
    eng::Object* obj = tk::Layouts::Instantiate(std::string(kRankMarkPath) + std::to_string(mark));
    if (!obj) return nullptr;
    // A layout without the widget is still returned, only without its number set.
    if (RankBattleIcon* icon = obj->GetComponent<RankBattleIcon>()) icon->setRankMark(number);
    return obj;
}
