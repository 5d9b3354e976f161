// The one place where native code calls the host activity. Each call looks the host's static
// method up anew, calls it and releases the class reference; a failed look-up does nothing.
#pragma once

// Fully qualified name of the host activity class, as the look-up expects it.
inline constexpr const char* kHostActivityClass = "com/burgercounter/game/HostActivity";

class AdCall_Jni {
 public:
  static void showFullScreenAd();
  static bool isFull_PageAdAvailable();
  static void showSmallBanner();
  static void SaveImageToJNI(bool value);
  static void ShareImageToJNI(bool value);
  static void MoreGame();
  static void RateGame();
  static void showChartboostSmallInterstitial();
  static void showChartBoostRewardVideo();
  static void showAppLovinInterstitial();
  static void BackButtonClicked();
};
