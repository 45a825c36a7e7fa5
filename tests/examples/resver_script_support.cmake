# What the resver scripts of these tests share: running resver (under the emulator in a cross build) in a
# scratch folder that holds a copy of the sample, so that every file name on its command line is relative
# and reads the same to a Windows program under wine.
# Expects RESVER, SAMPLE and WORK_DIR; EMULATOR may be empty.

foreach(required RESVER SAMPLE WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: ${required} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SAMPLE} DESTINATION ${WORK_DIR})
get_filename_component(sample_name ${SAMPLE} NAME)

# run_resver(STATUS OUT ERR arguments...): runs resver in WORK_DIR and keeps what it did, with Windows line
# ends made plain.
function(run_resver status_var out_var err_var)
  execute_process(COMMAND ${EMULATOR} ${RESVER} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  set(${status_var} "${status}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# resver_answer(OUT arguments...): the output of a resver command that must succeed silently on standard error.
function(resver_answer out_var)
  run_resver(status out err ${ARGN})
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "resver ${ARGN}: exit status ${status}, standard error: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# expect_no_temporary_files(): pack must never leave its temporary file behind.
function(expect_no_temporary_files)
  file(GLOB leftovers ${WORK_DIR}/*.tmp)
  if(leftovers)
    message(FATAL_ERROR "temporary files left behind: ${leftovers}")
  endif()
endfunction()
