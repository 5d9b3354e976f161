// Measures the browser build's size and speed figures (a benchmark, not a test): the compressed
// size of the game's code, the size of the first screen's assets, the time from opening the page
// to the first frame, the frame rate of the title and gameplay scenes from requestAnimationFrame
// timestamps, and the time per gameplay frame of the engine alone and with its drawing. Prints them and writes
// build/web/artifacts/figures.json. Run it through `scripts/test-web --measure`.
import {readFileSync, statSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";

import {
  TOUCH_DEVICE, frameStamps, launchBrowser, openGame, run, saveArtifact, siteDir, startLevelOne,
  startSite, state,
} from "./support.mjs";

const gzipKB = file => gzipSync(readFileSync(join(siteDir, file)), {level: 9}).length / 1024;
const sizeMB = file => statSync(join(siteDir, file)).size / 1048576;

function summarise(stamps) {
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  return {
    fps: Math.round(10 * 1000 / mean) / 10,
    median_ms: Math.round(gaps[Math.floor(gaps.length / 2)] * 10) / 10,
    p95_ms: Math.round(gaps[Math.floor(gaps.length * 0.95)] * 10) / 10,
    frames: gaps.length,
  };
}

const figures = {
  code_gzip_kb: {
    wasm: Math.round(gzipKB("burger-counter.wasm")),
    js: Math.round(gzipKB("burger-counter.js")),
  },
};
figures.code_gzip_kb.total = figures.code_gzip_kb.wasm + figures.code_gzip_kb.js;
figures.first_screen_assets_mb = {};
figures.all_assets_mb = {};
for (const set of ["1x", "2x"]) {
  figures.first_screen_assets_mb[set] =
      Math.round(100 * (sizeMB(`assets-${set}-first.data`) + sizeMB(`assets-${set}-first.js`))) / 100;
  figures.all_assets_mb[set] = Math.round(100 * (figures.first_screen_assets_mb[set] +
      sizeMB(`assets-${set}-rest.data`) + sizeMB(`assets-${set}-rest.js`))) / 100;
}

const site = await startSite();
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    await openGame(page, site.origin);
    firstFrames.push(await page.evaluate(() => window.burgerPage.firstFrameMs));
    await context.close();
  }
  figures.first_frame_ms = firstFrames.map(Math.round);

  const context = await browser.newContext(TOUCH_DEVICE);
  const page = await context.newPage();
  await openGame(page, site.origin);
  await page.waitForFunction(() => window.burgerPage.restReadyMs !== null);
  figures.title_fps = summarise(await frameStamps(page, 3));
  // Into level 1 through the hook, then measure while the level plays on its own.
  await startLevelOne(page);
  await run(page, "wait 2");
  figures.gameplay_scene = (await state(page)).scene;
  figures.gameplay_fps = summarise(await frameStamps(page, 5));
  // The engine's own share of a gameplay frame: 30 frames stepped back to back by the hook
  // (game logic, the scene graph and the WebGL calls, without waiting for the screen).
  const timings = await page.evaluate(() => {
    const start = performance.now();
    window.burgerTest.run("wait 0.5");
    const engine = (performance.now() - start) / 30;
    // The same with the rasteriser's work: 60 frames, then a read-back of the last one, which
    // waits until every frame before it has been drawn.
    window.burgerTest.run("screenshot measure-sync.png");
    const drawn = performance.now();
    window.burgerTest.run("wait 1");
    window.burgerTest.run("screenshot measure-sync.png");
    return {engine, drawn: (performance.now() - drawn) / 60};
  });
  figures.gameplay_engine_ms_per_frame = Math.round(100 * timings.engine) / 100;
  figures.gameplay_drawn_ms_per_frame = Math.round(10 * timings.drawn) / 10;
  await context.close();
} finally {
  await browser.close();
  site.server.close();
}

console.log(JSON.stringify(figures, null, 2));
saveArtifact("figures.json", JSON.stringify(figures, null, 2) + "\n");
