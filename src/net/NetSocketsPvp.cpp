// The three-tower PvP packets of the socket session: joining, the match, the game's start, the
// computer game's report, giving up and the result.
#include <nlohmann/json.hpp>

#include "battle/flow/BattleManager.h"
#include "app/Main.h"
#include "data/text/CsFormat.h"
#include "data/text/NetErrData.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "modes/realtime/ThreeBattlePackets.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

// Tells the caller whether to go on. Without a connection the player gets an alert and the caller
// gets false.
bool NetSockets::Check_RaidConnect() {
    if (ConnectCheck()) return true;
    PopUpManager::instance().addAlertPopDialog(TextData::PopUpText.get(2));
    return false;
}

// WriteJoinBody reports the length it used, or a negative number when there is no body to send.
// False therefore means that no join has left, and the caller must not wait for a match.
bool NetSockets::SendPvpMatchJoin() {
    std::array<uint8_t, ThreeBattlePackets::kJoinBodySize> body{};
    const int32_t lenth = ThreeBattlePackets::WriteJoinBody(body);
    if (lenth < 0) return false;
    SendMessage(NETKIND::PVP_MATCH_JOIN, lenth, body);
    return true;
}

namespace {
// The size of the arrays the invitation bodies are built in.
constexpr int32_t kInviteBodySize = 512;
}  // namespace

void NetSockets::SendPvpFriendInvite(const std::string& nickName) {
    NETPACKET body(kInviteBodySize);
    body.InPutByte(nickName);
    SendMessage(NETKIND::PVP_INVITE_FRIEND, body);
}

// Answers with the same unit body as SendPvpMatchJoin, under the invitation's own kind. False
// again means that nothing was sent.
bool NetSockets::SendFriendPvpMatchUnitData() {
    std::array<uint8_t, ThreeBattlePackets::kJoinBodySize> body{};
    const int32_t lenth = ThreeBattlePackets::WriteJoinBody(body);
    if (lenth < 0) return false;
    SendMessage(NETKIND::PVP_INVITE_SETUNIT, lenth, body);
    return true;
}

// A yes is a single flag. A no adds the name from InviteUserNickName and a text, so RecvPvpInvite
// must have stored the name first. An empty message is replaced by raid text 13 with my nickname
// in it.
void NetSockets::PopupPvpResultInvite(bool yes, const std::string& message) {
    NETPACKET body(kInviteBodySize);
    body.InPutByte(yes);
    if (!yes) {
        body.InPutByte(InviteUserNickName);
        body.InPutByte(message.empty() ? StringFormat(TextData::RaidText.get(13), UserMain::instance().playerNickName())
                                       : message);
    }
    SendMessage(NETKIND::PVP_INVITE_RESULT, body);
}

// Turns the invitation down by itself during the tutorial or outside the menu, each with its own
// text; otherwise the player is asked.
void NetSockets::RecvPvpInvite(NETPACKET& packet) {
    const std::string inviter = packet.Getstring();
    const std::string message = packet.Getstring();
    // One check after both reads covers either string. It stands before the name is stored, so a
    // broken packet leaves the earlier inviter in place.
    if (packet.readFailed()) return Abandon(packet);
    InviteUserNickName = inviter;
    if (ThreeBattleManager::onTrace) ThreeBattleManager::onTrace("pvp: invited by " + platform::TerminalSafe(inviter));
    const std::string& me = UserMain::instance().playerNickName();
    if (Tutorial::instance().IsPlay()) return PopupPvpResultInvite(false, StringFormat(TextData::RaidText.get(14), me));
    if (Main::instance().mainState != MainState::Menu)
        return PopupPvpResultInvite(false, StringFormat(TextData::RaidText.get(17), me));
    // The callback captures nothing and reaches the session through instance() when the player
    // answers. Any result other than Yes counts as a refusal and gets the default text.
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", message, [](PopResult r, const PopupParam&) {
                                              NetSockets::instance().PopupPvpResultInvite(r == PopResult::Yes);
                                          }));
}

