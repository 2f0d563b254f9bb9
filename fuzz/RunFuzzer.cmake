# Runs one fuzz target as a test: a fresh copy of the seed corpus, SECONDS of fuzzing,
# and any crashing or hanging input kept in ARTIFACTS.
#   cmake -DFUZZER=<exe> -DSEEDS=<dir> -DCORPUS=<dir> -DARTIFACTS=<dir> -DSECONDS=<n>
#         -P RunFuzzer.cmake

foreach(var FUZZER SEEDS CORPUS ARTIFACTS SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzzer.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}" "${ARTIFACTS}")
file(COPY "${SEEDS}/" DESTINATION "${CORPUS}")

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 "${CORPUS}"
  WORKING_DIRECTORY "${ARTIFACTS}"
  RESULT_VARIABLE result)

if(NOT result EQUAL 0)
  message(FATAL_ERROR
    "${FUZZER} failed (${result}); the input that shows it is in ${ARTIFACTS}")
endif()
