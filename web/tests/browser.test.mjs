// The browser's version played as a phone player would: Debian's Chromium, headless with its
// software GL, driven through puppeteer-core against the local server, on a portrait phone's
// screen with touch. The page is read through the game's own description of it (PageProbe.cpp).
// Run by scripts/test.sh after scripts/web.sh --build-only; GLOOMHOLD_WEB_PORT picks another port,
// GLOOMHOLD_WEB_SCREENS another folder for the screenshots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(root, 'build/web/site');
const screens = resolve(process.env.GLOOMHOLD_WEB_SCREENS || join(root, 'build/web/screens'));
const port = Number(process.env.GLOOMHOLD_WEB_PORT || 8080);
const origin = `http://127.0.0.1:${port}/`;
// Every page plays one seed's floors, so that no case meets a death its few turns did not plan for;
// GLOOMHOLD_WEB_SEED plays another.
const address = `${origin}?seed=${process.env.GLOOMHOLD_WEB_SEED || 3}`;
const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server = null;
function startServer() {
  server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                 { stdio: 'ignore' });
}
async function stopServer() {
  if (!server) return;
  const stopping = new Promise((done) => server.once('exit', done));
  server.kill();
  await stopping;
  server = null;
}
async function waitForServer() {
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(address)).ok) return;
    } catch (error) {
      // not listening yet
    }
    await sleep(100);
  }
  throw new Error(`the local server did not answer on ${address}`);
}

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
}

// Each group of cases has the server and a browser of its own.
async function serveAndLaunch() {
  statSync(join(site, 'gloomhold.wasm')); // built by scripts/web.sh --build-only
  startServer();
  await waitForServer();
  return launch();
}
async function closeAndStop(browser) {
  if (browser) await browser.close();
  await stopServer();
}

// Everything the page says, and its errors, for the checks at the end.
function listen(page) {
  const log = { lines: [], errors: [] };
  page.on('console', (message) => {
    log.lines.push(message.text());
    if (message.type() === 'error') log.errors.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error.message || error)));
  page.on('requestfailed', (request) => log.errors.push(`${request.url()} failed`));
  return log;
}

async function describePage(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('gloomhold_describe_page', 'string', [], [])));
}

async function waitFor(page, what, predicate, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await describePage(page);
    if (predicate(state)) return state;
    await sleep(100);
  }
  const shot = join(screens, 'failed-' + what.replace(/[^a-z]+/gi, '-') + '.png');
  await page.screenshot({ path: shot });
  throw new Error(`${what} did not happen in ${seconds} s (${shot}); the page: ${JSON.stringify(state)}`);
}

async function open(page) {
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => window.gloomholdFirstFrame !== undefined, { timeout: 20000 });
}

// The splash and the title pass with a tap in the middle, as the player passes them.
async function playToDungeon(page) {
  for (let taps = 0; taps < 6; ++taps) {
    const state = await waitFor(page, 'a screen to tap', (now) => now.screen !== 'none');
    if (state.screen === 'dungeon') break;
    await sleep(700);
    await page.touchscreen.tap(phone.width / 2, phone.height / 2);
    await waitFor(page, `the ${state.screen} to pass`, (now) => now.screen !== state.screen);
  }
  return waitFor(page, 'the dungeon, waiting for the player', (state) => state.screen === 'dungeon' && state.canAct);
}

async function drag(page, from, to, steps = 10) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

// From the open drawer, once it has come to rest where it is read.
async function openOptions(page) {
  const button = (await describePage(page)).drawer.options;
  await page.touchscreen.tap(button[0], button[1]);
  return waitFor(page, 'the options window', (now) => now.options !== undefined, 5);
}

