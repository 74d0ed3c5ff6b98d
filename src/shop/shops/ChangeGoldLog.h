#pragma once
// The gold exchange history kept on the device: one file per user under the resource folder's
// "/GoldChangeHis", the whole record list newest first, written whole after every gold exchange
// and pruned to the current exchange day when it is read.
//
// The file: a version byte, the record count (32-bit little-endian), then fixed records of three
// 32-bit values (diamonds spent, base gold, multiplier) and the 64-bit ticks of the record's time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

class ChangeGoldLog {
public:
    ChangeGoldLog() = default;
    ChangeGoldLog(int32_t useDia, int32_t getGold, int32_t multipleNum, eng::DateTime logTime)
        : m_nUseDia(useDia), m_nGetGold(getGold), m_nMultipleNum(multipleNum), m_LogTime(logTime) {}

    int32_t useDia() const { return m_nUseDia; }
    int32_t getGold() const { return m_nGetGold; }
    int32_t multiNum() const { return m_nMultipleNum; }
    eng::DateTime logTime() const { return m_LogTime; }
    bool operator==(const ChangeGoldLog&) const = default;

    int32_t m_nUseDia = 0;
    int32_t m_nGetGold = 0;
    int32_t m_nMultipleNum = 1;
    eng::DateTime m_LogTime{};
};

namespace goldhistory {

constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderBytes = 1 + 4;
constexpr size_t kRecordBytes = 4 * 3 + 8;
// A file larger than this is refused whole.
constexpr size_t kMaxFileBytes = 1024 * 1024;

std::string Encode(const std::vector<ChangeGoldLog>& records);
// The records of a file's bytes, or none with the reason in `error`: an unknown version, a
// truncated file, a count that disagrees with the size, or more than kMaxFileBytes.
std::optional<std::vector<ChangeGoldLog>> Decode(std::string_view bytes, std::string* error = nullptr);

// The folder below a resource folder, and a user's file in it.
std::string Folder(const std::string& resourceFolder);
std::string FilePath(const std::string& resourceFolder, int64_t userId);

// The start of the exchange day `now` lies in: `now`'s date at `baseHour`, 24 hours earlier when
// that is later than `now`.
eng::DateTime DayStart(eng::DateTime now, int32_t baseHour);
// Drops the records earlier than `dayStart`, walking from the end to the front.
void Prune(std::vector<ChangeGoldLog>& records, eng::DateTime dayStart);

// Reads a user's file (the folder is made when missing); no file gives an empty list. An
// unreadable file logs "load_His Error:" with the reason and gives an empty list.
std::vector<ChangeGoldLog> Load(const std::string& resourceFolder, int64_t userId);
// Writes the whole list anew; false (with "save_His Error:" logged) when it cannot be written.
bool Save(const std::string& resourceFolder, int64_t userId, const std::vector<ChangeGoldLog>& records);

}  // namespace goldhistory
