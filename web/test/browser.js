// Headless Chromium for the page's tests and screenshot: Debian's chromium
// driven by puppeteer-core (which downloads no browser), and the page served
// by scripts/serve-web on a free port.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const CHROMIUM = process.env.LIVEQR_CHROMIUM || '/usr/bin/chromium';

// Starts scripts/serve-web; resolves to { url, stop }.
export function servePage() {
  const server = spawn(join(ROOT, 'scripts', 'serve-web'), ['--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`serve-web exited with ${code}`)));
    createInterface({ input: server.stdout }).once('line', (url) => {
      resolve({ url, stop: () => server.kill() });
    });
  });
}

// A browser of its own profile, with nothing that reaches the network on its
// own; resolves to { browser, close }.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'liveqr-chromium-'));
  // The raster flags after the profile keep the pictures the same from run to
  // run: without them the edges of rounded corners differ by a few pixels.
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--font-render-hinting=none', '--hide-scrollbars',
    '--num-raster-threads=1', '--force-color-profile=srgb', '--disable-lcd-text',
    '--disable-partial-raster', '--disable-skia-runtime-opts', '--disable-threaded-animation',
    '--disable-threaded-scrolling', '--disable-checker-imaging'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                           defaultViewport: null });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the given size with the LiveQR page loaded and drawn.
export async function openPage(browser, url, width = 1100, height = 760) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url, { waitUntil: 'load' });
  try {
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  } catch (error) {
    throw new Error(`the page did not start: ${problems.join('; ') || error.message}`);
  }
  return page;
}
