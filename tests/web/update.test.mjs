// The installed page across a new version, in Chromium, Firefox and
// WebKitGTK: two builds served one after the other on one address (host and
// port), and in between no server at all. The start that finds the new version still shows the
// old one, and fetches the new one whole; the starts after show the new one,
// offline too. A deployment half there leaves the old version installed.
// Every start shows the files of one build alone, and each cache holds one
// build's files.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { browsers, dist, launch, openPage, project, startServer, typeOver, webDriverBrowsers } from './browser.mjs';

const webBuild = process.env.RASTERLOT_WEB_BUILD ?? path.join(project, 'build', 'web');
let folder;
const builds = {};

// Deployments of the next version half there, made from a copy of it.
const HALVES = Object.entries({
  'its new script missing': (root, next) => rm(path.join(root, next.app.slice(1))),
  'its worker there, the page still the old one': (root) =>
    cp(path.join(dist, 'index.html'), path.join(root, 'index.html')),
});

// A build's cache, the names of its files and the script its page starts.
async function described(root) {
  const names = await readdir(root);
  const worker = await readFile(path.join(root, 'sw.js'), 'utf8');
  const page = await readFile(path.join(root, 'index.html'), 'utf8');
  return {
    root,
    page,
    cache: `rasterlot-${worker.match(/^const VERSION = '([0-9a-f]+)';$/m)[1]}`,
    app: `/${page.match(/<script type="module" src="([^"]+)">/)[1]}`,
    files: names.map((name) => `/${name}`),
    // What its worker keeps, with WebAssembly: all but itself and the
    // JavaScript core, the page under both its names.
    kept: ['/', ...names.filter((name) => name !== 'sw.js' && !name.startsWith('core_js.')).map((name) => `/${name}`)].sort(),
  };
}

// The next version: the same core, one script changed, built by the same
// web/build.mjs from a copy of its inputs.
async function buildNext(out) {
  const tree = path.join(folder, 'next-sources');
  await cp(path.join(project, 'web', 'src'), path.join(tree, 'web', 'src'), { recursive: true });
  await cp(path.join(project, 'web', 'build.mjs'), path.join(tree, 'web', 'build.mjs'));
  await cp(path.join(project, 'assets', 'web'), path.join(tree, 'assets', 'web'), { recursive: true });
  await mkdir(path.join(tree, 'texts'));
  await cp(path.join(project, 'texts', 'page_texts.json'), path.join(tree, 'texts', 'page_texts.json'));
  const app = path.join(tree, 'web', 'src', 'app.mjs');
  await writeFile(app, `${await readFile(app, 'utf8')}// The next version.\n`);
  await promisify(execFile)(process.execPath, [path.join(tree, 'web', 'build.mjs'), webBuild, out]);
}

before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'rasterlot-update-'));
  builds.first = await described(dist);
  await buildNext(path.join(folder, 'next'));
  builds.next = await described(path.join(folder, 'next'));
  assert.notEqual(builds.next.cache, builds.first.cache);
  assert.notEqual(builds.next.app, builds.first.app);
  builds.halves = {};
  for (const [index, [name, make]] of Object.entries(HALVES)) {
    const root = path.join(folder, `half-${index}`);
    await cp(builds.next.root, root, { recursive: true });
    await make(root, builds.next);
    builds.halves[name] = root;
  }
});
after(async () => {
  if (folder) await rm(folder, { recursive: true, force: true });
});

// One address, served by one folder after another, or by none.
function site() {
  let server = null;
  let port = 0;
  return {
    get address() { return `http://127.0.0.1:${port}/`; },
    async serve(root) {
      await server?.stop();
      server = await startServer(root, { port });
      port = Number(new URL(server.address).port);
    },
    async stop() {
      await server?.stop();
      server = null;
    },
  };
}

// A start: a fresh tab, the page started; then what it loaded.
async function start(instance, address) {
  const page = await openPage(instance, address);
  const loaded = await page.evaluate(() => ({
    app: new URL(document.querySelector('script[type="module"]').src).pathname,
    files: performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
      .filter((url) => url.origin === location.origin).map((url) => url.pathname),
  }));
  return { page, loaded };
}

