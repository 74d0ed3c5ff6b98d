/*
 * Keeps a per-user history of diamond-to-gold exchanges in a small binary file. Save encodes the
 * whole list and replaces the file; Load reads it back through Decode, which accepts a file only
 * if its size, version and record count agree. Neither of them drops old entries: that is left to
 * the caller, who passes the result of DayStart to Prune.
 */
#include "shop/shops/ChangeGoldLog.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

namespace goldhistory {

namespace {

// Writes the lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00. Get32 must
// read in the same order.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
uint32_t Get32(std::string_view b, size_t at) {
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: a byte of FF would otherwise widen to
    // FFFFFFFF and overwrite the higher bytes. The caller must have checked that four bytes exist
    // at this offset.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}
uint64_t Get64(std::string_view b, size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

// The layout is one version byte, a 4-byte count, then 20 bytes per record: three 4-byte numbers
// and the 8-byte ticks. kHeaderBytes and kRecordBytes have to match these widths, and a change of
// layout needs a new kVersion so that Decode refuses older files.
std::string Encode(const std::vector<ChangeGoldLog>& records) {
    std::string out;
    out.reserve(kHeaderBytes + kRecordBytes * records.size());
    out.push_back(char(kVersion));
    Put32(out, uint32_t(records.size()));
    for (const ChangeGoldLog& r : records) {
        Put32(out, uint32_t(r.m_nUseDia));
        Put32(out, uint32_t(r.m_nGetGold));
        Put32(out, uint32_t(r.m_nMultipleNum));
        Put64(out, uint64_t(r.m_LogTime.ticks()));
    }
    return out;
}

std::optional<std::vector<ChangeGoldLog>> Decode(std::string_view bytes, std::string* error) {
    if (bytes.size() > kMaxFileBytes) {
        Fail(error, "file of " + std::to_string(bytes.size()) + " bytes, over " + std::to_string(kMaxFileBytes));
        return std::nullopt;
    }
    if (bytes.size() < kHeaderBytes) {
        Fail(error, "truncated header (" + std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }
    if (uint8_t(bytes[0]) != kVersion) {
        Fail(error, "unknown version " + std::to_string(int(uint8_t(bytes[0]))));
        return std::nullopt;
    }
    // Held in 64 bits so that the multiplication below cannot wrap, even for the largest 32-bit
    // count. The exact comparison rejects both cut-off files and trailing bytes, and it is what
    // keeps the reserve and the reads in the loop within the data.
    const uint64_t count = Get32(bytes, 1);
    if (kHeaderBytes + count * kRecordBytes != bytes.size()) {
        Fail(error, "count " + std::to_string(count) + " disagrees with " + std::to_string(bytes.size()) + " bytes");
        return std::nullopt;
    }
    std::vector<ChangeGoldLog> records;
    records.reserve(size_t(count));
    for (size_t i = 0, at = kHeaderBytes; i < count; ++i, at += kRecordBytes)
        records.emplace_back(int32_t(Get32(bytes, at)), int32_t(Get32(bytes, at + 4)), int32_t(Get32(bytes, at + 8)),
                             eng::DateTime(int64_t(Get64(bytes, at + 12))));
    return records;
}

std::string Folder(const std::string& resourceFolder) { return resourceFolder + "/GoldChangeHis"; }

std::string FilePath(const std::string& resourceFolder, int64_t userId) {
    return Folder(resourceFolder) + "/" + std::to_string(userId) + "His.dat";
}

// Gives the latest daily reset at or before now. With baseHour 5, 03:00 on the 10th gives 05:00 on
// the 9th, while exactly 05:00 on the 10th gives that same moment.
eng::DateTime DayStart(eng::DateTime now, int32_t baseHour) {
    eng::DateTime start = now.date() + eng::TimeSpan(0, baseHour, 0, 0);
    if (start > now) start = start + eng::TimeSpan(-1, 0, 0, 0);
    return start;
}

void Prune(std::vector<ChangeGoldLog>& records, eng::DateTime dayStart) {
    // Runs from the back so that an erase shifts only entries already looked at. An entry stamped
    // exactly at dayStart stays, and the order of the rest is unchanged.
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].m_LogTime < dayStart) records.erase(records.begin() + std::ptrdiff_t(i));
}

std::vector<ChangeGoldLog> Load(const std::string& resourceFolder, int64_t userId) {
    platform::CreateUserOnlyFolder(Folder(resourceFolder));
    const std::string path = FilePath(resourceFolder, userId);
    std::error_code ec;
    // No file yet is a normal case and gives an empty history without a log line; the failures
    // below also give an empty one but are logged.
    if (!std::filesystem::exists(path, ec)) return {};
    // The size is checked before the file is read, so a huge file is never held whole.
    const auto size = std::filesystem::file_size(path, ec);
    // If the size query itself fails, the read goes ahead, and Decode applies the same limit to
    // the bytes.
    if (!ec && size > kMaxFileBytes) {
        platform::Log::Error("load_His Error: file of " + std::to_string(size) + " bytes, over " + std::to_string(kMaxFileBytes));
        return {};
    }
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        platform::Log::Error("load_His Error: cannot read the file");
        return {};
    }
    std::string error;
    std::optional<std::vector<ChangeGoldLog>> records = Decode(*bytes, &error);
    if (!records) {
        platform::Log::Error("load_His Error: " + error);
        return {};
    }
    // Without the move, returning the optional's content would copy the vector.
    return std::move(*records);
}

bool Save(const std::string& resourceFolder, int64_t userId, const std::vector<ChangeGoldLog>& records) {
    platform::CreateUserOnlyFolder(Folder(resourceFolder));
    if (!platform::WriteWholeFileAtomic(FilePath(resourceFolder, userId), Encode(records))) {
        platform::Log::Error("save_His Error: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace goldhistory
