// Every AdCall_Jni method against the app's host activity class in a real JVM: each call must
// reach the Java method of its name and signature, the bool argument must arrive, and the
// availability query must return what the Java side answers. The host methods report to a
// recording stand-in for the app's services. One JVM serves the whole process (a process can
// create only one).
#include "app/ad_call_jni.h"

#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "stage/host_bridge.h"
#include "test_jvm.h"

namespace {

JavaVM* g_vm = nullptr;

// The test's stand-in for the app's host services (tests/host/java).
constexpr const char* kRecorderClass = "com/burgercounter/game/RecordingHost";

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_vm = bc_test::create_checked_jvm(HOST_CLASS_PATH);
    ASSERT_NE(g_vm, nullptr) << "the JVM could not be created";
    stage::host::set_java_vm(g_vm);
    JNIEnv* env = bc_test::jvm_env();
    ASSERT_NE(env, nullptr);
    jclass recorder = env->FindClass(kRecorderClass);
    ASSERT_NE(recorder, nullptr) << "the test classes are not on the class path";
    env->CallStaticVoidMethod(recorder, env->GetStaticMethodID(recorder, "install", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(recorder);
  }
  void TearDown() override {
    stage::host::set_java_vm(nullptr);
    if (g_vm) g_vm->DestroyJavaVM();
    g_vm = nullptr;
  }
};

JNIEnv* env() {
  JNIEnv* e = nullptr;
  g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
  return e;
}

// Calls a static helper of the recorder directly, bypassing the bridge under test.
jclass host_class() {
  jclass cls = env()->FindClass(kRecorderClass);
  EXPECT_NE(cls, nullptr) << "the test classes are not on the class path";
  return cls;
}

// The Java calls recorded since the last time, in order (the record is cleared).
std::vector<std::string> take_recorded_calls() {
  JNIEnv* e = env();
  jclass cls = host_class();
  jmethodID take = e->GetStaticMethodID(cls, "takeRecordedCalls", "()Ljava/lang/String;");
  auto joined = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
  EXPECT_FALSE(e->ExceptionCheck());
  std::vector<std::string> calls;
  const std::string text = bc_test::take_string(e, joined).value_or("");
  e->DeleteLocalRef(cls);
  std::size_t start = 0;
  while (!text.empty() && start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    calls.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return calls;
}

void set_interstitial_available(bool available) {
  JNIEnv* e = env();
  jclass cls = host_class();
  jmethodID set = e->GetStaticMethodID(cls, "setInterstitialAvailable", "(Z)V");
  e->CallStaticVoidMethod(cls, set, available ? JNI_TRUE : JNI_FALSE);
  EXPECT_FALSE(e->ExceptionCheck());
  e->DeleteLocalRef(cls);
}

struct Lookup {
  std::string method;
  std::string signature;
  bool found;
  friend bool operator==(const Lookup&, const Lookup&) = default;
};

// Records the bridge's look-ups for the length of a test.
class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_vm, nullptr);
    take_recorded_calls();
    set_interstitial_available(false);
    stage::host::set_lookup_observer([this](std::string_view m, std::string_view s, bool found) {
      lookups_.push_back({std::string(m), std::string(s), found});
    });
  }
  void TearDown() override {
    stage::host::set_lookup_observer({});
    ASSERT_FALSE(env()->ExceptionCheck());
  }
  std::vector<Lookup> lookups_;
};

struct VoidCase {
  const char* bridge_method;
  std::function<void()> call;
  const char* java_method;
  const char* signature;
  const char* recorded;  // what the Java side records
};

