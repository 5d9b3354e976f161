package com.burgercounter.game;

/**
 * What the host methods of {@link HostActivity} do. This base does nothing and has no
 * advertisement ready, which is what the game sees before an activity exists and after it is
 * gone. The methods may be called on any thread.
 */
class HostServices {
  void showInterstitial() {}

  boolean isInterstitialAvailable() {
    return false;
  }

  void bannerEnabled() {}

  void saveImage(boolean value) {}

  void shareGame(boolean value) {}

  void openMoreGames() {}

  void openRateGame() {}

  void showSecondInterstitial() {}

  void showSecondRewardVideo() {}

  void showThirdInterstitial() {}

  void backButtonClicked() {}
}
