/*
 * Turns the server-list answer into ServerData entries and builds their display texts. ListOf
 * passes each array element to the constructor, which reads the members and derives a missing sort
 * number and the end of maintenance. The text methods all go through StatusColored, so they share
 * one colour rule.
 */
#include "net/ServerData.h"

#include <nlohmann/json.hpp>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Clock.h"

namespace {

// The service writes "@$" where a name or message shows a blank.
std::string Blanks(const std::string& text) {
    // "A@$B" becomes "A B"; an '@' with no '$' right after it is kept.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '$') {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

ServerData::ServerData(const JsonValue& entry) {
    if (!entry.is_object()) return;
    Index = JsonDecode::toInt("Index", entry);
    Name = Blanks(JsonDecode::toString("Name", entry));
    JoinOnOff = JsonDecode::toInt("JoinOnOff", entry);
    Status = JsonDecode::toInt("Status", entry);
    WebUrl = JsonDecode::toString("WebUrl", entry);
    if (entry.contains("SocketIP")) SocketIP = JsonDecode::toString("SocketIP", entry);
    if (entry.contains("SocketPort")) SocketPort = JsonDecode::toInt("SocketPort", entry);
    if (entry.contains("SortNum")) {
        SortNo = JsonDecode::toInt("SortNum", entry);
    } else {
        // Without "SortNum" the status decides: 3 gives 0, 0 gives 1, others 9999.
        SortNo = Status == 0 ? 1 : Status == 3 ? 0 : 9999;
    }
    if (Status == 2) {
        if (entry.contains("Msg")) Msg = Blanks(JsonDecode::toString("Msg", entry));
        // "Len" counts seconds from the moment of parsing: 600 read at 12:00 gives 12:10.
        if (entry.contains("Len")) EndTime = eng::Clock::instance().Now().AddSeconds(JsonDecode::toInt("Len", entry));
    }
}

std::vector<ServerData> ServerData::ListOf(const JsonValue& answer) {
    std::vector<ServerData> servers;
    if (!answer.is_array()) return servers;
    servers.reserve(answer.size());
    // An element that is not an object still adds a default entry, so indexes match the array's.
    for (const JsonValue& entry : answer) servers.emplace_back(entry);
    return servers;
}

std::string ServerData::StatusColored(std::string_view text) const {
    switch (Status) {
        case 1: return TextData::Yellow(text);
        case 2: return TextData::UI_Gray(text);
        case 4: return TextData::Red(text);
        default: return TextData::Green(text);
    }
}

std::string ServerData::serverText() const { return StatusColored(Name); }

std::string ServerData::statusText() const { return StatusColored(TextData::ServerStatusText.get(Status)); }

std::string ServerData::statusLvText(int32_t level) const {
    // The level is filled in before colouring, so the colour covers the number too.
    return StatusColored(StringFormat(TextData::StatInfoText[16], level));
}
