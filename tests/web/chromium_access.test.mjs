// The page for everyone: no accessibility violation (axe-core) at the start, in the
// table and at the end, on a desktop and on touch screens; the live region holds what
// the screen shows, the table's rows with their headings, and says when the growth
// starts and ends; on phones the on-screen keys fit and are large enough, and a click
// records one row; the layouts of small screens.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, press } from './lib/chromium.mjs';
import { referenceFrames } from './lib/frames.mjs';
import { pageUrl } from './lib/paths.mjs';
import { script } from './lib/scripts.mjs';

const AXE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const ref = referenceFrames(script(['line start-key', 'shot start', 'key enter', 'line question',
  'shot question', 'key N', 'line table-key', 'shot table', 'key space', 'line step-delay; shot s1']));

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

async function violations(page) {
  if (!(await page.evaluate(() => typeof axe === 'object'))) await page.evaluate(AXE);
  const r = await page.evaluate(() => axe.run(document).then(r => r.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target).join(' ')}`)));
  return r;
}
const said = page => page.$$eval('#said p', ps => ps.map(p => p.textContent));
const rows = async page => (await said(page)).filter(t => /^ＡＢ \d+、ＣＤ \d+$/.test(t));
const waitRows = (page, n) => page.waitForFunction(n => [...document.querySelectorAll('#said p')]
  .filter(p => /^ＡＢ \d+、ＣＤ \d+$/.test(p.textContent)).length >= n, { timeout: 30000 }, n);

const GROWS = '図形の拡大が始まりました。', GREW = '図形の拡大が終わりました。';
const PROMPT = 'エンターキーを押して下さい。', QUESTION = 'もう一度みますか。（ＹｏｒＮ）';
const saying = (page, f, what) => page.waitForFunction(f, { timeout: 30000 }).catch(async () => {
  throw new Error(`the live region did not say ${what}: ${JSON.stringify(await said(page))}`);
});
const lineSaid = (page, line) => saying(page, new Function(`return [...document.querySelectorAll('#said p')]
  .some(p => p.textContent.startsWith(${JSON.stringify(line)}))`), line);

test('no violations at each phase; the live region holds what the screen shows, and the growth', { timeout: 120000 }, async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  assert.deepEqual(await said(page), [PROMPT]);
  assert.deepEqual(await violations(page), [], 'at the start');
  await press(page, 'Enter');
  await lineSaid(page, GROWS);
  assert.ok(!(await said(page)).includes(PROMPT), 'the prompt, removed, is still said');
  await probe.waitFor(ref.question, 'the question');
  await lineSaid(page, QUESTION);
  assert.deepEqual((await said(page)).slice(-2), [QUESTION, GREW]);
  await press(page, 'n');
  await probe.waitFor(ref.table, 'the table');
  assert.ok(!(await said(page)).includes(QUESTION), 'the question, cleared, is still said');
  await press(page, 'Space');
  await press(page, 'Enter');
  await waitRows(page, 1);
  await press(page, 'Enter');
  await waitRows(page, 2);
  const lines = await said(page);
  for (const want of ['ＡＢ、ＣＤ', 'エンターキーを押すと始まります。', 'エンターキーを押すとデータが取れます。', GROWS])
    assert.ok(lines.includes(want), `"${want}" not said: ${JSON.stringify(lines)}`);
  // Top to bottom: the headings, then the rows in the order they were recorded.
  const two = await rows(page);
  assert.equal(two.length, 2, JSON.stringify(lines));
  assert.ok(lines.indexOf('ＡＢ、ＣＤ') < lines.indexOf(two[0]) && lines.indexOf(two[0]) < lines.indexOf(two[1]));
  assert.equal(await page.$eval('#said', e => e.getAttribute('aria-live')), 'polite');
  assert.deepEqual(await violations(page), [], 'in the table');
  // The menu: its question and the table, nothing of what went before.
  await lineSaid(page, '終了しますか');
  await lineSaid(page, GREW);
  const menu = await said(page);
  for (const gone of [PROMPT, QUESTION, GROWS])
    assert.ok(!menu.includes(gone), `"${gone}" is said at the menu: ${JSON.stringify(menu)}`);
  assert.equal((await rows(page)).length, 2, JSON.stringify(menu));
  await press(page, '1');
  await page.waitForFunction(() => !document.getElementById('restart').hidden);
  assert.deepEqual(await violations(page), [], 'at the end');
  await page.close();
});

// And a tablet's small frame (300 x 200), where the keys stand beside the picture
// over the folded bar.
for (const [width, height] of [[320, 568], [390, 844], [844, 390], [300, 200]]) {
  test(`a phone at ${width} x ${height}: no violations, the keys fit, 44 px at least; a click records one row`, { timeout: 60000 }, async () => {
    const { page, probe } = await openPage(browser, pageUrl(),
      { viewport: { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    await probe.waitFor(ref.start, 'the start');
    // Each key whole on the screen, and nothing over it (the bar).
    const boxes = await page.$$eval('#keys button', bs => bs.map(b => {
      const r = b.getBoundingClientRect();
      const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      const over = [[x, r.top + 2], [x, r.bottom - 2], [r.left + 2, y], [r.right - 2, y]]
        .filter(([px, py]) => document.elementFromPoint(px, py) !== b);
      return { ...r.toJSON(), over: over.length };
    }));
    assert.equal(boxes.length, 6);
    for (const b of boxes) {
      assert.ok(b.left >= 0 && b.right <= width && b.top >= 0 && b.bottom <= height, JSON.stringify(b));
      assert.ok(b.width >= 44 && b.height >= 44, JSON.stringify(b));
      assert.equal(b.over, 0, `a key under something else: ${JSON.stringify(b)}`);
    }
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
    assert.deepEqual(await violations(page), [], 'on touch');
    const key = async label => (await page.$$(`xpath/.//div[@id="keys"]/button[text()="${label}"]`))[0];
    await (await key('Enter')).click();
    await probe.waitFor(ref.question, 'the question');
    await (await key('N')).click();
    await probe.waitFor(ref.table, 'the table');
    await page.keyboard.press('Space');
    await probe.waitFor(ref.s1, 'step 1');
    // A right click is no press; a click (pointer, then click) is one.
    await (await key('Enter')).click({ button: 'right' });
    await (await key('Enter')).click();
    await waitRows(page, 1);
    await new Promise(r => setTimeout(r, 2500));  // two more steps: a second press would show
    assert.equal((await rows(page)).length, 1, JSON.stringify(await said(page)));
    await page.close();
  });
}

