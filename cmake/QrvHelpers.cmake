# Shared build helpers: component selection, libraries, tests, wx setup.

function(qrv_component name dir)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    return()
  endif()
  if(QRV_COMPONENTS AND NOT name IN_LIST QRV_COMPONENTS)
    return()
  endif()
  add_subdirectory(${dir})
endfunction()

# qrv_library(<target> [SHARED] DIR <folder> LIBS <deps...>)
# Builds every .cpp directly in DIR (not tests/) into one library. Public
# include root is the repository root, so headers are included as
# "platform/ini_file.h", "common/core/ini.h" and so on.
function(qrv_library target)
  cmake_parse_arguments(A "SHARED" "DIR" "LIBS;SOURCES" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  if(A_SHARED)
    add_library(${target} SHARED ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_LIBS})
  qrv_unity(${target})
endfunction()

# Unity builds: a library's sources compiled a few at a time as one unit,
# which parses the shared headers and emits their inline code once per
# batch instead of once per file. A source that cannot share a unit (names
# of its own that clash with another file's) is marked in its folder with
# set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).
# Off by default: file-local names of separately written files clash in a
# batch; turn on for a one-off build when every clash is on a skip list.
option(QRV_UNITY_BUILD "Compile library sources in batches (unity build)" OFF)
set(QRV_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
function(qrv_unity target)
  if(QRV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QRV_UNITY_BATCH})
  endif()
endfunction()

