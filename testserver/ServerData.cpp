/*
 * Reads the local server's fixtures from the data folder and turns them into reply text. Reply
 * files are found by a checked plain name, or by a keyed name that KeyedReplyName builds from the
 * request's payload and the rows of the keys files. Table requests run through TableText, which
 * picks the file (overlay before data folder), reads it and expands its placeholders; messages and
 * stamps both start from that text, so they describe the same content. Nothing is cached between
 * calls, and a missing or malformed fixture ends in an empty result instead of an exception from
 * the parser.
 */
#include "ServerData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/Files.h"

namespace testserver {

namespace {

using Json = nlohmann::ordered_json;

// Takes 1 to 64 letters, digits, '_' or '-'. With '/' and '.' ruled out, a name cannot lead out of
// its folder. The cast to unsigned char is needed because isalnum is undefined for negative char
// values.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Tries the two-digit name first, then the bare number: id 7 looks for table_07.json, then
// table_7.json. From 10 on both names are the same. The error_code form makes a missing folder
// count as no file instead of throwing.
std::optional<std::filesystem::path> TableFileIn(const std::filesystem::path& dataDir, int tableId) {
    char padded[32];
    std::snprintf(padded, sizeof padded, "table_%02d.json", tableId);
    std::filesystem::path p = dataDir / "tables" / padded;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    p = dataDir / "tables" / ("table_" + std::to_string(tableId) + ".json");
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

std::optional<std::filesystem::path> TableFile(const std::filesystem::path& dataDir, int tableId,
                                               const std::filesystem::path& overlay) {
    // An id outside 1 to kMaxTableId has no file, whatever the folders hold.
    if (tableId < 1 || tableId > kMaxTableId) return std::nullopt;
    if (!overlay.empty())
        if (auto p = TableFileIn(overlay, tableId)) return p;
    return TableFileIn(dataDir, tableId);
}

std::string Hex64(std::uint64_t v) {
    // Sixteen hex digits and the terminator; small values are padded with zeros, so the text is 16
    // characters long.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Adds the id only when the whole piece is a number once spaces are trimmed: " 12 " adds 12, while
// "12x", an empty piece or a number too large for int adds nothing.
void AddTableId(std::string_view text, std::vector<int>& ids) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec == std::errc() && end == text.data() + text.size()) ids.push_back(id);
}

}  // namespace

std::string ExpandPlaceholders(std::string_view text, std::string_view selfUrl, int port, int socketPort) {
    std::string out(text);
    // Text without a placeholder leaves here, before the clock is read.
    if (out.find("${") == std::string::npos) return out;
    // The clock is read once, so every time placeholder of one text counts from the same moment.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char nowText[64];
    std::strftime(nowText, sizeof nowText, "%Y-%m-%d %H:%M:%S", &local);
    const std::pair<std::string, std::string> subs[] = {{"${SELF}", std::string(selfUrl)},
                                                        {"${HOST}", "127.0.0.1"},
                                                        {"${PORT}", std::to_string(port)},
                                                        {"${SOCKET_PORT}", std::to_string(socketPort)},
                                                        {"${NOW}", nowText}};
    for (const auto& [from, to] : subs) {
        // The search goes on behind the inserted text, so a value that holds its own placeholder
        // is not expanded again and the loop ends.
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    }
    // "${NOW-N}" / "${NOW+N}": N seconds before or after now, for a time that must have passed
    // (or must still be ahead) however slow the run.
    for (const std::string_view mark : {std::string_view("${NOW-"), std::string_view("${NOW+")}) {
        // Index 5 is the sign right after "${NOW".
        const bool ahead = mark[5] == '+';
        // "${NOW-60}" becomes the time one minute before now. Going on from at + 1 steps over a
        // mark that was left as it stood.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
            const size_t close = out.find('}', at);
            // Without a '}' behind this mark no later mark can be closed either, so the scan
            // stops.
            if (close == std::string::npos) break;
            const std::string_view digits(out.data() + at + mark.size(), close - at - mark.size());
            long seconds = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
            // The part between sign and brace must be a number to its last character; "${NOW-5m}"
            // stays in the text unchanged.
            if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) continue;
            const std::time_t then = ahead ? now + std::time_t(seconds) : now - std::time_t(seconds);
            std::tm thenLocal{};
            localtime_r(&then, &thenLocal);
            char thenText[64];
            std::strftime(thenText, sizeof thenText, "%Y-%m-%d %H:%M:%S", &thenLocal);
            out.replace(at, close - at + 1, thenText);
        }
    }
    return out;
}

std::optional<std::string> LoadReplyFile(const std::filesystem::path& dataDir, std::string_view name) {
    return LoadReplyFileIn(dataDir / "server", name);
}

