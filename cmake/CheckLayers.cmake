# Fails when a source file includes a header that its layer may not use. Run as
#   cmake -DSOURCE_DIR=<repo>/src -P CheckLayers.cmake
# Each rule: a folder under src, then the include prefixes its files may use;
# a file under no rule's folder fails too. The platform's four layers each use themselves and the layers
# below: base < graphics < os < ui. The QR encoder uses nothing but itself
# and the plain value types of platform/base/geometry.h. The public libraries
# (api) stand beside the component: they use the encoder, the output home and
# the platform's base and graphics, never the component, the system or the
# plug-in. The content builders use nothing of the tree but themselves and
# the public headers.
#
# The plug-in's host_call.h is the calling convention's, from a folder that
# CMake chooses (plugin/host_call_plain or plugin/host_call_register).
#
# A back end's folder (win32/, stand_in/, posix/, fontconfig/) is used only
# from a folder of the same back end: shared files include none.
cmake_minimum_required(VERSION 3.25)

set(rules
    "platform/base platform/base/"
    "platform/graphics platform/graphics/ platform/base/"
    "platform/os platform/os/ platform/graphics/ platform/base/"
    "platform/ui platform/ui/ platform/os/ platform/graphics/ platform/base/"
    "qr qr/ platform/base/geometry.h"
    "barcode barcode/ qr/ platform/"
    "export export/ barcode/ qr/ platform/"
    "api api/ export/ qr/ platform/base/ platform/graphics/"
    "plugin plugin/ export/ barcode/ qr/ platform/ host_call.h"
    "content content/")
set(back_ends win32 stand_in posix fontconfig)

set(claimed "")
set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE " " ";" allowed "${rule}")
  list(POP_FRONT allowed folder)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    list(APPEND claimed ${file})
    file(RELATIVE_PATH path ${SOURCE_DIR} ${file})
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      foreach(back_end IN LISTS back_ends)
        if(header MATCHES "(^|/)${back_end}/" AND NOT path MATCHES "(^|/)${back_end}/")
          set(ok FALSE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND failures "${path}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE everything ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file IN LISTS everything)
  if(NOT file IN_LIST claimed)
    file(RELATIVE_PATH path ${SOURCE_DIR} ${file})
    list(APPEND failures "${path}: in no layer")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes outside the layer:\n  ${text}")
endif()
