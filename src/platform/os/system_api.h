// Visibility of the functions the shared system stand-in offers to the host
// and to plug-ins (the counterpart of the system libraries' import tables).
#pragma once

#if defined(_WIN32)
#define LIVEQR_SYSTEM_API
#else
#define LIVEQR_SYSTEM_API __attribute__((visibility("default")))
#endif
