// The host bridge where no host exists (desktop and browser builds, no Java VM): every call
// asks for its host method by name and signature, finds nothing and returns at once. The same
// calls against a real JVM are tested in tests/host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ad_call_jni.h"
#include "stage/host_bridge.h"

namespace {

struct Lookup {
  std::string method;
  std::string signature;
  bool found;
  friend bool operator==(const Lookup&, const Lookup&) = default;
};

TEST(HostBridgeWithoutHost, EveryCallLooksUpItsMethodOnceAndReturns) {
  ASSERT_EQ(stage::host::java_vm(), nullptr);
  std::vector<Lookup> lookups;
  stage::host::set_lookup_observer([&lookups](std::string_view m, std::string_view s, bool f) {
    lookups.push_back({std::string(m), std::string(s), f});
  });

  bool available = true;
  const std::vector<std::pair<std::function<void()>, Lookup>> cases = {
      {[] { AdCall_Jni::showFullScreenAd(); }, {"showInterstitial", "()V", false}},
      {[&available] { available = AdCall_Jni::isFull_PageAdAvailable(); },
       {"isInterstitialAvailable", "()Z", false}},
      {[] { AdCall_Jni::showSmallBanner(); }, {"bannerEnabled", "()V", false}},
      {[] { AdCall_Jni::SaveImageToJNI(true); }, {"SaveImageAndroidJNI", "(Z)V", false}},
      {[] { AdCall_Jni::ShareImageToJNI(false); }, {"shareGame", "(Z)V", false}},
      {[] { AdCall_Jni::MoreGame(); }, {"OpenMoreGame", "()V", false}},
      {[] { AdCall_Jni::RateGame(); }, {"openRateGame", "()V", false}},
      {[] { AdCall_Jni::showChartboostSmallInterstitial(); },
       {"showChartboostInterstitial", "()V", false}},
      {[] { AdCall_Jni::showChartBoostRewardVideo(); },
       {"showChartBoostRewardVideo", "()V", false}},
      {[] { AdCall_Jni::showAppLovinInterstitial(); }, {"showAppLovinInterstitial", "()V", false}},
      {[] { AdCall_Jni::BackButtonClicked(); }, {"BackButtonClicked", "()V", false}},
  };
  for (const auto& [call, expected] : cases) {
    SCOPED_TRACE(expected.method);
    lookups.clear();
    call();
    call();  // nothing is remembered between calls: the look-up is asked for again
    EXPECT_EQ(lookups, (std::vector<Lookup>{expected, expected}));
  }
  EXPECT_FALSE(available);
  stage::host::set_lookup_observer({});
}

}  // namespace
