// Saved progress in the browser: on disk when the game says so, even when the browser process is
// killed right after a level's results; read with the desktop's rule for numbers; and a notice
// on screen when it cannot be saved (a full quota, storage blocked).
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";

import {chromium} from "playwright-core";

import {
  TOUCH_DEVICE, designToWorld, keepScreenshot, openGame, openHeldGame, run, startSite, state,
  titleToMap, useSiteAndBrowser, waitForPage,
} from "./support.mjs";

const PREFIX = "burger-counter:";
const KILL_TRIES = Number(process.env.BC_KILL_TRIES || 20);

// Plays the level in play to its results inside the page, in game time stepped by script lines
// (no round trip per tap): every order is built from the desk as soon as the desk is open.
function playToResultsInPage() {
  const test = window.burgerTest;
  const view = test.stats();
  const slot = n => {
    const column = Math.floor((n + 1) / 2);
    const design = {x: 60 + 100 * (column - 1), y: n % 2 === 1 ? 126 : 43};
    return {x: (design.x * view.visible_width) / 1024, y: (design.y * view.visible_height) / 768};
  };
  const now = () => test.run("state").find(r => r.event === "state");
  for (let guard = 0; guard < 4000; ++guard) {
    const s = now();
    if (s.result) return s;
    const missing = s.order ? s.order.filter(n => !s.plate.includes(n)) : [];
    if (s.popup === "" && s.Touch_Enabled && missing.length > 0) {
      for (const n of missing) test.run(`tap ${slot(n).x.toFixed(1)} ${slot(n).y.toFixed(1)}`);
      test.run("wait 0.9");
    } else {
      test.run("wait 0.25");
    }
  }
  throw new Error("the level never ended");
}

// From the title of a held page into level 1 and through it to the results.
async function playLevelOne(page) {
  await run(page, "wait 2.6");
  const [x, y] = (await titleToMap(page)).Level_Buttons;
  await run(page, `tap ${x} ${y}`);
  await run(page, "wait 2.5");
  const start = await designToWorld(page, {x: 512, y: 200});
  await run(page, `tap ${start.x} ${start.y}`);
  return page.evaluate(playToResultsInPage);
}

// Debian's Chromium in a process of its own (and a process group of its own, so that a kill
// reaches its helpers too), on a profile folder that outlives it; driven over its debugging
// pipe by playwright.
async function startOwnBrowser(profile) {
  const child = spawn(process.env.CHROMIUM || "chromium", [
    "--headless", "--no-first-run", "--no-default-browser-check", "--no-sandbox",
    "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
    `--user-data-dir=${profile}`, "about:blank",
  ], {detached: true, stdio: ["ignore", "ignore", "pipe"]});
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("no debugging address: " + text)), 30000);
    child.stderr.on("data", chunk => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on("exit", code => reject(new Error(`chromium ended (${code}): ${text}`)));
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  return {child, browser, context: browser.contexts()[0]};
}

function killGroup(child) {
  return new Promise(resolve => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once("exit", resolve);
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch (error) {
      resolve();  // gone already
    }
  });
}

// What the new browser finds on disk, read straight from IndexedDB on a light page of the same
// site (no game started, so nothing is written before the look).
async function storedEntries(page, origin) {
  await page.goto(`${origin}/manifest.webmanifest`);
  return page.evaluate(async names => {
    const open = indexedDB.open("burger-counter", 1);
    await new Promise((resolve, reject) => {
      open.onsuccess = resolve;
      open.onerror = reject;
    });
    const store = open.result.transaction("progress", "readonly").objectStore("progress");
    const out = {};
    for (const name of names) {
      const got = store.get("burger-counter:" + name);
      out[name] = await new Promise(resolve => (got.onsuccess = () => resolve(got.result)));
    }
    open.result.close();
    return out;
  }, ["COIN_TEMP_KEY", "UNLOCK_LEVEL_2_KEY"]);
}

