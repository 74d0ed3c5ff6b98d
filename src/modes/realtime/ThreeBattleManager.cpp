/*
 * Runs a three-tower match from the loading screen to the result and meanwhile relays unit state
 * to the other player. startBattle restarts the keys and begins loading, checkPvpLoadEnd reports
 * the load or shows a result that came early, SendGameData and ReceiveGameData write and read one
 * packet layout, and setPvpResult leads through showResultUI into BattleManager's result state.
 * pvpResult links these steps: it holds the first result until endBattle or reset puts it back to
 * None, and only then is another one taken.
 */
#include "modes/realtime/ThreeBattleManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/ComponentController.h"
#include "battle/units/UnitManager.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "net/NetKind.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RankUserData.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {
GameContext::Member<ThreeBattleManager> g_member("ThreeBattleManager");

// The level goes in twice, as its own argument and as the first of the six numbers in the list.
// Each call makes a fresh list, so no two towers share one.
std::unique_ptr<UnitData> Tower(int32_t tableId, int32_t level, int32_t transcend) {
    return std::make_unique<UnitData>(tableId, 1, level, transcend, 1, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{level, 1, 1, 1, 0, 0}), 0, 0, 0,
                                      nullptr);
}
}  // namespace

ThreeBattleManager& ThreeBattleManager::instance() { return g_member.get(); }

// The own record starts as an empty one, and the setter below swaps a null for an empty one,
// because myRankData() dereferences the pointer without a test.
ThreeBattleManager::ThreeBattleManager() : m_pMyRankBattleData(std::make_shared<RankUserData>()) {}
// The destructor and the moves are defined here, where UnitData is complete; the header only
// forward-declares it, and the unique_ptr lists need the full type to delete their elements.
ThreeBattleManager::~ThreeBattleManager() = default;
ThreeBattleManager::ThreeBattleManager(ThreeBattleManager&&) noexcept = default;
ThreeBattleManager& ThreeBattleManager::operator=(ThreeBattleManager&&) noexcept = default;

// Move-assigning a fresh manager clears the instance fields, including the flags and summon keys
// that endBattle keeps; the static onTrace is not touched.
void ThreeBattleManager::reset() { *this = ThreeBattleManager(); }

RankUserData& ThreeBattleManager::myRankData() { return *m_pMyRankBattleData; }
void ThreeBattleManager::myRankData(std::shared_ptr<RankUserData> value) {
    m_pMyRankBattleData = value ? std::move(value) : std::make_shared<RankUserData>();
}

// ---- towers ----

void ThreeBattleManager::SetTowerLst(int32_t level, int32_t transcendLevel) {
    level = std::min(level, kMaxTowerLevel);
    myTowerList.clear();
    enemyTowerList.clear();
    myTowerList.push_back(Tower(kMyMainTowerId, level, transcendLevel));
    myTowerList.push_back(Tower(kMySideTowerId, level, transcendLevel));
    myTowerList.push_back(Tower(kMySideTowerId, level, transcendLevel));
    enemyTowerList.push_back(Tower(kEnemyMainTowerId, level, transcendLevel));
    enemyTowerList.push_back(Tower(kEnemySideTowerId, level, transcendLevel));
    enemyTowerList.push_back(Tower(kEnemySideTowerId, level, transcendLevel));
}

void ThreeBattleManager::addTower(TeamType team, int32_t index, ComponentController* unit) {
    // A negative index must be caught before the cast to size_t below turns it into a huge one. A
    // null unit is accepted and empties the slot.
    if (index < 0 || index >= kTowerNum) {
        platform::Log::Warning("ThreeBattleManager: tower slot " + std::to_string(index) + " is outside 0 to 2; dropped");
        return;
    }
    (team == TeamType::Hero ? myTowerUnitList : enemyTowerUnitList)[size_t(index)] = unit;
}

bool ThreeBattleManager::check_Unbeatable(TeamType team) const {
    const auto& towers = team == TeamType::Hero ? myTowerUnitList : enemyTowerUnitList;
    for (size_t i = 1; i < towers.size(); ++i)
        if (ComponentController* t = towers[i]; t && t->check_UnitLive()) return false;
    return true;
}

// ---- keys ----

