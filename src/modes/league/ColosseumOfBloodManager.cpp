/*
 * Copies the server's league replies into plain fields that the screens read through getters. A
 * fight runs from SetRivalData through UserBattleRun, which hands the rival to the arena's battle
 * slot, to EndBattle, which reports the outcome; the reply then pays the rewards and works out
 * promotion or demotion before the result screen opens. The top player lists arrive by a request
 * of their own and decide which league DisplayedLeague gives. Series, history and top player lists
 * are capped, and a bad entry is skipped or read as 0 with a log line, so it does not cost the
 * rest of the reply.
 */
#include "modes/league/ColosseumOfBloodManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/context/GameContext.h"
#include "data/text/UI_InfoType.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<ColosseumOfBloodManager> g_member("ColosseumOfBloodManager");

eng::DateTime ReadTime(const JsonValue& reply, std::string_view key) {
    return TimeManager::ParseExact(JsonDecode::toString(key, reply));
}
}  // namespace

ColosseumOfBloodManager& ColosseumOfBloodManager::instance() { return g_member.get(); }

// ---- replies ----

void ColosseumOfBloodManager::SetData(const JsonValue& reply) {
    myLeague = JsonDecode::toInt(JsonKey::BldCls, reply);
    leagueRankScore = JsonDecode::toInt(JsonKey::BldP, reply);
    leagueRank = JsonDecode::toInt(JsonKey::BldRk, reply);
    // Rebuilt to exactly six numbers whatever the reply holds: index 0 is league 1, index 5 is
    // league 6, and a league the reply leaves out counts 0.
    leagueMemCount.clear();
    const JsonValue* counts = JsonDecode::toDic(JsonKey::BldClassNumLst, reply);
    for (int32_t league = 1; league <= kLeagueCount; ++league) {
        const std::string key = std::to_string(league);
        leagueMemCount.push_back(counts && JsonDecode::has(*counts, key) ? JsonDecode::toInt(key, *counts) : 0);
    }
    ticketCnt = JsonDecode::toInt(JsonKey::BldRkCnt, reply);
    ticketRemainTime = ReadTime(reply, JsonKey::BldRkCntaTime);
    ticketResetCnt = JsonDecode::toInt(JsonKey::RsBldRkCnt, reply);
    leagueUp = JsonDecode::toBool(JsonKey::BldClsUpFlg, reply);
    weeklyRewardTime = ReadTime(reply, JsonKey::BldWeeklyRewardTime);
    monthlyRewardTime = ReadTime(reply, JsonKey::BldMonthlyRewardTime);
    leagueUpResult.clear();
    if (const JsonValue* series = JsonDecode::toList(JsonKey::BldClsWin, reply)) {
        for (const JsonValue& slot : *series) {
            if (leagueUpResult.size() >= kMaxSeriesSlots) {
                platform::Log::Warning("BloodsEnter: the series has more than " + std::to_string(kMaxSeriesSlots) +
                                       " slots; the rest are left out");
                break;
            }
            int32_t value = 0;
            if (!JsonDecode::TryToInt(slot, value))
                platform::Log::Warning("BloodsEnter: a series slot is no number; read as 0");
            // A bad slot is still pushed, so the slots after it keep their positions. A 0 counts
            // as not yet played when ReceiveBloodsCombatEnd looks for the slot of the current
            // fight.
            leagueUpResult.push_back(value);
        }
    }
    consecutive = JsonDecode::toInt(JsonKey::CtnWins, reply);
}

void ColosseumOfBloodManager::SetRivalData(const JsonValue& reply) {
    std::shared_ptr<GuildData>& enemy = GuildManager::instance().enemyGuildData;
    if (!enemy) enemy = std::make_shared<GuildData>();
    // A new record instead of a change in place: whoever still holds the former pointer goes on
    // seeing the former rival.
    rivalData = std::make_shared<RankUserData>(reply);
    enemy->guildIndex = rivalData->GudIdx;
    enemy->Level = rivalData->GudLv;
}

