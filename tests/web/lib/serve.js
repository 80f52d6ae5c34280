// Serves a built page folder for the tests on a free port of 127.0.0.1: with scripts/web-serve.py
// (the one the players' set-up uses) when it is there, otherwise with a small server of our own.
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');

const repo = path.resolve(__dirname, '..', '..', '..');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
                '.css': 'text/css', '.svg': 'image/svg+xml' };

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
    s.on('error', reject);
  });
}

function ownServer(dir) {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
      if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        res.writeHead(404);
        res.end('not found');
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(res);
    });
    server.listen(0, '127.0.0.1', () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close() }));
  });
}

async function serve(dir) {
  dir = path.resolve(dir);
  const script = path.join(repo, 'scripts', 'web-serve.py');
  if (!fs.existsSync(script)) return ownServer(dir);
  const port = await freePort();
  // Its request log is left out: a failure's report is long enough.
  const child = spawn('python3', [script, '--port', String(port), dir], { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('web-serve.py printed no address within 10 s')), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error('web-serve.py ended with ' + code)));
  });
  return { url: url.endsWith('/') ? url : url + '/', stop: () => child.kill() };
}

module.exports = { serve, freePort };
