// The browser tests' fixtures: the built page served on the loopback address
// by web/serve.mjs, and Debian's Chromium and Firefox ESR driven headless by
// Puppeteer (Chromium over CDP, Firefox over WebDriver BiDi). No browser is
// downloaded: the system's are used, or those RASTERLOT_CHROMIUM and
// RASTERLOT_FIREFOX name.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createRequire } from 'node:module';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webkit.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const project = path.resolve(here, '..', '..');
export const dist = process.env.RASTERLOT_WEB_DIST ?? path.join(project, 'dist', 'web');
const webBuild = process.env.RASTERLOT_WEB_BUILD ?? path.join(project, 'build', 'web');

// The browsers to test in: RASTERLOT_BROWSERS="chromium firefox" by default.
export const browsers = (process.env.RASTERLOT_BROWSERS ?? 'chromium firefox').split(/\s+/).filter(Boolean);
// The browsers driven over classic WebDriver, which run the flow's event
// cases alone (page.test.mjs): RASTERLOT_WEBDRIVER_BROWSERS,
// "webkit" (WebKitGTK) by default.
export const webDriverBrowsers = (process.env.RASTERLOT_WEBDRIVER_BROWSERS ?? 'webkit').split(/\s+/).filter(Boolean);

// The window's texts, as the core compiled from the window's own header
// answers them: what the page must show.
export async function windowTexts() {
  const require = createRequire(import.meta.url);
  const createCore = require(path.join(webBuild, 'web', 'core_node.cjs'));
  const core = await createCore({ wasmBinary: await readFile(path.join(webBuild, 'web', 'core_node.wasm')) });
  return JSON.parse(core.ccall('rl_texts', 'string', [], []));
}

// Starts web/serve.mjs on a free port, or on `port`; resolves with its
// address once it printed that it listens. With `log`, `sent()` gives the
// bytes of each body sent so far, as [path, bytes] pairs.
export async function startServer(folder = dist, { log = false, port = 0 } = {}) {
  const child = spawn(process.execPath, [path.join(project, 'web', 'serve.mjs'), folder, String(port)], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env: { ...process.env, RASTERLOT_SERVE_LOG: log ? '1' : '0' },
  });
  let printed = '';
  child.stdout.setEncoding('utf8');
  const address = await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      printed += chunk;
      const line = printed.match(/^(http:\/\/\S+)\n/m);
      if (line) resolve(line[1]);
    });
    child.once('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
  });
  return {
    address,
    sent: () => [...printed.matchAll(/^sent (\S+) (\d+)$/gm)].map((m) => [m[1], Number(m[2])]),
    async stop() {
      // A server a signal ended keeps exitCode null: its signalCode tells.
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.kill();
      await once(child, 'exit');
    },
  };
}

// Firefox without WebAssembly, and without its JITs, as a browser in iOS's
// Lockdown Mode is.
const WITHOUT_WASM_FIREFOX = {
  'javascript.options.wasm': false,
  'javascript.options.blinterp': false,
  'javascript.options.baselinejit': false,
  'javascript.options.ion': false,
};

// A headless browser whose language is `lang` (navigator.language).
// `args`: more switches for Chromium. With `wasm` false it has no
// WebAssembly, as in iOS's Lockdown Mode: Chromium without its JIT, which
// takes WebAssembly with it, Firefox by its preferences. WebKitGTK has no
// such switch.
export async function launch(browser, { lang = 'de-DE', args = [], wasm = true } = {}) {
  if (browser === 'chromium') {
    // Headless Chromium takes its language from no switch; each page gets
    // it through the DevTools protocol (openPage).
    const instance = await puppeteer.launch({
      browser: 'chrome',
      executablePath: process.env.RASTERLOT_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', `--lang=${lang}`, `--accept-lang=${lang}`, '--disable-gpu', '--no-first-run',
        ...(wasm ? [] : ['--js-flags=--jitless']), ...args],
    });
    instance.rasterlotLanguage = lang;
    return instance;
  }
  if (browser === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.RASTERLOT_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: {
        'intl.accept_languages': lang,
        'intl.locale.requested': lang,
        'dom.serviceWorkers.testing.enabled': true,
        ...(wasm ? {} : WITHOUT_WASM_FIREFOX),
      },
    });
  }
  if (browser === 'webkit') {
    if (!wasm) throw new Error('WebKitGTK has no switch that takes WebAssembly away');
    return launchWebKit({ lang });
  }
  throw new Error(`no such browser: ${browser}`);
}

