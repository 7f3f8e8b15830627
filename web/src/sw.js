// Keeps every file of the page on the first visit, so that it opens and
// computes without a network. The build fills in the version and the files;
// every file but the page, this worker and the manifest carries its content's
// hash in its name, so a page never mixes files of two versions, whichever
// cache answers.
const VERSION = '{{version}}';
const CACHE = `rasterlot-${VERSION}`;
const FILES = {{files}};
// The core as JavaScript, for where WebAssembly is missing, and the
// WebAssembly core's files, which are of no use there.
const CORE_JS = '{{coreJs}}';
const CORE_WASM = {{coreWasm}};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page is asked for once, afresh, and kept under both its names.
    const page = await fetch(new Request('./', { cache: 'no-cache' }));
    if (!page.ok) throw new Error(`the page: ${page.status}`);
    await cache.put('index.html', page.clone());
    await cache.put('./', page);
    // A hashed file is what the page just loaded, from the browser's cache;
    // the manifest is asked for afresh.
    // Where this worker has no WebAssembly, the page has none either and
    // takes the JavaScript core, which is kept in place of the WebAssembly
    // one; elsewhere it is not fetched.
    const files = typeof WebAssembly === 'object' ? FILES
      : [...FILES.filter((file) => !CORE_WASM.includes(file)), CORE_JS];
    await cache.addAll(files.map((file) =>
      new Request(file, { cache: /\.[0-9a-f]{12}\./.test(file) ? 'default' : 'no-cache' })));
    // The next visit gets the new version; a page that is open keeps the
    // hashed files it named, which the previous cache still holds.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('rasterlot-'));
    const previous = names.filter((name) => name !== CACHE);
    // All but the newest older one go: an open page of it may still ask.
    await Promise.all(previous.slice(0, -1).map((name) => caches.delete(name)));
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
