/*
 * Holds the logged-in player's account state: it fills it from server replies, answers balance
 * queries, and writes it out as text. Login data enters through set_UserData, which validates time
 * texts first, then stores fields in numbered steps and passes some values on to other managers.
 * Later replies go through updateSeverPoint, which stores a new total, moves the recharge clocks
 * and reports the change. Alchemy stones live in two maps, one for the bag and one keyed by hero,
 * and the heroes' option lists are built from the second. Callers reach the account through
 * instance(), which rebuilds it after releasePlayerData has marked it.
 */
#include "player/account/UserMain.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <span>
#include <type_traits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AccountManager.h"
#include "app/TimeManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"
#include "engine/Saturating.h"
#include "events/events/EventManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "modes/tap/TapManager.h"
#include "modes/arena/RankBattleManager.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/ReplyKeys.h"
#include "net/ThirdPartyManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/heroes/UnitPolHis.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "social/guild/GuildManager.h"
#include "social/mail/PostData.h"
#include "social/town/TownManager.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"

using eng::DateTime;


namespace {

// Reads the device clock, not TimeManager::GameNow. The constructor uses it for its starting
// times; the login fill and later updates stamp game time instead.
DateTime DeviceNow() { return eng::Clock::instance().Now(); }

// The low 32 bits, as the account's 32-bit fields keep a 64-bit server total.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

void RefreshTopBar(TopUIControl::UpdateUserInfo what) { UIManager::instance().updatePlayerInfo(what); }

// Each [a, b] pair of a login list as 32-bit integers, in order; a malformed pair is skipped.
template <class F>
void ForEachPair(const JsonValue& list, const char* what, F&& f) {
    // A value that is not a list logs one error and f is never called. The stage setters below
    // clear their maps before calling in, so for them such a value leaves an empty map.
    if (!list.is_array()) {
        platform::Log::Error(std::string(what) + ": not a list");
        return;
    }
    // For [[101,3],[7],[102,2]] the callback gets (101,3) and (102,2), while [7] is logged and
    // skipped. One bad entry therefore never costs the rest of the list. Elements after the second
    // are ignored.
    for (const JsonValue& pair : list) {
        int32_t a = 0;
        int32_t b = 0;
        // The shape and size tests must come before pair[0] and pair[1], because indexing a const
        // JSON array past its end is undefined. The short-circuit order of the conditions
        // guarantees that.
        if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], a) ||
            !JsonDecode::TryToInt(pair[1], b)) {
            platform::Log::Error(std::string(what) + ": bad pair " + JsonDump(pair));
            continue;
        }
        f(a, b);
    }
}

std::string Lower(std::string s) {
    // The step through unsigned char matters: std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Removes one key, keeping the order of the others (the ordered map only clears as a whole).
template <class V>
void EraseKey(OrderedMap<int32_t, V>& map, int32_t key) {
    // Returning early for an absent key avoids rebuilding the whole map for nothing.
    if (!map.contains(key)) return;
    OrderedMap<int32_t, V> kept;
    kept.reserve(map.size());
    // The values are moved, not copied, into the new map, so removal costs one pass over all
    // entries. Pointers previously obtained with find() must not be used after a removal.
    for (auto& [k, v] : map)
        if (k != key) kept.add(k, std::move(v));
    map = std::move(kept);
}

// The time texts a user record may carry: a malformed one rejects the record before anything is
// stored, so a bad reply never leaves the account half-filled.
constexpr std::string_view kUserTimeKeys[] = {"FirstBuyPkgTime", "PdTime",     "WtBellatime",   "SkPoTime",
                                              "GoldFreeTime",    "GoBellFreeTime", "SelTime",   "JoinTime",
                                              "FreFstComTime",   "FreCmyTime"};
// These keys sit on the outer reply, while the list above covers the keys inside UserInfo. A time
// newly read in set_UserData belongs in the matching list, because TimeOrNone does not report a
// parse failure.
constexpr std::string_view kReplyTimeKeys[] = {"GoblinShopTime", "BlackShopTime", "MonEv4GageTm"};

bool TimeOf(const JsonValue& map, std::string_view key, DateTime& out) {
    return TimeManager::TryParseExact(JsonDecode::toString(key, map), out);
}

bool TimesValid(const JsonValue& map, std::span<const std::string_view> keys) {
    for (std::string_view key : keys) {
        // Absent keys pass, so a partial record is still valid; only a text that is there and
        // cannot be parsed fails the check.
        if (!JsonDecode::has(map, key)) continue;
        DateTime t;
        if (!TimeOf(map, key, t)) {
            platform::Log::Error("set_UserData: bad time " + std::string(key) + " == " +
                                 JsonDecode::toString(key, map));
            return false;
        }
    }
    return true;
}

// The time under a key known to be valid; no time when absent.
DateTime TimeOrNone(const JsonValue& map, std::string_view key) {
    // The result of TimeOf is dropped here, which is why TimesValid has to run over the same key
    // first. MinValue stands for "no time".
    DateTime t = DateTime::MinValue;
    if (JsonDecode::has(map, key)) TimeOf(map, key, t);
    return t;
}

}  // namespace

// ======================= state and lifetime =======================

namespace {
GameContext::Member<UserMain> g_member("UserMain");
}  // namespace

namespace {
// The newest mail's time rides on successful replies.
const ReplyKeys::Registration kPostTimeReplyKey(ReplyKey::PostLastTime, [](const JsonValue& text) {
    // This goes through instance(), so a mail time that arrives after releasePlayerData builds a
    // fresh account and is stored there.
    UserMain::instance().set_PostTime(text.get<std::string>());
});
}  // namespace

UserMain& UserMain::instance() {
    UserMain& user = g_member.get();
    // The rebuild is delayed until somebody asks for the account again. The new object is moved
    // into the same storage, so a UserMain reference taken earlier still points at the account but
    // now sees the fresh values, the released flag included.
    if (user.m_bReleased) {
        UserMain fresh;
        user = std::move(fresh);
    }
    return user;
}

void UserMain::releasePlayerData() {
    // Only a mark is set: the data stays in place until the next instance() call replaces it.
    // find() is used with a null test, so releasing when there is no account does nothing.
    if (UserMain* user = g_member.find()) user->m_bReleased = true;
}

UserMain::UserMain() {
    // One reading is shared by all the fields, so the starting times are identical. They hold
    // until a login record or a point update replaces them.
    const DateTime now = DeviceNow();
    m_RealRaidFreeCntTime = now;
    WtBellatime = now;
    SkPoTime = now;
    PdCntTime = now;
    m_GoldGachaTime = now;
    m_GoBellGachaTime = now;
    m_PrmDrawItemTm = now;
    m_GoblinShopCloseTime = now;
    m_BlackMarketCloseTime = now;
    // Runs in the constructor body, after the members are initialised, because the lookup reads
    // NotiKey.
    m_aNotificationOptionArr = get_NotificationOption();
}

UserMain::~UserMain() = default;
UserMain& UserMain::operator=(UserMain&&) = default;

// Returns a reference to the live list. The next login fill that carries BufEvtLst clears and
// refills it, so references to single rows do not survive that.
const std::vector<JsonValue>& UserMain::get_BuffEventData() const { return m_BuffEventData; }

