// The page's static server: the build's compressed copies by Accept-Encoding, revalidation by
// ETag and Last-Modified, and nothing outside the served folder. Runs on a small folder of its
// own, no browser.
import assert from "node:assert/strict";
import {mkdtempSync, rmSync, utimesSync, writeFileSync} from "node:fs";
import {request} from "node:http";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from "node:zlib";

import {acceptedEncodings, serve} from "../../web/serve.mjs";

const CODE = Buffer.from("console.log('the game');\n".repeat(200));

// Plain http.get, which (unlike fetch) neither asks for nor undoes any coding by itself.
function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    request({host: "127.0.0.1", port, path, headers}, response => {
      const parts = [];
      response.on("data", part => parts.push(part));
      response.on("end", () => done({status: response.statusCode, headers: response.headers,
                                     body: Buffer.concat(parts)}));
    }).on("error", fail).end();
  });
}

describe("the static server", () => {
  let folder, server, port;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "bc-serve-"));
    writeFileSync(join(folder, "index.html"), "<!doctype html><title>t</title>");
    writeFileSync(join(folder, "game.js"), CODE);
    writeFileSync(join(folder, "game.js.br"), brotliCompressSync(CODE));
    writeFileSync(join(folder, "game.js.gz"), gzipSync(CODE));
    writeFileSync(join(folder, "old.js"), CODE);
    writeFileSync(join(folder, "old.js.gz"), gzipSync(Buffer.from("an earlier build")));
    const past = new Date(Date.now() - 3600e3);
    utimesSync(join(folder, "old.js.gz"), past, past);  // older than its file: never sent
    server = await serve(folder, 0);
    port = server.address().port;
  });
  after(() => {
    server.close();
    rmSync(folder, {recursive: true, force: true});
  });

  const codings = [
    {accept: "gzip, deflate, br", coding: "br", unpack: brotliDecompressSync},
    {accept: "gzip;q=1.0, br;q=0", coding: "gzip", unpack: gunzipSync},
    {accept: "identity", coding: undefined, unpack: body => body},
    {accept: undefined, coding: undefined, unpack: body => body},
  ];
  for (const c of codings) {
    test(`Accept-Encoding "${c.accept}" gets ${c.coding ?? "the file itself"}`, async () => {
      const answer = await get(port, "/game.js", c.accept ? {"accept-encoding": c.accept} : {});
      assert.equal(answer.status, 200);
      assert.equal(answer.headers["content-encoding"], c.coding);
      assert.equal(answer.headers["vary"], "Accept-Encoding");
      assert.equal(answer.headers["content-type"], "text/javascript; charset=utf-8");
      assert.equal(Number(answer.headers["content-length"]), answer.body.length);
      assert.deepEqual(c.unpack(answer.body), CODE);
    });
  }

  test("a copy older than its file is not sent", async () => {
    const answer = await get(port, "/old.js", {"accept-encoding": "gzip"});
    assert.equal(answer.headers["content-encoding"], undefined);
    assert.deepEqual(answer.body, CODE);
  });

  test("an unchanged file answers 304 to its ETag or its date, per coding", async () => {
    const first = await get(port, "/game.js", {"accept-encoding": "br"});
    const {etag} = first.headers;
    assert.match(etag, /^".+"$/);
    assert.equal(first.headers["cache-control"], "no-cache");
    const again = await get(port, "/game.js", {"accept-encoding": "br", "if-none-match": etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, etag);
    // The gzip copy is another representation with a tag of its own.
    const other = await get(port, "/game.js", {"accept-encoding": "gzip", "if-none-match": etag});
    assert.equal(other.status, 200);
    assert.notEqual(other.headers.etag, etag);
    const dated = await get(port, "/game.js", {"if-modified-since": first.headers["last-modified"]});
    assert.equal(dated.status, 304);
    const older = await get(port, "/game.js", {"if-modified-since": new Date(0).toUTCString()});
    assert.equal(older.status, 200);
    // A tag that does not match is a full answer, even with a date that would match.
    const changed = await get(port, "/game.js", {"if-none-match": '"other"',
                                                 "if-modified-since": first.headers["last-modified"]});
    assert.equal(changed.status, 200);
  });

  test("paths outside the folder and missing files are refused", async () => {
    assert.equal((await get(port, "/../../etc/passwd")).status, 404);  // normalised into the folder
    assert.equal((await get(port, "/..%2f..%2fetc%2fpasswd")).status, 403);  // decoded after the URL
    assert.equal((await get(port, "/%zz")).status, 400);
    assert.equal((await get(port, "/missing.js")).status, 404);
    assert.equal((await get(port, "/")).status, 200);  // the folder's index.html
  });

  test("Accept-Encoding is read with its weights", () => {
    assert.deepEqual([...acceptedEncodings("br;q=0.5, gzip ;q=0, *")], ["br", "*"]);
    assert.deepEqual([...acceptedEncodings("")], []);
  });
});
