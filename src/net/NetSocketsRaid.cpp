// The real-time raid room's packets of the socket session: joining or making a room, readiness,
// the hero, leaving, kicking, opening the room, inviting, the room chat, and the room's kinds in.
#include <array>
#include <initializer_list>
#include <optional>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "ui/PopUpManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {
// The array my hero data is built in.
constexpr size_t kHeroDataSize = 512;
// Holds one 32-bit user id.
constexpr int32_t kForceOutBodySize = 8;
constexpr int32_t kBossTargetBodySize = 8;
constexpr int32_t kFriendInviteBodySize = 64;
// Room for the longest line the chat panel lets through (60 code points of up to 4 UTF-8 bytes
// each) after its length: a 128-byte array would refuse a line of 60 Hangul characters.
constexpr int32_t kRaidChatBodySize = 256;
// An answer needs room for either the yes flag and my hero data, or the no flag, the inviter's
// name and a text.
constexpr int32_t kInviteResultBodySize = 256;
// Below this level no raid invitation is taken, whatever the raid's own enter level.
constexpr int32_t kInviteMinLevel = 28;
// The raid texts of the invitation's answers.
constexpr int kKickedText = 8;
constexpr int kBelowLevelText = 11;
constexpr int kDeclinedText = 13;
constexpr int kTutorialText = 14;
constexpr int kNoEntryText = 15;
constexpr int kStillKickedText = 16;
constexpr int kBusyText = 17;

// Fills my nickname into the raid text with this index; the automatic answers to an invitation are
// made this way.
std::string MyRaidText(int index) { return StringFormat(TextData::RaidText.get(index), UserMain::instance().playerNickName()); }
}  // namespace

// Writes a four-byte length and then the hero's bytes. The length starts as 0 and is filled in
// once the hero is written; with no hero chosen it stays 0. For example, from index 5 the hero
// starts at 9, and if it ends at 49, the length 40 goes back to index 5. The caller's index moves
// only on success.
bool NetSockets::WriteRaidHeroData(std::span<uint8_t> array, int32_t& index) {
    const int32_t start = index;
    const int32_t tableId = RaidManager::instance().RaidUnitTableID;
    const UnitData* hero = tableId != 0 ? UserMain::instance().get_UnitData(tableId) : nullptr;
    int32_t at = start;
    if (!NETPACKET::InPutByte(array, at, int32_t{0})) return false;
    if (hero) {
        const int32_t heroStart = at;
        if (!hero->GetByteInfo(array, at, false)) return false;
        // A second index goes back to the length field, so that at keeps pointing past the hero.
        int32_t lengthAt = start;
        NETPACKET::InPutByte(array, lengthAt, at - heroStart);
    }
    index = at;
    return true;
}

// The five extra bytes of the array hold one byte of player level and the four-byte raid index, so
// the hero data starts at 5 and still has its full kHeroDataSize. If it does not fit, no join is
// sent.
void NetSockets::Send_RaidJoin(NETKIND kind, int32_t raidIndex) {
    std::array<uint8_t, kHeroDataSize + 5> body{};
    int32_t at = 0;
    NETPACKET::InPutByte(body, at, static_cast<uint8_t>(UserMain::instance().playerLv()));
    NETPACKET::InPutByte(body, at, raidIndex);
    if (!WriteRaidHeroData(body, at)) {
        platform::Log::Warning("raid: my hero data does not fit its array; the join is not sent");
        return;
    }
    SendMessage(kind, at, body);
}

void NetSockets::SendReadyFlag(bool ready) {
    const std::array<uint8_t, 1> body{static_cast<uint8_t>(ready ? 1 : 0)};
    SendMessage(NETKIND::RAID_READY, 1, body);
}

// Sends the currently chosen hero in the same length-first form as the join, without level and
// raid index. A choice of none goes out as a length of 0.
void NetSockets::SendHeroChange() {
    std::array<uint8_t, kHeroDataSize> body{};
    int32_t at = 0;
    if (!WriteRaidHeroData(body, at)) {
        platform::Log::Warning("raid: my hero data does not fit its array; the hero change is not sent");
        return;
    }
    SendMessage(NETKIND::RAID_HEROCHANGE, at, body);
}

void NetSockets::SendRaidRoomForceOut(int32_t userId) {
    NETPACKET body(kForceOutBodySize);
    body.InPutByte(userId);
    SendMessage(NETKIND::RAID_ROOM_FORCE_OUT, body);
}

void NetSockets::SendFriendInvite(const std::string& nickName) {
    NETPACKET body(kFriendInviteBodySize);
    // InPutByte returns false when the name does not fit, and then the whole invitation is dropped
    // instead of being sent cut short.
    if (!body.InPutByte(nickName)) {
        platform::Log::Warning("raid: a friend's name of " + std::to_string(nickName.size()) +
                               " bytes does not fit the invitation; nothing is sent");
        return;
    }
    SendMessage(NETKIND::ROOM_INVITE_FRIEND, body);
}