std::optional<std::string> LoadReplyFileIn(const std::filesystem::path& folder, std::string_view name) {
    // The check comes before the path is built; a refused name looks to the caller like a file
    // that is not there.
    if (!PlainName(name)) return std::nullopt;
    return platform::ReadWholeFile(folder / (std::string(name) + ".json"));
}

namespace {

// Merges the rows of one keys file into `rows`; a missing file changes nothing. A request holds at
// most one row, since a repeated one overwrites the row in its old place.
void ReadKeysFile(const std::filesystem::path& file, std::vector<KeyedReply>& rows) {
    const std::optional<std::string> text = platform::ReadWholeFile(file);
    if (!text) return;
    size_t at = 0;
    while (at < text->size()) {
        size_t end = text->find('\n', at);
        // A last line without a line break runs to the end of the text; `at` then lands behind the
        // end and stops the loop.
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        at = end + 1;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // Splitting on isspace also drops the '\r' of Windows line ends, which would otherwise
        // stick to the last member name.
        std::vector<std::string> words;
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            if (j > i) words.push_back(line.substr(i, j - i));
            i = j;
        }
        // A row needs the request and one or two members; blank lines and lines of another length
        // are skipped without a message.
        if (words.size() < 2 || words.size() > 3) continue;
        KeyedReply row{words[0], {words[1], words.size() == 3 ? words[2] : std::string()}};
        auto same = std::find_if(rows.begin(), rows.end(), [&](const KeyedReply& r) { return r.request == row.request; });
        if (same != rows.end()) *same = std::move(row);
        else rows.push_back(std::move(row));
    }
}

}  // namespace

std::vector<std::filesystem::path> ModeFolders(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "server", ec))
        if (entry.is_directory(ec) && std::filesystem::is_regular_file(entry.path() / "keys.txt", ec))
            folders.push_back(entry.path());
    // Directory order is unspecified, and the last file read wins in LoadKeyedReplies, so sorting
    // fixes which mode's row counts.
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<KeyedReply> LoadKeyedReplies(const std::filesystem::path& dataDir) {
    std::vector<KeyedReply> rows;
    ReadKeysFile(dataDir / "server" / "keys.txt", rows);
    for (const auto& folder : ModeFolders(dataDir)) ReadKeysFile(folder / "keys.txt", rows);
    return rows;
}

std::optional<std::string> KeyedReplyName(std::span<const KeyedReply> table, std::string_view request,
                                          std::string_view paramsJson) {
    const KeyedReply* row = nullptr;
    for (const KeyedReply& r : table)
        if (r.request == request) row = &r;
    if (!row) return std::nullopt;
    // Parsing without exceptions gives a discarded value for bad text, which is no object and so
    // ends in none below.
    const Json params = Json::parse(paramsJson, nullptr, false);
    if (!params.is_object()) return std::nullopt;
    // The name is built from the numbers alone, so no payload text reaches the path.
    std::string name(request);
    // For a row "Req A B" the payload {"A": 69, "B": true} gives "Req_69_1". One missing or
    // unusable member refuses the whole name, never just its part.
    for (const std::string& member : row->members) {
        if (member.empty()) continue;
        // "<member>:text": the member may also be the decimal text of an integer ("9102", "-1").
        constexpr std::string_view kTextMark = ":text";
        // The mark alone is no member name, hence the strict size comparison.
        const bool text = member.size() > kTextMark.size() && member.ends_with(kTextMark);
        auto it = params.find(text ? member.substr(0, member.size() - kTextMark.size()) : member);
        if (it == params.end()) return std::nullopt;
        // A true/false member names its file as 1 or 0.
        if (it->is_boolean()) {
            name += it->get<bool>() ? "_1" : "_0";
            continue;
        }
        if (text && it->is_string()) {
            const std::string& value = it->get_ref<const std::string&>();
            // Counts the digits without a leading minus: "-1" has one. None, more than 18, or
            // another character among them refuses the value. Accepted text is used as written, so
            // "007" adds "_007".
            const size_t digits = value.size() - (value.starts_with('-') ? 1 : 0);
            if (digits == 0 || digits > 18 || value.find_first_not_of("0123456789", value.size() - digits) != std::string::npos)
                return std::nullopt;
            name += '_';
            name += value;
            continue;
        }
        // A number with a fraction part, 69.0 included, is no integer here and gives no name.
        if (!it->is_number_integer()) return std::nullopt;
        name += '_';
        name += it->dump();
    }
    return name;
}

std::string ServerListReply(const std::filesystem::path& dataDir, std::string_view selfUrl, int port, int socketPort) {
    // Only the file's text is expanded; the built-in entry below is filled from the arguments
    // directly.
    if (auto file = LoadReplyFile(dataDir, "ServerList")) return ExpandPlaceholders(*file, selfUrl, port, socketPort);
    Json server = {{"Index", 1},
                   {"Name", "Local"},
                   {"Status", 0},
                   {"JoinOnOff", 1},
                   {"SortNum", 1},
                   {"WebUrl", std::string(selfUrl)},
                   {"SocketIP", "127.0.0.1"},
                   {"SocketPort", socketPort},
                   {"Msg", ""}};
    return Json::array({server}).dump();
}

