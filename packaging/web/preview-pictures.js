"use strict";
// The page's preview picture for shared links (the logo as it stands in the intro, each
// pixel a 2 x 2 block: 640 x 480, the size link previews show well) and
// its icon (the logo's first letters, averaged down to 32 x 32), both PNG, made from
// the built-in logo at assembly time.
const fs = require("fs");
const zlib = require("zlib");

// The logo's layout: 24-bit, uncompressed, bottom row first (assets/image.cpp reads it).
function readLogo(path) {
  const data = fs.readFileSync(path);
  const width = data.readUInt16LE(12);
  const height = data.readUInt16LE(14);
  if (data[2] !== 2 || data[16] !== 24 || data.length < 18 + width * height * 3) {
    throw new Error(`${path}: not the 24-bit uncompressed TGA the logo is`);
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const stored = 18 + (height - 1 - y) * width * 3;
    for (let x = 0; x < width; ++x) {
      const from = stored + x * 3;
      const to = (y * width + x) * 3;
      rgb[to] = data[from + 2];
      rgb[to + 1] = data[from + 1];
      rgb[to + 2] = data[from];
    }
  }
  return { width, height, rgb };
}

// Each pixel a 2 x 2 block.
function doubled(picture) {
  const width = picture.width * 2;
  const rgb = Buffer.alloc(width * picture.height * 2 * 3);
  for (let y = 0; y < picture.height * 2; ++y) {
    for (let x = 0; x < width; ++x) picture.rgb.copy(rgb, (y * width + x) * 3, ((y >> 1) * picture.width + (x >> 1)) * 3, ((y >> 1) * picture.width + (x >> 1)) * 3 + 3);
  }
  return { width, height: picture.height * 2, rgb };
}

// The square at (left, top), `side` pixels, each output pixel the mean of a block.
function averagedCrop(picture, left, top, side, size) {
  const block = side / size;
  const rgb = Buffer.alloc(size * size * 3);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (let dy = 0; dy < block; ++dy) {
          for (let dx = 0; dx < block; ++dx) {
            sum += picture.rgb[((top + y * block + dy) * picture.width + left + x * block + dx) * 3 + c];
          }
        }
        rgb[(y * size + x) * 3 + c] = Math.round(sum / (block * block));
      }
    }
  }
  return { width: size, height: size, rgb };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "ascii");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// 8-bit RGB, every row unfiltered.
function encodePng(picture) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(picture.width, 0);
  header.writeUInt32BE(picture.height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rowBytes = picture.width * 3;
  const raw = Buffer.alloc((rowBytes + 1) * picture.height);
  for (let y = 0; y < picture.height; ++y) picture.rgb.copy(raw, y * (rowBytes + 1) + 1, y * rowBytes, (y + 1) * rowBytes);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

function previewPictures(logoPath) {
  const logo = readLogo(logoPath);
  const preview = doubled(logo);
  return { preview: encodePng(preview), icon: encodePng(averagedCrop(logo, 6, 66, 96, 32)), width: preview.width, height: preview.height };
}

module.exports = { previewPictures };
