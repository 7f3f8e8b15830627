// Small real pictures of a given size, one builder per format the page opens,
// for the unit tests of picture_size.mjs and for the browser tests, which
// hand them to the page as files. Every picture is one flat colour, which
// keeps the builders short and the files small.
//
// PNG, GIF, BMP, lossless WebP (VP8L, also inside VP8X), baseline JPEG and
// TIFF are complete files that decoders show. A lossy WebP (VP8), a JPEG of
// another frame type than baseline, and HEIF and AVIF have a valid header
// only: the tests only size those.

import { deflateSync } from 'node:zlib';

/** The pieces (numbers, arrays of numbers, byte arrays, ASCII strings) as one byte array. */
export function bytes(...pieces) {
  const flat = pieces.map((p) =>
    typeof p === 'number' ? [p] : typeof p === 'string' ? Uint8Array.from(p, (c) => c.charCodeAt(0)) : p);
  const out = new Uint8Array(flat.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of flat) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

export const be16 = (n) => [(n >>> 8) & 255, n & 255];
export const be32 = (n) => [n >>> 24, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
export const le16 = (n) => [n & 255, (n >>> 8) & 255];
export const le24 = (n) => [n & 255, (n >>> 8) & 255, (n >>> 16) & 255];
export const le32 = (n) => [n & 255, (n >>> 8) & 255, (n >>> 16) & 255, (n >>> 24) & 255];

// Bits packed from the lowest bit of each byte up, as GIF and VP8L pack them.
class LowBitsFirst {
  bytes = [];
  used = 0;
  put(value, count) {
    for (let i = 0; i < count; i++, this.used++) {
      if (this.used % 8 === 0) this.bytes.push(0);
      this.bytes[this.bytes.length - 1] |= ((value >>> i) & 1) << (this.used % 8);
    }
    return this;
  }
}

export function crc32(data) {
  let crc = 0xffffffff;
  for (const b of data) {
    crc ^= b;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

export const PNG_SIGNATURE = '\x89PNG\r\n\x1a\n';

export const pngChunk = (type, data) => {
  const body = bytes(type, data);
  return bytes(be32(data.length), body, be32(crc32(body)));
};

/** A black PNG, 1-bit grey (the smallest rows); animated: an APNG of one frame. */
export function png(width, height, { animated = false } = {}) {
  const rows = new Uint8Array((1 + Math.ceil(width / 8)) * height); // filter byte 0, black
  const frame = animated
    ? [pngChunk('acTL', bytes(be32(1), be32(0))),
       pngChunk('fcTL', bytes(be32(0), be32(width), be32(height), be32(0), be32(0), be16(1), be16(10), 0, 0))]
    : [];
  return bytes(PNG_SIGNATURE, pngChunk('IHDR', bytes(be32(width), be32(height), 1, 0, 0, 0, 0)),
    ...frame, pngChunk('IDAT', deflateSync(rows)), pngChunk('IEND', []));
}

export const jpegSegment = (marker, body) => bytes(0xff, marker, be16(body.length + 2), body);

/**
 * A mid-grey JPEG with one component: every 8x8 block is "DC unchanged, end
 * of block", two one-bit codes. `exif`: the length of an APP1 EXIF segment
 * (up to 65533) put before the frame; `segments`: bytes put just before the
 * frame header (markers, fill bytes); `sof`: the frame header's marker.
 */
export function jpeg({ width, height, sof = 0xc0, exif = 0, segments = [] }) {
  const app1 = exif
    ? [jpegSegment(0xe1, bytes('Exif\0\0II*\0', le32(8), le16(0), le32(0), new Uint8Array(exif - 20)))]
    : [];
  const blocks = Math.ceil(width / 8) * Math.ceil(height / 8);
  const scan = new Uint8Array(Math.ceil(blocks / 4));
  if (blocks % 4) scan[scan.length - 1] = 0xff >>> ((blocks % 4) * 2); // pad with one-bits
  const oneCode = (tableClass) => bytes(tableClass, 1, new Uint8Array(15), 0); // symbol 0, code "0"
  return bytes(
    0xff, 0xd8,
    jpegSegment(0xe0, bytes('JFIF\0', 1, 1, 0, be16(1), be16(1), 0, 0)),
    ...app1,
    ...segments,
    jpegSegment(0xdb, bytes(0, new Uint8Array(64).fill(1))),
    jpegSegment(sof, bytes(8, be16(height), be16(width), 1, 1, 0x11, 0)),
    jpegSegment(0xc4, oneCode(0x00)),
    jpegSegment(0xc4, oneCode(0x10)),
    jpegSegment(0xda, bytes(1, 1, 0x00, 0, 63, 0)),
    scan,
    0xff, 0xd9);
}

/** A GIF of colour 0 of a two-colour table, LZW-coded without compression. */
export function gif(width, height, { version = '89a' } = {}) {
  // 3-bit codes: clear (4) after every second pixel, before the decoder's
  // table grows to need 4 bits.
  const lzw = new LowBitsFirst().put(4, 3);
  for (let i = 1; i <= width * height; i++) {
    lzw.put(0, 3);
    if (i % 2 === 0) lzw.put(4, 3);
  }
  lzw.put(5, 3); // end
  const blocks = [];
  for (let at = 0; at < lzw.bytes.length; at += 255) {
    const piece = lzw.bytes.slice(at, at + 255);
    blocks.push(piece.length, ...piece);
  }
  return bytes(`GIF${version}`, le16(width), le16(height), 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
    0x2c, le16(0), le16(0), le16(width), le16(height), 0, 2, blocks, 0, 0x3b);
}

/**
 * A black 24-bit BMP. `header`: the size of its info header: 12 (OS/2's
 * 16-bit sides), 40, 108 or 124; `topDown`: a negative height.
 */
export function bmp(width, height, { header = 40, topDown = false } = {}) {
  const stride = Math.ceil((width * 3) / 4) * 4;
  const pixels = new Uint8Array(stride * height);
  const info = header === 12
    ? bytes(le32(12), le16(width), le16(height), le16(1), le16(24))
    : bytes(le32(header), le32(width), le32(topDown ? -height : height), le16(1), le16(24),
        le32(0), le32(pixels.length), le32(2835), le32(2835), le32(0), le32(0),
        header > 40 ? bytes(new Uint8Array(16), 'BGRs', new Uint8Array(header - 60)) : []); // sRGB
  return bytes('BM', le32(14 + info.length + pixels.length), le32(0), le32(14 + info.length), info, pixels);
}

// A VP8L picture of opaque black: no transform, no colour cache, and five
// prefix codes of one symbol each, so that every pixel takes no bits at all.
function vp8l(width, height) {
  const b = new LowBitsFirst().put(0x2f, 8).put(width - 1, 14).put(height - 1, 14).put(0, 1).put(0, 3);
  b.put(0, 1).put(0, 1).put(0, 1); // no transform, no colour cache, no meta codes
  for (const symbol of [0, 0, 0, 255, 0]) { // green, red, blue, alpha, distance
    b.put(1, 1).put(0, 1); // a simple code of one symbol
    if (symbol > 1) b.put(1, 1).put(symbol, 8);
    else b.put(0, 1).put(symbol, 1);
  }
  return Uint8Array.from(b.bytes);
}

const riffChunk = (type, data) => bytes(type, le32(data.length), data, data.length % 2 ? [0] : []);

/** A WebP: kind 'VP8L' (lossless), 'VP8X' (around a VP8L) or 'VP8' (lossy, header only). */
export function webp(width, height, { kind = 'VP8L' } = {}) {
  let chunks;
  if (kind === 'VP8') {
    // A key frame's tag (shown, version 0, first partition of 0 bytes), start code, sides.
    chunks = riffChunk('VP8 ', bytes(le24(1 << 4), 0x9d, 0x01, 0x2a, le16(width), le16(height)));
  } else {
    chunks = riffChunk('VP8L', vp8l(width, height));
    const canvas = bytes(0, 0, 0, 0, le24(width - 1), le24(height - 1)); // no flags, then the sides
    if (kind === 'VP8X') chunks = bytes(riffChunk('VP8X', canvas), chunks);
  }
  return bytes('RIFF', le32(4 + chunks.length), 'WEBP', chunks);
}

const TIFF_TYPES = { SHORT: 3, LONG: 4, RATIONAL: 5, LONG8: 16 };

/**
 * A black 8-bit grey TIFF in one strip, as its laid-out pieces, so that a test
 * may present a huge one without holding its pixels: { size, ifd, pieces:
 * [[offset, bytes]] }, every byte outside the pieces 0 (the pixels).
 * `order`: 'II' or 'MM'; `bigTiff`: 8-byte offsets; `ifdAtEnd`: the IFD after
 * the pixels; `widthType`: the type of the width and length tags.
 */
export function tiffLayout(width, height,
  { order = 'II', bigTiff = false, ifdAtEnd = false, widthType = 'LONG' } = {}) {
  const le = order === 'II';
  const pixels = width * height;
  const [headerSize, countSize, entrySize, offsetSize] = bigTiff ? [16, 8, 20, 8] : [8, 2, 12, 4];
  const offsetType = bigTiff ? 'LONG8' : 'LONG';
  const entries = [
    [256, widthType, width], [257, widthType, height], [258, 'SHORT', 8], [259, 'SHORT', 1],
    [262, 'SHORT', 1], [273, offsetType, 0], [277, 'SHORT', 1], [278, 'LONG', height],
    [279, offsetType, pixels], [282, 'RATIONAL', 72], [283, 'RATIONAL', 72], [296, 'SHORT', 2],
  ];
  const ifdSize = countSize + entries.length * entrySize + offsetSize; // count, entries, next
  const rationals = bigTiff ? 0 : 16; // classic TIFF keeps them outside the IFD
  const pixelsAt = ifdAtEnd ? headerSize : headerSize + ifdSize + rationals;
  const ifd = ifdAtEnd ? pixelsAt + pixels + (pixels % 2) : headerSize; // IFDs start on a word
  entries[5][2] = pixelsAt;

  const block = new DataView(new ArrayBuffer(ifdSize + rationals));
  const put = (at, type, value) => {
    if (type === 'SHORT') block.setUint16(at, value, le);
    else if (type === 'LONG') block.setUint32(at, value, le);
    else block.setBigUint64(at, BigInt(value), le);
  };
  put(0, bigTiff ? 'LONG8' : 'SHORT', entries.length);
  entries.forEach(([tag, type, value], i) => {
    const at = countSize + i * entrySize;
    block.setUint16(at, tag, le);
    block.setUint16(at + 2, TIFF_TYPES[type], le);
    put(at + 4, bigTiff ? 'LONG8' : 'LONG', 1);
    const field = at + 4 + offsetSize;
    if (type !== 'RATIONAL') return put(field, type, value);
    const where = bigTiff ? field : ifdSize + (tag === 282 ? 0 : 8);
    block.setUint32(where, value, le);
    block.setUint32(where + 4, 1, le);
    if (!bigTiff) put(field, 'LONG', ifd + where);
  });

  const header = new DataView(new ArrayBuffer(headerSize));
  header.setUint16(0, le ? 0x4949 : 0x4d4d);
  header.setUint16(2, bigTiff ? 43 : 42, le);
  if (bigTiff) {
    header.setUint16(4, 8, le);
    header.setBigUint64(8, BigInt(ifd), le);
  } else header.setUint32(4, ifd, le);
  return {
    size: ifdAtEnd ? ifd + block.byteLength : pixelsAt + pixels,
    ifd,
    pieces: [[0, new Uint8Array(header.buffer)], [ifd, new Uint8Array(block.buffer)]],
  };
}

/** tiffLayout as one file. */
export function tiff(width, height, options) {
  const { size, pieces } = tiffLayout(width, height, options);
  const out = new Uint8Array(size);
  for (const [at, piece] of pieces) out.set(piece, at);
  return out;
}

/** An ISO box: its size, its type, its content. */
export const isoBox = (type, ...content) => {
  const body = bytes(...content);
  return bytes(be32(body.length + 8), type, body);
};
const fullBox = (type, version, flags, ...content) =>
  isoBox(type, version, (flags >>> 16) & 255, be16(flags & 0xffff), ...content);

/**
 * A HEIF (brand 'heic') or AVIF ('avif') header: ftyp, then meta with its
 * items: the primary item 1 of `width` x `height`, turned by `rotation`
 * quarter turns (irot), and item 2, a thumbnail of `thumbnail` [w, h] whose
 * ispe comes first in ipco; then an mdat of a few bytes, unless `mdat` is
 * false. `ipmaVersion` and `wide` pick ipma's field sizes. `clap`: a clean
 * aperture of the primary item, [widthN, widthD, heightN, heightD], which
 * crops the coded sides before the turn (HEVC codes even sides, and
 * libheif crops an odd side so).
 */
export function heif(width, height,
  { brand = 'heic', thumbnail = [320, 240], rotation = 0, clap, mdat = true, ipmaVersion = 0, wide = false } = {}) {
  const codec = brand === 'avif' ? 'av01' : 'hvc1';
  const ispe = (w, h) => fullBox('ispe', 0, 0, be32(w), be32(h));
  const infe = (id) => fullBox('infe', 2, 0, be16(id), be16(0), codec, 0);
  const properties = [ispe(...thumbnail), ispe(width, height), isoBox('irot', rotation & 3)];
  if (clap) properties.push(isoBox('clap', ...clap.map(be32), be32(0), be32(1), be32(0), be32(1)));
  const association = (index) => (wide ? be16(index | 0x8000) : [index | 0x80]);
  const entry = (id, indices) =>
    bytes(ipmaVersion < 1 ? be16(id) : be32(id), indices.length, ...indices.map(association));
  const primary = [2, ...(clap ? [4] : []), ...(rotation ? [3] : [])];
  const meta = fullBox('meta', 0, 0,
    fullBox('hdlr', 0, 0, be32(0), 'pict', new Uint8Array(12), 0),
    fullBox('iinf', 0, 0, be16(2), infe(1), infe(2)),
    fullBox('pitm', 0, 0, be16(1)),
    isoBox('iprp',
      isoBox('ipco', ...properties),
      fullBox('ipma', ipmaVersion, wide ? 1 : 0, be32(2), entry(2, [1]), entry(1, primary))));
  const ftyp = isoBox('ftyp', brand, be32(0), 'mif1', brand === 'avif' ? 'miaf' : 'heic');
  return bytes(ftyp, meta, mdat ? isoBox('mdat', new Uint8Array(16)) : []);
}
