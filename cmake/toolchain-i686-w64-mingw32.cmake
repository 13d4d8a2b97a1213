# Cross build for 32-bit Windows with the MinGW-w64 tool chain (the host is a
# 32-bit Windows program, so the plug-in is a PE32 DLL). Programs built here
# run under Wine: CTest and the build's own checks go through the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LIVEQR_MINGW_PREFIX i686-w64-mingw32)
# The POSIX thread model, for the standard library's threads and mutexes
# (GoogleTest needs them); winpthread is linked statically like the rest.
set(CMAKE_C_COMPILER ${LIVEQR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LIVEQR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LIVEQR_MINGW_PREFIX}-windres)

# Libraries for the target come from the tool chain and from the dependencies
# the Windows build compiles into its own prefix, never from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${LIVEQR_MINGW_PREFIX} ${LIVEQR_WINDOWS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)

# The compiler's run-time libraries (libgcc, libstdc++, winpthread) go into
# every program and DLL, so they need nothing beyond the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