// Opens the page at `width` x `height` CSS px, as a touch screen with
// `touch`, and waits until its core has started (the sign the page gives:
// main[data-ready]).
// `beforeLoad(page)` runs before the page is asked for; with `ready` false
// the call does not wait for the core.
export async function openPage(browserInstance, address,
  { width = 1280, height = 900, touch = false, beforeLoad = null, ready = true } = {}) {
  if (browserInstance.webDriver) return browserInstance.openPage(address, { width, height });
  const page = await browserInstance.newPage();
  if (browserInstance.rasterlotLanguage) {
    const session = await page.createCDPSession();
    const lang = browserInstance.rasterlotLanguage;
    await session.send('Emulation.setUserAgentOverride',
      { userAgent: await browserInstance.userAgent(), acceptLanguage: lang });
    await session.send('Emulation.setLocaleOverride', { locale: lang });
  }
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  await beforeLoad?.(page);
  await page.goto(address, { waitUntil: ready ? 'load' : 'domcontentloaded' });
  if (ready) await page.waitForSelector('main[data-ready="true"]', { timeout: 30000 });
  return page;
}

// The page opened with its WebAssembly core held back until `release()`, on
// a server of its own, whose address neither an offline copy nor the
// browser's cache answers for; `stop()` ends that server. The page's
// handlers stand once it is no longer inert; `errors` collects what it threw.
export async function openWithCoreHeld(browserInstance, options = {}) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = await startServer();
  const page = await openPage(browserInstance, server.address, {
    ...options,
    ready: false,
    beforeLoad: async (opening) => {
      await opening.setRequestInterception(true);
      opening.on('request', async (request) => {
        if (/\.wasm$/.test(new URL(request.url()).pathname)) await held;
        await request.continue();
      });
    },
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.waitForFunction(() => !document.getElementById('FormRasterlot').inert);
  return { page, release, errors, stop: () => server.stop() };
}

// The window's access key `letter` as each browser takes it: Alt in
// Chromium and WebKit, Alt+Shift in Firefox.
export async function pressAccessKey(page, browser, letter) {
  const modifiers = browser === 'firefox' ? ['Alt', 'Shift'] : ['Alt'];
  for (const key of modifiers) await page.keyboard.down(key);
  await page.keyboard.press(browser === 'firefox' ? letter.toUpperCase() : letter);
  for (const key of modifiers.reverse()) await page.keyboard.up(key);
}

// A suite's server, browser and scratch folder for its files, made before
// its tests and gone after them; read their fields inside the tests.
export function suiteFixture(browser) {
  const fixture = {};
  before(async () => {
    fixture.server = await startServer();
    fixture.instance = await launch(browser, { lang: 'de-DE' });
    fixture.folder = await mkdtemp(path.join(os.tmpdir(), 'rasterlot-web-'));
  });
  after(async () => {
    await fixture.instance?.close();
    await fixture.server?.stop();
    if (fixture.folder) await rm(fixture.folder, { recursive: true, force: true });
  });
  return fixture;
}

// Chooses `file` through the page's "Bild öffnen …", with a click or a tap.
export async function choosePicture(page, file, { tap = false } = {}) {
  const button = await page.$('#OpenPicture');
  const [chooser] = await Promise.all([page.waitForFileChooser(), tap ? button.tap() : button.click()]);
  await chooser.accept([file]);
}

export const fieldIds = ['EditMMKurz', 'EditMMLang', 'EditPxKurz', 'EditPxLang', 'EditPxMio', 'EditMByte', 'EditDpi'];

// The seven fields' texts and the two marks (-1: none), as the user sees them.
export async function shown(page) {
  return page.evaluate((ids) => ({
    fields: ids.map((id) => document.getElementById(id).value),
    marks: ['RadioGroupMm', 'RadioGroupPx'].map((group) =>
      [...document.querySelectorAll(`#${group} input[type="radio"]`)].findIndex((radio) => radio.checked)),
  }), fieldIds);
}

// The open box's title and text, or null.
export async function openBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('MessageBox');
    return box.open ? {
      title: document.getElementById('MessageTitle').textContent,
      text: document.getElementById('MessageText').textContent,
      role: box.getAttribute('role'),
    } : null;
  });
}

// Closes the open box with the key a user presses, and waits until it is shut.
export async function closeBox(page, key = 'Enter') {
  await page.keyboard.press(key);
  await page.waitForFunction(() => !document.getElementById('MessageBox').open);
}

// Types `text` over the whole text of the field, key by key, as a user who
// tabbed there does.
export async function typeOver(page, id, text) {
  await page.focus(`#${id}`);
  await page.evaluate((fieldId) => document.getElementById(fieldId).select(), id);
  await page.keyboard.type(text);
}

export const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });
