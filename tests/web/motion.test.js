// The phone's motion as the browser reports it (devicemotion): a shake fires a gun in shake
// mode and opens a lighter; a lean with no finger down does neither.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { GamePage, kPhone, launch, startServer, toMainMenu, openKind, pickItem } = require('./harness.js');

const kG = 9.80665;
// accelerationIncludingGravity is the push that holds the phone up: +y upright at rest.
const kRest = [0, kG, 0];
const kShake = [0, 3.5 * kG, 0];
// Leaning 45 degrees to the right, and to the left.
const kLeanRight = [-0.7 * kG, 0.7 * kG, 0];
const kLeanLeft = [0.7 * kG, 0.7 * kG, 0];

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

// Each test is a phone of its own: nothing stored by one is seen by the next.
async function freshPage(initScript) {
  const context = await browser.browser.newContext(kPhone);
  if (initScript) await context.addInitScript(initScript);
  const game = await GamePage.open(context, served.url);
  game.close = () => context.close();
  return game;
}

const isShot = (e) => /^pistol_shot/.test(e.clip);
const isFlame = (e) => /_(flame|strike)$/.test(e.clip);

test('a shake fires the pistol in shake mode; a lean with no finger down fires nothing', async () => {
  const game = await freshPage();
  await toMainMenu(game);
  await openKind(game, 'HandGun');
  await pickItem(game, 'HandGun', 0);
  await game.tapObject('Canvas/Gameplay/GunUI/FireModes/Mode2/Button');
  await game.motion(...kRest);
  await game.wait(1);
  let since = game.trace.length;
  // In shake mode a tap is no shot.
  await game.tap(await game.point(540, 1000));
  await game.wait(0.5);
  assert.equal(game.events('sound.play', since).filter(isShot).length, 0);

  since = game.trace.length;
  await game.motion(...kLeanRight);
  await game.wait(0.6);
  await game.motion(...kLeanLeft);
  await game.wait(0.6);
  await game.motion(...kRest);
  await game.wait(0.5);
  assert.equal(game.events('sound.play', since).filter(isShot).length, 0);

  since = game.trace.length;
  // The jolt and the rest come between two frames: the frame still feels the jolt.
  await game.motion(...kShake);
  await game.motion(...kRest);
  await game.wait(0.5);
  assert.equal(game.events('sound.play', since).filter(isShot).length, 1, JSON.stringify(game.trace.slice(since)));
  assert.equal(game.events('vibrate', since).length, 1);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a lean leaves a lighter shut and a shake opens it', async () => {
  const game = await freshPage();
  await toMainMenu(game);
  await openKind(game, 'Lighters');
  await pickItem(game, 'Lighters', 0);
  await game.motion(...kRest);
  await game.wait(0.5);
  let since = game.trace.length;
  await game.motion(...kLeanRight);
  await game.wait(0.6);
  await game.motion(...kLeanLeft);
  await game.wait(0.6);
  await game.motion(...kRest);
  await game.wait(0.5);
  assert.equal(game.events('sound.play', since).filter(isFlame).length, 0);
  assert.equal(game.events('particles.play', since).length, 0);

  since = game.trace.length;
  await game.motion(...kShake);
  await game.wait(1 / 60);
  await game.motion(...kRest);
  await game.wait(1.2);
  assert.ok(game.events('sound.play', since).filter(isFlame).length >= 1, JSON.stringify(game.trace.slice(since)));
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('without motion in the browser the game plays on, at rest', async () => {
  const game = await freshPage(() => { delete window.DeviceMotionEvent; delete window.ondevicemotion; });
  try {
    assert.equal(await game.page.evaluate(() => typeof DeviceMotionEvent), 'undefined');
    await toMainMenu(game);
    await openKind(game, 'HandGun');
    await pickItem(game, 'HandGun', 0);
    const since = game.trace.length;
    await game.tap(await game.point(540, 1000));
    await game.wait(0.5);
    assert.equal(game.events('sound.play', since).filter(isShot).length, 1);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.close();
  }
});
