// Keeps the site for play without a network: every file of the site is cached on install,
// answers come from the network while there is one (so a new build shows at once) and from
// the cache when there is none.
const CACHE = 'longshot-@LONGSHOT_BUILD_ID@';
const FILES = ['./', 'index.html', 'longshot.js', 'longshot.wasm', 'longshot.data',
               'manifest.webmanifest', 'audio-worklet.js', 'icon-192.png', 'icon-512.png', 'icon-180.png', 'logo.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok && !new URL(request.url).search) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true})
    .then((hit) => hit || (request.mode === 'navigate' ? caches.match('index.html') : Response.error()))));
});
