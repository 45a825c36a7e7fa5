# resver pack on a sample it must refuse: exit status 1, nothing on standard output, a message on standard
# error that names both files and matches REASON, and neither the binary package nor a temporary file left.
# cmake -DRESVER=... [-DEMULATOR=...] -DSAMPLE=... -DWORK_DIR=... -DREASON=regex -P pack_refusal.cmake
include(${CMAKE_CURRENT_LIST_DIR}/resver_script_support.cmake)

run_resver(status out err pack ${sample_name} packed.xmd)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1 (standard error: ${err})")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "printed on standard output: ${out}")
endif()
string(FIND "${err}" "resver: packing '${sample_name}' into 'packed.xmd': " where)
if(NOT where EQUAL 0 OR NOT err MATCHES "${REASON}")
  message(FATAL_ERROR "standard error does not name the files and match '${REASON}': ${err}")
endif()
if(EXISTS ${WORK_DIR}/packed.xmd)
  message(FATAL_ERROR "a refused pack left packed.xmd behind")
endif()
expect_no_temporary_files()
message(STATUS "${sample_name}: refused as expected: ${err}")
