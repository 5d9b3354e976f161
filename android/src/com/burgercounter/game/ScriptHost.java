package com.burgercounter.game;

import android.util.Log;
import android.webkit.JavascriptInterface;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/**
 * The page's way to the host methods, added to the web view as {@code window.stageHost}. The
 * game's browser build looks a method up by class name, method name and JNI type signature, just
 * as its native build does through JNI, and calls it; only the static methods of
 * {@link HostActivity} can be reached. Calls arrive on the web view's bridge thread and run there,
 * synchronously, as a native call runs on the game's thread.
 */
final class ScriptHost {
  static final String NAME = "stageHost";

  static final String HOST_CLASS = HostActivity.class.getName().replace('.', '/');

  /** True when the host class has a public static method of that name and signature. */
  @JavascriptInterface
  public boolean has(String className, String method, String signature) {
    return find(className, method, signature) != null;
  }

  /**
   * Calls the method with the boolean argument when its signature takes one; returns its boolean
   * answer, false for a void method, a missing method or one that threw.
   */
  @JavascriptInterface
  public boolean call(String className, String method, String signature, boolean argument) {
    Method target = find(className, method, signature);
    if (target == null) return false;
    try {
      Object answer = target.getParameterTypes().length == 1
          ? target.invoke(null, argument)
          : target.invoke(null);
      return answer instanceof Boolean && (Boolean) answer;
    } catch (IllegalAccessException | InvocationTargetException e) {
      Log.w(ActivityServices.TAG, "host method " + method + " failed", e);
      return false;
    }
  }

  static Method find(String className, String method, String signature) {
    if (!HOST_CLASS.equals(className) || method == null || signature == null) return null;
    for (Method candidate : HostActivity.class.getDeclaredMethods()) {
      int modifiers = candidate.getModifiers();
      if (!Modifier.isStatic(modifiers) || !Modifier.isPublic(modifiers)) continue;
      if (!takesAtMostOneBoolean(candidate)) continue;
      if (candidate.getName().equals(method) && signature.equals(signatureOf(candidate))) {
        return candidate;
      }
    }
    return null;
  }

  /** The page can pass nothing or one boolean. */
  static boolean takesAtMostOneBoolean(Method method) {
    Class<?>[] parameters = method.getParameterTypes();
    return parameters.length == 0 || (parameters.length == 1 && parameters[0] == boolean.class);
  }

  /** The JNI type signature of a method whose parameters and result are primitive or void. */
  static String signatureOf(Method method) {
    StringBuilder text = new StringBuilder("(");
    for (Class<?> parameter : method.getParameterTypes()) {
      text.append(descriptorOf(parameter));
    }
    return text.append(')').append(descriptorOf(method.getReturnType())).toString();
  }

  static String descriptorOf(Class<?> type) {
    if (type == void.class) return "V";
    if (type == boolean.class) return "Z";
    if (type == int.class) return "I";
    if (type == long.class) return "J";
    if (type == float.class) return "F";
    if (type == double.class) return "D";
    if (type == byte.class) return "B";
    if (type == char.class) return "C";
    if (type == short.class) return "S";
    return "L" + type.getName().replace('.', '/') + ";";
  }
}
