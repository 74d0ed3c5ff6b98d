// The regenerating pools (action, plunder and skill points): caps, crediting elapsed periods,
// countdown texts and full times; the real-time mode results on the action points; the
// bonus-dungeon gauge; the device-wide completion times of the town work and the free company.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/TopUIControl.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

using eng::DateTime;
using eng::TimeSpan;

namespace {

constexpr int32_t kPdCntPeriodMinutes = 60;
constexpr int32_t kSkPoPeriodMinutes = 10;
// The progress bit that marks the bonus-dungeon tutorial as queued.
constexpr int32_t kTutoSpcDgnGge = 64;

int32_t WtBellPeriodMinutes() { return DefineClass::gWTTIME_MINITE; }

// Whole minutes as a span; clamped far beyond any date so the tick count cannot overflow (the
// date-time arithmetic saturates at its ends anyway).
TimeSpan Minutes(int64_t minutes) {
    constexpr int64_t kLimit = 5'000'000'000;
    if (minutes > kLimit) minutes = kLimit;
    if (minutes < -kLimit) minutes = -kLimit;
    return TimeSpan(minutes * TimeSpan::TicksPerMinute);
}

// Credits the whole periods served since the base time, never beyond the cap. The base time moves
// by the periods credited only, so the part of a period already served is kept.
void CreditElapsed(UserMain& account, MoneyType kind, int32_t balance, int32_t cap, DateTime& baseTime,
                   int32_t periodMinutes, const char* who) {
    if (balance >= cap) return;
    if (periodMinutes <= 0) {
        // A server-tuned period of 0 would divide by zero: such a pool earns nothing.
        platform::Log::Warning(std::string(who) + ": period is 0 minutes, nothing credited");
        return;
    }
    const double periods = std::trunc((TimeManager::GameNow() - baseTime).totalMinutes() / periodMinutes);
    if (!(periods >= 1.0)) return;  // also a base time in the future
    const int64_t n = periods >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(periods);
    const int64_t room = static_cast<int64_t>(cap) - balance;
    const int64_t add = std::min<int64_t>(n > room ? room : n, std::numeric_limits<int32_t>::max());
    account.addPlayerPoint(kind, static_cast<int32_t>(add));
    baseTime = baseTime + Minutes(add * periodMinutes);
}

// "mm:ss" of the time left until the next point; hours and days are not shown, and a span that is
// already over shows "00:00".
const std::string& CountdownText(std::string& buffer, TimeSpan remaining) {
    if (remaining < TimeSpan()) remaining = TimeSpan();
    buffer.clear();
    buffer += StringFormat("{0:D2}:{1:D2}", remaining.minutes(), remaining.seconds());
    return buffer;
}

// When the pool is full: none when it is already full or earns nothing.
DateTime FullTime(int32_t balance, int32_t cap, DateTime baseTime, int32_t periodMinutes) {
    if (balance >= cap || periodMinutes <= 0) return DateTime::MinValue;
    return baseTime + Minutes((static_cast<int64_t>(cap) - balance) * periodMinutes);
}

DateTime StoredTime(const std::string& key) {
    platform::Settings& store = platform::Settings::instance();
    if (!store.HasKey(key)) return DateTime::MinValue;
    return TimeManager::ParseExact(store.GetString(key));
}

void StoreTime(const std::string& key, DateTime value) {
    platform::Settings::instance().SetString(key, value.ToString(TimeManager::m_sTimeParser));
}

// Applies the action points and their base time of a real-time mode's end reply as sent.
void ApplyRealModeWtBell(UserMain& account, const JsonValue& d) {
    GameData::PreTeamWtBell = account.m_WtBell;
    JsonDecode::CheckDecode(account.m_WtBell, JsonKey::WtBell, d);
    if (JsonDecode::has(d, JsonKey::WtBellatime))
        account.WtBellatime = TimeManager::ParseExact(JsonDecode::toString(JsonKey::WtBellatime, d));
}

}  // namespace

// ---- caps ----

void UserMain::updateMaxWtBellPoint() {
    if (const ExpTableData* row = TableDataManager::instance().get_ExpTableData(m_UserLevel))
        m_MaxWtBellPoint = row->maxActionPoint;
    else
        platform::Log::Warning("updateMaxWtBellPoint: no experience row for level " + std::to_string(m_UserLevel) +
                               ", cap kept at " + std::to_string(m_MaxWtBellPoint));
    UIManager::instance().updatePlayerInfo(TopUIControl::UpdateUserInfo::WtBell);
}

void UserMain::updateMaxSkPo() {
    if (const VIPTableData* row = TableDataManager::instance().get_VIPTableData(m_VIPLv))
        m_MaxSkPo = row->maxSkPo();
    else
        platform::Log::Warning("updateMaxSkPo: no VIP row for VIP level " + std::to_string(m_VIPLv) +
                               ", cap kept at " + std::to_string(m_MaxSkPo));
}

int32_t UserMain::maxPdCtn() const {
    const VIPTableData* row = TableDataManager::instance().get_VIPTableData(m_VIPLv);
    return row ? row->maxPldCnt() : 0;
}

// ---- crediting elapsed periods ----

