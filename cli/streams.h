// Where the command's bytes come from and go: standard input and output,
// files, and what is not a regular file (a terminal, a pipe, a FIFO,
// /dev/stdout, /dev/full). Every failure is a TStreamError whose message names
// the stream or file and the system's reason.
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

// Every byte of the file, or of standard input for "-", unchanged.
std::string ReadInput(const std::string& file);

// Writes bytes to standard output for "" or "-"; else to the file. A regular
// file (or a new one) is created or replaced through WriteFileBytes, so a
// failed write leaves no part of it; anything else (a device, a FIFO, a
// socket, a path under /dev or /proc) is opened as it is and written without
// truncating or locking it. A FIFO that no process reads fails at once.
void WriteOutput(const std::string& path, const std::string& bytes);
// The same for bytes made as they are written (WriteFileFrom for a file).
void WriteOutput(const std::string& path, const TByteSource& bytes);

}  // namespace cli
}  // namespace liveqr
