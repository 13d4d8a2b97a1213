# The independent readers and encoders the tests compare with, found once for
# every test folder. Each one sets LIVEQR_HAVE_<NAME>; linked ones also give
# an imported target, programs their path. A plain build leaves out the tests
# whose library is missing and lets those whose program is missing skip,
# saying so here; with LIVEQR_REQUIRE_ORACLES (scripts/test) a missing one
# stops the configuration.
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

# zbar, the reader every round trip goes through.
pkg_check_modules(ZBAR QUIET IMPORTED_TARGET GLOBAL zbar)
liveqr_oracle(ZBAR "${ZBAR_FOUND}" "zbar (libzbar-dev)")

# ZXing, a second reader, linked.
pkg_check_modules(ZXING QUIET IMPORTED_TARGET GLOBAL zxing)
liveqr_oracle(ZXING "${ZXING_FOUND}" "ZXing (libzxing-dev)")

# qrcodegen, a second encoder compared module for module.
pkg_check_modules(QRCODEGEN QUIET IMPORTED_TARGET GLOBAL qrcodegencpp)
liveqr_oracle(QRCODEGEN "${QRCODEGEN_FOUND}" "qrcodegen (libqrcodegencpp-dev)")

# libemf2svg, an enhanced-metafile reader, linked.
find_library(EMF2SVG_LIBRARY emf2svg)
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h)
if(EMF2SVG_LIBRARY AND EMF2SVG_INCLUDE_DIR)
  add_library(liveqr_emf2svg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(liveqr_emf2svg INTERFACE ${EMF2SVG_LIBRARY})
  target_include_directories(liveqr_emf2svg INTERFACE ${EMF2SVG_INCLUDE_DIR})
  liveqr_oracle(EMF2SVG ON "")
else()
  liveqr_oracle(EMF2SVG OFF "libemf2svg (libemf2svg-dev)")
endif()

# Programs the tests run.
find_program(LIVEQR_ORACLE_QRENCODE qrencode)
liveqr_oracle(QRENCODE "${LIVEQR_ORACLE_QRENCODE}" "qrencode (qrencode)")
find_program(LIVEQR_ORACLE_ZINT zint)
liveqr_oracle(ZINT "${LIVEQR_ORACLE_ZINT}" "zint (zint)")
find_program(LIVEQR_ORACLE_OFFICE soffice)
liveqr_oracle(OFFICE "${LIVEQR_ORACLE_OFFICE}" "LibreOffice (libreoffice-draw)")
find_program(LIVEQR_ORACLE_LIBWMF wmf2gd)
liveqr_oracle(LIBWMF "${LIVEQR_ORACLE_LIBWMF}" "libwmf's wmf2gd (libwmf-bin)")
find_program(LIVEQR_ORACLE_ZXINGREADER ZXingReader)
liveqr_oracle(ZXINGREADER "${LIVEQR_ORACLE_ZXINGREADER}" "ZXing's ZXingReader (zxing-cpp-tools)")
find_program(LIVEQR_ORACLE_ZBARIMG zbarimg)
liveqr_oracle(ZBARIMG "${LIVEQR_ORACLE_ZBARIMG}" "zbarimg (zbar-tools)")
# segno comes as a package of the distribution's Python.
set(LIVEQR_ORACLE_SEGNO "")
find_program(LIVEQR_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(LIVEQR_SYSTEM_PYTHON)
  execute_process(COMMAND ${LIVEQR_SYSTEM_PYTHON} -c "import segno" RESULT_VARIABLE segno_status
                  OUTPUT_QUIET ERROR_QUIET)
  if(segno_status EQUAL 0)
    set(LIVEQR_ORACLE_SEGNO ${LIVEQR_SYSTEM_PYTHON})
  endif()
endif()
liveqr_oracle(SEGNO "${LIVEQR_ORACLE_SEGNO}" "segno (python3-segno)")
# The independent readers of the content payloads, modules of the same Python:
# vCards, calendars, bank and trade item numbers, and ZXing's reader.
foreach(reader vobject:VOBJECT:python3-vobject icalendar:ICALENDAR:python3-icalendar
               stdnum:STDNUM:python3-stdnum zxingcpp:ZXINGCPP:python3-zxing-cpp
               numpy:NUMPY:python3-numpy)
  string(REPLACE ":" ";" reader "${reader}")
  list(GET reader 0 module)
  list(GET reader 1 name)
  list(GET reader 2 package)
  set(found OFF)
  if(LIVEQR_SYSTEM_PYTHON)
    execute_process(COMMAND ${LIVEQR_SYSTEM_PYTHON} -c "import ${module}"
                    RESULT_VARIABLE module_status OUTPUT_QUIET ERROR_QUIET)
    if(module_status EQUAL 0)
      set(found ON)
    endif()
  endif()
  liveqr_oracle(${name} ${found} "Python's ${module} (${package})")
endforeach()
foreach(program QRENCODE ZINT OFFICE LIBWMF ZXINGREADER ZBARIMG)
  if(NOT LIVEQR_ORACLE_${program})
    set(LIVEQR_ORACLE_${program} "")
  endif()
endforeach()
