/*
 * Keeps the fifteen-unit arena's state and drives a fight from request to result. The entry reply
 * fills the player's record, counters, cooldown and rivals; a start reply sets the cooldown and
 * loads the battle; the rounds write bRoundResult; the end reply turns server totals into gains
 * and opens the win or lose screen. Server replies are the source of points and currency totals,
 * and malformed rows or entries are logged or skipped rather than stored. The fought rival is held
 * by its own shared pointer, so the list can be emptied while the battle reads it.
 */
#include "modes/arena15/RankBattle15Manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "toolkit/Layouts.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<RankBattle15Manager> g_member("RankBattle15Manager");
}  // namespace

RankBattle15Manager& RankBattle15Manager::instance() { return g_member.get(); }

// Assigns over the existing object, so its address stays the same for callbacks that captured
// this. roundStamp is static and survives the reset.
void RankBattle15Manager::reset() { *this = RankBattle15Manager(); }

std::string RankBattle15Manager::battleTimeKey() const {
    // The account's name is part of the key, so two accounts on one device keep separate
    // cooldowns.
    return std::string(BattleTimeStr) + UserMain::instance().get_UserSaveName();
}

// ---- entry ----

void RankBattle15Manager::setRankUserBattle15Data(const JsonValue& reply) {
    m_RankBattle15List.clear();
    // A new record replaces the old one instead of being updated, so a screen that still shares
    // the previous record keeps it unchanged.
    m_pMyRankBattle15Data = std::make_shared<RankBattle15_UserData>(JsonDecode::toInt(JsonKey::User15Rk, reply),
                                                                    JsonDecode::toInt(JsonKey::Rk15P, reply));
    m_nDayRankCnt = JsonDecode::toInt(JsonKey::Rk15Cnt, reply);
    m_nRsRk15Cnt = JsonDecode::toInt(JsonKey::Rs15RkCnt, reply);
    // With every fight of the day left the saved end belongs to an earlier day.
    const platform::Settings& settings = platform::Settings::instance();
    const std::string key = battleTimeKey();
    // The saved end is read only when at least one of the day's fights is used up.
    if (m_nDayRankCnt < DefineClass::Max_DayUserBattle15Cnt && settings.HasKey(key)) {
        const std::string saved = settings.GetString(key);
        eng::DateTime end;
        if (TimeManager::TryParseExact(saved, end)) {
            m_BattleCoolTime = end;
        } else {
            platform::Log::Warning("RankBattle15Manager: the saved cooldown \"" + platform::TerminalSafe(saved) +
                                   "\" is no time; no cooldown");
            m_BattleCoolTime = eng::DateTime::MinValue;
        }
    }
    // The reply carries a starting moment; what is kept is that moment moved on by
    // RANKBATTLE15RESET_DAY days.
    m_RankResetTime = TimeManager::ParseExact(JsonDecode::toString(JsonKey::Rk15RsTm, reply))
                          .AddDays(DefineClass::RANKBATTLE15RESET_DAY);
    updateRankUserBattle15List(JsonDecode::toList(JsonKey::Ptn15RkInfos, reply));
}

void RankBattle15Manager::setRankUserBattle15DataOpenUI(const JsonValue& reply) {
    // The data goes in before the screens change, so the main screen opens on the new values.
    instance().setRankUserBattle15Data(reply);
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RankBattle15_Main);
}

// ---- rivals ----

void RankBattle15Manager::updateRankUserBattle15List(const JsonValue* rows) {
    // Cleared before the check, so a reply without a list leaves no rivals instead of the old
    // ones.
    m_RankBattle15List.clear();
    if (!rows || !rows->is_array()) return;
    for (const JsonValue& row : *rows) {
        // The limit counts kept rows, not rows read: with 2 short rows among the first 102, those
        // 2 are skipped and 100 are still kept.
        if (m_RankBattle15List.size() >= kMaxRivals) {
            platform::Log::Warning("RankBattle15Manager: more than " + std::to_string(kMaxRivals) +
                                   " rivals offered; the rest are left out");
            break;
        }
        // The length is checked before the record is built from the row, because the record is
        // made from a fixed set of columns.
        if (!row.is_array() || row.size() < RankBattle15_UserData::kRivalColumns) {
            platform::Log::Warning("RankBattle15Manager: a rival row of fewer than " +
                                   std::to_string(RankBattle15_UserData::kRivalColumns) + " columns is skipped");
            continue;
        }
        m_RankBattle15List.push_back(std::make_shared<RankBattle15_UserData>(row));
    }
}

void RankBattle15Manager::recive_RankUserList(const JsonValue& reply) {
    updateRankUserBattle15List(JsonDecode::toList(JsonKey::Ptn15RkInfos, reply));
}

