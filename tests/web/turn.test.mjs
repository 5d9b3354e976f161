// Turning the page: the viewport changes size on every scene, popups open included. After the
// turn the frame matches that of a page opened at the new size and driven to the same place,
// taps land where things are now drawn, and a level in play goes on where it was. Held upright,
// the page covers the game with its turn hint and the game stops behind it: no time passes,
// nothing is drawn, the sound pauses; turned back, a level in play waits under the pause popup.
//
// Each turn runs two pages with their frame loops held, so time passes only by script lines:
// one opened at the first size and turned before each comparison (and turned back before the
// next scene is reached), one opened at the second size and driven through the same steps.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  TOUCH_DEVICE, artifactDir, designToWorld, frameDifference, openHeldGame, run,
  saveArtifact, state, stats, touchTap, useSiteAndBrowser, waitForState, watchConsole,
} from "./support.mjs";

const SEED = 11;
// Where the map is scrolled to before the turn: away from either end on every size below.
const MAP_OFFSET = -500;
// Ten open levels, so that a level button is on screen wherever the map is scrolled to.
const OPEN_LEVELS = 10;

const SIDEWAYS = {width: 844, height: 390};
const UPRIGHT = {width: 390, height: 844};

const TURNS = [
  {name: "the browser's bars slide away", from: {width: 844, height: 340},
   to: {width: 844, height: 390}},
  {name: "a window resized from 16:9 to 4:3", from: {width: 1280, height: 720},
   to: {width: 1024, height: 768}},
];

