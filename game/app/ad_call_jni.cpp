// STUB: to be replaced by its owner.
#include "app/ad_call_jni.h"

void AdCall_Jni::showFullScreenAd() {}
bool AdCall_Jni::isFull_PageAdAvailable() { return false; }
void AdCall_Jni::showSmallBanner() {}
void AdCall_Jni::SaveImageToJNI(bool) {}
void AdCall_Jni::ShareImageToJNI(bool) {}
void AdCall_Jni::MoreGame() {}
void AdCall_Jni::RateGame() {}
void AdCall_Jni::showChartboostSmallInterstitial() {}
void AdCall_Jni::showChartBoostRewardVideo() {}
void AdCall_Jni::showAppLovinInterstitial() {}
void AdCall_Jni::BackButtonClicked() {}
