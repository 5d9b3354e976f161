// The page around the game: picks the image set for this screen, loads the title's asset package
// and the game with a progress bar, hides the loading screen at the game's first frame and then
// loads the other packages (loader.js), asks for full screen on the first tap of a touch device,
// and registers the service worker that keeps the game playable offline (updates.js). With
// ?test=1 in the address it also exposes `window.burgerTest`.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.get("test") === "1";
  const started = performance.now();

  // What the page measured, for the curious and for the browser tests.
  const report = (window.burgerPage = {
    imageSet: 0,
    firstFrameMs: null,  // the first frame of the game
    launchedMs: null,
    playReadyMs: null,   // the map's and level 1's assets are in place: PLAY answers
    musicReadyMs: null,
    restReadyMs: null,   // every asset is in place
    failure: null,
  });

  // --- Which image set ------------------------------------------------------------------------
  // The same rule as the web view's drawing buffer (engine/backends/web/web_render_view.cpp):
  // at most 2 buffer pixels per CSS pixel and at most 1536 pixels of height; 2x art from 1080
  // pixels of height. The game plays in landscape, so the screen's short side is its height.
  const MAX_PIXEL_RATIO = 2;
  const MAX_PIXEL_HEIGHT = 1536;
  function chooseImageSet() {
    const cssHeight = Math.min(window.innerWidth, window.innerHeight) || 768;
    let ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), MAX_PIXEL_RATIO);
    if (cssHeight * ratio > MAX_PIXEL_HEIGHT) ratio = Math.max(1, MAX_PIXEL_HEIGHT / cssHeight);
    return Math.round(cssHeight * ratio) >= 1080 ? 2 : 1;
  }
  const imageSet = chooseImageSet();
  report.imageSet = imageSet;
  // What the title screen needs comes first; the rest follows while the title plays.
  const firstPackage = "assets-" + imageSet + "x-first";

  // --- Loading screen -------------------------------------------------------------------------
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  let shownProgress = 0;
  function showProgress(fraction, words) {
    shownProgress = Math.max(shownProgress, Math.min(1, fraction));
    const percent = Math.round(shownProgress * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (words) text.textContent = words;
  }

  function fail(message) {
    report.failure = message;
    document.getElementById("failure-text").textContent = message;
    document.getElementById("failure").hidden = false;
    loading.classList.add("done");
  }

  if (!window.WebAssembly || !window.WebGLRenderingContext) {
    fail("This browser lacks WebAssembly or WebGL, which the game needs.");
    return;
  }

  // --- The game's module ----------------------------------------------------------------------
  const canvas = document.getElementById("canvas");
  const Module = (window.Module = {
    canvas,
    stageImageSet: imageSet,
    stageTestMode: testMode,
    // Small images share larger textures (fewer draw calls); ?pages=0 with the test hook draws
    // each from a texture of its own, for the tests to compare.
    stageSharedImagePages: !(testMode && params.get("pages") === "0"),
    // The canvas renders at a lower resolution while frames miss their budget; the test hook's
    // pixel comparisons keep the full one unless ?resolution=auto asks otherwise.
    stageDynamicResolution: !testMode || params.get("resolution") === "auto",
    print: line => console.log(line),
    printErr: line => console.warn(line),
    // The title's package reports "Downloading data... (loaded/total)"; it is most of the bytes.
    setStatus(status) {
      const done = window.burgerLoader.downloadShare(status);
      if (done !== null) {
        showProgress(0.05 + 0.85 * done, "Loading… " + Math.round(100 * done) + " %");
      } else if (status === "Running...") {
        showProgress(0.95, "Starting…");
      }
    },
    onAbort(what) {
      fail("The game stopped: " + what);
    },
    onGameEvent(what) {
      if (what === "no-webgl") {
        fail("This browser or device cannot draw with WebGL, which the game needs.");
      } else if (what === "launched") {
        report.launchedMs = performance.now() - started;
        if (testMode) exposeTestHook();
      } else if (what.startsWith("scene:")) {
        window.burgerUpdates.sceneChanged(what.slice(6));
      } else if (what === "first-frame") {
        report.firstFrameMs = performance.now() - started;
        showProgress(1, "");
        loading.classList.add("done");
        setTimeout(() => (loading.hidden = true), 400);
        loadLater();
      }
    },
    // The game's play button waits for the play stage (0..1); a later level for the rest.
    stageAssetsLoaded: 0,
    stageLaterAssetsPending: true,
  });
  // The progress is read (web/progress_db.js) before the game's first scene.
  window.burgerSaves.attach(Module);
  showProgress(0.02, "Loading…");

  // The package's loader must run before the game's script so the game waits for the files.
  const cannotLoad = src => fail("Could not load " + src + ". Check the connection and reload.");
  window.burgerLoader.loadScript(firstPackage + ".js", cannotLoad);
  window.burgerLoader.loadScript("burger-counter.js", cannotLoad);

  // The other stages, after the first frame: the title plays meanwhile, its play button showing
  // how far the play stage has come; a thin bar at the bottom shows the background rest.
  const restFill = document.getElementById("rest-fill");
  function loadLater() {
    const since = () => performance.now() - started;
    window.burgerLoader.loadLater(Module, imageSet, {
      playReady: () => (report.playReadyMs = since()),
      musicReady: () => (report.musicReadyMs = since()),
      restShare: share => (restFill.style.width = Math.round(100 * share) + "%"),
      restReady: () => {
        report.restReadyMs = since();
        restFill.hidden = true;
        window.burgerUpdates.assetsInPlace();
        cachePackagesForOffline();
      },
      failed: cannotLoad,
    }, window.burgerSaves.get("burger-counter:UNLOCK_LEVEL_2_KEY") === "1");
  }

  // A phone may take the GPU away from a page in the background. Every texture is gone then; the
  // simplest sound way back is a fresh start once the browser offers a new context (progress is
  // in localStorage; only a level in play is lost).
  canvas.addEventListener("webglcontextlost", event => event.preventDefault());
  canvas.addEventListener("webglcontextrestored", () => location.reload());

  // --- Full screen on the first tap of a touch device -----------------------------------------
  const touchDevice = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  function goFullScreen() {
    document.removeEventListener("touchend", goFullScreen, true);
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    try {
      const done = request.call(root, {navigationUI: "hide"});
      if (done && done.then) {
        done.then(() => screen.orientation && screen.orientation.lock &&
                        screen.orientation.lock("landscape").catch(() => {}))
            .catch(() => {});  // refused: the game simply stays in the page
      }
    } catch (e) {
      // Not allowed here; nothing to do.
    }
  }
  // (Not with the test hook: its tests set the viewport and expect it to stay so.)
  if (touchDevice && !testMode) document.addEventListener("touchend", goFullScreen, true);

  // --- The session's input, to play it again ---------------------------------------------------
  // The game keeps every touch, key and trip to the background as a headless script; F9 saves it.
  function sessionScript() {
    if (report.launchedMs === null) return null;  // nothing kept before the launch
    return Module.ccall("bc_session_script", "string", ["number"], [Module.gamePage]);
  }
  function downloadSession() {
    const text = sessionScript();
    if (text === null) return false;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], {type: "text/plain"}));
    link.download = "burger-counter-session.txt";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    return true;
  }
  window.addEventListener("keydown", event => {
    if (event.key !== "F9" || event.repeat) return;
    event.preventDefault();
    setTimeout(downloadSession, 0);  // after the game has heard the key as well
  });
  report.sessionScript = sessionScript;
  report.downloadSession = downloadSession;

  // --- Offline play (updates.js registers the worker) ----------------------------------------
  // Inside the Android app the files are in the app already: no worker (see updates.js).
  const hostedByApp = window.burgerUpdates.hostedByApp;
  // The worker stores the game's own files when it installs; the asset packages differ per
  // device, so the page names the ones it used.
  function cachePackagesForOffline() {
    if (!("serviceWorker" in navigator) || hostedByApp) return;
    const files = window.burgerLoader.packageFiles(imageSet);
    navigator.serviceWorker.ready.then(registration => {
      if (registration.active) registration.active.postMessage({cache: files});
    });
  }

  // --- Test hook ------------------------------------------------------------------------------
  function exposeTestHook() {
    const parse = answer => answer.split("\n").filter(Boolean).map(line => JSON.parse(line));
    window.burgerTest = {
      // Runs one headless script line on the live game; returns its trace records.
      run: line => parse(Module.ccall("bc_test_run", "string", ["number", "string"], [Module.gamePage, line])),
      // Settles once the images the renderer has asked the browser to decode again have landed
      // (they are drawn from the next frame on): a held game draws them as a running one would.
      imagesDecoded: () => Promise.all(Object.values(Module.stageDecodes || {})
                                           .filter(decode => decode.promise)
                                           .map(decode => decode.promise)),
      // Stops (true) or restarts (false) the frame loop: while held, time passes only by `run`.
      hold: held => Module.ccall("bc_test_hold", null, ["number", "number"], [Module.gamePage, held ? 1 : 0]),
      // Reseeds the game's random source.
      seed: n => Module.ccall("bc_test_seed", null, ["number", "number"], [Module.gamePage, n]),
      // The view's size and the last frame's draw calls and quads.
      stats: () => JSON.parse(Module.ccall("bc_test_stats", "string", ["number"], [Module.gamePage])),
      // The session's input so far as a headless script, and the same as a download.
      sessionScript: () => sessionScript(),
      downloadSession: () => downloadSession(),
      // The particle-list reader of the web build on a text; null when it is no particle list.
      parsePlist: xml =>
        JSON.parse(Module.ccall("bc_test_parse_plist", "string", ["number", "string"], [Module.gamePage, xml])),
    };
  }
})();
