// Reads rMQR symbols from picture files with zxing-cpp 2 built for
// WebAssembly (the zxing-wasm package, installed here by npm from
// package-lock.json). The .wasm file is the package's own, handed to the
// module as bytes, so nothing is fetched while it runs.
//
//   node read.mjs < manifest
//
// Each line of the manifest is a picture file; each line of the output is
// the file, a tab, and the hexadecimal bytes of each rMQR symbol read in it
// (space-separated; nothing when none), or "error: ..." when the file cannot
// be read.
import { readFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { prepareZXingModule, readBarcodes } from "zxing-wasm/reader";

const packageDir = join(dirname(fileURLToPath(import.meta.url)), "node_modules", "zxing-wasm");
const wasmBinary = await readFile(join(packageDir, "dist/reader/zxing_reader.wasm"));
await prepareZXingModule({
  overrides: {
    wasmBinary,
    locateFile: (path) => join(packageDir, "dist/reader", path),
  },
  fireImmediately: true,
});

const input = await new Promise((done) => {
  let text = "";
  process.stdin.setEncoding("utf8");
  process.stdin.on("data", (chunk) => (text += chunk));
  process.stdin.on("end", () => done(text));
});

const hex = (bytes) => Buffer.from(bytes).toString("hex");
const lines = [];
for (const file of input.split("\n").filter((line) => line.length > 0)) {
  try {
    const results = await readBarcodes(new Uint8Array(await readFile(file)), {
      formats: ["RMQRCode"],
      tryHarder: true,
      maxNumberOfSymbols: 4,
    });
    lines.push(file + "\t" + results.filter((r) => r.isValid).map((r) => hex(r.bytes)).join(" "));
  } catch (error) {
    lines.push(file + "\terror: " + error.message);
  }
}
process.stdout.write(lines.join("\n") + (lines.length > 0 ? "\n" : ""));
