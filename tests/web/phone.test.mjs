// The reference phones in the browser, played by touch. Each opens with its device pixel ratio
// and a safe area (Chromium's emulation of the env(safe-area-inset-*) insets, which the page
// reads as on a phone with a notch), goes title → map → level → serve → pause → results by
// touches at the centres of the touch areas its state record reports, and at every step says
// what the desktop's headless runner says at the same pixel size, ratio and safe area. Two
// fingers on the desk count as two taps.
//
// The frame loop is held: time passes only by script lines, so the desktop's script (the same
// waits, a finger down and up where each touch went) reaches the same moments.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  desktopBinary, desktopTrace, openHeldGame, run, state, stats, toPage, touchTap,
  useSiteAndBrowser, watchConsole,
} from "./support.mjs";

const SEED = 5;
// A notch and rounded corners at both sides, a home bar at the bottom (CSS px).
const NOTCHED = {left: 47, top: 0, right: 47, bottom: 21};
const PHONES = [
  {name: "844×390 at 3", viewport: {width: 844, height: 390}, ratio: 3, insets: NOTCHED},
  {name: "915×412 at 2.625", viewport: {width: 915, height: 412}, ratio: 2.625, insets: NOTCHED},
  {name: "780×360 at 3", viewport: {width: 780, height: 360}, ratio: 3, insets: NOTCHED},
  {name: "a tablet, 1024×768 at 2", viewport: {width: 1024, height: 768}, ratio: 2, insets: null},
];
const NO_INSETS = {left: 0, top: 0, right: 0, bottom: 0};
// What of a state record is laid out, and compared with the desktop's.
const LAID_OUT = ["touch_areas", "texts", "top_bar", "plate_boxes", "desk_boxes"];
// Boxes agree within this many world points (the browser's and the desktop's text rasterisers
// measure a label's width alike but for rounding).
const BOX_SLACK = 1.5;

const centre = box => ({x: box[0] + box[2] / 2, y: box[1] + box[3] / 2});

// A phone's page: opened with the phone's ratio, touch and insets, its frame loop held.
async function openPhone(browser, origin, phone) {
  const context = await browser.newContext({
    viewport: phone.viewport, deviceScaleFactor: phone.ratio, hasTouch: true, isMobile: true,
    serviceWorkers: "block",
  });
  const seen = watchConsole(context);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (phone.insets) await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: phone.insets});
  await openHeldGame(page, origin, SEED);
  return {context, page, cdp, seen};
}

// Drives a page and writes the same steps as a desktop script: the waits, and a finger down
// and up at the world point of each touch. `look` keeps the state record for the comparison.
function flow(page) {
  const lines = [], looks = [];
  return {
    lines, looks,
    async wait(seconds) {
      await run(page, `wait ${seconds}`);
      lines.push(`wait ${seconds}`);
    },
    async look(what) {
      const s = await state(page);
      looks.push({what, state: s});
      lines.push("state");
      return s;
    },
    // Waits in steps of half a second (at most 10 s) until `test` holds for the state record.
    async waitFor(test, what) {
      for (let waited = 0; waited < 10; waited += 0.5) {
        const s = await this.look(what);
        if (test(s)) return s;
        await this.wait(0.5);
      }
      throw new Error(`${what}: not reached in 10 s of play`);
    },
    // Touches the centre of the touch area `name` of the state record `s`.
    async touch(s, name) {
      const area = s.touch_areas.find(a => a.name === name);
      assert.ok(area, `no touch area ${name} in ${JSON.stringify(s.touch_areas.map(a => a.name))}`);
      const at = centre(area.box);
      await touchTap(page, at);
      // Down and up with no frame between, as a touch on the held page (`tap` steps a frame).
      const where = `${at.x.toFixed(3)} ${at.y.toFixed(3)}`;
      lines.push(`down ${where}`, `up ${where}`);
    },
  };
}

// Every touch area of `s` is clear of the insets the page read: the emulated notch and home bar
// reach the layout. (Sizes and overlaps are the layout tests' to check, screen by screen.)
function checkClearOfInsets(s, pointsPerCss, what) {
  const [left, top, right, bottom] = s.safe_area.map(edge => edge / pointsPerCss);
  const width = s.visible_width, height = s.visible_height;
  for (const {name, box: [x, y, w, h]} of s.touch_areas) {
    assert.ok(x >= left - 0.01 && x + w <= width - right + 0.01 && y >= bottom - 0.01 &&
              y + h <= height - top + 0.01,
              `${what}: ${name} ${JSON.stringify([x, y, w, h])} reaches into the safe area`);
  }
}

// The laid-out parts of two state records agree: the same names, texts and font sizes, and
// every other number (a box's edge) within BOX_SLACK; and the same scene, popup and play.
function assertSameLayout(web, native, what) {
  const near = (p, q, path) => {
    if (typeof p === "number" && typeof q === "number" && !path.endsWith(".size")) {
      assert.ok(Math.abs(p - q) <= BOX_SLACK, `${what}: ${path} is ${p} here, ${q} on the desktop`);
    } else if (typeof p === "object" && p !== null && typeof q === "object" && q !== null) {
      assert.deepEqual(Object.keys(p), Object.keys(q), `${what}: ${path} differ`);
      for (const key of Object.keys(p)) near(p[key], q[key], `${path}.${key}`);
    } else {
      assert.deepEqual(p, q, `${what}: ${path}`);
    }
  };
  for (const field of LAID_OUT) near(web[field], native[field], field);
  for (const field of ["scene", "popup", "Score", "order", "plate", "result", "pixel_ratio",
                       "safe_area"]) {
    assert.deepEqual(web[field], native[field], `${what}: ${field}`);
  }
}

