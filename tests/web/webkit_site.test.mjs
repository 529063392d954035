// The site in WebKit, the engine of Safari on iPads: after one visit over a local web
// server, its first picture again from the service worker's cache with the network
// hanging, with a filter's login page in its place, and with the server gone.
// Debian's WebKitGTK MiniBrowser through WebKitWebDriver.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { referenceFrames } from './lib/frames.mjs';
import { siteFolder } from './lib/paths.mjs';
import { Probe } from './lib/probe.mjs';
import { script } from './lib/scripts.mjs';
import { serveFolder } from './lib/server.mjs';
import { startWebKit } from './lib/webdriver.mjs';
import { startXvfb } from './lib/xvfb.mjs';

const sleep = ms => new Promise(r => setTimeout(r, ms));

test('WebKit: the site opens again after one visit, whatever the network does', { timeout: 120000 }, async () => {
  const ref = referenceFrames(script(['line start-key', 'shot start']));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-site-'));
  fs.cpSync(siteFolder(), folder, { recursive: true });
  const server = await serveFolder(folder);
  const x = await startXvfb();
  let webkit;
  try {
    webkit = await startWebKit({ ...process.env, DISPLAY: x.display });
    await webkit.go(server.url);
    const probe = new Probe(webkit.evaluate);
    await probe.waitFor(ref.start, 'the start');
    assert.equal(await webkit.evaluate("'serviceWorker' in navigator"), true,
      'this WebKit has no service workers');
    // The worker takes the page over once it has cached the site.
    const end = Date.now() + 20000;
    while (!(await webkit.evaluate('navigator.serviceWorker.controller !== null'))) {
      assert.ok(Date.now() < end, 'no service worker took the page over');
      await sleep(100);
    }
    for (const network of ['hang', 'login']) {
      server.network = network;
      await webkit.evaluate('(window.beforeReload = true)');
      await webkit.go(server.url);
      await probe.waitFor(ref.start, `the start (${network})`);
      assert.equal(await webkit.evaluate('window.beforeReload === undefined'), true, `${network}: not loaded again`);
      assert.equal(await webkit.evaluate('document.title'), '相似な図形', network);
    }
    server.network = null;
    await server.close();
    const asked = server.asked.length;
    await webkit.evaluate('(window.beforeReload = true)');
    await webkit.go(server.url);
    await probe.waitFor(ref.start, 'the start with the server gone');
    assert.equal(await webkit.evaluate('window.beforeReload === undefined'), true, 'not loaded again');
    assert.equal(await webkit.evaluate('navigator.serviceWorker.controller !== null'), true);
    assert.equal(server.asked.length, asked);
  } finally {
    if (webkit) await webkit.close();
    x.stop();
    await server.close().catch(() => {});
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
