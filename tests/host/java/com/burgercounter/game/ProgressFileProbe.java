package com.burgercounter.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;

/**
 * The app's progress file for the desktop tests: reads and writes through a disk that counts its
 * syncs, and can be told to fail them with a system message, as a full or read-only disk would.
 */
public final class ProgressFileProbe {
  private static int syncs = 0;

  private ProgressFileProbe() {}

  /** The syncs made since the last call; starts counting afresh. */
  public static synchronized int takeSyncCount() {
    int count = syncs;
    syncs = 0;
    return count;
  }

  /** The file's lines as the page would get them, or null. */
  public static String read(String path) {
    return new ProgressFile(new File(path), ProgressFile.REAL_DISK).read();
  }

  /** Writes `lines`; a non-null `failure` makes the sync throw with that message. */
  public static int write(String path, String lines, final String failure) {
    ProgressFile.Disk disk = new ProgressFile.Disk() {
      @Override
      public void sync(FileOutputStream out) throws IOException {
        synchronized (ProgressFileProbe.class) {
          ++syncs;
        }
        if (failure != null) throw new IOException(failure);
        out.getFD().sync();
      }
    };
    return new ProgressFile(new File(path), disk).write(lines);
  }
}
