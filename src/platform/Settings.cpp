#include "platform/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

std::mutex g_instanceMutex;
std::atomic<void (*)(size_t)> g_queuedCommitHook{nullptr};
std::unique_ptr<Settings> g_instance;
}  // namespace

// A write handed to the writer thread; never changed once queued.
struct QueuedWrite {
    enum class Kind { String, Int, Delete };
    std::string key;
    Kind kind = Kind::String;
    int number = 0;
    std::string_view text;  // in `copy`, or kept alive by `keep`
    std::string copy;
    std::shared_ptr<const void> keep;
};

struct Settings::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* has = nullptr;  // answered from the key's index: a large value is never read
    sqlite3_stmt* locate = nullptr;  // a value's kind and row, for reading it in pieces
    mutable std::mutex mutex;
    // Where a large text is read in pieces (under `mutex`): small enough to stay in the cache.
    mutable std::array<char, 64 * 1024> piece;

    bool exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Error(std::string("Settings: ") + (err ? err : "sqlite error"));
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    // Each connection folds the log back into the file once a commit leaves it past the bound, and
    // cuts the file back to the bound afterwards. By pages, as SQLite counts it (a store made with
    // large pages keeps them, and a thousand of them, the default, would be 64 MB).
    static void boundLog(sqlite3* connection) {
        int pageSize = 4096;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            pageSize = std::max(512, sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_wal_autocheckpoint(connection, std::max(1, int(Settings::kLogCheckpointBytes / size_t(pageSize))));
        const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(Settings::kLogCheckpointBytes);
        sqlite3_exec(connection, limit.c_str(), nullptr, nullptr, nullptr);
    }

    void fail(const char* what) const {
        Log::Error(std::string("Settings ") + what + ": " + (db ? sqlite3_errmsg(db) : "not open"));
    }

    // Runs the lookup; the caller reads the row while holding the lock.
    bool find(std::string_view key) const {
        if (!get) return false;
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read");
        return rc == SQLITE_ROW;
    }

    void store(std::string_view key, int kind, const int* i, std::string_view s) {
        if (!put) return;
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, kind);
        if (i) {
            sqlite3_bind_int(put, 3, *i);
            sqlite3_bind_null(put, 4);
        } else {
            sqlite3_bind_null(put, 3);
            // Not copied: the text outlives the step (a cached table is megabytes).
            sqlite3_bind_text(put, 4, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(put) != SQLITE_DONE) fail("write");
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
    }

    // ---- queued writes: the writer thread's own connection, and what waits for it ----
    sqlite3* writerDb = nullptr;
    sqlite3_stmt* writerPut = nullptr;
    sqlite3_stmt* writerDel = nullptr;
    std::thread writer;
    std::mutex queueMutex;
    std::condition_variable queued, drained;
    std::deque<std::shared_ptr<const QueuedWrite>> waiting;
    bool writing = false;  // a batch taken off `waiting` is being committed
    // Each key's newest write not yet committed (waiting or being written): what reads answer.
    std::map<std::string, std::shared_ptr<const QueuedWrite>, std::less<>> newest;
    bool stopping = false;
    bool writerFailed = false;
    size_t committedQueued = 0;  // writer thread only

    std::shared_ptr<const QueuedWrite> pending(std::string_view key) {
        std::lock_guard lock(queueMutex);
        auto it = newest.find(key);
        return it == newest.end() ? nullptr : it->second;
    }

    void flush() {
        std::unique_lock lock(queueMutex);
        if (waiting.empty() && !writing) return;
        ++flushers;
        queued.notify_all();
        drained.wait(lock, [this] { return waiting.empty() && !writing; });
        --flushers;
    }

    // Opened on the first queued write; false when the store cannot take a second connection (the
    // write is then made at once on the main one).
    bool startWriter() {
        if (writer.joinable()) return true;
        if (writerFailed || !db) return false;
        if (sqlite3_open(file.c_str(), &writerDb) != SQLITE_OK) {
            Log::Error(std::string("Settings writer open: ") + sqlite3_errmsg(writerDb));
            sqlite3_close(writerDb);
            writerDb = nullptr;
            writerFailed = true;
            return false;
        }
        sqlite3_busy_timeout(writerDb, 5000);
        char* err = nullptr;
        sqlite3_exec(writerDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &err);
        sqlite3_free(err);
        boundLog(writerDb);
        sqlite3_prepare_v2(writerDb,
                           "INSERT INTO settings(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
                           "sval = excluded.sval",
                           -1, &writerPut, nullptr);
        sqlite3_prepare_v2(writerDb, "DELETE FROM settings WHERE key = ?1", -1, &writerDel, nullptr);
        if (!writerPut || !writerDel) {
            Log::Error(std::string("Settings writer prepare: ") + sqlite3_errmsg(writerDb));
            closeWriterDb();
            writerFailed = true;
            return false;
        }
        writer = std::thread([this] { runWriter(); });
        return true;
    }

    void closeWriterDb() {
        sqlite3_finalize(writerPut);
        sqlite3_finalize(writerDel);
        writerPut = writerDel = nullptr;
        if (writerDb) sqlite3_close(writerDb);
        writerDb = nullptr;
    }

    void commit(const QueuedWrite& w) {
        sqlite3_stmt* st = w.kind == QueuedWrite::Kind::Delete ? writerDel : writerPut;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
        if (w.kind == QueuedWrite::Kind::Int) {
            sqlite3_bind_int(st, 2, kKindInt);
            sqlite3_bind_int(st, 3, w.number);
            sqlite3_bind_null(st, 4);
        } else if (w.kind == QueuedWrite::Kind::String) {
            sqlite3_bind_int(st, 2, kKindString);
            sqlite3_bind_null(st, 3);
            sqlite3_bind_text(st, 4, w.text.data(), static_cast<int>(w.text.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            Log::Error(std::string("Settings queued write: ") + sqlite3_errmsg(writerDb));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }

    // The writes waiting when the writer takes the next ones are committed in one transaction, up
    // to this much text (at least one write): every page a commit touches goes whole into the log,
    // so a commit for each small cached table wrote the same pages into the log again and again.
    static constexpr size_t kBatchBytes = size_t{1} << 20;
    static constexpr std::chrono::milliseconds kGather{50};
    int flushers = 0;  // threads waiting in flush (under queueMutex)

    size_t queuedBytes() const {
        size_t bytes = 0;
        for (const auto& w : waiting) bytes += w->text.size();
        return bytes;
    }

    void commitBatch(const std::vector<std::shared_ptr<const QueuedWrite>>& batch) {
        if (batch.size() == 1) {
            commit(*batch.front());
            return;
        }
        char* err = nullptr;
        if (sqlite3_exec(writerDb, "BEGIN IMMEDIATE", nullptr, nullptr, &err) != SQLITE_OK) {
            // Without the transaction each write still commits on its own.
            Log::Error(std::string("Settings queued writes: ") + (err ? err : "sqlite error"));
            sqlite3_free(err);
            for (const auto& w : batch) commit(*w);
            return;
        }
        for (const auto& w : batch) commit(*w);
        if (sqlite3_exec(writerDb, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Error(std::string("Settings queued writes: ") + (err ? err : "sqlite error"));
            sqlite3_free(err);
            sqlite3_exec(writerDb, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    void runWriter() {
        std::vector<std::shared_ptr<const QueuedWrite>> batch;
        std::unique_lock lock(queueMutex);
        for (;;) {
            queued.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (waiting.empty()) return;  // stopping, and everything written
            // What is queued in one go (the tables of a load, a reply after another) comes within
            // a few frames: it is gathered into one transaction unless someone waits for it.
            const auto until = std::chrono::steady_clock::now() + kGather;
            while (!stopping && flushers == 0 && queuedBytes() < kBatchBytes &&
                   queued.wait_until(lock, until) == std::cv_status::no_timeout) {
            }
            size_t bytes = 0;
            while (!waiting.empty() && (batch.empty() || bytes + waiting.front()->text.size() <= kBatchBytes)) {
                bytes += waiting.front()->text.size();
                batch.push_back(std::move(waiting.front()));
                waiting.pop_front();
            }
            writing = true;
            lock.unlock();
            commitBatch(batch);
            if (auto* hook = g_queuedCommitHook.load())
                for (size_t i = 0; i < batch.size(); ++i) hook(++committedQueued);
            else
                committedQueued += batch.size();
            lock.lock();
            for (const auto& w : batch)
                if (auto it = newest.find(w->key); it != newest.end() && it->second == w) newest.erase(it);
            batch.clear();
            writing = false;
            if (waiting.empty()) drained.notify_all();
        }
    }

    void enqueue(std::shared_ptr<QueuedWrite> w) {
        if (!startWriter()) {
            // No writer: made now, on the main connection.
            std::lock_guard lock(mutex);
            if (w->kind == QueuedWrite::Kind::Delete) {
                if (!del) return;
                sqlite3_reset(del);
                sqlite3_bind_text(del, 1, w->key.data(), static_cast<int>(w->key.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(del) != SQLITE_DONE) fail("delete");
                sqlite3_reset(del);
            } else if (w->kind == QueuedWrite::Kind::Int) {
                store(w->key, kKindInt, &w->number, {});
            } else {
                store(w->key, kKindString, nullptr, w->text);
            }
            return;
        }
        std::lock_guard lock(queueMutex);
        newest[w->key] = w;
        waiting.push_back(std::move(w));
        queued.notify_one();
    }

    void stopWriter() {
        if (!writer.joinable()) return;
        {
            std::lock_guard lock(queueMutex);
            stopping = true;
        }
        queued.notify_one();
        writer.join();
        closeWriterDb();
    }
};

Settings::Settings(const std::filesystem::path& file) : m_impl(std::make_unique<Impl>()) {
    m_impl->file = file;
    // The store holds the sign-in: a file (and folder) made here is the user's alone. SQLite gives
    // its journal files the mode of the store.
    if (file.has_parent_path()) CreateUserOnlyFolder(file.parent_path());
    CreateUserOnlyFile(file);
    if (sqlite3_open(file.c_str(), &m_impl->db) != SQLITE_OK) {
        m_impl->fail("open");
        sqlite3_close(m_impl->db);
        m_impl->db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_impl->db, 5000);
    // WAL with NORMAL sync: a committed set survives a killed process; only a power cut can
    // drop the last commits, which the phone's store does not promise either. A store made just
    // now holds nothing yet: its switch to WAL and its table are written without the syncs (of
    // the default journal, of the new log's header), which on a slow disk are most of a first
    // start's wait.
    std::error_code ec;
    const bool made = std::filesystem::file_size(file, ec) == 0 && !ec;
    if (made) m_impl->exec("PRAGMA synchronous=OFF");
    m_impl->exec("PRAGMA journal_mode=WAL");
    if (!made) m_impl->exec("PRAGMA synchronous=NORMAL");
    m_impl->boundLog(m_impl->db);
    m_impl->exec(
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)");
    if (made) m_impl->exec("PRAGMA synchronous=NORMAL");
    sqlite3_prepare_v2(m_impl->db, "SELECT kind, ival, sval FROM settings WHERE key = ?1", -1, &m_impl->get,
                       nullptr);
    sqlite3_prepare_v2(m_impl->db,
                       "INSERT INTO settings(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
                       "sval = excluded.sval",
                       -1, &m_impl->put, nullptr);
    sqlite3_prepare_v2(m_impl->db, "DELETE FROM settings WHERE key = ?1", -1, &m_impl->del, nullptr);
    sqlite3_prepare_v2(m_impl->db, "SELECT 1 FROM settings WHERE key = ?1", -1, &m_impl->has, nullptr);
    sqlite3_prepare_v2(m_impl->db, "SELECT kind, rowid FROM settings WHERE key = ?1", -1, &m_impl->locate, nullptr);
    if (!m_impl->get || !m_impl->put || !m_impl->del || !m_impl->has) m_impl->fail("prepare");
}

Settings::~Settings() {
    // Every queued write is committed before the store closes.
    m_impl->stopWriter();
    sqlite3_finalize(m_impl->get);
    sqlite3_finalize(m_impl->put);
    sqlite3_finalize(m_impl->del);
    sqlite3_finalize(m_impl->has);
    sqlite3_finalize(m_impl->locate);
    if (m_impl->db) sqlite3_close(m_impl->db);
}

bool Settings::ok() const { return m_impl->get && m_impl->put && m_impl->del && m_impl->has; }
const std::filesystem::path& Settings::file() const { return m_impl->file; }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    if (const auto w = m_impl->pending(key)) return w->kind == QueuedWrite::Kind::Int ? w->number : defaultValue;
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->find(key)) return defaultValue;
    int v = sqlite3_column_int(m_impl->get, 0) == kKindInt ? sqlite3_column_int(m_impl->get, 1) : defaultValue;
    sqlite3_reset(m_impl->get);
    return v;
}

void Settings::SetInt(std::string_view key, int value) {
    if (m_impl->pending(key)) m_impl->flush();
    std::lock_guard lock(m_impl->mutex);
    m_impl->store(key, kKindInt, &value, {});
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetString(key, defaultValue, 0);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue, size_t spare) const {
    return GetString(key, defaultValue, spare, {});
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue, size_t spare,
                                const std::function<void(std::string_view)>& seen) const {
    if (const auto w = m_impl->pending(key)) {
        if (w->kind != QueuedWrite::Kind::String) return std::string(defaultValue);
        std::string v;
        v.reserve(w->text.size() + spare);
        v.assign(w->text);
        if (seen) seen(v);
        return v;
    }
    std::lock_guard lock(m_impl->mutex);
    // Read with room to spare, a text is read straight into the string: a column read would
    // first copy it whole into SQLite's own buffer (a cached table is megabytes).
    if (spare > 0 && m_impl->locate) {
        sqlite3_stmt* locate = m_impl->locate;
        sqlite3_reset(locate);
        sqlite3_bind_text(locate, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(locate);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) m_impl->fail("read");
            sqlite3_reset(locate);
            return std::string(defaultValue);
        }
        const int kind = sqlite3_column_int(locate, 0);
        const sqlite3_int64 row = sqlite3_column_int64(locate, 1);
        sqlite3_reset(locate);
        if (kind != kKindString) return std::string(defaultValue);
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(m_impl->db, "main", "settings", "sval", row, 0, &blob) == SQLITE_OK) {
            const int size = sqlite3_blob_bytes(blob);
            std::string v;
            v.reserve(static_cast<size_t>(size) + spare);
            // Read a piece at a time through a buffer of the store's and appended: a string sized
            // first would be zero-filled whole (megabytes) only to be written over.
            bool read = true;
            for (int at = 0; read && at < size;) {
                const int piece = std::min(size - at, static_cast<int>(m_impl->piece.size()));
                read = sqlite3_blob_read(blob, m_impl->piece.data(), piece, at) == SQLITE_OK;
                if (!read) break;
                v.append(m_impl->piece.data(), static_cast<size_t>(piece));
                if (seen) seen(std::string_view(m_impl->piece.data(), static_cast<size_t>(piece)));
                at += piece;
            }
            sqlite3_blob_close(blob);
            if (read) return v;
        } else {
            sqlite3_blob_close(blob);
        }
        // A value that cannot be read in pieces (no text at all) is read as a column.
    }
    if (!m_impl->find(key)) return std::string(defaultValue);
    std::string v(defaultValue);
    if (sqlite3_column_int(m_impl->get, 0) == kKindString) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_impl->get, 2));
        int len = sqlite3_column_bytes(m_impl->get, 2);
        const size_t size = text ? static_cast<size_t>(len) : 0;
        if (spare > 0) v.reserve(size + spare);
        v.assign(text ? text : "", size);
        if (seen) seen(v);
    }
    sqlite3_reset(m_impl->get);
    return v;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (m_impl->pending(key)) m_impl->flush();
    std::lock_guard lock(m_impl->mutex);
    m_impl->store(key, kKindString, nullptr, value);
}

bool Settings::HasKey(std::string_view key) const {
    if (const auto w = m_impl->pending(key)) return w->kind != QueuedWrite::Kind::Delete;
    std::lock_guard lock(m_impl->mutex);
    sqlite3_stmt* has = m_impl->has;
    if (!has) return false;
    sqlite3_reset(has);
    sqlite3_bind_text(has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_impl->fail("read");
    sqlite3_reset(has);
    return rc == SQLITE_ROW;
}

void Settings::DeleteKey(std::string_view key) {
    if (m_impl->pending(key)) m_impl->flush();
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->del) return;
    sqlite3_reset(m_impl->del);
    sqlite3_bind_text(m_impl->del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_impl->del) != SQLITE_DONE) m_impl->fail("delete");
    sqlite3_reset(m_impl->del);
}

