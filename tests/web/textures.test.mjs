// Textures of a screen that has been left are deleted, and come back when it returns: at the 2x
// image set, the title, then the map, then the title again (the map's home key). Back on the
// title the textures held are those of the title alone (the map's pictures are gone; shared
// pages of small images stay), and the frame shows the title as it did at first, its pictures
// decoded again from the packaged files.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  frameDifference, openHeldGame, run, saveArtifact, state, stats, useSiteAndBrowser,
  designToWorld,
} from "./support.mjs";

const MB = 1024 * 1024;

// The title after its opening moves.
async function settledTitle(page) {
  await run(page, "wait 2.6");
  await page.waitForTimeout(100);  // the held frame reaches the screen
  return {png: await page.screenshot(), view: await stats(page), scene: (await state(page)).scene};
}

describe("textures", () => {
  const live = useSiteAndBrowser();

  test("a left screen's textures are deleted and made again on its return", async t => {
    const context = await live.browser.newContext({
      viewport: {width: 1280, height: 800}, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
      serviceWorkers: "block",
    });
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, 7);
    const first = await settledTitle(page);
    const play = await designToWorld(page, {x: 820, y: 180});
    await run(page, `tap ${play.x} ${play.y}`);
    await run(page, "wait 1.5");
    const map = {view: await stats(page), scene: (await state(page)).scene};
    await run(page, "key escape");
    const again = await settledTitle(page);
    saveArtifact("textures-title-first.png", first.png);
    saveArtifact("textures-title-again.png", again.png);
    const difference = await frameDifference(page, first.png, again.png, 16);
    await context.close();

    const mb = view => (view.texture_bytes / MB).toFixed(1);
    t.diagnostic(`textures: title ${mb(first.view)} MB, map ${mb(map.view)} MB, title again ` +
                 `${mb(again.view)} MB; shared pages ${first.view.shared_pages}, ` +
                 `${map.view.shared_pages}, ${again.view.shared_pages}; frames differ by ` +
                 `${difference.mean} (${difference.farShare} far apart)`);
    assert.equal(first.view.content_scale, 2);
    assert.deepEqual([first.scene, map.scene, again.scene], ["HelloWorld", "Level_Screen",
                                                             "HelloWorld"]);
    // The map holds pictures of its own (its landscape near the view).
    assert.ok(map.view.texture_bytes > 8 * MB, `${mb(map.view)} MB on the map`);
    // Back on the title, what the title holds and no more (a picture of an animation frame not
    // drawn yet is not made yet).
    assert.ok(again.view.texture_bytes < first.view.texture_bytes + 1 * MB,
              `${mb(first.view)} MB at first, ${mb(again.view)} MB on return`);
    // Its backdrops and figures are drawn again: a missing picture leaves a black or bare area
    // (the chef alone is a fifth of the frame); the logo's pulse moves a few blocks.
    assert.ok(difference.farShare < 0.1, `${difference.farShare} far apart`);
    assert.ok(difference.mean < 16, `mean difference ${difference.mean}`);
  });
});
