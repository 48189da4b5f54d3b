#!/usr/bin/env node
// Serves the web build on 127.0.0.1: node web-serve.js SITE_DIR [PORT] [--extra DIR]
// Files of the extra folder (test runs, prepared stores) appear under /extra/. The port 0
// takes a free one; the address goes to standard output as the first line.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
const extraAt = args.indexOf('--extra');
const extra = extraAt >= 0 ? path.resolve(args.splice(extraAt, 2)[1]) : null;
const site = path.resolve(args[0] || 'build/web/site');
const port = Number(args[1] || 8080);
const host = process.env.LONGSHOT_WEB_HOST || '127.0.0.1';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.txt']);

// A path inside `root`, or null: no way out of the served folders.
function inside(root, urlPath) {
  const file = path.resolve(root, '.' + urlPath);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function resolve(urlPath) {
  if (extra && urlPath.startsWith('/extra/')) return inside(extra, urlPath.slice(6));
  return inside(site, urlPath === '/' ? '/index.html' : urlPath);
}

const server = http.createServer((req, res) => {
  let urlPath;
  try { urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) {
    res.writeHead(400).end();
    return;
  }
  const file = resolve(urlPath);
  if (!file || req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(file ? 405 : 404).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404).end(); return; }
    const ext = path.extname(file);
    const headers = {
      'Content-Type': types[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Service-Worker-Allowed': '/',
      'Cross-Origin-Opener-Policy': 'same-origin',
    };
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, {level: 9});
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
});
server.listen(port, host, () => {
  console.log(`http://${host}:${server.address().port}/`);
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
