// Calls in the host's register convention, written out in assembly
// (register_calls.S) rather than left to compiler attributes, so that the
// Windows test host checks the plug-in's convention instead of sharing it:
// the first three 32-bit arguments in EAX, EDX and ECX, the others pushed in
// declaration order (the last one nearest the return address) and removed by
// the callee, the result in EAX (a truth value in AL).
#pragma once

#include <cstdint>

extern "C" {

// Calls function with count arguments (args holds at least three entries; the
// unused ones go into their registers as they are). When the callee did not
// remove exactly its stack arguments, liveqr_register_stack_faults grows and
// the stack is put right.
std::uint32_t liveqr_call_register(const void* function, const std::uint32_t* args,
                                   std::uint32_t count);
extern std::uint32_t liveqr_register_stack_faults;

// Entry points in the register convention for the host's callbacks: each
// passes its arguments on to the plain C function in
// liveqr_callback_targets[slot] and returns its result. Slots 0 and 1 take six
// arguments, the others up to three.
constexpr int kCallbackSlots = 12;
extern const void* liveqr_callback_targets[kCallbackSlots];
extern const void* const liveqr_callback_entries[kCallbackSlots];

}  // extern "C"
