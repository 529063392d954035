// A static web server for a folder, on 127.0.0.1 at a free port, that keeps the
// paths it was asked for: the site as a school's server would serve it, at the top
// and at each of `mounts` (folders such as '/class/3/'). Its `network` may be set to
// what a school's network can do instead: 'hang' (a connection taken and never
// answered until the network is set again), 'login' (a filter's login page, 200, for every address) or 'gone'
// (every connection dropped). `answer(path)` may give the test's own answer for a
// path, as [type, body] or [type, body, status], instead of the folder's.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

export const LOGIN_PAGE = '<!DOCTYPE html><html lang="ja"><title>ログイン</title>' +
  '<p>学校のネットワークにログインしてください</p></html>';

export async function serveFolder(folder, { mounts = [] } = {}) {
  const asked = [], hung = [];
  const state = { network: null, answer: () => null };
  const server = http.createServer((req, res) => {
    if (state.network === 'hang') { hung.push(req.socket); return; }
    if (state.network === 'gone') { req.socket.destroy(); return; }
    const url = new URL(req.url, 'http://127.0.0.1');
    asked.push(url.pathname);
    if (state.network === 'login') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(LOGIN_PAGE);
      return;
    }
    const own = state.answer(url.pathname);
    if (own) {
      res.writeHead(own[2] || 200, { 'Content-Type': own[0] }).end(own[1]);
      return;
    }
    const mount = mounts.find(m => url.pathname.startsWith(m)) || '/';
    const rest = url.pathname.slice(mount.length);
    const name = rest === '' ? 'index.html' : rest;
    // Only the folder's own files: no path out of it.
    const file = path.join(folder, path.normalize(name));
    if (name.includes('/') || !file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    res.end(fs.readFileSync(file));
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    asked,
    set network(what) {
      // The network comes back: what hung fails, as a proxy gives up at last.
      for (const socket of hung.splice(0)) socket.destroy();
      state.network = what;
    },
    set answer(f) { state.answer = f || (() => null); },
    // Gone for good: the connections kept alive end too.
    close: () => new Promise(r => { server.close(r); server.closeAllConnections(); }),
  };
}
