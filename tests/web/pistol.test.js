// The pistol through the menus with real touches: the shot, the phone's motor and the torch.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { GamePage, launch, startServer, toMainMenu, openKind, pickItem } = require('./harness.js');

let served;
before(async () => { served = await startServer(); });
after(() => served.server.close());

// The page's calls to the browser's vibration, as a phone's motor would take them.
function recordVibrations() {
  window.vibrations = [];
  navigator.vibrate = function (pattern) { window.vibrations.push(pattern); return true; };
}

test('the sound starts with the first touch, as browsers require', async () => {
  const browser = await launch();
  try {
    const game = await GamePage.open(browser.context, served.url);
    await game.wait(1);
    // A phone's browser holds the sound until a touch; headless Chromium does not, so the
    // sound is held here as a phone holds it.
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await game.wait(0.5);
    assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await game.tap(await game.point(540, 960));
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});

async function toPistol(game) {
  await toMainMenu(game);
  await openKind(game, 'HandGun');
  await pickItem(game, 'HandGun', 0);
}

test('a tap path from the main menu to the pistol fires it, vibrates and lights the torch', async () => {
  const browser = await launch();
  try {
    await browser.context.addInitScript(recordVibrations);
    const game = await GamePage.open(browser.context, served.url);
    await toPistol(game);
    assert.equal(game.events('scene.load').at(-1).name, 'Gameplay');
    const since = game.trace.length;
    await game.tap(await game.point(540, 1000));
    await game.wait(0.5);
    const shots = game.events('sound.play', since).filter((e) => /^pistol_shot/.test(e.clip));
    assert.equal(shots.length, 1, JSON.stringify(game.trace.slice(since)));
    const vibrations = game.events('vibrate', since);
    assert.equal(vibrations.length, 1);
    assert.deepEqual(await game.page.evaluate(() => window.vibrations), [vibrations[0].ms]);
    const torch = game.events('flashlight', since).map((e) => e.method);
    assert.deepEqual(torch.slice(0, 2), ['on', 'off']);
    assert.deepEqual(game.errors, []);

    // The trace kept in the page is written on the console when asked for, too.
    const lines = game.lines.length;
    await game.page.evaluate(() => window.prank.printTrace());
    const printed = game.lines.slice(lines).filter((l) => l.startsWith('{"t":')).map((l) => JSON.parse(l));
    assert.ok(printed.some((e) => e.event === 'vibrate' && e.ms === vibrations[0].ms));
  } finally {
    await browser.close();
  }
});

test('without vibration in the browser the pistol fires all the same and nothing fails', async () => {
  const browser = await launch();
  try {
    await browser.context.addInitScript(() => { delete Navigator.prototype.vibrate; });
    const game = await GamePage.open(browser.context, served.url);
    assert.equal(await game.page.evaluate(() => typeof navigator.vibrate), 'undefined');
    await toPistol(game);
    const since = game.trace.length;
    await game.tap(await game.point(540, 1000));
    await game.wait(0.5);
    assert.equal(game.events('sound.play', since).filter((e) => /^pistol_shot/.test(e.clip)).length, 1);
    assert.equal(game.events('vibrate', since).length, 1);
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
