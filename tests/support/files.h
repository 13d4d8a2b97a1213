// Reading and writing whole files in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace liveqr::test {

using TBytes = std::vector<std::uint8_t>;

// The file's bytes; raises std::runtime_error, naming the path and the
// system's reason, when it cannot be read.
TBytes ReadFileBytes(const std::string& path);
// The same as a text.
std::string ReadFileText(const std::string& path);
// Whether a file exists and can be read; for the files a program may or may
// not have written.
bool FileExists(const std::string& path);

// Writes the bytes, replacing the file; raises std::runtime_error on failure.
void WriteFileText(const std::string& path, const std::string& bytes);

}  // namespace liveqr::test
