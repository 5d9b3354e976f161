# Runs TEST_EXECUTABLE and fails when it fails or when the JVM printed a warning (with
# -Xcheck:jni the JVM reports misuse of JNI as "WARNING ..." lines and carries on).
execute_process(
  COMMAND ${TEST_EXECUTABLE}
  OUTPUT_VARIABLE test_output
  ERROR_VARIABLE test_output
  RESULT_VARIABLE test_result)
message("${test_output}")
if(NOT test_result EQUAL 0)
  message(FATAL_ERROR "the JNI tests failed (exit status ${test_result})")
endif()
string(REGEX MATCHALL "(^|\n)[^\n]*WARNING[^\n]*" jvm_warnings "${test_output}")
if(jvm_warnings)
  message(FATAL_ERROR "the JVM reported warnings:${jvm_warnings}")
endif()