void RankBattle15Manager::removeRankUserData(const RankBattle15_UserData* rival) {
    if (!rival) return;
    // Matches by address, not by user id, so only the very record that was handed out is removed.
    // A pointer that is not in the list changes nothing.
    auto it = std::find_if(m_RankBattle15List.begin(), m_RankBattle15List.end(),
                           [rival](const Record& r) { return r.get() == rival; });
    if (it != m_RankBattle15List.end()) m_RankBattle15List.erase(it);
}

// ---- paid resets ----

void RankBattle15Manager::setResetCntData(const JsonValue& reply) {
    // A negative length puts the end of the cooldown in the past. It is also saved, so the old end
    // does not come back at the next entry.
    saveRankBattleTime(-DefineClass::gRankBattle_MINITE);
    m_nRsRk15Cnt = JsonDecode::toInt(JsonKey::Rs15RkCnt, reply);
    m_nDayRankCnt = JsonDecode::toInt(JsonKey::Rk15Cnt, reply);
    const int32_t type = JsonDecode::toInt(JsonKey::ItTp, reply);
    // Checked before the cast to MoneyType below. The two counters above are already applied and
    // stay so even when the currency is unknown.
    if (!IsMoneyTypeDefined(type)) {
        platform::Log::Warning("RsRk15Cnt: the spent kind " + std::to_string(type) + " is no currency; its total is not stored");
        return;
    }
    UserMain::instance().updateSeverPoint(MoneyType(type), JsonDecode::toLong(JsonKey::ItNum, reply));
}

void RankBattle15Manager::setResetCoolData(const JsonValue& reply) {
    saveRankBattleTime(-DefineClass::gRankBattle_MINITE);
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, JsonDecode::toLong(JsonKey::GoBell, reply));
}

// ---- a fight ----

void RankBattle15Manager::RankBattle15Start() {
    if (!m_pBattleUser) {
        platform::Log::Warning("RankBattle15Manager: a fight asked for without a rival");
        return;
    }
    NetManager::instance().Send_RankBattle15Start(m_pBattleUser->userID(), m_pBattleUser->totalPower(),
                                                  [this](const JsonValue& reply) { Receive_RankBattle15Start(reply); });
}

void RankBattle15Manager::Receive_RankBattle15Start(const JsonValue& reply) {
    // The cooldown runs from the accepted start, not from the end of the battle, so the fight's
    // own length counts towards it.
    saveRankBattleTime(DefineClass::gRankBattle_MINITE);
    m_nDayRankCnt = JsonDecode::toInt(JsonKey::Rk15Cnt, reply);
    GameData::init_SelectStage();
    // The rival is no longer on offer; the battle keeps reading the record itself.
    removeRankUserData(m_pBattleUser.get());
    UserBattle15Run();
}

void RankBattle15Manager::UserBattle15Run() {
    UIManager& ui = UIManager::instance();
    // The open screens are saved before release_AllUI removes them, and the state changes last,
    // once the loading view is up.
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadRankBattle15);
}

void RankBattle15Manager::endRankBattle15(const std::array<bool, 3>& results) {
    // The battle's end passes bRoundResult itself, which makes this a harmless self-assignment;
    // another caller's results are stored for the win count taken when the reply arrives.
    bRoundResult = results;
    const int64_t rival = m_pBattleUser ? m_pBattleUser->userID() : 0;
    // The first handler applies the result and opens its screen; the second leaves the battle
    // without one.
    NetManager::instance().Send_RankBattleEnd(
        rival, std::vector<bool>(results.begin(), results.end()),
        [this](const JsonValue& reply) { Receive_RankBattle15End(reply); },
        [this](const JsonValue& reply) { Receive_RankBattle15EndResult(reply); });
}

