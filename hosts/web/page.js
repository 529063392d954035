// The page side of the web host: the canvas, the keys, the buttons, the sleep that
// a page event ends, and what the page says when the program stops. The program
// (hosts/web/web_host.cpp) calls in through Module.page; the page calls the
// program's exports for each key and each change of visibility.
'use strict';

function startSimilarFigures(createProgram) {
  // The program's screen and palette, written in when the page is built.
  const W = @SCREEN_W@, H = @SCREEN_H@;
  const PALETTE = [@PALETTE@];
  const $ = id => document.getElementById(id);
  // `canvas` is the view the class sees; `frameCanvas` the screen itself, 672 x 480,
  // which is what a saved picture holds.
  const stage = $('stage'), canvas = $('screen'), frameCanvas = $('frame'), status = $('status');

  // The page's own texts: Japanese, or English where the browser's language is not.
  const ja = (navigator.languages && navigator.languages[0] || navigator.language || 'ja')
    .toLowerCase().startsWith('ja');
  // Written in when the page is built, from the programs' catalogue of texts.
  const T = ja ? @TEXTS_JA@ : @TEXTS_EN@;
  document.documentElement.lang = ja ? 'ja' : 'en';
  for (const [id, key] of [['fullscreen', 'fullscreen'], ['pause', 'pause'], ['save', 'save'],
    ['integer', 'integer'],
    ['showkeys', 'keys'], ['share-open', 'share'], ['restart', 'restart'], ['hint', 'hint'],
    ['step', 'step'], ['pace-label', 'pace'], ['helpbutton', 'help'],
    ['share-title', 'shareTitle'], ['share-close', 'close'], ['nowasm', 'nowasm'], ['menu', 'menu']])
    $(id).textContent = T[key];
  canvas.setAttribute('aria-label', T.picture);
  $('keys').setAttribute('aria-label', T.keyGroup);

  if (typeof WebAssembly !== 'object' || !createProgram) {
    $('nowasm').hidden = false;
    stage.hidden = true;
    $('bar').hidden = true;
    $('hint').hidden = true;
    return;
  }

  // The frame: palette numbers to RGBA through one table, into one ImageData.
  const ctx = frameCanvas.getContext('2d', { alpha: false });
  const viewCtx = canvas.getContext('2d', { alpha: false });
  viewCtx.fillStyle = '#000';
  viewCtx.fillRect(0, 0, canvas.width, canvas.height);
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

  // The view covers the stage in its device pixels, one canvas pixel each (the
  // stage starts at the page's corner, on a device pixel); the program scales the
  // picture into it as the windows do: as large as fits, sharp, or in whole
  // multiples when the setting asks.
  const integerKey = 'similar-figures.integer';
  let integer = false;
  try { integer = localStorage.getItem(integerKey) === '1'; } catch (e) { /* no storage */ }
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(stage.clientWidth * dpr));
    const h = Math.max(1, Math.round(stage.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      viewCtx.fillStyle = '#000';
      viewCtx.fillRect(0, 0, w, h);
    }
    canvas.style.width = w / dpr + 'px';
    canvas.style.height = h / dpr + 'px';
    if (program) program._sf_set_view(w, h, integer ? 1 : 0);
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
  // The stage changes size without the window too: the bar going or coming back.
  if (typeof ResizeObserver === 'function') new ResizeObserver(fit).observe(stage);
  watchDpr();

  // One sleeper at a time: the program's wait, ended by its timer or by a page event.
  let wake = null;
  function wakeUp() { if (wake) wake(); }

  // The program's texts, said in the live region: what the screen shows now, one
  // line for each row of the screen, top to bottom. A text leaves it when the program
  // removes it or its cells turn black (the screen cleared); a number under a heading
  // of the same column is said with it ("ＡＢ 50"); one letter alone is a vertex's
  // name, not said. The growth is known by its vertex names: a frame in which they
  // are drawn elsewhere than before, with no other words, is a step of the growth;
  // the first such frame begins it, and the first frame with words that are not the
  // table's numbers ends it.
  const said = $('said'), sjis = new TextDecoder('shift_jis');
  const headings = new Map();
  let shownTexts = new Map(), changedTexts = false, wordsDrawn = false, namesMoved = false;
  let growing = false, growthLine = null;
  const names = new Map();
  const isNumber = t => /^[-+]?[0-9.]+$/.test(t);
  // Whether the text's cells (8 x 16 a byte) hold nothing but black.
  const blank = (pixels, t) => {
    for (let row = t.y; row < Math.min(t.y + 16, H); row++)
      for (let i = row * W + t.x, end = row * W + Math.min(t.x + t.w, W); i < end; i++)
        if (pixels[i] & 15) return false;
    return true;
  };
  function sayGrowth(line) {
    if (!growthLine) {
      growthLine = document.createElement('p');
      growthLine.lang = document.documentElement.lang;
    }
    growthLine.textContent = line;
    said.appendChild(growthLine);
  }
  // After a frame whose rectangle x, y, w, h changed.
  function sayTexts(pixels, x, y, w, h) {
    for (const [key, t] of shownTexts)
      if (t.x < x + w && x < t.x + t.w && t.y < y + h && y < t.y + 16 && blank(pixels, t)) {
        shownTexts.delete(key);
        changedTexts = true;
      }
    // The word of the growth's end stays with the words it came with, until they change.
    if (namesMoved && !wordsDrawn && !growing) { growing = true; sayGrowth(T.growthStart); }
    else if (wordsDrawn && growing) { growing = false; sayGrowth(T.growthEnd); }
    else if (changedTexts && !growing && growthLine) growthLine.remove();
    namesMoved = wordsDrawn = false;
    if (!changedTexts) return;
    changedTexts = false;
    const rows = new Map();
    for (const t of [...shownTexts.values()].sort((a, b) => a.y - b.y || a.x - b.x)) {
      if (!rows.has(t.y)) rows.set(t.y, []);
      rows.get(t.y).push(t);
    }
    // The lines kept where they stand, so that only a new or changed line is said.
    const old = new Map([...said.querySelectorAll('p[data-row]')].map(p => [p.dataset.row, p]));
    let before = said.firstChild;
    for (const [top, row] of rows) {
      if (row.length > 1 && !row.some(t => isNumber(t.text)))
        for (const t of row) headings.set(t.x, t.text);
      const line = row.map(t => isNumber(t.text) && headings.has(t.x)
        ? headings.get(t.x) + ' ' + t.text : t.text).join('、');
      let p = old.get(String(top));
      old.delete(String(top));
      if (!p) {
        p = document.createElement('p');
        p.dataset.row = String(top);
      }
      if (p.textContent !== line) p.textContent = line;
      if (p !== before) said.insertBefore(p, before);
      before = p.nextSibling;
    }
    for (const p of old.values()) p.remove();
  }
  function forgetTexts() {
    shownTexts = new Map();
    names.clear();
    headings.clear();
    growing = changedTexts = wordsDrawn = namesMoved = false;
    said.textContent = '';
    growthLine = null;
  }

  // The pace, remembered for the next visit; the program reads it when it opens.
  const paceKey = 'similar-figures.pace';
  let pace = 1;
  try { pace = Number(localStorage.getItem(paceKey)) || 1; } catch (e) { /* no storage */ }
  const paceSelect = $('pace');
  paceSelect.value = String(pace);
  if (paceSelect.value !== String(pace)) { pace = 1; paceSelect.value = '1'; }

  // The help over the picture: shown until the next key or click, which does
  // nothing else (the program's controls decide, and say when it goes).
  const help = $('help');

  let noteTimer = 0;
  let program = null, ended = false;
  let saved = 0, drawn = false;
  const page = {
    open(title, instance) {
      program = instance;
      ended = false;
      document.title = title;
      fit();
      // A page opened in a background tab starts paused.
      if (document.visibilityState === 'hidden') program._sf_set_hidden(1);
    },
    // The frame, of which the rectangle x, y, w, h changed.
    // The view's rectangle x, y, w, h, from its pixels (RGBA, all_w x all_h).
    view(pixels, allW, allH, x, y, w, h) {
      if (allW !== canvas.width || allH !== canvas.height) return;  // resized since
      const data = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset,
        allW * allH * 4), allW, allH);
      viewCtx.putImageData(data, 0, 0, x, y, w, h);
    },
    present(pixels, x, y, w, h) {
      for (let row = y; row < y + h; row++)
        for (let i = row * W + x, end = i + w; i < end; i++) rgba[i] = colours[pixels[i] & 15];
      ctx.putImageData(image, 0, 0, x, y, w, h);
      sayTexts(pixels, x, y, w, h);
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
    // A text the program drew (colour 0: removed), in its Shift-JIS.
    text(bytes, x, y, colour) {
      const text = sjis.decode(bytes).trim(), key = x + ',' + y;
      if (text.length === 1) {
        if (colour === 0) return;
        if (names.has(text) && names.get(text) !== key) namesMoved = true;
        names.set(text, key);
      } else if (colour === 0) {
        changedTexts = shownTexts.delete(key) || changedTexts;
      } else if (text) {
        shownTexts.set(key, { text, x, y, w: bytes.length * 8 });
        changedTexts = true;
        if (!isNumber(text)) wordsDrawn = true;
      }
    },
    title(text) { document.title = text; },
    japanese() { return ja; },
    pace() { return pace; },
    // A new pace from the keys or the select: remembered, and said for a moment.
    paced(value, note) {
      pace = value;
      paceSelect.value = String(value);
      try { localStorage.setItem(paceKey, String(value)); } catch (e) { /* no storage */ }
      sayMoment(note, 2000);
    },
    help(text) {
      // On a touch screen the taps first, then the keys of a keyboard that may be there;
      // an empty text takes the help away.
      help.textContent = text && coarse.matches ? T.touchHelp + '\n\n' + text : text;
      help.hidden = text === '';
    },
    paused(on, note) {
      $('note').textContent = note;
      $('note').hidden = !on;
      $('pause').textContent = on ? T.resume : T.pause;
      $('pause').setAttribute('aria-pressed', on ? 'true' : 'false');
    },
    fatal(caption, text) {
      console.error(text);
      $('fatal-caption').textContent = caption;
      $('fatal-text').textContent = text;
      const d = $('fatal');
      if (typeof d.showModal === 'function') d.showModal(); else d.setAttribute('open', '');
    },
    // The end: the last picture stays (Ctrl+S still saves it), and a button starts a
    // new run.
    ended(code) {
      ended = true;
      status.textContent = code === 0 ? T.ended : T.failed;
      for (const b of document.querySelectorAll('#keys button, #pause, #step')) b.disabled = true;
      const restart = $('restart');
      restart.hidden = false;
      if (document.activeElement === canvas || document.activeElement === document.body ||
          (document.activeElement && document.activeElement.disabled))
        restart.focus();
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

  // The screen as a PNG of its own size through the canvas's own encoder, numbered.
  // Said for a moment over the picture: the pace, a save that failed.
  function sayMoment(text, ms) {
    const n = $('moment');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { n.hidden = true; }, ms);
  }
  function saveScreen() {
    frameCanvas.toBlob(blob => {
      // The browser could not make the picture (out of memory, say): said, not lost.
      if (!blob) { sayMoment(T.saveFailed, 6000); return; }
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
  const MOD = { Shift: 1, Control: 4, Alt: 8, Meta: 16, AltGraph: 64 };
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
  const FULLSCREEN = 2, SCREENSHOT = 3, LEAVE_FULLSCREEN = 9;
  // The browser leaves fullscreen on Esc itself, and may tell the page before the
  // key comes: an Esc just after is still the one that left it, not the program's.
  let leftFullscreen = -Infinity;
  const encoder = new TextEncoder();
  // A key's text into one of the program's 32-byte slots, cut short if need be.
  function putText(text, at) {
    const bytes = encoder.encode(text).subarray(0, 31);
    program.HEAPU8.set(bytes, at);
    program.HEAPU8[at + bytes.length] = 0;
  }
  function keyDown(key, code, location, m, repeat) {
    if (!program || ended) return 0;
    const buf = program._sf_key_text();
    putText(key, buf);
    putText(code, buf + 32);
    const fullscreen = inFullscreen() || performance.now() - leftFullscreen < 500;
    const r = program._sf_key_down(location, m, repeat ? 1 : 0, fullscreen ? 1 : 0);
    if (r === FULLSCREEN) toggleFullscreen();
    else if (r === LEAVE_FULLSCREEN && inFullscreen()) toggleFullscreen();
    else if (r === SCREENSHOT) saveScreen();
    wakeUp();
    return r;
  }
  // A control with the focus takes the keys as controls do (Tab and Shift+Tab go
  // on through them, Esc goes back to the picture); elsewhere every key goes to the
  // program, Tab too, and F2 or Shift+Tab goes to the controls (a Chromebook has no
  // F2 of its own; the lesson has no use for Shift+Tab). Alt+Q shows the share view,
  // where the browser has the keys.
  const onControl = t => t instanceof Element &&
    !!t.closest('button, select, input, textarea, a[href], dialog');
  addEventListener('keydown', e => {
    if (e.isComposing || e.keyCode === 229) return;
    if (e.altKey && !e.ctrlKey && !e.metaKey && e.code === 'KeyQ' && shareable) {
      e.preventDefault();
      showShare();
      return;
    }
    // After the end the page keeps its own keys: the picture can still be saved.
    if (ended && e.ctrlKey && !e.altKey && (e.key === 's' || e.key === 'S')) {
      e.preventDefault();
      if (!e.repeat) saveScreen();
      return;
    }
    // On a control only the window's keys (with Ctrl or Alt, Pause) reach the
    // program. A key held there presses the control once: its repeats would click a
    // button again and again.
    if (onControl(e.target) && !e.ctrlKey && !e.altKey && e.key !== 'Pause') {
      if (e.repeat && e.target.closest('button')) e.preventDefault();
      if (e.key === 'Escape' && !e.target.closest('dialog')) { e.preventDefault(); canvas.focus(); }
      return;
    }
    if (e.key === 'F2' || (e.key === 'Tab' && e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey)) {
      e.preventDefault();
      const first = document.querySelector('#keys:not([hidden]) button:not(:disabled), #bar button:not([hidden]):not(:disabled), #bar select');
      if (first) first.focus();
      return;
    }
    if (keyDown(e.key, e.code, e.location, mods(e), e.repeat)) e.preventDefault();
  });
  document.addEventListener('visibilitychange', () => {
    if (program) program._sf_set_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    wakeUp();
  });

  // The on-screen keys: the same presses as the keyboard's. A press is the first
  // finger's or the main button's pointerdown, at once; a click without one (the
  // keyboard, a screen reader's double-tap, switch access) presses too, and the click
  // after a pointer's press does not press again. A right click or a second finger
  // is no press.
  const keys = $('keys');
  for (const [label, key, m] of [['Enter', 'Enter', 0], ['Y', 'Y', MOD.Shift], ['N', 'N', MOD.Shift],
    ['1', '1', 0], ['5', '5', 0], ['9', '9', 0]]) {
    const b = document.createElement('button');
    b.textContent = label;
    // The visible label begins the name, as speech input and screen readers expect.
    b.setAttribute('aria-label', label + (ja ? ' キー' : ' key'));
    let pressedByPointer = false;
    b.addEventListener('pointerdown', e => {
      if (!e.isPrimary || e.button !== 0) return;
      e.preventDefault();
      pressedByPointer = true;
      keyDown(key, '', 0, m, false);
    });
    b.addEventListener('click', e => {
      const skip = pressedByPointer && e.detail !== 0;
      pressedByPointer = false;
      if (!skip) keyDown(key, '', 0, m, false);
    });
    keys.appendChild(b);
  }
  for (const el of [stage, keys]) el.addEventListener('contextmenu', e => e.preventDefault());
  // A tap or click on the picture gives it the keys.
  // Focus moved by the page itself shows no ring over the picture.
  const focusPicture = () => canvas.focus({ preventScroll: true, focusVisible: false });
  // The pointer on the picture, told to the program as it comes: the program tells
  // a deliberate press (Enter) from the press that focused the page, a pinch, a
  // swipe, a long press and a double's second; the one that closes the help does
  // nothing else.
  let pageFocused = document.hasFocus();
  addEventListener('focus', () => { pageFocused = true; });
  addEventListener('blur', () => { pageFocused = false; });
  const POINTER = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  const fingers = new Set();
  for (const type in POINTER)
    stage.addEventListener(type, e => {
      const touch = e.pointerType !== 'mouse';
      if (type === 'pointerdown') focusPicture();
      if (!touch && (type !== 'pointerdown' || e.button !== 0)) return;
      if (type === 'pointerdown') {
        if (touch) fingers.add(e.pointerId);
      } else if (type === 'pointermove' && !fingers.has(e.pointerId)) {
        return;  // a finger or pen only hovering
      } else if (type !== 'pointermove') {
        fingers.delete(e.pointerId);
      }
      if (!program || ended) return;
      const focus = type === 'pointerdown' && !pageFocused && !document.hasFocus();
      if (type === 'pointerdown') pageFocused = true;
      const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      program._sf_pointer(POINTER[type], e.pointerId, touch ? 1 : 0,
        Math.floor((e.clientX - r.left) * dpr), Math.floor((e.clientY - r.top) * dpr), focus ? 1 : 0);
      wakeUp();
    });
  function showKeys(on) { keys.hidden = !on; fit(); }
  const coarse = matchMedia('(pointer: coarse)');
  showKeys(coarse.matches);
  onChange(coarse, () => showKeys(coarse.matches));
  $('showkeys').addEventListener('click', () => showKeys(keys.hidden));
  $('fullscreen').addEventListener('click', toggleFullscreen);
  // Whole multiples only, or as large as fits: remembered for the next visit.
  const integerButton = $('integer');
  integerButton.title = T.integerTitle;
  const showInteger = () => integerButton.setAttribute('aria-pressed', integer ? 'true' : 'false');
  showInteger();
  integerButton.addEventListener('click', () => {
    integer = !integer;
    try { localStorage.setItem(integerKey, integer ? '1' : '0'); } catch (e) { /* no storage */ }
    showInteger();
    fit();
  });
  // In fullscreen the bar gives the picture its room after a moment, and comes back
  // with a move of the mouse or a tap; the on-screen keys stay.
  let barTimer = 0;
  const inFullscreen = () => !!(document.fullscreenElement || document.webkitFullscreenElement);
  function showBar() {
    clearTimeout(barTimer);
    $('bar').hidden = false;
    if (inFullscreen()) barTimer = setTimeout(() => { $('bar').hidden = true; }, 3000);
  }
  for (const event of ['fullscreenchange', 'webkitfullscreenchange'])
    document.addEventListener(event, () => {
      if (!inFullscreen()) leftFullscreen = performance.now();
      showBar();
    });
  for (const event of ['pointermove', 'pointerdown'])
    document.addEventListener(event, showBar, { passive: true });
  $('save').addEventListener('click', saveScreen);
  // Where there is no room for the bar (a tiny page, a phone on its side), it is
  // folded into one button, which shows the rest of it, and hides it again.
  const folded = matchMedia('(max-height: 320px), (max-width: 280px), ' +
    '(orientation: landscape) and (max-height: 500px) and (pointer: coarse)');
  function fold() {
    $('bar').classList.toggle('folded', folded.matches);
    $('menu').hidden = !folded.matches;
    fit();
  }
  fold();
  onChange(folded, fold);
  $('menu').addEventListener('click', () => {
    const open = $('more').classList.toggle('open');
    $('menu').setAttribute('aria-expanded', open ? 'true' : 'false');
  });
  // The step and the help as their keys, F10 and F1, press them.
  $('step').title = T.stepTitle;
  $('pause').title = T.pauseTitle;
  $('step').addEventListener('click', () => keyDown('F10', 'F10', 0, 0, false));
  $('helpbutton').textContent = T.help;
  $('helpbutton').setAttribute('aria-label', T.helpLabel);
  $('helpbutton').title = T.helpLabel;
  // F1 again while it is shown takes the help away, as any key does.
  $('helpbutton').addEventListener('click', () => keyDown('F1', 'F1', 0, 0, false));
  paceSelect.title = T.paceTitle;
  paceSelect.addEventListener('change', () => {
    if (program && !ended) program._sf_set_pace(Number(paceSelect.value));
    else pace = Number(paceSelect.value);
    wakeUp();
  });
  $('pause').addEventListener('click', () => { if (program && !ended) program._sf_toggle_pause(); wakeUp(); });
  // A mouse click on a button leaves the keys where they were (on the picture).
  for (const b of document.querySelectorAll('button')) b.addEventListener('mousedown', e => e.preventDefault());

  // The share view: a QR code of the page's own address (without its query and
  // fragment, which a link could fill with anything), only when the page has one.
  const shareable = /^https?:$/.test(location.protocol) && typeof qrcode === 'function';
  const isLoopback = host => host === 'localhost' || host.endsWith('.localhost') ||
    /^127\.\d+\.\d+\.\d+$/.test(host) || host === '[::1]';
  const share = $('share');
  function showShare() {
    const address = location.origin + location.pathname;
    const qr = qrcode(0, 'M');
    qr.addData(address);
    qr.make();
    // Whole device pixels for each module and the four-module quiet zone.
    const n = qr.getModuleCount(), quiet = 4, cell = 8, size = (n + 2 * quiet) * cell;
    const c = $('qr');
    c.width = c.height = size;
    const g = c.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, size, size);
    g.fillStyle = '#000';
    for (let r = 0; r < n; r++)
      for (let k = 0; k < n; k++)
        if (qr.isDark(r, k)) g.fillRect((k + quiet) * cell, (r + quiet) * cell, cell, cell);
    $('share-address').textContent = address;
    // An address of this machine itself reads back, but opens nothing on a pupil's.
    const warning = $('share-warning');
    warning.textContent = T.shareLoopback;
    warning.hidden = !isLoopback(location.hostname);
    share.classList.toggle('loopback', !warning.hidden);
    if (typeof share.showModal === 'function') share.showModal(); else share.setAttribute('open', '');
  }
  if (shareable) {
    $('share-open').hidden = false;
    $('share-open').addEventListener('click', showShare);
  }
  share.addEventListener('close', focusPicture);

  // One run of the program; a new run is a new instance, with everything as at the
  // first start.
  function run() {
    program = null;
    ended = false;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, W, H);
    forgetTexts();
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
  $('restart').addEventListener('click', () => {
    $('restart').hidden = true;
    status.textContent = '';
    page.paused(false);
    for (const b of document.querySelectorAll('#keys button, #pause, #step')) b.disabled = false;
    focusPicture();
    run();
  });

  fit();
  focusPicture();
  run();
  registerWorker();
}

// The site (the page with its manifest, served from an address) keeps working
// without the network through its service worker; the one file registers nothing.
// Where no worker is allowed (a frame sandboxed without its origin, a private
// window, a browser's setting) the lesson runs as the one file does: after it has
// started, and with no word to the pupil, since nothing is lost for this visit.
function registerWorker() {
  try {
    if (!document.querySelector('link[rel=manifest]') || !/^https?:$/.test(location.protocol) ||
        !('serviceWorker' in navigator))
      return;
    navigator.serviceWorker.register('sw.js')
      .catch(e => console.info('similar-figures: no offline copy:', e.message));
  } catch (e) {
    console.info('similar-figures: no offline copy:', e.message);
  }
}
