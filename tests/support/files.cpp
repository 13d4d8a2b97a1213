/*
 * Reads and writes files whole through binary streams, so no newline translation alters the bytes.
 * A file that cannot be opened or written ends in Fail, which throws with the path and errno's
 * text.
 */
#include "support/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace liveqr::test {
namespace {

// The reason comes from errno, so call this straight after the failed operation, before another
// call overwrites it.
[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw std::runtime_error(std::string("cannot ") + what + " " + path + ": " +
                           std::strerror(errno));
}

}  // namespace

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("open", path);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) Fail("read", path);
  return text;
}

TBytes ReadFileBytes(const std::string& path) {
  const std::string text = ReadFileText(path);
  return TBytes(text.begin(), text.end());
}

bool FileExists(const std::string& path) {
  return std::ifstream(path, std::ios::binary).good();
}

void WriteFileText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) Fail("create", path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so an error that shows only then, such as a full disk, is still
  // caught by the check below.
  out.close();
  if (!out) Fail("write", path);
}

}  // namespace liveqr::test
