#pragma once
// One chat line as the chat lists keep it, its display text, and the chat word filter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "net/NetKind.h"

class NETPACKET;

class ChattingData {
public:
    ChattingData() = default;
    // A line of `kind` with the local time.
    explicit ChattingData(NETKIND kind);

    int32_t UserID = 0;  // the sender; 0 for lines the client makes
    std::string NickName;
    std::string FromNickName;  // a whisper's recipient
    int32_t FromUserID = 0;
    std::string Message;
    eng::DateTime time;
    NETKIND NetKind = NETKIND::NONE;
    int32_t UnitTableID = 0;  // a draw notice's hero
    int32_t UnitEvol = 0;
    int32_t systemLanguage = 0;
    std::string ViewNickName;

    // Empties the line in place for a new one of `kind` at `now` (its strings keep their room).
    void Reset(NETKIND kind, const eng::DateTime& now);

    // Reads a chat message record (kinds 6, 7, 9, 21, 59, 61) at the packet's index; false (the line
    // half read) when the body ends early. A send time outside the clock's range
    // takes the receive time, with a log line.
    bool ReadMessage(NETPACKET& packet);
    // Steps over a chat message record, its strings unread; false when the body ends early.
    // `user` is its sender.
    static bool SkipMessage(NETPACKET& packet, int32_t& user);
    // Reads a whisper record (kind 12); `ownUserId` picks whose language the line keeps.
    bool ReadWhisper(NETPACKET& packet, int32_t ownUserId);

    // The display line, built on first use.
    const std::string& ViewText();
    // Builds it again (the chat windows ask after a channel or guild change).
    void makeChatMsg();
    const std::string& UseMsg() const { return Message; }

    // The text with every listed word that stands alone masked: "**" for words of at most two
    // characters, "***" for longer ones; unchanged when nothing is listed in it.
    static std::string checkWords(const std::string& text);
    // The word list, from the local text "LocalTxt/ChattingData" when it is empty.
    static void LoadChattingDataText();
    static std::set<std::string> WordChtDic;
    static constexpr std::string_view doubleStar = "**";
    static constexpr std::string_view threeStar = "***";

    // The character trie over the listed words: a node per character, an empty node ends a word,
    // and of two words where one starts the other the shorter one ends the branch.
    struct TrieNode {
        std::map<std::string, std::unique_ptr<TrieNode>> children;
    };
    static void BuildChtDic(const std::vector<std::string>& words);
    // Every listed word that begins at each position of the text, in text order.
    static std::vector<std::string> ChtDataCheck(std::string_view text);
    static TrieNode ChtDic;

    static void ResetValues();

private:
    bool m_bView = false;
    std::string m_ViewText;
};

// A chat list: the newest `Max` lines, oldest first. The lines live in fixed slots that a new line
// is copied or read into, so a full list takes a line without allocating once its slots' strings
// have room.
template <size_t Max>
class ChatLineList {
public:
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    static constexpr size_t capacity() { return Max; }
    ChattingData& operator[](size_t i) { return m_slots[(m_head + i) % Max]; }
    const ChattingData& operator[](size_t i) const { return m_slots[(m_head + i) % Max]; }
    ChattingData& front() { return (*this)[0]; }
    const ChattingData& front() const { return (*this)[0]; }
    ChattingData& back() { return (*this)[m_count - 1]; }
    const ChattingData& back() const { return (*this)[m_count - 1]; }
    void clear() {
        m_head = 0;
        m_count = 0;
    }
    // Past `Max` lines the oldest gives its slot up.
    void push_back(const ChattingData& line) {
        if (m_count < Max) {
            m_slots[(m_head + m_count) % Max] = line;
            ++m_count;
            return;
        }
        m_slots[m_head] = line;
        m_head = (m_head + 1) % Max;
    }
    // Room for a new newest line, returned for the caller to fill: the slot of the oldest line
    // when the list is full, with that line's strings still in it.
    ChattingData& emplace_back() {
        if (m_count < Max) return m_slots[(m_head + m_count++) % Max];
        ChattingData& slot = m_slots[m_head];
        m_head = (m_head + 1) % Max;
        return slot;
    }

private:
    std::array<ChattingData, Max> m_slots{};
    size_t m_head = 0;
    size_t m_count = 0;
};
