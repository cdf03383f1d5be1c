// Stored settings on IndexedDB: a rewarded unlock survives a reload and a relaunch of the
// browser on the same profile; without IndexedDB the game plays from memory and says so once.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { GamePage, closeAd, launch, profileFolder, startServer, toMainMenu, openKind } = require('./harness.js');

let served;
before(async () => { served = await startServer(); });
after(() => served.server.close());

const kRevolverLock = 'Canvas/Panels/HandGun/Items/Item1/Locked';

async function revolverLocked(game) {
  const lock = await game.page.evaluate((p) => window.prank.where(p), kRevolverLock);
  assert.notEqual(lock.active, undefined, 'no revolver card');
  return lock.active;
}

/// From a launch to the hand guns' list, an app-open ad closed on the way.
async function toHandGuns(game) {
  // A later launch shows an app-open ad over the splash once one has loaded.
  for (let i = 0; i < 16; i++) {
    await game.wait(0.5);
    await closeAd(game);
  }
  await openKind(game, 'HandGun');
}

test('a rewarded unlock survives a reload and a relaunch of the browser', async (t) => {
  const profile = profileFolder();
  let browser = null;
  try {
    browser = await launch({ userDataDir: profile.dir });
    let game = await GamePage.open(browser.context, served.url);
    await toHandGuns(game);
    assert.equal(await revolverLocked(game), true);
    // The locked revolver offers a rewarded ad; watched to its end, it unlocks the revolver.
    await game.tapObject('Canvas/Panels/HandGun/Items/Item1');
    await game.wait(1);
    let ad = await game.fullScreenAd();
    assert.equal(ad.format, 'rewarded');
    for (let i = 0; i < 60 && !ad.rewardEarned; i++) {
      await game.wait(1);
      ad = await game.fullScreenAd();
    }
    assert.equal(ad.rewardEarned, true);
    await game.tap(ad.close);
    await game.wait(1);
    const unlock = game.events('setting.write').filter((e) => e.key === 'HandGun_1');
    assert.deepEqual(unlock.map((e) => e.value), [1]);
    assert.equal(await revolverLocked(game), false);
    // The page says when every setting written so far, the unlock among them, has reached
    // IndexedDB.
    await game.page.waitForFunction(() => window.prankStorage.settingWrites > 0 &&
      window.prankStorage.settingsCommitted === window.prankStorage.settingWrites);
    const storage = await game.page.evaluate(() => window.prankStorage);
    assert.ok(storage.saved.setting > 0, 'no commit was made for a setting');
    t.diagnostic(`settings read back in ${storage.loadMs.toFixed(1)} ms; the unlock committed ` +
                 `${storage.lastWriteToSaveMs.toFixed(1)} ms after its write (the commit itself ${storage.lastSaveMs.toFixed(1)} ms)`);

    await game.reload();
    await toHandGuns(game);
    assert.equal(await revolverLocked(game), false, 'locked again after a reload');
    await browser.close();
    browser = null;

    browser = await launch({ userDataDir: profile.dir });
    game = await GamePage.open(browser.context, served.url);
    await toHandGuns(game);
    assert.equal(await revolverLocked(game), false, 'locked again after the browser was relaunched');
    // Still locked: what was never unlocked.
    const other = await game.page.evaluate(() => window.prank.where('Canvas/Panels/HandGun/Items/Item2/Locked'));
    assert.equal(other.active, true);
    assert.deepEqual(game.errors, []);
  } finally {
    if (browser) await browser.close();
    profile.remove();
  }
});

test('without IndexedDB the game plays with its settings in memory and says so once', async () => {
  const browser = await launch();
  try {
    await browser.context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    const game = await GamePage.open(browser.context, served.url);
    await toMainMenu(game);
    await openKind(game, 'HandGun');
    const toasts = game.events('toast').filter((e) => /cannot keep your settings/.test(e.text));
    assert.equal(toasts.length, 1);
    assert.match(await game.page.textContent('#toast'), /cannot keep your settings/);
    // Writes go on in memory.
    assert.ok(game.events('setting.write').some((e) => e.key === 'SelectedWeaponType'));
    const storage = await game.page.evaluate(() => window.prankStorage);
    assert.equal(storage.available, false);
    assert.equal(storage.saves, 0);
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
