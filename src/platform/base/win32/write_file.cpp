// Files through the system, with the contract of platform/write_file.h: a
// regular file is replaced whole by a new file written next to it, flushed
// and moved over it in one step, so a write that fails part way leaves the
// old file as it was. The old file is held open without sharing until then:
// a file another program has open is refused before anything of it is lost.
// A device (NUL, CON, a port) or a pipe is written as it is.
#include "platform/base/write_file.h"

#include <algorithm>
#include <atomic>

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

std::atomic<std::uint64_t> gFlushedFiles{0};

std::string FullPath(const std::string& path) {
  char full[MAX_PATH * 4];
  const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length == 0 || length >= sizeof full ? path : std::string(full, length);
}

// The system's text for an error code, without its line break.
std::string Reason(DWORD error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 && text != nullptr ? std::string(text, length)
                                                     : "System error " + std::to_string(error);
  if (text != nullptr) ::LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
    reason.pop_back();
  return reason;
}

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason,
                               bool stream = false) {
  throw EFCreateError("Cannot create file \"" + FullPath(path) + "\". " + reason, reason, stream);
}

// A file another program has open is one it is writing, as far as we can tell.
[[noreturn]] void CannotCreate(const std::string& path, DWORD error, bool stream = false) {
  CannotCreate(
      path,
      error == ERROR_SHARING_VIOLATION ? "Another program is writing the file" : Reason(error),
      stream);
}

[[noreturn]] void CannotWrite(const std::string& path, DWORD error, bool stream = false) {
  const std::string reason = Reason(error);
  throw EWriteError("Cannot write file \"" + FullPath(path) + "\". " + reason, reason, stream);
}

// An open file handle, closed when it goes.
class THandle {
 public:
  explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : FHandle(handle) {}
  ~THandle() {
    if (Valid()) ::CloseHandle(FHandle);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;

  HANDLE Get() const { return FHandle; }
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
  DWORD Close() {
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? 0 : ::GetLastError();
  }

 private:
  HANDLE FHandle;
};

// The system's error code, or 0 when every byte went.
DWORD WriteAll(HANDLE file, const std::uint8_t* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - written, 1u << 30));
    DWORD done = 0;
    if (FailsOnPurpose({"WriteFile", TFaultKind::FileWrite}) ||
        !::WriteFile(file, bytes + written, chunk, &done, nullptr)) {
      return ::GetLastError();
    }
    if (done == 0) return ERROR_WRITE_FAULT;
    written += done;
  }
  return 0;
}

DWORD WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  return WriteAll(file, bytes.data(), bytes.size());
}

// Rewrites the open file from its start, for a folder that refused its
// temporary: only once the file has grown to the new size, which reserves
// the space (a full disk refuses that before any old byte changes).
void RewriteInPlace(const std::string& path, HANDLE file, const std::vector<std::uint8_t>& bytes) {
  LARGE_INTEGER size{}, start{};
  size.QuadPart = static_cast<LONGLONG>(bytes.size());
  LARGE_INTEGER old{};
  if (!::GetFileSizeEx(file, &old)) CannotCreate(path, ::GetLastError());
  if (size.QuadPart > old.QuadPart &&
      (!::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) || !::SetEndOfFile(file))) {
    CannotCreate(path,
                 "The folder takes no new files, and the space to rewrite the file in place "
                 "cannot be reserved (" +
                     Reason(::GetLastError()) + ")");
  }
  if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) CannotWrite(path, ::GetLastError());
  if (const DWORD failed = WriteAll(file, bytes)) CannotWrite(path, failed);
  if (!::SetEndOfFile(file) || !::FlushFileBuffers(file)) CannotWrite(path, ::GetLastError());
  ++gFlushedFiles;
}

