// The system's own declarations for the Windows back end. Include it after
// every header of ours: the system header defines its constants as macros
// (WM_PAINT, TRANSPARENT, GMEM_FIXED), which would otherwise rewrite our own
// declarations of the same names, and it renames some functions to their
// ANSI forms (MessageBox to MessageBoxA), which would rename ours; those
// names are taken back here. Our names stay in namespace liveqr, the
// system's are reached with "::".
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef GetClassName
#undef SendMessage
#undef CreateWindow
#undef GetObject
