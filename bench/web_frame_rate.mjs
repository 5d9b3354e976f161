// The browser build's gameplay frame rate (a benchmark, not a test): opens the built page in
// headless Chromium at each window size, enters level 1 past its start popup with the frame loop
// held and the random source seeded, lets the level play on its own and counts, over several
// seconds, the frames presented (requestAnimationFrame timestamps) and the frames the game
// stepped, with where each frame's time goes: the page's own code (the game's frame callback),
// the page's main thread in all, and the CPU time of Chromium's processes (the GPU process
// rasterises WebGL and composites in software when there is no GPU). Beside it, at the same size,
// a bare WebGL page that only clears its canvas every frame: what the browser alone costs to
// show a canvas of that size, the most any page could reach. A size may name a device pixel
// ratio and a CPU slowdown (Chromium's throttling), as a phone: 844x390@3:cpu4. The game runs
// with its resolution following the frame rate, as it does for players (the canvas size it ends
// at is reported). Each size is measured with the level idle (customers come and wait) and while
// serving (a driver in the page taps each missing ingredient of the order, one every 200 ms, so
// plates fill, orders leave and coins fly). Also the peak memory of Chromium's GPU process over
// the walk from the title to level 1's results at 1280x800@2 (the 2x image set; --memory-size
// for another), in a browser of its own, beside the bare WebGL page's at that size. Prints one
// line per size and run and writes build/web/artifacts/frame-rate.json.
//   node bench/web_frame_rate.mjs [--seconds N] [--runs N] [--size WxH[@R][:cpuN]]...
//                                 [--resolution auto|fixed] [--memory-size WxH[@R]]
// Run it through `scripts/test-web --measure` (which builds the site first).
import {execFileSync} from "node:child_process";
import {readdirSync, readFileSync} from "node:fs";

import {
  frameStamps, launchBrowser, openHeldGame, run, saveArtifact, startLevelOne, startSite, state,
  stats,
} from "../tests/web/support.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const seconds = Number(option("--seconds", 10));
const runs = Number(option("--runs", 3));
const sizes = args.flatMap((a, i) => (a === "--size" ? [args[i + 1]] : []));
if (sizes.length === 0) sizes.push("1024x768", "1280x720", "2160x1080", "844x390@3:cpu4");
// "auto": the canvas's resolution follows the frame rate, as for players; "fixed": always the
// full resolution (the test hook's setting), for comparison.
const resolution = option("--resolution", "auto");
const memorySize = option("--memory-size", "1280x800@2");
// The frame rate each size should reach, and the GPU process's peak at 2x.
const FPS_GOAL = 55;
const GPU_MEMORY_GOAL_MB = 300;

// "WxH[@R][:cpuN]": the window in CSS pixels, its device pixel ratio and the CPU slowdown.
function parseSize(text) {
  const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?(?::cpu(\d+))?$/.exec(text);
  if (!m) throw new Error(`bad --size ${text}`);
  return {width: Number(m[1]), height: Number(m[2]), ratio: Number(m[3] || 1),
          cpu: Number(m[4] || 1)};
}

// Every requestAnimationFrame callback of the page is timed, so the game's frame (its steps, its
// scene visit and its WebGL calls) is measured without touching the game. The benchmark's own
// frame counter marks its callback and is left out.
function timeFrameCallbacks() {
  const original = window.requestAnimationFrame.bind(window);
  const spent = (window.__benchFrameCallbacks = {ms: 0, calls: 0});
  window.requestAnimationFrame = callback => original(time => {
    if (callback.benchOwn) return callback(time);
    const start = performance.now();
    try {
      return callback(time);
    } finally {
      spent.ms += performance.now() - start;
      ++spent.calls;
    }
  });
}

const clockTicks = Number(execFileSync("getconf", ["CLK_TCK"], {encoding: "utf8"}));

