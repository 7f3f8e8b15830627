// What the page costs, measured in headless Chromium in one run (a benchmark,
// not a test: it prints figures and fails on nothing):
// - the bytes of the first visit, every file as the loopback server sends it
//   with gzip, the offline copy's downloads included; and where there is no
//   WebAssembly;
// - the start, from navigation, against a bare page with one labelled field
//   that loads an empty WebAssembly module, at two moments of each, as the
//   ratio of the medians of alternating runs, each a first visit in a fresh
//   browser context:
//   - the first contentful paint: the page arrives with its start values, so
//     its fields are shown filled and take keys from here on; a key typed
//     before the core is ready is kept and typed again once it is;
//   - the core ready, the first answer computable (the page's mark
//     "rasterlot-ready"; the bare page's module instantiated);
//   and the same over Lighthouse's slow phone link (562.5 ms, 1.4 Mbit/s,
//   the CPU four times slower), applied by the browser, in fewer runs;
// - one keystroke's work in the page (read, model, refresh), averaged over
//   many in the page itself;
// - Lighthouse's largest contentful paint of either page, mobile preset, the
//   median of alternating runs: with its default throttling, simulated from
//   an unthrottled load (which counts every file asked for before the paint,
//   the core's preload too, as if the paint waited for it), and with the same
//   slow link and CPU applied by the browser while it loads.
//   node bench/web/bench.mjs [PAIRS] [LIGHTHOUSE_RUNS]   (after tools/web.sh
//   and, for Lighthouse, `npm ci` in bench/web; PAIRS 21, LIGHTHOUSE_RUNS 5)
// Lighthouse starts the system's Chromium (RASTERLOT_CHROMIUM, CHROME_PATH or
// /usr/bin/chromium) through chrome-launcher, in a profile of its own.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, startServer } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pairs = Number(process.argv[2] ?? 21);
const lighthouseRuns = Number(process.argv[3] ?? 5);
const slowPairs = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch('chromium', { lang: 'de-DE' });
const app = await startServer(undefined, { log: true });
const bare = await startServer(path.join(here, 'bare'));

// A first visit: when its first contentful paint came and its core was
// ready, in milliseconds from navigation.
// With `slow`, over Lighthouse's slow phone link with its four times slower
// CPU, applied by the browser.
async function startTimes(address, { slow = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (slow) {
    await page.emulateNetworkConditions({ download: (1474.56 * 1024) / 8, upload: (675 * 1024) / 8, latency: 562.5 });
    await page.emulateCPUThrottling(4);
  }
  await page.goto(address);
  await page.waitForSelector('main[data-ready="true"]');
  const times = await page.evaluate(() => new Promise((resolve) => {
    const ready = performance.getEntriesByName('rasterlot-ready')[0].startTime;
    // The bare page may be ready before it paints: waited for, not assumed.
    new PerformanceObserver((list, observer) => {
      const paint = list.getEntriesByName('first-contentful-paint')[0];
      if (!paint) return;
      observer.disconnect();
      resolve({ paint: paint.startTime, ready });
    }).observe({ type: 'paint', buffered: true });
  }));
  await context.close();
  return times;
}

// The first visit, until the offline copy is complete.
async function firstVisit(instance, server, what) {
  const context = await instance.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.address);
  await page.waitForSelector('main[data-ready="true"]');
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active?.state !== 'activated') await new Promise((r) => setTimeout(r, 20));
  });
  const sent = server.sent();
  const total = sent.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(`${what}: ${sent.length} answers, ${(total / 1024).toFixed(1)} KiB with gzip`);
  for (const [file, bytes] of sent) console.log(`  ${file.padEnd(36)} ${String(bytes).padStart(7)}`);
  await context.close();
}
await firstVisit(browser, app, 'first visit (limit 200 KB)');
// Where there is no WebAssembly (Chromium without its JIT), the core as
// JavaScript comes on top; a server of its own counts it apart.
{
  const jitless = await launch('chromium', { lang: 'de-DE', wasm: false });
  const own = await startServer(undefined, { log: true });
  await firstVisit(jitless, own, 'first visit without WebAssembly');
  await own.stop();
  await jitless.close();
}

// The start, alternating, so that the machine's load falls on both alike:
// on the loopback link as it is, and over the slow link.
for (const [slow, runs, link] of [[false, pairs, ''], [true, slowPairs, ' over the slow link']]) {
  const appTimes = [];
  const bareTimes = [];
  await startTimes(app.address, { slow }); // a warm-up of each, not counted
  await startTimes(bare.address, { slow });
  for (let i = 0; i < runs; i++) {
    appTimes.push(await startTimes(app.address, { slow }));
    bareTimes.push(await startTimes(bare.address, { slow }));
  }
  for (const [moment, what] of [['paint', 'first contentful paint, the filled fields take keys'],
    ['ready', 'core ready, the first answer computable']]) {
    const page = median(appTimes.map((times) => times[moment]));
    const bareTime = median(bareTimes.map((times) => times[moment]));
    console.log(`start${link} until the ${what}, median of ${runs}: page ${page.toFixed(1)} ms, ` +
      `bare page ${bareTime.toFixed(1)} ms, ratio ${(page / bareTime).toFixed(2)}x${slow ? '' : ' (goal 1.5x)'}`);
  }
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

// Lighthouse, alternating too; each run in a browser of its own.
{
  let lighthouse;
  let chromeLauncher;
  try {
    lighthouse = (await import('lighthouse')).default;
    chromeLauncher = await import('chrome-launcher');
  } catch {
    console.log('Lighthouse: not installed; run `npm ci` in bench/web');
  }
  if (lighthouse && lighthouseRuns > 0) {
    const chromePath = process.env.RASTERLOT_CHROMIUM ?? process.env.CHROME_PATH ?? '/usr/bin/chromium';
    const paints = async (address, throttlingMethod) => {
      const chrome = await chromeLauncher.launch({
        chromePath,
        chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--lang=de-DE'],
      });
      try {
        const { lhr } = await lighthouse(address,
          { port: chrome.port, onlyCategories: ['performance'], logLevel: 'error', throttlingMethod });
        const lcp = lhr.audits['largest-contentful-paint'];
        if (lcp.numericValue === undefined) throw new Error(`Lighthouse: ${lcp.errorMessage}`);
        return { lcp: lcp.numericValue, version: lhr.lighthouseVersion, formFactor: lhr.configSettings.formFactor };
      } finally {
        await chrome.kill();
      }
    };
    for (const [throttlingMethod, how] of [['simulate', 'simulated throttling, the default'],
      ['devtools', 'the same throttling applied']]) {
      const appRuns = [];
      const bareRuns = [];
      for (let i = 0; i < lighthouseRuns; i++) {
        appRuns.push(await paints(app.address, throttlingMethod));
        bareRuns.push(await paints(bare.address, throttlingMethod));
      }
      const { version, formFactor } = appRuns[0];
      const page = median(appRuns.map((run) => run.lcp));
      const bareLcp = median(bareRuns.map((run) => run.lcp));
      console.log(`Lighthouse ${version} (${formFactor}, ${how}), largest contentful paint, ` +
        `median of ${lighthouseRuns}: page ${page.toFixed(0)} ms, bare page ${bareLcp.toFixed(0)} ms, ` +
        `ratio ${(page / bareLcp).toFixed(2)}x`);
    }
  }
}

console.log(`browser: ${await browser.version()}, Node ${process.version}`);
await browser.close();
await app.stop();
await bare.stop();
