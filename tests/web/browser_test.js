// The page in a real browser (headless Chromium through puppeteer-core),
// every screen held against the terminal program's for the same key presses:
// quellor-screens, run by this test on the very bytes the page's widget sent.
//
//   node browser_test.js --web <build-web> --native <native build> [--chromium <path>]
//                        [--only <part of a test's name>]
//
// Prints one line per test, the measurements, and a closing
// "N passed, N failed"; the exit status is 0 only when all passed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const webModules = path.join(__dirname, '..', '..', 'web', 'node_modules');
const puppeteer = require(path.join(webModules, 'puppeteer-core'));

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}
const webBuild = path.resolve(option('web', 'build-web'));
const nativeBuild = path.resolve(option('native', 'build'));
const screensProgram = path.join(nativeBuild, 'tests', 'web', 'quellor-screens');
const pageFolder = path.join(webBuild, 'quellor-web');
const singleFile = path.join(webBuild, 'quellor.html');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quellor-browser-'));

function findChromium() {
  const named = option('chromium', process.env.QUELLOR_CHROMIUM);
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH: name one with --chromium or QUELLOR_CHROMIUM');
}

// ---------------------------------------------------------------------------
// The native program
// ---------------------------------------------------------------------------

// The native screens for key presses (arrays of bytes), run in `folder`.
function nativeScreens(presses, folder) {
  const input = presses.map((bytes) => Buffer.from(bytes).toString('hex')).join('\n') + '\n';
  const output = childProcess.execFileSync(screensProgram, [], {
    cwd: folder, input, maxBuffer: 1 << 28,
  });
  return output.toString('utf8').trim().split('\n').map((line) => JSON.parse(line));
}

function freshFolder(name) {
  const folder = path.join(scratch, name);
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// ---------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------

function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                  '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    // Compressed where the browser takes it, as a server set up as the
    // page's docs (docs/web.md) say serves the page.
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function settled(page, timeout = 120000) {
  await page.waitForFunction(() => globalThis.quellorPage && quellorPage.isSettled(),
                             { timeout, polling: 'raf' });
}

async function screenOf(page) {
  return page.evaluate(() => quellorPage.screenRows());
}

async function bytesReceived(page) {
  return page.evaluate(() => quellorPage.state.received.length);
}

// Presses one key in the widget and waits until the program waits again;
// the bytes the widget sent for it, and the screen then.
async function press(page, key) {
  const before = await bytesReceived(page);
  if (key.length === 1) {
    await page.keyboard.sendCharacter(key);
  } else if (key.startsWith('Control+')) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key.slice('Control+'.length));
    await page.keyboard.up('Control');
  } else {
    await page.keyboard.press(key);
  }
  return afterPress(page, before);
}

// Once the page took the bytes of a press (more than `before` in all), waits
// until the program waits again: the bytes and the screen then.
async function afterPress(page, before) {
  await page.waitForFunction((n) => quellorPage.state.received.length > n, { timeout: 10000 }, before);
  await settled(page);
  const bytes = await page.evaluate((n) => quellorPage.state.received.slice(n), before);
  return { bytes, screen: await screenOf(page) };
}

// Taps one of the on-screen keys, as a finger on a touch screen does, and
// waits as press does.
async function tap(page, label) {
  const before = await bytesReceived(page);
  const buttons = await page.$$('#screen-keys button');
  let tapped = false;
  for (const button of buttons) {
    if (!tapped && (await button.evaluate((b) => b.textContent)) === label) {
      await button.tap();
      tapped = true;
    }
  }
  check(tapped, 'no on-screen key ' + label);
  return afterPress(page, before);
}

// Each key of `keys` ("\r" Enter, names such as "Backspace" for the others).
function keyList(text) {
  return Array.from(text).map((c) => (c === '\r' ? 'Enter' : c === '\b' ? 'Backspace' : c));
}

function sameScreen(browser, native) {
  const rows = [];
  for (let row = 0; row < 24; row += 1) {
    if (browser.rows[row] !== native.rows[row]) {
      rows.push('row ' + (row + 1) + ':\n  page:   ' + JSON.stringify(browser.rows[row]) +
                '\n  native: ' + JSON.stringify(native.rows[row]));
    }
  }
  if (browser.cursor[0] !== native.cursor[0] || browser.cursor[1] !== native.cursor[1]) {
    rows.push('cursor: page ' + browser.cursor + ', native ' + native.cursor);
  }
  return rows;
}

// The first screen the page shows as text until the program draws: its rows
// (trailing blanks aside) and the cursor it marks, as screenRows gives the
// terminal's; with whether it shows at all.
async function firstScreenShown(page) {
  return page.evaluate(() => {
    const text = document.getElementById('first-screen');
    if (!text) return null;
    const rows = text.textContent.split('\n').map((row) => row.replace(/ +$/, ''));
    const cursor = text.querySelector('.cursor');
    const before = document.createRange();
    before.setStart(text, 0);
    before.setEndBefore(cursor);
    const ahead = before.toString().split('\n');
    const box = text.getBoundingClientRect();
    return { rows, cursor: [ahead.length, ahead[ahead.length - 1].length + 1],
             isShown: getComputedStyle(text).display !== 'none' && box.width > 0 && box.height > 0 };
  });
}

// When the page's first screen was painted (from the browser's element
// timing), in milliseconds after navigation.
async function firstScreenPaintedAt(page) {
  return page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list, observer) => {
      const entry = list.getEntries().find((e) => e.identifier === 'first-screen');
      if (entry) {
        observer.disconnect();
        resolve(entry.renderTime);
      }
    }).observe({ type: 'element', buffered: true });
  }));
}

// In a list of keys: the widget's screen spoilt behind the program's back.
const Scribble = '<scribble>';

