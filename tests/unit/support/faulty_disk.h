// faulty_disk.h — an SQLite file system for tests that breaks on purpose, as SQLite's own
// tests do: the Nth write or sync from now fails with SQLITE_FULL or SQLITE_IOERR, the disk
// fills up until room is made, or the power goes (every write not yet synced is undone and
// nothing more reaches the disk). A disk can also be left with only so many bytes free, and
// then answers as a real one does past them: a file that would grow fails "full", the shared
// memory (-shm) that would grow fails with SQLITE_IOERR_SHMSIZE. It goes over the platform's
// own file system; a store uses it with StoreOptions{.vfs = FaultyDisk::kName}. One at a time.
#pragma once

namespace sg::test {

class FaultyDisk {
 public:
  static constexpr const char* kName = "sg-faulty-disk";
  enum class Op { Write, Sync };
  // NoSpace: an I/O error whose system error is ENOSPC, as a journal or a layer below
  // SQLite reports a full disk.
  enum class Fault { Full, IoError, PowerCut, NoSpace };

  FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;
  ~FaultyDisk();

  // The `n`th write or sync from now (1: the next) fails with `fault`; once.
  void failAt(Op op, int n, Fault fault);
  // The armed fault has happened.
  bool struck() const;
  // Every write fails with SQLITE_FULL until makeRoom().
  void fill();
  // Only `bytes` more may be taken (in 4 KiB blocks, as a file system counts) until makeRoom().
  void leaveFree(long long bytes);
  void makeRoom();
  // Undoes every write not yet synced, and from now on nothing reaches the disk.
  void powerCut();
};

}  // namespace sg::test
