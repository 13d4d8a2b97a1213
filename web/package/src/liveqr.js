// LiveQR for browsers (and any JavaScript runtime with fetch): the module's
// .wasm is fetched beside this file once, when the package is imported; every
// function after that is synchronous.
import createLiveQRModule from '../dist/liveqr-wasm.mjs';
import { bind } from './core.js';

const url = new URL('../dist/liveqr-wasm.wasm', import.meta.url);
const response = await fetch(url);
if (!response.ok) throw new Error(`liveqr: cannot load ${url}: ${response.status}`);
const wasmBinary = new Uint8Array(await response.arrayBuffer());
const api = bind(await createLiveQRModule({ wasmBinary }));

export const { encode, toSVG, toPNG, toDataURL, toString, toPicture, QRSymbol, version } = api;
export { LiveQRError, PICTURE_TYPES, TEXT_TYPES, MIME_TYPES } from './core.js';
