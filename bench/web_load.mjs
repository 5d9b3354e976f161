// The browser build's first visit on a phone's connection (a benchmark, not a test): headless
// Chromium with slow 4G (1.6 Mbit/s down, 150 ms round trip) and a 4x slower CPU, both through
// the DevTools protocol, opens the served site afresh and times the first frame and PLAY ready
// (the map's and level 1's package in), each beside its goal, and beside the network's floor for
// the same bytes (what arrived before that moment at the emulated bandwidth, plus the round
// trips of a request chain). It also reports the longest main-thread task up to PLAY and until
// every asset is in, and the web size table: every file the site serves, as stored and as sent
// compressed (brotli, gzip), per loading stage. Prints a table per run and the medians, and
// writes build/web/artifacts/load.json.
//   node bench/web_load.mjs [--runs N] [--case 1x|2x]
// Run it through `scripts/test-web --load` (which builds the site first) or `scripts/bench --web`.
import {readdirSync, statSync} from "node:fs";
import {join} from "node:path";

import {launchBrowser, saveArtifact, siteDir} from "../tests/web/support.mjs";
import {serve} from "../web/serve.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const runs = Number(option("--runs", 3));
const only = option("--case", null);

const NETWORK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const CPU_SLOWDOWN = 4;
const CASES = [
  {name: "1x", label: "phone 844x390 @1", viewport: {width: 844, height: 390}, ratio: 1,
   goals: {firstFrame: 2500, playReady: 8000}},
  {name: "2x", label: "tablet 1280x800 @2", viewport: {width: 1280, height: 800}, ratio: 2,
   goals: {firstFrame: 3500, playReady: 15000}},
].filter(c => !only || c.name === only);

// Long main-thread tasks as the page sees them, from its first script on.
function watchLongTasks() {
  window.__benchLongTasks = [];
  new PerformanceObserver(list => {
    for (const entry of list.getEntries()) {
      window.__benchLongTasks.push({start: entry.startTime, ms: entry.duration});
    }
  }).observe({type: "longtask", buffered: true});
}

async function oneVisit(browser, origin, c) {
  const context = await browser.newContext({viewport: c.viewport, deviceScaleFactor: c.ratio,
                                            hasTouch: true, isMobile: true, serviceWorkers: "block"});
  const page = await context.newPage();
  await page.addInitScript(watchLongTasks);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", {cacheDisabled: true});
  await cdp.send("Network.emulateNetworkConditions", NETWORK);
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: CPU_SLOWDOWN});
  // Bytes on the wire, with the time each response finished (page clock, ms from navigation).
  const finished = [];
  let navigationStart = null;
  cdp.on("Network.loadingFinished", event => finished.push({at: event.timestamp, bytes: event.encodedDataLength}));
  cdp.on("Network.requestWillBeSent", event => {
    if (navigationStart === null) navigationStart = event.timestamp;
  });
  await page.goto(`${origin}/index.html`, {waitUntil: "commit"});
  await page.waitForFunction(() => window.burgerPage && window.burgerPage.playReadyMs !== null,
                             null, {timeout: 180000, polling: 250});
  const atPlay = await page.evaluate(() => ({...window.burgerPage, tasks: window.__benchLongTasks.slice()}));
  await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 180000, polling: 250});
  const atRest = await page.evaluate(() => ({...window.burgerPage, tasks: window.__benchLongTasks.slice()}));
  await context.close();
  const sinceStart = ms => finished.filter(f => (f.at - navigationStart) * 1000 <= ms)
                                   .reduce((sum, f) => sum + f.bytes, 0);
  const longest = (tasks, until) => Math.max(0, ...tasks.filter(t => t.start <= until).map(t => t.ms));
  return {
    firstFrameMs: atPlay.firstFrameMs,
    playReadyMs: atPlay.playReadyMs,
    restReadyMs: atRest.restReadyMs,
    bytesToFirstFrame: sinceStart(atPlay.firstFrameMs),
    bytesToPlay: sinceStart(atPlay.playReadyMs),
    bytesAll: finished.reduce((sum, f) => sum + f.bytes, 0),
    longestTaskToPlayMs: longest(atPlay.tasks, atPlay.playReadyMs),
    longestTaskMs: longest(atRest.tasks, Infinity),
    tasksOver50: atRest.tasks.filter(t => t.ms > 50).length,
  };
}

// What the emulated link needs at the least for `bytes`: their transfer time and the three
// round trips of the request chain (page, its scripts, the package they name).
const floorMs = bytes => (bytes / NETWORK.downloadThroughput) * 1000 + 3 * NETWORK.latency;

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

function stageOf(file) {
  const match = /^assets-(?:[12]x-)?(first|play|music|rest)\./.exec(file);
  if (match) return match[1];
  return /^(burger-counter|index|page|loader|updates|page_guards|version|style)\./.test(file) ? "first" : "later";
}

