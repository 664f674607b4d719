// The accessibility audit of report pages: loads each page from file:// in
// the system's Chromium through puppeteer-core, runs axe-core on it after the
// page's own script ran, in the light colour scheme and again in the dark
// one, and prints one line per violation, naming the rule and the element.
//
//   node audit.js --modules <node_modules> --chromium <program> [--width 1280]
//                 [--fit <page>]... <page>...
//
// --modules is the folder the setup script installed the packages into (see
// package.json beside this file). A page given with --fit is audited like
// the others and must in addition show every table whole at the given width:
// a table box that scrolls sideways there is reported as "wide".
//
// Exit code: 0 when no page has a violation (and no --fit page a wide
// table), 1 when one has, 2 when the audit itself could not run.
"use strict";

const path = require("path");
const { loader, withBrowser } = require("./chromium.js");

function parseArguments(argv) {
  const options = { modules: "", chromium: "/usr/bin/chromium", width: 1280, pages: [], fit: new Set() };
  for (let i = 0; i < argv.length; i++) {
    const argument = argv[i];
    if (argument === "--modules") options.modules = argv[++i];
    else if (argument === "--chromium") options.chromium = argv[++i];
    else if (argument === "--width") options.width = Number(argv[++i]);
    else if (argument === "--fit") {
      options.fit.add(path.resolve(argv[++i]));
      options.pages.push(path.resolve(argv[i]));
    } else options.pages.push(path.resolve(argument));
  }
  return options;
}

// The rules whose outcome depends on the colours of the page.
const colourRules = ["color-contrast", "link-in-text-block"];

// The boxes of tables wider than the box itself: those a reader has to
// scroll sideways.
function wideTables() {
  const wide = [];
  for (const box of document.querySelectorAll(".table-wrap")) {
    if (box.scrollWidth > box.clientWidth + 1) {
      const table = box.querySelector("table");
      wide.push(`${table ? table.className : "?"}: ${box.scrollWidth} px in ${box.clientWidth} px`);
    }
  }
  return wide;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!options.modules || options.pages.length === 0) {
    console.error("usage: node audit.js --modules <node_modules> --chromium <program> [--width N] [--fit <page>]... <page>...");
    return 2;
  }
  const axeSource = loader(options.modules)("axe-core").source;

  let violations = 0;
  let audits = 0;
  await withBrowser(options.modules, options.chromium, "audit", async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ width: options.width, height: 900 });
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    for (const file of options.pages) {
      errors.length = 0;
      await page.goto("file://" + file, { waitUntil: "load" });
      await page.evaluate(axeSource);
      for (const scheme of ["light", "dark"]) {
        // The scheme changes only colours: the light one runs every rule, the
        // dark one the rules that look at colours.
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        const rules = scheme === "light" ? {} : { runOnly: { type: "rule", values: colourRules } };
        const result = await page.evaluate((rules) => axe.run(document, Object.assign({ resultTypes: ["violations"] }, rules)), rules);
        audits++;
        for (const violation of result.violations) {
          for (const node of violation.nodes) {
            violations++;
            console.log(`violation ${file} (${scheme}): ${violation.id} [${violation.impact}] at ${node.target.join(" ")}: ${node.html.slice(0, 200)}`);
          }
        }
        if (options.fit.has(file)) {
          for (const wide of await page.evaluate(wideTables)) {
            violations++;
            console.log(`wide ${file} (${scheme}) at ${options.width} px: ${wide}`);
          }
        }
      }
      for (const error of errors) {
        violations++;
        console.log(`script error ${file}: ${error}`);
      }
    }
  });
  console.log(`audited ${options.pages.length} pages in 2 colour schemes (${audits} audits): ${violations} violations`);
  return violations === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`the audit could not run: ${error && error.stack ? error.stack : error}`);
  process.exit(2);
});
