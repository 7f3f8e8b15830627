// The baseline of the start: a page that loads an empty WebAssembly module
// and then lets its one field take keys.
await WebAssembly.instantiateStreaming(fetch('empty.wasm'));
const main = document.querySelector('main');
main.dataset.ready = 'true';
performance.mark('rasterlot-ready');