void Settings::DeleteAll() {
    m_impl->flush();
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->db) m_impl->exec("DELETE FROM settings");
}

void Settings::SetStringQueued(std::string_view key, std::string_view value, std::shared_ptr<const void> keep) {
    auto w = std::make_shared<QueuedWrite>();
    w->key = key;
    w->kind = QueuedWrite::Kind::String;
    if (keep) {
        w->text = value;
        w->keep = std::move(keep);
    } else {
        w->copy = value;
        w->text = w->copy;
    }
    m_impl->enqueue(std::move(w));
}

void Settings::SetIntQueued(std::string_view key, int value) {
    auto w = std::make_shared<QueuedWrite>();
    w->key = key;
    w->kind = QueuedWrite::Kind::Int;
    w->number = value;
    m_impl->enqueue(std::move(w));
}

void Settings::DeleteKeyQueued(std::string_view key) {
    auto w = std::make_shared<QueuedWrite>();
    w->key = key;
    w->kind = QueuedWrite::Kind::Delete;
    m_impl->enqueue(std::move(w));
}

void Settings::SetQueuedCommitHook(void (*hook)(size_t committed)) { g_queuedCommitHook.store(hook); }

void Settings::Flush() { m_impl->flush(); }

Settings& Settings::instance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_unique<Settings>(DataFolder::Root() / "settings.db");
    return *g_instance;
}

void Settings::Open(const std::filesystem::path& file) {
    std::lock_guard lock(g_instanceMutex);
    g_instance.reset();
    g_instance = std::make_unique<Settings>(file);
}

void Settings::Close() {
    std::lock_guard lock(g_instanceMutex);
    g_instance.reset();
}

}  // namespace platform
