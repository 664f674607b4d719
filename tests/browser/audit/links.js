// Follows every link of test context pages in the system's Chromium through
// puppeteer-core, the way a reader does: loads the page from file://, clicks
// each `a[href]` on it (after opening the sections around it), waits for the
// page it leads to, and checks that the link reached what it stands for:
//
//   - a link to a test case's page (the report link of a row or a section,
//     an entry of the changes since the previous run, a failing assertion)
//     loads a report page of this folder, not an error page: the file that
//     the final address names is there, the page has its verdict, and the
//     full name in its head is the test case's whose row, section or entry
//     holds the link (the section's full name; a row or an entry gives the
//     test case's name, which the context's full name and "." complete),
//     and the page's verdict is the status of that row or section (the
//     report of a test case numbered 0 is the test context's, which the
//     program writes under the test case's name: that page, the context's
//     under the test case's name, is its page), test
//     cases of one name (the same letters in UTF-8 and in Windows-1252) are
//     told apart so; and the links that reach one page all belong to one
//     test case (its row and its section, by their anchor);
//   - a link to a picture loads that picture's file;
//   - a fragment names an element of the page it leads to, found as the
//     browser finds it (`:target`, which tries the fragment as written and
//     percent-decoded): a test case's anchor is that test case's section, an
//     assertion's anchor is a row of the same status as the failing
//     assertion that links to it; a fragment that holds the page's filter
//     state (#show=FAILED) sets the filter: the statuses it names are the
//     ones pressed.
//
// A link the page leaves out (a test case whose page could not be written)
// is no fault; a dead one is. In turn, every page of the folder other than
// the context page must be reached by some link (the folder holds the
// reports of this context only), but for the page of a test case whose row
// says that the page cannot know its address (`.no-link`: no history of
// this run). The ids of the page must be unique. One line per fault, then a
// summary.
//
//   node links.js --modules <node_modules> --chromium <program> <page>...
//
// A page is a path or a file:// address. A name whose bytes are not UTF-8
// (a Windows-1252 name as the modelling tool writes it) cannot be handed to
// node as a path: give it as an address with its bytes percent-encoded.
//
// Exit code: 0 when every link reached its place, 1 when one did not, 2 when
// the check itself could not run.
"use strict";

const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const { withBrowser } = require("./chromium.js");

function parseArguments(argv) {
  const options = { modules: "", chromium: "/usr/bin/chromium", pages: [] };
  for (let i = 0; i < argv.length; i++) {
    const argument = argv[i];
    if (argument === "--modules") options.modules = argv[++i];
    else if (argument === "--chromium") options.chromium = argv[++i];
    else options.pages.push(argument.startsWith("file:") ? new URL(argument).href : pathToFileURL(path.resolve(argument)).href);
  }
  return options;
}

// The file that a file:// address names, as bytes: Chromium decodes each
// "%XX" of the path to its byte and leaves a "%" that starts no escape as it
// is; the fragment and the query name no part of the file.
function fileOf(address) {
  const pathname = new URL(address).pathname;
  const bytes = [];
  const raw = Buffer.from(pathname, "utf8");
  for (let i = 0; i < raw.length; i++) {
    const hex = raw[i] === 0x25 && i + 2 < raw.length ? raw.toString("latin1", i + 1, i + 3) : "";
    if (/^[0-9A-Fa-f]{2}$/.test(hex)) {
      bytes.push(parseInt(hex, 16));
      i += 2;
    } else {
      bytes.push(raw[i]);
    }
  }
  return Buffer.from(bytes);
}

// The file:// address of a file whose name is given as its bytes (a
// latin1 string), each byte but a letter, a digit, "/" or "-._~" escaped.
function addressOf(file) {
  let address = "file://";
  for (const byte of Buffer.from(file, "latin1")) {
    const c = String.fromCharCode(byte);
    address += /[A-Za-z0-9\/\-._~]/.test(c) ? c : "%" + byte.toString(16).toUpperCase().padStart(2, "0");
  }
  return address;
}

function withoutFragment(address) {
  const url = new URL(address);
  url.hash = "";
  return url.href;
}

// A file name's bytes made readable: printable ASCII as it is, every other
// byte as \xHH.
function readable(bytes) {
  let text = "";
  for (const byte of bytes) text += byte >= 0x20 && byte < 0x7f && byte !== 0x5c ? String.fromCharCode(byte) : "\\x" + byte.toString(16).padStart(2, "0");
  return text;
}

