// The main path in WebKit, the engine of Safari on iPads: Debian's WebKitGTK
// MiniBrowser through WebKitWebDriver, on an X server of the test's own.
import { test } from 'node:test';
import { mainPath, mainPathFrames } from './lib/main_path.mjs';
import { pageUrl } from './lib/paths.mjs';
import { Probe } from './lib/probe.mjs';
import { startWebKit } from './lib/webdriver.mjs';
import { startXvfb } from './lib/xvfb.mjs';

test('WebKit: start, growth, question, a row, 5 and 1', { timeout: 120000 }, async () => {
  const ref = mainPathFrames();
  const x = await startXvfb();
  let webkit;
  try {
    webkit = await startWebKit({ ...process.env, DISPLAY: x.display });
    await webkit.go(pageUrl());
    await mainPath(ref, {
      probe: new Probe(webkit.evaluate),
      press: webkit.press,
      statusText: () => webkit.evaluate("document.getElementById('status').textContent"),
      // The driver gives MiniBrowser no language to ask for: it says what it has.
      language: () => webkit.evaluate('navigator.language'),
    });
  } finally {
    if (webkit) await webkit.close();
    x.stop();
  }
});