// The start showed `build` and nothing of another.
function assertShows(loaded, build) {
  assert.equal(loaded.app, build.app);
  assert.deepEqual(loaded.files.filter((file) => !build.files.includes(file)), []);
}

// Each cache of the page's address: its name, the names it holds, its page.
const cachesOf = (page) => page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) => {
  const cache = await caches.open(name);
  const keys = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  return { name, keys, page: await (await cache.match('./'))?.text() };
})));

const wholeCache = (build) => ({ name: build.cache, keys: build.kept, page: build.page });

// The worker that controls the page keeps `build`, and no other is coming.
const installed = (page, build) => page.waitForFunction(async (cache) => {
  const registration = await navigator.serviceWorker.getRegistration();
  return registration?.active?.state === 'activated' && !registration.installing && !registration.waiting &&
    navigator.serviceWorker.controller !== null && (await caches.keys()).includes(cache);
}, { timeout: 30000 }, build.cache);

// WebKitGTK too, through its WebDriver.
for (const browser of [...browsers, ...webDriverBrowsers]) {
  describe(`${browser}: a new version of the installed page`, () => {
    let instance;
    before(async () => { instance = await launch(browser, { lang: 'de-DE' }); });
    after(async () => { await instance?.close(); });

    it('shows it from the start after the one that found it, keeps it offline, never mixes the two', async () => {
      const { first, next } = builds;
      const address = site();
      try {
        await address.serve(first.root);
        let { page, loaded } = await start(instance, address.address);
        assertShows(loaded, first);
        await installed(page, first);
        assert.deepEqual(await cachesOf(page), [wholeCache(first)]);
        await page.close();

        await address.stop();
        ({ page, loaded } = await start(instance, address.address));
        assertShows(loaded, first);
        await page.close();

        // The start that finds the next version shows the one it has, and
        // a user typing there keeps the page and the text while the next
        // version comes in.
        await address.serve(next.root);
        ({ page, loaded } = await start(instance, address.address));
        assertShows(loaded, first);
        await page.evaluate(() => { window.sameDocument = true; });
        await typeOver(page, 'EditDpi', '250');
        await installed(page, next);
        assert.deepEqual(await page.evaluate(() => [window.sameDocument, document.getElementById('EditDpi').value]),
          [true, '250']);
        // The first version's cache stays whole beside the next one's, for
        // a page of it that is still open.
        assert.deepEqual(await cachesOf(page), [wholeCache(first), wholeCache(next)]);
        await page.close();

        for (const served of [next.root, null]) {
          if (served) await address.serve(served);
          else await address.stop();
          ({ page, loaded } = await start(instance, address.address));
          assertShows(loaded, next);
          await page.close();
        }
      } finally {
        await address.stop();
      }
    });

    for (const [name] of HALVES) {
      it(`keeps the old version whole where the next one is half there: ${name}`, async () => {
        const { first } = builds;
        const half = builds.halves[name];
        const address = site();
        try {
          await address.serve(first.root);
          let { page } = await start(instance, address.address);
          await installed(page, first);
          await page.close();

          // Opened without a server, so that the browser's own look for a
          // new version finds none; then asked to look while the half
          // deployment is served: the worker it finds fails.
          await address.stop();
          ({ page } = await start(instance, address.address));
          await address.serve(half);
          const state = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            const found = new Promise((resolve) => {
              registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true });
            });
            await registration.update();
            const worker = await found;
            while (!['redundant', 'activated'].includes(worker.state)) {
              await new Promise((resolve) => { worker.addEventListener('statechange', resolve, { once: true }); });
            }
            return worker.state;
          });
          assert.equal(state, 'redundant');
          await page.close();

          for (const served of [half, null]) {
            if (served) await address.serve(served);
            else await address.stop();
            let loaded;
            ({ page, loaded } = await start(instance, address.address));
            assertShows(loaded, first);
            assert.deepEqual(await cachesOf(page), [wholeCache(first)]);
            await page.close();
          }
        } finally {
          await address.stop();
        }
      });
    }
  });
}
