// The page's figures: what a phone downloads (gzipped, as the server sends it), and what a
// gameplay frame of every kind costs in the page (its step and its draw, each frame drawn as
// the browser's clock would). Sizes are held to their budgets; times are reported, never
// asserted (they are the machine's, not the game's).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { test, before, after } = require('node:test');
const { GamePage, closeAd, launch, startServer, toMainMenu, webDir } = require('./harness.js');

const MB = 1024 * 1024;
const kKinds = ['HandGun', 'Rifles', 'Sniper', 'SciGun', 'Artillery', 'LightSaber', 'Taser', 'Trimmer',
  'Garnade', 'TimeBomb', 'Ciggrates', 'Lighters', 'Pipes', 'Vapes'];

let served;
let browser;
before(async () => {
  served = await startServer();
  browser = await launch();
});
after(async () => {
  await browser.close();
  served.server.close();
});

const gzipped = (file) => zlib.gzipSync(fs.readFileSync(path.join(webDir, file)), { level: 9 }).length;

test('the code under 1.5 MB and the content with its font under 0.8 MB, gzipped', (t) => {
  const wasm = gzipped('prank.wasm');
  const data = gzipped('prank.data');
  const js = gzipped('prank.js');
  t.diagnostic(`prank.wasm ${(wasm / MB).toFixed(2)} MB gzipped, prank.data (content and font) ` +
               `${(data / MB).toFixed(2)} MB, prank.js ${(js / 1024).toFixed(0)} KB`);
  assert.ok(wasm < 1.5 * MB);
  assert.ok(data < 0.8 * MB);
});

test('every kind\'s gameplay frame, stepped and drawn in the page; back through the history', async (t) => {
  const game = await GamePage.open(browser.context, served.url);
  await toMainMenu(game);
  const rows = [];
  for (const kind of kKinds) {
    await game.tapObject(`Canvas/Selection/Kinds/${kind}`);
    await game.wait(3.5);
    await closeAd(game);
    const item = `Canvas/Panels/${kind}/Items/Item0`;
    await game.tapObject(item);
    // Every frame drawn, as a phone draws them, the loading panel's too: what is made while the
    // panel stands is made then, not on the first frame measured.
    await game.pacedFrames(450);
    assert.equal(game.events('scene.load').at(-1).name, 'Gameplay', kind);
    await game.page.evaluate(() => window.prank.resetFrameStats());
    // Three seconds with the finger down (firing, lit, burning), one with it up.
    await game.touchStart(game.at(0.5, 900 / 1920));
    await game.pacedFrames(180);
    await game.touchEnd();
    await game.pacedFrames(60);
    const cost = (await game.page.evaluate(() => window.prank.frameStats())).Gameplay;
    rows.push(`${kind.padEnd(10)} mean ${cost.meanMs.toFixed(2)} ms, worst ${cost.worstMs.toFixed(2)} ms (step ${cost.worstStepMs.toFixed(2)}, draw ${cost.worstDrawMs.toFixed(2)}) over ${cost.frames} frames`);
    // The phone's back button, as the browser's history has it: to the list, then the menu.
    const loads = game.events('scene.load').length;
    await game.page.evaluate(() => history.back());
    await game.page.waitForFunction(() => history.state && history.state.prank === 'game');
    await game.wait(4);
    await closeAd(game);
    await game.page.evaluate(() => history.back());
    await game.page.waitForFunction(() => history.state && history.state.prank === 'game');
    await game.wait(4);
    await closeAd(game);
    assert.deepEqual(game.events('scene.load').slice(loads).map((e) => e.name), ['WeaponsSelection', 'MainMenu'], kind);
  }
  for (const row of rows) t.diagnostic(row);
  assert.deepEqual(game.errors, []);
});
