// The bar's controls and what the program says through them: the pause and its
// step, the pace, the saved picture, the help over the picture, the end of a run.

// The pace, remembered for the next visit; the program reads it when it opens.
// Its choices and the one at first are the program's, written in when the page is built.
const PACE_DEFAULT = @PACE_DEFAULT@;
const paceKey = 'similar-figures.pace';
let pace = PACE_DEFAULT;
try { pace = Number(localStorage.getItem(paceKey)) || PACE_DEFAULT; } catch (e) { /* no storage */ }
const paceSelect = $('pace');
paceSelect.value = String(pace);
if (paceSelect.value !== String(pace)) { pace = PACE_DEFAULT; paceSelect.value = String(pace); }
// A new pace from the keys or the select: remembered, and said for a moment.
function showPace(value, note) {
  pace = value;
  paceSelect.value = String(value);
  try { localStorage.setItem(paceKey, String(value)); } catch (e) { /* no storage */ }
  sayMoment(note, MOMENT_NOTE_MS);
}
paceSelect.title = T.paceTitle;
paceSelect.addEventListener('change', () => {
  if (program && !ended) program._sf_set_pace(Number(paceSelect.value));
  else pace = Number(paceSelect.value);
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

$('save').addEventListener('click', saveScreen);
// The step and the help as their keys, F10 and F1, press them.
$('step').title = T.stepTitle;
$('pause').title = T.pauseTitle;
$('step').addEventListener('click', () => keyDown('F10', 'F10', 0, 0, false));
$('helpbutton').textContent = T.help;
$('helpbutton').setAttribute('aria-label', T.helpLabel);
$('helpbutton').title = T.helpLabel;
// F1 again while it is shown takes the help away, as any key does.
$('helpbutton').addEventListener('click', () => keyDown('F1', 'F1', 0, 0, false));
$('pause').addEventListener('click', () => { if (program && !ended) program._sf_toggle_pause(); wakeUp(); });
// A mouse click on a button leaves the keys where they were (on the picture).
for (const b of document.querySelectorAll('button')) b.addEventListener('mousedown', e => e.preventDefault());
