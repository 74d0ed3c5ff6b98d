// Chat over the socket: the chat lists, the block list, the chat senders and receivers.
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Clock.h"
#include "net/NetSockets.h"
#include "net/PacketForm.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

namespace {

// The one currency value RecvCardBuy treats apart: its line gives the buyer and the stars but no
// hero, while any other value looks the hero up.
constexpr int32_t kCurrencyAnySoulStone = 67;

}  // namespace

// ---- subscribers ----

int NetSockets::ServerMessageList::Add(DelServerMessage del) {
    // A key is used up even when `del` is empty and nothing is stored; Remove with such a key
    // simply finds no match. Keys count up from 1 and Clear does not reset them, so a stale key
    // does not hit a later subscriber.
    const int key = m_nextKey++;
    if (del) m_subscribers.emplace_back(key, std::move(del));
    return key;
}

void NetSockets::ServerMessageList::Remove(int key) {
    // Erasing here would shift the entries that a running operator() walks by index, so one could
    // be passed over or the index run past the end. The entry is only emptied, and the outermost
    // telling sweeps it out.
    if (m_telling > 0) {
        for (auto& [k, del] : m_subscribers)
            if (k == key) del = nullptr;
        m_emptied = true;
        return;
    }
    std::erase_if(m_subscribers, [key](const auto& s) { return s.first == key; });
}

void NetSockets::ServerMessageList::Clear() {
    // This also empties those who joined during the current telling, as the whole vector is
    // walked.
    if (m_telling > 0) {
        for (auto& [k, del] : m_subscribers) del = nullptr;
        m_emptied = true;
        return;
    }
    m_subscribers.clear();
}

bool NetSockets::ServerMessageList::empty() const {
    // Emptied places do not count as subscribers. RecvChatMessage relies on this when it decides
    // whether lines may go unread.
    for (const auto& [k, del] : m_subscribers)
        if (del) return false;
    return true;
}

void NetSockets::ServerMessageList::operator()(const ChattingData& line) const {
    // Those who join while the line is told come after `count`; those who leave are emptied in
    // place. The one told is copied out first: its own joining may move the list.
    const size_t count = m_subscribers.size();
    // A depth, not a flag: a subscriber may cause another line to be told from inside its call.
    // The depth then goes 1, 2, back to 1, and only the outer telling reaches 0 and sweeps.
    ++m_telling;
    for (size_t i = 0; i < count; ++i) {
        // Tested at each turn, so a subscriber removed by an earlier one during this same line is
        // passed over.
        if (!m_subscribers[i].second) continue;
        const DelServerMessage del = m_subscribers[i].second;
        del(line);
    }
    if (--m_telling == 0 && m_emptied) {
        m_emptied = false;
        std::erase_if(m_subscribers, [](const auto& s) { return !s.second; });
    }
}

// ---- lists ----

void NetSockets::AddLine(ChatList& list, const ChattingData& line) { list.push_back(line); }

NetSockets::ChatList& NetSockets::GetListData(ChattingKind kind) {
    switch (kind) {
        case ChattingKind::Chanel: return ChanelData;
        case ChattingKind::Lobby: return LobbyData;
        case ChattingKind::SecretTalk: return SceretData;
        case ChattingKind::System: return SystemData;
        // Guild and any value outside the enum end here, so the caller gets a valid list whatever
        // it passes.
        default: return GuildData;
    }
}

NetSockets::ChatList& NetSockets::GetListData(NETKIND kind) {
    switch (kind) {
        case NETKIND::NONE: return SystemData;
        case NETKIND::CHANEL_MESSAGE: return ChanelData;
        case NETKIND::USER_SECRET_TALK: return SceretData;
        case NETKIND::LOBBY_CHANEL_MESSAGE: return LobbyData;
        default: return GuildData;
    }
}

// ---- senders ----

void NetSockets::ChattingMessageSend(NETKIND kind, const std::string& message) {
    // The line is neither kept nor told here; lines enter the lists when RecvChatMessage reads
    // them from a packet.
    NETPACKET body(500);
    body.InPutByte(message);
    SendMessage(kind, body);
}

