// WebKit, the engine of Safari and of every browser on iPhone and iPad, as
// Debian ships it: WebKitGTK's MiniBrowser, driven by WebKitWebDriver over
// classic WebDriver on a virtual X display of its own. It answers the few
// calls of Puppeteer's page that the browser tests use, so that they run
// their table of cases here too. WebKitGTK offers no touch over WebDriver.
import { execFile, spawn } from 'node:child_process';
import { once } from 'node:events';
import { existsSync, readdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

// Debian keeps MiniBrowser in the folder of the machine's multiarch name,
// under the name of the WebKitGTK API it was built for.
const MINIBROWSER = process.env.RASTERLOT_MINIBROWSER ?? readdirSync('/usr/lib')
  .flatMap((folder) => ['webkit2gtk-4.1', 'webkitgtk-6.0', 'webkit2gtk-4.0']
    .map((api) => path.join('/usr/lib', folder, api, 'MiniBrowser')))
  .find((file) => existsSync(file)) ?? 'MiniBrowser';

// Starts Xvfb and waits for the display number it writes (-displayfd).
async function startDisplay() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  let printed = '';
  const number = await new Promise((resolve, reject) => {
    child.stdio[3].on('data', (chunk) => {
      printed += chunk;
      if (printed.includes('\n')) resolve(printed.trim());
    });
    child.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it named a display`)));
  });
  return { display: `:${number}`, child };
}

async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

// WebDriver's key values for the keys the tests press.
const KEYS = {
  Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', End: '\uE010', Home: '\uE011',
  Delete: '\uE017', Alt: '\uE00A', Shift: '\uE008',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
const keyValue = (key) => KEYS[key] ?? key;

class Page {
  constructor(driver) {
    this.driver = driver;
    this.keyboard = {
      press: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }]),
      down: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }], false),
      up: (key) => this.keys([{ type: 'keyUp', value: keyValue(key) }], false),
      type: (text) => this.keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
    };
  }

  // Key actions; held keys (Alt) stay down until released by `up`.
  async keys(actions) {
    await this.driver.send('POST', 'actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  async evaluate(fn, ...args) {
    const script = typeof fn === 'function' ? `return (${fn}).apply(null, arguments);` : `return eval(${JSON.stringify(fn)});`;
    return this.driver.send('POST', 'execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((function () { ${script} }).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
          .then(done, (error) => done({ __failed: String(error) }));`,
      args,
    }).then((value) => {
      if (value && value.__failed) throw new Error(value.__failed);
      return value;
    });
  }

  async waitForFunction(fn, options = {}, ...args) {
    const timeout = options.timeout ?? 30000;
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${fn}`);
      await this.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => resolve()); }));
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
  }

  async element(selector) {
    const found = await this.driver.send('POST', 'element', { using: 'css selector', value: selector });
    return Object.values(found)[0];
  }

  async click(selector) {
    await this.driver.send('POST', `element/${await this.element(selector)}/click`, {});
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  // Leaving the page. WebKitGTK's web process at times dies as it unloads a
  // page (seen on a busy machine, after a page's checks had passed); the
  // next page then gets a new session.
  async close() {
    try {
      await this.driver.send('POST', 'url', { url: 'about:blank' });
    } catch (error) {
      if (!(await this.driver.lost())) throw error;
    }
  }
}

// One MiniBrowser, in a session of WebKitWebDriver, under the language `lang`.
export async function launchWebKit({ lang = 'de-DE' } = {}) {
  const { display, child: xvfb } = await startDisplay();
  const port = await freePort();
  // WebKitGTK takes navigator.language from the C locale, which a machine
  // may not have made: it is made here, into a folder of this run's own.
  const locale = `${lang.replace('-', '_')}.UTF-8`;
  const locales = await mkdtemp(path.join(os.tmpdir(), 'rasterlot-webkit-'));
  await promisify(execFile)('localedef', ['-i', lang.replace('-', '_'), '-f', 'UTF-8', path.join(locales, locale)]);
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, LOCPATH: locales, LANGUAGE: '', LANG: locale, LC_ALL: locale },
  });
  const base = `http://127.0.0.1:${port}`;
  // The driver is up once it answers its status.
  for (let tries = 0; ; tries++) {
    try {
      if ((await (await fetch(`${base}/status`)).json()).value.ready) break;
    } catch (error) {
      if (driver.exitCode !== null || tries > 3000) throw new Error(`WebKitWebDriver did not start: ${error}`);
      await new Promise((resolve) => { setImmediate(resolve); });
    }
  }
  const newSession = async () => {
    const created = await (await fetch(`${base}/session`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      } } }),
    })).json();
    if (!created.value.sessionId) throw new Error(`no WebKit session: ${JSON.stringify(created.value)}`);
    return created.value.sessionId;
  };
  let session = await newSession();
  const instance = {
    webDriver: true,
    // Whether the session is gone (its browser died); then a new one
    // takes its place.
    async lost() {
      const answer = await (await fetch(`${base}/session/${session}/url`)).json();
      if (!answer.value?.error) return false;
      await fetch(`${base}/session/${session}`, { method: 'DELETE' }).catch(() => {});
      session = await newSession();
      return true;
    },
    async send(method, command, body) {
      const answer = await (await fetch(`${base}/session/${session}/${command}`, {
        method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body),
      })).json();
      if (answer.value?.error) throw new Error(`${command}: ${answer.value.error}: ${answer.value.message}`);
      return answer.value;
    },
    async openPage(address, { width = 1280, height = 900 } = {}) {
      await instance.send('POST', 'window/rect', { width, height });
      await instance.send('POST', 'url', { url: address });
      const page = new Page(instance);
      await page.waitForSelector('main[data-ready="true"]');
      return page;
    },
    async close() {
      await fetch(`${base}/session/${session}`, { method: 'DELETE' }).catch(() => {});
      driver.kill();
      xvfb.kill();
      await Promise.all([driver.exitCode === null && once(driver, 'exit'), xvfb.exitCode === null && once(xvfb, 'exit')]);
      await rm(locales, { recursive: true, force: true });
    },
  };
  return instance;
}
