/*
 * Puts a SQLite VFS in front of the default one that passes calls on and makes chosen ones fail: a
 * full disk, limited room, one armed fault or a power cut. The callbacks share their state through
 * gDisk, which lives as long as the FaultyDisk object, so databases opened through it must be
 * closed first. Old bytes are kept before a write or truncation, dropped after a successful sync,
 * and put back by cutPower.
 */
#include "tests/unit/support/faulty_disk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <algorithm>
#include <cstddef>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sg::test {

namespace {

// What a file held before the writes since its last sync, so a power cut can put it back.
struct Undo {
  sqlite3_int64 offset;
  std::string bytes;
};
// The file's size when it was first changed since its last sync, and the overwritten pieces,
// oldest first.
struct History {
  sqlite3_int64 syncedSize = 0;
  std::vector<Undo> undo;
};

struct Disk {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  std::map<std::string, History> unsynced;
  int writes = 0, syncs = 0;
  std::optional<FaultyDisk::Op> armedOp;
  int armedAt = 0;
  FaultyDisk::Fault armedFault = FaultyDisk::Fault::Full;
  bool struck = false;
  bool full = false;
  bool cut = false;
  std::optional<long long> freeBytes;  // set: a disk with only this much room left
  int lastErrno = 0;                   // what the last fault says the system said

  // Undoes newest first, because a later entry may hold bytes of an earlier unsynced write. If
  // synced A became B and then C, the entries are A, B; writing B and then A ends at A. The final
  // ftruncate restores the old length, and `cut` makes later changes fail.
  void cutPower() {
    cut = true;
    for (auto& [path, history] : unsynced) {
      int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) continue;
      for (auto it = history.undo.rbegin(); it != history.undo.rend(); ++it)
        (void)!::pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset);
      (void)!::ftruncate(fd, history.syncedSize);
      ::close(fd);
    }
    unsynced.clear();
  }
};
Disk* gDisk = nullptr;

// Rounds the size of the two leading members up to the strictest alignment, so the real VFS's file
// can follow them. With 8 + 32 bytes and an alignment of 16 this gives (40 + 15) / 16 * 16 = 48.
constexpr std::size_t kRealOffset = (sizeof(sqlite3_file) + sizeof(std::string) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);

// Lies at the start of the block SQLite allocates for a file, with the real VFS's own file
// kRealOffset bytes in. `base` must stay first, since SQLite's pointer is cast to this type.
struct File {
  sqlite3_file base;
  std::string path;  // empty: a temporary file, never kept
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + kRealOffset); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

// The armed fault, if this is the operation it waits for: the code to fail with.
std::optional<int> strike(FaultyDisk::Op op, int count, int ioCode) {
  // Strikes once, at an exact count: armed for write 3, it lets writes 1 and 2 pass, fails the
  // third and lets the fourth pass.
  if (!gDisk->armedOp || *gDisk->armedOp != op || count != gDisk->armedAt || gDisk->struck) return std::nullopt;
  gDisk->struck = true;
  switch (gDisk->armedFault) {
    case FaultyDisk::Fault::Full: return SQLITE_FULL;
    case FaultyDisk::Fault::IoError: return ioCode;
    case FaultyDisk::Fault::PowerCut: gDisk->cutPower(); return ioCode;
    case FaultyDisk::Fault::NoSpace: gDisk->lastErrno = ENOSPC; return ioCode;
  }
  return ioCode;
}

constexpr long long kBlock = 4096;
// Rounds up to whole blocks: 1 becomes 4096, 4096 stays, 4097 becomes 8192.
long long blocks(long long bytes) { return (bytes + kBlock - 1) / kBlock * kBlock; }

