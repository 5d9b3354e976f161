// The page as audits see it: no accessibility rule of axe-core broken on the loading screen, the
// title or the turn hint; a viewport that allows zoom, a description, a named progress bar and a
// main landmark; and no long-press menu or drag anywhere on the page.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {createRequire} from "node:module";
import {describe, test} from "node:test";

import {TOUCH_DEVICE, useSiteAndBrowser} from "./support.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

async function axeViolations(page) {
  await page.addScriptTag({content: axeSource});
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]},
    });
    return result.violations.map(v => ({id: v.id, nodes: v.nodes.map(n => n.target.join(" "))}));
  });
}

describe("the page's audits", () => {
  const live = useSiteAndBrowser();

  test("no accessibility rule is broken while loading, on the title and upright", async () => {
    const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
    const page = await context.newPage();
    // Loading: the package is held back so that the loading screen stays.
    let release;
    const released = new Promise(resolve => { release = resolve; });
    await page.route(/assets-[12]x-first\.data/, async route => {
      await released;
      await route.continue();
    });
    await page.goto(`${live.site.origin}/index.html`);
    assert.deepEqual(await axeViolations(page), [], "loading");
    release();
    await page.waitForFunction(() => window.burgerPage.firstFrameMs !== null, null, {timeout: 30000});
    await page.waitForTimeout(500);
    assert.deepEqual(await axeViolations(page), [], "title");
    await page.setViewportSize({width: 390, height: 844});
    assert.deepEqual(await axeViolations(page), [], "upright");
    await context.close();
  });

  test("the head allows zoom and describes the page; the loading bar has a name", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const page = await context.newPage();
    await page.goto(`${live.site.origin}/index.html`);
    const head = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name="viewport"]').content,
      description: document.querySelector('meta[name="description"]')?.content ?? "",
      bar: document.querySelector('[role="progressbar"]')?.getAttribute("aria-label") ?? "",
      main: document.querySelectorAll("main").length,
      lang: document.documentElement.lang,
    }));
    assert.doesNotMatch(head.viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.ok(head.description.length >= 50, head.description);
    assert.ok(head.bar.length > 0);
    assert.equal(head.main, 1);
    assert.equal(head.lang, "en");
    await context.close();
  });

  test("a long press opens no menu and nothing can be dragged, anywhere on the page", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const page = await context.newPage();
    await page.goto(`${live.site.origin}/index.html`);
    const cancelled = await page.evaluate(() => {
      const places = ["#canvas", "#loading img", "#loading h1", "#loading-text", "#rotate p",
                      "#rotate .phone", "#failure", "#update-notice", "#rest-fill", "body"];
      return places.map(selector => {
        const element = document.querySelector(selector);
        const fire = kind => {
          const event = new MouseEvent(kind, {bubbles: true, cancelable: true});
          element.dispatchEvent(event);
          return event.defaultPrevented;
        };
        return {selector, menu: fire("contextmenu"),
                drag: element.dispatchEvent(new DragEvent("dragstart", {bubbles: true, cancelable: true})) === false};
      });
    });
    for (const place of cancelled) {
      assert.ok(place.menu && place.drag, JSON.stringify(place));
    }
    assert.equal(await page.locator("#loading img").getAttribute("draggable"), "false");
    await context.close();
  });
});
