# Checks a file we ship to people (cmake -DFILE=... -DMAX_BYTES=...
# [-DFAULTS=ON] -P CheckShippedFile.cmake): at most MAX_BYTES long, and none
# of the names and words of the test machinery among its strings, which only
# the test programs carry. The fault plan's calls are in every test build, so
# FAULTS=ON (what scripts/package checks, on a build without the tests) looks
# for those too.
cmake_minimum_required(VERSION 3.25)
set(FORBIDDEN
    LiveQRScriptedUser scripted_user "the dialog takes ok, cancel" "the form takes ok or cancel"
    "takes no typing" "set takes a setting's name" "has no control named"
    "the dialog does not take this input")
if(FAULTS)
  list(APPEND FORBIDDEN liveqr_fault_decide "CreateFile (temporary)")
endif()
file(SIZE ${FILE} size)
if(size GREATER MAX_BYTES)
  message(FATAL_ERROR "${FILE} is ${size} bytes, more than ${MAX_BYTES}")
endif()
foreach(text IN LISTS FORBIDDEN)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${text}")
  file(STRINGS ${FILE} found REGEX "${pattern}" LIMIT_COUNT 1)
  if(found)
    message(FATAL_ERROR "${FILE} holds \"${text}\", a text of the test machinery")
  endif()
endforeach()
message(STATUS "${FILE}: ${size} bytes, no test machinery")
