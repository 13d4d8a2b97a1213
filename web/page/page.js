// The page: every option of the liveqr command as a field, the symbol drawn
// again on every change, its settings shown, and a download in any type.
import * as liveqr from '../package/src/liveqr.js';

const $ = (id) => document.getElementById(id);
const field = {
  text: $('text'), level: $('level'), micro: $('micro'), version: $('version'), mask: $('mask'),
  mode: $('mode'), segments: $('segments'), eci: $('eci'), fnc1: $('fnc1'),
  gs1Input: $('gs1Input'), appendIndex: $('appendIndex'), appendCount: $('appendCount'),
  appendParity: $('appendParity'), dark: $('dark'),
  darkAlpha: $('darkAlpha'), light: $('light'), lightAlpha: $('lightAlpha'), scale: $('scale'),
  margin: $('margin'), dpi: $('dpi'), type: $('type'),
};
const EXTENSIONS = { jpeg: 'jpg', txt: 'txt', ascii: 'txt', asciii: 'txt', ansi: 'txt',
  ansi256: 'txt', utf8: 'txt', utf8i: 'txt' };
const TYPE_NAMES = { png: 'PNG', bmp: 'BMP', jpeg: 'JPEG', svg: 'SVG', eps: 'EPS', pdf: 'PDF',
  emf: 'EMF', wmf: 'WMF', txt: 'TXT · rows of 0 and 1', ascii: 'ASCII', asciii: 'ASCII inverted',
  ansi: 'ANSI', ansi256: 'ANSI 256', utf8: 'UTF-8', utf8i: 'UTF-8 inverted' };
const MODE_NAMES = { mixed: 'mixed modes', numeric: 'numeric mode', alphanumeric: 'alphanumeric mode',
  byte: 'byte mode', kanji: 'Kanji mode' };

function fill(select, entries, keep) {
  const before = select.value;
  select.replaceChildren(...entries.map(([value, label]) => new Option(label, value)));
  if (keep && entries.some(([value]) => value === before)) select.value = before;
}

function fillVersionAndMask() {
  const micro = field.micro.checked;
  const versions = micro ? [1, 2, 3, 4].map((v) => [String(v), `M${v}`])
                         : Array.from({ length: 40 }, (_, i) => [String(i + 1), String(i + 1)]);
  fill(field.version, [['0', 'smallest'], ...versions], true);
  const masks = Array.from({ length: micro ? 4 : 8 }, (_, i) => [String(i), String(i)]);
  fill(field.mask, [['-1', 'auto'], ...masks], true);
}

fill(field.type, [...liveqr.PICTURE_TYPES, ...liveqr.TEXT_TYPES].map((t) => [t, TYPE_NAMES[t]]));
fillVersionAndMask();
$('libraryVersion').textContent = liveqr.version;

const hexAlpha = (colour, alpha) => colour + Number(alpha).toString(16).padStart(2, '0');
const numberOr = (input, fallback) => (input.value === '' ? fallback : Number(input.value));

// Structured append: this symbol is part I of N; the parity is the XOR of the
// whole message's bytes, the text's own unless given.
function structuredAppend() {
  if (field.appendCount.value === '' && field.appendIndex.value === '') return undefined;
  let parity = 0;
  for (const byte of new TextEncoder().encode(field.text.value)) parity ^= byte;
  return { index: numberOr(field.appendIndex, 1), count: numberOr(field.appendCount, 1),
           parity: numberOr(field.appendParity, parity) };
}

function options() {
  return {
    errorCorrectionLevel: field.level.value,
    microQR: field.micro.checked,
    version: Number(field.version.value),
    maskPattern: Number(field.mask.value),
    mode: field.mode.value,
    segments: field.segments.value,
    eci: numberOr(field.eci, undefined),
    fnc1: field.fnc1.value,
    gs1Input: field.gs1Input.value,
    structuredAppend: structuredAppend(),
    color: { dark: hexAlpha(field.dark.value, field.darkAlpha.value),
             light: hexAlpha(field.light.value, field.lightAlpha.value) },
    scale: numberOr(field.scale, 4),
    margin: numberOr(field.margin, undefined),
    dpi: numberOr(field.dpi, 72),
  };
}

let symbol = null;
let previewUrl = null;

function describe(used, size) {
  const version = used.microQR ? `M${used.version}` : `${used.version}`;
  return `Version ${version}-${used.errorCorrectionLevel} · mask ${used.maskPattern} · ` +
         `${MODE_NAMES[used.mode]} · ${size} × ${size} modules`;
}

function showError(error) {
  const box = $('error');
  box.hidden = false;
  box.replaceChildren(error.message);
  if (error.code) {
    const code = document.createElement('code');
    code.textContent = ` (${error.code})`;
    box.append(code);
  }
  $('preview').classList.add('stale');
  $('download').disabled = true;
}

// Encodes and draws the text as the fields say; the preview is the chosen
// picture type where a browser shows it, else the SVG.
function update() {
  const o = options();
  const type = field.type.value;
  try {
    $('error').hidden = true;
    // No symbol holds nothing: an empty field asks for a text.
    if (field.text.value === '') {
      symbol = null;
      $('used').textContent = 'Type a text to see its symbol.';
      $('preview').removeAttribute('src');
      $('download').disabled = true;
      return;
    }
    symbol = liveqr.encode(field.text.value, o);
    const shown = ['png', 'bmp', 'jpeg', 'svg'].includes(type) ? type : 'svg';
    const bytes = liveqr.toPicture(symbol, shown, o);
    if (previewUrl) URL.revokeObjectURL(previewUrl);
    previewUrl = URL.createObjectURL(new Blob([bytes], { type: liveqr.MIME_TYPES[
      liveqr.PICTURE_TYPES.indexOf(shown)] }));
    const preview = $('preview');
    preview.src = previewUrl;
    // SVG draws at its size in millimetres; the raster types pixel for pixel.
    const side = (symbol.size + 2 * (o.margin ?? (symbol.used.microQR ? 2 : 4))) * o.scale;
    preview.width = side;
    preview.height = side;
    preview.classList.remove('stale');
    const textForm = $('textForm');
    textForm.hidden = !liveqr.TEXT_TYPES.includes(type) || type.startsWith('ansi');
    if (!textForm.hidden) textForm.textContent = symbol.toString(type, o);
    $('used').textContent = describe(symbol.used, symbol.size);
    $('used').dataset.version = symbol.used.version;
    $('download').disabled = false;
    $('fileInfo').textContent = `liveqr.${EXTENSIONS[type] ?? type}`;
  } catch (error) {
    showError(error);
  }
}

function download() {
  if (!symbol || symbol.size === 0) return;
  const o = options();
  const type = field.type.value;
  let blob;
  if (liveqr.TEXT_TYPES.includes(type)) {
    blob = new Blob([symbol.toString(type, o)], { type: 'text/plain;charset=utf-8' });
  } else {
    const index = liveqr.PICTURE_TYPES.indexOf(type);
    blob = new Blob([liveqr.toPicture(symbol, type, o)], { type: liveqr.MIME_TYPES[index] });
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `liveqr.${EXTENSIONS[type] ?? type}`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

field.micro.addEventListener('change', fillVersionAndMask);
$('options').addEventListener('input', update);
$('options').addEventListener('change', update);
$('options').addEventListener('submit', (event) => event.preventDefault());
$('download').addEventListener('click', download);
update();
document.body.dataset.ready = 'true';
