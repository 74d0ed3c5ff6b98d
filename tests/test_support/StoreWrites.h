#pragma once
// What the settings store writes to its files, seen from below SQLite: a file layer put in front of
// the default one that counts the bytes written to each store file (the main file, its
// write-ahead log, a rollback journal) and how large the log ever grew, and can call a function
// of the test's on each write to the main file (a kill in the middle of a checkpoint). Installed
// once for the process, before the store opens; every connection opened after uses it.
// The program links SQLite itself (SQLite::SQLite3) so that it registers with the library's copy.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace storewrites {

struct Totals {
    std::atomic<uint64_t> mainFile{0};  // in WAL mode: only what checkpoints copy back
    std::atomic<uint64_t> log{0};       // the write-ahead log
    std::atomic<uint64_t> other{0};     // rollback journals, temporary files
    std::atomic<uint64_t> logPeak{0};   // the largest size the log reached (its last byte written)
    uint64_t all() const { return mainFile + log + other; }
    void reset() {
        mainFile = log = other = logPeak = 0;
    }
};

inline Totals& totals() {
    static Totals t;
    return t;
}

// Called before each write to a store's main file, with the write's offset and size.
inline std::atomic<void (*)(int64_t offset, int amount)>& onMainFileWrite() {
    static std::atomic<void (*)(int64_t, int)> hook{nullptr};
    return hook;
}

namespace detail {

enum class Kind { MainFile, Log, Other };

struct File {
    sqlite3_file base;
    Kind kind;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

inline sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
}

inline sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

inline int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return R(f)->pMethods->xRead(R(f), p, n, at); }
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    File* file = reinterpret_cast<File*>(f);
    Totals& t = totals();
    switch (file->kind) {
        case Kind::MainFile:
            if (auto* hook = onMainFileWrite().load()) hook(at, n);
            t.mainFile += uint64_t(n);
            break;
        case Kind::Log: {
            t.log += uint64_t(n);
            const uint64_t end = uint64_t(at) + uint64_t(n);
            for (uint64_t peak = t.logPeak.load(); end > peak && !t.logPeak.compare_exchange_weak(peak, end);) {}
            break;
        }
        case Kind::Other: t.other += uint64_t(n); break;
    }
    return R(f)->pMethods->xWrite(R(f), p, n, at);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
inline int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
inline int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
inline int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
inline int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
inline int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
inline int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
inline void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return R(f)->pMethods->xFetch(R(f), at, n, out); }
inline int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return R(f)->pMethods->xUnfetch(R(f), at, p); }

// The methods of a wrapped file, of the version the real file's are (a file without shared memory
// or memory mapping must not claim them).
inline const sqlite3_io_methods* Methods(int version) {
    static sqlite3_io_methods byVersion[4];
    static std::atomic<bool> made{false};
    if (!made.exchange(true)) {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = byVersion[v];
            m = {v, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
                 SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
            if (v >= 2) {
                m.xShmMap = ShmMap;
                m.xShmLock = ShmLock;
                m.xShmBarrier = ShmBarrier;
                m.xShmUnmap = ShmUnmap;
            }
            if (v >= 3) {
                m.xFetch = Fetch;
                m.xUnfetch = Unfetch;
            }
        }
    }
    return &byVersion[std::clamp(version, 1, 3)];
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::MainFile : (flags & SQLITE_OPEN_WAL) ? Kind::Log : Kind::Other;
    const int rc = Real()->xOpen(Real(), name, file->real(), flags, outFlags);
    // A file the real layer did not open has no methods, and SQLite then calls none of ours.
    file->base.pMethods = rc == SQLITE_OK && file->real()->pMethods ? Methods(file->real()->pMethods->iVersion) : nullptr;
    return rc;
}

// The layer's own calls, handed to the real layer with the real layer as theirs.
inline int Delete(sqlite3_vfs*, const char* name, int syncDir) { return Real()->xDelete(Real(), name, syncDir); }
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Real()->xAccess(Real(), name, flags, out); }
inline int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return Real()->xFullPathname(Real(), name, n, out);
}
inline int Randomness(sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); }
inline int Sleep(sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); }
inline int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
inline int GetLastError(sqlite3_vfs*, int n, char* out) { return Real()->xGetLastError(Real(), n, out); }
inline int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

}  // namespace detail

// Puts the counting layer in front of the default one (once; later calls do nothing).
inline void Install() {
    static sqlite3_vfs vfs;
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    sqlite3_initialize();
    detail::Real() = sqlite3_vfs_find(nullptr);
    sqlite3_vfs* real = detail::Real();
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(detail::File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "storewrites";
    vfs.xOpen = detail::Open;
    vfs.xDelete = detail::Delete;
    vfs.xAccess = detail::Access;
    vfs.xFullPathname = detail::FullPathname;
    vfs.xDlOpen = real->xDlOpen;
    vfs.xDlError = real->xDlError;
    vfs.xDlSym = real->xDlSym;
    vfs.xDlClose = real->xDlClose;
    vfs.xRandomness = detail::Randomness;
    vfs.xSleep = detail::Sleep;
    vfs.xCurrentTime = detail::CurrentTime;
    vfs.xGetLastError = detail::GetLastError;
    vfs.xCurrentTimeInt64 = detail::CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace storewrites
