# Runs bowling-score on a fixture file and compares what it prints with the expected lines.
# cmake -DEXE=... -DINPUT=... -DEXPECTED=... -P RunScoreCli.cmake
execute_process(COMMAND ${EXE} INPUT_FILE ${INPUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bowling-score exited with ${rc}: ${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "bowling-score printed:\n${out}\nexpected:\n${expected}")
endif()
