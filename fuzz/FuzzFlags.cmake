# Compiler and linker flags of the fuzz build (-DQ7_FUZZ=ON, clang only): every library is instrumented
# for coverage, AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets add libFuzzer's main.
# The sanitizer runtime is the shared one, so that the staged shared libraries (linked with
# --no-undefined) find its symbols, and every binary finds it through its run path.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Q7_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(Q7_SANITIZE)
  message(FATAL_ERROR "Q7_FUZZ brings its own sanitizers; leave Q7_SANITIZE off")
endif()
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libclang_rt.asan-x86_64.so
  OUTPUT_VARIABLE Q7_FUZZ_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS "${Q7_FUZZ_ASAN_RUNTIME}")
  message(FATAL_ERROR "no shared AddressSanitizer runtime found (Debian: libclang-rt-14-dev)")
endif()
get_filename_component(Q7_FUZZ_RUNTIME_DIR "${Q7_FUZZ_ASAN_RUNTIME}" DIRECTORY)

# clang's "undefined" has the float-cast check but not the float division by zero. The vector annotations
# of the test build stay off here: libFuzzer's own library shares the C++ library's vector code without
# them, and the two together report overflows that are none.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-divide-by-zero
  -fno-sanitize-recover=undefined,float-divide-by-zero -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined,float-divide-by-zero -shared-libsan
  "-Wl,-rpath,${Q7_FUZZ_RUNTIME_DIR}")
