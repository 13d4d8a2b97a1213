// Writes the picture of the page that docs/web.md shows: the page at
// 1100 x 760 with a sample text, as a person first sees it.
//   node test/screenshot.js OUT.png
import { launchBrowser, openPage, servePage } from './browser.js';

const out = process.argv[2];
if (!out) {
  console.error('usage: node test/screenshot.js OUT.png');
  process.exit(2);
}
const server = await servePage();
const { browser, close } = await launchBrowser();
try {
  const page = await openPage(browser, server.url, 1100, 700);
  await page.$eval('#text', (text) => { text.value = 'https://www.liveqr.example/web'; });
  await page.select('#level', 'Q');
  await page.$eval('#dark', (input) => { input.value = '#1f3c88'; });
  await page.$eval('#text', (text) => text.dispatchEvent(new Event('input', { bubbles: true })));
  await page.waitForFunction(() => document.getElementById('preview').complete);
  await page.screenshot({ path: out });
} finally {
  await close();
  server.stop();
}
