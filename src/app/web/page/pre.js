// The page's side of the game, bundled into prank.js: the browser services the host asks for
// (Module.page, see WebPage.h) and what the page tells the game (its motion, the back button,
// hidden and shown, online and offline), and the lasting folder for the stored settings.
Module.page = (function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const page = {};
  let ready = false;

  page.flag = function (name) { return params.has(name); };
  page.size = function () {
    return { width: Math.round(window.innerWidth), height: Math.round(window.innerHeight) };
  };

  // ---- stored settings and the event log, in an IndexedDB-backed folder ----
  // The game writes its SQLite files into /save as into any folder; the folder reaches
  // IndexedDB when a setting is written (at once), when an event is logged (within a few
  // seconds) and when the page is hidden. window.prankStorage counts what was committed.
  const kEventsDelayMs = 3000;
  page.storage = typeof indexedDB !== 'undefined' && indexedDB !== null && !params.has('nostorage');
  const storage = window.prankStorage = {
    saves: 0, failed: 0, available: page.storage,
    saved: { setting: 0, events: 0, hidden: 0, left: 0 }, // commits by what asked for them
    settingWrites: 0,     // the stored-setting writes the game has told of
    settingsCommitted: 0, // how many of them IndexedDB holds
    loadMs: 0,          // reading the folder back at start
    lastSaveMs: 0,      // the last commit, from its start
    lastWriteToSaveMs: 0, // from the setting's write to its commit
  };
  let saving = false;
  let writtenAt = -1;
  let saveAgain = false;
  let eventsTimer = 0;
  let againFor = null;
  function save(reason) {
    if (!page.storage) return;
    if (saving) { saveAgain = true; againFor = againFor === 'setting' ? againFor : reason; return; }
    saving = true;
    const started = performance.now();
    const writes = storage.settingWrites;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        storage.failed++;
        console.warn('storage: not saved (' + reason + '): ' + err);
      } else {
        storage.saves++;
        storage.saved[reason] = (storage.saved[reason] || 0) + 1;
        storage.settingsCommitted = Math.max(storage.settingsCommitted, writes);
        storage.lastSaveMs = performance.now() - started;
        if (writtenAt >= 0 && !saveAgain) {
          storage.lastWriteToSaveMs = performance.now() - writtenAt;
          writtenAt = -1;
        }
        console.log('storage: saved ' + storage.saves + ' (' + reason + ')');
      }
      if (saveAgain) {
        const next = againFor;
        saveAgain = false;
        againFor = null;
        save(next);
      }
    });
  }
  page.settingsWritten = function () {
    storage.settingWrites++;
    if (writtenAt < 0) writtenAt = performance.now();
    save('setting');
  };
  page.eventsWritten = function () {
    if (!eventsTimer) eventsTimer = setTimeout(function () { eventsTimer = 0; save('events'); }, kEventsDelayMs);
  };
  // When the page's steps were reached, for the figures: the code compiled and started, the
  // game built and its first scene started, its first picture drawn.
  const times = window.prankTimes = {};
  Module.preRun = (Module.preRun || []).concat([function () {
    times.codeReadyMs = performance.now();
    FS.mkdir('/save');
    if (!page.storage) return;
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('save');
    const started = performance.now();
    FS.syncfs(true, function (err) {
      if (err) {
        // Some private windows have IndexedDB and refuse it: the game plays from memory.
        console.warn('storage: unavailable: ' + err);
        page.storage = storage.available = false;
      }
      storage.loadMs = performance.now() - started;
      removeRunDependency('save');
    });
  }]);

  // ---- toasts, as a page overlay ----
  const toasts = [];
  let toastShown = false;
  function nextToast() {
    const box = document.getElementById('toast');
    if (!box || toastShown || toasts.length === 0) return;
    const toast = toasts.shift();
    toastShown = true;
    box.textContent = toast.text;
    box.classList.add('shown');
    setTimeout(function () {
      box.classList.remove('shown');
      toastShown = false;
      setTimeout(nextToast, 250);
    }, toast.long ? 3500 : 2000);
  }
  page.toast = function (text, long) {
    console.log('toast: ' + text);
    toasts.push({ text: text, long: long });
    nextToast();
  };

  // ---- vibration ----
  page.vibrate = function (ms) {
    if (typeof navigator.vibrate !== 'function') return false;
    try { navigator.vibrate(ms); } catch (e) { return false; }
    return true;
  };

  // ---- the torch: a camera track's torch, asked for on the first use ----
  let camera = 'unasked';
  let torchTrack = null;
  function cameraAnswer(found) {
    if (ready) Module._prank_torch_is_camera(found ? 1 : 0);
  }
  page.torch = function (lit) {
    if (camera === 'ready') {
      torchTrack.applyConstraints({ advanced: [{ torch: lit }] }).catch(function () {});
      return true;
    }
    if (lit && camera === 'unasked' && navigator.mediaDevices && navigator.mediaDevices.getUserMedia) {
      camera = 'asking';
      navigator.mediaDevices.getUserMedia({ video: { facingMode: { ideal: 'environment' } } }).then(function (stream) {
        const track = stream.getVideoTracks()[0];
        const can = track && track.getCapabilities ? track.getCapabilities() : {};
        if (can.torch) {
          torchTrack = track;
          camera = 'ready';
          cameraAnswer(true);
        } else {
          stream.getTracks().forEach(function (t) { t.stop(); });
          camera = 'none';
          cameraAnswer(false);
        }
      }).catch(function () {
        camera = 'none';
        cameraAnswer(false);
      });
    }
    return false;
  };

  // ---- the screen kept awake ----
  let awakeWanted = false;
  let awake = null;
  function askAwake() {
    if (!awakeWanted || awake || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function (lock) {
      awake = lock;
      lock.addEventListener('release', function () { awake = null; });
    }).catch(function () {});
  }
  page.keepAwake = function () { awakeWanted = true; askAwake(); };

  // ---- motion: shake and tilt ----
  let motionOn = false;
  function listenToMotion() {
    if (motionOn) return;
    motionOn = true;
    window.addEventListener('devicemotion', function (event) {
      const a = event.accelerationIncludingGravity;
      if (!ready || !a || a.x === null || a.y === null || a.z === null) return;
      Module._prank_motion(a.x, a.y, a.z);
    });
  }
  const motionNeedsPermission = typeof DeviceMotionEvent !== 'undefined' &&
      typeof DeviceMotionEvent.requestPermission === 'function';
  if (typeof DeviceMotionEvent !== 'undefined' && !motionNeedsPermission) listenToMotion();

  // ---- what a first touch allows: motion where it must be asked for ----
  // (The sound's Web Audio context is resumed on the first touch by SDL's browser sound driver
  // itself, through emscripten's autoResumeAudioContext.)
  function touched() {
    if (motionNeedsPermission && !motionOn) {
      DeviceMotionEvent.requestPermission().then(function (answer) {
        if (answer === 'granted') listenToMotion();
      }).catch(function () {});
    }
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (name) {
    window.addEventListener(name, touched, { capture: true, passive: true });
  });

  // ---- the back button, through the history ----
  let left = false;
  function listenToBack() {
    history.replaceState({ prank: 'page' }, '');
    history.pushState({ prank: 'game' }, '');
    window.addEventListener('popstate', function () {
      if (left || !ready) return;
      Module._prank_back();
      history.pushState({ prank: 'game' }, '');
    });
  }
  page.leave = function () {
    left = true;
    save('left');
    const message = document.getElementById('message');
    if (message) {
      message.textContent = 'Thanks for playing. Tap to play again.';
      message.classList.add('shown');
      message.addEventListener('click', function () { location.reload(); });
    }
    console.log('game: left');
    const inGame = history.state && history.state.prank === 'game';
    history.go(inGame ? -2 : -1);
  };

  // ---- hidden and shown, online and offline ----
  document.addEventListener('visibilitychange', function () {
    if (!ready) return;
    Module._prank_set_paused(document.hidden ? 1 : 0);
    if (document.hidden) save('hidden'); else askAwake();
  });
  window.addEventListener('pagehide', function () { save('hidden'); });
  window.addEventListener('online', function () { if (ready) Module._prank_set_online(1); });
  window.addEventListener('offline', function () { if (ready) Module._prank_set_online(0); });

  page.started = function () {
    times.gameStartedMs = performance.now();
    ready = true;
    listenToBack();
    Module._prank_set_online(navigator.onLine ? 1 : 0);
    if (document.hidden) Module._prank_set_paused(1);
    window.prank = {
      step: function (frames, drawEach) { Module._prank_step(frames, drawEach ? 1 : 0); },
      resetFrameStats: function () { Module._prank_reset_frame_stats(); },
      printTrace: function () { Module._prank_print_trace(); },
      frameStats: function () { return JSON.parse(UTF8ToString(Module._prank_frame_stats())); },
      where: function (path) {
        return JSON.parse(UTF8ToString(Module.ccall('prank_where', 'number', ['string'], [path])));
      },
      fullScreenAd: function () { return JSON.parse(UTF8ToString(Module._prank_full_screen_ad())); },
      pagePoint: function (x, y) { return JSON.parse(UTF8ToString(Module._prank_page_point(x, y))); },
    };
    window.prankReady = true;
    console.log('game: started');
  };
  page.failed = function () {
    const message = document.getElementById('message');
    if (message) {
      message.textContent = 'The game could not start in this browser.';
      message.classList.add('shown');
    }
    window.prankFailed = true;
  };
  page.firstFrame = function () {
    window.prankFirstFrameMs = times.firstFrameMs = performance.now();
    console.log('game: first frame at ' + Math.round(window.prankFirstFrameMs) + ' ms');
  };
  return page;
})();
