// The npm package in Node against the native liveqr command, the same
// encoder and writers built for the machine: module for module over a table
// of requests, byte for byte for every picture and text type, and the
// library's errors.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import * as liveqr from '../package/src/node.js';
import { ROOT } from './browser.js';

const LIVEQR = process.env.LIVEQR_BIN || join(ROOT, 'build', 'bin', 'liveqr');
const run = promisify(execFile);

// The command's arguments for the options of the package.
function commandArguments(o) {
  const args = ['-l', o.errorCorrectionLevel ?? 'M'];
  if (o.microQR) args.push('-M');
  if (o.version) args.push('-v', o.microQR ? `M${o.version}` : String(o.version));
  if (o.maskPattern !== undefined) args.push('--mask', String(o.maskPattern));
  if (o.mode) args.push('--mode', o.mode);
  if (o.segments) args.push('--segments', o.segments);
  if (o.eci !== undefined) args.push('--eci', String(o.eci));
  if (o.fnc1) args.push('--fnc1', o.fnc1);
  if (o.gs1Input) args.push('--gs1-input', o.gs1Input);
  if (o.structuredAppend) {
    const a = o.structuredAppend;
    args.push('--append', `${a.index}/${a.count}`, '--parity', String(a.parity));
  }
  // The package draws 4 px modules unless told, the command 3.
  args.push('-s', String(o.scale ?? 4));
  if (o.margin !== undefined) args.push('-m', String(o.margin));
  if (o.dpi !== undefined) args.push('-d', String(o.dpi));
  if (o.color?.dark) args.push('--foreground', o.color.dark.replace('#', ''));
  if (o.color?.light) args.push('--background', o.color.light.replace('#', ''));
  return args;
}

// The command's output for text with options, as bytes.
async function command(text, o, type) {
  const { stdout } = await run(LIVEQR, ['-t', type, ...commandArguments(o), '-o', '-', '--', text],
                               { encoding: 'buffer', maxBuffer: 1 << 26 });
  return stdout;
}

// fn over items, at most 8 at a time.
async function eachAtOnce(items, fn) {
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      await fn(items[i], i);
    }
  };
  await Promise.all(Array.from({ length: 8 }, worker));
}

// A pseudo-random generator of its own, so the table is the same every run.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

const ALPHABETS = {
  numeric: '0123456789',
  alphanumeric: '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:',
  byte: 'abcdefghijklmnopqrstuvwxyz0123456789-._~:/?#@!$&()*+,;=äöüß€',
  kanji: '漢字日本語東京大阪点茗',
};
// Characters each version holds at level L in each mode, roughly: the
// texts fill a third to all of it.
const ROOM = { numeric: 41, alphanumeric: 25, byte: 17, kanji: 10 };

function text(rng, mode, version, level) {
  const factor = [1, 0.8, 0.6, 0.45][level];
  const most = Math.max(1, Math.floor(ROOM[mode] * version * version * 0.16 * factor +
                                      ROOM[mode] * 0.6));
  const length = Math.max(1, Math.floor(most * (0.3 + rng(70) / 100)));
  const alphabet = [...ALPHABETS[mode]];
  let s = '';
  for (let i = 0; i < length; ++i) s += alphabet[rng(alphabet.length)];
  return s;
}

// The text, or its longest start that the version holds: the lengths above
// are a guess.
function fitting(text, o) {
  for (let chars = [...text]; ; chars = chars.slice(0, Math.floor(chars.length * 0.9))) {
    try {
      liveqr.encode(chars.join(''), o);
      return chars.join('');
    } catch (error) {
      if (error.code !== 'OutOfCapacity' && error.code !== 'NoVersionFits') throw error;
    }
  }
}

