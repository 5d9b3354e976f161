// On a slow connection the title plays at once while the other packages arrive one after the
// other: its plain play button carries "LOADING n%" and answers only once the map's and level
// 1's package is in (for a player with more levels open, the rest with their buttons too); the
// music starts when its package lands; a later level tapped before everything has arrived waits
// on the map with a loading sign and opens once it has.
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

  // The game with the packages matching each name held back, and the title's play button.
  async function titleWithHeld(names, levelsOpened) {
    // No service worker: it would fetch the packages itself, past the page's routes.
    const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    const release = {};
    for (const name of names) release[name] = await holdBack(page, new RegExp(`assets-(?:[12]x-)?${name}\\.data`));
    if (levelsOpened) {
      await page.addInitScript(() => localStorage.setItem("burger-counter:UNLOCK_LEVEL_2_KEY", "1"));
    }
    await openGame(page, live.site.origin);
    await run(page, "wait 2.6");  // the play button has slid in
    const play = await designToWorld(page, {x: 820, y: 180});
    return {context, page, release, play};
  }

  async function assertStillLoading(page, play, what) {
    const loading = await state(page);
    assert.equal(loading.scene, "HelloWorld");
    assert.match(loading.Loading ?? "", /^LOADING \d+%$/, JSON.stringify(loading));
    await run(page, `tap ${play.x} ${play.y}`);
    await run(page, "wait 1");
    assert.equal((await state(page)).scene, "HelloWorld", `PLAY answered before ${what}`);
  }

  test("a new player's PLAY waits for the map and level 1 only", async () => {
    const {context, page, release, play} = await titleWithHeld(["play", "rest"], false);
    await assertStillLoading(page, play, "the play package");
    await keepScreenshot(page, "title-loading.png");

    release.play();
    await page.waitForFunction(() => window.burgerPage.playReadyMs !== null, null, {timeout: 30000});
    const ready = await waitForState(page, s => s.Loading === undefined, "the button ready");
    assert.equal(ready.scene, "HelloWorld");
    await keepScreenshot(page, "title-ready.png");
    // The music's package follows the play package; the music starts once it is in.
    await page.waitForFunction(() => window.burgerPage.musicReadyMs !== null, null, {timeout: 30000});
    assert.equal(await page.evaluate(() => window.burgerPage.restReadyMs), null);
    await run(page, `tap ${play.x} ${play.y}`);
    await waitForState(page, s => s.scene === "Level_Screen", "the map");
    release.rest();
    await context.close();
  });

  test("with more levels open PLAY waits for the rest too, a later level for the music",
       async () => {
    const {context, page, release, play} = await titleWithHeld(["play", "rest", "music"], true);
    release.play();
    // The play package is in (its share of the button's count), the rest is not.
    await page.waitForFunction(() => window.Module.stageAssetsLoaded >= 0.5, null, {timeout: 30000});
    await assertStillLoading(page, play, "the rest");
    assert.equal(await page.evaluate(() => window.burgerPage.playReadyMs), null);

    release.rest();
    await page.waitForFunction(() => window.burgerPage.playReadyMs !== null, null, {timeout: 30000});
    await waitForState(page, s => s.Loading === undefined, "the button ready");
    await run(page, `tap ${play.x} ${play.y}`);
    await waitForState(page, s => s.scene === "Level_Screen", "the map");
    await run(page, "wait 1");
    await keepScreenshot(page, "map-levels-opened.png");
    const two = await levelButton(page, 2);
    await run(page, `tap ${two.x} ${two.y}`);
    await run(page, "wait 1");
    const waiting = await state(page);
    assert.equal(waiting.scene, "Level_Screen");
    assert.equal(waiting.Waiting_Level, 2, JSON.stringify(waiting));
    await keepScreenshot(page, "map-waiting.png");

    release.music();
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    await waitForState(page, s => s.scene === "Play_Screen_1", "level 2");
    await context.close();
  });
});

// The packages name each picture's opaque flag and box of visible pixels, worked out at build
// time, so the page need not read the decoded pictures back: here the browser decodes every
// picture of the packages and finds the same.
describe("the packages' picture shapes", () => {
  const live = useSiteAndBrowser();

  test("match what the browser decodes", async () => {
    const page = await live.browser.newPage();
    await page.goto(`${live.site.origin}/version.js`);
    const packages = ["assets-1x-first", "assets-1x-play", "assets-1x-rest", "assets-2x-first"];
    const found = await page.evaluate(async names => {
      const seen = (pixels, width, height) => {
        let opaque = true, left = width, right = -1, top = height, bottom = -1;
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            const alpha = pixels[(y * width + x) * 4 + 3];
            if (alpha !== 255) opaque = false;
            if (alpha === 0) continue;
            left = Math.min(left, x), right = Math.max(right, x);
            top = Math.min(top, y), bottom = Math.max(bottom, y);
          }
        }
        if (right < 0) return {opaque: false, box: [0, 0, 0, 0]};
        return {opaque, box: [Math.max(0, left - 1), Math.max(0, top - 1),
                              Math.min(width, right + 2), Math.min(height, bottom + 2)]};
      };
      const wrong = [];
      let pictures = 0;
      for (const name of names) {
        const loader = await (await fetch(name + ".js")).text();
        const shapes = {};
        const line = loader.split("\n").find(l => l.startsWith("Object.assign(Module"));
        if (line) new Function("Module", line)({stageImageShapes: shapes});
        const files = JSON.parse(/loadPackage\((\{"files".*\})\);/.exec(loader)[1]).files;
        const data = await (await fetch(name + ".data")).arrayBuffer();
        for (const file of files.filter(f => f.filename.endsWith(".webp"))) {
          ++pictures;
          const bitmap = await createImageBitmap(
              new Blob([data.slice(file.start, file.end)], {type: "image/webp"}),
              {premultiplyAlpha: "none", colorSpaceConversion: "none"});
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext("2d", {willReadFrequently: true});
          context.drawImage(bitmap, 0, 0);
          const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
          const decoded = JSON.stringify(seen(pixels, bitmap.width, bitmap.height));
          const shipped = JSON.stringify(shapes[file.filename]);
          if (decoded !== shipped) wrong.push(`${file.filename}: shipped ${shipped}, decoded ${decoded}`);
        }
      }
      return {pictures, wrong};
    }, packages);
    assert.ok(found.pictures > 100, `only ${found.pictures} pictures in ${packages}`);
    assert.deepEqual(found.wrong, []);
    await page.close();
  });
});
