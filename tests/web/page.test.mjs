// The page and the web backend on their own: download budgets, the one-finger input, the turn
// hint, the drawing buffer at the device's pixel ratio, the page's lifecycle, the saved progress
// as localStorage holds it, the particle-list reader and play without a network.
import assert from "node:assert/strict";
import {readFileSync, statSync} from "node:fs";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";
import {gzipSync} from "node:zlib";

import {
  TOUCH_DEVICE, designToWorld, launchBrowser, levelButton, openGame, run, siteDir, startSite, state,
  stats, titleToMap, toPage, touchTap, waitForPage, waitForState, watchConsole, useSiteAndBrowser,
} from "./support.mjs";

const live = useSiteAndBrowser();

// A page of the game with the test hook, every asset in place.
async function gamePage(options = {}, extra = "") {
  const context = await live.browser.newContext({...TOUCH_DEVICE, ...options});
  const page = await context.newPage();
  await openGame(page, live.site.origin, extra);
  await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
  return {context, page};
}

describe("download budgets", () => {
  test("the game's code is under 400 KB compressed", () => {
    const kb = file => gzipSync(readFileSync(join(siteDir, file)), {level: 9}).length / 1024;
    const total = kb("burger-counter.wasm") + kb("burger-counter.js");
    assert.ok(total < 400, `${total.toFixed(0)} KB`);
  });

  test("the first screen's assets are under 5 MB for either image set", () => {
    for (const set of ["1x", "2x"]) {
      const mb = ["data", "js"].reduce(
          (sum, ext) => sum + statSync(join(siteDir, `assets-${set}-first.${ext}`)).size, 0) / 1048576;
      assert.ok(mb < 5, `${set}: ${mb.toFixed(2)} MB`);
    }
  });
});

describe("installable page", () => {
  test("the manifest names the page, landscape, and icons that exist at their sizes", async () => {
    const response = await fetch(`${live.site.origin}/manifest.webmanifest`);
    assert.equal(response.headers.get("content-type"), "application/manifest+json");
    const manifest = await response.json();
    assert.equal(manifest.orientation, "landscape");
    assert.ok(["fullscreen", "standalone"].includes(manifest.display));
    assert.equal((await fetch(new URL(manifest.start_url, `${live.site.origin}/`))).status, 200);
    const sizes = new Set();
    for (const icon of manifest.icons) {
      const png = Buffer.from(await (await fetch(new URL(icon.src, `${live.site.origin}/`))).arrayBuffer());
      assert.equal(png.toString("latin1", 1, 4), "PNG", icon.src);
      const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      sizes.add(icon.sizes);
    }
    assert.ok(sizes.has("192x192") && sizes.has("512x512"), [...sizes].join(", "));
  });
});

describe("one finger from touch and mouse", () => {
  let context, page, spot;
  before(async () => {
    ({context, page} = await gamePage());
    spot = await toPage(page, {x: 60, y: 700});  // empty sky on the title screen
  });
  after(() => context.close());
  const presses = async () => (await stats(page)).presses;

  test("a tap is one press, and the mouse events a browser imitates after it are ignored", async () => {
    const before = await presses();
    await page.touchscreen.tap(spot.x, spot.y);
    await page.mouse.click(spot.x, spot.y);  // what a touch screen's browser may send after a tap
    assert.equal(await presses(), before + 1);
    await page.waitForTimeout(1100);  // a real mouse, later on, is a finger too
    await page.mouse.click(spot.x, spot.y);
    assert.equal(await presses(), before + 2);
    assert.equal((await stats(page)).finger_down, false);
  });

  test("every finger is a touch of its own, and lifting one leaves the other down", async () => {
    const cdp = await context.newCDPSession(page);
    const before = await presses();
    const one = {x: spot.x, y: spot.y, id: 1};
    const two = {x: spot.x + 100, y: spot.y, id: 2};
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [one]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [one, two]});
    assert.equal(await presses(), before + 2);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: [two]});
    assert.equal((await stats(page)).finger_down, true, "lifting the second finger ended the first");
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    assert.equal((await stats(page)).finger_down, false);
    await cdp.detach();
  });
});

