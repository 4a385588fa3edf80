"use strict";
// Puts the page together as one file: the template with every script inline, the two
// builds of the core (their wasm already inside, base64), one copy of the built-in
// files that both share, the sound worklet's code and wasm as data, and the preview
// picture and icon. Nothing is fetched when the page runs, so it works from file://.
// The licences of the page and of the libopenmpt inside it go into a comment at its top.
// Prints the file's parts and their sizes, or writes them to PARTS.txt when given.
//   node assemble-page.js OUT.html PAGE.html PAGE.js PAGE_SOUND.js PAGE_DATA.js WORKLET.js
//        CORE_SIMD.js CORE_PORTABLE.js WORKLET.wasm PAGE_ASSETS.txt LICENSE LIBOPENMPT_COPYRIGHT
//        [PARTS.txt]
// PAGE_ASSETS.txt lists the built-in files in the order the core expects them.
const fs = require("fs");
const zlib = require("zlib");
const { previewPictures } = require("./preview-pictures.js");

const [out, template, pageScript, soundScript, dataScript, workletScript, coreSimd, corePortable, workletWasm, assetList,
  licence, libopenmptLicence, partsList] = process.argv.slice(2);
const read = (path) => fs.readFileSync(path, "utf8");

// Each file as the programs store it: its bytes, one zero byte, its length (32 bits,
// little-endian); platform/web/page_assets.cpp finds them from the end backwards.
const assetPaths = read(assetList).split("\n").filter((line) => line !== "");
const assets = Buffer.concat(
  assetPaths.map((path) => {
    const bytes = fs.readFileSync(path);
    const trailer = Buffer.alloc(5);
    trailer.writeUInt32LE(bytes.length, 1);
    return Buffer.concat([bytes, trailer]);
  }),
);

// The cores take the files from the page: a core that still carries them would put a
// second and third copy into the file.
const moduleHead = fs.readFileSync(assetPaths.find((path) => path.endsWith("/module.xm"))).subarray(0, 64);
for (const path of [coreSimd, corePortable]) {
  const wasm = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(read(path));
  if (!wasm) throw new Error(`${path} holds no wasm inside`);
  if (Buffer.from(wasm[1], "base64").includes(moduleHead)) throw new Error(`${path} carries the built-in files itself`);
}

// Each core defines createIntroCore; each is kept in a scope of its own.
const core = (path) => `(() => {\n${read(path)}\nreturn createIntroCore;\n})()`;
const parts = [
  ["core, wasm SIMD", `const introCores = { simd: ${core(coreSimd)},`],
  ["core, portable", ` portable: ${core(corePortable)} };`],
  ["built-in files, one copy", `const introAssetsBase64 = "${assets.toString("base64")}";`],
  ["sound worklet: libopenmpt", `const soundWorkletWasmBase64 = "${fs.readFileSync(workletWasm).toString("base64")}";`],
  ["sound worklet: its script", `const soundWorkletSource = ${JSON.stringify(read(workletScript))};`],
];
const scripts = [parts[0][1] + parts[1][1], ...parts.slice(2).map(([, text]) => text), read(dataScript), read(soundScript), read(pageScript)];
for (const script of scripts) {
  if (/<\/script/i.test(script)) throw new Error("a script holds </script>, which would end it early in the page");
}

const pictures = previewPictures(assetPaths.find((path) => path.endsWith("/logo.tga")));
const pictureMarks = [
  ["@PREVIEW_PNG@", pictures.preview.toString("base64")],
  ["@ICON_PNG@", pictures.icon.toString("base64")],
];
parts.push(["preview picture and icon", ...pictureMarks.map(([, text]) => text)]);

// libopenmpt's BSD licence asks that its notice come with every copy of the library
// built into something else, as it does in the page.
const licences = [
  ["@LICENCE@", read(licence)],
  ["@LIBOPENMPT_LICENCE@", read(libopenmptLicence)],
];
for (const [mark, text] of licences) {
  if (text.includes("-->")) throw new Error(`the licence for ${mark} holds -->, which would end the comment early`);
}

const marker = "<!-- page scripts -->";
let page = read(template);
for (const [mark] of [[marker], ...pictureMarks, ...licences]) {
  if (!page.includes(mark)) throw new Error(`${template} has no ${mark}`);
}
for (const [mark, text] of [...pictureMarks, ...licences]) page = page.replace(mark, () => text);
const inline = scripts.map((script) => `<script>\n${script}\n</script>`).join("\n");
page = page.replace(marker, () => inline);
fs.writeFileSync(out, page);

// What is left is the page itself: its markup, styles and scripts.
const gzipped = (text) => zlib.gzipSync(text, { level: 9 }).length;
let rest = page;
const rows = parts.map(([name, ...texts]) => {
  for (const text of texts) rest = rest.replace(text, "");
  const text = texts.join("");
  return [name, Buffer.byteLength(text), gzipped(text)];
});
rows.push(["page: markup, styles, scripts", Buffer.byteLength(rest), gzipped(rest)]);
rows.push(["whole file", Buffer.byteLength(page), gzipped(page)]);
const listing = [`assemble-page.js: ${out}, by part (bytes, and gzipped alone)`,
  ...rows.map(([name, raw, packed]) => `  ${name.padEnd(30)} ${String(raw).padStart(9)} ${String(packed).padStart(9)}`)];
if (partsList) fs.writeFileSync(partsList, listing.join("\n") + "\n");
else console.log(listing.join("\n"));