// Types the keys one by one, the screen at every wait held against the
// native program's for the same presses (after the presses `earlier` of the
// same run, already held); stops early when the run ends. A key is a name for
// the keyboard or { tap: label } for a button of the on-screen keys.
async function typeAndCompare(page, keys, folder, earlier = []) {
  const screens = [await screenOf(page)];
  const presses = [];
  for (const key of keys) {
    if (await page.evaluate(() => quellorPage.isRunEnded())) break;
    if (key === Scribble) {
      // Something else drew over the widget; the program does not know.
      await page.evaluate(() => quellorPage.terminal.write('\x1b[2J\x1b[7;9Hscribbled\x1b[20;3H'));
      await page.waitForFunction(() => quellorPage.screenRows().rows[6].includes('scribbled'));
      continue;
    }
    const { bytes, screen } = typeof key === 'object' ? await tap(page, key.tap) : await press(page, key);
    presses.push(bytes);
    screens.push(screen);
  }
  const native = nativeScreens([...earlier, ...presses], folder).slice(earlier.length);
  // Keys that run out before the run ends: the native run ends there, with
  // the screen of its last wait once more.
  if (native.length === screens.length + 1) native.pop();
  if (native.length !== screens.length) {
    throw new Error(`${screens.length} screens on the page, ${native.length} native`);
  }
  for (let i = 0; i < screens.length; i += 1) {
    const differences = sameScreen(screens[i], native[i]);
    if (differences.length > 0) {
      throw new Error(`screen ${i} (after ${i} key presses) differs:\n` + differences.join('\n'));
    }
  }
  return { screens, presses };
}

// Downloads the kept file through its link in the page's list; its lines
// equal the native program's file in `folder`, the date line aside.
async function expectDownloadAsNative(browser, page, context, name, folder) {
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  const links = await page.$$('#files a.download');
  let clicked = false;
  for (const link of links) {
    if ((await link.evaluate((a) => a.textContent)) === name) {
      await link.click();
      clicked = true;
    }
  }
  check(clicked, name + ' is not listed: ' + await page.$eval('#files', (list) => list.textContent));
  const downloaded = path.join(downloads, name);
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); i += 1) await new Promise((r) => setTimeout(r, 100));
  check(fs.existsSync(downloaded), 'no download of ' + name);
  const pageLines = fs.readFileSync(downloaded, 'latin1').split('\r\n');
  const nativeLines = fs.readFileSync(path.join(folder, name), 'latin1').split('\r\n');
  check(/^TESLA COIL component values computed on \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d$/.test(pageLines[0]),
        'date line: ' + pageLines[0]);
  check(pageLines.length === nativeLines.length && pageLines.length > 50,
        `${pageLines.length} lines against ${nativeLines.length}`);
  for (let i = 1; i < pageLines.length; i += 1) {
    check(pageLines[i] === nativeLines[i], `line ${i + 1}: page ${JSON.stringify(pageLines[i])}, ` +
          `native ${JSON.stringify(nativeLines[i])}`);
  }
  await session.detach();
}

// ---------------------------------------------------------------------------
// The sessions
// ---------------------------------------------------------------------------

const NineValues = 'N\r.127\r57\r8\r425\r9\r300\rN\r45\r70\r1\r';
// The typical run: the nine values, the search over its offered range, Vind(t)
// over range B, the spectrum over range A, the resonator with the values
// offered and the maximum Vind, a save under the offered name, Q.
const TypicalRun = NineValues + ' Y\r\r\r\rT\rB\rF\rA\rR\r\r\r\r\r\r\rM\rS\r\rQ\r';

// A small generator that gives the same sessions on every run.
function randomSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// Keys a coil builder might press, in the shapes the questions take: values
// (some out of range, some with typing errors), yes and no, menu letters,
// ranges, names for a save, editing and cursor keys, stray letters.
function randomSession(random) {
  const pick = (items) => items[Math.floor(random() * items.length)];
  const keys = ['N', 'Enter'];
  const number = () => {
    const digits = Math.floor(random() * 4) + 1;
    let text = random() < 0.2 ? '.' : '';
    for (let i = 0; i < digits; i += 1) text += String(Math.floor(random() * 10));
    if (random() < 0.1) text += pick(['E3', 'e-2', 'x', '..', '-']);
    return text;
  };
  for (let i = 0; i < 11; i += 1) {
    const answer = random() < 0.5 ? '' : pick([number(), number(), 'N', 'Y', '']);
    keys.push(...Array.from(answer), 'Enter');
  }
  keys.push(' ');
  const steps = 8 + Math.floor(random() * 10);
  for (let i = 0; i < steps; i += 1) {
    const choice = random();
    if (choice < 0.35) keys.push(pick(['T', 'C', 'F', 'V', 'R', 'M', 'S', 'G', 'E', 't', 'f']), 'Enter');
    else if (choice < 0.5) keys.push(pick(['A', 'B', 'C', 'Z', '1', '2', 'V', 'T', 'M', 'P']), 'Enter');
    else if (choice < 0.65) keys.push(...Array.from(number()), 'Enter');
    else if (choice < 0.72) keys.push(...Array.from(pick(['COIL', 'A1', 'tc.val', ''])), 'Enter');
    else if (choice < 0.8) keys.push(pick(['Y', 'N']), 'Enter');
    else if (choice < 0.88) keys.push('Enter');
    else if (choice < 0.94) keys.push(pick(['Backspace', 'ArrowUp', 'ArrowLeft', 'Home', 'Delete', 'F1', 'Tab']));
    else keys.push(pick(['Escape', '?', 'é', ';', 'q']));
  }
  keys.push('X', 'Enter');
  return keys;
}

// ---------------------------------------------------------------------------

const results = { passed: 0, failed: 0 };
const figures = [];

const onlyTests = option('only', '');

async function test(name, body) {
  if (onlyTests && !name.includes(onlyTests)) return;
  const started = Date.now();
  try {
    await body();
    results.passed += 1;
    console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.failed += 1;
    console.log(`FAIL ${name}\n${error.stack || error}`);
  }
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A page in a fresh context whose request for the URL matching `held` waits
// until the test lets it go on (heldBack() is that request once asked for).
async function pageHoldingBack(browser, held) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setRequestInterception(true);
  let request = null;
  page.on('request', (asked) => {
    if (held.test(asked.url())) request = asked;
    else asked.continue();
  });
  return { context, page, heldBack: () => request };
}

async function openPage(browser, url, { offline = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const requests = [];
  if (offline) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      requests.push(request.url());
      if (request.url().startsWith('file:') || request.url().startsWith('data:')) request.continue();
      else request.abort();
    });
  }
  const failures = [];
  page.on('pageerror', (error) => failures.push(String(error)));
  await page.goto(url);
  await settled(page);
  return { page, context, requests, failures };
}

