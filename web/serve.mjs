// Serves a built page on the loopback address, as a static web server does:
// the right types (application/wasm above all), gzip where the browser asks
// for it, nothing else.
//   node web/serve.mjs FOLDER [PORT]
// Prints the address to open once it listens; PORT 0 (the default) takes a
// free one. With RASTERLOT_SERVE_LOG=1 it prints each answer's path and the
// bytes of its body as sent, for bench/web.
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const [root, port = '0'] = process.argv.slice(2);
if (!root) {
  console.error('usage: node web/serve.mjs FOLDER [PORT]');
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
};
const compressible = new Set(['.html', '.mjs', '.js', '.css', '.wasm', '.webmanifest', '.json', '.svg']);
const base = path.resolve(root);

// Each file is compressed once, as a host serves files compressed ahead
// (nginx's gzip_static) or keeps what it compressed; compressed anew for
// every answer, the core alone would add 7 ms of this server's time to each
// start that bench/web measures.
const gzipped = new Map();
function compressed(file, body) {
  const hash = createHash('sha256').update(body).digest('hex');
  const kept = gzipped.get(file);
  if (kept?.hash === hash) return kept.body;
  const fresh = gzipSync(body, { level: 9 });
  gzipped.set(file, { hash, body: fresh });
  return fresh;
}

const server = createServer(async (request, response) => {
  try {
    const url = new URL(request.url, 'http://localhost');
    let file = path.resolve(base, `.${decodeURIComponent(url.pathname)}`);
    if (file !== base && !file.startsWith(base + path.sep)) throw new Error('outside');
    if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
    let body = await readFile(file);
    const type = path.extname(file);
    const headers = {
      'Content-Type': types[type] ?? 'application/octet-stream',
      'X-Content-Type-Options': 'nosniff',
      // The hashed files never change; the page, the worker and the manifest
      // are asked for again each time.
      'Cache-Control': /\.[0-9a-f]{12}\./.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (compressible.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = compressed(file, body);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
    if (process.env.RASTERLOT_SERVE_LOG === '1' && request.method !== 'HEAD') console.log(`sent ${url.pathname} ${body.length}`);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('nicht gefunden\n');
  }
});

server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
