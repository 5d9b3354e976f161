// The asset packages in stages, so that PLAY answers within seconds on a slow connection:
//   first  what the title needs, before the game starts (with the game's code);
//   play   what a new player's level map and level 1 need: PLAY answers once it is in;
//   music  the title's music, which the game starts when it arrives;
//   rest   every other picture, in the background; a level that needs one waits on the map.
// A player who has opened more levels than the first sees their buttons on the map, which come
// with the rest: for them the rest follows the play package at once, and PLAY waits for both.
// One package downloads at a time, so the earlier stage gets the whole connection. Each is an
// emscripten file package (a loader script and its .data); the files it brings count as the
// runtime's run dependencies, and their count back at zero means all are unpacked and decoded.
// The page tells the game how far it has come through Module.stageAssetsLoaded (the play
// stage, 0..1) and Module.stageLaterAssetsPending (music or rest still on their way).
"use strict";

window.burgerLoader = (function () {
  // "Downloading data... (loaded/total)" from a package's loader, as a share; null otherwise.
  function downloadShare(status) {
    const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
    return match && Number(match[2]) > 0 ? Number(match[1]) / Number(match[2]) : null;
  }

  function loadScript(src, onError) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;  // keeps the order of insertion
    script.onerror = () => onError(src);
    document.body.appendChild(script);
  }

  // Loads one package after the first frame; resolves once all its files are in place.
  function loadPackage(Module, name, onShare, onError) {
    return new Promise(done => {
      let counting = false;
      Module.monitorRunDependencies = left => {
        if (left > 0) counting = true;
        if (counting && left === 0) {
          Module.monitorRunDependencies = null;
          done();
        }
      };
      Module.setStatus = status => {
        const share = downloadShare(status);
        if (share !== null) onShare(share);
      };
      loadScript(name + ".js", onError);
    });
  }

  // The stages after the first frame, one after the other. `hooks` hears of each: playReady,
  // musicReady, restReady, failed(src). `levelsOpened` tells whether the player has opened
  // more levels than the first.
  async function loadLater(Module, imageSet, hooks, levelsOpened) {
    const set = "assets-" + imageSet + "x-";
    Module.stageLaterAssetsPending = true;
    const beforePlay = levelsOpened ? [set + "play", set + "rest"] : [set + "play"];
    for (let i = 0; i < beforePlay.length; ++i) {
      const shareOf = share => Math.min((i + share) / beforePlay.length, 0.99);
      await loadPackage(Module, beforePlay[i], share => (Module.stageAssetsLoaded = shareOf(share)),
                        hooks.failed);
    }
    Module.stageAssetsLoaded = 1;
    hooks.playReady();
    await loadPackage(Module, "assets-music", () => {}, hooks.failed);
    // The game asked for its music already; it starts now that the file is there.
    if (Module.stageAudio && Module.stageAudio.startMusic) Module.stageAudio.startMusic();
    hooks.musicReady();
    if (!levelsOpened) {
      await loadPackage(Module, set + "rest", share => hooks.restShare(share), hooks.failed);
    }
    Module.stageLaterAssetsPending = false;
    hooks.restReady();
  }

  // The packages a device of this image set uses, for the offline copy.
  function packageFiles(imageSet) {
    const set = "assets-" + imageSet + "x-";
    return [set + "first", set + "play", "assets-music", set + "rest"]
        .flatMap(name => [name + ".js", name + ".data"]);
  }

  return {downloadShare, loadScript, loadLater, packageFiles};
})();
