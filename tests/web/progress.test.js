// Progress on a phone's browser: what a finished match earned is still there after a reload.
// Its own file, so node's runner plays this long match beside the other browser tests.
"use strict";

const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const phones = require("./phone.js");
const { startPanel, storedPrefs, tapPlay } = require("./start_panel.js");

const { waitForEvent } = phones;

let run;
before(async () => {
  run = await phones.startBrowser();
});
after(async () => {
  await run.close();
});

test("coins and level after a finished match are there after a reload", async () => {
  // The bot plays the match; nothing here looks at pixels, so the page draws fewer of them.
  const phone = await phones.openPhone(run, { query: "?bot=seek", deviceScale: 1 });
  const end = await waitForEvent(phone.page, "match_end", { timeout: 150000 });
  await phone.page.waitForFunction((level) => {
    const prefs = JSON.parse(localStorage.getItem("throng.prefs") || "{}");
    return prefs.level === level && prefs.Coins > 0;
  }, end.level, { timeout: 20000 });
  const saved = await storedPrefs(phone.page);

  await phone.page.goto(phone.url.replace("?bot=seek", ""));
  await startPanel(phone);
  await tapPlay(phone);
  const start = await waitForEvent(phone.page, "match_start");
  assert.equal(start.level, end.level);
  assert.equal((await storedPrefs(phone.page)).Coins, saved.Coins);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});
