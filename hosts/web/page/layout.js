// The layout: the view sized to the stage in device pixels, whole multiples or as
// large as fits, fullscreen and the bar that gives the picture its room there, and
// the bar folded into one button where there is no room for it.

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
$('fullscreen').addEventListener('click', () => barKey('Enter', 'Enter', MOD.Alt, toggleFullscreen));
// The browser leaves fullscreen on Esc itself, and may tell the page before the
// key comes: an Esc just after is still the one that left it, not the program's.
let leftFullscreen = -Infinity;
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
