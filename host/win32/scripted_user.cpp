// The Windows test host plays the user for every module of its process: the
// plug-in's message boxes, dialogs and window messages reach the host's
// record of the user through this export of the program.
#include "platform/os/win32/scripted_user.h"

extern "C" __declspec(dllexport) void* LiveQRScriptedUser() {
  return liveqr_own_scripted_user();
}
