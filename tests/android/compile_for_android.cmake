# Compiles SOURCE syntax-only for arm64 Android (API 21) against Android's jni.h; fails with the
# compiler's messages, or with what is missing to run the check at all.
foreach(needed CLANGXX SOURCE JNI_INCLUDE CROSS_ROOT)
  if(NOT ${needed} OR ${needed} MATCHES "NOTFOUND$")
    message(FATAL_ERROR "compile_for_android: ${needed} is not set or not found")
  endif()
endforeach()
if(NOT EXISTS ${JNI_INCLUDE}/jni.h)
  message(FATAL_ERROR "no ${JNI_INCLUDE}/jni.h: install android-libnativehelper-dev")
endif()
list(LENGTH CXX_DIRS cxx_count)
if(cxx_count EQUAL 0 OR NOT EXISTS ${CROSS_ROOT}/stdint.h)
  message(FATAL_ERROR "no arm64 cross headers in ${CROSS_ROOT}: install "
                      "libc6-dev-arm64-cross and libstdc++-12-dev-arm64-cross")
endif()
list(GET CXX_DIRS -1 cxx_dir)

set(includes)
foreach(dir ${PROJECT_INCLUDES})
  list(APPEND includes -I${dir})
endforeach()
execute_process(
  COMMAND ${CLANGXX} --target=aarch64-linux-android21 -fsyntax-only -std=c++20
          -Wall -Wextra -Wpedantic -Werror -nostdinc++ -nostdlibinc
          -isystem ${cxx_dir} -isystem ${cxx_dir}/aarch64-linux-gnu
          -isystem ${JNI_INCLUDE} -isystem ${CROSS_ROOT} ${includes} ${SOURCE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile against Android's jni.h:\n${output}")
endif()
message(STATUS "${SOURCE}: compiles for aarch64-linux-android21")