describe("a killed browser keeps the last level's results", () => {
  let site;
  const profiles = [];
  before(async () => (site = await startSite()));
  after(() => {
    site.server.close();
    for (const profile of profiles) rmSync(profile, {recursive: true, force: true});
  });

  test(`killed 0.5 s after the results, ${KILL_TRIES} of ${KILL_TRIES} tries keep the unlock ` +
       "and the coins", async () => {
    const kept = [];
    for (let attempt = 1; attempt <= KILL_TRIES; ++attempt) {
      const profile = mkdtempSync(join(tmpdir(), "bc-kill-"));
      profiles.push(profile);
      let own = await startOwnBrowser(profile);
      let page = await own.context.newPage();
      await openHeldGame(page, site.origin, attempt);
      assert.equal(await page.evaluate(() => window.burgerSaves.backend()), "indexeddb");
      const results = await playLevelOne(page);
      assert.equal(results.result, "complete", `try ${attempt}: score ${results.Score}`);
      // The game runs on its own again, as after a real level, until the kill.
      await page.evaluate(() => window.burgerTest.hold(false));
      await new Promise(resolve => setTimeout(resolve, 500));
      await killGroup(own.child);

      own = await startOwnBrowser(profile);
      page = await own.context.newPage();
      const stored = await storedEntries(page, site.origin);
      const ok = stored.UNLOCK_LEVEL_2_KEY === "1" && stored.COIN_TEMP_KEY === String(results.COIN_TEMP);
      kept.push({attempt, ok, coins: results.COIN_TEMP, stored});
      await own.browser.close();
      await killGroup(own.child);
    }
    const lost = kept.filter(k => !k.ok);
    assert.deepEqual(lost, [], `kept ${kept.length - lost.length} of ${kept.length}`);
    assert.ok(kept.every(k => k.coins > 0), "the level paid coins");
  });
});

