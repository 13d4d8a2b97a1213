// Visibility of the functions the system offers to the host and to plug-ins
// (the counterpart of the system libraries' import tables). The back end's
// build defines LIVEQR_SYSTEM_API for everyone who uses the system
// (src/platform/CMakeLists.txt): the shared Linux stand-in exports the
// functions, the Windows back end is linked into each module and marks
// nothing.
#pragma once

#ifndef LIVEQR_SYSTEM_API
#error "LIVEQR_SYSTEM_API comes with the liveqr_system library"
#endif
