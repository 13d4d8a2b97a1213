// The command's streams on Windows: standard input and output carry bytes
// (no line ends rewritten), and every named output is a file, created or
// replaced through WriteFileBytes; Windows has no device paths or FIFOs.
#include "cli/streams.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/write_file.h"

namespace liveqr {
namespace cli {
namespace {

std::string Named(const std::string& path) {
  return path == "-" || path.empty() ? std::string("standard input") : "'" + path + "'";
}

}  // namespace

std::string ReadInput(const std::string& file) {
  const bool standard = file == "-";
  // Without binary mode the runtime would rewrite CR LF and end the input at Ctrl-Z.
  if (standard) ::_setmode(0, _O_BINARY);
  const int fd = standard ? 0 : ::_open(file.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) throw TStreamError("cannot read " + Named(file) + ": " + std::strerror(errno));
  std::string bytes;
  std::vector<char> block(1 << 16);
  for (;;) {
    const int n = ::_read(fd, block.data(), static_cast<unsigned>(block.size()));
    // A pipe may deliver less than a block at a time, so a short read goes on and 0 alone ends the
    // loop.
    if (n == 0) break;
    if (n < 0) {
      // _close may change errno, so the cause is kept before the descriptor goes.
      const int error = errno;
      if (!standard) ::_close(fd);
      throw TStreamError("cannot read " + Named(file) + ": " + std::strerror(error));
    }
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  if (!standard) ::_close(fd);
  return bytes;
}

void WriteOutput(const std::string& path, const std::string& bytes) {
  // The whole text is handed over as one block, so both overloads share the choice between
  // standard output and a file.
  WriteOutput(path, [&](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  });
}

void WriteOutput(const std::string& path, const TByteSource& bytes) {
  if (path.empty() || path == "-") {
    ::_setmode(1, _O_BINARY);
    // Shared by all blocks of the source: after a failure the sink ignores what still comes, and
    // the error is thrown once the source has returned, not through it.
    int error = 0;
    bytes([&](const std::uint8_t* data, std::size_t size) {
      std::size_t done = 0;
      // _write may take fewer bytes than offered; the next turn continues behind those already
      // written.
      while (error == 0 && done < size) {
        const int n = ::_write(1, data + done, static_cast<unsigned>(size - done));
        if (n <= 0) error = errno;
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
    });
    if (error != 0)
      throw TStreamError(std::string("cannot write standard output: ") + std::strerror(error));
    return;
  }
  WriteFileFrom(path, bytes);
}

}  // namespace cli
}  // namespace liveqr
