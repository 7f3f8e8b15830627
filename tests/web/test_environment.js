// Emscripten's getenv reads an environment of its own, not Node's: the
// differential test's settings (RASTERLOT_DIFFERENTIAL_CASES, _SEED) are
// copied into it before main runs, so that they reach the test as natively.
// Plain old JavaScript: Debian 12's Emscripten optimizer garbles destructuring.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  Object.keys(process.env).forEach(function (name) {
    if (name.indexOf('RASTERLOT_') === 0) ENV[name] = process.env[name];
  });
});