int32_t ThreeBattleManager::getNetUnitKey(TeamType team) { return m_unitKey[size_t(Side(team))]++; }
int32_t ThreeBattleManager::getNetSummonUnitKey(TeamType team) { return m_summonKey[size_t(Side(team))]++; }
// These two peek at the key the next get call will hand out, not the last one given: after
// startBattle and one getNetUnitKey, which answers 1, this answers 2.
int32_t ThreeBattleManager::NowTeamUnitKey(TeamType team) const { return m_unitKey[size_t(Side(team))]; }
int32_t ThreeBattleManager::NowTeamSummonUnitKey(TeamType team) const { return m_summonKey[size_t(Side(team))]; }

// ---- the flow ----

void ThreeBattleManager::startBattle() {
    m_unitKey = {1, 1};
    m_summonKey = {kSummonKeyStart, kSummonKeyStart};
    m_bCutLogged = false;
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadThreeUserBattle);
}

std::span<const uint8_t> ThreeBattleManager::SendGameData() {
    const UnitManager& units = UnitManager::instance();
    const std::span<uint8_t> buffer(m_makePacketArr);
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    // Bytes 0 to 3 are kept for the length, which is known only once both lists are written.
    int32_t at = 4;
    bool cut = false;
    // Each list is written up to what leaves room for what still has to follow it.
    auto writeList = [&](const UnitManager::UnitList& list, auto& records, int32_t recordLength, int32_t after) {
        const int32_t countAt = at++;
        size_t n = 0;
        for (const auto& unit : list) {
            if (!unit) continue;
            // `n` stops at 255 because the count is one byte. `after` is 1 for the first list,
            // which keeps a byte for the second list's count, so even a full first list leaves a
            // packet that ReceiveGameData can read.
            if (n == 255 || at + recordLength + after > MaxLen) {
                cut = true;
                break;
            }
            if (records.size() <= n) records.emplace_back();
            auto& record = records[n];
            record.updatePvpPacketData(unit.get());
            const bool written = record.getPvpByteData(buffer, at);
            (void)written;  // the room was checked above
            ++n;
        }
        // The count is written last, since null entries and the cut can make it smaller than the
        // list.
        buffer[size_t(countAt)] = static_cast<uint8_t>(n);
    };
    writeList(units.heroUnitList, m_UnitPacketList, PvpPacketData::kByteLength, 1);
    writeList(units.monUnitList, m_EnemyUnitPacketList, PvpEnemyInfoPacket::kByteLength, 0);
    int32_t head = 0;
    // The prefix counts what follows it, not itself: with both lists empty `at` is 6 and the value
    // written is 2.
    NETPACKET::InPutByte(buffer, head, at - 4);
    if (cut && !m_bCutLogged) {
        m_bCutLogged = true;
        platform::Log::Warning("SendGameData: the units pass the " + std::to_string(MaxLen) +
                               "-byte game data; the last are left out");
    }
    const std::span<const uint8_t> body(buffer.data(), size_t(at));
    NetSockets::instance().sendPvpGameData(body);
    return body;
}

bool ThreeBattleManager::ReceiveGameData(std::span<const uint8_t> body) {
    const BattleManager& battle = BattleManager::instance();
    if (!battle.isBattleState() && battle.battleState != BattleState::WaitThreeBattleLoadCom) return false;
    // The counts are checked against the body before a unit is touched.
    const size_t size = body.size();
    size_t heroesAt = 4;
    if (size < heroesAt + 1) return Refuse(body.size(), "has no unit count");
    const size_t heroes = body[heroesAt];
    // Each count gives the place of what comes next: the first records start at byte 5, so 2 of
    // them put the second count at 5 + 2 * kByteLength. The four length bytes are not read; the
    // body's own size decides.
    const size_t enemiesAt = heroesAt + 1 + heroes * size_t(PvpPacketData::kByteLength);
    if (size < enemiesAt + 1) return Refuse(body.size(), "promises " + std::to_string(heroes) + " unit records past its end");
    const size_t enemies = body[enemiesAt];
    if (size < enemiesAt + 1 + enemies * size_t(PvpEnemyInfoPacket::kByteLength))
        return Refuse(body.size(), "promises " + std::to_string(enemies) + " enemy records past its end");
    UnitManager& units = UnitManager::instance();
    int32_t at = int32_t(heroesAt) + 1;
    for (size_t i = 0; i < heroes; ++i) units.ReceivePVPData(PvpPacketData(body, at));
    at = int32_t(enemiesAt) + 1;
    for (size_t i = 0; i < enemies; ++i) units.ReceivePvpHpData(PvpEnemyInfoPacket(body, at));
    return true;
}

