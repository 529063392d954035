// The site's side of the page (the page with its manifest, served from an address):
// its service worker, registered after the start, which keeps the lesson working
// without the network; what the teacher must know of it, said in the share view and
// the help (an address that gets no worker, a file that the server answered wrongly,
// with what to tell IT); and the address to share. The one file registers nothing.

const isSite = !!document.querySelector('link[rel=manifest]') && /^https?:$/.test(location.protocol);
// The type that a server must give each of the site's files, by its ending.
const SITE_TYPES = { '.html': 'text/html', '.js': 'text/javascript',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// What the teacher must know of the site: '' while nothing is wrong.
let siteNote = '';
// A catalogue text with each {} replaced by the next value.
const fill = (text, values) => { let i = 0; return text.replace(/\{\}/g, () => String(values[i++])); };

// The server answered `file` with `status`, or with the type `given`, or (neither)
// with bytes that are not this build's.
function noteWrongAnswer(file, status, given) {
  const ext = file.slice(file.lastIndexOf('.'));
  const type = SITE_TYPES[ext] || 'application/octet-stream';
  siteNote = given ? fill(T.siteType, [file, given, ext, type])
    : status ? fill(T.siteStatus, [file, status, ext, type]) : fill(T.siteChanged, [file]);
  console.info('similar-figures: no offline copy:', siteNote);
  showSiteNote();
}

// The address that opens this page on a pupil's device. The site's is its folder
// with the final slash, the worker's scope: without the slash (/class/3) the address
// is outside it, and offline the browser asks the network in vain. A page of another
// name than index.html keeps its own.
function shareAddress() {
  const path = location.pathname;
  if (!isSite || path.endsWith('/')) return location.origin + path;
  if (path.endsWith('/index.html')) return location.origin + path.slice(0, -'index.html'.length);
  return location.origin + path + (/\.html?$/.test(path) ? '' : '/');
}

// The worker refused: the page asks for it itself, to say how the server answered.
async function askForWorker() {
  try {
    const response = await fetch('sw.js', { cache: 'no-cache' });
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    if (response.status !== 200) noteWrongAnswer('sw.js', response.status, '');
    else if (!/javascript|ecmascript/i.test(type)) noteWrongAnswer('sw.js', 0, type || '-');
  } catch (e) {
    // No network: nothing that the server did.
  }
}

// The caches of earlier workers, one for all the copies of a build on a server, go
// once no copy here is still on such a worker: when every registration of this
// server is settled on a worker of this kind, whose cache is named after its folder.
async function dropEarlierCaches() {
  const own = (names, r) => names.some(n => n.startsWith(`similar-figures ${r.scope} `));
  const before = await caches.keys();
  const registrations = await navigator.serviceWorker.getRegistrations();
  const names = await caches.keys();
  if (registrations.every(r => r.active && !r.installing && !r.waiting && own(before, r) && own(names, r)))
    await Promise.all(names.filter(n => /^similar-figures-[0-9a-f]{16}$/.test(n)).map(n => caches.delete(n)));
}

// Where no worker is allowed (a frame sandboxed without its origin, a private
// window, a browser's setting) the lesson runs as the one file does, with no word,
// since nothing is lost for this visit. A plain-http address of the school's network
// gets none either, nor an install: the teacher is told, for IT to serve it over https.
function registerWorker() {
  if (!isSite) return;
  if (location.protocol === 'http:' && window.isSecureContext === false) {
    siteNote = T.siteHttp;
    console.info('similar-figures: no offline copy:', siteNote);
    return;
  }
  try {
    if (!('serviceWorker' in navigator)) return;
    const workers = navigator.serviceWorker;
    workers.addEventListener('message', e => {
      const m = e.data;
      if (m && m.similarFigures === 'wrong answer' && !workers.controller)
        noteWrongAnswer(String(m.file), Number(m.status) || 0, '');
    });
    // Messages wait until asked for (older Safari starts them itself).
    if (workers.startMessages) workers.startMessages();
    const drop = () => dropEarlierCaches().catch(() => {});
    workers.addEventListener('controllerchange', drop);
    workers.register('sw.js').then(drop, e => {
      console.info('similar-figures: no offline copy:', e.message);
      return askForWorker();
    });
  } catch (e) {
    console.info('similar-figures: no offline copy:', e.message);
  }
}
