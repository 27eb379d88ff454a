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

# morvadin_tests(<prefix> DEPS <targets...>)
# One test program per *_test.cpp in the calling folder, so that a test file
# being written by one person never breaks the build of another's.
function(morvadin_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
  include(GoogleTest)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(_t IN LISTS _tests)
    get_filename_component(_name ${_t} NAME_WE)
    set(_exe ${prefix}_${_name})
    add_executable(${_exe} ${_t} ${ARG_SUPPORT})
    target_include_directories(${_exe} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${_exe} PRIVATE ${ARG_DEPS} morvadin_testsupport GTest::gtest GTest::gmock)
    target_compile_definitions(${_exe} PRIVATE MORVADIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${_exe}
      PROPERTIES ENVIRONMENT "${MORVADIN_ENTORNO_PRUEBAS}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
