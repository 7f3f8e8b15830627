// The web app at ADDRESS, opened in Chromium in German, shows the window's
// start values: node tests/release/web_start.mjs ADDRESS
import assert from 'node:assert/strict';
import { launch, openPage, shown } from '../web/browser.mjs';

const START = ['7,0', '10,0', '827', '1181', '0,976687014102936', '2,93006104230881', '300'];
const browser = await launch('chromium');
try {
  const page = await openPage(browser, process.argv[2]);
  assert.deepEqual(await shown(page), { fields: START, marks: [1, -1] });
  console.log(`the start values in Chromium: ${START.join(' ')}`);
} finally {
  await browser.close();
}
