// New builds reach a returning player: a second build deployed under the same address shows on
// the next load however soon it follows (tried with reloads 1 s and 6 s apart), a running game
// is told on the title and the map but not during a level, the new build then plays offline, and
// a first visit downloads each file once.
import assert from "node:assert/strict";
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";

import {serve} from "../../web/serve.mjs";
import {TOUCH_DEVICE, launchBrowser, run, siteDir, startLevelOne, waitForState} from "./support.mjs";

// A build as the host holds it: the site with its own build version (what a rebuild changes in
// version.js and sw.js, and so in the worker's cache name).
function makeBuild(root, name) {
  const folder = join(root, name);
  cpSync(siteDir, folder, {recursive: true});
  const version = /burgerBuildVersion = "([^"]+)"/.exec(readFileSync(join(folder, "version.js"), "utf8"))[1];
  for (const file of ["version.js", "sw.js"]) {
    const path = join(folder, file);
    writeFileSync(path, readFileSync(path, "utf8").split(version).join(name));
    rmSync(path + ".br", {force: true});
    rmSync(path + ".gz", {force: true});
  }
  return folder;
}

describe("new builds", () => {
  let root, server, origin, browser;
  const answers = [];
  let builds = 0;
  const deploy = () => {
    const name = `build-${++builds}`;
    server.setFolder(makeBuild(root, name));
    return name;
  };
  before(async () => {
    root = mkdtempSync(join(tmpdir(), "bc-builds-"));
    server = await serve(makeBuild(root, "build-0"), 0, {onAnswer: (url, status) => answers.push({url, status})});
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
    rmSync(root, {recursive: true, force: true});
  });

  const version = page => page.evaluate(() => window.burgerBuildVersion);
  const workerVersion = page => page.evaluate(() => new Promise(resolve => {
    const worker = navigator.serviceWorker.controller;
    if (!worker) return resolve(null);
    const channel = new MessageChannel();
    channel.port1.onmessage = event => resolve(event.data.version);
    worker.postMessage({ask: "version"}, [channel.port2]);
  }));
  // A first visit, played until the worker controls the page and keeps every asset.
  async function firstVisit(context, withHook = true) {
    const page = await context.newPage();
    await page.goto(`${origin}/index.html${withHook ? "?test=1" : ""}`);
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 60000});
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    return page;
  }

  test("a first visit downloads each file once", async () => {
    const context = await browser.newContext(TOUCH_DEVICE);
    answers.length = 0;
    const page = await firstVisit(context, false);  // a player's address, as the worker keeps it
    await page.waitForTimeout(1500);  // the worker's own fetches of the packages
    const full = new Map();
    for (const {url, status} of answers) {
      if (status !== 200) continue;
      const path = new URL(url, origin).pathname;
      full.set(path, (full.get(path) || 0) + 1);
    }
    const twice = [...full].filter(([, count]) => count > 1);
    assert.deepEqual(twice, [], JSON.stringify(answers));
    assert.ok(full.has("/burger-counter.wasm") && full.has("/assets-1x-play.data"), [...full.keys()].join(" "));
    await context.close();
  });

  for (const gapMs of [1000, 6000]) {
    test(`a new build shows by the second load with loads ${gapMs / 1000} s apart`, async () => {
      const context = await browser.newContext(TOUCH_DEVICE);
      const page = await firstVisit(context);
      const seen = [];
      for (let attempt = 0; attempt < 3; ++attempt) {
        const wanted = deploy();
        await page.reload();
        const first = await version(page);
        await page.waitForTimeout(gapMs);
        await page.reload();
        const second = await version(page);
        seen.push({wanted, first, second});
        assert.equal(second, wanted, JSON.stringify(seen));
        await page.waitForTimeout(gapMs);
      }
      await context.close();
    });
  }

  test("a running game is told on the title and the map, not in a level; then it plays offline", async () => {
    const context = await browser.newContext(TOUCH_DEVICE);
    const page = await firstVisit(context);
    await page.reload();  // a returning player, the page under the worker
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 60000});
    const notice = page.locator("#update-notice");
    assert.ok(await notice.isHidden(), "a notice without a new build");
    const wanted = deploy();
    await page.evaluate(() => window.burgerUpdates.check());
    await page.waitForFunction(() => window.burgerUpdates.newerBuild() !== null, null, {timeout: 30000})
        .catch(async error => {
          const seen = await page.evaluate(async () => {
            const r = await navigator.serviceWorker.getRegistration();
            return {own: window.burgerBuildVersion, active: r && r.active && r.active.state,
                    waiting: !!(r && r.waiting), installing: !!(r && r.installing)};
          });
          throw new Error(`${error.message}: ${JSON.stringify(seen)} ${wanted}`);
        });
    await notice.waitFor({state: "visible", timeout: 5000});  // on the title
    assert.equal(await notice.textContent(), "Update ready: reload");

    await page.evaluate(() => {
      window.burgerTest.hold(true);
      window.burgerTest.seed(3);
    });
    await startLevelOne(page);
    await waitForState(page, s => s.scene === "Play_Screen_1", "level 1");
    await notice.waitFor({state: "hidden", timeout: 5000});
    await run(page, "wait 3");
    await page.waitForTimeout(300);
    assert.ok(await notice.isHidden(), "the notice showed during a level");

    await page.evaluate(() => window.burgerTest.hold(false));
    await page.reload();  // what the notice's tap does
    assert.equal(await version(page), wanted);
    await page.waitForFunction(() => window.burgerPage.restReadyMs !== null, null, {timeout: 60000});
    const end = Date.now() + 30000;
    while ((await workerVersion(page)) !== wanted && Date.now() < end) await page.waitForTimeout(200);
    assert.equal(await workerVersion(page), wanted);
    await page.waitForTimeout(1000);  // the worker stores the packages the page names
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.burgerPage.firstFrameMs !== null, null, {timeout: 30000});
    assert.equal(await version(page), wanted);
    await context.close();
  });
});
