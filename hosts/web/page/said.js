// What is said: the program's texts in the live region for a screen reader, one
// line for each row of the screen, and the growth of the figure in words.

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
      if (pixels[i] & COLOUR_BITS) return false;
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
// A text the program drew (colour 0: removed), in its Shift-JIS.
function textDrawn(bytes, x, y, colour) {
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
}
