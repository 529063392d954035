// The main path in Firefox (Debian's firefox-esr through WebDriver BiDi), against the
// headless host's frames; no request beyond the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { foreignRequests } from './lib/chromium.mjs';
import { mainPath, mainPathFrames } from './lib/main_path.mjs';
import { pageUrl } from './lib/paths.mjs';
import { Probe } from './lib/probe.mjs';

const FIREFOX = process.env.SF_FIREFOX || '/usr/bin/firefox-esr';

test('Firefox: start, growth, question, a row, 5 and 1', { timeout: 120000 }, async () => {
  const ref = mainPathFrames();
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'ja', 'intl.locale.requested': 'ja' } });
  try {
    const page = await browser.newPage();
    const requests = [];
    page.on('request', r => requests.push(r.url()));
    await page.setViewport({ width: 1400, height: 1000 });
    await page.goto(pageUrl());
    await mainPath(ref, {
      probe: new Probe(expression => page.evaluate(expression)),
      press: key => page.keyboard.press(key),
      statusText: () => page.$eval('#status', e => e.textContent),
    });
    assert.deepEqual(foreignRequests(requests), []);
  } finally {
    await browser.close();
  }
});
