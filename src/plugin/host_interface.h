// The boundary between the authoring host and the plug-in: the callbacks the
// host hands over and the nine functions the plug-in file exports. The host
// simulator includes this header too, so both sides agree on every signature.
//
// Strings crossing the boundary are zero-terminated 8-bit texts. A string slot
// (char**) holds null or a block from GlobalAlloc; whoever stores a new block
// in a slot releases the block it replaces with GlobalFree.
#pragma once

#include <cstdint>

// The host's calling convention. On 32-bit Windows the host uses a register
// convention: the first three 32-bit arguments in EAX, EDX and ECX, the rest
// pushed in declaration order (so the last one sits nearest the return
// address) and removed by the callee, a truth value in AL. The compiler's
// regparm(3) with stdcall puts the first three in the same registers and lets
// the callee clean up, but pushes the stack arguments from right to left; a
// function with at most one stack argument is therefore called alike, and
// one with more declares its stack arguments last-first (see
// THostAddActionCallback and CallHostAddAction below).
//
// A program that calls the exports and receives the callbacks through
// hand-written stubs of its own (the Windows test host) defines
// LIVEQR_HOST_CALL_BY_STUBS: for it the types below are plain C functions in
// their natural order. Elsewhere the platform's C convention stands in.
#if defined(_WIN32) && defined(__i386__) && !defined(LIVEQR_HOST_CALL_BY_STUBS)
#define LIVEQR_HOST_CALL __attribute__((regparm(3), stdcall))
#define LIVEQR_HOST_STACK_REVERSED 1
#else
#define LIVEQR_HOST_CALL
#define LIVEQR_HOST_STACK_REVERSED 0
#endif

#if defined(_WIN32)
#define LIVEQR_EXPORT extern "C" __declspec(dllexport)
#else
#define LIVEQR_EXPORT extern "C" __attribute__((visibility("default")))
#endif

extern "C" {

// Adds one entry to the host's action list. Type codes are passed as an open
// array: the address of the first byte and the index of the last byte. Its
// three stack arguments are declared last-first where the compiler pushes
// them (LIVEQR_HOST_STACK_REVERSED); call it through CallHostAddAction.
#if LIVEQR_HOST_STACK_REVERSED
typedef bool(LIVEQR_HOST_CALL* THostAddActionCallback)(std::int32_t id, const char* name,
                                                       const char* hint, std::int32_t paramCount,
                                                       std::int32_t typeCodesHigh,
                                                       const std::uint8_t* typeCodes);
#else
typedef bool(LIVEQR_HOST_CALL* THostAddActionCallback)(std::int32_t id, const char* name,
                                                       const char* hint,
                                                       const std::uint8_t* typeCodes,
                                                       std::int32_t typeCodesHigh,
                                                       std::int32_t paramCount);
#endif
// Sets a host variable; the name includes its brackets ("[LastError]").
typedef bool(LIVEQR_HOST_CALL* THostSetVariableCallback)(const char* name, const char* value);
// Reads a host variable into a string slot.
typedef bool(LIVEQR_HOST_CALL* THostGetVariableCallback)(const char* name, char** slot);
// Interface request: 6 object access offered?, 7 window handle of an object,
// 8 object picker. The slot carries the request's text in and the answer out.
typedef bool(LIVEQR_HOST_CALL* THostInterfaceAccessCallback)(std::int32_t code, char** slot);
// Callbacks the plug-in stores and never calls; their form is the host's.
typedef void(LIVEQR_HOST_CALL* THostOpaqueCallback)();

// The exports, as the host resolves them from the plug-in file.
typedef void(LIVEQR_HOST_CALL* TplRegisterPlugIn)(THostAddActionCallback addAction,
                                                  THostOpaqueCallback extra,
                                                  THostGetVariableCallback getVariable,
                                                  THostSetVariableCallback setVariable);
typedef void(LIVEQR_HOST_CALL* TplInitPlugIn)(std::uint32_t hostWindow, char** titleSlot,
                                              char** authorSlot, char** hintSlot);
// params: array of the action's parameter texts, parameter 1 first.
typedef std::int32_t(LIVEQR_HOST_CALL* TplExecAction)(std::int32_t id, const char* const* params);
// slots: array of the action's parameter slots, parameter 1 first.
typedef std::int32_t(LIVEQR_HOST_CALL* TplEditAction)(std::int32_t id, char** slots);
typedef void(LIVEQR_HOST_CALL* TplMessage)(std::int32_t code);
typedef void(LIVEQR_HOST_CALL* TplAbout)();
typedef void(LIVEQR_HOST_CALL* TplRegisterCallback)(THostOpaqueCallback callback);
typedef void(LIVEQR_HOST_CALL* TplRegisterInterfaceAccess)(THostInterfaceAccessCallback callback);

}  // extern "C"

// Calls the add-action callback with its arguments in declaration order.
static inline bool CallHostAddAction(THostAddActionCallback addAction, std::int32_t id,
                                     const char* name, const char* hint,
                                     const std::uint8_t* typeCodes, std::int32_t typeCodesHigh,
                                     std::int32_t paramCount) {
#if LIVEQR_HOST_STACK_REVERSED
  return addAction(id, name, hint, paramCount, typeCodesHigh, typeCodes);
#else
  return addAction(id, name, hint, typeCodes, typeCodesHigh, paramCount);
#endif
}

// Action parameter type codes.
constexpr std::uint8_t kParamText = 1;
constexpr std::uint8_t kParamVariableName = 6;

// Interface request codes.
constexpr std::int32_t kRequestObjectAccess = 6;
constexpr std::int32_t kRequestObjectWindow = 7;
constexpr std::int32_t kRequestPickObject = 8;

// Message codes of plMessage.
constexpr std::int32_t kMessageShutdown = 2;

// The window message the host sends to an embedded control; LParam 4 asks it
// to fit itself to its rectangle's client area.
constexpr std::uint32_t kMessageFitToRectangle = 0x04FA;
constexpr std::intptr_t kFitToRectangleParam = 4;