std::vector<bool> UserMain::get_NotificationOption() const {
    // All six switches start on, so an unset key, a short list or an unreadable part leaves the
    // affected switches on.
    std::vector<bool> options(6, true);
    const platform::Settings& settings = platform::Settings::instance();
    if (!settings.HasKey(NotiKey)) return options;
    const std::string text = settings.GetString(NotiKey);
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '_');) parts.push_back(part);
    if (parts.empty()) parts.push_back("");
    // A part that is neither "true" nor "false" leaves its switch on, the default.
    auto apply = [&](size_t i, const std::string& part) {
        // Lowering the text first makes "True" and "true" equal.
        const std::string p = Lower(part);
        if (p == "true")
            options[i] = true;
        else if (p == "false")
            options[i] = false;
        else
            platform::Log::Warning("get_NotificationOption: bad part \"" + part + "\"");
    };
    // One lone part applies to all six switches, so "false" turns everything off. Several parts go
    // by position: "true_false" leaves switch 0 on, turns switch 1 off and keeps 2 to 5 at their
    // default. Parts after the sixth are ignored.
    if (parts.size() == 1) {
        for (size_t i = 0; i < options.size(); ++i) apply(i, parts[0]);
    } else {
        for (size_t i = 0; i < options.size() && i < parts.size(); ++i) apply(i, parts[i]);
    }
    return options;
}

// ======================= login fill =======================

bool UserMain::set_UserData(const JsonValue& reply) {
    // The local account information is updated only after the whole record has been accepted.
    // Callers of the two-argument form do not get this update.
    if (!set_UserData(reply, false)) return false;
    AccountManager::instance().updateLocalAccInfo(true);
    return true;
}