// Whether a file of `size` bytes may grow to `wanted` on a disk with limited room; takes the room.
bool roomFor(long long size, long long wanted) {
  if (!gDisk->freeBytes || wanted <= size) return true;
  // Only new blocks cost room: growing from 5000 to 8192 bytes is free, from 4096 to 4097 costs
  // 4096. A refused growth takes nothing.
  long long more = blocks(wanted) - blocks(size);
  if (more > *gDisk->freeBytes) return false;
  *gDisk->freeBytes -= more;
  return true;
}
void giveBack(long long size, long long now) {
  if (gDisk->freeBytes && now < size) *gDisk->freeBytes += blocks(size) - blocks(now);
}
long long sizeOnDisk(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// Keeps what the region held at the last sync, before it is overwritten or cut off.
void remember(File* f, sqlite3_int64 offset, sqlite3_int64 length) {
  if (f->path.empty()) return;
  // Only the first change since a sync creates the entry, so syncedSize is not replaced by the
  // size after later writes.
  auto [it, fresh] = gDisk->unsynced.try_emplace(f->path);
  History& h = it->second;
  if (fresh && f->real()->pMethods->xFileSize(f->real(), &h.syncedSize) != SQLITE_OK) h.syncedSize = 0;
  if (offset >= h.syncedSize) return;
  // Bytes past the synced size need no copy, as cutPower cuts them off. With 4096 synced bytes, a
  // write of 200 at 4000 keeps 96.
  sqlite3_int64 kept = std::min(length, h.syncedSize - offset);
  std::string bytes(static_cast<std::size_t>(kept), '\0');
  f->real()->pMethods->xRead(f->real(), bytes.data(), static_cast<int>(kept), offset);
  h.undo.push_back({offset, std::move(bytes)});
}

int xClose(sqlite3_file* f) {
  int rc = real(f)->pMethods->xClose(real(f));
  // The string was built with placement new in memory SQLite owns, so nothing else would destroy
  // it.
  of(f)->path.~basic_string();
  return rc;
}
int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int xWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  if (gDisk->cut) return SQLITE_IOERR_WRITE;
  // The faults are checked before remember(), so a refused write leaves no undo entry. A refused
  // write still counts towards the armed number.
  if (auto rc = strike(FaultyDisk::Op::Write, ++gDisk->writes, SQLITE_IOERR_WRITE)) return *rc;
  if (gDisk->full) return SQLITE_FULL;
  sqlite3_int64 size = 0;
  if (gDisk->freeBytes && real(f)->pMethods->xFileSize(real(f), &size) == SQLITE_OK && !roomFor(size, offset + amount))
    return SQLITE_FULL;
  remember(of(f), offset, amount);
  return real(f)->pMethods->xWrite(real(f), in, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (gDisk->cut) return SQLITE_IOERR_TRUNCATE;
  sqlite3_int64 now = 0;
  if (real(f)->pMethods->xFileSize(real(f), &now) == SQLITE_OK && size < now) remember(of(f), size, now - size);
  if (!roomFor(now, size)) {
    // Growing by truncation has no full-disk code of its own here, so the reason travels through
    // xGetLastError.
    gDisk->lastErrno = ENOSPC;
    return SQLITE_IOERR_TRUNCATE;
  }
  giveBack(now, size);
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (gDisk->cut) return SQLITE_IOERR_FSYNC;
  if (auto rc = strike(FaultyDisk::Op::Sync, ++gDisk->syncs, SQLITE_IOERR_FSYNC)) return *rc;
  int rc = real(f)->pMethods->xSync(real(f), flags);
  // Only a successful sync makes the changes lasting; after a failed one a power cut must still be
  // able to undo them.
  if (rc == SQLITE_OK) gDisk->unsynced.erase(of(f)->path);
  return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // The shared memory grows a region at a time; on a full disk that growth is what fails.
  if (extend && gDisk->freeBytes) {
    const std::string shm = of(f)->path + "-shm";
    // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536.
    if (!roomFor(sizeOnDisk(shm), static_cast<long long>(region + 1) * size)) {
      gDisk->lastErrno = ENOSPC;
      return SQLITE_IOERR_SHMSIZE;
    }
  }
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

// Version 3 promises the shared memory calls that WAL needs and the two fetch calls. They are
// forwarded unchecked, so the default VFS's files must have them as well.
const sqlite3_io_methods kMethods = {3,        xClose,      xRead,   xWrite,    xTruncate,        xSync,
                                     xFileSize, xLock,      xUnlock, xCheckReservedLock, xFileControl, xSectorSize,
                                     xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = of(f);
  // SQLite calls xClose only on a file whose pMethods is set. Leaving it null until success means
  // a failed open must close the real file here, and the string is never destroyed unbuilt.
  file->base.pMethods = nullptr;
  int rc = gDisk->real->xOpen(gDisk->real, name, file->real(), flags, outFlags);
  if (rc != SQLITE_OK) {
    if (file->real()->pMethods) file->real()->pMethods->xClose(file->real());
    return rc;
  }
  new (&file->path) std::string(name ? name : "");
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (gDisk->cut) return SQLITE_IOERR_DELETE;
  // The size must be read before the file is gone. Its undo entry goes too, so a later power cut
  // does not touch a new file of that name.
  giveBack(sizeOnDisk(name), 0);
  gDisk->unsynced.erase(name);
  return gDisk->real->xDelete(gDisk->real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gDisk->real->xAccess(gDisk->real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gDisk->real->xFullPathname(gDisk->real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return gDisk->real->xDlOpen(gDisk->real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gDisk->real->xDlError(gDisk->real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gDisk->real->xDlSym(gDisk->real, handle, symbol); }
void xDlClose(sqlite3_vfs*, void* handle) { gDisk->real->xDlClose(gDisk->real, handle); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gDisk->real->xRandomness(gDisk->real, n, out); }
int xSleep(sqlite3_vfs*, int micro) { return gDisk->real->xSleep(gDisk->real, micro); }
int xCurrentTime(sqlite3_vfs*, double* out) { return gDisk->real->xCurrentTime(gDisk->real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  // exchange clears the stored error, so it is reported once and later calls ask the real VFS
  // again.
  if (int said = std::exchange(gDisk->lastErrno, 0)) return said;
  return gDisk->real->xGetLastError(gDisk->real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gDisk->real->xCurrentTimeInt64(gDisk->real, out); }

}  // namespace

FaultyDisk::FaultyDisk() {
  if (gDisk) throw std::logic_error("one FaultyDisk at a time");
  gDisk = new Disk;
  gDisk->real = sqlite3_vfs_find(nullptr);
  sqlite3_vfs& v = gDisk->vfs;
  v.iVersion = 2;
  // SQLite allocates this much for each open file: room for File and, behind it, the real VFS's
  // file.
  v.szOsFile = static_cast<int>(kRealOffset) + gDisk->real->szOsFile;
  v.mxPathname = gDisk->real->mxPathname;
  v.zName = kName;
  v.xOpen = xOpen;
  v.xDelete = xDelete;
  v.xAccess = xAccess;
  v.xFullPathname = xFullPathname;
  v.xDlOpen = xDlOpen;
  v.xDlError = xDlError;
  v.xDlSym = xDlSym;
  v.xDlClose = xDlClose;
  v.xRandomness = xRandomness;
  v.xSleep = xSleep;
  v.xCurrentTime = xCurrentTime;
  v.xGetLastError = xGetLastError;
  v.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 0 registers it without making it the default, so a Store opened without kName still uses
  // the real disk.
  sqlite3_vfs_register(&v, 0);
}

FaultyDisk::~FaultyDisk() {
  // Unregistered before the delete, because the sqlite3_vfs that SQLite lists is a member of
  // *gDisk.
  sqlite3_vfs_unregister(&gDisk->vfs);
  delete gDisk;
  gDisk = nullptr;
}

void FaultyDisk::failAt(Op op, int n, Fault fault) {
  // Counting restarts here, so `n` means the nth operation after this call and a fault can be
  // armed again.
  gDisk->writes = gDisk->syncs = 0;
  gDisk->armedOp = op;
  gDisk->armedAt = n;
  gDisk->armedFault = fault;
  gDisk->struck = false;
}

bool FaultyDisk::struck() const { return gDisk->struck; }
void FaultyDisk::fill() { gDisk->full = true; }
void FaultyDisk::leaveFree(long long bytes) { gDisk->freeBytes = bytes; }
void FaultyDisk::makeRoom() {
  // Lifts both kinds of full disk but leaves an armed fault in place.
  gDisk->full = false;
  gDisk->freeBytes.reset();
}
void FaultyDisk::powerCut() { gDisk->cutPower(); }

}  // namespace sg::test
