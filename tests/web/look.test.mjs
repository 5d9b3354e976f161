// The browser draws what the desktop draws: the same script, run on the page with its frame loop
// held and by the desktop's headless runner, ends on frames that match pixel for pixel but for
// the edges that two rasterisers smooth differently (and text, which two font engines draw).
// Needs the desktop binary: BC_DESKTOP_BINARY, else the one of the dev, release or asan preset;
// without one the suite is skipped.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {describe, test} from "node:test";

import {
  TOUCH_DEVICE, artifactDir, desktopBinary as desktop, frameDifference, openHeldGame, run,
  saveArtifact, siteAssetDir as assetDir, useSiteAndBrowser,
} from "./support.mjs";

const SEED = 7;

// World points at 1280 × 720: the visible area is 1365.33 × 768. The map keeps its proportions,
// so level 1's button is at its design point (455, 525).
const SCRIPTS = {
  // The title built anew (home from the map), three seconds on: logo dropped in and wobbling,
  // mascot bobbing, play button pulsing.
  "title": ["wait 2.6", "tap 1093.3 180", "wait 1.2", "tap 70 70", "wait 3"],
  // Level 1's start popup over the counter: the dimmed backdrop, the panel, the labels.
  "start-popup": ["wait 2.6", "tap 1093.3 180", "wait 1.2", "tap 455 525", "wait 2.5"],
};

function desktopFrame(lines) {
  const work = mkdtempSync(join(tmpdir(), "bc-look-"));
  try {
    const png = join(work, "frame.png");
    try {
      execFileSync(desktop, ["--headless", "--script", "-", "--size", "1280x720", "--seed",
                             String(SEED), "--data-dir", work, "--assets", assetDir, "--trace",
                             join(work, "trace")],
                   {input: [...lines, `screenshot ${png}`, "quit", ""].join("\n"), timeout: 120000});
    } catch (error) {
      // A sanitizer build may complain at exit; the frame it wrote still counts.
      if (!existsSync(png)) throw error;
    }
    return readFileSync(png);
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

describe("the same look as the desktop", {skip: desktop ? false : "no desktop binary built"}, () => {
  const live = useSiteAndBrowser();

  for (const [name, lines] of Object.entries(SCRIPTS)) {
    test(name, async t => {
      const context = await live.browser.newContext({...TOUCH_DEVICE, serviceWorkers: "block"});
      const page = await context.newPage();
      await openHeldGame(page, live.site.origin, SEED);
      for (const line of lines) await run(page, line);
      await page.waitForTimeout(100);  // the held frame reaches the screen
      const web = await page.screenshot();
      const native = desktopFrame(lines);
      saveArtifact(`look-${name}-web.png`, web);
      saveArtifact(`look-${name}-desktop.png`, native);
      const difference = await frameDifference(page, web, native);
      await context.close();
      t.diagnostic(`mean difference ${difference.mean?.toFixed(2)}, ` +
                   `${(100 * difference.farShare).toFixed(2)}% of pixels far apart`);
      assert.equal(difference.size, undefined, `sizes differ: ${difference.size}`);
      // A shifted, flipped, mis-rotated, mis-scaled or untinted layer moves these by far more.
      // (Measured: about 2-3 and 1.5%; the whole frame 2 pixels off gives 8.7 and 6.5%.)
      assert.ok(difference.mean < 4.5, `mean difference ${difference.mean.toFixed(2)} (see ${artifactDir})`);
      assert.ok(difference.farShare < 0.03, `${(difference.farShare * 100).toFixed(1)}% of pixels differ`);
    });
  }
});
