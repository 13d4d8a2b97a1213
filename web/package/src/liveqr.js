// LiveQR for browsers (and any JavaScript runtime with fetch): the module's
// .wasm is fetched beside this file once, when the package is imported; every
// function after that is synchronous.
import createLiveQRModule from '../dist/liveqr-wasm.mjs';
import { bind, LiveQRError } from './core.js';

const url = new URL('../dist/liveqr-wasm.wasm', import.meta.url);
const response = await fetch(url);
if (!response.ok) throw new Error(`liveqr: cannot load ${url}: ${response.status}`);
const wasmBinary = new Uint8Array(await response.arrayBuffer());
const api = bind(await createLiveQRModule({ wasmBinary }));

export const { encode, encodeSequence, toSVG, toPNG, toDataURL, toString, toPicture, QRSymbol, version } = api;
export { LiveQRError, PICTURE_TYPES, TEXT_TYPES, MIME_TYPES } from './core.js';

// Files are Node's (node.js); a page downloads toPicture's bytes instead.
export async function toFile() {
  throw new LiveQRError('toFile writes files in Node; in a browser, download toPicture\'s bytes',
                        'InvalidOption', 0);
}
