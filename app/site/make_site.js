// Assembles the static site: the page, the game's module, the manifest, icons drawn here, and a
// service worker that lists every file under a cache name taken from their contents.
// Usage: node make_site.js <source folder> <game .js> <site folder>
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [source, programJs, out] = process.argv.slice(2);
const program = path.basename(programJs, ".js");

// --- icons: a big yellow leader in front of a ring of smaller people, on the game's purple ---

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, no interlace
  const rows = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// Signed distances in icon units (the icon spans 0..1).
const circle = (x, y, cx, cy, r) => Math.hypot(x - cx, y - cy) - r;
function roundBox(x, y, cx, cy, hw, hh, r) {
  const qx = Math.abs(x - cx) - hw + r, qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}
const person = (x, y, cx, cy, s) =>
  Math.min(circle(x, y, cx, cy - 0.62 * s, 0.3 * s), roundBox(x, y, cx, cy + 0.22 * s, 0.36 * s, 0.46 * s, 0.2 * s));

const kPurple = [43, 29, 79], kViolet = [98, 64, 170];
const kCrowd = [[80, 200, 255], [255, 110, 160], [120, 230, 120], [255, 150, 70], [190, 140, 255]];
const kLeader = [255, 204, 51];

// The picture as layers, back to front: [distance function, colour].
const kBackRow = [[0.2, 0.4], [0.34, 0.34], [0.66, 0.34], [0.8, 0.4]];
const kFrontRow = [[0.16, 0.68], [0.31, 0.74], [0.69, 0.74], [0.84, 0.68]];
function layers(safe) {
  const scale = safe ? 0.78 : 1;  // maskable icons keep everything in the middle 80%
  const at = (v) => 0.5 + (v - 0.5) * scale;
  const someone = (x, y, size, fill) => [(px, py) => person(px, py, at(x), at(y), size * scale), fill];
  return [
    ...kBackRow.map(([x, y], i) => someone(x, y, 0.075, kCrowd[i])),
    someone(0.5, 0.53, 0.22, kLeader),
    ...kFrontRow.map(([x, y], i) => someone(x, y, 0.09, kCrowd[(i + 2) % kCrowd.length])),
  ];
}

function drawIcon(size, maskable) {
  const rgba = Buffer.alloc(size * size * 4);
  const picture = layers(maskable);
  const pixel = 1 / size;
  const cover = (d) => Math.min(Math.max(0.5 - d / pixel, 0), 1);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const px = (x + 0.5) / size, py = (y + 0.5) / size;
      const t = py;
      let colour = kPurple.map((v, i) => v + (kViolet[i] - v) * t);
      for (const [distance, fill] of picture) {
        const a = cover(distance(px, py));
        if (a > 0) colour = colour.map((v, i) => v + (fill[i] - v) * a);
      }
      const alpha = maskable ? 1 : cover(roundBox(px, py, 0.5, 0.5, 0.5, 0.5, 0.18));
      rgba.set([...colour.map(Math.round), Math.round(alpha * 255)], (y * size + x) * 4);
    }
  }
  return png(size, rgba);
}

// --- the site ---

fs.mkdirSync(out, { recursive: true });
const files = new Map();  // site name -> bytes
const programDir = path.dirname(programJs);
for (const ext of [".js", ".wasm", ".data"]) {
  const file = path.join(programDir, program + ext);
  if (fs.existsSync(file)) files.set(program + ext, fs.readFileSync(file));
}
for (const ext of [".js", ".wasm"])
  if (!files.has(program + ext)) throw new Error(`make_site: ${program}${ext} is missing next to ${programJs}`);
const page = fs.readFileSync(path.join(source, "index.html"), "utf8").replaceAll("@PROGRAM@", program);
files.set("index.html", Buffer.from(page));
for (const name of ["shell.js", "manifest.webmanifest"]) files.set(name, fs.readFileSync(path.join(source, name)));
files.set("icon-180.png", drawIcon(180, false));
files.set("icon-192.png", drawIcon(192, false));
files.set("icon-512.png", drawIcon(512, false));
files.set("icon-maskable-512.png", drawIcon(512, true));

const hash = crypto.createHash("sha256");
for (const [name, bytes] of [...files].sort()) hash.update(name).update(bytes);
const worker = fs.readFileSync(path.join(source, "sw.js"), "utf8")
  .replace("@VERSION@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...files.keys()]));
files.set("sw.js", Buffer.from(worker));

for (const old of fs.readdirSync(out)) if (!files.has(old)) fs.rmSync(path.join(out, old), { recursive: true });
for (const [name, bytes] of files) fs.writeFileSync(path.join(out, name), bytes);