describe('Gloomhold in the browser', { concurrency: false }, () => {
  let browser;
  let page;
  let log;

  before(async () => {
    mkdirSync(screens, { recursive: true });
    browser = await serveAndLaunch();
  });
  after(() => closeAndStop(browser));

  test('the page loads with no console error, its first splash frame in time, within its size', async () => {
    page = await browser.newPage();
    await page.setViewport(phone);
    log = listen(page);
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    let transferred = 0;
    client.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
    await open(page);
    const firstFrame = await page.evaluate(() => window.gloomholdFirstFrame);
    await waitFor(page, 'the splash', (state) => state.screen === 'splash');
    const wasm = statSync(join(site, 'gloomhold.wasm')).size;
    const mb = (bytes) => (bytes / 1e6).toFixed(2);
    console.log(`first visit transfer: ${mb(transferred)} MB (target <= 10 MB); wasm ${mb(wasm)} MB (target <= 3 MB)`);
    console.log(`navigation to the first splash frame: ${firstFrame.toFixed(0)} ms (target <= 3000 ms)`);
    assert.ok(transferred <= 10e6, 'a first visit transfers at most 10 MB');
    assert.ok(wasm <= 3e6, 'the wasm is at most 3 MB');
    assert.ok(firstFrame <= 3000, 'the first splash frame within 3 s');
    assert.deepEqual(log.errors, []);
  });

  test('sound plays from the first tap, and a hidden page stops the frame loop and the music', async () => {
    await page.touchscreen.tap(phone.width / 2, phone.height / 2);
    await waitFor(page, 'the title and its music', (state) => state.screen === 'title' && state.music);
    await page.waitForFunction(() => Module.gloomholdAudio.context.state === 'running', { timeout: 5000 });
    await page.waitForFunction(() => Module.gloomholdAudio.music && Module.gloomholdAudio.music.source !== null,
                               { timeout: 10000 });
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await waitFor(page, 'the background', (state) => !state.animating && !state.music);
    await page.waitForFunction(() => Module.gloomholdAudio.context.state === 'suspended', { timeout: 5000 });
    await setHidden(false);
    await waitFor(page, 'the foreground', (state) => state.animating && state.music);
    await page.waitForFunction(() => Module.gloomholdAudio.context.state === 'running', { timeout: 5000 });
  });

  test('taps through the splash and the title reach the dungeon', async () => {
    const state = await playToDungeon(page);
    assert.equal(state.floor, 1);
    assert.equal(state.neighbours.length, 6);
  });

  test('a tap on a neighbouring cell moves the player', async () => {
    let state = await describePage(page);
    const start = state.cell;
    for (const neighbour of state.neighbours) {
      await page.touchscreen.tap(neighbour[0], neighbour[1]);
      await sleep(150);
      state = await waitFor(page, 'the turn to end', (now) => now.canAct);
      if (state.cell[0] !== start[0] || state.cell[1] !== start[1]) break;
    }
    assert.notDeepEqual(state.cell, start, 'some neighbouring cell was free to walk to');
    const distance = Math.abs(state.cell[0] - start[0]) + Math.abs(state.cell[1] - start[1]);
    assert.equal(distance, 2, 'one cell of the hexagonal grid');
  });

  test('a long press on the player waits a turn', async () => {
    const state = await waitFor(page, 'the player to act', (now) => now.canAct);
    await page.touchscreen.touchStart(state.player[0], state.player[1]);
    await sleep(1400);
    await page.touchscreen.touchEnd();
    const waited = await waitFor(page, 'the turn to end', (now) => now.canAct && now.turn > state.turn);
    assert.deepEqual(waited.cell, state.cell, 'waiting leaves the player where it was');
    await page.screenshot({ path: join(screens, 'web-dungeon.png') });
  });

  test('keys play as on the desktop: Space waits a turn', async () => {
    const state = await waitFor(page, 'the player to act', (now) => now.canAct);
    await page.keyboard.press('Space');
    const waited = await waitFor(page, 'the turn to end', (now) => now.canAct && now.turn > state.turn);
    assert.deepEqual(waited.cell, state.cell);
  });

  test('the dungeon frame time over 300 frames, nothing open over the floor', async () => {
    // The animation frames' deltas, and beside them the time the game's own frame takes of each
    // (Emscripten calls Module.preMainLoop and postMainLoop around it).
    const { frame, work } = await page.evaluate(() => new Promise((done) => {
      const deltas = [];
      const works = [];
      let started = 0;
      Module.preMainLoop = () => { started = performance.now(); };
      Module.postMainLoop = () => { works.push(performance.now() - started); };
      const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      let last = null;
      const step = (now) => {
        if (last !== null) deltas.push(now - last);
        last = now;
        if (deltas.length < 300) {
          requestAnimationFrame(step);
        } else {
          delete Module.preMainLoop;
          delete Module.postMainLoop;
          done({ frame: median(deltas), work: median(works) });
        }
      };
      requestAnimationFrame(step);
    }));
    console.log(`dungeon frame in the browser: median ${frame.toFixed(2)} ms over 300 frames (reported); ` +
                `the game's own work ${work.toFixed(2)} ms of it`);
    assert.ok(frame > 0 && work > 0);
  });

  test('the drawer opens by a drag of its tab', async () => {
    const state = await describePage(page);
    assert.equal(state.drawer.open, false);
    const tab = state.drawer.tab;
    await drag(page, tab, [tab[0] - 200, tab[1]]);
    await waitFor(page, 'the drawer to open', (now) => now.drawer.open);
  });

  test('the options sliders are kept across a reload', async () => {
    let state = await waitFor(page, 'the drawer to open', (now) => now.drawer.open);
    await sleep(1200); // its slide ends
    state = await openOptions(page);
    await sleep(300);
    const { speed, opacity } = state.options;
    // Both sliders to their far ends: the slowest walk, and the faintest map.
    await drag(page, [speed.left[0] + 2, speed.left[1]], [speed.right[0], speed.right[1]], 6);
    await drag(page, [opacity.right[0] - 2, opacity.right[1]], [opacity.left[0], opacity.left[1]], 6);
    state = await waitFor(page, 'the settings to change', (now) =>
      now.options.speed.value === 1 && now.options.opacity.value === 0 && now.stored.ActionTime !== null &&
      now.stored.MiniMapOpacity !== null);
    const stored = state.stored;
    const turn = state.turn;
    assert.ok(state.saved, 'the run is saved at its turn ends');
    await page.waitForFunction(() => !Module.gloomholdStorage.pending, { timeout: 10000 });
    await open(page);
    const reloaded = await waitFor(page, 'the splash again', (now) => now.screen === 'splash');
    assert.deepEqual(reloaded.stored, stored);
    assert.ok(reloaded.saved, 'the saved run is still there');
    // The title goes on with the saved run, and the window shows the settings again.
    state = await playToDungeon(page);
    assert.equal(state.turn, turn, 'the run goes on where it was');
    await drag(page, state.drawer.tab, [state.drawer.tab[0] - 200, state.drawer.tab[1]]);
    state = await waitFor(page, 'the drawer to open', (now) => now.drawer.open);
    await sleep(1200);
    state = await openOptions(page);
    assert.equal(state.options.speed.value, 1);
    assert.equal(state.options.opacity.value, 0);
  });

  test('the title, for the screenshots', async () => {
    await open(page);
    await waitFor(page, 'the splash', (state) => state.screen === 'splash');
    await sleep(700);
    await page.touchscreen.tap(phone.width / 2, phone.height / 2);
    await waitFor(page, 'the title', (state) => state.screen === 'title');
    // Its prompt fades out and in after the screen's own fade-in: it shows whole from 2 s after.
    await sleep(3200);
    await page.screenshot({ path: join(screens, 'web-title.png') });
    assert.deepEqual(log.errors, []);
  });

  test('the page starts and plays offline once it was loaded', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    await stopServer();
    const offline = await fetch(address).then(() => false, () => true);
    assert.ok(offline, 'the server is stopped');
    log.errors.length = 0;
    await open(page);
    await playToDungeon(page);
    assert.deepEqual(log.errors, []);
    startServer();
    await waitForServer();
  });
});

