#!/usr/bin/env python3
"""What a JUnit consumer reads from TestResult2JUnit.xslt agrees with the page.

    python3 tests/stylesheets/junit_consumer_test.py <source folder> [xsltproc]

Renders every sample of tests/stylesheets/samples and every XML report of the
end-to-end cases and the examples (in expected/ and expected-windows/, not
their histories) with TestResult2JUnit.xslt and with TestResult2ENU.xslt, as
quallo's renderer does, and reads the JUnit document with junitparser (Debian's
python3-junitparser, as a CI tool would) and the page as a browser shows it.

For each report the counts that junitparser gives (tests, failures, errors,
skipped; as the document declares them and as its test cases add up) must be
those of the page:

  test context page   tests = total, failures = failed,
                      errors = error + undefined, skipped = 0;
                      plus one test and one error for the report itself where
                      its verdict is not Passed and no test case shows why
                      (a test context without test cases is undefined)
  test case page      one test: a failure where the verdict is Failed, an
                      error where it is Error or Undefined (the page counts
                      assertions there, not test cases)

and the JUnit document is green (no failure, no error) exactly where the page's
verdict is Passed, and where an end-to-end case gives quallo's exit code for
the report (the report of its -tcase or -tcontext), exactly where that code is
0. Prints each disagreement and a closing count; exits 1 on any.
"""

import html.parser
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree

try:
    import junitparser
except ImportError:
    print("junitparser is missing: bash scripts/setup.sh installs python3-junitparser")
    sys.exit(1)

VERDICT_EXIT_CODES = {0, 10, 11, 12, 13}  # the codes of a report's verdict


class PageCounts(html.parser.HTMLParser):
    """The verdict (status word of the verdict banner's st-* class) and the
    count tiles (count-PASSED, ..., count-total) of a rendered page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.verdict = None
        self.counts = {}
        self._tile = None
        self._in_number = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        classes = (attributes.get("class") or "").split()
        if attributes.get("id") == "verdict":
            self.verdict = next((c[3:] for c in classes if c.startswith("st-")), "")
        if tag == "li" and (attributes.get("id") or "").startswith("count-"):
            self._tile = attributes["id"][len("count-"):]
            self.counts[self._tile] = ""
        self._in_number = self._tile is not None and "count-number" in classes

    def handle_endtag(self, tag):
        if tag == "li":
            self._tile = None
        self._in_number = False

    def handle_data(self, data):
        if self._in_number:
            self.counts[self._tile] += data


def read_page(path):
    page = PageCounts()
    page.feed(path.read_text(encoding="utf-8"))
    page.close()
    return page


def expected_counts(page):
    """(tests, failures, errors, skipped) that the page stands for."""
    counts = {name: int(value) for name, value in page.counts.items()}
    if "UNDEFINED" not in counts:  # a test case page: one test case
        failed = int(page.verdict == "FAILED")
        return (1, failed, int(page.verdict != "PASSED") - failed, 0)
    not_passed = counts["FAILED"] + counts["ERROR"] + counts["UNDEFINED"]
    own = int(page.verdict != "PASSED" and not_passed == 0)
    return (counts["total"] + own, counts["FAILED"], counts["ERROR"] + counts["UNDEFINED"] + own, 0)


def consumer_counts(path):
    """(declared, counted): the counts of the testsuites element as junitparser
    reads them, and those its test cases add up to, per suite and in all."""
    document = junitparser.JUnitXml.fromfile(str(path))
    # The document's own counts first: junitparser fills in the missing
    # skipped count by adding up the suites, which rewrites the others.
    declared = [document.tests, document.failures, document.errors]
    suites = list(document)
    declared_suites = [(s.tests, s.failures, s.errors, s.skipped) for s in suites]
    declared.append(document.skipped)
    counted = [0, 0, 0, 0]
    for suite in suites:
        for case in suite:
            counted[0] += 1
            for result in case.result:
                if isinstance(result, junitparser.Failure):
                    counted[1] += 1
                elif isinstance(result, junitparser.Error):
                    counted[2] += 1
                elif isinstance(result, junitparser.Skipped):
                    counted[3] += 1
    return tuple(declared), declared_suites, tuple(counted)


def subject_exit_code(report):
    """quallo's exit code for `report`, where the end-to-end case it lies in
    ran quallo on that report's subject and ended with its verdict."""
    folder = report.parent
    case = folder.parent
    args = case / "args"
    code_file = folder / "exit_code"
    if not code_file.exists():
        code_file = case / "expected" / "exit_code"
    if not args.exists() or not code_file.exists():
        return None
    code = int(code_file.read_text().strip())
    lines = args.read_text(encoding="utf-8", errors="replace").split("\n")
    options = {}
    for i, line in enumerate(lines[:-1]):
        if line in ("-tcase", "-tcontext"):
            options[line] = lines[i + 1]
    if code not in VERDICT_EXIT_CODES or not options:
        return None
    # -tcase wins over -tcontext.
    subject, kind = ((options["-tcase"], "rk_testcase") if "-tcase" in options
                     else (options["-tcontext"], "rk_testcontext"))
    root = xml.etree.ElementTree.parse(report).getroot()
    header = root.find("ResultHeader")
    if root.get("kind") != kind or header is None or header.get("fullname") != subject:
        return None
    return code


