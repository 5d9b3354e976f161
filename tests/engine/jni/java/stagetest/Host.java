// A stand-in for the host activity: static methods of the shapes the game calls, and static
// fields through which the native test sees what ran.
package stagetest;

public final class Host {
  public static int pings;
  public static int flagCalls;
  public static boolean lastFlag;
  public static boolean readyAnswer;

  private Host() {}

  public static void ping() {
    pings++;
  }

  public static boolean ready() {
    return readyAnswer;
  }

  public static void flag(boolean value) {
    flagCalls++;
    lastFlag = value;
  }

  // A host method that breaks its promise to return normally.
  public static void fail() {
    throw new IllegalStateException("host failure");
  }
}
