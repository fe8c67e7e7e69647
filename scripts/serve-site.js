#!/usr/bin/env node
// Serves a folder as a static site on 127.0.0.1 only, for ./play web, the
// browser tests and the browser benchmark.
//   serve-site.js FOLDER [PORT]   (0 or none, or a port in use: any free port)
// Prints "Serving http://127.0.0.1:PORT/" once it listens.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (file === root || url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (statError, info) => {
      if (statError || !info.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      // Asked again, an unchanged file is not sent again, so a warm browser
      // keeps its compiled code; a rebuilt one is.
      const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
      const since = Date.parse(request.headers['if-modified-since'] || '');
      const headers = { 'Cache-Control': 'no-cache', 'Last-Modified': modified.toUTCString() };
      if (!Number.isNaN(since) && since >= modified.getTime()) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Type'] = TYPES[path.extname(file)] || 'application/octet-stream';
      response.writeHead(200, headers);
      fs.createReadStream(file).pipe(response);
    });
  });
  // A port already taken gives way to any free one.
  return new Promise((resolve, reject) => {
    server.once('error', (error) => {
      if (error.code !== 'EADDRINUSE' || port === 0) return reject(error);
      server.listen(0, '127.0.0.1', () => resolve(server));
    });
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: serve-site.js FOLDER [PORT]  (FOLDER holds index.html)');
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then(
    (server) => console.log(`Serving http://127.0.0.1:${server.address().port}/`),
    (error) => {
      console.error(`serve-site.js: ${error.message}`);
      process.exit(1);
    },
  );
}
