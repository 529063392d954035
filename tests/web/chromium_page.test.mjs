// The page around the program: its title, language and icon; on a tablet (coarse
// pointer, HiDPI) the on-screen keys and whole device pixels; without WebAssembly one
// sentence; a fatal error in a dialog and on the console.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, press } from './lib/chromium.mjs';
import { W, pictureRect, referenceFrames, sharpErrors } from './lib/frames.mjs';
import { decodePng } from './lib/png.mjs';
import { faultPageUrl, pageUrl } from './lib/paths.mjs';
import { script } from './lib/scripts.mjs';

const ref = referenceFrames(script([
  'line start-key', 'shot start', 'key enter', 'wait 100ms', 'shot prompt-gone',
  'line question', 'shot question',
  'key N', 'line table-key', 'shot table',
]));

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

test('title, language and the pentagon as icon', async () => {
  const { page } = await openPage(browser, pageUrl());
  assert.equal(await page.title(), '相似な図形');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  const icon = await page.evaluate(() => decodeURIComponent(document.querySelector('link[rel=icon]').href));
  assert.match(icon, /^data:image\/svg\+xml,.*<polygon points='50,150 100,150 130,100 80,80 25,130'/);
  await page.close();
});

test("the page's own texts in the browser's language", async () => {
  const english = await launchChromium([], { lang: 'en' });
  try {
    for (const [b, lang, want] of [
      [browser, 'ja', ['全画面', '一時停止', '画像を保存', 'キー', '画面のキー', '相似な図形']],
      [english, 'en', ['Fullscreen', 'Pause', 'Save picture', 'Keys', 'On-screen keys', 'Similar figures']],
    ]) {
      const { page } = await openPage(b, pageUrl());
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      assert.deepEqual(await page.evaluate(() => [
        ...['fullscreen', 'pause', 'save', 'showkeys'].map(id => document.getElementById(id).textContent),
        document.getElementById('keys').getAttribute('aria-label'),
        document.getElementById('screen').getAttribute('aria-label'),
      ]), want, lang);
      await page.close();
    }
  } finally {
    await english.close();
  }
});

test('a tablet: on-screen keys drive the program, the picture in whole device pixels', async () => {
  const tablet = { width: 800, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: tablet });
  assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches));
  assert.equal(await page.$eval('#keys', e => e.hidden), false);
  await probe.waitFor(ref.start, 'the start');
  const tap = async label => {
    const [button] = await page.$$(`xpath/.//div[@id="keys"]/button[text()="${label}"]`);
    await button.tap();
  };
  // The picture in the device's own pixels, sharp, above the keys.
  const box = await page.$eval('#screen', c => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  assert.deepEqual(sharpErrors(shot, box[0] * 2, box[1] * 2, box[2] * 2, box[3] * 2, ref.start), []);
  await tap('Enter');
  await probe.waitFor(ref.question, 'the question');
  await tap('N');
  await probe.waitFor(ref.table, 'the table');
  await page.close();
});

