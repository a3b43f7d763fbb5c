# QRV_SANITIZE: every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the first report aborts, so it fails its test.
# QRV_FUZZ: the same sanitizers plus libFuzzer coverage (clang only) and the
# qrv_fuzz_target() helper.
#
# scripts/test-sanitize turns both on in one build folder with
# QRV_WITH_UI=OFF: the libraries are compiled once, with coverage, for the
# tests and the fuzz targets alike. The normal build is untouched.

# -g1: the line tables and function names that a report's stack shows
# (inlined frames too), without the types and variables of full debug
# information, which double the build's compile and link time.
set(QRV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -g1)

if(QRV_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QRV_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

if(QRV_SANITIZE OR QRV_FUZZ)
  add_compile_options(${QRV_SANITIZER_FLAGS})
  add_link_options(${QRV_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang links its static runtime into executables only, which leaves the
    # communication libraries (linked with --no-undefined) without the
    # sanitizer symbols. The shared runtime serves executables and libraries
    # alike; its folder goes into the run path.
    add_link_options(-shared-libasan)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                    OUTPUT_VARIABLE qrv_asan_rt OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(qrv_asan_dir ${qrv_asan_rt} DIRECTORY)
    add_link_options(-Wl,-rpath,${qrv_asan_dir})
    # vptr checks compare type_info by address, which differs between the
    # hidden-visibility libraries for the same class.
    add_compile_options(-fno-sanitize=vptr)
  endif()
endif()

# QRV_TSAN: ThreadSanitizer, in a build folder of its own (it cannot join
# AddressSanitizer); scripts/test-sanitize builds only the tests of the code
# that runs a thread there.
if(QRV_TSAN)
  if(QRV_SANITIZE OR QRV_FUZZ)
    message(FATAL_ERROR "QRV_TSAN needs a build folder without QRV_SANITIZE and QRV_FUZZ")
  endif()
  # Executables and static libraries only: clang links the runtime into
  # executables, and its shared runtime does not start here. The shared
  # libraries (process state, communication libraries) run no thread of
  # ours and stay uninstrumented. Line tables (-g1) are what a race report's
  # two stacks show, as in the AddressSanitizer build.
  set(qrv_tsan_here "$<NOT:$<IN_LIST:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY;MODULE_LIBRARY>>")
  add_compile_options("$<${qrv_tsan_here}:-fsanitize=thread;-fno-omit-frame-pointer;-g1>")
  add_link_options("$<${qrv_tsan_here}:-fsanitize=thread>")
endif()

if(QRV_FUZZ)
  # Coverage for the libFuzzer engine in every library; the engine itself
  # (its main) is linked into the fuzz targets only.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# qrv_fuzz_target(<name> SOURCES <files...> LIBS <deps...>)
# With QRV_FUZZ: a libFuzzer program fuzz_<name>. Otherwise (QRV_SANITIZE
# alone): the same entry point with a driver that replays files. Either way
# a test replays fuzz/corpus/<name>, so the regression corpus also runs in
# the sanitizer test run, and the target fuzz_all builds them all.
function(qrv_fuzz_target name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  set(exe fuzz_${name})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  add_executable(${exe} ${A_SOURCES})
  if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
  endif()
  add_dependencies(fuzz_all ${exe})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${A_LIBS})
  if(QRV_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    if(qrv_asan_rt)
      # The engine would put libstdc++ ahead of the shared sanitizer runtime,
      # which must come first to replace operator new and friends; the
      # library is named at the end instead.
      target_link_options(${exe} PRIVATE -nostdlib++)
      target_link_libraries(${exe} PRIVATE stdc++)
    endif()
    add_test(NAME ${exe} COMMAND ${exe} -runs=0 ${corpus})
  else()
    target_link_libraries(${exe} PRIVATE qrv_fuzz_replay)
    add_test(NAME ${exe} COMMAND ${exe} ${corpus})
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_tests_properties(${exe} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