TEST_F(HostBridgeTest, EveryCallReachesItsJavaMethodWithItsArgument) {
  const std::vector<VoidCase> cases = {
      {"showFullScreenAd", [] { AdCall_Jni::showFullScreenAd(); }, "showInterstitial", "()V",
       "showInterstitial"},
      {"showSmallBanner", [] { AdCall_Jni::showSmallBanner(); }, "bannerEnabled", "()V",
       "bannerEnabled"},
      {"SaveImageToJNI(true)", [] { AdCall_Jni::SaveImageToJNI(true); }, "SaveImageAndroidJNI",
       "(Z)V", "SaveImageAndroidJNI(true)"},
      {"SaveImageToJNI(false)", [] { AdCall_Jni::SaveImageToJNI(false); }, "SaveImageAndroidJNI",
       "(Z)V", "SaveImageAndroidJNI(false)"},
      {"ShareImageToJNI(true)", [] { AdCall_Jni::ShareImageToJNI(true); }, "shareGame", "(Z)V",
       "shareGame(true)"},
      {"ShareImageToJNI(false)", [] { AdCall_Jni::ShareImageToJNI(false); }, "shareGame", "(Z)V",
       "shareGame(false)"},
      {"MoreGame", [] { AdCall_Jni::MoreGame(); }, "OpenMoreGame", "()V", "OpenMoreGame"},
      {"RateGame", [] { AdCall_Jni::RateGame(); }, "openRateGame", "()V", "openRateGame"},
      {"showChartboostSmallInterstitial", [] { AdCall_Jni::showChartboostSmallInterstitial(); },
       "showChartboostInterstitial", "()V", "showChartboostInterstitial"},
      {"showChartBoostRewardVideo", [] { AdCall_Jni::showChartBoostRewardVideo(); },
       "showChartBoostRewardVideo", "()V", "showChartBoostRewardVideo"},
      {"showAppLovinInterstitial", [] { AdCall_Jni::showAppLovinInterstitial(); },
       "showAppLovinInterstitial", "()V", "showAppLovinInterstitial"},
      {"BackButtonClicked", [] { AdCall_Jni::BackButtonClicked(); }, "BackButtonClicked", "()V",
       "BackButtonClicked"},
  };
  for (const VoidCase& c : cases) {
    SCOPED_TRACE(c.bridge_method);
    lookups_.clear();
    c.call();
    EXPECT_EQ(take_recorded_calls(), std::vector<std::string>{c.recorded});
    EXPECT_EQ(lookups_, (std::vector<Lookup>{{c.java_method, c.signature, true}}));
  }
}

TEST_F(HostBridgeTest, AvailabilityQueryReturnsTheJavaAnswer) {
  for (const bool available : {true, false, true}) {
    SCOPED_TRACE(available);
    set_interstitial_available(available);
    lookups_.clear();
    EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(), available);
    EXPECT_EQ(take_recorded_calls(), std::vector<std::string>{"isInterstitialAvailable"});
    EXPECT_EQ(lookups_, (std::vector<Lookup>{{"isInterstitialAvailable", "()Z", true}}));
  }
}

TEST_F(HostBridgeTest, RepeatedCallsRepeatTheLookUpEachTime) {
  for (int i = 0; i < 3; ++i) AdCall_Jni::showFullScreenAd();
  EXPECT_EQ(take_recorded_calls(),
            (std::vector<std::string>{"showInterstitial", "showInterstitial", "showInterstitial"}));
  EXPECT_EQ(lookups_.size(), 3u);
}

// What the VM prints on standard output while `work` runs (-Xcheck:jni reports there).
std::string vm_output_during(const std::function<void()>& work) {
  std::fflush(stdout);
  char path[] = "/tmp/host_bridge_vm_output_XXXXXX";
  const int capture = mkstemp(path);
  const int saved = dup(STDOUT_FILENO);
  dup2(capture, STDOUT_FILENO);
  work();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(capture);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  unlink(path);
  return text.str();
}

// Each call releases its class reference. -Xcheck:jni warns once the thread's live local
// references pass the frame's capacity (32), so a reference kept per call shows within 100 calls.
TEST_F(HostBridgeTest, CallsLeaveNoLocalReferenceBehind) {
  stage::host::set_lookup_observer({});
  const std::string output = vm_output_during([] {
    for (int i = 0; i < 100; ++i) {
      AdCall_Jni::showSmallBanner();
      AdCall_Jni::ShareImageToJNI(true);
      AdCall_Jni::isFull_PageAdAvailable();
    }
  });
  EXPECT_EQ(output.find("JNI local refs"), std::string::npos) << output;
  EXPECT_EQ(take_recorded_calls().size(), 300u);
}

TEST_F(HostBridgeTest, WithoutAVmEveryCallReturnsAtOnceAndTheQueryIsFalse) {
  set_interstitial_available(true);
  stage::host::set_java_vm(nullptr);
  AdCall_Jni::showFullScreenAd();
  AdCall_Jni::SaveImageToJNI(true);
  const bool available = AdCall_Jni::isFull_PageAdAvailable();
  stage::host::set_java_vm(g_vm);
  EXPECT_FALSE(available);
  EXPECT_EQ(take_recorded_calls(), std::vector<std::string>{});
  EXPECT_EQ(lookups_, (std::vector<Lookup>{{"showInterstitial", "()V", false},
                                           {"SaveImageAndroidJNI", "(Z)V", false},
                                           {"isInterstitialAvailable", "()Z", false}}));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  return RUN_ALL_TESTS();
}
