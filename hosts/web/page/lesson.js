// The lesson's log: played from the page's address (#lesson= and the log's text in
// base64url) or from a file the teacher opens or drops on the page, which opens the
// page again at that address; else recorded as the lesson goes, and saved by its
// button as the pictures are.

const LESSON_MARK = '#lesson=';
// A log is a few hundred bytes; a file far larger is none, and would not fit in an
// address.
const LESSON_MOST_BYTES = 1 << 20;
const lessonNameKey = 'similar-figures.lesson-name';

function toBase64url(text) {
  let binary = '';
  for (const b of new TextEncoder().encode(text)) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
// The text, or '' for what is not base64url (which the program then says is no log).
function fromBase64url(code) {
  try {
    const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    return new TextDecoder().decode(Uint8Array.from(binary, c => c.charCodeAt(0)));
  } catch (e) {
    return '';
  }
}

// The log this run plays ({ text, name }), or null: the next run records.
let lessonToPlay = null;
// The lines recorded in this run, or the log it plays.
let lessonLog = [], lessonPlayed = false;
if (location.hash.startsWith(LESSON_MARK)) {
  const code = location.hash.slice(LESSON_MARK.length);
  // A file's own name, when the page was opened again with the file's log.
  let name = T.lessonAddress;
  try {
    const kept = JSON.parse(sessionStorage.getItem(lessonNameKey) || 'null');
    if (kept && kept.code === code) name = kept.name;
  } catch (e) { /* no storage */ }
  lessonToPlay = { text: fromBase64url(code), name };
}
// The program's run starts with a fresh log.
function startLesson() {
  lessonLog = [];
  lessonPlayed = false;
}
// A new run records, and the address no longer plays the log.
function forgetLesson() {
  lessonToPlay = null;
  if (location.hash.startsWith(LESSON_MARK)) history.replaceState(null, '', location.pathname + location.search);
}
function lessonPlaying() {
  lessonPlayed = true;
  lessonLog = [lessonToPlay.text];
  status.textContent = T.lessonPlaying;
  // The lesson's keys go nowhere while a log plays.
  for (const b of document.querySelectorAll('#keys button')) b.disabled = true;
}
function lessonError(text) {
  console.error(text);
  status.textContent = text;
  sayMoment(text, FAILURE_NOTE_MS);
}
// Said over the picture for a while: a log of another version, say.
function tell(text) {
  console.warn(text);
  sayMoment(text, FAILURE_NOTE_MS);
}

// The log as far as the lesson has come: a lesson still going is closed at the pass
// it has reached, so that it plays again to the picture shown now.
function lessonText() {
  let text = lessonLog.join('');
  if (!lessonPlayed && program && !ended) {
    const at = program._sf_lesson_stop_line(), heap = program.HEAPU8;
    text += new TextDecoder().decode(heap.subarray(at, heap.indexOf(0, at)));
  }
  return text;
}
function saveLesson() {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([lessonText()], { type: 'text/plain' }));
  a.download = 'similar-figures-lesson.txt';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
$('lesson-save').addEventListener('click', saveLesson);

// A file opened or dropped: the page opens again with its log in the address, a run
// of its own from the start.
async function openLesson(file) {
  if (file.size > LESSON_MOST_BYTES) { lessonError(T.lessonTooLarge); return; }
  const code = toBase64url(await file.text());
  try {
    sessionStorage.setItem(lessonNameKey, JSON.stringify({ code, name: file.name }));
  } catch (e) { /* no storage: the address names it */ }
  history.replaceState(null, '', location.pathname + location.search + LESSON_MARK + code);
  location.reload();
}
const lessonFile = $('lesson-file');
$('lesson-open').addEventListener('click', () => lessonFile.click());
lessonFile.addEventListener('change', () => { if (lessonFile.files[0]) openLesson(lessonFile.files[0]); });
const carriesFiles = e => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
addEventListener('dragover', e => {
  if (!carriesFiles(e)) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'copy';
});
addEventListener('drop', e => {
  if (!carriesFiles(e)) return;
  e.preventDefault();
  if (e.dataTransfer.files[0]) openLesson(e.dataTransfer.files[0]);
});
