// The page opens as a phone opens it: no page error, drawn through WebGL, installable.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { GamePage, launch, startServer } = require('./harness.js');

let served;
before(async () => { served = await startServer(); });
after(() => served.server.close());

test('the page starts with no page error and draws through WebGL', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser.context, served.url, 'step');
    await game.wait(1);
    assert.deepEqual(game.errors, []);
    assert.ok(game.lines.includes('game: drawing with opengles2'), game.lines.join('\n'));
    // The game's screen is the page's own, at device pixels.
    const size = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [1080, 1920]);
  } finally {
    await browser.close();
  }
});

test('the game follows the page\'s size, as when the browser\'s bars slide away', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser.context, served.url);
    await game.wait(7);
    const before = await game.where('Canvas/Selection/Modules/SmokingModule');
    // The address bar slides away: the page is 80 CSS pixels taller (9:20.4 at three pixels each).
    await game.page.setViewportSize({ width: 360, height: 720 });
    await game.page.waitForFunction(() => window.innerHeight === 720);
    await game.frames(2);
    assert.deepEqual(await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1080, 2160]);
    // The modules' cards keep to the bottom edge, which moved down.
    const after = await game.where('Canvas/Selection/Modules/SmokingModule');
    assert.ok(Math.abs(after.y - before.y - 80) < 1, `${JSON.stringify(before)} then ${JSON.stringify(after)}`);
    // The laid-out card takes the finger where it now is.
    const since = game.trace.length;
    await game.tap(after);
    await game.wait(1);
    assert.deepEqual(game.events('ui.click', since).map((e) => e.object), ['Canvas/Selection/Modules/SmokingModule']);
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});

test('the page can be installed: a manifest with icons, served as linked', async () => {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(served.url + '?step');
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const manifest = await (await page.request.get(href)).json();
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.start_url, './');
    for (const icon of manifest.icons) {
      const reply = await page.request.get(new URL(icon.src, href).href);
      assert.equal(reply.status(), 200);
      const png = await reply.body();
      const [width, height] = icon.sizes.split('x').map(Number);
      assert.equal(png.readUInt32BE(16), width);
      assert.equal(png.readUInt32BE(20), height);
    }
  } finally {
    await browser.close();
  }
});

test('the first frame is drawn from the browser clock', async (t) => {
  const browser = await launch();
  try {
    const game = new GamePage(await browser.context.newPage());
    await game.page.goto(served.url + '?nosw');
    await game.page.waitForFunction(() => window.prankTimes && window.prankTimes.firstFrameMs !== undefined, null, { timeout: 30000 });
    const times = await game.page.evaluate(() => window.prankTimes);
    assert.ok(times.codeReadyMs < times.gameStartedMs && times.gameStartedMs <= times.firstFrameMs);
    assert.deepEqual(game.errors, []);
    t.diagnostic(`first frame ${Math.round(times.firstFrameMs)} ms after navigation (the code ready at ` +
                 `${Math.round(times.codeReadyMs)} ms, the game built and started at ${Math.round(times.gameStartedMs)} ms)`);
  } finally {
    await browser.close();
  }
});
