package com.burgercounter.game;

import android.app.Activity;
import android.content.res.AssetManager;
import android.net.Uri;
import android.util.Log;
import android.view.View;
import android.view.WindowManager;
import android.webkit.ConsoleMessage;
import android.webkit.ValueCallback;
import android.webkit.WebChromeClient;
import android.webkit.WebResourceRequest;
import android.webkit.WebResourceResponse;
import android.webkit.WebSettings;
import android.webkit.WebView;
import android.webkit.WebViewClient;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The game's browser build, shown in the system web view. The page's files are packed in the
 * app under assets/site and served to the web view from a fixed secure origin of their own, so
 * the page behaves as on a web server: scripts and WebAssembly load normally, and its
 * localStorage stays the same from one start of the app to the next. A request that takes brotli
 * or gzip gets the build's compressed copy where the app carries one beside the file (the brotli
 * copies of the code and the page, see scripts/build-apk), with Content-Encoding set.
 * Progress is kept in the app's own file through {@link SaveBridge}, localStorage holding a
 * second copy.
 * Nothing is loaded from the network, and no other address can be opened in the view.
 */
final class GamePage {
  /** The origin the page is served from; the name is reserved and never reaches a network. */
  static final String ORIGIN = "https://burger-counter.invalid";

  static final String START = ORIGIN + "/index.html";

  static final String SITE = "site";

  final Activity activity;
  final WebView web;

  GamePage(Activity activity) {
    this.activity = activity;
    activity.getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN
        | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
    drawIntoCutout(activity);
    web = new WebView(activity);
    configure();
  }

  View view() {
    return web;
  }

  /**
   * Lets the page draw beside a notch or a punch hole along the screen's short edges, so that the
   * page's safe-area insets say where they are (the page keeps what a player reads out of them).
   * From Android 15 an app targeting it draws edge to edge anyway; before, this asks for it. The
   * field is set by name: the app is built against an older android.jar that lacks it.
   */
  static void drawIntoCutout(Activity activity) {
    if (android.os.Build.VERSION.SDK_INT < 28) return;
    WindowManager.LayoutParams attributes = activity.getWindow().getAttributes();
    try {
      // LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES
      attributes.getClass().getField("layoutInDisplayCutoutMode").setInt(attributes, 1);
      activity.getWindow().setAttributes(attributes);
    } catch (ReflectiveOperationException e) {
      Log.w(ActivityServices.TAG, "cannot draw into the display cutout: " + e);
    }
  }

  void load() {
    web.loadUrl(START);
  }

  void configure() {
    WebSettings settings = web.getSettings();
    settings.setJavaScriptEnabled(true);
    settings.setDomStorageEnabled(true);
    settings.setSupportZoom(false);
    settings.setBuiltInZoomControls(false);
    settings.setDisplayZoomControls(false);
    settings.setTextZoom(100);
    settings.setAllowFileAccess(false);
    settings.setAllowContentAccess(false);
    settings.setMediaPlaybackRequiresUserGesture(true);
    settings.setCacheMode(WebSettings.LOAD_NO_CACHE);

    // No text selection, no magnifier, no context menu: a long press is just a held finger.
    web.setLongClickable(false);
    web.setHapticFeedbackEnabled(false);
    web.setOnLongClickListener(new View.OnLongClickListener() {
      @Override
      public boolean onLongClick(View v) {
        return true;
      }
    });
    web.setVerticalScrollBarEnabled(false);
    web.setHorizontalScrollBarEnabled(false);
    web.setOverScrollMode(View.OVER_SCROLL_NEVER);

    web.addJavascriptInterface(new ScriptHost(), ScriptHost.NAME);
    web.addJavascriptInterface(new SaveBridge(activity.getFilesDir()), SaveBridge.NAME);
    web.setWebViewClient(new SiteClient(activity.getAssets()));
    web.setWebChromeClient(new WebChromeClient() {
      @Override
      public boolean onConsoleMessage(ConsoleMessage message) {
        Log.d(ActivityServices.TAG, message.message());
        return true;
      }
    });
  }

  /**
   * Leaving the app: whatever the page has not saved yet goes to the progress file first; then
   * the page sees itself hidden (the game pauses and saves its balance) and its timers stop.
   */
  void pause() {
    web.evaluateJavascript("window.burgerSaves&&window.burgerSaves.flushNow()", null);
    web.onPause();
    web.pauseTimers();
  }

  void resume() {
    web.resumeTimers();
    web.onResume();
    hideSystemBars();
  }

  void destroy() {
    web.destroy();
  }

  void hideSystemBars() {
    web.setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
        | View.SYSTEM_UI_FLAG_FULLSCREEN
        | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
        | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
        | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
        | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
  }

  /**
   * The back button goes to the running scene first (the page's burgerCounterBack answers true
   * when the scene took it); when the page does not take it, or has no such function yet, the
   * app closes as back does elsewhere.
   */
  void back() {
    web.evaluateJavascript(
        "(function(){try{return typeof window.burgerCounterBack==='function'"
            + "&&window.burgerCounterBack()===true;}catch(e){return false;}})()",
        new ValueCallback<String>() {
          @Override
          public void onReceiveValue(String handled) {
            if (!"true".equals(handled)) activity.finish();
          }
        });
  }

  /** Serves the packed site at {@link #ORIGIN}; answers everything else with "not found". */
  static final class SiteClient extends WebViewClient {
    static final Map<String, String> TYPES = new HashMap<>();

