// The command's input on Linux: files and standard input through the system.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/streams.h"

namespace liveqr {
namespace cli {

std::string ReadInput(const std::string& file, std::size_t limit) {
  const bool standard = file == "-";
  const std::string named = standard ? std::string("standard input") : "'" + file + "'";
  const int fd = standard ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw TStreamError("cannot read " + named + ": " + std::strerror(errno));
  // The extra byte lets the caller tell input of exactly limit bytes from longer input: with limit
  // 10 at most 11 are read. npos is kept as it is, because adding 1 would wrap to 0 and the loop
  // would read nothing.
  const std::size_t most = limit == std::string::npos ? limit : limit + 1;
  std::string bytes;
  std::vector<char> block(1 << 16);
  while (bytes.size() < most) {
    // Asking for no more than what is left keeps bytes from passing most; a short read, usual on a
    // pipe, just goes round again.
    const ssize_t n = ::read(fd, block.data(), std::min(block.size(), most - bytes.size()));
    if (n == 0) break;
    if (n < 0) {
      // A signal arrived before any data did, so nothing is lost by reading again.
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno before the message is built.
      const int error = errno;
      if (!standard) ::close(fd);
      throw TStreamError("cannot read " + named + ": " + std::strerror(error));
    }
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  if (!standard) ::close(fd);
  return bytes;
}

bool StandardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

const char* EndOfInputKeys() {
  return "Ctrl-D";
}

}  // namespace cli
}  // namespace liveqr
