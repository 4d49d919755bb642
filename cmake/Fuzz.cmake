# The fuzz build (-DBRICKFALL_FUZZ=ON): every library built by clang with
# libFuzzer's coverage hooks, AddressSanitizer and UBSan, so the targets in
# fuzz/ see the code they drive. It needs a build folder of its own: the main
# build is g++. scripts/fuzz.sh configures, builds and runs it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRICKFALL_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(BRICKFALL_SANITIZE OR BRICKFALL_TESTS OR BRICKFALL_BENCH)
  message(FATAL_ERROR "BRICKFALL_FUZZ is a build of its own: -DBRICKFALL_SANITIZE=OFF -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
  -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
add_link_options(-fsanitize=address,undefined)