async function main() {
  for (const file of [screensProgram, singleFile, path.join(pageFolder, 'index.html')]) {
    check(fs.existsSync(file), 'missing ' + file);
  }
  // The folder's files carry their content's hash in their names.
  const hashedFiles = fs.readdirSync(pageFolder).filter((name) => /\.[0-9a-f]{12}\.(js|css|wasm)$/.test(name));
  // (The page's own style sheet is inlined in the index.)
  check(hashedFiles.some((name) => name.startsWith('quellor.') && name.endsWith('.wasm')) && hashedFiles.length === 6,
        'the hashed files: ' + hashedFiles.join(' '));
  const server = await serve(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args: [
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });

  try {
    await test('the conversions of the WebAssembly build equal the native ones', async () => {
      const count = '20000';
      const native = childProcess.execFileSync(screensProgram, ['--charconv', count], { maxBuffer: 1 << 28 });
      const web = childProcess.execFileSync(process.execPath,
        [path.join(webBuild, 'web', 'quellor_charconv_check.js'), count], { maxBuffer: 1 << 28 });
      const nativeLines = native.toString().split('\n');
      const webLines = web.toString().split('\n');
      check(nativeLines.length > 40000, 'too few lines: ' + nativeLines.length);
      for (let i = 0; i < nativeLines.length; i += 1) {
        check(nativeLines[i] === webLines[i], `line ${i + 1}: native ${nativeLines[i]}, web ${webLines[i]}`);
      }
    });

    await test('the typical run, key by key, shows the native screens', async () => {
      const { page, context, failures } = await openPage(browser, url);
      const { screens } = await typeAndCompare(page, keyList(TypicalRun), freshFolder('typical'));
      check(screens.length === TypicalRun.length + 1, 'the run ended early');
      check(await page.evaluate(() => quellorPage.isRunEnded()), 'Q did not end the run');
      check(failures.length === 0, failures.join('\n'));
      // The widget draws the circuit's lines itself, on a canvas, not from the font.
      check(await page.evaluate(() => quellorPage.state.renderer) === 'canvas', 'not the canvas renderer');
      check(await page.$('#terminal canvas') !== null, 'no canvas in the terminal');
      await context.close();
    });

    await test('Ctrl-L draws the whole screen again, as at a terminal', async () => {
      const { page, context } = await openPage(browser, url);
      const keys = [...keyList('N\r.127\r5'), Scribble, 'Control+l', '7', 'Enter'];
      const { presses } = await typeAndCompare(page, keys, freshFolder('repaint'));
      check(presses.some((bytes) => bytes.length === 1 && bytes[0] === 12), 'no Ctrl-L sent');
      await context.close();
    });

    await test('keys typed while the page loads reach the program, as the native program takes them', async () => {
      // The program's WebAssembly held back until keys have been typed: they
      // wait for it, the page shows the program's first screen and the status
      // line says what is happening meanwhile.
      const { context, page, heldBack } = await pageHoldingBack(browser, /\/quellor\.[0-9a-f]{12}\.wasm$/);
      await page.goto(url);
      await page.waitForFunction(() => globalThis.quellorPage !== undefined);
      const early = 'N\r.127\r5';
      for (const key of keyList(early)) {
        if (key === 'Enter') await page.keyboard.press('Enter');
        else await page.keyboard.sendCharacter(key);
      }
      const status = await page.evaluate(() => document.getElementById('status').textContent);
      check(status === 'Loading Quellor… 8 keys typed, kept for it.', 'status while loading: ' + JSON.stringify(status));
      const folder = freshFolder('typed-early');
      const shown = await firstScreenShown(page);
      check(shown.isShown, 'the first screen does not show while loading');
      const shownDifferences = sameScreen(shown, nativeScreens([], folder)[0]);
      check(shownDifferences.length === 0, shownDifferences.join('\n'));
      check(await page.evaluate(() => quellorPage.state.frames) === 0, 'the program drew before it was loaded');
      check(heldBack() !== null, 'the WebAssembly was not asked for');
      heldBack().continue();
      await settled(page);
      const typed = await page.evaluate(() => quellorPage.state.received);
      check(typed.length === early.length, 'bytes typed: ' + typed);
      check(!(await firstScreenShown(page)).isShown, 'the first screen\'s text stays over the terminal');
      // The native program given the same keys in one go, then one by one on.
      const native = nativeScreens([typed], folder);
      const differences = sameScreen(await screenOf(page), native[1]);
      check(differences.length === 0, differences.join('\n'));
      await typeAndCompare(page, keyList('7\r8\rQ'), folder, [typed]);
      await context.close();
    });

    await test('the first screen shows before any script has arrived, and keys typed on it reach the program', async () => {
      // The terminal widget's script held back: the page has only its HTML.
      const { context, page, heldBack } = await pageHoldingBack(browser, /\/xterm\.[0-9a-f]{12}\.js$/);
      page.goto(url).catch(() => {});
      await page.waitForFunction(() => document.getElementById('first-screen') !== null && document.body &&
                                 document.getElementById('about') !== null);
      const folder = freshFolder('typed-on-first-screen');
      const shown = await firstScreenShown(page);
      check(shown.isShown, 'the first screen does not show');
      const differences = sameScreen(shown, nativeScreens([], folder)[0]);
      check(differences.length === 0, differences.join('\n'));
      check(await page.evaluate(() => globalThis.quellorPage === undefined), 'the page\'s script ran');
      await page.keyboard.type('N');
      await page.keyboard.press('Enter');
      await page.keyboard.type('.2');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('127');
      await page.keyboard.press('Enter');
      check(heldBack() !== null, 'the widget\'s script was not asked for');
      heldBack().continue();
      await page.waitForFunction(() => globalThis.quellorPage !== undefined);
      await settled(page);
      const typed = await page.evaluate(() => quellorPage.state.received);
      check(Buffer.from(typed).toString('latin1') === 'N\r.2\x7f127\r', 'bytes typed: ' + typed);
      const native = nativeScreens([typed], folder);
      const after = sameScreen(await screenOf(page), native[1]);
      check(after.length === 0, after.join('\n'));
      await typeAndCompare(page, keyList('8\rQ'), folder, [typed]);
      await context.close();
    });

    await test('Ctrl-C with a selection copies it and the run goes on; without one it ends the run', async () => {
      const { page, context } = await openPage(browser, url);
      const origin = new URL(url).origin;
      await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const folder = freshFolder('copy');
      const { presses } = await typeAndCompare(page, keyList('N\r.127\r'), folder);
      // A drag over the first row's "Quellor", as a mouse selects.
      const box = await page.$eval('#terminal .xterm-screen', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      const cell = { width: box.width / 80, height: box.height / 24 };
      const native = nativeScreens(presses, folder).pop();
      const rowIndex = native.rows.findIndex((row) => /[A-Za-z]{4,}/.test(row));
      const found = /[A-Za-z]{4,}/.exec(native.rows[rowIndex]);
      const word = found[0];
      const y = box.y + cell.height * (rowIndex + 0.5);
      await page.mouse.move(box.x + cell.width * (found.index + 0.2), y);
      await page.mouse.down();
      await page.mouse.move(box.x + cell.width * (found.index + word.length - 0.3), y, { steps: 5 });
      await page.mouse.up();
      check(await page.evaluate(() => quellorPage.terminal.getSelection()) === word, 'the selection: ' +
            await page.evaluate(() => quellorPage.terminal.getSelection()));
      const before = await bytesReceived(page);
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => quellorPage.state.copied !== '');
      check(await page.evaluate(() => quellorPage.state.copied) === word, 'copied: ' +
            await page.evaluate(() => quellorPage.state.copied));
      check(await page.evaluate(() => navigator.clipboard.readText()) === word, 'not on the clipboard');
      check(await bytesReceived(page) === before, 'the copy reached the program');
      check(!(await page.evaluate(() => quellorPage.isRunEnded())), 'the copy ended the run');
      // The run goes on where it was; "Copy screen" gives the 24 rows.
      const { screens } = await typeAndCompare(page, ['5', '7', 'Enter'], folder, presses);
      await page.click('#copy-screen');
      await page.waitForFunction((w) => quellorPage.state.copied !== w, {}, word);
      const shown = screens[screens.length - 1].rows;
      check(await page.evaluate(() => quellorPage.state.copied) === shown.join('\n') + '\n', 'the screen copied: ' +
            JSON.stringify(await page.evaluate(() => quellorPage.state.copied)));
      check(await page.evaluate(() => navigator.clipboard.readText()) === shown.join('\n') + '\n',
            'the screen is not on the clipboard');
      // Without a selection Ctrl-C is the interrupt.
      await page.focus('#terminal textarea');
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => quellorPage.isRunEnded(), { timeout: 5000 });
      await context.close();
    });

    await test('at a phone\'s width the whole screen shows and the on-screen keys run a design', async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      for (const [width, height, isTouch] of [[600, 400, false], [393, 851, true]]) {
        await page.emulate({ viewport: { width, height, isMobile: isTouch, hasTouch: isTouch, deviceScaleFactor: isTouch ? 3 : 1 },
                             userAgent: await browser.userAgent() });
        await page.goto(url);
        await settled(page);
        const layout = await page.evaluate(() => {
          const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
          return { left: screen.left, right: screen.right, width: innerWidth, scroll: document.documentElement.scrollWidth,
                   scale: visualViewport.scale, keys: !document.getElementById('screen-keys').hidden };
        });
        check(layout.left >= 0 && layout.right <= width && layout.width === width && layout.scroll <= width &&
              layout.scale === 1, `at ${width}x${height}: ` + JSON.stringify(layout));
        check(layout.keys === isTouch, `at ${width}x${height} the on-screen keys are ` + (layout.keys ? 'shown' : 'hidden'));
      }
      // The typical design, entered and analysed with the on-screen keys alone.
      const taps = Array.from(NineValues + ' N\rT\r\r').map((c) =>
        ({ tap: c === '\r' ? 'Enter' : c === ' ' ? 'Space' : c }));
      const { screens } = await typeAndCompare(page, taps, freshFolder('phone'));
      check(screens[screens.length - 1].rows.some((row) => row.includes('Useful Vind')) ||
            screens.some((s) => s.rows[23].includes('(T/F/R/M/C/S/V)?')), 'no analysis reached');
      check(!(await page.evaluate(() => document.activeElement.closest('#screen-keys'))), 'a key took the focus');
      await context.close();
    });

    await test('the screen\'s text reaches assistive technology, and Ctrl-] then Tab reach the file list', async () => {
      const { page, context } = await openPage(browser, url);
      const onDisk = path.join(scratch, 'tabbing.val');
      fs.writeFileSync(onDisk, 'a file to reach\r\n');
      await (await page.$('#open-file')).uploadFile(onDisk);
      await page.waitForFunction(() => document.querySelector('#files a.download') !== null);
      await page.focus('#terminal textarea');
      const { screens } = await typeAndCompare(page, keyList('N\r'), freshFolder('reader'));
      const texts = [];
      const walk = (node) => {
        if (node.name) texts.push(node.name);
        for (const child of node.children || []) walk(child);
      };
      walk(await page.accessibility.snapshot({ interestingOnly: false }));
      // Runs of blanks read as one.
      const spoken = (text) => text.replace(/\s+/g, ' ').trim();
      const heard = new Set(texts.map(spoken));
      const shown = screens[screens.length - 1].rows.filter((row) => row.trim() !== '');
      check(shown.length > 5, 'too few rows: ' + shown.length);
      for (const row of shown) check(heard.has(spoken(row)), 'not in the accessibility tree: ' + JSON.stringify(row));
      check(await page.$eval('h1', (h) => h.textContent.startsWith('Quellor')), 'no heading');
      // The way out of the terminal: Ctrl-], no key for the program, then Tab.
      const before = await bytesReceived(page);
      await page.keyboard.down('Control');
      await page.keyboard.press(']');
      await page.keyboard.up('Control');
      check(await page.evaluate(() => document.activeElement.id) === 'copy-screen', 'Ctrl-] left the focus on ' +
            await page.evaluate(() => document.activeElement.outerHTML.slice(0, 60)));
      check(await bytesReceived(page) === before, 'Ctrl-] reached the program');
      let reached = false;
      for (let i = 0; i < 6 && !reached; i += 1) {
        await page.keyboard.press('Tab');
        reached = await page.evaluate(() => document.activeElement.matches('#files a.download'));
      }
      check(reached, 'Tab did not reach the file list');
      check(await bytesReceived(page) === before, 'a Tab reached the program');
      await context.close();
    });

    await test('a reload in the middle of a run asks first; after the run it does not', async () => {
      const { page, context } = await openPage(browser, url);
      const dialogs = [];
      page.on('dialog', async (dialog) => {
        dialogs.push(dialog.type());
        await dialog.dismiss();
      });
      await typeAndCompare(page, keyList('N\r.127\r'), freshFolder('leaving'));
      await page.close({ runBeforeUnload: true });
      for (let i = 0; i < 50 && dialogs.length === 0; i += 1) await new Promise((r) => setTimeout(r, 20));
      check(dialogs.length === 1 && dialogs[0] === 'beforeunload', 'dialogs: ' + dialogs);
      check(!page.isClosed(), 'the page closed without asking');
      // Q at the load question ends the run: nothing is lost by leaving.
      const ended = await context.newPage();
      ended.on('dialog', async (dialog) => {
        dialogs.push(dialog.type());
        await dialog.dismiss();
      });
      await ended.goto(url);
      await settled(ended);
      await typeAndCompare(ended, keyList('Q\r'), freshFolder('leaving-after'));
      check(await ended.evaluate(() => quellorPage.isRunEnded()), 'Q did not end the run');
      await ended.close({ runBeforeUnload: true });
      for (let i = 0; i < 50 && !ended.isClosed(); i += 1) await new Promise((r) => setTimeout(r, 20));
      check(ended.isClosed() && dialogs.length === 1, 'dialogs after the run: ' + dialogs);
      await context.close();
    });

    await test('a link made by "Copy link" opens, in a fresh context, a run that loads the design as a values file', async () => {
      const design = NineValues.replace('70', '88').replace('425', '400');
      const { page, context } = await openPage(browser, url);
      const typed = await typeAndCompare(page, keyList(design + ' N\r'), freshFolder('link-typed'));
      await page.click('#copy-link');
      await page.waitForFunction(() => quellorPage.state.copied.includes('#design='));
      const link = await page.evaluate(() => quellorPage.state.copied);
      check(link.startsWith(url + '#design='), 'the link: ' + link);
      await context.close();
      // The native program's own save of the same design, loaded by it under
      // the link's name: the page from the link must show the same screens.
      const folder = freshFolder('link');
      nativeScreens(keyList(design + ' N\rS\r\rQ\r').map((k) => (k === 'Enter' ? [13] : Array.from(Buffer.from(k)))),
                    folder);
      const saved = fs.readFileSync(path.join(folder, 'TCVALUE.VAL'), 'latin1');
      const recap = saved.slice(saved.indexOf('----[ Recap'));
      const cases = [
        { label: 'as copied', link, file: recap, isRefused: false },
        // A value out of its range, refused as in a values file.
        { label: 'V0 out of range', link: link.replace('V0_88_KVolts', 'V0_99999_KVolts'),
          file: recap.replace(/^V0 +88 KVolts/m, 'V0             99999 KVolts'), isRefused: true },
      ];
      for (const { label, link: address, file, isRefused } of cases) {
        check(address !== link || !isRefused, label + ': the link did not change');
        fs.writeFileSync(path.join(folder, 'LINKED.VAL'), file, 'latin1');
        const opened = await openPage(browser, address);
        const answered = await opened.page.evaluate(() => quellorPage.state.received);
        check(Buffer.from(answered).toString() === 'Y\rLINKED\r', label + ': first keys ' + JSON.stringify(answered));
        const { screens } = await typeAndCompare(opened.page, keyList('\r'.repeat(11) + ' N\r'), folder, [answered]);
        const last = screens[screens.length - 1];
        if (!isRefused) {
          // The analysis menu with the figures of the design as typed.
          const differences = sameScreen(last, typed.screens[typed.screens.length - 1]);
          check(differences.length === 0, label + ': not the typed design\'s figures:\n' + differences.join('\n'));
        } else {
          check(screens.some((s) => s.rows.some((row) => row.startsWith('Bad format on file LINKED.VAL'))),
                label + ': not refused');
        }
        await opened.context.close();
      }
    });

    await test('the plots of Vind(t) and the spectrum hold the chart\'s table, and the native save (--svg) writes the same SVG', async () => {
      const { page, context } = await openPage(browser, url);
      const keys = NineValues + ' N\rT\rB\rF\rA\r';
      await typeAndCompare(page, keyList(keys), freshFolder('plots'));
      await page.waitForFunction(() => document.querySelectorAll('#plots figure').length === 2);
      // The values file of the same run, by the terminal program: its tables
      // under their headings (t, R and Vind; F and E2), to the digits printed.
      // The terminal program saves the same run with its charts (--svg).
      const folder = freshFolder('plots-native');
      childProcess.execFileSync(path.join(nativeBuild, 'quellor'), ['--svg'], { cwd: folder, input: keys + 'S\r\rQ\r' });
      const nativeSvg = fs.readFileSync(path.join(folder, 'TCVALUE.SVG'), 'utf8');
      const report = fs.readFileSync(path.join(folder, 'TCVALUE.VAL'), 'latin1').split('\r\n');
      const tableAfter = (heading) => {
        const at = report.indexOf(heading);
        check(at >= 0, 'no table ' + heading);
        return report.slice(at + 2, at + 2 + 71).map((line) => line.trim().split(/\s+/).map(Number));
      };
      const cases = [
        // The file prints the times from 0 by i times the step; the plot has
        // the run's times, the step added point by point.
        { chart: 'vind', table: tableAfter('t (usec)     R(KV)      Vind (KV)'),
          series: { envelope: [1, 0.05], vind: [2, 0.0005] }, xTolerance: 0.05 },
        { chart: 'spectrum', table: tableAfter('F(KHz)    E2 [uv/sqr(Hz)]'),
          series: { spectrum: [1, 0.5] }, xTolerance: 0.5 },
      ];
      for (const { chart, table, series, xTolerance } of cases) {
        const curves = await page.$eval(`#plots figure[data-chart="${chart}"] svg`, (svg) =>
          Array.from(svg.querySelectorAll('polyline[data-series]')).map((l) => ({
            name: l.dataset.series,
            points: l.getAttribute('points').trim().split(/\s+/).map((p) => p.split(',').map((v) => Math.fround(Number(v)))),
          })));
        for (const [name, [column, tolerance]] of Object.entries(series)) {
          const curve = curves.find((c) => c.name === name);
          check(curve && curve.points.length === 71, `${chart}: no curve ${name} of 71 points`);
          for (let i = 0; i < 71; i += 1) {
            const [x, y] = curve.points[i];
            check(Math.abs(x - table[i][0]) <= xTolerance, `${chart} ${name} point ${i}: x ${x}, table ${table[i][0]}`);
            check(Math.abs(y - table[i][column]) <= tolerance * 1.0001,
                  `${chart} ${name} point ${i}: ${y}, table ${table[i][column]}`);
          }
        }
        const svgText = await page.evaluate((c) => quellorPage.plotText(c, 0), chart === 'vind' ? 0 : 2);
        // The save's file holds each chart's document exactly as the page has it.
        check(svgText.length > 1000 && nativeSvg.includes(svgText), `${chart}: not in the native TCVALUE.SVG`);
        const csv = (await page.evaluate((c) => quellorPage.plotText(c, 1), chart === 'vind' ? 0 : 2)).split('\r\n');
        check(csv.length === 73 && csv[72] === '', `${chart}: ${csv.length} CSV lines`);
      }
      check(!nativeSvg.includes('data-chart="vc2"'), 'a VC2 plot without a VC2 run');
      // The pointer's readout names the point under it.
      const svg = await page.$('#plots figure[data-chart="vind"] svg');
      await svg.evaluate((e) => e.scrollIntoView());
      const box = await svg.boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      const readout = await page.$eval('#plots figure[data-chart="vind"] .readout', (p) => p.textContent);
      check(/^t = [\d.]+ usec: Vind = -?[\d.]+ KV, R\(t\) = [\d.]+ KV$/.test(readout), 'readout: ' + readout);
      await context.close();
    });

    await test('20 random sessions show the native screens', async () => {
      const random = randomSource(20);
      let presses = 0;
      for (let session = 0; session < 20; session += 1) {
        const { page, context } = await openPage(browser, url);
        const keys = randomSession(random);
        try {
          const { screens } = await typeAndCompare(page, keys, freshFolder('random-' + session));
          presses += screens.length - 1;
        } catch (error) {
          error.message = `session ${session} (${JSON.stringify(keys)}): ` + error.message;
          throw error;
        }
        await context.close();
      }
      figures.push(`random sessions: 20 sessions, ${presses} key presses compared`);
    });

    await test('a save downloads the native bytes and loads again after a reload', async () => {
      const { page, context } = await openPage(browser, url);
      const folder = freshFolder('save');
      const saving = keyList(NineValues + ' N\rT\r\rS\rCOIL\rQ\r');
      await typeAndCompare(page, saving, folder);
      const listed = await page.$$eval('#files a.download', (links) => links.map((a) => a.textContent));
      check(listed.includes('COIL.VAL'), 'not listed: ' + listed);

      await expectDownloadAsNative(browser, page, context, 'COIL.VAL', folder);

      // The line under the terminal offers a new run; Enter starts it with the
      // last screen replaced by the first one, and Y at its load question finds
      // the file.
      const offer = await page.$eval('#status', (line) => line.textContent);
      check(offer.includes('Press Enter for a new run'), 'the line under the terminal: ' + offer);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !quellorPage.isRunEnded() && quellorPage.isSettled());
      const loading = keyList('Y\rCOIL\r\r\r\r\r\r\r\r\r\r\r\r N\rQ\r');
      await typeAndCompare(page, loading, folder);

      // A new visit: the file is still kept, and loads again.
      await page.reload();
      await settled(page);
      const kept = await page.$$eval('#files a.download', (links) => links.map((a) => a.textContent));
      check(kept.includes('COIL.VAL'), 'not kept after the reload: ' + kept);
      await typeAndCompare(page, loading, folder);
      await context.close();
    });

    await test('two tabs save and remove files without losing each other\'s', async () => {
      // Both tabs load the empty folder; each then saves a file the other
      // never saw, and removes one.
      const context = await browser.createBrowserContext();
      const first = await context.newPage();
      const second = await context.newPage();
      for (const page of [first, second]) {
        // A tab behind another draws no frames: the waits poll on frames.
        await page.bringToFront();
        await page.goto(url);
        await settled(page);
      }
      const keptIn = async (page) =>
        page.$$eval('#files a.download', (links) => links.map((a) => a.textContent).sort().join(' '));
      const save = async (page, name) => {
        await page.bringToFront();
        if (await page.evaluate(() => quellorPage.isRunEnded())) {
          await page.keyboard.press('Enter');
          await page.waitForFunction(() => !quellorPage.isRunEnded() && quellorPage.isSettled());
        }
        await typeAndCompare(page, keyList(NineValues + ' N\rS\r' + name + '\rQ\r'), freshFolder('tabs-' + name));
      };
      const remove = async (page, name) => {
        await page.bringToFront();
        let clicked = false;
        for (const item of await page.$$('#files li')) {
          if ((await item.$eval('a.download', (a) => a.textContent)) === name) {
            await (await item.$('button.remove')).click();
            clicked = true;
          }
        }
        check(clicked, name + ' is not listed: ' + await page.$eval('#files', (list) => list.textContent));
        await page.waitForFunction((gone) =>
          Array.from(document.querySelectorAll('#files a.download')).every((a) => a.textContent !== gone),
          {}, name);
      };
      const keptInNewTab = async () => {
        const page = await context.newPage();
        await page.goto(url);
        await settled(page);
        const kept = await keptIn(page);
        await page.close();
        return kept;
      };
      await save(second, 'BEE');
      await save(first, 'AY');
      await save(first, 'SEA');
      // Each tab lists every file kept, whichever tab saved it.
      for (const page of [first, second]) {
        await page.bringToFront();
        await page.waitForFunction(() => document.querySelectorAll('#files a.download').length === 3);
        check(await keptIn(page) === 'AY.VAL BEE.VAL SEA.VAL', 'a tab lists ' + await keptIn(page));
      }
      check(await keptInNewTab() === 'AY.VAL BEE.VAL SEA.VAL', 'kept after the saves: ' + await keptInNewTab());
      await remove(second, 'BEE.VAL');
      await remove(first, 'SEA.VAL');
      check(await keptInNewTab() === 'AY.VAL', 'kept after the removals: ' + await keptInNewTab());
      for (const page of [first, second]) {
        await page.bringToFront();
        await page.waitForFunction(() => document.querySelectorAll('#files a.download').length === 1);
        check(await keptIn(page) === 'AY.VAL', 'a tab lists after the removals ' + await keptIn(page));
      }
      await context.close();
    });

    await test('a report saved in one tab loads in another without a reload, and its overwrite is asked', async () => {
      const context = await browser.createBrowserContext();
      const saving = await context.newPage();
      const loading = await context.newPage();
      for (const page of [loading, saving]) {
        await page.bringToFront();
        await page.goto(url);
        await settled(page);
      }
      const folder = freshFolder('shared');
      await typeAndCompare(saving, keyList(NineValues.replace('70', '88') + ' N\rS\rSHARED\rQ\r'), folder);
      await loading.bringToFront();
      await loading.waitForFunction(() =>
        Array.from(document.querySelectorAll('#files a.download')).some((a) => a.textContent === 'SHARED.VAL'));
      const { screens } = await typeAndCompare(loading, keyList('Y\rSHARED\r\r\r\r\r\r\r\r\r\r\r\r N\rS\rSHARED\r'), folder);
      check(screens.some((s) => s.rows.some((row) => row.includes('88.0 KV'))), 'the loaded V0 is not shown');
      check(screens[screens.length - 1].rows.some((row) => /exists/i.test(row)), 'no overwrite question: ' +
            screens[screens.length - 1].rows.join('\n'));
      await context.close();
    });

    await test('a save with the coil geometry downloads the native bytes', async () => {
      const { page, context } = await openPage(browser, url);
      const folder = freshFolder('geometry');
      // The small coil of examples/small_coil.keys: the 1899 machine's sizes
      // cannot be built as one coil.
      const keys = keyList(NineValues + ' N\rG\r4.5in\r0.0201\r1000\r0.02\r1\r\r3.5\r0.5\r0.25\r10\r0\r' +
                           'T\r16\r4\r.0151\rT\r \rS\rGEO\rQ\r');
      const { screens } = await typeAndCompare(page, keys, folder);
      check(screens.some((s) => s.rows[0].includes('G E O M E T R Y')), 'no geometry screen');
      await expectDownloadAsNative(browser, page, context, 'GEO.VAL', folder);
      await context.close();
    });

    await test('a file opened from disk loads', async () => {
      const { page, context } = await openPage(browser, url);
      const folder = freshFolder('from-disk');
      nativeScreens(keyList(NineValues.replace('70', '88') + ' N\rS\r\rQ\r').map((k) =>
        k === 'Enter' ? [13] : Array.from(Buffer.from(k))), folder);
      const onDisk = path.join(scratch, 'disk.val');
      fs.copyFileSync(path.join(folder, 'TCVALUE.VAL'), onDisk);
      fs.copyFileSync(onDisk, path.join(folder, 'DISK.VAL'));
      const input = await page.$('#open-file');
      await input.uploadFile(onDisk);
      await page.waitForFunction(() =>
        Array.from(document.querySelectorAll('#files a.download')).some((a) => a.textContent === 'DISK.VAL'));
      const { screens } = await typeAndCompare(page, keyList('Y\rdisk\r\r\r\r\r\r\r\r\r\r\r\r N\rQ\r'), folder);
      check(screens.some((s) => s.rows.some((row) => row.includes('88.0 KV'))), 'the loaded V0 is not shown');
      await context.close();
    });

    await test('the single file runs the typical run from file:// with no network', async () => {
      const { page, context, requests, failures } =
        await openPage(browser, 'file://' + singleFile, { offline: true });
      await typeAndCompare(page, keyList(TypicalRun), freshFolder('single-file'));
      const others = requests.filter((r) => !r.startsWith('file:') && !r.startsWith('data:'));
      check(others.length === 0, 'requests: ' + others.join(' '));
      check(requests.filter((r) => r.startsWith('file:')).length === 1, 'files: ' + requests.join(' '));
      check(failures.length === 0, failures.join('\n'));
      await context.close();
    });

    await test('the served page installs for offline use and runs offline after a first visit', async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(url);
      await settled(page);
      // The worker has kept every file of the page.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
        navigator.serviceWorker.ready.then(() => true), { timeout: 30000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      const manifest = await page.$eval('link[rel="manifest"]', (link) => link.href);
      check(manifest.endsWith('/manifest.webmanifest'), 'manifest: ' + manifest);
      await page.setOfflineMode(true);
      const failures = [];
      page.on('pageerror', (error) => failures.push(String(error)));
      await page.reload();
      await settled(page);
      check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker in charge offline');
      await typeAndCompare(page, keyList(NineValues + ' N\rT\rB\rQ\r'), freshFolder('offline'));
      check(failures.length === 0, failures.join('\n'));
      await context.close();
    });

    await test('the widest search keeps the page responsive and ends with the native result', async () => {
      const { page, context } = await openPage(browser, url);
      const keys = keyList(NineValues + ' Y\r.1\r9999\r.01');
      const { presses } = await typeAndCompare(page, keys, freshFolder('search-setup'));
      // Enter starts the search: while it runs, the page answers and the
      // running display moves on.
      const started = Date.now();
      const framesBefore = await page.evaluate(() => quellorPage.state.frames);
      // The search is over in a fraction of a second: the page itself notes
      // the running display after every frame the widget has taken in.
      await page.evaluate(() => {
        globalThis.runningValues = new Set();
        quellorPage.terminal.onWriteParsed(() => runningValues.add(quellorPage.screenRows().rows[5]));
      });
      await page.keyboard.press('Enter');
      const shown = new Set();
      let slowest = 0;
      let turns = 0;
      while (!(await page.evaluate(() => quellorPage.isSettled()))) {
        const asked = Date.now();
        const row = await page.evaluate(() => quellorPage.screenRows().rows[5]);
        slowest = Math.max(slowest, Date.now() - asked);
        shown.add(row);
        turns += 1;
        await new Promise((r) => setTimeout(r, 10));
      }
      const elapsed = (Date.now() - started) / 1000;
      const frames = await page.evaluate(() => quellorPage.state.frames) - framesBefore;
      for (const row of await page.evaluate(() => Array.from(runningValues))) {
        if (/^ *\d+\.\d usec /.test(row)) shown.add(row);
      }
      const bytes = await page.evaluate((n) => quellorPage.state.received.slice(n),
                                        presses.flat().length);
      const native = nativeScreens([...presses, bytes], freshFolder('search'));
      const differences = sameScreen(await screenOf(page), native[native.length - 1]);
      check(differences.length === 0, differences.join('\n'));
      check(frames >= 3 && shown.size >= 2,
            `${frames} frames; the running display showed ${shown.size} values in ${turns} looks`);
      check(slowest < 500, `the page took ${slowest} ms to answer`);
      // The search's own time, from the Enter to the next question, in the
      // page and in the terminal program (the median of three runs).
      // Two more searches, each in a page of its own, for the median.
      const pageTimes = [await page.evaluate(() => quellorPage.state.waitAt - quellorPage.state.keyAt)];
      for (let again = 0; again < 2; again += 1) {
        const other = await openPage(browser, url);
        await typeAndCompare(other.page, keys, freshFolder('search-again'));
        await other.page.keyboard.press('Enter');
        await other.page.waitForFunction(() => quellorPage.isSettled(), { timeout: 60000, polling: 10 });
        pageTimes.push(await other.page.evaluate(() => quellorPage.state.waitAt - quellorPage.state.keyAt));
        await other.context.close();
      }
      pageTimes.sort((a, b) => a - b);
      const nativeTimes = [0, 1, 2].map(() =>
        nativeScreens([...presses, bytes], freshFolder('search-time'))[presses.length + 1].ms).sort((a, b) => a - b);
      const listed = (times) => times.map((t) => t.toFixed(0)).join(', ');
      figures.push(`widest search: ${pageTimes[1].toFixed(0)} ms in the page from the Enter to the next ` +
                   `question (median of 3: ${listed(pageTimes)}), ${nativeTimes[1].toFixed(0)} ms native ` +
                   `(median of 3: ${listed(nativeTimes)}): ${(pageTimes[1] / nativeTimes[1]).toFixed(1)} times`);
      figures.push(`widest search: ${elapsed.toFixed(1)} s in the page, ${frames} frames, ` +
                   `${shown.size} running values seen in ${turns} looks, ` +
                   `page answered within ${slowest} ms`);
      await context.close();
    });

    await test('Ctrl-C ends the widest search at once and its screen stays', async () => {
      const { page, context } = await openPage(browser, url);
      await typeAndCompare(page, keyList(NineValues + ' Y\r.1\r9999\r.01'), freshFolder('interrupt'));
      // The search lasts a fraction of a second: Ctrl-C right after the Enter
      // that starts it. The running display left on the screen shows that the
      // key ended the search midway.
      await page.keyboard.press('Enter');
      const pressed = Date.now();
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => quellorPage.isRunEnded(), { timeout: 5000, polling: 'raf' });
      const ended = Date.now() - pressed;
      check(ended < 300, `the run ended ${ended} ms after Ctrl-C`);
      const { rows } = await screenOf(page);
      check(/^ *\d+\.\d usec /.test(rows[5]), 'the running display is gone: ' + JSON.stringify(rows[5]));
      const offer = await page.$eval('#status', (line) => line.textContent);
      check(offer.includes('Press Enter for a new run'), 'the line under the terminal: ' + offer);
      figures.push(`Ctrl-C in the widest search: the run ended ${ended} ms after the key`);
      await context.close();
    });

    await test('the first screen over throttled links (the browser\'s own network conditions)', async () => {
      // Chromium's presets: fast 3G 1.6 Mbit/s at 562.5 ms, fast 4G 9 Mbit/s at 165 ms (times 0.9 and
      // the presets' latency factors), served compressed from a fresh cache.
      const links = [
        ['fast 3G', { latency: 562.5, downloadThroughput: (1.6 * 1000 * 1000 / 8) * 0.9, uploadThroughput: (750 * 1000 / 8) * 0.9 }],
        ['fast 4G', { latency: 165, downloadThroughput: (9 * 1000 * 1000 / 8) * 0.9, uploadThroughput: (1.5 * 1000 * 1000 / 8) * 0.9 }],
      ];
      const native = nativeScreens([], freshFolder('throttled'))[0];
      for (const [label, conditions] of links) {
        const firstScreens = [];
        const programReady = [];
        for (let trial = 0; trial < 3; trial += 1) {
          const context = await browser.createBrowserContext();
          const page = await context.newPage();
          const session = await page.createCDPSession();
          await session.send('Network.enable');
          await session.send('Network.setCacheDisabled', { cacheDisabled: true });
          await session.send('Network.emulateNetworkConditions', { offline: false, ...conditions });
          await page.goto(url, { timeout: 60000 });
          await page.waitForFunction(() => quellorPage.state.firstFrameAt > 0, { timeout: 60000, polling: 50 });
          const readyAt = await page.evaluate(() => quellorPage.state.firstFrameAt);
          const paintedAt = await firstScreenPaintedAt(page);
          // The text painted is the native first screen, and it was painted
          // before the program drew over it.
          const differences = sameScreen(await firstScreenShown(page), native);
          check(differences.length === 0, differences.join('\n'));
          check(paintedAt > 0 && paintedAt < readyAt, `first screen painted at ${paintedAt} ms, program at ${readyAt} ms`);
          firstScreens.push(paintedAt);
          programReady.push(readyAt);
          await context.close();
        }
        const median = (values) => values.sort((a, b) => a - b)[1];
        const listed = (values) => values.map((t) => t.toFixed(0)).join(', ');
        figures.push(`${label}, served compressed: the first screen (as text, the program's own) painted ` +
                     `${median(firstScreens).toFixed(0)} ms after navigation (median of 3: ${listed(firstScreens)}); ` +
                     `the program ready (its first frame) ${median(programReady).toFixed(0)} ms ` +
                     `(median of 3: ${listed(programReady)})`);
      }
    });

    await test('page weight and start-up times', async () => {
      let total = 0;
      let gzipTotal = 0;
      const sizes = [];
      for (const name of fs.readdirSync(pageFolder).sort()) {
        const bytes = fs.readFileSync(path.join(pageFolder, name));
        const packed = zlib.gzipSync(bytes, { level: 9 }).length;
        total += bytes.length;
        gzipTotal += packed;
        sizes.push(`${name} ${bytes.length} (${packed} gzip)`);
      }
      const single = fs.readFileSync(singleFile);
      figures.push('quellor-web/: ' + sizes.join(', ') + `; total ${total} bytes, ${gzipTotal} gzip`);
      figures.push(`quellor.html: ${single.length} bytes, ${zlib.gzipSync(single, { level: 9 }).length} gzip`);
      for (const [label, target] of [['served folder', url], ['single file', 'file://' + singleFile]]) {
        const firstScreens = [];
        const menus = [];
        for (let trial = 0; trial < 5; trial += 1) {
          const { page, context } = await openPage(browser, target);
          firstScreens.push(await page.evaluate(() => quellorPage.state.firstFrameAt));
          // The keys of the typical run up to the analysis menu, typed at once.
          for (const key of keyList(NineValues + ' N\r')) {
            if (key === 'Enter') await page.keyboard.press('Enter');
            else await page.keyboard.sendCharacter(key);
          }
          await page.waitForFunction(() => quellorPage.isSettled() &&
            quellorPage.screenRows().rows[23].includes('(T/F/R/M/C/S/V)?'), { polling: 'raf' });
          menus.push(await page.evaluate(() => performance.now()));
          await context.close();
        }
        const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
        figures.push(`${label}: first screen ${median(firstScreens).toFixed(0)} ms after navigation, ` +
                     `menu of the typical run ${median(menus).toFixed(0)} ms (median of 5)`);
      }
    });
  } finally {
    await browser.close();
    server.close();
  }
  for (const line of figures) console.log('[ figures ] ' + line);
  console.log(`${results.passed} passed, ${results.failed} failed`);
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exitCode = results.failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.log(String(error.stack || error));
  console.log(`${results.passed} passed, ${results.failed + 1} failed`);
  process.exitCode = 1;
});
