// The share view: a QR code of the page's own address (without its query and
// fragment, which a link could fill with anything; the site's folder with its final
// slash), only when the page has one.
const shareable = /^https?:$/.test(location.protocol) && typeof qrcode === 'function';
const isLoopback = host => host === 'localhost' || host.endsWith('.localhost') ||
  /^127\.\d+\.\d+\.\d+$/.test(host) || host === '[::1]';
const share = $('share');
// With its box ticked, the address carries the lesson so far (#lesson=, the page's
// own log), which plays it again on the pupil's device.
const shareLesson = $('share-lesson');
function showShare() {
  let address = shareAddress();
  if (shareLesson.checked) address += LESSON_MARK + toBase64url(lessonText());
  const qr = qrcode(0, 'M');
  qr.addData(address);
  try {
    qr.make();
  } catch (e) {
    // A log too long for a QR code: the page's own address.
    shareLesson.checked = false;
    showShare();
    return;
  }
  // Whole device pixels for each module and the four-module quiet zone.
  const n = qr.getModuleCount(), quiet = 4, cell = 8, size = (n + 2 * quiet) * cell;
  const c = $('qr');
  c.width = c.height = size;
  const g = c.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, size, size);
  g.fillStyle = '#000';
  for (let r = 0; r < n; r++)
    for (let k = 0; k < n; k++)
      if (qr.isDark(r, k)) g.fillRect((k + quiet) * cell, (r + quiet) * cell, cell, cell);
  $('share-address').textContent = address;
  $('share-address').classList.toggle('long', shareLesson.checked);
  // An address of this machine itself reads back, but opens nothing on a pupil's.
  const warning = $('share-warning');
  warning.textContent = T.shareLoopback;
  warning.hidden = !isLoopback(location.hostname);
  showSiteNote();
  if (share.open) return;
  if (typeof share.showModal === 'function') share.showModal(); else share.setAttribute('open', '');
}
shareLesson.addEventListener('change', showShare);
// What keeps the site from working offline, with what to tell IT: also when the
// worker tells it while the view is open.
function showSiteNote() {
  const site = $('share-site');
  site.textContent = siteNote;
  site.hidden = siteNote === '';
  share.classList.toggle('noted', !$('share-warning').hidden || !site.hidden);
}
if (shareable) {
  $('share-open').hidden = false;
  $('share-open').addEventListener('click', showShare);
}
share.addEventListener('close', () => { shareLesson.checked = false; focusPicture(); });
