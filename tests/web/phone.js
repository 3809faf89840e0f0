// What the browser tests share: the site served on a free port, Debian's Chromium through
// playwright-core (never a downloaded browser), a phone-shaped page with touch, and readers for
// the page's event records and screenshots.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");
const { serveSite } = require("../../app/site/serve.js");

const kSite = process.env.THRONG_SITE || path.join(__dirname, "../../build/web/site");
const kPortrait = { width: 390, height: 844 };
const kLandscape = { width: 844, height: 390 };
const kDeviceScale = 3;
// Screenshots stay in the build tree for a person to look at.
const kShots = path.join(__dirname, "../../build/web/browser-shots");

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// One browser and one server for a whole test file.
async function startBrowser() {
  const server = await serveSite(kSite);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    url,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A fresh phone (its own storage and service workers) showing the site. Console errors and page
// exceptions are collected in `problems`; options.init runs in the page before any of its scripts.
// A lower deviceScale draws fewer pixels, for tests that play long and look at none of them.
// safeArea gives the screen's insets ({ top, bottom, left, right } in CSS pixels) from the start.
async function openPhone(run, { viewport = kPortrait, query = "", init, deviceScale = kDeviceScale, safeArea } = {}) {
  const context = await run.browser.newContext({ viewport, deviceScaleFactor: deviceScale, hasTouch: true, isMobile: true });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const phone = { context, page, problems: [], console: [], requests: [] };
  page.on("request", (r) => phone.requests.push(r.url()));
  page.on("console", (m) => {
    phone.console.push(m.text());
    if (m.type() === "error") phone.problems.push(m.text());
  });
  page.on("pageerror", (e) => phone.problems.push(String(e)));
  phone.cdp = await context.newCDPSession(page);
  if (safeArea) await phone.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: safeArea });
  phone.url = run.url + query;
  await page.goto(phone.url);
  return phone;
}

// The page's event records, as the headless report writes them.
const events = (page) => page.evaluate(() => (window.throng && window.throng.events) || []);

// Waits until an event record matches and returns it.
async function waitForEvent(page, name, { timeout = 60000, where = "() => true" } = {}) {
  const handle = await page.waitForFunction(
    ([n, test]) => {
      const list = (window.throng && window.throng.events) || [];
      const match = new Function("return " + test)();
      return list.find((e) => e.event === n && match(e));
    },
    [name, where],
    { timeout, polling: 100 });
  return handle.jsonValue();
}

const touch = (phone, type, points) => phone.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function tap(phone, { x, y }, holdMs = 60) {
  await touch(phone, "touchStart", [{ x, y }]);
  await pause(holdMs);
  await touch(phone, "touchEnd", []);
}

// Sets what the page reports about its visibility and tells it, as a phone does when the player
// switches to another app and back.
const showPage = (phone, visible) => phone.page.evaluate((shown) => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => !shown });
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (shown ? "visible" : "hidden") });
  document.dispatchEvent(new Event("visibilitychange"));
}, visible);

// Puts a finger down at from, slides it to to, and holds it there for holdMs.
async function drag(phone, from, to, holdMs) {
  await touch(phone, "touchStart", [from]);
  for (let i = 1; i <= 10; ++i) {
    await pause(30);
    await touch(phone, "touchMove", [{ x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 }]);
  }
  await pause(holdMs);
  await touch(phone, "touchEnd", []);
}

// CSS pixels per layout unit: the game's canvases scale a 1080x1920 layout by the geometric mean
// of the width and height ratios.
const layoutScale = (viewport) => Math.sqrt((viewport.width / 1080) * (viewport.height / 1920));

// Where a UI element's centre lands on the page, in CSS pixels. anchor is the element's anchor
// (0..1, y up) and pos its offset from it in layout units (y up).
function layoutPoint(viewport, anchor, pos) {
  const scale = layoutScale(viewport);
  return {
    x: viewport.width * anchor[0] + pos[0] * scale,
    y: viewport.height * (1 - anchor[1]) - pos[1] * scale,
  };
}

// --- screenshots: a PNG decoder just big enough for Chromium's own (8-bit RGB or RGBA) ---

function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString("ascii", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error("unexpected PNG format");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    // [r, g, b] at (x, y) in image pixels.
    at: (x, y) => Array.from(pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)),
  };
}

// How many distinct colours (quantised to 4 bits per channel) a box of the image holds, and its
// mean colour: a blank area has one colour, text over a panel has several.
function region(image, { x, y, width, height }) {
  const colours = new Set();
  const sum = [0, 0, 0];
  let count = 0;
  for (let j = Math.max(0, Math.round(y)); j < Math.min(image.height, Math.round(y + height)); ++j)
    for (let i = Math.max(0, Math.round(x)); i < Math.min(image.width, Math.round(x + width)); ++i) {
      const p = image.at(i, j);
      colours.add((p[0] >> 4) * 256 + (p[1] >> 4) * 16 + (p[2] >> 4));
      p.forEach((v, k) => (sum[k] += v));
      ++count;
    }
  return { colours: colours.size, mean: sum.map((v) => v / Math.max(count, 1)) };
}

function shotPath(name) {
  fs.mkdirSync(kShots, { recursive: true });
  return path.join(kShots, name + ".png");
}

module.exports = {
  kPortrait, kLandscape, kDeviceScale, layoutScale, shotPath, startBrowser, openPhone, events, waitForEvent, touch, tap, drag, showPage, pause, layoutPoint,
  decodePng, region,
};
