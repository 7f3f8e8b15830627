// What the page costs, measured in headless Chromium in one run (a benchmark,
// not a test: it prints figures and fails on nothing):
// - the bytes of the first visit, every file as the loopback server sends it
//   with gzip, the offline copy's downloads included;
// - the start, from navigation until the first field takes keys (the page's
//   mark "rasterlot-ready"), against a bare page that loads an empty
//   WebAssembly module, as the ratio of the medians of alternating runs, each
//   a first visit in a fresh browser context;
// - one keystroke's work in the page (read, model, refresh), averaged over
//   many in the page itself.
//   node bench/web/bench.mjs [PAIRS]      (after tools/web.sh; PAIRS 21)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, startServer } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pairs = Number(process.argv[2] ?? 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch('chromium', { lang: 'de-DE' });
const app = await startServer(undefined, { log: true });
const bare = await startServer(path.join(here, 'bare'));

async function readyTime(address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForSelector('main[data-ready="true"]');
  const time = await page.evaluate(() => performance.getEntriesByName('rasterlot-ready')[0].startTime);
  await context.close();
  return time;
}

// The first visit, until the offline copy is complete.
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(app.address);
  await page.waitForSelector('main[data-ready="true"]');
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active?.state !== 'activated') await new Promise((r) => setTimeout(r, 20));
  });
  const sent = app.sent();
  const total = sent.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(`first visit: ${sent.length} answers, ${(total / 1024).toFixed(1)} KiB with gzip (limit 200 KB)`);
  for (const [file, bytes] of sent) console.log(`  ${file.padEnd(36)} ${String(bytes).padStart(7)}`);
  await context.close();
}

// The start, alternating, so that the machine's load falls on both alike.
{
  const appTimes = [];
  const bareTimes = [];
  await readyTime(app.address); // a warm-up of each, not counted
  await readyTime(bare.address);
  for (let i = 0; i < pairs; i++) {
    appTimes.push(await readyTime(app.address));
    bareTimes.push(await readyTime(bare.address));
  }
  const ratio = median(appTimes) / median(bareTimes);
  console.log(`start until the first field takes keys, median of ${pairs}: page ${median(appTimes).toFixed(1)} ms, ` +
    `bare page with an empty module ${median(bareTimes).toFixed(1)} ms, ratio ${ratio.toFixed(2)}x (goal 1.5x)`);
}

// One keystroke: a digit typed over the short side, which the core reads,
// stores and writes back as centimetres, refreshing its side.
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(app.address);
  await page.waitForSelector('main[data-ready="true"]');
  const microseconds = await page.evaluate(() => {
    const field = document.getElementById('EditMMKurz');
    field.focus();
    const type = (i) => {
      field.value = String(1 + (i % 9));
      field.dispatchEvent(new Event('input', { bubbles: true }));
    };
    // The browser compiles the core's hot code once more, optimised, after
    // a few hundred keys; the figure is for the keys after that.
    for (let i = 0; i < 2000; i++) type(i);
    const count = 5000;
    const began = performance.now();
    for (let i = 0; i < count; i++) type(i);
    return ((performance.now() - began) * 1000) / count;
  });
  console.log(`one keystroke's work in the page: ${microseconds.toFixed(1)} µs (goal under 100 µs)`);
  await context.close();
}

console.log(`browser: ${await browser.version()}, Node ${process.version}`);
await browser.close();
await app.stop();
await bare.stop();