test('a tablet: only one deliberate tap on the picture is Enter, and only where the program reads keys', async () => {
  const tablet = { width: 800, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: tablet });
  await probe.waitFor(ref.start, 'the start');
  const [x, y] = await page.$eval('#screen', c => {
    const r = c.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  const t = page.touchscreen;
  const pause = ms => new Promise(resolve => setTimeout(resolve, ms));
  // The tap that focuses the page is its own case (the page has the focus here).
  // A pinch, a swipe and a long press are no Enter; nor does the page zoom.
  const a = await t.touchStart(x - 40, y), b = await t.touchStart(x + 40, y);
  await a.move(x - 120, y);
  await b.move(x + 120, y);
  await a.end();
  await b.end();
  const swipe = await t.touchStart(x, y);
  await swipe.move(x + 60, y);
  await swipe.move(x + 150, y);
  await swipe.end();
  const long = await t.touchStart(x, y);
  await pause(700);
  await long.end();
  assert.ok(await probe.holds(ref.start, 700), 'a pinch, a swipe, a long press: still the start');
  assert.equal(await page.evaluate(() => visualViewport.scale), 1);
  // A double tap is one press: it starts the growth, and its second tap does not
  // answer the question after it.
  await t.tap(x, y);
  await pause(100);
  await t.tap(x + 2, y + 2);
  await probe.waitFor(ref.question, 'the question');
  assert.ok(await probe.holds(ref.question, 1000), 'the question waits for its own answer');
  await t.tap(x, y);  // read at the question's key wait: Enter, on to the table
  await probe.waitFor(ref.table, 'the table');
  await page.close();
});

test('a slow tablet: a touch is judged by its own times, not when the page hears it', async () => {
  const tablet = { width: 800, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: tablet });
  await probe.waitFor(ref.start, 'the start');
  const [x, y] = await page.$eval('#screen', c => {
    const r = c.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
  const pause = ms => new Promise(resolve => setTimeout(resolve, ms));
  // A finger's down or up that happened at `atMs` (Date.now()'s clock).
  const touch = (type, atMs) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }], timestamp: atMs / 1000,
  });
  // The page busy for ms, as a slow device is: what happens meanwhile is heard late.
  const busy = ms => {
    page.evaluate(ms => { const end = performance.now() + ms; while (performance.now() < end); }, ms)
      .catch(() => {});
    return pause(50);
  };
  // A 600 ms press whose down is heard 300 ms late.
  await busy(300);
  let t = Date.now();
  await touch('touchStart', t);
  await pause(t + 600 - Date.now());
  await touch('touchEnd', t + 600);
  assert.ok(await probe.holds(ref.start, 1500), 'a long press heard late: still the start');
  // A 400 ms tap whose up is heard 300 ms late.
  t = Date.now();
  await touch('touchStart', t);
  await pause(t + 400 - Date.now() - 50);
  await busy(300);
  await touch('touchEnd', t + 400);
  await probe.waitFor(ref.question, 'the question after the growth the tap started', 60000);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.close();
});

test('a tablet: a double tap on the on-screen Enter is one press, as on the picture', async () => {
  const tablet = { width: 800, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: tablet });
  await probe.waitFor(ref.start, 'the start');
  const [button] = await page.$$('xpath/.//div[@id="keys"]/button[text()="Enter"]');
  const [x, y] = await button.evaluate(b => {
    const r = b.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  await page.touchscreen.tap(x, y);
  await new Promise(resolve => setTimeout(resolve, 100));
  await page.touchscreen.tap(x + 2, y + 1);
  await probe.waitFor(ref.question, 'the question');
  assert.ok(await probe.holds(ref.question, 1000), 'the question waits for its own answer');
  await page.touchscreen.tap(x, y);  // at the question's key wait: Enter, on to the table
  await probe.waitFor(ref.table, 'the table');
  await page.close();
});

test('an on-screen key held down by the keyboard is one press', async () => {
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: { width: 1366, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  await page.click('#showkeys');
  await page.focus('#keys button');  // the on-screen Enter
  // The keyboard repeats the key while it is held; each repeat would click again.
  for (let i = 0; i < 8; i++) await page.keyboard.down('Enter');
  await page.keyboard.up('Enter');
  await probe.waitFor(ref.question, 'the question after the growth the press started');
  assert.ok(await probe.holds(ref.question, 800), 'the question waits: its repeats were no presses');
  await page.close();
});

test('the controls: Tab goes through them all, their own keys stay theirs, each shows its focus', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  await page.focus('#pace');
  // On through the bar to its end (on the picture Tab is the lesson's key again).
  const order = [];
  while (order.length < 12 && await page.evaluate(() => !!document.activeElement.closest('#bar'))) {
    order.push(await page.evaluate(() => document.activeElement.id));
    await press(page, 'Tab');
  }
  for (const id of ['pace', 'save', 'helpbutton', 'integer', 'showkeys'])
    assert.ok(order.includes(id), `Tab reaches #${id}: ${order.join(' ')}`);
  await page.focus('#pace');
  await press(page, 'Tab', ['Shift']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'step');
  await page.focus('#pace');
  await press(page, 'Tab');
  await page.focus('#save');
  await press(page, 'Tab', ['Shift']);
  assert.ok(await probe.holds(ref.start, 800), 'the controls\' own keys are not the lesson\'s');
  // A ring of its own colour around each control with the focus, against the bar.
  for (const id of ['pace', 'save', 'pause']) {
    await page.focus('#screen');
    await page.focus('#' + id);
    await press(page, 'Tab', ['Shift']);
    await press(page, 'Tab');
    const ring = await page.$eval('#' + id, e => {
      const s = getComputedStyle(e);
      return [document.activeElement === e, s.outlineStyle, s.outlineWidth, s.outlineColor];
    });
    assert.deepEqual(ring, [true, 'solid', '3px', 'rgb(255, 255, 85)'], id);
  }
  await page.close();
});

test('in fullscreen the bar makes room for the picture and comes back with the mouse', async () => {
  const { page, probe } = await openPage(browser, pageUrl(), { viewport: { width: 1366, height: 768 } });
  await probe.waitFor(ref.start, 'the start');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement, { polling: 50 });
  await page.waitForFunction(() => document.getElementById('bar').hidden, { polling: 100, timeout: 10000 });
  await page.waitForFunction(() => document.getElementById('screen').height === innerHeight, { polling: 50 });
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  assert.deepEqual(sharpErrors(shot, 0, 0, 1366, 768, ref.start), []);
  await page.mouse.move(400, 300);
  await page.waitForFunction(() => !document.getElementById('bar').hidden, { polling: 50 });
  await page.close();
});