// A new file next to target with a name no other file has.
THandle CreateSibling(const std::string& target, std::string& name) {
  const std::string::size_type slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  char temporary[MAX_PATH * 4];
  if (FailsOnPurpose({"GetTempFileName", TFaultKind::FileCreate}) ||
      ::GetTempFileNameA(folder.c_str(), "lqr", 0, temporary) == 0) {
    return THandle();
  }
  if (FailsOnPurpose({"CreateFile (temporary)", TFaultKind::FileCreate})) {
    // The name the system made is a file already: it goes, the error stays.
    const DWORD error = ::GetLastError();
    ::DeleteFileA(temporary);
    ::SetLastError(error);
    return THandle();
  }
  name = temporary;
  return THandle(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::uint64_t FlushedFileCount() {
  return gFlushedFiles;
}

void SetUpFileSignals() {}

void UseNamedTemporaries(bool) {}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The system would end the name at the NUL and write another file.
  if (path.find('\0') != std::string::npos) {
    std::string shown = path;
    for (std::size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at + 2))
      shown.replace(at, 1, "\\0");
    CannotCreate(shown, "The name holds a NUL byte");
  }
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CannotCreate(path, ERROR_ACCESS_DENIED);
  }
  // The old file, opened for writing to learn that the user may write it, and
  // held without sharing until the new one has taken its place.
  THandle old(FailsOnPurpose({"CreateFile (old file)", TFaultKind::FileLock})
                  ? INVALID_HANDLE_VALUE
                  : ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!old.Valid() && ::GetLastError() != ERROR_FILE_NOT_FOUND)
    CannotCreate(path, ::GetLastError());
  if (old.Valid() && ::GetFileType(old.Get()) != FILE_TYPE_DISK) {
    // NUL as /dev/null, and any other device or pipe: written as it is.
    if (const DWORD failed = WriteAll(old.Get(), bytes)) CannotWrite(path, failed, true);
    if (const DWORD late = old.Close()) CannotWrite(path, late, true);
    return;
  }

  std::string temporary;
  THandle file = CreateSibling(path, temporary);
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    if (!temporary.empty()) ::DeleteFileA(temporary.c_str());
    if (old.Valid() && error == ERROR_ACCESS_DENIED) {
      RewriteInPlace(path, old.Get(), bytes);
      if (const DWORD late = old.Close()) CannotWrite(path, late);
      return;
    }
    CannotCreate(path, error);
  }
  DWORD error = WriteAll(file.Get(), bytes);
  // Only a replaced file's old bytes could be lost in a crash: a new name is
  // not waited for.
  if (error == 0 && old.Valid()) {
    if (FailsOnPurpose({"FlushFileBuffers", TFaultKind::FileFlush}) ||
        !::FlushFileBuffers(file.Get())) {
      error = ::GetLastError();
    }
    ++gFlushedFiles;
  }
  if (const DWORD late = file.Close(); error == 0) error = late;
  if (error != 0) {
    ::DeleteFileA(temporary.c_str());
    CannotWrite(path, error);
  }
  old.Close();
  if (FailsOnPurpose({"MoveFileEx", TFaultKind::FileRename}) ||
      !::MoveFileExA(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD moveError = ::GetLastError();
    ::DeleteFileA(temporary.c_str());
    CannotCreate(path, moveError);
  }
}

// The bytes are gathered, then written as WriteFileBytes writes them.
void WriteFileFrom(const std::string& path, const TByteSource& source) {
  std::vector<std::uint8_t> bytes;
  source([&](const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
  });
  WriteFileBytes(path, bytes);
}

void WriteFilePieces(const std::string& path, const std::vector<TBytePiece>& pieces) {
  WriteFileFrom(path, [&](const TByteSink& sink) {
    for (const TBytePiece& piece : pieces) sink(piece.Data, piece.Size);
  });
}

// Each file is flushed and placed as it is written: the set's one flush is
// a Linux matter.
struct TFileSet::TState {};

TFileSet::TFileSet(std::size_t) : FState(std::make_unique<TState>()) {}

TFileSet::~TFileSet() = default;

void TFileSet::Write(const std::string& path, const TByteSource& source, std::size_t) {
  WriteFileFrom(path, source);
}

std::size_t TFileSet::Waiting() const {
  return 0;
}

bool TFileSet::Full() const {
  return false;
}

std::vector<TFileFailure> TFileSet::Send() {
  return {};
}

std::vector<TFileFailure> TFileSet::Finish() {
  return {};
}

bool IsCharacterDevice(const std::string& path) {
  THandle device(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return device.Valid() && ::GetFileType(device.Get()) == FILE_TYPE_CHAR;
}

void WriteStandardOutput(const TByteSource& source) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD error = out == nullptr || out == INVALID_HANDLE_VALUE ? ERROR_INVALID_HANDLE : 0;
  source([&](const std::uint8_t* data, std::size_t size) {
    if (error == 0) error = WriteAll(out, data, size);
  });
  if (error != 0) {
    const std::string reason = Reason(error);
    throw EWriteError("Cannot write standard output. " + reason, reason, true);
  }
}

}  // namespace liveqr
