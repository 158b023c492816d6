// test-web.mjs — plays the browser build in Debian's headless Chromium: whole scenarios (a
// wash, a polish, a drive) judged by their exit code and screenshots, saved coins and the
// calendar kept across a reload, and the menu tapped through with real touch events.
// Usage: node web/test-web.mjs BUILD_DIR OUT_DIR    (BUILD_DIR holds index.html and the game)
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, writeFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { tmpdir } from 'node:os';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node web/test-web.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
const scenarios = new URL('../tests/scenarios/', import.meta.url).pathname;
mkdirSync(outDir, { recursive: true });
const served = new Map();  // /served/NAME -> scenario text written by this test
const failures = [];
const measures = {};

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// --- The page's server: 127.0.0.1 only, the build folder plus this test's scenarios. --------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.scenario': 'text/plain' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  let body = served.get(path);
  if (body === undefined) {
    const file = normalize(join(buildDir, path === '/' ? 'index.html' : path));
    if (file.startsWith(normalize(buildDir)) && existsSync(file) && !file.endsWith('/')) {
      try { body = readFileSync(file); } catch { body = undefined; }
    }
  }
  if (body === undefined) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  res.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'sg-web-profile-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  protocolTimeout: 600000,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required',
         '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});

// A page with its console kept; `lines` has every console line in order.
async function openPage(query, viewport = { width: 1280, height: 720 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: viewport.deviceScaleFactor || 1, hasTouch: true });
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  await page.goto(`${origin}/index.html${query}`, { waitUntil: 'load' });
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

