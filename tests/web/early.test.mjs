// What a user does before the page's core is ready: each sequence of keys,
// clicks, taps, presets and pictures done while the core is held back (its
// WebAssembly answered only afterwards), then compared with the window's
// result and with the same sequence on a page whose core is ready. Nothing
// may show before the core is there, nothing may be lost.
//   node --test tests/web/early.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  browsers, choosePicture, closeBox, fieldIds, openPage, openWithCoreHeld, pressAccessKey, shown, suiteFixture,
  typeOver,
} from './browser.mjs';
import { png } from './pictures.mjs';

const START = ['7,0', '10,0', '827', '1181', '0,976687014102936', '2,93006104230881', '300'];
const tap = async (page, selector) => (await page.$(selector)).tap();
const accessKey = (letter) => (page, { browser }) => pressAccessKey(page, browser, letter);

// `fields` and `marks`: the window's result (null: not compared); `alert`:
// the field a typing failure is told at, and its text; `box`: the text of
// the box the sequence ends with.
const sequences = [
  {
    name: '600 typed into the resolution, then a click on "Scannen"',
    steps: [(page) => typeOver(page, 'EditDpi', '600'), (page) => page.click('#ButtonCMPx')],
    fields: ['7,0', '10,0', '1654', '2362', null, null, '600'],
    marks: [1, -1],
  },
  {
    name: 'a tap on "Abzug (10 x 15 cm)"',
    touch: true,
    steps: [(page) => tap(page, '#RadioGroupMm input[value="3"]')],
    fields: ['10,0', '15,0', ...START.slice(2)],
    marks: [3, -1],
  },
  {
    name: '12a typed key by key into the short pixel side',
    steps: [(page) => typeOver(page, 'EditPxKurz', '12a')],
    fields: ['7,0', '10,0', '12a', '1181', '0,0141719998791814', null, '300'],
    marks: [1, -1],
    alert: ['EditPxKurz', "'12a' ist kein gültiger Integerwert."],
  },
  {
    name: 'a tap into the short side, then 12 typed',
    touch: true,
    steps: [(page) => tap(page, '#EditMMKurz'), (page) => page.keyboard.type('12')],
    fields: ['12,0', '10,0', ...START.slice(2)],
    marks: [-1, -1],
  },
  {
    name: 'the Tab walk with typing: 15 into the long side, 10 into the short',
    steps: [
      (page) => page.focus('#RadioGroupMm input[value="1"]'),
      (page) => page.keyboard.press('Tab'), (page) => page.keyboard.type('15'),
      (page) => page.keyboard.press('Tab'), (page) => page.keyboard.type('10'),
    ],
    fields: ['10,0', '15,0', ...START.slice(2)],
    marks: [3, -1],
  },
  {
    name: 'Down twice on the marked "Abzug (7 x 10 cm)"',
    steps: [
      (page) => page.focus('#RadioGroupMm input[value="1"]'),
      (page) => page.keyboard.press('ArrowDown'), (page) => page.keyboard.press('ArrowDown'),
    ],
    fields: ['10,0', '15,0', ...START.slice(2)],
    marks: [3, -1],
  },
  {
    name: '"Drucken" after "640 x 480 VGA"',
    steps: [(page) => page.click('#RadioGroupPx input[value="0"]'), (page) => page.click('#ButtonPxCm')],
    fields: ['4,1', '5,4', '480', '640', '0,307200014591217', '0,921600043773651', '300'],
    marks: [-1, 0],
  },
  {
    name: 'Alt+S after 600 typed, the focus kept',
    steps: [(page) => typeOver(page, 'EditDpi', '600'), accessKey('s')],
    fields: ['7,0', '10,0', '1654', '2362', null, null, '600'],
    marks: [1, -1],
  },
  {
    name: 'a typed 1 over the short side, then Backspace and 5',
    steps: [(page) => typeOver(page, 'EditMMKurz', '1'), (page) => page.keyboard.press('Backspace'),
      (page) => page.keyboard.type('5')],
    fields: [null, '10,0', ...START.slice(2)],
    marks: [-1, -1],
  },
  {
    name: '"Drucken" at 0 ppi, its box after the core',
    steps: [(page) => typeOver(page, 'EditDpi', '0'), (page) => page.click('#ButtonPxCm')],
    fields: [...START.slice(0, 6), '0'],
    marks: [1, -1],
    box: 'Fließkommadivision durch Null.',
  },
  {
    name: 'a picture chosen, then 8 typed over the short side',
    picture: true,
    steps: [
      (page, { file }) => choosePicture(page, file),
      // The page took the file: its chooser is emptied for the next one.
      (page) => page.waitForFunction(() => document.getElementById('PictureFile').value === ''),
      // With the core ready, its header is read before the next key, as
      // the window reads it within the event.
      (page, { early }) => early || page.waitForFunction(() => document.getElementById('EditPxLang').value === '4000'),
      (page) => typeOver(page, 'EditMMKurz', '8'),
    ],
    fields: ['8,0', null, '3000', '4000', '12', '36', '300'],
    marks: [-1, -1],
  },
];

