// The game's page in headless Chromium for the tests: a server for the built page on the
// loopback address, Debian's chromium with a phone's screen and touch, and a GamePage that
// steps the game's frames by hand (each exactly 1/60 s, no waiting on the clock), touches the
// screen with real touch events and reads the trace the page writes on the console.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../src/app/web/page/serve.js');

const repo = path.resolve(__dirname, '../..');
const webDir = process.env.PRANK_WEB_DIR || path.join(repo, 'build/web/web');

/// Headless Chromium has no GPU here: WebGL runs on SwiftShader, which Chromium now offers only
/// when asked. The rest keeps it off the (closed) network.
const kChromiumArgs = [
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

/// A phone: 360 x 640 CSS pixels at 3 device pixels each, the game's 1080 x 1920 reference.
const kPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (dir && fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH: scripts/deps installs it');
}

async function startServer() {
  if (!fs.existsSync(path.join(webDir, 'prank.wasm'))) {
    throw new Error(`no built page in ${webDir}: cmake --build --preset web`);
  }
  const server = await serve(webDir);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

/// A browser with one phone-sized context; with `userDataDir`, a persistent one (a profile
/// that outlives the browser, as a phone's does).
async function launch(options = {}) {
  const settings = Object.assign({}, kPhone, options.context || {});
  const launchOptions = { executablePath: chromiumPath(), args: kChromiumArgs, headless: true };
  if (options.userDataDir) {
    const context = await chromium.launchPersistentContext(options.userDataDir, Object.assign({}, launchOptions, settings));
    return { browser: null, context, close: () => context.close() };
  }
  const browser = await chromium.launch(launchOptions);
  const context = await browser.newContext(settings);
  return { browser, context, close: () => browser.close() };
}

/// A folder for a browser profile, removed with everything in it by `remove`.
function profileFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'prank-web-profile-'));
  return { dir, remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.trace = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (text.startsWith('{"t":')) {
        try { this.trace.push(JSON.parse(text)); } catch (e) { /* a line cut short */ }
      }
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  static async open(context, url, flags = 'step&trace') {
    const game = new GamePage(await context.newPage());
    await game.goto(url, flags);
    return game;
  }

  async goto(url, flags = 'step&trace') {
    this.trace = [];
    await this.page.goto(flags ? `${url}?${flags}` : url);
    await this.ready();
  }

  async reload() {
    this.trace = [];
    await this.page.reload();
    await this.ready();
  }

  async ready() {
    await this.page.waitForFunction(() => window.prankReady || window.prankFailed, null, { timeout: 30000 });
    if (await this.page.evaluate(() => !!window.prankFailed)) {
      throw new Error('the game did not start:\n' + this.lines.join('\n'));
    }
  }

  /// Runs `seconds` of the game, a frame of 1/60 s at a time.
  async wait(seconds) {
    await this.frames(Math.round(seconds * 60));
  }

  async frames(count, drawEach = false) {
    await this.page.evaluate(([n, each]) => window.prank.step(n, each), [count, drawEach]);
  }

  /// Runs `count` frames drawn one to each of the browser's animation frames, as a phone shows
  /// them: the drawing of each is done before the next begins, so no frame pays for the ones
  /// before it (frames stepped back to back leave the browser's drawing behind).
  async pacedFrames(count) {
    await this.page.evaluate(async (n) => {
      for (let i = 0; i < n; ++i) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        window.prank.step(1, true);
      }
    }, count);
  }

  async touchStart(point) {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  }

  async touchMove(point) {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  }

  async touchEnd() {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async cdp() {
    if (!this.devtools) this.devtools = await this.page.context().newCDPSession(this.page);
    return this.devtools;
  }

  /// Where a game point (pixels, origin bottom-left) is on the page.
  async point(x, y) {
    return this.page.evaluate(([gx, gy]) => window.prank.pagePoint(gx, gy), [x, y]);
  }

  /// The page point at fractions of the game's screen (from its bottom-left corner), on a page
  /// of any size the game fills.
  at(fx, fy) {
    const view = this.page.viewportSize();
    return { x: fx * view.width, y: (1 - fy) * view.height };
  }

  /// The page point of an object's centre; fails when it is missing or hidden.
  async where(objectPath) {
    const at = await this.page.evaluate((p) => window.prank.where(p), objectPath);
    if (at.x === undefined) throw new Error(`no object ${objectPath}`);
    if (!at.active) throw new Error(`${objectPath} is not shown`);
    return at;
  }

  /// A finger's tap as a player makes it: down for a tenth of a second, then up.
  async tap(point) {
    await this.touchStart(point);
    await this.frames(6);
    await this.touchEnd();
    await this.frames(1);
  }

  async tapObject(objectPath) {
    await this.tap(await this.where(objectPath));
  }

  async hold(point, seconds) {
    await this.touchStart(point);
    await this.wait(seconds);
    await this.touchEnd();
    await this.frames(1);
  }

  /// The phone's accelerometer, as the browser reports accelerationIncludingGravity (m/s^2).
  async motion(x, y, z) {
    await this.page.evaluate(([ax, ay, az]) => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: { x: ax, y: ay, z: az },
        interval: 16,
      }));
    }, [x, y, z]);
  }

  async fullScreenAd() {
    return this.page.evaluate(() => window.prank.fullScreenAd());
  }

  /// Trace entries named `event` from `since` (an index into the trace) on.
  events(event, since = 0) {
    return this.trace.slice(since).filter((entry) => entry.event === event);
  }

  async screenshot(file) {
    return this.page.screenshot({ path: file });
  }
}

/// The game's first steps as a player takes them: the splash, then a kind's card on the main
/// menu and its list.
async function toMainMenu(game) {
  await game.wait(7);
}

/// Closes the full-screen ad on screen, if one is, with a tap on its close button.
async function closeAd(game) {
  const ad = await game.fullScreenAd();
  if (!ad.close) return false;
  await game.tap(ad.close);
  await game.wait(0.5);
  return true;
}

async function openKind(game, kind) {
  await game.tapObject(`Canvas/Selection/Kinds/${kind}`);
  await game.wait(3.5);
  // An interstitial may come up between the menus, as on a phone.
  await closeAd(game);
}

async function pickItem(game, kind, index) {
  await game.tapObject(`Canvas/Panels/${kind}/Items/Item${index}`);
  await game.wait(7.5);
}

module.exports = { GamePage, launch, closeAd, kPhone, startServer, profileFolder, toMainMenu, openKind, pickItem, webDir, repo };
