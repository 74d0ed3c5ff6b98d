#pragma once
// One chat line as the chat lists keep it, its display text, and the chat word filter.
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

    // Reads a chat message record (kinds 6, 7, 9, 21, 59, 61) at the packet's index; false (the line
    // untouched past what it read) when the body ends early. A send time outside the clock's range
    // takes the receive time, with a log line.
    bool ReadMessage(NETPACKET& packet);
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
