#!/usr/bin/env node
// The page in Chromium, Firefox and WebKit side by side with the Linux window:
// the introduction's growth CYCLES times in each (Space, its frames, y, 0.7 s), after a
// key wait of 10 s. WebKit runs twice: as it comes, and with its compositing off
// (WEBKIT_DISABLE_COMPOSITING_MODE=1), since without a GPU its compositing goes
// through Mesa's software GL. Wall times come from the page's clock (each frame's drawing, each
// key's event time); CPU and peak memory of the page's process from /proc, outside
// the page. The Linux window's column is bench/pace's run of the same cycles.
//
// --viewport WxH (1400x1000) sets the page's size, as a window or a fullscreen page
// of that size shows it; --engines chromium,firefox,webkit picks the engines;
// --throttle N slows Chromium's CPU N times (a low-end Chromebook is about 6);
// --table goes on once to the measurement's twenty steps of 1 s and times them too.
//
// Usage: node bench/web.mjs [--cycles N] [--build-web DIR] [--build DIR] [--no-window]
//   [--viewport WxH] [--engines LIST] [--throttle N] [--table]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from '../tests/web/lib/puppeteer.mjs';
import { CHROMIUM } from '../tests/web/lib/chromium.mjs';
import { commandLine, cpuSeconds, descendants, peakKb } from '../tests/web/lib/procs.mjs';
import { startWebKit } from '../tests/web/lib/webdriver.mjs';
import { startXvfb } from '../tests/web/lib/xvfb.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const arg = (name, value) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : value;
};
const cycles = Number(arg('--cycles', 3));
const buildWeb = arg('--build-web', path.join(here, '..', 'build-web'));
const build = arg('--build', path.join(here, '..', 'build'));
const page = path.join(buildWeb, 'similar-figures.html');
const url = pathToFileURL(page).href;
const [viewW, viewH] = arg('--viewport', '1400x1000').split('x').map(Number);
const engines = arg('--engines', 'chromium,firefox,webkit').split(',');
const throttle = Number(arg('--throttle', 1));
const table = process.argv.includes('--table');
const sleep = ms => new Promise(r => setTimeout(r, ms));

// Installed in the page: when each frame was drawn and each key pressed.
const HOOKS = `(() => {
  if (window.__bench) return;
  const b = window.__bench = { frames: [], keys: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    put.apply(this, a);
    if (this.canvas.id === 'frame') b.frames.push(performance.now());
  };
  addEventListener('keydown', e => b.keys.push(e.timeStamp), true);
})()`;
const READ = `(() => {
  const m = performance.getEntriesByName('similar-figures: first picture')[0];
  return JSON.stringify({ first: m ? m.startTime : null, frames: window.__bench.frames, keys: window.__bench.keys });
})()`;

const median = v => { const s = [...v].sort((a, b) => a - b); const n = s.length; return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2; };

