/*
 * A SQLite file layer that hands its work to the system's default layer, except that writes fail
 * with SQLITE_FULL while a flag is set. Name() registers the layer on first use and gives the name
 * to open a database with. Open then places the real layer's handle behind our own, and the
 * per-file functions reach it through Real(). The flag is shared by all files opened this way and
 * can be switched at any time.
 */
#include "engine/storage/DiskVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

#include "engine/core/Globals.h"

namespace engine::disk_vfs {
namespace {

constexpr const char* kName = "pawtrove-disk";

// Set in Register before SQLite is given any of these functions, and not changed afterwards, so
// they read it without a lock.
sqlite3_vfs* g_real = nullptr;  // the system's layer, which does all the work
// SQLite keeps a pointer to this after registration, so it must have static lifetime.
sqlite3_vfs g_vfs{};
Global<std::atomic<bool>> g_full{"engine::DiskVfs"};  // `T disk full`

// Our file handle: SQLite allocates szOsFile bytes, ours first, then the real
// layer's handle right behind it.
struct File {
    // Must stay the first member: SQLite passes a pointer to this base, and Real() casts it back
    // to File.
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Closes the inner file only. The memory of both handles belongs to SQLite, so nothing is freed
// here.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Checked on each write, before the real file is touched, so the flag also acts on files
    // already open. Relaxed order is enough because the flag guards no other data.
    if (g_full->load(std::memory_order_relaxed)) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// This and the other shared memory calls are reachable only through the tables for version 2 and
// up, so the real entries exist.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// One table per version of the real layer's methods, so SQLite never calls
// an entry the real file does not have.
sqlite3_io_methods MethodsFor(int version) {
    // Zeroed first, so entries beyond the given version stay null: a version 2 table has the
    // shared memory calls but no xFetch or xUnfetch.
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = ShmMap;
        m.xShmLock = ShmLock;
        m.xShmBarrier = ShmBarrier;
        m.xShmUnmap = ShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = Fetch;
        m.xUnfetch = Unfetch;
    }
    return m;
}
// Indexed by version. Slot 0 only keeps the index equal to the version; Open returns before it
// could pick it. Open files point into this array, so it must outlive them.
const sqlite3_io_methods kMethods[] = {MethodsFor(1), MethodsFor(1), MethodsFor(2), MethodsFor(3)};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    // SQLite calls xClose after a failed open if this is set, so it stays null until the real file
    // is open and its version known.
    f->base.pMethods = nullptr;
    // Points just past our struct, into the extra room that Register asks for in szOsFile.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    // The real layer gets its own sqlite3_vfs, not ours, since it may look up its private data
    // there. The other forwarders below do the same.
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A real layer may set its methods even when the open fails and then expects a close.
        // SQLite sees our null pMethods and will not do it, so it is done here.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }
    int version = f->real->pMethods ? f->real->pMethods->iVersion : 0;
    if (version < 1) return SQLITE_OK;  // nothing to forward; SQLite will not call us
    // Later versions are cut to the newest table there is: a file reporting 4 is served as version
    // 3.
    if (version > 3) version = 3;
    f->base.pMethods = &kMethods[version];
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    g_real->xDlError(g_real, n, out);
}
// The declarator reads: a function taking the layer, a library handle and a symbol name, which
// returns a pointer to a function.
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    g_real->xDlClose(g_real, handle);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return g_real->xSleep(g_real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError(g_real, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

bool Register() {
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real) return false;
    // Capped at 2 because version 3 adds system call entries that are not forwarded; a real layer
    // of version 3 is offered as 2.
    g_vfs.iVersion = g_real->iVersion >= 2 ? 2 : 1;
    // Room for both handles in one block. With 8-byte pointers File takes 16 bytes, so a real size
    // of 120 gives 136.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kName;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    if (g_vfs.iVersion >= 2) g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the system's layer as the default, so only connections that ask for this one by
    // name go through it.
    return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK;
}

}  // namespace

// Safe to call from several threads, as one of them registers while the rest wait. A failure is
// remembered and not retried. Callers must check for nullptr, which SQLite's open call would take
// as a request for the default layer.
const char* Name() {
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] { registered = Register(); });
    return registered ? kName : nullptr;
}

// Works whether or not the layer is registered yet, and acts from the next write on.
void SetFull(bool full) {
    g_full->store(full, std::memory_order_relaxed);
}
bool Full() {
    return g_full->load(std::memory_order_relaxed);
}

}  // namespace engine::disk_vfs
