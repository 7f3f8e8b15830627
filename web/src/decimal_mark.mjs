// The decimal mark of a language, as the browser's number formats give it,
// without loading them at the start, where they take about 10 ms of a
// phone's first second: the build fills in, from the same Unicode data
// (CLDR, through Node's ICU), the languages that write a comma and the
// regions where a language writes the other mark.
//   decimalMarkOf('de-DE')       -> ','
//   decimalMarkOf('de-CH')       -> '.'    (a region's own mark)
//   decimalMarkOf('en-US')       -> '.'
//   decimalMarkOf('sr-Latn-RS')  -> ','    (the script changes nothing here)
//   decimalMarkOf('ar-EG')       -> '.'    (the Arabic separator: the point)
//   decimalMarkOf('de-u-nu-arab') and a language the data lacks: asked of
//   the browser's number formats (`numberFormatMark`).
const COMMA_LANGUAGES = new Set('{{commaLanguages}}'.split(' '));
// language -> the regions whose mark is the other one
const OTHER_REGIONS = new Map(Object.entries(JSON.parse('{{otherRegions}}')));
const KNOWN_LANGUAGES = new Set('{{knownLanguages}}'.split(' '));

// The browser's own answer: the decimal of its number format, an ASCII
// character, else the point (as the core takes it).
export function numberFormatMark(tag) {
  try {
    const mark = new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal')?.value;
    return mark?.length === 1 && mark < '\u0080' ? mark : '.';
  } catch {
    return '.'; // an unknown language tag
  }
}

// The language, region and numbering system of a well-formed language tag,
// as navigator.language gives it: read here, since even Intl.Locale loads
// the browser's locale data, the 10 ms this file saves.
//   subtagsOf('sr-Latn-RS')  -> { language: 'sr', region: 'RS', numbering: false }
//   subtagsOf('de-u-nu-arab') -> { language: 'de', region: undefined, numbering: true }
export function subtagsOf(tag) {
  const [language, ...rest] = tag.toLowerCase().split('-');
  const extensions = rest.findIndex((subtag) => subtag.length === 1);
  const own = extensions < 0 ? rest : rest.slice(0, extensions);
  const region = own.find((subtag) => /^([a-z]{2}|[0-9]{3})$/.test(subtag))?.toUpperCase();
  const unicode = extensions < 0 ? [] : rest.slice(extensions);
  return { language, region, numbering: unicode[0] === 'u' && unicode.includes('nu') };
}

export function decimalMarkOf(tag) {
  const { language, region, numbering } = subtagsOf(tag);
  if (!KNOWN_LANGUAGES.has(language) || numbering) return numberFormatMark(tag);
  const comma = COMMA_LANGUAGES.has(language) !== (OTHER_REGIONS.get(language)?.includes(region) ?? false);
  return comma ? ',' : '.';
}