void NetSockets::SendRaidChattingMsg(const std::string& text) {
    NETPACKET body(kRaidChatBodySize);
    // A line that is too long is dropped whole, and the log gets its size in bytes, not its text.
    if (!body.InPutByte(text)) {
        platform::Log::Warning("raid: a chat line of " + std::to_string(text.size()) + " bytes does not fit; nothing is sent");
        return;
    }
    SendMessage(NETKIND::RAID_ROOM_CHATTING, body);
}

// Clears what belongs to the previous room. InviteRaidIndex and InviteUserNickName stay, because
// PopupResultInvite calls this and needs the raid index afterwards.
void NetSockets::RaidInit() {
    RaidJoinFlag = false;
    RaidSendTimer = 0.f;
    m_bKick = false;
    m_RaidChattingList.clear();
}

// RaidJoinFlag rises only after the user list was accepted. While it is set, RecvGameStart counts
// a start only if the battle is waiting for one.
bool NetSockets::RecvRoomUser(const NETPACKET& packet) {
    if (!RaidManager::instance().SetRoomUser(packet.buffer)) return false;
    RaidJoinFlag = true;
    return true;
}

void NetSockets::RecvRoomOut() {
    RaidJoinFlag = false;
    RaidManager::instance().RoomOut();
}

// Keeps the newest kRaidChatMax lines: a new line goes in at the back and the oldest leave at the
// front. Returns false only for a packet that could not be read.
bool NetSockets::RecvRaidChatting(NETPACKET& packet) {
    const std::string nickName = packet.Getstring();
    const std::string message = packet.Getstring();
    if (packet.readFailed()) {
        Abandon(packet);
        return false;
    }
    m_RaidChattingList.push_back(StringFormat(TextDataShared::StatInfoText[8], nickName, message));
    while (m_RaidChattingList.size() > kRaidChatMax) m_RaidChattingList.pop_front();
    // The log gets the TerminalSafe form of both strings; the chat list above takes them as
    // received.
    RaidManager::Trace("raid chat: " + platform::TerminalSafe(nickName) + ": " + platform::TerminalSafe(message));
    return true;
}

// Works only while the room is in GAME_PLAY. The time is noted in raidBossTargetChanges before it
// is sent.
void NetSockets::RaidBossTargetChange(float seconds) {
    if (RaidManager::instance().roomState != RoomState::GAME_PLAY) return;
    raidBossTargetChanges.push_back(seconds);
    std::array<uint8_t, kBossTargetBodySize> body{};
    int32_t at = 0;
    NETPACKET::InPutByte(body, at, seconds);
    // The full array is sent, not just the written part: the bytes after the float go out as
    // zeros.
    SendMessage(NETKIND::RAID_BOSS_TARGET, kBossTargetBodySize, body);
}

void NetSockets::RecvRaidGameData(const NETPACKET& packet) { RaidManager::instance().ReceiveGameData(packet.buffer); }

// The body is an outcome byte, a slot count, and for each slot a flag that is followed by a 32-bit
// damage only when set. So 1, 2, true, 500, false means outcome 1, 500 damage for slot 0 and no
// entry for slot 1.
bool NetSockets::RecvRaidResult(const NETPACKET& packet) {
    // Read whole first: a refused result leaves the fight running.
    const std::span<const uint8_t> body(packet.buffer);
    int32_t at = 0;
    uint8_t outcome = 0, count = 0;
    if (!NETPACKET::OutPutVariable(body, at, outcome) || !NETPACKET::OutPutVariable(body, at, count)) {
        Abandon(packet);
        return false;
    }
    // The count comes from the packet and drives the index into damages, so it is checked against
    // the array size before the loop.
    if (count > RaidManager::kSlotCount) {
        platform::Log::Warning("raid: a result for " + std::to_string(count) + " slots is refused");
        return false;
    }
    // An empty optional marks a slot without an entry, which differs from a slot that dealt 0
    // damage.
    std::array<std::optional<int32_t>, RaidManager::kSlotCount> damages{};
    for (int i = 0; i < count; ++i) {
        bool present = false;
        if (!NETPACKET::OutPutVariable(body, at, present)) {
            Abandon(packet);
            return false;
        }
        if (!present) continue;
        int32_t damage = 0;
        if (!NETPACKET::OutPutVariable(body, at, damage)) {
            Abandon(packet);
            return false;
        }
        damages[size_t(i)] = damage;
    }
    // From here on the packet is fully read and state may change. A repeated result still closes
    // the update flag and the room state, but the ResultUIOpen test keeps it from replacing the
    // damages or ending the battle twice.
    m_bGameUpdate = false;
    RaidManager& raid = RaidManager::instance();
    raid.roomState = RoomState::GAME_END;
    if (ResultUIOpen) return true;  // the fight's result is taken already
    ResultUIOpen = true;
    raid.result = outcome;
    // Damage is stored only where the packet has an entry and the room still has a user in that
    // slot.
    for (size_t i = 0; i < damages.size(); ++i)
        if (damages[i] && raid.RoomUser[i]) raid.RoomUser[i]->ResultDmg = *damages[i];
    RaidManager::Trace(outcome == 1 ? "raid: result win" : outcome == 2 ? "raid: result lose"
                                                                      : "raid: result " + std::to_string(outcome));
    BattleManager::instance().set_RaidBattleEnd();
    return true;
}

