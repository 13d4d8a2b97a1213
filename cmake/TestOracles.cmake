# The independent readers, encoders and renderers the tests compare with,
# found once for every test folder from the rows of cmake/oracles.txt whose
# first column is "tests". Each one sets LIVEQR_HAVE_<NAME>; a program also
# LIVEQR_ORACLE_<NAME> (its path, or "" when missing), a pkg-config module
# the target PkgConfig::<NAME>, a header the target liveqr_<name>. A plain
# build leaves out the tests whose library is missing and lets those whose
# program is missing skip, saying so here; with LIVEQR_REQUIRE_ORACLES
# (scripts/test) a missing one stops the configuration.
option(LIVEQR_REQUIRE_ORACLES "Stop configuring when a test oracle is missing" OFF)

function(liveqr_oracle name found what)
  set(LIVEQR_HAVE_${name} ${found} PARENT_SCOPE)
  if(found)
    return()
  endif()
  if(LIVEQR_REQUIRE_ORACLES)
    message(FATAL_ERROR "Test oracle missing: ${what} (scripts/deps installs it)")
  endif()
  message(STATUS "Test oracle missing: ${what}; the tests that need it are left out or skip")
endfunction()

find_package(PkgConfig REQUIRED)
# The tests run the distribution's programs, not whatever else is on PATH.
set(LIVEQR_SYSTEM_PATHS /usr/bin /bin /usr/sbin /sbin)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/oracles.txt LIVEQR_ORACLE_ROWS REGEX "^tests[ \t]")
foreach(row IN LISTS LIVEQR_ORACLE_ROWS)
  string(REGEX REPLACE "[ \t]+" ";" row "${row}")
  list(GET row 1 kind)
  list(GET row 2 name)
  list(GET row 3 lookup)
  list(GET row 4 package)
  set(what "${lookup} (${package})")
  if(kind STREQUAL "program")
    find_program(LIVEQR_ORACLE_${name} ${lookup} PATHS ${LIVEQR_SYSTEM_PATHS} NO_DEFAULT_PATH)
    liveqr_oracle(${name} "${LIVEQR_ORACLE_${name}}" "${what}")
    if(NOT LIVEQR_ORACLE_${name})
      set(LIVEQR_ORACLE_${name} "")
    endif()
  elseif(kind STREQUAL "pkg-config")
    pkg_check_modules(${name} QUIET IMPORTED_TARGET GLOBAL ${lookup})
    liveqr_oracle(${name} "${${name}_FOUND}" "${what}")
  elseif(kind STREQUAL "header")
    # The header and the library named after it.
    string(REGEX REPLACE "^(.*/)?([^/.]+)\\.[a-z]+$" "\\2" library ${lookup})
    string(TOLOWER ${name} target)
    find_library(LIVEQR_${name}_LIBRARY ${library})
    find_path(LIVEQR_${name}_INCLUDE_DIR ${lookup})
    if(LIVEQR_${name}_LIBRARY AND LIVEQR_${name}_INCLUDE_DIR)
      add_library(liveqr_${target} INTERFACE IMPORTED GLOBAL)
      target_link_libraries(liveqr_${target} INTERFACE ${LIVEQR_${name}_LIBRARY})
      target_include_directories(liveqr_${target} INTERFACE ${LIVEQR_${name}_INCLUDE_DIR})
      liveqr_oracle(${name} ON "")
    else()
      liveqr_oracle(${name} OFF "${what}")
    endif()
  elseif(kind STREQUAL "python")
    # A module of the distribution's Python: LIVEQR_ORACLE_<NAME> is that Python.
    set(LIVEQR_ORACLE_${name} "")
    find_program(LIVEQR_SYSTEM_PYTHON python3 PATHS ${LIVEQR_SYSTEM_PATHS} NO_DEFAULT_PATH)
    if(LIVEQR_SYSTEM_PYTHON)
      execute_process(COMMAND ${LIVEQR_SYSTEM_PYTHON} -c "import ${lookup}"
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
      if(status EQUAL 0)
        set(LIVEQR_ORACLE_${name} ${LIVEQR_SYSTEM_PYTHON})
      endif()
    endif()
    liveqr_oracle(${name} "${LIVEQR_ORACLE_${name}}" "${what}")
  else()
    message(FATAL_ERROR "cmake/oracles.txt: ${name} has the unknown kind ${kind}")
  endif()
endforeach()
