"use strict";
// Puts the page together as one file: the template with every script inline, the two
// builds of the core (their wasm already inside, base64) and the sound worklet's code
// and wasm as data. Nothing is fetched when the page runs, so it works from file://.
//   node assemble-page.js OUT.html PAGE.html PAGE.js PAGE_SOUND.js WORKLET.js CORE_SIMD.js CORE_PORTABLE.js WORKLET.wasm
const fs = require("fs");
const [out, template, pageScript, soundScript, workletScript, coreSimd, corePortable, workletWasm] = process.argv.slice(2);
const read = (path) => fs.readFileSync(path, "utf8");

// Each core defines createIntroCore; each is kept in a scope of its own.
const core = (path) => `(() => {\n${read(path)}\nreturn createIntroCore;\n})()`;
const scripts = [
  `const introCores = { simd: ${core(coreSimd)}, portable: ${core(corePortable)} };`,
  `const soundWorkletSource = ${JSON.stringify(read(workletScript))};`,
  `const soundWorkletWasmBase64 = "${fs.readFileSync(workletWasm).toString("base64")}";`,
  "function soundWorkletWasm() { return Uint8Array.from(atob(soundWorkletWasmBase64), (c) => c.charCodeAt(0)); }",
  read(soundScript),
  read(pageScript),
];
for (const script of scripts) {
  if (/<\/script/i.test(script)) throw new Error("a script holds </script>, which would end it early in the page");
}
const marker = "<!-- page scripts -->";
const page = read(template);
if (!page.includes(marker)) throw new Error(`${template} has no ${marker}`);
const inline = scripts.map((script) => `<script>\n${script}\n</script>`).join("\n");
fs.writeFileSync(out, page.replace(marker, () => inline));
