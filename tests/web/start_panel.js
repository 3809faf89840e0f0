// The game's start panel as the browser tests see it: where its title and play button sit, and
// the steps that wait for it and press play.
"use strict";

const assert = require("node:assert/strict");
const {
  kDeviceScale, kPortrait, decodePng, layoutPoint, layoutScale, pause, region, tap, waitForEvent,
} = require("./phone.js");

// Where the start panel puts its title and play button (anchor, offset and size in layout units).
const kTitle = { anchor: [0.5, 1], pos: [0, -185], size: [1000, 170] };
const kNameField = { anchor: [0.5, 1], pos: [0, -330], size: [640, 110] };
const kPlay = { anchor: [0.5, 0], pos: [0, 140], size: [620, 150] };
const kPlayGreen = [72, 200, 96];

// The start panel is up: the game scene is loaded and the loading state has gone.
async function startPanel(phone) {
  await waitForEvent(phone.page, "scene_loaded", { where: "(e) => e.index === 1" });
  await phone.page.waitForSelector("#loading", { state: "hidden" });
  await pause(500);
}

// An element's centre in CSS pixels and its box in screenshot pixels.
function box(viewport, element) {
  const centre = layoutPoint(viewport, element.anchor, element.pos);
  const size = element.size.map((v) => v * layoutScale(viewport) * kDeviceScale);
  return {
    centre,
    pixels: {
      x: centre.x * kDeviceScale - size[0] / 2,
      y: centre.y * kDeviceScale - size[1] / 2,
      width: size[0],
      height: size[1],
    },
  };
}

// The title and the play button are drawn where the layout puts them for this viewport.
async function assertStartPanelDrawn(phone, viewport, shotPath) {
  const image = decodePng(await phone.page.screenshot({ path: shotPath }));
  assert.equal(image.width, viewport.width * kDeviceScale);
  const all = region(image, { x: 0, y: 0, width: image.width, height: image.height });
  assert.ok(all.colours > 20, `the page looks blank (${all.colours} colours)`);
  const title = box(viewport, kTitle).pixels;
  assert.ok(region(image, title).colours > 3, "no title where the layout puts it");
  // Beside the button's text, inside its rounded corners: the button's own green.
  const play = box(viewport, kPlay).pixels;
  const side = region(image, {
    x: play.x + play.width * 0.08, y: play.y + play.height * 0.4, width: play.width * 0.04, height: play.height * 0.2,
  });
  side.mean.forEach((v, i) =>
    assert.ok(Math.abs(v - kPlayGreen[i]) < 45, `the play button is not where the layout puts it (${side.mean})`));
}

// The play button's centre in CSS pixels.
const playButton = (viewport = kPortrait) => box(viewport, kPlay).centre;

async function tapPlay(phone, viewport = kPortrait) {
  await tap(phone, playButton(viewport));
  return waitForEvent(phone.page, "play", { timeout: 20000 });
}

const tapNameField = (phone) => tap(phone, box(kPortrait, kNameField).centre);

const storedPrefs = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("throng.prefs") || "{}"));

module.exports = { startPanel, assertStartPanelDrawn, playButton, tapPlay, tapNameField, storedPrefs };
