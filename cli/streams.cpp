#include "cli/streams.h"

namespace liveqr {
namespace cli {

void WriteOutput(const std::string& path, const std::string& bytes) {
  WriteOutput(path, [&](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  });
}

void WriteOutput(const std::string& path, const TByteSource& bytes) {
  const bool standard = path.empty() || path == "-";
  try {
    if (standard) {
      WriteStandardOutput(bytes);
    } else {
      WriteFileFrom(path, bytes);
    }
  } catch (const EFileError& error) {
    // A file's message is the writer's, with its full path; a stream is
    // named as it was given.
    if (!error.Stream()) throw;
    throw TStreamError("cannot write " + (standard ? "standard output" : "'" + path + "'") + ": " +
                       error.Reason());
  }
}

}  // namespace cli
}  // namespace liveqr
