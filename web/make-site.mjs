// make-site.mjs — writes the browser game's site (BUILD_DIR/site) from a finished web build:
// the page, the game's .js, .wasm, .data and .art (the SVGs the page draws), the icons and the web app manifest under names
// that carry a hash of their content (a changed file is a new name, so every file but the
// page and its service worker can be cached for good), each beside a brotli (.br) and a
// gzip (.gz) copy for the server to send as they are. The page (web/index.html) gets the
// page script, its pictures and the list of files written into it; the service worker
// (web/sw.js) gets the same list and a version made of it.
//
// Usage: node web/make-site.mjs BUILD_DIR CHECKOUT_DIR
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync, readdirSync, statSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const [buildDir, checkout] = process.argv.slice(2);
if (!buildDir || !checkout) {
  console.error('usage: node web/make-site.mjs BUILD_DIR CHECKOUT_DIR');
  process.exit(2);
}
const site = join(buildDir, 'site');
const web = join(checkout, 'web');
const art = join(checkout, 'content/art');
rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });

const read = (file) => {
  try {
    return readFileSync(file);
  } catch (e) {
    console.error(`make-site: cannot read ${file}: ${e.message}`);
    process.exit(1);
  }
};

// Writes `body` as NAME.HASH.EXT; returns the name.
const written = [];
function hashed(name, body) {
  const hash = createHash('sha256').update(body).digest('hex').slice(0, 12);
  const file = `${basename(name, extname(name))}.${hash}${extname(name)}`;
  writeFileSync(join(site, file), body);
  written.push(file);
  return file;
}
function plain(name, body) {
  writeFileSync(join(site, name), body);
  written.push(name);
  return name;
}

// A picture of ours at one square size, rasterised as the game's art is.
function png(svg, size) {
  const r = spawnSync('rsvg-convert', ['-w', String(size), '-h', String(size), svg], { maxBuffer: 1 << 26 });
  if (r.status !== 0) {
    console.error(`make-site: rsvg-convert could not draw ${svg}: ${r.stderr}`);
    process.exit(1);
  }
  return r.stdout;
}

const game = {};
for (const kind of ['js', 'wasm', 'data']) {
  const body = read(join(buildDir, `sparkle-garage.${kind}`));
  game[kind] = { name: hashed(`sparkle-garage.${kind}`, body), size: body.length };
}
// The pictures the page draws itself (web/draw_art.js): the build's list (cmake/Web.cmake)
// with each one's SVG.
{
  const list = JSON.parse(read(join(buildDir, 'web-art.json')).toString('utf8'));
  const pictures = list.pictures.map(([name, width]) => [name, width, read(join(list.svg, `${name}.svg`)).toString('utf8')]);
  const body = Buffer.from(JSON.stringify({ art: list.art, pictures }));
  game.art = { name: hashed('sparkle-garage.art', body), size: body.length };
}

const iconSvg = join(web, 'art/icon.svg');
const icons = {
  svg: hashed('icon.svg', read(iconSvg)),
  192: hashed('icon-192.png', png(iconSvg, 192)),
  512: hashed('icon-512.png', png(iconSvg, 512)),
  touch: hashed('touch-icon.png', png(iconSvg, 180)),
};
const theme = '#ff7aa8';
const manifest = hashed('manifest.webmanifest', JSON.stringify({
  name: 'Sparkle Garage',
  short_name: 'Sparkle Garage',
  description: 'Wash, polish and drive cars and planes.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#8fd8ff',
  theme_color: theme,
  icons: [
    { src: icons.svg, sizes: 'any', type: 'image/svg+xml' },
    { src: icons[192], sizes: '192x192', type: 'image/png' },
    { src: icons[512], sizes: '512x512', type: 'image/png' },
    { src: icons[512], sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2) + '\n');

// The pictures the page shows before the game can: inlined, so they come with the page.
const inline = (file, attributes = '') => read(file.startsWith('page/') ? join(web, 'art', file.slice(5)) : join(art, file))
  .toString('utf8').replace(/<\?xml[^>]*>\s*/, '').replace(/<!--[\s\S]*?-->\s*/g, '').trim()
  .replace(/^<svg /, `<svg aria-hidden="true" ${attributes}${attributes ? ' ' : ''}`);
const precache = [game.js.name, game.wasm.name, game.data.name, game.art.name, icons.svg, icons[192], icons[512], icons.touch, manifest];
const version = createHash('sha256').update(precache.join('\n')).digest('hex').slice(0, 12);
// The service worker's cache, named in the page too: the page puts in what it has just
// downloaded, so the worker never asks the network for the same bytes again.
const files = { game, icons, manifest, theme, cache: `sparkle-garage-${version}` };
let page = read(join(web, 'index.html')).toString('utf8');
const fill = {
  SITE: JSON.stringify(files),
  PAGE_SCRIPT: read(join(web, 'draw_art.js')).toString('utf8') + '\n' + read(join(web, 'page.js')).toString('utf8'),
  ART_BACKDROP: inline('splash/backdrop.svg', 'class="backdrop" preserveAspectRatio="xMidYMid slice"'),
  ART_LOGO: inline('splash/logo.svg'),
  ART_CAR: inline('splash/car.svg', 'class="car"'),
  ART_FAILURE: inline('page/failure.svg', 'class="picture"'),
  ART_TURN: inline('page/turn_phone.svg'),
  ART_RETRY: inline('page/retry.svg'),
  MANIFEST: manifest, ICON_SVG: icons.svg, ICON_192: icons[192], TOUCH_ICON: icons.touch, THEME: theme,
};
page = page.replace(/\{\{([A-Z_0-9]+)\}\}/g, (m, key) => {
  if (!(key in fill)) {
    console.error(`make-site: web/index.html names {{${key}}}, which make-site does not fill`);
    process.exit(1);
  }
  return fill[key];
});
plain('index.html', page);

const worker = read(join(web, 'sw.js')).toString('utf8')
  .replace('{{VERSION}}', version)
  .replace('{{FILES}}', JSON.stringify(precache));
plain('sw.js', worker);

// Precompressed copies, and what each costs on the wire.
let raw = 0, brTotal = 0, gzTotal = 0;
console.log(`make-site: ${site} (version ${version})`);
for (const file of written) {
  const body = readFileSync(join(site, file));
  const br = brotliCompressSync(body, { params: {
    [constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    [constants.BROTLI_PARAM_LGWIN]: 24,
  } });
  const gz = gzipSync(body, { level: 9 });
  writeFileSync(join(site, file + '.br'), br);
  writeFileSync(join(site, file + '.gz'), gz);
  raw += body.length;
  brTotal += Math.min(br.length, body.length);
  gzTotal += Math.min(gz.length, body.length);
  console.log(`  ${file.padEnd(40)} ${String(body.length).padStart(9)} bytes, ${String(br.length).padStart(9)} brotli, ${String(gz.length).padStart(9)} gzip`);
}
console.log(`  ${'all'.padEnd(40)} ${String(raw).padStart(9)} bytes, ${String(brTotal).padStart(9)} brotli, ${String(gzTotal).padStart(9)} gzip`);
// Nothing else may be there: the folder is what a host serves.
const stray = readdirSync(site).filter((f) => !written.some((w) => f === w || f === w + '.br' || f === w + '.gz'));
if (stray.length || readdirSync(site).some((f) => statSync(join(site, f)).isDirectory())) {
  console.error(`make-site: unexpected files in ${site}: ${stray.join(', ')}`);
  process.exit(1);
}
