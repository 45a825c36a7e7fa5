# The fuzz targets' bodies as one library, shared by the libFuzzer programs (fuzz/CMakeLists.txt) and by the
# corpus replay test (tests/CMakeLists.txt); either may include this file first.
include_guard(GLOBAL)

add_library(osk_fuzz_targets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_xml_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_text_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_binary_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_version_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_version_compare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_memory_pool.cpp)
target_link_libraries(osk_fuzz_targets PUBLIC osk_core osk_reference osk_test_support)
osk_warnings(osk_fuzz_targets)
