# Fails when a source file includes a header of a layer above its own. Run as
#   cmake -DSOURCE_DIR=<repo>/src -P CheckLayers.cmake
# Each rule: a folder under src, then the include prefixes it must not use.
# The QR encoder uses nothing but itself and the plain value types of
# platform/geometry.h. The public libraries (api) stand beside the component:
# they use the encoder and the output home, never the component or the plug-in.
# The content builders use nothing of the tree but the public headers.
cmake_minimum_required(VERSION 3.25)

set(rules
    "qr barcode/ plugin/ export/ platform/"
    "platform qr/ barcode/ plugin/ export/"
    "barcode plugin/ export/"
    "export plugin/"
    "api barcode/ plugin/"
    "content qr/ barcode/ plugin/ export/ platform/ api/")
set(allowed "platform/geometry.h")

set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE " " ";" parts "${rule}")
  list(POP_FRONT parts folder)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      if(header IN_LIST allowed)
        continue()
      endif()
      foreach(prefix IN LISTS parts)
        if(header MATCHES "^${prefix}")
          list(APPEND failures "${file}: ${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes of a higher layer:\n  ${text}")
endif()
