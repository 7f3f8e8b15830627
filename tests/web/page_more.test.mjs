// The rest of the page in real browsers: its texts against the window's,
// opening pictures, the information box and the link, the keyboard's way
// through the page, the layout at phone and desktop widths with axe-core's
// WCAG 2.2 AA rules, and the offline copy.
import assert from 'node:assert/strict';
import { cp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  browsers, choosePicture, closeBox, dist, fieldIds, launch, openBox, openPage, openWithCoreHeld, shown,
  startServer, suiteFixture, typeOver, windowTexts,
} from './browser.mjs';
import { bmp, gif, heif, jpeg, png, tiff, webp } from './pictures.mjs';

const require = createRequire(import.meta.url);
const axeSource = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
const texts = {
  ...(await windowTexts()),
  ...JSON.parse(await readFile(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'texts',
    'page_texts.json'), 'utf8')),
};

// A name with blanks, umlauts and letters beyond Latin-1.
const NAME = 'Łódź – Fotö Фото';
// 4000 x 3000 px at 300 ppi print as 33.9 x 25.4 cm.
const PRINTED = ['25,4', '33,9', '3000', '4000'];
const pictures = [
  ['png', png(4000, 3000)],
  ['jpg', jpeg({ width: 4000, height: 3000 })],
  ['gif', gif(4000, 3000)],
  ['bmp', bmp(4000, 3000)],
  ['webp', webp(4000, 3000)],
  ['tif', tiff(3000, 4000)], // upright: the long side is the long side all the same
  // A thumbnail's size first in the file, and the primary item turned upright.
  ['heic', heif(4000, 3000, { thumbnail: [512, 384] })],
  ['heif', heif(3000, 4000, { brand: 'mif1', rotation: 1 })],
  ['avif', heif(4000, 3000, { brand: 'avif' })],
];

