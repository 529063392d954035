// An X server of our own for the engines that need a display: Xvfb picks a free
// number and tells it on a pipe (-displayfd), so no other server answers for it.
import { spawn } from 'node:child_process';

export async function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x1000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let log = '';
  server.stderr.on('data', d => { log += d; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', d => {
      text += d;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    server.on('exit', code => reject(new Error(`Xvfb ended (${code}): ${log}`)));
  });
  return { display, stop: () => server.kill() };
}
