/*
 * Turns received chat packets into display lines and keeps the word lists that filter chat text. A
 * line is emptied with Reset, filled by ReadMessage or ReadWhisper, and its display text is built
 * by makeChatMsg when ViewText is first asked for, then cached. The filter has two separate stores
 * shared by all lines: WordChtDic, which checkWords loads on demand and matches against whole
 * words, and the trie ChtDic, which BuildChtDic fills and ChtDataCheck searches at each position
 * of a text. Both work on whole UTF-8 characters where length or position matters, and ResetValues
 * empties both.
 */
#include "net/ChattingData.h"

#include <sstream>

#include "app/ResourceManager.h"
#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetPacket.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"

std::set<std::string> ChattingData::WordChtDic;
ChattingData::TrieNode ChattingData::ChtDic;

namespace {

GameContext::State g_state("ChattingData", &ChattingData::ResetValues);

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xEA >> 4 is 0xE, so
        // three. A byte that fits no pattern, such as a stray continuation byte, counts as a
        // character of its own, so the loop always moves on.
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that are there.
        if (i + n > text.size()) n = text.size() - i;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// An empty WordChtDic makes the next checkWords load the list again; the trie stays empty until
// BuildChtDic is called.
void ChattingData::ResetValues() {
    WordChtDic.clear();
    ChtDic.children.clear();
}

ChattingData::ChattingData(NETKIND kind) : time(eng::Clock::instance().Now()), NetKind(kind) {}

// A slot handed out by ChatLineList::emplace_back still holds its old line, so every field has to
// be reset here, a newly added one too. Clearing m_bView matters most: neither read method touches
// it, and ViewText would go on returning the previous line's text.
void ChattingData::Reset(NETKIND kind, const eng::DateTime& now) {
    UserID = 0;
    NickName.clear();
    FromNickName.clear();
    FromUserID = 0;
    Message.clear();
    time = now;
    NetKind = kind;
    UnitTableID = 0;
    UnitEvol = 0;
    systemLanguage = 0;
    ViewNickName.clear();
    m_bView = false;
    m_ViewText.clear();
}

// The records are read straight into the line's own strings: a line reused for the next packet
// reads it without allocating.
bool ChattingData::ReadMessage(NETPACKET& packet) {
    int32_t user = 0;
    uint8_t language = 0;
    int64_t ticks = 0;
    if (!packet.OutPutValues(user, language) || !packet.OutPutVariable(NickName) || !packet.OutPutVariable(Message) ||
        !packet.OutPutValues(ticks))
        return false;
    UserID = user;
    systemLanguage = language;
    // The range is checked before a DateTime is made from the ticks; on a bad value `time` keeps
    // what Reset or the constructor put there.
    if (ticks < eng::DateTime::MinValue.ticks() || ticks > eng::DateTime::MaxTicks) {
        platform::Log::Warning("socket: a chat line's send time " + std::to_string(ticks) +
                               " is outside the clock's range; the receive time stands");
    } else {
        time = eng::DateTime(ticks);
    }
    return true;
}

bool ChattingData::SkipMessage(NETPACKET& packet, int32_t& user) {
    uint8_t language = 0;
    if (!packet.OutPutValues(user, language)) return false;
    for (int text = 0; text < 2; ++text) {
        int32_t count = 0;
        // Each text is a byte count followed by that many bytes. A negative count has to be
        // refused before the index moves, or it would step backwards.
        if (!packet.OutPutValues(count) || count < 0 || !packet.CheckLenthSize(count)) return false;
        packet.DataIndex += count;
    }
    int64_t ticks = 0;
    return packet.OutPutValues(ticks);
}

bool ChattingData::ReadWhisper(NETPACKET& packet, int32_t ownUserId) {
    int32_t fromId = 0, toId = 0;
    uint8_t fromLanguage = 0, toLanguage = 0;
    if (!packet.OutPutVariable(NickName) || !packet.OutPutVariable(fromId)) return false;
    // The language byte follows an id only when that id is not 0; reading it regardless would
    // shift every field after it.
    if (fromId != 0 && !packet.OutPutVariable(fromLanguage)) return false;
    if (!packet.OutPutVariable(FromNickName) || !packet.OutPutVariable(toId)) return false;
    if (toId != 0 && !packet.OutPutVariable(toLanguage)) return false;
    if (!packet.OutPutVariable(Message)) return false;
    UserID = fromId;
    FromUserID = toId;
    // Keeps the language of the other side: with own id 7, a whisper from 7 to 9 takes 9's
    // language, and one from 9 to 7 also takes 9's.
    systemLanguage = fromId == ownUserId ? toLanguage : fromLanguage;
    return true;
}

const std::string& ChattingData::ViewText() {
    if (!m_bView) makeChatMsg();
    return m_ViewText;
}

void ChattingData::makeChatMsg() {
    // Set before any return, so a line whose text comes out empty is not built, or logged, again
    // at every ViewText.
    m_bView = true;
    std::string name = NickName;
    if (UserID != 0 && ColosseumOfBloodManager::instance().IsChallenger(UserID))
        name = StringFormat(TextData::ChattingText.get(11), NickName);
    std::string prefix;
    switch (NetKind) {
        case NETKIND::NONE:
        case NETKIND::LOGIN:
        case NETKIND::ALLMESSAGESEND:
        case NETKIND::CHANEL_MOVE:
        case NETKIND::GUILD_LOGIN_LOGOUT: m_ViewText = Message; return;
        case NETKIND::CHANEL_MESSAGE:
        case NETKIND::GUILD_MESSAGE:
        case NETKIND::SHOUT_MESSAGE:
        case NETKIND::LOBBY_CHANEL_MESSAGE:
            if (UserID == 0) {
                m_ViewText.clear();
                return;
            }
            // The channel number is read when the text is built and is not stored in the line, so
            // a cached text keeps the old number until makeChatMsg runs again.
            if (NetKind == NETKIND::CHANEL_MESSAGE)
                prefix = StringFormat(TextData::ChattingText.get(0), NetSockets::instance().ChanelPosSave, name);
            else if (NetKind == NETKIND::GUILD_MESSAGE) {
                const auto& guild = NetSockets::guildLink().myGuildName;
                prefix = StringFormat(TextData::ChattingText.get(1), guild ? guild() : std::string(), name);
            } else if (NetKind == NETKIND::SHOUT_MESSAGE)
                prefix = StringFormat(TextData::ChattingText.get(7), name);
            else
                prefix = StringFormat(TextData::ChattingText.get(10), TextData::ChattingText.get(9), name);
            break;
        case NETKIND::USER_SECRET_TALK:
            if (UserID == 0) {
                // A whisper without a sender uses the prefix already in ViewNickName; it is
                // written back unchanged below, so building again gives the same text.
                prefix = ViewNickName;
                break;
            }
            // Compares NickName and not `name`, which may already carry the challenger decoration.
            // The player's own whisper shows its recipient, a received one its sender.
            if (NickName == UserMain::instance().playerNickName())
                prefix = StringFormat(TextData::ChattingText.get(2), StringFormat("to ({0})", FromNickName));
            else
                prefix = StringFormat(TextData::ChattingText.get(2), StringFormat("from ({0})", name));
            break;
        default:
            platform::Log::Warning("UniDefine Chatting Kind : " + NETKINDName(NetKind));
            m_ViewText.clear();
            return;
    }
    ViewNickName = prefix;
    m_ViewText = prefix + Message;
}

void ChattingData::LoadChattingDataText() {
    // A filled set is the only sign that the list was loaded, so a missing or empty text is looked
    // up again at each call.
    if (!WordChtDic.empty()) return;
    const std::optional<std::string> text = ResourceManager::LoadLocalText("ChattingData");
    if (!text) return;
    std::string flat;
    flat.reserve(text->size());
    for (char c : *text)
        if (c != '\n' && c != '\r') flat += c;
    std::stringstream in(flat);
    for (std::string word; std::getline(in, word, ',');)
        if (!word.empty()) WordChtDic.insert(word);
}

std::string ChattingData::checkWords(const std::string& text) {
    LoadChattingDataText();
    std::vector<std::string> pieces;
    bool replaced = false;
    size_t start = 0;
    // Runs one step past the end so that the last word, which no space follows, is checked too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') continue;
        std::string piece = text.substr(start, i - start);
        if (WordChtDic.count(piece)) {
            // Counts characters, not bytes: a word of two three-byte characters is six bytes long
            // and still gets "**".
            piece = std::string(Characters(piece).size() <= 2 ? doubleStar : threeStar);
            replaced = true;
        }
        pieces.push_back(std::move(piece));
        start = i + 1;
    }
    if (!replaced) return text;
    std::string out;
    for (const std::string& piece : pieces) out += piece + ' ';
    return out;
}

