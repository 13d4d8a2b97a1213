// The page in headless Chromium: it loads, typing redraws the symbol, the
// symbol zbar reads from a screenshot is the text, the options reach the
// symbol, and a download of every type decodes to the text (the text forms
// are the native command's, byte for byte).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { launchBrowser, openPage, ROOT, servePage } from './browser.js';

const run = promisify(execFile);
const LIVEQR = process.env.LIVEQR_BIN || join(ROOT, 'build', 'bin', 'liveqr');
let server, browser, page, work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'liveqr-page-'));
  server = await servePage();
  browser = await launchBrowser();
  page = await openPage(browser.browser, server.url);
});

after(async () => {
  await browser?.close();
  server?.stop();
  rmSync(work, { recursive: true, force: true });
});

// What zbar reads from a picture file: one text a symbol found.
async function zbar(file) {
  const { stdout } = await run('zbarimg', ['-q', '--raw', file]).catch((error) => {
    throw new Error(`zbar finds no symbol in ${file}: ${error.stderr || error.message}`);
  });
  return stdout.replace(/\n$/, '');
}

// A picture of any type the page writes, as a PNG zbar can read.
async function asPng(file, type) {
  const png = `${file}.png`;
  switch (type) {
    case 'png': case 'bmp': case 'jpeg':
      return file;
    case 'svg':
      await run('rsvg-convert', ['-w', '400', file, '-o', png]);
      return png;
    case 'eps':
      await run('gs', ['-q', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-dEPSCrop', '-sDEVICE=pnggray',
                       '-r300', `-sOutputFile=${png}`, file]);
      return png;
    case 'pdf':
      await run('gs', ['-q', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-sDEVICE=pnggray', '-r300',
                       `-sOutputFile=${png}`, file]);
      return png;
    case 'emf':
      await run('emf2svg-conv', ['-i', file, '-o', `${file}.svg`]);
      await run('rsvg-convert', ['-w', '400', `${file}.svg`, '-o', png]);
      return png;
    case 'wmf':
      await run('wmf2svg', ['-o', `${file}.svg`, file]);
      await run('rsvg-convert', ['-w', '400', `${file}.svg`, '-o', png]);
      return png;
    default:
      throw new Error(`no reader for ${type}`);
  }
}

