// The one JVM a test process may create, and the way any test reaches it.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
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

// The characters of a string a Java call returned, its local reference let go; nullopt for null.
inline std::optional<std::string> take_string(JNIEnv* env, jstring string) {
  if (string == nullptr) return std::nullopt;
  const char* chars = env->GetStringUTFChars(string, nullptr);
  std::string text = chars;
  env->ReleaseStringUTFChars(string, chars);
  env->DeleteLocalRef(string);
  return text;
}

// Calls the static String(String) method `name` of `cls` with `argument`; nullopt for a null
// answer. A Java exception fails the test.
inline std::optional<std::string> call_static_string(JNIEnv* env, jclass cls, const char* name,
                                                     const std::string& argument) {
  jmethodID id = env->GetStaticMethodID(cls, name, "(Ljava/lang/String;)Ljava/lang/String;");
  jstring text = env->NewStringUTF(argument.c_str());
  auto answer = static_cast<jstring>(env->CallStaticObjectMethod(cls, id, text));
  const bool threw = env->ExceptionCheck() != JNI_FALSE;
  env->DeleteLocalRef(text);
  if (threw) {
    ADD_FAILURE() << "the Java method " << name << " threw";
    env->ExceptionClear();
    return std::nullopt;
  }
  return take_string(env, answer);
}

}  // namespace bc_test