// Checks run in a fixed order: kicked, level, free entries, tutorial, menu. The first that fails
// decides the text of the refusal. True means the packet was read, even if the invitation was
// refused; false means it was broken.
bool NetSockets::RecvRaidInvite(NETPACKET& packet) {
    const int32_t raidIndex = packet.Getint();
    const std::string inviter = packet.Getstring();
    const std::string message = packet.Getstring();
    if (packet.readFailed()) {
        Abandon(packet);
        return false;
    }
    // Both values are stored before any check, because the answers below take the inviter's name
    // from the member.
    InviteRaidIndex = raidIndex;
    InviteUserNickName = inviter;
    RaidManager::Trace("raid: invited by " + platform::TerminalSafe(inviter) + " to " + std::to_string(raidIndex));
    // This must not go through PopupResultInvite, which would clear m_bKick and return without
    // sending a refusal.
    if (m_bKick) {
        NotYetInvitePopupClear(MyRaidText(kStillKickedText));
        return true;
    }
    UserMain& user = UserMain::instance();
    // The row index carries the raid's enter level in its bits above the fourth.
    if (user.playerLv() < kInviteMinLevel || user.playerLv() < (raidIndex >> 4)) {
        PopupResultInvite(false, MyRaidText(kBelowLevelText));
        return true;
    }
    if (user.get_RealRaidFreeCnt() <= 0) {
        PopupResultInvite(false, MyRaidText(kNoEntryText));
        return true;
    }
    if (Tutorial::instance().IsPlay()) {
        PopupResultInvite(false, MyRaidText(kTutorialText));
        return true;
    }
    if (Main::instance().mainState != MainState::Menu) {
        PopupResultInvite(false, MyRaidText(kBusyText));
        return true;
    }
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", message, [](PopResult r, const PopupParam&) {
                                              NetSockets::instance().PopupResultInvite(r == PopResult::Yes);
                                          }));
    return true;
}

// A pending m_bKick is used up by the first answer, and nothing is sent: a no ends silently, a yes
// shows the kicked notice. Otherwise a no sends name and text, and a yes resets the room state,
// moves to the raid screen and sends my hero.
void NetSockets::PopupResultInvite(bool yes, const std::string& message) {
    NETPACKET body(kInviteResultBodySize);
    body.InPutByte(yes);
    if (!yes) {
        if (m_bKick) {
            m_bKick = false;
            return;
        }
        body.InPutByte(InviteUserNickName);
        body.InPutByte(message.empty() ? MyRaidText(kDeclinedText) : message);
        SendMessage(NETKIND::RAID_INVITE_RESULT, body);
        return;
    }
    if (m_bKick) {
        m_bKick = false;
        PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, TextData::RaidText.get(kKickedText)));
        return;
    }
    RaidInit();
    // The hero data is appended behind the yes flag by advancing the packet's own DataIndex.
    // Failure returns here, before any screen is closed.
    if (!WriteRaidHeroData(body.buffer, body.DataIndex)) {
        platform::Log::Warning("raid: my hero data does not fit the invitation's answer; nothing is sent");
        return;
    }
    // Lets RecvRaidResult take the next fight's result; while this flag is set it ignores the
    // details.
    ResultUIOpen = false;
    RaidManager::instance().RaidStageIndex = InviteRaidIndex;
    UIManager& ui = UIManager::instance();
    ui.release_AllUI();
    PopUpManager::instance().releaseAllPopUp();
    bool first = true;
    // Goes through the menus in this order and dismisses the previous one before adding the next,
    // so RealRaidEnterUI is added last.
    for (UI_InfoType kind : {UI_InfoType::Lobby_Menu, UI_InfoType::NetDungeonMainUI, UI_InfoType::RealRaidMainUI,
                             UI_InfoType::RealRaidEnterUI}) {
        if (!first) ui.Dismiss_UI();
        first = false;
        ui.addUIMenu(kind);
    }
    ui.showLoading(false);
    SendMessage(NETKIND::RAID_INVITE_RESULT, body);
}

// Sends a refusal whatever m_bKick says and leaves that flag untouched. The inviter's name must
// already be stored.
void NetSockets::NotYetInvitePopupClear(const std::string& message) {
    NETPACKET body(kInviteResultBodySize);
    body.InPutByte(false);
    body.InPutByte(InviteUserNickName);
    body.InPutByte(message.empty() ? MyRaidText(kDeclinedText) : message);
    SendMessage(NETKIND::RAID_INVITE_RESULT, body);
}