void UserMain::WtBellTimeCheck(int32_t balance) {
    CreditElapsed(*this, MoneyType::WtBell, balance, m_MaxWtBellPoint, WtBellatime, WtBellPeriodMinutes(),
                  "WtBellTimeCheck");
}

void UserMain::PdCntTimeCheck(int32_t balance) {
    CreditElapsed(*this, MoneyType::PdCnt, balance, maxPdCtn(), PdCntTime, kPdCntPeriodMinutes, "PdCntTimeCheck");
}

void UserMain::SkPoTimeCheck(int32_t balance) {
    CreditElapsed(*this, MoneyType::SkPo, balance, m_MaxSkPo, SkPoTime, kSkPoPeriodMinutes, "SkPoTimeCheck");
}

// ---- countdown texts ----

std::string UserMain::WtBellTimer() {
    WtBellTimeCheck(m_WtBell);
    if (m_WtBell >= m_MaxWtBellPoint) return TextDataShared::MAXStr;
    const int32_t period = WtBellPeriodMinutes();
    // A pool that earns nothing has no next point to count down to.
    const TimeSpan remaining = period > 0 ? (WtBellatime + Minutes(period)) - TimeManager::GameNow() : TimeSpan();
    return CountdownText(WtBellCntStringBuilder, remaining);
}

std::string UserMain::PdCntTimer() {
    PdCntTimeCheck(m_PdCnt);
    if (m_PdCnt >= maxPdCtn()) return TextDataShared::MAXStr;
    return CountdownText(PdCntStringBuilder, (PdCntTime + Minutes(kPdCntPeriodMinutes)) - TimeManager::GameNow());
}

std::string UserMain::SkPoTimer() {
    SkPoTimeCheck(m_SkPo);
    SkPoCntStringBuilder.clear();
    const std::string& label = TextData::UnitUIText.get(12);
    if (m_SkPo >= m_MaxSkPo) {
        SkPoCntStringBuilder += StringFormat("{0} :  <color=#fff58900>{1}</color>", label, m_SkPo);
        return SkPoCntStringBuilder;
    }
    TimeSpan remaining = (SkPoTime + Minutes(kSkPoPeriodMinutes)) - TimeManager::GameNow();
    if (remaining < TimeSpan()) remaining = TimeSpan();
    SkPoCntStringBuilder += StringFormat("{0} :  <color=#fff58900>{1} ({2:D2} : {3:D2})</color>", label, m_SkPo,
                                         remaining.minutes(), remaining.seconds());
    return SkPoCntStringBuilder;
}

// ---- full times ----

DateTime UserMain::WtBellComTime() {
    WtBellTimeCheck(m_WtBell);
    return FullTime(m_WtBell, m_MaxWtBellPoint, WtBellatime, WtBellPeriodMinutes());
}

DateTime UserMain::PdCntComTime() {
    PdCntTimeCheck(m_PdCnt);
    return FullTime(m_PdCnt, maxPdCtn(), PdCntTime, kPdCntPeriodMinutes);
}

DateTime UserMain::SkPoComTime() {
    SkPoTimeCheck(m_SkPo);
    return FullTime(m_SkPo, m_MaxSkPo, SkPoTime, kSkPoPeriodMinutes);
}

int32_t UserMain::get_SkPoint() {
    SkPoTimeCheck(m_SkPo);
    return m_SkPo;
}

void UserMain::set_PdCnt(int32_t points, const std::string& timeText) {
    m_PdCnt = points;
    PdCntTime = TimeManager::ParseExact(timeText);
}

// ---- real-time mode results ----

void UserMain::updateRealRaidResult(const JsonValue& reply) { ApplyRealModeWtBell(*this, reply); }

void UserMain::updatePvpResult(const JsonValue& reply) {
    if (JsonDecode::has(reply, JsonKey::PvpTk)) set_RealPVPFreeCnt(JsonDecode::toInt(JsonKey::PvpTk, reply));
    ApplyRealModeWtBell(*this, reply);
}

// ---- bonus-dungeon gauge ----

void UserMain::update_SpDoyeonData(const JsonValue& dictionary) {
    if (!JsonDecode::has(dictionary, JsonKey::SpcDgnGage)) return;
    SpDungeonGauge = JsonDecode::toInt(JsonKey::SpcDgnGage, dictionary);
    SpDungeonFlag = JsonDecode::toBool(JsonKey::SpcDgnFlg, dictionary);
    if (SpDungeonGauge > 99 && SpDungeonFlag && (m_TtlFlg & kTutoSpcDgnGge) == 0) {
        Tutorial& tutorial = Tutorial::instance();
        tutorial.TutoLvUpCheck("Bonus_stage");
        tutorial.Set_TutoFlag(kTutoSpcDgnGge);
    }
}

// ---- completion times (the same keys for every account of the device) ----

DateTime UserMain::AlbaComTime() const { return StoredTime(albaComTimeKey); }

void UserMain::AlbaComTime(DateTime v) { StoreTime(albaComTimeKey, v); }

DateTime UserMain::freeCompanyComTime() const { return StoredTime(freeCompanyComTimeKey); }

void UserMain::freeCompanyComTime(DateTime v) { StoreTime(freeCompanyComTimeKey, v); }
