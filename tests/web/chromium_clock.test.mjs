// The pass clock in a page: Pause and a hidden tab hold it, and it goes on at its
// pace with no burst of steps; Ctrl+S saves the screen as numbered PNGs; 1 ends the
// program and the page says so; after the end Ctrl+S still saves and a button starts
// a new run. The tests are the steps of one session on one tab, in this order.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { foreignRequests, launchChromium, openPage, press } from './lib/chromium.mjs';
import { framePng, referenceFrames } from './lib/frames.mjs';
import { pageUrl } from './lib/paths.mjs';
import { measurement, pick, script, stepNames } from './lib/scripts.mjs';

const ref = referenceFrames(script([
  'line start-key', 'shot start', 'key space', 'line question', 'shot question',
  measurement([]),
]));
const steps = pick(ref, [...stepNames, 'menu']);
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-downloads-'));

let browser, tab;
before(async () => {
  browser = await launchChromium();
  tab = await openPage(browser, pageUrl(), {
    beforeLoad: async page => {
      const cdp = await page.createCDPSession();
      // The page's own browser context (openPage's), whose downloads these are.
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
        browserContextId: page.browserContext().id });
    },
  });
  await tab.probe.waitFor(ref.start, 'the start');
  await press(tab.page, 'Space');
  await tab.probe.waitFor(ref.question, 'the question');
  await press(tab.page, 'n');
  await tab.probe.waitFor(ref.table, 'the table');
  await press(tab.page, 'Space');
});
after(async () => {
  if (browser) await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

const title = () => tab.page.evaluate(() => document.title);

test('Pause holds the program; a second Pause goes on with the next step', async () => {
  await tab.probe.waitFor(ref.s5, 'step 5');
  await press(tab.page, 'Pause');
  assert.equal(await title(), '相似な図形（一時停止中）');
  assert.ok(await tab.probe.holds(ref.s5, 1500), 'a step came while paused');
  await press(tab.page, 'Pause');
  assert.equal(await title(), '相似な図形');
  assert.equal(await tab.probe.nextOf(steps, 's5'), 's6');
  assert.equal(await tab.probe.nextOf(steps, 's6'), 's7');
});

test('a hidden tab holds the program; shown again, it goes on with the next step', async () => {
  await tab.probe.waitFor(ref.s9, 'step 9');
  const other = await tab.page.browserContext().newPage();
  await other.bringToFront();
  assert.equal(await tab.page.evaluate(() => document.visibilityState), 'hidden');
  assert.ok(await tab.probe.holds(ref.s9, 1500), 'a step came while hidden');
  await tab.page.bringToFront();
  await other.close();
  assert.equal(await tab.probe.nextOf(steps, 's9'), 's10');
  assert.equal(await tab.probe.nextOf(steps, 's10'), 's11');
});

test('Ctrl+S saves the screen as similar-figures-001.png, then -002', async () => {
  await tab.probe.waitFor(ref.menu, 'the menu', 20000);
  await press(tab.page, 's', ['Control']);
  await press(tab.page, 's', ['Control']);
  const want = ['similar-figures-001.png', 'similar-figures-002.png'];
  for (let i = 0; i < 100 && fs.readdirSync(downloads).filter(f => f.endsWith('.png')).length < 2; i++)
    await new Promise(r => setTimeout(r, 50));
  assert.deepEqual(fs.readdirSync(downloads).sort(), want);
  for (const name of want) {
    const png = framePng(fs.readFileSync(path.join(downloads, name)));
    assert.deepEqual([png.width, png.height], [672, 480]);
    assert.deepEqual(png.frame, ref.menu, `${name} is not the screen`);
  }
});

test('1 ends the program: the page says so', async () => {
  await press(tab.page, '1');
  await tab.page.waitForFunction(() => document.getElementById('status').textContent === '終了しました。');
  assert.deepEqual(foreignRequests(tab.requests), []);
  assert.deepEqual(tab.errors, []);
});

test('after the end: Ctrl+S still saves the last picture, and a button starts a new run', async () => {
  const files = () => fs.readdirSync(downloads).filter(f => f.endsWith('.png'));
  const kept = [];
  await tab.page.evaluate(() => addEventListener('keydown', e => { window.lastKept = e.defaultPrevented; }));
  await press(tab.page, 's', ['Control']);
  for (let i = 0; i < 100 && files().length < 3; i++) await new Promise(r => setTimeout(r, 50));
  kept.push(await tab.page.evaluate(() => window.lastKept));
  assert.deepEqual(kept, [true], 'the browser had Ctrl+S');
  const third = framePng(fs.readFileSync(path.join(downloads, 'similar-figures-003.png')));
  assert.deepEqual(third.frame, ref.menu, 'the saved picture is not the last one');
  // The restart button has the focus: Enter starts the demonstration from its start.
  assert.equal(await tab.page.evaluate(() => document.activeElement.id), 'restart');
  await press(tab.page, 'Enter');
  await tab.probe.waitFor(ref.start, 'the start of a new run');
  assert.equal(await tab.page.$eval('#status', e => e.textContent), '');
  assert.equal(await tab.page.$eval('#restart', e => e.hidden), true);
  await press(tab.page, 'Space');
  await tab.probe.waitFor(ref.question, 'the question of the new run', 30000);
  assert.deepEqual(tab.errors, []);
});