// Runs in the page: what each link of it stands for, in document order.
function describeLinks() {
  const contextName = document.querySelector(".report-head .fullname");
  const prefix = contextName ? contextName.textContent + "." : "";
  const described = [];
  for (const link of document.querySelectorAll("a[href]")) {
    let testCase = null;
    // The test case's anchor and status, where the link is in its section
    // or its row of the overview.
    let owner = null;
    let ownerStatus = null;
    const section = link.closest("details.testcase");
    const row = link.closest("tr");
    const entry = link.closest("li");
    const statusOf = (node) => (/(?:^|\s)st-(\w+)/.exec(node.className) || [])[1] || null;
    if (section) {
      const fullname = section.querySelector(".testcase-fullname");
      testCase = fullname ? fullname.textContent : null;
      owner = section.id;
      ownerStatus = statusOf(section);
    } else if (row && row.querySelector("th[scope=row]")) {
      testCase = prefix + row.querySelector("th[scope=row]").textContent;
      const anchor = row.querySelector("th[scope=row] a[href^='#']");
      owner = anchor ? anchor.getAttribute("href").slice(1) : null;
      ownerStatus = statusOf(row);
    } else if (entry) {
      testCase = prefix + link.textContent;
    }
    // A failing assertion of a section: its row in the section's table, or
    // the first failure above it.
    const statusRow = link.closest("table.failing-assertions tr, .first-failure");
    const status = statusRow && statusRow.matches("tr") ? (/(?:^|\s)st-(\w+)/.exec(statusRow.className) || [])[1] : null;
    described.push({
      href: link.getAttribute("href"),
      address: link.href,
      text: link.textContent.replace(/\s+/g, " ").trim().slice(0, 60),
      picture: Boolean(link.closest("figure")),
      testCase,
      context: contextName ? contextName.textContent : null,
      owner,
      ownerStatus,
      // the status of the assertion a link of an assertion stands for
      assertion: statusRow ? (status || "failing") : null,
      sameDocument: false,
    });
  }
  return described;
}

// Runs in the page: the ids it holds more than once, and the test cases
// whose row says that their page's address is not known.
function describePage() {
  const seen = new Set();
  const twice = new Set();
  for (const node of document.querySelectorAll("[id]")) {
    if (seen.has(node.id)) twice.add(node.id);
    seen.add(node.id);
  }
  const contextName = document.querySelector(".report-head .fullname");
  const prefix = contextName ? contextName.textContent + "." : "";
  const unlinked = [];
  for (const note of document.querySelectorAll("tr .no-link")) {
    const name = note.closest("tr").querySelector("th[scope=row]");
    if (name) unlinked.push(prefix + name.textContent);
  }
  return { twice: Array.from(twice), unlinked };
}

// Runs in the page: opens the sections around the link of number `index` and
// brings it into view.
function prepareLink(index) {
  const link = document.querySelectorAll("a[href]")[index];
  if (!link) return false;
  for (let node = link.parentElement; node; node = node.parentElement) {
    if (node.tagName === "DETAILS") node.open = true;
  }
  link.scrollIntoView({ block: "center" });
  return true;
}

// Runs in the reached page: what the checks need of it.
function describeArrival() {
  const target = document.querySelector(":target");
  const section = target && target.closest("details.testcase, section.testcase");
  const fullname = document.querySelector(".report-head .fullname");
  const sectionName = section && section.querySelector(".testcase-fullname");
  return {
    address: location.href,
    contentType: document.contentType,
    verdict: document.querySelector("#verdict") !== null,
    fullname: fullname ? fullname.textContent : null,
    status: (() => {
      const verdict = document.querySelector("#verdict");
      return verdict ? (/(?:^|\s)st-(\w+)/.exec(verdict.className) || [])[1] || null : null;
    })(),
    target: target ? { id: target.id, tag: target.tagName, className: String(target.className) } : null,
    targetTestCase: section ? (sectionName ? sectionName.textContent : fullname ? fullname.textContent : null) : null,
    pressed: Array.from(document.querySelectorAll("#filters button[data-status]"))
      .filter((chip) => chip.getAttribute("aria-pressed") === "true").map((chip) => chip.getAttribute("data-status")),
    shownRows: Array.from(document.querySelectorAll("table.filterable > tbody > tr"))
      .filter((row) => !row.hidden).map((row) => (/(?:^|\s)st-(\w+)/.exec(row.className) || [])[1] || ""),
  };
}

