// LiveQR: QR Code and Micro QR symbols, and their pictures and texts.

/** How to encode; the names are node-qrcode's where they mean the same. */
export interface EncodeOptions {
  /** About 7, 15, 25 or 30 % of the codewords may be lost: L, M (default), Q, H. */
  errorCorrectionLevel?: 'L' | 'M' | 'Q' | 'H' | 'low' | 'medium' | 'quartile' | 'high';
  /** 0 or absent: the smallest that holds the text; 1 to 40, or 1 to 4 (M1 to M4) for Micro QR. */
  version?: number | 'M1' | 'M2' | 'M3' | 'M4';
  /** A Micro QR symbol (M1 to M4). */
  microQR?: boolean;
  /** 0 to 7 (Micro QR: 0 to 3); absent: the mask with the lowest penalty. */
  maskPattern?: number;
  /** One mode for the whole text; auto (default) the most compact mix. */
  mode?: 'auto' | 'numeric' | 'alphanumeric' | 'byte' | 'kanji';
  /** The ECI designator, 0 to 999999 (26: UTF-8; 3 writes none); absent: the one the text needs. */
  eci?: number;
  /** false: no ECI of its own for UTF-8 text beyond ASCII (default true). */
  automaticEci?: boolean;
  /** optimal (default): the shortest mix of modes; single: one mode for the whole text. */
  segments?: 'optimal' | 'single';
  /** utf8 (default): a string's UTF-8; bytes: the bytes as 8-bit characters. */
  textEncoding?: 'utf8' | 'bytes';
  /** FNC1: first and gs1 take GS1 data, second an application indicator first. */
  fnc1?: 'none' | 'first' | 'second' | 'gs1';
  /** How GS1 text marks its element strings. */
  gs1Input?: 'separators' | 'percent' | 'classic' | 'tilde';
  /** This symbol is index (1 to 16) of count (2 to 16); parity is the XOR of the whole message's bytes. */
  structuredAppend?: { index: number; count: number; parity: number };
}

/** How to draw: node-qrcode's names where they mean the same. */
export interface RenderOptions {
  /** Pixels of a module's side, 1 to 32767 (default 4). */
  scale?: number;
  /** Light modules around the symbol, 0 to 1000; absent: the quiet zone (4, Micro QR 2). */
  margin?: number;
  /** "#rrggbb" or "#rrggbbaa" (also #rgb, #rgba): dark (default #000000ff) and light (#ffffffff) modules. */
  color?: { dark?: string; light?: string };
  /** Resolution written into the file, 1 to 65535 dots per inch (default 72). */
  dpi?: number;
}

export type Options = EncodeOptions & RenderOptions;
export type PictureType = 'png' | 'bmp' | 'jpeg' | 'jpg' | 'svg' | 'eps' | 'pdf' | 'emf' | 'wmf';
export type TextType = 'txt' | 'ascii' | 'asciii' | 'ansi' | 'ansi256' | 'utf8' | 'utf8i';

/** The settings a symbol was built with: every automatic choice settled. */
export interface Used {
  microQR: boolean;
  version: number;
  errorCorrectionLevel: 'L' | 'M' | 'Q' | 'H';
  /** mixed when the symbol mixes modes. */
  mode: 'mixed' | 'numeric' | 'alphanumeric' | 'byte' | 'kanji';
  maskPattern: number;
}

/** A finished symbol: size x size modules without the quiet zone. */
export class QRSymbol {
  private constructor();
  /** 11 to 17 for Micro QR, 21 to 177 for QR Code. */
  readonly size: number;
  /** size x size modules row after row, 1 dark and 0 light. */
  readonly modules: Uint8Array;
  /** The settings the library used. */
  readonly used: Used;
  /** Whether module (x, y) is dark, from (0, 0) at the top left; false outside. */
  isDark(x: number, y: number): boolean;
  toSVG(options?: RenderOptions): string;
  toPNG(options?: RenderOptions): Uint8Array;
  toDataURL(options?: RenderOptions & { type?: PictureType | string }): string;
  toPicture(type: PictureType, options?: RenderOptions): Uint8Array;
  toString(type?: TextType | 'svg', options?: RenderOptions): string;
}

/** Text or bytes to encode, or a symbol encode made. */
export type Input = string | Uint8Array | QRSymbol;

/** What the library raised: message is its text (the liveqr command's), code its kind. */
export class LiveQRError extends Error {
  readonly code:
    | 'CharOutOfSet' | 'OutOfCapacity' | 'NoVersionFits' | 'NoGenerator' | 'Gs1Syntax'
    | 'Gs1AiNotInteger' | 'Gs1AiUnknown' | 'Gs1ValueLength' | 'Gs1ValueNotInteger'
    | 'AppendNeedsVersion' | 'TooManySymbols' | 'InvalidOption' | 'InvalidContent' | 'EmptyText'
    | 'NotShiftJis' | 'ModeNotInVersion' | 'OutOfMemory' | 'EmptySymbol' | 'Other';
  /** The position the error names: the 1-based character of CharOutOfSet, ... */
  readonly index: number;
}

/** The symbol of text; raises LiveQRError (EmptyText for an empty text: no symbol holds nothing). */
export function encode(text: string | Uint8Array, options?: EncodeOptions): QRSymbol;
/**
 * Text too long for one symbol as a structured-append sequence: the fewest
 * symbols (at most 16) of options.version (1 to 40, fixed; QR Code only) that
 * hold it, cut between characters, each with its part, count and parity.
 */
export function encodeSequence(text: string | Uint8Array, options: EncodeOptions & { version: number }): QRSymbol[];
/** An SVG file: the dark modules as one path of merged outlines in module units. */
export function toSVG(input: Input, options?: Options): string;
/** A PNG file (1-bit, or RGBA when a colour is not opaque). */
export function toPNG(input: Input, options?: Options): Uint8Array;
/** The file of any picture type. */
export function toPicture(input: Input, type: PictureType, options?: Options): Uint8Array;
/** A data: URL of options.type (default image/png; a MIME type or a picture type). */
export function toDataURL(input: Input, options?: Options & { type?: PictureType | string }): string;
/** A text form for a terminal or a text file (default utf8), or svg. */
export function toString(input: Input, options?: Options & { type?: TextType | 'svg' }): string;
/**
 * Node only: writes the picture or text of options.type, or of path's
 * extension (.png .bmp .jpg .jpeg .svg .eps .pdf .emf .wmf .txt), replacing
 * the file only once it is whole.
 */
export function toFile(path: string, input: Input, options?: Options & { type?: PictureType | TextType }): Promise<void>;

export const PICTURE_TYPES: readonly string[];
export const MIME_TYPES: readonly string[];
export const TEXT_TYPES: readonly string[];
/** The library's version, "2011.2". */
export const version: string;
