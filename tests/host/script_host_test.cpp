// The page's way to the host methods (ScriptHost, the web view's `window.stageHost`) in the same
// JVM as the JNI tests: it must find exactly the host activity's public static methods by JNI
// name and signature, refuse anything else, and pass the argument and the answer through.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "app/ad_call_jni.h"
#include "test_jvm.h"

namespace {

// The fixture builds a ScriptHost object through JNI and asks it two things: has() whether a
// method can be found, call() to run it. RecordingHost notes which host methods really ran, and
// the tests compare that record with the answers. The record is static Java state shared by the
// tests, so setup empties it. The environment and the local references are kept in members, which
// ties setup, test body and teardown to one thread.
JNIEnv* env() {
  return bc_test::jvm_env();
}

class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e_ = env();
    ASSERT_NE(e_, nullptr);
    script_class_ = e_->FindClass("com/burgercounter/game/ScriptHost");
    recorder_ = e_->FindClass("com/burgercounter/game/RecordingHost");
    ASSERT_NE(script_class_, nullptr);
    ASSERT_NE(recorder_, nullptr);
    script_host_ = e_->NewObject(script_class_, e_->GetMethodID(script_class_, "<init>", "()V"));
    ASSERT_NE(script_host_, nullptr);
    take_recorded_calls();
  }
  void TearDown() override {
    // A Java exception still pending here fails the test, and the assertion returns before the
    // releases below.
    ASSERT_FALSE(e_->ExceptionCheck());
    e_->DeleteLocalRef(script_host_);
    e_->DeleteLocalRef(script_class_);
    e_->DeleteLocalRef(recorder_);
  }

  // The strings are released at once because local references made by a native thread are not
  // freed until it detaches; the look-up table's twelve cases would otherwise leave 36 behind.
  bool has(const char* cls, const char* method, const char* signature) {
    jmethodID id = e_->GetMethodID(script_class_, "has",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    jstring a = e_->NewStringUTF(cls), b = e_->NewStringUTF(method),
            c = e_->NewStringUTF(signature);
    const bool found = e_->CallBooleanMethod(script_host_, id, a, b, c) != JNI_FALSE;
    e_->DeleteLocalRef(a);
    e_->DeleteLocalRef(b);
    e_->DeleteLocalRef(c);
    EXPECT_FALSE(e_->ExceptionCheck());
    return found;
  }

  // The class is always the host activity, and `argument` is handed over even when the signature
  // takes none. False is the answer for a void method as well as for a missing one, so only the
  // recorded calls tell the two apart.
  bool call(const char* method, const char* signature, bool argument) {
    jmethodID id = e_->GetMethodID(script_class_, "call",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)Z");
    jstring a = e_->NewStringUTF(kHostActivityClass), b = e_->NewStringUTF(method),
            c = e_->NewStringUTF(signature);
    const bool answer = e_->CallBooleanMethod(script_host_, id, a, b, c,
                                              argument ? JNI_TRUE : JNI_FALSE) != JNI_FALSE;
    e_->DeleteLocalRef(a);
    e_->DeleteLocalRef(b);
    e_->DeleteLocalRef(c);
    EXPECT_FALSE(e_->ExceptionCheck());
    return answer;
  }

  // Returns the calls since the last take, one per line in call order, with a boolean argument in
  // parentheses, as in "shareGame(true)". A null answer becomes an empty string.
  std::string take_recorded_calls() {
    jmethodID take = e_->GetStaticMethodID(recorder_, "takeRecordedCalls", "()Ljava/lang/String;");
    auto joined = static_cast<jstring>(e_->CallStaticObjectMethod(recorder_, take));
    return bc_test::take_string(e_, joined).value_or("");
  }

  // Sets what the host's isInterstitialAvailable will answer. The setting is static, so it lasts
  // beyond the test that makes it unless changed again.
  void set_interstitial_available(bool available) {
    e_->CallStaticVoidMethod(recorder_,
                             e_->GetStaticMethodID(recorder_, "setInterstitialAvailable", "(Z)V"),
                             available ? JNI_TRUE : JNI_FALSE);
  }

  JNIEnv* e_ = nullptr;
  jclass script_class_ = nullptr;
  jclass recorder_ = nullptr;
  jobject script_host_ = nullptr;
};

TEST_F(ScriptHostTest, FindsOnlyTheHostActivitysStaticMethodsByNameAndSignature) {
  struct Case {
    const char* cls;
    const char* method;
    const char* signature;
    bool found;
  };
  const Case cases[] = {
      {kHostActivityClass, "showInterstitial", "()V", true},
      {kHostActivityClass, "isInterstitialAvailable", "()Z", true},
      {kHostActivityClass, "shareGame", "(Z)V", true},
      {kHostActivityClass, "BackButtonClicked", "()V", true},
      {kHostActivityClass, "showInterstitial", "(Z)V", false},  // wrong signature
      {kHostActivityClass, "shareGame", "()V", false},          // wrong signature
      {kHostActivityClass, "showinterstitial", "()V", false},   // names are exact
      {kHostActivityClass, "onBackPressed", "()V", false},      // not static
      {kHostActivityClass, "onCreate", "(Landroid/os/Bundle;)V", false},
      {"com/burgercounter/game/RecordingHost", "install", "()V", false},  // another class
      {"java/lang/System", "gc", "()V", false},
      {"com.burgercounter.game.HostActivity", "showInterstitial", "()V", false},  // JNI form only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.method + c.signature);
    EXPECT_EQ(has(c.cls, c.method, c.signature), c.found);
  }
  // Setup emptied the record, so anything found here would have come from the look-ups above.
  EXPECT_EQ(take_recorded_calls(), "") << "a look-up must call nothing";
}

TEST_F(ScriptHostTest, CallsPassTheArgumentAndTheAnswerThrough) {
  EXPECT_FALSE(call("showInterstitial", "()V", false));
  EXPECT_FALSE(call("shareGame", "(Z)V", true));
  EXPECT_FALSE(call("SaveImageAndroidJNI", "(Z)V", false));
  EXPECT_EQ(take_recorded_calls(), "showInterstitial\nshareGame(true)\nSaveImageAndroidJNI(false)");
  // Trying both values shows that the answer follows the host. The argument stays false
  // throughout, so a true answer cannot be the argument handed back. Ending on false also leaves
  // the shared setting off.
  for (const bool available : {true, false}) {
    set_interstitial_available(available);
    EXPECT_EQ(call("isInterstitialAvailable", "()Z", false), available);
  }
  EXPECT_EQ(take_recorded_calls(), "isInterstitialAvailable\nisInterstitialAvailable");
}

TEST_F(ScriptHostTest, AMissingMethodIsNotCalled) {
  // This name exists, but with the signature "()V", so the look-up must fail on the signature
  // alone.
  EXPECT_FALSE(call("showInterstitial", "(Z)V", true));
  EXPECT_FALSE(call("noSuchMethod", "()V", false));
  // The false answers above would look the same had a void method run; the empty record is what
  // proves that nothing was called.
  EXPECT_EQ(take_recorded_calls(), "");
}

}  // namespace
