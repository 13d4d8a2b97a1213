// What the host's start-up calls do: store the callbacks, register the action
// table, hand back the identity strings. The exports forward here.
#pragma once

#include <cstdint>

#include "plugin/host_interface.h"

namespace liveqr {

// Stores the four callbacks, then registers the thirteen action-table entries.
void RegisterPlugIn(THostAddActionCallback addAction, THostOpaqueCallback extra,
                    THostGetVariableCallback getVariable, THostSetVariableCallback setVariable);

// Stores the host window and fills the three slots with the title, author and
// hint, in this order, releasing whatever blocks they held.
void InitPlugIn(std::uint32_t hostWindow, char** titleSlot, char** authorSlot, char** hintSlot);

// Each stores its callback; null clears the stored one.
void RegisterScriptProcessor(THostOpaqueCallback callback);
void RegisterInterfaceAccess(THostInterfaceAccessCallback callback);
void RegisterStreamAccess(THostOpaqueCallback callback);

}  // namespace liveqr
