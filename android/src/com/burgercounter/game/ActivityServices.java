package com.burgercounter.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

/**
 * The host methods as the app answers them. The app carries no advertising service, so the
 * advertisement methods show nothing and nothing is ever ready; sharing and rating hand over to
 * the apps of the phone; the back button passed on by the game closes the app. Work that touches
 * the screen runs on the activity's user-interface thread, since the game calls from its own.
 */
final class ActivityServices extends HostServices {
  static final String TAG = "BurgerCounter";
  static final String SHARE_TEXT =
      "I run a burger counter in Burger Counter: 70 levels against the clock.";

  final Activity activity;

  ActivityServices(Activity activity) {
    this.activity = activity;
  }

  boolean belongsTo(Activity candidate) {
    return activity == candidate;
  }

  @Override
  void shareGame(boolean value) {
    Intent send = new Intent(Intent.ACTION_SEND);
    send.setType("text/plain");
    send.putExtra(Intent.EXTRA_TEXT, SHARE_TEXT);
    start(Intent.createChooser(send, appName()));
  }

  @Override
  void openRateGame() {
    start(new Intent(Intent.ACTION_VIEW,
        Uri.parse("market://details?id=" + activity.getPackageName())));
  }

  @Override
  void openMoreGames() {
    start(new Intent(Intent.ACTION_VIEW,
        Uri.parse("market://search?q=" + Uri.encode(appName()))));
  }

  @Override
  void backButtonClicked() {
    activity.runOnUiThread(new Runnable() {
      @Override
      public void run() {
        activity.finish();
      }
    });
  }

  String appName() {
    return activity.getApplicationInfo().loadLabel(activity.getPackageManager()).toString();
  }

  /** Starts another app's screen; a phone without one for the intent just logs it. */
  void start(final Intent intent) {
    activity.runOnUiThread(new Runnable() {
      @Override
      public void run() {
        try {
          activity.startActivity(intent);
        } catch (ActivityNotFoundException e) {
          Log.i(TAG, "no app on this phone handles " + intent);
        }
      }
    });
  }
}
