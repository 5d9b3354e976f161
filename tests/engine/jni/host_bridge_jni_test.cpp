// The host bridge against a real JVM. A process can create one JVM only, so it is started once
// for all cases by a test environment, with -Xcheck:jni so that any misuse of JNI shows up as a
// JVM warning (the CTest wrapper fails on those).
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "stage/host_bridge.h"
#include "stage/log.h"
#include "test_jvm.h"

namespace {

constexpr const char* kHost = "stagetest/Host";

JavaVM* g_vm = nullptr;

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_vm = bc_test::create_checked_jvm(STAGE_JNI_CLASS_DIR);
    ASSERT_NE(g_vm, nullptr) << "the JVM could not be created";
  }
  // The VM is left to the process exit: destroying it would wait for every non-daemon thread.
};

JNIEnv* env() {
  JNIEnv* e = nullptr;
  g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  return e;
}

// Reads or writes a static field of the host class, the way the test sees what Java did:
// `access` gets the environment, the class and the field of that name and type signature.
template <typename Access>
auto with_host_field(const char* field, const char* signature, Access access) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(kHost);
  const auto result = access(e, cls, e->GetStaticFieldID(cls, field, signature));
  e->DeleteLocalRef(cls);
  return result;
}

int host_int(const char* field) {
  return with_host_field(field, "I", [](JNIEnv* e, jclass cls, jfieldID id) {
    return static_cast<int>(e->GetStaticIntField(cls, id));
  });
}

bool host_bool(const char* field) {
  return with_host_field(field, "Z", [](JNIEnv* e, jclass cls, jfieldID id) {
    return e->GetStaticBooleanField(cls, id) == JNI_TRUE;
  });
}

void set_host_bool(const char* field, bool value) {
  with_host_field(field, "Z", [value](JNIEnv* e, jclass cls, jfieldID id) {
    e->SetStaticBooleanField(cls, id, value ? JNI_TRUE : JNI_FALSE);
    return true;
  });
}

class HostBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    stage::host::set_java_vm(g_vm);
    stage::host::set_lookup_observer(
        [this](std::string_view method, std::string_view signature, bool found) {
          lookups_.push_back(std::string(method) + " " + std::string(signature) +
                             (found ? " found" : " missing"));
        });
    stage::set_log_sink([this](stage::LogLevel, std::string_view, std::string_view text) {
      log_.emplace_back(text);
    });
  }
  void TearDown() override {
    EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
    stage::host::set_lookup_observer({});
    stage::set_log_sink({});
    stage::host::set_java_vm(g_vm);
  }
  std::vector<std::string> lookups_;
  std::vector<std::string> log_;
};

TEST_F(HostBridge, VoidMethodIsFoundCalledAndReleased) {
  const int before = host_int("pings");
  stage::host::StaticMethod m;
  ASSERT_TRUE(stage::host::find_static_method(m, kHost, "ping", "()V"));
  EXPECT_EQ(m.env, env());
  EXPECT_NE(m.class_ref, nullptr);
  EXPECT_NE(m.method_id, nullptr);
  stage::host::call_void(m);
  stage::host::release(m);
  EXPECT_EQ(m.class_ref, nullptr);
  EXPECT_EQ(host_int("pings"), before + 1);
  EXPECT_EQ(lookups_, std::vector<std::string>{"ping ()V found"});
}

TEST_F(HostBridge, BooleanArgumentArrivesAsFalseAndTrue) {
  stage::host::StaticMethod m;
  ASSERT_TRUE(stage::host::find_static_method(m, kHost, "flag", "(Z)V"));
  const int before = host_int("flagCalls");
  stage::host::call_void(m, true);
  EXPECT_TRUE(host_bool("lastFlag"));
  stage::host::call_void(m, false);
  EXPECT_FALSE(host_bool("lastFlag"));
  stage::host::release(m);
  EXPECT_EQ(host_int("flagCalls"), before + 2);
}

