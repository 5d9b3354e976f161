// The whole game in the browser as a phone player meets it: loading, title, map, a level, its
// results, and the progress kept across a reload, on Debian's Chromium as a touch device.
import assert from "node:assert/strict";
import {before, describe, test} from "node:test";

import {
  TOUCH_DEVICE, designToWorld, keepScreenshot, levelButton, openGame, run, state,
  stats, touchDrag, touchTap, waitForState, watchConsole, useSiteAndBrowser,
} from "./support.mjs";

// A screenshot counts as drawn when most of it is lit and it has some variety of colour; a
// black canvas, a flat fill or the bare loading screen's few colours all fail.
function assertDrawn(look, what) {
  assert.ok(look.litShare > 0.5, `${what}: only ${(look.litShare * 100).toFixed(0)}% lit`);
  assert.ok(look.colours > 40, `${what}: only ${look.colours} colours`);
}

// Desk slot n (1..18) in design points: 9 columns of two, odd slots on top.
function deskSlot(n) {
  const column = Math.floor((n + 1) / 2);
  return {x: 60 + 100 * (column - 1), y: n % 2 === 1 ? 126 : 43};
}

// Plays the level through the test hook until its results: every order is built from the desk
// as soon as the desk is open, in game time stepped by the script.
async function playToResults(page) {
  const slots = {};
  for (let n = 1; n <= 18; ++n) slots[n] = await designToWorld(page, deskSlot(n));
  for (let guard = 0; guard < 2000; ++guard) {
    const now = await state(page);
    if (now.result) return now;
    const missing = now.order.filter(n => !now.plate.includes(n));
    if (now.popup === "" && now.Touch_Enabled && missing.length > 0) {
      for (const n of missing) {
        await run(page, `tap ${slots[n].x.toFixed(1)} ${slots[n].y.toFixed(1)}`);
      }
      await run(page, "wait 0.9");  // the plate slides away, the next customer comes
    } else {
      await run(page, "wait 0.25");
    }
  }
  throw new Error("the level never ended");
}

