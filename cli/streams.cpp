#include "cli/streams.h"

namespace liveqr {
namespace cli {
namespace {

// Standard output for "" or "-", else the file as toFile writes it; a
// stream's failure worded as the command words it.
void WriteOutputBy(const std::string& path, const TByteSource& bytes,
                   const std::function<void()>& toFile) {
  const bool standard = path.empty() || path == "-";
  try {
    if (standard) {
      WriteStandardOutput(bytes);
    } else {
      toFile();
    }
  } catch (const EFileError& error) {
    // A file's message is the writer's, with its full path; a stream is
    // named as it was given.
    if (!error.Stream()) throw;
    throw TStreamError("cannot write " + (standard ? "standard output" : "'" + path + "'") + ": " +
                       error.Reason());
  }
}

}  // namespace

void WriteOutput(const std::string& path, const std::string& bytes) {
  WriteOutput(path, [&](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  });
}

void WriteOutput(const std::string& path, const TByteSource& bytes) {
  WriteOutputBy(path, bytes, [&] { WriteFileFrom(path, bytes); });
}

void WriteOutput(const std::string& path, const TByteSource& bytes, TFileSet& set,
                 std::size_t tag) {
  WriteOutputBy(path, bytes, [&] { set.Write(path, bytes, tag); });
}

}  // namespace cli
}  // namespace liveqr
