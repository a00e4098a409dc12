# One warning set for every target of the project.
add_library(orvia_warnings INTERFACE)
target_compile_options(orvia_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(ORVIA_WERROR)
  target_compile_options(orvia_warnings INTERFACE -Werror)
endif()
