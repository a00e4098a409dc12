# One warning set for every target of the project.
add_library(orvia_warnings INTERFACE)
target_compile_options(orvia_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(ORVIA_WERROR)
  target_compile_options(orvia_warnings INTERFACE -Werror)
endif()

# Address and undefined-behaviour sanitizers for the whole build (preset "sanitize"). The
# undefined-behaviour checks stay recoverable so that tests/sanitize/ubsan.supp can name the
# third-party code they must not stop in; the preset's UBSAN_OPTIONS halt_on_error=1 makes
# every other report end the test.
option(ORVIA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORVIA_SANITIZE)
  target_compile_options(orvia_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(orvia_warnings INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer for the tests of code with worker threads (preset "tsan").
option(ORVIA_THREAD_SANITIZE "Build with ThreadSanitizer" OFF)
if(ORVIA_THREAD_SANITIZE)
  if(ORVIA_SANITIZE)
    message(FATAL_ERROR "ORVIA_THREAD_SANITIZE and ORVIA_SANITIZE cannot be combined")
  endif()
  target_compile_options(orvia_warnings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(orvia_warnings INTERFACE -fsanitize=thread)
endif()

# The fuzzing build (scripts/fuzz.sh, clang only): the project's code gets libFuzzer's
# coverage hooks and both sanitizers; the fuzz targets add libFuzzer's own main.
option(ORVIA_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)
if(ORVIA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVIA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  target_compile_options(orvia_warnings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orvia_warnings INTERFACE -fsanitize=address,undefined)
endif()
