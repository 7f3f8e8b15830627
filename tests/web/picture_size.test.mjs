// The picture's sides from its header: each format the page opens, the
// limits of a side, damaged and hostile files, and that only the header is
// read. Run: node --test tests/web/picture_size.test.mjs

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileReader, readPictureSize } from '../../web/src/picture_size.mjs';
import {
  PNG_SIGNATURE, be16, be32, bmp, bytes, gif, heif, isoBox, jpeg, jpegSegment, le16, le32, png,
  pngChunk, tiff, tiffLayout, webp,
} from './pictures.mjs';

// A file of `size` bytes: `pieces` ([offset, bytes]) over `fill(offset)`, so
// that a test can hand over gigabytes it never holds. `log` counts what
// readPictureSize read; a read outside the file, or a thousand reads, fail
// the test instead of letting a walk run on.
function fakeFile(size, pieces, fill = () => 0) {
  const log = { reads: 0, bytes: 0 };
  const read = async (offset, length) => {
    assert.ok(offset >= 0 && offset < size && length > 0, `read(${offset}, ${length}) of a file of ${size} bytes`);
    assert.ok(++log.reads <= 1000, 'a thousand reads, and no end');
    const out = new Uint8Array(Math.min(length, size - offset));
    for (let i = 0; i < out.length; i++) out[i] = fill(offset + i);
    for (const [at, piece] of pieces) {
      const from = Math.max(at, offset);
      const to = Math.min(at + piece.length, offset + out.length);
      if (from < to) out.set(piece.subarray(from - at, to - at), from - offset);
    }
    log.bytes += out.length;
    return out;
  };
  return { read, size, log };
}

const fileOf = (data) => fakeFile(data.length, [[0, data]]);
const sparse = ({ size, pieces }) => fakeFile(size, pieces);
const sizeOf = (file) => readPictureSize(file.read, file.size);
const sides = (width, height) => ({ width, height });

/** A copy of `data` with `values` written at `offset`. */
function patched(data, offset, values) {
  const out = data.slice();
  out.set(values, offset);
  return out;
}

/** A copy of `data` with `values` written `offset` bytes after the content of the
 * `nth` (from 0) ISO box of `type`; a negative offset reaches its header. */
function patchedBox(data, type, offset, values, nth = 0) {
  const code = [...type].map((c) => c.charCodeAt(0));
  let found = -1;
  for (let i = 4, seen = 0; i + 4 <= data.length; i++) {
    if (code.every((c, k) => data[i + k] === c) && seen++ === nth) {
      found = i + 4;
      break;
    }
  }
  assert.ok(found > 0, `no ${type} box`);
  return patched(data, found + offset, values);
}

/** A header-only PNG, for sides no test wants the pixels of. */
const pngHeader = (width, height) =>
  bytes(PNG_SIGNATURE, pngChunk('IHDR', bytes(be32(width), be32(height), 8, 2, 0, 0, 0)));

/** Where the frame header of a JPEG starts (its 0xFF). */
const frameAt = (data, marker) =>
  data.findIndex((b, i) => b === 0xff && data[i + 1] === marker && data[i + 2] === 0 && data[i + 3] === 11);

function table(cases) {
  for (const [name, file, want] of cases) {
    test(name, async () => assert.deepEqual(await sizeOf(file), want));
  }
}

