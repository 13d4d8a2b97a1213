// The one way a file is written: every picture, whatever its type, reaches the
// disk through WriteFileBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"

namespace liveqr {

// A file that cannot be written: the whole message for a person, and apart
// from it the reason (the system's, or what stands in its way) and whether
// the path led to a stream written as it is (a device, a pipe, a FIFO,
// standard output) rather than a file, for callers that word their own.
class EFileError : public Exception {
 public:
  EFileError(const std::string& message, std::string reason = std::string(), bool stream = false)
      : Exception(message), FReason(std::move(reason)), FStream(stream) {}
  const std::string& Reason() const noexcept { return FReason; }
  bool Stream() const noexcept { return FStream; }

 private:
  std::string FReason;
  bool FStream;
};

// A file that cannot be created, and one that cannot be written to the end.
class EFCreateError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EWriteError : public EFileError {
 public:
  using EFileError::EFileError;
};

// Makes bytes the whole content of the file at path, creating it or replacing
// an existing one.
//
// A regular file, or a name that does not exist yet, is replaced whole: the
// bytes go to a new file in the same folder (one without a name where the
// file system has them, so that nothing is seen and nothing stays behind even
// when the process is killed), which for a replacement is flushed to the disk
// and only then moved over the old one; a new name is not waited for (it had
// no bytes a crash could lose). The new file has the old one's permissions
// (a new name: 0666 less the umask) from its creation on, and its owner where
// the system lets us. A write that fails part way (a full disk, a file-size
// limit) leaves the old file exactly as it was and no new file behind. A file
// that another process holds with exclusive access is refused, and so is one
// the user may not write.
//
// Symbolic links are followed by the system, under its rules: the file the
// system opens through the link is the one replaced, in its own folder, and
// the link stays; a link to a name that does not exist creates that file. A
// link that another user made in a folder anyone may write to (a sticky
// folder such as /tmp) is refused, whether or not the system enforces that
// itself (fs.protected_symlinks), so that nobody's link decides which of the
// user's files is replaced.
//
// Should the folder refuse new files, a file the user may write is rewritten
// in place, but only once the space for all of its new bytes is reserved
// (fallocate) and within the process's file-size limit, so that neither a
// full disk nor the limit can cut the rewrite short; where the space cannot
// be reserved the file is refused and stays as it was. The rewrite itself is
// not proof against the process being killed.
//
// Anything else that takes bytes (a terminal, a pipe, /dev/null, /dev/stdout,
// a FIFO) is written as it is, without truncating or locking; a FIFO that no
// process reads is refused instead of waited for. A name for one of the
// process's own descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N) is written through that descriptor, at its offset and in
// its append mode. A regular file that is the process's own standard output
// or error under another name (-o out.png > out.png) is truncated and written
// in place, so the descriptor the shell opened keeps seeing it.
//
// Raises EFCreateError "Cannot create file \"<full path>\". <reason>" when the
// file cannot be created or opened, and EWriteError "Cannot write file
// \"<full path>\". <reason>" when the bytes cannot all be written; the reason
// is the system's, or "Another program is writing the file" for a file
// another process holds locked. A replaced file is unchanged after either.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Takes a file's bytes piece by piece.
using TByteSink = std::function<void(const std::uint8_t* data, std::size_t size)>;
// Gives every byte of a file to the sink, in order.
using TByteSource = std::function<void(const TByteSink& sink)>;

// WriteFileBytes for bytes that are made as they are written (rows of a
// picture), so that they are never all in memory at once: source is called
// once, and may raise, which leaves the file as a failed write does.
void WriteFileFrom(const std::string& path, const TByteSource& source);

// A piece of a file's bytes that stays where it is while the file is written.
struct TBytePiece {
  const std::uint8_t* Data;
  std::size_t Size;
};

// WriteFileBytes for bytes that already lie in memory in pieces (the rows of
// a picture stored the other way up): written in order, as few pieces at a
// time as the system takes in one call, none of them copied.
void WriteFilePieces(const std::string& path, const std::vector<TBytePiece>& pieces);

// A file of a TFileSet that could not be placed: the tag its Write was
// given, and the message WriteFileFrom would have raised.
struct TFileFailure {
  std::size_t Tag;
  std::string Message;
};

// Files written as a set, for programs that write many (a batch): each file
// is written as WriteFileFrom writes it, with its guarantees, except that a
// replacement waits in its new file, with the old file locked, until Send or
// Finish flushes every waiting file to the disk at once (one flush per file
// system instead of one per file) and only then moves each over its old
// file. A new name, a stream and a file rewritten in place are done at once.
// Files neither sent nor finished when the set goes are discarded: their old
// files stay. A set belongs to one thread.
class TFileSet {
 public:
  // sideBySide: how many sets the process writes at once, which share its
  // descriptors (three for each waiting file).
  explicit TFileSet(std::size_t sideBySide = 1);
  ~TFileSet();
  TFileSet(const TFileSet&) = delete;
  TFileSet& operator=(const TFileSet&) = delete;

  // Raises what WriteFileFrom raises for what fails at once; tag names the
  // file among Finish's failures.
  void Write(const std::string& path, const TByteSource& source, std::size_t tag);
  // The replacements waiting for Finish.
  std::size_t Waiting() const;
  // Whether enough wait to be flushed together (256, fewer where the set's
  // share of descriptors is smaller): time for Send.
  bool Full() const;
  // Hands the waiting files to a thread of their own, which flushes them and
  // moves them into place while the caller writes the next ones, so that the
  // disk's wait costs the caller nothing; first waits for the files sent
  // before, whose failures it returns (each left as a failed write leaves
  // it). While those are still being flushed, the waiting files stay for
  // the next Send unless as many wait as the set's descriptors allow.
  std::vector<TFileFailure> Send();
  // Flushes the waiting files and moves them into place, after the files
  // sent; the failures of both not yet returned.
  std::vector<TFileFailure> Finish();

  struct TState;

 private:
  std::unique_ptr<TState> FState;
};

// Whether path names a character device (/dev/null, a terminal, NUL), which
// takes the bytes of any number of writers.
bool IsCharacterDevice(const std::string& path);

// The bytes of source on the process's standard output, as they are (no line
// ends rewritten). Raises EWriteError "Cannot write standard output. <reason>",
// marked as a stream.
void WriteStandardOutput(const TByteSource& source);

// How many replaced files this process has flushed to the disk before moving
// them into place.
std::uint64_t FlushedFileCount();

// Sets the process's signals up for writing files, for programs (not
// libraries, which leave signals to their host) to call once at the start.
// SIGINT, SIGTERM and SIGHUP first remove the temporary files being written
// that have a name in their folder, then end the process as they would have;
// a signal the process ignores stays ignored. SIGXFSZ is ignored, so that a
// file-size limit (ulimit -f) fails the write ("File too large") instead of
// killing the process. Nothing on Windows, whose temporaries are named by the
// system.
void SetUpFileSignals();

// For tests of the folders without unnamed files: while set, every temporary
// file has a name in its folder from the start.
void UseNamedTemporaries(bool named);

}  // namespace liveqr
