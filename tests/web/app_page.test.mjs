// The page as the Android app's web view hosts it: the app's bridge objects are there from the
// start (window.stageHost, window.stageSaves). Progress goes to the app's file through the
// bridge, that file is read in preference to localStorage, and no service worker is registered
// (one an earlier version left is removed); in a plain browser the worker is registered.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {TOUCH_DEVICE, openHeldGame, run, titleToMap, useSiteAndBrowser, waitForPage} from "./support.mjs";

const PREFIX = "burger-counter:";

// Stands in for the app: with ?app=1 the page gets the bridges; the file lives in
// sessionStorage so that it outlasts a reload, and every save is recorded.
function installAppBridges(fileText) {
  if (new URLSearchParams(location.search).get("app") !== "1") return;
  if (sessionStorage.getItem("file") === null) sessionStorage.setItem("file", fileText);
  window.savedFiles = [];
  window.stageHost = {has: () => false, call: () => false};
  window.stageSaves = {
    load: () => sessionStorage.getItem("file") || null,
    save(lines) {
      window.savedFiles.push(lines);
      sessionStorage.setItem("file", lines);
      return 0;
    },
  };
}

async function registrations(page) {
  return page.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length);
}

describe("the page inside the app", () => {
  const live = useSiteAndBrowser();

  test("progress goes to the app's file and comes back from it before localStorage", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const file = [`${PREFIX}ONE_TIME_LOAD_KEY=1`, `${PREFIX}UNLOCK_LEVEL_1_KEY=1`,
                  `${PREFIX}UNLOCK_LEVEL_2_KEY=1`, `${PREFIX}COIN_TEMP_KEY=900`, ""].join("\n");
    await context.addInitScript(installAppBridges, file);
    await context.addInitScript(prefix => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem(prefix + "COIN_TEMP_KEY", "5");  // an older copy
    }, PREFIX);
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, 1, "&app=1");
    assert.equal(await page.evaluate(() => window.burgerSaves.backend()), "app-file");

    // The keys the file lacks were seeded, each save a whole file written before it returned.
    const saved = await page.evaluate(() => window.savedFiles);
    assert.ok(saved.length >= 68, `${saved.length} saves`);
    assert.ok(saved.at(-1).includes(`${PREFIX}COIN_TEMP_KEY=900\n`));
    assert.ok(saved.at(-1).includes(`${PREFIX}UNLOCK_LEVEL_70_KEY=0\n`));
    assert.equal(await page.evaluate(p => localStorage.getItem(p + "COIN_TEMP_KEY"), PREFIX), "900",
                 "localStorage holds the second copy");

    await run(page, "wait 2.6");
    const before = (await page.evaluate(() => window.savedFiles)).length;
    const lastSave = await page.evaluate(() => {
      window.burgerTest.run("key m");  // the sound switch is saved at once
      return window.savedFiles.at(-1);
    });
    assert.equal((await page.evaluate(() => window.savedFiles)).length, before + 1);
    assert.ok(lastSave.includes(`${PREFIX}SOUND_OFF_KEY=1\n`), lastSave);

    const map = await titleToMap(page);
    assert.equal(map.COIN_TEMP, 900);
    assert.deepEqual(map.Unlocked_Levels, [1, 2]);
    await context.close();
  });

  test("no service worker inside the app; a plain browser registers one", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    await context.addInitScript(installAppBridges, "");
    const page = await context.newPage();
    // An earlier visit (or an earlier version of the app) registered the worker.
    await openHeldGame(page, live.site.origin, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.equal(await registrations(page), 1);

    await openHeldGame(page, live.site.origin, 1, "&app=1");
    await waitForPage(page, async () => (await navigator.serviceWorker.getRegistrations()).length === 0,
                      null, {timeout: 10000, polling: 200, what: "the worker unregistered"});
    await run(page, "wait 1");
    assert.equal(await registrations(page), 0);
    await context.close();
  });
});
