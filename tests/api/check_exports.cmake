# Fails when a public library exports anything but the API of include/liveqr:
# functions of namespace liveqr and the type information of liveqr::Error and
# liveqr::ContentError. Run as
#   cmake -DLIBRARY=<libliveqr-qr.so> -P check_exports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND nm -D --defined-only -C ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm cannot read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(foreign "")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
  math(EXPR count "${count} + 1")
  if(NOT name MATCHES "^liveqr::[A-Z][A-Za-z0-9]*[:(\\[]"
     AND NOT name MATCHES "^(typeinfo|typeinfo name|vtable) for liveqr::(Content)?Error$")
    list(APPEND foreign "${name}")
  endif()
endforeach()
# The stages of qr/test_access.h are the tests' alone.
foreach(stage EncodeSegment BuildMessageBits BuildDataBits ComputeECCodewords PlaceData)
  if(symbols MATCHES "liveqr::${stage}\\(")
    list(APPEND foreign "liveqr::${stage}")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} exports nothing")
endif()
if(foreign)
  list(JOIN foreign "\n  " text)
  message(FATAL_ERROR "${LIBRARY} exports more than its API:\n  ${text}")
endif()