test('the picture fills the stage at device pixel ratios 1, 1.25, 1.5 and 2, or whole multiples on request', async () => {
  const cases = [[1, false], [1.25, false], [1.5, false], [2, false], [1.25, true]];
  for (const [dpr, whole] of cases) {
    const viewport = { width: 1366, height: 768, deviceScaleFactor: dpr };
    const beforeLoad = p => p.evaluateOnNewDocument(on => {
      localStorage.setItem('similar-figures.integer', on ? '1' : '0');
    }, whole);
    const { page, probe } = await openPage(browser, pageUrl(), { viewport, beforeLoad });
    await probe.waitFor(ref.start, 'the start');
    const box = await page.$eval('#stage', s => [s.clientWidth, s.clientHeight]);
    const [w, h] = box.map(v => Math.round(v * dpr));
    const shot = decodePng(await page.screenshot({ type: 'png' }));
    assert.deepEqual(sharpErrors(shot, 0, 0, w, h, ref.start, whole), [], `${dpr} ${whole}`);
    const r = pictureRect(w, h, whole);
    assert.ok(whole ? r.w % W === 0 : r.w === w || r.h === h, `${dpr}: ${JSON.stringify(r)}`);
    await page.close();
  }
});

test('keys: the program\'s are kept from the browser, the others are left to it', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  // Heard after the page's own handler: did it keep the key from the browser?
  await page.evaluate(() => {
    window.kept = [];
    addEventListener('keydown', e => window.kept.push([e.key, e.repeat, e.defaultPrevented]));
  });
  await page.keyboard.down('Space');
  await page.keyboard.down('Space');  // the system's repeat
  await page.keyboard.up('Space');
  await press(page, 'F5');
  await press(page, 'ArrowDown');
  assert.deepEqual(await page.evaluate(() => window.kept), [
    [' ', false, true], [' ', true, true], ['F5', false, false], ['ArrowDown', false, false]]);
  await page.close();
});

