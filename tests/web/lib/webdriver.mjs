// Plain WebDriver (HTTP on loopback) to WebKitWebDriver, which starts the MiniBrowser
// of Debian's WebKitGTK.
import { spawn } from 'node:child_process';
import net from 'node:net';

export const MINIBROWSER = process.env.SF_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  s.on('error', reject);
});

// WebDriver's codes for the named keys the tests press.
const KEYS = { Enter: '\uE007', Pause: '\uE00B' };

export async function startWebKit(env) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const r = await fetch(base + path, { method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const j = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${JSON.stringify(j.value).slice(0, 300)}`);
    return j.value;
  }
  for (let i = 0; ; i++) {
    try { await call('GET', '/status'); break; } catch (e) {
      if (i > 100) { driver.kill(); throw e; }
      await new Promise(r => setTimeout(r, 50));
    }
  }
  const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } });
  const s = `/session/${session.sessionId}`;
  return {
    pid: driver.pid,
    go: url => call('POST', `${s}/url`, { url }),
    // An expression's value, as the page computes it.
    evaluate: expression => call('POST', `${s}/execute/sync`, { script: `return ${expression};`, args: [] }),
    press: key => {
      const value = KEYS[key] || key;
      return call('POST', `${s}/actions`, { actions: [{ type: 'key', id: 'keyboard',
        actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }] });
    },
    async close() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}
