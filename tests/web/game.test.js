// The site in Debian's Chromium on an emulated phone (portrait 390x844 at device scale 3, touch):
// it loads and draws the start panel, plays by touch, starts offline and without storage.
"use strict";

const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const phones = require("./phone.js");

const { assertStartPanelDrawn, startPanel, tapPlay } = require("./start_panel.js");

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
