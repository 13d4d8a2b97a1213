# Checks a file we ship to people (cmake -DFILE=... -DMAX_BYTES=...
# "-DFORBIDDEN=a;b" -P CheckShippedFile.cmake): at most MAX_BYTES long, and
# none of the FORBIDDEN texts among its strings (the names and words of the
# test machinery, which only the test programs carry).
cmake_minimum_required(VERSION 3.25)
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
