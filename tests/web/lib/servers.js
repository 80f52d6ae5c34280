// A promotion-server stand-in over https (a certificate made for the run; the browser is told to
// accept it) that is well, slow, broken or too talkative on different paths, for the fetch tests.
const { execFileSync } = require('child_process');
const fs = require('fs');
const https = require('https');
const os = require('os');
const path = require('path');

function makeCertificate() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvora-cert-'));
  const key = path.join(dir, 'key.pem'), cert = path.join(dir, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out', cert, '-days', '1',
                           '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
  const out = { key: fs.readFileSync(key), cert: fs.readFileSync(cert) };
  fs.rmSync(dir, { recursive: true });
  return out;
}

// Every byte value once, so a body that went through text somewhere shows it.
const picture = Buffer.from(Array.from({ length: 256 }, (_, i) => i));

function startServer() {
  const held = [];
  const seen = [];  // every path asked for, in order
  const server = https.createServer(makeCertificate(), (req, res) => {
    const cors = { 'Access-Control-Allow-Origin': '*' };
    const url = new URL(req.url, 'https://x');
    const body = [];
    req.on('data', (d) => body.push(d));
    req.on('end', () => {
      seen.push(url.pathname);
      // Everything under /garbage/ and /silent/ as those two: the game adds paths of its own.
      const name = url.pathname.replace(/^\/(garbage|silent)\/.*/, '/$1');
      switch (name) {
        case '/json': res.writeHead(200, { ...cors, 'Content-Type': 'application/json' }); res.end('{"ok":true}'); break;
        case '/echo':
          res.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
          res.end(`${req.method} ${req.headers['content-type'] || '-'} ${Buffer.concat(body)}`);
          break;
        case '/missing': res.writeHead(404, cors); res.end('no such thing'); break;
        case '/garbage': res.writeHead(200, cors); res.end(Buffer.from([0x7b, 0x00, 0xff, 0x22, 0x6e, 0x6f])); break;
        case '/picture': res.writeHead(200, { ...cors, 'Content-Type': 'image/png' }); res.end(picture); break;
        case '/silent': held.push(res); break;  // answers never
        case '/trickle':
          res.writeHead(200, cors);
          res.write('a');
          held.push(res);
          held.push(setInterval(() => res.write('a'), 200));
          break;
        case '/big': res.writeHead(200, { ...cors, 'Content-Length': 100 * 1024 }); res.end(Buffer.alloc(100 * 1024, 65)); break;
        case '/big-unannounced':
          res.writeHead(200, cors);
          for (let i = 0; i < 100; i++) res.write(Buffer.alloc(1024, 66));
          res.end();
          break;
        case '/to-plain':
          res.writeHead(302, { ...cors, Location: `http://127.0.0.1:${server.address().port}/json` });
          res.end();
          break;
        default: res.writeHead(404, cors); res.end();
      }
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `https://127.0.0.1:${server.address().port}/`,
    picture,
    seen,
    stop: () => {
      for (const h of held) (typeof h.destroy === 'function' ? h.destroy() : clearInterval(h));
      server.closeAllConnections();
      server.close();
    },
  })));
}

module.exports = { startServer };
