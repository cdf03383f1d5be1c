// Five screens of the page on a phone-sized view, compared with the pictures committed in
// goldens/: the main menu, the hand guns' list, the pistol on the frame of a shot, a light
// saber held on, and the smoking module. A screen passes when at most kShare of its pixels
// have a colour channel more than kLevels apart from the golden's (the browser's own drawing
// of edges may move by a level or two between versions; a wrong picture moves far more).
// PRANK_WEB_GOLDENS=update draws them anew; PRANK_WEB_SHOTS=DIR also writes each screen there.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const { GamePage, closeAd, launch, startServer, toMainMenu, openKind, pickItem } = require('./harness.js');
const { decode, difference } = require('./png.js');

const kLevels = 24;
const kShare = 0.005;
const goldens = path.join(__dirname, 'goldens');
const update = process.env.PRANK_WEB_GOLDENS === 'update';
const shots = process.env.PRANK_WEB_SHOTS;
// A phone's 360 x 640 CSS pixels at one device pixel each keeps the goldens small.
const kView = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let served;
let browser;
before(async () => {
  served = await startServer();
  browser = await launch({ context: kView });
});
after(async () => {
  await browser.close();
  served.server.close();
});

async function fresh() {
  const context = await browser.browser.newContext(kView);
  const game = await GamePage.open(context, served.url);
  game.close = () => context.close();
  return game;
}

async function matches(game, name) {
  const picture = await game.page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, `${name}.png`), picture);
  const golden = path.join(goldens, `${name}.png`);
  if (update) {
    fs.mkdirSync(goldens, { recursive: true });
    fs.writeFileSync(golden, picture);
    return;
  }
  assert.ok(fs.existsSync(golden), `no golden ${golden}: PRANK_WEB_GOLDENS=update makes it`);
  const apart = difference(decode(picture), decode(fs.readFileSync(golden)), kLevels);
  if (!apart.sameSize || apart.share > kShare) {
    const kept = path.join(os.tmpdir(), `prank-web-${name}.png`);
    fs.writeFileSync(kept, picture);
    assert.fail(`${name}: ${(apart.share * 100).toFixed(2)}% of the pixels apart (at most ` +
                `${kShare * 100}% may be), by up to ${apart.furthest} levels; the page's picture is ${kept}`);
  }
}

test('the main menu, the hand guns and the pistol firing', async () => {
  const game = await fresh();
  try {
    await toMainMenu(game);
    await matches(game, 'main-menu');
    await openKind(game, 'HandGun');
    await matches(game, 'hand-guns');
    await pickItem(game, 'HandGun', 0);
    const since = game.trace.length;
    await game.touchStart(game.at(0.5, 1000 / 1920));
    await game.frames(1);
    await game.touchEnd();
    for (let i = 0; i < 30 && game.events('particles.play', since).length === 0; i++) await game.frames(1);
    assert.ok(game.events('particles.play', since).some((e) => e.object === 'Pistol/Body/Muzzle'));
    await matches(game, 'pistol-firing');
  } finally {
    await game.close();
  }
});

test('a light saber held on', async () => {
  const game = await fresh();
  try {
    await toMainMenu(game);
    await openKind(game, 'LightSaber');
    await pickItem(game, 'LightSaber', 0);
    await game.touchStart(game.at(0.5, 800 / 1920));
    await game.wait(1);
    await matches(game, 'light-saber');
    await game.touchEnd();
  } finally {
    await game.close();
  }
});

test('the smoking module', async () => {
  const game = await fresh();
  try {
    await toMainMenu(game);
    await game.tapObject('Canvas/Selection/Modules/SmokingModule');
    await game.wait(3.6);
    await closeAd(game);
    await game.wait(1);
    assert.equal(game.events('scene.load').at(-1).name, 'SmokingModule');
    await matches(game, 'smoking-module');
  } finally {
    await game.close();
  }
});
