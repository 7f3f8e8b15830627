// The page's pictures for the documentation, at a desktop's and a phone's
// width, in headless Chromium with the German language:
//   node tests/web/screenshots.mjs docs      (after tools/web.sh)
import path from 'node:path';
import { launch, openPage, startServer } from './browser.mjs';

const folder = process.argv[2] ?? 'docs';
const server = await startServer();
const browser = await launch('chromium', { lang: 'de-DE' });
for (const [name, width, height] of [['web-desktop.png', 1280, 800], ['web-phone.png', 360, 740]]) {
  const page = await openPage(browser, server.address, { width, height });
  await page.screenshot({ path: path.join(folder, name), fullPage: name === 'web-phone.png' });
  console.log(`wrote ${path.join(folder, name)}`);
  await page.close();
}
await browser.close();
await server.stop();
