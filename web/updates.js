// Offline play and new versions: registers the service worker (sw.js) and tells the player when
// a newer build than the running one has arrived, with a small "Update ready: reload" notice on
// the title or the level map (never during a level; the notice waits for the next visit to one
// of those). The page knows its own build from version.js, a worker tells its own on asking.
// On a first visit the worker is registered only once the page has every asset, so that its
// install fetches find them in the browser's cache instead of downloading them a second time.
"use strict";

window.burgerUpdates = (function () {
  const QUIET_SCENES = new Set(["HelloWorld", "Level_Screen"]);
  const CHECK_EVERY_MS = 60 * 1000;
  const notice = document.getElementById("update-notice");
  const state = {scene: "", newer: null, registration: null};

  function showNotice() {
    notice.hidden = !(state.newer && QUIET_SCENES.has(state.scene));
  }

  function versionOf(worker) {
    return new Promise(resolve => {
      const channel = new MessageChannel();
      channel.port1.onmessage = event => resolve((event.data || {}).version || null);
      worker.postMessage({ask: "version"}, [channel.port2]);
      setTimeout(resolve, 3000, null);
    });
  }

  // A worker that took over or finished installing: is its build newer than the page's?
  async function consider(worker) {
    if (!worker) return;
    const version = await versionOf(worker);
    if (version && self.burgerBuildVersion && version !== self.burgerBuildVersion) {
      state.newer = version;
      showNotice();
    }
  }

  function watch(registration) {
    state.registration = registration;
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", () => {
        if (worker.state === "activated") consider(worker);
      });
    });
  }

  function check() {
    if (state.registration) return state.registration.update().catch(() => {});
    return Promise.resolve();
  }

  function register() {
    if (hostedByApp || state.registration || !("serviceWorker" in navigator)) return;
    if (location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js", {updateViaCache: "none"})
        .then(watch)
        .catch(error => console.warn("offline play is not available: " + error));
  }

  notice.addEventListener("click", () => location.reload());
  // Inside the Android app (its bridge objects are there from the start) the files are in the
  // app already and a worker's fetches would pass by the app's request handler: no worker, and
  // one an earlier version registered is removed.
  const hostedByApp = Boolean(window.stageHost || window.stageSaves);
  if (hostedByApp && "serviceWorker" in navigator) {
    navigator.serviceWorker.getRegistrations()
        .then(registrations => registrations.forEach(r => r.unregister()))
        .catch(() => {});
  } else if ("serviceWorker" in navigator) {
    // A returning player's worker is checked at once; a first visit's waits for the assets.
    if (navigator.serviceWorker.controller) register();
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "visible") check();
    });
    setInterval(() => document.visibilityState === "visible" && check(), CHECK_EVERY_MS);
  }

  return {
    hostedByApp,
    // The page has every asset: a first visit registers the worker now.
    assetsInPlace: register,
    // The game's running scene changed (its layer's name).
    sceneChanged(name) {
      state.scene = name;
      showNotice();
    },
    // Asks the server for a new worker now (the page also does every minute and when shown).
    check,
    // The newer build waiting, or null.
    newerBuild: () => state.newer,
  };
})();