void RankBattle15Manager::Receive_RankBattle15End(const JsonValue& reply) {
    int32_t points = 0;
    // Checked before anything is changed, so a reply without usable points leaves the record, the
    // currencies and the item list as they were.
    if (!JsonDecode::has(reply, JsonKey::Rk15P) || !JsonDecode::TryToInt(reply.at(JsonKey::Rk15P), points)) {
        platform::Log::Warning("Rk15End: the reply has no usable Rk15P; the end is not applied");
        Receive_RankBattle15EndResult(reply);
        return;
    }
    const int32_t held = m_pMyRankBattle15Data ? m_pMyRankBattle15Data->point() : 0;
    // Must be taken before set_Point below overwrites the held points. It can be negative: 1200
    // held and 1185 returned give -15. The subtraction is done in 64 bits so that it cannot
    // overflow.
    m_GetPoint = int32_t(int64_t(points) - int64_t(held));
    m_GetItemDataList.clear();
    UserMain& account = UserMain::instance();
    if (const JsonValue* totals = JsonDecode::member(reply, JsonKey::UserInfo); totals && totals->is_object()) {
        size_t read = 0;
        for (auto it = totals->begin(); it != totals->end(); ++it) {
            if (read >= kMaxUserInfo) {
                platform::Log::Warning("Rk15End: more than " + std::to_string(kMaxUserInfo) +
                                       " totals in \"UserInfo\"; the rest are not stored");
                break;
            }
            int32_t type = 0, id = 0;
            int64_t total = 0;
            // The object's keys are strings, so the key is wrapped as a JSON value to be read as a
            // number. The currency check runs only if that succeeded.
            const bool kind = JsonDecode::TryToInt(JsonValue(it.key()), type) && IsMoneyTypeDefined(type);
            const bool pair = it->is_array() && it->size() == 2 && JsonDecode::TryToInt((*it)[0], id) &&
                              JsonDecode::TryToLong((*it)[1], total);
            if (!kind || !pair) {
                platform::Log::Warning("Rk15End: the \"UserInfo\" entry \"" + platform::TerminalSafe(it.key()) +
                                       "\" is no currency with [id, total]; skipped");
                continue;
            }
            // Counted after the checks, so skipped entries do not use up the limit.
            ++read;
            const MoneyType money = MoneyType(type);
            // Runs before the balance is read, so the gain is measured against what the account
            // holds after this call.
            if (money == MoneyType::WtBell) account.WtBellTimer();
            // The server sends totals, so the gain is a difference and must be taken before the
            // new total is stored: 500 held and 650 sent list a gain of 150. An unchanged or lower
            // total is stored but not listed.
            const int64_t gain = total - account.playerPoint(money);
            if (gain > 0) m_GetItemDataList.emplace_back(money, id, gain, -1);
            account.updateSeverPoint(money, id, total);
        }
    }
    if (m_pMyRankBattle15Data) m_pMyRankBattle15Data->set_Point(points);
    // Two of the three rounds decide the battle: won, lost, won counts 2 and opens the win screen.
    const int wins = int(std::count(bRoundResult.begin(), bRoundResult.end(), true));
    UIManager::instance().addUIMenu(wins >= 2 ? UI_InfoType::RankBattle15Win : UI_InfoType::RankBattle15Lose);
    // The rivals stay empty until the new list arrives. This request only refills them; the player
    // remains on the result screen.
    m_RankBattle15List.clear();
    NetManager::instance().Send_getRankMatchUsers15([this](const JsonValue& r) { recive_RankUserList(r); });
}

eng::Object* RankBattle15Manager::roundEnded(int32_t round, bool won, eng::Object* hud) {
    // A round outside 0 to 2 is not recorded, though its stamp is still made.
    if (round >= 0 && size_t(round) < bRoundResult.size()) bRoundResult[size_t(round)] = won;
    if (!hud || !roundStamp) return nullptr;
    return roundStamp(won, hud);
}

void RankBattle15Manager::leaveBattle() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

void RankBattle15Manager::Receive_RankBattle15EndResult(const JsonValue&) {
    // Both handlers leave the battle, so a failed list request cannot strand the player in it. On
    // success the list is stored first, ready for the screen that follows.
    NetManager::instance().Send_getRankMatchUsers15(
        [this](const JsonValue& reply) {
            recive_RankUserList(reply);
            leaveBattle();
        },
        [](const JsonValue&) { leaveBattle(); });
}

// ---- cooldown ----

void RankBattle15Manager::saveRankBattleTime(int32_t minutes) {
    m_BattleCoolTime = TimeManager::GameNow().AddMinutes(minutes);
    // The text written here is what the entry reply's handler parses back, so its format must stay
    // one that TryParseExact accepts.
    platform::Settings::instance().SetString(battleTimeKey(), m_BattleCoolTime.ToString());
}

// ---- history ----

void RankBattle15Manager::setRankBattle15His(const JsonValue& reply) {
    // Emptied first, so a reply without history rows shows an empty history rather than the
    // previous one.
    RankHisList.clear();
    const JsonValue* his = JsonDecode::toDic(JsonKey::Rk15His, reply);
    const JsonValue* rows = his ? JsonDecode::toList(JsonKey::Data, *his) : nullptr;
    if (!rows || !rows->is_array()) return;
    for (const JsonValue& row : *rows) {
        if (RankHisList.size() >= kMaxHistory) {
            platform::Log::Warning("RankBattle15Manager: the history lists more than " + std::to_string(kMaxHistory) +
                                   " battles; the rest are not shown");
            break;
        }
        RankBattle15HisData h;
        // A row that read refuses is left out and does not count towards the limit.
        if (h.read(row)) RankHisList.push_back(std::move(h));
    }
}

std::shared_ptr<AlchemyData> RankBattle15Manager::OtherPlayerStone(UI_InfoType screen, int32_t heroTableId,
                                                                  int32_t typeNSlot) {
    const RankBattle15_UserData* rival = instance().battleEnemyUser();
    // The rival stays set after its info screen closes, so the screen has to be tested as well as
    // the record.
    if (screen != UI_InfoType::RankBattle15_EnemyInfo || !rival) return nullptr;
    return rival->GetAlchemyData(heroTableId, typeNSlot);
}