namespace {

// The one place where table text is read, shared by TableMessage and TableStamp. `file` is set
// only when the text was read, so TableMessage can name the file in its error output.
std::optional<std::string> TableText(const std::filesystem::path& dataDir, int tableId, const std::filesystem::path& overlay,
                                     const TableExpand& expand, std::filesystem::path* file = nullptr) {
    auto path = TableFile(dataDir, tableId, overlay);
    if (!path) return std::nullopt;
    auto text = platform::ReadWholeFile(*path);
    if (!text) return std::nullopt;
    if (file) *file = *path;
    return expand ? expand(*text) : *text;
}

}  // namespace

std::string TableMessage(const std::filesystem::path& dataDir, int tableId, bool* found,
                         const std::filesystem::path& overlay, const TableExpand& expand) {
    // Cleared first, so each early return below reports false; it turns true only for text that
    // parsed as an array or object.
    if (found) *found = false;
    Json message = {{"TableId", tableId}, {"Value", Json::array()}};
    std::filesystem::path file;
    auto text = TableText(dataDir, tableId, overlay, expand, &file);
    if (!text) return message.dump();
    const std::filesystem::path* path = &file;
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_array()) {
        message["Value"] = std::move(parsed);
    } else if (parsed.is_object()) {
        // An object is served as it stands, with its own TableId if it has one; only a missing id
        // is filled in.
        message = std::move(parsed);
        if (!message.contains("TableId")) message["TableId"] = tableId;
    } else {
        std::fprintf(stderr, "testserver: %s is not a JSON table, served empty\n", path->string().c_str());
        return message.dump();
    }
    if (found) *found = true;
    return message.dump();
}

std::string TableStamp(const std::filesystem::path& dataDir, int tableId, const std::filesystem::path& overlay,
                       const TableExpand& expand) {
    auto text = TableText(dataDir, tableId, overlay, expand);
    if (!text) return {};
    // A file that is served as an empty table publishes no stamp, so no client caches it.
    Json parsed = Json::parse(*text, nullptr, false);
    if (!parsed.is_array() && !parsed.is_object()) return {};
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    // Hashes the expanded text byte by byte, so a change of white space alone gives a new stamp
    // too. The unsigned product wraps at 64 bits, as the hash expects.
    for (unsigned char c : *text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return Hex64(h);
}

std::string TableStampsReply(const std::filesystem::path& dataDir, const std::filesystem::path& overlay,
                             const TableExpand& expand) {
    Json stamps = Json::object();
    for (int id = 1; id <= kMaxTableId; ++id) {
        std::string stamp = TableStamp(dataDir, id, overlay, expand);
        // An id without a stamp is left out instead of being listed with an empty one.
        if (!stamp.empty()) stamps[std::to_string(id)] = stamp;
    }
    Json reply = {{"Data", {{"ResultCode", 0}, {"Data", std::move(stamps)}}}};
    return reply.dump();
}

std::string TablesReply(const std::filesystem::path& dataDir, std::string_view paramsJson,
                        const std::filesystem::path& overlay, const TableExpand& expand) {
    std::vector<int> ids;
    Json params = Json::parse(paramsJson, nullptr, false);
    if (params.is_object()) {
        // "TableLst" goes before "TableId": when both are present the single id is ignored, even
        // if the list yields nothing.
        if (auto it = params.find("TableLst"); it != params.end()) {
            if (it->is_string()) {
                std::string_view list = it->get_ref<const std::string&>();
                size_t start = 0;
                // "1, 2,x,3" is cut at its commas and gives 1, 2 and 3. The <= lets an empty list
                // through once as an empty piece, which AddTableId drops.
                while (start <= list.size()) {
                    size_t comma = list.find(',', start);
                    if (comma == std::string_view::npos) comma = list.size();
                    AddTableId(list.substr(start, comma - start), ids);
                    start = comma + 1;
                }
            } else if (it->is_array()) {
                for (const auto& v : *it)
                    if (v.is_number_integer()) ids.push_back(v.get<int>());
            }
        } else if (auto id = params.find("TableId"); id != params.end() && id->is_number_integer()) {
            ids.push_back(id->get<int>());
        }
    }
    Json data = Json::object();
    // A repeated id writes the same member again, so it appears once, at its first place. An id
    // without a table file still gets its empty table message.
    for (int id : ids) data[std::to_string(id)] = Json::parse(TableMessage(dataDir, id, nullptr, overlay, expand));
    Json reply = {{"Data", std::move(data)}};
    return reply.dump();
}

}  // namespace testserver