// Refreshes just the three ticket fields that SetData also reads; league, score and series stay as
// they were.
void ColosseumOfBloodManager::SetTicketReset(const JsonValue& reply) {
    ticketCnt = JsonDecode::toInt(JsonKey::BldRkCnt, reply);
    ticketRemainTime = ReadTime(reply, JsonKey::BldRkCntaTime);
    ticketResetCnt = JsonDecode::toInt(JsonKey::RsBldRkCnt, reply);
}

void ColosseumOfBloodManager::SetBattleHistory(const JsonValue& reply) {
    BattleHistoryList.clear();
    const JsonValue* entries = JsonDecode::toList(JsonKey::BldsHis, reply);
    if (!entries) return;
    for (const JsonValue& entry : *entries) {
        // Counts the entries kept, not those read, so skipped ones use up no room: of 101 entries
        // with one bad, the other 100 all fit.
        if (BattleHistoryList.size() >= kMaxHistory) {
            platform::Log::Warning("BloodsCombatRecords: more than " + std::to_string(kMaxHistory) +
                                   " battles; the rest are left out");
            break;
        }
        if (!entry.is_object()) {
            platform::Log::Warning("BloodsCombatRecords: a battle entry is no object; skipped");
            continue;
        }
        bool whole = true;
        // The record's constructor would read a missing column as 0 or empty text, which would
        // show as a real battle, so completeness is tested here. The rival's server index is not
        // among the required columns.
        for (std::string_view key : {JsonKey::WinLose, JsonKey::AddBldP, JsonKey::PtnID, JsonKey::PtnNkNm, JsonKey::mTime})
            whole = whole && JsonDecode::has(entry, key);
        if (!whole) {
            platform::Log::Warning("BloodsCombatRecords: a battle entry lacks a column; skipped");
            continue;
        }
        eng::DateTime when;
        const JsonValue* time = JsonDecode::member(entry, JsonKey::mTime);
        // Checked before the record is built because its constructor would turn an unreadable time
        // into the minimum time without a word.
        if (!time || !time->is_string() || !TimeManager::TryParseExact(time->get<std::string>(), when)) {
            platform::Log::Warning("BloodsCombatRecords: a battle entry's time is no time; skipped");
            continue;
        }
        BattleHistoryList.emplace_back(entry);
    }
}

// ---- the party ----

void ColosseumOfBloodManager::LoadPartList() {
    const std::vector<int32_t> saved = UserMain::instance().get_PartyInfo(DungeonType::ColosseumOfBlood);
    // Cleared first so that a shorter saved party leaves no ids behind in the higher slots.
    partyList.clear();
    for (size_t i = 0; i < saved.size(); ++i) partyList[int32_t(i)] = saved[i];
}

void ColosseumOfBloodManager::ChargeTickets(const eng::DateTime& now) {
    // At or above the maximum nothing is counted and the period start stays where it is.
    if (ticketCnt >= ticketCntMax) return;
    const double minutes = (now - ticketRemainTime).totalMinutes();
    // Also covers a period start later than now, where the difference is negative.
    if (minutes < DefineClass::COLOSSEUM_TICKET_CHARGE_TIME) return;
    // Bounded by the range of a date-time, so it fits 64 bits.
    const int64_t periods = int64_t(minutes / DefineClass::COLOSSEUM_TICKET_CHARGE_TIME);
    // The sum is made and capped in 64 bits before it is narrowed, since a very old period start
    // can give more periods than 32 bits hold.
    ticketCnt = int32_t(std::min<int64_t>(int64_t(ticketCnt) + periods, ticketCntMax));
    // Moves on by whole periods and not to now, so the begun period is not lost. With 3 tickets
    // and 75 minutes gone, two 30-minute periods make 5 tickets, the start moves 60 minutes, and
    // the remaining 15 count towards the next ticket.
    ticketRemainTime = ticketRemainTime.AddMinutes(double(periods) * DefineClass::COLOSSEUM_TICKET_CHARGE_TIME);
}

// ---- a fight ----

