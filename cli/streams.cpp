#include "cli/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace liveqr {
namespace cli {
namespace {

std::string Named(const std::string& path) {
  return path == "-" || path.empty() ? std::string("standard input") : "'" + path + "'";
}

std::string Reason(int error) {
  return std::strerror(error);
}

// All bytes to fd; false with errno set when the system refuses.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Everything the source gives to fd, gathered into writes of 64 KiB; false
// with errno set when the system refuses (the rest is then taken and dropped).
bool WriteAll(int fd, const TByteSource& bytes) {
  constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::uint8_t> block;
  int error = 0;
  const auto put = [&](const std::uint8_t* data, std::size_t size) {
    if (error == 0 && !WriteAll(fd, data, size)) error = errno;
  };
  bytes([&](const std::uint8_t* data, std::size_t size) {
    if (block.size() + size > kBlock) {
      put(block.data(), block.size());
      block.clear();
      if (size >= kBlock) return put(data, size);
    }
    if (block.capacity() == 0) block.reserve(kBlock);
    block.insert(block.end(), data, data + size);
  });
  put(block.data(), block.size());
  errno = error;
  return error == 0;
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

bool IsSpecialPath(const std::string& path) {
  if (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0) return true;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

void WriteSpecial(const std::string& path, const TByteSource& bytes) {
  // Not blocking in open: a FIFO without a reader fails with ENXIO instead
  // of waiting for one forever.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO)
      throw TStreamError("cannot write '" + path + "': no process is reading from it");
    throw TStreamError("cannot write '" + path + "': " + Reason(errno));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const bool written = WriteAll(fd, bytes);
  const int error = errno;
  if (::close(fd) != 0 && written)
    throw TStreamError("cannot write '" + path + "': " + Reason(errno));
  if (!written) throw TStreamError("cannot write '" + path + "': " + Reason(error));
}

}  // namespace

std::string ReadInput(const std::string& file) {
  const bool standard = file == "-";
  const int fd = standard ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw TStreamError("cannot read " + Named(file) + ": " + Reason(errno));
  std::string bytes;
  std::vector<char> block(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (!standard) ::close(fd);
      throw TStreamError("cannot read " + Named(file) + ": " + Reason(error));
    }
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  if (!standard) ::close(fd);
  return bytes;
}

void WriteOutput(const std::string& path, const std::string& bytes) {
  WriteOutput(path, [&](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  });
}

void WriteOutput(const std::string& path, const TByteSource& bytes) {
  if (path.empty() || path == "-") {
    if (!WriteAll(STDOUT_FILENO, bytes))
      throw TStreamError("cannot write standard output: " + Reason(errno));
    return;
  }
  if (const int fd = NamedDescriptor(path); fd >= 0) {
    if (!WriteAll(fd, bytes)) throw TStreamError("cannot write '" + path + "': " + Reason(errno));
    return;
  }
  if (IsSpecialPath(path)) {
    WriteSpecial(path, bytes);
    return;
  }
  WriteFileFrom(path, bytes);
}

}  // namespace cli
}  // namespace liveqr
