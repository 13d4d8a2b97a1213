// The package's functions over a loaded WebAssembly module (liveqr-wasm,
// web/src/liveqr_wasm.cpp): the options turned into the module's integers,
// texts written into its memory and pictures read out of it. liveqr.js (the
// browser) and node.js load the module and hand it to bind().

const LEVELS = { l: 0, m: 1, q: 2, h: 3, low: 0, medium: 1, quartile: 2, high: 3 };
const LEVEL_NAMES = ['L', 'M', 'Q', 'H'];
const MODES = { auto: 0, automatic: 0, numeric: 1, alphanumeric: 2, byte: 3, bytes: 3, kanji: 4 };
const MODE_NAMES = ['mixed', 'numeric', 'alphanumeric', 'byte', 'kanji'];
const SEGMENTS = { single: 0, optimal: 1 };
const FNC1 = { none: 0, first: 1, second: 2, gs1: 3 };
const GS1_SYNTAX = { separators: 0, percent: 1, classic: 2, tilde: 3 };
// liveqr::ImageFormat's order, by file type and MIME type.
const PICTURES = {
  png: 0, bmp: 1, jpeg: 2, jpg: 2, svg: 3, eps: 4, pdf: 5, emf: 6, wmf: 7,
  'image/png': 0, 'image/bmp': 1, 'image/jpeg': 2, 'image/svg+xml': 3,
  'application/postscript': 4, 'application/pdf': 5, 'image/emf': 6, 'image/wmf': 7,
};
export const PICTURE_TYPES = ['png', 'bmp', 'jpeg', 'svg', 'eps', 'pdf', 'emf', 'wmf'];
export const MIME_TYPES = ['image/png', 'image/bmp', 'image/jpeg', 'image/svg+xml',
  'application/postscript', 'application/pdf', 'image/emf', 'image/wmf'];
// liveqr::TextForm's order, by the command's -t names in lower case.
const TEXTS = { txt: 0, rows: 0, ascii: 1, asciii: 2, ansi: 3, ansi256: 4, utf8: 5, utf8i: 6,
  terminal: 3 };
export const TEXT_TYPES = ['txt', 'ascii', 'asciii', 'ansi', 'ansi256', 'utf8', 'utf8i'];

// Error codes by liveqr::ErrorCode's order; "Other" for anything else.
// By liveqr::ErrorCode's stable number (include/liveqr/qr.h), from 1.
const ERROR_CODES = [undefined, 'CharOutOfSet', 'OutOfCapacity', 'NoVersionFits', 'NoGenerator',
  'Gs1Syntax', 'Gs1AiNotInteger', 'Gs1AiUnknown', 'Gs1ValueLength', 'Gs1ValueNotInteger',
  'AppendNeedsVersion', 'TooManySymbols', 'InvalidOption', 'InvalidContent', 'EmptyText',
  'NotShiftJis', 'ModeNotInVersion', 'OutOfMemory', 'EmptySymbol'];

// What the library raised: message is its text, code its ErrorCode's name and
// index the position it gives (the 1-based character of CharOutOfSet, ...).
export class LiveQRError extends Error {
  constructor(message, code, index) {
    super(message);
    this.name = 'LiveQRError';
    this.code = code;
    this.index = index;
  }
}

function optionError(message) {
  return new LiveQRError(message, 'InvalidOption', 0);
}

function lookUp(table, value, what, names) {
  // The names are in lower case, as callers mostly give them. Every entry
  // is a number: what every object inherits ("constructor") is no name.
  let found = table[value];
  if (typeof found !== 'number' && typeof value === 'string') found = table[value.toLowerCase()];
  if (typeof found !== 'number')
    throw optionError(`${what} must be one of ${names}, not ${JSON.stringify(value)}`);
  return found;
}