void NetSockets::SendSecretMessage(const std::string& nickName, const std::string& message) {
    if (nickName.empty() || message.empty()) return;
    // BlockList is keyed by user id, so a nickname needs a walk and an exact match. For a blocked
    // one nothing is sent: the player gets a local notice among the whispers instead. The return
    // straight after the telling also means the walk does not go on if a subscriber changed
    // BlockList.
    for (const auto& [id, blocked] : BlockList) {
        if (blocked != nickName) continue;
        ChattingData line(NETKIND::NONE);
        line.Message = TextData::ChattingText.get(6);
        AddLine(SceretData, line);
        delServerMessage(line);
        return;
    }
    NETPACKET body(512);
    body.InPutByte(nickName);
    body.InPutByte(message);
    SendMessage(NETKIND::USER_SECRET_TALK, body);
}

void NetSockets::ShoutMessageSend(const std::string& message) {
    const int32_t seq = PacketForm::gNSeqIndex;
    // Wrapped by hand because signed overflow is undefined: after 2147483647 is sent, the next
    // number is -2147483648.
    PacketForm::gNSeqIndex = seq == INT32_MAX ? INT32_MIN : seq + 1;
    // Sized from the strings themselves, unlike the fixed sizes of the other senders, so a long
    // message raises the capacity with it.
    NETPACKET body(static_cast<int32_t>(URLData::SessionID.size() + URLData::WebServerURL.size() + message.size() + 16));
    body.InPutByte(URLData::SessionID);
    body.InPutByte(URLData::WebServerURL);
    body.InPutByte(seq);
    body.InPutByte(message);
    SendMessage(NETKIND::CALL_SHOUT_MESSAGE, body);
}

void NetSockets::SendChanelMove(int32_t channel) {
    NETPACKET body(64);
    body.InPutByte(channel);
    SendMessage(NETKIND::CHANEL_MOVE, body);
}

void NetSockets::CardBuyMessageSend(int32_t currencyKind, int32_t heroId, int32_t stars) {
    NETPACKET body(512);
    body.InPutByte(currencyKind);
    body.InPutByte(heroId);
    body.InPutByte(stars);
    SendMessage(NETKIND::BUYCARD_MESSAGE, body);
}

void NetSockets::Send_DGN_SUPOORT_REQUEST(int32_t stageIndex) {
    // Recorded before the send, so the list holds what was asked, whether or not the packet goes
    // out.
    supportRequests.push_back(stageIndex);
    NETPACKET body(64);
    body.InPutByte(stageIndex);
    SendMessage(NETKIND::DGN_SUPOORT_REQUEST, body);
}

// ---- receivers ----

