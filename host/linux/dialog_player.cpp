// On Linux the plug-in's dialogs are the framework's own: each takes the
// queued answers from the stand-in's user input when it opens.
#include "host/dialog_player.h"

namespace liveqr {

void StartDialogPlayer() {}
void StopDialogPlayer() {}

}  // namespace liveqr
