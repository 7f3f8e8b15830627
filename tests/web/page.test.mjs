// The page in real browsers, driven by real keys and clicks: the window's
// event cases with its exact texts, under the point and under the comma.
//   node --test tests/web/page.test.mjs      (after tools/web.sh has built dist/web)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import {
  browsers, closeBox, launch, openBox, openPage, pressAccessKey, shown, startServer, typeOver, webDriverBrowsers,
} from './browser.mjs';

const START = ['7.0', '10.0', '827', '1181', '0.976687014102936', '2.93006104230881', '300'];
const VGA = ['480', '640', '0.307200014591217', '0.921600043773651'];

// Where a case gives `null`, that field is not compared. `box` is the text
// of the box a case opens; `alert` the field a failure of typing is told at,
// and its text.
const withMark = (texts, mark) => texts.map((text) => text?.replaceAll('.', mark) ?? null);

const clickPreset = (group, index) => async (page) => {
  await page.click(`#${group} input[value="${index}"]`);
};
const type = (id, text) => async (page, { mark }) => typeOver(page, id, text.replaceAll('.', mark));
const click = (id) => async (page) => page.click(`#${id}`);
const accessKey = (letter) => (page, { browser }) => pressAccessKey(page, browser, letter);

// The window's event cases. Texts are written with "."; each "." stands for
// the decimal mark of the browser's language.
const cases = [
  { name: 'start', steps: [], fields: START, marks: [1, -1] },
  {
    name: 'VGA chosen',
    steps: [clickPreset('RadioGroupPx', 0)],
    fields: ['7.0', '10.0', ...VGA, '300'],
    marks: [1, 0],
  },
  {
    name: 'Poster A4 chosen leaves the digital side',
    steps: [clickPreset('RadioGroupMm', 5)],
    fields: ['20.0', '30.0', ...START.slice(2)],
    marks: [5, -1],
  },
  {
    name: '640 typed beside 480 marks VGA',
    steps: [type('EditPxKurz', '480'), type('EditPxLang', '640')],
    fields: ['7.0', '10.0', ...VGA, '300'],
    marks: [1, 0],
  },
  {
    name: '12.5 typed key by key',
    steps: [type('EditMMKurz', '12.5')],
    fields: ['12.5', '10.0', ...START.slice(2)],
    marks: [-1, -1],
  },
  { name: '7.25 typed ties to even', steps: [type('EditMMLang', '7.25')], fields: ['7.0', '7.2', ...START.slice(2)], marks: [-1, -1] },
  { name: 'mark typed first', steps: [type('EditMMKurz', '.5')], fields: ['0.5', '10.0', ...START.slice(2)], marks: [-1, -1] },
  { name: '2 x 3 typed marks the slide', steps: [type('EditMMKurz', '2.4'), type('EditMMLang', '3.6')], fields: ['2.4', '3.6', ...START.slice(2)], marks: [0, -1] },
  {
    name: 'typed resolution shows nothing until Scannen',
    steps: [type('EditDpi', '600')],
    fields: [...START.slice(0, 6), '600'],
    marks: [1, -1],
  },
  {
    name: 'Scannen takes the typed resolution',
    steps: [type('EditDpi', '600'), click('ButtonCMPx')],
    fields: ['7.0', '10.0', '1654', '2362', null, null, '600'],
    marks: [1, -1],
  },
  {
    name: 'Alt+S scans the chosen poster',
    steps: [clickPreset('RadioGroupMm', 5), accessKey('s')],
    fields: ['20.0', '30.0', '2362', '3543', null, null, '300'],
    marks: [5, -1],
  },
  {
    name: 'Alt+D prints VGA',
    steps: [clickPreset('RadioGroupPx', 0), accessKey('d')],
    fields: ['4.1', '5.4', ...VGA, '300'],
    marks: [-1, 0],
  },
  {
    name: 'Drucken at 0 ppi fails and keeps the centimetres',
    steps: [type('EditDpi', '0'), click('ButtonPxCm')],
    fields: [...START.slice(0, 6), '0'],
    marks: [1, -1],
    box: 'Fließkommadivision durch Null.',
  },
  {
    name: 'a text that is no number stays, with the old figures',
    steps: [type('EditPxLang', 'x')],
    fields: ['7.0', '10.0', '827', 'x', START[4], START[5], '300'],
    marks: [1, -1],
    alert: ['EditPxLang', "'x' ist kein gültiger Integerwert."],
  },
  {
    name: 'a cleared resolution reports the empty text',
    steps: [async (page) => {
      await page.focus('#EditDpi');
      await page.evaluate(() => document.getElementById('EditDpi').select());
      await page.keyboard.press('Backspace');
    }],
    fields: [...START.slice(0, 6), ''],
    marks: [1, -1],
    alert: ['EditDpi', "'' ist kein gültiger Integerwert."],
  },
  {
    name: 'a centimetre text that is no number',
    steps: [type('EditMMKurz', '-')],
    fields: ['-', ...START.slice(1)],
    marks: [1, -1],
    alert: ['EditMMKurz', "'-' ist kein gültiger Fließkommawert."],
  },
];

