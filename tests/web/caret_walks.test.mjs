// The caret walks of the window's typing tests, in the page: the same table
// (tests/flow/caret_walks.json), typed key by key in each browser, under the
// comma and under the point.
//   node --test tests/web/caret_walks.test.mjs   (after tools/web.sh has built dist/web)
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import {
  browsers, launch, openBox, openPage, project, startServer, webDriverBrowsers,
} from './browser.mjs';

const { walks } = JSON.parse(await readFile(path.join(project, 'tests', 'flow', 'caret_walks.json'), 'utf8'));

// "12[.0]": the text "12.0", the caret at 2 and ".0" selected behind it; "{.0}"
// the selection with the caret at its end.
function showing({ value, selectionStart: from, selectionEnd: to, selectionDirection: direction }) {
  if (from === to) return `${value.slice(0, from)}|${value.slice(from)}`;
  const [open, close] = direction === 'backward' ? ['[', ']'] : ['{', '}'];
  return `${value.slice(0, from)}${open}${value.slice(from, to)}${close}${value.slice(to)}`;
}

const runs = [...browsers, ...webDriverBrowsers].flatMap((browser) =>
  [{ lang: 'de-DE', mark: ',' }, { lang: 'en-US', mark: '.' }].map((language) => ({ browser, ...language })));

for (const { browser, lang, mark } of runs) {
  describe(`${browser}, ${lang}: the window's caret walks`, () => {
    let server;
    let instance;
    before(async () => {
      server = await startServer();
      instance = await launch(browser, { lang });
    });
    after(async () => {
      await instance?.close();
      await server?.stop();
    });

    for (const walk of walks) {
      it(walk.name, async () => {
        const page = await openPage(instance, server.address);
        await page.focus(`#${walk.field}`);
        await page.evaluate((id) => document.getElementById(id).select(), walk.field);
        const seen = [];
        for (const [key] of walk.steps) {
          if (key.length === 1) await page.keyboard.type(key.replaceAll('.', mark));
          else await page.keyboard.press(key);
          seen.push(showing(await page.evaluate((id) => {
            const { value, selectionStart, selectionEnd, selectionDirection } = document.getElementById(id);
            return { value, selectionStart, selectionEnd, selectionDirection };
          }, walk.field)));
        }
        assert.deepEqual(seen, walk.steps.map(([, shows]) => shows.replaceAll('.', mark)));
        assert.equal(await openBox(page), null);
        await page.close();
      });
    }
  });
}
