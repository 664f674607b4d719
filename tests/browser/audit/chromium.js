// Starts the system Chromium through the puppeteer-core of the node_modules
// folder `modules`, headless, with a profile of its own, as the page checks
// of the browser test (audit.js, links.js) run it. `withBrowser` hands the
// browser to `work`, and closes it and removes its profile however `work`
// ends; it returns what `work` returns. `load` requires a package of that
// folder.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { createRequire } = require("module");

function loader(modules) {
  return createRequire(path.join(path.resolve(modules), "package.json"));
}

async function withBrowser(modules, chromium, name, work) {
  const puppeteer = loader(modules)("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `quallo-${name}-`));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--hide-scrollbars"],
  });
  try {
    return await work(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

module.exports = { loader, withBrowser };