describe("screen", () => {
  test("held upright, the page asks to turn the device; sideways it does not", async () => {
    const context = await live.browser.newContext({...TOUCH_DEVICE, viewport: {width: 390, height: 844}});
    const page = await context.newPage();
    await page.goto(`${live.site.origin}/index.html`);
    assert.ok(await page.locator("#rotate").isVisible());
    await page.setViewportSize({width: 844, height: 390});
    assert.ok(await page.locator("#rotate").isHidden());
    await context.close();
  });

  test("the first tap of a touch device asks for full screen", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const page = await context.newPage();
    await page.goto(`${live.site.origin}/index.html`);  // a player's page: no test flag
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await page.touchscreen.tap(40, 40);
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await context.close();
  });

  // The drawing buffer follows the pixel ratio up to 2 and 1536 pixels of height; the image set
  // follows the buffer's height (2x from 1080).
  const cases = [
    {viewport: {width: 1280, height: 720}, ratio: 1, buffer: [1280, 720], set: 1},
    {viewport: {width: 844, height: 390}, ratio: 3, buffer: [1688, 780], set: 1},
    {viewport: {width: 1280, height: 720}, ratio: 2, buffer: [2560, 1440], set: 2},
    {viewport: {width: 1366, height: 1024}, ratio: 2, buffer: [2049, 1536], set: 2},
  ];
  for (const c of cases) {
    test(`${c.viewport.width}×${c.viewport.height} at ratio ${c.ratio} draws ${c.buffer.join("×")} with the ${c.set}x images`, async () => {
      const {context, page} = await gamePage({viewport: c.viewport, deviceScaleFactor: c.ratio});
      const view = await stats(page);
      assert.deepEqual([view.pixel_width, view.pixel_height], c.buffer);
      assert.equal(view.content_scale, c.set);
      assert.equal(await page.evaluate(() => window.burgerPage.imageSet), c.set);
      assert.equal(view.visible_height, 768);
      assert.ok(Math.abs(view.visible_width - 768 * c.buffer[0] / c.buffer[1]) < 0.01);
      // The game's pixel ratio is the buffer's pixels per CSS px, so CSS sizes come out exact.
      const s = await state(page);
      assert.equal(s.pixel_ratio, c.buffer[1] / c.viewport.height);
      assert.deepEqual(s.safe_area, [0, 0, 0, 0]);
      await context.close();
    });
  }

  test("on a phone's small, dense screen the touches land on what is drawn there", async () => {
    const {context, page} = await gamePage({viewport: {width: 844, height: 390}, deviceScaleFactor: 3});
    const tap = async design => touchTap(page, await designToWorld(page, design));
    await run(page, "wait 2.6");          // the play button has slid in
    await tap({x: 820, y: 180});          // play
    await waitForState(page, s => s.scene === "Level_Screen", "the map");
    await run(page, "wait 0.6");
    await touchTap(page, await levelButton(page, 1));  // level 1
    await waitForState(page, s => s.popup === "start" && s.paused, "the start popup");
    await tap({x: 512, y: 200});          // its play button
    const open = await waitForState(page, s => s.Touch_Enabled && s.order.length > 0, "an order");
    const first = open.order[0];
    const column = Math.floor((first + 1) / 2);
    await tap({x: 60 + 100 * (column - 1), y: first % 2 === 1 ? 126 : 43});  // its desk slot
    const after = await state(page);
    assert.ok(after.plate.includes(first) || after.Score > open.Score,
              `ingredient ${first} did not reach the plate: ${JSON.stringify(after)}`);
    await context.close();
  });

  test("a resize refits the drawing buffer and the visible width", async () => {
    const {context, page} = await gamePage();
    await page.setViewportSize({width: 1024, height: 768});
    await page.waitForFunction(() => window.burgerTest.stats().pixel_width === 1024);
    const view = await stats(page);
    assert.deepEqual([view.pixel_height, view.visible_width], [768, 1024]);
    await context.close();
  });
});

describe("trouble with drawing", () => {
  test("a lost WebGL context brings the game back once the browser restores it", async () => {
    const {context, page} = await gamePage();
    const reloaded = page.waitForEvent("load");
    await page.evaluate(() => {
      const lose = document.getElementById("canvas").getContext("webgl")
                       .getExtension("WEBGL_lose_context");
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 200);
    });
    await reloaded;
    await page.waitForFunction(() => window.burgerPage && window.burgerPage.firstFrameMs !== null,
                               null, {timeout: 30000});
    assert.equal((await state(page)).scene, "HelloWorld");
    await context.close();
  });

  test("without WebGL the page says so instead of showing a black screen", async () => {
    const plain = await launchBrowser(["--disable-3d-apis"]);
    try {
      const page = await (await plain.newContext(TOUCH_DEVICE)).newPage();
      await page.goto(`${live.site.origin}/index.html`);
      await page.locator("#failure").waitFor({state: "visible", timeout: 30000});
      assert.match(await page.locator("#failure-text").textContent(), /WebGL/);
      assert.equal(await page.evaluate(() => window.burgerPage.firstFrameMs), null);
    } finally {
      await plain.close();
    }
  });
});

