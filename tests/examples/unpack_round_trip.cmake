# resver unpack on the shipped binary sample, in both text encodings: pack turns each text back into the very
# same bytes, and the text reads as the same version; then set-version changes the version of the copy and
# nothing is left beside it.
# cmake -DRESVER=... [-DEMULATOR=...] -DSAMPLE=... -DWORK_DIR=... -P unpack_round_trip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/resver_script_support.cmake)

resver_answer(binary_version version ${sample_name})
foreach(encoding utf-8 utf-16le)
  resver_answer(printed unpack --encoding ${encoding} ${sample_name} unpacked-${encoding}.xml)
  resver_answer(printed pack unpacked-${encoding}.xml repacked-${encoding}.xmd)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/repacked-${encoding}.xmd ${SAMPLE}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "unpack --encoding ${encoding} and pack again do not give ${sample_name} back")
  endif()
  resver_answer(text_version version unpacked-${encoding}.xml)
  if(NOT text_version STREQUAL binary_version)
    message(FATAL_ERROR "${encoding}: version ${text_version} from the text, ${binary_version} from the binary")
  endif()

  resver_answer(printed set-version unpacked-${encoding}.xml 9.8.7)
  resver_answer(new_version version unpacked-${encoding}.xml)
  if(NOT new_version STREQUAL "9.8.7\n")
    message(FATAL_ERROR "${encoding}: set-version left the version at ${new_version}")
  endif()
endforeach()
expect_no_temporary_files()
message(STATUS "${sample_name}: unpacked and packed back byte for byte in both encodings")
