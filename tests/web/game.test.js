// The site in Debian's Chromium on an emulated phone (portrait 390x844 at device scale 3, touch):
// it loads and draws the start panel, plays by touch, starts offline and without storage.
"use strict";

const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const phones = require("./phone.js");

const { assertStartPanelDrawn, playButton, startPanel, storedPrefs, tapNameField, tapPlay } = require("./start_panel.js");

const { kPortrait, kLandscape, waitForEvent } = phones;

let run;
before(async () => {
  run = await phones.startBrowser();
});
after(async () => {
  await run.close();
});

test("the page loads without console errors on WebGL2 and first shows the start panel", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  const gl = await phone.page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return { webgl2: canvas.getContext("webgl2") !== null, width: canvas.width, height: canvas.height };
  });
  assert.ok(gl.webgl2, "the canvas has no WebGL2 context");
  assert.ok(gl.height > gl.width && gl.width >= kPortrait.width, `backbuffer ${gl.width}x${gl.height}`);
  await assertStartPanelDrawn(phone, kPortrait, phones.shotPath("start-panel"));
  assert.deepEqual(phone.problems, []);
  // The console holds the game's warnings and errors only; its diagnostic lines need ?verbose.
  assert.deepEqual(phone.console.filter((line) => !/^(warning|error): /.test(line)), []);
  // Everything the page needs comes from its own site.
  assert.deepEqual(phone.requests.filter((url) => !url.startsWith(run.url)), []);
  await phone.context.close();
});

