# Runs layer_check over the fixture tree and compares its report with the expected one: each
# include form that reaches past a library's rules is named, and so is a denied header (a seam
# named *Links.h is not), and nothing else.
# cmake -DCHECKER=... -DFIXTURE=... -P layer_check_fixture.cmake
execute_process(COMMAND ${CHECKER} ${FIXTURE} --deny mid/Rule.:mid/screens/ low:low::mid mid:mid:low high:high:low,mid inner:high/inner:high,mid,low
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
file(READ ${FIXTURE}/expected.txt expected)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "layer_check exited with ${result}, not 1:\n${report}${errors}")
endif()
if(NOT report STREQUAL expected)
  message(FATAL_ERROR "layer_check reported:\n${report}\ninstead of:\n${expected}")
endif()
