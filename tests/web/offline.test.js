// The offline copy: after the first visit the game starts with no server at all, and a new
// version replaces the old one whole.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');
const { GamePage, launch, startServer, webDir } = require('./harness.js');

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
}

test('after the first visit the game starts with the server gone', async () => {
  const served = await startServer();
  const browser = await launch();
  try {
    const game = await GamePage.open(browser.context, served.url);
    await controlled(game.page);
    await game.wait(1);
    served.server.closeAllConnections();
    await new Promise((resolve) => served.server.close(resolve));
    await browser.context.setOffline(true);
    await game.reload();
    await game.wait(1);
    assert.deepEqual(game.events('scene.load').map((e) => e.name), ['MainMenu']);
    assert.ok(game.lines.includes('game: drawing with opengles2'));
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
    served.server.close();
  }
});

test('a new version is taken whole once the old one\'s pages are gone', async () => {
  const served = await startServer();
  const browser = await launch();
  try {
    const old = await GamePage.open(browser.context, served.url);
    await controlled(old.page);
    const oldVersion = fs.readFileSync(path.join(webDir, 'version.txt'), 'utf8').trim();
    assert.deepEqual(await old.page.evaluate(() => caches.keys()), ['prank-' + oldVersion]);

    // The server now has a new build: another page and a worker of another version.
    const page = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
    served.server.overrides.set('/index.html', Buffer.from(page.replace('<title>', '<meta name="build" content="new"><title>')));
    const worker = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8');
    served.server.overrides.set('/sw.js', Buffer.from(worker.replace(`'${oldVersion}'`, "'new'")));
    await old.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const waiting = () => registration.waiting !== null;
      while (!waiting()) await new Promise((resolve) => setTimeout(resolve, 20));
    });
    // The running page keeps its version, all of it: the old cache is still there.
    assert.equal(await old.page.evaluate(() => document.querySelector('meta[name=build]')), null);
    assert.deepEqual((await old.page.evaluate(() => caches.keys())).sort(), ['prank-' + oldVersion, 'prank-new'].sort());
    await old.wait(1);
    assert.deepEqual(old.errors, []);
    await old.page.close();

    // The next start is the new version, from the new cache alone, even with no server.
    served.server.closeAllConnections();
    await new Promise((resolve) => served.server.close(resolve));
    await browser.context.setOffline(true);
    const fresh = await GamePage.open(browser.context, served.url);
    assert.equal(await fresh.page.evaluate(() => document.querySelector('meta[name=build]').content), 'new');
    assert.deepEqual(await fresh.page.evaluate(() => caches.keys()), ['prank-new']);
    await fresh.wait(1);
    assert.deepEqual(fresh.events('scene.load').map((e) => e.name), ['MainMenu']);
    assert.deepEqual(fresh.errors, []);
  } finally {
    await browser.close();
    served.server.close();
  }
});