def reports(source):
    found = sorted((source / "tests/stylesheets/samples").glob("*.xml"))
    for root in ("tests/e2e/cases", "examples"):
        for path in sorted((source / root).rglob("*.xml")):
            parts = path.relative_to(source).parts
            if path.parent.name != "history" and ("expected" in parts or "expected-windows" in parts):
                found.append(path)
    return found


def render(xsltproc, sheet, report, out):
    run = subprocess.run([xsltproc, "-o", str(out), str(sheet), str(report)],
                         stdin=subprocess.DEVNULL, capture_output=True)
    return run.returncode == 0 and out.exists()


def main():
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]).resolve()
    xsltproc = sys.argv[2] if len(sys.argv) > 2 else "xsltproc"
    sheets = source / "stylesheets"
    passed = failed = exit_codes_checked = 0
    with tempfile.TemporaryDirectory() as scratch:
        for number, report in enumerate(reports(source)):
            name = report.relative_to(source)
            junit = pathlib.Path(scratch) / f"{number}.junit.xml"
            page_path = pathlib.Path(scratch) / f"{number}.html"
            problems = []
            if not render(xsltproc, sheets / "TestResult2JUnit.xslt", report, junit):
                problems.append("the JUnit sheet failed")
            if not render(xsltproc, sheets / "TestResult2ENU.xslt", report, page_path):
                problems.append("the page sheet failed")
            if not problems:
                page = read_page(page_path)
                expected = expected_counts(page)
                declared, declared_suites, counted = consumer_counts(junit)
                if len(declared_suites) != 1:
                    problems.append(f"{len(declared_suites)} test suites, not 1")
                for what, counts in [("testsuites declares", declared), ("its test cases add up to", counted)] + [
                        ("testsuite declares", suite) for suite in declared_suites]:
                    if counts != expected:
                        problems.append(f"{what} (tests, failures, errors, skipped) {counts}, "
                                        f"the page {expected}")
                green = counted[1] + counted[2] == 0
                if green != (page.verdict == "PASSED"):
                    problems.append(f"green is {green}, the page's verdict {page.verdict}")
                code = subject_exit_code(report)
                if code is not None:
                    exit_codes_checked += 1
                    if green != (code == 0):
                        problems.append(f"green is {green}, quallo's exit code {code}")
            if problems:
                failed += 1
                for problem in problems:
                    print(f"{name}: {problem}")
            else:
                passed += 1
    # The agreement with the exit codes must really have been looked at.
    if exit_codes_checked < 10:
        print(f"only {exit_codes_checked} reports were found with their exit code")
        failed += 1
    print(f"{exit_codes_checked} reports were also held to quallo's exit code")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
