// Reads the PNG pictures the browser's screenshots are (8-bit, not interlaced) into RGBA, and
// tells how far apart two of them are.
'use strict';
const zlib = require('zlib');

function decode(data) {
  let offset = 8;
  let header = null;
  const parts = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[header.colour];
  if (header.depth !== 8 || header.interlace !== 0 || !channels) {
    throw new Error('only 8-bit, non-interlaced RGB or RGBA pictures');
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = header.width * channels;
  const packed = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = y * (stride + 1) + 1;
    const out = y * stride;
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? packed[out + x - channels] : 0;
      const up = y > 0 ? packed[out - stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? packed[out - stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      packed[out + x] = (raw[row + x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(header.width * header.height * 4, 255);
  for (let i = 0, j = 0; i < packed.length; i += channels, j += 4) {
    rgba[j] = packed[i];
    rgba[j + 1] = packed[i + 1];
    rgba[j + 2] = packed[i + 2];
    if (channels === 4) rgba[j + 3] = packed[i + 3];
  }
  return { width: header.width, height: header.height, rgba };
}

/// How two pictures differ: the share of pixels with a colour channel more than `levels`
/// apart, and the furthest apart any channel is.
function difference(a, b, levels) {
  if (a.width !== b.width || a.height !== b.height) {
    return { sameSize: false, share: 1, furthest: 255 };
  }
  let apart = 0;
  let furthest = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let pixel = 0;
    for (let c = 0; c < 3; c++) pixel = Math.max(pixel, Math.abs(a.rgba[i + c] - b.rgba[i + c]));
    furthest = Math.max(furthest, pixel);
    if (pixel > levels) apart++;
  }
  return { sameSize: true, share: apart / (a.width * a.height), furthest };
}

module.exports = { decode, difference };
