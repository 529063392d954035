// The lesson's log on the page: a lesson recorded on the page, saved, and opened again
// from its address at another pace plays to the recorded picture, a pupil's keys
// ignored, and the shots tool plays it to the same; a log of the native window's
// recorder plays on the page as the shots tool plays it, with its note when another
// version made it; a damaged log is said with its line, and the lesson runs as usual.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, press } from './lib/chromium.mjs';
import { difference, frameHash, framePng, referenceFrames } from './lib/frames.mjs';
import { mainPathFrames } from './lib/main_path.mjs';
import { pageUrl } from './lib/paths.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Recorded by the Linux window (similar-figures --record) under Xvfb, keys by
// xdotool: the start, the question answered n, two rows, 5 and 1 at the menu.
const WINDOW_LOG = path.join(here, 'lesson-window.txt');

const ref = mainPathFrames();
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-lesson-'));
const sleep = ms => new Promise(r => setTimeout(r, ms));
const base64url = text => Buffer.from(text).toString('base64url');
const lessonUrl = text => pageUrl() + '#lesson=' + base64url(text);
const statusText = page => page.$eval('#status', e => e.textContent);

// The picture the shots tool shows of `log` at the moment `moments` names ('shot
// last' at its end).
function shotOf(log, moments) {
  const file = path.join(dir, `played-${fs.readdirSync(dir).length}.txt`);
  fs.writeFileSync(file, log);
  const out = fs.mkdtempSync(path.join(dir, 'shots-'));
  const names = execFileSync(process.env.SF_SHOTS, ['--out', out, '--replay', file, moments],
    { encoding: 'utf8' }).split('\n').filter(Boolean);
  return framePng(fs.readFileSync(names[names.length - 1])).frame;
}
// The page at ×2, the pace remembered from a visit before.
const atDouble = page => page.evaluateOnNewDocument(() => {
  localStorage.setItem('similar-figures.pace', '2');
});

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => {
  if (browser) await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('a lesson recorded on the page, saved, plays again from its address at another pace to the same picture', async () => {
  const downloads = fs.mkdtempSync(path.join(dir, 'downloads-'));
  const { page, probe } = await openPage(browser, pageUrl(), {
    beforeLoad: async p => {
      const cdp = await p.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
        browserContextId: p.browserContext().id });
    },
  });
  await probe.waitFor(ref.start, 'the start', 30000);
  await press(page, 'Space');
  await probe.waitFor(ref.question, 'the question');
  await press(page, 'n');
  await probe.waitFor(ref.table, 'the table');
  await press(page, 'Space');
  await probe.waitFor(ref.s3, 'step 3');
  await press(page, 'Enter');
  await probe.waitFor(ref.menu, 'the menu with its row', 30000);
  await press(page, '5');
  await probe.waitFor(ref.aux, 'the guide lines');
  const recorded = await probe.frame();
  await page.click('#lesson-save');
  const file = path.join(downloads, 'similar-figures-lesson.txt');
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(50);
  const log = fs.readFileSync(file, 'utf8');
  await page.close();
  // Saved while the lesson goes on: closed at the pass it had reached.
  assert.match(log, /^similar-figures lesson 1\nprogram .+\nglyphs [0-9a-f]{16}\npace 1\n/);
  assert.match(log, /\nkey \d+ 53\nquit \d+\n$/);

  assert.equal(difference(shotOf(log, 'line auxlines; line menu; shot last'), recorded), 'equal',
    'the shots tool plays it to another picture');

  const again = await openPage(browser, lessonUrl(log), { beforeLoad: atDouble });
  // A pupil's y in the growth would answer the question and show the growth again;
  // a tap on the picture would record a row.
  await again.probe.nextOf({ start: ref.start }, '', 30000);
  assert.equal(await statusText(again.page), '授業の記録を再生しています。');
  assert.equal(await again.page.$eval('#pace', e => e.value), '2');
  await press(again.page, 'y');
  await again.page.click('#screen');
  await again.probe.nextOf({ start: ref.start, question: ref.question }, 'start');
  await press(again.page, 'y');
  await again.probe.waitFor(recorded, 'the recorded picture', 30000);
  // It stays there: the log stops where the lesson was saved.
  assert.ok(await again.probe.holds(recorded, 1500), 'the picture did not stay');
  assert.equal(await statusText(again.page), '授業の記録を再生しています。');
  await again.page.close();
});

test('a log of the window\'s recorder plays on the page as the shots tool plays it; another version\'s with a note', async () => {
  const log = fs.readFileSync(WINDOW_LOG, 'utf8');
  const ended = shotOf(log, 'line auxlines; line menu; shot last');
  for (const [version, note] of [[null, ''], ['0.9.0', 'この記録は別の版（0.9.0）か別の字形で作られました。絵が記録と違うことがあります。']]) {
    const text = version ? log.replace(/^program .*$/m, `program ${version}`) : log;
    const { page, probe, console } = await openPage(browser, lessonUrl(text), { beforeLoad: atDouble });
    // Said over the picture as the lesson starts, and on the console.
    if (note) {
      for (let i = 0; i < 200 && (await page.$eval('#moment', e => e.hidden)); i++) await sleep(25);
      assert.equal(await page.$eval('#moment', e => e.textContent), note);
    }
    // The log ends with the lesson's end (its 1): the program ends there.
    for (let i = 0; i < 600 && (await statusText(page)) !== '終了しました。'; i++) await sleep(50);
    assert.equal(await statusText(page), '終了しました。');
    assert.deepEqual(console.filter(m => m.includes('別の版')), note ? [note] : [], version);
    assert.equal(difference(await probe.frame(), ended), 'equal', version);
    await page.close();
  }
});

test('a damaged log is said with its line, and the lesson runs as usual', async () => {
  const damaged = path.join(dir, 'damaged.txt');
  fs.writeFileSync(damaged, 'similar-figures lesson 1\nprogram 1.0.0\nglyphs 0000000000000000\n' +
    'pace 1\nkey 100 13\nkey 90 13\n');
  const cases = [
    ['opened from a file', pageUrl(), async page => {
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#lesson-open')]);
      await chooser.accept([damaged]);
    }, '授業の記録 damaged.txt の 6 行目：前の行より前の時点を指しています。'],
    ['in the address, not base64url', pageUrl() + '#lesson=%%%', null,
      '授業の記録 （このページのアドレス） の 1 行目：授業の記録ではありません。'],
  ];
  for (const [what, url, open, said] of cases) {
    const { page, probe } = await openPage(browser, url);
    if (open) {
      await probe.waitFor(ref.start, 'the start', 30000);
      await open(page);
      // The page opens again, with the file's log in its address.
      await page.waitForFunction(() => performance.getEntriesByType('navigation')[0].type === 'reload' &&
        location.hash.startsWith('#lesson='), { timeout: 10000 });
    }
    for (let i = 0; i < 200 && (await statusText(page)) === ''; i++) await sleep(50);
    assert.equal(await statusText(page), said, what);
    assert.equal(await page.$eval('#moment', e => e.textContent), said, what);
    await probe.waitFor(ref.start, 'the start', 30000);
    await press(page, 'Space');
    await probe.nextOf({ start: ref.start, g1: ref.g1 }, 'start');
    await page.close();
  }
});