TEST_F(HostBridge, BooleanResultComesBackFromJava) {
  stage::host::StaticMethod m;
  ASSERT_TRUE(stage::host::find_static_method(m, kHost, "ready", "()Z"));
  for (const bool answer : {true, false, true}) {
    set_host_bool("readyAnswer", answer);
    EXPECT_EQ(stage::host::call_bool(m), answer);
  }
  stage::host::release(m);
}

TEST_F(HostBridge, FailedLookUpsLeaveNoExceptionAndAnEmptyRecord) {
  struct Case {
    const char* class_name;
    const char* method;
    const char* signature;
  };
  const Case cases[] = {
      {"stagetest/NoSuchHost", "ping", "()V"},  // missing class
      {kHost, "showInterstitial", "()V"},       // missing method
      {kHost, "ping", "()Z"},                   // wrong return type
      {kHost, "flag", "()V"},                   // wrong argument list
      {kHost, "pings", "I"},                    // a field, not a method
      {"stagetest.Host", "ping", "()V"},        // dotted name: JNI wants slashes
  };
  const int pings = host_int("pings");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_name) + "." + c.method + c.signature);
    stage::host::StaticMethod m;
    EXPECT_FALSE(stage::host::find_static_method(m, c.class_name, c.method, c.signature));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(m.class_ref, nullptr);
    EXPECT_EQ(m.method_id, nullptr);
    stage::host::call_void(m);  // no-ops on a failed record
    EXPECT_FALSE(stage::host::call_bool(m));
    stage::host::release(m);
  }
  EXPECT_EQ(host_int("pings"), pings);
  ASSERT_EQ(lookups_.size(), std::size(cases));
  EXPECT_EQ(lookups_[1], "showInterstitial ()V missing");
  EXPECT_TRUE(log_.empty()) << "failed look-ups are quiet";
}

TEST_F(HostBridge, ClassReferencesAreReleased) {
  // Without the release the local reference table of this thread would grow by one per call;
  // -Xcheck:jni reports that as a warning well before 10 000.
  const int before = host_int("pings");
  for (int i = 0; i < 10000; ++i) {
    stage::host::StaticMethod m;
    ASSERT_TRUE(stage::host::find_static_method(m, kHost, "ping", "()V"));
    stage::host::call_void(m);
    stage::host::release(m);
  }
  EXPECT_EQ(host_int("pings"), before + 10000);
  EXPECT_EQ(env()->EnsureLocalCapacity(16), JNI_OK);
}

TEST_F(HostBridge, ThrowingHostMethodIsClearedAndLogged) {
  stage::host::StaticMethod m;
  ASSERT_TRUE(stage::host::find_static_method(m, kHost, "fail", "()V"));
  stage::host::call_void(m);
  EXPECT_FALSE(env()->ExceptionCheck());
  stage::host::release(m);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(HostBridge, WorksFromAThreadTheVmDoesNotKnow) {
  const int before = host_int("pings");
  bool found = false;
  std::thread worker([&] {
    stage::host::StaticMethod m;
    found = stage::host::find_static_method(m, kHost, "ping", "()V");
    stage::host::call_void(m);
    stage::host::release(m);
  });
  worker.join();
  EXPECT_TRUE(found);
  EXPECT_EQ(host_int("pings"), before + 1);
}

TEST_F(HostBridge, WithoutAVmEveryLookUpFailsQuietly) {
  stage::host::set_java_vm(nullptr);
  EXPECT_EQ(stage::host::java_vm(), nullptr);
  const int before = host_int("pings");
  stage::host::StaticMethod m;
  EXPECT_FALSE(stage::host::find_static_method(m, kHost, "ping", "()V"));
  stage::host::call_void(m);
  stage::host::release(m);
  EXPECT_EQ(host_int("pings"), before);
  EXPECT_EQ(lookups_, std::vector<std::string>{"ping ()V missing"});
  EXPECT_TRUE(log_.empty());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  return RUN_ALL_TESTS();
}
