// Palette frames: 672 x 480 colour numbers, as the headless host keeps them and as
// the page's canvas shows them.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

export const W = 672, H = 480;
export const PALETTE = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500,
  0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

// The colour number of an RGB value, or 255 for a colour outside the palette.
const NUMBER = new Map(PALETTE.map((c, i) => [c, i]));
export function colourNumber(r, g, b) {
  const n = NUMBER.get((r << 16) | (g << 8) | b);
  return n === undefined ? 255 : n;
}

// FNV-1a of the colour numbers; the page computes the same (lib/page-probe.js).
export function frameHash(frame) {
  let h = 0x811c9dc5;
  for (let i = 0; i < frame.length; i++) h = Math.imul(h ^ frame[i], 0x01000193) >>> 0;
  return h;
}

// A picture's pixels as colour numbers, from a palette PNG or an RGB(A) one.
export function framePng(bytes) {
  const p = decodePng(bytes);
  const frame = new Uint8Array(p.width * p.height);
  for (let i = 0, j = 0; i < frame.length; i++, j += p.channels) {
    if (p.palette) {
      const k = p.rows[j] * 3;
      frame[i] = colourNumber(p.palette[k], p.palette[k + 1], p.palette[k + 2]);
    } else {
      frame[i] = colourNumber(p.rows[j], p.rows[j + 1], p.rows[j + 2]);
    }
  }
  return { width: p.width, height: p.height, frame };
}

// The headless host's frames for a key script: { name: Uint8Array }.
export function referenceFrames(script) {
  const shots = process.env.SF_SHOTS;
  if (!shots) throw new Error('SF_SHOTS must name the native similar-figures-shots');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-reference-'));
  try {
    const names = execFileSync(shots, ['--out', dir, script], { encoding: 'utf8' })
      .split('\n').filter(Boolean);
    const frames = {};
    for (const file of names) {
      const { width, height, frame } = framePng(fs.readFileSync(file));
      if (width !== W || height !== H) throw new Error(`${file}: ${width} x ${height}`);
      frames[path.basename(file, '.png')] = frame;
    }
    return frames;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Where two frames differ: a count and the box around them, for a failure message.
export function difference(a, b) {
  let count = 0, x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (let i = 0; i < W * H; i++) {
    if (a[i] === b[i]) continue;
    count++;
    const x = i % W, y = (i / W) | 0;
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return count ? `${count} pixels differ, within (${x0}, ${y0})-(${x1}, ${y1})` : 'equal';
}

// Where a view of w x h device pixels shows the picture: as large as fits in the
// screen's shape, centred, or at the largest whole multiple that fits.
export function pictureRect(w, h, wholeOnly = false) {
  const scale = Math.min(Math.floor(w / W), Math.floor(h / H));
  let pw, ph;
  if (wholeOnly && scale >= 1) [pw, ph] = [W * scale, H * scale];
  else if (w * H <= h * W) [pw, ph] = [w, Math.floor((w * H) / W)];
  else [pw, ph] = [Math.floor((h * W) / H), h];
  return { x: Math.floor((w - pw) / 2), y: Math.floor((h - ph) / 2), w: pw, h: ph };
}

// The device pixels of a view that are not what the palette frame scaled into it
// must be: black outside the picture's rectangle; inside it, a device pixel that
// lies wholly in one screen pixel has exactly that pixel's colour, and one on an
// edge each channel within those of the screen pixels it meets. `shot` is a
// decoded PNG with the view's w x h device pixels at (vx, vy). Returns a list of
// the first few wrong pixels, empty when none is.
export function sharpErrors(shot, vx, vy, w, h, frame, wholeOnly = false) {
  const r = pictureRect(w, h, wholeOnly);
  const wrong = [];
  const rgbAt = (x, y) => {
    const i = ((vy + y) * shot.width + vx + x) * shot.channels;
    return [shot.rows[i], shot.rows[i + 1], shot.rows[i + 2]];
  };
  const span = (o, n, m) => [Math.floor((o * n) / m), Math.floor(((o + 1) * n - 1) / m)];
  for (let y = 0; y < h && wrong.length < 5; y++)
    for (let x = 0; x < w && wrong.length < 5; x++) {
      const c = rgbAt(x, y);
      if (x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) {
        if (c.some(v => v !== 0)) wrong.push({ x, y, c, want: 'black' });
        continue;
      }
      const [x0, x1] = span(x - r.x, W, r.w), [y0, y1] = span(y - r.y, H, r.h);
      const lo = [255, 255, 255], hi = [0, 0, 0];
      for (let sy = y0; sy <= y1; sy++)
        for (let sx = x0; sx <= x1; sx++) {
          const p = PALETTE[frame[sy * W + sx]];
          [p >> 16, (p >> 8) & 255, p & 255].forEach((v, k) => {
            lo[k] = Math.min(lo[k], v);
            hi[k] = Math.max(hi[k], v);
          });
        }
      if (c.some((v, k) => v < lo[k] || v > hi[k]))
        wrong.push({ x, y, c, want: x0 === x1 && y0 === y1 ? hi : [lo, hi] });
    }
  return wrong;
}
