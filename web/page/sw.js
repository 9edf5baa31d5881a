// Keeps every file of the game so that it starts and plays offline after the first visit. The
// build writes its version below; a new build makes a new cache and drops the old one.
const CACHE = 'gloomhold-@GLOOMHOLD_BUILD@';
const FILES = [
  './', 'index.html', 'style.css', 'page.js', 'manifest.webmanifest',
  'gloomhold.js', 'gloomhold.wasm', 'gloomhold.data',
  'icon-128.png', 'icon-256.png', 'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('gloomhold-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The cached copy first: the files of one build never change. Anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
