// Every call repeats the look-up, so nothing is cached between calls, and releases its local
// class reference before returning. Without a host (desktop, web) each look-up fails and the
// call returns at once.
#include "app/ad_call_jni.h"

#include "stage/host_bridge.h"

namespace {

namespace host = stage::host;

void call_host(const char* method) {
  host::StaticMethod m;
  if (!host::find_static_method(m, kHostActivityClass, method, "()V")) return;
  host::call_void(m);
  host::release(m);
}

void call_host_with_flag(const char* method, bool value) {
  host::StaticMethod m;
  if (!host::find_static_method(m, kHostActivityClass, method, "(Z)V")) return;
  host::call_void(m, value);
  host::release(m);
}

bool ask_host(const char* method) {
  host::StaticMethod m;
  if (!host::find_static_method(m, kHostActivityClass, method, "()Z")) return false;
  const bool answer = host::call_bool(m);
  host::release(m);
  return answer;
}

}  // namespace

void AdCall_Jni::showFullScreenAd() {
  call_host("showInterstitial");
}
bool AdCall_Jni::isFull_PageAdAvailable() {
  return ask_host("isInterstitialAvailable");
}
void AdCall_Jni::showSmallBanner() {
  call_host("bannerEnabled");
}
void AdCall_Jni::SaveImageToJNI(bool value) {
  call_host_with_flag("SaveImageAndroidJNI", value);
}
void AdCall_Jni::ShareImageToJNI(bool value) {
  call_host_with_flag("shareGame", value);
}
void AdCall_Jni::MoreGame() {
  call_host("OpenMoreGame");
}
void AdCall_Jni::RateGame() {
  call_host("openRateGame");
}
void AdCall_Jni::showChartboostSmallInterstitial() {
  call_host("showChartboostInterstitial");
}
void AdCall_Jni::showChartBoostRewardVideo() {
  call_host("showChartBoostRewardVideo");
}
void AdCall_Jni::showAppLovinInterstitial() {
  call_host("showAppLovinInterstitial");
}
void AdCall_Jni::BackButtonClicked() {
  call_host("BackButtonClicked");
}
