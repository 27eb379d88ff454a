# morvadin_library(<target> [QT] DEPS <targets...>)
# A library made of every .cpp in the calling folder; its headers are reached
# as "folder/Header.h" from src/.
function(morvadin_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # A folder whose code has not landed yet still gives a linkable library.
    set(_src ${PROJECT_SOURCE_DIR}/cmake/Vacio.cpp)
  endif()
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# The environment of every test program under ctest: Qt's offscreen platform,
# and leak checking, with the known leaks of the outside libraries (the
# message bus, fontconfig, Qt's own at exit) suppressed by name.
set(MORVADIN_ENTORNO_PRUEBAS
  "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# morvadin_opciones_prueba(<target>)
# What the tests' own code is built with. It is compiled without
# optimisation: optimising the sanitizers' instrumentation of the long test
# bodies took most of the build's time (a test file at -O0 compiles in some
# 40 % less CPU), and those bodies are not where the tests spend theirs. The
# code under test, and tests/support (whose objects a program pulls in by
# what the optimiser leaves referenced), keep the build type's flags; the
# sanitizers stay on for all.
function(morvadin_opciones_prueba target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE MORVADIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# morvadin_tests(<prefix> DEPS <targets...> [SUPPORT <sources...>])
# One test program per *_test.cpp in the calling folder, so that a test file
# being written by one person never breaks the build of another's. The
# folder's SUPPORT sources are compiled once, into a library every program of
# the folder links.
function(morvadin_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
  include(GoogleTest)
  set(_apoyo)
  if(ARG_SUPPORT)
    set(_apoyo ${prefix}_apoyo_pruebas)
    add_library(${_apoyo} STATIC ${ARG_SUPPORT})
    morvadin_opciones_prueba(${_apoyo})
    target_link_libraries(${_apoyo} PUBLIC ${ARG_DEPS} morvadin_testsupport GTest::gtest GTest::gmock)
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(_t IN LISTS _tests)
    get_filename_component(_name ${_t} NAME_WE)
    set(_exe ${prefix}_${_name})
    add_executable(${_exe} ${_t})
    morvadin_opciones_prueba(${_exe})
    target_link_libraries(${_exe} PRIVATE ${_apoyo} ${ARG_DEPS} morvadin_testsupport GTest::gtest GTest::gmock)
    gtest_discover_tests(${_exe}
      PROPERTIES ENVIRONMENT "${MORVADIN_ENTORNO_PRUEBAS}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
