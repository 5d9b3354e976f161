#!/usr/bin/env node
// Writes a brotli (FILE.br) and a gzip (FILE.gz) copy beside every file of the built site that
// compresses: the game's code, the page and the asset packages. web/serve.mjs (and any real
// host told to) sends a copy to a browser that takes it; the Android app's page handler does the
// same. A copy is written again only when its file is newer. Prints one line per file written,
// with both sizes.
//   node web/compress_site.mjs SITE_DIR
import {readdirSync, readFileSync, renameSync, statSync, writeFileSync} from "node:fs";
import {extname, join, relative} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const COMPRESSIBLE = new Set([".wasm", ".js", ".data", ".html", ".css", ".json", ".webmanifest", ".svg"]);
// Brotli's best quality takes about 10 s a megabyte; the large packages hold images and sounds
// that are compressed already, where a quick pass gains nearly as much.
const brotliQuality = bytes => (bytes.length > 1 << 20 ? 6 : 11);
const CODINGS = [
  {suffix: ".br", make: bytes => brotliCompressSync(bytes, {params: {
    [constants.BROTLI_PARAM_QUALITY]: brotliQuality(bytes),
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}})},
  {suffix: ".gz", make: bytes => gzipSync(bytes, {level: 9})},
];

function* filesUnder(folder) {
  for (const entry of readdirSync(folder, {withFileTypes: true})) {
    if (entry.name.startsWith(".")) continue;
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* filesUnder(path);
    else if (entry.isFile() && COMPRESSIBLE.has(extname(entry.name))) yield path;
  }
}

function upToDate(copy, original) {
  try {
    return statSync(copy).mtimeMs >= original.mtimeMs;
  } catch {
    return false;
  }
}

function compress(path, site) {
  const original = statSync(path);
  let bytes = null;
  for (const coding of CODINGS) {
    const copy = path + coding.suffix;
    if (upToDate(copy, original)) continue;
    bytes ??= readFileSync(path);
    const packed = coding.make(bytes);
    writeFileSync(copy + ".tmp", packed);
    renameSync(copy + ".tmp", copy);
    console.log(`${relative(site, path)}${coding.suffix}: ${bytes.length} -> ${packed.length} bytes`);
  }
}

const site = process.argv[2];
if (!site) {
  console.error("usage: node web/compress_site.mjs SITE_DIR");
  process.exit(2);
}
for (const path of filesUnder(site)) compress(path, site);
