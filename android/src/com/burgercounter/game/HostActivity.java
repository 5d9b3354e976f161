package com.burgercounter.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the native bridge: the static methods the game's native code calls, with the
 * exact names and type signatures it looks up. The Android activity that hosts the game offers
 * the same methods; this plain class holds the contract so that it compiles and runs on any JVM,
 * and it records every call so that a test can check that the native side reached it.
 */
public final class HostActivity {
  private static final List<String> calls = new ArrayList<>();
  private static boolean interstitialAvailable = false;

  private HostActivity() {}

  private static synchronized void record(String call) {
    calls.add(call);
  }

  /** "()V": show a full-screen advertisement, if one is ready. */
  public static void showInterstitial() {
    record("showInterstitial");
  }

  /** "()Z": whether a full-screen advertisement is ready. */
  public static synchronized boolean isInterstitialAvailable() {
    record("isInterstitialAvailable");
    return interstitialAvailable;
  }

  /** "()V": show the small banner. */
  public static void bannerEnabled() {
    record("bannerEnabled");
  }

  /** "(Z)V": save the current picture. */
  public static void SaveImageAndroidJNI(boolean value) {
    record("SaveImageAndroidJNI(" + value + ")");
  }

  /** "(Z)V": share the game. */
  public static void shareGame(boolean value) {
    record("shareGame(" + value + ")");
  }

  /** "()V": open the page of more games. */
  public static void OpenMoreGame() {
    record("OpenMoreGame");
  }

  /** "()V": open the rating page. */
  public static void openRateGame() {
    record("openRateGame");
  }

  /** "()V": show the small interstitial of the second advertising service. */
  public static void showChartboostInterstitial() {
    record("showChartboostInterstitial");
  }

  /** "()V": show a reward video of the second advertising service. */
  public static void showChartBoostRewardVideo() {
    record("showChartBoostRewardVideo");
  }

  /** "()V": show an interstitial of the third advertising service. */
  public static void showAppLovinInterstitial() {
    record("showAppLovinInterstitial");
  }

  /** "()V": the system back button was pressed. */
  public static void BackButtonClicked() {
    record("BackButtonClicked");
  }

  // --- For tests: what was called, and the answer of isInterstitialAvailable. ---

  /** The calls recorded so far, in order, separated by newlines; clears the record. */
  public static synchronized String takeRecordedCalls() {
    String joined = String.join("\n", calls);
    calls.clear();
    return joined;
  }

  public static synchronized void setInterstitialAvailable(boolean available) {
    interstitialAvailable = available;
  }
}
