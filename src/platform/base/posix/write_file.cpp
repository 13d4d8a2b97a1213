#include "platform/base/write_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/base/fault_injection.h"

namespace liveqr {

namespace {

// True, with errno set, for a call the fault plan fails.
bool Refused(const TFaultSite& site) {
  const std::uint32_t error = InjectedFault(site);
  if (error != 0) errno = ErrnoOfFault(error);
  return error != 0;
}

std::atomic<std::uint64_t> gFlushedFiles{0};
std::atomic<bool> gNamedTemporaries{false};

// What stands in the way, where the system's reason would not say it.
const char kLocked[] = "Another program is writing the file";
const char kNoReader[] = "No process is reading from it";
const char kForeignLink[] =
    "It is another user's symbolic link in a folder anyone may write to, which is not "
    "followed; remove the link or choose another name";

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason,
                               bool stream = false) {
  throw EFCreateError("Cannot create file \"" + FullPath(path) + "\". " + reason, reason, stream);
}

[[noreturn]] void CannotCreate(const std::string& path, int error, bool stream = false) {
  CannotCreate(path, std::strerror(error), stream);
}

[[noreturn]] void CannotWrite(const std::string& path, int error, bool stream = false) {
  const std::string reason = std::strerror(error);
  throw EWriteError("Cannot write file \"" + FullPath(path) + "\". " + reason, reason, stream);
}

// An open file descriptor, closed when it goes.
class TDescriptor {
 public:
  explicit TDescriptor(int fd = -1) : FFd(fd) {}
  ~TDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  TDescriptor(TDescriptor&& other) noexcept : FFd(other.FFd) { other.FFd = -1; }
  TDescriptor& operator=(TDescriptor&& other) noexcept {
    Reset(other.FFd);
    other.FFd = -1;
    return *this;
  }

  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  // Holds fd instead, closing the one held; errno stays the open's.
  void Reset(int fd) {
    const int error = errno;
    if (FFd >= 0) ::close(FFd);
    FFd = fd;
    errno = error;
  }
  // Closes now; the system's error number, or 0. A late write error (a disk
  // that filled while the data waited in the cache) can show only here.
  int Close() {
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int FFd;
};

// The system's error number, or 0 when every byte went.
int WriteBytes(int fd, const std::uint8_t* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = Refused({"write", TFaultKind::FileWrite})
                          ? -1
                          : ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

// Everything source gives, in writes of up to 1 MiB: each write costs the
// system tens of microseconds, and a 1000 x 1000 BMP written in 64 KiB
// pieces took a third longer (floor_bench's ExportBmp). The buffer is kept
// for the thread's next file, as a fresh megabyte would be faulted in page
// by page each time; a source that writes another file meanwhile gets one
// of its own. The system's error number, or 0. After an error the rest is
// taken and dropped.
int WriteAll(int fd, const TByteSource& source) {
  constexpr std::size_t kChunk = 1024 * 1024;
  static thread_local std::vector<std::uint8_t> kept;
  static thread_local bool keptInUse = false;
  std::vector<std::uint8_t> own;
  const bool keeping = !keptInUse;
  std::vector<std::uint8_t>& buffer = keeping ? kept : own;
  struct TRelease {
    bool Keeping;
    ~TRelease() {
      if (Keeping) keptInUse = false;
    }
  } release{keeping};
  keptInUse = true;
  buffer.clear();
  int error = 0;
  const auto flush = [&] {
    if (error == 0) error = WriteBytes(fd, buffer.data(), buffer.size());
    buffer.clear();
  };
  source([&](const std::uint8_t* data, std::size_t size) {
    if (error != 0) return;
    if (buffer.size() + size > kChunk) {
      flush();
      if (size >= kChunk) {  // a large piece goes as it is
        if (error == 0) error = WriteBytes(fd, data, size);
        return;
      }
    }
    buffer.insert(buffer.end(), data, data + size);
  });
  flush();
  return error;
}

// Every piece in order, in gathered writes of up to IOV_MAX pieces; the
// system's error number, or 0.
int WritePieces(int fd, const std::vector<TBytePiece>& pieces) {
  constexpr std::size_t kBatch = IOV_MAX;
  std::vector<iovec> batch;
  std::size_t next = 0;  // the first piece not yet in a batch
  while (next < pieces.size()) {
    batch.clear();
    for (; next < pieces.size() && batch.size() < kBatch; ++next)
      if (pieces[next].Size != 0)
        batch.push_back(iovec{const_cast<std::uint8_t*>(pieces[next].Data), pieces[next].Size});
    std::size_t first = 0;  // the first piece of the batch not written whole
    while (first < batch.size()) {
      const ssize_t n =
          Refused({"writev", TFaultKind::FileWrite})
              ? -1
              : ::writev(fd, batch.data() + first, static_cast<int>(batch.size() - first));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A short write leaves the rest of a piece for the next call.
      auto left = static_cast<std::size_t>(n);
      while (first < batch.size() && left >= batch[first].iov_len) left -= batch[first++].iov_len;
      if (left > 0) {
        batch[first].iov_base = static_cast<std::uint8_t*>(batch[first].iov_base) + left;
        batch[first].iov_len -= left;
      }
    }
  }
  return 0;
}

// What puts a file's bytes into an open descriptor: the system's error
// number, or 0.
using TFileWriter = std::function<int(int fd)>;

// The temporary files that have a name in their folder now, for a signal to
// remove before the process ends: slots taken and given back without locks,
// which a signal handler may read at any moment. A slot is Pending only while
// its folder and name are whole.
enum : int { kFree, kFilling, kPending };
struct TPendingName {
  std::atomic<int> State{kFree};
  int Folder = -1;
  char Name[32] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
constexpr std::size_t kPendingNames = 16384;
TPendingName gPending[kPendingNames];

// A name of its own for a temporary file, ".liveqr-<8 hex digits>.tmp":
// random per thread and call, so that writers side by side do not collide.
std::string TemporaryName() {
  static thread_local std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(::getpid()) << 20 ^ reinterpret_cast<std::uintptr_t>(&seed);
  seed = seed * 6364136223846793005u + 1442695040888963407u;
  static const char kHex[] = "0123456789abcdef";
  std::string name = ".liveqr-00000000.tmp";
  for (int i = 0; i < 8; ++i) name[8 + i] = kHex[seed >> (32 + 4 * i) & 15];
  return name;
}

// Whether the system names open descriptors under /proc, through which an
// unnamed file is given its name.
bool HaveProcDescriptors() {
  static const bool have = ::access("/proc/self/fd", X_OK) == 0;
  return have;
}

std::string ProcPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The new file, in the folder of the file it becomes: without a name
// (O_TMPFILE) where the folder's file system has such files, so that it never
// shows and vanishes with the process however that ends; else with a name of
// its own from the start, which a signal removes. Created with mode (less the
// umask) from the start. Removed when it goes unless placed.
class TTemporary {
 public:
  TTemporary(const std::string& path, int folder, mode_t mode) : FPath(path), FFolder(folder) {
    if (!gNamedTemporaries && HaveProcDescriptors()) {
      // A refusal the fault plan makes stands for the system's: no file at all.
      if (Refused({"open (unnamed temporary)", TFaultKind::FileCreate})) CannotCreate(path, errno);
      FFile.Reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
      if (FFile.Valid()) return;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryName();
      FFile.Reset(Refused({"open (temporary)", TFaultKind::FileCreate})
                      ? -1
                      : ::openat(folder, name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
      if (FFile.Valid()) {
        Remember(name);
        return;
      }
      if (errno != EEXIST) return;
    }
  }
  ~TTemporary() {
    FFile.Reset(-1);
    if (!FName.empty()) ::unlinkat(FFolder, FName.c_str(), 0);
    Forget();
  }
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;

  int Fd() const { return FFile.Get(); }
  bool Valid() const { return FFile.Valid(); }
  const std::string& Path() const { return FPath; }

  // Puts the finished file at name in the folder. Where nothing has the name
  // and the file has none yet, it is linked there directly; else it gets a
  // name of its own and is moved over name in one step: a reader sees the
  // old file or the new one, never a mixture. The Windows back end does this
  // with MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING |
  // MOVEFILE_WRITE_THROUGH).
  void Place(const std::string& name, bool replacing) {
    if (FName.empty()) {
      const std::string self = ProcPath(FFile.Get());
      if (!replacing) {
        if (!Refused({"link", TFaultKind::FileRename}) &&
            ::linkat(AT_FDCWD, self.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          if (const int late = FFile.Close()) {
            ::unlinkat(FFolder, name.c_str(), 0);
            CannotWrite(FPath, late);
          }
          return;
        }
        if (errno != EEXIST) CannotCreate(FPath, errno);
      }
      Link(self);
    }
    if (const int late = FFile.Close()) CannotWrite(FPath, late);
    if (Refused({"rename", TFaultKind::FileRename}) ||
        ::renameat(FFolder, FName.c_str(), FFolder, name.c_str()) != 0)
      CannotCreate(FPath, errno);
    FName.clear();
    Forget();
  }

 private:
  // Gives the unnamed file a name of its own.
  void Link(const std::string& self) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryName();
      if (::linkat(AT_FDCWD, self.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        Remember(name);
        return;
      }
      if (errno != EEXIST) CannotCreate(FPath, errno);
    }
    CannotCreate(FPath, EEXIST);
  }

  // The file has name now: a slot for a signal to find it. More temporaries
  // at once than slots go without (a signal then leaves them).
  // Each thread looks from where its last slot was, so that threads with
  // many files waiting (a TFileSet) do not walk each other's slots.
  void Remember(const std::string& name) {
    FName = name;
    static thread_local std::size_t next =
        std::hash<std::thread::id>{}(std::this_thread::get_id()) % kPendingNames;
    for (std::size_t tried = 0; tried < kPendingNames; ++tried) {
      TPendingName& slot = gPending[(next + tried) % kPendingNames];
      int expected = kFree;
      if (!slot.State.compare_exchange_strong(expected, kFilling)) continue;
      slot.Folder = FFolder;
      std::memcpy(slot.Name, name.c_str(), name.size() + 1);
      slot.State = kPending;
      FSlot = &slot;
      next = (next + tried + 1) % kPendingNames;
      return;
    }
  }
  void Forget() {
    FName.clear();
    if (FSlot != nullptr) FSlot->State = kFree;
    FSlot = nullptr;
  }

  std::string FPath;  // as given, for messages
  int FFolder;
  TDescriptor FFile;
  std::string FName;  // in the folder; empty while the file has none
  TPendingName* FSlot = nullptr;
};

void RemoveTemporariesAndEnd(int signal) {
  for (TPendingName& slot : gPending)
    if (slot.State == kPending) ::unlinkat(slot.Folder, slot.Name, 0);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigaction(signal, &action, nullptr);
  // Blocked while the handler runs: the process ends of it on return.
  ::raise(signal);
}

// Exclusive access in the system's sense: a lock no other writer is holding.
bool LockExclusive(int fd) {
  return !Refused({"flock", TFaultKind::FileLock}) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// The descriptor a path names by itself (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N), or -1. Writing to it keeps the offset and the append
// mode the shell gave it; opening the path again would start at the front.
int NamedDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string head = prefix;
    if (path.rfind(head, 0) != 0 || path.size() == head.size() || path.size() > head.size() + 6)
      continue;
    const std::string digits = path.substr(head.size());
    if (digits.find_first_not_of("0123456789") == std::string::npos) return std::stoi(digits);
  }
  return -1;
}

// The folder of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether path is a symbolic link another user made in a folder that anyone
// may write to and that keeps others from removing one's files (sticky,
// as /tmp): the links the system itself refuses to follow when
// fs.protected_symlinks is set. The folder's owner may place links there.
bool ForeignSharedLink(const std::string& path) {
  struct stat link, folder;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
  if (::stat(Split(path).first.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// Where the system's open of a link went, as it names the open file; empty
// when it cannot say.
std::string OpenedPath(int fd) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(ProcPath(fd).c_str(), buffer, sizeof buffer);
  return n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer ? std::string()
                                                                : std::string(buffer, n);
}

// A device, a pipe or a FIFO, opened without blocking so that a FIFO nobody
// reads failed at once: written as it is, the writes blocking as usual.
void WriteStream(const std::string& path, TDescriptor& file, const TFileWriter& bytes) {
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    CannotCreate(path, errno, true);
  }
  if (const int error = bytes(file.Get())) CannotWrite(path, error, true);
  if (const int error = file.Close()) CannotWrite(path, error, true);
}

// Rewrites an open file from its start, for a folder that refused its
// temporary (refused: the system's reason). The bytes are made in memory
// first, and written only once the space for all of them is reserved and
// they are within the file-size limit, so neither a full disk nor the limit
// cuts the rewrite short; until then the file is untouched.
void RewriteInPlace(const std::string& path, int fd, int refused, const TFileWriter& bytes) {
  TDescriptor memory(::memfd_create("liveqr", MFD_CLOEXEC));
  if (!memory.Valid()) CannotCreate(path, refused);
  if (const int error = bytes(memory.Get())) CannotWrite(path, error);
  struct stat made;
  if (::fstat(memory.Get(), &made) != 0) CannotWrite(path, errno);
  const off_t size = made.st_size;
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur) {
    CannotWrite(path, EFBIG);
  }
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
    CannotCreate(path, std::string("The folder takes no new files (") + std::strerror(refused) +
                           "), and the space to rewrite the file in place cannot be reserved (" +
                           std::strerror(errno) + ")");
  }
  off_t from = 0;
  if (::lseek(fd, 0, SEEK_SET) != 0) CannotWrite(path, errno);
  while (from < size) {
    const ssize_t n = ::sendfile(fd, memory.Get(), &from, static_cast<std::size_t>(size - from));
    if (n < 0 && errno != EINTR) CannotWrite(path, errno);
    if (n == 0) CannotWrite(path, EIO);
  }
  if (::ftruncate(fd, size) != 0 || ::fdatasync(fd) != 0) CannotWrite(path, errno);
  ++gFlushedFiles;
}

// A name the process holds open under another: written through its descriptor.
void WriteDescriptor(const std::string& path, int fd, const TFileWriter& bytes) {
  if (const int error = bytes(fd)) CannotWrite(path, error, true);
}

// A file removed when it goes, unless kept: the one made through a link to
// a name that did not exist, should its replacement fail.
class TMadeFile {
 public:
  TMadeFile(int folder, const std::string& name, const struct stat& made)
      : FFolder(folder), FName(name), FMade(made) {}
  ~TMadeFile() {
    struct stat now;
    if (FFolder >= 0 && ::fstatat(FFolder, FName.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == FMade.st_dev && now.st_ino == FMade.st_ino && now.st_size == 0) {
      ::unlinkat(FFolder, FName.c_str(), 0);
    }
  }
  TMadeFile(const TMadeFile&) = delete;
  TMadeFile& operator=(const TMadeFile&) = delete;
  void Keep() { FFolder = -1; }

 private:
  int FFolder;
  std::string FName;
  struct stat FMade;
};

}  // namespace

// A replacement written to its new file and waiting to be placed: the old
// file stays open and locked until then.
struct TWaiting {
  TDescriptor Old;  // not valid for a new name
  struct stat OldStatus {};
  TDescriptor Folder;
  std::string Name;  // in the folder
  std::unique_ptr<TMadeFile> Made;
  std::unique_ptr<TTemporary> Temporary;
  std::size_t Tag = 0;
};

using TWaitingFiles = std::vector<std::unique_ptr<TWaiting>>;

struct TFileSet::TState {
  TWaitingFiles Waiting;
  std::size_t Most = 1;   // waiting at once before they are sent
  std::size_t Limit = 1;  // waiting at once while the files sent before are not placed
  // The files sent to be flushed and placed while the set's owner goes on.
  std::future<std::vector<TFileFailure>> Sent;
  // The standard streams as the set began, looked at once for all its files.
  struct stat Streams[2]{};
  bool HaveStream[2] = {};
};

namespace {

// Whether the open file is the one behind the process's standard output or
// error, as in "-o out.png > out.png"; a set's streams as it saw them.
bool IsStandardStream(const struct stat& file, const TFileSet::TState* set) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat own;
    const struct stat* stream = set != nullptr ? &set->Streams[fd - 1] : &own;
    const bool have = set != nullptr ? set->HaveStream[fd - 1] : ::fstat(fd, &own) == 0;
    if (have && stream->st_dev == file.st_dev && stream->st_ino == file.st_ino) return true;
  }
  return false;
}

void Place(TWaiting& waiting) {
  waiting.Temporary->Place(waiting.Name, waiting.Old.Valid());
  if (waiting.Made) waiting.Made->Keep();
}

// The replacement of the regular file open as old (not valid for a new name),
// at path or, opened through a link, where the system's open went; made:
// the open created it, empty, through a link. A replacement of a set waits
// there for the set's flush; anything else is in place on return.
void ReplaceFile(const std::string& path, bool link, bool made, TDescriptor old,
                 const struct stat& oldStatus, const TFileWriter& bytes, TFileSet::TState* set,
                 std::size_t tag) {
  auto waiting = std::make_unique<TWaiting>();
  waiting->Old = std::move(old);
  waiting->OldStatus = oldStatus;
  waiting->Tag = tag;
  const std::string where = link ? OpenedPath(waiting->Old.Get()) : path;
  if (where.empty()) {
    CannotCreate(path, "The system does not say where the link leads (/proc is not mounted)");
  }
  std::string folderPath;
  std::tie(folderPath, waiting->Name) = Split(where);
  const std::string& name = waiting->Name;
  waiting->Folder.Reset(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const int folder = waiting->Folder.Get();
  if (folder < 0) CannotCreate(path, errno);
  if (name.empty() || name == "." || name == "..") CannotCreate(path, EISDIR);
  if (link) {
    // The file still under the name the system gave: else it moved meanwhile.
    struct stat there;
    if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        there.st_dev != oldStatus.st_dev || there.st_ino != oldStatus.st_ino) {
      CannotCreate(path, "The file the link leads to moved while it was opened");
    }
  }
  const bool replacing = waiting->Old.Valid();
  if (made) waiting->Made = std::make_unique<TMadeFile>(folder, name, oldStatus);

  waiting->Temporary =
      std::make_unique<TTemporary>(path, folder, replacing ? oldStatus.st_mode & 0777 : 0666);
  TTemporary& temporary = *waiting->Temporary;
  if (!temporary.Valid()) {
    const int error = errno;
    if (replacing && (error == EACCES || error == EPERM)) {
      RewriteInPlace(path, waiting->Old.Get(), error, bytes);
      if (waiting->Made) waiting->Made->Keep();
      return;
    }
    CannotCreate(path, error);
  }

  int error = bytes(temporary.Fd());
  struct stat newStatus {};
  if (replacing && error == 0 && ::fstat(temporary.Fd(), &newStatus) != 0) error = errno;
  if (replacing && error == 0) {
    // The new file takes the old one's owner and group, where the system
    // lets us, and then its permissions (a change of owner clears the
    // set-user-ID bit). Each only where the new file differs: usually it
    // already has them all.
    if ((newStatus.st_uid != oldStatus.st_uid || newStatus.st_gid != oldStatus.st_gid) &&
        ::fchown(temporary.Fd(), oldStatus.st_uid, oldStatus.st_gid) != 0 &&
        ::fchown(temporary.Fd(), static_cast<uid_t>(-1), oldStatus.st_gid) != 0) {
      // Another owner needs privileges we lack; the new file stays ours.
    }
    if ((newStatus.st_mode & 07777) != (oldStatus.st_mode & 07777) &&
        ::fchmod(temporary.Fd(), oldStatus.st_mode & 07777) != 0) {
      error = errno;
    }
  }
  if (error != 0) CannotWrite(path, error);
  // Only an old file has bytes a crash between the move and the disk's own
  // write-back could lose: a replacement waits for the disk first (a set's
  // for the set's one flush), a new name (nothing to lose) does not pay the
  // milliseconds of that wait.
  if (replacing && !made) {
    if (set != nullptr) {
      set->Waiting.push_back(std::move(waiting));
      return;
    }
    if (Refused({"fdatasync", TFaultKind::FileFlush}) || ::fdatasync(temporary.Fd()) != 0)
      CannotWrite(path, errno);
    ++gFlushedFiles;
  }
  Place(*waiting);
}

// The file at path, whatever it is, written by bytes; a replacement of a
// set waits for the set's flush.
void WriteFileWith(const std::string& path, const TFileWriter& bytes,
                   TFileSet::TState* set = nullptr, std::size_t tag = 0) {
  // The system would end the name at the NUL and write another file.
  if (const std::size_t nul = path.find('\0'); nul != std::string::npos) {
    std::string shown = path;
    for (std::size_t at = nul; at != std::string::npos; at = shown.find('\0', at + 2))
      shown.replace(at, 1, "\\0");
    CannotCreate(shown, "The name holds a NUL byte");
  }
  if (const int fd = NamedDescriptor(path); fd >= 0) {
    WriteDescriptor(path, fd, bytes);
    return;
  }
  // The existing file, opened for writing to learn that the user may write
  // it, and locked until the new one has taken its place. Without blocking,
  // so that a FIFO nobody reads fails at once (ENXIO). A link is opened by
  // the system, which follows it or refuses to under its own rules.
  constexpr int kOpen = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  TDescriptor old(
      Refused({"open", TFaultKind::FileCreate}) ? -1 : ::open(path.c_str(), kOpen | O_NOFOLLOW));
  bool link = false, made = false;
  if (!old.Valid() && errno == ELOOP) {
    link = true;
    if (ForeignSharedLink(path)) CannotCreate(path, kForeignLink);
    old.Reset(::open(path.c_str(), kOpen));
    if (!old.Valid() && errno == ENOENT) {
      old.Reset(::open(path.c_str(), kOpen | O_CREAT, 0666));
      made = old.Valid();
    }
  }
  if (!old.Valid()) {
    if (errno == ENXIO) CannotCreate(path, kNoReader, true);
    if (errno != ENOENT || link) CannotCreate(path, errno);
  }
  struct stat oldStatus {};
  if (old.Valid()) {
    if (::fstat(old.Get(), &oldStatus) != 0) CannotCreate(path, errno);
    if (!S_ISREG(oldStatus.st_mode)) {
      WriteStream(path, old, bytes);
      return;
    }
    if (!LockExclusive(old.Get())) {
      if (errno == EWOULDBLOCK) CannotCreate(path, kLocked);
      CannotCreate(path, errno);
    }
    if (IsStandardStream(oldStatus, set)) {
      if (::ftruncate(old.Get(), 0) != 0) CannotCreate(path, errno);
      if (const int error = bytes(old.Get())) CannotWrite(path, error);
      if (const int error = old.Close()) CannotWrite(path, error);
      return;
    }
  }
  ReplaceFile(path, link, made, std::move(old), oldStatus, bytes, set, tag);
}

}  // namespace

std::uint64_t FlushedFileCount() {
  return gFlushedFiles;
}

void SetUpFileSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

void UseNamedTemporaries(bool named) {
  gNamedTemporaries = named;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteFileFrom(path, [&](const TByteSink& sink) { sink(bytes.data(), bytes.size()); });
}

void WriteFileFrom(const std::string& path, const TByteSource& bytes) {
  WriteFileWith(path, [&](int fd) { return WriteAll(fd, bytes); });
}

void WriteFilePieces(const std::string& path, const std::vector<TBytePiece>& pieces) {
  WriteFileWith(path, [&](int fd) { return WritePieces(fd, pieces); });
}

namespace {

// The descriptors the process may hold: its soft limit, raised to the hard
// one (at most 65536) the first time.
rlim_t DescriptorLimit() {
  static const rlim_t limit = [] {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return rlim_t{256};
    if (files.rlim_cur < files.rlim_max) {
      rlimit raised = files;
      raised.rlim_cur = std::min<rlim_t>(files.rlim_max, 65536);
      if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
    }
    return files.rlim_cur;
  }();
  return limit;
}

}  // namespace

TFileSet::TFileSet(std::size_t sideBySide) : FState(std::make_unique<TState>()) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
    FState->HaveStream[fd - 1] = ::fstat(fd, &FState->Streams[fd - 1]) == 0;
  // A few dozen descriptors stay for everything else, and every named
  // temporary of the sets side by side keeps a place for a signal to find it;
  // each set may have twice its limit waiting (those it fills, and those it
  // sent).
  const rlim_t sets = 2 * std::max<std::size_t>(sideBySide, 1);
  const rlim_t limit = DescriptorLimit();
  const rlim_t share = (limit > 64 ? limit - 64 : 0) / (3 * sets);
  const rlim_t most = std::min<rlim_t>(4096, kPendingNames / sets);
  FState->Limit = static_cast<std::size_t>(std::clamp<rlim_t>(share, 1, most));
  FState->Most = std::min<std::size_t>(256, FState->Limit);
}

bool TFileSet::Full() const {
  return FState->Waiting.size() >= FState->Most;
}

TFileSet::~TFileSet() {
  // Files sent are placed even so; only their failures go unheard.
  if (FState->Sent.valid()) FState->Sent.wait();
}

void TFileSet::Write(const std::string& path, const TByteSource& source, std::size_t tag) {
  WriteFileWith(
      path, [&](int fd) { return WriteAll(fd, source); }, FState.get(), tag);
}

std::size_t TFileSet::Waiting() const {
  return FState->Waiting.size();
}

namespace {

// Turns at moving files into place, two threads at a time. Each move changes
// the folder under its lock, which lets one change through at a time; the
// threads waiting for it spin in the system meanwhile. With fifteen threads
// placing side by side, a batch replacing 10,000 files spent twice the
// processor time of its two-at-a-time run, for the same wall time.
class TPlacingTurns {
 public:
  void Take() {
    std::unique_lock<std::mutex> lock(FMutex);
    FFree.wait(lock, [this] { return FPlacing < kAtOnce; });
    ++FPlacing;
  }
  void Give() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      --FPlacing;
    }
    FFree.notify_one();
  }

