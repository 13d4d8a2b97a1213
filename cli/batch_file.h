// The bytes of a job file, read as a stream and again from the start: a
// batch reads its file once for the output names and once to run the lines,
// and keeps neither pass in memory.
#pragma once

#include <cstddef>
#include <string>

namespace liveqr {
namespace cli {

class TBatchFile {
 public:
  // The file, or standard input for "-". Raises TStreamError "cannot read
  // 'FILE': reason" (standard input: "cannot read standard input: ...").
  explicit TBatchFile(const std::string& file);
  ~TBatchFile();
  TBatchFile(const TBatchFile&) = delete;
  TBatchFile& operator=(const TBatchFile&) = delete;

  // Up to size bytes into data; 0 at the end. Raises TStreamError.
  std::size_t Read(char* data, std::size_t size);

  // Back to the first byte, for the next pass. A regular file is read again;
  // anything else (standard input, a pipe, a FIFO, a device) is copied, as
  // the first pass reads it, into an unnamed temporary file in $TMPDIR (else
  // /tmp), which the later passes read: it costs the disk the input's size,
  // not memory. Raises TStreamError.
  void Rewind();

 private:
  std::string FNamed;  // "'FILE'" or "standard input", for messages
  int FFd = -1;        // what Read reads
  bool FOwned = false;
  bool FSeekable = false;
  int FCopy = -1;  // the temporary copy of a stream, written by the first pass
  bool FCopying = false;
};

}  // namespace cli
}  // namespace liveqr
