// The page laid out as the window at every size: each side's fields in the
// window's order, the window's Tab walk, and nothing cut off or wider than
// the screen, from a small phone to a desktop; in Chromium, Firefox and
// WebKitGTK (by click, where its WebDriver has no touch).
//   node --test tests/web/layout.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import {
  browsers, closeBox, launch, openBox, openPage, startServer, typeOver, webDriverBrowsers,
} from './browser.mjs';

// Phones and tablets are touch screens; the rest take a mouse.
const screens = [
  [320, 568, true], [360, 740, true], [390, 844, true], [844, 390, true], [768, 1024, true],
  [900, 600, false], [1024, 768, false], [1280, 900, false], [1920, 1080, false],
];

const FORTY = '1234567890'.repeat(4);
// What the page shows at each screen, made by keys and clicks.
const states = [
  { name: 'after the start', act: async () => {} },
  {
    name: 'after "Scannen" at 600 ppi',
    act: async (page) => {
      await typeOver(page, 'EditDpi', '600');
      await page.click('#ButtonCMPx');
      await page.waitForFunction(() => document.getElementById('EditPxLang').value === '2362');
    },
  },
  {
    name: 'after a 40-character typed text',
    typed: 'EditPxLang',
    act: async (page) => {
      await typeOver(page, 'EditPxLang', FORTY);
      await page.waitForFunction((text) => document.getElementById('EditPxLangAlert').textContent.includes(text),
        {}, FORTY);
    },
  },
  {
    name: 'with the help box open',
    act: async (page) => {
      await page.click('#BitBtn1');
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
    },
  },
];

// Every shown text whose content is wider than its box, the page's width
// beyond the viewport, and the open box's margins to the screen's edges.
const measure = (page, typed) => page.evaluate((typedId) => {
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  const cut = [...document.querySelectorAll(
    'input[type="text"], button, .button, label, legend, .unit, .field-alert, #MessageText, #MessageTitle, .help p')]
    .filter((element) => shown(element) && element.id !== typedId && element.scrollWidth > element.clientWidth + 1)
    .map((element) => element.id || element.textContent.trim().slice(0, 20));
  const box = document.getElementById('MessageBox');
  const rect = box.open ? box.getBoundingClientRect() : null;
  return {
    cut,
    wider: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    // true, or the box's place where it comes closer than 8 px to an edge.
    boxMargin: rect ? Math.min(rect.left, window.innerWidth - rect.right) >= 8 ||
      `x=${rect.x} y=${rect.y} w=${rect.width} h=${rect.height} in ${window.innerWidth} px` : null,
  };
}, typed ?? null);

// The window's Tab walk: the marked item of each preset list, none of a
// list without a mark; then the page's own button after the web link.
const walks = [
  {
    name: 'at the start',
    act: async () => {},
    walk: ['RadioGroupMm[1]', 'EditMMLang', 'EditMMKurz', 'EditPxMio', 'EditMByte', 'EditPxLang',
      'EditPxKurz', 'EditDpi', 'ButtonCMPx', 'ButtonPxCm', 'BitBtn1', 'BitBtn_iNet', 'OpenPicture'],
  },
  {
    name: 'with a digital size marked',
    act: (page) => page.click('#RadioGroupPx input[value="0"]'),
    walk: ['RadioGroupMm[1]', 'EditMMLang', 'EditMMKurz', 'RadioGroupPx[0]', 'EditPxMio', 'EditMByte',
      'EditPxLang', 'EditPxKurz', 'EditDpi', 'ButtonCMPx', 'ButtonPxCm', 'BitBtn1', 'BitBtn_iNet', 'OpenPicture'],
  },
  {
    name: 'with no analog size marked',
    act: (page) => typeOver(page, 'EditMMKurz', '8'),
    walk: ['EditMMLang', 'EditMMKurz', 'EditPxMio', 'EditMByte', 'EditPxLang', 'EditPxKurz', 'EditDpi',
      'ButtonCMPx', 'ButtonPxCm', 'BitBtn1', 'BitBtn_iNet', 'OpenPicture'],
  },
];

const focused = (page) => page.evaluate(() => {
  const at = document.activeElement;
  return at.type === 'radio' ? `${at.name}[${at.value}]` : at.id;
});

