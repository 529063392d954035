// The page for everyone: no accessibility violation (axe-core) at the start, in the
// table and at the end; the live region says the table's rows; on phones the
// on-screen keys fit and are large enough, and a click records one row.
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

test('no violations at each phase; the live region says the prompt, the table and two rows', { timeout: 120000 }, async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  assert.deepEqual(await violations(page), [], 'at the start');
  await press(page, 'Enter');
  await probe.waitFor(ref.question, 'the question');
  await press(page, 'n');
  await probe.waitFor(ref.table, 'the table');
  await press(page, 'Space');
  await press(page, 'Enter');
  await waitRows(page, 1);
  await press(page, 'Enter');
  await waitRows(page, 2);
  const lines = await said(page);
  for (const want of ['エンターキーを押して下さい。', 'もう一度みますか。（ＹｏｒＮ）', 'ＡＢ、ＣＤ',
    'エンターキーを押すと始まります。', 'エンターキーを押すとデータが取れます。'])
    assert.ok(lines.includes(want), `"${want}" not said: ${JSON.stringify(lines)}`);
  const two = await rows(page);
  assert.equal(two.length, 2, JSON.stringify(lines));
  assert.equal(await page.$eval('#said', e => e.getAttribute('aria-live')), 'polite');
  assert.deepEqual(await violations(page), [], 'in the table');
  await page.waitForFunction(() => [...document.querySelectorAll('#said p')].some(p => p.textContent.startsWith('終了しますか')), { timeout: 60000 });
  await press(page, '1');
  await page.waitForFunction(() => !document.getElementById('restart').hidden);
  assert.deepEqual(await violations(page), [], 'at the end');
  await page.close();
});

for (const [width, height] of [[320, 568], [390, 844]]) {
  test(`a phone at ${width} x ${height}: the keys fit, 44 px at least; a click records one row`, { timeout: 60000 }, async () => {
    const { page, probe } = await openPage(browser, pageUrl(),
      { viewport: { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    await probe.waitFor(ref.start, 'the start');
    const boxes = await page.$$eval('#keys button', bs => bs.map(b => b.getBoundingClientRect().toJSON()));
    assert.equal(boxes.length, 6);
    for (const b of boxes) {
      assert.ok(b.left >= 0 && b.right <= width && b.top >= 0 && b.bottom <= height, JSON.stringify(b));
      assert.ok(b.width >= 44 && b.height >= 44, JSON.stringify(b));
    }
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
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
