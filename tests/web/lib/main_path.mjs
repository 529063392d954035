// The main path, for the engines other than Chromium: the start, the growth, the
// question, the table with one recorded row, the menu's 5 and 1. `press(key)` takes
// 'Enter' or a character (' ' for Space); `statusText()` reads the page's status line.
import assert from 'node:assert/strict';
import { referenceFrames } from './frames.mjs';
import { introduction, measurement, script } from './scripts.mjs';

const ROW_AT = 3;

export function mainPathFrames() {
  return referenceFrames(script([introduction(), measurement([ROW_AT]),
    'key 5', 'line auxlines', 'line menu', 'shot aux']));
}

export async function mainPath(ref, { probe, press, statusText, language = async () => 'ja' }) {
  const lang = await language();
  // The page's end in its language: Japanese, else English.
  const end = lang.toLowerCase().startsWith('ja') ? '終了しました。' : 'Finished';
  if (end !== '終了しました。') console.log(`# the browser asks for "${lang}": the page is in English`);
  await probe.waitFor(ref.start, 'the start', 30000);
  await press(' ');
  await probe.waitFor(ref.question, 'the question after the growth');
  await press('n');
  await probe.waitFor(ref.table, 'the table');
  await press(' ');
  await probe.waitFor(ref[`s${ROW_AT}`], `step ${ROW_AT}`, 10000);
  await press('Enter');
  await probe.waitFor(ref.menu, `the menu with the row of step ${ROW_AT}`, 30000);
  await press('5');
  await probe.waitFor(ref.aux, 'the guide lines');
  await press('1');
  for (let i = 0; i < 200 && (await statusText()) !== end; i++)
    await new Promise(r => setTimeout(r, 50));
  assert.equal(await statusText(), end);
}
