// The keys in the browser, as DOM key events: M switches the sound (kept in localStorage),
// Escape and the host's back function pause and resume a level and lead from the map to the
// title (on the title they are left to the host, so an app would close), Space and Enter press
// the open popup's main button, and F9 saves the session's input as a script.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {before, describe, test} from "node:test";

import {
  TOUCH_DEVICE, designToWorld, openGame, run, siteDir, state,
  watchConsole, useSiteAndBrowser,
} from "./support.mjs";

// The desktop binary replays a saved session (BC_DESKTOP_BINARY, else a preset's build).
const repo = resolve(siteDir, "../../..");
const desktop = [process.env.BC_DESKTOP_BINARY,
                 ...["dev", "release", "asan"].map(preset => join(repo, `build/${preset}/game/desktop/burger-counter`))]
                    .find(path => path && existsSync(path));

// The last `state` record of a headless replay of `script` at the page's size.
function replayedState(script) {
  const work = mkdtempSync(join(tmpdir(), "bc-replay-"));
  try {
    writeFileSync(join(work, "session.txt"), script);
    const trace = join(work, "trace.jsonl");
    try {
      execFileSync(desktop, ["--headless", "--size", "1280x720", "--data-dir", work, "--assets",
                             resolve(siteDir, "../assets"), "--script", join(work, "session.txt"),
                             "--trace", trace], {timeout: 120000});
    } catch (error) {
      if (!existsSync(trace)) throw error;  // a sanitizer build may complain at exit
    }
    const records = readFileSync(trace, "utf8").split("\n").filter(Boolean).map(l => JSON.parse(l));
    return records.filter(r => r.event === "state").pop();
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

describe("keys in the browser", () => {
  const live = useSiteAndBrowser();
  let context, page, consoleSeen;

  before(async () => {
    context = await live.browser.newContext({...TOUCH_DEVICE, acceptDownloads: true});
    consoleSeen = watchConsole(context);
    page = await context.newPage();
    await openGame(page, live.site.origin);
    // Time passes only by script lines, so every step below is where the test puts it.
    await page.evaluate(() => window.burgerTest.hold(true));
  });

  const soundOff = () => page.evaluate(() => localStorage.getItem("burger-counter:SOUND_OFF_KEY"));
  const back = () => page.evaluate(() => window.burgerCounterBack());
  const tapDesign = async (x, y) => {
    const at = await designToWorld(page, {x, y});
    await run(page, `tap ${at.x.toFixed(1)} ${at.y.toFixed(1)}`);
  };

  test("on the title M switches the sound and Escape is left to the host", async () => {
    // The play button answers once every asset is in.
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
    await run(page, "wait 2.6");
    await page.keyboard.press("m");
    assert.equal(await soundOff(), "1");
    await page.keyboard.press("M");
    assert.equal(await soundOff(), "0");
    await page.keyboard.press("Escape");
    assert.equal(await back(), false);
    await run(page, "wait 1");
    assert.equal((await state(page)).scene, "HelloWorld");
  });

  test("on the map Escape and the back function lead to the title", async () => {
    for (const press of [() => page.keyboard.press("Escape"), back]) {
      await tapDesign(820, 180);
      await run(page, "wait 1");
      assert.equal((await state(page)).scene, "Level_Screen");
      await press();
      await run(page, "wait 1");
      assert.equal((await state(page)).scene, "HelloWorld");
      await run(page, "wait 2.6");  // the new title's play button slides in
    }
  });

  test("in a level Space starts it, Escape and back pause and resume, Enter plays on", async () => {
    await tapDesign(820, 180);
    await run(page, "wait 1");
    const map = await state(page);
    assert.equal(map.scene, "Level_Screen");
    // Level 1's button, where the map draws it.
    await run(page, `tap ${map.Level_Buttons[0]} ${map.Level_Buttons[1]}`);
    await run(page, "wait 1.5");
    assert.equal((await state(page)).popup, "start");
    await page.keyboard.press(" ");
    await run(page, "wait 2.1");
    const playing = await state(page);
    assert.equal(playing.popup, "");
    assert.equal(playing.Touch_Enabled, true);

    await page.keyboard.press("Escape");
    await run(page, "wait 0.2");
    assert.equal((await state(page)).popup, "pause");
    await page.keyboard.press("Enter");
    let now = await state(page);
    assert.equal(now.popup, "");
    assert.equal(now.paused, false);

    assert.equal(await back(), true);
    await run(page, "wait 0.2");
    assert.equal((await state(page)).popup, "pause");
    assert.equal(await back(), true);
    now = await state(page);
    assert.equal(now.popup, "");
    assert.equal(now.paused, false);
  });

  test("F9 saves the session's input as a headless script", async () => {
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.keyboard.press("F9")]);
    const script = readFileSync(await download.path(), "utf8");
    assert.equal(script, await page.evaluate(() => window.burgerTest.sessionScript()));
    const lines = script.split("\n");
    assert.ok(lines[0].startsWith("# A burger-counter session in the browser"), lines[0]);
    for (const expected of ["key m", "key escape", "key space", "key enter", "key f9", "state"]) {
      assert.ok(lines.includes(expected), `${expected} in\n${script}`);
    }
    assert.ok(lines.some(line => line.startsWith("down ")), script);
    assert.ok(lines.some(line => line.startsWith("wait ")), script);
  });

  test("the saved session plays again headless on the desktop to the same state",
       {skip: desktop ? false : "no desktop binary built"}, async () => {
    const script = await page.evaluate(() => window.burgerTest.sessionScript());
    // A text's box is measured from its rendered glyphs, which differ by a pixel between the
    // browser's and the desktop's text rasterisers; its words and size must agree.
    const words = record => ({
      ...record, texts: (record.texts ?? []).map(({text, size}) => ({text, size})),
    });
    assert.deepEqual(words(replayedState(script)), words(await state(page)));
  });

  test("the console shows no errors", () => {
    const errors = consoleSeen.filter(m => m.type === "error" || m.type === "pageerror");
    assert.deepEqual(errors, []);
  });
});
