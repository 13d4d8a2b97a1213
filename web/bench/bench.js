// LiveQR's npm package against node-qrcode (the qrcode package) in Node:
// encode alone, encode + SVG and encode + PNG of a text that fills version 1, 10 and 40 at
// level M, each pinned to that version. Prints the median time of one call
// over batches, and node-qrcode's time over LiveQR's.
//   node bench/bench.js [--json]
import QRCode from 'qrcode';
import * as liveqr from '../package/src/node.js';

// Byte-mode texts that fill each version at level M (14, 213 and 2331 bytes).
const CASES = [
  { version: 1, text: 'https://lqr.io' },
  { version: 10, text: 'https://www.liveqr.example/' + 'x'.repeat(213 - 27) },
  { version: 40, text: 'https://www.liveqr.example/' + 'y'.repeat(2331 - 27) },
];
const BATCH_MS = 100;
const BATCHES = 15;

// The median time of one call of fn in microseconds, from batches of
// BATCH_MS each, after one batch to warm up.
async function median(fn) {
  let calls = 1;
  for (;;) {
    const start = performance.now();
    for (let i = 0; i < calls; ++i) await fn();
    const took = performance.now() - start;
    if (took >= BATCH_MS / 4) {
      calls = Math.max(1, Math.round(calls * BATCH_MS / took));
      break;
    }
    calls *= 2;
  }
  const times = [];
  for (let b = 0; b <= BATCHES; ++b) {
    const start = performance.now();
    for (let i = 0; i < calls; ++i) await fn();
    if (b > 0) times.push((performance.now() - start) * 1000 / calls);
  }
  times.sort((a, b) => a - b);
  return times[times.length >> 1];
}

const rows = [];
for (const { version, text } of CASES) {
  const options = { errorCorrectionLevel: 'M', version, margin: 4, scale: 4 };
  if (liveqr.encode(text, options).size !== 17 + 4 * version)
    throw new Error(`version ${version}: LiveQR made another size`);
  if (QRCode.create(text, options).version !== version)
    throw new Error(`version ${version}: node-qrcode made another version`);
  const encodeLive = await median(() => liveqr.encode(text, options));
  const encodePeer = await median(() => QRCode.create(text, options));
  const svgLive = await median(() => liveqr.toSVG(text, options));
  const svgPeer = await median(() => QRCode.toString(text, { ...options, type: 'svg' }));
  const pngLive = await median(() => liveqr.toPNG(text, options));
  const pngPeer = await median(() => QRCode.toBuffer(text, { ...options, type: 'png' }));
  rows.push({ version, what: 'encode', liveqr: encodeLive, qrcode: encodePeer });
  rows.push({ version, what: 'encode + SVG', liveqr: svgLive, qrcode: svgPeer });
  rows.push({ version, what: 'encode + PNG', liveqr: pngLive, qrcode: pngPeer });
}

if (process.argv.includes('--json')) {
  console.log(JSON.stringify(rows, null, 2));
} else {
  console.log('version  what           liveqr µs   qrcode µs   ratio');
  for (const r of rows)
    console.log(`${String(r.version).padStart(7)}  ${r.what.padEnd(13)} ` +
                `${r.liveqr.toFixed(1).padStart(10)} ${r.qrcode.toFixed(1).padStart(11)} ` +
                `${(r.qrcode / r.liveqr).toFixed(1).padStart(7)}x`);
}