// Fills the account from a reply whose UserInfo part is u and whose outer part is d; a key must be
// read from the right one. With cashCheck true, step 14 is skipped, so the free-draw and shop
// times stay as they are. The method does not assign m_UserID itself, yet the tap-slot key and the
// help request use it, so it has to be set beforehand.
bool UserMain::set_UserData(const JsonValue& d, bool cashCheck) {
    const JsonValue* info = JsonDecode::toDic("UserInfo", d);
    if (!info) {
        platform::Log::Error("set_UserData: no UserInfo");
        return false;
    }
    const JsonValue& u = *info;
    // Both checks come before the first store. A bad GoblinShopTime on the outer reply therefore
    // also keeps the level, the gold and everything else unchanged.
    if (!TimesValid(u, kUserTimeKeys) || !TimesValid(d, kReplyTimeKeys)) return false;
    // Taken once, so every time that falls back to "now" in step 14 gets the same instant.
    const DateTime now = TimeManager::GameNow();

    // 1
    if (JsonDecode::has(u, "FirstBuyPkgTime")) FirstPkgBuyTime = TimeOrNone(u, "FirstBuyPkgTime");
    // 2
    JsonDecode::CheckDecode(m_UserNickName, "NkNm", u);
    JsonDecode::CheckDecode(m_UserLevel, "UserLv", u);
    JsonDecode::CheckDecode(m_UserExp, "UserExp", u);
    JsonDecode::CheckDecode(m_ActPw, "ActPw", u);
    JsonDecode::CheckDecode(m_Gold, "Gold", u);
    JsonDecode::CheckDecode(m_GoBell, "GoBell", u);
    JsonDecode::CheckDecode(alchemyPowder, "AcmPwd", u);
    JsonDecode::CheckDecode(alchemyBagSize, "AcmBagSize", u);
    JsonDecode::CheckDecode(m_WtBell, "WtBell", u);
    JsonDecode::CheckDecode(m_SvBell, "SvBell", u);
    JsonDecode::CheckDecode(m_BlkCo, "BlkCo", u);
    JsonDecode::CheckDecode(m_RedCo, "RedCo", u);
    JsonDecode::CheckDecode(m_SkPo, "SkPo", u);
    JsonDecode::CheckDecode(m_RsWkDgnCnt, "RsWkDgnCt", u);
    JsonDecode::CheckDecode(m_RsEquiDgnCnt, "RsEquiDgnCnt", u);
    JsonDecode::CheckDecode(m_RsTmTwrCnt, "RsTmTwrCnt", u);
    JsonDecode::CheckDecode(m_DwTk, "GoldTwTk", u);
    JsonDecode::CheckDecode(m_DiaDwTk, "DiaDwTk", u);
    JsonDecode::CheckDecode(m_ClrTk, "ClrTk", u);
    JsonDecode::CheckDecode(m_AnySoStn, "AnySoStn", u);
    JsonDecode::CheckDecode(m_HnrCo, "HnrCo", u);
    JsonDecode::CheckDecode(m_TranscendStone, "TrdStn", u);
    JsonDecode::CheckDecode(m_EternityStone, "ChallengeTowerRubyCnt", u);
    JsonDecode::CheckDecode(m_TtlFlg, "TtlFlg", u);
    JsonDecode::CheckDecode(m_ElbaIDX, "ElbaIdx", u);
    // 3
    if (JsonDecode::has(u, "DayRkCnt")) RankBattleManager::instance().todayBattleCnt = JsonDecode::toInt("DayRkCnt", u);
    // 4
    JsonDecode::CheckDecode(m_PdCnt, "PdCnt", u);
    // The count and its clock are separate keys. A reply without PdTime keeps the clock already
    // running rather than resetting it to MinValue, and the next two times follow the same rule.
    if (JsonDecode::has(u, "PdTime")) PdCntTime = TimeOrNone(u, "PdTime");
    // 5: the action-point cap follows the level just read
    updateMaxWtBellPoint();
    // 6
    if (JsonDecode::has(u, "WtBellatime")) WtBellatime = TimeOrNone(u, "WtBellatime");
    if (JsonDecode::has(u, "SkPoTime")) SkPoTime = TimeOrNone(u, "SkPoTime");
    // 7
    JsonDecode::CheckDecode(m_NormalStageIndex, "StgIdx", u);
    JsonDecode::CheckDecode(m_EliteStageIndex, "EltStgIdx", u);
    JsonDecode::CheckDecode(m_TribeStageIndex, "TribStgIdx", u);
    JsonDecode::CheckDecode(m_CaptureStageIndex, "OcptStgIdx", u);
    JsonDecode::CheckDecode(m_CtAtkStageIndex, "CtAtkStgIdx", u);
    // 8
    if (JsonDecode::has(u, "OcptCnt")) GuildManager::instance().dayCaptureCtn = JsonDecode::toInt("OcptCnt", u);
    if (JsonDecode::has(u, "RsOcptCnt")) GuildManager::instance().rsCaptureCtn = JsonDecode::toInt("RsOcptCnt", u);
    // 9
    JsonDecode::CheckDecode(m_UserRepMonIdx, "RepMonIdx", u);
    JsonDecode::CheckDecode(m_UserFrmIdx, "BdIdx", u);
    // The VIP level must be stored before step 11, which derives the skill-point cap from it. The
    // portrait and frame read just above are needed later by step 32.
    JsonDecode::CheckDecode(m_VIPLv, "VIPLv", u);
    JsonDecode::CheckDecode(m_VIPPoint, "VIPP", u);
    JsonDecode::CheckDecode(m_RsWtBellCnt, "RsWtBellCnt", u);
    JsonDecode::CheckDecode(m_GoGsCnt, "GoGsCnt", u);
    JsonDecode::CheckDecode(m_BuySkPCnt, "BuySkPCnt", u);
    // 10
    JsonDecode::CheckDecode(GameData::InAppOn, "ChShopBlc", u);
    JsonDecode::CheckDecode(DefineClass::FreeCompanyBossFreeResetCount, "CmyFreeCnt", u);
    JsonDecode::CheckDecode(DefineClass::FreeCompanyBossResetDia, "CmyPrice", u);
    // 11: the skill-point cap follows the VIP level just read
    updateMaxSkPo();
    update_SpDoyeonData(u);
    // 12: a record without the tap levels starts every tap skill at 0
    TapManager::instance().set_TapData(u);
    // 13: slot 1 is the least a battle can take
    {
        const platform::Settings& settings = platform::Settings::instance();
        const std::string slotKey = SaveTapSlotName();
        // Without a saved setting the current global value is kept and only raised to 1 if it is
        // lower. A saved 0 becomes 1 and a saved 3 stays 3.
        if (settings.HasKey(slotKey)) GameData::battleTapSkillIDX = settings.GetInt(slotKey);
        if (GameData::battleTapSkillIDX < 1) GameData::battleTapSkillIDX = 1;
    }
    // 14
    if (!cashCheck) {
        // An absent time counts as the current moment here, instead of keeping the old value.
        m_GoldGachaTime = JsonDecode::has(u, "GoldFreeTime") ? TimeOrNone(u, "GoldFreeTime") : now;
        m_GoBellGachaTime = JsonDecode::has(u, "GoBellFreeTime") ? TimeOrNone(u, "GoBellFreeTime") : now;
        m_GoblinShopCloseTime = JsonDecode::has(d, "GoblinShopTime") ? TimeOrNone(d, "GoblinShopTime") : now;
        m_BlackMarketCloseTime = JsonDecode::has(d, "BlackShopTime") ? TimeOrNone(d, "BlackShopTime") : now;
        if (JsonDecode::has(d, "MonEv4GageTm")) m_MonEv4GageTm = TimeOrNone(d, "MonEv4GageTm");
        // The fallback is one day in the past, unlike the four times above, which fall back to the
        // current moment.
        m_PrmDrawItemTm = JsonDecode::has(u, "SelTime") ? TimeOrNone(u, "SelTime") : now.AddDays(-1);
        JsonDecode::CheckDecode(m_PrmDrawItemCnt, "SelCnt", u);
        // An absent FirstDrawItem is set back to 0, whereas an absent AdvtCnt on the next line
        // keeps the old count.
        m_FirstDrawItem = JsonDecode::has(u, "FirstDrawItem") ? JsonDecode::toInt("FirstDrawItem", u) : 0;
        if (JsonDecode::has(u, "AdvtCnt")) m_AdViewCnt = JsonDecode::toInt("AdvtCnt", u);
    }
    // 15
    JsonDecode::CheckDecode(m_GachaMileageGauge, "Gage", u);
    JsonDecode::CheckDecode(m_SaleGoBellDrawItem, "SaleDrawGoBell", u);
    JsonDecode::CheckDecode(m_FreeChatCnt, "Freechatcnt", u);
    // 16
    for (const char* key : {"GwEvt", "GwEvt2", "GwEvt3", "GwEvt4", "GwEvt5", "GwEvt6"})
        if (const JsonValue* event = JsonDecode::member(d, key)) EventManager::instance().set_LevelEventData(*event);
    // 17
    JsonDecode::CheckDecode(m_MonthPayTime, "MonthPay", d);
    JsonDecode::CheckDecode(m_PremiumMonthPayTime, "MonthPrmPay", d);
    JsonDecode::CheckDecode(m_AnySoulMonthPayTime, "MonthAnySoStn", d);
    if (const JsonValue* buffs = JsonDecode::member(d, "BufEvtLst")) {
        // The list is replaced, not extended. It is cleared before the type test, so a BufEvtLst
        // that is not a list also leaves no buffs behind.
        m_BuffEventData.clear();
        if (buffs->is_array())
            for (const JsonValue& row : *buffs) m_BuffEventData.push_back(row);
        else
            platform::Log::Error("set_UserData: BufEvtLst is not a list");
    }
    JsonDecode::CheckDecode(m_nDailyDungeonCnt, "WkEnterCnt", d);
    JsonDecode::CheckDecode(m_nEquipmentDungeonCnt, "EquiEnterCnt", d);
    JsonDecode::CheckDecode(m_nTmTwrCnt, "TmTwrCnt", d);
    // 18, 19
    if (JsonDecode::has(d, "CbrFreCnt")) set_RealraidFreeCnt(JsonDecode::toInt("CbrFreCnt", d));
    // Both setters also stamp the current game time, which is why they are called only when the
    // key is present: an absent key must leave the count and its time together.
    if (JsonDecode::has(u, "PvpTk")) set_RealPVPFreeCnt(JsonDecode::toInt("PvpTk", u));
    // 20
    if (JsonDecode::has(u, "JoinTime")) {
        // TimeManager::instance() returns a pointer that is tested before use; without a manager
        // the join time is simply not passed on.
        if (TimeManager* clock = TimeManager::instance()) clock->setJoinTime(JsonDecode::toString("JoinTime", u));
    }
    // 21
    if (const JsonValue* guild = JsonDecode::member(d, "GudInfo"); guild && guild->is_object())
        JsonDecode::CheckDecode(m_nGuildIDX, "GudIdx", *guild);
    // 22, 23: absent times clear the check times
    TownManager::instance().townCheckTime = TimeOrNone(u, "FreFstComTime");
    FreeCompanyManager_2::instance().checkTimeData = TimeOrNone(u, "FreCmyTime");
    // 24
    if (const JsonValue* spots = JsonDecode::member(d, "RwdUITcLst")) {
        // The new list replaces the old one. In a pair such as [4,1] the spot 4 is stored as true;
        // any second number other than 1 is stored as false.
        m_DicClickUIReward.clear();
        ForEachPair(*spots, "RwdUITcLst",
                    [&](int32_t type, int32_t flag) { m_DicClickUIReward.set(static_cast<ClickUIType>(type), flag == 1); });
    }
    // 25
    if (JsonDecode::has(u, "TeamSkTreeLst")) m_TeamSkillTree = std::make_shared<TeamSkillTree>(u);
    // 26: 0 means the server sent no count, so the resets left stay
    {
        int32_t resets = 0;
        JsonDecode::CheckDecode(resets, "RelayDgnRst", u);
        if (resets != 0) ElbaManager::instance().elbaLeftResetCount = resets;
    }
    // 27: an absent flag means no reward is pending
    {
        bool pending = false;
        // The local starts at false and is written to the manager every time, so a pending reward
        // from an earlier fill does not linger.
        JsonDecode::CheckDecode(pending, "RewardWorldBossDMG", u);
        ServerWorldBossManager::instance().RewardWorldBossDamage = pending;
    }
    // 28: no entries neither creates nor changes the raid record
    if (JsonDecode::has(u, "RaidEnterCnt")) {
        const int32_t entries = JsonDecode::toInt("RaidEnterCnt", u);
        if (entries > 0) {
            GuildManager& guild = GuildManager::instance();
            // The raid record is created on demand because the entry count can be the first raid
            // data to arrive. An existing record keeps its other fields.
            if (!guild.guildRaidData) guild.guildRaidData = std::make_shared<GuildRaidData>();
            guild.guildRaidData->RaidEnterCnt = entries;
        }
    }
    // 29
    if (const JsonValue* rewards = JsonDecode::member(d, "RwdUpEvtLst")) {
        m_upEvtRewardList.clear();
        if (rewards->is_array()) {
            for (const JsonValue& t : *rewards) {
                int32_t type = 0, idx = 0, num = 0;
                if (!t.is_array() || t.size() < 3 || !JsonDecode::TryToInt(t[0], type) ||
                    !JsonDecode::TryToInt(t[1], idx) || !JsonDecode::TryToInt(t[2], num)) {
                    platform::Log::Error("set_UserData: bad RwdUpEvtLst entry " + JsonDump(t));
                    continue;
                }
                // Entries with type 0 or number 0 are dropped without a log line. [5,12,3] is
                // kept, while [0,12,3] and [5,12,0] are not; an index of 0 is allowed.
                if (type != 0 && num != 0) m_upEvtRewardList.emplace_back(type, idx, num);
            }
        }
    }
    // 30
    if (JsonDecode::has(d, "LvPkg")) m_lLvPkgBuyValue = JsonDecode::toLong("LvPkg", d);
    // 31
    GameData::InviteBroList.clear();
    // 32
    if (const JsonValue* request = JsonDecode::member(u, "UserReqInfos")) set_MyRequestData(request);
    return true;
}

