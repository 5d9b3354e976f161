#!/usr/bin/env node
// A small static file server for the built page, on 127.0.0.1 only.
//   node web/serve.mjs FOLDER [PORT]     PORT 0 (the default) picks a free port
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens. Any static server will do
// for playing; this one exists so that the scripts need nothing beyond Node, and it sends the
// types browsers insist on (application/wasm for streaming compilation, the manifest's type).
import {createServer} from "node:http";
import {createReadStream, statSync} from "node:fs";
import {extname, join, normalize, resolve, sep} from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
};

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let stats;
    try {
      stats = statSync(file);
      if (stats.isDirectory()) {
        file = join(file, "index.html");
        stats = statSync(file);
      }
    } catch {
      response.writeHead(404, {"content-type": "text/plain"}).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "content-type": TYPES[extname(file)] || "application/octet-stream",
      "content-length": stats.size,
      // Always revalidated: a rebuilt game is seen on the next reload (the service worker keeps
      // its own copy for offline play).
      "cache-control": "no-cache",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  try {
    statSync(join(folder, "index.html"));
  } catch {
    console.error(`no index.html in ${folder}: build the web preset first`);
    process.exit(1);
  }
  const server = await serve(folder, Number(process.argv[3] || 0));
  console.log(`serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
