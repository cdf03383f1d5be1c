#!/usr/bin/env node
// Lays out the page beside the built prank.js, prank.wasm and prank.data: the HTML, the web app
// manifest, its icons (drawn here, no picture files kept) and the service worker, whose cache is
// named after a hash of everything it serves. Usage: make-page.js PAGE_SOURCES OUT_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: make-page.js PAGE_SOURCES OUT_DIR');
  process.exit(2);
}

// ---- icons: a crosshair over a muzzle flash, on the game's dark blue ----
function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
function png(size, colourAt) {
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const [r, g, b] = colourAt((x + 0.5) / size, (y + 0.5) / size);
      const at = y * (size * 3 + 1) + 1 + x * 3;
      rows[at] = r; rows[at + 1] = g; rows[at + 2] = b;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; header[9] = 2; header[10] = 0; header[11] = 0; header[12] = 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
function icon(u, v) {
  // Everything that matters sits inside the middle 80%, so a round mask cuts nothing of it.
  const dx = u - 0.5, dy = v - 0.5;
  const r = Math.hypot(dx, dy);
  const ring = Math.abs(r - 0.27) < 0.025;
  const cross = (Math.abs(dx) < 0.018 || Math.abs(dy) < 0.018) && r < 0.36 && r > 0.08;
  if (ring || cross) return [245, 245, 240];
  if (r < 0.2) {
    const glow = 1 - r / 0.2;
    return [255, Math.round(140 + 100 * glow), Math.round(40 + 60 * glow)];
  }
  return [16, 19, 26];
}

fs.mkdirSync(out, { recursive: true });
for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), png(size, icon));

const manifest = {
  name: 'Prank Simulator',
  short_name: 'Prank Sim',
  description: 'Guns, light sabers, tasers, bombs, cigarettes and lighters on your phone.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#000000',
  theme_color: '#10131a',
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any maskable' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any maskable' },
  ],
};
fs.writeFileSync(path.join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
fs.copyFileSync(path.join(source, 'index.html'), path.join(out, 'index.html'));

const served = ['index.html', 'prank.js', 'prank.wasm', 'prank.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];
const hash = crypto.createHash('sha256');
for (const file of served) hash.update(fs.readFileSync(path.join(out, file)));
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(source, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./'].concat(served)));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
fs.writeFileSync(path.join(out, 'version.txt'), version + '\n');
console.log(`page ${version} in ${out}`);