void ColosseumOfBloodManager::UserBattleRun() {
    // Neither the battle's end nor LeaveBattle clears this flag; that takes IsBattling(false) or
    // reset().
    isBattling = true;
    GameData::init_SelectStage();
    RankBattleManager& slots = RankBattleManager::instance();
    // The league fight borrows the arena's slots: the player goes in with the league score, the
    // rival as the shared record from SetRivalData.
    slots.myRankData(RankUserData(UserMain::instance().UserID(), leagueRankScore));
    slots.battleEnemyUser(rivalData);
    UIManager& ui = UIManager::instance();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    // Comes last, after the loading screen is up and the old screens are released.
    Main::instance().set_State(MainState::LoadColosseumOfBloodBattle);
}

void ColosseumOfBloodManager::LeaveBattle() {
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

void ColosseumOfBloodManager::EndBattle(bool isWin) {
    // Kept before the report goes out, because ReceiveBloodsCombatEnd takes the outcome from here
    // and not from the reply.
    battleWin = isWin;
    // The report names the rival by user id and server index, so without one there is nothing to
    // send.
    if (!rivalData) {
        platform::Log::Warning("ColosseumOfBloodManager: a league battle ended without a rival; the battle is left");
        LeaveBattle();
        return;
    }
    NetManager::instance().SendBloodsCombatEnd(
        rivalData->UserID, rivalData->ServerIdx(), isWin, [this](const JsonValue& reply) { ReceiveBloodsCombatEnd(reply); },
        [](const JsonValue&) { LeaveBattle(); });
}

// Runs once the server has accepted the report. It adds the rewards to the account each time it is
// called, so one fight must lead here once.
void ColosseumOfBloodManager::ReceiveBloodsCombatEnd(const JsonValue& reply) {
    leagueRankScore = JsonDecode::toInt(JsonKey::BldP, reply);
    beforeLeagueRankScore = JsonDecode::toInt(JsonKey::PerBldP, reply);
    UserMain& account = UserMain::instance();
    rewardWtBell = JsonDecode::toInt(JsonKey::RwdWtBell, reply);
    account.addPlayerPoint(MoneyType::WtBell, rewardWtBell);
    rewardPol = JsonDecode::toInt(JsonKey::RwdPol, reply);
    account.add_EtcItem(kRewardPolItem, rewardPol);
    consecutive = JsonDecode::toInt(JsonKey::CtnWins, reply);
    consecutivePoint = JsonDecode::toInt(JsonKey::CtnWinsPoint, reply);

    // The series as this client counts it: the first unplayed slot takes this fight.
    int32_t wins = 0, losses = 0;
    // Slots hold 1 for a win, 2 for a loss and 0 for unplayed. With 1, 2, 0 and a won fight the
    // list becomes 1, 2, 1 and wins reaches 2. The break keeps the fight from filling the later
    // empty slots as well. An empty list leaves both counts at 0.
    for (int32_t& slot : leagueUpResult) {
        if (slot == 1) ++wins;
        else if (slot == 2) ++losses;
        else if (slot == 0) {
            slot = battleWin ? 1 : 2;
            ++(battleWin ? wins : losses);
            break;
        }
    }
    // Cleared so that the former fight's promotion or demotion cannot show up again in this one's
    // result.
    clsP = 0;
    clsDown = 0;
    leagueUpSuccess = false;
    leagueUpFail = false;
    JsonDecode::CheckDecode(clsP, JsonKey::ClsP, reply);
    JsonDecode::CheckDecode(clsDown, JsonKey::ClsDown, reply);
    // myLeague itself is not changed here; it keeps the old league until the next SetData.
    beforeLeague = static_cast<LeagueInfo>(myLeague);
    // Two wins decide the series for promotion and two losses against it, and either goes before
    // the server's demotion mark. From league 3, a won series gives 4, a lost one stays at 3, and
    // clsDown of 1 gives 2. If none applies, afterLeague keeps its former value, so read it
    // together with the flags and clsDown.
    if (wins >= 2) {
        leagueUpSuccess = true;
        afterLeague = static_cast<LeagueInfo>(myLeague + 1);
    } else if (losses >= 2) {
        leagueUpFail = true;
        afterLeague = static_cast<LeagueInfo>(myLeague);
    } else if (clsDown == 1) {
        afterLeague = static_cast<LeagueInfo>(myLeague - 1);
    }
    // Opened after all the fields above are set, since the result screen reads them.
    UIManager::instance().addUIMenu(battleWin ? UI_InfoType::PvPWin : UI_InfoType::PvPLose);
}

// ---- top players ----

void ColosseumOfBloodManager::SendChallengersList() {
    NetManager::instance().SendBloodsChallengersList([this](const JsonValue& reply) { ReceiveBloodsChallengersList(reply); },
                                                     [this](const JsonValue& reply) { ResultBloodsChallengerList(reply); });
}

void ColosseumOfBloodManager::ReadChallengers(const JsonValue& entries, std::string_view name,
                                              OrderedMap<int64_t, ChallengerData>& list) {
    list.clear();
    // An object is accepted as well as an array: the loop below goes over an object's values and
    // ignores its keys.
    if (!entries.is_object() && !entries.is_array()) {
        platform::Log::Warning("BloodsChallengersLst: " + std::string(name) + " is no list; it is empty");
        return;
    }
    for (const JsonValue& entry : entries) {
        if (list.size() >= kMaxChallengers) {
            platform::Log::Warning("BloodsChallengersLst: " + std::string(name) + " lists more than " +
                                   std::to_string(kMaxChallengers) + " players; the rest are left out");
            break;
        }
        int64_t id = 0;
        // The id is read apart from the record because it becomes the list's key, and a default of
        // 0 would file a player under a false id.
        const JsonValue* member = entry.is_object() ? JsonDecode::member(entry, JsonKey::UserID) : nullptr;
        if (!member || !JsonDecode::TryToLong(*member, id)) {
            platform::Log::Warning("BloodsChallengersLst: an entry of " + std::string(name) + " has no user id; skipped");
            continue;
        }
        // A repeated id does not replace the earlier entry, so the first position and values
        // stand.
        if (!list.add(id, ChallengerData(entry)))
            platform::Log::Warning("BloodsChallengersLst: player " + std::to_string(id) + " is listed twice in " +
                                   std::string(name) + "; the first is kept");
    }
}

void ColosseumOfBloodManager::ReceiveBloodsChallengersList(const JsonValue& reply) {
    isCheckReset = true;
    // A list missing from the reply leaves the former one in place. The next refresh time moves
    // only with the challenger list; diamonds alone do not put it off.
    if (const JsonValue* challengers = JsonDecode::member(reply, JsonKey::ChallengerLst)) {
        resetChallengerListTime = TimeManager::instance()->get_NextDayTime();
        ReadChallengers(*challengers, JsonKey::ChallengerLst, challengerDataList);
    }
    if (const JsonValue* diamonds = JsonDecode::member(reply, JsonKey::DiaLst))
        ReadChallengers(*diamonds, JsonKey::DiaLst, diamondDataList);
}

// A refused request sets the flag too but leaves the lists and the refresh time alone, so a later
// CheckResetChallengerList may ask again.
void ColosseumOfBloodManager::ResultBloodsChallengerList(const JsonValue&) { isCheckReset = true; }

void ColosseumOfBloodManager::CheckResetChallengerList() {
    // Until some answer has come the flag is false and nothing is sent, so the first request has
    // to be made through SendChallengersList.
    if (isCheckReset && resetChallengerListTime < TimeManager::GameNow()) SendChallengersList();
}

// ---- league marks and names ----

std::vector<ColosseumOfBloodManager::Floor> ColosseumOfBloodManager::FloorList() {
    std::vector<Floor> floors;
    const std::optional<std::string> text = ResourceManager::LoadLocalText(kFloorResource);
    // Parsing with exceptions turned off gives a discarded value for broken text, and missing text
    // gives null. Neither is an array, so the one test below catches both.
    const JsonValue list = text ? JsonValue::parse(*text, nullptr, false) : JsonValue();
    if (!list.is_array()) {
        platform::Log::Warning("ColosseumOfBloodManager: the league floor list is missing or no list; no league names");
        return floors;
    }
    for (const JsonValue& entry : list) {
        Floor f;
        if (entry.is_object()) {
            f.rankName = JsonDecode::memberText(entry, "RankName");
            f.floorName = JsonDecode::memberText(entry, "FloorName");
            f.distribution = JsonDecode::memberText(entry, "Distribution");
        }
        // An entry that is no object is kept as an empty Floor, because FloorOf finds leagues by
        // position and a gap would shift the ones after it.
        floors.push_back(std::move(f));
    }
    return floors;
}

int32_t ColosseumOfBloodManager::DisplayedLeague(int64_t userId, int32_t league) const {
    // Challengers are tested first, so a player in both lists shows as a challenger. Until the
    // lists have arrived, the league passed in comes back unchanged.
    if (IsChallenger(userId)) return int32_t(LeagueInfo::CHALLENTER);
    if (IsDiamond(userId)) return int32_t(LeagueInfo::DIAMOND);
    return league;
}

std::optional<ColosseumOfBloodManager::Floor> ColosseumOfBloodManager::FloorOf(int32_t league) {
    // Must stand before the subtraction below: league 0 would point at a seventh entry, and league
    // 7 would wrap to a huge index.
    if (league < 1 || league > kLeagueCount) {
        platform::Log::Warning("ColosseumOfBloodManager: league " + std::to_string(league) + " is not 1 to 6; no mark or name");
        return std::nullopt;
    }
    std::vector<Floor> floors = FloorList();
    // The list starts with the top league: league 6 is entry 0, league 1 is entry 5.
    const size_t at = size_t(kLeagueCount - league);
    if (at >= floors.size()) {
        // FloorList has already logged a missing list, so just one that has entries but too few is
        // logged here.
        if (!floors.empty())
            platform::Log::Warning("ColosseumOfBloodManager: the league floor list has no entry " + std::to_string(at));
        return std::nullopt;
    }
    // The list is local to this call, so the entry's texts can be moved out instead of copied.
    return std::move(floors[at]);
}

std::string ColosseumOfBloodManager::LeagueName(int32_t league) {
    const std::optional<Floor> floor = FloorOf(league);
    if (!floor) return {};
    std::string name = floor->floorName;
    // A name without a line break is kept whole.
    if (const size_t cut = name.find('\n'); cut != std::string::npos) name.resize(cut);
    return name;
}

std::string ColosseumOfBloodManager::LeagueMarkPath(int32_t league) {
    const std::optional<Floor> floor = FloorOf(league);
    if (!floor) return {};
    const std::string& name = floor->rankName;
    // The name becomes part of a layout path, so anything but a single digit is turned away before
    // it gets there. A name of 3 gives the mark path ending in RankMark_3.
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') {
        platform::Log::Warning("ColosseumOfBloodManager: league " + std::to_string(league) + "'s mark name \"" +
                               platform::TerminalSafe(name) + "\" is not one digit; no mark");
        return {};
    }
    return std::string(kRankMarkPath) + name;
}

// Gives null both when the league has no mark path and when the layout cannot be made, so callers
// must test the result.
eng::Object* ColosseumOfBloodManager::MakeLeagueMark(int32_t league, eng::Object* parent) {
    const std::string path = LeagueMarkPath(league);
    if (path.empty()) return nullptr;
    eng::Object* mark = tk::Layouts::Instantiate(path);
    if (!mark) return nullptr;
    if (parent) mark->SetParent(parent, false);
    // Set after the parent because both values are relative to it; they replace whatever offset
    // and scale the layout brought along. Its rotation is left as it is.
    mark->transform().setLocalPosition(eng::Vector3::zero());
    mark->transform().setLocalScale(eng::Vector3::one());
    return mark;
}