describe("stored progress in the browser", () => {
  const live = useSiteAndBrowser();

  // The coins and open levels the map shows after a launch with `seed` run before the page.
  async function mapAfter(seed, arg) {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    await context.addInitScript(seed, arg);
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, 1);
    await run(page, "wait 2.6");
    return {context, page, map: await titleToMap(page)};
  }

  test("numbers read as on the desktop: anything but plain decimals starts afresh", async () => {
    const cases = [
      {text: " 0x10 ", coins: 0}, {text: "1e3", coins: 0}, {text: "", coins: 0},
      {text: "-5", coins: 0}, {text: "2147483648", coins: 0}, {text: "+7", coins: 0},
      {text: "250", coins: 250},
    ];
    for (const c of cases) {
      const {context, map, page} = await mapAfter(([prefix, text]) => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem(prefix + "ONE_TIME_LOAD_KEY", "1");
        localStorage.setItem(prefix + "UNLOCK_LEVEL_1_KEY", "1");
        localStorage.setItem(prefix + "COIN_TEMP_KEY", text);
      }, [PREFIX, c.text]);
      assert.equal(map.COIN_TEMP, c.coins, `stored "${c.text}"`);
      // A damaged value is given the key's start value, and that is what is saved now.
      const saved = await page.evaluate(p => window.burgerSaves.get(p + "COIN_TEMP_KEY"), PREFIX);
      const expected = c.text === "-5" || c.text === "250" ? c.text : "0";
      assert.equal(saved, expected, `stored "${c.text}"`);
      await context.close();
    }
  });

  test("a first launch writes each entry's second copy once, all of them kept", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    await context.addInitScript(() => {
      window.__copies = [];
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, text) {
        if (this === window.localStorage) window.__copies.push(name);
        return setItem.call(this, name, text);
      };
    });
    const page = await context.newPage();
    await openGame(page, live.site.origin);
    const written = await page.evaluate(() => window.__copies.filter(n => n.startsWith("burger-counter:")));
    assert.ok(written.length >= 72, `${written.length} entries seeded`);  // 70 levels, coins, first run
    assert.equal(new Set(written).size, written.length, "an entry written twice");
    const kept = await page.evaluate(names => names.filter(n => localStorage.getItem(n) === null), written);
    assert.deepEqual(kept, []);
    await context.close();
  });

  test("IndexedDB's copy wins over localStorage's, and an old localStorage save carries over",
       async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const page = await context.newPage();
    await openGame(page, live.site.origin);
    // What an earlier version left in localStorage only, and a newer durable balance.
    await page.evaluate(async prefix => {
      const settled = async () => {
        while (window.burgerSaves.unsavedCount() > 0) await new Promise(r => setTimeout(r, 20));
      };
      await settled();  // the first run's seeding is on disk
      localStorage.setItem(prefix + "UNLOCK_LEVEL_2_KEY", "1");
      localStorage.setItem(prefix + "COIN_TEMP_KEY", "5");
      window.burgerSaves.set(prefix + "COIN_TEMP_KEY", "700");
      window.burgerSaves.commit();
      await settled();
      localStorage.setItem(prefix + "COIN_TEMP_KEY", "5");
      const open = indexedDB.open("burger-counter", 1);
      await new Promise(r => (open.onsuccess = r));
      const tx = open.result.transaction("progress", "readwrite");
      tx.objectStore("progress").delete(prefix + "UNLOCK_LEVEL_2_KEY");
      await new Promise(r => (tx.oncomplete = r));
      open.result.close();
    }, PREFIX);
    await page.reload();
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null && window.burgerTest,
                               null, {timeout: 30000});
    await page.evaluate(() => window.burgerTest.hold(true));
    await run(page, "wait 2.6");
    const map = await titleToMap(page);
    assert.equal(map.COIN_TEMP, 700);
    assert.deepEqual(map.Unlocked_Levels, [1, 2]);
    // The carried-over entry is in IndexedDB now too.
    await waitForPage(page, async prefix => {
      const open = indexedDB.open("burger-counter", 1);
      await new Promise(r => (open.onsuccess = r));
      const tx = open.result.transaction("progress", "readonly");
      const got = tx.objectStore("progress").get(prefix + "UNLOCK_LEVEL_2_KEY");
      await new Promise(r => (got.onsuccess = r));
      open.result.close();
      return got.result === "1";
    }, PREFIX, {timeout: 5000, polling: 100, what: "the carried-over entry in IndexedDB"});
    await context.close();
  });

  // Chromium's quota override does not stop small IndexedDB writes, so failures are played at
  // the interface while `window.failing` is set: every put throws the browser's
  // QuotaExceededError, or every transaction is aborted after its puts (it fails later, as a
  // disk error would).
  const failures = [
    {how: "quota", text: "Progress can't be saved: the disk is full", problem: 1},
    {how: "abort", text: "Progress can't be saved: the save could not be written", problem: 3},
  ];
  for (const f of failures) {
    test(`a failed save (${f.how}) shows the notice until a save works again`, async () => {
      const context = await live.browser.newContext(TOUCH_DEVICE);
      await context.addInitScript(how => {
        const put = IDBObjectStore.prototype.put;
        window.failing = false;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.failing && how === "quota") {
            throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          }
          const request = put.apply(this, args);
          if (window.failing && how === "abort") this.transaction.abort();
          return request;
        };
      }, f.how);
      const page = await context.newPage();
      await openHeldGame(page, live.site.origin, 1);
      await run(page, "wait 2.6");
      await page.evaluate(() => (window.failing = true));
      await run(page, "key m");  // switching the sound off on the title is a save
      await page.waitForFunction(p => window.burgerSaves.problem() === p, f.problem, {timeout: 5000});
      await run(page, "wait 0.5");
      assert.equal((await state(page)).save_notice, f.text);
      await keepScreenshot(page, `save-notice-${f.how}.png`);
      // Retried until it is on disk; the notice goes with the first write that works.
      await page.waitForTimeout(1500);
      assert.equal(await page.evaluate(() => window.burgerSaves.unsavedCount()), 1);
      await page.evaluate(() => (window.failing = false));
      await page.waitForFunction(() => window.burgerSaves.unsavedCount() === 0, null, {timeout: 10000});
      await run(page, "wait 0.5");
      assert.equal((await state(page)).save_notice, undefined);
      await context.close();
    });
  }

  test("storage blocked: the game plays on and says progress can't be saved", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    // What a browser that blocks the site's storage does: every way in throws.
    await context.addInitScript(() => {
      const refuse = () => {
        throw new DOMException("The operation is insecure.", "SecurityError");
      };
      Object.defineProperty(window, "indexedDB", {get: refuse});
      Object.defineProperty(window, "localStorage", {get: refuse});
    });
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, 1);
    assert.equal(await page.evaluate(() => window.burgerSaves.backend()), "localstorage");
    await run(page, "wait 0.5");
    const title = await state(page);
    assert.equal(title.scene, "HelloWorld");
    assert.equal(title.save_notice, "Progress can't be saved: storage is blocked");
    await context.close();
  });
});