void UserMain::set_StageStarData(const JsonValue& list) {
    // Clearing first means the reply replaces the earlier data: a stage absent from the new list
    // has no entry afterwards. The three setters below work the same way.
    m_DicStageStarNumData.clear();
    ForEachPair(list, "set_StageStarData", [&](int32_t stage, int32_t stars) { m_DicStageStarNumData.add(stage, stars); });
}

void UserMain::set_ClearCount(const JsonValue& list) {
    m_DicClearCountData.clear();
    ForEachPair(list, "set_ClearCount", [&](int32_t stage, int32_t n) { m_DicClearCountData.add(stage, n); });
}

void UserMain::set_StageResetCount(const JsonValue& list) {
    m_DicStageResetCountData.clear();
    ForEachPair(list, "set_StageResetCount", [&](int32_t stage, int32_t n) { m_DicStageResetCountData.add(stage, n); });
}

void UserMain::set_StageBonusRewardData(const JsonValue& list) {
    m_DicStageExtraReward.clear();
    ForEachPair(list, "set_StageBonusRewardData",
                [&](int32_t stage, int32_t taken) { m_DicStageExtraReward.set(stage, taken == 1); });
}

void UserMain::set_RealraidFreeCnt(int32_t count) {
    m_nRealRaidFreeCnt = count;
    // The count and the time it was received are set together, so the time always belongs to the
    // latest count. The PVP setter below keeps the same pairing.
    m_RealRaidFreeCntTime = TimeManager::GameNow();
}

void UserMain::set_RealPVPFreeCnt(int32_t count) {
    m_nRealPVPFreeCnt = count;
    m_RealPVPFreeCntTime = TimeManager::GameNow();
}

// ---- own help request ----

void UserMain::set_MyRequestData(const JsonValue* dictionary) {
    // Null is the way to drop the request; later isMyRequestData calls then return false.
    if (!dictionary) {
        m_myRequestData.reset();
        return;
    }
    // The request is built with the player's own id, name, portrait and frame as they are at this
    // moment. set_UserData therefore calls this last, after steps 2 and 9 have stored the name,
    // portrait and frame.
    m_myRequestData = std::make_shared<RequestData>(*dictionary, m_UserID, m_UserNickName, m_UserRepMonIdx, m_UserFrmIdx);
}

// A request object with index 0 counts as no request, so the index has to be tested as well as the
// pointer.
bool UserMain::isMyRequestData() const { return m_myRequestData && m_myRequestData->requestIdx() != 0; }

// ---- per-user keys ----

std::string UserMain::SaveTapSlotName() const {
    // With market 2 and user 77 this gives "2_77". SaveRealRaidName uses the same two values with
    // a colon, "2:77", and that separator alone keeps the two settings apart. Changing either
    // format would leave values already saved on the device unreachable.
    return StringFormat("{0}_{1}", PlatformManager::instance().MarketID, m_UserID);
}

std::string UserMain::SaveRealRaidName() const {
    return StringFormat("{0}:{1}", PlatformManager::instance().MarketID, m_UserID);
}

std::string UserMain::get_UserSaveName() const {
    // Adds the server index, so one user id on two servers gets separate settings: market 2,
    // server 5 and user 77 give "2_5_77". The package keys below are built on this name, so a
    // change here changes them too.
    return StringFormat("{0}_{1}_{2}", PlatformManager::instance().MarketID, URLData::serverData.Index, m_UserID);
}

std::string UserMain::get_SaveLevelPackageName(int32_t packageIndex) const {
    // For package 3 and the save name "2_5_77" the key is "LevelPackage_2_5_77_3", so each package
    // has a setting of its own.
    return StringFormat("{0}_{1}_{2}", "LevelPackage", get_UserSaveName(), packageIndex);
}

std::string UserMain::get_GrowPackageSaveName() const { return StringFormat("{0}:{1}", "GrowPackage", get_UserSaveName()); }

std::string UserMain::get_OverlapPackageSaveName() const {
    return StringFormat("{0}:{1}", "OverlapPackage", get_UserSaveName());
}

bool UserMain::check_SameTodayValue(const std::string& key) const {
    const platform::Settings& settings = platform::Settings::instance();
    // A key never saved means "not today". Testing it first avoids comparing today's number with
    // whatever default GetInt would give.
    if (!settings.HasKey(key)) return false;
    return settings.GetInt(key) == TimeManager::get_TodayValue();
}

bool UserMain::check_GrowPackagePop() const {
    const LevelEventData* event = EventManager::instance().levelEventData();
    // No event data, or a GwFlg other than 0, means there is nothing to pop up, and the saved day
    // is not even looked at.
    if (!event || event->GwFlg != 0) return false;
    // Not today: the device's day saved by the screen's button.
    return !check_SameTodayValue(get_GrowPackageSaveName());
}

// ======================= currencies and server totals =======================

int64_t UserMain::playerPoint(MoneyType kind) const {
    // Widens every balance to 64 bits, so callers need not know which fields are narrower. Kinds
    // without a case, such as the per-item SoStn or EtcIt, read as 0. updateSeverPoint takes both
    // its old and its new balance from here, so a new currency needs a case in both methods.
    switch (kind) {
        case MoneyType::GoBell: return m_GoBell;
        case MoneyType::Gold: return m_Gold;
        case MoneyType::ActPw: return m_ActPw;
        case MoneyType::SvBell: return m_SvBell;
        case MoneyType::BlkCo: return m_BlkCo;
        case MoneyType::RedCo: return m_RedCo;
        case MoneyType::WtBell: return m_WtBell;
        case MoneyType::RsWkDgnCnt: return m_RsWkDgnCnt;
        case MoneyType::RsEquiDgnCnt: return m_RsEquiDgnCnt;
        case MoneyType::DwTk: return m_DwTk;
        case MoneyType::DiaDwTk: return m_DiaDwTk;
        case MoneyType::ClrTk: return m_ClrTk;
        case MoneyType::SkPo: return m_SkPo;
        case MoneyType::VIP_Point: return m_VIPPoint;
        case MoneyType::PdCnt: return m_PdCnt;
        case MoneyType::RsTmTwrCnt: return m_RsTmTwrCnt;
        case MoneyType::AnySoStn: return m_AnySoStn;
        case MoneyType::HnrCo: return m_HnrCo;
        case MoneyType::AlchemyPowder: return alchemyPowder;
        case MoneyType::AlchemyBagSize: return alchemyBagSize;
        case MoneyType::TranscendStone: return m_TranscendStone;
        case MoneyType::ChallegeStone: return m_challengeStone;
        case MoneyType::ChallegePortalReset: return m_challengePortalReset;
        case MoneyType::EternityStone: return m_EternityStone;
        case MoneyType::PrmSelCnt: return m_PrmDrawItemCnt;
        default: return 0;
    }
}

bool UserMain::checkPlayerPoint(MoneyType kind, int32_t needed) {
    int64_t balance = 0;
    switch (kind) {
        // These five kinds are treated as a balance of 0 whatever the account holds, so any
        // positive need fails and opens the dialog.
        case MoneyType::RsWkDgnCnt:
        case MoneyType::RsEquiDgnCnt:
        case MoneyType::VIP_Point:
        case MoneyType::RsTmTwrCnt:
        case MoneyType::PrmSelCnt: balance = 0; break;
        default: balance = playerPoint(kind); break;
    }
    // A need equal to the balance passes, and nothing is deducted here.
    if (balance >= needed) return true;
    // Computed in 64 bits because a large need minus a negative balance would not fit in 32; the
    // result is then capped for the dialog. Needing 100 with 30 in hand asks for 70.
    const int64_t shortfall = static_cast<int64_t>(needed) - balance;
    PopUpManager::instance().addPointBuyPopDialog(
        kind, static_cast<int32_t>(std::min<int64_t>(shortfall, std::numeric_limits<int32_t>::max())));
    return false;
}