// One engine: `drive` gives { evaluate, press, rootPid, close }.
async function measure(name, drive, pageProcess) {
  const d = await drive();
  try {
    await d.evaluate(HOOKS);
    await sleep(1000);
    const procs = descendants(d.rootPid);
    const cpu = () => procs.map(cpuSeconds);
    const sum = (a, b) => a.reduce((s, v, i) => s + v - b[i], 0);
    // A key wait; /proc counts CPU in hundredths of a second, hence its length.
    let c0 = cpu(), t0 = Date.now();
    await sleep(10000);
    let c1 = cpu();
    const waitWall = (Date.now() - t0) / 1000;
    const waitCpu = procs.map((p, i) => (c1[i] - c0[i]) / waitWall);
    const growthCpu = [], growthAll = [];
    for (let k = 0; k < cycles; k++) {
      c0 = cpu(); t0 = Date.now();
      await d.press(' ');
      // The growth's 21 frames, however long a slowed machine takes for them.
      const before = Number(await d.evaluate('window.__bench.frames.length'));
      for (let waited = 0; waited < 20000; waited += 250) {
        await sleep(250);
        if (Number(await d.evaluate('window.__bench.frames.length')) >= before + 21) break;
      }
      await sleep(300);
      c1 = cpu();
      const wall = (Date.now() - t0) / 1000;
      growthCpu.push(procs.map((p, i) => (c1[i] - c0[i]) / wall));
      growthAll.push(sum(c1, c0) / wall);
      await d.press('y');
      await sleep(700);
    }
    // Frames counted in the page until `n` more have come, or `ms` have passed.
    const frameCount = async () => Number(await d.evaluate('window.__bench.frames.length'));
    const awaitFrames = async (n, ms) => {
      const before = await frameCount();
      for (let waited = 0; waited < ms && (await frameCount()) < before + n; waited += 250) await sleep(250);
    };
    if (table) {
      // The growth once more, "n" to the table, then the key that starts its steps.
      await d.press(' ');
      await awaitFrames(21, 20000);
      await sleep(300);
      await d.press('n');
      await sleep(1500);
      await d.press(' ');
      await awaitFrames(20, 60000);
      await sleep(300);
    }
    const r = JSON.parse(await d.evaluate(READ));
    // The page's process: the one that worked during the growth.
    const busiest = procs.map((p, i) => median(growthCpu.map(g => g[i])));
    const at = busiest.indexOf(Math.max(...busiest));
    const pid = procs[at];
    // Each growth: the frames after its key, grouped where 50 ms pass without one;
    // the first group is the prompt going, the next twenty the steps.
    const growths = [], fromKey = [], steps = [], latency = [];
    for (const key of r.keys) {
      const after = r.frames.filter(t => t >= key);
      if (after.length) latency.push(after[0] - key);
    }
    // The table's steps: the frames after its key, one a second.
    let tableSteps = null;
    if (table) {
      const key = r.keys[r.keys.length - 1];
      const frames = r.frames.filter(t => t >= key);
      const groups = [];
      for (const t of frames) if (!groups.length || t - groups[groups.length - 1].last > 50) groups.push({ first: t, last: t }); else groups[groups.length - 1].last = t;
      if (groups.length !== 20) throw new Error(`${name}: the table drew ${groups.length} groups of frames, not 20`);
      const gaps = groups.slice(1).map((g, i) => (g.first - groups[i].first) / 1000);
      tableSteps = { fromKey: (groups[19].first - key) / 1000, slowest: Math.max(...gaps), fastest: Math.min(...gaps) };
    }
    for (let k = 0; k < cycles; k++) {
      const key = r.keys[2 * k], next = r.keys[2 * k + 1];
      const frames = r.frames.filter(t => t >= key && t < next);
      const groups = [];
      for (const t of frames) if (!groups.length || t - groups[groups.length - 1].last > 50) groups.push({ first: t, last: t }); else groups[groups.length - 1].last = t;
      if (groups.length !== 21) throw new Error(`${name}: growth ${k + 1} drew ${groups.length} groups of frames, not 21`);
      growths.push((groups[20].first - groups[0].first) / 1000);
      fromKey.push((groups[20].first - key) / 1000);
      for (let i = 1; i <= 20; i++) steps.push((groups[i].first - groups[i - 1].first) / 1000);
    }
    return {
      name, pid, what: pageProcess(commandLine(pid)),
      growth: median(growths), fromKey: median(fromKey), tableSteps, step: median(steps), slowest: Math.max(...steps), fastest: Math.min(...steps),
      cpuGrowth: busiest[at], cpuGrowthAll: median(growthAll), cpuWait: waitCpu[at],
      peakKb: peakKb(pid), first: r.first, latency: median(latency), keys: latency.length,
    };
  } finally {
    await d.close();
  }
}

async function viaPuppeteer(options) {
  const browser = await puppeteer.launch({ headless: true, ...options });
  const tab = await browser.newPage();
  await tab.setViewport({ width: viewW, height: viewH });
  if (throttle !== 1 && options.browser !== 'firefox') {
    const cdp = await tab.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  }
  await tab.goto(url);
  return {
    evaluate: e => tab.evaluate(e),
    press: k => tab.keyboard.press(k),
    rootPid: browser.process().pid,
    close: () => browser.close(),
  };
}

const results = [];
const root = process.getuid && process.getuid() === 0;
if (engines.includes('chromium'))
  results.push(await measure('Chromium', () => viaPuppeteer({ executablePath: CHROMIUM, args: root ? ['--no-sandbox'] : [] }),
    c => (/--type=(\S+)/.exec(c.join(' ')) || [, 'browser'])[1]));
