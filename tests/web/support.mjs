// Shared pieces of the browser tests: the served site, Debian's Chromium as a touch device, the
// page's test hook, touches at world points, and a look at screenshots.
import {execFileSync} from "node:child_process";
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {after, before} from "node:test";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

import {serve} from "../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = resolve(process.env.BC_SITE_DIR || join(here, "../../build/web/site"));
export const artifactDir =
    resolve(process.env.BC_ARTIFACT_DIR || join(here, "../../build/web/artifacts"));

// The desktop's game, for comparisons with its headless runner: BC_DESKTOP_BINARY, else that of
// the dev, release or asan preset; undefined when none is built.
const repo = resolve(siteDir, "../../..");
export const desktopBinary = [process.env.BC_DESKTOP_BINARY,
                              ...["dev", "release", "asan"].map(
                                  preset => join(repo, `build/${preset}/game/desktop/burger-counter`))]
                                 .find(path => path && existsSync(path));
// The site's assets, which the desktop reads for the comparisons.
export const siteAssetDir = resolve(siteDir, "../assets");

// Runs the desktop's headless runner on the script `lines` with the options `args` (on the
// site's assets, with a progress file of its own) and returns its trace records.
export function desktopTrace(args, lines) {
  const work = mkdtempSync(join(tmpdir(), "bc-desktop-"));
  try {
    const trace = join(work, "trace");
    try {
      execFileSync(desktopBinary, ["--headless", "--script", "-", "--data-dir", work, "--assets",
                                   siteAssetDir, "--trace", trace, ...args],
                   {input: [...lines, "quit", ""].join("\n"), timeout: 300000});
    } catch (error) {
      // A sanitizer build may complain at exit; the trace it wrote still counts.
      if (!existsSync(trace)) throw error;
    }
    return readFileSync(trace, "utf8").split("\n").filter(Boolean).map(line => JSON.parse(line));
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

// A phone held sideways.
export const TOUCH_DEVICE = {
  viewport: {width: 1280, height: 720},
  hasTouch: true,
  isMobile: true,
  deviceScaleFactor: 1,
};

function chromiumOnPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
  } catch {
    throw new Error("chromium is not on PATH (Debian package chromium)");
  }
}

