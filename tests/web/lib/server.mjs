// A static web server for a folder, on 127.0.0.1 at a free port, that keeps the
// paths it was asked for: the site as a school's server would serve it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

export async function serveFolder(folder) {
  const asked = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    asked.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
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
    // Gone for good: the connections kept alive end too.
    close: () => new Promise(r => { server.close(r); server.closeAllConnections(); }),
  };
}
