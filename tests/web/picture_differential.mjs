// The same sides from both readers: the page's reader of picture headers
// (web/src/picture_size.mjs) and the window's, Qt's image readers as the
// window uses them (rasterlot_window_picture_size), on the same files: the
// picture-size fuzzer's seeds, and files that Debian's tools make here in
// each format and its variants, turned by EXIF or TIFF orientation, with
// thumbnails, and cut short. Each file must give both the same sides, or
// both a refusal, or a difference that the table below names with its
// reason. Prints every file's answers and how many files it compared.
//   node tests/web/picture_differential.mjs WINDOW_READER SEEDS_FOLDER...
// The tools: ImageMagick, cjpeg and wrjpgcom (libjpeg-turbo-progs), cwebp
// and gif2webp (webp), heif-enc (libheif-examples), avifenc (libavif-bin),
// tiffcp and tiffset (libtiff-tools), exiftool (libimage-exiftool-perl).

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { open } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { readPictureSize } from '../../web/src/picture_size.mjs';

// Debian 13's ImageMagick 7 is "magick"; Debian 12's 6 is "convert".
const magick = ['magick', 'convert'].find((name) => {
  try {
    execFileSync(name, ['-version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
});

// The files made, each by its commands, run in the work folder. Their
// extension names their format for the table of differences. The base
// picture has odd sides, one of them over 256, so that no byte of a side
// stands in for another; the thumbnail is larger than it, so that a reader
// that took the thumbnail's sides would show.
const BASE = [321, 203];
const pictures = [
  ['base.png', [magick, '-size', BASE.join('x'), 'gradient:red-blue', '-depth', '8', 'png24:base.png']],
  ['base.ppm', [magick, 'base.png', 'base.ppm']],
  ['big.jpg', [magick, '-size', '640x480', 'xc:green', 'big.jpg']],
  ['small.tif', [magick, '-size', '40x30', 'xc:green', 'small.tif']],

  ['png_gray.png', [magick, 'base.png', '-colorspace', 'Gray', 'png_gray.png']],
  ['png_palette.png', [magick, 'base.png', 'png8:png_palette.png']],
  ['png_alpha.png', [magick, 'base.png', '-alpha', 'set', '-channel', 'A', '-evaluate', 'set', '50%',
    'png32:png_alpha.png']],
  ['png_16bit.png', [magick, 'base.png', 'png48:png_16bit.png']],
  ['png_interlaced.png', [magick, 'base.png', '-interlace', 'PNG', 'png_interlaced.png']],

  ['jpeg_baseline.jpg', ['cjpeg', '-outfile', 'jpeg_baseline.jpg', 'base.ppm']],
  ['jpeg_progressive.jpg', ['cjpeg', '-progressive', '-outfile', 'jpeg_progressive.jpg', 'base.ppm']],
  ['jpeg_arithmetic.jpg', ['cjpeg', '-arithmetic', '-outfile', 'jpeg_arithmetic.jpg', 'base.ppm']],
  ['jpeg_gray.jpg', ['cjpeg', '-grayscale', '-outfile', 'jpeg_gray.jpg', 'base.ppm']],
  ['jpeg_optimized.jpg', ['cjpeg', '-optimize', '-restart', '1', '-outfile', 'jpeg_optimized.jpg', 'base.ppm']],
  ['jpeg_comment.jpg', ['wrjpgcom', '-comment', 'Scan 1200 ppi', 'jpeg_baseline.jpg'], 'stdout'],
  ['jpeg_imagemagick.jpg', [magick, 'base.png', '-sampling-factor', '4:2:2', 'jpeg_imagemagick.jpg']],
  // EXIF orientation: 6 and 8 turn a quarter, 5 and 7 turn and mirror.
  ...[3, 5, 6, 7, 8].map((n) => [`jpeg_exif_orientation_${n}.jpg`,
    ['cp', 'jpeg_baseline.jpg', `jpeg_exif_orientation_${n}.jpg`],
    ['exiftool', '-q', '-overwrite_original', '-n', `-Orientation=${n}`, `jpeg_exif_orientation_${n}.jpg`]]),
  ['jpeg_exif_thumbnail.jpg', ['cp', 'jpeg_baseline.jpg', 'jpeg_exif_thumbnail.jpg'],
    ['exiftool', '-q', '-overwrite_original', '-n', '-Orientation=6', '-ThumbnailImage<=big.jpg',
      'jpeg_exif_thumbnail.jpg']],

  ['gif89a.gif', [magick, 'base.png', 'gif89a.gif']],
  ['gif87a.gif', [magick, 'base.png', 'GIF87:gif87a.gif']],
  // A first frame smaller than the screen it is drawn on.
  ['gif_small_frame.gif', [magick, '-size', '50x30', 'xc:red', '-set', 'page', `${BASE.join('x')}+10+20`,
    'gif_small_frame.gif']],
  ['gif_animated.gif', [magick, '-delay', '10', 'base.png', '-size', '50x30', 'xc:red', '-loop', '0',
    'gif_animated.gif']],

  ['bmp_info.bmp', [magick, 'base.png', 'BMP3:bmp_info.bmp']],
  ['bmp_v5.bmp', [magick, 'base.png', 'BMP:bmp_v5.bmp']],
  ['bmp_os2.bmp', [magick, 'base.png', 'BMP2:bmp_os2.bmp']],
  ['bmp_palette.bmp', [magick, 'base.png', '-type', 'Palette', 'BMP3:bmp_palette.bmp']],
  ['bmp_rle.bmp', [magick, 'base.png', '-type', 'Palette', '-compress', 'RLE', 'BMP3:bmp_rle.bmp']],
  ['bmp_mono.bmp', [magick, 'base.png', '-monochrome', 'BMP3:bmp_mono.bmp']],

  ['webp_lossy.webp', ['cwebp', '-quiet', 'base.png', '-o', 'webp_lossy.webp']],
  ['webp_lossless.webp', ['cwebp', '-quiet', '-lossless', 'base.png', '-o', 'webp_lossless.webp']],
  ['webp_alpha.webp', ['cwebp', '-quiet', 'png_alpha.png', '-o', 'webp_alpha.webp']],
  ['webp_exif_orientation_6.webp', ['cwebp', '-quiet', '-metadata', 'exif', 'jpeg_exif_orientation_6.jpg', '-o',
    'webp_exif_orientation_6.webp']],
  ['webp_animated.webp', ['gif2webp', '-quiet', 'gif_animated.gif', '-o', 'webp_animated.webp']],

  ['tiff_plain.tif', [magick, 'base.png', '-compress', 'None', 'tiff_plain.tif']],
  ['tiff_lzw.tif', ['tiffcp', '-c', 'lzw', 'tiff_plain.tif', 'tiff_lzw.tif']],
  ['tiff_zip.tif', ['tiffcp', '-c', 'zip', 'tiff_plain.tif', 'tiff_zip.tif']],
  ['tiff_packbits.tif', ['tiffcp', '-c', 'packbits', 'tiff_plain.tif', 'tiff_packbits.tif']],
  ['tiff_jpeg.tif', ['tiffcp', '-c', 'jpeg', '-r', '16', 'tiff_plain.tif', 'tiff_jpeg.tif']],
  ['tiff_big_endian.tif', ['tiffcp', '-B', 'tiff_plain.tif', 'tiff_big_endian.tif']],
  ['tiff_tiled.tif', ['tiffcp', '-t', '-w', '64', '-l', '64', 'tiff_plain.tif', 'tiff_tiled.tif']],
  ['tiff_bigtiff.tif', ['tiffcp', '-8', 'tiff_plain.tif', 'tiff_bigtiff.tif']],
  ['tiff_bigtiff_big_endian.tif', ['tiffcp', '-8', '-B', 'tiff_plain.tif', 'tiff_bigtiff_big_endian.tif']],
  ['tiff_16bit_gray.tif', [magick, 'base.png', '-colorspace', 'Gray', '-depth', '16', 'tiff_16bit_gray.tif']],
  ['tiff_cmyk.tif', [magick, 'base.png', '-colorspace', 'CMYK', 'tiff_cmyk.tif']],
  // Orientation 6 and 8 turn a quarter.
  ...[3, 6, 8].map((n) => [`tiff_orientation_${n}.tif`, ['cp', 'tiff_lzw.tif', `tiff_orientation_${n}.tif`],
    ['tiffset', '-s', '274', String(n), `tiff_orientation_${n}.tif`]]),
  // A thumbnail as the second page, and as the first.
  ['tiff_thumbnail_after.tif', ['tiffcp', 'tiff_lzw.tif', 'small.tif', 'tiff_thumbnail_after.tif']],
  ['tiff_thumbnail_first.tif', ['tiffcp', 'small.tif', 'tiff_lzw.tif', 'tiff_thumbnail_first.tif']],

  ['heif_plain.heic', ['heif-enc', '-q', '50', '-o', 'heif_plain.heic', 'base.png']],
  ['heif_thumbnail.heic', ['heif-enc', '-q', '50', '-t', '64', '-o', 'heif_thumbnail.heic', 'base.png']],
  ['heif_from_exif_orientation_6.heic', ['heif-enc', '-q', '50', '-o', 'heif_from_exif_orientation_6.heic',
    'jpeg_exif_orientation_6.jpg']],
  ['avif_plain.avif', ['avifenc', '-s', '10', 'base.png', 'avif_plain.avif']],
  ['avif_irot_1.avif', ['avifenc', '-s', '10', '--irot', '1', 'base.png', 'avif_irot_1.avif']],

  // Formats only the window's Qt reads.
  ['other.pgm', [magick, 'base.png', 'other.pgm']],
  ['other.tga', [magick, 'base.png', 'other.tga']],
  ['other.ico', [magick, 'base.png', '-resize', '48x32', 'other.ico']],
  ['other.xbm', [magick, 'base.png', 'other.xbm']],
];

// Each made picture is cut short too: to the bytes a reader needs to learn
// that it is this format, and to half its header.
const CUTS = [16, 40, 100];

// The differences on purpose. `formats` are extensions, `page` and `window`
// what each reader gives (sides, refused); a row with `cut` holds only for a
// copy cut short whose page answer is the whole file's, one with `sides`
// only where the page gives one of those. Each difference seen
// must have its row here; a row whose difference is not seen is reported,
// not failed: a newer Qt may read what Debian 12's does not.
const DIFFERENCES = [
  {
    name: 'a format only Qt reads',
    formats: ['ppm', 'pgm', 'pbm', 'xpm', 'xbm', 'ico'],
    page: 'refused',
    window: 'sides',
    why: 'the page reads the formats of photos and scans (PNG, JPEG, GIF, BMP, WebP, TIFF, HEIF, AVIF); ' +
      'these are formats of icons and tools, which a browser\'s picker does not offer for pictures',
  },
  {
    name: 'HEIF and AVIF',
    formats: ['heic', 'avif'],
    page: 'sides',
    // The base picture's, turned where irot turns it: libheif 1.23 turns a
    // JPEG's EXIF orientation into irot, and codes 321x203 as 322x204
    // cropped by clap.
    sides: [BASE.join(' '), [...BASE].reverse().join(' ')],
    window: 'refused',
    why: 'Debian\'s Qt (qt6-image-formats-plugins 6.4 on Debian 12, 6.8 on Debian 13) has no HEIF or AVIF ' +
      'reader; the page reads them, as phones save them, cropped by their clap and turned by their irot',
  },
  {
    name: 'cut short after the sides',
    formats: ['png', 'jpg', 'gif', 'bmp', 'webp'],
    cut: true,
    page: 'sides',
    window: 'refused',
    why: 'the page reads the header up to the sides and no further, so that a 100-megapixel scan is sized ' +
      'from its first bytes; Qt\'s readers read on to the first pixels (PNG: every chunk before them, ' +
      'JPEG: its tables, GIF: the first image\'s descriptor, BMP: its colour table, animated WebP: its ' +
      'first frame) and refuse a file that ends before them',
  },
];

const kind = (answer) => (/^\d+ \d+$/.test(answer) ? 'sides' : answer);

// The files made, and for each copy cut short the file it was cut from.
function make(work) {
  const made = [];
  const wholes = new Map();
  for (const [name, ...commands] of pictures) {
    const stdout = commands.at(-1) === 'stdout';
    for (const [command, ...args] of stdout ? commands.slice(0, -1) : commands) {
      try {
        const out = execFileSync(command, args, { cwd: work, stdio: ['ignore', 'pipe', 'pipe'] });
        if (stdout) writeFileSync(join(work, name), out);
      } catch (error) {
        throw new Error(`${name}: ${command} ${args.join(' ')} failed: ${error.stderr ?? error.message}`);
      }
    }
    made.push(join(work, name));
  }
  for (const file of [...made]) {
    const data = readFileSync(file);
    for (const cut of CUTS.filter((n) => n < data.length)) {
      const [stem, ext] = basename(file).split('.');
      const name = join(work, `${stem}_cut_${cut}.${ext}`);
      writeFileSync(name, data.subarray(0, cut));
      made.push(name);
      wholes.set(name, file);
    }
  }
  return { made, wholes };
}

// As the page reads a file it is given: refused for null, unreadable for a
// failing read (app.mjs).
async function pageAnswer(file) {
  let handle;
  try {
    handle = await open(file);
    const { size } = await handle.stat();
    const read = async (offset, length) => {
      const buffer = new Uint8Array(length);
      const { bytesRead } = await handle.read(buffer, 0, length, offset);
      return buffer.subarray(0, bytesRead);
    };
    const sides = await readPictureSize(read, size);
    return sides ? `${sides.width} ${sides.height}` : 'refused';
  } catch {
    return 'unreadable';
  } finally {
    await handle?.close();
  }
}

// Qt's readers complain of each damaged file on stderr: shown only if the
// reader fails.
function windowAnswers(reader, files) {
  let out;
  try {
    out = execFileSync(reader, files, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`${reader} failed: ${error.stderr ?? error.message}`);
  }
  const answers = out.trimEnd().split('\n');
  if (answers.length !== files.length) throw new Error(`${reader} answered ${answers.length} of ${files.length} files`);
  return answers;
}

async function main() {
  const [reader, ...seedFolders] = process.argv.slice(2);
  if (!reader || seedFolders.length === 0) {
    console.error('usage: node picture_differential.mjs WINDOW_READER SEEDS_FOLDER...');
    process.exit(2);
  }
  if (!magick) throw new Error('ImageMagick is missing (Debian: imagemagick)');
  const work = mkdtempSync(join(tmpdir(), 'rasterlot-pictures-'));
  try {
    const seeds = seedFolders.flatMap((folder) => readdirSync(folder).sort().map((name) => join(folder, name)));
    const { made, wholes } = make(work);
    const files = [...seeds, ...made];
    const window = windowAnswers(reader, files);
    const page = [];
    for (const file of files) page.push(await pageAnswer(file));
    const pageOf = new Map(files.map((file, i) => [file, page[i]]));
    const seen = new Map(DIFFERENCES.map((row) => [row, 0]));
    const failures = [];
    let known = 0;
    for (const [i, file] of files.entries()) {
      const name = seeds.includes(file) ? `seed ${basename(file)}` : basename(file);
      const ext = basename(file).split('.').at(-1);
      let verdict = 'same';
      if (page[i] !== window[i]) {
        const row = DIFFERENCES.find((d) =>
          d.formats.includes(ext) && d.page === kind(page[i]) && d.window === kind(window[i]) &&
          (!d.cut || (wholes.has(file) && pageOf.get(wholes.get(file)) === page[i])) &&
          (!d.sides || d.sides.includes(page[i])));
        if (row) {
          seen.set(row, seen.get(row) + 1);
          known++;
          verdict = `known: ${row.name}`;
        } else {
          verdict = 'DIFFERENT';
          failures.push(`${name}: the page gives ${page[i]}, the window ${window[i]}`);
        }
      }
      console.log(`${name.padEnd(44)} page ${page[i].padEnd(10)} window ${window[i].padEnd(10)} ${verdict}`);
    }
    for (const row of DIFFERENCES) {
      console.log(`known difference "${row.name}" (${row.formats.join(', ')}): ` +
        `${seen.get(row) > 0 ? `${seen.get(row)} files` : 'not seen here'}; ${row.why}`);
    }
    console.log(`compared ${files.length} files (${seeds.length} seeds, ${files.length - seeds.length} made): ` +
      `${files.length - known - failures.length} the same, ${known} known differences, ` +
      `${failures.length} other differences`);
    if (failures.length > 0) {
      console.error(`differences the table does not name:\n  ${failures.join('\n  ')}`);
      process.exitCode = 1;
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

await main();