// For kinds that are not stored per item: the item id is passed as 0 and the result is dropped.
void UserMain::updateSeverPoint(MoneyType kind, int64_t total) { updateSeverPoint(kind, 0, total); }

bool UserMain::updateSeverPoint(MoneyType kind, int32_t itemId, int64_t total) {
    // Has to be read before the switch, which overwrites the balance; the reported gain is worked
    // out from it.
    const int64_t previous = playerPoint(kind);
    bool itemKind = false;
    // Only Gold keeps the full 64-bit total. For the rest a total of 4294967301, which is 2^32 +
    // 5, is stored as 5.
    const int32_t total32 = Low32(total);
    switch (kind) {
        case MoneyType::Gold: m_Gold = total; break;
        case MoneyType::GoBell: m_GoBell = total32; break;
        case MoneyType::ActPw: m_ActPw = total32; break;
        case MoneyType::SvBell: m_SvBell = total32; break;
        case MoneyType::BlkCo: m_BlkCo = total32; break;
        case MoneyType::RedCo: m_RedCo = total32; break;
        case MoneyType::RsWkDgnCnt: m_RsWkDgnCnt = total32; break;
        case MoneyType::RsEquiDgnCnt: m_RsEquiDgnCnt = total32; break;
        case MoneyType::DwTk: m_DwTk = total32; break;
        case MoneyType::DiaDwTk: m_DiaDwTk = total32; break;
        case MoneyType::ClrTk: m_ClrTk = total32; break;
        case MoneyType::RsTmTwrCnt: m_RsTmTwrCnt = total32; break;
        case MoneyType::AnySoStn: m_AnySoStn = total32; break;
        case MoneyType::HnrCo: m_HnrCo = total32; break;
        case MoneyType::AlchemyPowder: alchemyPowder = total32; break;
        case MoneyType::AlchemyBagSize: alchemyBagSize = total32; break;
        case MoneyType::TranscendStone: m_TranscendStone = total32; break;
        case MoneyType::ChallegeStone: m_challengeStone = total32; break;
        case MoneyType::ChallegePortalReset: m_challengePortalReset = total32; break;
        case MoneyType::EternityStone: m_EternityStone = total32; break;
        case MoneyType::WtBell: {
            const int32_t old = m_WtBell;
            const DateTime now = TimeManager::GameNow();
            // At or above the cap no recharge is running, so the clock starts only when the new
            // total falls below the cap. With a cap of 50, going from 50 to 40 stamps the time,
            // while going from 55 to 52 leaves it alone.
            if (old >= m_MaxWtBellPoint) {
                if (total32 < m_MaxWtBellPoint) WtBellatime = now;
            } else {
                const int32_t period = DefineClass::gWTTIME_MINITE;
                if (period == 0) {
                    // A server-tuned period of 0 would divide by zero: nothing is earned.
                    platform::Log::Warning("updateSeverPoint: gWTTIME_MINITE is 0, no WtBell credited");
                } else {
                    // Whole periods since the clock's last mark are counted, and the fraction is
                    // dropped for now. A clock that lies in the future gives a negative number,
                    // which becomes 0 below.
                    const double periods = (now - WtBellatime).totalMinutes() / period;
                    // Clamped before the cast: a clock far off must not overflow the count.
                    const int32_t n = periods >= static_cast<double>(std::numeric_limits<int32_t>::max())
                                          ? std::numeric_limits<int32_t>::max()
                                          : periods < 1.0 ? 0 : static_cast<int32_t>(periods);
                    if (n >= 1) {
                        // The count is limited to the room left under the cap: with 48 of 50 and
                        // five elapsed periods, only two are taken.
                        const int32_t credit = std::min(n, m_MaxWtBellPoint - old);
                        // The clock moves by the counted periods instead of jumping to now, so a
                        // started period is not lost. With a period of 5 minutes and 12 minutes
                        // gone, it advances by 10 and the other 2 still count. The product is
                        // formed as a double, so it cannot overflow an integer.
                        WtBellatime = WtBellatime.AddMinutes(static_cast<double>(credit) * period);
                    }
                }
            }
            // The server's total is stored as it is. The credit above only moves the clock and is
            // never added to the balance, since that would count the recharge twice.
            m_WtBell = total32;
            RefreshTopBar(TopUIControl::UpdateUserInfo::WtBell);
            break;
        }
        case MoneyType::SkPo:
            // The old balance must be compared before the next line replaces it. The clock starts
            // only on the step from full to below full: with a cap of 10, going from 10 to 9
            // stamps it and going from 9 to 8 does not.
            if (m_SkPo >= m_MaxSkPo && total32 < m_MaxSkPo) SkPoTime = TimeManager::GameNow();
            m_SkPo = total32;
            break;
        case MoneyType::PdCnt:
            m_PdCnt = total32;
            // Here the new count decides, so it is stored first. While the count is at or above
            // its cap the clock is moved up to now, and time spent full does not count towards the
            // next recharge.
            if (m_PdCnt >= maxPdCtn()) PdCntTime = TimeManager::GameNow();
            RefreshTopBar(TopUIControl::UpdateUserInfo::PdCnt);
            break;
        case MoneyType::SoStn:
            set_UpdateUnitPiece(itemId, total32);
            // The true result marks unit pieces, upgrade materials and equipment materials. EtcIt
            // also uses the item id but returns false.
            itemKind = true;
            break;
        case MoneyType::PmtMtr:
        case MoneyType::MTRPMTMTR:
            set_UpdateUpgradeUnitMat(itemId, total32);
            itemKind = true;
            break;
        case MoneyType::UpMtr:
            set_UpdateEquipmentMat(itemId, total32);
            itemKind = true;
            break;
        case MoneyType::EtcIt: set_UpdateEtcItem(itemId, total32); break;
        default: break;
    }
    // The gain is the server's total less the earlier balance, so 500 after 320 reports 180; a
    // spend gives a negative number. The balance is read again because the switch has changed it
    // by now.
    ThirdPartyManager::instance().setMoneyGain(kind, eng::SaturatingSub(total, previous), playerPoint(kind),
                                               NetManager::instance().getNowNetReq());
    // The test goes by the enum's numeric value, so it depends on the order of MoneyType.
    // Inserting a kind near the start would change which updates refresh the money display.
    if (static_cast<int32_t>(kind) <= 8) RefreshTopBar(TopUIControl::UpdateUserInfo::Money);
    return itemKind;
}

void UserMain::addPlayerPoint(MoneyType kind, int32_t amount) {
    switch (kind) {
        // Adds a local difference to the balance, where updateSeverPoint replaces it with a total.
        // No recharge clock is moved and no gain is reported. Gold is summed in 64 bits; the
        // narrower fields go through WrapAdd because plain signed overflow is undefined in C++.
        case MoneyType::Gold: m_Gold += amount; break;
        case MoneyType::GoBell: m_GoBell = cs::WrapAdd(m_GoBell, amount); break;
        case MoneyType::ActPw: m_ActPw = cs::WrapAdd(m_ActPw, amount); break;
        case MoneyType::SvBell: m_SvBell = cs::WrapAdd(m_SvBell, amount); break;
        case MoneyType::RedCo: m_RedCo = cs::WrapAdd(m_RedCo, amount); break;
        case MoneyType::WtBell: m_WtBell = cs::WrapAdd(m_WtBell, amount); break;
        case MoneyType::RsWkDgnCnt: m_RsWkDgnCnt = cs::WrapAdd(m_RsWkDgnCnt, amount); break;
        case MoneyType::RsEquiDgnCnt: m_RsEquiDgnCnt = cs::WrapAdd(m_RsEquiDgnCnt, amount); break;
        case MoneyType::DwTk: m_DwTk = cs::WrapAdd(m_DwTk, amount); break;
        case MoneyType::DiaDwTk: m_DiaDwTk = cs::WrapAdd(m_DiaDwTk, amount); break;
        case MoneyType::ClrTk: m_ClrTk = cs::WrapAdd(m_ClrTk, amount); break;
        case MoneyType::SkPo: m_SkPo = cs::WrapAdd(m_SkPo, amount); break;
        case MoneyType::PdCnt: m_PdCnt = cs::WrapAdd(m_PdCnt, amount); break;
        case MoneyType::RsTmTwrCnt: m_RsTmTwrCnt = cs::WrapAdd(m_RsTmTwrCnt, amount); break;
        case MoneyType::AnySoStn: m_AnySoStn = cs::WrapAdd(m_AnySoStn, amount); break;
        case MoneyType::HnrCo: m_HnrCo = cs::WrapAdd(m_HnrCo, amount); break;
        case MoneyType::AlchemyPowder: alchemyPowder = cs::WrapAdd(alchemyPowder, amount); break;
        case MoneyType::AlchemyBagSize: alchemyBagSize = cs::WrapAdd(alchemyBagSize, amount); break;
        case MoneyType::TranscendStone: m_TranscendStone = cs::WrapAdd(m_TranscendStone, amount); break;
        case MoneyType::EternityStone: m_EternityStone = cs::WrapAdd(m_EternityStone, amount); break;
        default: break;
    }
    // Runs for every kind, even one that matched no case and changed nothing.
    RefreshTopBar(TopUIControl::UpdateUserInfo::All);
}

