// The game's native library on Android: the system calls JNI_OnLoad once, when the host activity
// loads the library. It gives the VM to the engine's host bridge, so that the game's host calls
// reach the activity's static methods, and creates the game's application through the native
// entry point.
#include <jni.h>

#include "app/native_entry.h"
#include "stage/host_bridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    return JNI_ERR;
  }
  stage::host::set_java_vm(vm);
  game_native_entry(env);
  return JNI_VERSION_1_6;
}
