# One static library per subsystem, made of the .cpp files of its folder; includes are spelled from the
# project root ("platform/file.h").

function(osk_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  endif()
endfunction()

# osk_component(NAME DIRS folder... [DEPS target...])
function(osk_component name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  osk_warnings(${name})
  osk_debug_info(${name})
endfunction()

# osk_debug_info(TARGET): shipped code is compiled with debug information whatever the build type (it does
# not change the code made). The install rules split it off into a file beside each installed binary, so
# the binaries stay small and a crash address still resolves to a function and a line.
function(osk_debug_info target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -g)
  endif()
endfunction()
