#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The device's key-value settings store: integers and strings, kept in one SQLite file.
// Every set is its own committed transaction, so a value is durable once the call returns and a
// killed process loses nothing it was told was saved.
//
// Queued sets (SetStringQueued, SetIntQueued, DeleteKeyQueued) return at once and are committed
// by the store's writer thread, in the order queued, gathered for a moment (50 ms, cut short by
// Flush or Close) into one transaction of up to about a megabyte of text: for large values (the
// cached tables) whose writing nobody need wait for. Reads see a queued value at
// once. A plain set or delete of a key with a queued write, and DeleteAll, first wait for the
// queue, so a key's writes commit in the order they were made. Closing the store (or Flush)
// waits until every queued write is committed; a process killed before that loses a suffix of
// the queue, never a write from its middle.
class Settings {
public:
    // The write-ahead log is folded back into the file (checkpointed) as a commit takes it past
    // this size, and its file cut back to it: it stays within the bound plus one commit.
    static constexpr size_t kLogCheckpointBytes = size_t{4} << 20;

    // The store of the running client: "settings.db" in the data folder, opened on first use.
    static Settings& instance();
    // Re-points the shared store at another file (tests, or a data folder chosen at start-up).
    static void Open(const std::filesystem::path& file);
    static void Close();

    explicit Settings(const std::filesystem::path& file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool ok() const;
    const std::filesystem::path& file() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The same, the text made with `spare` bytes of capacity beyond it (a reader that needs room
    // after the text reads it in place).
    std::string GetString(std::string_view key, std::string_view defaultValue, size_t spare) const;
    // The same, each piece of a stored text handed to `seen` in order as it is read, while it is
    // still in the processor's cache (nothing for a default returned).
    std::string GetString(std::string_view key, std::string_view defaultValue, size_t spare,
                          const std::function<void(std::string_view)>& seen) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Kept for callers that save explicitly; every set is already committed.
    void Save() {}

    // Queued writes. `keep` holds `value`'s bytes alive until written; without it they are copied.
    void SetStringQueued(std::string_view key, std::string_view value, std::shared_ptr<const void> keep = {});
    void SetIntQueued(std::string_view key, int value);
    void DeleteKeyQueued(std::string_view key);
    // Waits until every queued write is committed.
    void Flush();
    // Called on the writer thread for each queued write once the transaction holding it has
    // committed, with how many this store has committed: a test stops a process at a point of
    // the queue with it.
    static void SetQueuedCommitHook(void (*hook)(size_t committed));

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