// Every file the site serves, as stored and as sent compressed.
function sizeTable() {
  const size = path => {
    try {
      return statSync(path).size;
    } catch {
      return null;
    }
  };
  const rows = [];
  const walk = (folder, prefix) => {
    for (const entry of readdirSync(folder, {withFileTypes: true})) {
      const name = prefix + entry.name;
      if (entry.isDirectory()) walk(join(folder, entry.name), name + "/");
      else if (!/\.(br|gz)$/.test(entry.name)) {
        const path = join(folder, entry.name);
        rows.push({file: name, stage: stageOf(entry.name), bytes: size(path), br: size(path + ".br"),
                   gzip: size(path + ".gz")});
      }
    }
  };
  walk(siteDir, "");
  return rows.sort((a, b) => a.file.localeCompare(b.file));
}

function printSizes(rows) {
  const kb = n => (n === null ? "-" : (n / 1024).toFixed(1));
  console.log("\nweb size table (KB): file, stage, stored, brotli, gzip, sent to a browser taking br");
  for (const r of rows) {
    console.log(`  ${r.file.padEnd(28)} ${r.stage.padEnd(6)} ${kb(r.bytes).padStart(8)} ${kb(r.br).padStart(8)} ${kb(r.gzip).padStart(8)} ${kb(r.br ?? r.gzip ?? r.bytes).padStart(8)}`);
  }
  for (const set of ["1x", "2x"]) {
    const device = rows.filter(r => !/^assets-[12]x-/.test(r.file) || r.file.startsWith(`assets-${set}-`))
                       .filter(r => !r.file.startsWith("icons/") || r.file === "icons/icon-192.png");
    const sum = (list, key) => list.reduce((s, r) => s + (key === "sent" ? (r.br ?? r.gzip ?? r.bytes) : r.bytes), 0);
    const toPlay = device.filter(r => r.stage === "first" || r.stage === "play");
    console.log(`  ${set} device: to PLAY ${kb(sum(toPlay, "sent"))} KB sent (${kb(sum(toPlay, "bytes"))} stored), ` +
                `everything ${kb(sum(device, "sent"))} KB sent (${kb(sum(device, "bytes"))} stored)`);
  }
}

const site = await serve(siteDir, 0);
const origin = `http://127.0.0.1:${site.address().port}`;
const browser = await launchBrowser();
const results = {network: NETWORK, cpuSlowdown: CPU_SLOWDOWN, cases: {}, sizes: sizeTable()};
try {
  for (const c of CASES) {
    const visits = [];
    for (let i = 0; i < runs; ++i) {
      const v = await oneVisit(browser, origin, c);
      visits.push(v);
      console.log(`${c.label} run ${i + 1}: first frame ${v.firstFrameMs.toFixed(0)} ms, PLAY ready ` +
                  `${v.playReadyMs.toFixed(0)} ms, every asset ${v.restReadyMs.toFixed(0)} ms; ` +
                  `${(v.bytesToPlay / 1024).toFixed(0)} KB to PLAY, ${(v.bytesAll / 1024).toFixed(0)} KB in all; ` +
                  `longest task ${v.longestTaskToPlayMs.toFixed(0)} ms to PLAY, ${v.longestTaskMs.toFixed(0)} ms in all ` +
                  `(${v.tasksOver50} over 50 ms)`);
    }
    const m = key => median(visits.map(v => v[key]));
    const summary = {
      firstFrameMs: m("firstFrameMs"), firstFrameGoalMs: c.goals.firstFrame,
      firstFrameFloorMs: floorMs(m("bytesToFirstFrame")),
      playReadyMs: m("playReadyMs"), playReadyGoalMs: c.goals.playReady,
      playReadyFloorMs: floorMs(m("bytesToPlay")),
      restReadyMs: m("restReadyMs"), longestTaskToPlayMs: m("longestTaskToPlayMs"),
      longestTaskMs: m("longestTaskMs"), runs: visits,
    };
    results.cases[c.name] = summary;
    const verdict = (ms, goal) => (ms <= goal ? "meets" : "misses");
    console.log(`${c.label}, median of ${runs}: first frame ${(summary.firstFrameMs / 1000).toFixed(2)} s ` +
                `(goal ${c.goals.firstFrame / 1000} s: ${verdict(summary.firstFrameMs, c.goals.firstFrame)}; ` +
                `network floor ${(summary.firstFrameFloorMs / 1000).toFixed(2)} s), PLAY ready ` +
                `${(summary.playReadyMs / 1000).toFixed(2)} s (goal ${c.goals.playReady / 1000} s: ` +
                `${verdict(summary.playReadyMs, c.goals.playReady)}; network floor ` +
                `${(summary.playReadyFloorMs / 1000).toFixed(2)} s)`);
  }
} finally {
  await browser.close();
  site.close();
}
printSizes(results.sizes);
saveArtifact("load.json", JSON.stringify(results, null, 1));