// All the user can see and where the keys go next.
const state = (page) => Promise.all([shown(page), page.evaluate(() => {
  const at = document.activeElement;
  const invalid = document.querySelector('[aria-invalid="true"]');
  const box = document.getElementById('MessageBox');
  return {
    focus: at.type === 'radio' ? `${at.name}[${at.value}]` : at.id,
    selection: at.type === 'text' ? [at.selectionStart, at.selectionEnd] : null,
    alert: invalid && [invalid.id, document.getElementById(invalid.getAttribute('aria-errormessage')).textContent],
    box: box.open ? document.getElementById('MessageText').textContent : null,
  };
})]).then(([seen, more]) => ({ ...seen, ...more }));

for (const browser of browsers) {
  describe(`${browser}: what is done before the core is ready`, () => {
    const fixture = suiteFixture(browser);

    for (const sequence of sequences) {
      it(sequence.name, async () => {
        const file = path.join(fixture.folder, 'bild.png');
        if (sequence.picture) await writeFile(file, png(4000, 3000));
        const options = { width: 1280, height: 900, touch: sequence.touch ?? false };
        const run = async (page, early) => {
          for (const step of sequence.steps) await step(page, { browser, file, early });
        };

        const { page: early, release, errors, stop } = await openWithCoreHeld(fixture.instance, options);
        await run(early, true);
        // Nothing shows before the core can compute it.
        assert.deepEqual(await shown(early), { fields: START, marks: [1, -1] }, 'before the core');
        assert.equal(await early.evaluate(() => document.getElementById('FormRasterlot').dataset.ready), undefined);
        release();
        try {
          await early.waitForSelector('main[data-ready="true"]');
        } finally {
          assert.deepEqual(errors, [], 'the page threw');
        }
        if (sequence.picture) await early.waitForFunction(() => document.getElementById('EditPxLang').value === '4000');
        const afterwards = await state(early);
        if (afterwards.box) await closeBox(early);
        await early.close();
        await stop();

        const later = await openPage(fixture.instance, fixture.server.address, options);
        await run(later, false);
        if (sequence.picture) await later.waitForFunction(() => document.getElementById('EditPxLang').value === '4000');
        const ready = await state(later);
        if (ready.box) await closeBox(later);
        await later.close();

        assert.deepEqual(afterwards, ready, 'the same as with the core ready');
        const expected = sequence.fields.map((text, index) => (text === null ? afterwards.fields[index] : text));
        assert.deepEqual(afterwards.fields, expected, `the window's fields (${fieldIds.join(', ')})`);
        assert.deepEqual(afterwards.marks, sequence.marks);
        assert.deepEqual(afterwards.alert, sequence.alert ?? null);
        assert.equal(afterwards.box, sequence.box ?? null);
      });
    }
  });
}