 private:
  static constexpr int kAtOnce = 2;
  std::mutex FMutex;
  std::condition_variable FFree;
  int FPlacing = 0;
};

TPlacingTurns gPlacingTurns;

// Flushes the waiting files and moves them into place: one flush for each
// file system they are on (each lies in its old file's folder), as syncfs
// writes back every file there, ours among them, then commits. The ones that
// failed, each left as a failed write leaves it. The old files close as
// their waiting goes, here rather than in the writing thread.
std::vector<TFileFailure> FlushAndPlace(TWaitingFiles& files) {
  std::vector<std::pair<dev_t, int>> flushed;  // the file system, and syncfs's error
  const auto flushOf = [&](const TWaiting& waiting) {
    const dev_t disk = waiting.OldStatus.st_dev;
    return std::find_if(flushed.begin(), flushed.end(),
                        [&](const std::pair<dev_t, int>& done) { return done.first == disk; });
  };
  for (const std::unique_ptr<TWaiting>& waiting : files) {
    if (flushOf(*waiting) == flushed.end()) {
      flushed.emplace_back(waiting->OldStatus.st_dev,
                           ::syncfs(waiting->Temporary->Fd()) == 0 ? 0 : errno);
    }
  }
  std::vector<TFileFailure> failures;
  for (const std::unique_ptr<TWaiting>& waiting : files) {
    const int error = flushOf(*waiting)->second;
    try {
      if (error != 0) CannotWrite(waiting->Temporary->Path(), error);
      ++gFlushedFiles;
      gPlacingTurns.Take();
      struct TTurn {
        ~TTurn() { gPlacingTurns.Give(); }
      } turn;
      Place(*waiting);
    } catch (const std::exception& failure) {
      failures.push_back(TFileFailure{waiting->Tag, failure.what()});
    }
  }
  files.clear();
  return failures;
}