describe('readPictureSize', () => {
  describe('each format and its variants', () => {
    // A segment that would read as a 1x1 frame header, were its marker taken for one.
    const decoy = (marker) => jpegSegment(marker, bytes(8, be16(1), be16(1), 1, 1, 0x11, 0));
    const ii = { order: 'II' };
    const mm = { order: 'MM' };
    table([
      ['PNG 640x480', fileOf(png(640, 480)), sides(640, 480)],
      ['APNG 300x200', fileOf(png(300, 200, { animated: true })), sides(300, 200)],
      ['JPEG baseline 640x480', fileOf(jpeg({ width: 640, height: 480 })), sides(640, 480)],
      ['JPEG 4000x3000 with an EXIF thumbnail of 160x120 in APP1',
        fileOf(jpeg({ width: 4000, height: 3000,
          segments: [jpegSegment(0xe1, bytes('Exif\0\0', jpeg({ width: 160, height: 120 })))] })),
        sides(4000, 3000)],
      ['JPEG with DHT, JPG and DAC segments before the frame',
        fileOf(jpeg({ width: 33, height: 17, segments: [decoy(0xc4), decoy(0xc8), decoy(0xcc)] })),
        sides(33, 17)],
      ['JPEG with fill bytes, RST0, TEM and SOI before the frame',
        fileOf(jpeg({ width: 33, height: 17,
          segments: [bytes(0xff, 0xff, 0xff, 0xd0, 0xff, 0x01, 0xff, 0xff, 0xd8, 0xff)] })),
        sides(33, 17)],
      ['JPEG with stray bytes between segments',
        fileOf(jpeg({ width: 33, height: 17, segments: [bytes(0x00, 0x12, 0xff, 0x00)] })),
        sides(33, 17)],
      ...[0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf].map((sof) =>
        [`JPEG frame header ${sof.toString(16).toUpperCase()}`, fileOf(jpeg({ width: 33, height: 17, sof })),
          sides(33, 17)]),
      ['GIF87a 320x200', fileOf(gif(320, 200, { version: '87a' })), sides(320, 200)],
      ['GIF89a 65535x1', fileOf(gif(65535, 1)), sides(65535, 1)],
      ['BMP OS/2 header (16-bit sides) 65535x2', fileOf(bmp(65535, 2, { header: 12 })), sides(65535, 2)],
      ['BMP info header 40, bottom-up 30x20', fileOf(bmp(30, 20)), sides(30, 20)],
      ['BMP info header 40, top-down 30x20', fileOf(bmp(30, 20, { topDown: true })), sides(30, 20)],
      ['BMP V4 header 108, 31x21', fileOf(bmp(31, 21, { header: 108 })), sides(31, 21)],
      ['BMP V5 header 124, top-down 31x21', fileOf(bmp(31, 21, { header: 124, topDown: true })), sides(31, 21)],
      ['WebP VP8 16383x16383', fileOf(webp(16383, 16383, { kind: 'VP8' })), sides(16383, 16383)],
      ['WebP VP8 with scaling bits over 1000x700',
        fileOf(patched(webp(1000, 700, { kind: 'VP8' }), 26, [...le16(1000 | 0xc000), ...le16(700 | 0x4000)])),
        sides(1000, 700)],
      ['WebP VP8L 1x1', fileOf(webp(1, 1)), sides(1, 1)],
      ['WebP VP8L 16384x16384', fileOf(webp(16384, 16384)), sides(16384, 16384)],
      ['WebP VP8X canvas 1000x700', fileOf(webp(1000, 700, { kind: 'VP8X' })), sides(1000, 700)],
      ['WebP VP8X canvas 16777216x1',
        fileOf(patched(webp(1, 1, { kind: 'VP8X' }), 24, [255, 255, 255, 0, 0, 0])), sides(16777216, 1)],
      ['TIFF II, LONG sides', fileOf(tiff(70000, 2, ii)), sides(70000, 2)],
      ['TIFF MM, SHORT sides', fileOf(tiff(5, 3, { ...mm, widthType: 'SHORT' })), sides(5, 3)],
      ['TIFF MM, LONG sides, IFD at the end', fileOf(tiff(5, 3, { ...mm, ifdAtEnd: true })), sides(5, 3)],
      ['BigTIFF II, LONG8 sides', fileOf(tiff(5, 3, { ...ii, bigTiff: true, widthType: 'LONG8' })), sides(5, 3)],
      ['BigTIFF MM, LONG8 sides, IFD at the end',
        fileOf(tiff(5, 3, { ...mm, bigTiff: true, ifdAtEnd: true, widthType: 'LONG8' })), sides(5, 3)],
      ['BigTIFF MM, SHORT sides', fileOf(tiff(5, 3, { ...mm, bigTiff: true, widthType: 'SHORT' })), sides(5, 3)],
      ['TIFF II, ImageLength before ImageWidth',
        fileOf(patched(patched(tiff(5, 3), 10, le16(257)), 22, le16(256))), sides(3, 5)],
      // The thumbnail's ispe comes first in the file; the primary item's counts.
      ['HEIC 4032x3024 with a 320x240 thumbnail', fileOf(heif(4032, 3024)), sides(4032, 3024)],
      ['AVIF 1920x1080 with a 320x240 thumbnail', fileOf(heif(1920, 1080, { brand: 'avif' })), sides(1920, 1080)],
      ['HEIF (mif1) turned a quarter by irot', fileOf(heif(4032, 3024, { brand: 'mif1', rotation: 1 })),
        sides(3024, 4032)],
      ['HEIC turned a half by irot', fileOf(heif(4032, 3024, { rotation: 2 })), sides(4032, 3024)],
      ['HEIC turned three quarters by irot', fileOf(heif(4032, 3024, { rotation: 3 })), sides(3024, 4032)],
      // libheif 1.23 (Debian 13) codes a 321x203 picture as 322x204 and crops it.
      ['HEIC coded 322x204, its clean aperture 321x203',
        fileOf(heif(322, 204, { clap: [321, 1, 203, 1] })), sides(321, 203)],
      ['HEIC with a clean aperture of halves, rounded', fileOf(heif(322, 204, { clap: [641, 2, 405, 2] })),
        sides(321, 203)],
      ['HEIC cropped by clap, then turned by irot',
        fileOf(heif(322, 204, { clap: [321, 1, 203, 1], rotation: 1 })), sides(203, 321)],
      ['HEIC with ipma version 1 and 15-bit indices',
        fileOf(heif(640, 480, { ipmaVersion: 1, wide: true })), sides(640, 480)],
      ['HEIC with its mdat before meta',
        fileOf(bytes(isoBox('ftyp', 'heic', be32(0), 'mif1'), isoBox('mdat', new Uint8Array(5000)),
          heif(640, 480, { mdat: false }).subarray(24))), sides(640, 480)],
    ]);
  });

  describe('sides at the limits', () => {
    const max = 2 ** 31 - 1;
    table([
      ['PNG 2147483647x1', fileOf(pngHeader(max, 1)), sides(max, 1)],
      ['PNG 2147483648x1', fileOf(pngHeader(max + 1, 1)), null],
      ['PNG 0x5', fileOf(png(0, 5)), null],
      ['PNG 5x0', fileOf(png(5, 0)), null],
      ['JPEG 8x0 (height from a later DNL)', fileOf(jpeg({ width: 8, height: 0 })), null],
      ['JPEG 0x8', fileOf(jpeg({ width: 0, height: 8 })), null],
      ['GIF 0x4', fileOf(gif(0, 4)), null],
      ['BMP 0x4', fileOf(bmp(0, 4)), null],
      ['BMP 4x0', fileOf(bmp(4, 0)), null],
      ['BMP OS/2 header 4x0', fileOf(bmp(4, 0, { header: 12 })), null],
      ['BMP width -4', fileOf(patched(bmp(4, 4), 18, le32(-4))), null],
      ['BMP height -2147483647 (top-down)', fileOf(patched(bmp(4, 1), 22, le32(-max))), sides(4, max)],
      ['BMP height -2147483648', fileOf(patched(bmp(4, 1), 22, le32(-max - 1))), null],
      ['WebP VP8 0x5', fileOf(webp(0, 5, { kind: 'VP8' })), null],
      ['WebP VP8 5x0', fileOf(webp(5, 0, { kind: 'VP8' })), null],
      ['TIFF 0x3', fileOf(tiff(0, 3)), null],
      ['TIFF LONG 2147483647x1', sparse(tiffLayout(max, 1)), sides(max, 1)],
      ['TIFF LONG 2147483648x1', sparse(tiffLayout(max + 1, 1)), null],
      ['TIFF LONG 1x4294967295', sparse(tiffLayout(1, 2 ** 32 - 1)), null],
      ['BigTIFF LONG8 4294967296x1',
        sparse(tiffLayout(2 ** 32, 1, { bigTiff: true, widthType: 'LONG8' })), null],
    ]);
  });

  describe('no picture, or a damaged one', () => {
    const png4 = png(4, 4);
    const vp8 = webp(4, 4, { kind: 'VP8' });
    const vp8l = webp(4, 4);
    const tiffII = tiff(5, 3); // IFD at 8, entries from 10, ImageWidth first
    table([
      ['an empty file', fileOf(new Uint8Array(0)), null],
      ['a text file', fileOf(bytes('Rasterlot rechnet Zentimeter in Pixel um.\n')), null],
      ['a text that starts with BM', fileOf(bytes('BMW 320d, Baujahr 2004, 150 PS, ...\n')), null],
      ['a text that starts with II', fileOf(bytes('II. Kapitel: Vom Scannen und Drucken\n')), null],
      ['a RIFF WAVE sound', fileOf(bytes('RIFF', le32(36), 'WAVEfmt ', le32(16), new Uint8Array(24))), null],
      ['GIF88a', fileOf(patched(gif(4, 4), 3, [56, 56])), null],
      ['PNG with a broken IHDR checksum', fileOf(patched(png4, 19, [5])), null],
      ['PNG whose first chunk is no IHDR',
        fileOf(bytes(PNG_SIGNATURE, pngChunk('IHDX', bytes(be32(4), be32(4), 8, 2, 0, 0, 0)))), null],
      ['JPEG frame header shorter than 8 bytes',
        fileOf(bytes(0xff, 0xd8, 0xff, 0xc0, be16(7), 8, be16(4), be16(4))), null],
      ['JPEG segment length 1', fileOf(bytes(0xff, 0xd8, 0xff, 0xe0, be16(1), jpeg({ width: 4, height: 4 }))), null],
      ['JPEG scan before any frame header',
        fileOf(bytes(0xff, 0xd8, jpegSegment(0xda, bytes(1, 1, 0, 0, 63, 0)), jpeg({ width: 4, height: 4 }))), null],
      ['JPEG end before any frame header', fileOf(bytes(0xff, 0xd8, 0xff, 0xd9, jpeg({ width: 4, height: 4 }))), null],
      ['WebP VP8 without its start code', fileOf(patched(vp8, 23, [0x9d, 0x01, 0x2b])), null],
      ['WebP VP8 inter frame', fileOf(patched(vp8, 20, [0x11])), null],
      ['WebP VP8L with a wrong signature', fileOf(patched(vp8l, 20, [0x2e])), null],
      ['WebP VP8L of version 1', fileOf(patched(vp8l, 24, [vp8l[24] | 0x20])), null],
      ['WebP whose first chunk is ALPH', fileOf(patched(vp8l, 12, bytes('ALPH'))), null],
      ['BMP with an info header of 20 bytes', fileOf(patched(bmp(4, 4), 14, le32(20))), null],
      ['BMP of 2 planes', fileOf(patched(bmp(4, 4), 26, le16(2))), null],
      ['TIFF of version 44', fileOf(patched(tiffII, 2, le16(44))), null],
      ['BigTIFF with 4-byte offsets', fileOf(patched(tiff(5, 3, { bigTiff: true }), 4, le16(4))), null],
      ['TIFF without ImageWidth', fileOf(patched(tiffII, 10, le16(255))), null],
      ['TIFF with ImageWidth of type RATIONAL', fileOf(patched(tiffII, 12, le16(5))), null],
      ['TIFF with two ImageWidth values', fileOf(patched(tiffII, 14, le32(2))), null],
      ['TIFF with ImageWidth of type LONG8 (BigTIFF only)', fileOf(patched(tiffII, 12, le16(16))), null],
      ['an MP4 video, which starts with ftyp too',
        fileOf(bytes(isoBox('ftyp', 'isom', be32(0), 'isom', 'mp41'), heif(640, 480).subarray(24))), null],
      ['HEIC whose pitm names no item', fileOf(patchedBox(heif(640, 480), 'pitm', 4, be16(7))), null],
      ['HEIC whose primary item has no ispe, only its thumbnail',
        fileOf(patchedBox(heif(640, 480), 'ispe', -4, bytes('free'), 1)), null],
      ['HEIC with a box running past meta', fileOf(patchedBox(heif(640, 480), 'iprp', -8, be32(5000))), null],
      ['HEIC with a clean aperture of denominator 0', fileOf(heif(322, 204, { clap: [321, 0, 203, 1] })), null],
      ['HEIC with a clean aperture wider than the picture', fileOf(heif(322, 204, { clap: [323, 1, 203, 1] })),
        null],
    ]);
  });

  test('a header cut short: null up to the last byte needed, then the size', async () => {
    const jpg = jpeg({ width: 33, height: 17 });
    const cases = [
      ['PNG', png(33, 17), 33], // through IHDR's checksum
      ['GIF', gif(33, 17), 10],
      ['BMP OS/2 header', bmp(33, 17, { header: 12 }), 24],
      ['BMP info header', bmp(33, 17), 28],
      ['WebP VP8', webp(33, 17, { kind: 'VP8' }), 30],
      ['WebP VP8L', webp(33, 17), 25],
      ['WebP VP8X', webp(33, 17, { kind: 'VP8X' }), 30],
      ['JPEG', jpg, frameAt(jpg, 0xc0) + 9],
      ['TIFF', tiff(33, 17), 34],
      ['BigTIFF', tiff(33, 17, { bigTiff: true }), 64],
      ['HEIC', heif(33, 17, { mdat: false }), heif(33, 17, { mdat: false }).length], // through meta
    ];
    for (const [name, data, needed] of cases) {
      for (let n = 0; n < needed; n++) {
        assert.equal(await sizeOf(fileOf(data.subarray(0, n))), null, `${name} cut to ${n} bytes`);
      }
      assert.deepEqual(await sizeOf(fileOf(data.subarray(0, needed))), sides(33, 17), `${name} cut to ${needed} bytes`);
    }
  });

  describe('hostile files end in null', () => {
    const tb = 2 ** 40;
    const soi = [[0, bytes(0xff, 0xd8)]];
    const repeat = (pattern, from) => (at) => pattern[(at - from) % pattern.length] ?? 0;
    const bigHeader = (ifd) => {
      const h = new DataView(new ArrayBuffer(16));
      h.setUint16(0, 0x4949);
      h.setUint16(2, 43, true);
      h.setUint16(4, 8, true);
      h.setBigUint64(8, ifd, true);
      return new Uint8Array(h.buffer);
    };
    const tiffII = tiff(5, 3);
    const sideEntries = bytes(le16(256), le16(4), le32(1), le32(7), le16(257), le16(4), le32(1), le32(5),
      new Uint8Array(16));
    table([
      ['JPEG: fill bytes to the end of a terabyte', fakeFile(tb, soi, () => 0xff), null],
      ['JPEG: stray bytes to the end of a terabyte', fakeFile(tb, soi, () => 0x12), null],
      ['JPEG: empty COM segments to the end of a terabyte', fakeFile(tb, soi, repeat([0xff, 0xfe, 0, 2], 2)), null],
      ['JPEG: 64 KB APP1 segments to the end of a terabyte',
        fakeFile(tb, soi, repeat([0xff, 0xe1, 0xff, 0xff, ...new Uint8Array(65533)], 2)), null],
      ['JPEG: a segment running past the end', fileOf(bytes(0xff, 0xd8, 0xff, 0xe1, 0xff, 0xff, 'Exif\0\0')), null],
      ['TIFF: first IFD beyond the end', fileOf(patched(tiffII, 4, le32(tiffII.length + 100))), null],
      // Read as an IFD, the header would give 7x5 from the entries that follow it.
      ['TIFF: first IFD at 0, the header itself',
        fileOf(bytes('II', le16(42), le32(0), new Uint8Array(6), sideEntries)), null],
      ['TIFF: first IFD at 4, inside the header',
        fileOf(bytes('II', le16(42), le32(4), new Uint8Array(10), sideEntries)), null],
      ['TIFF: no ImageWidth, next IFD pointing back to itself',
        fileOf(patched(patched(tiffII, 10, le16(255)), 10 + 12 * 12, le32(8))), null],
      ['TIFF: 65535 empty entries in a sparse gigabyte',
        fakeFile(2 ** 30, [[0, bytes('II', le16(42), le32(8), le16(65535))]]), null],
      ['BigTIFF: 2^64-1 entries over a terabyte of zeros',
        fakeFile(tb, [[0, bigHeader(16n)], [16, new Uint8Array(8).fill(0xff)]]), null],
      ['BigTIFF: first IFD at 2^64-1', fakeFile(tb, [[0, bigHeader(2n ** 64n - 1n)]]), null],
      ['BigTIFF: first IFD at 2^53', fakeFile(tb, [[0, bigHeader(2n ** 53n)]]), null],
      ['HEIC: empty boxes to the end of a terabyte, no meta',
        fakeFile(tb, [[0, heif(1, 1).subarray(0, 24)]], repeat([0, 0, 0, 8, 0x66, 0x72, 0x65, 0x65], 24)), null],
      ['HEIC: an mdat of 2^62 bytes before meta',
        fakeFile(tb, [[0, bytes(heif(1, 1).subarray(0, 24), be32(1), 'mdat', be32(2 ** 30), be32(0))]]), null],
      ['HEIC: a meta of 4 GB', fakeFile(tb, [[0, bytes(heif(1, 1).subarray(0, 24), be32(2 ** 32 - 1), 'meta')]]), null],
    ]);
  });

  test('sizes a picture from its header alone, reading at most 16 KB', async () => {
    const icc = jpegSegment(0xe2, bytes('ICC_PROFILE\0', 1, 1, new Uint8Array(65000)));
    const cases = [
      ['PNG 12000x9000', fileOf(png(12000, 9000)), sides(12000, 9000)],
      ['JPEG 12000x9000 after a 64 KB EXIF and two ICC segments',
        fileOf(jpeg({ width: 12000, height: 9000, exif: 65533, segments: [icc, icc] })), sides(12000, 9000)],
      ['TIFF II 12000x9000, IFD after 108 MB of pixels',
        sparse(tiffLayout(12000, 9000, { ifdAtEnd: true })), sides(12000, 9000)],
      ['BigTIFF MM 80000x60000, IFD after 4.8 GB of pixels',
        sparse(tiffLayout(80000, 60000, { order: 'MM', bigTiff: true, ifdAtEnd: true })), sides(80000, 60000)],
    ];
    for (const [name, file, want] of cases) {
      assert.deepEqual(await sizeOf(file), want, name);
      assert.ok(file.log.bytes <= 16 * 1024, `${name}: read ${file.log.bytes} of ${file.size} bytes`);
    }
  });

  test('refuses a size that is no byte count', async () => {
    const read = async () => new Uint8Array(0);
    for (const size of [-1, 1.5, NaN, 2 ** 53, '12']) {
      await assert.rejects(readPictureSize(read, size), TypeError, String(size));
    }
  });
});

// A Blob stands for the browser's File, which Node 18 lacks: File adds only a name.
describe('fileReader', () => {
  const blob = new Blob([Uint8Array.from({ length: 10 }, (_, i) => i)]);

  for (const [name, offset, length, want] of [
    ['reads the range asked for', 2, 3, [2, 3, 4]],
    ['returns what is left at the end', 8, 5, [8, 9]],
  ]) {
    test(name, async () => assert.deepEqual(await fileReader(blob)(offset, length), Uint8Array.from(want)));
  }

  for (const [name, file, want] of [
    ['sizes a PNG Blob', new Blob([png(33, 17)], { type: 'image/png' }), sides(33, 17)],
    ['sizes a TIFF by its content, though typed image/jpeg',
      new Blob([tiff(33, 17)], { type: 'image/jpeg' }), sides(33, 17)],
    ['gives null for a text Blob', new Blob(['keine Bilddatei'], { type: 'image/png' }), null],
  ]) {
    test(name, async () => assert.deepEqual(await readPictureSize(fileReader(file), file.size), want));
  }
});
