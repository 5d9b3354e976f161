package com.burgercounter.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the app's host services in the desktop tests: every host method of
 * HostActivity records its call here, so a test can check that the native side reached it.
 */
public final class RecordingHost extends HostServices {
  private static final RecordingHost instance = new RecordingHost();
  private final List<String> calls = new ArrayList<>();
  private boolean interstitialAvailable = false;

  /** Makes HostActivity's methods report here. */
  public static void install() {
    HostActivity.services = instance;
  }

  /** The calls recorded so far, in order, separated by newlines; clears the record. */
  public static String takeRecordedCalls() {
    synchronized (instance) {
      StringBuilder joined = new StringBuilder();
      for (String call : instance.calls) {
        if (joined.length() > 0) joined.append('\n');
        joined.append(call);
      }
      instance.calls.clear();
      return joined.toString();
    }
  }

  public static void setInterstitialAvailable(boolean available) {
    synchronized (instance) {
      instance.interstitialAvailable = available;
    }
  }

  private synchronized void record(String call) {
    calls.add(call);
  }

  @Override
  void showInterstitial() {
    record("showInterstitial");
  }

  @Override
  synchronized boolean isInterstitialAvailable() {
    record("isInterstitialAvailable");
    return interstitialAvailable;
  }

  @Override
  void bannerEnabled() {
    record("bannerEnabled");
  }

  @Override
  void saveImage(boolean value) {
    record("SaveImageAndroidJNI(" + value + ")");
  }

  @Override
  void shareGame(boolean value) {
    record("shareGame(" + value + ")");
  }

  @Override
  void openMoreGames() {
    record("OpenMoreGame");
  }

  @Override
  void openRateGame() {
    record("openRateGame");
  }

  @Override
  void showSecondInterstitial() {
    record("showChartboostInterstitial");
  }

  @Override
  void showSecondRewardVideo() {
    record("showChartBoostRewardVideo");
  }

  @Override
  void showThirdInterstitial() {
    record("showAppLovinInterstitial");
  }

  @Override
  void backButtonClicked() {
    record("BackButtonClicked");
  }
}