// Every version at a level of its own, half with a fixed mask, each mode;
// a quarter of them let the encoder pick the version; Micro QR at every
// version and level it has; automatic choices, ECIs, FNC1 and structured
// append.
function table() {
  const rng = random(36);
  const cases = [];
  const levels = ['L', 'M', 'Q', 'H'];
  for (let version = 1; version <= 40; ++version) {
    for (const mode of ['numeric', 'alphanumeric', 'byte', 'kanji']) {
      const level = rng(4);
      // Kanji mode fixed reads Shift JIS bytes; Japanese UTF-8 reaches it
      // through the automatic segments.
      const o = { errorCorrectionLevel: levels[level], version,
                  mode: mode === 'kanji' ? 'auto' : mode };
      if (rng(2)) o.maskPattern = rng(8);
      if (mode === 'byte' && rng(4) === 0) o.eci = [3, 4, 26, 899][rng(4)];
      if (rng(4) === 0) delete o.version;
      cases.push([fitting(text(rng, mode, version, level), o), o]);
    }
  }
  const micro = { 1: ['L'], 2: ['L', 'M'], 3: ['L', 'M'], 4: ['L', 'M', 'Q'] };
  for (const [version, microLevels] of Object.entries(micro))
    for (const level of microLevels)
      for (const mask of [undefined, 0, 1, 2, 3]) {
        const mode = version === '1' ? 'numeric' : rng(2) ? 'alphanumeric' : 'numeric';
        const length = { 1: 4, 2: 5, 3: 9, 4: 12 }[version];
        const o = { microQR: true, version: Number(version), errorCorrectionLevel: level,
                    maskPattern: mask, mode };
        const from = rng(5);
        cases.push([fitting(ALPHABETS[mode].repeat(3).slice(from, from + length), o), o]);
      }
  cases.push(
    ['Hello, world', {}],
    ['HELLO WORLD 0123456789 and then some lower case', {}],
    ['Grüße aus Köln, 東京', {}],
    ['Grüße aus Köln', { segments: 'single' }],
    ['日本語のテキスト', { errorCorrectionLevel: 'H' }],
    ['0109501101530003' + '10ABC123', { fnc1: 'first' }],
    ['(01)09501101530003(17)250101(10)ABC', { fnc1: 'gs1', gs1Input: 'classic' }],
    ['01ab', { fnc1: 'second' }],
    ['part two of three', { version: 3, structuredAppend: { index: 2, count: 3, parity: 77 } }],
    ['12345', { microQR: true }],
    ['x'.repeat(2953), { errorCorrectionLevel: 'L' }],
    ['7'.repeat(7089), { errorCorrectionLevel: 'L', version: 40 }],
  );
  return cases;
}

function rows(symbol) {
  let out = '';
  for (let y = 0; y < symbol.size; ++y) {
    for (let x = 0; x < symbol.size; ++x) out += symbol.isDark(x, y) ? '1' : '0';
    out += '\n';
  }
  return out;
}

test('encode gives the modules of the native command over the table', async () => {
  const cases = table();
  assert.ok(cases.length > 200, `${cases.length} cases`);
  const failures = [];
  await eachAtOnce(cases, async ([text, o]) => {
    const ours = rows(liveqr.encode(text, o));
    const theirs = (await command(text, o, 'TXT')).toString();
    if (ours !== theirs) failures.push(`${JSON.stringify(text.slice(0, 40))} ${JSON.stringify(o)}`);
  });
  assert.deepEqual(failures, []);
});

test('encodeSequence splits a text as the command does', async () => {
  const text = 'A text that takes more than one version 3 symbol at level M, '.repeat(4);
  const o = { version: 3, errorCorrectionLevel: 'M' };
  const symbols = liveqr.encodeSequence(text, o);
  assert.ok(symbols.length > 2 && symbols.length <= 16, `${symbols.length} symbols`);
  const theirs = (await run(LIVEQR, ['-S', '-t', 'TXT', ...commandArguments(o), '--', text]))
    .stdout.split('\n\n').map((rows) => rows.replace(/\n?$/, '\n'));
  assert.deepEqual(symbols.map(rows), theirs);
  // Each part draws as itself, after the others were made.
  assert.equal(symbols[0].toString('txt'), theirs[0]);
  assert.equal(liveqr.encodeSequence('x'.repeat(20), { version: 40 }).length, 1);
  assert.throws(() => liveqr.encodeSequence(text, { version: 0 }), { code: 'AppendNeedsVersion' });
  assert.throws(() => liveqr.encodeSequence(text.repeat(8), { version: 1 }),
                { code: 'TooManySymbols' });
});