for (const browser of browsers) {
  describe(`${browser}: texts, pictures, boxes, keyboard, layout, offline`, () => {
    const fixture = suiteFixture(browser);

    it("names every control with the window's words", async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const names = await page.evaluate(() => {
        const label = (id) => document.getElementById(id).getAttribute('aria-label');
        const legend = (id) => document.querySelector(`#${id} > legend`).textContent;
        return {
          fields: ['EditMMKurz', 'EditMMLang', 'EditPxKurz', 'EditPxLang', 'EditPxMio', 'EditMByte', 'EditDpi'].map(label),
          buttons: ['ButtonCMPx', 'ButtonPxCm', 'BitBtn1', 'BitBtn_iNet'].map(label),
          groups: ['BoxMM', 'BoxPixel', 'BoxAufloesung'].map(legend),
          presetGroups: ['RadioGroupMm', 'RadioGroupPx'].map(label),
          presets: ['RadioGroupMm', 'RadioGroupPx'].map((id) =>
            [...document.querySelectorAll(`#${id} label`)].map((item) => item.textContent)),
          captions: ['ButtonCMPx', 'ButtonPxCm'].map((id) => document.getElementById(id).textContent),
          accessKeys: ['ButtonCMPx', 'ButtonPxCm'].map((id) => document.getElementById(id).accessKey),
          picture: document.querySelector('#Image1 img').alt,
          lang: document.documentElement.lang,
        };
      });
      // The window's own header, as the core compiled from it answers...
      assert.deepEqual(names.fields, [texts.nameMmKurz, texts.nameMmLang, texts.namePxKurz,
        texts.namePxLang, texts.namePxMio, texts.nameMByte, texts.nameDpi]);
      assert.deepEqual(names.groups, [texts.boxAnalog, texts.boxDigital, texts.boxResolution]);
      assert.deepEqual(names.presets, [texts.mmPresets, texts.pxPresets]);
      // ...and the words a screen reader speaks, written out.
      assert.deepEqual(names.fields, ['Kurze Seite (cm)', 'Lange Seite (cm)', 'Kurze Seite (Pixel)',
        'Lange Seite (Pixel)', 'Mio Pixel', 'MegaByte', 'Auflösung (ppi)']);
      assert.deepEqual(names.buttons, ['Scannen: Pixel aus Zentimetern berechnen',
        'Drucken: Zentimeter aus Pixeln berechnen', 'Hilfe: typische Auflösungen',
        'rasterlot.example.org, Webseite öffnen']);
      assert.deepEqual(names.groups.map((name) => name.trim()),
        ['Bildgröße (analog)', 'Bildgröße (digital)', 'Auflösung']);
      assert.deepEqual(names.presetGroups, ['Standardgröße (analog)', 'Standardgröße (digital)']);
      assert.deepEqual(names.captions, ['Scannen', 'Drucken']);
      assert.deepEqual(names.accessKeys, ['s', 'd']);
      assert.equal(names.picture, 'rasterlot.example.org, Bild: Webseite öffnen');
      assert.equal(names.lang, 'de');
      await page.close();
    });

    it("goes through the controls in the window's tab order", async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const visited = [];
      for (let i = 0; i < 16; i++) {
        await page.keyboard.press('Tab');
        visited.push(await page.evaluate(() => {
          const at = document.activeElement;
          return at.type === 'radio' ? `${at.name}[${at.value}]` : at.id;
        }));
      }
      assert.deepEqual(visited, ['RadioGroupMm[1]', 'EditMMLang', 'EditMMKurz',
        'EditPxMio', 'EditMByte', 'EditPxLang', 'EditPxKurz', 'EditDpi', 'ButtonCMPx', 'ButtonPxCm',
        'BitBtn1', 'BitBtn_iNet', 'OpenPicture', visited[13], visited[14], visited[15]]);
      await page.close();
    });

    for (const [extension, bytes] of pictures) {
      it(`opens a ${extension} picture by its header`, async () => {
        const file = path.join(fixture.folder, `${NAME}.${extension}`);
        await writeFile(file, bytes);
        const page = await openPage(fixture.instance, fixture.server.address);
        await choosePicture(page, file);
        await page.waitForFunction(() => document.getElementById('EditPxLang').value === '4000');
        assert.equal(await openBox(page), null);
        assert.deepEqual((await shown(page)).fields.slice(0, 4), PRINTED);
        await page.close();
      });
    }

    const damaged = [
      ['png', 'a text', new TextEncoder().encode('Kein Bild, nur Text.\n')],
      ['heic', 'a HEIC cut short in its header', heif(4000, 3000).subarray(0, 200)],
    ];
    for (const [extension, what, bytes] of damaged) {
      it(`keeps everything when the file is ${what}, and says so`, async () => {
        const file = path.join(fixture.folder, `${NAME}.${extension}`);
        await writeFile(file, bytes);
        const page = await openPage(fixture.instance, fixture.server.address);
        const before = await shown(page);
        await choosePicture(page, file);
        await page.waitForFunction(() => document.getElementById('MessageBox').open);
        assert.deepEqual(await openBox(page), {
          title: 'Rasterlot',
          text: `Die Datei „${NAME}.${extension}“ ist kein Bild, dessen Größe Rasterlot lesen kann.`,
          role: 'dialog',
        });
        await closeBox(page, 'Escape');
        assert.deepEqual(await shown(page), before);
        await page.close();
      });
    }

    // Files dropped on the page as a file manager drops them: the core takes
    // one and refuses more (the table of drops in tests/flow/picture_cases.h).
    const drop = (page, files) => page.evaluate((dropped) => {
      const data = new DataTransfer();
      for (const [name, bytes] of dropped) data.items.add(new File([new Uint8Array(bytes)], name));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, files);

    it('opens the one picture dropped', async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      await drop(page, [[`${NAME}.png`, [...png(4000, 3000)]]]);
      await page.waitForFunction(() => document.getElementById('EditPxLang').value === '4000');
      assert.equal(await openBox(page), null);
      assert.deepEqual((await shown(page)).fields.slice(0, 4), PRINTED);
      await page.close();
    });

    it('keeps everything when five files are dropped at once, and says so', async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const before = await shown(page);
      await drop(page, ['1.png', '2.png', '3.png', '4.png', '5.png'].map((name) => [name, [...png(40, 30)]]));
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      assert.deepEqual(await openBox(page), {
        title: 'Rasterlot',
        text: 'Rasterlot nimmt ein Bild auf einmal, hier sind es 5 Dateien: „1.png“, „2.png“, „3.png“ und 2 weitere.',
        role: 'dialog',
      });
      await closeBox(page, 'Escape');
      assert.deepEqual(await shown(page), before);
      await page.close();
    });

    it("shows the information box and gives the focus back", async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      await page.focus('#BitBtn1');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      assert.deepEqual(await openBox(page), {
        title: 'Information',
        text: texts.infoText,
        role: 'dialog',
      });
      // The box itself has the focus, so that a screen reader reads it whole.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'MessageBox');
      await closeBox(page, 'Enter');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn1');
      // Tab reaches OK; Escape closes the box too.
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'MessageOk');
      await closeBox(page, 'Escape');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn1');
      await page.close();
    });

    it('tells the result of "Scannen" and "Drucken" once, politely, and no failure', async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const said = () => page.evaluate(() => {
        const status = document.getElementById('Result');
        return [status.getAttribute('role'), status.textContent];
      });
      await typeOver(page, 'EditDpi', '600');
      assert.deepEqual(await said(), ['status', '']); // typing says nothing here
      await page.click('#ButtonCMPx');
      const scanned = 'Mio Pixel: 3,90674805641174, MegaByte: 11,7202441692352, ' +
        'Lange Seite (Pixel): 2362, Kurze Seite (Pixel): 1654';
      assert.deepEqual(await said(), ['status', scanned]);
      await page.click('#ButtonPxCm');
      assert.deepEqual(await said(), ['status', 'Lange Seite (cm): 10,0, Kurze Seite (cm): 7,0']);
      // A failure is told by its box, not here.
      await typeOver(page, 'EditDpi', '0');
      await page.click('#ButtonPxCm');
      await page.waitForFunction(() => document.getElementById('MessageBox').open);
      // Nor is the last result left there, to be read again as the box closes.
      assert.deepEqual(await said(), ['status', '']);
      await closeBox(page);
      assert.deepEqual(await said(), ['status', '']);
      await page.close();
    });

    it('arrives with the start texts, and keeps keys typed before its core is ready', async () => {
      const html = await (await fetch(fixture.server.address)).text();
      const values = fieldIds.map((id) => html.match(new RegExp(`<input id="${id}" value="([^"]*)"`))?.[1]);
      assert.deepEqual(values, ['7,0', '10,0', '827', '1181', '0,976687014102936', '2,93006104230881', '300']);
      assert.match(html, /name="RadioGroupMm" value="1" checked>/);
      // The core held back until "12,5" is typed over the short side.
      const { page, release, stop } = await openWithCoreHeld(fixture.instance);
      await typeOver(page, 'EditMMKurz', '12,5');
      assert.equal(await page.evaluate(() => document.getElementById('FormRasterlot').dataset.ready), undefined);
      release();
      await page.waitForSelector('main[data-ready="true"]');
      const now = await shown(page);
      assert.deepEqual(now.fields.slice(0, 2), ['12,5', '10,0']);
      assert.deepEqual(now.marks, [-1, -1]);
      await page.close();
      await stop();
    });

    // Without WebAssembly the page takes its core as JavaScript, fetched
    // then alone; the event cases check its digits (page.test.mjs).
    it('computes without WebAssembly, and says in German when it cannot start', async () => {
      const instance = await launch(browser, { lang: 'de-DE', wasm: false });
      // A copy of the page without the JavaScript core, served apart, so that
      // no offline copy answers in its place.
      const broken = path.join(fixture.folder, 'without-core-js');
      await cp(dist, broken, { recursive: true });
      const [coreJs] = (await readdir(broken)).filter((name) => /^core_js\.[0-9a-f]{12}\.mjs$/.test(name));
      await rm(path.join(broken, coreJs));
      const own = await startServer(broken);
      try {
        const page = await openPage(instance, fixture.server.address);
        assert.deepEqual(await page.evaluate(() => [typeof WebAssembly, performance.getEntriesByType('resource')
          .map((entry) => new URL(entry.name).pathname).filter((file) => file.startsWith('/core_js.'))]),
        ['undefined', [`/${coreJs}`]]);
        await page.close();

        const dead = await openPage(instance, own.address, { ready: false });
        await dead.waitForFunction(() => !document.getElementById('StartFailure').hidden);
        assert.deepEqual(await dead.evaluate(() => {
          const failure = document.getElementById('StartFailure');
          return [failure.getAttribute('role'), failure.textContent,
            document.getElementById('EditDpi').offsetHeight];
        }), ['alert', texts.startFailure, 0]);
        await dead.close();

        const html = await (await fetch(fixture.server.address)).text();
        assert.match(html, new RegExp(`<noscript><p class="start-failure">${texts.noScript}</p></noscript>`));
      } finally {
        await own.stop();
        await instance.close();
      }
    });

    // Where WebAssembly is missing, its core is of no use: neither the page
    // nor its offline copy fetches it, and the first visit stays small.
    it('fetches no WebAssembly core without WebAssembly, the first visit within 200 KB', async () => {
      const instance = await launch(browser, { lang: 'de-DE', wasm: false });
      const own = await startServer(dist, { log: true });
      try {
        const page = await openPage(instance, own.address);
        // The offline copy complete: its worker activated.
        await page.evaluate(async () => {
          const { active } = await navigator.serviceWorker.ready;
          if (active.state === 'activated') return;
          await new Promise((resolve) => {
            active.addEventListener('statechange', () => { if (active.state === 'activated') resolve(); });
          });
        });
        const sent = own.sent();
        assert.deepEqual(sent.map(([file]) => file).filter((file) => /^\/core[.]/.test(file)), []);
        assert.ok(sent.some(([file]) => /^\/core_js[.]/.test(file)));
        const total = sent.reduce((sum, [, bytes]) => sum + bytes, 0);
        assert.ok(total <= 200 * 1000, `the first visit without WebAssembly: ${total} bytes`);
        await page.close();
      } finally {
        await own.stop();
        await instance.close();
      }
    });

    it('is an installable app with its id, colour and the icons iOS takes', async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const found = await page.evaluate(async () => {
        const href = (selector) => document.querySelector(selector)?.href;
        const manifest = await (await fetch(href('link[rel="manifest"]'))).json();
        const icon = new Image();
        icon.src = href('link[rel="apple-touch-icon"]');
        await icon.decode();
        return {
          id: new URL(manifest.id, location.href).href === new URL(manifest.start_url, location.href).href,
          theme: document.querySelector('meta[name="theme-color"]')?.content === manifest.theme_color,
          apple: [icon.naturalWidth, icon.naturalHeight],
          help: document.getElementById('Help').closest('main, footer, [role="contentinfo"]') !== null,
        };
      });
      assert.deepEqual(found, { id: true, theme: true, apple: [180, 180], help: true });
      await page.close();
    });

    it('opens the web address in a new tab', async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const links = await page.evaluate(() => ['BitBtn_iNet', 'Image1'].map((id) => {
        const link = document.getElementById(id);
        return [link.getAttribute('href'), link.target, link.relList.contains('noopener')];
      }));
      assert.deepEqual(links, [[texts.webUrl, '_blank', true], [texts.webUrl, '_blank', true]]);
      assert.equal(texts.webUrl, 'http://rasterlot.example.org');
      await page.close();
    });

    // 640 is a desktop's 1280 at 200 % zoom.
    for (const width of [360, 640, 1280]) {
      it(`at ${width} px: nothing overlaps, nothing scrolls sideways, axe finds nothing`, async () => {
        const page = await openPage(fixture.instance, fixture.server.address, { width, height: 800 });
        const layout = await page.evaluate(() => {
          const boxes = [...document.querySelectorAll('main input:not([type="file"]), main button, main label, main a, main legend')]
            .map((element) => ({ id: element.id || element.textContent.trim(), rect: element.getBoundingClientRect() }))
            .filter(({ rect }) => rect.width > 0 && rect.height > 0);
          const overlaps = [];
          for (const a of boxes) {
            for (const b of boxes) {
              if (a === b || a.id >= b.id) continue;
              const inside = (outer, inner) => outer.left <= inner.left && outer.right >= inner.right &&
                outer.top <= inner.top && outer.bottom >= inner.bottom;
              const cross = a.rect.left < b.rect.right - 1 && b.rect.left < a.rect.right - 1 &&
                a.rect.top < b.rect.bottom - 1 && b.rect.top < a.rect.bottom - 1;
              // A label holds its radio button.
              if (cross && !inside(a.rect, b.rect) && !inside(b.rect, a.rect)) overlaps.push([a.id, b.id]);
            }
          }
          const small = [...document.querySelectorAll('main input[type="text"], main button, main .button, .presets label')]
            .filter((element) => element.getBoundingClientRect().height < 44).map((element) => element.id || element.textContent);
          return {
            overlaps,
            small,
            sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          };
        });
        assert.deepEqual(layout, { overlaps: [], small: [], sideways: 0 });
        await page.evaluate(axeSource);
        const violations = await page.evaluate(async () => {
          const result = await globalThis.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
          });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
        assert.deepEqual(violations, []);
        // Best practice too: all the content inside the page's landmarks.
        assert.deepEqual(await page.evaluate(async () => (await globalThis.axe.run(document, {
          runOnly: { type: 'rule', values: ['region', 'landmark-one-main', 'landmark-unique'] },
        })).violations.map((v) => v.id)), []);
        // The boxes too, open.
        await page.click('#BitBtn1');
        await page.waitForFunction(() => document.getElementById('MessageBox').open);
        const inBox = await page.evaluate(async () => (await globalThis.axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
        })).violations.map((v) => v.id));
        assert.deepEqual(inBox, []);
        await page.close();
      });
    }

    // Without WebAssembly the worker keeps the JavaScript core too; with it,
    // that core is never fetched.
    for (const wasm of [true, false]) {
      it(`opens and computes with the server gone, after the first visit${wasm ? '' : ' without WebAssembly'}`, async () => {
        const own = await startServer(undefined, { log: true });
        const instance = wasm ? fixture.instance : await launch(browser, { lang: 'de-DE', wasm });
        try {
          const page = await openPage(instance, own.address);
          await page.waitForFunction(async () => {
            const registration = await navigator.serviceWorker.ready;
            return registration.active?.state === 'activated' && navigator.serviceWorker.controller !== null;
          }, { timeout: 30000 });
          const sent = own.sent().map(([file]) => file);
          // The page went out twice: to the browser, and once to the worker.
          assert.deepEqual(sent.filter((file) => file === '/' || file === '/index.html'), ['/', '/']);
          assert.equal(sent.some((file) => file.startsWith('/core_js.')), !wasm);
          await own.stop();
          await page.reload({ waitUntil: 'load' });
          await page.waitForSelector('main[data-ready="true"]');
          await page.click('#RadioGroupPx input[value="0"]');
          await page.click('#ButtonPxCm');
          await page.waitForFunction(() => document.getElementById('EditMMKurz').value === '4,1');
          assert.deepEqual((await shown(page)).fields.slice(0, 2), ['4,1', '5,4']);
          await page.close();
        } finally {
          await own.stop();
          if (!wasm) await instance.close();
        }
      });
    }
  });
}
