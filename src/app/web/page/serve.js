#!/usr/bin/env node
// A small static server for the game's page, on the loopback address only: the built page's
// files, gzipped for browsers that take it, never cached without asking (the service worker
// keeps the offline copy). With --cert and --key it serves https (a phone on the local
// network needs a secure context). Usage:
//   serve.js DIR [--port N] [--host ADDRESS] [--cert FILE --key FILE]
'use strict';
const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

const packKey = (file, stat) => file + ':' + stat.mtimeMs + ':' + stat.size;
const packable = (file) => path.extname(file) !== '.png';

/// Gzips every file of the folder once, before the first request: a phone's first visit then
/// waits for no compression.
function packAll(root, packed) {
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    const stat = fs.statSync(file);
    if (stat.isFile() && packable(file)) {
      packed.set(packKey(file, stat), zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    }
  }
}

function handler(root, overrides, packed) {
  return function (request, response) {
    const url = new URL(request.url, 'http://page');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    if (overrides.has(name)) {
      const body = overrides.get(name);
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(name)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Content-Length': body.length,
      });
      response.end(request.method === 'HEAD' ? undefined : body);
      return;
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(404).end();
      return;
    }
    fs.stat(file, function (err, stat) {
      if (err || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      let body = fs.readFileSync(file);
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && packable(file)) {
        const key = packKey(file, stat);
        if (!packed.has(key)) packed.set(key, zlib.gzipSync(body, { level: 9 }));
        body = packed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  };
}

/// Starts serving `dir`; resolves to the server once it listens (port 0: any free port).
/// `server.overrides` maps a path ('/sw.js') to the bytes served instead of the file's (tests
/// stand a new version up that way).
function serve(dir, options = {}) {
  const root = path.resolve(dir);
  const host = options.host || '127.0.0.1';
  const overrides = new Map();
  const packed = new Map();
  packAll(root, packed);
  const server = options.cert
    ? https.createServer({ cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key) }, handler(root, overrides, packed))
    : http.createServer(handler(root, overrides, packed));
  server.overrides = overrides;
  return new Promise(function (resolve, reject) {
    server.once('error', reject);
    server.listen(options.port || 0, host, function () { resolve(server); });
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const options = { port: 8080 };
  let dir = null;
  for (let i = 0; i < args.length; i++) {
    const arg = args[i];
    if (arg === '--port') options.port = Number(args[++i]);
    else if (arg === '--host') options.host = args[++i];
    else if (arg === '--cert') options.cert = args[++i];
    else if (arg === '--key') options.key = args[++i];
    else if (!dir) dir = arg;
    else { console.error('unexpected argument: ' + arg); process.exit(2); }
  }
  if (!dir || !Number.isInteger(options.port) || !!options.cert !== !!options.key) {
    console.error('usage: serve.js DIR [--port N] [--host ADDRESS] [--cert FILE --key FILE]');
    process.exit(2);
  }
  serve(dir, options).then(function (server) {
    const address = server.address();
    const scheme = options.cert ? 'https' : 'http';
    const shown = address.address === '127.0.0.1' ? 'localhost' : address.address;
    console.log(`Serving ${dir}\nOpen ${scheme}://${shown}:${address.port}/ (Ctrl-C stops)`);
  }, function (err) {
    console.error('cannot serve: ' + err.message);
    process.exit(1);
  });
}
