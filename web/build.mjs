// Builds the page into a folder that any static web server serves as it is:
//   node web/build.mjs BUILD OUT
// BUILD is the WebAssembly build (cmake --preset web, through emcmake), with
// the JavaScript build (--preset webjs) beside it in BUILD/../webjs; OUT the
// folder to write (emptied first). The page's texts come from the core
// itself, so they are the window's.
import { createHash } from 'node:crypto';
import { cp, mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [build, out] = process.argv.slice(2);
if (!build || !out) {
  console.error('usage: node web/build.mjs BUILD OUT');
  process.exit(2);
}
const src = path.join(here, 'src');
const assets = path.join(here, '..', 'assets', 'web');
const coreDir = path.join(build, 'web');
// The same core as JavaScript (preset webjs), beside the WebAssembly build.
const coreJsDir = path.join(build, '..', 'webjs', 'web');

// The window's texts, and the state it starts in under the page's language
// (German, the comma), which the page shows before its core has loaded.
async function windowTexts() {
  const require = createRequire(import.meta.url);
  const createCore = require(path.join(path.resolve(coreDir), 'core_node.cjs'));
  const core = await createCore({ wasmBinary: await readFile(path.join(coreDir, 'core_node.wasm')) });
  const texts = JSON.parse(core.ccall('rl_texts', 'string', [], []));
  core.ccall('rl_set_decimal_point', null, ['string'], [',']);
  const start = JSON.parse(core.ccall('rl_start', 'string', [], []));
  const tabStops = (tree) => JSON.parse(core.ccall('rl_tab_stops', 'string', ['string'], [tree]));
  return { texts, start, tabStops };
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;')
  .replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// A caption as the core parts it around its access key (texts/access_marks.h):
// ["", "S", "cannen"] -> "<u>S</u>cannen", the key underlined as in the window.
const withAccessMark = ([before, key, after]) =>
  `${escapeHtml(before)}${key ? `<u>${escapeHtml(key)}</u>` : ''}${escapeHtml(after)}`;
const accessKey = ([, key]) => key.toLowerCase();

// "Abzug (7 x 10 cm)": the part in parentheses kept on one line.
const withUnbrokenParentheses = (caption) => `<span>${escapeHtml(caption)
  .replace(/\([^()]*\)/g, (part) => `<span class="nowrap">${part}</span>`)}</span>`;

// Each item a tab stop or not as the window's keyboard walk has it, asked
// of the core on the list alone (the page's walk text, web/bridge/page_walk.h):
// only the marked item, so that a list without a mark is passed over. The
// page keeps it so from here on.
function radios(group, captions, mark) {
  const list = ['-1 0 0 0', ...captions.map((_, index) => `0 ${index} 3 ${index === mark ? 1 : 0}`)];
  const stops = tabStops(list.join(' ')).slice(1);
  return captions.map((caption, index) => `<label><input type="radio" name="${group}" value="${index}"${
    index === mark ? ' checked' : ''}${stops[index] ? '' : ' tabindex="-1"'}>${withUnbrokenParentheses(caption)}</label>`).join('\n');
}

// Each field's start text as its value, so that the first paint shows the
// filled window, and its index in the core's fields, which the page needs
// before its core is there.
function withStartTexts(page, ids, values) {
  return ids.reduce((text, id, index) => {
    const field = `<input id="${id}" `;
    if (!text.includes(field)) throw new Error(`no field ${id}`);
    return text.replace(field, `${field}value="${escapeHtml(values[index])}" data-field="${index}" `);
  }, page);
}

// The policy's style-src and script-src with the hash of the page's one
// <style> and its one inline <script>.
function withInlineHashes(page) {
  for (const [element, policy] of [['style', "style-src 'self'"], ['script', "script-src 'self'"]]) {
    const inline = [...page.matchAll(new RegExp(`<${element}>([^]*?)</${element}>`, 'g'))];
    if (inline.length !== 1 || page.split(policy).length !== 2) throw new Error(`not one <${element}> and one ${policy}`);
    const hash = createHash('sha256').update(inline[0][1]).digest('base64');
    page = page.replace(policy, `${policy} 'sha256-${hash}'`);
  }
  return page;
}

function fill(template, values, escape) {
  return template.replace(/\{\{(&?)(\w+)\}\}/g, (whole, mark, key) => {
    if (!(key in values)) throw new Error(`no text for ${whole}`);
    return mark ? withAccessMark(values[key]) : escape(String(values[key]));
  });
}

// The decimal marks of the languages Node's ICU knows, from the same Unicode
// data as the browsers' (web/src/decimal_mark.mjs): those whose mark is the
// comma, and per language the regions that write the other one.
function decimalMarks() {
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  const two = [...letters].flatMap((a) => [...letters].map((b) => a + b));
  const three = [...letters].flatMap((a) => two.map((b) => a + b));
  const regionNames = new Intl.DisplayNames(['en'], { type: 'region', fallback: 'none' });
  // The countries, and the continents and their parts by number ("419",
  // Latin America).
  const numbers = Array.from({ length: 1000 }, (_, n) => String(n).padStart(3, '0'));
  const regions = [...two.map((code) => code.toUpperCase()), ...numbers]
    .filter((code) => regionNames.of(code) !== undefined);
  const comma = (tag) => new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal')?.value === ',';
  // Languages alone: an old code that ICU names anew ("sh" -> "sr-Latn")
  // is there under its new language too.
  const languages = Intl.NumberFormat.supportedLocalesOf([...two, ...three]).filter((tag) => !tag.includes('-'));
  const otherRegions = {};
  for (const language of languages) {
    const other = regions.filter((region) => comma(`${language}-${region}`) !== comma(language));
    if (other.length > 0) otherRegions[language] = other;
  }
  return {
    commaLanguages: languages.filter(comma).join(' '),
    otherRegions: JSON.stringify(otherRegions),
    knownLanguages: languages.join(' '),
  };
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// Every name of `renames` in `text`, as a whole file name, takes its new form.
function rename(text, renames) {
  for (const [from, to] of renames) {
    const name = from.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    text = text.replace(new RegExp(`(?<![\\w.-])${name}(?![\\w.-])`, 'g'), to);
  }
  return text;
}

const { texts: windowTextsOnly, start, tabStops } = await windowTexts();
const texts = { ...windowTextsOnly, ...JSON.parse(await readFile(path.join(here, '..', 'texts', 'page_texts.json'), 'utf8')) };
texts.scanKey = accessKey(texts.scan);
texts.printKey = accessKey(texts.print);

await rm(out, { recursive: true, force: true });
await mkdir(out, { recursive: true });

// Leaves first, so that each file names the hashed names of those it loads.
const sources = [
  ...(await readdir(assets)).sort().map((name) => [name, path.join(assets, name)]),
  ['core.wasm', path.join(coreDir, 'core.wasm')],
  ['core.mjs', path.join(coreDir, 'core.mjs')],
  ['core_js.mjs', path.join(coreJsDir, 'core.mjs')],
  ['picture_size.mjs', path.join(src, 'picture_size.mjs')],
  ['decimal_mark.mjs', path.join(src, 'decimal_mark.mjs')],
  ['touch.mjs', path.join(src, 'touch.mjs')],
  ['app.mjs', path.join(src, 'app.mjs')],
];
const renames = new Map();
const written = [];
const marks = decimalMarks();
for (const [name, file] of sources) {
  let bytes = await readFile(file);
  if (name === 'decimal_mark.mjs') bytes = Buffer.from(fill(bytes.toString('utf8'), marks, (text) => text));
  if (/\.(mjs|css)$/.test(name)) bytes = Buffer.from(rename(bytes.toString('utf8'), renames));
  const dot = name.lastIndexOf('.');
  const hashed = `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
  await writeFile(path.join(out, hashed), bytes);
  renames.set(name, hashed);
  written.push(hashed);
}

// The style sheet in the page itself: a sheet of its own would hold the
// first paint back by a round trip. The page's policy allows this one sheet
// by its hash.
const style = rename(await readFile(path.join(src, 'style.css'), 'utf8'), renames);
let page = (await readFile(path.join(src, 'index.html'), 'utf8'))
  .replace('{{style}}', () => style)
  .replace('{{mmPresets}}', () => radios('RadioGroupMm', texts.mmPresets, start.marks[0]))
  .replace('{{pxPresets}}', () => radios('RadioGroupPx', texts.pxPresets, start.marks[1]));
page = withStartTexts(rename(fill(page, texts, escapeHtml), renames), texts.fieldIds, start.fields);
page = withInlineHashes(page);
await writeFile(path.join(out, 'index.html'), page);

const manifest = rename(fill(await readFile(path.join(src, 'manifest.webmanifest'), 'utf8'), texts,
  (text) => JSON.stringify(text).slice(1, -1)), renames);
await writeFile(path.join(out, 'manifest.webmanifest'), manifest);

// The page itself the worker fetches once and keeps under both its names.
// Each file goes with its content's hash, against which the worker checks
// what it fetched. The JavaScript core the worker fetches only where it
// finds no WebAssembly, so that elsewhere the first visit stays as small.
const coreJs = renames.get('core_js.mjs');
const files = Object.fromEntries([['index.html', page], ['manifest.webmanifest', manifest]]
  .map(([name, text]) => [name, hashOf(Buffer.from(text))])
  .concat(written.map((name) => [name, name.match(/\.([0-9a-f]{12})\.\w+$/)[1]])));
const version = hashOf(Buffer.from([page, manifest, ...written].join('\n')));
const worker = (await readFile(path.join(src, 'sw.js'), 'utf8'))
  .replace("'{{version}}'", `'${version}'`)
  .replace('{{files}}', JSON.stringify(files))
  .replace("'{{coreJs}}'", JSON.stringify(coreJs))
  .replace('{{coreWasm}}', JSON.stringify(['core.wasm', 'core.mjs'].map((name) => renames.get(name))));
await writeFile(path.join(out, 'sw.js'), worker);

console.log(`built ${out}: version ${version}, ${Object.keys(files).length + 1} files`);