# qrv_tests(DIR <folder> LIBS <deps...> [WX])
# One test program per tests/*_test.cpp, so a test file that is being
# written cannot break the others. WX marks tests that need a display.
function(qrv_tests)
  cmake_parse_arguments(A "WX" "DIR;PREFIX" "LIBS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${A_DIR}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${A_DIR}/support/*.cpp)
  if(helpers)
    string(MD5 h "${A_DIR}")
    string(SUBSTRING ${h} 0 8 h)
    set(support test_support_${h})
    if(NOT TARGET ${support})
      add_library(${support} STATIC ${helpers})
      target_include_directories(${support} PUBLIC ${CMAKE_SOURCE_DIR} ${A_DIR})
      target_link_libraries(${support} PUBLIC ${A_LIBS} GTest::gtest)
      qrv_use_test_pch(${support} ${A_WX})
    endif()
  endif()
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    set(exe ${A_PREFIX}${n})
    add_executable(${exe} ${t})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${A_DIR})
    target_link_libraries(${exe} PRIVATE ${A_LIBS} ${support} GTest::gtest GTest::gtest_main)
    qrv_use_test_pch(${exe} ${A_WX})
    if(A_WX)
      # Each on an X display of its own, so that tests running side by side
      # never share windows, input focus or the clipboard.
      add_test(NAME ${exe} COMMAND ${CMAKE_SOURCE_DIR}/cmake/with-own-display $<TARGET_FILE:${exe}>)
    else()
      add_test(NAME ${exe} COMMAND ${exe})
    endif()
    set_tests_properties(${exe} PROPERTIES
      ENVIRONMENT "QRV_BIN_DIR=${QRV_BIN_DIR};QRV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      TIMEOUT 300)
  endforeach()
endfunction()

# wx: one precompiled header shared by every wx target.
function(qrv_setup_wx)
  add_library(qrv_wx INTERFACE)
  target_include_directories(qrv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(qrv_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(qrv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(qrv_wx INTERFACE ${wxWidgets_LIBRARIES})
  add_library(qrv_wxpch STATIC ${CMAKE_SOURCE_DIR}/cmake/wxpch.cpp)
  target_link_libraries(qrv_wxpch PUBLIC qrv_wx)
  target_precompile_headers(qrv_wxpch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/wxpch.h)
endfunction()

function(qrv_use_wx target)
  target_link_libraries(${target} PUBLIC qrv_wx)
  qrv_reuse_pch(${target} qrv_wxpch)
endfunction()

# A shared precompiled header serves a target only when both compile with
# the same flags. The headers are compiled as position-independent code;
# programs compile the same way so that they can use them (they still link
# as position-independent executables).
function(qrv_reuse_pch target pch)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# The test framework: one precompiled header with GoogleTest for the plain
# tests and one with wx and GoogleTest for the wx tests. Test code is
# compiled with light optimisation: its own speed matters little, and the
# macros of GoogleTest make full optimisation the larger part of its build.
set(QRV_TEST_COMPILE_OPTIONS -O1)
function(qrv_setup_test_pch)
  add_library(qrv_testpch STATIC ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
  target_link_libraries(qrv_testpch PUBLIC GTest::gtest)
  target_compile_options(qrv_testpch PRIVATE ${QRV_TEST_COMPILE_OPTIONS})
  target_precompile_headers(qrv_testpch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/testpch.h)
  if(TARGET qrv_wx)
    add_library(qrv_wxtestpch STATIC ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
    target_link_libraries(qrv_wxtestpch PUBLIC qrv_wx GTest::gtest)
    target_compile_options(qrv_wxtestpch PRIVATE ${QRV_TEST_COMPILE_OPTIONS})
    target_precompile_headers(qrv_wxtestpch PRIVATE
      ${CMAKE_SOURCE_DIR}/cmake/wxpch.h ${CMAKE_SOURCE_DIR}/cmake/testpch.h)
  endif()
endfunction()

# qrv_use_test_pch(<target> <wx: TRUE or FALSE>): a test program or test
# support library.
function(qrv_use_test_pch target wx)
  target_compile_options(${target} PRIVATE ${QRV_TEST_COMPILE_OPTIONS})
  if(wx)
    target_link_libraries(${target} PUBLIC qrv_wx)
    qrv_reuse_pch(${target} qrv_wxtestpch)
  else()
    qrv_reuse_pch(${target} qrv_testpch)
  endif()
endfunction()

# A device module: KQ-xx.so beside the program, exporting DLLDocTemplate only.
# The module's node icon, Icons/<target>.ico beside its sources, goes to the
# program folder's Icons/ where the node view looks for it.
function(qrv_module target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/Icons/${target}.ico)
  if(EXISTS ${icon})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon} ${QRV_BIN_DIR}/Icons/${target}.ico)
  endif()
endfunction()

# qrv_device_module(<target> [KIND <kind>] LIBS <core and family libraries...>)
# A device module's library (KQ-xx.so beside the program) from the sources
# of the current folder, exporting DLLDocTemplate only, with its tests:
# tests/*_test.cpp against the framework's wx classes (a *_panel_test also
# takes the module's *_panel.cpp in, over the framework's scripted device and
# sheet fixture), tests/quorvin/*_test.cpp inside the real program (when the
# host is part of the build).
function(qrv_device_module target)
  cmake_parse_arguments(A "" "KIND" "LIBS" ${ARGN})
  qrv_library(${target} SHARED LIBS ${A_LIBS})
  qrv_use_wx(${target})
  qrv_module(${target})
  # KIND names the pictogram of the module's kind of device
  # (modules/framework/ui/icons/<kind>.svg), compiled into the library.
  if(A_KIND)
    set(svg ${CMAKE_SOURCE_DIR}/modules/framework/ui/icons/${A_KIND}.svg)
    file(READ ${svg} text)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_kind_icon.cpp)
    file(CONFIGURE OUTPUT ${out}
      CONTENT "// Made by CMake from modules/framework/ui/icons/${A_KIND}.svg.\n#include \"modules/framework/ui/module_icon.h\"\n\nnamespace fw::ui {\n\nconst char* ModuleKindIconSvg() {\n  return R\"svg(${text})svg\";\n}\n\n}  // namespace fw::ui\n"
      @ONLY)
    target_sources(${target} PRIVATE ${out})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  endif()
  set(map ${CMAKE_SOURCE_DIR}/cmake/device_module_exports.map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${map})
  foreach(lib Zentlink Halvo)
    if(TARGET ${lib})
      add_dependencies(${target} ${lib})
    endif()
  endforeach()

  qrv_tests(LIBS qrv_framework_ui WX)
  file(GLOB ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  file(GLOB panels CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_panel.cpp)
  string(MD5 common_ui_hash "${CMAKE_SOURCE_DIR}/common/ui/tests")
  string(SUBSTRING ${common_ui_hash} 0 8 common_ui_hash)
  foreach(t ${ui_tests})
    get_filename_component(n ${t} NAME_WE)
    add_dependencies(${n} ${target})
    foreach(dep kqsim Quorvin)
      if(TARGET ${dep})
        add_dependencies(${n} ${dep})
      endif()
    endforeach()
    if(n MATCHES "_panel_test$")
      target_sources(${n} PRIVATE ${panels})
      target_link_libraries(${n} PRIVATE ${A_LIBS} qrv_framework_test_support
                            qrv_framework_ui_test_support test_support_${common_ui_hash})
    endif()
  endforeach()

  if(EXISTS ${CMAKE_SOURCE_DIR}/host/ui/tests/support/link_fixture.cpp AND
     (NOT QRV_COMPONENTS OR "host" IN_LIST QRV_COMPONENTS))
    string(MD5 hash "${CMAKE_SOURCE_DIR}/host/ui/tests")
    string(SUBSTRING ${hash} 0 8 hash)
    qrv_tests(DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/quorvin
              LIBS test_support_${hash} qrv_host_core qrv_platform WX)
    file(GLOB host_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/quorvin/*_test.cpp)
    foreach(t ${host_tests})
      get_filename_component(n ${t} NAME_WE)
      add_dependencies(${n} ${target} Quorvin qrv_host_stubs kqsim)
    endforeach()
  endif()
endfunction()
