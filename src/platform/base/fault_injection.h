// Failures on purpose. Every call of the system that can fail (a window, a
// device context, a bitmap, global memory, a metafile, the clipboard, a
// font, a file, a message box, a timer) first asks InjectedFault whether it
// is to fail this time, and a test, or LIVEQR_FAULTS in the environment,
// can make the Nth call of one call site, of one kind or of any fail, with
// the error the system gives when it runs out (platform/os/fault_injection.h
// says how). Only builds with LIVEQR_FAULT_INJECTION ask anybody: in every
// other build, the shipped plug-in's included, the question is a constant no
// and the call sites compile to what they were without it.
#pragma once

#include <cerrno>
#include <cstdint>

namespace liveqr {

// What a call site does, for plans that fail every call of a kind.
enum class TFaultKind : std::uint8_t {
  Window,         // CreateWindowEx, RegisterClassEx
  DeviceContext,  // GetDC, CreateCompatibleDC, BeginPaint
  Bitmap,         // CreateDIBSection, CreateDIBitmap, CreateCompatibleBitmap
  GlobalMemory,   // GlobalAlloc, GlobalLock
  Metafile,       // CreateEnhMetaFile, CloseEnhMetaFile, SetEnhMetaFileBits
  SelectObject,
  Clipboard,  // OpenClipboard, EmptyClipboard, SetClipboardData
  Font,       // CreateFontIndirect, a font file found and opened
  FileCreate,
  FileWrite,
  FileFlush,
  FileLock,
  FileRename,
  MessageBox,
  Timer,
};
constexpr int kFaultKindCount = 15;

// One call site: a name of its own (the system call, and where when the call
// is made in several places; no comma, @ or =, which plans use) and its
// kind. Sites are constants of the calling file.
struct TFaultSite {
  const char* Name;
  TFaultKind Kind;
};

// System error codes the failures carry, the numbers Windows gives them; the
// Linux back end turns them into errno values where it reports errno.
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorNotEnoughMemory = 8;
constexpr std::uint32_t kErrorLockViolation = 33;
constexpr std::uint32_t kErrorDiskFull = 112;
constexpr std::uint32_t kErrorNoMoreUserHandles = 1158;
constexpr std::uint32_t kErrorNoSystemResources = 1450;

// The errno value of such an error, for calls that report errno.
constexpr int ErrnoOfFault(std::uint32_t error) {
  switch (error) {
    case kErrorAccessDenied:
      return EACCES;
    case kErrorLockViolation:
      return EWOULDBLOCK;
    case kErrorDiskFull:
      return ENOSPC;
    case kErrorNoMoreUserHandles:
      return EMFILE;
    default:
      return ENOMEM;
  }
}

#ifdef LIVEQR_FAULT_INJECTION
// The error the call at site is to fail with, or 0 to make the call. Asks
// the process's fault plan, which the system layer keeps (one per process,
// whichever module asks).
std::uint32_t InjectedFault(const TFaultSite& site);
#else
constexpr std::uint32_t InjectedFault(const TFaultSite&) {
  return 0;
}
#endif

}  // namespace liveqr
