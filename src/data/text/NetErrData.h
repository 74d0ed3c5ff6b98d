#pragma once
// The texts the player sees for a server error code ("ErrCode") or a non-zero result code. Messages
// come from the local text file "NetErrCode" of the language current at construction; a code the
// file does not list falls back to a text showing the bare code.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class NetErrData {
public:
    static constexpr std::string_view ErrorMsgText = "{0}\n\n( {1} )";  // message, then the code
    static constexpr std::string_view ErrorMsgCode = "ERROR ( {0} )";
    static constexpr std::string_view ResultMsgCode = "CODE ( {0} )";

    // Reads "NetErrCode" of the current language. A missing or malformed file leaves no
    // messages; an entry without an integer "IDX" or a readable "Text" is skipped with a log line;
    // a repeated IDX keeps the last entry's text.
    NetErrData();

    // Logs "getErrMsg :<code>" on the error log, then: the message alone in Korean and English, the
    // message with the code (ErrorMsgText) in every other language, or ErrorMsgCode when unknown.
    std::string getErrMsg(int32_t code) const;
    // The message, or ResultMsgCode when the code is unknown.
    std::string getResultCodeMsg(int32_t code) const;

    const std::unordered_map<int32_t, std::string>& errResultText() const { return m_aErrResultText; }

private:
    std::unordered_map<int32_t, std::string> m_aErrResultText;
};
