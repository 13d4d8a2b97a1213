// The scripted user of a test host. In a process whose program plays the user
// (the Windows test host exports LiveQRScriptedUser), every module of the
// process, the plug-in's included, shares that program's record of the user:
// message boxes are recorded and answered at once, modal dialogs take the
// input the script queued, and a message hook sees what windows receive. In
// any other process (a real host) there is no scripted user: message boxes
// are the system's and modal dialogs run the system's message loop.
#pragma once

#include "platform/os/user_record.h"

namespace liveqr {

// The program's scripted user, or null when the program does not play one.
TScriptedUser* ScriptedUser();

}  // namespace liveqr

// This module's record of a user, for a test host to export as
// LiveQRScriptedUser (see host/win32/scripted_user.cpp).
extern "C" void* liveqr_own_scripted_user();
