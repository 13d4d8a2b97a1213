// The boundary between the authoring host and the plug-in: the callbacks the
// host hands over and the nine functions the plug-in file exports. The host
// simulator includes this header too, so both sides agree on every signature.
//
// Strings crossing the boundary are zero-terminated 8-bit texts. A string slot
// (char**) holds null or a block from GlobalAlloc; whoever stores a new block
// in a slot releases the block it replaces with GlobalFree.
#pragma once

#include <cstdint>
#include <type_traits>

// The calling convention (LIVEQR_HOST_CALL, LIVEQR_EXPORT) and the add-action
// callback, whose argument order depends on it: the register convention of
// the real host for the plug-in DLL, the C convention elsewhere. CMake
// chooses the folder the header comes from (src/plugin/host_call_register or
// src/plugin/host_call_plain).
#include "host_call.h"

extern "C" {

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

// Calls the add-action callback with its arguments in declaration order, in
// whichever order the convention's type (host_call.h) declares its stack
// arguments.
template <typename Callback>
bool CallHostAddAction(Callback addAction, std::int32_t id, const char* name, const char* hint,
                       const std::uint8_t* typeCodes, std::int32_t typeCodesHigh,
                       std::int32_t paramCount) {
  if constexpr (std::is_invocable_v<Callback, std::int32_t, const char*, const char*,
                                    const std::uint8_t*, std::int32_t, std::int32_t>) {
    return addAction(id, name, hint, typeCodes, typeCodesHigh, paramCount);
  } else {  // declared last-first
    return addAction(id, name, hint, paramCount, typeCodesHigh, typeCodes);
  }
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