describe('Bad input', { concurrency: false }, () => {
  let browser;

  before(async () => {
    browser = await serveAndLaunch();
  });
  after(() => closeAndStop(browser));

  // A fresh profile each: no service worker and no stored settings from another case.
  async function freshPage(prepare) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    const log = listen(page);
    if (prepare) await prepare(page);
    return { page, log };
  }

  async function messageOf(page) {
    await page.waitForSelector('#message:not([hidden])', { timeout: 20000 });
    return page.$eval('#message', (element) => element.textContent);
  }

  test('a browser without WebGL shows a clear message instead of a blank canvas', async () => {
    const { page } = await freshPage((page) => page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    }));
    await page.goto(address, { waitUntil: 'load' });
    assert.match(await messageOf(page), /needs WebGL/);
  });

  test('storage the browser forbids leaves the game playable with one console line', async () => {
    const { page, log } = await freshPage((page) => page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('storage is forbidden here', 'SecurityError'); },
      });
    }));
    await open(page);
    const state = await playToDungeon(page);
    assert.equal(state.stored.ActionTime, null, 'the defaults');
    const storageLines = log.lines.filter((line) => /storage/.test(line));
    assert.equal(storageLines.length, 1, storageLines.join('\n'));
    assert.deepEqual(log.errors, []);
  });

  test('storage that is full leaves the game playing on with one console line', async () => {
    const { page, log } = await freshPage((page) => page.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    }));
    await open(page);
    let state = await playToDungeon(page);
    // Two turns, each of which writes the saved run and tries to store it.
    for (let turn = 0; turn < 2; ++turn) {
      await page.keyboard.press('Space');
      state = await waitFor(page, 'the turn to end', (now) => now.canAct && now.turn > state.turn);
    }
    await page.waitForFunction(() => !Module.gloomholdStorage.pending, { timeout: 10000 });
    const storageLines = log.lines.filter((line) => /storage/.test(line));
    assert.equal(storageLines.length, 1, storageLines.join('\n'));
    assert.match(storageLines[0], /full or forbidden/);
    assert.ok(state.saved, 'the run is still saved for this visit');
    assert.deepEqual(log.errors, []);
  });

  // Main-loop iterations over half a second, counted through the hook Emscripten calls before each.
  function framesRun(page) {
    return page.evaluate(() => new Promise((done) => {
      let frames = 0;
      Module.preMainLoop = () => { ++frames; };
      setTimeout(() => { delete Module.preMainLoop; done(frames); }, 500);
    }));
  }

  for (const comeBack of ['the context restored', 'a tap on the message']) {
    test(`a lost WebGL context stops the frame loop with a message, and ${comeBack} reloads into the run`, async () => {
      const { page, log } = await freshPage();
      await open(page);
      let state = await playToDungeon(page);
      for (const neighbour of state.neighbours.slice(0, 3)) {
        await page.touchscreen.tap(neighbour[0], neighbour[1]);
        await sleep(150);
        state = await waitFor(page, 'the turn to end', (now) => now.canAct);
      }
      await page.keyboard.press('Space');
      state = await waitFor(page, 'the turn to end', (now) => now.canAct && now.turn > state.turn);
      assert.ok(await framesRun(page) > 0, 'the frame loop runs before');

      await page.evaluate(() => {
        window.gloomholdLoseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
        window.gloomholdLoseContext.loseContext();
      });
      assert.match(await messageOf(page), /タップしてつづきから/);
      assert.equal(await framesRun(page), 0, 'no frame runs on the lost context');
      assert.equal((await describePage(page)).animating, false);
      if (comeBack === 'a tap on the message') {
        await page.screenshot({ path: join(screens, 'web-context-lost.png') });
      }

      const reloaded = page.waitForNavigation({ waitUntil: 'load' });
      if (comeBack === 'the context restored') {
        await page.evaluate(() => window.gloomholdLoseContext.restoreContext());
      } else {
        await page.touchscreen.tap(phone.width / 2, phone.height / 2);
      }
      await reloaded;
      await page.waitForFunction(() => window.gloomholdFirstFrame !== undefined, { timeout: 20000 });
      await waitFor(page, 'the splash after the reload', (now) => now.screen === 'splash');
      await sleep(700);
      await page.touchscreen.tap(phone.width / 2, phone.height / 2);
      const title = await waitFor(page, 'the title after the reload', (now) => now.screen === 'title');
      assert.ok(title.saved, 'the title offers to continue the run');
      const resumed = await playToDungeon(page);
      assert.equal(resumed.floor, state.floor);
      assert.equal(resumed.turn, state.turn, 'the run goes on at the same turn');
      assert.deepEqual(resumed.cell, state.cell);
      const lostLines = log.lines.filter((line) => /WebGL context/.test(line));
      assert.equal(lostLines.length, 1, lostLines.join('\n'));
      assert.deepEqual(log.errors, []);
    });
  }

  test('a file of the game that fails to load names itself on the page', async () => {
    for (const file of ['gloomhold.data', 'gloomhold.wasm']) {
      const { page } = await freshPage(async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith(file)
          ? request.respond({ status: 404, body: 'missing' }) : request.continue()));
      });
      await page.goto(address, { waitUntil: 'load' });
      assert.match(await messageOf(page), new RegExp(file.replace('.', '\\.')));
    }
  });
});

// The service worker caches exactly the files the build makes.
test('the service worker lists every file of the site', () => {
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  assert.doesNotMatch(worker, /@GLOOMHOLD_BUILD@/, 'the build wrote its version');
  const files = JSON.parse(worker.match(/const FILES = (\[[^\]]*\])/s)[1].replace(/'/g, '"').replace(/,\s*\]/, ']'));
  for (const file of files.filter((name) => name !== './')) statSync(join(site, file));
});
