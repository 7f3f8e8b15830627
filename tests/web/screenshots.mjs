// The page's pictures for the documentation, at a desktop's, a phone's and a
// tablet's size, in headless Chromium with the German language:
//   node tests/web/screenshots.mjs docs      (after tools/web.sh)
import path from 'node:path';
import { launch, openPage, startServer } from './browser.mjs';

const folder = process.argv[2] ?? 'docs';
const server = await startServer();
const browser = await launch('chromium', { lang: 'de-DE' });
// [file, width, height, touch, the whole page, a button tapped first]
const shots = [
  ['web-desktop.png', 1280, 800, false, false, null],
  ['web-phone.png', 360, 740, true, true, null],
  // What a phone shows after a tap on "Scannen": the new pixels in view.
  ['web-phone-scan.png', 390, 844, true, false, '#ButtonCMPx'],
  // A phone held sideways, after "Scannen" too.
  ['web-phone-landscape.png', 844, 390, true, false, '#ButtonCMPx'],
  ['web-tablet.png', 768, 1024, true, false, null],
];
for (const [name, width, height, touch, fullPage, button] of shots) {
  const page = await openPage(browser, server.address, { width, height, touch });
  if (button) {
    await (await page.$(button)).tap();
    await page.waitForFunction(() => window.scrollY > 0);
  }
  await page.screenshot({ path: path.join(folder, name), fullPage });
  console.log(`wrote ${path.join(folder, name)}`);
  await page.close();
}
await browser.close();
await server.stop();