describe("turning the page on every scene", () => {
  const live = useSiteAndBrowser();

  // A page at `viewport` with ten open levels, every asset in, its frame loop held.
  async function heldPage(viewport) {
    const context = await live.browser.newContext({...TOUCH_DEVICE, viewport, serviceWorkers: "block"});
    const seen = watchConsole(context);
    await context.addInitScript(open => {
      if (!location.protocol.startsWith("http") || sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.clear();
      localStorage.setItem("burger-counter:ONE_TIME_LOAD_KEY", "1");
      localStorage.setItem("burger-counter:COIN_TEMP_KEY", "0");
      for (let level = 1; level <= open; ++level) {
        localStorage.setItem(`burger-counter:UNLOCK_LEVEL_${level}_KEY`, "1");
      }
    }, OPEN_LEVELS);
    const page = await context.newPage();
    await openHeldGame(page, live.site.origin, SEED);
    return {context, page, seen};
  }

  // Resizes the page and waits until the game has heard of it (the backend looks every frame,
  // held or not), then lets one step run so the new layout is drawn.
  async function resize(page, viewport) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(v => {
      const s = window.burgerTest.stats();
      return s.pixel_width === v.width && s.pixel_height === v.height &&
             Math.abs(s.visible_width - 768 * v.width / v.height) < 0.01;
    }, viewport, {timeout: 10000});
  }

  const tapAt = (page, at) => run(page, `tap ${at.x.toFixed(2)} ${at.y.toFixed(2)}`);
  const tapDesign = async (page, design) => tapAt(page, await designToWorld(page, design));

  // Scrolls the map to `offset` with a slow drag that does not glide on.
  async function scrollMapTo(page, offset) {
    const now = (await state(page)).Scroll_Offset;
    const y = 400, x = 200;
    await run(page, `down ${x} ${y}`);
    await run(page, "wait 0.05");
    await run(page, `move ${x + (offset - now)} ${y}`);
    await run(page, "wait 0.5");
    await run(page, `up ${x + (offset - now)} ${y}`);
    await run(page, "wait 0.1");
  }

  // The first level button drawn well inside the view, and its level.
  async function visibleLevel(page) {
    const s = await state(page);
    const width = (await stats(page)).visible_width;
    for (let level = 1; level <= OPEN_LEVELS; ++level) {
      const x = s.Level_Buttons[2 * (level - 1)], y = s.Level_Buttons[2 * (level - 1) + 1];
      if (x > 60 && x < width - 60) return {level, at: {x, y}};
    }
    throw new Error(`no open level button on screen: ${JSON.stringify(s.Level_Buttons)}`);
  }

  // The places the scenes are driven to, in order, each from where the previous one's tap left
  // the game. `reach` runs at whatever size the page has then; `settle` runs after the turn on
  // the turned page and at the same point on the other; `tap` runs after the comparison on the
  // turned page and on the other alike, and checks that the tap did what its button does.
  const PLACES = [
    {
      name: "the title",
      reach: async page => run(page, "wait 2.6"),
      settle: async page => run(page, "wait 0.5"),
      // Rebuilt by the turn: the logo's wobble, the mascot's bob and the button's pulse start
      // again, so their phases differ from the other page's.
      tolerance: {block: 24, mean: 15, far: 0.12},
      tap: async page => {
        await tapDesign(page, {x: 820, y: 180});  // play
        await run(page, "wait 1.1");
        assert.equal((await state(page)).scene, "Level_Screen");
      },
    },
    {
      name: "the map scrolled away from its start",
      reach: async page => scrollMapTo(page, MAP_OFFSET),
      settle: async page => run(page, "wait 0.5"),
      // The other page scrolls on to where the turned one is, its animations on meanwhile.
      tolerance: {block: 24, mean: 15, far: 0.12},
      // The turn keeps the part of the map in view: the offset scaled by the change of zoom
      // (a phone's map zooms until a level button is a finger wide), seen in how far apart the
      // first and the last level button are. The page opened at the new size is scrolled there.
      align: async (turned, page) => scrollMapTo(page, turned.Scroll_Offset),
      check: (before, turned, reference) => {
        assert.equal(before.Scroll_Offset, MAP_OFFSET);
        const span = s => s.Level_Buttons[s.Level_Buttons.length - 2] - s.Level_Buttons[0];
        const kept = MAP_OFFSET * span(turned) / span(before);
        assert.ok(Math.abs(turned.Scroll_Offset - kept) < 1,
                  `the turn lost the map's scroll position: ${turned.Scroll_Offset}, not ${kept}`);
        turned.Level_Buttons.forEach((at, i) => assert.ok(
            Math.abs(at - reference.Level_Buttons[i]) < 1,
            `level buttons: ${turned.Level_Buttons} against ${reference.Level_Buttons}`));
      },
      tap: async page => {
        const {level, at} = await visibleLevel(page);
        await tapAt(page, at);
        await run(page, "wait 1.5");
        const s = await state(page);
        assert.equal(s.popup, "start", `level ${level}'s button at ${JSON.stringify(at)}`);
        return level;
      },
    },
    {
      name: "the start popup",
      reach: async page => run(page, "wait 0.1"),
      settle: async page => run(page, "wait 0.5"),
      tolerance: {mean: 4.5, far: 0.03},
      tap: async page => {
        await page.evaluate(seed => window.burgerTest.seed(seed), SEED);
        // Its play button, where the state record says (a popup grows on a phone).
        const play = (await state(page)).touch_areas.find(area => area.name === "popup_play").box;
        await tapAt(page, {x: play[0] + play[2] / 2, y: play[1] + play[3] / 2});
        await run(page, "wait 2.5");
        const s = await state(page);
        assert.equal(s.popup, "");
        assert.equal(s.Touch_Enabled, true);
      },
    },
    {
      name: "a level in play",
      reach: async page => run(page, "wait 1"),
      settle: async page => run(page, "wait 0.5"),
      tolerance: {mean: 4.5, far: 0.03},
      check: (before, turned, reference) => {
        assert.equal(turned.scene, "Play_Screen_1");
        // The level goes on: nothing of its play state is reset or rebuilt by the turn, and it
        // is where the page opened at the new size is after the same steps.
        for (const field of Object.keys(before)) {
          if (["t", "coin_slots", "desk_slots"].includes(field)) continue;
          assert.deepEqual(turned[field], reference[field], `${field} after the turn`);
        }
        assert.ok(turned.t > before.t);
        assert.deepEqual(turned.desk_slots, reference.desk_slots);
      },
      tap: async page => {
        const open = await state(page);
        const first = open.order[0];
        const at = {x: open.desk_slots[2 * (first - 1)], y: open.desk_slots[2 * (first - 1) + 1]};
        await tapAt(page, at);
        await run(page, "wait 0.1");
        const s = await state(page);
        assert.ok(s.plate.length > open.plate.length || s.Score > open.Score,
                  `ingredient ${first} at ${JSON.stringify(at)} did not reach the plate: ${JSON.stringify(s)}`);
        await run(page, "key escape");
        await run(page, "wait 0.2");
        assert.equal((await state(page)).popup, "pause");
      },
    },
    {
      name: "the pause popup",
      reach: async page => run(page, "wait 0.5"),
      settle: async page => run(page, "wait 0.5"),
      tolerance: {mean: 4.5, far: 0.03},
      tap: async page => {
        const play = (await state(page)).touch_areas.find(area => area.name === "popup_play").box;
        await tapAt(page, {x: play[0] + play[2] / 2, y: play[1] + play[3] / 2});  // play on
        await run(page, "wait 0.1");
        const s = await state(page);
        assert.equal(s.popup, "");
        assert.equal(s.paused, false);
      },
    },
  ];

  // Turns `page` upright and gives it thirty animation frames of its own, its loop released:
  // behind the hint the game neither draws nor lets time pass. Returns the state record and the
  // audio calls made since the last script line, then holds the loop again.
  async function standUpright(page) {
    const {records, found} = await turnAndHear(page, UPRIGHT, true);
    assert.ok(await page.locator("#rotate").isVisible(), "the page shows its turn hint");
    const before = await stats(page);
    await page.evaluate(() => window.burgerTest.hold(false));
    await page.evaluate(() => new Promise(done => {
      let left = 30;
      const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    }));
    const behind = await stats(page);
    await page.evaluate(() => window.burgerTest.hold(true));
    assert.equal(behind.frames, before.frames, "a frame was drawn behind the turn hint");
    assert.equal(behind.time, before.time, "time passed behind the turn hint");
    return {state: found, audio: audioCalls(records)};
  }

  // Resizes `page` to `viewport` and collects the records of script lines until the state says
  // the turn hint is `shown`.
  async function turnAndHear(page, viewport, shown) {
    await page.setViewportSize(viewport);
    const records = [];
    const end = Date.now() + 10000;
    for (;;) {
      records.push(...await run(page, "state"));
      const found = records.findLast(r => r.event === "state");
      if (found.turn_hint === shown) return {records, found};
      if (Date.now() > end) throw new Error(`the turn hint stays ${!shown}: ${JSON.stringify(found)}`);
      await page.waitForTimeout(50);
    }
  }
  const audioCalls = records => records.filter(r => r.event === "audio").map(r => r.op);

  test("held upright, the game stops behind the hint; turned back, a level waits paused", async () => {
    const {context, page, seen} = await heldPage(SIDEWAYS);
    try {
      // On the title: nothing moves behind the hint; turned back, the title goes on.
      await PLACES[0].reach(page);
      const title = (await state(page)).scene;
      await standUpright(page);
      await turnAndHear(page, SIDEWAYS, false);
      assert.ok(await page.locator("#rotate").isHidden());
      const time = (await stats(page)).time;
      await run(page, "wait 0.5");
      assert.ok((await stats(page)).time > time, "the title stays stopped after the turn");
      assert.equal((await state(page)).scene, title);

      // A level in play: the clock, the customer's patience and the sound stop behind the hint.
      await PLACES[0].tap(page);
      await PLACES[1].tap(page);
      await PLACES[2].tap(page);
      await PLACES[3].reach(page);
      const playing = await state(page);
      assert.equal(playing.popup, "");
      const upright = await standUpright(page);
      assert.ok(upright.audio.includes("pause_music"), `the music plays on: ${upright.audio}`);
      assert.ok(upright.audio.includes("pause_all_effects"), `the sounds play on: ${upright.audio}`);
      await run(page, "wait 3");  // script time behind the hint does not pass either
      const behind = await state(page);
      for (const field of ["Seconds_Left", "Time_Bar_Fraction", "Patience_Left", "Customer_Kind",
                           "Score", "order", "plate"]) {
        assert.deepEqual(behind[field], playing[field], `${field} behind the hint`);
      }

      // Turned back, the level waits under the pause popup until the player taps play.
      const back = await turnAndHear(page, SIDEWAYS, false);
      assert.ok(audioCalls(back.records).includes("resume_music"), "the music stays paused");
      assert.equal(back.found.popup, "pause");
      assert.equal(back.found.paused, true);
      await run(page, "wait 2");
      const paused = await state(page);
      assert.equal(paused.Seconds_Left, playing.Seconds_Left, "the clock runs under the popup");
      const play = paused.touch_areas.find(area => area.name === "popup_play").box;
      await touchTap(page, {x: play[0] + play[2] / 2, y: play[1] + play[3] / 2});
      await run(page, "wait 1.5");
      const after = await state(page);
      assert.equal(after.popup, "");
      assert.equal(after.paused, false);
      assert.ok(after.Seconds_Left < playing.Seconds_Left, "the clock stays stopped after play");
      assert.deepEqual(seen.filter(m => m.type === "error" || m.type === "pageerror"), []);
    } finally {
      await context.close();
    }
  });

  test("opened upright, the page loads on behind the hint and the title starts when turned", async () => {
    const context = await live.browser.newContext({...TOUCH_DEVICE, viewport: UPRIGHT,
                                                  serviceWorkers: "block"});
    try {
      const page = await context.newPage();
      // Every asset arrives though no frame is drawn behind the hint.
      await page.goto(`${live.site.origin}/index.html?test=1`);
      await page.waitForFunction(() => window.burgerPage.restReadyMs !== null && window.burgerTest,
                                 null, {timeout: 30000});
      assert.equal((await stats(page)).frames, 0, "a frame was drawn behind the turn hint");
      await page.setViewportSize(SIDEWAYS);
      await page.waitForFunction(() => window.burgerTest.stats().frames > 0, null, {timeout: 10000});
      await waitForState(page, s => s.scene === "HelloWorld" && !s.turn_hint, "the title");
    } finally {
      await context.close();
    }
  });

  for (const turn of TURNS) {
    const label = v => `${v.width}×${v.height}`;
    test(`${turn.name}: ${label(turn.from)} to ${label(turn.to)} and back`, async t => {
      // The turned page goes from one size to the other before each place is compared, the
      // other way round each time, so every scene is turned from the size it was built for.
      // The two other pages stay at their sizes and go through the same steps.
      const turned = await heldPage(turn.from);
      const opened = {from: await heldPage(turn.from), to: await heldPage(turn.to)};
      const pages = [turned, opened.from, opened.to];
      try {
        for (const [index, place] of PLACES.entries()) {
          const [was, now] = index % 2 === 0 ? ["from", "to"] : ["to", "from"];
          const reference = opened[now];
          for (const {page} of pages) await place.reach(page);
          const before = await state(turned.page);
          await resize(turned.page, turn[now]);
          for (const {page} of pages) await place.settle(page);
          const turnedState = await state(turned.page);
          await place.align?.(turnedState, reference.page);
          const referenceState = await state(reference.page);
          assert.equal(turnedState.scene, referenceState.scene, place.name);
          assert.equal(turnedState.popup, referenceState.popup, place.name);
          place.check?.(before, turnedState, referenceState);

          await turned.page.waitForTimeout(50);  // the held frame reaches the screen
          await reference.page.waitForTimeout(50);
          const a = await turned.page.screenshot(), b = await reference.page.screenshot();
          const file = `turn-${label(turn[was])}-${label(turn[now])}-${index + 1}`;
          saveArtifact(`${file}-turned.png`, a);
          saveArtifact(`${file}-opened.png`, b);
          const d = await frameDifference(turned.page, a, b, place.tolerance.block);
          t.diagnostic(`${place.name}, ${label(turn[was])} to ${label(turn[now])}: mean difference ` +
                       `${d.mean?.toFixed(2)}, ${(100 * d.farShare).toFixed(2)}% far apart`);
          assert.equal(d.size, undefined, `sizes differ: ${d.size}`);
          // A scene left laid out for the old size leaves a band of black or cuts pictures off,
          // moving these by far more (measured: a mean of 55 to 112, 40 to 70% far apart).
          assert.ok(d.mean < place.tolerance.mean && d.farShare < place.tolerance.far,
                    `${place.name}: mean ${d.mean.toFixed(2)}, ${(100 * d.farShare).toFixed(1)}% ` +
                    `far apart (see ${artifactDir}/${file}-*.png)`);

          for (const {page} of pages) await place.tap(page);
        }
        for (const {seen} of pages) {
          assert.deepEqual(seen.filter(m => m.type === "error" || m.type === "pageerror"), []);
        }
      } finally {
        for (const {context} of pages) await context.close();
      }
    });
  }
});
