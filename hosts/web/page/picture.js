// The picture: the program's frame (palette numbers) turned into the screen's own
// canvas, the view the program scaled shown, the screen saved as a PNG, and a note
// of a moment over the picture.

// The program's palette, written in when the page is built.
const PALETTE = [@PALETTE@];
// A pixel of the frame is its colour's number in the palette, in its low bits.
const COLOUR_BITS = PALETTE.length - 1;

// The frame: palette numbers to RGBA through one table, into one ImageData.
const ctx = frameCanvas.getContext('2d', { alpha: false });
const viewCtx = canvas.getContext('2d', { alpha: false });
viewCtx.fillStyle = '#000';
viewCtx.fillRect(0, 0, canvas.width, canvas.height);
// Opaque black, as the program's frame starts: some engines begin a canvas
// transparent whatever `alpha` says, and the program draws only what changes.
function clearFrame() {
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, W, H);
}
clearFrame();
const image = ctx.createImageData(W, H);
const rgba = new Uint32Array(image.data.buffer);
const little = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
const colours = PALETTE.map(c => {
  const r = c >>> 16, g = (c >>> 8) & 255, b = c & 255;
  return little ? ((0xff000000 | (b << 16) | (g << 8) | r) >>> 0) : (((r << 24) | (g << 16) | (b << 8) | 0xff) >>> 0);
});

let drawn = false;
// The frame, of which the rectangle x, y, w, h changed.
function showFrame(pixels, x, y, w, h) {
  for (let row = y; row < y + h; row++)
    for (let i = row * W + x, end = i + w; i < end; i++) rgba[i] = colours[pixels[i] & COLOUR_BITS];
  ctx.putImageData(image, 0, 0, x, y, w, h);
  // When the picture first appeared, for whoever measures the start.
  if (!drawn && pixels.some(p => p !== 0)) {
    drawn = true;
    performance.mark('similar-figures: first picture');
  }
}
// The view's rectangle x, y, w, h, from its pixels (RGBA, all_w x all_h).
function showView(pixels, allW, allH, x, y, w, h) {
  if (allW !== canvas.width || allH !== canvas.height) return;  // resized since
  const data = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset,
    allW * allH * 4), allW, allH);
  viewCtx.putImageData(data, 0, 0, x, y, w, h);
}

// How long a note of a moment stays, and a failure's, as on the windows: written in
// when the page is built.
const MOMENT_NOTE_MS = @MOMENT_NOTE_MS@, FAILURE_NOTE_MS = @FAILURE_NOTE_MS@;
let noteTimer = 0;
// Said for a moment over the picture: the pace, a save that failed.
function sayMoment(text, ms) {
  const n = $('moment');
  n.textContent = text;
  n.hidden = false;
  clearTimeout(noteTimer);
  noteTimer = setTimeout(() => { n.hidden = true; }, ms);
}

// The screen as a PNG of its own size through the canvas's own encoder, numbered.
let saved = 0;
function saveScreen() {
  frameCanvas.toBlob(blob => {
    // The browser could not make the picture (out of memory, say): said, not lost.
    if (!blob) { sayMoment(T.saveFailed, FAILURE_NOTE_MS); return; }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'similar-figures-' + String(++saved).padStart(3, '0') + '.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }, 'image/png');
}
