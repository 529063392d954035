// The site over a local web server in Chromium: installable (the DevTools protocol
// names no installability error), its first picture again after a reload without the
// network, and a new build taken in the background and shown at the visit after; the
// lesson from the cache at once whatever a school's network does, the cache only the
// build's files; a copy in another folder another app, whose update leaves alone the
// cache of a copy still on an earlier worker; the lesson in a sandboxed frame; the
// share view's QR code, read by zbarimg, and its word on a loopback address, on a
// plain-http one and on a file that the server answers wrongly.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, press } from './lib/chromium.mjs';
import { referenceFrames } from './lib/frames.mjs';
import { siteFolder } from './lib/paths.mjs';
import { Probe } from './lib/probe.mjs';
import { script } from './lib/scripts.mjs';
import { LOGIN_PAGE, serveFolder } from './lib/server.mjs';

const ref = referenceFrames(script(['line start-key', 'shot start']));

let browser, server, folder;
before(async () => {
  // A copy, so that the test can put a new build in its place.
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-site-'));
  fs.cpSync(siteFolder(), folder, { recursive: true });
  server = await serveFolder(folder);
  browser = await launchChromium();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// Without the network for the page and for its service worker, which fetches apart.
// A session's emulation lasts as long as the session: one for the worker.
let workerSession = null;
async function offline(page, on) {
  await page.setOfflineMode(on);
  if (!workerSession) {
    const worker = await page.browser().waitForTarget(t => t.type() === 'service_worker');
    workerSession = await worker.createCDPSession();
    await workerSession.send('Network.enable');
  }
  await workerSession.send('Network.emulateNetworkConditions',
    { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

const cacheNames = page => page.evaluate(() => caches.keys());
const workerVersion = (dir = folder) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const CACHE = PREFIX \+ '([0-9a-f]{16})'/)[1];
const cacheName = (url, version) => `similar-figures ${url} ${version}`;
const sha256 = bytes => crypto.createHash('sha256').update(bytes).digest('hex');

// The caches of the page's origin: each entry's path and the SHA-256 of its body.
const cacheContents = page => page.evaluate(async () => {
  const hex = b => Array.from(new Uint8Array(b), x => x.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      out[name][new URL(request.url).pathname] = hex(await crypto.subtle.digest('SHA-256', body));
    }
  }
  return out;
});
// What the cache of the build in `dir`, served at `base`, must hold: its files but
// the worker, and the page as the folder too.
function buildFiles(dir, base = '/') {
  const want = {};
  for (const f of fs.readdirSync(dir).filter(f => f !== 'sw.js'))
    want[base + f] = sha256(fs.readFileSync(path.join(dir, f)));
  want[base] = want[base + 'index.html'];
  return want;
}
// Until the worker controls the page and its cache is whole.
async function installed(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}
// A new build in `dir`: its page changed, and the worker that names it.
function newBuild(dir, version) {
  const index = path.join(dir, 'index.html'), worker = path.join(dir, 'sw.js');
  const before = fs.readFileSync(index);
  fs.writeFileSync(index, before.toString('utf8').replace('<title>', '<meta name="build" content="new">\n<title>'));
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/(const CACHE = PREFIX \+ ')[0-9a-f]{16}/, `$1${version}`)
    .replace(sha256(before), sha256(fs.readFileSync(index))));
}

test('installable, then offline after one visit, then a new build with the network', async () => {
  // A browser of its own, new: Chromium installs no app from an off-the-record
  // context, which openPage gives every other page.
  const own = await launchChromium();
  try {
    await installableThenOffline(own);
  } finally {
    await own.close();
  }
});
async function installableThenOffline(own) {
  const { page, probe, errors } = await openPage(own.defaultBrowserContext(), server.url,
    { viewport: { width: 1024, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.equal(JSON.parse(manifest.data).name, '相似な図形');

  // The worker controls the page and holds one cache, named after this build.
  await installed(page);
  const first = workerVersion();
  assert.deepEqual(await cacheContents(page), { [cacheName(server.url, first)]: buildFiles(folder) });

  await offline(page, true);
  server.asked.length = 0;
  await page.reload();
  await probe.waitFor(ref.start, 'the start without the network');
  assert.deepEqual(server.asked, [], 'the server was asked while offline');

  // A new build: another page, and so another worker. The visit after it was put
  // there still shows the old one, from the cache, while the worker takes the new;
  // the next shows the new.
  const second = 'f'.repeat(16);
  newBuild(folder, second);
  // And the cache of a worker of earlier releases, which goes with the old build's.
  await page.evaluate(() => caches.open('similar-figures-0123456789abcdef'));
  await offline(page, false);
  await page.reload();
  await probe.waitFor(ref.start, 'the start, with the new build on the server');
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')), null);
  await page.waitForFunction(want => caches.keys().then(k => k.length === 1 && k[0] === want),
    { timeout: 10000 }, cacheName(server.url, second));
  assert.deepEqual(await cacheContents(page), { [cacheName(server.url, second)]: buildFiles(folder) });
  await page.reload();
  await probe.waitFor(ref.start, 'the start of the new build');
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content), 'new');
  assert.deepEqual(errors, []);
  await page.close();
}

// A school's network: the lesson opens from the cache at once (the page came from
// the worker within 1 s of the reload, where a wait on the network would take 3 s or
// for ever), and the cache holds the build's files and nothing else.
test('a network that hangs, a login page, a server gone: the lesson from the cache at once', { timeout: 120000 }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-site-'));
  fs.cpSync(siteFolder(), dir, { recursive: true });
  const school = await serveFolder(dir);
  const context = await browser.createBrowserContext();
  try {
    const { page, probe, errors } = await openPage(context, school.url, { viewport: { width: 1024, height: 768 } });
    await probe.waitFor(ref.start, 'the start');
    await installed(page);
    const want = { [cacheName(school.url, workerVersion(dir))]: buildFiles(dir) };
    for (const network of ['hang', 'login', 'gone']) {
      school.network = network;
      await page.reload({ timeout: 10000 });
      const came = await page.evaluate(() => performance.getEntriesByType('navigation')[0].responseEnd);
      assert.ok(came < 1000, `${network}: the page came ${came} ms after the reload`);
      await probe.waitFor(ref.start, `the start (${network})`);
      assert.equal(await page.evaluate(() => document.title), '相似な図形', network);
      // The worker's look for a new build has had its time.
      await new Promise(r => setTimeout(r, 3500));
      assert.deepEqual(await cacheContents(page), want, network);
    }

    // A new worker gets through, but the filter answers for the files: it is not
    // installed, and the old cache stays whole.
    newBuild(dir, 'e'.repeat(16));
    const worker = fs.readFileSync(path.join(dir, 'sw.js'));
    school.network = null;
    school.answer = p => p === '/sw.js' ? ['text/javascript', worker] : ['text/html; charset=utf-8', LOGIN_PAGE];
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const found = new Promise(done => r.addEventListener('updatefound', () => {
        const w = r.installing;
        w.addEventListener('statechange', () => {
          if (w.state === 'redundant' || w.state === 'activated') done(w.state);
        });
      }));
      await r.update();
      return found;
    });
    assert.equal(state, 'redundant');
    assert.deepEqual(await cacheContents(page), want);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await context.close();
    await school.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Each copy its own app: the manifest's id is the copy's folder.
test('two copies on one server are two apps', async () => {
  const copies = await serveFolder(folder, { mounts: ['/class/3/'] });
  const context = await browser.createBrowserContext();
  try {
    const ids = [];
    for (const at of ['', 'class/3/']) {
      const page = await context.newPage();
      await page.goto(copies.url + at);
      await page.waitForFunction(() => document.title === '相似な図形');
      await installed(page);
      ids.push((await (await page.createCDPSession()).send('Page.getAppId')).appId);
      await page.close();
    }
    assert.deepEqual(ids, [copies.url, copies.url + 'class/3/']);
    // And each keeps its own cache: the second's did not drop the first's.
    const page = await context.newPage();
    await page.goto(copies.url);
    const version = workerVersion();
    assert.deepEqual((await cacheNames(page)).sort(),
      [cacheName(copies.url, version), cacheName(copies.url + 'class/3/', version)]);
    await page.close();
  } finally {
    await context.close();
    await copies.close();
  }
});

// A worker of the earlier releases, as it was: one cache for a build, whichever copy.
const EARLIER_WORKER = `const CACHE = 'similar-figures-0123456789abcdef';
self.addEventListener('install', e => e.waitUntil(caches.open(CACHE)
  .then(c => c.addAll(['./', 'index.html'])).then(() => self.skipWaiting())));
self.addEventListener('activate', e => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', e => e.respondWith(caches.match(e.request).then(r => r || fetch(e.request))));`;

// One copy takes this worker while another is still on an earlier one: the other's
// cache stays whole until that copy has moved on too.
test('a copy\'s new worker leaves alone the cache of a copy still on an earlier worker', async () => {
  const copies = await serveFolder(folder, { mounts: ['/old/'] });
  const context = await browser.createBrowserContext();
  const earlier = 'similar-figures-0123456789abcdef';
  try {
    copies.answer = p => p === '/old/sw.js' ? ['text/javascript', EARLIER_WORKER] : null;
    const old = await context.newPage();
    await old.goto(copies.url + 'old/');
    await installed(old);
    const kept = (await cacheContents(old))[earlier];
    assert.ok(kept && kept['/old/'], JSON.stringify(kept));

    const page = await context.newPage();
    await page.goto(copies.url);
    await installed(page);
    const mine = cacheName(copies.url, workerVersion());
    await page.waitForFunction(want => caches.keys().then(k => k.includes(want)), {}, mine);
    await new Promise(r => setTimeout(r, 1000));  // the page's look at the earlier caches
    assert.deepEqual((await cacheContents(page))[earlier], kept);

    // The other copy moves on: now no copy needs the earlier cache.
    copies.answer = null;
    await old.reload();
    // As the browser looks for a new worker after a visit, at a time of its own.
    await old.evaluate(() => navigator.serviceWorker.ready.then(r => r.update()));
    // A page behind another has no animation frames: polled by time.
    await old.waitForFunction(want => caches.keys().then(k => !k.includes(want)),
      { timeout: 10000, polling: 100 }, earlier);
    assert.deepEqual((await cacheNames(old)).sort(), [mine, cacheName(copies.url + 'old/', workerVersion())].sort());
  } finally {
    await context.close();
    await copies.close();
  }
});

// As a learning platform embeds a lesson: scripts, but no origin of its own, where a
// worker is not allowed.
test('in a frame sandboxed without its origin, the lesson runs', async () => {
  server.answer = p => p === '/frame.html' ? ['text/html; charset=utf-8',
    '<!DOCTYPE html><title>frame</title><iframe sandbox="allow-scripts" src="/" width="700" height="560"></iframe>'] : null;
  try {
    const { page, errors } = await openPage(browser, server.url + 'frame.html');
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    const probe = new Probe(expression => frame.evaluate(expression));
    await probe.waitFor(ref.start, 'the start in the frame');
    await press(page, 'Enter');
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    server.answer = null;
  }
});

test('the one-file page, even from an address, registers no service worker', async () => {
  fs.copyFileSync(path.join(siteFolder(), '..', 'similar-figures.html'), path.join(folder, 'one.html'));
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const from = server.asked.length;
  await page.goto(server.url + 'one.html');
  await page.waitForFunction(() => document.title === '相似な図形');
  await page.waitForFunction(() => performance.getEntriesByName('similar-figures: first picture').length > 0);
  assert.equal(await page.$('link[rel=manifest]'), null);
  assert.deepEqual(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then(r => r.length)), 0);
  assert.deepEqual(server.asked.slice(from), ['/one.html']);
  await context.close();
});

test('Alt+Q shows the page\'s address as a QR code that a real decoder reads', async () => {
  const { page, probe } = await openPage(browser, server.url + 'index.html?x=<b>injected</b>#frag',
    { viewport: { width: 1024, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'q', ['Alt']);
  await page.waitForFunction(() => document.getElementById('share').open);
  // The address without the query and fragment: nothing a link adds is shown. And the
  // site's folder with its final slash, the worker's scope, which opens offline too.
  assert.equal(await page.$eval('#share-address', e => e.textContent), server.url);
  // 127.0.0.1 opens nothing on a pupil's device: the view says so, in Japanese.
  const warning = await page.$eval('#share-warning', e => e.hidden ? '' : e.textContent);
  assert.match(warning, /このコンピューターでしか開けません/);
  const shot = path.join(folder, '..', path.basename(folder) + '-qr.png');
  await page.screenshot({ path: shot });
  try {
    const read = execFileSync('zbarimg', ['--quiet', '--raw', shot], { encoding: 'utf8' });
    assert.equal(read.trim(), server.url);
  } finally {
    fs.rmSync(shot, { force: true });
  }
  await page.close();
});

test('the share view\'s box puts the lesson so far in the address, which plays it again', async () => {
  const { page, probe } = await openPage(browser, server.url, { viewport: { width: 1024, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'Space');
  await press(page, 'q', ['Alt']);
  await page.waitForFunction(() => document.getElementById('share').open);
  await page.click('#share-lesson');
  const address = await page.$eval('#share-address', e => e.textContent);
  assert.ok(address.startsWith(server.url + '#lesson='), address);
  const log = Buffer.from(address.slice((server.url + '#lesson=').length), 'base64url').toString();
  assert.match(log, /^similar-figures lesson 1\n(.+\n){3}key \d+ 32\nquit \d+\n$/);
  const shot = path.join(folder, '..', path.basename(folder) + '-lesson-qr.png');
  await page.screenshot({ path: shot });
  try {
    assert.equal(execFileSync('zbarimg', ['--quiet', '--raw', shot], { encoding: 'utf8' }).trim(), address);
  } finally {
    fs.rmSync(shot, { force: true });
  }
  await page.close();
  const played = await openPage(browser, address);
  await played.page.waitForFunction(() =>
    document.getElementById('status').textContent === '授業の記録を再生しています。');
  await played.page.close();
});

// The share view and the help: what the site's note says, '' where there is none.
async function siteNotes(page) {
  await press(page, 'q', ['Alt']);
  await page.waitForFunction(() => document.getElementById('share').open);
  const share = await page.$eval('#share-site', e => e.hidden ? '' : e.textContent);
  await page.click('#share-close');
  await press(page, 'F1');
  await page.waitForFunction(() => !document.getElementById('help').hidden);
  const help = await page.$eval('#help', e => e.textContent);
  await press(page, 'F1');
  return { share, help };
}

// A school's name for this machine, mapped to the same server: an address that others
// can open, with no warning that it is this machine's; but over plain http, a page of
// the school's network that gets no worker and cannot be installed: the teacher is
// told so, and to have it served over https.
test('the share view warns of no address but a loopback one, and of a plain-http one', async () => {
  const named = await launchChromium([`--host-resolver-rules=MAP school.test 127.0.0.1`]);
  try {
    const url = server.url.replace('127.0.0.1', 'school.test');
    const { page, probe } = await openPage(named, url, { viewport: { width: 1024, height: 768 } });
    await probe.waitFor(ref.start, 'the start');
    await press(page, 'q', ['Alt']);
    await page.waitForFunction(() => document.getElementById('share').open);
    assert.equal(await page.$eval('#share-address', e => e.textContent), url);
    assert.equal(await page.$eval('#share-warning', e => e.hidden), true);
    await page.click('#share-close');
    const { share, help } = await siteNotes(page);
    assert.match(share, /http:\/\/ のため、この教材はオフラインでは使えず、ホーム画面にも追加できません/);
    assert.match(share, /https:\/\/ で公開してください/);
    assert.ok(help.endsWith(share), help);
  } finally {
    await named.close();
  }
});

// A server that does not know a type answers 404 for its files (IIS does): no
// offline copy, and the page names the file, its status and what to tell IT.
test('a server that answers the manifest 404: the share view and the help say so', async () => {
  const context = await browser.createBrowserContext();
  server.answer = p => p === '/manifest.webmanifest' ? ['text/html', 'Not Found', 404] : null;
  try {
    const { page, probe, console } = await openPage(context, server.url, { viewport: { width: 1024, height: 768 } });
    await probe.waitFor(ref.start, 'the start');
    for (const end = Date.now() + 10000; !console.some(m => m.includes('no offline copy'));) {
      assert.ok(Date.now() < end, 'the worker said nothing');
      await new Promise(r => setTimeout(r, 100));
    }
    const { share, help } = await siteNotes(page);
    assert.match(share, /サーバーが manifest\.webmanifest に状態 404 を返しました/);
    assert.match(share, /\.webmanifest のファイルを application\/manifest\+json として返す/);
    assert.ok(help.endsWith(share), help);
    // Once the server is mended, the next visit has its offline copy and no word.
    server.answer = null;
    await page.reload();
    await probe.waitFor(ref.start, 'the start, the server mended');
    await installed(page);
    const mended = await siteNotes(page);
    assert.equal(mended.share, '');
    assert.doesNotMatch(mended.help, /オフライン/);
    await page.close();
  } finally {
    server.answer = null;
    await context.close();
  }
});
