// The bar's controls and what the program says through them: the pause and its
// step, the pace, the saved picture, the help over the picture, the end of a run.

// The pace is the program's: the selector shows the one it runs at, and a choice
// goes to its controls. The page only remembers it for the next visit, and the
// program takes the remembered one when it opens, if it is one of its own.
const PACE_DEFAULT = @PACE_DEFAULT@;
const paceKey = 'similar-figures.pace';
function rememberPace(value) {
  try { localStorage.setItem(paceKey, String(value)); } catch (e) { /* no storage */ }
}
function rememberedPace() {
  try { return Number(localStorage.getItem(paceKey)); } catch (e) { return 0; /* no storage */ }
}
const paceSelect = $('pace');
paceSelect.value = String(PACE_DEFAULT);
// The pace the program runs at, from its keys, the selector or its start: shown,
// remembered, and said for a moment when there is a note.
function showPace(value, note) {
  paceSelect.value = String(value);
  rememberPace(value);
  if (note) sayMoment(note, MOMENT_NOTE_MS);
}
paceSelect.title = T.paceTitle;
paceSelect.addEventListener('change', () => {
  // Between runs it is remembered for the next one.
  if (program && !ended) program._sf_choose_pace(Number(paceSelect.value));
  else rememberPace(paceSelect.value);
  wakeUp();
});

// The help over the picture: shown until the next key or click, which does
// nothing else (the program's controls decide, and say when it goes).
const help = $('help');
function showHelp(text) {
  // On a touch screen the taps first, then the keys of a keyboard that may be there,
  // and last what the teacher must know of the site; an empty text takes the help away.
  help.textContent = text && [coarse.matches ? T.touchHelp : '', text, siteNote].filter(t => t).join('\n\n');
  help.hidden = text === '';
}
function showPaused(on, note) {
  $('note').textContent = note;
  $('note').hidden = !on;
  $('pause').textContent = on ? T.resume : T.pause;
  $('pause').setAttribute('aria-pressed', on ? 'true' : 'false');
}
// The end: the last picture stays (Ctrl+S still saves it), and a button starts a
// new run.
function showEnded(code) {
  ended = true;
  status.textContent = code === 0 ? T.ended : T.failed;
  for (const b of document.querySelectorAll('#keys button, #pause, #step')) b.disabled = true;
  const restart = $('restart');
  restart.hidden = false;
  if (document.activeElement === canvas || document.activeElement === document.body ||
      (document.activeElement && document.activeElement.disabled))
    restart.focus();
}

// The bar's buttons as their keys press them, through the program's controls (so
// that the help, when shown, only goes); with no program running, `alone` acts.
function barKey(key, code, m, alone) {
  if (!program || ended || !keyDown(key, code, 0, m, false)) alone();
}
$('save').addEventListener('click', () => barKey('s', 'KeyS', MOD.Control, saveScreen));
$('step').title = T.stepTitle;
$('pause').title = T.pauseTitle;
$('step').addEventListener('click', () => keyDown('F10', 'F10', 0, 0, false));
$('helpbutton').textContent = T.help;
$('helpbutton').setAttribute('aria-label', T.helpLabel);
$('helpbutton').title = T.helpLabel;
// F1 again while it is shown takes the help away, as any key does.
$('helpbutton').addEventListener('click', () => keyDown('F1', 'F1', 0, 0, false));
$('pause').addEventListener('click', () => keyDown('Pause', 'Pause', 0, 0, false));
// A mouse click on a button leaves the keys where they were (on the picture).
for (const b of document.querySelectorAll('button')) b.addEventListener('mousedown', e => e.preventDefault());
// A control of the bar used with the pointer gives the keys back to the picture, so
// that a presenter remote's Page Down and arrows go on reaching the lesson.
let byPointer = false;
addEventListener('pointerdown', () => { byPointer = true; }, true);
addEventListener('keydown', () => { byPointer = false; }, true);
for (const c of document.querySelectorAll('#more button:not(#share-open), #pace'))
  c.addEventListener(c.tagName === 'SELECT' ? 'change' : 'click', () => { if (byPointer) focusPicture(); });
