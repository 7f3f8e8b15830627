// The page on phones and tablets, in real browsers with their touch
// emulation: the results in view after each action, a tap that selects a
// number, failures while typing at their field, Enter to the next field, the
// boxes that keep the keys flowing after them.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  browsers, choosePicture, fieldIds, openBox, openPage, shown, suiteFixture, typeOver,
} from './browser.mjs';
import { png } from './pictures.mjs';

const screens = [[360, 740], [390, 844], [844, 390], [768, 1024]];

// Waits until every element of `ids` lies wholly inside the visible
// viewport: a tap's click may come after the tap's promise.
async function waitInView(page, ids, what) {
  try {
    await page.waitForFunction((list) => list.every((id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      const height = window.visualViewport?.height ?? window.innerHeight;
      return rect.top >= 0 && rect.bottom <= height && rect.left >= 0 && rect.right <= window.innerWidth;
    }), { timeout: 5000 }, ids);
  } catch {
    assert.fail(`${what}: ${ids.join(', ')} not in view`);
  }
}

const PX = ['EditPxKurz', 'EditPxLang', 'EditPxMio', 'EditMByte'];
const MM = ['EditMMKurz', 'EditMMLang'];

// A tap at an element's middle, scrolled to it first as a finger would.
const tap = async (page, selector) => (await page.$(selector)).tap();

// Each action and the fields it rewrites. Before it, the page is scrolled to
// its top, as it opens.
const actions = [
  { name: 'a tap on "Scannen"', act: (page) => tap(page, '#ButtonCMPx'), fields: PX },
  { name: 'a tap on "Drucken"', act: (page) => tap(page, '#ButtonPxCm'), fields: MM },
  { name: 'a digital standard size', act: (page) => tap(page, '#RadioGroupPx input[value="0"]'), fields: PX },
  { name: 'an analog standard size', act: (page) => tap(page, '#RadioGroupMm input[value="5"]'), fields: MM },
];

const fieldState = (page, id) => page.evaluate((fieldId) => {
  const field = document.getElementById(fieldId);
  const error = field.getAttribute('aria-errormessage');
  const alert = error && document.getElementById(error);
  return {
    focused: document.activeElement === field,
    invalid: field.getAttribute('aria-invalid'),
    // The message at the field, and told in the page's status line.
    alert: alert ? {
      text: alert.textContent,
      shown: alert.offsetHeight > 0,
      said: document.getElementById('ResultText').textContent.replace(/\u00a0$/, '') === alert.textContent,
    } : null,
  };
}, id);