if (engines.includes('firefox'))
  results.push(await measure('Firefox', () => viaPuppeteer({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr' }),
    c => (c.includes('-contentproc') ? 'content' : path.basename(c[0] || ''))));
for (const [name, extra] of engines.includes('webkit') ? [['WebKit', {}], ['WebKit, no GL', { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }]] : []) {
  const x = await startXvfb();
  try {
    results.push(await measure(name, async () => {
      const w = await startWebKit({ ...process.env, ...extra, DISPLAY: x.display });
      await w.go(url);
      return { evaluate: w.evaluate, press: w.press, rootPid: w.pid, close: w.close };
    }, c => path.basename(c[0] || '')));
  } finally {
    x.stop();
  }
}

let window = null;
if (!process.argv.includes('--no-window')) {
  // The Linux window, in the same run: bench/pace's idle column for this build
  // (its table: "| figure | new, idle |"). It measures steps as deviations from
  // their nominal times, not as a slowest and a fastest step.
  const out = execFileSync('python3', [path.join(here, 'pace'), '--build', build, '--runs', '1',
    '--cycles', String(cycles), '--idle-only'], { encoding: 'utf8' });
  const cell = label => {
    const line = out.split('\n').find(l => l.startsWith('| ' + label));
    return line ? line.split('|')[2].trim() : 'nan';
  };
  const value = label => Number.parseFloat(cell(label));
  const [earliest, latest] = cell('  earliest / latest of all steps').split('/').map(v => Number.parseFloat(v));
  const growth = value('growth, key to step 20');
  window = {
    growth, step: growth / 20, slowest: 0.2 + latest / 1000, fastest: 0.2 + earliest / 1000,
    cpuGrowth: value('CPU during the growth') / 100, cpuWait: value('CPU at a key wait') / 100,
    peakKb: value('peak RSS (VmHWM)') * 1024, first: value('spawn to the first full picture'),
    latency: value('key at a key wait to the changed screen'),
  };
}

const cols = [...results, ...(window ? [{ name: 'Linux window', ...window }] : [])];
const row = (label, f) => console.log(label.padEnd(40) + cols.map(c => String(f(c) ?? '-').padStart(15)).join(''));
console.log(`${cycles} growths in each${throttle !== 1 ? `, Chromium's CPU slowed ${throttle} times` : ''}; page ${fs.statSync(page).size} bytes (${(fs.statSync(page).size / 1048576).toFixed(2)} MiB)`);
row('', c => c.name);
row('key to step 20, wall s (median)', c => (c.fromKey === undefined ? '-' : c.fromKey.toFixed(3)));
row('twenty steps, wall s (median)', c => c.growth.toFixed(3));
row('  ratio to the nominal 4.000 s', c => (c.growth / 4).toFixed(3));
row('one step, wall s (median)', c => c.step.toFixed(4));
row('  slowest step', c => c.slowest.toFixed(4));
row('  fastest step', c => c.fastest.toFixed(4));
row('  spread, ms', c => ((c.slowest - c.fastest) * 1000).toFixed(1));
if (table) {
  row('table: key to step 20, wall s (20 nominal)', c => (c.tableSteps ? c.tableSteps.fromKey.toFixed(3) : '-'));
  row('  slowest, fastest step, s', c => (c.tableSteps ? `${c.tableSteps.slowest.toFixed(3)}, ${c.tableSteps.fastest.toFixed(3)}` : '-'));
}
row('CPU of a core, growth (page process)', c => (100 * c.cpuGrowth).toFixed(1) + ' %');
row('CPU of a core, growth (whole browser)', c => (c.cpuGrowthAll === undefined ? '-' : (100 * c.cpuGrowthAll).toFixed(1) + ' %'));
row('CPU of a core, key wait (page process)', c => (100 * c.cpuWait).toFixed(1) + ' %');
row('peak memory of that process, MB', c => (c.peakKb / 1024).toFixed(1));
row('load to first picture, ms', c => (c.first === null ? '-' : c.first.toFixed(1)));
row('key to canvas, ms (median)', c => c.latency.toFixed(1));
for (const r of results) console.log(`${r.name}: the page's process is ${r.pid} (${r.what})`);
