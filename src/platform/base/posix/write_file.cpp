#include "platform/base/write_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/base/fault_injection.h"

namespace liveqr {

namespace {

std::uint64_t gFlushedFiles = 0;

// True, with errno set, for a call the fault plan fails.
bool Refused(const TFaultSite& site) {
  const std::uint32_t error = InjectedFault(site);
  if (error != 0) errno = ErrnoOfFault(error);
  return error != 0;
}

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

[[noreturn]] void CannotCreate(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + FullPath(path) + "\". " + std::strerror(error));
}

[[noreturn]] void CannotWrite(const std::string& path, int error) {
  throw EWriteError("Cannot write file \"" + FullPath(path) + "\". " + std::strerror(error));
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

  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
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

// Exclusive access in the system's sense: a lock no other writer is holding.
bool LockExclusive(int fd) {
  return !Refused({"flock", TFaultKind::FileLock}) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// What path names once its symbolic links are followed: the file to replace,
// so that the link itself stays. Stops at 40 links, the system's own limit;
// the open that follows then reports the loop.
std::string FollowLinks(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target.string()
                                : (std::filesystem::path(path).parent_path() / target).string();
  }
  return path;
}

// Whether the open file is the one behind the process's standard output or
// error, as in "-o /dev/stdout > file".
bool IsStandardStream(const struct stat& file) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream;
    if (::fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

// Writes into an open descriptor from its start, after truncating it when
// truncate is set.
void WriteInPlace(const std::string& path, int fd, bool truncate, const TFileWriter& bytes) {
  if (truncate && ::ftruncate(fd, 0) != 0) CannotCreate(path, errno);
  if (const int error = bytes(fd)) CannotWrite(path, error);
}

// A device, a pipe or a FIFO: opened without creating, truncating or locking.
// Opened without blocking, so that a FIFO nobody reads fails at once with
// ENXIO; the writes then block as usual.
void WriteStream(const std::string& path, const TFileWriter& bytes) {
  TDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) CannotCreate(path, errno);
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    CannotCreate(path, errno);
  }
  WriteInPlace(path, file.Get(), false, bytes);
  if (const int error = file.Close()) CannotWrite(path, error);
}

// A new file next to target, with a name of its own that no other file has.
// Created with mode 0666 less the umask, like any new file.
TDescriptor CreateSibling(const std::string& target, std::string& name) {
  const std::string::size_type slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  auto seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(::getpid()) << 20;
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    name = folder + ".liveqr-" + std::to_string(seed >> 24 & 0xFFFFFFFF) + ".tmp";
    const int fd =
        Refused({"open (temporary)", TFaultKind::FileCreate})
            ? -1
            : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return TDescriptor(fd);
  }
  return TDescriptor(-1);  // errno is EEXIST
}

// Moves the finished file over target in one step: a reader sees the old file
// or the new one, never a mixture. The Windows back end does this with
// MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
int MoveOver(const std::string& temporary, const std::string& target) {
  if (Refused({"rename", TFaultKind::FileRename})) return errno;
  return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// The replacement of a regular file, or the creation of a new one; link
// tells whether path is a symbolic link.
void ReplaceFile(const std::string& path, bool link, const TFileWriter& bytes) {
  const std::string target = link ? FollowLinks(path) : path;
  // The old file, opened for writing to learn that the user may write it, and
  // locked until the new one has taken its place.
  TDescriptor old(Refused({"open", TFaultKind::FileCreate})
                      ? -1
                      : ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  struct stat oldStatus {};
  if (old.Valid()) {
    if (!LockExclusive(old.Get()) || ::fstat(old.Get(), &oldStatus) != 0) {
      CannotCreate(path, errno);
    }
  } else if (errno != ENOENT) {
    CannotCreate(path, errno);
  }

  std::string temporary;
  TDescriptor file = CreateSibling(target, temporary);
  if (!file.Valid()) {
    const int error = errno;
    if (old.Valid() && (error == EACCES || error == EPERM)) {
      WriteInPlace(path, old.Get(), true, bytes);
      if (const int late = old.Close()) CannotWrite(path, late);
      return;
    }
    CannotCreate(path, error);
  }

  int error = 0;
  try {
    error = bytes(file.Get());
  } catch (...) {
    file.Close();
    ::unlink(temporary.c_str());
    throw;
  }
  // Only an old file has bytes a crash between the move and the disk's own
  // write-back could lose: a replacement waits for the disk first, a new name
  // (nothing to lose) does not pay the milliseconds of that wait.
  if (error == 0 && old.Valid()) {
    if (Refused({"fdatasync", TFaultKind::FileFlush}) || ::fdatasync(file.Get()) != 0)
      error = errno;
    ++gFlushedFiles;
  }
  struct stat newStatus {};
  if (old.Valid() && error == 0 && ::fstat(file.Get(), &newStatus) != 0) error = errno;
  if (old.Valid() && error == 0) {
    // The new file takes the old one's owner and group, where the system
    // lets us, and then its permissions (a change of owner clears the
    // set-user-ID bit). Each only where the new file differs: usually it
    // already has them all.
    if ((newStatus.st_uid != oldStatus.st_uid || newStatus.st_gid != oldStatus.st_gid) &&
        ::fchown(file.Get(), oldStatus.st_uid, oldStatus.st_gid) != 0 &&
        ::fchown(file.Get(), static_cast<uid_t>(-1), oldStatus.st_gid) != 0) {
      // Another owner needs privileges we lack; the new file stays ours.
    }
    if ((newStatus.st_mode & 07777) != (oldStatus.st_mode & 07777) &&
        ::fchmod(file.Get(), oldStatus.st_mode & 07777) != 0) {
      error = errno;
    }
  }
  if (const int late = file.Close(); error == 0) error = late;
  if (error != 0) {
    ::unlink(temporary.c_str());
    CannotWrite(path, error);
  }
  if (const int moveError = MoveOver(temporary, target)) {
    ::unlink(temporary.c_str());
    CannotCreate(path, moveError);
  }
}

// The file at path, whatever it is, written by bytes.
void WriteFileWith(const std::string& path, const TFileWriter& bytes) {
  // One look at the name tells a file from a link, which is then followed.
  struct stat status;
  const bool named = ::lstat(path.c_str(), &status) == 0;
  const bool link = named && S_ISLNK(status.st_mode);
  if (named && (!link || ::stat(path.c_str(), &status) == 0)) {
    if (!S_ISREG(status.st_mode)) {
      WriteStream(path, bytes);
      return;
    }
    if (IsStandardStream(status)) {
      TDescriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      if (!file.Valid() || !LockExclusive(file.Get())) CannotCreate(path, errno);
      WriteInPlace(path, file.Get(), true, bytes);
      if (const int error = file.Close()) CannotWrite(path, error);
      return;
    }
  }
  ReplaceFile(path, link, bytes);
}

}  // namespace

std::uint64_t FlushedFileCount() {
  return gFlushedFiles;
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

}  // namespace liveqr
