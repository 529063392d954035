// The pointer on the picture, told to the program as it comes: the program tells
// a deliberate press (Enter) from the press that focused the page, a pinch, a
// swipe, a long press and a double's second; the one that closes the help does
// nothing else.
let pageFocused = document.hasFocus();
addEventListener('focus', () => { pageFocused = true; });
addEventListener('blur', () => { pageFocused = false; });
// The events as sf_pointer's types: written in when the page is built.
const POINTER = @POINTER_TYPES@;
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