// Chromium's processes (children of this node process) by their kind, with CPU seconds so far.
function chromiumProcesses() {
  const parents = new Map(), kinds = new Map(), cpu = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / clockTicks);
      // Chromium rewrites its children's command lines into one string.
      const type = /--type=([\w-]+)/.exec(readFileSync(`/proc/${name}/cmdline`, "utf8"));
      kinds.set(Number(name), type ? type[1] : "browser");
    } catch {
      // The process ended while being read.
    }
  }
  const mine = pid => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === process.pid) return true;
    return false;
  };
  const byKind = {};
  for (const [pid, seconds] of cpu) {
    if (!mine(pid)) continue;
    const kind = kinds.get(pid);
    byKind[kind] = (byKind[kind] || 0) + seconds;
  }
  return byKind;
}

async function mainThreadMetrics(cdp) {
  const {metrics} = await cdp.send("Performance.getMetrics");
  return Object.fromEntries(metrics.map(m => [m.name, m.value]));
}

// Serves the level from inside the page: every 200 ms, the first ingredient the plate lacks is
// tapped where the desk shows it. Counts the taps in window.__benchTaps.
function startServing() {
  window.__benchTaps = 0;
  const stateOf = records => records.find(r => r.event === "state");
  setInterval(() => {
    const now = stateOf(window.burgerTest.run("state"));
    if (!now || now.popup !== "" || !now.Touch_Enabled) return;
    const missing = (now.order || []).filter(n => !now.plate.includes(n));
    if (missing.length === 0) return;
    const x = now.desk_slots[2 * (missing[0] - 1)], y = now.desk_slots[2 * (missing[0] - 1) + 1];
    if (x < 0) return;
    window.burgerTest.run(`tap ${x} ${y}`);
    ++window.__benchTaps;
  }, 200);
}

async function enterLevelOne(page) {
  await startLevelOne(page);
  await run(page, "wait 2");
  const now = await state(page);
  if (now.scene !== "Play_Screen_1") throw new Error(`not in level 1: ${JSON.stringify(now)}`);
}

// A page whose whole frame is one clear of a WebGL canvas covering the window, with the drawing
// buffer the game's canvas has at full resolution (it once had one pixel per CSS pixel: a
// quarter of the game's at a device pixel ratio of 2 or 3) and the game's context attributes (it
// once had no alpha channel, which Chromium's software compositor shows slower).
const BARE_PAGE = `<!doctype html><style>html,body{margin:0;height:100%;overflow:hidden;background:#000}
canvas{position:fixed;inset:0;width:100vw;height:100vh;display:block}</style><canvas></canvas>
<script>
const canvas = document.querySelector("canvas");
// The drawing buffer the game's page gives a canvas at full resolution: at most 2 pixels per CSS
// pixel and 1536 pixels of height (web/page.js, web_render_view.cpp).
let ratio = Math.min(Math.max(devicePixelRatio || 1, 1), 2);
if (innerHeight * ratio > 1536) ratio = Math.max(1, 1536 / innerHeight);
canvas.width = Math.round(innerWidth * ratio); canvas.height = Math.round(innerHeight * ratio);
const gl = canvas.getContext("webgl", {alpha: true, depth: false, stencil: false, antialias: false,
                                       premultipliedAlpha: true, preserveDrawingBuffer: false});
window.__benchFrames = 0;
const frame = () => {
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  ++window.__benchFrames;
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script>`;

const round = (value, digits = 1) => Math.round(value * 10 ** digits) / 10 ** digits;

function newContext(browser, width, height, ratio = 1) {
  return browser.newContext({
    viewport: {width, height}, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
    serviceWorkers: "block",
  });
}

async function slowDown(context, page, cpu) {
  if (cpu <= 1) return;
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: cpu});
}

