// The page in a real browser (headless Chromium through puppeteer-core),
// every screen held against the terminal program's for the same key presses:
// quellor-screens, run by this test on the very bytes the page's widget sent.
//
//   node browser_test.js --web <build-web> --native <native build> [--chromium <path>]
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
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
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
  await page.waitForFunction((n) => quellorPage.state.received.length > n, { timeout: 10000 }, before);
  await settled(page);
  const bytes = await page.evaluate((n) => quellorPage.state.received.slice(n), before);
  return { bytes, screen: await screenOf(page) };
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

// In a list of keys: the widget's screen spoilt behind the program's back.
const Scribble = '<scribble>';

// Types the keys one by one, the screen at every wait held against the
// native program's for the same presses; stops early when the run ends.
async function typeAndCompare(page, keys, folder) {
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
    const { bytes, screen } = await press(page, key);
    presses.push(bytes);
    screens.push(screen);
  }
  const native = nativeScreens(presses, folder);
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
  check(clicked, name + ' is not listed');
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

async function test(name, body) {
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
  for (const file of [screensProgram, singleFile, path.join(pageFolder, 'quellor.wasm')]) {
    check(fs.existsSync(file), 'missing ' + file);
  }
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
        check(clicked, name + ' is not listed');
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
      check(await keptIn(first) === 'AY.VAL SEA.VAL', 'the first tab lists ' + await keptIn(first));
      check(await keptInNewTab() === 'AY.VAL BEE.VAL SEA.VAL', 'kept after the saves: ' + await keptInNewTab());
      await remove(second, 'BEE.VAL');
      await remove(first, 'SEA.VAL');
      check(await keptInNewTab() === 'AY.VAL', 'kept after the removals: ' + await keptInNewTab());
      await context.close();
    });

    await test('a save with the coil geometry downloads the native bytes', async () => {
      const { page, context } = await openPage(browser, url);
      const folder = freshFolder('geometry');
      const keys = keyList(NineValues + ' N\rG\r' + '\r'.repeat(14) + 'S\rGEO\rQ\r');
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