// The picture as large as the stage lets it be (the program's own placement).
const pictureOf = stage => Math.min(stage.width / 672, stage.height / 480);
const box = (page, selector) => page.$eval(selector, e => e.getBoundingClientRect().toJSON());
// Every control that shows, as the user can reach it.
const controls = page => page.$$eval('button, select', es => es.filter(e => e.getClientRects().length &&
  getComputedStyle(e).visibility !== 'hidden' && !e.closest('dialog')).map(e => ({ id: e.id || e.textContent,
  ...e.getBoundingClientRect().toJSON() })));
const inside = (b, w, h) => b.left >= 0 && b.top >= 0 && b.right <= w && b.bottom <= h;
const TOUCH = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };

for (const [name, viewport, check] of [
  ['a phone on its side, 844 x 390: the keys beside the picture', { width: 844, height: 390, ...TOUCH }, async page => {
    const stage = await box(page, '#stage'), keys = await box(page, '#keys');
    assert.ok(keys.left >= stage.right && keys.top < stage.bottom, JSON.stringify({ stage, keys }));
    assert.ok(pictureOf(stage) * 672 >= 0.6 * 844, `the picture ${pictureOf(stage) * 672} px wide`);
  }],
  ['a 300 x 200 page: the bar folded into one button', { width: 300, height: 200 }, async page => {
    const stage = await box(page, '#stage'), bar = await box(page, '#bar');
    assert.ok(bar.height <= 48, `the bar ${bar.height} px high`);
    assert.ok(pictureOf(stage) * 672 >= 200, `the picture ${pictureOf(stage) * 672} px wide`);
    assert.deepEqual((await controls(page)).map(c => c.id), ['menu']);
    await page.keyboard.press('F2');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'menu');
    // Esc back to the picture; Shift+Tab, for a keyboard without F-keys, as F2.
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'menu');
    await page.click('#menu');
    assert.equal(await page.$eval('#menu', e => e.getAttribute('aria-expanded')), 'true');
    const shown = await controls(page);
    assert.ok(shown.length >= 8, JSON.stringify(shown));
    for (const c of shown) assert.ok(inside(c, 300, 200), JSON.stringify(c));
  }],
  ['a tablet, 1024 x 768: every control 44 px at least', { width: 1024, height: 768, ...TOUCH }, async page => {
    for (const c of await controls(page)) assert.ok(c.width >= 44 && c.height >= 44, JSON.stringify(c));
  }],
]) {
  test(name, async () => {
    const { page, probe } = await openPage(browser, pageUrl(), { viewport });
    await probe.waitFor(ref.start, 'the start');
    await check(page);
    await page.close();
  });
}

// The help inside the screen, borders and all, on the smallest screens.
for (const viewport of [{ width: 320, height: 568, ...TOUCH }, { width: 844, height: 390, ...TOUCH }]) {
  test(`the help at ${viewport.width} x ${viewport.height}: inside the screen, the taps first`, async () => {
    const { page, probe } = await openPage(browser, pageUrl(), { viewport });
    await probe.waitFor(ref.start, 'the start');
    if (await page.$eval('#menu', e => e.getClientRects().length > 0)) await page.click('#menu');
    await page.click('#helpbutton');
    await page.waitForFunction(() => !document.getElementById('help').hidden);
    const help = await box(page, '#help');
    assert.ok(inside(help, viewport.width, viewport.height), JSON.stringify(help));
    const text = await page.$eval('#help', e => e.textContent);
    assert.match(text, /^教材の画面をタップ/);
    assert.match(text, /F1/);
    assert.equal(await page.$eval('#help', e => e.scrollHeight <= e.clientHeight), true, 'the help scrolls');
    await page.close();
  });
}