describe("the reference phones, by touch", () => {
  const live = useSiteAndBrowser();

  for (const phone of PHONES) {
    test(`${phone.name}: title → map → level → serve → pause → results`, async t => {
      const {context, page, seen} = await openPhone(live.browser, live.site.origin, phone);
      try {
        const size = await stats(page);
        const steps = flow(page);
        const look = async what => {
          const s = await steps.look(what);
          s.visible_width = size.visible_width;
          s.visible_height = size.visible_height;
          checkClearOfInsets(s, phone.viewport.height / size.visible_height, what);
          return s;
        };

        await steps.wait(2.6);
        const title = await look("the title");
        assert.deepEqual(title.safe_area, Object.values(phone.insets ?? NO_INSETS),
                         "the page's insets are the emulated ones");
        assert.equal(title.pixel_ratio, size.pixel_height / phone.viewport.height);
        await steps.touch(title, "play");
        await steps.wait(1.2);
        const map = await look("the map");
        assert.equal(map.scene, "Level_Screen");

        await steps.touch(map, "level_1");
        await steps.wait(2.5);
        const start = await look("the start popup");
        assert.equal(start.popup, "start");
        await steps.touch(start, "popup_play");
        await steps.wait(2.5);
        let s = await look("a level in play");
        assert.equal(s.popup, "");
        assert.equal(s.Touch_Enabled, true);

        for (const ingredient of s.order) {
          await steps.touch(s, `desk_${ingredient}`);
          await steps.wait(0.1);
        }
        s = await look("a burger served");
        assert.ok(s.Score > 0, `the order ${JSON.stringify(s.order)} was not served`);

        s = await steps.waitFor(s => s.touch_areas.some(a => a.name === "pause"), "the next order");
        await steps.touch(s, "pause");
        await steps.wait(0.5);
        s = await look("the pause popup");
        assert.equal(s.popup, "pause");
        await steps.touch(s, "popup_play");
        await steps.wait(0.5);
        s = await look("play goes on");
        assert.equal(s.popup, "");

        await steps.wait(62);
        s = await look("the results");
        assert.ok(["complete", "over"].includes(s.result), `no result: ${JSON.stringify(s.result)}`);
        await steps.touch(s, "popup_home");
        await steps.wait(3);  // the fade, then the title's buttons come in
        s = await look("home again");
        assert.equal(s.scene, "HelloWorld");

        assert.deepEqual(seen.filter(m => m.type === "error" || m.type === "pageerror"), []);
        if (!desktopBinary) {
          t.diagnostic("no desktop binary built: the desktop's states are not compared");
          return;
        }
        const insets = phone.insets ?? NO_INSETS;
        const native = desktopTrace(
            ["--size", `${size.pixel_width}x${size.pixel_height}`, "--pixel-ratio", String(title.pixel_ratio),
             "--safe-area", [insets.left, insets.top, insets.right, insets.bottom].join(","),
             "--seed", String(SEED)],
            steps.lines).filter(r => r.event === "state");
        assert.equal(native.length, steps.looks.length, "the desktop's script ended early");
        // The first title is left out: it began its entrance on the page before the loop was
        // held, so its buttons are further on there (the title reached from the results is
        // built at the same moment of both scripts and compared).
        steps.looks.forEach(({what, state: web}, i) => {
          if (i > 0) assertSameLayout(web, native[i], what);
        });
      } finally {
        await context.close();
      }
    });
  }

  test("844×390 at 3: a second finger's right ingredient counts while the first is down", async () => {
    const phone = PHONES[0];
    const {context, page, cdp} = await openPhone(live.browser, live.site.origin, phone);
    try {
      const steps = flow(page);
      await steps.wait(2.6);
      await steps.touch(await state(page), "play");
      await steps.wait(1.2);
      await steps.touch(await state(page), "level_1");
      await steps.wait(2.5);
      await steps.touch(await state(page), "popup_play");
      await steps.wait(2.5);
      const s = await state(page);
      assert.ok(s.order.length >= 2, `an order of one: ${s.order}`);
      const at = async n => {
        const box = s.touch_areas.find(a => a.name === `desk_${n}`).box;
        return toPage(page, centre(box));
      };
      const one = {...await at(s.order[0]), id: 1}, two = {...await at(s.order[1]), id: 2};
      await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [one]});
      await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [one, two]});
      const both = await state(page);
      await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: [one]});
      await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
      assert.deepEqual([...both.plate].sort((a, b) => a - b), s.order.slice(0, 2).sort((a, b) => a - b),
                       "the plate keeps only the first finger's ingredient");
    } finally {
      await context.close();
    }
  });
});
