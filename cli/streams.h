// Where the command's bytes come from and go: standard input and output,
// files, and what is not a regular file (a terminal, a pipe, a FIFO,
// /dev/stdout, /dev/full). Every failure of a stream is a TStreamError whose
// message names the stream and the system's reason; a file's is the file
// writer's EFileError.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/write_file.h"

namespace liveqr {
namespace cli {

class TStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every byte of the file, or of standard input for "-", unchanged; or, when
// there are more than limit, the first limit + 1 of them, which is where
// reading stops.
std::string ReadInput(const std::string& file, std::size_t limit = std::string::npos);

// Whether standard input is a terminal, and the keys that end its input
// there ("Ctrl-D"; on Windows "Ctrl-Z and Enter").
bool StandardInputIsTerminal();
const char* EndOfInputKeys();

// Writes bytes to standard output for "" or "-"; else to the file, through
// WriteFileFrom: a regular file (or a new one) is created or replaced whole,
// so a failed write leaves no part of it; anything else (a device, a FIFO, a
// socket, /dev/stdout) is written as it is, without truncating or locking it.
// A FIFO that no process reads fails at once.
void WriteOutput(const std::string& path, const std::string& bytes);
// The same for bytes made as they are written.
void WriteOutput(const std::string& path, const TByteSource& bytes);
// The same for a file of a set (TFileSet::Write): a replacement waits for
// the set's Finish.
void WriteOutput(const std::string& path, const TByteSource& bytes, TFileSet& set, std::size_t tag);

}  // namespace cli
}  // namespace liveqr
