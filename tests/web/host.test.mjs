// The page's host bridge: in a web view that offers `window.stageHost` (the Android app), the
// game's host calls reach it with the same class, method and signature as a JNI look-up; in a
// plain browser the look-up fails quietly and the game goes on the same way.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  TOUCH_DEVICE, designToWorld, openGame, run, state, useSiteAndBrowser,
} from "./support.mjs";

const HOST_CLASS = "com/burgercounter/game/HostActivity";

// Stands in for the app's bridge object: it has showInterstitial ()V only and records calls.
function installHost(hostClass) {
  window.hostCalls = [];
  window.stageHost = {
    has(cls, method, signature) {
      window.hostCalls.push(["has", cls, method, signature]);
      return cls === hostClass && method === "showInterstitial" && signature === "()V";
    },
    call(cls, method, signature, argument) {
      window.hostCalls.push(["call", cls, method, signature, argument]);
      return false;
    },
  };
}

// From the title into level 1, its pause menu and the menu's home button, which asks the host
// for an advertisement before it leaves. Returns every trace record on the way.
async function leaveLevelOne(page) {
  await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 30000});
  const records = [];
  const step = async line => records.push(...(await run(page, line)));
  const play = await designToWorld(page, {x: 820, y: 180});
  const start = await designToWorld(page, {x: 512, y: 200});
  // A popup keeps its proportions about its centre: design offsets take the height's scale.
  const centre = await designToWorld(page, {x: 512, y: 384});
  const uniform = centre.y / 384;
  const home = {x: centre.x + (312 - 512) * uniform, y: centre.y + (350 - 384) * uniform};
  await step("wait 2.6");
  await step(`tap ${play.x} ${play.y}`);
  await step("wait 1.1");
  // The map reports where its level buttons are (x, y of level 1 first).
  const [x, y] = (await state(page)).Level_Buttons;
  await step(`tap ${x} ${y}`);
  await step("wait 1.5");
  await step(`tap ${start.x} ${start.y}`);
  await step("wait 3");  // the first customer is at the counter, the desk takes touches
  // The pause button stands at the top bar's left edge, where the state record says.
  const pause = (await state(page)).touch_areas.find(area => area.name === "pause").box;
  await step(`tap ${pause[0] + pause[2] / 2} ${pause[1] + pause[3] / 2}`);
  await step("wait 1");
  await step("state");
  await step(`tap ${home.x} ${home.y}`);
  await step("wait 1");
  return records;
}

describe("the game's host calls in the page", () => {
  const live = useSiteAndBrowser();

  test("with a host object, the home button's advertisement call reaches it", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    await context.addInitScript(installHost, HOST_CLASS);
    const page = await context.newPage();
    await openGame(page, live.site.origin);
    const records = await leaveLevelOne(page);
    assert.equal(records.find(r => r.event === "state").popup, "pause");
    assert.equal(records.filter(r => r.event === "scene").at(-1).name, "HelloWorld");
    assert.deepEqual(await page.evaluate(() => window.hostCalls), [
      ["has", HOST_CLASS, "showInterstitial", "()V"],
      ["call", HOST_CLASS, "showInterstitial", "()V", false],
    ]);
    await context.close();
  });

  test("without one, the look-up fails quietly and the game goes home all the same", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const page = await context.newPage();
    await openGame(page, live.site.origin);
    const records = await leaveLevelOne(page);
    assert.equal(records.find(r => r.event === "state").popup, "pause");
    assert.equal(records.filter(r => r.event === "scene").at(-1).name, "HelloWorld");
    await context.close();
  });
});