test("the page's loading state hands over to the game's loading screen without a seam", async () => {
  // The page's backdrop and where its title sits, read before the game has drawn anything, on a
  // phone whose status bar lies over the page.
  const safeArea = { top: 59, bottom: 34 };
  const phone = await phones.openPhone(run, {
    safeArea,
    init: () => document.addEventListener("DOMContentLoaded", () => {
      const panel = document.getElementById("loading");
      const r = panel.querySelector("h1").getBoundingClientRect();
      window.pageLoading = { backdrop: getComputedStyle(panel).backgroundColor, title: [r.x, r.y, r.width, r.height] };
    }),
  });
  await phone.page.waitForSelector("#loading", { state: "hidden" });
  // The game's loading screen stays up a few seconds: it is what shows now.
  const image = phones.decodePng(await phone.page.screenshot({ path: phones.shotPath("loading") }));
  const { backdrop, title } = await phone.page.evaluate(() => window.pageLoading);
  const scale = phones.kDeviceScale;
  const corner = image.at(4, (safeArea.top + 4) * scale);
  backdrop.match(/\d+/g).slice(0, 3).map(Number).forEach((v, i) =>
    assert.ok(Math.abs(v - corner[i]) <= 3, `the page's backdrop ${backdrop} is not the game's ${corner}`));
  // The game's title, its white letters in the top half, is where the page's was.
  let top = image.height, bottom = 0;
  for (let y = 0; y < image.height / 2; y += 2)
    for (let x = 0; x < image.width; x += 4)
      if (image.at(x, y).every((v) => v > 230)) {
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
  const gameMiddle = (top + bottom) / 2 / scale, pageMiddle = title[1] + title[3] / 2;
  assert.ok(Math.abs(gameMiddle - pageMiddle) < title[3] / 8,
    `the game's title is centred at ${gameMiddle.toFixed(0)} px, the page's at ${pageMiddle.toFixed(0)} px`);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a tap on play starts the match and a joystick drag moves the player's crowd", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  const play = await tapPlay(phone);
  const first = await waitForEvent(phone.page, "crowds", { where: `(e) => e.t > ${play.t}` });
  // Up the screen, held for a few seconds.
  await phones.drag(phone, { x: 195, y: 620 }, { x: 195, y: 520 }, 3500);
  await waitForEvent(phone.page, "crowds", { where: `(e) => e.t >= ${first.t + 3}` });
  // The last place the crowd was seen: a rival may have swallowed it on the way.
  const last = (await phones.events(phone.page)).filter((e) => e.event === "crowds" && e.player_xz).pop();
  const moved = Math.hypot(last.player_xz[0] - first.player_xz[0], last.player_xz[1] - first.player_xz[1]);
  assert.ok(moved > 3, `the crowd moved ${moved.toFixed(2)} from ${first.player_xz} to ${last.player_xz}`);
  await phone.page.screenshot({ path: phones.shotPath("mid-match") });
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a second finger changes nothing, a cancelled touch lets go, and a tap within one frame counts", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  // Touch events with chosen fingers, sent to the canvas in one task of the page, so no frame comes
  // between them: [type, id] steps, where odd fingers rest on open ground between the name field
  // and the upgrades and even ones on play.
  const fingers = (steps) => phone.page.evaluate(({ steps, play }) => {
    const canvas = document.getElementById("canvas");
    const at = (id) => (id % 2 ? { x: 195, y: 450 } : play);
    const down = (window.fingersDown = window.fingersDown || new Map());
    for (const [type, id] of steps) {
      const finger = new Touch({ identifier: id, target: canvas, clientX: at(id).x, clientY: at(id).y });
      if (type === "touchstart") down.set(id, finger);
      else down.delete(id);
      canvas.dispatchEvent(new TouchEvent(type, {
        touches: [...down.values()], targetTouches: [...down.values()], changedTouches: [finger],
        bubbles: true, cancelable: type !== "touchcancel",
      }));
    }
  }, { steps, play: playButton() });
  await fingers([["touchstart", 1]]);
  await phones.pause(100);
  await fingers([["touchstart", 2]]);
  await phones.pause(100);
  await fingers([["touchend", 2]]);
  await phones.pause(800);
  assert.equal((await phones.events(phone.page)).filter((e) => e.event === "play").length, 0, "a second finger pressed play");
  await fingers([["touchcancel", 1]]);
  await phones.pause(100);
  // A tap on play shorter than a frame, with another finger coming and going meanwhile.
  await fingers([["touchstart", 4], ["touchstart", 5], ["touchend", 5], ["touchend", 4]]);
  await waitForEvent(phone.page, "play", { timeout: 10000 });
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a hidden page holds the game still and it plays on where it was when shown again", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  const play = await tapPlay(phone);
  const before = await waitForEvent(phone.page, "crowds", { where: `(e) => e.t > ${play.t + 1}` });
  await phones.showPage(phone, false);
  const crowds = async () => (await phones.events(phone.page)).filter((e) => e.event === "crowds");
  const hidden = (await crowds()).length;
  await phones.pause(2500);
  assert.equal((await crowds()).length, hidden, "the game went on while the page was hidden");
  const last = (await crowds()).pop();
  await phones.showPage(phone, true);
  const next = await waitForEvent(phone.page, "crowds", { where: `(e) => e.t > ${last.t}`, timeout: 10000 });
  // One second of play after the last record, not the time away on top.
  assert.ok(next.t - last.t < 1.5, `game time went from ${last.t} to ${next.t} across the pause`);
  assert.ok(last.t >= before.t);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("hiding the page saves the progress not yet flushed", async () => {
  const phone = await phones.openPhone(run, { deviceScale: 1 });
  await startPanel(phone);
  // The skin shop notes the skin worn, to be saved with the next flush.
  await phones.tap(phone, phones.layoutPoint(kPortrait, [1, 0], [-160, 700]));
  await phones.pause(1000);
  assert.equal((await storedPrefs(phone.page)).CurrentIndex, undefined, "the skin worn was saved before the page was hidden");
  await phones.showPage(phone, false);
  await phone.page.waitForFunction(() => "CurrentIndex" in JSON.parse(localStorage.getItem("throng.prefs") || "{}"), null, { timeout: 5000 });
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a tap on the name field raises the keyboard and the typing follows the field's rules", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  await tapNameField(phone);
  // The page's text box has the focus: a phone raises its keyboard for it.
  await phone.page.waitForFunction(() => document.activeElement?.className === "throng-text-input");
  const shows = (text) => phone.page.waitForFunction((t) => document.querySelector("input.throng-text-input").value === t, text);
  for (let i = 0; i < 3; ++i) await phone.page.keyboard.press("Backspace");
  await shows("");
  // The field keeps 16 characters and the box what the field kept, so Backspace takes off the
  // last one the player sees; Enter right after the last key still keeps that key.
  await phone.page.keyboard.type("Zoë the Magnificent Leader");
  await shows("Zoë the Magnific");
  await phone.page.keyboard.press("Backspace");
  await phone.page.keyboard.press("Enter");
  await phone.page.waitForFunction(() => JSON.parse(localStorage.getItem("throng.prefs") || "{}").MainName !== "You");
  assert.equal((await storedPrefs(phone.page)).MainName, "Zoë the Magnifi");
  await shows("Zoë the Magnifi");
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("with the network off after the first visit, a reload still starts the game", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await phone.context.setOffline(true);
  await phone.page.reload();
  await startPanel(phone);
  await tapPlay(phone);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("turning the phone to landscape re-lays the UI without errors", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  await phone.page.setViewportSize(kLandscape);
  await phones.pause(800);
  const size = await phone.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  assert.ok(size[0] > size[1], `backbuffer ${size} after turning`);
  await assertStartPanelDrawn(phone, kLandscape, phones.shotPath("landscape"));
  await tapPlay(phone, kLandscape);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("on a screen with a notch and a home bar the game keeps to the safe area, held either way", async () => {
  const phone = await phones.openPhone(run);
  await startPanel(phone);
  const cases = [
    [kPortrait, { top: 47, bottom: 34 }],
    [kLandscape, { left: 47, right: 47, bottom: 21 }],
  ];
  for (const [viewport, insets] of cases) {
    await phone.page.setViewportSize(viewport);
    await phone.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    const safe = {
      x: insets.left || 0, y: insets.top || 0,
      width: viewport.width - (insets.left || 0) - (insets.right || 0),
      height: viewport.height - (insets.top || 0) - (insets.bottom || 0),
    };
    // The backbuffer follows within a frame or two.
    await phone.page.waitForFunction((safe) => {
      const canvas = document.getElementById("canvas"), r = canvas.getBoundingClientRect();
      return r.x === safe.x && r.y === safe.y && r.width === safe.width && r.height === safe.height &&
        Math.abs(canvas.width / canvas.height - safe.width / safe.height) < 0.01;
    }, safe, { timeout: 5000 });
  }
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a big screen at a high pixel ratio draws no more pixels than a phone", async () => {
  const phone = await phones.openPhone(run, { viewport: { width: 1280, height: 900 } });
  await startPanel(phone);
  const [width, height] = await phone.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  // A phone's 1170x2532, give or take the rounding to whole pixels.
  assert.ok(width * height <= 1170 * 2532 + width + height, `backbuffer ${width}x${height}`);
  assert.ok(width > 1280 && Math.abs(width / height - 1280 / 900) < 0.01, `backbuffer ${width}x${height}`);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("with storage refused the game still plays, after one line in the console", async () => {
  const phone = await phones.openPhone(run, {
    init: () => Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
    }),
  });
  await startPanel(phone);
  await tapPlay(phone);
  const lines = phone.console.filter((t) => t.includes("browser storage"));
  assert.equal(lines.length, 1, lines.join("\n"));
  assert.match(lines[0], /unavailable \(SecurityError: The operation is insecure\.\); progress stays in memory/);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test("a browser without WebGL2 or WebAssembly gets a message instead of a blank page", async () => {
  const cases = [
    ["WebGL 2", () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    }],
    ["WebAssembly", () => { delete window.WebAssembly; }],
  ];
  for (const [missing, init] of cases) {
    const phone = await phones.openPhone(run, { init });
    const problem = phone.page.locator("#problem-text");
    await problem.waitFor({ state: "visible" });
    assert.match(await problem.textContent(), new RegExp(`cannot (run|draw) ${missing}`));
    assert.ok(await phone.page.locator("#loading").isHidden());
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  }
});