test('a symbol carries its size, its modules and the settings used', () => {
  const symbol = liveqr.encode('Hello, world', { errorCorrectionLevel: 'Q' });
  assert.equal(symbol.size, 25);
  assert.equal(symbol.modules.length, 25 * 25);
  assert.deepEqual(symbol.used, { microQR: false, version: 2, errorCorrectionLevel: 'Q',
                                  mode: 'byte', maskPattern: symbol.used.maskPattern });
  assert.equal(symbol.isDark(0, 0), true);  // the finder's corner
  assert.equal(symbol.isDark(7, 0), false);  // its separator
  assert.equal(symbol.isDark(-1, 0), false);
  assert.equal(symbol.isDark(25, 0), false);
  assert.deepEqual(liveqr.encode('12345', { microQR: true }).used,
                   { microQR: true, version: 2, errorCorrectionLevel: 'M', mode: 'numeric',
                     maskPattern: liveqr.encode('12345', { microQR: true }).used.maskPattern });
  assert.equal(liveqr.encode('HELLO 123 hello').used.mode, 'mixed');
  // No symbol holds nothing: an empty text is refused, as the command refuses it.
  assert.throws(() => liveqr.encode(''), { code: 'EmptyText' });
  assert.deepEqual(liveqr.encode(new Uint8Array([0xc3, 0xa9])).modules,
                   liveqr.encode('é').modules);
});

// Each picture and text type with a look of its own, against the command's
// file of the same request.
const LOOKS = [
  ['https://www.liveqr.example/', {}],
  ['Micro', { microQR: true, scale: 5, margin: 3, dpi: 300 }],
  ['Colours', { errorCorrectionLevel: 'H', scale: 3, margin: 0,
                color: { dark: '#1f3c88', light: '#fff7d6' } }],
  ['Glass', { scale: 2, color: { dark: '#000000c0', light: '#ffffff00' } }],
];

test('every picture and text type is the native command\'s, byte for byte', async () => {
  const jobs = [];
  for (const [text, o] of LOOKS) {
    for (const type of liveqr.PICTURE_TYPES) {
      // The command writes 8-bit RGBA for translucent colours as PNG32.
      const translucent = /[0-9a-f]{8}$/.test(o.color?.dark ?? '') &&
                          !(o.color.dark.endsWith('ff') && o.color.light.endsWith('ff'));
      jobs.push([text, o, type, type === 'png' && translucent ? 'PNG32' : type]);
    }
    for (const type of liveqr.TEXT_TYPES) jobs.push([text, o, type, type]);
  }
  const failures = [];
  await eachAtOnce(jobs, async ([text, o, type, commandType]) => {
    const ours = liveqr.TEXT_TYPES.includes(type)
      ? Buffer.from(liveqr.toString(text, { ...o, type }))
      : Buffer.from(liveqr.toPicture(text, type, o));
    const theirs = await command(text, o, commandType);
    if (!ours.equals(theirs)) failures.push(`${type} of ${text} ${JSON.stringify(o)}`);
  });
  assert.deepEqual(failures, []);
});

