// The host's own calling convention, for the plug-in built as a 32-bit
// Windows DLL (CMake puts this folder on the plug-in's include path there).
//
// The host passes the first three 32-bit arguments in EAX, EDX and ECX and
// pushes the rest in declaration order (so the last one sits nearest the
// return address); the callee removes them, a truth value comes back in AL.
// The compiler's regparm(3) with stdcall puts the first three in the same
// registers and lets the callee clean up, but pushes the stack arguments from
// right to left: a function with at most one stack argument is therefore
// called alike, and one with more declares its stack arguments last-first
// (THostAddActionCallback; host_interface.h's CallHostAddAction calls it).
#pragma once

#include <cstdint>

#define LIVEQR_HOST_CALL __attribute__((regparm(3), stdcall))
#define LIVEQR_EXPORT extern "C" __declspec(dllexport)

extern "C" {

// Adds one entry to the host's action list. Type codes are passed as an open
// array: the address of the first byte and the index of the last byte. Its
// three stack arguments are declared last-first, where the compiler pushes
// them; CallHostAddAction calls it.
typedef bool(LIVEQR_HOST_CALL* THostAddActionCallback)(std::int32_t id, const char* name,
                                                       const char* hint, std::int32_t paramCount,
                                                       std::int32_t typeCodesHigh,
                                                       const std::uint8_t* typeCodes);

}  // extern "C"
