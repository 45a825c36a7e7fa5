# resver pack on a text sample: the binary package it writes holds the same element tree and version as the
# text (inspect --json and version agree), packing again over the existing file replaces it with the same
# bytes, no temporary file stays, and, given EXPECTED_BINARY, the bytes are those of the shipped binary sample.
# cmake -DRESVER=... [-DEMULATOR=...] -DSAMPLE=... -DWORK_DIR=... [-DEXPECTED_BINARY=...] -P pack_round_trip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/resver_script_support.cmake)

resver_answer(printed pack ${sample_name} packed.xmd)
if(NOT printed STREQUAL "")
  message(FATAL_ERROR "pack printed: ${printed}")
endif()
file(READ ${WORK_DIR}/packed.xmd first_bytes HEX)

# The target now exists: the rename must replace it, also on Windows.
resver_answer(printed pack ${sample_name} packed.xmd)
file(READ ${WORK_DIR}/packed.xmd second_bytes HEX)
if(NOT first_bytes STREQUAL second_bytes)
  message(FATAL_ERROR "packing over the existing file gave other bytes")
endif()
expect_no_temporary_files()

resver_answer(text_json inspect --json ${sample_name})
resver_answer(binary_json inspect --json packed.xmd)
string(JSON text_format GET "${text_json}" format)
string(JSON binary_format GET "${binary_json}" format)
if(NOT text_format STREQUAL "text" OR NOT binary_format STREQUAL "binary")
  message(FATAL_ERROR "formats: ${text_format} and ${binary_format}, expected text and binary")
endif()
string(JSON binary_loaded GET "${binary_json}" loaded)
if(NOT binary_loaded)
  message(FATAL_ERROR "the packed file does not load: ${binary_json}")
endif()
foreach(key tree version)
  string(JSON from_text GET "${text_json}" ${key})
  string(JSON from_binary GET "${binary_json}" ${key})
  if(NOT from_text STREQUAL from_binary)
    message(FATAL_ERROR "${key} differs\ntext:   ${from_text}\nbinary: ${from_binary}")
  endif()
endforeach()

resver_answer(text_version version ${sample_name})
resver_answer(binary_version version packed.xmd)
if(NOT text_version STREQUAL binary_version)
  message(FATAL_ERROR "version: ${text_version} from the text, ${binary_version} from the binary package")
endif()

if(DEFINED EXPECTED_BINARY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/packed.xmd ${EXPECTED_BINARY}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${EXPECTED_BINARY} is not what resver pack now writes for ${sample_name}: "
                        "run resver pack ${SAMPLE} ${EXPECTED_BINARY} again")
  endif()
endif()
message(STATUS "${sample_name}: packed, same tree and version ${text_version}")
