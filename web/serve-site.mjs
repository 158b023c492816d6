// serve-site.mjs — serves the browser game's site folder (build-web/site) the way a real host
// should: each file in its precompressed brotli or gzip copy when the browser takes one, the
// content-hashed files cached for a year, the page, its service worker and manifest asked
// again every time (no-cache, with an ETag). Only the folder's own files are served, on
// 127.0.0.1. One line a request goes to stdout ("GET /x 200 br 1234"), so a test can count
// the bytes that went over the wire.
//
// Usage: node web/serve-site.mjs [--port N] [--mount /PREFIX=DIR]... SITE_DIR
//   --port 0 takes a free port; the line "serving SITE on http://127.0.0.1:PORT/" says which.
//   --mount serves another folder under /PREFIX/ uncached (the browser test's own files).
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFileSync, statSync, existsSync } from 'node:fs';
import { join, extname, resolve, sep } from 'node:path';

const args = process.argv.slice(2);
let port = 8000;
let site = null;
const mounts = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--port') port = Number(args[++i]);
  else if (args[i] === '--mount') {
    const m = /^(\/[A-Za-z0-9_-]+)=(.+)$/.exec(args[++i] || '');
    if (!m) fail(`--mount takes /PREFIX=DIR, not "${args[i]}"`);
    mounts.push({ prefix: m[1] + '/', dir: resolve(m[2]) });
  } else if (!site && !args[i].startsWith('--')) site = resolve(args[i]);
  else fail(`unknown argument "${args[i]}"`);
}
if (!site || !Number.isInteger(port) || port < 0 || port > 65535) fail('usage: serve-site.mjs [--port N] [--mount /PREFIX=DIR] SITE_DIR');
if (!existsSync(join(site, 'index.html'))) fail(`${site} holds no index.html: build it first with scripts/build-web.sh`);

function fail(why) {
  console.error(`serve-site: ${why}`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png', '.ico': 'image/x-icon',
  '.scenario': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};
// A name with a content hash in it ("sparkle-garage.3f2a9c1d.wasm") never changes.
const hashed = (name) => /\.[0-9a-f]{10,}\.[a-z]+$/.test(name);

// Which encodings the browser takes, by the Accept-Encoding header (q=0 refuses one).
function accepted(header) {
  const takes = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) takes.add(name);
  }
  return takes;
}

// The file a path names inside `dir`, or null: no folders, no dot files, nothing outside.
function fileIn(dir, rel) {
  if (rel.split('/').some((p) => p === '' || p.startsWith('.'))) return null;
  const file = resolve(dir, rel);
  if (!file.startsWith(dir + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

const etags = new Map();  // file -> [mtime, etag]
function etagOf(file, body) {
  const mtime = statSync(file).mtimeMs;
  const known = etags.get(file);
  if (known && known[0] === mtime) return known[1];
  const tag = '"' + createHash('sha256').update(body).digest('hex').slice(0, 16) + '"';
  etags.set(file, [mtime, tag]);
  return tag;
}

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    path = null;
  }
  const done = (status, encoding, bytes) => console.log(`${req.method} ${req.url} ${status} ${encoding} ${bytes}`);
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return done(405, '-', 0);
  }
  let file = null;
  let cache = null;
  const mount = path && mounts.find((m) => path.startsWith(m.prefix));
  if (mount) {
    file = fileIn(mount.dir, path.slice(mount.prefix.length));
    cache = 'no-store';
  } else if (path) {
    const rel = path === '/' ? 'index.html' : path.slice(1);
    if (!/\.(br|gz)$/.test(rel)) file = fileIn(site, rel);
    cache = hashed(rel) ? 'public, max-age=31536000, immutable' : 'no-cache';
  }
  if (!file) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' }).end('not found\n');
    return done(404, '-', 10);
  }
  // The smallest copy the browser takes.
  const takes = accepted(req.headers['accept-encoding']);
  let encoding = 'identity';
  let body = readFileSync(file);
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes.has(name) || !existsSync(file + suffix)) continue;
    const copy = readFileSync(file + suffix);
    if (copy.length < body.length) {
      body = copy;
      encoding = name;
    }
  }
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Cache-Control': cache,
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
  if (!mount && !hashed(file)) {
    const tag = etagOf(file + (encoding === 'br' ? '.br' : encoding === 'gzip' ? '.gz' : ''), body);
    headers.ETag = tag;
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      return done(304, encoding, 0);
    }
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
  done(200, encoding, req.method === 'HEAD' ? 0 : body.length);
});
server.on('error', (e) => fail(e.message));
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${site} on http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