// Adds to the trie already there. A node without children means a word ends, so no word may run on
// through one: after "ab", adding "abc" stops at "b" and changes nothing.
void ChattingData::BuildChtDic(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        const std::vector<std::string> chars = Characters(word);
        TrieNode* node = &ChtDic;
        for (size_t i = 0; i < chars.size(); ++i) {
            auto it = node->children.find(chars[i]);
            const bool last = i + 1 == chars.size();
            if (it != node->children.end() && it->second->children.empty()) break;  // a shorter word ends here
            if (last) {
                // Replacing the node drops any longer words below it: adding "ab" after "abc"
                // leaves only "ab".
                node->children[chars[i]] = std::make_unique<TrieNode>();
                break;
            }
            if (it == node->children.end()) it = node->children.emplace(chars[i], std::make_unique<TrieNode>()).first;
            // A node just made here is empty only for a moment; the next character fills it, as
            // this one was not the last.
            node = it->second.get();
        }
    }
}

std::vector<std::string> ChattingData::ChtDataCheck(std::string_view text) {
    std::vector<std::string> found;
    const std::vector<std::string> chars = Characters(text);
    // Each start gives at most one word, and hits may overlap or repeat: with "ab" and "bc"
    // listed, "abc" gives both.
    for (size_t start = 0; start < chars.size(); ++start) {
        const TrieNode* node = &ChtDic;
        std::string word;
        for (size_t i = start; i < chars.size(); ++i) {
            auto it = node->children.find(chars[i]);
            if (it == node->children.end()) break;
            word += chars[i];
            if (it->second->children.empty()) {
                found.push_back(word);
                break;
            }
            node = it->second.get();
        }
    }
    return found;
}
