// The scripted user of a Windows test program. The plug-in and the command
// are the files a real host and a person use: they call the system's
// MessageBoxA and run the system's modal loops, and know nothing of tests.
// A test program (the Windows test host, a test) plays the user from the
// outside instead: it redirects each module's MessageBoxA to its record of
// the user, which notes the box and answers it with its first button at
// once, and its dialog player answers the system's dialog windows from the
// inputs queued in the same record (host/win32/dialog_player.h).
#pragma once

#include "platform/os/user_record.h"

namespace liveqr {

// The module's message boxes go to this program's record of the user (the
// one test_hooks.h reads) from now on. module is the module's base address
// (an HMODULE): the program's own, or that of a DLL it loaded. False when
// the module shows no message box.
bool PlayUserFor(void* module);

}  // namespace liveqr
