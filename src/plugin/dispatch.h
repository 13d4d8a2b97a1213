// Action and edit calls from the host, dispatched by action id.
#pragma once

#include <cstdint>

namespace liveqr {

// Runs the action with the given id on its parameter texts (parameter 1
// first; a null array or a null entry reads as the empty text). Gives 1 when
// the action was carried out, else 0; ids outside the table give 0 at once.
// No exception leaves this function.
std::int32_t ExecAction(std::int32_t id, const char* const* params);

// Shows the parameter dialog of the action on its slots (slot 1 first); 1
// when the author confirmed it and the slots hold the edited texts. Ids
// outside the table and a null slot array give 0 without a dialog.
std::int32_t EditAction(std::int32_t id, char** slots);

// Host message: code 2 shuts the plug-in down (every QR control goes).
void HandleMessage(std::int32_t code);

}  // namespace liveqr
