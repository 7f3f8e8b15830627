// The flow's table of event cases (tests/flow/event_cases.json) in the page's
// core as the web build makes it, the WebAssembly core and the one built as
// JavaScript, each loaded under Node and called as app.mjs calls it: every
// field, both marks and each report.
//   node --test tests/web/event_table.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { eventCases, fieldIds, titleOf } from './event_cases.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webBuild = process.env.RASTERLOT_WEB_BUILD ?? path.join(here, '..', '..', 'build', 'web');
const require = createRequire(import.meta.url);

// The core's loader for Node, from the WebAssembly build and from the
// JavaScript one beside it (tools/web.sh builds both).
const cores = [
  { kind: 'WebAssembly', folder: webBuild, wasm: 'core_node.wasm' },
  { kind: 'JavaScript', folder: path.join(webBuild, '..', 'webjs') },
];

async function load({ folder, wasm }) {
  const loader = path.join(folder, 'web', 'core_node.cjs');
  const createCore = require(loader);
  return createCore(wasm ? { wasmBinary: await readFile(path.join(folder, 'web', wasm)) } : {});
}

const groups = ['RadioGroupMm', 'RadioGroupPx'];

// The calls app.mjs makes for a step. The page hands the core the field's
// whole text after each key and its caret, so a text typed key by key
// arrives as its prefixes: the added tail is selected, and each key replaces it.
function* calls(step) {
  if ('type' in step) {
    const field = fieldIds.indexOf(step.into);
    for (let end = 1; end <= step.type.length; end += 1) {
      yield ['rl_type', ['number', 'string', 'number'], [field, step.type.slice(0, end), end]];
    }
  } else if ('paste' in step) {
    yield ['rl_type', ['number', 'string', 'number'], [fieldIds.indexOf(step.into), step.paste, step.paste.length]];
  } else if ('erase' in step) {
    yield ['rl_type', ['number', 'string', 'number'], [fieldIds.indexOf(step.erase), '', 0]];
  } else if ('choose' in step) {
    yield ['rl_choose', ['number', 'number'], [groups.indexOf(step.in), step.choose]];
  } else if ('press' in step) {
    yield [step.press === 'ButtonPxCm' ? 'rl_print' : 'rl_scan', [], []];
  } else {
    throw new Error(`a step of no kind: ${JSON.stringify(step)}`);
  }
}

for (const { kind, folder, wasm } of cores) {
  describe(`the flow's event cases in the page's core (${kind})`, async () => {
    const core = await load({ folder, wasm });
    const call = (name, types = [], args = []) => JSON.parse(core.ccall(name, 'string', types, args));

    for (const testCase of eventCases) {
      it(titleOf(testCase), () => {
        core.ccall('rl_set_decimal_point', null, ['string'], [testCase.decimalMark]);
        let state = call('rl_start');
        const reports = [...state.reports];
        for (const step of testCase.steps) {
          for (const [name, types, args] of calls(step)) {
            state = call(name, types, args);
            reports.push(...state.reports);
          }
        }
        assert.deepEqual(reports, testCase.reports);
        assert.deepEqual(state.fields, testCase.fields);
        assert.deepEqual(state.marks, testCase.marks);
      });
    }
  });
}
