// The site's service worker: it keeps the site's files in a cache named after their
// content, so that the page opens without the network. With the network, the page
// is asked of the server first (a new build shows at once); without it, the cache
// answers. A new build brings a new worker, whose cache replaces the old one.
'use strict';
const CACHE = 'similar-figures-@VERSION@';
const FILES = ['./', @FILES@];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('similar-figures-') && n !== CACHE)
      .map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    // "no-cache": the server is asked, so the browser's own cache holds no old build.
    fetch(request, { cache: 'no-cache' })
      .then(response => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then(cache => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then(hit => hit || Promise.reject(new Error('offline, and not in the cache')))));
});