async function setText(text) {
  await page.$eval('#text', (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

async function shownSymbol() {
  await page.waitForFunction(() => document.getElementById('preview').complete);
  const file = join(work, `shown-${Date.now()}.png`);
  await (await page.$('#preview')).screenshot({ path: file });
  return zbar(file);
}

const used = () => page.$eval('#used', (p) => p.textContent);

test('the page loads and shows the symbol of its text', async () => {
  const text = await page.$eval('#text', (area) => area.value);
  assert.equal(await shownSymbol(), text);
  assert.match(await used(), /^Version \d+-M · mask \d · .* modules$/);
  assert.match(await page.$eval('#libraryVersion', (s) => s.textContent), /^\d+\.\d+$/);
});

test('typing redraws the symbol as the text grows', async () => {
  await setText('');
  assert.equal(await used(), 'Type a text to see its symbol.');
  await page.focus('#text');
  const sources = new Set();
  for (const key of 'LiveQR typed') {
    await page.keyboard.type(key);
    sources.add(await page.$eval('#preview', (img) => img.src));
  }
  assert.equal(sources.size, 'LiveQR typed'.length);
  assert.equal(await shownSymbol(), 'LiveQR typed');
  await page.keyboard.type(', and a little more to reach version 2');
  assert.equal(await shownSymbol(), 'LiveQR typed, and a little more to reach version 2');
  assert.match(await used(), /^Version 4-M/);
});

test('the options reach the symbol and its picture', async () => {
  await setText('OPTIONS 12345');
  await page.select('#level', 'H');
  await page.select('#version', '7');
  await page.select('#mask', '5');
  assert.match(await used(), /^Version 7-H · mask 5 · alphanumeric mode · 45 × 45 modules$/);
  await page.select('#mode', 'byte');
  assert.match(await used(), /byte mode/);
  await page.$eval('#scale', (input) => { input.value = '3'; });
  await page.$eval('#margin', (input) => {
    input.value = '1';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal(await page.$eval('#preview', (img) => img.naturalWidth), (45 + 2) * 3);
  await page.$eval('#scale', (input) => {
    input.value = '6';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.$eval('#margin', (input) => {
    input.value = '';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal(await shownSymbol(), 'OPTIONS 12345');
  await page.$eval('#eci', (input) => {
    input.value = '26';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal(await shownSymbol(), 'OPTIONS 12345');
  await setText('(01)09501101530003(17)250101');
  await page.select('#fnc1', 'gs1');
  await page.select('#gs1Input', 'classic');
  assert.equal(await page.$eval('#error', (p) => p.hidden), true);
  assert.equal(await shownSymbol(), '010950110153000317250101');
  await page.select('#fnc1', 'none');
  // Part 2 of 3 of a sequence: zbar reads the part's own text.
  await setText('PART TWO');
  for (const [id, value] of [['#appendIndex', '2'], ['#appendCount', '3']])
    await page.$eval(id, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  assert.equal(await page.$eval('#error', (p) => p.hidden), true);
  // zbar keeps a part to itself until it has the whole sequence; ZXing reads one.
  await page.waitForFunction(() => document.getElementById('preview').complete);
  const part = join(work, 'part.png');
  await (await page.$('#preview')).screenshot({ path: part });
  const { stdout } = await run('ZXingReader', [part]);
  assert.match(stdout, /^Text: +"PART TWO"$/m);
  const parity = [...Buffer.from('PART TWO')].reduce((a, b) => a ^ b, 0);
  assert.match(stdout, new RegExp(`^Structured Append: symbol 2 of 3 \\(parity/id: '${parity}'\\)$`, 'm'));
  for (const id of ['#appendIndex', '#appendCount'])
    await page.$eval(id, (input) => {
      input.value = '';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
  await setText('OPTIONS 12345');
  await page.click('#micro');
  await page.select('#level', 'L');
  await page.$eval('#eci', (input) => {
    input.value = '';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.select('#mode', 'auto');
  assert.deepEqual(await page.$$eval('#version option', (o) => o.map((e) => e.textContent)),
                   ['smallest', 'M1', 'M2', 'M3', 'M4']);
  assert.match(await used(), /^Version M3-L · mask \d · mixed modes · 15 × 15 modules$/);
  // A request the symbol cannot hold shows the library's message.
  await page.select('#version', '1');
  const error = await page.$eval('#error', (p) => (p.hidden ? '' : p.textContent));
  assert.match(error, /\((InvalidOption|CharOutOfSet|OutOfCapacity|ModeNotInVersion)\)$/);
  assert.equal(await page.$eval('#download', (b) => b.disabled), true);
  // Back to QR Code, level M, the defaults.
  await page.click('#micro');
  await page.select('#level', 'M');
  await page.select('#version', '0');
  await page.select('#mask', '-1');
  assert.equal(await page.$eval('#error', (p) => p.hidden), true);
});

test('a download of every type holds the symbol of the text', async () => {
  const text = 'Downloaded from LiveQR';
  await setText(text);
  await page.$eval('#dark', (input) => {
    input.value = '#1f3c88';
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const session = await browser.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const types = await page.$$eval('#type option', (o) => o.map((e) => e.value));
  assert.deepEqual(types, ['png', 'bmp', 'jpeg', 'svg', 'eps', 'pdf', 'emf', 'wmf',
                           'txt', 'ascii', 'asciii', 'ansi', 'ansi256', 'utf8', 'utf8i']);
  const scale = await page.$eval('#scale', (input) => input.value);
  for (const type of types) {
    await page.select('#type', type);
    for (const old of readdirSync(downloads)) rmSync(join(downloads, old));
    await page.click('#download');
    const name = `liveqr.${{ jpeg: 'jpg' }[type] ?? (types.indexOf(type) >= 8 ? 'txt' : type)}`;
    const file = join(downloads, name);
    for (let waited = 0; !existsSync(file); waited += 50) {
      if (waited > 10000) assert.fail(`no ${name} after 10 s: ${readdirSync(downloads)}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (types.indexOf(type) >= 8) {
      const { stdout } = await run(LIVEQR, ['-t', type, '-s', scale, '--foreground', '1f3c88',
                                            '--', text], { encoding: 'buffer' });
      assert.deepEqual(readFileSync(file), stdout, `the ${type} download`);
    } else {
      assert.equal(await zbar(await asPng(file, type)), text, `the ${type} download`);
    }
  }
  await session.detach();
});

test('the page is static: every file it loads comes from its own folder', async () => {
  const fresh = await browser.browser.newPage();
  const requested = [];
  fresh.on('request', (request) => requested.push(request.url()));
  await fresh.goto(server.url, { waitUntil: 'networkidle0' });
  const origin = new URL(server.url).origin;
  assert.deepEqual(requested.filter((url) => !url.startsWith(origin) && !url.startsWith('blob:')),
                   []);
  await fresh.close();
  writeFileSync(join(work, 'requested.txt'), requested.join('\n'));
});
