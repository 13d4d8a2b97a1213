// The command's input on Windows: files and standard input as bytes, no line
// ends rewritten.
#include <fcntl.h>
#include <io.h>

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
  // Text mode would drop the CR of each CR LF and stop at Ctrl-Z.
  if (standard) ::_setmode(0, _O_BINARY);
  const int fd = standard ? 0 : ::_open(file.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) throw TStreamError("cannot read " + named + ": " + std::strerror(errno));
  // One byte past the limit is accepted, so a result longer than limit shows that the input was
  // too long: with a limit of 10, at most 11 bytes come back. npos stays as it is, since adding 1
  // would wrap to 0 and nothing would be read.
  const std::size_t most = limit == std::string::npos ? limit : limit + 1;
  std::string bytes;
  std::vector<char> block(1 << 16);
  while (bytes.size() < most) {
    const auto size = static_cast<unsigned>(std::min(block.size(), most - bytes.size()));
    const int n = ::_read(fd, block.data(), size);
    if (n == 0) break;
    if (n < 0) {
      // Saved first, because _close may overwrite errno before the message is built.
      const int error = errno;
      if (!standard) ::_close(fd);
      throw TStreamError("cannot read " + named + ": " + std::strerror(error));
    }
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  if (!standard) ::_close(fd);
  return bytes;
}

bool StandardInputIsTerminal() {
  return ::_isatty(0) != 0;
}

const char* EndOfInputKeys() {
  return "Ctrl-Z and Enter";
}

}  // namespace cli
}  // namespace liveqr
