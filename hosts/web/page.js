// The page side of the web host: the canvas, the keys, the buttons, the sleep that
// a page event ends, and what the page says when the program stops. The program
// (hosts/web/web_host.cpp) calls in through Module.page; the page calls the
// program's exports for each key and each change of visibility.
'use strict';

function startSimilarFigures(createProgram) {
  const W = 672, H = 480;
  const PALETTE = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const $ = id => document.getElementById(id);
  const stage = $('stage'), canvas = $('screen'), status = $('status');

  if (typeof WebAssembly !== 'object' || !createProgram) {
    $('nowasm').hidden = false;
    stage.hidden = true;
    $('bar').hidden = true;
    return;
  }

  // The frame: palette numbers to RGBA through one table, into one ImageData.
  const ctx = canvas.getContext('2d', { alpha: false });
  // Opaque black, as the program's frame starts: some engines begin a canvas
  // transparent whatever `alpha` says, and the program draws only what changes.
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, W, H);
  const image = ctx.createImageData(W, H);
  const rgba = new Uint32Array(image.data.buffer);
  const little = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const colours = PALETTE.map(c => {
    const r = c >>> 16, g = (c >>> 8) & 255, b = c & 255;
    return little ? ((0xff000000 | (b << 16) | (g << 8) | r) >>> 0) : (((r << 24) | (g << 16) | (b << 8) | 0xff) >>> 0);
  });

  // The largest whole multiple of 672 x 480 in device pixels, centred, black around.
  // The offsets are whole CSS pixels: engines place a canvas at those, and half a
  // pixel would shift it by a device pixel and break the picture's rows.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = stage.clientWidth, h = stage.clientHeight;
    const scale = Math.max(1, Math.floor(Math.min((w * dpr) / W, (h * dpr) / H)));
    const cw = (W * scale) / dpr, ch = (H * scale) / dpr;
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.max(0, Math.floor((w - cw) / 2)) + 'px';
    canvas.style.top = Math.max(0, Math.floor((h - ch) / 2)) + 'px';
  }
  // Older Safari has only addListener on a media query.
  const onChange = (query, f) =>
    query.addEventListener ? query.addEventListener('change', f) : query.addListener(f);
  const offChange = (query, f) =>
    query.removeEventListener ? query.removeEventListener('change', f) : query.removeListener(f);
  let dprQuery = null;
  function watchDpr() {
    if (dprQuery) offChange(dprQuery, onDpr);
    dprQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    onChange(dprQuery, onDpr);
  }
  function onDpr() { fit(); watchDpr(); }
  addEventListener('resize', fit);
  watchDpr();

  // One sleeper at a time: the program's wait, ended by its timer or by a page event.
  let wake = null;
  function wakeUp() { if (wake) wake(); }

  let program = null;
  let saved = 0, drawn = false;
  const page = {
    open(title, instance) {
      program = instance;
      document.title = title;
      fit();
      // A page opened in a background tab starts paused.
      if (document.visibilityState === 'hidden') program._sf_set_hidden(1);
    },
    // The frame, of which the rectangle x, y, w, h changed.
    present(pixels, x, y, w, h) {
      for (let row = y; row < y + h; row++)
        for (let i = row * W + x, end = i + w; i < end; i++) rgba[i] = colours[pixels[i] & 15];
      ctx.putImageData(image, 0, 0, x, y, w, h);
      // When the picture first appeared, for whoever measures the start.
      if (!drawn && pixels.some(p => p !== 0)) {
        drawn = true;
        performance.mark('similar-figures: first picture');
      }
    },
    now() { return performance.now(); },
    // Called through Asyncify: the program stands still until done() is called, at
    // the end of ms (never, if ms < 0) or at the next page event.
    wait(ms, done) {
      const t = ms >= 0 ? setTimeout(end, ms) : 0;
      function end() { clearTimeout(t); wake = null; done(); }
      wake = end;
    },
    title(text) { document.title = text; },
    paused(on) {
      $('pause').textContent = on ? '再開' : '一時停止';
      $('pause').setAttribute('aria-pressed', on ? 'true' : 'false');
    },
    fatal(caption, text) {
      console.error(text);
      $('fatal-caption').textContent = caption;
      $('fatal-text').textContent = text;
      const d = $('fatal');
      if (typeof d.showModal === 'function') d.showModal(); else d.setAttribute('open', '');
    },
    ended(code) {
      if (code === 0) status.textContent = '終了しました';
      else status.textContent = '終了しました（エラー）';
      for (const b of document.querySelectorAll('#keys button, #pause')) b.disabled = true;
    },
  };

  function toggleFullscreen() {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    } else {
      // The whole page, so that a tablet keeps its on-screen keys.
      const root = d.documentElement;
      const f = root.requestFullscreen || root.webkitRequestFullscreen;
      if (f) {
        const r = f.call(root);
        if (r && r.catch) r.catch(() => {});
      }
    }
  }

  // The screen as a 672 x 480 PNG through the canvas's own encoder, numbered.
  function saveScreen() {
    canvas.toBlob(blob => {
      if (!blob) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'similar-figures-' + String(++saved).padStart(3, '0') + '.png';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
  }

  // Keys: the program decides what each press is; the page only reports it.
  const MOD = { Shift: 1, CapsLock: 2, Control: 4, Alt: 8, Meta: 16, NumLock: 32, AltGraph: 64 };
  function mods(e) {
    let m = 0;
    for (const k in MOD) if (e.getModifierState && e.getModifierState(k)) m |= MOD[k];
    if (e.shiftKey) m |= MOD.Shift;
    if (e.ctrlKey) m |= MOD.Control;
    if (e.altKey) m |= MOD.Alt;
    if (e.metaKey) m |= MOD.Meta;
    return m;
  }
  // What sf_key_down answers besides 0 (not the program's) and 1 (the program's).
  const FULLSCREEN = 2, SCREENSHOT = 3;
  const encoder = new TextEncoder();
  // A key's text into one of the program's 32-byte slots, cut short if need be.
  function putText(text, at) {
    const bytes = encoder.encode(text).subarray(0, 31);
    program.HEAPU8.set(bytes, at);
    program.HEAPU8[at + bytes.length] = 0;
  }
  function keyDown(key, code, location, m, repeat) {
    if (!program) return 0;
    const buf = program._sf_key_text();
    putText(key, buf);
    putText(code, buf + 32);
    const r = program._sf_key_down(location, m, repeat ? 1 : 0);
    if (r === FULLSCREEN) toggleFullscreen();
    else if (r === SCREENSHOT) saveScreen();
    wakeUp();
    return r;
  }
  addEventListener('keydown', e => {
    if (e.isComposing || e.keyCode === 229) return;
    if (keyDown(e.key, e.code, e.location, mods(e), e.repeat)) e.preventDefault();
  });
  document.addEventListener('visibilitychange', () => {
    if (program) program._sf_set_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    wakeUp();
  });

  // The on-screen keys: the same presses as the keyboard's.
  const keys = $('keys');
  for (const [label, key, m] of [['Enter', 'Enter', 0], ['Y', 'Y', MOD.Shift], ['N', 'N', MOD.Shift],
    ['1', '1', 0], ['5', '5', 0], ['9', '9', 0]]) {
    const b = document.createElement('button');
    b.textContent = label;
    b.tabIndex = -1;
    b.addEventListener('pointerdown', e => { e.preventDefault(); keyDown(key, '', 0, m, false); });
    keys.appendChild(b);
  }
  function showKeys(on) { keys.hidden = !on; fit(); }
  const coarse = matchMedia('(pointer: coarse)');
  showKeys(coarse.matches);
  onChange(coarse, () => showKeys(coarse.matches));
  $('showkeys').addEventListener('click', () => showKeys(keys.hidden));
  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('save').addEventListener('click', saveScreen);
  $('pause').addEventListener('click', () => { if (program) program._sf_toggle_pause(); wakeUp(); });
  for (const b of document.querySelectorAll('button')) b.addEventListener('mousedown', e => e.preventDefault());

  // The site (the page with its manifest, served from an address) keeps working
  // without the network through its service worker; the one file registers nothing.
  if (document.querySelector('link[rel=manifest]') && /^https?:$/.test(location.protocol) &&
      'serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('service worker:', e.message));

  fit();
  createProgram({
    page,
    print: text => console.log(text),
    printErr: text => console.error(text),
    // The runtime itself failed (out of memory, say): say so as for a fatal error.
    onAbort: what => page.fatal(document.title, String(what)),
  }).catch(() => {
    // The browser has WebAssembly but cannot run this program.
    $('nowasm').hidden = false;
  });
}
