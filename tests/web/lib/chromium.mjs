// Debian's Chromium through puppeteer-core, with the page's requests recorded.
import puppeteer from 'puppeteer-core';
import { Probe, RECORD_PRESENTS } from './probe.mjs';

export const CHROMIUM = process.env.SF_CHROMIUM || '/usr/bin/chromium';

// The page's own file and its inline wasm are all it may load; a saved screen is
// a blob: download. Anything else would be the network.
export function foreignRequests(urls) {
  return urls.filter(u => !/^(file|data|blob):/.test(u));
}

// The browser in Japanese, the classroom's language, unless `lang` says otherwise.
export async function launchChromium(extraArgs = [], { lang = 'ja' } = {}) {
  // Chromium's sandbox needs a user namespace that root does not get here.
  const args = [`--lang=${lang}`, `--accept-lang=${lang}`, ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}

// A page at `url`, with its requests and console kept. Opened from a browser, the page
// has a browser context of its own, gone when the page closes: no storage of an
// earlier page (the whole multiples chosen, the pace), every test a first visit in
// whatever order the tests run. Opened from a context a test made, it shares that.
export async function openPage(browser, url, { viewport = { width: 1400, height: 1000 },
  beforeLoad = null } = {}) {
  const page = await newCleanPage(browser);
  const requests = [], console = [], errors = [];
  page.on('request', r => requests.push(r.url()));
  page.on('console', m => console.push(m.text()));
  page.on('pageerror', e => errors.push(e.message));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(RECORD_PRESENTS);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  const probe = new Probe(expression => page.evaluate(expression));
  return { page, requests, console, errors, probe };
}

// A new page of `browser` in a browser context of its own (see openPage), or of the
// context given.
async function newCleanPage(browser) {
  if (typeof browser.createBrowserContext !== 'function') return browser.newPage();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => { context.close().catch(() => {}); });
  return page;
}

export async function press(page, key, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}