test('toSVG, toPNG and toDataURL take a text or a symbol alike', () => {
  const o = { scale: 6, margin: 2 };
  const symbol = liveqr.encode('same', o);
  assert.equal(liveqr.toSVG(symbol, o), liveqr.toSVG('same', o));
  assert.equal(symbol.toSVG(o), liveqr.toSVG('same', o));
  assert.deepEqual(liveqr.toPNG(symbol, o), liveqr.toPNG('same', o));
  const png = liveqr.toPNG('same', o);
  assert.ok(png instanceof Uint8Array);
  assert.deepEqual([...png.slice(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
  const url = liveqr.toDataURL(symbol, o);
  assert.ok(url.startsWith('data:image/png;base64,'));
  assert.deepEqual(Buffer.from(url.split(',')[1], 'base64'), Buffer.from(png));
  assert.ok(liveqr.toDataURL('x', { type: 'image/svg+xml' }).startsWith('data:image/svg+xml;'));
  assert.ok(liveqr.toDataURL('x', { type: 'jpeg' }).startsWith('data:image/jpeg;'));
  assert.equal(symbol.toString('ascii'), liveqr.toString('same', { type: 'ascii' }));
  assert.equal(liveqr.toString('same', { type: 'svg' }), liveqr.toSVG('same'));
  // A symbol stays itself when another is made in between.
  const other = liveqr.encode('another text entirely');
  assert.equal(symbol.toSVG(o), liveqr.toSVG('same', o));
  assert.notEqual(other.size, 0);
});

test('errors carry the library\'s messages and codes', async () => {
  const raised = (fn) => {
    try {
      fn();
    } catch (error) {
      assert.ok(error instanceof liveqr.LiveQRError);
      return error;
    }
    assert.fail('nothing was raised');
  };
  const error = raised(() => liveqr.encode('12a4', { mode: 'numeric' }));
  assert.equal(error.code, 'CharOutOfSet');
  assert.equal(error.index, 3);
  // The command prints the library's message for this one as it is.
  const failed = await run(LIVEQR, ['--mode', 'numeric', '12a4']).catch((e) => e);
  assert.equal(failed.stderr.trim(), `liveqr: ${error.message}`);
  assert.equal(raised(() => liveqr.encode('x'.repeat(40), { version: 1 })).code, 'OutOfCapacity');
  assert.equal(raised(() => liveqr.encode('x'.repeat(3000))).code, 'NoVersionFits');
  assert.equal(raised(() => liveqr.encode('x', { version: 41 })).code, 'InvalidOption');
  assert.match(raised(() => liveqr.encode('x', { version: 41 })).message, /Version must be/);
  assert.equal(raised(() => liveqr.encode('x', { errorCorrectionLevel: 'Z' })).code,
               'InvalidOption');
  // A name every object has is no option's name.
  for (const name of ['constructor', 'toString'])
    assert.equal(raised(() => liveqr.encode('x', { mode: name })).code, 'InvalidOption');
  assert.equal(raised(() => liveqr.toPNG('x', { scale: 0 })).code, 'InvalidOption');
  assert.equal(raised(() => liveqr.toPNG('x', { color: { dark: 'red' } })).code, 'InvalidOption');
  assert.equal(raised(() => liveqr.toPicture('x', 'gif')).code, 'InvalidOption');
  assert.equal(raised(() => liveqr.toSVG('')).code, 'EmptyText');
  // The module still works after each of them.
  assert.equal(liveqr.encode('fine').size, 21);
});

test('toFile writes the type of the name, and only whole files', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'liveqr-package-'));
  try {
    await liveqr.toFile(join(dir, 'a.svg'), 'file');
    assert.equal(readFileSync(join(dir, 'a.svg'), 'utf8'), liveqr.toSVG('file'));
    await liveqr.toFile(join(dir, 'a.txt'), 'file');
    assert.equal(readFileSync(join(dir, 'a.txt'), 'utf8'), liveqr.toString('file', { type: 'txt' }));
    await liveqr.toFile(join(dir, 'b.out'), liveqr.encode('file'), { type: 'pdf' });
    assert.equal(readFileSync(join(dir, 'b.out'), 'latin1').slice(0, 5), '%PDF-');
    await assert.rejects(liveqr.toFile(join(dir, 'c'), 'file'), /names no picture type/);
    await assert.rejects(liveqr.toFile(join(dir, 'no', 'such', 'd.png'), 'file'), /ENOENT/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
