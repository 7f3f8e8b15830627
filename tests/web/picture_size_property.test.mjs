// Mutated pictures against the page's header reader: whatever the bytes, it
// settles within its budget of reads, never reads outside the file, and
// answers sides that fit the calculator or null, which the page turns into
// the window's refusal of a file no reader knows. It never throws: a throw
// would tell the user that the file could not be read at all. Seeds: a valid
// file of each format and variant (pictures.mjs, and the picture-size
// fuzzer's seeds, which Qt wrote), mutated by bit flips, cuts, inserted and
// removed bytes, large length fields and a file longer than its bytes.
// A failure prints fast-check's seed and path, which replay it:
//   fc.assert(..., { seed, path, endOnFailure: true })
// Run: node --test tests/web/picture_size_property.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import fc from 'fast-check';
import { readPictureSize } from '../../web/src/picture_size.mjs';
import { bmp, bytes, gif, heif, isoBox, jpeg, jpegSegment, png, tiff, webp } from './pictures.mjs';

const SEED = 20270103;
const RUNS = 10000;
const MAX_READS = 64; // picture_size.mjs's budget
const MAX_SIDE = 2 ** 31 - 1;

const corpus = new URL('../fuzz/corpus/fuzz_picture_size/', import.meta.url);
const seeds = [
  ['PNG', png(33, 17)],
  ['APNG', png(33, 17, { animated: true })],
  ['JPEG baseline', jpeg({ width: 33, height: 17 })],
  ['JPEG progressive', jpeg({ width: 33, height: 17, sof: 0xc2 })],
  ['JPEG with an EXIF thumbnail',
    jpeg({ width: 33, height: 17, segments: [jpegSegment(0xe1, bytes('Exif\0\0', jpeg({ width: 8, height: 8 })))] })],
  ['GIF87a', gif(5, 3, { version: '87a' })],
  ['GIF89a', gif(5, 3)],
  ['BMP OS/2', bmp(5, 3, { header: 12 })],
  ['BMP info', bmp(5, 3)],
  ['BMP V5 top-down', bmp(5, 3, { header: 124, topDown: true })],
  ['WebP VP8', webp(33, 17, { kind: 'VP8' })],
  ['WebP VP8L', webp(33, 17)],
  ['WebP VP8X', webp(33, 17, { kind: 'VP8X' })],
  ['TIFF II', tiff(5, 3)],
  ['TIFF MM, SHORT sides', tiff(5, 3, { order: 'MM', widthType: 'SHORT' })],
  ['TIFF, IFD at the end', tiff(5, 3, { ifdAtEnd: true })],
  ['BigTIFF', tiff(5, 3, { bigTiff: true, widthType: 'LONG8' })],
  ['HEIC with a thumbnail', heif(64, 48)],
  ['HEIC turned by irot, ipma version 1, 15-bit indices',
    heif(64, 48, { rotation: 1, ipmaVersion: 1, wide: true })],
  ['AVIF', heif(64, 48, { brand: 'avif' })],
  ['HEIC cropped by clap, then turned', heif(64, 48, { clap: [63, 1, 47, 1], rotation: 1 })],
  ['HEIC with a 64-bit box size', bytes(heif(64, 48, { mdat: false }),
    bytes(0, 0, 0, 1, 'mdat', 0, 0, 0, 0, 0, 0, 0, 24, new Uint8Array(8)))],
  ['HEIC with its mdat first', bytes(isoBox('ftyp', 'heic', 0, 0, 0, 0, 'mif1'), isoBox('mdat', new Uint8Array(40)),
    heif(64, 48, { mdat: false }).subarray(24))],
  ...readdirSync(corpus).sort().map((name) => [`seed ${name}`, new Uint8Array(readFileSync(new URL(name, corpus)))]),
];

// Length fields and offsets at their edges: 0, 1, around a header's size,
// the largest of 16, 24, 31, 32 and 53 bits.
const LARGE = [0, 1, 7, 8, 16, 0x7fff, 0xffff, 0xffffff, 0x7fffffff, 0x80000000, 0xfffffff0, 0xffffffff,
  Number.MAX_SAFE_INTEGER];