test('Alt+Enter and the buttons: fullscreen, pause, the keys shown on request', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'Enter', ['Alt']);
  await page.waitForFunction(() => document.fullscreenElement, { polling: 50 });
  assert.ok(await page.evaluate(() => document.fullscreenElement === document.documentElement));
  await press(page, 'Enter', ['Alt']);
  await page.waitForFunction(() => !document.fullscreenElement, { polling: 50 });
  // Esc leaves fullscreen, and is no key of the program's there.
  await press(page, 'Enter', ['Alt']);
  await page.waitForFunction(() => document.fullscreenElement, { polling: 50 });
  await press(page, 'Escape');
  await page.waitForFunction(() => !document.fullscreenElement, { polling: 50 });
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement, { polling: 50 });
  await page.click('#fullscreen');
  await page.waitForFunction(() => !document.fullscreenElement, { polling: 50 });
  await page.click('#pause');
  assert.equal(await page.title(), '相似な図形（一時停止中）');
  // Said on the picture too, where the class looks.
  assert.deepEqual(await page.$eval('#note', e => [e.hidden, e.textContent]), [false, '一時停止中']);
  await page.click('#pause');
  assert.equal(await page.title(), '相似な図形');
  assert.equal(await page.$eval('#note', e => e.hidden), true);
  // Alt+Enter is no key of the program's: the start is still waiting.
  assert.ok(await probe.holds(ref.start, 300));
  assert.equal(await page.$eval('#keys', e => e.hidden), true);
  await page.click('#showkeys');
  assert.equal(await page.$eval('#keys', e => e.hidden), false);
  await page.close();
});

test('F1 shows the keys until a click, which does nothing else; a click and Page Down go on as Enter', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'F1');
  const help = await page.$eval('#help', e => [e.hidden, e.textContent]);
  assert.equal(help[0], false);
  assert.match(help[1], /F10：一時停止中に、次の画面までコマ送り/);
  assert.doesNotMatch(help[1], /F11/);  // the browser's, on the page
  const box = await page.$eval('#screen', c => { const r = c.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await page.mouse.click(box[0], box[1]);
  assert.equal(await page.$eval('#help', e => e.hidden), true);
  // Longer than a double click: the next click is one of its own.
  assert.ok(await probe.holds(ref.start, 600), 'the click only closed the help');
  await page.mouse.click(box[0], box[1]);  // now the program's Enter: the growth starts
  await probe.waitFor(ref.question, 'the question');
  await press(page, 'N');
  await probe.waitFor(ref.table, 'the table');
  await page.evaluate(() => {
    window.kept = [];
    addEventListener('keydown', e => window.kept.push([e.key, e.defaultPrevented]));
  });
  await press(page, 'PageUp');
  await press(page, 'PageDown');
  assert.deepEqual(await page.evaluate(() => window.kept), [['PageUp', false], ['PageDown', true]]);
  assert.ok(!(await probe.holds(ref.table, 1500)), 'Page Down started the table steps');
  await page.close();
});

test('paused, a key is kept for the lesson; F10 and the step button run on to the next picture and hold it', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  await press(page, 'F9');
  assert.equal(await page.title(), '相似な図形（一時停止中）');
  // At a key wait nothing comes without a key: the step stops there, still paused.
  await page.click('#step');
  assert.ok(await probe.holds(ref.start, 500), 'held at the key wait');
  await press(page, 'Enter');  // kept, and the note says so
  assert.equal(await page.$eval('#note', e => [e.hidden, e.textContent].join(' ')), 'false 一時停止中（押したキーは再開後に効きます）');
  assert.ok(await probe.holds(ref.start, 500), 'kept while paused');
  await press(page, 'F10');  // the step takes the kept key, as if pressed now
  await probe.waitFor(ref['prompt-gone'], 'the step\'s picture');
  assert.ok(await probe.holds(ref['prompt-gone'], 800), 'held there');
  assert.equal(await page.title(), '相似な図形（一時停止中）');
  await page.click('#step');
  assert.ok(!(await probe.holds(ref['prompt-gone'], 800)), 'the step button: on to the next step');
  await press(page, 'F9');
  await probe.waitFor(ref.question, 'the question after the growth');
  assert.equal(await page.title(), '相似な図形');
  await page.close();
});