bool ThreeBattleManager::Refuse(size_t size, const std::string& why) {
    platform::Log::Warning("ReceiveGameData: a body of " + std::to_string(size) + " bytes " + why +
                           "; it is dropped");
    return false;
}

// Clearing pvpResult lets setPvpResult accept the next match's result. The record lists own their
// towers and free them, while the unit slots are plain pointers that must not outlast the units.
void ThreeBattleManager::endBattle() {
    pvpResult = BattleResult::None;
    pvpResultDic.reset();
    m_pBattleUser.reset();
    myTowerList.clear();
    enemyTowerList.clear();
    myTowerUnitList = {};
    enemyTowerUnitList = {};
    m_unitKey = {1, 1};
    JoinPvp = false;
}

void ThreeBattleManager::setPvpResult(const JsonValue& data) {
    // The resent reports can bring a second result; the first one stands.
    if (pvpResult != BattleResult::None) {
        platform::Log::Warning("ThreeBattleManager: a second game result in one match is ignored");
        return;
    }
    JoinPvp = false;
    pvpResultDic = std::make_shared<JsonValue>(data);
    // A flag of 1 is a win and 0 a loss; any other number leaves the draw set here.
    pvpResult = BattleResult::Draw;
    const int32_t win = JsonDecode::toInt("WinFlg", data);
    if (win == 1) pvpResult = BattleResult::Win;
    else if (win == 0) pvpResult = BattleResult::Lose;
    if (onTrace) {
        const char* word = pvpResult == BattleResult::Win ? "win" : pvpResult == BattleResult::Lose ? "lose" : "draw";
        onTrace(std::string("pvp: result ") + word);
    }
    // With "Con" set the result opens at once. Otherwise the notice comes first, and if the battle
    // is in neither state below, nothing is shown yet: pvpResult is kept and checkPvpLoadEnd
    // raises the notice when loading ends.
    if (JsonDecode::toBool("Con", data)) {
        showResultUI(PopResult::OK, PopupParam());
        return;
    }
    const BattleState state = BattleManager::instance().battleState;
    if (state == BattleState::ThreeBattle || state == BattleState::WaitThreeBattleLoadCom) BattleEnemyRoomOutPopup();
}

void ThreeBattleManager::showResultUI(PopResult, const PopupParam&) {
    BattleManager& battle = BattleManager::instance();
    // The result goes in before the state change, so that whatever the new state starts finds it
    // already set.
    battle.battleResult = pvpResult;
    battle.set_BattleState(BattleState::ThreeBattleResult);
}

void ThreeBattleManager::BattleEnemyRoomOutPopup() {
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(TextData::RaidText.get(18), [](PopResult answer, const PopupParam& param) {
            ThreeBattleManager::instance().showResultUI(answer, param);
        }));
}

void ThreeBattleManager::checkPvpLoadEnd() {
    if (pvpResult != BattleResult::None) {
        BattleEnemyRoomOutPopup();
        return;
    }
    NetSockets::instance().SendLoadingEnd(static_cast<int32_t>(NETKIND::PVP_MATCH_LOADEND));
}

void ThreeBattleManager::UpdateFriendMatchOutCheck() {
    if (!FriendlyMatch) return;
    // A friend match counts as alive only with an opponent record, a nonzero id in it and JoinPvp
    // still set; if one is missing, the room is left and the lobby opened.
    if (m_pBattleUser && m_pBattleUser->UserID != 0 && JoinPvp) return;
    if (TextData::debug) platform::Log::Info("UpdateFriendMatchOutCheck: the friend match is lost");
    NetSockets& socket = NetSockets::instance();
    socket.PvpRoomOut();
    if (socket.ConnectCheck()) PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(TextData::RaidText.get(18)));
    UIManager& ui = UIManager::instance();
    ui.release_AllUI();
    ui.addUIMenu(UI_InfoType::Lobby_Menu);
}
