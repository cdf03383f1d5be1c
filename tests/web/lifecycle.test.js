// The page's life as the app's: hidden is the background (the game pauses and its settings
// are committed), shown is the way back; the browser's online and offline are the internet's.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { GamePage, launch, startServer, toMainMenu } = require('./harness.js');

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

// What the browser does when the page goes out of sight and comes back.
async function setHidden(game, hidden) {
  await game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page pauses the game and commits its settings; shown again it goes on', async () => {
  const game = await GamePage.open(browser.context, served.url);
  await toMainMenu(game);
  const saves = await game.page.evaluate(() => window.prankStorage.saved.hidden);
  await setHidden(game, true);
  await game.page.waitForFunction((n) => window.prankStorage.saved.hidden > n, saves);
  await game.wait(2);
  assert.deepEqual(game.events('app.pause').map((e) => e.paused), [true]);
  const pausedAt = game.events('app.pause')[0].t;
  const whilePaused = game.trace.length;
  await game.wait(5);
  assert.equal(game.trace.length, whilePaused, 'the game ran while hidden');

  await setHidden(game, false);
  await game.wait(1);
  const pauses = game.events('app.pause');
  assert.deepEqual(pauses.map((e) => e.paused), [true, false]);
  // The background took no game time.
  assert.ok(pauses[1].t - pausedAt < 0.05, `${pauses[1].t} against ${pausedAt}`);
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test('the browser going offline and online is the internet going and coming back', async () => {
  const context = await browser.browser.newContext();
  try {
    const game = await GamePage.open(context, served.url);
    await game.wait(1);
    await context.setOffline(true);
    await game.page.waitForFunction(() => !navigator.onLine);
    await game.wait(0.5);
    await context.setOffline(false);
    await game.page.waitForFunction(() => navigator.onLine);
    await game.wait(0.5);
    assert.deepEqual(game.events('reachability').map((e) => e.state),
      ['NotReachable', 'ReachableViaLocalAreaNetwork']);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