for (const browser of browsers) {
  describe(`${browser}: phones and tablets`, () => {
    const fixture = suiteFixture(browser);

    for (const [width, height] of screens) {
      it(`at ${width}x${height}: every action leaves the fields it rewrote in view`, async () => {
        const page = await openPage(fixture.instance, fixture.server.address, { width, height, touch: true });
        for (const { name, act, fields } of actions) {
          await page.evaluate(() => window.scrollTo(0, 0));
          await act(page);
          await waitInView(page, fields, name);
        }
        const file = path.join(fixture.folder, 'bild.png');
        await writeFile(file, png(4000, 3000));
        await page.evaluate(() => window.scrollTo(0, 0));
        await choosePicture(page, file, { tap: true });
        await page.waitForFunction(() => document.getElementById('EditPxLang').value === '4000');
        await waitInView(page, PX, 'a picture');
        assert.equal(await openBox(page), null);
        await page.close();
      });
    }

    it('at 1280 px the page does not move for a result', async () => {
      const page = await openPage(fixture.instance, fixture.server.address, { width: 1280, height: 800 });
      await page.click('#ButtonCMPx');
      await page.click('#RadioGroupPx input[value="0"]');
      assert.equal(await page.evaluate(() => window.scrollY), 0);
      await page.close();
    });

    it('every field shows its text at 16 px or more, so no phone zooms', async () => {
      const page = await openPage(fixture.instance, fixture.server.address, { width: 360, height: 740, touch: true });
      const sizes = await page.evaluate(() => [...document.querySelectorAll('input[type="text"]')]
        .map((field) => [field.id, parseFloat(getComputedStyle(field).fontSize) >= 16,
          field.scrollWidth <= field.clientWidth]));
      assert.deepEqual(sizes.filter(([, big, fits]) => !big || !fits), []);
      await page.close();
    });

    it('a tap selects the number, so "12,5" replaces it; a second tap places the caret', async () => {
      const page = await openPage(fixture.instance, fixture.server.address, { width: 390, height: 844, touch: true });
      await tap(page, '#EditMMKurz');
      await page.keyboard.type('12,5');
      assert.deepEqual((await shown(page)).fields.slice(0, 2), ['12,5', '10,0']);
      assert.equal(await openBox(page), null);
      await tap(page, '#EditMMKurz');
      assert.deepEqual(await page.evaluate(() => {
        const field = document.getElementById('EditMMKurz');
        return field.selectionStart === field.selectionEnd;
      }), true);
      await page.close();
    });

    // A second tap on the selected number: the caret where the finger is,
    // then a key typed there.
    const secondTaps = [
      { id: 'EditMMLang', at: 2, key: '5', text: '105,0' },
      { id: 'EditDpi', at: 1, key: '6', text: '3600' },
      { id: 'EditPxKurz', at: 3, key: '0', text: '8270' },
    ];
    for (const { id, at, key, text } of secondTaps) {
      it(`a second tap on the selected ${id} places the caret at the finger`, async () => {
        const page = await openPage(fixture.instance, fixture.server.address, { width: 390, height: 844, touch: true });
        await tap(page, `#${id}`);
        const selection = () => page.evaluate((fieldId) => {
          const field = document.getElementById(fieldId);
          return [field.selectionStart, field.selectionEnd];
        }, id);
        const length = (await shown(page)).fields[fieldIds.indexOf(id)].length;
        assert.deepEqual(await selection(), [0, length]);
        // The point after `at` characters, measured in the field's font.
        const point = await page.evaluate((fieldId, offset) => {
          const field = document.getElementById(fieldId);
          const style = getComputedStyle(field);
          const context = document.createElement('canvas').getContext('2d');
          context.font = `${style.fontSize} ${style.fontFamily}`;
          const rect = field.getBoundingClientRect();
          return {
            x: rect.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) +
              context.measureText(field.value.slice(0, offset)).width,
            y: rect.top + rect.height / 2,
          };
        }, id, at);
        await page.touchscreen.tap(point.x, point.y);
        await page.waitForFunction((fieldId, offset) => {
          const field = document.getElementById(fieldId);
          return field.selectionStart === offset && field.selectionEnd === offset;
        }, { timeout: 5000 }, id, at);
        await page.keyboard.type(key);
        assert.equal((await shown(page)).fields[fieldIds.indexOf(id)], text);
        await page.close();
      });
    }

    // Typing failures: no box; the message at the field; the model keeps
    // its last good value, which the next button computes with.
    const failures = [
      {
        name: 'the emptied resolution', id: 'EditDpi', key: 'Backspace', text: "'' ist kein gültiger Integerwert.",
        then: '#ButtonCMPx', fields: ['7,0', '10,0', '827', '1181', null, null, ''],
      },
      {
        name: 'a letter in the pixels', id: 'EditPxLang', key: 'x', text: "'x' ist kein gültiger Integerwert.",
        then: '#ButtonPxCm', fields: ['7,0', '10,0', '827', 'x', null, null, '300'],
      },
    ];
    for (const { name, id, key, text, then, fields } of failures) for (const [width, height] of [[390, 844], [844, 390]]) {
      it(`at ${width}x${height}, ${name}: the failure at the field and in view, no box, the focus stays`, async () => {
        const page = await openPage(fixture.instance, fixture.server.address, { width, height, touch: true });
        if (id === 'EditPxLang') await typeOver(page, 'EditMMLang', '20'); // for Drucken to undo
        // The field at the screen's lower edge, where a finger finds it
        // as often as anywhere: the message below it must come into view.
        await page.evaluate((fieldId) => window.scrollBy(0,
          document.getElementById(fieldId).getBoundingClientRect().bottom - window.innerHeight), id);
        await tap(page, `#${id}`);
        await page.keyboard.press(key);
        assert.equal(await openBox(page), null);
        assert.deepEqual(await fieldState(page, id),
          { focused: true, invalid: 'true', alert: { text, shown: true, said: true } });
        await waitInView(page, [id, `${id}Alert`], name);
        await tap(page, then);
        await page.waitForFunction((want, ids) => want.every((value, index) =>
          value === null || value === document.getElementById(ids[index]).value), {}, fields, fieldIds);
        assert.equal(await openBox(page), null);
        // A good text takes the message away.
        await tap(page, `#${id}`);
        await page.keyboard.type('5');
        assert.deepEqual(await fieldState(page, id), { focused: true, invalid: null, alert: null });
        await page.close();
      });
    }

    // On a touch screen Enter follows the fields as they stand there; with
    // a mouse, the tab order. Tab keeps the window's walk either way.
    const enterWalks = [
      { screen: [390, 844], touch: true, from: 'EditMMKurz',
        walk: ['EditMMLang', 'EditDpi', 'EditPxLang', 'EditPxKurz', 'EditPxMio', 'EditMByte', 'ButtonCMPx'] },
      { screen: [844, 390], touch: true, from: 'EditMMKurz',
        walk: ['EditMMLang', 'EditDpi', 'EditPxLang', 'EditPxKurz', 'EditPxMio', 'EditMByte', 'ButtonCMPx'] },
      { screen: [1280, 900], touch: false, from: 'EditMMLang',
        walk: ['EditMMKurz', 'EditPxMio', 'EditMByte', 'EditPxLang', 'EditPxKurz', 'EditDpi', 'ButtonCMPx'] },
    ];
    for (const { screen: [width, height], touch, from, walk } of enterWalks) {
      it(`at ${width}x${height}${touch ? ' by touch' : ''}, Enter goes to the next field, its number selected`, async () => {
        const page = await openPage(fixture.instance, fixture.server.address, { width, height, touch });
        await (touch ? tap(page, `#${from}`) : page.click(`#${from}`));
        const visited = [];
        // The main Enter: WebDriver BiDi's "Enter" is the number pad's.
        const enter = browser === 'firefox' ? '\uE006' : 'Enter';
        for (let i = 0; i < walk.length; i++) {
          await page.keyboard.press(enter);
          visited.push(await page.evaluate(() => {
            const at = document.activeElement;
            return [at.id, at.enterKeyHint ?? '', at.selectionStart === 0 && at.selectionEnd === at.value?.length];
          }));
        }
        assert.deepEqual(visited.map(([id]) => id), walk);
        assert.deepEqual(visited.slice(0, -1).filter(([, hint, selected]) => hint !== 'next' || !selected), []);
        // Tab from the same field: the window's walk.
        await page.focus(`#${from}`);
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), from === 'EditMMKurz' ? 'EditPxMio' : 'EditMMKurz');
        assert.equal(await openBox(page), null);
        await page.close();
      });
    }

    for (const way of ['click', 'tap']) {
      it(`after a box closed by a ${way} on OK, the next keys reach the field`, async () => {
      const page = await openPage(fixture.instance, fixture.server.address, { touch: way === 'tap' });
      await typeOver(page, 'EditDpi', '0');
      await page.keyboard.down('Alt');
      await page.keyboard.press(browser === 'firefox' ? 'D' : 'd');
      await page.keyboard.up('Alt');
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      await page.evaluate(() => {
        document.addEventListener('selectionchange', () => {
          if (document.activeElement.id === 'EditDpi') window.caretBack = true;
        });
      });
      await (way === 'tap' ? tap(page, '#MessageOk') : page.click('#MessageOk'));
      // The sign that the field has its caret back: the document's selection
      // moved into it (after a tap, Chromium does so a task after the focus).
      await page.waitForFunction(() => window.caretBack === true);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'EditDpi');
      await page.keyboard.type('6');
      assert.equal((await shown(page)).fields[6], '06');
      await page.close();
      });
    }
  });
}
