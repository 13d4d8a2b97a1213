// LiveQR for Node: the module's .wasm read from the package's folder, and
// toFile, which writes a picture or text file.
import { readFileSync } from 'node:fs';
import { rename, unlink, writeFile } from 'node:fs/promises';
import createLiveQRModule from '../dist/liveqr-wasm.mjs';
import { bind, LiveQRError, TEXT_TYPES } from './core.js';

const wasmBinary = readFileSync(new URL('../dist/liveqr-wasm.wasm', import.meta.url));
const api = bind(await createLiveQRModule({ wasmBinary }));

export const { encode, encodeSequence, toSVG, toPNG, toDataURL, toString, toPicture, QRSymbol, version } = api;
export { LiveQRError, PICTURE_TYPES, TEXT_TYPES, MIME_TYPES } from './core.js';

let written = 0;  // names each temporary file apart

// Writes the symbol of input (a text, or what encode gave) to path, of
// options.type or else of the path's extension (.png .bmp .jpg .jpeg .svg
// .eps .pdf .emf .wmf .txt); the file is replaced only once it is whole.
export async function toFile(path, input, options = {}) {
  const extension = String(path).match(/\.([a-z0-9]+)$/i)?.[1];
  const type = (options.type ?? extension ?? '').toLowerCase();
  if (!type)
    throw new LiveQRError(`"${path}" names no picture type; give options.type`,
                          'InvalidOption', 0);
  const bytes = TEXT_TYPES.includes(type) ? toString(input, { ...options, type })
                                          : toPicture(input, type, options);
  const temporary = `${path}.${process.pid}-${++written}.tmp`;
  try {
    await writeFile(temporary, bytes);
    await rename(temporary, path);
  } catch (error) {
    await unlink(temporary).catch(() => {});
    throw error;
  }
}
