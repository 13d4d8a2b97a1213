// The WebAssembly module's file writing. The module is built without a file
// system (in a browser there is no disk, and in Node the package writes files
// itself: toFile, a temporary renamed over the old file), so a write here
// fails with the system's reason; where a file system is linked in, the
// bytes go whole to a new file beside the old one, renamed over it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/write_file.h"

namespace liveqr {

namespace {

[[noreturn]] void Fail(const std::string& verb, const std::string& path, int error) {
  const std::string message = "Cannot " + verb + " file \"" + path + "\". " + std::strerror(error);
  if (verb == "create") throw EFCreateError(message, std::strerror(error));
  throw EWriteError(message, std::strerror(error));
}

}  // namespace

void WriteFileFrom(const std::string& path, const TByteSource& source) {
  if (path.find('\0') != std::string::npos)
    throw EFCreateError("Cannot create file \"" + path + "\". The name holds a NUL byte",
                        "The name holds a NUL byte");
  const std::string temporary = path + ".liveqr-new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) Fail("create", path, errno);
  try {
    source([&](const std::uint8_t* data, std::size_t size) {
      if (size != 0 && std::fwrite(data, 1, size, file) != size) Fail("write", path, errno);
    });
  } catch (...) {
    std::fclose(file);
    std::remove(temporary.c_str());
    throw;
  }
  if (std::fclose(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    Fail("write", path, error);
  }
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteFileFrom(path, [&](const TByteSink& sink) { sink(bytes.data(), bytes.size()); });
}

void WriteFilePieces(const std::string& path, const std::vector<TBytePiece>& pieces) {
  WriteFileFrom(path, [&](const TByteSink& sink) {
    for (const TBytePiece& piece : pieces) sink(piece.Data, piece.Size);
  });
}

bool IsCharacterDevice(const std::string&) {
  return false;
}

void WriteStandardOutput(const TByteSource& source) {
  source([](const std::uint8_t* data, std::size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, stdout) != size)
      throw EWriteError(std::string("Cannot write standard output. ") + std::strerror(errno),
                        std::strerror(errno), true);
  });
  std::fflush(stdout);
}

std::uint64_t FlushedFileCount() {
  return 0;
}

void SetUpFileSignals() {}

void UseNamedTemporaries(bool) {}

}  // namespace liveqr
