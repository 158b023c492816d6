// sw.js — the service worker that lets the game start with no network after one visit. It
// keeps the page and the site's hashed files (the game, its data, icons, manifest) in one
// cache named after this build; a new build is a new worker with a new cache, and the old
// cache goes once the new one is complete. The page is asked from the network first (so an
// update is seen at once) and from the cache when there is no network: the copy kept at
// install, which names this worker's files; hashed files never change, so they come from
// the cache.
'use strict';
var VERSION = '{{VERSION}}';
var FILES = {{FILES}};
var CACHE = 'sparkle-garage-' + VERSION;
var PAGE = new URL('./', self.location).href;
// A network that neither answers nor fails (a dead hotspot) counts as none after this long.
var PAGE_TIMEOUT_MS = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page has put in the game's files it has just downloaded; the rest (icons, the
    // page) come from the browser's HTTP cache or the network.
    return Promise.all(FILES.concat([PAGE]).map(function (file) {
      return cache.match(file).then(function (hit) { return hit || cache.add(file); });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('sparkle-garage-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromNetworkThenCache(request) {
  var timer;
  var late = new Promise(function (resolve, reject) {
    timer = setTimeout(function () { reject(new Error('no answer')); }, PAGE_TIMEOUT_MS);
  });
  return Promise.race([fetch(request), late]).then(function (response) {
    clearTimeout(timer);
    return response;
  }).catch(function () {
    clearTimeout(timer);
    return caches.match(PAGE).then(function (cached) { return cached || Response.error(); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fromNetworkThenCache(request));
    return;
  }
  var name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (FILES.indexOf(name) < 0) return;  // not the game's (a test's files): the network as usual
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
  }));
});