test('a focused control passes the window\'s keys on; the pace chosen is the program\'s; the pointer gives the keys back to the picture', async () => {
  const { page, probe } = await openPage(browser, pageUrl());
  await probe.waitFor(ref.start, 'the start');
  await page.focus('#step');
  await press(page, 'F9');
  assert.equal(await page.title(), '相似な図形（一時停止中）');
  await press(page, 'F9');
  assert.equal(await page.title(), '相似な図形');
  // The selector's choice goes to the program, which says it as F3 and F4 do; the
  // page remembers what the program runs at.
  await page.focus('#screen');
  await page.select('#pace', '0.5');
  await page.waitForFunction(() => !document.getElementById('moment').hidden, { polling: 50 });
  assert.equal(await page.$eval('#moment', e => e.textContent), '速さ ×0.5');
  await press(page, 'F4');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('pace').value,
    localStorage.getItem('similar-figures.pace'), document.getElementById('moment').textContent]),
  ['1', '1', '速さ ×1']);
  // Chosen with the pointer: the keys go back to the picture, where a remote's Page
  // Down is Enter and changes no pace.
  await page.focus('#pace');
  await page.$eval('#pace', e => e.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
  await page.select('#pace', '2');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await press(page, 'PageDown');
  await probe.waitFor(ref.question, 'the question after the growth that Page Down started');
  assert.equal(await page.$eval('#pace', e => e.value), '2');
  await page.select('#pace', '1');  // as the next tests expect it
  await page.close();
});

test('a page opened in a background tab waits until it is shown', async () => {
  const context = await browser.createBrowserContext();
  try {
    const front = await context.newPage();
    const tab = await context.newPage();
    await front.bringToFront();
    await tab.goto(pageUrl());
    await tab.waitForFunction(() => document.title === '相似な図形（一時停止中）', { polling: 50 });
    await tab.bringToFront();
    await tab.waitForFunction(() => document.title === '相似な図形', { polling: 50 });
  } finally {
    await context.close();
  }
});

test('a save that the browser cannot make is said on the page', async () => {
  const { page, probe } = await openPage(browser, pageUrl(), {
    beforeLoad: p => p.evaluateOnNewDocument(() => {
      HTMLCanvasElement.prototype.toBlob = function (done) { setTimeout(() => done(null), 0); };
    }),
  });
  await probe.waitFor(ref.start, 'the start');
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => !document.getElementById('moment').hidden);
  assert.match(await page.$eval('#moment', e => e.textContent), /could not be saved|保存できませんでした/);
  await page.close();
});

test('without WebAssembly the page says so in one sentence', async () => {
  const { page } = await openPage(browser, pageUrl(), {
    beforeLoad: p => p.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }),
  });
  assert.equal(await page.$eval('#nowasm', e => e.hidden), false);
  assert.match(await page.$eval('#nowasm', e => e.textContent), /WebAssembly/);
  assert.equal(await page.$eval('#stage', e => e.hidden), true);
  await page.close();
});

for (const [fault, hash] of [['a division by zero', ''], ['a trap of the code', '#trap']]) {
  test(`a fatal error (${fault}): its message and line in a dialog and on the console, the program ended`, async () => {
    const tab = await openPage(browser, faultPageUrl() + hash);
    const message = '続行不可能なエラーが発生しました fault.bas [12行]';
    await tab.page.waitForFunction(() => document.getElementById('fatal').open);
    assert.equal(await tab.page.$eval('#fatal-caption', e => e.textContent), '相似な図形');
    assert.equal((await tab.page.$eval('#fatal-text', e => e.textContent)).trim(), message);
    assert.ok(tab.console.some(line => line.includes(message)), tab.console.join('\n'));
    assert.match(await tab.page.$eval('#status', e => e.textContent), /終了/);
    await tab.page.close();
  });
}