export async function startSite() {
  const server = await serve(siteDir, 0);
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

export function launchBrowser(args = []) {
  return chromium.launch({executablePath: chromiumOnPath(), args});
}

// Serves the site and starts the browser before the tests of the suite (or file) it is called
// in, and stops both after them. `site` and `browser` of the answer are set once `before` ran.
export function useSiteAndBrowser() {
  const live = {site: null, browser: null};
  before(async () => {
    live.site = await startSite();
    live.browser = await launchBrowser();
  });
  after(async () => {
    await live.browser?.close();
    live.site?.server.close();
  });
  return live;
}

// Console messages and page errors of every page in `context`, kept for the final check.
export function watchConsole(context) {
  const seen = [];
  const watch = page => {
    page.on("console", message => seen.push({type: message.type(), text: message.text()}));
    page.on("pageerror", error => seen.push({type: "pageerror", text: String(error)}));
  };
  context.pages().forEach(watch);
  context.on("page", watch);
  return seen;
}

// Opens the page with the test hook and waits for the game's first frame.
export async function openGame(page, origin, extra = "") {
  await page.goto(`${origin}/index.html?test=1${extra}`);
  await page.waitForFunction(() => window.burgerPage && window.burgerPage.firstFrameMs !== null &&
                                   window.burgerTest, null, {timeout: 30000});
}

// One headless script line on the live game; its trace records.
// Opens the game once its assets are in, with the frame loop held (time passes only by script
// lines) and the random source seeded, so two pages driven alike draw alike.
export async function openHeldGame(page, origin, seed, extra = "") {
  await openGame(page, origin, extra);
  await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
  await page.evaluate(value => {
    window.burgerTest.hold(true);
    window.burgerTest.seed(value);
  }, seed);
}

// Images decoded again in the browser's threads (a screen left and shown again) land before the
// line runs, as they would in the real time a running game gives them.
export function run(page, line) {
  return page.evaluate(async l => {
    await window.burgerTest.imagesDecoded();
    return window.burgerTest.run(l);
  }, line);
}

export async function state(page) {
  const records = await run(page, "state");
  const found = records.find(r => r.event === "state");
  if (!found) throw new Error("no state record in " + JSON.stringify(records));
  return found;
}

export const stats = page => page.evaluate(() => window.burgerTest.stats());

// Waits until `check(arg)`, run in the page, gives a truthy value (which it answers); `check` may
// be async. (Playwright's waitForFunction takes a returned promise itself as truthy, so an async
// check there passes at once.)
export async function waitForPage(page, check, arg, {timeout = 10000, polling = 250, what} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(check, arg);
    if (value) return value;
    if (Date.now() >= end) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what || check.toString()}`);
    }
    await page.waitForTimeout(polling);
  }
}

// Waits (real time, the page running on its own) until `test(state)` holds.
export async function waitForState(page, test, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// World points (y up) to CSS pixels of the page (y down), from the view's visible size.
export async function toPage(page, world) {
  const s = await stats(page);
  const viewport = page.viewportSize();
  return {
    x: (world.x * viewport.width) / s.visible_width,
    y: viewport.height - (world.y * viewport.height) / s.visible_height,
  };
}

// A design point of a layout scaled by the visible size (x × Scale_X, y × Scale_Y) in world points.
export async function designToWorld(page, design) {
  const s = await stats(page);
  return {x: (design.x * s.visible_width) / 1024, y: (design.y * s.visible_height) / 768};
}

// Where level `level`'s button is drawn on the map right now, as the map reports it: the map is
// one landscape that keeps its proportions and opens scrolled to the highest open level.
export async function levelButton(page, level) {
  const s = await state(page);
  return {x: s.Level_Buttons[2 * (level - 1)], y: s.Level_Buttons[2 * (level - 1) + 1]};
}

// A design point of a popup: popups sit at the screen's centre and keep their proportions.
export async function popupToWorld(page, design) {
  const s = await stats(page);
  const k = s.visible_height / 768;
  return {x: s.visible_width / 2 + (design.x - 512) * k, y: design.y * k};
}

// A script tap on the title's play button where the title draws it, then `settle` seconds for
// the map to come in; returns the state record then.
export async function titleToMap(page, settle = 1.2) {
  const play = await designToWorld(page, {x: 820, y: 180});
  await run(page, `tap ${play.x} ${play.y}`);
  await run(page, `wait ${settle}`);
  return state(page);
}

// From the title of a held page, through the map, to the press of level 1's start popup's play
// button, by script taps where each screen draws its button; the caller waits for the level.
export async function startLevelOne(page) {
  await run(page, "wait 2.6");
  await titleToMap(page);
  const level = await levelButton(page, 1);
  await run(page, `tap ${level.x} ${level.y}`);
  await run(page, "wait 2.5");
  const start = await popupToWorld(page, {x: 512, y: 200});
  await run(page, `tap ${start.x} ${start.y}`);
}

// The requestAnimationFrame timestamps of the frames presented over `seconds`. The callback is
// marked `benchOwn` so that a benchmark timing the page's own frame callbacks can leave it out.
export function frameStamps(page, seconds) {
  return page.evaluate(seconds => new Promise(done => {
    const stamps = [];
    const end = performance.now() + seconds * 1000;
    const tick = time => {
      stamps.push(time);
      if (time < end) requestAnimationFrame(tick); else done(stamps);
    };
    tick.benchOwn = true;
    requestAnimationFrame(tick);
  }), seconds);
}

export async function touchTap(page, world) {
  const at = await toPage(page, world);
  await page.touchscreen.tap(at.x, at.y);
}

// A one-finger drag through the browser's own touch events, `steps` moves one frame apart.
export async function touchDrag(page, fromWorld, toWorld, steps = 12) {
  const from = await toPage(page, fromWorld);
  const to = await toPage(page, toWorld);
  const cdp = await page.context().newCDPSession(page);
  const point = t => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(0)});
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(16);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(i / steps)});
  }
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
}

// Saves a screenshot among the artifacts and says how much of it is drawn: the share of
// sampled pixels that are not black and the number of distinct colours among them.
export async function keepScreenshot(page, name) {
  mkdirSync(artifactDir, {recursive: true});
  const png = await page.screenshot();
  writeFileSync(join(artifactDir, name), png);
  return page.evaluate(async base64 => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext("2d");
    ctx.drawImage(image, 0, 0);
    const data = ctx.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let lit = 0, samples = 0;
    for (let i = 0; i < data.length; i += 4 * 7) {
      ++samples;
      if (data[i] + data[i + 1] + data[i + 2] > 24) ++lit;
      colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
    }
    return {litShare: lit / samples, colours: colours.size};
  }, png.toString("base64"));
}

export function saveArtifact(name, text) {
  mkdirSync(artifactDir, {recursive: true});
  writeFileSync(join(artifactDir, name), text);
}

// The difference of two screenshots of the same size: the mean of the largest channel difference
// and the share of pixels (or blocks of `block` × `block` pixels) more than 48 apart.
export function frameDifference(page, a, b, block = 1) {
  return page.evaluate(async ([a, b, block]) => {
    const pixels = async base64 => {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const ctx = canvas.getContext("2d");
      ctx.drawImage(image, 0, 0);
      return {width: image.width, height: image.height,
              data: ctx.getImageData(0, 0, image.width, image.height).data};
    };
    const [x, y] = await Promise.all([pixels(a), pixels(b)]);
    if (x.width !== y.width || x.height !== y.height) return {size: [x.width, x.height, y.width, y.height]};
    // With `block` > 1 each block's average colour is compared: a picture that pulses or bobs
    // by a few pixels hardly moves it, a picture out of place or a band of black does.
    const averaged = ({width, height, data}) => {
      const w = Math.ceil(width / block), h = Math.ceil(height / block);
      const sums = new Float64Array(w * h * 4);
      for (let py = 0; py < height; ++py) {
        for (let px = 0; px < width; ++px) {
          const i = 4 * (py * width + px), o = 4 * (Math.floor(py / block) * w + Math.floor(px / block));
          sums[o] += data[i], sums[o + 1] += data[i + 1], sums[o + 2] += data[i + 2], ++sums[o + 3];
        }
      }
      for (let o = 0; o < sums.length; o += 4) {
        sums[o] /= sums[o + 3], sums[o + 1] /= sums[o + 3], sums[o + 2] /= sums[o + 3];
      }
      return sums;
    };
    const [p, q] = block > 1 ? [averaged(x), averaged(y)] : [x.data, y.data];
    let sum = 0, far = 0;
    for (let i = 0; i < p.length; i += 4) {
      const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
      sum += d;
      if (d > 48) ++far;
    }
    const count = p.length / 4;
    return {mean: sum / count, farShare: far / count};
  }, [a.toString("base64"), b.toString("base64"), block]);
}
