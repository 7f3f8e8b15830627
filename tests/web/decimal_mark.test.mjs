// The page's decimal mark from the build's data, against the number formats
// that give it: Node's (the data's source) for every language it knows, and
// each browser's for the languages people use.
//   node --test tests/web/decimal_mark.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { browsers, dist, openPage, suiteFixture, webDriverBrowsers } from './browser.mjs';

const [file] = (await readdir(dist)).filter((name) => /^decimal_mark\.[0-9a-f]{12}\.mjs$/.test(name));
const { decimalMarkOf, numberFormatMark, subtagsOf } = await import(pathToFileURL(path.join(dist, file)));

// Tags as browsers give them, and what of them decides the mark.
const tags = {
  'de-DE': { language: 'de', region: 'DE', numbering: false },
  'sr-Latn-RS': { language: 'sr', region: 'RS', numbering: false },
  'es-419': { language: 'es', region: '419', numbering: false },
  'EN-us': { language: 'en', region: 'US', numbering: false },
  'de-u-nu-arab': { language: 'de', region: undefined, numbering: true },
  'en-US-u-ca-buddhist': { language: 'en', region: 'US', numbering: false },
  'de-CH-x-nu': { language: 'de', region: 'CH', numbering: false },
};

// People's languages, with regions that write another mark than their
// language does, scripts, a numbering system and tags no data knows.
const spoken = ['de-DE', 'de-AT', 'de-CH', 'de-LI', 'en-US', 'en-GB', 'en-ZA', 'en-IN', 'en-DE', 'fr-FR',
  'fr-CA', 'fr-CH', 'it-IT', 'it-CH', 'es-ES', 'es-MX', 'es-419', 'es-US', 'pt-BR', 'pt-PT', 'nl-NL', 'sv-SE',
  'nb-NO', 'da-DK', 'fi-FI', 'pl-PL', 'cs-CZ', 'hu-HU', 'ru-RU', 'uk-UA', 'tr-TR', 'el-GR', 'sr-Latn-RS',
  'zh-CN', 'zh-Hant-TW', 'ja-JP', 'ko-KR', 'ar-EG', 'ar-MA', 'fa-IR', 'he-IL', 'hi-IN', 'id-ID', 'ms-MY',
  'vi-VN', 'th-TH', 'de-u-nu-arab', 'en', 'de', 'tlh', 'xx-YY'];

describe('the decimal mark from the build\'s data', () => {
  for (const [tag, subtags] of Object.entries(tags)) {
    it(`reads ${tag}`, () => assert.deepEqual(subtagsOf(tag), subtags));
  }

  it("is Node's for every language it knows, with and without each region", () => {
    const regionNames = new Intl.DisplayNames(['en'], { type: 'region', fallback: 'none' });
    const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
    const numbers = Array.from({ length: 1000 }, (_, n) => String(n).padStart(3, '0'));
    const regions = [...[...letters].flatMap((a) => [...letters].map((b) => a + b)), ...numbers]
      .filter((code) => regionNames.of(code) !== undefined);
    const languages = Intl.NumberFormat.supportedLocalesOf(
      [...letters.toLowerCase()].flatMap((a) => [...letters.toLowerCase()].map((b) => a + b)));
    const wrong = languages.flatMap((language) => [language, ...regions.map((region) => `${language}-${region}`)])
      .filter((tag) => decimalMarkOf(tag) !== numberFormatMark(tag));
    assert.deepEqual(wrong, []);
  });
});

for (const browser of [...browsers, ...webDriverBrowsers]) {
  describe(`${browser}: the decimal mark`, () => {
    const fixture = suiteFixture(browser);

    it("is the browser's own for the languages people use", async () => {
      const page = await openPage(fixture.instance, fixture.server.address);
      const wrong = await page.evaluate(async (name, list) => {
        const marks = await import(`./${name}`);
        return list.map((tag) => [tag, marks.decimalMarkOf(tag), marks.numberFormatMark(tag)])
          .filter(([, ours, theirs]) => ours !== theirs);
      }, file, spoken);
      assert.deepEqual(wrong, []);
      await page.close();
    });
  });
}