for (const browser of [...browsers, ...webDriverBrowsers]) {
  const webDriver = webDriverBrowsers.includes(browser);
  describe(`${browser}: the window's places and walk at every size`, () => {
    let server;
    let instance;
    before(async () => {
      server = await startServer();
      instance = await launch(browser, { lang: 'de-DE' });
    });
    after(async () => {
      await instance?.close();
      await server?.stop();
    });

    for (const [width, height, touch] of screens) {
      it(`at ${width}x${height}: analog short x long, digital long x short, nothing cut off`, async () => {
        const page = await openPage(instance, server.address, { width, height, touch: touch && !webDriver });
        // Each pair in one row, the first field left of the second.
        const places = await page.evaluate(() => [['EditMMKurz', 'EditMMLang'], ['EditPxLang', 'EditPxKurz']]
          .map(([first, second]) => {
            const [a, b] = [first, second].map((id) => document.getElementById(id).getBoundingClientRect());
            return a.right <= b.left && Math.abs(a.top - b.top) < 1;
          }));
        assert.deepEqual(places, [true, true]);
        // A preset shows its sides in the order of its text.
        await page.click('#RadioGroupPx input[value="0"]');
        assert.deepEqual(await page.evaluate(() => ['EditPxLang', 'EditPxKurz']
          .map((id) => document.getElementById(id).value)), ['640', '480']);
        await page.close();
        for (const { name, act, typed } of states) {
          const fresh = await openPage(instance, server.address, { width, height, touch: touch && !webDriver });
          await act(fresh);
          const expected = { cut: [], wider: 0, boxMargin: name.includes('box') ? true : null };
          assert.deepEqual(await measure(fresh, typed), expected, name);
          if (await openBox(fresh)) await closeBox(fresh);
          await fresh.close();
        }
      });
    }

    // On a touch screen alone the device's look; with a mouse the window's.
    // Firefox's and WebKitGTK's drivers offer no touch screen that the
    // page's media query sees: Chromium's alone shows it.
    const looks = [
      { screen: [390, 844], touch: true }, { screen: [844, 390], touch: true },
      { screen: [768, 1024], touch: true }, { screen: [1280, 900], touch: false },
    ];
    for (const { screen: [width, height], touch } of looks) {
      it(`at ${width}x${height}${touch ? ' by touch' : ''}: the look of ${touch ? 'the device' : 'the window'}`, async (t) => {
        if (touch && browser !== 'chromium') {
          t.skip('no touch screen its media query sees');
          return;
        }
        const page = await openPage(instance, server.address, { width, height, touch });
        const look = await page.evaluate(() => {
          const style = (selector) => getComputedStyle(document.querySelector(selector));
          const targets = [...document.querySelectorAll('main input[type="text"], main button, main .button, .presets label')];
          return {
            touch: matchMedia('(hover: none) and (pointer: coarse)').matches,
            accessMarks: [...document.querySelectorAll('button u')].map((mark) => getComputedStyle(mark).textDecorationLine),
            // The buttons drawn with a desktop's gradient.
            gradients: [...document.querySelectorAll('main button, main .button')]
              .filter((button) => getComputedStyle(button).backgroundImage !== 'none').map((button) => button.id),
            systemFont: style('body').fontFamily.startsWith('system-ui'),
            // A preset's parentheses on one line.
            broken: [...document.querySelectorAll('.presets .nowrap')].filter((part) => part.getClientRects().length > 1)
              .map((part) => part.textContent),
            small: targets.filter((target) => target.getBoundingClientRect().height < 44).map((target) => target.id),
            // No field wider than 17 digits and a mark need.
            wide: [...document.querySelectorAll('main input[type="text"]')]
              .filter((field) => field.getBoundingClientRect().width > 14 * parseFloat(style('body').fontSize))
              .map((field) => field.id),
          };
        });
        assert.deepEqual(look, touch ? {
          touch: true, accessMarks: ['none', 'none'], gradients: [], systemFont: true, broken: [], small: [], wide: [],
        } : {
          touch: false, accessMarks: ['underline', 'underline'],
          gradients: ['ButtonCMPx', 'ButtonPxCm', 'BitBtn1', 'BitBtn_iNet', 'OpenPicture'], systemFont: false, broken: [], small: [],
          wide: look.wide,
        });
        await page.close();
      });
    }

    for (const { name, act, walk } of walks) {
      it(`Tab and Shift+Tab walk the window's tab order ${name}`, async () => {
        const page = await openPage(instance, server.address);
        await act(page);
        // From the first stop on; past the last the browser's own controls
        // follow.
        const [first] = walk;
        await page.focus(first.startsWith('Radio') ? `#${first.slice(0, -3)} input[value="${first.at(-2)}"]` : `#${first}`);
        const forward = [await focused(page)];
        for (let i = 1; i < walk.length; i++) {
          await page.keyboard.press('Tab');
          forward.push(await focused(page));
        }
        assert.deepEqual(forward, walk);
        const backward = [];
        for (let i = 1; i < walk.length; i++) {
          await page.keyboard.down('Shift');
          await page.keyboard.press('Tab');
          await page.keyboard.up('Shift');
          backward.push(await focused(page));
        }
        assert.deepEqual(backward, walk.slice(0, -1).reverse());
        await page.close();
      });
    }

    // As the window's and the browsers' own radio buttons: an arrow key from
    // the marked preset marks the item it moves onto, which shows its size
    // and becomes the list's tab stop; from an unmarked item it moves the
    // focus alone.
    it('an arrow key from the marked preset marks the next, from an unmarked item it only moves', async () => {
      const page = await openPage(instance, server.address);
      const seen = () => page.evaluate(() => ({
        focus: `${document.activeElement.name}[${document.activeElement.value}]`,
        marked: document.querySelector('#RadioGroupMm input:checked')?.value ?? null,
        stops: [...document.querySelectorAll('#RadioGroupMm input')].filter((radio) => radio.tabIndex >= 0)
          .map((radio) => radio.value),
        sides: ['EditMMKurz', 'EditMMLang'].map((id) => document.getElementById(id).value),
      }));
      await page.focus('#RadioGroupMm input[value="1"]');
      await page.keyboard.press('ArrowDown');
      assert.deepEqual(await seen(), { focus: 'RadioGroupMm[2]', marked: '2', stops: ['2'], sides: ['9,0', '13,0'] });
      await page.keyboard.press('ArrowRight');
      assert.deepEqual(await seen(), { focus: 'RadioGroupMm[3]', marked: '3', stops: ['3'], sides: ['10,0', '15,0'] });
      for (const key of ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowLeft']) await page.keyboard.press(key);
      assert.deepEqual(await seen(), { focus: 'RadioGroupMm[6]', marked: '6', stops: ['6'], sides: ['30,0', '45,0'] });
      await page.focus('#RadioGroupMm input[value="2"]');
      await page.keyboard.press('ArrowDown');
      assert.deepEqual(await seen(), { focus: 'RadioGroupMm[3]', marked: '6', stops: ['6'], sides: ['30,0', '45,0'] });
      await page.close();
    });
  });
}
