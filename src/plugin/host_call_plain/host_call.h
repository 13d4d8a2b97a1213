// The platform's C convention across the host boundary: the plug-in and the
// host simulator on Linux, and the Windows test host, which calls the DLL's
// exports and receives its callbacks through register-convention stubs of
// its own (host/win32/register_calls.S) and so sees plain C functions in
// their natural order. CMake puts this folder on their include paths.
#pragma once

#include <cstdint>

#define LIVEQR_HOST_CALL
// An entry point of an ELF plug-in file, visible although the build hides
// everything else. (The Windows test host defines no entry points.)
#define LIVEQR_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {

// Adds one entry to the host's action list. Type codes are passed as an open
// array: the address of the first byte and the index of the last byte; call
// it through CallHostAddAction.
typedef bool(LIVEQR_HOST_CALL* THostAddActionCallback)(std::int32_t id, const char* name,
                                                       const char* hint,
                                                       const std::uint8_t* typeCodes,
                                                       std::int32_t typeCodesHigh,
                                                       std::int32_t paramCount);

}  // extern "C"
