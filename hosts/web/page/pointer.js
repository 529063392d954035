// The pointer on the picture and on the on-screen keys, told to the program as it
// comes, each event with its own time: the program tells a deliberate press (Enter,
// or the on-screen key's own) from the press that focused the page, a pinch, a
// swipe, a long press and a double's second; the one that closes the help does
// nothing else.
let pageFocused = document.hasFocus();
addEventListener('focus', () => { pageFocused = true; });
addEventListener('blur', () => { pageFocused = false; });
// The events as sf_pointer's types: written in when the page is built.
const POINTER = @POINTER_TYPES@;
const fingers = new Set();
// One event of type `type` on the picture (key 0) or on the on-screen key of code
// `key`, at its place on the picture's canvas.
function tellPointer(type, e, key) {
  const touch = e.pointerType !== 'mouse';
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
  // The event's own time, not now: a busy page hears a touch late.
  program._sf_pointer(POINTER[type], e.pointerId, touch ? 1 : 0,
    Math.floor((e.clientX - r.left) * dpr), Math.floor((e.clientY - r.top) * dpr), focus ? 1 : 0,
    key, e.timeStamp);
  wakeUp();
}
for (const type in POINTER) {
  stage.addEventListener(type, e => {
    if (type === 'pointerdown') focusPicture();
    tellPointer(type, e, 0);
  });
  for (const b of keys.querySelectorAll('button[data-code]'))
    b.addEventListener(type, e => {
      if (type !== 'pointerdown' || e.button === 0) tellPointer(type, e, Number(b.dataset.code));
    });
}
