// The baseline of the start: a page with one labelled field, which takes keys
// from its first paint, that loads an empty WebAssembly module and then marks
// itself ready, as the page does once its core can answer.
await WebAssembly.instantiateStreaming(fetch('empty.wasm'));
const main = document.querySelector('main');
main.dataset.ready = 'true';
performance.mark('rasterlot-ready');
