// Compares two PNG pictures pixel by pixel: same size and kind, and no colour channel further
// apart than TOLERANCE levels (0: identical pixels). Prints how far apart they are.
//   node scripts/png-compare.js A.png B.png [TOLERANCE]
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function decode(file) {
  const data = fs.readFileSync(file);
  let offset = 8;
  let header = null;
  const parts = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlace: body[12],
      };
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    offset += 12 + length;
  }
  const channels = {0: 1, 2: 3, 4: 2, 6: 4}[header.colour];
  if (header.depth !== 8 || header.interlace !== 0 || !channels) {
    throw new Error(`${file}: only 8-bit, non-interlaced grey or colour pictures`);
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = header.width * channels;
  const pixels = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[out + x - channels] : 0;
      const up = y > 0 ? pixels[out - stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[out - stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[out + x] = (row[x] + predicted) & 0xff;
    }
  }
  return {...header, channels, pixels};
}

const [a, b, tolerance = '0'] = process.argv.slice(2);
const first = decode(a);
const second = decode(b);
if (first.width !== second.width || first.height !== second.height ||
    first.channels !== second.channels) {
  console.log(`${first.width}x${first.height}x${first.channels} against ` +
              `${second.width}x${second.height}x${second.channels}`);
  process.exit(1);
}
let apart = 0;
let furthest = 0;
for (let i = 0; i < first.pixels.length; ++i) {
  const d = Math.abs(first.pixels[i] - second.pixels[i]);
  if (d > 0) {
    ++apart;
    furthest = Math.max(furthest, d);
  }
}
console.log(`${apart} of ${first.pixels.length} channel values apart, by at most ${furthest}`);
process.exit(furthest <= Number(tolerance) ? 0 : 1);
