// test-web.mjs — plays the browser build in Debian's headless Chromium, served from its site
// folder by the site's own server (web/serve-site.mjs): whole scenarios (a wash, a polish, a
// drive) judged by their exit code and their screenshots against the desktop's pixels, saved
// coins and the calendar kept across a reload, the menu tapped through with real touch
// events; then what a phone meets: first visits on throttled networks (the loading screen,
// the first frame and the bytes on the wire), a second visit with the network gone, no
// IndexedDB, a 4 KB quota, a data file that fails, a missing feature, a lost graphics
// context, portrait, a tap just before the page hides, and a clean console.
// Usage: node web/test-web.mjs BUILD_DIR OUT_DIR   (BUILD_DIR holds site/ and test-pack/)
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, existsSync, mkdtempSync, rmSync, readdirSync, cpSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node web/test-web.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
const scenarios = new URL('../tests/scenarios/', import.meta.url).pathname;
const serveScript = new URL('serve-site.mjs', import.meta.url).pathname;
mkdirSync(outDir, { recursive: true });
const servedDir = mkdtempSync(join(tmpdir(), 'sg-web-served-'));  // scenarios this test writes
const failures = [];
const measures = {};

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- The site's own server, on 127.0.0.1: its request lines count the bytes on the wire. ----
async function startServer({ site = join(buildDir, 'site'), port = 0 } = {}) {
  const child = spawn(process.execPath, [serveScript, '--port', String(port), '--mount', `/tests=${join(buildDir, 'test-pack')}`,
                                         '--mount', `/served=${servedDir}`, site],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const server = { child, log: [], origin: null };
  let rest = '';
  await new Promise((resolve, reject) => {
    child.on('exit', (code) => reject(new Error(`the site's server ended with ${code}`)));
    child.stdout.on('data', (chunk) => {
      rest += chunk;
      const lines = rest.split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const m = line.match(/^serving .* on (http:\/\/127\.0\.0\.1:\d+)\/$/);
        if (m) {
          server.origin = m[1];
          resolve();
        } else {
          const r = line.match(/^(\S+) (\S+) (\d+) (\S+) (\d+)$/);
          if (r) server.log.push({ path: r[2], status: Number(r[3]), encoding: r[4], bytes: Number(r[5]) });
        }
      }
    });
  });
  server.stop = () => new Promise((resolve) => {
    child.removeAllListeners('exit');
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
  return server;
}
// What the server sent since `from` (an index into its log): bytes and requests.
function wire(server, from) {
  const lines = server.log.slice(from);
  return { bytes: lines.reduce((n, l) => n + l.bytes, 0), requests: lines.length, lines };
}

const main = await startServer();
const origin = main.origin;
const profile = mkdtempSync(join(tmpdir(), 'sg-web-profile-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  protocolTimeout: 600000,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required',
         '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page with its console kept: `lines` has every line in order, `troubles` the errors and
// warnings, failed requests included.
async function openPage(query, { viewport = { width: 1280, height: 720 }, context = browser, at = origin, before } = {}) {
  const page = await context.newPage();
  await page.setViewport({ deviceScaleFactor: 1, hasTouch: true, ...viewport });
  page.lines = [];
  page.troubles = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') page.troubles.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => {
    page.lines.push('page error: ' + e.message);
    page.troubles.push('page error: ' + e.message);
  });
  page.on('response', (r) => { if (r.status() >= 400) page.troubles.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on('requestfailed', (r) => page.troubles.push(`request failed: ${r.url()} (${r.failure() && r.failure().errorText})`));
  if (before) await before(page);
  await page.goto(`${at}/${query}`, { waitUntil: 'load' });
  return page;
}

async function waitFor(page, fn, arg, seconds, what) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 }, arg);
    return true;
  } catch {
    check(false, `${what} (within ${seconds} s)`);
    console.log(page.lines.slice(-30).map((l) => '    | ' + l).join('\n'));
    return false;
  }
}
const shown = (page, seconds, what) =>
  waitFor(page, () => window.Module && Module.sgFirstFrameAt !== undefined, null, seconds, what);
