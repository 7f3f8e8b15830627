// Keeps every file of the page on the first visit, so that it opens and
// computes without a network, and a new version whole before it answers.
// The build fills in the version and the files, each with the hash of its
// content (the first 12 hex digits of its SHA-256), which every file but the
// page, this worker and the manifest carries in its name too.
//
// A start shows the version its worker keeps. The browser asks for this
// worker afresh at each start; a new one fetches its version's files, checks
// each against its hash, and keeps them in a cache of its own, the page last.
// Only then does it take over, so the start after shows the new version, and
// a deployment half there (a file missing, or the page of another version
// answering) leaves the old worker and its whole cache in place. A page open
// meanwhile is not reloaded: it keeps the version it started with.
const VERSION = '{{version}}';
const CACHE = `rasterlot-${VERSION}`;
const FILES = {{files}};
// The core as JavaScript, for where WebAssembly is missing, and the
// WebAssembly core's files, which are of no use there.
const CORE_JS = '{{coreJs}}';
const CORE_WASM = {{coreWasm}};

const hashOf = async (bytes) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
  .map((byte) => byte.toString(16).padStart(2, '0')).join('').slice(0, 12);

// The file as this version has it, or a failure. The page and the manifest
// are asked for afresh; a hashed file may come from the browser's cache,
// where the page just loaded it.
async function fetchOwn(file, hash) {
  const hashed = file.includes(`.${hash}.`);
  const response = await fetch(new Request(file === 'index.html' ? './' : file,
    { cache: hashed ? 'default' : 'no-cache' }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (await hashOf(await response.clone().arrayBuffer()) !== hash) throw new Error(`${file}: another version`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Where this worker has no WebAssembly, the page has none either and
    // takes the JavaScript core, which is kept in place of the WebAssembly
    // one; elsewhere it is not fetched.
    const wasm = typeof WebAssembly === 'object';
    const files = Object.entries(FILES)
      .filter(([file]) => (wasm ? file !== CORE_JS : !CORE_WASM.includes(file)));
    const responses = await Promise.all(files.map(async ([file, hash]) => [file, await fetchOwn(file, hash)]));
    const cache = await caches.open(CACHE);
    try {
      // The page, under both its names, last: a cache that holds it is whole.
      const page = responses.find(([file]) => file === 'index.html')[1];
      for (const [file, response] of responses) if (file !== 'index.html') await cache.put(file, response);
      await cache.put('index.html', page.clone());
      await cache.put('./', page);
    } catch (failure) {
      await caches.delete(CACHE);
      throw failure;
    }
    // The next start gets the new version; a page that is open keeps the
    // hashed files it named, which the previous cache still holds.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const previous = (await caches.keys()).filter((name) => name.startsWith('rasterlot-') && name !== CACHE);
    // The newest whole one stays, for a page of it that is still open; the
    // rest go.
    const whole = [];
    for (const name of previous) if (await caches.match('./', { cacheName: name })) whole.push(name);
    const kept = whole.at(-1);
    await Promise.all(previous.filter((name) => name !== kept).map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const own = await (await caches.open(CACHE)).match(request, { ignoreSearch: true });
    return own ?? (await caches.match(request, { ignoreSearch: true })) ?? fetch(request);
  })());
});