// The failures of the files sent before, once they are in place.
std::vector<TFileFailure> Collect(TFileSet::TState& set) {
  return set.Sent.valid() ? set.Sent.get() : std::vector<TFileFailure>();
}

}  // namespace

std::vector<TFileFailure> TFileSet::Send() {
  // While the disk is still busy with the files sent before, more gather for
  // the next flush (as many as the set's descriptors allow), so that a slow
  // flush is paid for fewer times rather than waited for.
  if (FState->Sent.valid() && FState->Waiting.size() < FState->Limit &&
      FState->Sent.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return {};
  }
  std::vector<TFileFailure> failures = Collect(*FState);
  if (FState->Waiting.empty()) return failures;
  auto files = std::make_shared<TWaitingFiles>(std::move(FState->Waiting));
  FState->Waiting.clear();
  try {
    FState->Sent = std::async(std::launch::async, [files] { return FlushAndPlace(*files); });
  } catch (const std::system_error&) {
    // No thread to spare: the files are flushed and placed here and now.
    std::vector<TFileFailure> now = FlushAndPlace(*files);
    failures.insert(failures.end(), now.begin(), now.end());
  }
  return failures;
}

std::vector<TFileFailure> TFileSet::Finish() {
  std::vector<TFileFailure> failures = Collect(*FState);
  std::vector<TFileFailure> now = FlushAndPlace(FState->Waiting);
  failures.insert(failures.end(), now.begin(), now.end());
  return failures;
}

bool IsCharacterDevice(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

void WriteStandardOutput(const TByteSource& source) {
  if (const int error = WriteAll(STDOUT_FILENO, source)) {
    const std::string reason = std::strerror(error);
    throw EWriteError("Cannot write standard output. " + reason, reason, true);
  }
}

}  // namespace liveqr
