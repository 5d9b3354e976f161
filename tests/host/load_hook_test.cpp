// The Android library's load hook, on the desktop JVM of these tests: it must hand the VM to the
// host bridge (so host calls find the activity) and create the application through the native
// entry point; without a VM it refuses to load.
#include <gtest/gtest.h>
#include <jni.h>

#include "app/game_application.h"
#include "app/native_entry.h"
#include "stage/host_bridge.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

JavaVM* created_vm() {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count != 1) return nullptr;
  return vm;
}

TEST(LoadHook, GivesTheVmToTheBridgeAndCreatesTheApplication) {
  JavaVM* vm = created_vm();
  ASSERT_NE(vm, nullptr);
  stage::host::set_java_vm(nullptr);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  EXPECT_EQ(stage::host::java_vm(), vm);
  EXPECT_NE(game_application(), nullptr);
  EXPECT_EQ(GameApplication::instances_alive(), 1);

  // The library loaded again (a new process would do the same) replaces the application.
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  EXPECT_EQ(GameApplication::instances_alive(), 1);
}

TEST(LoadHook, WithoutAVmTheLibraryRefusesToLoad) {
  JavaVM* vm = created_vm();
  stage::host::set_java_vm(vm);
  EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_ERR);
  EXPECT_EQ(stage::host::java_vm(), vm) << "a refused load must leave the bridge as it was";
}

}  // namespace
