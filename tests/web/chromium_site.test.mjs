// The site over a local web server in Chromium: installable (the DevTools protocol
// names no installability error), its first picture again after a reload without the
// network, and a new build taken at the next visit with the network; the share view's
// QR code, read by zbarimg.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, press } from './lib/chromium.mjs';
import { referenceFrames } from './lib/frames.mjs';
import { siteFolder } from './lib/paths.mjs';
import { script } from './lib/scripts.mjs';
import { serveFolder } from './lib/server.mjs';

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
    const worker = await browser.waitForTarget(t => t.type() === 'service_worker');
    workerSession = await worker.createCDPSession();
    await workerSession.send('Network.enable');
  }
  await workerSession.send('Network.emulateNetworkConditions',
    { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

const cacheNames = page => page.evaluate(() => caches.keys());
const workerVersion = async () =>
  fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/similar-figures-([0-9a-f]{16})/)[1];

test('installable, then offline after one visit, then a new build with the network', async () => {
  const { page, probe, errors } = await openPage(browser, server.url, { viewport: { width: 1024, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.equal(JSON.parse(manifest.data).name, '相似な図形');

  // The worker controls the page and holds one cache, named after this build.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const first = await workerVersion();
  assert.deepEqual(await cacheNames(page), [`similar-figures-${first}`]);

  await offline(page, true);
  server.asked.length = 0;
  await page.reload();
  await probe.waitFor(ref.start, 'the start without the network');
  assert.deepEqual(server.asked, [], 'the server was asked while offline');

  // A new build: another page, and so another worker.
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="new">\n<title>'));
  const second = 'f'.repeat(16);
  fs.writeFileSync(path.join(folder, 'sw.js'), fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').replace(first, second));
  await offline(page, false);
  await page.reload();
  await probe.waitFor(ref.start, 'the start of the new build');
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content), 'new');
  await page.waitForFunction(want => caches.keys().then(k => k.length === 1 && k[0] === want),
    { timeout: 10000 }, `similar-figures-${second}`);
  assert.deepEqual(errors, []);
  await page.close();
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
  const { page, probe } = await openPage(browser, server.url + '?x=<b>injected</b>#frag',
    { viewport: { width: 1024, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'q', ['Alt']);
  await page.waitForFunction(() => document.getElementById('share').open);
  // The address without the query and fragment: nothing a link adds is shown.
  assert.equal(await page.$eval('#share-address', e => e.textContent), server.url);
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
