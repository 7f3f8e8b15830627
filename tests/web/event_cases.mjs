// The flow's table of event cases (tests/flow/event_cases.json), read for
// the page's runners: each case under its decimal mark, and a case that holds
// under either mark once more under ",", each "." of its typed texts and
// fields read as ",".
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(readFileSync(path.join(here, '..', 'flow', 'event_cases.json'), 'utf8'));

export const fieldIds = ['EditMMKurz', 'EditMMLang', 'EditPxKurz', 'EditPxLang', 'EditPxMio', 'EditMByte', 'EditDpi'];

const underComma = (testCase) => ({
  ...testCase,
  decimalMark: ',',
  steps: testCase.steps.map((step) => ({
    ...step,
    ...('type' in step && { type: step.type.replaceAll('.', ',') }),
    ...('paste' in step && { paste: step.paste.replaceAll('.', ',') }),
  })),
  fields: testCase.fields.map((text) => text.replaceAll('.', ',')),
});

// Every case, in the table's order; `decimalMark` always given.
export const eventCases = table.cases.flatMap((testCase) => {
  const own = { decimalMark: '.', ...testCase };
  return testCase.eitherMark ? [own, underComma(own)] : [own];
});

// A case's name in a test's title, with the mark where it is the comma.
export const titleOf = (testCase) => `${testCase.name}${testCase.decimalMark === ',' ? " (under ',')" : ''}`;
