// The page in real browsers, driven by real keys and clicks: the flow's event
// cases that need a browser, with their exact texts, under the point and under
// the comma.
//   node --test tests/web/page.test.mjs      (after tools/web.sh has built dist/web)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import {
  browsers, closeBox, launch, openBox, openPage, pressAccessKey, shown, startServer, typeOver, webDriverBrowsers,
} from './browser.mjs';
import { eventCases, titleOf } from './event_cases.mjs';

// The cases of the flow's table (tests/flow/event_cases.json) that need a
// browser: what the page's own code does with the user's events and the
// core's answers. The table runs whole in the core under Node
// (event_table.test.mjs).
const inBrowser = [
  // the first paint's texts, in the browser language's mark
  'nothing done: the start',
  // a radio button clicked, a button clicked, the access keys
  'item 0 chosen in RadioGroupPx: VGA',
  '600 typed into EditDpi, ButtonCMPx clicked',
  'item 5 chosen in RadioGroupMm, Alt+S',
  'item 0 chosen in RadioGroupPx, Alt+D',
  // keys through the page's typing: a tail added and typed over, a zero put
  // before the mark, a text rounded while typed
  '12.5 typed into EditMMKurz',
  '.5 typed into EditMMKurz: the mark first',
  '7.25 typed into EditMMLang: ties to even',
  // a button's failure in the box; a failure of typing told at its field
  '0 typed into EditDpi, ButtonPxCm clicked: a division by zero, the centimetres stay',
  'x typed into EditPxLang',
  '- typed into EditMMKurz',
  'EditDpi erased with Backspace',
];
const cases = eventCases.filter((testCase) => inBrowser.includes(testCase.name));
assert.equal(new Set(cases.map((testCase) => testCase.name)).size, inBrowser.length, 'a case the table lacks');

// A user's step, with real keys and clicks.
const accessKey = (letter) => (page, { browser }) => pressAccessKey(page, browser, letter);
function stepOf(step) {
  if ('type' in step) return (page) => typeOver(page, step.into, step.type);
  if ('erase' in step) {
    return async (page) => {
      await page.focus(`#${step.erase}`);
      await page.evaluate((id) => document.getElementById(id).select(), step.erase);
      await page.keyboard.press(step.key);
    };
  }
  if ('choose' in step) return (page) => page.click(`#${step.in} input[value="${step.choose}"]`);
  if ('press' in step && step.by) return accessKey(step.by.at(-1).toLowerCase());
  if ('press' in step) return (page) => page.click(`#${step.press}`);
  throw new Error(`no browser step for ${JSON.stringify(step)}`);
}

// A failure of typing is told at its field, any other in the box.
function told(testCase) {
  assert.ok(testCase.reports.length <= 1, `${testCase.name}: one failure at most in the browser`);
  const [report] = testCase.reports;
  const last = testCase.steps.at(-1);
  if (report === undefined) return {};
  if ('type' in last || 'erase' in last) return { alert: [last.into ?? last.erase, report] };
  return { box: report };
}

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

    for (const testCase of cases.filter((c) => c.decimalMark === mark)) {
      it(titleOf(testCase), async () => {
        const { box, alert } = told(testCase);
        const page = await openPage(instance, server.address);
        for (const step of testCase.steps) {
          // A box opened by a step is closed before the next one, as a user does.
          if (await openBox(page)) await closeBox(page);
          await stepOf(step)(page, { browser });
        }
        if (box) {
          await page.waitForFunction(() => document.getElementById('MessageBox').open);
          assert.deepEqual(await openBox(page), { title: 'Rasterlot', text: box, role: 'dialog' });
          await closeBox(page);
        } else {
          assert.equal(await openBox(page), null);
        }
        // A failure while typing is told at its field, which keeps the focus.
        assert.deepEqual(await page.evaluate(() => {
          const field = document.querySelector('[aria-invalid="true"]');
          return field && [field.id, document.getElementById(field.getAttribute('aria-errormessage')).textContent,
            document.activeElement === field];
        }), alert ? [...alert, true] : null);
        const now = await shown(page);
        assert.deepEqual(now.fields, testCase.fields);
        assert.deepEqual(now.marks, testCase.marks);
        await page.close();
      });
    }
  });
}