describe("the game in a phone's browser", () => {
  const live = useSiteAndBrowser();
  let context, page, consoleSeen;

  before(async () => {
    context = await live.browser.newContext(TOUCH_DEVICE);
    consoleSeen = watchConsole(context);
    page = await context.newPage();
  });

  test("the loading screen shows its bar and gives way to the title screen", async () => {
    await page.goto(`${live.site.origin}/index.html?test=1`);
    assert.ok(await page.locator("#loading .bar").isVisible(), "no loading bar");
    await page.waitForFunction(() => window.burgerPage.firstFrameMs !== null && window.burgerTest,
                               null, {timeout: 30000});
    await page.locator("#loading").waitFor({state: "hidden"});
    assert.equal(await page.locator("#loading-fill").evaluate(e => e.style.width), "100%");
    assert.equal((await state(page)).scene, "HelloWorld");
    // The game's font became a web font before the first label was made.
    assert.ok(await page.evaluate(() => {
      const family = Module.stageFonts.families["/assets/Runners.ttf"];
      return Boolean(family) && document.fonts.check(`20px "${family}"`);
    }), "Runners.ttf is not a web font");
    const view = await stats(page);
    assert.deepEqual([view.pixel_width, view.pixel_height], [1280, 720]);
    assert.equal(view.visible_height, 768);  // the fixed-height fit
    // The play button has slid in 2.5 s after the build.
    await page.waitForTimeout(2600);
    assertDrawn(await keepScreenshot(page, "title.png"), "title screen");
  });

  test("a tap on the play button opens the level map and wakes the audio", async () => {
    // The rest of the assets arrive while the title plays; until then the screen takes no touch.
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    assert.ok(await page.locator("#rest-loading").isHidden());
    const button = await designToWorld(page, {x: 820, y: 180});
    await touchTap(page, button);
    const map = await waitForState(page, s => s.scene === "Level_Screen", "the level map");
    assert.equal(map.Scroll_Offset, 0);
    assert.deepEqual(map.Unlocked_Levels, [1]);
    const audio = await page.evaluate(() => ({
      state: Module.stageAudio.context && Module.stageAudio.context.state,
      decoded: Object.keys(Module.stageAudio.buffers),
    }));
    assert.equal(audio.state, "running", "the first touch did not resume the audio context");
    assert.ok(audio.decoded.some(path => path.endsWith("/Button.mp3")),
              `the button sound was not decoded: ${audio.decoded}`);
    // The music the launch asked for, silent until this first touch, now plays.
    await page.waitForFunction(() => Module.stageAudio.music && Module.stageAudio.music.source &&
                                     Module.stageAudio.music.path.endsWith("/BG.mp3"));
  });

  test("switching the sound off fades the music out instead of cutting it", async () => {
    // The playing source's stop is watched: it must come after a ramp of the music's gain to
    // silence, not at once. (Keys wait for the map's half-second fade-in to end.)
    await page.waitForTimeout(700);
    await page.evaluate(() => {
      const audio = Module.stageAudio;
      const source = audio.music.source;
      const gain = audio.music.gain.gain;
      const seen = window.musicStopSeen = {};
      const stop = source.stop.bind(source);
      source.stop = when => {
        seen.now = audio.context.currentTime;
        seen.when = when;
        stop(when);
      };
      const ramp = gain.linearRampToValueAtTime.bind(gain);
      gain.linearRampToValueAtTime = (value, end) => {
        seen.rampTo = value;
        seen.rampEnd = end;
        return ramp(value, end);
      };
    });
    await page.keyboard.press("m");
    const seen = await page.evaluate(() => window.musicStopSeen);
    assert.equal(seen.rampTo, 0, "the music's gain was not ramped to silence");
    assert.ok(seen.when >= seen.now + 0.05 && seen.when <= seen.now + 0.5,
              `the music stopped ${((seen.when - seen.now) * 1000).toFixed(0)} ms after the switch`);
    assert.ok(Math.abs(seen.rampEnd - seen.when) < 1e-6, "the source stops before its fade ends");
    await page.keyboard.press("m");  // sound on again for the rest of the session
    await page.waitForFunction(() => Module.stageAudio.music && Module.stageAudio.music.source);
  });

  test("a drag scrolls the map and it stops at its left end", async () => {
    await page.waitForTimeout(700);  // the fade from the title is over
    assertDrawn(await keepScreenshot(page, "map.png"), "level map");
    // Rows of locked buttons share one image: runs of one texture share a draw call.
    const frame = await stats(page);
    assert.ok(frame.quads > 15 && frame.draw_calls < frame.quads * 0.6,
              `${frame.draw_calls} draw calls for ${frame.quads} quads`);
    await touchDrag(page, {x: 1100, y: 400}, {x: 300, y: 400});
    const dragged = await waitForState(page, s => s.Scroll_Offset < -500, "the map to scroll");
    assert.ok(dragged.Scroll_Offset >= -4 * (await stats(page)).visible_width - 1);
    await touchDrag(page, {x: 200, y: 400}, {x: 1300, y: 400}, 8);
    await touchDrag(page, {x: 200, y: 400}, {x: 1300, y: 400}, 8);
    await waitForState(page, s => s.Scroll_Offset === 0, "the map back at its left end");
  });

  test("level 1 opens with its start popup and its play button starts the level", async () => {
    const levelOne = await levelButton(page, 1);
    await touchTap(page, levelOne);
    const popup = await waitForState(page, s => s.scene === "Play_Screen_1" && s.popup === "start" &&
                                                s.paused, "the start popup of level 1");
    assert.equal(popup.level, 1);
    assert.equal(popup.target, 50);
    const playButton = await designToWorld(page, {x: 512, y: 200});
    await touchTap(page, playButton);
    const playing = await waitForState(page, s => s.popup === "" && s.Touch_Enabled &&
                                                  s.order.length > 0, "the first order");
    assert.equal(playing.paused, false);
    assert.ok(playing.Seconds_Left > 50, `clock at ${playing.Seconds_Left}`);
    await page.waitForTimeout(500);
    assertDrawn(await keepScreenshot(page, "gameplay.png"), "gameplay");
  });

  test("a completed level unlocks level 2, which a reload still shows", async () => {
    const results = await playToResults(page);
    assert.equal(results.result, "complete", `score ${results.Score} of ${results.target}`);
    assert.ok(results.stars >= 1);
    await page.waitForTimeout(300);
    await keepScreenshot(page, "results.png");
    const stored = await page.evaluate(() => localStorage.getItem("burger-counter:UNLOCK_LEVEL_2_KEY"));
    assert.equal(stored, "1");

    await page.reload();
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null && window.burgerTest,
                               null, {timeout: 30000});
    await run(page, "wait 2.6");  // the play button slides in
    const button = await designToWorld(page, {x: 820, y: 180});
    await run(page, `tap ${button.x} ${button.y}`);
    await run(page, "wait 1.1");
    const map = await state(page);
    assert.equal(map.scene, "Level_Screen");
    assert.deepEqual(map.Unlocked_Levels, [1, 2]);
    assert.equal(map.Marker_Level, 2);
    const levelTwo = await levelButton(page, 2);
    await run(page, `tap ${levelTwo.x} ${levelTwo.y}`);
    await run(page, "wait 1.5");
    const level = await state(page);
    assert.equal(level.scene, "Play_Screen_1");
    assert.equal(level.level, 2);
  });

  test("the console shows no errors", t => {
    const errors = consoleSeen.filter(m => m.type === "error" || m.type === "pageerror");
    assert.deepEqual(errors, []);
    // Warnings are listed for the reader (headless Chromium's software WebGL warns of stalls).
    for (const m of consoleSeen.filter(m => m.type === "warning")) t.diagnostic(m.text.slice(0, 160));
  });
});
