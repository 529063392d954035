// The keys: each press handed to the program, which decides what it is, and what
// its answer asks of the page (fullscreen, a saved picture); the page's own keys
// (the controls, the share view); and the on-screen keys of a touch screen.

// The modifier bits sf_key_down takes, under getModifierState's names, and what it
// answers besides 0 (not the program's) and 1 (the program's) that the page acts
// on: written in when the page is built.
const MOD = @DOM_MODS@;
const PAGE_KEY = @PAGE_KEYS@;
function mods(e) {
  let m = 0;
  for (const k in MOD) if (e.getModifierState && e.getModifierState(k)) m |= MOD[k];
  if (e.shiftKey) m |= MOD.Shift;
  if (e.ctrlKey) m |= MOD.Control;
  if (e.altKey) m |= MOD.Alt;
  if (e.metaKey) m |= MOD.Meta;
  return m;
}
// A key's text goes into one of the program's two slots of this many bytes.
const KEY_TEXT_BYTES = @KEY_TEXT_BYTES@;
const encoder = new TextEncoder();
// A key's text into a slot, cut short if need be.
function putText(text, at) {
  const bytes = encoder.encode(text).subarray(0, KEY_TEXT_BYTES - 1);
  program.HEAPU8.set(bytes, at);
  program.HEAPU8[at + bytes.length] = 0;
}
function keyDown(key, code, location, m, repeat) {
  if (!program || ended) return 0;
  const buf = program._sf_key_text();
  putText(key, buf);
  putText(code, buf + KEY_TEXT_BYTES);
  const fullscreen = inFullscreen() || performance.now() - leftFullscreen < 500;
  const r = program._sf_key_down(location, m, repeat ? 1 : 0, fullscreen ? 1 : 0);
  if (r === PAGE_KEY.fullscreen) toggleFullscreen();
  else if (r === PAGE_KEY.leaveFullscreen && inFullscreen()) toggleFullscreen();
  else if (r === PAGE_KEY.screenshot) saveScreen();
  wakeUp();
  return r;
}
// A control with the focus keeps only the keys it needs itself: a button Space and
// Enter, the pace's selector its arrows (and Space and Enter, which open it), any
// control Tab and Shift+Tab, which go on through them, and Esc goes back to the
// picture. Every other key acts as on the picture: F9 on the pause's button pauses,
// a remote's Page Down records. A field, a link and a dialog keep all their keys.
// Elsewhere F2 or Shift+Tab goes to the controls (a Chromebook has no F2 of its
// own; the lesson has no use for Shift+Tab). Alt+Q shows the share view, where the
// browser has the keys.
const onControl = t => t instanceof Element &&
  !!t.closest('button, select, input, textarea, a[href], dialog');
function controlKeeps(t, e) {
  if (t.closest('input, textarea, a[href], dialog') || e.key === 'Tab' || e.key === 'Escape')
    return true;
  if (e.ctrlKey || e.altKey || e.metaKey) return false;
  if (e.key === ' ' || e.key === 'Enter') return true;
  return !!t.closest('select') && e.key.startsWith('Arrow');
}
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
  // A key held on a button presses it once: its repeats would click it again and
  // again.
  if (onControl(e.target) && controlKeeps(e.target, e)) {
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

// The on-screen keys: presses as the picture's are, each of its own key, judged by
// the same rules (a tap where the program reads no key does nothing, nor does a
// double tap's second). A click without a pointer's press (the keyboard, a screen
// reader's double-tap, switch access) is the key itself, as typed.
const keys = $('keys');
for (const [label, key, m] of [['Enter', 'Enter', 0], ['Y', 'Y', MOD.Shift], ['N', 'N', MOD.Shift],
  ['1', '1', 0], ['5', '5', 0], ['9', '9', 0]]) {
  const b = document.createElement('button');
  b.textContent = label;
  // The visible label begins the name, as speech input and screen readers expect.
  b.setAttribute('aria-label', label + (ja ? ' キー' : ' key'));
  // What a press gives the program; its pointer's events go there (pointer.js).
  b.dataset.code = key === 'Enter' ? 13 : key.charCodeAt(0);
  let pressedByPointer = false;
  b.addEventListener('pointerdown', e => {
    if (e.button !== 0) return;
    e.preventDefault();  // the focus stays where it is
    pressedByPointer = true;
  });
  b.addEventListener('click', e => {
    const skip = pressedByPointer && e.detail !== 0;
    pressedByPointer = false;
    if (!skip) keyDown(key, '', 0, m, false);
  });
  keys.appendChild(b);
}
for (const el of [stage, keys]) el.addEventListener('contextmenu', e => e.preventDefault());
// Shown on a touch screen, and by their button anywhere.
function showKeys(on) { keys.hidden = !on; fit(); }
const coarse = matchMedia('(pointer: coarse)');
showKeys(coarse.matches);
onChange(coarse, () => showKeys(coarse.matches));
$('showkeys').addEventListener('click', () => showKeys(keys.hidden));
