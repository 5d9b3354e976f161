// Small images drawn from shared pages look exactly as drawn from textures of their own: the
// same held, seeded script on a page with shared pages and on one without (?pages=0) ends on
// the same frame, at the 1x and the 2x image set, while the shared pages cut the draw calls.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  frameDifference, openHeldGame, run, saveArtifact, startLevelOne, stats, useSiteAndBrowser,
} from "./support.mjs";

// Level 1 a few seconds in: the counter, the first customer, the slots, the top bar.
async function intoLevelOne(page) {
  await startLevelOne(page);
  await run(page, "wait 3");
}

describe("shared image pages", () => {
  const live = useSiteAndBrowser();

  for (const [width, height] of [[1280, 720], [2160, 1080]]) {
    test(`the same frame with and without them at ${width}x${height}`, async t => {
      const frames = {};
      for (const [name, extra] of [["shared", ""], ["own", "&pages=0"]]) {
        const context = await live.browser.newContext({
          viewport: {width, height}, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
          serviceWorkers: "block",
        });
        const page = await context.newPage();
        await openHeldGame(page, live.site.origin, 7, extra);
        await intoLevelOne(page);
        await page.waitForTimeout(100);  // the held frame reaches the screen
        frames[name] = {png: await page.screenshot(), view: await stats(page)};
        saveArtifact(`pages-${name}-${width}x${height}.png`, frames[name].png);
        await context.close();
      }
      const {shared, own} = frames;
      const context = await live.browser.newContext();
      const difference = await frameDifference(await context.newPage(), shared.png, own.png);
      await context.close();
      t.diagnostic(`draw calls ${shared.view.draw_calls} shared, ${own.view.draw_calls} own; ` +
                   `mean difference ${difference.mean}, ${difference.farShare} far apart`);
      assert.equal(shared.view.content_scale, width >= 2160 ? 2 : 1);
      assert.ok(shared.view.draw_calls * 2 < own.view.draw_calls,
                `${shared.view.draw_calls} draw calls with shared pages, ${own.view.draw_calls} without`);
      // Only the last bit of filtering may round differently: an image out of place, or edges
      // filtered against another image or the empty page, move these by far more.
      assert.equal(difference.farShare, 0);
      assert.ok(difference.mean < 0.02, `mean difference ${difference.mean}`);
    });
  }
});
