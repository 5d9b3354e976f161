// On a slow connection the title plays at once while the other packages arrive one after the
// other: its plain play button carries "LOADING n%" and answers only once the map's and level
// 1's package is in; the music starts when its package lands; a later level tapped before the
// rest has arrived waits on the map with a loading sign and opens once it has.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  TOUCH_DEVICE, designToWorld, keepScreenshot, levelButton, openGame, run, state,
  waitForState, useSiteAndBrowser,
} from "./support.mjs";

// Holds back the requests matching `pattern` until `release()` is called.
async function holdBack(page, pattern) {
  let release;
  const released = new Promise(resolve => { release = resolve; });
  await page.route(pattern, async route => {
    await released;
    await route.continue();
  });
  return release;
}

describe("the title while the assets arrive", () => {
  const live = useSiteAndBrowser();

  test("PLAY waits for the map and level 1, a later level for the rest", async () => {
    // No service worker: it would fetch the packages itself, past the page's routes.
    const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    const releasePlay = await holdBack(page, /assets-[12]x-play\.data/);
    const releaseRest = await holdBack(page, /assets-[12]x-rest\.data/);
    await page.addInitScript(() => {
      localStorage.setItem("burger-counter:UNLOCK_LEVEL_2_KEY", "1");
    });
    await openGame(page, live.site.origin);
    await run(page, "wait 2.6");  // the play button has slid in
    const loading = await state(page);
    assert.equal(loading.scene, "HelloWorld");
    assert.match(loading.Loading ?? "", /^LOADING \d+%$/, JSON.stringify(loading));
    await keepScreenshot(page, "title-loading.png");

    const play = await designToWorld(page, {x: 820, y: 180});
    await run(page, `tap ${play.x} ${play.y}`);
    await run(page, "wait 1");
    assert.equal((await state(page)).scene, "HelloWorld", "PLAY answered before the assets");

    releasePlay();
    await page.waitForFunction(() => window.burgerPage.playReadyMs !== null, null, {timeout: 30000});
    const ready = await waitForState(page, s => s.Loading === undefined, "the button ready");
    assert.equal(ready.scene, "HelloWorld");
    await keepScreenshot(page, "title-ready.png");
    // The music's package follows the play package; the music starts once it is in.
    await page.waitForFunction(() => window.burgerPage.musicReadyMs !== null, null, {timeout: 30000});
    assert.equal(await page.evaluate(() => window.burgerPage.restReadyMs), null);

    await run(page, `tap ${play.x} ${play.y}`);
    await waitForState(page, s => s.scene === "Level_Screen", "the map");
    await run(page, "wait 1");
    const two = await levelButton(page, 2);
    await run(page, `tap ${two.x} ${two.y}`);
    await run(page, "wait 1");
    const waiting = await state(page);
    assert.equal(waiting.scene, "Level_Screen");
    assert.equal(waiting.Waiting_Level, 2, JSON.stringify(waiting));
    await keepScreenshot(page, "map-waiting.png");

    releaseRest();
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    await waitForState(page, s => s.scene === "Play_Screen_1", "level 2");
    await context.close();
  });
});
