// A job file on Linux: read through the system, streams copied to an
// unnamed temporary file for the passes after the first.
#include "cli/batch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/streams.h"

namespace liveqr {
namespace cli {
namespace {

// A file of our own that nobody else can open: O_TMPFILE where the file
// system has it, else a named one removed at once.
int TemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = folder + "/.liveqr-batch-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

TBatchFile::TBatchFile(const std::string& file)
    : FNamed(file == "-" ? std::string("standard input") : "'" + file + "'") {
  FOwned = file != "-";
  FFd = FOwned ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  if (FFd < 0) throw TStreamError("cannot read " + FNamed + ": " + std::strerror(errno));
  struct stat status;
  FSeekable =
      ::fstat(FFd, &status) == 0 && S_ISREG(status.st_mode) && ::lseek(FFd, 0, SEEK_CUR) >= 0;
  if (!FSeekable) {
    FCopy = TemporaryFile();
    if (FCopy < 0) {
      const int error = errno;
      if (FOwned) ::close(FFd);
      throw TStreamError("cannot read " + FNamed +
                         ": no temporary file for its copy: " + std::strerror(error));
    }
    FCopying = true;
  }
}

TBatchFile::~TBatchFile() {
  if (FOwned && FFd >= 0) ::close(FFd);
  if (FCopy >= 0 && FCopy != FFd) ::close(FCopy);
  FFd = FCopy = -1;
}

std::size_t TBatchFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(FFd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw TStreamError("cannot read " + FNamed + ": " + std::strerror(errno));
    if (FCopying) {
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(FCopy, data + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0)
          throw TStreamError("cannot read " + FNamed +
                             ": cannot copy it to a temporary file: " + std::strerror(errno));
        done += w;
      }
    }
    return static_cast<std::size_t>(n);
  }
}

void TBatchFile::Rewind() {
  if (FCopying) {
    if (FOwned) ::close(FFd);
    FFd = FCopy;
    FOwned = true;
    FCopying = false;
  }
  if (::lseek(FFd, 0, SEEK_SET) < 0)
    throw TStreamError("cannot read " + FNamed + " again: " + std::strerror(errno));
}

}  // namespace cli
}  // namespace liveqr
