#pragma once
// The fixture side of the local server: reply files, the server list and the reference tables,
// read from the data folder on every request so fixtures can change while the server runs.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// Fills "${SELF}" (the server's own web address), "${HOST}", "${PORT}", "${SOCKET_PORT}" (the socket
// endpoint's port), "${NOW}" (the server's local time, "yyyy-MM-dd HH:mm:ss") and "${NOW-N}" (N
// seconds earlier) in a reply text.
std::string ExpandPlaceholders(std::string_view text, std::string_view selfUrl, int port, int socketPort = 0);

// <data>/server/<name>.json, when it exists; `name` must be a plain name (letters, digits, '_',
// '-').
std::optional<std::string> LoadReplyFile(const std::filesystem::path& dataDir, std::string_view name);
// The same from a folder of reply files itself (<folder>/<name>.json).
std::optional<std::string> LoadReplyFileIn(const std::filesystem::path& folder, std::string_view name);

// A request whose reply file is chosen by members of its payload.
struct KeyedReply {
    std::string request;                  // the request's wire name
    std::array<std::string, 2> members;   // the second empty for a key of one member
};

// Answered from "<request>_<v1>[_<v2>].json" when every member of the row is an integer in the
// payload and that file exists; otherwise as any other request (its plain file). The rows are the
// keys files of the data folder, read on every request: <data>/server/keys.txt (the screens no
// mode owns) and the keys.txt of each mode folder (<data>/server/<mode>/), one row a line:
// "<request> <member> [<member>]"; "#" starts a comment. A row of a later file replaces an
// earlier row of the same request.
std::vector<KeyedReply> LoadKeyedReplies(const std::filesystem::path& dataDir);
// The mode folders of a data folder: the folders below <data>/server/ holding a keys.txt, by name.
// Each answers after <data>/server/ itself, with its own replies.
std::vector<std::filesystem::path> ModeFolders(const std::filesystem::path& dataDir);

// The keyed reply name ("StgStart_69") of `request` for the payload `paramsJson` (the "Params"
// text) by the rows `table`; none when the request has no row or a member is missing or no
// integer (text, fraction).
std::optional<std::string> KeyedReplyName(std::span<const KeyedReply> table, std::string_view request,
                                          std::string_view paramsJson);

// The server-list answer: <data>/server/ServerList.json when present, else one open server
// whose web address is `selfUrl` and whose socket address is 127.0.0.1:`socketPort`.
std::string ServerListReply(const std::filesystem::path& dataDir, std::string_view selfUrl, int port, int socketPort = 0);

// The table message of one table: <data>/tables/table_NN.json (or table_N.json) holding either a
// table message {"TableId", "Value"} or a bare array of rows. A missing or unreadable file gives
// an empty table {"TableId": id, "Value": []}; `found` tells which. Each of these table functions
// takes an overlay folder too: a table file in <overlay>/tables/ replaces the data folder's whole,
// and the server's placeholder expansion (ExpandPlaceholders with its own address), applied to the
// file's text before it is read or stamped.
using TableExpand = std::function<std::string(std::string_view)>;
std::string TableMessage(const std::filesystem::path& dataDir, int tableId, bool* found = nullptr,
                         const std::filesystem::path& overlay = {}, const TableExpand& expand = {});

// Version stamp of a table file (a hash of its expanded text, so an edited fixture or a server on
// another port gets a new stamp); empty when the table has no file.
std::string TableStamp(const std::filesystem::path& dataDir, int tableId, const std::filesystem::path& overlay = {},
                       const TableExpand& expand = {});

// Reply of request 204: {"Data": {"ResultCode": 0, "Data": {"<id>": "<stamp>", ...}}} for every
// table file present, ids 1 to 65.
std::string TableStampsReply(const std::filesystem::path& dataDir, const std::filesystem::path& overlay = {},
                             const TableExpand& expand = {});

// Reply of request 203 for its "Params" JSON: "TableLst" ("1,2,3") or "TableId"; one member per
// asked id, in asked order, each a table message. The data object holds nothing else: every
// member of it is read as a table.
std::string TablesReply(const std::filesystem::path& dataDir, std::string_view paramsJson,
                        const std::filesystem::path& overlay = {}, const TableExpand& expand = {});

inline constexpr int kMaxTableId = 65;

}  // namespace testserver
