// Reading the page from outside: expressions evaluated in the page, and waits built
// on them. `evaluate(expression)` is the browser driver's: puppeteer's, or the
// WebDriver client's.
import { W, H, PALETTE, frameHash, difference } from './frames.mjs';

// The canvas as colour numbers (255: a colour outside the palette), in the page.
const NUMBERS = `(() => {
  const c = document.getElementById('frame');
  const d = c.getContext('2d').getImageData(0, 0, ${W}, ${H}).data;
  const palette = ${JSON.stringify(PALETTE)};
  const number = new Map(palette.map((v, i) => [v, i]));
  const out = new Uint8Array(${W * H});
  for (let i = 0, j = 0; i < out.length; i++, j += 4) {
    const n = number.get((d[j] << 16) | (d[j + 1] << 8) | d[j + 2]);
    out[i] = n === undefined || d[j + 3] !== 255 ? 255 : n;
  }
  return out;
})()`;

// Its hash (frames.mjs's frameHash), cheap to send.
export const CANVAS_HASH = `(() => {
  const f = ${NUMBERS};
  let h = 0x811c9dc5;
  for (let i = 0; i < f.length; i++) h = Math.imul(h ^ f[i], 0x01000193) >>> 0;
  return h;
})()`;

// The whole frame, as base64.
export const CANVAS_FRAME = `(() => {
  const f = ${NUMBERS};
  let s = '';
  for (let i = 0; i < f.length; i += 0x8000) s += String.fromCharCode.apply(null, f.subarray(i, i + 0x8000));
  return btoa(s);
})()`;

// Put into the page before its scripts: the hash of the frame canvas after each of
// the page's presents, in order, in window.sfPresented. A poll from outside can miss
// a frame shown for 0.2 s on a busy machine; this list cannot.
export const RECORD_PRESENTS = `(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.sfPresented = [];
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas.id === 'frame') window.sfPresented.push(${CANVAS_HASH});
  };
})()`;

const sleep = ms => new Promise(r => setTimeout(r, ms));

export class Probe {
  constructor(evaluate, { pollMs = 25 } = {}) {
    this.evaluate = evaluate;
    this.pollMs = pollMs;
  }

  async hash() { return Number(await this.evaluate(CANVAS_HASH)); }

  async frame() { return new Uint8Array(Buffer.from(await this.evaluate(CANVAS_FRAME), 'base64')); }

  // Until the canvas shows `frame`; on time-out, says how it differs.
  async waitFor(frame, what, timeoutMs = 15000) {
    const want = frameHash(frame);
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if ((await this.hash()) === want) return;
      await sleep(this.pollMs);
    }
    throw new Error(`the canvas did not show ${what}: ${difference(await this.frame(), frame)}`);
  }

  // The first of `frames` ({ name: frame }) other than `except` that the page
  // presented after it last presented `except` (after the start, if it never did);
  // other frames between them are passed over. Returns its name. Needs the page
  // opened with RECORD_PRESENTS.
  async nextOf(frames, except, timeoutMs = 15000) {
    const names = new Map(Object.entries(frames).map(([n, f]) => [frameHash(f), n]));
    const skip = frames[except] ? frameHash(frames[except]) : undefined;
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const shown = await this.evaluate('window.sfPresented');
      if (!Array.isArray(shown)) throw new Error('the page does not record its presents');
      for (let i = shown.lastIndexOf(skip) + 1; i < shown.length; i++) {
        const name = names.get(shown[i]);
        if (name !== undefined && name !== except) return name;
      }
      await sleep(this.pollMs);
    }
    throw new Error(`none of ${[...names.values()].join(', ')} came after ${except}`);
  }

  // The canvas keeps showing `frame` for ms (a pause or a hidden tab holds it).
  async holds(frame, ms) {
    const want = frameHash(frame);
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const h = await this.hash();
      if (h !== want) return false;
      await sleep(this.pollMs);
    }
    return true;
  }
}
