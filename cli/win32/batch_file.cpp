// A job file on Windows: read as bytes, streams copied to a temporary file
// that the system deletes when it is closed.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "cli/batch_file.h"
#include "cli/streams.h"

namespace liveqr {
namespace cli {
namespace {

// Returns a descriptor, or -1 with errno set. The two Windows calls do not report through errno,
// so it is filled in here for the constructor's message.
int TemporaryFile() {
  char folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "lqr", 0, name) == 0) {
    errno = EACCES;
    return -1;
  }
  return ::_open(name, _O_RDWR | _O_BINARY | _O_TEMPORARY | _O_SHORT_LIVED, _S_IREAD | _S_IWRITE);
}

}  // namespace

TBatchFile::TBatchFile(const std::string& file)
    : FNamed(file == "-" ? std::string("standard input") : "'" + file + "'") {
  FOwned = file != "-";
  // In text mode the runtime would turn CR LF into LF and take Ctrl-Z for the end of the input.
  if (!FOwned) ::_setmode(0, _O_BINARY);
  FFd = FOwned ? ::_open(file.c_str(), _O_RDONLY | _O_BINARY) : 0;
  if (FFd < 0) throw TStreamError("cannot read " + FNamed + ": " + std::strerror(errno));
  struct _stat64 status;
  FSeekable = ::_fstat64(FFd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
  // A pipe or console cannot be read twice, so Read copies what passes through and Rewind turns to
  // that copy.
  if (!FSeekable) {
    FCopy = TemporaryFile();
    if (FCopy < 0) {
      // _close may change errno. The destructor does not run after a throw from here, so FFd is
      // closed by hand.
      const int error = errno;
      if (FOwned) ::_close(FFd);
      throw TStreamError("cannot read " + FNamed +
                         ": no temporary file for its copy: " + std::strerror(error));
    }
    FCopying = true;
  }
}

TBatchFile::~TBatchFile() {
  if (FOwned && FFd >= 0) ::_close(FFd);
  // After Rewind both fields may hold the same descriptor, which must be closed once.
  if (FCopy >= 0 && FCopy != FFd) ::_close(FCopy);
}

std::size_t TBatchFile::Read(char* data, std::size_t size) {
  // A larger request is cut to 1 GiB, so a short count is not the end of the input; 0 is.
  const unsigned most = static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size);
  const int n = ::_read(FFd, data, most);
  if (n < 0) throw TStreamError("cannot read " + FNamed + ": " + std::strerror(errno));
  if (FCopying && n > 0 && ::_write(FCopy, data, static_cast<unsigned>(n)) != n)
    throw TStreamError("cannot read " + FNamed +
                       ": cannot copy it to a temporary file: " + std::strerror(errno));
  return static_cast<std::size_t>(n);
}

void TBatchFile::Rewind() {
  // The copy holds just what Read has delivered, so a stream has to be read to its end before the
  // first Rewind. Later calls merely seek.
  if (FCopying) {
    if (FOwned) ::_close(FFd);
    FFd = FCopy;
    FOwned = true;
    FCopying = false;
  }
  if (::_lseeki64(FFd, 0, SEEK_SET) < 0)
    throw TStreamError("cannot read " + FNamed + " again: " + std::strerror(errno));
}

}  // namespace cli
}  // namespace liveqr
