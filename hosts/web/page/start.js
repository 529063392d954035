// The page's start, which ties its parts together: the page's texts in the browser's
// language, the page's side of the program (Module.page, which
// hosts/web/web_host.cpp calls in through; the page calls the program's exports for
// each key and each change of visibility), one run of the program and a new one
// after its end, and the site's service worker. The other files of hosts/web/page/
// go in at the parts' mark below, in the order the build names them, in this one
// scope: they share the program, the elements found here and each other's functions.
'use strict';

function startSimilarFigures(createProgram) {
  // The program's screen, written in when the page is built.
  const W = @SCREEN_W@, H = @SCREEN_H@;
  const $ = id => document.getElementById(id);
  // `canvas` is the view the class sees; `frameCanvas` the screen itself, W x H,
  // which is what a saved picture holds.
  const stage = $('stage'), canvas = $('screen'), frameCanvas = $('frame'), status = $('status');

  // The page's own texts: Japanese, or English where the browser's language is not.
  const ja = (navigator.languages && navigator.languages[0] || navigator.language || 'ja')
    .toLowerCase().startsWith('ja');
  // Written in when the page is built, from the programs' catalogue of texts.
  const T = ja ? @TEXTS_JA@ : @TEXTS_EN@;
  document.documentElement.lang = ja ? 'ja' : 'en';
  for (const [id, key] of [['fullscreen', 'fullscreen'], ['pause', 'pause'], ['save', 'save'],
    ['integer', 'integer'],
    ['showkeys', 'keys'], ['share-open', 'share'], ['restart', 'restart'], ['hint', 'hint'],
    ['step', 'step'], ['pace-label', 'pace'], ['helpbutton', 'help'],
    ['lesson-open', 'lessonOpen'], ['lesson-save', 'lessonSave'], ['share-lesson-label', 'shareLesson'],
    ['share-title', 'shareTitle'], ['share-close', 'close'], ['nowasm', 'nowasm'], ['menu', 'menu']])
    $(id).textContent = T[key];
  canvas.setAttribute('aria-label', T.picture);
  $('keys').setAttribute('aria-label', T.keyGroup);

  if (typeof WebAssembly !== 'object' || !createProgram) {
    $('nowasm').hidden = false;
    stage.hidden = true;
    $('bar').hidden = true;
    $('hint').hidden = true;
    return;
  }

  // The running program's instance (null between runs), and whether it has ended.
  let program = null, ended = false;
  // One sleeper at a time: the program's wait, ended by its timer or by a page event.
  let wake = null;
  function wakeUp() { if (wake) wake(); }
  // A tap or click on the picture gives it the keys.
  // Focus moved by the page itself shows no ring over the picture.
  const focusPicture = () => canvas.focus({ preventScroll: true, focusVisible: false });

@PARTS@
  const page = {
    open(title, instance) {
      program = instance;
      ended = false;
      document.title = title;
      fit();
      // A page opened in a background tab starts paused.
      if (document.visibilityState === 'hidden') program._sf_set_hidden(1);
    },
    // The view's rectangle x, y, w, h, from its pixels (RGBA, all_w x all_h).
    view: showView,
    // The frame, of which the rectangle x, y, w, h changed.
    present(pixels, x, y, w, h) {
      showFrame(pixels, x, y, w, h);
      sayTexts(pixels, x, y, w, h);
    },
    now() { return performance.now(); },
    // Called through Asyncify: the program stands still until done() is called, at
    // the end of ms (never, if ms < 0) or at the next page event.
    wait(ms, done) {
      const t = ms >= 0 ? setTimeout(end, ms) : 0;
      function end() { clearTimeout(t); wake = null; done(); }
      wake = end;
    },
    // A text the program drew (colour 0: removed), in its Shift-JIS.
    text: textDrawn,
    title(text) { document.title = text; },
    japanese() { return ja; },
    pace: rememberedPace,
    paced: showPace,
    help: showHelp,
    paused: showPaused,
    fatal(caption, text) {
      console.error(text);
      $('fatal-caption').textContent = caption;
      $('fatal-text').textContent = text;
      const d = $('fatal');
      if (typeof d.showModal === 'function') d.showModal(); else d.setAttribute('open', '');
    },
    ended: showEnded,
    tell,
    // The log this run plays, or null; what it does with it; each line recorded.
    lesson() { return lessonToPlay; },
    lessonPlaying,
    lessonError,
    lessonLine(line) { lessonLog.push(line); },
  };
  document.addEventListener('visibilitychange', () => {
    if (program) program._sf_set_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    wakeUp();
  });

  // The program's code failed where no C++ could catch it (a trap of its
  // WebAssembly, out of memory): the fatal message with its line, as for any fatal
  // error, the cause on the console, and the program ended, as its main would have
  // said. Emscripten tells it through onAbort, or for a trap in code that ran on
  // after a wait as an error of the page's: whichever comes first.
  function codeFailed(what) {
    if (ended) return;
    console.error(String(what));
    page.fatal(document.title, trappedText() || String(what));
    page.ended(1);
  }
  window.addEventListener('error', e => {
    if (typeof WebAssembly === 'object' && e.error instanceof WebAssembly.RuntimeError)
      codeFailed(e.error);
  });

  // The fatal message for the line the program stood at when its code stopped, or ''
  // where the program cannot tell it (it failed before it opened).
  function trappedText() {
    try {
      const at = program ? program._sf_fatal_text() : 0;
      if (!at) return '';
      const heap = program.HEAPU8;
      let end = at;
      while (heap[end]) ++end;
      return new TextDecoder().decode(heap.subarray(at, end));
    } catch (e) {
      return '';
    }
  }

  // One run of the program; a new run is a new instance, with everything as at the
  // first start.
  function run() {
    program = null;
    ended = false;
    clearFrame();
    forgetTexts();
    startLesson();
    createProgram({
      page,
      print: text => console.log(text),
      printErr: text => console.error(text),
      onAbort: codeFailed,
    }).catch(() => {
      // The browser has WebAssembly but cannot run this program.
      $('nowasm').hidden = false;
    });
  }
  $('restart').addEventListener('click', () => {
    $('restart').hidden = true;
    status.textContent = '';
    forgetLesson();
    page.paused(false);
    for (const b of document.querySelectorAll('#keys button, #pause, #step')) b.disabled = false;
    focusPicture();
    run();
  });

  fit();
  focusPicture();
  run();
  registerWorker();
}
