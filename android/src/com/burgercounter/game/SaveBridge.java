package com.burgercounter.game;

import android.util.Log;
import android.webkit.JavascriptInterface;
import java.io.File;

/**
 * The page's way to the app's progress file, added to the web view as {@code window.stageSaves}
 * (see web/progress_db.js). Calls arrive on the web view's bridge thread and return once the
 * file is on disk, so the page counts a save as done only when it is.
 */
final class SaveBridge {
  static final String NAME = "stageSaves";
  static final String FILE_NAME = "progress.txt";

  final ProgressFile file;

  SaveBridge(File folder) {
    file = new ProgressFile(new File(folder, FILE_NAME), ProgressFile.REAL_DISK);
  }

  /** The saved "name=value" lines, or null when there is no good file. */
  @JavascriptInterface
  public synchronized String load() {
    return file.read();
  }

  /** Writes every entry; 0 once on disk, else why not (1 disk full, 2 blocked, 3 other). */
  @JavascriptInterface
  public synchronized int save(String lines) {
    int answer = file.write(lines);
    if (answer != ProgressFile.SAVED) {
      Log.w(ActivityServices.TAG, "progress not saved", file.lastError);
    }
    return answer;
  }
}
