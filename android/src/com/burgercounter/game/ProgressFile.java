package com.burgercounter.game;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.Charset;
import java.util.Locale;
import java.util.zip.CRC32;

/**
 * The app's own copy of the game's progress, in the app's files folder. The page hands over its
 * entries as "name=value" lines; the file wraps them between a header line and a checksum line:
 *
 * <pre>
 * burger-counter-progress 1
 * name=value            (the page's lines, as given)
 * checksum=xxxxxxxx     (CRC-32 of every byte before this line, 8 lowercase hex digits)
 * </pre>
 *
 * A write goes to "name.tmp", is synced to the disk, and is then renamed over the file, so the
 * file always holds either the old or the new contents, and the call returns only once the new
 * ones are on disk. A file that is missing, has another header or a wrong checksum reads as
 * nothing, and the page falls back to its own copy.
 */
final class ProgressFile {
  static final String HEADER = "burger-counter-progress 1";
  static final String CHECKSUM = "checksum=";
  /** Far more than the game's entries will ever need; anything larger is not ours. */
  static final int MAX_BYTES = 1 << 20;

  /** How a written file reaches the disk; the tests count and fail the syncs. */
  interface Disk {
    void sync(FileOutputStream out) throws IOException;
  }

  static final Disk REAL_DISK = new Disk() {
    @Override
    public void sync(FileOutputStream out) throws IOException {
      out.getFD().sync();
    }
  };

  /** The outcome of a write, as the page reads it (0 saved, 1 disk full, 2 blocked, 3 other). */
  static final int SAVED = 0;
  static final int DISK_FULL = 1;
  static final int BLOCKED = 2;
  static final int OTHER = 3;

  static final Charset UTF8 = Charset.forName("UTF-8");

  final File file;
  final Disk disk;
  /** Why the last write failed, for the log; null after a write that worked. */
  IOException lastError;

  ProgressFile(File file, Disk disk) {
    this.file = file;
    this.disk = disk;
  }

  /** The page's lines, or null when the file is missing or damaged. */
  String read() {
    byte[] bytes;
    try {
      bytes = readAll(file);
    } catch (IOException missingOrUnreadable) {
      return null;
    }
    if (bytes == null) return null;
    return body(new String(bytes, UTF8));
  }

  /** Replaces the file with `lines` and syncs it; answers SAVED or why it failed. */
  int write(String lines) {
    if (lines == null) lines = "";
    if (!lines.isEmpty() && !lines.endsWith("\n")) lines += "\n";
    String covered = HEADER + "\n" + lines;
    byte[] bytes = (covered + CHECKSUM + crcOf(covered) + "\n").getBytes(UTF8);
    File temporary = new File(file.getPath() + ".tmp");
    try {
      FileOutputStream out = new FileOutputStream(temporary);
      try {
        out.write(bytes);
        disk.sync(out);
      } finally {
        out.close();
      }
      if (!temporary.renameTo(file)) throw new IOException("rename failed: " + file);
      lastError = null;
      return SAVED;
    } catch (IOException e) {
      temporary.delete();
      lastError = e;
      return causeOf(e);
    }
  }

  /** The lines between header and checksum of a file's text, or null when it is not ours. */
  static String body(String text) {
    if (!text.startsWith(HEADER + "\n") || !text.endsWith("\n")) return null;
    int last = text.lastIndexOf('\n', text.length() - 2);
    if (last < HEADER.length()) return null;
    String covered = text.substring(0, last + 1);
    String checksum = text.substring(last + 1, text.length() - 1);
    if (!checksum.equals(CHECKSUM + crcOf(covered))) return null;
    return covered.substring(HEADER.length() + 1);
  }

  static String crcOf(String text) {
    CRC32 crc = new CRC32();
    crc.update(text.getBytes(UTF8));
    return String.format(Locale.ROOT, "%08x", crc.getValue());
  }

  /** What a failed write means to the player, from the system's message. */
  static int causeOf(IOException e) {
    String message = String.valueOf(e.getMessage());
    if (message.contains("ENOSPC") || message.contains("No space left")
        || message.contains("EDQUOT") || message.contains("quota")) {
      return DISK_FULL;
    }
    if (message.contains("EACCES") || message.contains("EROFS") || message.contains("EPERM")
        || message.contains("Permission denied") || message.contains("Read-only")) {
      return BLOCKED;
    }
    return OTHER;
  }

  /** The file's bytes; null when missing or too large to be ours. */
  static byte[] readAll(File file) throws IOException {
    if (!file.isFile()) return null;
    InputStream in = new FileInputStream(file);
    try {
      ByteArrayOutputStream bytes = new ByteArrayOutputStream();
      byte[] buffer = new byte[4096];
      for (int n; (n = in.read(buffer)) > 0; ) {
        if (bytes.size() + n > MAX_BYTES) return null;
        bytes.write(buffer, 0, n);
      }
      return bytes.toByteArray();
    } finally {
      in.close();
    }
  }
}