// m_bGameUpdate lets one result through per game start: it is cleared here, so a second call sends
// nothing until RecvGameStart sets it again.
void NetSockets::Send_AiGameResult(int32_t result) {
    if (!m_bGameUpdate) return;
    m_bGameUpdate = false;
    BattleManager::instance().set_BattleState(BattleState::ThreeBattleResultWait);
    const std::array<uint8_t, 1> body{static_cast<uint8_t>(result)};
    // The retry entry names PVP_GAME_RESULT as the reply and is added before the send, so it is in
    // place by the time a reply can arrive.
    AddRetryPacket(NETKIND::PVP_AIGAME_RESULT, NETKIND::PVP_GAME_RESULT, 1, body);
    SendMessage(NETKIND::PVP_AIGAME_RESULT, 1, body);
}

void NetSockets::SendGiveUp() {
    AddRetryPacket(NETKIND::PVP_MATCH_GIVEUP, NETKIND::PVP_GAME_RESULT, 0, {});
    SendMessage(NETKIND::PVP_MATCH_GIVEUP);
}

// The battle state is read before reciveSocketGameStart runs, so the raid test below judges the
// state in which the packet found the battle.
void NetSockets::RecvGameStart() {
    BattleManager& battle = BattleManager::instance();
    const bool raidWaiting = battle.battleState == BattleState::WaitRealRaidLoadCom;
    // Against the computer the flag only lets the result be reported.
    battle.reciveSocketGameStart();
    // A raid room's start counts only while its battle waits for it.
    if (RaidJoinFlag && !raidWaiting) return;
    // Opens the reporting of a result. Send_AiGameResult, RecvPvpGameResult and RecvRaidResult
    // close it again.
    m_bGameUpdate = true;
}

void NetSockets::RecvPvpMatchJoin() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ThreeBattle_GameEnter);
}

void NetSockets::RecvPvpMatchResult(const NETPACKET& packet) {
    if (!ThreeBattleManager::instance().ReadMatchResult(packet.buffer)) Abandon(packet);
}

// Unpacks the reply in layers: a string, a JSON object in it, then either an ErrCode or a Data
// object whose ResultCode is 0. Only the last case reaches setPvpResult. The update flag falls
// first, so even an unreadable reply stops Send_AiGameResult.
void NetSockets::RecvPvpGameResult(NETPACKET& packet) {
    m_bGameUpdate = false;
    const std::string text = packet.Getstring();
    if (packet.readFailed()) return Abandon(packet);
    JsonValue result;
    std::string why;
    // Valid JSON can still fail here: "[1]" parses but is not an object. The log line adds the
    // parser's reason only if there is one.
    if (!JsonParseBounded(text, result, kReplyJsonLimits, &why) || !result.is_object()) {
        platform::Log::Warning("socket: the game result is not a JSON object" + (why.empty() ? std::string() : ": " + why));
        PopUpManager::instance().addNetworkAlertPopDialog(text);
        return;
    }
    if (result.contains("ErrCode")) {
        // A refused join or invitation ends the matching: the party screen may ask again.
        ThreeBattleManager& lanes = ThreeBattleManager::instance();
        // JoinPvp is released only while no opponent is known; once battleEnemyUser is set, an
        // error leaves the flag alone.
        if (lanes.JoinPvp && !lanes.battleEnemyUser()) lanes.JoinPvp = false;
        PopUpManager::instance().addNetworkAlertPopDialog(
            NetManager::instance().ErrText().getErrMsg(JsonDecode::toInt("ErrCode", result)));
        return;
    }
    // A reply with neither ErrCode nor a Data object is dropped without a message.
    const auto found = result.find("Data");
    if (found == result.end() || !found->is_object()) return;
    const JsonValue* data = &*found;
    int32_t code = -1;
    // The contains test must come first, because operator[] on a const JSON object requires the
    // key to exist. Starting code at -1 keeps an unread value from passing as 0.
    if (!data->contains("ResultCode") || !JsonDecode::TryToInt((*data)["ResultCode"], code) || code != 0) {
        platform::Log::Warning("socket: the game result carries no ResultCode 0");
        PopUpManager::instance().addNetworkAlertPopDialog(text);
        return;
    }
    ThreeBattleManager::instance().setPvpResult(*data);
}