    static {
      TYPES.put("html", "text/html");
      TYPES.put("js", "text/javascript");
      TYPES.put("mjs", "text/javascript");
      TYPES.put("css", "text/css");
      TYPES.put("wasm", "application/wasm");
      TYPES.put("data", "application/octet-stream");
      TYPES.put("json", "application/json");
      TYPES.put("webmanifest", "application/manifest+json");
      TYPES.put("png", "image/png");
      TYPES.put("svg", "image/svg+xml");
      TYPES.put("ttf", "font/ttf");
      TYPES.put("mp3", "audio/mpeg");
    }

    /** The codings the build writes copies in, and each copy's suffix. */
    static final Map<String, String> SUFFIXES = new HashMap<>();

    static {
      SUFFIXES.put("br", ".br");
      SUFFIXES.put("gzip", ".gz");
    }

    final AssetManager assets;

    SiteClient(AssetManager assets) {
      this.assets = assets;
    }

    // (The form with a request object is newer than API 23; newer systems call this one too.)
    @Override
    @SuppressWarnings("deprecation")
    public boolean shouldOverrideUrlLoading(WebView view, String url) {
      return !isOurs(Uri.parse(url));  // no leaving the game's own pages
    }

    @Override
    public WebResourceResponse shouldInterceptRequest(WebView view, WebResourceRequest request) {
      Uri url = request.getUrl();
      String file = isOurs(url) ? assetPath(url.getPath()) : null;
      if (file != null) {
        Map<String, String> headers = new HashMap<>();
        headers.put("Cache-Control", "no-cache");
        headers.put("Vary", "Accept-Encoding");
        String accepted = acceptedCodings(header(request.getRequestHeaders(), "Accept-Encoding"));
        for (String coding : accepted.isEmpty() ? new String[0] : accepted.split(" ")) {
          InputStream copy = open(file + SUFFIXES.get(coding));
          if (copy == null) continue;
          headers.put("Content-Encoding", coding);
          return new WebResourceResponse(typeOf(file), null, 200, "OK", headers, copy);
        }
        InputStream body = open(file);
        if (body != null) return new WebResourceResponse(typeOf(file), null, 200, "OK", headers, body);
      }
      return new WebResourceResponse("text/plain", "utf-8", 404, "Not Found",
          new HashMap<String, String>(), new ByteArrayInputStream(new byte[0]));
    }

    /** The packed file, or null when the app has none of that name. */
    InputStream open(String file) {
      try {
        return assets.open(file, AssetManager.ACCESS_STREAMING);
      } catch (IOException missing) {
        return null;
      }
    }

    /** A request header's value by its name in any case, or null. */
    static String header(Map<String, String> headers, String name) {
      if (headers == null) return null;
      for (Map.Entry<String, String> entry : headers.entrySet()) {
        if (name.equalsIgnoreCase(entry.getKey())) return entry.getValue();
      }
      return null;
    }

    /**
     * The codings of the build's compressed copies that an Accept-Encoding value takes, the
     * preferred first, space-separated ("br gzip", "gzip" or ""): by quality, brotli before gzip
     * at the same quality, none with quality 0, "*" standing for those not named. A request
     * without the header gets the plain file: whether the web view would decode a copy it did
     * not ask for cannot be known here.
     */
    static String acceptedCodings(String acceptEncoding) {
      if (acceptEncoding == null) return "";
      Map<String, Float> named = new HashMap<>();
      Float anyOther = null;
      for (String part : acceptEncoding.split(",")) {
        String[] fields = part.split(";");
        String coding = fields[0].trim().toLowerCase(Locale.ROOT);
        float quality = 1f;
        for (int i = 1; i < fields.length; ++i) {
          String parameter = fields[i].trim().toLowerCase(Locale.ROOT);
          if (!parameter.startsWith("q=")) continue;
          try {
            quality = Float.parseFloat(parameter.substring(2).trim());
          } catch (NumberFormatException badQuality) {
            quality = 0f;  // a value nobody can read accepts nothing
          }
        }
        if (coding.equals("*")) {
          anyOther = quality;
        } else if (SUFFIXES.containsKey(coding)) {
          named.put(coding, quality);
        }
      }
      float brotli = qualityOf("br", named, anyOther), gzip = qualityOf("gzip", named, anyOther);
      if (brotli > 0f && gzip > 0f) return gzip > brotli ? "gzip br" : "br gzip";
      if (brotli > 0f) return "br";
      return gzip > 0f ? "gzip" : "";
    }

    /** A coding's quality: as named, else that of "*", else 0 (not acceptable). */
    static float qualityOf(String coding, Map<String, Float> named, Float anyOther) {
      Float quality = named.containsKey(coding) ? named.get(coding) : anyOther;
      return quality == null || Float.isNaN(quality) ? 0f : quality;
    }

    static boolean isOurs(Uri url) {
      return url != null && ORIGIN.equals(url.getScheme() + "://" + url.getAuthority());
    }

    /** The asset for a request path, or null for a path that would leave the site folder. */
    static String assetPath(String path) {
      if (path == null || path.isEmpty() || path.equals("/")) path = "/index.html";
      for (String part : path.split("/")) {
        if (part.equals("..") || part.equals(".")) return null;
      }
      return SITE + path;
    }

    static String typeOf(String file) {
      int dot = file.lastIndexOf('.');
      String type = dot < 0 ? null : TYPES.get(file.substring(dot + 1).toLowerCase(Locale.ROOT));
      return type != null ? type : "application/octet-stream";
    }
  }
}
