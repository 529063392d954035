// Key scripts for the shots tool: the headless host's frames at the moments the
// browser tests look at. Steps are shot at the start of their delay, when the
// canvas shows them for the whole delay.
const range = n => Array.from({ length: n }, (_, i) => i + 1);

// The introduction: its start, each of the twenty growth steps, the question.
export function introduction() {
  return ['line start-key', 'shot start', 'key space',
    ...range(20).map(k => `line growth-delay; shot g${k}`), 'line question', 'shot question'];
}

// From the question to the table, its twenty steps with Enter pressed during the
// delays of `enters`, and the closing menu.
export function measurement(enters) {
  return ['key n', 'line table-key', 'shot table', 'key space',
    ...range(20).map(k => `line step-delay; shot s${k}` + (enters.includes(k) ? '; key enter' : '')),
    'line menu', 'shot menu'];
}

export const script = parts => parts.flat().join('; ');

// { name: frame } of the given names.
export function pick(frames, names) {
  return Object.fromEntries(names.map(n => [n, frames[n]]));
}

export const growthNames = range(20).map(k => `g${k}`);
export const stepNames = range(20).map(k => `s${k}`);
