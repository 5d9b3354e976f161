// How the app's web view maps a request of the page to a file packed in the app (GamePage's
// SiteClient, run on the desktop JVM): paths stay inside the site folder, each kind of file
// gets the type the page needs (WebAssembly compiles while it downloads only as
// application/wasm), and a request's Accept-Encoding chooses the compressed copy to send.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>

#include "test_jvm.h"

namespace {

JNIEnv* env() {
  return bc_test::jvm_env();
}

// Calls the static String(String) method `name` of the site client; nullopt for a null answer.
std::optional<std::string> call(const char* name, const char* argument) {
  JNIEnv* e = env();
  jclass cls = e->FindClass("com/burgercounter/game/GamePage$SiteClient");
  EXPECT_NE(cls, nullptr);
  if (cls == nullptr) return std::nullopt;
  std::optional<std::string> result;
  if (argument != nullptr) {
    result = bc_test::call_static_string(e, cls, name, argument);
  } else {  // a null String, as for a header the request does not have
    jmethodID id = e->GetStaticMethodID(cls, name, "(Ljava/lang/String;)Ljava/lang/String;");
    auto answer = static_cast<jstring>(e->CallStaticObjectMethod(cls, id, nullptr));
    EXPECT_FALSE(e->ExceptionCheck());
    result = bc_test::take_string(e, answer);
  }
  e->DeleteLocalRef(cls);
  return result;
}

TEST(SiteClient, RequestPathsStayInsideTheSiteFolder) {
  struct Case {
    const char* path;
    std::optional<std::string> asset;
  };
  const Case cases[] = {
      {"/index.html", "site/index.html"},
      {"/", "site/index.html"},
      {"", "site/index.html"},
      {"/icons/icon-192.png", "site/icons/icon-192.png"},
      {"/../AndroidManifest.xml", std::nullopt},
      {"/icons/../../classes.dex", std::nullopt},
      {"/./index.html", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(call("assetPath", c.path), c.asset);
  }
}

TEST(SiteClient, EachFileGetsTheTypeThePageNeeds) {
  EXPECT_EQ(call("typeOf", "site/burger-counter.wasm"), "application/wasm");
  EXPECT_EQ(call("typeOf", "site/burger-counter.js"), "text/javascript");
  EXPECT_EQ(call("typeOf", "site/index.html"), "text/html");
  EXPECT_EQ(call("typeOf", "site/assets-1x-first.data"), "application/octet-stream");
  EXPECT_EQ(call("typeOf", "site/ICONS/A.PNG"), "image/png");
  EXPECT_EQ(call("typeOf", "site/README"), "application/octet-stream");
}

TEST(SiteClient, AcceptEncodingChoosesTheCopyToSend) {
  struct Case {
    const char* accept_encoding;  // nullptr: no such header
    const char* codings;          // the copies to try, the preferred first
  };
  const Case cases[] = {
      {nullptr, ""},  // unasked, a coded answer might not be decoded: the plain file
      {"", ""},
      {"identity", ""},
      {"gzip, deflate, br", "br gzip"},
      {"GZIP", "gzip"},
      {" br ; q=1 ", "br"},
      {"gzip;q=1.0, br;q=0.5", "gzip br"},
      {"gzip;q=0.5, br;q=0.5", "br gzip"},
      {"br;q=0, gzip", "gzip"},
      {"br;q=0.0, gzip;q=0", ""},
      {"*", "br gzip"},
      {"*;q=0.3, gzip;q=0.8", "gzip br"},
      {"*;q=0, gzip", "gzip"},
      {"br;q=high", ""},  // an unreadable quality accepts nothing
      {"compress, x-gzip", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accept_encoding == nullptr ? "(none)" : c.accept_encoding);
    EXPECT_EQ(call("acceptedCodings", c.accept_encoding), std::optional<std::string>(c.codings));
  }
}

}  // namespace