// The game's flags for a scenario, from its "# args:" header lines (${TESTS} is tests/, preloaded there).
function scenarioArgs(text) {
  const args = [];
  for (const line of text.split('\n')) {
    const m = line.match(/^# args: (.*)$/);
    if (m) args.push(...m[1].replace(/\$\{TESTS\}/g, tests()).split(' ').filter(Boolean));
  }
  return args;
}
let testsRoot = null;
function tests() { return testsRoot; }

// Runs a scenario in the page, headless and on the simulated clock as a desktop run is.
async function runScenario(name, text, extraArgs, seconds = 300) {
  served.set(`/served/${name}.scenario`, text);
  const args = ['--headless', '--mute', '--seed', '5489', ...scenarioArgs(text), ...extraArgs];
  const query = `?script=${encodeURIComponent(`served/${name}.scenario`)}&args=${encodeURIComponent(args.join(' '))}`;
  const started = Date.now();
  const page = await openPage(query);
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
// (many colours, not one fill), and, when a desktop run of the same scenario is given, the
// same colour at sample points.
async function checkScreenshot(page, label, png, width, height, desktopPng) {
  writeFileSync(join(outDir, `${label}.png`), png);
  const grid = [];
  for (let y = 1; y < 8; y++) for (let x = 1; x < 12; x++) grid.push([Math.floor((x * width) / 12), Math.floor((y * height) / 8)]);
  const seen = await pixels(page, png, grid);
  check(seen.width === width && seen.height === height, `${label}: screenshot is ${seen.width}x${seen.height}`);
  check(seen.colours > 200, `${label}: screenshot shows a drawn scene (${seen.colours} colours sampled)`);
  if (desktopPng) {
    const desk = await pixels(page, desktopPng, grid);
    const same = seen.at.filter((c, i) => sameColour(c, desk.at[i])).length;
    check(same >= grid.length * 0.95, `${label}: ${same} of ${grid.length} sample points match the desktop's pixels`);
  }
  return seen;
}

try {
  testsRoot = await (async () => {
    // The page preloads tests/content at the checkout's path: ask the build where that is.
    const cache = join(buildDir, 'CMakeCache.txt');
    const m = existsSync(cache) && readFileSync(cache, 'utf8').match(/^SparkleGarage_SOURCE_DIR:STATIC=(.*)$/m);
    return m ? `${m[1]}/tests` : new URL('../tests', import.meta.url).pathname;
  })();

  // 1. Whole stations by scenario, each on a fresh data folder, with a screenshot at the end.
  const desktop = process.env.SG_DESKTOP_GAME;
  for (const [name, file] of [['wash', 'wash/simple_red.scenario'], ['polish', 'polish/simple_red.scenario'],
                              ['drive', 'drive/simple_red.scenario']]) {
    const text = readFileSync(join(scenarios, file), 'utf8') + '\nscreenshot /tmp/end.png\n';
    const page = await runScenario(name, text, ['--data-dir', `/tmp/${name}`, '--size', '960x540']);
    if (page.lines.some((l) => l.includes('exited with 0'))) {
      let desktopPng = null;
      if (desktop && existsSync(desktop)) {
        const dir = mkdtempSync(join(tmpdir(), 'sg-web-desktop-'));
        writeFileSync(join(dir, 'run.scenario'), text.replace('/tmp/end.png', join(dir, 'end.png')));
        const { spawnSync } = await import('node:child_process');
        const args = ['--headless', '--mute', '--seed', '5489', '--script', join(dir, 'run.scenario'), '--data-dir', join(dir, 'data'),
                      '--size', '960x540', ...scenarioArgs(text)];
        const r = spawnSync(desktop, args, { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
        if (r.status === 0 && existsSync(join(dir, 'end.png'))) desktopPng = readFileSync(join(dir, 'end.png'));
        else console.log(`note: the desktop run of ${name} gave ${r.status}; comparing without it`);
        rmSync(dir, { recursive: true, force: true });
      }
      await checkScreenshot(page, name, await readGameFile(page, '/tmp/end.png'), 960, 540, desktopPng);
    }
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

  // 3. The menu by real touches, in a page at a phone's pixel ratio.
  const t0 = Date.now();
  const play = await openPage('?args=' + encodeURIComponent('--date 2026-12-23'),
                              { width: 960, height: 540, deviceScaleFactor: 2 });
  if (await waitFor(play, () => window.Module && Module.sgFirstFrameAt !== undefined, null, 60, 'the first frame is drawn')) {
    measures.firstFrameMs = Math.round(await play.evaluate(() => Module.sgFirstFrameAt));
    console.log(`measure: page load to the first drawn frame ${measures.firstFrameMs} ms (${Date.now() - t0} ms wall)`);
  }
  const scene = () => play.evaluate(() => Module.UTF8ToString(Module._sg_scene_name()));
  const pointOf = async (ref) => {
    const p = await play.evaluate((r) => Module.ccall('sg_screen_point', 'string', ['string'], [r]), ref);
    if (!p) return null;
    const [x, y] = p.split(',').map(Number);
    return { x: x / 2, y: y / 2 };  // canvas pixels to page points at ratio 2
  };
  const tap = async (ref, what) => {
    let p = null;
    for (let i = 0; i < 100 && !(p = await pointOf(ref)); i++) await new Promise((r) => setTimeout(r, 100));
    if (!check(p !== null, `${what}: ${ref} is on the screen`)) return false;
    await play.touchscreen.tap(p.x, p.y);
    return true;
  };
  const until = async (name, seconds) => waitFor(play, (n) => Module.UTF8ToString(Module._sg_scene_name()) === n, name,
                                                  seconds, `the scene ${name} opens`);
  if (await until('0.MainMenu', 30)) {
    const canvasSize = await play.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvasSize[0] === 1920 && canvasSize[1] === 1080, `the canvas has the page's device pixels (${canvasSize})`);
    await new Promise((r) => setTimeout(r, 1500));
    const shot = await play.screenshot({ type: 'png' });
    await checkScreenshot(play, 'menu', Buffer.from(shot), 1920, 1080, null);
    const sound = () => play.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const soundBefore = await sound();
    // Headless Chromium lets sound start without a touch; a phone's browser holds it until one.
    // Held here as such a browser would, the first touch must start it.
    if (soundBefore === 'running') await play.evaluate(() => Module.SDL2.audioContext.suspend());
    const before = await play.evaluate(() => Module.sgWrittenBack || 0);
    if (await tap('#ClaimToday', 'today\'s calendar prize')) {
      await waitFor(play, () => Module.SDL2.audioContext.state === 'running', null, 5, 'the sound runs after the first touch');
      await waitFor(play, (n) => (Module.sgWrittenBack || 0) > n, before, 10, 'the claim is written back to IndexedDB');
      await new Promise((r) => setTimeout(r, 500));
      // The mouse is the same pointer as a finger.
      const close = await pointOf('#CloseDailyRewards');
      if (check(close !== null, 'the calendar\'s close button is on the screen')) {
        await play.mouse.click(close.x, close.y);
        await waitFor(play, () => Module.ccall('sg_screen_point', 'string', ['string'], ['#ClaimToday']) === '', null, 5,
                      'a mouse click closes the calendar');
      }
      await new Promise((r) => setTimeout(r, 800));
    }
    await tap('#Play', 'play') && await until('Category', 10);
    await new Promise((r) => setTimeout(r, 3000));
    await tap('#SimpleCars', 'the simple cars') && await until('Vehicles', 10);
    await new Promise((r) => setTimeout(r, 1000));
    await tap('#simple_red', 'the red car') && await until('WashStation', 10);
    await new Promise((r) => setTimeout(r, 1000));
    await checkScreenshot(play, 'wash-by-touch', Buffer.from(await play.screenshot({ type: 'png' })), 1920, 1080, null);
    // Hidden, the game stops; shown again, it goes on.
    const session = await play.createCDPSession();
    await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await play.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const f0 = await play.evaluate(() => Module.sgFrames);
    await new Promise((r) => setTimeout(r, 1000));
    const f1 = await play.evaluate(() => Module.sgFrames);
    check(f1 === f0, `no frames while the page is hidden (${f1 - f0})`);
    check((await sound()) === 'suspended', 'the sound is paused while the page is hidden');
    await play.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await new Promise((r) => setTimeout(r, 2000));
    const f2 = await play.evaluate(() => Module.sgFrames);
    check(f2 > f1 + 4, `frames again once the page is shown (${f2 - f1} in 2 s)`);
    check((await sound()) === 'running', 'the sound goes on once the page is shown');
    // Turned to portrait: the canvas follows at the device's pixels.
    await play.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, hasTouch: true });
    await waitFor(play, () => Module.canvas.width === 1080 && Module.canvas.height === 1920, null, 5,
                  'the canvas follows the page turned to portrait');
    await new Promise((r) => setTimeout(r, 500));
    await checkScreenshot(play, 'portrait', Buffer.from(await play.screenshot({ type: 'png' })), 1080, 1920, null);
    check((await scene()) === 'WashStation', `the wash goes on after the turn (${await scene()})`);
  }
  await play.close();

  // 4. After the reload the coins and today's claim are still there.
  const kept = `expect-pref Total_Coin ${coins}\nexpect-pref Lock_simple_yellow 1\n` +
               'expect-pref DailyRewards.LastClaimDay 1\nexpect-pref DailyRewards.LastClaimDate 20261223\n';
  (await runScenario('after-reload', kept, [])).close();

  // 5. The game's own end stops the frame loop and tells the page.
  const ending = await openPage('?args=' + encodeURIComponent('--max-seconds 2 --mute'));
  if (await waitFor(ending, () => window.Module && Module.sgExitCode !== undefined, null, 60, 'the game ends after --max-seconds 2')) {
    const frames = await ending.evaluate(() => Module.sgFrames);
    await new Promise((r) => setTimeout(r, 500));
    check((await ending.evaluate(() => [Module.sgExitCode, Module.sgFrames])).join() === `0,${frames}`,
          'it ends with exit code 0 and no frame after');
  }
  await ending.close();

  // 6. The drive's frame rate in the browser, the forward pedal held by touch.
  const drive = await openPage('?args=' + encodeURIComponent('--start-scene CarDrive --category 0 --vehicle 1 --mute'));
  if (await waitFor(drive, () => window.Module && Module.sgFirstFrameAt !== undefined, null, 60, 'the drive is drawn')) {
    await new Promise((r) => setTimeout(r, 1500));
    const race = await drive.evaluate(() => Module.ccall('sg_screen_point', 'string', ['string'], ['#Race']));
    if (race) {
      const [x, y] = race.split(',').map(Number);
      await drive.touchscreen.touchStart(x, y);
    }
    const a = await drive.evaluate(() => [Module.sgFrames, performance.now()]);
    await new Promise((r) => setTimeout(r, 5000));
    const b = await drive.evaluate(() => [Module.sgFrames, performance.now()]);
    if (race) await drive.touchscreen.touchEnd();
    measures.driveFps = ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
    measures.renderer = (drive.lines.find((l) => l.includes('video: ')) || '').replace(/.*video: /, '');
    console.log(`measure: the drive runs at ${measures.driveFps.toFixed(1)} frames a second (1280x720, pedal ${race ? 'held' : 'not found'}, ${measures.renderer})`);
    check(measures.driveFps > 2, 'the drive keeps going');
  }
  await drive.close();
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
writeFileSync(join(outDir, 'measures.json'), JSON.stringify(measures, null, 2) + '\n');
console.log(failures.length ? `${failures.length} check(s) failed` : 'every browser check held');
process.exit(failures.length ? 1 : 0);
