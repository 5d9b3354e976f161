package com.burgercounter.game;

import android.app.Activity;
import android.os.Bundle;

/**
 * The app's one activity. It shows the game full screen and offers the static methods that the
 * game's native code calls by name and type signature: through JNI in a native build, through
 * the page's script bridge ({@link ScriptHost}) when the game runs in the web view. These eleven
 * methods are the class's only static methods; what they do is up to {@link #services}.
 */
public class HostActivity extends Activity {
  /** What the host methods do: the live activity's services, or nothing without one. */
  static volatile HostServices services = new HostServices();

  GamePage page;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    services = new ActivityServices(this);
    page = new GamePage(this);
    setContentView(page.view());
    page.load();
  }

  @Override
  protected void onPause() {
    page.pause();
    super.onPause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    page.resume();
  }

  @Override
  public void onWindowFocusChanged(boolean hasFocus) {
    super.onWindowFocusChanged(hasFocus);
    if (hasFocus) page.hideSystemBars();
  }

  /** Back goes to the game first; only when it does not take it does the app close. */
  @Override
  public void onBackPressed() {
    page.back();
  }

  @Override
  protected void onDestroy() {
    if (services instanceof ActivityServices && ((ActivityServices) services).belongsTo(this)) {
      services = new HostServices();
    }
    page.destroy();
    super.onDestroy();
  }

  // --- The host methods the game calls ("name" "signature") ---------------------------------

  /** "showInterstitial" "()V": show a full-screen advertisement, if one is ready. */
  public static void showInterstitial() {
    services.showInterstitial();
  }

  /** "isInterstitialAvailable" "()Z": whether a full-screen advertisement is ready. */
  public static boolean isInterstitialAvailable() {
    return services.isInterstitialAvailable();
  }

  /** "bannerEnabled" "()V": show the small banner. */
  public static void bannerEnabled() {
    services.bannerEnabled();
  }

  /** "SaveImageAndroidJNI" "(Z)V": save the current picture. */
  public static void SaveImageAndroidJNI(boolean value) {
    services.saveImage(value);
  }

  /** "shareGame" "(Z)V": share the game. */
  public static void shareGame(boolean value) {
    services.shareGame(value);
  }

  /** "OpenMoreGame" "()V": open the page of more games. */
  public static void OpenMoreGame() {
    services.openMoreGames();
  }

  /** "openRateGame" "()V": open the rating page. */
  public static void openRateGame() {
    services.openRateGame();
  }

  /** "showChartboostInterstitial" "()V": the second advertising service's interstitial. */
  public static void showChartboostInterstitial() {
    services.showSecondInterstitial();
  }

  /** "showChartBoostRewardVideo" "()V": the second advertising service's reward video. */
  public static void showChartBoostRewardVideo() {
    services.showSecondRewardVideo();
  }

  /** "showAppLovinInterstitial" "()V": the third advertising service's interstitial. */
  public static void showAppLovinInterstitial() {
    services.showThirdInterstitial();
  }

  /** "BackButtonClicked" "()V": the game passes the back button on to the host. */
  public static void BackButtonClicked() {
    services.backButtonClicked();
  }
}
