// Text comes from the glyph atlas: a level's labels are glyph quads, and the clock counting
// down, the score and the coins changing draw no glyph and measure no pair anew, nor fall back
// to drawing a whole line with the canvas.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {TOUCH_DEVICE, openHeldGame, run, startLevelOne, state, stats, useSiteAndBrowser} from "./support.mjs";

describe("text from the glyph atlas", () => {
  const live = useSiteAndBrowser();

  test("a counting clock draws and measures nothing anew", async t => {
    const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, 7);
    await startLevelOne(page);
    await run(page, "wait 3");
    const before = {view: await stats(page), game: await state(page)};
    for (let second = 0; second < 6; ++second) await run(page, "wait 1");
    const after = {view: await stats(page), game: await state(page)};
    await context.close();
    const counts = ({view}) => [view.glyphs_drawn, view.pairs_measured, view.whole_lines];
    t.diagnostic(`clock ${before.game.Seconds_Left} -> ${after.game.Seconds_Left} s; glyphs, ` +
                 `pairs, whole lines: ${counts(before)} -> ${counts(after)}`);
    assert.equal(before.game.scene, "Play_Screen_1");
    assert.ok(after.game.Seconds_Left <= before.game.Seconds_Left - 5,
              `the clock went from ${before.game.Seconds_Left} to ${after.game.Seconds_Left}`);
    assert.ok(before.view.glyphs_drawn > 0, "no glyph in the atlas");
    assert.deepEqual(counts(after), counts(before));
  });
});
