# One warning set for every target of the project.
add_library(orvia_warnings INTERFACE)
target_compile_options(orvia_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(ORVIA_WERROR)
  target_compile_options(orvia_warnings INTERFACE -Werror)
endif()

# Address and undefined-behaviour sanitizers for the whole build (preset "sanitize").
option(ORVIA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORVIA_SANITIZE)
  target_compile_options(orvia_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(orvia_warnings INTERFACE -fsanitize=address,undefined)
endif()