void UserMain::set_UpdateItemCount(MoneyType kind, int32_t itemId, int32_t count) {
    switch (kind) {
        case MoneyType::ClrTk:
        case MoneyType::SoStn:
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::EtcIt:
        case MoneyType::AnySoStn:
        // The count is passed on as the new total, not as an amount to add. Kinds outside this
        // list are ignored without a message.
        case MoneyType::HnrCo: updateSeverPoint(kind, itemId, count); break;
        default: break;
    }
}

void UserMain::set_UpdateItemCount(const GetItemData& item) {
    // The item's count is narrowed to its low 32 bits before it is passed on as a total.
    set_UpdateItemCount(item.itemIconType(), item.itemID(), Low32(item.itemCount()));
}

void UserMain::setUserVipData(const JsonValue& dictionary) {
    m_VIPLv = JsonDecode::toInt("VIPLv", dictionary);
    m_VIPPoint = JsonDecode::toInt("VIPP", dictionary);
}

// ======================= alchemy stones =======================

bool UserMain::SetAlchemysData(const JsonValue& reply) {
    const JsonValue* bag = JsonDecode::toList("Alchemys", reply);
    const JsonValue* worn = JsonDecode::toList("WearAlchemys", reply);
    // Both lists must be there before anything is cleared, so a reply with only one of them leaves
    // the old stones untouched.
    if (!bag || !worn) {
        platform::Log::Error("SetAlchemysData: the reply lacks its stone lists");
        return false;
    }
    dicBagAlchemy.clear();
    dicEquipAlchemy.clear();
    for (const JsonValue& row : *bag) AddBagAlchemy(row);
    for (const JsonValue& row : *worn) AddEquipAlchemy(row);
    for (const auto& [unitId, stones] : dicEquipAlchemy) {
        (void)stones;
        // Stones can be listed for a hero the player does not hold. Those stay filed, but there is
        // no unit whose options could be updated.
        if (!haveUnit(unitId)) continue;
        UnitData* unit = get_UnitData(unitId);
        if (!unit) continue;
        // The unit receives a freshly built list, and reset_UnitData follows once the new options
        // are in place.
        unit->reset_AlchemyOptionList(GetEquipAlchemyOptionList(unitId));
        unit->reset_UnitData();
    }
    return true;
}

std::shared_ptr<AlchemyData> UserMain::AddBagAlchemy(const JsonValue& row) {
    auto stone = std::make_shared<AlchemyData>(row, true);
    // The stone is filed under the bag index found in its own row. The returned pointer shares the
    // object with the map, so a change made through it shows in the bag.
    dicBagAlchemy.add(stone->bagIndex, stone);
    return stone;
}

void UserMain::RemoveBagAlchemy(int32_t bagIdx) { EraseKey(dicBagAlchemy, bagIdx); }

void UserMain::AddEquipAlchemy(const JsonValue& row) {
    auto stone = std::make_shared<AlchemyData>(row, false);
    // The wear code names the place; one outside the six pieces and their two sockets would file
    // a stone no screen can show or strip.
    const int32_t slot = static_cast<int32_t>(stone->unitEquipType);
    if (slot < 0 || slot > 5 || stone->slotNo < 0 || stone->slotNo > 1) {
        platform::Log::Error("AddEquipAlchemy: hero " + std::to_string(stone->unitIndex) + " has a stone at slot " +
                             std::to_string(slot) + ", socket " + std::to_string(stone->slotNo) + "; it is not filed");
        return;
    }
    // The first stone of a hero creates the entry. The stone is appended without a look at its
    // place, and lookups take the first match, so a stone already worn in that socket has to be
    // removed beforehand.
    dicEquipAlchemy[stone->unitIndex].push_back(stone);
}

void UserMain::RemoveEquipAlchemy(int32_t unitIdx, EquipmentType equipType, int32_t slotNo) {
    auto* stones = dicEquipAlchemy.find(unitIdx);
    if (!stones) return;
    // A place is the pair of equipment type and socket, and at most one stone is taken out. An
    // unknown hero or an empty socket changes nothing.
    auto it = std::find_if(stones->begin(), stones->end(), [&](const std::shared_ptr<AlchemyData>& s) {
        return s && s->unitEquipType == equipType && s->slotNo == slotNo;
    });
    if (it != stones->end()) stones->erase(it);
}

void UserMain::RemoveAllEquipAlchemy(int32_t unitIdx) { EraseKey(dicEquipAlchemy, unitIdx); }

std::shared_ptr<AlchemyData> UserMain::GetAlchemyData(int32_t index, int32_t typeNSlot) const {
    // The second argument decides what index means: with -1 it is a bag index, otherwise a hero
    // id. From 0 up, the tens give the equipment type and the last digit the socket, so 31 is type
    // 3, socket 1. Any other negative value finds nothing.
    if (typeNSlot == -1) {
        const auto* stone = dicBagAlchemy.find(index);
        return stone ? *stone : nullptr;
    }
    if (typeNSlot < 0) return nullptr;
    const auto* stones = dicEquipAlchemy.find(index);
    if (!stones) return nullptr;
    for (const auto& stone : *stones)
        if (stone && static_cast<int32_t>(stone->unitEquipType) == typeNSlot / 10 && stone->slotNo == typeNSlot % 10)
            return stone;
    return nullptr;
}

bool UserMain::isEquipAlchemyExist(const UnitData& unit) const { return dicEquipAlchemy.contains(unit.unitTableID()); }

const std::vector<std::shared_ptr<AlchemyData>>* UserMain::GetEquipAlchemyDataList(int32_t unitId) const {
    // Null means the hero has no entry. The pointer leads into the map itself, so it must not be
    // kept across calls that add or remove stones.
    return dicEquipAlchemy.find(unitId);
}

std::shared_ptr<std::vector<AlchemyOptionData>> UserMain::GetEquipAlchemyOptionList(int32_t unitId) const {
    const auto* stones = dicEquipAlchemy.find(unitId);
    // A hero without an entry yields null, while a hero whose stones carry no options yields an
    // empty list; dump() shows the two differently, as "none" and 0.
    if (!stones) return nullptr;
    auto list = std::make_shared<std::vector<AlchemyOptionData>>();
    for (const auto& stone : *stones)
        if (stone) list->insert(list->end(), stone->optionList.begin(), stone->optionList.end());
    // Equal options end up side by side, and the stable sort keeps them in stone order: 3, 1, 3
    // becomes 1, 3, 3 with the earlier 3 still first. The list holds copies, so sorting does not
    // disturb the stones.
    std::stable_sort(list->begin(), list->end(), [](const AlchemyOptionData& a, const AlchemyOptionData& b) {
        return static_cast<int32_t>(a.option) < static_cast<int32_t>(b.option);
    });
    return list;
}