void NetSockets::RecvChatMessage(NETPACKET& packet) {
    const NETKIND kind = packet.Kind;
    int32_t count = 1;
    // A shout and a whisper are a single record with no count in front; the other kinds start with
    // an int count. Reading a count from those two would eat the start of their record.
    if (kind != NETKIND::SHOUT_MESSAGE && kind != NETKIND::USER_SECRET_TALK) {
        count = packet.Getint();
        if (packet.readFailed()) return Abandon(packet);
        // A count of zero or less is taken as an empty packet and dropped quietly, without
        // Abandon.
        if (count < 1) return;
    }
    // Every record is checked before any line is kept: a count that promises more than the body
    // holds drops the whole packet. Then the lines kept are read straight into the lists' slots, so
    // a packet allocates at most for strings longer than those slots held. A count is bounded by the
    // body (every record takes bytes), so the records are too.
    const bool whisper = kind == NETKIND::USER_SECRET_TALK;
    // Taken once, so the lines of one packet share the same time.
    const eng::DateTime now = eng::Clock::instance().Now();
    m_chatRecords.clear();
    for (int32_t i = 0; i < count; ++i) {
        // The record's start is kept so that the second pass can come back to it by setting
        // DataIndex.
        const int32_t at = packet.DataIndex;
        int32_t user = 0;
        if (whisper) {
            m_chatScratch.Reset(kind, now);
            if (!m_chatScratch.ReadWhisper(packet, UserID)) return Abandon(packet);
            user = m_chatScratch.UserID;
        } else if (!ChattingData::SkipMessage(packet, user)) {
            return Abandon(packet);
        }
        m_chatRecords.emplace_back(at, user);
    }
    // With nobody told of each line, a line that the packet's later lines push out of every list
    // it enters is never seen: only the newest kChatListMax are read.
    size_t skip = 0;
    // For example, 50 records with 5 from blocked players give kept = 45; with a limit of 30, skip
    // = 15 and the last 30 are read. A trace or a subscriber needs each line, so skip then stays
    // 0.
    if (!onTrace && delServerMessage.empty()) {
        size_t kept = 0;
        for (const auto& [at, user] : m_chatRecords) kept += BlockList.count(user) == 0;
        skip = kept > kChatListMax ? kept - kChatListMax : 0;
    }
    for (const auto& [at, user] : m_chatRecords) {
        // Tested before the skip, because `kept` left blocked records out. If they used up skips,
        // more lines than the limit would be read.
        if (BlockList.count(user)) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        // Each kept line goes into the channel list first, whispers and guild lines included; the
        // switch below then copies it to the list of its own kind. The slot may hold an older
        // line, hence the Reset before reading.
        ChattingData& line = ChanelData.emplace_back();
        line.Reset(kind, now);
        packet.DataIndex = at;
        if (whisper) line.ReadWhisper(packet, UserID);
        else line.ReadMessage(packet);
        switch (kind) {
            case NETKIND::NONE:
            case NETKIND::GUILD_LOGIN_LOGOUT: AddLine(SystemData, line); break;
            case NETKIND::USER_SECRET_TALK: AddLine(SceretData, line); break;
            case NETKIND::LOBBY_CHANEL_MESSAGE: AddLine(LobbyData, line); break;
            // These two belong to the channel list alone, which already has the line.
            case NETKIND::ALLMESSAGESEND:
            case NETKIND::CHANEL_MESSAGE: break;
            default: AddLine(GuildData, line); break;
        }
        // Others' lines only: a whisper of the player's own carries nothing new.
        if (onTrace && line.UserID != UserID)
            Trace("chat: " + NETKINDName(kind) + " " + line.NickName + ": " + line.Message);
        // Told after the lists are filled, so a subscriber may read them. It gets a reference to a
        // slot of ChanelData that later lines reuse, so it must copy what it wants to keep.
        delServerMessage(line);
    }
}

void NetSockets::RecvShout(NETPACKET& packet) {
    // A refused shout leaves the GoBell count as it was.
    if (packet.ErrorCode != 0) return;
    const int32_t total = packet.Getint();
    if (packet.readFailed()) return Abandon(packet);
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, total);
}

void NetSockets::RecvChanelMove(NETPACKET& packet) {
    int32_t channel = ChanelPosSave;
    // A refused move carries no channel number, only the text. With ChanelPosSave at 3 and an
    // error code set, the text is read from the start of the body and the channel stays 3.
    if (packet.ErrorCode == 0) channel = packet.Getint();
    const std::string text = packet.Getstring();
    if (packet.readFailed()) return Abandon(packet);
    // Set only once the whole body has been read, and before the callbacks, so that they see the
    // new channel.
    ChanelPosSave = channel;
    ChattingData line(NETKIND::NONE);
    line.Message = text;
    AddLine(ChanelData, line);
    AddLine(SystemData, line);
    // Called for a refused move too. The test is needed because calling an empty std::function
    // throws.
    if (delChanelMove) delChanelMove();
    delServerMessage(line);
}

void NetSockets::RecvCardBuy(NETPACKET& packet) {
    const std::string nick = packet.Getstring();
    const int32_t user = packet.Getint();
    const int32_t currency = packet.Getint();
    const int32_t hero = packet.Getint();
    const int32_t stars = packet.Getint();
    if (packet.readFailed()) return Abandon(packet);
    ChattingData line(NETKIND::NONE);
    line.UserID = user;
    line.NickName = nick;
    line.UnitTableID = hero;
    line.UnitEvol = stars;
    const std::string name = TextDataShared::UI_Orange(nick);
    if (currency == kCurrencyAnySoulStone) {
        line.Message = StringFormat(TextData::GachaUIText.get(10), name, stars);
    } else {
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(hero);
        // A hero id without a table row still gives a line, with an empty name.
        const std::string heroName = row ? row->name : std::string();
        // The star text is formatted by itself first, so that it can be coloured as one piece
        // inside the sentence.
        const std::string starText = StringFormat(TextDataShared::StatInfoText[7], stars, TextData::UnitUIText.get(2));
        line.Message = StringFormat(TextData::GachaUIText.get(3), name, TextDataShared::UI_Orange(heroName),
                                    TextDataShared::UI_Orange(starText));
    }
    AddLine(ChanelData, line);
    AddLine(SystemData, line);
    delServerMessage(line);
}

