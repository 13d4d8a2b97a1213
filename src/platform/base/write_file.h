// The one way a file is written: every picture, whatever its type, reaches the
// disk through WriteFileBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/exceptions.h"

namespace liveqr {

// A file that cannot be created, and one that cannot be written to the end.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// Makes bytes the whole content of the file at path, creating it or replacing
// an existing one.
//
// A regular file, or a name that does not exist yet, is replaced whole: the
// bytes go to a new file in the same folder, which is flushed to the disk and
// only then moved over the old one; a new name is not waited for (it had
// no bytes a crash could lose). A write that fails part way (a full disk,
// a file-size limit) leaves the old file exactly as it was and no new file
// behind. A file that another process holds with exclusive access is refused,
// and so is one the user may not write. Symbolic links are followed: the file
// they lead to is replaced and the link stays. Should the folder refuse new
// files, a file the user may write is rewritten in place, without that
// protection.
//
// Anything else that takes bytes (a terminal, a pipe, /dev/null, /dev/stdout,
// a FIFO) is written as it is, without truncating or locking; a FIFO that no
// process reads is refused instead of waited for. So is a regular file that is
// the process's own standard output or error (-o /dev/stdout > file): it is
// truncated and written in place, so the descriptor the shell opened keeps
// seeing it.
//
// Raises EFCreateError "Cannot create file \"<full path>\". <reason>" when the
// file cannot be created or opened, and EWriteError "Cannot write file
// \"<full path>\". <reason>" when the bytes cannot all be written; the reason
// is the system's. A replaced file is unchanged after either.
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

// How many replaced files this process has flushed to the disk before moving
// them into place.
std::uint64_t FlushedFileCount();

}  // namespace liveqr
