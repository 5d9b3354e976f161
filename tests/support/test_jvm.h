// The one JVM a test process may create, and the way any test reaches it.
#pragma once

#include <jni.h>

#include <string>

namespace bc_test {

// Creates the process's JVM with `class_path` and -Xcheck:jni, so that any misuse of JNI shows
// up as a JVM warning; nullptr when the JVM could not be created.
inline JavaVM* create_checked_jvm(const std::string& class_path) {
  std::string class_path_option = "-Djava.class.path=" + class_path;
  std::string check_jni = "-Xcheck:jni";
  JavaVMOption options[2];
  options[0].optionString = class_path_option.data();
  options[0].extraInfo = nullptr;
  options[1].optionString = check_jni.data();
  options[1].extraInfo = nullptr;
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 2;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  return vm;
}

// The calling thread's environment in the process's JVM; nullptr when there is no JVM or the
// thread is not attached to it.
inline JNIEnv* jvm_env() {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count != 1) return nullptr;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return nullptr;
  return env;
}

}  // namespace bc_test