const languages = [
  { lang: 'de-DE', mark: ',' },
  { lang: 'en-US', mark: '.' },
];

// Each browser in each language; and where a switch takes WebAssembly away
// (not in WebKitGTK), once more in German, computed by the core built as
// JavaScript.
const runs = [
  ...[...browsers, ...webDriverBrowsers].flatMap((browser) =>
    languages.map((language) => ({ browser, ...language, wasm: true }))),
  ...browsers.map((browser) => ({ browser, ...languages[0], wasm: false })),
];

for (const { browser, lang, mark, wasm } of runs) {
  describe(`${browser}${wasm ? '' : ' without WebAssembly'}, ${lang}: the window's event cases`, () => {
    let server;
    let instance;
    before(async () => {
      server = await startServer();
      instance = await launch(browser, { lang, wasm });
    });
    after(async () => {
      await instance?.close();
      await server?.stop();
    });

    it('reads the browser language', async () => {
      const page = await openPage(instance, server.address);
      assert.deepEqual(await page.evaluate(() => [navigator.language, typeof WebAssembly]),
        [lang, wasm ? 'object' : 'undefined']);
      await page.close();
    });

    // Where a browser has no touch to offer (WebKitGTK over WebDriver), a
    // click stands in for the tap.
    it('at a phone\'s size, "Scannen" leaves the pixel fields in view, at 16 px', async () => {
      const page = await openPage(instance, server.address, { width: 390, height: 844 });
      await page.click('#ButtonCMPx');
      await page.waitForFunction(() => ['EditPxKurz', 'EditPxLang', 'EditPxMio', 'EditMByte'].every((id) => {
        const rect = document.getElementById(id).getBoundingClientRect();
        return rect.top >= 0 && rect.bottom <= window.innerHeight;
      }));
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('input[type="text"]')]
        .filter((field) => parseFloat(getComputedStyle(field).fontSize) < 16).map((field) => field.id)), []);
      await page.close();
    });

    it('Alt+S clicks "Scannen" once', async () => {
      const page = await openPage(instance, server.address);
      await page.evaluate(() => {
        window.scans = 0;
        document.getElementById('ButtonCMPx').addEventListener('click', () => { window.scans += 1; });
      });
      const scansAfterFrames = () => page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.scans)));
      }));
      await page.focus('#EditDpi');
      await accessKey('s')(page, { browser });
      await page.waitForFunction(() => window.scans > 0);
      // A second click would come from the same key event, before this call.
      assert.equal(await scansAfterFrames(), 1);
      // Space on the button, then the access key: one click each.
      await page.focus('#ButtonCMPx');
      await page.keyboard.press(' ');
      await page.waitForFunction(() => window.scans === 2);
      await accessKey('s')(page, { browser });
      await page.waitForFunction(() => window.scans > 2);
      assert.equal(await scansAfterFrames(), 3);
      await page.close();
    });

    for (const testCase of cases) {
      it(testCase.name, async () => {
        const page = await openPage(instance, server.address);
        for (const step of testCase.steps) {
          // A box opened by a step is closed before the next one, as a user does.
          if (await openBox(page)) await closeBox(page);
          await step(page, { browser, mark });
        }
        if (testCase.box) {
          await page.waitForFunction(() => document.getElementById('MessageBox').open);
          assert.deepEqual(await openBox(page),
            { title: 'Rasterlot', text: testCase.box, role: 'dialog' });
          await closeBox(page);
        } else {
          assert.equal(await openBox(page), null);
        }
        // A failure while typing is told at its field, which keeps the focus.
        assert.deepEqual(await page.evaluate(() => {
          const field = document.querySelector('[aria-invalid="true"]');
          return field && [field.id, document.getElementById(field.getAttribute('aria-errormessage')).textContent,
            document.activeElement === field];
        }), testCase.alert ? [...testCase.alert, true] : null);
        const now = await shown(page);
        const expected = withMark(testCase.fields, mark);
        assert.deepEqual(now.fields.map((text, i) => (expected[i] === null ? null : text)), expected);
        assert.deepEqual(now.marks, testCase.marks);
        await page.close();
      });
    }
  });
}
