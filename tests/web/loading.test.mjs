// On a slow connection the title plays at once while the rest of the assets arrive: its play
// button says that the game is still loading, and how far, and answers only once all is in.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  TOUCH_DEVICE, designToWorld, keepScreenshot, openGame, run, state,
  waitForState, useSiteAndBrowser,
} from "./support.mjs";

describe("the title while the assets arrive", () => {
  const live = useSiteAndBrowser();

  test("the play button shows the loading and waits for the last asset", async () => {
    // No service worker: it would fetch the package itself, past the page's routes.
    const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    // Hold back the second asset package until the test lets it through.
    let release;
    const released = new Promise(resolve => { release = resolve; });
    await page.route(/assets-[12]x-rest\.data/, async route => {
      await released;
      await route.continue();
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

    release();
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    const ready = await waitForState(page, s => s.Loading === undefined, "the button ready");
    assert.equal(ready.scene, "HelloWorld");
    await run(page, `tap ${play.x} ${play.y}`);
    await waitForState(page, s => s.scene === "Level_Screen", "the map");
    await context.close();
  });
});