async function measureBare(browser, {width, height, ratio, cpu}) {
  const context = await newContext(browser, width, height, ratio);
  try {
    const page = await context.newPage();
    await slowDown(context, page, cpu);
    await page.setContent(BARE_PAGE);
    await page.waitForTimeout(1000);
    const before = chromiumProcesses();
    const stamps = await frameStamps(page, seconds);
    const after = chromiumProcesses();
    const presented = stamps.length - 1;
    const gpu = (after["gpu-process"] || 0) - (before["gpu-process"] || 0);
    return {
      fps: round(presented / ((stamps[presented] - stamps[0]) / 1000)),
      gpu_process_ms: round((1000 * gpu) / presented, 2),
    };
  } finally {
    await context.close();
  }
}

async function measure(browser, origin, {width, height, ratio, cpu: slowdown}, serving) {
  const context = await newContext(browser, width, height, ratio);
  try {
    const page = await context.newPage();
    await page.addInitScript(timeFrameCallbacks);
    await openHeldGame(page, origin, 7, resolution === "auto" ? "&resolution=auto" : "");
    await enterLevelOne(page);
    await slowDown(context, page, slowdown);
    await page.evaluate(() => window.burgerTest.hold(false));
    if (serving) await page.evaluate(startServing);
    // Settles after the release; the resolution finds its level meanwhile.
    await page.waitForTimeout(slowdown > 1 ? 6000 : 4000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const before = {
      view: await stats(page), main: await mainThreadMetrics(cdp), cpu: chromiumProcesses(),
      callbacks: await page.evaluate(() => ({...window.__benchFrameCallbacks})),
    };
    const stamps = await frameStamps(page, seconds);
    const after = {
      view: await stats(page), main: await mainThreadMetrics(cdp), cpu: chromiumProcesses(),
      callbacks: await page.evaluate(() => ({...window.__benchFrameCallbacks})),
      taps: await page.evaluate(() => window.__benchTaps || 0),
    };
    const wall = (stamps[stamps.length - 1] - stamps[0]) / 1000;
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const presented = gaps.length;
    const perFrame = value => round((1000 * value) / presented, 2);
    const cpu = {};
    for (const kind of Object.keys(after.cpu)) {
      cpu[kind] = perFrame(after.cpu[kind] - (before.cpu[kind] || 0));
    }
    return {
      size: `${width}x${height}` + (ratio !== 1 ? `@${ratio}` : "") + (slowdown > 1 ? `:cpu${slowdown}` : ""),
      mode: serving ? "serving" : "idle",
      taps: after.taps,
      canvas: `${after.view.pixel_width}x${after.view.pixel_height}`,
      fps: round(presented / wall),
      game_fps: round((after.view.frames - before.view.frames) / wall),
      median_ms: round(gaps[Math.floor(gaps.length / 2)]),
      p95_ms: round(gaps[Math.floor(gaps.length * 0.95)]),
      late_frames: gaps.filter(g => g > 1.5 * 1000 / 60).length,
      frames: presented,
      draw_calls: after.view.draw_calls,
      quads: after.view.quads,
      // Milliseconds per presented frame.
      page_code_ms: perFrame((after.callbacks.ms - before.callbacks.ms) / 1000),
      main_thread_ms: perFrame(after.main.TaskDuration - before.main.TaskDuration),
      cpu_ms: cpu,
    };
  } finally {
    await context.close();
  }
}

// The peak resident memory of the browser's GPU process so far, in MB.
function gpuProcessPeakMb() {
  let peak = 0;
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (!readFileSync(`/proc/${name}/cmdline`, "utf8").includes("--type=gpu-process")) continue;
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      for (let p = Number(fields[1]); p; ) {
        if (p === process.pid) {
          const hwm = /VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${name}/status`, "utf8"));
          if (hwm) peak = Math.max(peak, Number(hwm[1]) / 1024);
          break;
        }
        const parent = readFileSync(`/proc/${p}/stat`, "utf8");
        p = Number(parent.slice(parent.lastIndexOf(")") + 2).split(" ")[1]);
      }
    } catch {
      // The process ended while being read.
    }
  }
  return round(peak);
}

// Title, map, level 1 and its results at --memory-size in a browser of its own.
async function measureGpuMemory(origin) {
  const browser = await launchBrowser();
  try {
    const {width, height, ratio} = parseSize(memorySize);
    const context = await newContext(browser, width, height, ratio);
    const page = await context.newPage();
    await openHeldGame(page, origin, 7);
    await enterLevelOne(page);
    await run(page, "wait 64");
    const now = await state(page);
    const view = await stats(page);
    return {size: memorySize, canvas: `${view.pixel_width}x${view.pixel_height}`, scene: now.scene,
            popup: now.popup || null, gpu_process_peak_mb: gpuProcessPeakMb()};
  } finally {
    await browser.close();
  }
}

// The same for the bare WebGL page at that size, in a browser of its own: what showing a canvas
// alone costs the GPU process.
async function measureBareGpuMemory() {
  const browser = await launchBrowser();
  try {
    const {width, height, ratio} = parseSize(memorySize);
    const context = await newContext(browser, width, height, ratio);
    const page = await context.newPage();
    await page.setContent(BARE_PAGE);
    await page.waitForTimeout(5000);
    return gpuProcessPeakMb();
  } finally {
    await browser.close();
  }
}

const load = () => readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");
const results = {date: new Date().toISOString(), seconds, resolution, load_before: load(), runs: []};
const site = await startSite();
const browser = await launchBrowser();
try {
  for (let r = 0; r < runs; ++r) {
    for (const [size, serving] of sizes.flatMap(size => [[size, false], [size, true]])) {
      const shape = parseSize(size);
      const figure = await measure(browser, site.origin, shape, serving);
      figure.bare_page = await measureBare(browser, shape);
      figure.fps_goal = FPS_GOAL;
      figure.fps_vs_bare = round(figure.fps / figure.bare_page.fps, 3);
      results.runs.push({run: r + 1, load: load(), ...figure});
      const cpu = Object.entries(figure.cpu_ms)
                      .filter(([, v]) => v >= 0.05)
                      .map(([k, v]) => `${k} ${v}`)
                      .join(", ");
      console.log(`${figure.size.padEnd(10)} ${figure.mode.padEnd(7)} ` +
                  (serving ? `(${figure.taps} taps) ` : "") + `canvas ${figure.canvas.padEnd(10)} ` +
                  `${String(figure.fps).padStart(5)} fps (game ${figure.game_fps}), ` +
                  `median ${figure.median_ms} ms, p95 ${figure.p95_ms} ms, late ${figure.late_frames}/` +
                  `${figure.frames}; per frame: page code ${figure.page_code_ms} ms, main thread ` +
                  `${figure.main_thread_ms} ms, CPU ${cpu}; ${figure.draw_calls} draws, ` +
                  `${figure.quads} quads; bare page ${figure.bare_page.fps} fps, gpu-process ` +
                  `${figure.bare_page.gpu_process_ms} ms (game/bare ${figure.fps_vs_bare}); ` +
                  `goal >= ${FPS_GOAL} fps; load ${load()}`);
    }
  }
  await browser.close();
  results.gpu_memory = {...(await measureGpuMemory(site.origin)), goal_mb: GPU_MEMORY_GOAL_MB,
                        bare_page_peak_mb: await measureBareGpuMemory()};
  console.log(`GPU process peak over title, map, level 1, results at ${memorySize} ` +
              `(canvas ${results.gpu_memory.canvas}): ${results.gpu_memory.gpu_process_peak_mb} MB ` +
              `(bare WebGL page ${results.gpu_memory.bare_page_peak_mb} MB; ` +
              `goal <= ${GPU_MEMORY_GOAL_MB} MB)`);
} finally {
  await browser.close();
  site.server.close();
}
results.load_after = load();
saveArtifact("frame-rate.json", JSON.stringify(results, null, 2) + "\n");
