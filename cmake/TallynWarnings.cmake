# Warnings for every target of ours; errors when CI is set, so nothing
# slips into main that a developer build only warned about.
add_library(tallyn_warnings INTERFACE)
target_compile_options(tallyn_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  target_compile_options(tallyn_warnings INTERFACE -Werror)
endif()