describe("page lifecycle", () => {
  test("a hidden page goes to the background and comes back when shown", async () => {
    const {context, page} = await gamePage();
    const setHidden = hidden => page.evaluate(hidden => {
      Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
      Object.defineProperty(document, "visibilityState",
                            {configurable: true, get: () => (hidden ? "hidden" : "visible")});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    // Past the title's intro, whose sound would otherwise land between two checks on a page
    // that took a while to load.
    await run(page, "wait 2");
    await setHidden(true);
    const hiddenAt = (await stats(page)).frames;
    await page.waitForTimeout(300);
    assert.equal((await stats(page)).frames, hiddenAt, "frames went on in the background");
    const background = await run(page, "state");
    const ops = records => records.filter(r => r.event === "audio").map(r => r.op);
    assert.deepEqual(ops(background), ["pause_music", "pause_all_effects"]);
    await setHidden(false);
    await page.waitForFunction(n => window.burgerTest.stats().frames > n, hiddenAt);
    assert.deepEqual(ops(await run(page, "state")), ["resume_music", "resume_all_effects"]);
    await context.close();
  });
});

describe("keys", () => {
  test("the host's back function exists and says whether the running scene took Escape", async () => {
    const {context, page} = await gamePage();
    await run(page, "wait 0.1");
    // The title takes no keys: back tells the host to do its own back (leave the app).
    assert.equal(await page.evaluate(() => window.burgerCounterBack()), false);
    await page.keyboard.press("Escape");
    assert.equal((await state(page)).scene, "HelloWorld");
    await context.close();
  });
});

describe("saved progress in localStorage", () => {
  // What a returning player's storage holds, and what the map then shows.
  const cases = [
    {coins: "250", levels: {2: "1", 3: "1"}, expectCoins: 250, expectLevels: [1, 2, 3]},
    {coins: "lots", levels: {}, expectCoins: 0, expectLevels: [1]},
    {coins: "12.5", levels: {2: "0", 3: "yes"}, expectCoins: 0, expectLevels: [1]},
  ];
  for (const c of cases) {
    test(`coins "${c.coins}" and level flags ${JSON.stringify(c.levels)}`, async () => {
      const context = await live.browser.newContext(TOUCH_DEVICE);
      await context.addInitScript(c => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        localStorage.clear();
        localStorage.setItem("burger-counter:ONE_TIME_LOAD_KEY", "1");
        localStorage.setItem("burger-counter:UNLOCK_LEVEL_1_KEY", "1");
        localStorage.setItem("burger-counter:COIN_TEMP_KEY", c.coins);
        for (const [level, value] of Object.entries(c.levels)) {
          localStorage.setItem(`burger-counter:UNLOCK_LEVEL_${level}_KEY`, value);
        }
      }, c);
      const page = await context.newPage();
      await openGame(page, live.site.origin);
      await page.waitForFunction(() => window.burgerPage.restReadyMs !== null);
      await run(page, "wait 2.6");
      const map = await titleToMap(page, 1.1);
      assert.equal(map.scene, "Level_Screen");
      assert.equal(map.COIN_TEMP, c.expectCoins);
      assert.deepEqual(map.Unlocked_Levels, c.expectLevels);
      await context.close();
    });
  }

  test("a first visit seeds the store with one entry per key under the page's prefix", async () => {
    const {context, page} = await gamePage();
    const stored = await page.evaluate(() => Object.keys(localStorage).filter(
        k => k.startsWith("burger-counter:")));
    assert.equal(stored.length, 72);  // the first-run marker, the balance and 70 level flags
    assert.ok(stored.includes("burger-counter:UNLOCK_LEVEL_70_KEY"));
    assert.equal(await page.evaluate(() => localStorage.getItem("burger-counter:UNLOCK_LEVEL_1_KEY")), "1");
    await context.close();
  });
});

describe("particle lists read by the browser's XML parser", () => {
  let context, page;
  before(async () => ({context, page} = await gamePage()));
  after(() => context.close());
  const parse = xml => page.evaluate(x => window.burgerTest.parsePlist(x), xml);
  const plist = body => `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>${body}</dict></plist>`;

  test("a list's values reach the settings", async () => {
    const config = await parse(plist(`
      <key>maxParticles</key><integer>120</integer>
      <key>duration</key><real>0.5</real>
      <key>particleLifespan</key><real> 1.25 </real>
      <key>angle</key><real>-45</real>
      <key>speed</key><real>+200</real>
      <key>gravityx</key><real>10</real><key>gravityy</key><real>-300.5</real>
      <key>startParticleSize</key><real>32</real><key>finishParticleSize</key><real>4</real>
      <key>startColorRed</key><real>0.25</real>
      <key>startColorVarianceAlpha</key><real>0.5</real>
      <key>finishColorBlue</key><real>0.75</real>
      <key>textureFileName</key><string>Star.png</string>`));
    assert.deepEqual(config, {
      max_particles: 120, duration: 0.5, life: 1.25, angle: -45, speed: 200, gravity_x: 10,
      gravity_y: -300.5, start_size: 32, end_size: 4, start_red: 0.25, start_alpha_variance: 0.5,
      end_blue: 0.75, texture_file: "Star.png",
    });
  });

  test("a bad entry keeps its default and the rest still counts", async () => {
    const config = await parse(plist(`
      <key>maxParticles</key><real>1e9</real>
      <key>speed</key><real>fast</real>
      <key>angle</key><string>30</string>
      <key>duration</key>
      <key>life</key><real>2</real>
      <key>particleLifespan</key><real>3</real>
      <key>textureFileName</key><real>7</real>`));
    assert.equal(config.max_particles, 10000);  // capped
    assert.equal(config.speed, 0);
    assert.equal(config.angle, 90);
    assert.equal(config.duration, -1);  // a key without a value
    assert.equal(config.life, 3);
    assert.equal(config.texture_file, "");
  });

  test("text that is no particle list gives nothing", async () => {
    for (const xml of ["", "<plist><dict>", "<dict><key>speed</key><real>1</real></dict>",
                       "<plist><array/></plist>", "not xml at all"]) {
      assert.equal(await parse(xml), null, JSON.stringify(xml));
    }
  });
});

describe("offline", () => {
  // A first visit on `origin` that has left the game stored by the worker, which now controls
  // the page.
  async function visitOnce(origin) {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const seen = watchConsole(context);
    const page = await context.newPage();
    await openGame(page, origin);
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    // The worker has stored the game and every asset package this device uses.
    await waitForPage(page, async () => {
      const names = ["index.html", "burger-counter.wasm",
                     ...window.burgerLoader.packageFiles(window.burgerPage.imageSet)];
      const found = await Promise.all(names.map(name => caches.match(name)));
      // (The worker registers once every asset is in; it answers once it is active.)
      const registration = await navigator.serviceWorker.getRegistration();
      return found.every(Boolean) && registration?.active?.state === "activated";
    }, null, {timeout: 30000, what: "the worker storing the game"});
    // The files are stored once the worker has installed; it answers the reload only once it
    // has taken over the page as well.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               {timeout: 30000, polling: 250});
    return {context, page, seen};
  }

  // Reloads and waits for the title with every asset; on a timeout names the stage that
  // stopped and the requests that found neither the network nor a stored copy.
  async function reloadAndStart({page, seen}, timeout) {
    const failed = [];
    const pending = new Set();
    page.on("request", request => pending.add(request.url()));
    page.on("requestfinished", request => pending.delete(request.url()));
    page.on("requestfailed", request => {
      pending.delete(request.url());
      failed.push(`${request.url()} ${request.failure()?.errorText}`);
    });
    await page.reload({timeout});
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null && window.burgerTest,
                               null, {timeout}).catch(async error => {
      const report = await page.evaluate(() => JSON.stringify(window.burgerPage)).catch(String);
      throw new Error(`${error.message}\npage: ${report}\nfailed: ${failed.join("; ")}\n` +
                      `unanswered: ${[...pending].join("; ")}\n` +
                      `console: ${JSON.stringify(seen.slice(-20))}`);
    });
    assert.equal((await state(page)).scene, "HelloWorld");
    assert.equal(await page.evaluate(() => window.burgerPage.failure), null);
    assert.deepEqual(seen.filter(m => m.type === "error" || m.type === "pageerror"), []);
  }

  test("after one visit the game starts without a network", async () => {
    const visit = await visitOnce(live.site.origin);
    await visit.context.setOffline(true);
    await reloadAndStart(visit, 30000);
    await visit.context.close();
  });

  test("after one visit the game starts when the network is silent", async () => {
    // A connection that takes requests and never answers them (a phone with signal bars and no
    // data): the stored copy answers once the first request has waited its patience, and the
    // requests after it do not wait again. Waiting at every request adds up to over 40 s.
    const site = await startSite();
    try {
      const visit = await visitOnce(site.origin);
      site.server.removeAllListeners("request");
      site.server.on("request", () => {});
      await reloadAndStart(visit, 25000);
      await visit.context.close();
    } finally {
      site.server.closeAllConnections();
      site.server.close();
    }
  });
});