// The faults of one followed link; `arrival` is what the reached page says.
function faultsOf(link, arrival, folder, reached, owners) {
  const faults = [];
  const file = fileOf(arrival.address);
  if (!fs.existsSync(file)) return [`leads to ${readable(file)}, which is not there`];
  if (link.picture) {
    if (!/^image\//.test(arrival.contentType)) faults.push(`the picture ${readable(file)} did not load (${arrival.contentType})`);
    return faults;
  }
  if (!arrival.verdict) return [`${readable(file)} loaded without a verdict: no report page`];
  if (path.dirname(file.toString("latin1")) !== folder) faults.push(`${readable(file)} lies outside the folder of the page`);
  reached.add(file.toString("latin1"));
  const contextReport = !link.sameDocument && link.testCase !== null && link.context !== null &&
      arrival.fullname === link.context &&
      path.basename(file.toString("utf8")) === link.testCase.slice(link.context.length + 1) + ".html";
  if (contextReport) return faults;
  if (!link.sameDocument && link.testCase !== null && arrival.fullname !== link.testCase) {
    faults.push(`reached the page of ${JSON.stringify(arrival.fullname)}, not of ${JSON.stringify(link.testCase)}`);
  }
  if (!link.sameDocument && link.owner !== null) {
    const key = file.toString("latin1");
    if (!owners.has(key)) owners.set(key, new Set());
    owners.get(key).add(link.owner);
    if (link.ownerStatus !== null && arrival.status !== link.ownerStatus) {
      faults.push(`reached a page of status ${arrival.status}, not the page of the ${link.ownerStatus} test case`);
    }
  }
  const fragment = new URL(link.address).hash.slice(1);
  if (fragment === "") return faults;
  if (/^(show|q)=/.test(fragment)) {
    // The page's filter state: only the statuses after "show=" are pressed,
    // and only their rows shown.
    const shown = /(?:^|&)show=([^&]*)/.exec(fragment);
    if (shown) {
      let wanted = [];
      try {
        wanted = decodeURIComponent(shown[1]).split(",").filter(Boolean).sort();
      } catch (error) {
        return faults.concat([`#${fragment} is no filter state the page can read`]);
      }
      const pressed = arrival.pressed.slice().sort();
      if (wanted.join(",") !== pressed.join(",")) faults.push(`#${fragment} pressed ${pressed.join(",") || "nothing"}`);
      const others = arrival.shownRows.filter((status) => !wanted.includes(status));
      if (others.length > 0) faults.push(`#${fragment} still shows rows of ${[...new Set(others)].join(",")}`);
    }
    return faults;
  }
  if (!arrival.target) return faults.concat([`#${fragment} names no element of ${readable(file)}`]);
  if (link.testCase !== null && arrival.targetTestCase !== link.testCase) {
    faults.push(`#${fragment} is in the section of ${JSON.stringify(arrival.targetTestCase)}, not of ${JSON.stringify(link.testCase)}`);
  }
  if (link.assertion !== null) {
    const status = (/(?:^|\s)st-(\w+)/.exec(arrival.target.className) || [])[1] || "";
    const expected = link.assertion === "failing" ? status !== "PASSED" && status !== "" : status === link.assertion;
    if (arrival.target.tag !== "TR" || !expected) {
      faults.push(`#${fragment} is a ${arrival.target.tag.toLowerCase()} of status ${status || "none"}, not the ${link.assertion} assertion`);
    }
  }
  return faults;
}

async function followLinks(browser, address, report) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  // The last page the tab asked for, and why it could not be loaded.
  let asked = null;
  page.on("request", (request) => {
    if (request.isNavigationRequest() && request.frame() === page.mainFrame()) asked = { url: request.url(), failure: null };
  });
  page.on("requestfailed", (request) => {
    if (asked !== null && request.url() === asked.url) asked.failure = request.failure() ? request.failure().errorText : "failed";
  });
  const open = async () => {
    await page.goto("about:blank");
    await page.goto(address, { waitUntil: "load" });
  };
  await open();
  const folder = path.dirname(fileOf(address).toString("latin1"));
  const own = fileOf(address).toString("latin1");
  if (!(await page.evaluate(() => document.querySelector("#verdict") !== null))) {
    report(`${address}: not a report page`);
    await page.close();
    return 0;
  }
  const links = await page.evaluate(describeLinks);
  const described = await page.evaluate(describePage);
  for (const id of described.twice) report(`${address}: the id ${JSON.stringify(id)} is given more than once`);
  for (const link of links) link.sameDocument = withoutFragment(link.address) === withoutFragment(address);
  const reached = new Set();
  const owners = new Map();
  for (let index = 0; index < links.length; index++) {
    const link = links[index];
    const name = `link ${index + 1} "${link.href}" (${link.text})`;
    await open();
    errors.length = 0;
    asked = null;
    if (!(await page.evaluate(prepareLink, index))) {
      report(`${address}: ${name}: not on the page when it loads again`);
      continue;
    }
    const handle = (await page.$$("a[href]"))[index];
    // A link to another file loads a new page (or the browser's error page,
    // whose address the page then still names); a fragment of this page only
    // moves the address.
    const arrived = link.sameDocument
      ? page.waitForFunction((wanted) => location.href === wanted, { timeout: 5000 }, link.address)
      : page.waitForNavigation({ waitUntil: "load", timeout: 10000 });
    arrived.catch(() => {});
    try {
      await handle.click();
    } catch (error) {
      report(`${address}: ${name}: cannot be clicked: ${error.message}`);
      continue;
    }
    try {
      await arrived;
    } catch (error) {
      // What the checks below see of the page tells what went wrong.
    }
    let arrival;
    try {
      arrival = await page.evaluate(describeArrival);
    } catch (error) {
      arrival = { address: "", contentType: "", verdict: false, fullname: null, target: null, pressed: [], shownRows: [] };
    }
    // The browser's error page has an address of its own: the address it
    // could not load is the one the click asked for.
    if (!arrival.address.startsWith("file:") && asked !== null) {
      report(`${address}: ${name}: leads to ${readable(fileOf(asked.url))}, which the browser cannot load (${asked.failure || arrival.address})`);
      continue;
    }
    if (arrival.address !== link.address) {
      report(`${address}: ${name}: the click ended at ${arrival.address}, not at ${link.address}`);
      continue;
    }
    for (const fault of faultsOf(link, arrival, folder, reached, owners)) report(`${address}: ${name}: ${fault}`);
    for (const error of errors) report(`${address}: ${name}: script error ${error}`);
  }
  // Every page beside the context page is one of its test cases', and a
  // page that no link reaches is one the reader cannot find.
  const pages = fs.readdirSync(Buffer.from(folder, "latin1"), { encoding: "buffer" })
    .filter((entry) => entry.toString("latin1").endsWith(".html"))
    .map((entry) => path.join(folder, entry.toString("latin1")))
    .filter((file) => file !== own);
  for (const [file, anchors] of owners) {
    if (anchors.size > 1) {
      report(`${address}: the links of ${[...anchors].sort().map((a) => "#" + a).join(", ")} all reach ${readable(Buffer.from(path.basename(file), "latin1"))}`);
    }
  }
  for (const file of pages.sort()) {
    if (reached.has(file)) continue;
    // A page the context page says it cannot link: the page's own head
    // names the test case.
    if (described.unlinked.length > 0) {
      await page.goto(addressOf(file), { waitUntil: "load" }).catch(() => {});
      const head = await page.evaluate(() => {
        const fullname = document.querySelector(".report-head .fullname");
        return fullname ? fullname.textContent : null;
      }).catch(() => null);
      if (head !== null && described.unlinked.includes(head)) continue;
    }
    report(`${address}: no link reaches ${readable(Buffer.from(path.basename(file), "latin1"))}`);
  }
  await page.close();
  return links.length;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!options.modules || options.pages.length === 0) {
    console.error("usage: node links.js --modules <node_modules> --chromium <program> <page>...");
    return 2;
  }
  let faults = 0;
  let links = 0;
  await withBrowser(options.modules, options.chromium, "links", async (browser) => {
    for (const address of options.pages) {
      links += await followLinks(browser, address, (line) => {
        faults++;
        console.log(line);
      });
    }
  });
  console.log(`followed ${links} links on ${options.pages.length} pages: ${faults} faults`);
  return faults === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`the links could not be followed: ${error && error.stack ? error.stack : error}`);
  process.exit(2);
});