// ======================= team skills =======================

int32_t UserMain::get_TeamSkillValue(StageEventType type) const {
    // Before a login record has brought a tree, every team skill counts as 0.
    return m_TeamSkillTree ? m_TeamSkillTree->get_TeamSkillValue(type) : 0;
}

// ======================= stage achievement type =======================

AchieveType UserMain::get_DungeonTypeToAchieveType(DungeonType dungeonType) const {
    // Three dungeon types have achievement types of their own. The rest are converted by number,
    // which relies on both enums using the same values there; renumbering either one would
    // silently change the mapping.
    switch (dungeonType) {
        case DungeonType::CaptureDungeon: return AchieveType::CaptureWorldClear;
        case DungeonType::CtAtk: return AchieveType::CounterAttack;
        case DungeonType::TribeDungeon: return AchieveType::TribeWorldClear;
        default: return static_cast<AchieveType>(static_cast<int32_t>(dungeonType));
    }
}

// ======================= dump =======================

namespace {

// The Text overloads must stay above MapText. For built-in types such as bool, a call inside a
// template finds only the overloads declared before that template.
std::string Text(const DateTime& t) { return t.ToString(); }
std::string Text(const std::string& s) { return "\"" + s + "\""; }
std::string Text(bool b) { return b ? "true" : "false"; }
template <class T>
    requires std::is_arithmetic_v<T>
std::string Text(T v) {
    return std::to_string(v);
}
// Being an exact non-template match, this wins over the template above for float values, so they
// are not printed through std::to_string.
std::string Text(float v) { return JsonDecode::DoubleToString(v); }

template <class V>
std::string MapText(const OrderedMap<int32_t, V>& map) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : map) {
        out += (first ? "" : ", ") + std::to_string(k) + ": " + Text(v);
        first = false;
    }
    return out + "}";
}

std::string BoolsText(const std::vector<bool>& flags) {
    std::string out = "[";
    // The cast gives a plain bool whatever element type the library returns for a const
    // vector<bool>, so the bool overload is chosen.
    for (size_t i = 0; i < flags.size(); ++i) out += (i ? ", " : "") + Text(static_cast<bool>(flags[i]));
    return out + "]";
}

std::string StoneText(const AlchemyData& s) {
    // The enums are cast to integers because Text accepts only arithmetic types, strings, times
    // and bools. Options appear as number=value pairs.
    std::string out = "{bag " + Text(s.isBag) + ", bagIndex " + Text(s.bagIndex) + ", unit " + Text(s.unitIndex) +
                      ", type " + Text(static_cast<int32_t>(s.unitEquipType)) + ", slot " + Text(s.slotNo) +
                      ", grade " + Text(static_cast<int32_t>(s.grade)) + ", options [";
    for (size_t i = 0; i < s.optionList.size(); ++i)
        out += (i ? ", " : "") + Text(static_cast<int32_t>(s.optionList[i].option)) + "=" + Text(s.optionList[i].value);
    return out + "]}";
}

}  // namespace