const position = fc.nat({ max: 4095 });
const mutation = fc.oneof(
  fc.record({ kind: fc.constant('flip'), at: position, bit: fc.nat({ max: 7 }) }),
  fc.record({ kind: fc.constant('cut'), at: position }),
  fc.record({ kind: fc.constant('insert'), at: position, data: fc.uint8Array({ minLength: 1, maxLength: 16 }) }),
  fc.record({ kind: fc.constant('remove'), at: position, count: fc.integer({ min: 1, max: 16 }) }),
  fc.record({ kind: fc.constant('large'), at: position, value: fc.constantFrom(...LARGE),
    width: fc.constantFrom(2, 3, 4, 8), le: fc.boolean() }),
);
// The file may be longer than the bytes given: the rest is `fill`, up to
// sizes no test holds in memory.
const tail = fc.option(fc.record({
  extra: fc.constantFrom(1, 4096, 1 << 20, 2 ** 32, 2 ** 40),
  fill: fc.constantFrom(0x00, 0xff),
}), { freq: 3 });

function mutated(data, mutations) {
  let out = data;
  for (const m of mutations) {
    const at = out.length === 0 ? 0 : m.at % (out.length + (m.kind === 'insert' ? 1 : 0));
    if (m.kind === 'flip' && out.length > 0) {
      out = out.slice();
      out[at] ^= 1 << m.bit;
    } else if (m.kind === 'cut') {
      out = out.slice(0, at);
    } else if (m.kind === 'insert') {
      out = bytes(out.subarray(0, at), m.data, out.subarray(at));
    } else if (m.kind === 'remove') {
      out = bytes(out.subarray(0, at), out.subarray(at + m.count));
    } else if (m.kind === 'large') {
      out = out.slice();
      const value = BigInt(m.value);
      for (let i = 0; i < m.width && at + i < out.length; i++) {
        const shift = BigInt(8 * (m.le ? i : m.width - 1 - i));
        out[at + i] = Number((value >> shift) & 0xffn);
      }
    }
  }
  return out;
}

// A file of `data` and then `extra` bytes of `fill`, whose reader records
// every read that asks for bytes outside it, or more reads than the budget.
function strictFile(data, extra = 0, fill = 0) {
  const size = data.length + extra;
  const faults = [];
  let reads = 0;
  const read = async (offset, length) => {
    reads++;
    if (!Number.isSafeInteger(offset) || !Number.isSafeInteger(length) || offset < 0 || length < 1 ||
        offset + length > size) {
      faults.push(`read(${offset}, ${length}) of a file of ${size} bytes`);
    }
    if (reads > MAX_READS) faults.push(`read ${reads}, over the budget of ${MAX_READS}`);
    const out = new Uint8Array(Math.max(0, Math.min(length, size - offset)));
    out.fill(fill);
    if (offset < data.length) out.set(data.subarray(offset, offset + out.length));
    return out;
  };
  return { read, size, faults };
}

async function answer(data, extra, fill) {
  const file = strictFile(data, extra, fill);
  let result;
  try {
    result = await readPictureSize(file.read, file.size);
  } catch (error) {
    assert.fail(`threw ${error?.stack ?? error}`);
  }
  assert.deepEqual(file.faults, []);
  return result;
}

test('mutated pictures: null or sides that fit, within the file and the budget, never a throw',
  // A guard, never reached by a passing run: an endless loop in the reader
  // fails here instead of stalling the step.
  { timeout: 600_000 },
  async () => {
    await fc.assert(
      fc.asyncProperty(fc.nat({ max: seeds.length - 1 }), fc.array(mutation, { minLength: 1, maxLength: 4 }), tail,
        async (index, mutations, more) => {
          const data = mutated(seeds[index][1], mutations);
          const result = await answer(data, more?.extra ?? 0, more?.fill ?? 0);
          if (result !== null) {
            assert.deepEqual(Object.keys(result), ['width', 'height'], seeds[index][0]);
            for (const side of [result.width, result.height]) {
              assert.ok(Number.isInteger(side) && side >= 1 && side <= MAX_SIDE, `${seeds[index][0]}: side ${side}`);
            }
          }
          // The same bytes, the same answer: nothing is left over from a read.
          assert.deepEqual(await answer(data, more?.extra ?? 0, more?.fill ?? 0), result);
        }),
      { seed: SEED, numRuns: RUNS });
  });

test('every seed gives its sides unmutated', async () => {
  for (const [name, data] of seeds) {
    const result = await answer(data);
    assert.ok(result !== null || /\.(ico|ppm|xpm)$/.test(name), `${name} gave no sides`);
  }
});