function integer(value, fallback, what) {
  if (value === undefined || value === null) return fallback;
  if (!Number.isInteger(value)) throw optionError(`${what} must be an integer, not ${value}`);
  return value;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (the # optional) as 0xRRGGBBAA;
// the colours of the last calls are kept, as a caller gives the same ones.
const colours = new Map();
function colour(value, fallback, what) {
  if (value === undefined || value === null) return fallback;
  const known = colours.get(value);
  if (known !== undefined) return known;
  const rgba = parseColour(value, what);
  if (colours.size > 64) colours.clear();
  colours.set(value, rgba);
  return rgba;
}

function parseColour(value, what) {
  let hex = String(value).replace(/^#/, '');
  if (!/^([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(hex))
    throw optionError(`${what} must be a colour as #rrggbb or #rrggbbaa, not ${value}`);
  if (hex.length <= 4) hex = [...hex].map((c) => c + c).join('');
  if (hex.length === 6) hex += 'ff';
  return parseInt(hex, 16) | 0;
}

function colourText(rgba) {
  return '#' + (rgba >>> 0).toString(16).padStart(8, '0');
}

export function bind(wasm) {
  const x = wasm;
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  const options = x._lq_options() >> 2;
  // The symbol object whose modules the module holds now, to skip loading
  // them again for its next picture.
  let current = null;

  const heap = () => x.HEAPU8;

  function raise() {
    const code = x._lq_error_code();
    const message = utf8.decode(cString(x._lq_error_message()));
    throw new LiveQRError(message, ERROR_CODES[code] || 'Other', x._lq_error_index());
  }

  function cString(pointer) {
    const bytes = heap();
    let end = pointer;
    while (bytes[end] !== 0) ++end;
    return bytes.subarray(pointer, end);
  }

  function writeInput(text) {
    if (typeof text === 'string') {
      // At most 3 bytes a UTF-16 unit.
      const room = text.length * 3;
      const pointer = x._lq_input(room);
      return encoder.encodeInto(text, heap().subarray(pointer, pointer + room)).written;
    }
    if (text instanceof Uint8Array) {
      const pointer = x._lq_input(text.length);
      heap().set(text, pointer);
      return text.length;
    }
    throw optionError('the text must be a string or a Uint8Array');
  }

  function setEncodeOptions(o = {}) {
    const i = x.HEAP32;
    const microQR = !!o.microQR;
    let version = o.version ?? 0;
    if (typeof version === 'string' && /^M[1-4]$/i.test(version)) {
      version = Number(version.slice(1));
      if (!microQR) throw optionError('version M1 to M4 needs microQR: true');
    }
    i[options + 0] = lookUp(LEVELS, o.errorCorrectionLevel ?? 'M', 'errorCorrectionLevel',
                            'L, M, Q, H');
    i[options + 1] = microQR ? 1 : 0;
    i[options + 2] = integer(version, 0, 'version');
    i[options + 3] = integer(o.maskPattern, -1, 'maskPattern');
    i[options + 4] = lookUp(MODES, o.mode ?? 'auto', 'mode',
                            'auto, numeric, alphanumeric, byte, kanji');
    i[options + 5] = integer(o.eci, -1, 'eci');
    i[options + 6] = o.automaticEci === false ? 0 : 1;
    i[options + 7] = lookUp(SEGMENTS, o.segments ?? 'optimal', 'segments', 'single, optimal');
    i[options + 8] = o.textEncoding === 'bytes' ? 0 : 1;
    i[options + 9] = lookUp(FNC1, o.fnc1 ?? 'none', 'fnc1', 'none, first, second, gs1');
    i[options + 10] = lookUp(GS1_SYNTAX, o.gs1Input ?? 'separators', 'gs1Input',
                             'separators, percent, classic, tilde');
    const append = o.structuredAppend;
    i[options + 11] = append ? integer(append.index, 0, 'structuredAppend.index') : 0;
    i[options + 12] = append ? integer(append.count, 1, 'structuredAppend.count') : 1;
    i[options + 13] = append ? integer(append.parity, 0, 'structuredAppend.parity') : 0;
  }

  function setLookOptions(o = {}) {
    const i = x.HEAP32;
    i[options + 14] = integer(o.scale, 4, 'scale');
    i[options + 15] = integer(o.margin, -1, 'margin');
    i[options + 16] = colour(o.color?.dark, 0x000000ff, 'color.dark');
    i[options + 17] = colour(o.color?.light, 0xffffffff | 0, 'color.light');
    i[options + 18] = integer(o.dpi, 72, 'dpi');
  }

  function usedSettings() {
    const used = x.HEAP32.subarray(x._lq_used() >> 2, (x._lq_used() >> 2) + 5);
    return {
      microQR: used[0] === 1,
      version: used[1],
      errorCorrectionLevel: LEVEL_NAMES[used[2]],
      mode: MODE_NAMES[used[3]],
      maskPattern: used[4],
    };
  }

  function encodeText(text, o) {
    const length = writeInput(text);
    setEncodeOptions(o);
    current = null;
    const side = x._lq_encode(length);
    if (side < 0) raise();
    return side;
  }

  // The symbol of input (a text, or what encode gave) made the module's
  // current one.
  function load(input, o) {
    if (input instanceof QRSymbol) {
      if (current === input) return;
      const i = x.HEAP32;
      const pointer = x._lq_input(input.modules.length);
      heap().set(input.modules, pointer);
      const u = input.used;
      i[options + 0] = u.microQR ? 1 : 0;
      i[options + 1] = u.version;
      i[options + 2] = LEVEL_NAMES.indexOf(u.errorCorrectionLevel);
      i[options + 3] = MODE_NAMES.indexOf(u.mode);
      i[options + 4] = u.maskPattern;
      if (x._lq_set_symbol(input.size) < 0) raise();
      current = input;
      return;
    }
    if (encodeText(input, o) === 0) throw optionError('an empty text has no picture');
  }

  function output(length) {
    const pointer = x._lq_output();
    return heap().subarray(pointer, pointer + length);
  }

  function render(input, type, o) {
    load(input, o);
    setLookOptions(o);
    const length = x._lq_render(type);
    if (length < 0) raise();
    return output(length);
  }

  class QRSymbol {
    constructor(size, modules, used) {
      this.size = size;
      this.modules = modules;
      this.used = used;
    }

    isDark(x, y) {
      return x >= 0 && y >= 0 && x < this.size && y < this.size &&
        this.modules[y * this.size + x] !== 0;
    }

    toSVG(o) { return toSVG(this, o); }
    toPNG(o) { return toPNG(this, o); }
    toDataURL(o) { return toDataURL(this, o); }
    toPicture(type, o) { return toPicture(this, type, o); }
    toString(type, o) {
      return typeof type === 'string' ? toString(this, { ...o, type }) : toString(this, type);
    }
  }

  // The module's current symbol, of side modules a side, as an object.
  function currentSymbol(side) {
    const pointer = x._lq_modules();
    const modules = heap().slice(pointer, pointer + side * side);
    const symbol = new QRSymbol(side, modules, side ? usedSettings() : null);
    if (side) current = symbol;
    return symbol;
  }

  function encode(text, o) {
    return currentSymbol(encodeText(text, o));
  }

  // Text too long for one symbol as a structured-append sequence: the fewest
  // symbols (at most 16) of options.version (fixed, QR Code) that hold it.
  function encodeSequence(text, o) {
    const length = writeInput(text);
    setEncodeOptions(o);
    current = null;
    const count = x._lq_encode_sequence(length);
    if (count < 0) raise();
    const symbols = [];
    for (let i = 0; i < count; ++i) {
      const side = x._lq_sequence_symbol(i);
      if (side < 0) raise();
      symbols.push(currentSymbol(side));
    }
    return symbols;
  }

  function pictureType(type, fallback) {
    return lookUp(PICTURES, type ?? fallback, 'type', PICTURE_TYPES.join(', '));
  }

  function toPicture(input, type, o) {
    return render(input, pictureType(type, 'png'), o).slice();
  }

  function toSVG(input, o) {
    return utf8.decode(render(input, PICTURES.svg, o));
  }

  function toPNG(input, o) {
    return render(input, PICTURES.png, o).slice();
  }

  function base64(bytes) {
    if (typeof Buffer === 'function') return Buffer.from(bytes).toString('base64');
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function toDataURL(input, o = {}) {
    const type = pictureType(o.type, 'png');
    return `data:${MIME_TYPES[type]};base64,` + base64(render(input, type, o));
  }

  // The text forms (txt, ascii, asciii, ansi, ansi256, utf8, utf8i) and, for
  // node-qrcode's callers, svg.
  function toString(input, o = {}) {
    const name = typeof o.type === 'string' ? o.type.toLowerCase() : 'utf8';
    if (name === 'svg') return toSVG(input, o);
    const form = lookUp(TEXTS, name, 'type', TEXT_TYPES.join(', ') + ', svg');
    load(input, o);
    setLookOptions(o);
    const length = x._lq_render_text(form);
    if (length < 0) raise();
    return utf8.decode(output(length));
  }

  return {
    encode, encodeSequence, toSVG, toPNG, toDataURL, toString, toPicture, QRSymbol,
    version: utf8.decode(cString(x._lq_version())),
    colourText,
  };
}
