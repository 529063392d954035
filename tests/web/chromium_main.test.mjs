// The demonstration in headless Chromium, from file://, against the headless host's
// frames for the same keys: the introduction step by step, Y, the table with Enters
// at chosen steps, the menu's other keys, 5 and 9; the picture integer-scaled; no
// request beyond the page itself. The tests are the steps of one session on one tab,
// in this order.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { foreignRequests, launchChromium, openPage, press } from './lib/chromium.mjs';
import { referenceFrames, sharpErrors } from './lib/frames.mjs';
import { decodePng } from './lib/png.mjs';
import { pageUrl } from './lib/paths.mjs';
import { growthNames, introduction, measurement, pick, script } from './lib/scripts.mjs';

const ENTERS = [2, 7, 13, 20];
const ref = referenceFrames(script([
  introduction(),
  'key y', 'line start-key', 'shot again', 'key space', 'line question',
  measurement(ENTERS),
  'key x', 'line menu', 'shot other', 'key 5', 'line auxlines', 'line menu', 'shot aux',
  'key 9', 'line start-key', 'shot restart',
]));

let browser, tab;
before(async () => {
  browser = await launchChromium();
  tab = await openPage(browser, pageUrl());
});
after(async () => { if (browser) await browser.close(); });

test('the introduction: the start, every growth step in order, the question', async () => {
  await tab.probe.waitFor(ref.start, 'the start');
  await press(tab.page, 'Space');
  const steps = pick(ref, [...growthNames, 'question']);
  let shown = 'start';
  for (const want of [...growthNames, 'question']) {
    shown = await tab.probe.nextOf(steps, shown, 5000);
    assert.equal(shown, want);
  }
});

test('Y shows the introduction again from its start', async () => {
  await press(tab.page, 'y');
  await tab.probe.waitFor(ref.again, 'the introduction again');
  await press(tab.page, 'Space');
  await tab.probe.waitFor(ref.question, 'the question after the second growth');
});

test('the table records the rows of the steps whose delay an Enter fell in', async () => {
  await press(tab.page, 'n');
  await tab.probe.waitFor(ref.table, 'the empty table');
  await press(tab.page, 'Space');
  for (let k = 1; k <= 20; k++) {
    await tab.probe.waitFor(ref[`s${k}`], `step ${k} of the table`, 5000);
    if (ENTERS.includes(k)) await press(tab.page, 'Enter');
  }
  await tab.probe.waitFor(ref.menu, `the menu with the rows of steps ${ENTERS}`);
});

test('in the menu other keys do nothing, 5 draws the guide lines, 9 starts again', async () => {
  assert.deepEqual(ref.other, ref.menu);
  await press(tab.page, 'x');
  await press(tab.page, '5');
  await tab.probe.waitFor(ref.aux, 'the guide lines');
  await press(tab.page, '9');
  await tab.probe.waitFor(ref.restart, 'the introduction after 9');
});

test('the picture fills the stage, sharp, on black, the bar below it', async () => {
  const box = await tab.page.evaluate(() => {
    const c = document.getElementById('screen').getBoundingClientRect();
    const s = document.getElementById('stage').getBoundingClientRect();
    const b = document.getElementById('bar').getBoundingClientRect();
    return { x: c.x, y: c.y, w: c.width, h: c.height, sw: s.width, sh: s.height, bar: b.y };
  });
  assert.deepEqual([box.x, box.y, box.w, box.h], [0, 0, box.sw, box.sh]);
  assert.ok(box.bar >= box.h, 'the view covers the bar');
  const shot = decodePng(await tab.page.screenshot({ type: 'png' }));
  assert.deepEqual(sharpErrors(shot, 0, 0, box.w, box.h, ref.restart), []);
});

test('no request left the page', () => {
  assert.deepEqual(foreignRequests(tab.requests), []);
  assert.ok(tab.requests.some(u => u.startsWith('file:')), 'the page itself was seen');
  assert.deepEqual(tab.errors, []);
});