void NetSockets::RecvChatNotice(NETPACKET& packet) {
    // The five fields are read whatever the type, though only type 1 uses `second` and types 5 and
    // 6 use neither number.
    const uint8_t type = packet.Getbyte();
    const int64_t user = packet.Getlong();
    const std::string nick = packet.Getstring();
    const int32_t first = packet.Getint();
    const int32_t second = packet.Getint();
    if (packet.readFailed()) return Abandon(packet);
    std::string message;
    // The cases carry the numbers of ChtNtcKind. There is no 4, and an unknown type is dropped
    // before any list changes.
    switch (type) {
        case 1: {
            const UnitTableData* row = TableDataManager::instance().get_UnitTable(first);
            message = StringFormat(TextData::ChattingUIText.get(12), nick, row ? row->name : std::string(), second);
            break;
        }
        case 2: message = StringFormat(TextData::ChattingUIText.get(15), nick, first); break;
        case 3: {
            const StageTableData* stage = TableDataManager::instance().get_StageTableData(first);
            // The area text depends on the stage's dungeon type, so without a row there is no
            // sentence to build and the notice is dropped; type 1 can do with an empty name.
            if (!stage) return;
            std::string area;
            switch (stage->dungeonType()) {
                case DungeonType::Normal: area = TextData::StageUIText.get(5); break;
                case DungeonType::Elite: area = TextData::StageUIText.get(6); break;
                default:
                    // Past Normal and Elite only dungeon type 8 has an area text; a stage of
                    // another type gives no notice.
                    if (static_cast<int32_t>(stage->dungeonType()) != 8) return;
                    area = TextData::GuildUIText.get(121);
                    break;
            }
            message = StringFormat(TextData::ChattingUIText.get(13), nick, area, stage->worldNum());
            break;
        }
        case 5: message = StringFormat(TextData::ChattingUIText.get(16), nick); break;
        case 6: message = StringFormat(TextData::ChattingUIText.get(14), nick); break;
        default: return;
    }
    ChattingData line(NETKIND::NONE);
    // The body has a 64-bit id but lines hold 32 bits, so the low half is kept: 4294967301 (2^32 +
    // 5) becomes 5.
    line.UserID = static_cast<int32_t>(static_cast<uint32_t>(user & 0xFFFFFFFF));
    line.NickName = nick;
    line.Message = std::move(message);
    AddLine(ChanelData, line);
    AddLine(SystemData, line);
    delServerMessage(line);
}

void NetSockets::RecvSupportRequest(NETPACKET& packet) {
    const std::string nick = packet.Getstring();
    const int32_t stageIndex = packet.Getint();
    if (packet.readFailed()) return Abandon(packet);
    const StageTableData* stage = TableDataManager::instance().get_StageTableData(stageIndex);
    // An unknown stage does not drop the request: it is shown as a Normal one with an empty stage
    // name.
    const DungeonType type = stage ? stage->dungeonType() : DungeonType::Normal;
    const std::string request = StringFormat(TextDataShared::StatInfoText[0], TextData::get_ReqDungeonTypeText(type),
                                             stage ? stage->stageName() : std::string());
    ChattingData line(NETKIND::NONE);
    // The body names the sender without a user id, so only the nickname is filled in.
    line.NickName = nick;
    // Built from the inside out: the dungeon type and stage name form `request`, which is coloured
    // by type and then set into the chat sentence beside the nickname.
    line.Message = StringFormat(TextData::ChattingUIText.get(17), TextDataShared::Yellow(nick),
                                TextDataShared::get_RequestTypeColorText(request, type));
    AddLine(ChanelData, line);
    AddLine(SystemData, line);
    delServerMessage(line);
}
