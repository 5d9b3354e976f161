// Images whose header declares more pixels on a side than the renderer takes (8192, or the GPU's
// limit where smaller) are refused by name before they are decoded; the rest go through.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {TOUCH_DEVICE, openGame, useSiteAndBrowser, watchConsole} from "./support.mjs";

describe("image size limits in the browser", () => {
  const live = useSiteAndBrowser();

  test("a header beyond the limit is refused by name, others are decoded", async () => {
    const context = await live.browser.newContext(TOUCH_DEVICE);
    const seen = watchConsole(context);
    const page = await context.newPage();
    await openGame(page, live.site.origin);
    const answers = await page.evaluate(() => {
      const be32 = n => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
      const png = (w, h) => new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,
                                            0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52,
                                            ...be32(w), ...be32(h), 8, 6, 0, 0, 0]);
      // SOI, an APP0 segment of 16 bytes, then a baseline frame header: height, then width.
      const jpeg = (w, h) => new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 16, ...new Array(14).fill(0),
                                             0xff, 0xc0, 0, 17, 8, h >> 8, h & 255, w >> 8, w & 255,
                                             3, 0, 0, 0]);
      // WebP: RIFF, size, WEBP, then a lossy, lossless or extended first chunk.
      const le = (n, bytes) => Array.from({length: bytes}, (_, i) => (n >>> (8 * i)) & 255);
      const riff = (chunk, body) => new Uint8Array([..."RIFF"].map(c => c.charCodeAt(0))
          .concat(le(100, 4), [..."WEBP"].map(c => c.charCodeAt(0)), [...chunk].map(c => c.charCodeAt(0)),
                  le(body.length, 4), body, new Array(8).fill(0)));
      const lossy = (w, h) => riff("VP8 ", [0, 0, 0, 0x9d, 0x01, 0x2a, ...le(w, 2), ...le(h, 2)]);
      const lossless = (w, h) => riff("VP8L", [0x2f, ...le((w - 1) | ((h - 1) << 14), 4)]);
      const extended = (w, h) => riff("VP8X", [0, 0, 0, 0, ...le(w - 1, 3), ...le(h - 1, 3)]);
      const gl = document.createElement("canvas").getContext("webgl");
      const side = Math.min(8192, gl.getParameter(gl.MAX_TEXTURE_SIZE));
      const tooLarge = (bytes, name) => window.Module.stageImageTooLarge(bytes, name);
      return {
        side,
        huge: tooLarge(png(30000, 30000), "huge.png"),
        wide: tooLarge(png(side + 1, 16), "wide.png"),
        tall: tooLarge(jpeg(16, side + 1), "tall.jpg"),
        atLimit: tooLarge(png(side, side), "limit.png"),
        small: tooLarge(jpeg(640, 480), "small.jpg"),
        noHeader: tooLarge(new Uint8Array([1, 2, 3]), "odd.png"),
        webp: [tooLarge(lossy(16, side + 1), "a.webp"), tooLarge(lossless(side + 1, 8), "b.webp"),
               tooLarge(extended(side + 1, side + 1), "c.webp"), tooLarge(lossy(1024, 768), "d.webp"),
               tooLarge(lossless(side, side), "e.webp"), tooLarge(extended(300, 200), "f.webp")],
      };
    });
    assert.ok(answers.side >= 1024, `GPU side ${answers.side}`);
    assert.deepEqual({...answers, side: undefined}, {
      side: undefined, huge: true, wide: true, tall: true, atLimit: false, small: false,
      noHeader: false, webp: [true, true, true, false, false, false],
    });
    const refused = seen.filter(m => m.text.includes("is refused")).map(m => m.text.split(" ")[1]);
    assert.deepEqual(refused, ["huge.png", "wide.png", "tall.jpg", "a.webp", "b.webp", "c.webp"]);
    await context.close();
  });
});