const sceneOf = (page) => page.evaluate(() => Module.UTF8ToString(Module._sg_scene_name()));
const valueOf = (page, ref) => page.evaluate((r) => Module.ccall('sg_value', 'string', ['string'], [r]), ref);
// An object's screen point in page points (the canvas is in device pixels).
async function pointOf(page, ref) {
  const p = await page.evaluate((r) => Module.ccall('sg_screen_point', 'string', ['string'], [r]), ref);
  if (!p) return null;
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  const [x, y] = p.split(',').map(Number);
  return { x: x / ratio, y: y / ratio };
}
async function tap(page, ref, what) {
  let p = null;
  for (let i = 0; i < 100 && !(p = await pointOf(page, ref)); i++) await sleep(100);
  if (!check(p !== null, `${what}: ${ref} is on the screen`)) return false;
  await page.touchscreen.tap(p.x, p.y);
  return true;
}
const untilScene = (page, name, seconds) =>
  waitFor(page, (n) => Module.UTF8ToString(Module._sg_scene_name()) === n, name, seconds, `the scene ${name} opens`);
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The game's flags for a scenario, from its "# args:" header lines (${TESTS} is tests/, in the test pack).
function scenarioArgs(text) {
  const args = [];
  for (const line of text.split('\n')) {
    const m = line.match(/^# args: (.*)$/);
    if (m) args.push(...m[1].replace(/\$\{TESTS\}/g, testsRoot).split(' ').filter(Boolean));
  }
  return args;
}
// The test pack holds tests/ at the checkout's path: the build says where that is.
const testsRoot = (() => {
  const cache = join(buildDir, 'CMakeCache.txt');
  const m = existsSync(cache) && readFileSync(cache, 'utf8').match(/^SparkleGarage_SOURCE_DIR:STATIC=(.*)$/m);
  return m ? `${m[1]}/tests` : new URL('../tests', import.meta.url).pathname;
})();

// Runs a scenario in the page, headless and on the simulated clock as a desktop run is.
async function runScenario(name, text, extraArgs, { seconds = 300, context } = {}) {
  writeFileSync(join(servedDir, `${name}.scenario`), text);
  const args = ['--headless', '--mute', '--seed', '5489', ...scenarioArgs(text), ...extraArgs];
  const query = `?tests&script=${encodeURIComponent(`served/${name}.scenario`)}&args=${encodeURIComponent(args.join(' '))}`;
  const started = Date.now();
  const page = await openPage(query, { context });
  const ended = await waitFor(page, () => window.Module && Module.sgExitCode !== undefined, null, seconds,
                              `${name}: the scenario ends`);
  const code = ended ? await page.evaluate(() => Module.sgExitCode) : -1;
  check(code === 0, `${name}: exit code ${code} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (code !== 0) console.log(page.lines.slice(-20).map((l) => '    | ' + l).join('\n'));
  return page;
}

// A file the game wrote, out of the page's file system.
async function readGameFile(page, path) {
  const b64 = await page.evaluate((p) => {
    const bytes = FS.readFile(p);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, path);
  return Buffer.from(b64, 'base64');
}

// Pixel statistics of a PNG, decoded by the browser: size, distinct colours, and the colour at points.
async function pixels(page, png, points) {
  return page.evaluate(async (b64, pts) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    const at = pts.map(([x, y]) => Array.from(data.slice((y * bitmap.width + x) * 4, (y * bitmap.width + x) * 4 + 3)));
    return { width: bitmap.width, height: bitmap.height, colours: colours.size, at };
  }, png.toString('base64'), points || []);
}

function sameColour(a, b, tolerance = 3) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// A screenshot's pixels checked as the desktop's are: the size asked for, a drawn picture
// (many colours, not one fill), and, for a scenario, the same colour at sample points as the
// desktop run of it; `desktopPng` null means there is none, and the check says why.
async function checkScreenshot(page, label, png, width, height, desktop) {
  writeFileSync(join(outDir, `${label}.png`), png);
  const grid = [];
  for (let y = 1; y < 8; y++) for (let x = 1; x < 12; x++) grid.push([Math.floor((x * width) / 12), Math.floor((y * height) / 8)]);
  const seen = await pixels(page, png, grid);
  check(seen.width === width && seen.height === height, `${label}: screenshot is ${seen.width}x${seen.height}`);
  check(seen.colours > 200, `${label}: screenshot shows a drawn scene (${seen.colours} colours sampled)`);
  if (desktop) {
    if (!check(desktop.png !== null, `${label}: the desktop's pixels to compare with (${desktop.why || 'here'})`)) return seen;
    const desk = await pixels(page, desktop.png, grid);
    const same = seen.at.filter((c, i) => sameColour(c, desk.at[i])).length;
    check(same >= grid.length * 0.95, `${label}: ${same} of ${grid.length} sample points match the desktop's pixels`);
  }
  return seen;
}

// The same scenario's last frame on the desktop build, or why there is none.
function desktopShot(text) {
  const game = process.env.SG_DESKTOP_GAME;
  if (!game) return { png: null, why: 'no desktop build in build-test/ or build/: run scripts/test.sh or scripts/play.sh first' };
  if (!existsSync(game)) return { png: null, why: `the desktop game ${game} is not there` };
  const dir = mkdtempSync(join(tmpdir(), 'sg-web-desktop-'));
  try {
    writeFileSync(join(dir, 'run.scenario'), text.replace('/tmp/end.png', join(dir, 'end.png')));
    const args = ['--headless', '--mute', '--seed', '5489', '--script', join(dir, 'run.scenario'), '--data-dir', join(dir, 'data'),
                  '--size', '960x540', ...scenarioArgs(text)];
    const r = spawnSync(game, args, { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    if (r.status !== 0 || !existsSync(join(dir, 'end.png')))
      return { png: null, why: `the desktop run (${game}) ended with ${r.status}: ${String(r.stderr).trim().split('\n').pop()}` };
    return { png: readFileSync(join(dir, 'end.png')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What a phone's first visit may move at most, in bytes (4 MB).
const firstVisitLimit = 4000000;

// A first visit in a fresh browser (no cache, no service worker) on a throttled network: the
// loading screen and its bar in the first half second, the first frame, the bytes the
// server sent; then the second visit with the server gone.
async function firstVisit(mbits, { offlineAfter = false } = {}) {
  const label = `${mbits} Mbit/s`;
  let server = offlineAfter ? await startServer() : main;
  const context = await browser.createBrowserContext();
  const from = server.log.length;
  const page = await openPage('', {
    context, viewport: phone, at: server.origin,
    before: async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 60, downloadThroughput: (mbits * 1e6) / 8, uploadThroughput: (mbits * 1e6) / 16,
      });
      p.cdp = cdp;
      // What the screen shows, every 50 ms from the first: the loading screen and its bar.
      await p.evaluateOnNewDocument(() => {
        window.sgSamples = [];
        const look = () => {
          const loading = document.getElementById('loading');
          const fill = document.getElementById('bar-fill');
          window.sgSamples.push({ t: performance.now(), loading: !!loading && !loading.hidden && loading.offsetWidth > 0,
                                  bar: fill ? fill.getBoundingClientRect().width : -1 });
        };
        const timer = setInterval(() => { look(); if (window.Module && Module.sgFirstFrameAt !== undefined) clearInterval(timer); }, 50);
      });
    },
  });
  // What a phone shows while the game comes: the loading screen, its bar on the way.
  await sleep(mbits < 5 ? 4000 : 1000);
  await page.screenshot({ path: join(outDir, `loading-${mbits}.png`) }).catch(() => {});
  if (!(await shown(page, 180, `${label}: the game shows`))) {
    await page.close();
    await context.close();
    if (offlineAfter) await server.stop();
    return;
  }
  const samples = await page.evaluate(() => window.sgSamples);
  const early = samples.filter((s) => s.t <= 500 && s.loading);
  const moved = early.some((s, i) => i > 0 && s.bar > early[0].bar && s.bar > 0);
  check(early.length > 0 && early[0].t <= 500, `${label}: the loading screen shows within 0.5 s (first at ${early.length ? Math.round(early[0].t) : '-'} ms)`);
  check(moved, `${label}: its bar moves within 0.5 s (${early.map((s) => s.bar.toFixed(1)).join(' → ')} px)`);
  const firstFrame = Math.round(await page.evaluate(() => Module.sgFirstFrameAt));
  // The service worker keeps its copies from the browser's cache, not the network.
  await waitFor(page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null, 30,
                `${label}: the service worker takes the page`);
  // The visit goes on into play (calendar, menu, a car to the wash): whatever that fetches counts.
  await untilScene(page, '0.MainMenu', 30);
  await sleep(1500);
  await tap(page, '#CloseDailyRewards', `${label}: the calendar's close button`) && await sleep(800);
  await tap(page, '#Play', `${label}: play`) && await untilScene(page, 'Category', 10) && await sleep(3000);
  await tap(page, '#SimpleCars', `${label}: the simple cars`) && await untilScene(page, 'Vehicles', 10) && await sleep(1000);
  await tap(page, '#simple_red', `${label}: the red car`) && await untilScene(page, 'WashStation', 10);
  await sleep(1000);
  const first = wire(server, from);
  const fetched = first.lines.map((l) => l.path);
  const twice = fetched.filter((p, i) => fetched.indexOf(p) !== i && /\.[0-9a-f]{12}\./.test(p));
  console.log(`measure: first visit at ${label}: first frame at ${firstFrame} ms, ${first.bytes} bytes on the wire in ${first.requests} requests (${(first.bytes / 1048576).toFixed(2)} MiB)`);
  console.log(`measure: first visit at ${label}, per file: ${first.lines.map((l) => `${l.path.replace(/^\//, '') || 'page'} ${l.bytes}`).join(', ')}`);
  measures[`firstVisit${mbits}`] = { firstFrameMs: firstFrame, bytes: first.bytes, requests: first.requests,
                                     files: Object.fromEntries(first.lines.map((l) => [l.path, l.bytes])) };
  // Everything the visit fetched, from the page to the wash, the service worker's copies included.
  check(first.bytes <= firstVisitLimit, `${label}: the first visit moves at most ${firstVisitLimit} bytes (${first.bytes})`);
  check(twice.length === 0, `${label}: no file comes twice (${twice.join(', ') || 'none'})`);
  check(first.lines.filter((l) => /\.(wasm|data|art)$/.test(l.path)).every((l) => l.encoding !== 'identity' || l.bytes === 0),
        `${label}: the game's wasm, data and pictures come compressed (${first.lines.map((l) => `${l.path.replace(/^\//, '')} ${l.encoding}`).join(', ')})`);
  check(page.troubles.length === 0, `${label}: the console of the load is clean${page.troubles.length ? ': ' + page.troubles.join(' | ') : ''}`);

  // A second visit moves nothing but the page.
  const second = server.log.length;
  await page.reload({ waitUntil: 'load' });
  await shown(page, 60, `${label}: the second visit shows the game`);
  const again = wire(server, second);
  console.log(`measure: second visit at ${label}: ${again.bytes} bytes on the wire (${again.lines.map((l) => `${l.path} ${l.status}`).join(', ')})`);
  check(again.lines.every((l) => l.path === '/' || l.path === '/sw.js'), `${label}: the second visit asks only for the page`);

  if (offlineAfter) {
    // A new build on the same address: its worker takes over and the old cache goes.
    const port = new URL(server.origin).port;
    const next = mkdtempSync(join(tmpdir(), 'sg-web-next-'));
    cpSync(join(buildDir, 'site'), next, { recursive: true });
    for (const ext of ['.br', '.gz']) rmSync(join(next, 'sw.js' + ext), { force: true });
    const worker = readFileSync(join(next, 'sw.js'), 'utf8');
    const oldVersion = worker.match(/var VERSION = '([0-9a-f]+)'/)[1];
    writeFileSync(join(next, 'sw.js'), worker.replace(oldVersion, 'fedcba987654'));
    await server.stop();
    server = await startServer({ site: next, port });
    await page.reload({ waitUntil: 'load' });
    await shown(page, 60, 'an update: the page shows');
    await waitFor(page, async () => (await caches.keys()).join() === 'sparkle-garage-fedcba987654', null, 30,
                  'an update: the new worker\'s cache replaces the old one');
    const kept = await page.evaluate(async () => (await (await caches.open('sparkle-garage-fedcba987654')).keys()).length);
    check(kept >= 9, `an update: the new cache holds the page's files (${kept})`);
    await server.stop();
    rmSync(next, { recursive: true, force: true });
    await page.cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    page.troubles.length = 0;
    await page.reload({ waitUntil: 'load' }).catch(() => {});
    if (await shown(page, 60, 'offline: the game starts with the network gone')) {
      check(await untilScene(page, '0.MainMenu', 30), 'offline: the menu opens');
      await page.screenshot({ path: join(outDir, 'offline.png') });
    }
  }
  await page.close();
  await context.close();
}

try {
  // 1. Whole stations by scenario, each on a fresh data folder, with a screenshot at the end
  //    compared with the desktop's.
  for (const [name, file] of [['wash', 'wash/simple_red.scenario'], ['polish', 'polish/simple_red.scenario'],
                              ['drive', 'drive/simple_red.scenario']]) {
    const text = readFileSync(join(scenarios, file), 'utf8') + '\nscreenshot /tmp/end.png\n';
    const page = await runScenario(name, text, ['--data-dir', `/tmp/${name}`, '--size', '960x540']);
    if (page.lines.some((l) => l.includes('exited with 0')))
      await checkScreenshot(page, name, await readGameFile(page, '/tmp/end.png'), 960, 540, desktopShot(text));
    await page.close();
  }

  // 2. A vehicle bought and coins earned on the saved-progress folder (IndexedDB); the page is
  //    reloaded further on.
  const buyText = readFileSync(join(scenarios, 'rewards/buy_vehicle.scenario'), 'utf8');
  const buyHeader = buyText.split('\n').filter((l) => l.startsWith('# args:')).join('\n');
  const buy = await runScenario('buy', `${buyHeader}\n${buyText.split(/^# next-run:.*$/m)[1]}`, []);
  await waitFor(buy, () => Module.sgWrittenBack >= 1, null, 30, 'the purchase is written back to IndexedDB');
  await buy.close();
  const driveText = readFileSync(join(scenarios, 'drive/finish_and_claim.scenario'), 'utf8').split('# next-run')[0];
  const coins = [...driveText.matchAll(/^expect-pref Total_Coin (\d+)$/gm)].map((m) => Number(m[1])).pop();
  const earn = await runScenario('earn', driveText, []);
  await waitFor(earn, () => Module.sgWrittenBack >= 1, null, 30, 'the coins are written back to IndexedDB');
  await earn.close();

  // 3. The menu by real touches on a phone-sized page; its console must stay clean.
  const t0 = Date.now();
  const play = await openPage('?args=' + encodeURIComponent('--date 2026-12-23'), { viewport: phone });
  if (await shown(play, 60, 'the first frame is drawn')) {
    measures.firstFrameMs = Math.round(await play.evaluate(() => Module.sgFirstFrameAt));
    console.log(`measure: page load to the first drawn frame ${measures.firstFrameMs} ms (${Date.now() - t0} ms wall)`);
  }
  if (await untilScene(play, '0.MainMenu', 30)) {
    const canvasSize = await play.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvasSize[0] === 844 * 3 && canvasSize[1] === 390 * 3, `the canvas has the page's device pixels (${canvasSize})`);
    check(await play.evaluate(() => document.getElementById('loading').hidden), 'the loading screen is gone once the game shows');
    await sleep(1500);
    await checkScreenshot(play, 'menu', Buffer.from(await play.screenshot({ type: 'png' })), 844 * 3, 390 * 3, null);
    const sound = () => play.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    // Headless Chromium lets sound start without a touch; a phone's browser holds it until one.
    // Held here as such a browser would, the first touch must start it.
    if ((await sound()) === 'running') await play.evaluate(() => Module.SDL2.audioContext.suspend());
    const before = await play.evaluate(() => Module.sgWrittenBack || 0);
    if (await tap(play, '#ClaimToday', 'today\'s calendar prize')) {
      await waitFor(play, () => Module.SDL2.audioContext.state === 'running', null, 5, 'the sound runs after the first touch');
      await waitFor(play, (n) => (Module.sgWrittenBack || 0) > n, before, 10, 'the claim is written back to IndexedDB');
      // The first tap asked for fullscreen, the landscape lock and the wake lock.
      await waitFor(play, () => sgPage.fullscreen && sgPage.landscape && sgPage.wakeLock, null, 5,
                    'the first tap asks for fullscreen, the landscape lock and the wake lock');
      const manners = await play.evaluate(() => ({ ...sgPage }));
      console.log(`measure: first tap: fullscreen ${manners.fullscreen}, landscape ${manners.landscape}, wake lock ${manners.wakeLock}`);
      await sleep(500);
      // The mouse is the same pointer as a finger.
      const close = await pointOf(play, '#CloseDailyRewards');
      if (check(close !== null, 'the calendar\'s close button is on the screen')) {
        await play.mouse.click(close.x, close.y);
        await waitFor(play, () => Module.ccall('sg_screen_point', 'string', ['string'], ['#ClaimToday']) === '', null, 5,
                      'a mouse click closes the calendar');
      }
      await sleep(800);
    }
    // No scroll, pinch or long-press menu: a drag leaves the page where it is.
    await play.touchscreen.touchStart(400, 300);
    await play.touchscreen.touchMove(400, 100);
    await play.touchscreen.touchEnd();
    const still = await play.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      Module.canvas.dispatchEvent(menu);
      return { scroll: window.scrollY + window.scrollX, scale: window.visualViewport ? visualViewport.scale : 1,
               menu: menu.defaultPrevented, touch: getComputedStyle(document.body).touchAction };
    });
    check(still.scroll === 0 && still.scale === 1 && still.menu && still.touch === 'none',
          `no scroll, zoom or long-press menu (scroll ${still.scroll}, scale ${still.scale}, menu kept off ${still.menu}, touch-action ${still.touch})`);
    await tap(play, '#Play', 'play') && await untilScene(play, 'Category', 10);
    await sleep(3000);
    await tap(play, '#SimpleCars', 'the simple cars') && await untilScene(play, 'Vehicles', 10);
    await sleep(1000);
    await tap(play, '#simple_red', 'the red car') && await untilScene(play, 'WashStation', 10);
    await sleep(1000);
    await checkScreenshot(play, 'wash-by-touch', Buffer.from(await play.screenshot({ type: 'png' })), 844 * 3, 390 * 3, null);
    // Hidden, the game stops; shown again, it goes on.
    const session = await play.createCDPSession();
    await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await setHidden(play, true);
    const f0 = await play.evaluate(() => Module.sgFrames);
    await sleep(1000);
    const f1 = await play.evaluate(() => Module.sgFrames);
    check(f1 === f0, `no frames while the page is hidden (${f1 - f0})`);
    check((await sound()) === 'suspended', 'the sound is paused while the page is hidden');
    await setHidden(play, false);
    await sleep(2000);
    const f2 = await play.evaluate(() => Module.sgFrames);
    check(f2 > f1 + 4, `frames again once the page is shown (${f2 - f1} in 2 s)`);
    check((await sound()) === 'running', 'the sound goes on once the page is shown');

    // The graphics context taken away and given back: the pictures are made again, the wash goes on.
    const lost = await play.evaluate(() => {
      const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return false;
      ext.loseContext();
      setTimeout(() => ext.restoreContext(), 500);
      return true;
    });
    if (check(lost, 'the graphics context can be lost on purpose (WEBGL_lose_context)')) {
      let back = false;
      for (let i = 0; i < 50 && !back; i++) {
        await sleep(200);
        back = play.lines.some((l) => l.includes('the renderer is made again with'));
      }
      check(back, `the renderer is made again (${play.lines.filter((l) => l.includes('renderer is made again')).join('') || 'not seen'})`);
      await sleep(1500);
      const g0 = await play.evaluate(() => Module.sgFrames);
      await sleep(1000);
      check((await play.evaluate(() => Module.sgFrames)) > g0 + 4, 'frames go on after the graphics came back');
      check((await sceneOf(play)) === 'WashStation', `the wash goes on where it was (${await sceneOf(play)})`);
      await checkScreenshot(play, 'after-context-loss', Buffer.from(await play.screenshot({ type: 'png' })), 844 * 3, 390 * 3, null);
    }

    // Turned upright: the wordless picture asks for the turn; turned back, the wash is there.
    await play.setViewport({ ...phone, width: 390, height: 844 });
    await waitFor(play, () => Module.canvas.width === 390 * 3 && Module.canvas.height === 844 * 3, null, 5,
                  'the canvas follows the page turned to portrait');
    await sleep(500);
    const upright = await play.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check(upright === 'flex', `in portrait the turn-the-phone picture covers the game (${upright})`);
    await play.screenshot({ path: join(outDir, 'portrait.png') });
    await play.setViewport(phone);
    await sleep(800);
    check((await play.evaluate(() => getComputedStyle(document.getElementById('turn')).display)) === 'none',
          'turned back, the picture is gone');
    check((await sceneOf(play)) === 'WashStation', `the wash goes on after the turns (${await sceneOf(play)})`);
    check(play.troubles.filter((t) => !/CONTEXT_LOST|WebGL|object does not belong/.test(t)).length === 0,
          `the phone page's console holds no error or warning${play.troubles.length ? ': ' + play.troubles.join(' | ') : ''}`);
  }
  await play.close();

  // 4. After the reload the coins and today's claim are still there.
  const kept = `expect-pref Total_Coin ${coins}\nexpect-pref Lock_simple_yellow 1\n` +
               'expect-pref DailyRewards.LastClaimDay 1\nexpect-pref DailyRewards.LastClaimDate 20261223\n';
  (await runScenario('after-reload', kept, [])).close();

  // 5. A tap just before the page hides and closes: played and saved before it goes.
  const hiding = await openPage('?args=' + encodeURIComponent('--date 2026-12-24 --mute'), { viewport: phone });
  if (await shown(hiding, 60, 'the page for the tap before hiding shows') && await untilScene(hiding, '0.MainMenu', 30)) {
    let claim = null;
    for (let i = 0; i < 100 && !(claim = await pointOf(hiding, '#ClaimToday')); i++) await sleep(100);
    if (check(claim !== null, 'the calendar offers the next day\'s prize')) {
      // Turned upright with the calendar open, its window stays on the screen.
      await hiding.setViewport({ ...phone, width: 390, height: 844 });
      await waitFor(hiding, () => Module.canvas.width === 390 * 3, null, 5, 'the canvas follows the page turned upright');
      await sleep(300);
      const close = (await hiding.evaluate(() => Module.ccall('sg_screen_point', 'string', ['string'], ['#CloseDailyRewards'])))
        .split(',').map(Number);
      check(close.length === 2 && close[0] >= 0 && close[0] < 390 * 3 && close[1] >= 0 && close[1] < 844 * 3,
            `upright, the calendar's close button stays on the screen (${close} in ${390 * 3}x${844 * 3})`);
      await hiding.setViewport(phone);
      await waitFor(hiding, () => Module.canvas.width === 844 * 3, null, 5, 'the canvas follows the page turned back');
      await sleep(800);
      claim = await pointOf(hiding, '#ClaimToday');
      const before = await hiding.evaluate(() => Module.sgWrittenBack || 0);
      // The touch and the hiding in one go: no animation frame comes between them.
      await hiding.evaluate((p) => {
        const c = Module.canvas;
        const t = new Touch({ identifier: 7, target: c, clientX: p.x, clientY: p.y });
        const touch = (type, list) => c.dispatchEvent(new TouchEvent(type, { touches: list, targetTouches: list,
                                                                           changedTouches: [t], bubbles: true, cancelable: true }));
        touch('touchstart', [t]);
        touch('touchend', []);
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
        window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
      }, claim);
      await waitFor(hiding, (n) => (Module.sgWrittenBack || 0) > n, before, 10, 'the tap\'s claim is written back before the page goes');
    }
  }
  await hiding.close();
  (await runScenario('after-hiding', 'expect-pref DailyRewards.LastClaimDay 2\nexpect-pref DailyRewards.LastClaimDate 20261224\n', [])).close();

  // 6. The game's own end stops the frame loop and tells the page.
  const ending = await openPage('?args=' + encodeURIComponent('--max-seconds 2 --mute'));
  if (await waitFor(ending, () => window.Module && Module.sgExitCode !== undefined, null, 60, 'the game ends after --max-seconds 2')) {
    const frames = await ending.evaluate(() => Module.sgFrames);
    await sleep(500);
    check((await ending.evaluate(() => [Module.sgExitCode, Module.sgFrames])).join() === `0,${frames}`,
          'it ends with exit code 0 and no frame after');
  }
  await ending.close();

  // 7. The drive's frame rate in the browser, the forward pedal held by touch.
  const drive = await openPage('?args=' + encodeURIComponent('--start-scene CarDrive --category 0 --vehicle 1 --mute'));
  if (await shown(drive, 60, 'the drive is drawn')) {
    await sleep(1500);
    const race = await pointOf(drive, '#Race');
    if (race) await drive.touchscreen.touchStart(race.x, race.y);
    const a = await drive.evaluate(() => [Module.sgFrames, performance.now()]);
    await sleep(5000);
    const b = await drive.evaluate(() => [Module.sgFrames, performance.now()]);
    if (race) await drive.touchscreen.touchEnd();
    measures.driveFps = ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
    measures.renderer = (drive.lines.find((l) => l.includes('video: ')) || '').replace(/.*video: /, '');
    console.log(`measure: the drive runs at ${measures.driveFps.toFixed(1)} frames a second (1280x720, pedal ${race ? 'held' : 'not found'}, ${measures.renderer})`);
    check(measures.driveFps > 2, 'the drive keeps going');
  }
  await drive.close();

  // 8. The site: only its own files, compressed, cached by name; installable.
  const site = readdirSync(join(buildDir, 'site'));
  check(!site.some((f) => /CMakeCache|\.log$|\.ninja|scenario/.test(f)), `the site holds only the page's files (${site.filter((f) => !/\.(br|gz)$/.test(f)).join(', ')})`);
  const headers = async (path, encoding) => {
    const r = await fetch(origin + path, { headers: { 'Accept-Encoding': encoding } });
    await r.arrayBuffer();
    return { status: r.status, encoding: r.headers.get('content-encoding'), cache: r.headers.get('cache-control') };
  };
  const wasmName = site.find((f) => /^sparkle-garage\.[0-9a-f]{12}\.wasm$/.test(f));
  for (const [path, encoding, want] of [
    [`/${wasmName}`, 'br, gzip', { status: 200, encoding: 'br', cache: 'public, max-age=31536000, immutable' }],
    [`/${wasmName}`, 'gzip', { status: 200, encoding: 'gzip', cache: 'public, max-age=31536000, immutable' }],
    ['/', 'br', { status: 200, encoding: 'br', cache: 'no-cache' }],
    ['/sw.js', 'identity', { status: 200, encoding: null, cache: 'no-cache' }],
    ['/CMakeCache.txt', 'br', { status: 404 }],
    ['/sparkle-garage.wasm', 'br', { status: 404 }],
    ['/../CMakeCache.txt', 'br', { status: 404 }],
  ]) {
    const got = await headers(path, encoding);
    check(Object.keys(want).every((k) => got[k] === want[k]), `the server answers ${path} (Accept-Encoding: ${encoding}) with ${JSON.stringify(got)}`);
  }
  const manifestPage = await openPage('', { viewport: phone });
  const install = await manifestPage.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]').href;
    const m = await (await fetch(link)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(new URL(i.src, link))).status));
    const touch = await fetch(document.querySelector('link[rel=apple-touch-icon]').href);
    return { name: m.name, orientation: m.orientation, theme: m.theme_color, display: m.display, icons, touch: touch.status };
  });
  check(install.name === 'Sparkle Garage' && install.orientation === 'landscape' && install.theme && install.icons.every((s) => s === 200) && install.touch === 200,
        `the manifest makes it installable (${JSON.stringify(install)})`);
  await shown(manifestPage, 60, 'the clean load shows');
  await untilScene(manifestPage, '0.MainMenu', 30);
  await sleep(2000);
  check(manifestPage.troubles.length === 0, `a clean load's console holds no error or warning (favicon included)${manifestPage.troubles.length ? ': ' + manifestPage.troubles.join(' | ') : ''}`);
  await manifestPage.close();

  // 9. First visits on throttled networks, then one offline.
  await firstVisit(9);
  await firstVisit(1.6, { offlineAfter: true });

  // 10. No IndexedDB: the game plays from memory and the grown-ups' corner says so.
  {
    const context = await browser.createBrowserContext();
    const page = await openPage('?args=' + encodeURIComponent('--start-scene GrownUps --mute'), {
      context, viewport: phone,
      before: (p) => p.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined })),
    });
    if (await shown(page, 60, 'no IndexedDB: the game shows')) {
      await waitFor(page, () => Module.ccall('sg_value', 'string', ['string'], ['@GrownUpsCorner.status.Text.text']) ===
                    'Progress is not kept in this browser', null, 10, 'no IndexedDB: the grown-ups\' corner says progress is not kept');
      const f0 = await page.evaluate(() => Module.sgFrames);
      await sleep(1000);
      check((await page.evaluate(() => Module.sgFrames)) > f0 + 4, 'no IndexedDB: the game plays on');
      await page.screenshot({ path: join(outDir, 'no-indexeddb.png') });
    }
    await page.close();
    await context.close();
  }

  // 11. A 4 KB quota: the write-back is refused, the corner says the disk is full, and once
  //     there is room the retry saves it; a reload finds it.
  {
    const context = await browser.createBrowserContext();
    const page = await openPage('?args=' + encodeURIComponent('--start-scene GrownUps --mute'), {
      context, viewport: phone,
      before: async (p) => {
        p.cdp = await p.createCDPSession();
        await p.cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 4096 });
      },
    });
    if (await shown(page, 60, '4 KB quota: the game shows')) {
      await sleep(1500);
      await tap(page, '#Music', '4 KB quota: the music switch');
      const status = () => valueOf(page, '@GrownUpsCorner.status.Text.text');
      await waitFor(page, () => Module.ccall('sg_value', 'string', ['string'], ['@GrownUpsCorner.status.Text.text']) ===
                    'Progress cannot be saved: the disk is full', null, 15, '4 KB quota: the grown-ups\' corner says the disk is full');
      check(page.lines.filter((l) => l.includes('progress cannot be saved: the disk is full')).length === 1,
            '4 KB quota: said once in the log');
      await page.cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await waitFor(page, () => (Module.sgWrittenBack || 0) >= 1, null, 15, '4 KB quota: with room again the retry saves it');
      await sleep(1200);
      check((await status()) !== 'Progress cannot be saved: the disk is full', `4 KB quota: the corner's line goes (${await status()})`);
      check(page.lines.some((l) => l.includes('the disk has room again')), '4 KB quota: the log says the disk has room again');
      const after = await runScenario('after-quota', 'expect-pref GrownUps.Music 0\n', [], { context });
      after.close();
    }
    await page.close();
    await context.close();
  }

  // 12. A data file that fails, and a browser without WebAssembly: the failure picture, a
  //     retry, a line for grown-ups; the retry starts the game once the file comes.
  {
    const context = await browser.createBrowserContext();
    let failing = true;
    const page = await openPage('', {
      context, viewport: phone,
      before: async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (r) => {
          if (failing && /\.data$/.test(new URL(r.url()).pathname)) r.respond({ status: 500, body: 'broken' });
          else r.continue();
        });
      },
    });
    if (await waitFor(page, () => !document.getElementById('failure').hidden, null, 30, 'a failing data file: the failure picture shows')) {
      const line = await page.evaluate(() => document.getElementById('grown-ups-line').textContent);
      check(/data could not be downloaded: the server answered 500/.test(line), `a failing data file: the grown-ups' line says why ("${line}")`);
      await page.screenshot({ path: join(outDir, 'failure.png') });
      failing = false;
      const retry = await page.evaluate(() => { const r = document.getElementById('retry').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.touchscreen.tap(retry.x, retry.y)]);
      await shown(page, 60, 'a failing data file: the retry starts the game');
    }
    await page.close();
    const bare = await openPage('', {
      context, viewport: phone,
      before: (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
    });
    await waitFor(bare, () => !document.getElementById('failure').hidden, null, 10, 'no WebAssembly: the failure picture shows');
    const line = await bare.evaluate(() => document.getElementById('grown-ups-line').textContent);
    check(/lacks WebAssembly/.test(line), `no WebAssembly: the grown-ups' line names it ("${line}")`);
    await bare.close();
    await context.close();
    // A picture the browser cannot draw: the game does not start with it missing (a fresh
    // browser, so that no service worker has the real pictures).
    const fresh = await browser.createBrowserContext();
    const artFile = readdirSync(join(buildDir, 'site')).find((f) => f.endsWith('.art'));
    const broken = JSON.stringify({ art: '/art', pictures: [['menu/backdrop', 0, '<svg xmlns="http://www.w3.org/2000/svg" width="1"']] });
    const artSize = statSync(join(buildDir, 'site', artFile)).size;  // as long as the real one, so it comes whole
    const undrawable = await openPage('', {
      context: fresh, viewport: phone,
      before: async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (r) => {
          if (/\.art$/.test(new URL(r.url()).pathname))
            r.respond({ status: 200, body: broken + ' '.repeat(artSize - broken.length) });
          else r.continue();
        });
      },
    });
    if (await waitFor(undrawable, () => !document.getElementById('failure').hidden, null, 30, 'an undrawable picture: the failure picture shows')) {
      const said = await undrawable.evaluate(() => document.getElementById('grown-ups-line').textContent);
      check(/the picture menu\/backdrop could not be drawn/.test(said), `an undrawable picture: the grown-ups' line names it ("${said}")`);
      check(await undrawable.evaluate(() => Module.sgFirstFrameAt === undefined), 'an undrawable picture: the game does not start without it');
    }
    await undrawable.close();
    await fresh.close();
  }
} finally {
  await browser.close();
  await main.stop();
  rmSync(profile, { recursive: true, force: true });
  rmSync(servedDir, { recursive: true, force: true });
}
writeFileSync(join(outDir, 'measures.json'), JSON.stringify(measures, null, 2) + '\n');
console.log(failures.length ? `${failures.length} check(s) failed` : 'every browser check held');
process.exit(failures.length ? 1 : 0);
