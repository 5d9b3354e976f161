#!/usr/bin/env node
// A small static file server for the built page, on 127.0.0.1 only.
//   node web/serve.mjs FOLDER [PORT]     PORT 0 (the default) picks a free port
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens. Any static server will do
// for playing; this one exists so that the scripts need nothing beyond Node, and it does what a
// real host should: the types browsers insist on (application/wasm for streaming compilation,
// the manifest's type), the build's brotli or gzip copy of a file when the browser takes it
// (with Vary), and ETag / Last-Modified with 304 answers, so a reload or the service worker's
// check of an unchanged file costs one round trip and no body.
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
  ".webp": "image/webp",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
};

// The build's compressed copies, best first: FILE.br, FILE.gz.
const ENCODINGS = [{name: "br", suffix: ".br"}, {name: "gzip", suffix: ".gz"}];

// The codings the request's Accept-Encoding allows (q=0 refuses one).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map(p => p.trim()).find(p => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

function statFile(path) {
  try {
    const stats = statSync(path);
    return stats.isFile() ? stats : null;
  } catch {
    return null;
  }
}

// The representation to send: a compressed copy only when the browser takes it and the copy is
// not older than its original (a stale copy from an earlier build is never sent).
function chooseBody(file, stats, acceptEncoding) {
  const accepted = acceptedEncodings(acceptEncoding);
  for (const encoding of ENCODINGS) {
    if (!accepted.has(encoding.name)) continue;
    const copy = statFile(file + encoding.suffix);
    if (copy && copy.mtimeMs >= stats.mtimeMs) return {path: file + encoding.suffix, size: copy.size, encoding};
  }
  return {path: file, size: stats.size, encoding: null};
}

// Whether the browser's copy is still the current one: If-None-Match wins over If-Modified-Since.
function notModified(request, etag, mtime) {
  const match = request.headers["if-none-match"];
  if (match !== undefined) {
    return match.split(",").map(tag => tag.trim().replace(/^W\//, "")).some(tag => tag === etag || tag === "*");
  }
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(mtime / 1000) * 1000 <= since;
}

function resolveFile(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return {status: 400};
  }
  let file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return {status: 403};
  let stats = statFile(file);
  if (!stats) {
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
    } catch {
      return {status: 404};
    }
    stats = statFile(file);
    if (!stats) return {status: 404};
  }
  return {status: 200, file, stats};
}

function answer(request, response, root) {
  const found = resolveFile(root.folder, request.url);
  if (found.status !== 200) {
    response.writeHead(found.status, {"content-type": "text/plain"}).end(found.status === 404 ? "not found\n" : "");
    return;
  }
  const {file, stats} = found;
  const body = chooseBody(file, stats, request.headers["accept-encoding"]);
  const etag = `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}` +
               `${body.encoding ? "-" + body.encoding.name : ""}"`;
  const headers = {
    "content-type": TYPES[extname(file)] || "application/octet-stream",
    // Always revalidated, and cheaply: a rebuilt game is seen on the next load, an unchanged
    // file answers 304 (the service worker keeps its own copy for offline play).
    "cache-control": "no-cache",
    "etag": etag,
    "last-modified": new Date(stats.mtimeMs).toUTCString(),
    "vary": "Accept-Encoding",
  };
  if (notModified(request, etag, stats.mtimeMs)) {
    response.writeHead(304, headers).end();
    return;
  }
  if (body.encoding) headers["content-encoding"] = body.encoding.name;
  headers["content-length"] = body.size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  createReadStream(body.path).pipe(response);
}

// `options.onAnswer(url, status, bytes)` hears of every answer (for tests). The served folder can
// be switched on the live server with `server.setFolder(folder)`, as a host deploying a build.
export function serve(folder, port = 0, options = {}) {
  const root = {folder: resolve(folder)};
  const server = createServer((request, response) => {
    if (options.onAnswer) {
      response.on("finish", () => options.onAnswer(request.url, response.statusCode,
                                                   Number(response.getHeader("content-length") || 0)));
    }
    answer(request, response, root);
  });
  server.setFolder = next => (root.folder = resolve(next));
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
