// The site's service worker. The build's own files are kept in a cache of this build
// and served from it first, so that the lesson opens at once whatever the network
// does (a school's Wi-Fi that hangs, a filter that answers with its login page, no
// network at all). A new build is looked for in the background, never waited for:
// when the server names a new worker within a short time, the browser installs it,
// and it takes the new files only if each is byte for byte the one its build made;
// the old cache goes only once the new one is whole. The new build shows at the
// next visit.
'use strict';
// One cache for each copy of the site on a server, named after its folder and build.
const PREFIX = `similar-figures ${self.registration.scope} `;
const CACHE = PREFIX + '@VERSION@';
// The build's files, each with the SHA-256 of its bytes; the page is also './'.
const FILES = {@FILES@};
const PAGE = 'index.html';
// How long the server may take to answer before the look for a new build gives up.
const LIMIT_MS = 3000;

// `fetch` that gives up if no answer has come within ms.
async function fetchWithin(url, ms) {
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), ms);
  try {
    return await fetch(url, { cache: 'no-cache', signal: stop.signal });
  } finally {
    clearTimeout(timer);
  }
}

const hex = bytes => Array.from(new Uint8Array(bytes), b => b.toString(16).padStart(2, '0')).join('');

// A file that the server answered wrongly: which one, and its status (0: answered
// with other bytes than the build's).
class WrongAnswer extends Error {
  constructor(file, status) {
    super(status ? `${file}: status ${status}` : `${file} is not this build's file`);
    this.file = file;
    this.status = status;
  }
}

// One of the build's files from the server, if it is that file; else an error.
async function buildFile(name) {
  const response = await fetchWithin(name, LIMIT_MS);
  if (response.status !== 200) throw new WrongAnswer(name, response.status);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== FILES[name]) throw new WrongAnswer(name, 0);
  // A response of its own: not marked as redirected, which a page may not be.
  const type = response.headers.get('Content-Type');
  return new Response(bytes, { headers: type ? { 'Content-Type': type } : {} });
}

// Where this copy has no offline copy yet, its pages say which file the server
// answered wrongly, for the teacher to tell IT; a copy that has one keeps it quietly.
async function tellPages(wrong) {
  if (self.registration.active) return;
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  for (const page of pages)
    if (page.url.startsWith(self.registration.scope))
      page.postMessage({ similarFigures: 'wrong answer', file: wrong.file, status: wrong.status });
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    // Every file checked before any is stored: a cache is this build's, whole, or none.
    const files = [];
    try {
      for (const name of Object.keys(FILES)) files.push([name, await buildFile(name)]);
    } catch (e) {
      if (e instanceof WrongAnswer) await tellPages(e);
      throw e;
    }
    try {
      const cache = await caches.open(CACHE);
      for (const [name, response] of files) {
        if (name === PAGE) await cache.put('./', response.clone());
        await cache.put(name, response);
      }
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
    await self.skipWaiting();
  })());
});

// The caches of this copy's older builds go. Those of the earlier workers, one for
// all copies of a build, stay: another copy may still be on such a worker, which a
// worker cannot see; the page, which can, removes them once none is.
const old = name => name.startsWith(PREFIX) && name !== CACHE;

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(old).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Whether the server has another build: its worker, asked for within the limit. A
// page that is not a worker (a login page) is no new build.
async function lookForNewBuild() {
  try {
    const response = await fetchWithin('sw.js', LIMIT_MS);
    const type = response.headers.get('Content-Type') || '';
    if (response.status !== 200 || !/javascript/.test(type)) return;
    const found = (await response.text()).match(/const CACHE = PREFIX \+ '([0-9a-f]+)'/);
    if (found && PREFIX + found[1] !== CACHE) await self.registration.update();
  } catch (e) {
    // No network, or too slow: the next visit looks again.
  }
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    // Not one of the build's files: the network's, and not kept.
    .then(hit => hit || fetch(request)));
  if (request.mode === 'navigate') event.waitUntil(lookForNewBuild());
});