std::string UserMain::dump() const {
    std::ostringstream o;
    // Each member gets one "name: value" line. Collections with more detail add rows below it,
    // indented by two spaces.
    auto line = [&](const char* name, const std::string& value) { o << name << ": " << value << '\n'; };
// The # operator turns the member's name into the label, so renaming a member also renames its
// line. The type of the field selects the Text overload.
#define DUMP(field) line(#field, Text(field))
    DUMP(m_UserID);
    DUMP(m_UserNickName);
    DUMP(m_UserRepMonIdx);
    DUMP(m_UserFrmIdx);
    DUMP(m_UserLevel);
    DUMP(m_UserExp);
    DUMP(m_ActPw);
    DUMP(m_Gold);
    DUMP(m_GoBell);
    DUMP(alchemyPowder);
    DUMP(alchemyBagSize);
    DUMP(m_WtBell);
    DUMP(m_SvBell);
    DUMP(m_BlkCo);
    DUMP(m_RedCo);
    DUMP(m_SkPo);
    DUMP(m_RsWkDgnCnt);
    DUMP(m_RsEquiDgnCnt);
    DUMP(m_RsTmTwrCnt);
    DUMP(m_DwTk);
    DUMP(m_DiaDwTk);
    DUMP(m_ElbaIDX);
    DUMP(m_PdCnt);
    DUMP(m_ClrTk);
    DUMP(m_AnySoStn);
    DUMP(m_HnrCo);
    DUMP(m_TranscendStone);
    DUMP(m_challengeStone);
    DUMP(m_challengePortalReset);
    DUMP(m_EternityStone);
    DUMP(m_TtlFlg);
    DUMP(m_nGuildIDX);
    DUMP(m_nDailyDungeonCnt);
    DUMP(m_nEquipmentDungeonCnt);
    DUMP(m_nTmTwrCnt);
    DUMP(m_nRealRaidFreeCnt);
    DUMP(m_RealRaidFreeCntTime);
    DUMP(m_nRealPVPFreeCnt);
    DUMP(m_RealPVPFreeCntTime);
    DUMP(m_NormalStageIndex);
    DUMP(m_EliteStageIndex);
    DUMP(m_TribeStageIndex);
    DUMP(m_CaptureStageIndex);
    DUMP(m_CtAtkStageIndex);
    DUMP(m_MaxWtBellPoint);
    DUMP(WtBellatime);
    DUMP(m_MaxSkPo);
    DUMP(SkPoTime);
    DUMP(PdCntTime);
    DUMP(FirstPkgBuyTime);
    DUMP(m_VIPLv);
    DUMP(m_VIPPoint);
    DUMP(m_RsWtBellCnt);
    DUMP(m_GoGsCnt);
    DUMP(m_BuySkPCnt);
    DUMP(m_MonthPayTime);
    DUMP(m_AnySoulMonthPayTime);
    DUMP(m_PremiumMonthPayTime);
    DUMP(SpDungeonGauge);
    DUMP(SpDungeonFlag);
    DUMP(m_AdViewCnt);
    DUMP(m_GoldGachaTime);
    DUMP(m_GoBellGachaTime);
    DUMP(m_MonEv4GageTm);
    DUMP(m_PrmDrawItemTm);
    DUMP(m_PrmDrawItemCnt);
    DUMP(m_GachaMileageGauge);
    DUMP(m_SaleGoBellDrawItem);
    DUMP(m_FirstDrawItem);
    DUMP(m_GoblinShopCloseTime);
    DUMP(m_BlackMarketCloseTime);
    DUMP(m_FreeChatCnt);
    line("m_aSystemOptionArr", BoolsText(m_aSystemOptionArr));
    line("m_aNotificationOptionArr", BoolsText(m_aNotificationOptionArr));
    DUMP(m_lLvPkgBuyValue);
    // The tree is a pointer that stays null until a login record brings one, so it has to be
    // tested first.
    if (!m_TeamSkillTree) {
        line("m_TeamSkillTree", "none");
    } else {
        std::string picks = "[";
        const auto& list = m_TeamSkillTree->teamSkillDataList();
        // Each skill prints two digits, top then bottom, so "10" means only the top one is on. The
        // std::string around the separator is needed, because adding two char pointers does not
        // compile.
        for (size_t i = 0; i < list.size(); ++i)
            picks += std::string(i ? ", " : "") + (list[i].bTopOn() ? "1" : "0") + (list[i].bBotOn() ? "1" : "0");
        picks += "] sums {";
        bool first = true;
        for (const auto& [kind, value] : m_TeamSkillTree->teamSkillValue()) {
            picks += (first ? "" : ", ") + Text(static_cast<int32_t>(kind)) + ": " + Text(value);
            first = false;
        }
        line("m_TeamSkillTree", picks + "}");
    }
    line("myRequestData", m_myRequestData ? "{ReqIdx " + Text(m_myRequestData->requestIdx()) + "}" : "none");
    line("m_DicUnitData", std::to_string(m_DicUnitData.size()) + " entries");
    // One row per hero. For the alchemy options, "none" is a null list and 0 is a list without
    // entries.
    for (const auto& [id, unit] : m_DicUnitData)
        o << "  " << id << ": evolution " << unit.evolutionNum() << ", level " << unit.level() << ", exp "
          << unit.exp() << ", upgrade " << unit.upgradeNum() << ", transcend " << unit.TranscendCount()
          << ", piece " << unit.piece() << ", skin " << unit.useSkinNo()
          << ", alchemy options " << (unit.AlchemyOptionList() ? std::to_string(unit.AlchemyOptionList()->size()) : "none")
          << '\n';
    {
        std::string mats = "{";
        bool first = true;
        // Only the count of each material is printed, next to its id.
        for (const auto& [id, mat] : m_DicUpgradeUnitMatData) {
            mats += (first ? "" : ", ") + std::to_string(id) + ": " + Text(mat.count());
            first = false;
        }
        line("m_DicUpgradeUnitMatData", mats + "}");
    }
    {
        std::string mats = "{";
        bool first = true;
        for (const auto& [id, mat] : m_DicEquipmentMatData) {
            mats += (first ? "" : ", ") + std::to_string(id) + ": " + Text(mat.count());
            first = false;
        }
        line("m_DicEquipmentMatData", mats + "}");
    }
    line("m_DicEtcItemData", MapText(m_DicEtcItemData));
    line("dicBagAlchemy", std::to_string(dicBagAlchemy.size()) + " stones");
    for (const auto& [index, stone] : dicBagAlchemy) o << "  " << index << ": " << (stone ? StoneText(*stone) : "none") << '\n';
    line("dicEquipAlchemy", std::to_string(dicEquipAlchemy.size()) + " heroes");
    for (const auto& [unit, stones] : dicEquipAlchemy)
        for (const auto& stone : stones) o << "  " << unit << ": " << (stone ? StoneText(*stone) : "none") << '\n';
    line("m_ListPostData", std::to_string(m_ListPostData.size()) + " mails");
    // Mail pointers are used without a test, so the list must hold no null entries.
    for (const std::shared_ptr<PostData>& p : m_ListPostData) {
        o << "  " << p->postIDX() << ": from " << Text(p->oriSendName()) << ", text " << Text(p->pstTxt()) << ", text index "
          << p->pstPasIDX() << ", received " << int(p->isRead()) << ", items [";
        // Every slot is printed as type/index/number, unused ones included. The type is cast to an
        // integer so that it appears as a number.
        for (size_t k = 0; k < PostData::kSlots; ++k)
            o << (k ? ", " : "") << int32_t(p->itemType()[k]) << "/" << p->itemIDX()[k] << "/" << p->itemNum()[k];
        o << "], date " << Text(p->cTime().ToString()) << '\n';
    }
    DUMP(m_postTime);
    line("m_DicDungeonEnterCount", MapText(m_DicDungeonEnterCount));
    line("m_DicStageStarNumData", MapText(m_DicStageStarNumData));
    line("m_DicStageExtraReward", MapText(m_DicStageExtraReward));
    line("m_DicClearCountData", MapText(m_DicClearCountData));
    line("m_DicStageResetCountData", MapText(m_DicStageResetCountData));
    {
        std::string grid = "[";
        for (size_t r = 0; r < m_nHaveThumbnails.size(); ++r) {
            grid += std::string(r ? ", " : "") + "[";
            for (size_t i = 0; i < m_nHaveThumbnails[r].size(); ++i)
                grid += std::string(i ? ", " : "") + Text(m_nHaveThumbnails[r][i]);
            grid += "]";
        }
        line("m_nHaveThumbnails", grid + "]");
    }
    {
        std::string notices = "[";
        // A notice reads as its two ids joined by a slash, with " shown" added when its flag is
        // set.
        for (size_t i = 0; i < noticeData.noticeData.size(); ++i) {
            const NoticeInfo& n = noticeData.noticeData[i];
            notices += std::string(i ? ", " : "") + n.m_nIDx + "/" + n.m_nSubIdx + (n.m_bshow ? " shown" : "");
        }
        notices += "] passed {";
        bool first = true;
        for (const auto& [id, passed] : noticeData.todayOpenPassURL) {
            notices += (first ? "" : ", ") + id + ": " + Text(passed);
            first = false;
        }
        line("noticeData", notices + "} showing " + Text(noticeData.m_nShowIdx));
    }
    {
        std::string buffs = "[";
        // Buff rows are kept as raw JSON, so they are printed as JSON text.
        for (size_t i = 0; i < m_BuffEventData.size(); ++i) buffs += (i ? ", " : "") + JsonDump(m_BuffEventData[i]);
        line("m_BuffEventData", buffs + "]");
    }
    {
        std::string achievements = "{";
        bool first = true;
        for (const auto& [index, a] : m_AchieveDataDic) {
            achievements += (first ? "" : ", ") + std::to_string(index) + ": count " + Text(a.achieveCnt()) +
                            " reward " + Text(a.rwdIndex());
            first = false;
        }
        line("m_AchieveDataDic", achievements + "}");
    }
    DUMP(NotiKey);
    {
        std::string list = "[";
        for (size_t i = 0; i < m_PartyCombieList.size(); ++i) list += (i ? ", " : "") + Text(m_PartyCombieList[i]);
        line("m_PartyCombieList", list + "]");
        // The same string is reset and used again for the second list, after the first has been
        // written.
        list = "[";
        for (size_t i = 0; i < UINowPartyUnitList.size(); ++i) list += (i ? ", " : "") + Text(UINowPartyUnitList[i]);
        line("UINowPartyUnitList", list + "]");
    }
    {
        std::string spots = "{";
        bool first = true;
        for (const auto& [type, taken] : m_DicClickUIReward) {
            spots += (first ? "" : ", ") + Text(static_cast<int32_t>(type)) + ": " + Text(taken);
            first = false;
        }
        line("m_DicClickUIReward", spots + "}");
    }
    // The history is optional and prints as "none" until it exists. Otherwise each key is followed
    // by its list of values.
    if (!m_UnitPolHis) {
        line("m_UnitPolHis", "none");
    } else {
        std::string his = "{MonIdx " + Text(m_UnitPolHis->MonIdx);
        for (const auto& [star, values] : m_UnitPolHis->UnitPolHisDic) {
            his += ", " + Text(star) + ": [";
            for (size_t i = 0; i < values.size(); ++i) his += (i ? ", " : "") + Text(values[i]);
            his += "]";
        }
        line("m_UnitPolHis", his + "}");
    }
    {
        std::string rewards = "[";
        for (size_t i = 0; i < m_upEvtRewardList.size(); ++i) {
            const EventRewardData& r = m_upEvtRewardList[i];
            // Printed in the order type/index/number, the same order as the server's triples read
            // in step 29.
            rewards += (i ? ", " : "") + Text(r.ItTp) + "/" + Text(r.ItIdx) + "/" + Text(r.ItNum);
        }
        line("m_upEvtRewardList", rewards + "]");
    }
    DUMP(PdCntStringBuilder);
    DUMP(WtBellCntStringBuilder);
    DUMP(SkPoCntStringBuilder);
    DUMP(albaComTimeKey);
    DUMP(freeCompanyComTimeKey);
    DUMP(m_n1World3StageIndex);
    DUMP(m_n1WorldLastStageIndex);
    DUMP(m_n1EliteWorldLastStageIndex);
#undef DUMP
    return o.str();
}
