# Shared build helpers: component selection, libraries, tests, wx setup.

# qrv_component(<name> <folder> [EXCLUDE_FROM_ALL])
function(qrv_component name dir)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    return()
  endif()
  if(QRV_COMPONENTS AND NOT name IN_LIST QRV_COMPONENTS)
    return()
  endif()
  add_subdirectory(${dir} ${ARGN})
endfunction()

# qrv_library(<target> [SHARED] DIR <folder> LIBS <deps...> [SOURCES <more...>]
#             [EXCLUDE <files...>])
# Builds every .cpp directly in DIR (not tests/, not EXCLUDE) into one library. Public
# include root is the repository root, so headers are included as
# "platform/ini_file.h", "common/core/ini/ini.h" and so on.
function(qrv_library target)
  cmake_parse_arguments(A "SHARED" "DIR" "LIBS;SOURCES;EXCLUDE" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(A_EXCLUDE)
    list(REMOVE_ITEM srcs ${A_EXCLUDE})
  endif()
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

# Unity builds: a library's, program's or test program's sources compiled a
# few at a time as one unit, which parses the shared headers and emits their
# inline code once per batch instead of once per file; the programs' build
# takes under a third of the steps, a test program's files compile in a
# third of the time. A source that cannot share a unit (names of its own
# that clash with another file's: a compile error in the batch) is marked in
# its folder with
# set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON),
# a target whose files all do with UNITY_BUILD OFF.
#
# The batches are files of our own that include their sources by their path
# from the checkout's top (CMake's own batches name them by absolute path),
# so that a second checkout, which builds in another folder, finds what the
# first one compiled in the shared compiler cache. They are made once every
# folder has given its targets their sources and properties.
option(QRV_UNITY_BUILD "Compile library and program sources in batches (unity build)" ON)
set(QRV_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
function(qrv_unity target)
  if(QRV_UNITY_BUILD)
    # A deferred call reads its arguments when it runs: the name goes in as text.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL qrv_unity_batches [[${target}]])")
  endif()
endfunction()

function(qrv_unity_batches target)
  # A target set UNITY_BUILD OFF in its folder compiles each file alone.
  get_target_property(wanted ${target} UNITY_BUILD)
  if(NOT wanted MATCHES "NOTFOUND$" AND NOT wanted)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(files "")
  set(batch "")
  set(in_batch 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE inside)
    get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(header ${path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
    # A source that another target of its folder batched is left to the
    # batches there too (its own compile is off for the whole folder).
    get_source_file_property(batched ${path} TARGET_DIRECTORY ${target} QRV_UNITY_BATCHED)
    if(NOT inside OR skip OR (header AND NOT batched))
      continue()
    endif()
    # The source stays the target's (what the build's facts list), compiled
    # as part of its batch.
    set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                PROPERTIES HEADER_FILE_ONLY ON QRV_UNITY_BATCHED ON)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL QRV_UNITY_BATCH)
      qrv_unity_write_batch(${binary_dir} ${target} "${batch}" files)
      set(batch "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    qrv_unity_write_batch(${binary_dir} ${target} "${batch}" files)
  endif()
  if(files)
    target_sources(${target} PRIVATE ${files})
  endif()
endfunction()

# A batch's file is written only when its text changes, so a new configure
# compiles nothing again.
function(qrv_unity_write_batch binary_dir target text files_var)
  list(LENGTH ${files_var} number)
  set(file ${binary_dir}/qrv_unity/${target}_${number}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "/* made by qrv_unity */\n${text}" @ONLY)
  set(${files_var} ${${files_var}} ${file} PARENT_SCOPE)
endfunction()

# The name a tests folder gives its test program and support library: its
# path without "modules/" and without the "tests" parts, e.g. host/ui/tests
# -> host_ui, modules/kq20/core/tests/e2e -> kq20_core_e2e, tests/e2e -> e2e.
function(qrv_test_folder_name dir out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "^modules/" "" rel "${rel}")
  string(REPLACE "/" ";" parts "${rel}")
  set(kept "")
  foreach(p ${parts})
    if(NOT p STREQUAL "tests")
      list(APPEND kept ${p})
    endif()
  endforeach()
  list(JOIN kept "_" name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The kind of a test file, its CTest label:
#   unit     toolkit-free, in the test process, no simulator;
#   e2e      toolkit-free against the simulators or real programs over
#            loopback (folders named e2e, files *_kqsim_test.cpp,
#            or the LABEL of the folder);
#   ui       the toolkit in the test process (a WX folder);
#   program  a real program under Xvfb (a WX folder's file that uses a
#            program fixture, every file of a quorvin/ folder).
# memcheck and fuzz label the tests of tests/memcheck and fuzz/.
# Without a file: the kind of the folder.
function(qrv_test_kind file dir wx label out)
  get_filename_component(name "${file}" NAME)
  if(wx)
    set(kind ui)
    if(file)
      file(STRINGS ${file} starts REGEX "#include \".*(program_folder|program_sim|link_fixture|module_fixture)\\.h\"")
    endif()
    if(starts OR dir MATCHES "/quorvin$")
      set(kind program)
    endif()
  elseif(label)
    set(kind ${label})
  elseif(dir MATCHES "/e2e$" OR name MATCHES "_kqsim_test\\.cpp$")
    set(kind e2e)
  else()
    set(kind unit)
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# qrv_tests([DIR <folder>] [PREFIX <p>] [LABEL <kind>] LIBS <deps...> [ENV <VAR=value...>] [WX])
# The tests of one folder (DIR, default tests/): every *_test.cpp in it, and
# a support library of its support/*.cpp named <folder name>_test_support.
#
# The files of a folder link into one test program, <folder name>_tests in
# <build>/tests, and each case of it is a CTest test of its own named
# <program>.<suite>.<case> (listed by the program when ctest runs), labelled
# with its kind (qrv_test_kind): a case runs alone, a WX case on a display
# of its own, and a label or a name picks cases. In a WX program a toolkit
# assertion fails the case that raised it (cmake/wx_test_asserts.cpp). A folder whose files are of
# two kinds gets a program per kind; a program of another kind than the
# folder's is named <folder name>_<kind>_tests.
#
# The files of a program compile in batches like the libraries (qrv_unity:
# a few files as one unit, which parses the headers they share and emits the
# code of GoogleTest's and our templates once per batch instead of once per
# file). A file whose own names clash with a batch-mate's (a compile error
# in the batch, most often a helper of the same name in both anonymous
# namespaces) is named in its folder with qrv_test_alone(<file target>...)
# and compiles alone.
#
# Each file is also a target of its own named after the file (PREFIX + file
# name, an interface library its program links): what one file needs beyond
# its folder goes to it, and so to its program, e.g.
#   target_link_libraries(<file target> INTERFACE <library>)
#   target_compile_definitions(<file target> INTERFACE ...)
#   qrv_test_needs(<file target> <programs and libraries it starts or loads>)
# qrv_test_program(<file target> <var>) names the program the file is in.
# A file's own names stay in an anonymous namespace: the files of a folder
# link into one program and share its batches.
#
# With QRV_TOOLKIT_FREE_TESTS off, the files of a folder without WX are left
# out the same way (scripts/test's full run: its sanitizer build runs them),
# but for those named by KEEP: toolkit-free tests that need what only this
# build makes (the toolkit stub modules).
set(QRV_TEST_FILES "" CACHE STRING "Test files (file targets) to build, e.g. for a tool's own build folder (empty = all)")
option(QRV_TOOLKIT_FREE_TESTS "Build the toolkit-free tests (off: another build runs them)" ON)
function(qrv_tests)
  if(NOT QRV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "WX" "DIR;PREFIX;LABEL" "LIBS;ENV;KEEP" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  qrv_test_folder_name(${A_DIR} folder)
  file(GLOB tests CONFIGURE_DEPENDS ${A_DIR}/*_test.cpp)
  set(elsewhere FALSE)
  if(NOT A_WX AND NOT QRV_TOOLKIT_FREE_TESTS)
    set(elsewhere TRUE)
  endif()
  # Files left out stay targets of their own, in no program, so that what
  # their folder gives them still applies.
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    set(obj ${A_PREFIX}${n})
    if((QRV_TEST_FILES AND NOT obj IN_LIST QRV_TEST_FILES) OR (elsewhere AND NOT n IN_LIST A_KEEP))
      list(REMOVE_ITEM tests ${t})
      add_library(${obj} INTERFACE)
    endif()
  endforeach()
  file(GLOB helpers CONFIGURE_DEPENDS ${A_DIR}/support/*.cpp)
  set(support "")
  if(helpers)
    set(support ${folder}_test_support)
    if(NOT TARGET ${support})
      # Built when a program links it: one left out links nothing.
      add_library(${support} STATIC EXCLUDE_FROM_ALL ${helpers})
      target_include_directories(${support} PUBLIC ${CMAKE_SOURCE_DIR} ${A_DIR})
      target_link_libraries(${support} PUBLIC ${A_LIBS} GTest::gtest)
      qrv_use_test_pch(${support} "${A_WX}")
      qrv_unity(${support})
    endif()
  endif()

  set(kinds "")
  foreach(t ${tests})
    qrv_test_kind(${t} ${A_DIR} "${A_WX}" "${A_LABEL}" kind)
    list(APPEND kinds ${kind})
    list(APPEND files_${kind} ${t})
  endforeach()
  list(REMOVE_DUPLICATES kinds)
  qrv_test_kind("" ${A_DIR} "${A_WX}" "${A_LABEL}" own)
  foreach(kind ${kinds})
    if(kind STREQUAL own)
      set(exe ${folder}_tests)
    else()
      set(exe ${folder}_${kind}_tests)
    endif()
    add_executable(${exe} ${files_${kind}})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${A_DIR})
    target_link_libraries(${exe} PRIVATE ${A_LIBS} ${support} GTest::gtest GTest::gtest_main)
    qrv_use_test_pch(${exe} "${A_WX}")
    qrv_unity(${exe})
    if(A_WX)
      # A toolkit assertion fails the test that raised it.
      target_link_libraries(${exe} PRIVATE qrv_wx_test_asserts)
    endif()
    get_property(alone GLOBAL PROPERTY QRV_TESTS_ALONE)
    foreach(t ${files_${kind}})
      get_filename_component(n ${t} NAME_WE)
      set(obj ${A_PREFIX}${n})
      add_library(${obj} INTERFACE)
      target_link_libraries(${exe} PRIVATE ${obj})
      set_property(GLOBAL PROPERTY QRV_TEST_PROGRAM_OF_${obj} ${exe})
      set_property(GLOBAL PROPERTY QRV_TEST_SOURCE_OF_${obj} ${t})
      if(obj IN_LIST alone)
        set_source_files_properties(${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    qrv_add_test_cases(${exe} ${kind} "${A_WX}" "${A_ENV}")
  endforeach()
endfunction()

# qrv_test_alone(<file targets...>): test files that compile alone, outside
# their program's batches (names of their own that clash with another
# file's). Before or after the folder's qrv_tests.
function(qrv_test_alone)
  set_property(GLOBAL APPEND PROPERTY QRV_TESTS_ALONE ${ARGN})
  foreach(obj ${ARGN})
    get_property(exe GLOBAL PROPERTY QRV_TEST_PROGRAM_OF_${obj})
    get_property(source GLOBAL PROPERTY QRV_TEST_SOURCE_OF_${obj})
    if(exe)
      set_source_files_properties(${source} TARGET_DIRECTORY ${exe} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# qrv_test_program(<file target> <var>): the test program a test file is in
# (empty when the tests are not built).
function(qrv_test_program obj out)
  get_property(exe GLOBAL PROPERTY QRV_TEST_PROGRAM_OF_${obj})
  set(${out} "${exe}" PARENT_SCOPE)
endfunction()

# qrv_test_needs(<file target> <targets...>): programs and libraries the
# tests of a file start or load, built before its test program links (those
# of the targets that exist; nothing when the tests are not built). Given to
# the program, not to the file, so that the file compiles meanwhile.
function(qrv_test_needs obj)
  qrv_test_program(${obj} exe)
  if(NOT exe)
    return()
  endif()
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      add_dependencies(${exe} ${dep})
    endif()
  endforeach()
endfunction()

# The cases of a test program as CTest tests, labelled with their kind. The
# list comes from the program itself (--gtest_list_tests) when ctest runs,
# so a build runs nothing. WX programs run each case on an X display of its
# own through cmake/with-own-display (their "emulator"), so cases running
# side by side never share windows, input focus or the clipboard; listing
# the cases needs no display.
#
# With QRV_TEST_PROGRAM_AS_ONE (the default of the sanitizer build) a
# toolkit-free program is one CTest test named after it, all its cases in one
# process: under the sanitizers a process start costs more than most cases,
# and those programs' cases share no windows. A failed case still names
# itself in the output ("[  FAILED  ] <suite>.<case>", or the "[ RUN      ]"
# line before a sanitizer report); --gtest_filter picks cases by hand.
option(QRV_TEST_PROGRAM_AS_ONE "Run each toolkit-free test program as one CTest test instead of one per case"
       ${QRV_SANITIZE})
function(qrv_add_test_cases exe kind wx env)
  set(vars "QRV_BIN_DIR=${QRV_BIN_DIR}" "QRV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${env})
  if(QRV_TEST_PROGRAM_AS_ONE AND NOT wx)
    add_test(NAME ${exe} COMMAND ${exe})
    # Its number of files stands for its time until ctest has measured it
    # (an end-to-end file's cases wait on simulators and clocks: three times
    # as long), so that a first run starts the long programs first and no
    # core waits alone on one at the end.
    get_target_property(files ${exe} SOURCES)
    list(LENGTH files cost)
    if(kind STREQUAL "e2e")
      math(EXPR cost "${cost} * 3")
    endif()
    set_tests_properties(${exe} PROPERTIES LABELS ${kind} TIMEOUT 1200 ENVIRONMENT "${vars}" COST ${cost})
    return()
  endif()
  if(wx)
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/with-own-display)
  endif()
  gtest_discover_tests(${exe}
    TEST_PREFIX "${exe}."
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    TEST_LIST ${exe}_CASES
    PROPERTIES LABELS ${kind} TIMEOUT 300)
  # gtest_discover_tests cannot pass on an environment of several variables:
  # a script run after the discovery sets it on every case.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_environment.cmake)
  file(WRITE ${script}
    "if(${exe}_CASES)\n"
    "  set_tests_properties(\${${exe}_CASES} PROPERTIES ENVIRONMENT \"${vars}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# A longer time limit for the cases of a test program whose names match
# pattern (the cases are found when the tests run, so a script run after the
# discovery sets it). Call it in the folder that made the program.
function(qrv_case_timeout exe pattern seconds)
  qrv_case_property(${exe} ${pattern} TIMEOUT ${seconds})
endfunction()

# qrv_case_cost(<program> <pattern> <cost>): the cases whose names match are
# among the longest of the run and start first, beside the explorer's walks,
# so that the shorter cases fill the cores around them and none waits alone
# at the end; also in a first run, where ctest has no times of its own to
# order by (it starts the cases with the highest COST first).
function(qrv_case_cost exe pattern cost)
  qrv_case_property(${exe} ${pattern} COST ${cost})
endfunction()

function(qrv_case_property exe pattern property value)
  if(NOT TARGET ${exe})
    return()
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_${property}_${value}.cmake)
  file(WRITE ${script}
    "foreach(t \${${exe}_CASES})\n"
    "  if(t MATCHES \"${pattern}\")\n"
    "    set_tests_properties(\${t} PROPERTIES ${property} ${value})\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Precompiled headers: wx's for every wx target, GoogleTest's for the tests.
# Off, each source compiles with only what it includes itself (as an
# editor's language server sees it): with QRV_UNITY_BUILD off too, a build
# that shows every missing include.
# On by default with clang only: clang reads from its header what a source
# uses (the sanitizer build's batches took a quarter to a half less
# processor time with it), while GCC loads its whole image into each compile
# (wx's and GoogleTest's: 240 MB), and beside the unity batches, which parse
# their headers once anyway, that cost more than the parse it saves: eight
# batches and files of the normal build took 0.7 to 2.1 times the processor
# time with it, 38 % more in all.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(qrv_pch_default ON)
else()
  set(qrv_pch_default OFF)
endif()
option(QRV_PCH "Compile with the shared precompiled headers" ${qrv_pch_default})

# wx: one precompiled header shared by every wx target.
function(qrv_setup_wx)
  add_library(qrv_wx INTERFACE)
  target_include_directories(qrv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(qrv_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(qrv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(qrv_wx INTERFACE ${wxWidgets_LIBRARIES})
  add_library(qrv_wxpch STATIC ${CMAKE_SOURCE_DIR}/cmake/wxpch.cpp)
  target_link_libraries(qrv_wxpch PUBLIC qrv_wx)
  # The precompiled headers name their header from the checkout's top, as
  # the unity batches name their sources, so that another checkout's build
  # finds them in the compiler cache.
  target_include_directories(qrv_wxpch PRIVATE ${CMAKE_SOURCE_DIR})
  if(QRV_PCH)
    target_precompile_headers(qrv_wxpch PRIVATE [["cmake/wxpch.h"]])
  endif()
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
  if(QRV_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# The test framework: one precompiled header with GoogleTest for the plain
# tests and one with wx and GoogleTest for the wx tests. Test code is
# compiled without optimisation: its own speed matters little (the windows
# and programs it drives keep theirs), and the macros of GoogleTest make any
# optimisation the larger part of its build.
set(QRV_TEST_COMPILE_OPTIONS -O0)
# In the fuzzing build the test code goes without the fuzzer's coverage
# (a counter at every branch, a call at every comparison): only the fuzz
# targets read it, from the libraries, which keep it.
if(QRV_FUZZ)
  list(APPEND QRV_TEST_COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
endif()
function(qrv_setup_test_pch)
  add_library(qrv_testpch STATIC ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
  target_link_libraries(qrv_testpch PUBLIC GTest::gtest)
  target_include_directories(qrv_testpch PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(qrv_testpch PRIVATE ${QRV_TEST_COMPILE_OPTIONS})
  if(QRV_PCH)
    target_precompile_headers(qrv_testpch PRIVATE [["cmake/testpch.h"]])
  endif()
  if(TARGET qrv_wx)
    add_library(qrv_wxtestpch STATIC ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
    target_link_libraries(qrv_wxtestpch PUBLIC qrv_wx GTest::gtest)
    target_include_directories(qrv_wxtestpch PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(qrv_wxtestpch PRIVATE ${QRV_TEST_COMPILE_OPTIONS})
    if(QRV_PCH)
      target_precompile_headers(qrv_wxtestpch PRIVATE [["cmake/wxpch.h"]] [["cmake/testpch.h"]])
    endif()
    # A toolkit assertion fails the test that raised it: compiled once, its
    # object linked into every wx test program.
    add_library(qrv_wx_test_asserts OBJECT ${CMAKE_SOURCE_DIR}/cmake/wx_test_asserts.cpp)
    target_link_libraries(qrv_wx_test_asserts PRIVATE GTest::gtest)
    qrv_use_test_pch(qrv_wx_test_asserts TRUE)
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

# qrv_one_entry(<target> <version script>): a library a program loads at
# run time for one entry. Its symbols are hidden and the version script
# exports the entry alone, so that nothing of it meets the program's or
# another loaded library's symbols.
function(qrv_one_entry target map)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE -Wl,--version-script=${map})
endfunction()

# qrv_x_error_filter_first(<program>): the program installs the X error
# filter (common/ui/gone_window_errors.h), which must stay in front of the
# handler GDK sets around each of its error traps. The program links the
# filter's XSetErrorHandler (common/ui/toolkit/x_error_filter_first.cpp) and
# exports it (common/ui/toolkit/x_error_filter.list), so that GDK's calls
# reach it instead of Xlib's.
function(qrv_x_error_filter_first program)
  set(list ${CMAKE_SOURCE_DIR}/common/ui/toolkit/x_error_filter.list)
  if(TARGET qrv_x_error_filter_first)
    target_link_libraries(${program} PRIVATE qrv_x_error_filter_first)
  endif()
  target_link_options(${program} PRIVATE -Wl,--dynamic-list=${list})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${list})
endfunction()

# qrv_automation_library(<program> SOURCES <files...>): the program's test
# automation, lib<program>Automation.so beside it, which the program loads
# only when the environment names a test script (common/ui/script_hook.h).
# It links none of our libraries but the script runner: what it calls of the
# program and of common/ is resolved at load time against the program, which
# exports its symbols, so that state stays the program's, once per process
# (a symbol the program lacks fails the load, which every scripted program
# test reports with the loader's reason). Built whenever the program is.
function(qrv_automation_library program)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  set(target ${program}Automation)
  add_library(${target} SHARED ${A_SOURCES})
  target_link_libraries(${target} PRIVATE qrv_script_runner)
  # The program's classes must have the same shape on both sides: the
  # library compiles the program's headers as the program does.
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${program},COMPILE_DEFINITIONS>)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${program},INCLUDE_DIRECTORIES>)
  qrv_use_wx(${target})
  qrv_unity(${target})
  qrv_one_entry(${target} ${CMAKE_SOURCE_DIR}/cmake/automation_exports.map)
  set_target_properties(${program} PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${program} ${target})
endfunction()

# qrv_device_module(<target> [KIND <kind>] LIBS <core and family libraries...>)
# A device module's library (KQ-xx.so beside the program) from the sources
# of the current folder, exporting DLLDocTemplate only, with its tests:
# tests/*_test.cpp against the framework's wx classes (a *_panel_test also
# takes the module's *_panel.cpp in, over the framework's scripted device and
# sheet fixture); a test that starts a program or simulator names it in the
# module's folder with qrv_test_needs. The module is listed in the global
# property QRV_DEVICE_MODULES with its folder (QRV_DEVICE_MODULE_DIR_<target>):
# the host takes its tests inside the real program, tests/quorvin/*_test.cpp.
function(qrv_device_module target)
  cmake_parse_arguments(A "" "KIND" "LIBS" ${ARGN})
  # The page windows (*_panel.cpp) compile once, as objects of their own
  # that the module and its *_panel_test program both link.
  file(GLOB panels CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_panel.cpp)
  qrv_library(${target} SHARED LIBS ${A_LIBS} EXCLUDE ${panels})
  qrv_use_wx(${target})
  qrv_module(${target})
  if(panels)
    set(pages ${target}_panels)
    add_library(${pages} OBJECT ${panels})
    target_link_libraries(${pages} PUBLIC ${A_LIBS})
    target_include_directories(${pages} PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(${pages} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    qrv_use_wx(${pages})
    qrv_unity(${pages})
    target_link_libraries(${target} PRIVATE ${pages})
  endif()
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
  qrv_one_entry(${target} ${CMAKE_SOURCE_DIR}/cmake/device_module_exports.map)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  foreach(lib Zentlink Halvo)
    if(TARGET ${lib})
      add_dependencies(${target} ${lib})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QRV_DEVICE_MODULES ${target})
  set_property(GLOBAL PROPERTY QRV_DEVICE_MODULE_DIR_${target} ${CMAKE_CURRENT_SOURCE_DIR})

  if(NOT QRV_BUILD_TESTS)
    return()
  endif()
  qrv_tests(LIBS qrv_framework_ui WX)
  # The *_panel_test files take the module's page windows in, once per program.
  file(GLOB ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  set(panel_programs "")
  foreach(t ${ui_tests})
    get_filename_component(n ${t} NAME_WE)
    qrv_test_needs(${n} ${target})
    if(n MATCHES "_panel_test$")
      qrv_test_program(${n} exe)
      list(APPEND panel_programs ${exe})
      target_link_libraries(${n} INTERFACE ${A_LIBS} qrv_framework_test_support
                            qrv_framework_ui_test_support qrv_wx_test_app)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES panel_programs)
  foreach(exe ${panel_programs})
    target_link_libraries(${exe} PRIVATE ${target}_panels ${A_LIBS})
  endforeach()
endfunction()
