<?xml version="1.0" encoding="UTF-8"?>
<!--
  The HTML page of a quallo test report: layout and logic shared by every
  report language. A language sheet (TestResult2ENU.xslt and its siblings)
  imports this one and supplies the page's `lang` and every word the page
  shows, as global variables named `w.*` that the templates below use. This
  sheet declares none of them, so a word that a language sheet forgets makes
  xsltproc fail instead of falling back to another language.

  Input: the XML report, either a test context document (TestResult with a
  TestContextResult that holds one TestCaseResult per test case) or a test
  case document (TestResult with one TestCaseResult). Every value is an
  attribute; the report has no text nodes and no namespaces.

  The two pages differ in depth. A test context page answers "what failed and
  where": counts, one overview row per test case, and for each test case that
  did not pass its verification result and its failing assertions; the full
  assertion tables live on the test case pages beside it, which the context
  page links to. So the context page stays small however many assertions the
  run made, and a test case page holds only its own.

  Reports can hold thousands of test cases and hundreds of thousands of
  assertions, so every per-row template reads only its own node and its
  children: the failing assertions of a test case are looked for among its
  own, and rows are numbered by position() instead of by counting preceding
  nodes. Only the few failing assertions shown on a context page count their
  preceding siblings, to find their number on the test case page.

  The page needs nothing from outside: its style and its one small script
  are written into it, and it works from a file:// address and without
  JavaScript (the script only adds the status filter and the search). The
  same style is linked as the file quallo-report.css, which quallo puts in
  the output directory, for a server whose policy refuses inline style and
  script; so no element carries a style attribute or an event handler.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" xmlns:exsl="http://exslt.org/common"
    xmlns:saxon="http://icl.com/saxon"
    extension-element-prefixes="exsl"
    exclude-result-prefixes="str exsl saxon">

  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat" indent="no"/>

  <!-- libxslt builds a key on the first call of key() by reading its match
       pattern as a path: one that starts at the root reads only the steps
       it names, a relative one walks the whole report, assertions included.
       So the keys name their paths from the root. -->
  <xsl:key name="testcase-by-fullname" match="/TestResult/TestContextResult/TestCaseResult" use="@fullname"/>
  <!-- The entries of the history by the test case's full name, in the order
       of the runs: a key is built per document, so key() is called with a
       node of the history as the context. -->
  <xsl:key name="history-entry" match="/ReportHistory/Run/TestCase" use="@fullname"/>
  <!-- The places of the report's test cases (see `places`), by the test
       case's node and by the anchor its name gives. -->
  <xsl:key name="place-by-node" match="/place" use="@node"/>
  <xsl:key name="place-by-anchor" match="/place" use="@anchor"/>
  <xsl:key name="entry-by-place" match="/entry" use="@n"/>
  <!-- The test cases that left their model (see `lefts`), by the test
       case's node and by the point where they left it. -->
  <xsl:key name="left-by-node" match="/left" use="@node"/>
  <xsl:key name="left-by-point" match="/left" use="@point"/>

  <!-- How many failing assertions of one test case a context page shows
       inline; its own page lists them all. -->
  <xsl:variable name="inline-failures" select="10"/>

  <!-- A test case of many assertions gets its complete table on part pages
       beside its page, `part-rows` rows each, in order, written by this same
       run of the processor. The program names them: `parts-out` and
       `parts-out-end` the start and the end of the names the processor
       writes them under (beside the page, with the part's number between), `parts-href` the start of the address by
       which the pages link them (the page's own file name, escaped, without
       ".html"; a part adds ".part" and its number, a dot no page's own name
       ever holds). Without them, or with no more rows than a part holds,
       the page holds the whole table. The page itself then shows the first
       `head-rows` rows, the failing ones up to `shown-failing` of them, and
       `around-rows` either side of the row where the run left its model. -->
  <xsl:param name="parts-out" select="''"/>
  <xsl:param name="parts-out-end" select="'.html'"/>
  <xsl:param name="parts-href" select="''"/>
  <xsl:param name="part-rows" select="1000"/>
  <xsl:variable name="head-rows" select="100"/>
  <xsl:variable name="shown-failing" select="1000"/>
  <xsl:variable name="around-rows" select="50"/>

  <!-- A test context of more than `context-rows` test cases gets its list of
       test cases on part pages the same way, `context-part-rows` each, in
       the report's order. Its page then lists and shows in sections the
       test cases that did not pass, up to `shown-failing-testcases`, and
       the first passed ones, `context-rows` in all; a group of changes
       since the previous run names its first `shown-changes`. -->
  <xsl:param name="context-part-rows" select="1000"/>
  <xsl:variable name="context-rows" select="200"/>
  <xsl:variable name="shown-failing-testcases" select="150"/>
  <xsl:variable name="shown-changes" select="100"/>

  <!-- The characters that HTML forbids in a page and that an XML report can
       still hold: DEL, the C1 controls and the noncharacters. The page shows
       each as U+FFFD, as the report already shows the control characters
       that XML forbids. Every text of the report goes through this
       translate() on its way into the page (a row of assertions, through
       mode "shown" where it may hold one). -->
  <xsl:variable name="forbidden" select="'&#x7F;&#x80;&#x81;&#x82;&#x83;&#x84;&#x85;&#x86;&#x87;&#x88;&#x89;&#x8A;&#x8B;&#x8C;&#x8D;&#x8E;&#x8F;&#x90;&#x91;&#x92;&#x93;&#x94;&#x95;&#x96;&#x97;&#x98;&#x99;&#x9A;&#x9B;&#x9C;&#x9D;&#x9E;&#x9F;&#xFDD0;&#xFDD1;&#xFDD2;&#xFDD3;&#xFDD4;&#xFDD5;&#xFDD6;&#xFDD7;&#xFDD8;&#xFDD9;&#xFDDA;&#xFDDB;&#xFDDC;&#xFDDD;&#xFDDE;&#xFDDF;&#xFDE0;&#xFDE1;&#xFDE2;&#xFDE3;&#xFDE4;&#xFDE5;&#xFDE6;&#xFDE7;&#xFDE8;&#xFDE9;&#xFDEA;&#xFDEB;&#xFDEC;&#xFDED;&#xFDEE;&#xFDEF;&#x1FFFE;&#x1FFFF;&#x2FFFE;&#x2FFFF;&#x3FFFE;&#x3FFFF;&#x4FFFE;&#x4FFFF;&#x5FFFE;&#x5FFFF;&#x6FFFE;&#x6FFFF;&#x7FFFE;&#x7FFFF;&#x8FFFE;&#x8FFFF;&#x9FFFE;&#x9FFFF;&#xAFFFE;&#xAFFFF;&#xBFFFE;&#xBFFFF;&#xCFFFE;&#xCFFFF;&#xDFFFE;&#xDFFFF;&#xEFFFE;&#xEFFFF;&#xFFFFE;&#xFFFFF;&#x10FFFE;&#x10FFFF;'"/>
  <xsl:variable name="forbidden-shown" select="'&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;'"/>

  <xsl:variable name="header" select="/TestResult/ResultHeader"/>
  <xsl:variable name="context" select="/TestResult/TestContextResult"/>
  <xsl:variable name="single-testcase" select="/TestResult/TestCaseResult"/>
  <xsl:variable name="subject-status">
    <xsl:choose>
      <xsl:when test="$context"><xsl:value-of select="$context/@status"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$single-testcase/@status"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- ========================================================= history -->

  <!-- quallo keeps the verdicts of earlier runs beside the reports, in
       history/<base>.xml, <base> being the name of this report's file without
       its extension (what report-file-name gives without its suffix):

         <ReportHistory format="2" kind="rk_testcontext" fullname="...">
           <Run time="ISO 8601, UTC" reportTime="the report's ResultHeader/@time"
                restart="unreadable|foreign|newer|inconsistent" keptAs="file">
             <TestCase fullname="..." status="PASSED" assertions="10" failed="1"
                       model="sd|flowchart|statechart|code|none|unsupported|parallel">
               <FirstFailure file="..." line="56" message="..."/>
               <LeftModel reason="..." assertion="6" unreported="4">...</LeftModel>
             </TestCase>
           </Run>
         </ReportHistory>

       Runs stand oldest first, at most 20; restart and keptAs only on the
       first run of a history that began anew. Format 2 adds what a test
       case's model file is (`model`; "none" where it has none, so that
       nothing verified its run) and, where its run left the model, where
       that was (LeftModel, see "where the run left its model" below); a run
       recorded in format 1 has neither, and the page then goes by the
       report alone. quallo updates the history
       before the page is rendered, so its last run is normally this one: it
       is when its reportTime is this report's time, otherwise quallo could
       not update it and every run there is earlier. The current verdicts
       always come from the report itself. A history of another format or
       of another report is not read at all.

       A missing file leaves the node-set empty; xsltproc then says so on its
       standard error (quallo does not show the processor's output). XSLT 1.0
       has no way to ask whether a file exists without loading it. -->
  <xsl:variable name="report-kind" select="string(/TestResult/@kind)"/>
  <xsl:variable name="report-base">
    <xsl:call-template name="report-file-name">
      <xsl:with-param name="fullname" select="$header/@fullname"/>
      <xsl:with-param name="suffix" select="''"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- The history lies in the folder "history" beside the report, under the
       report's file name (its last folder's part where the name holds
       folder separators; double quotes are no part of a file name). -->
  <xsl:variable name="report-file-base">
    <xsl:call-template name="last-segment">
      <xsl:with-param name="path" select="translate($report-base, '\&quot;', '/')"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- The history's address comes from the address the processor gives
       this report (the processor's own, saxon:systemId()). An address that
       holds "#" or "?" is the report's path as it is (the processor escapes
       any other path whole), and resolved against it the history would lose
       every folder from the "#" on and be looked for outside the output
       directory: the page then escapes each folder's name itself, and
       reads no history where the path is not absolute. quallo makes the
       same address (pageReadsOnlyItsHistory) and renders no page where the
       processor would open another file under it. -->
  <xsl:variable name="history-reference" select="concat('history/', str:encode-uri($report-file-base, true()), '.xml')"/>
  <xsl:variable name="report-address" select="string(saxon:systemId())"/>
  <xsl:variable name="history-address-text">
    <xsl:choose>
      <xsl:when test="not(contains($report-address, '#')) and not(contains($report-address, '?'))">
        <xsl:value-of select="$history-reference"/>
      </xsl:when>
      <xsl:when test="starts-with($report-address, '/')">
        <xsl:for-each select="str:tokenize($report-address, '/')[position() != last()]">
          <xsl:value-of select="concat('/', str:encode-uri(., true()))"/>
        </xsl:for-each>
        <xsl:value-of select="concat('/', $history-reference)"/>
      </xsl:when>
    </xsl:choose>
  </xsl:variable>
  <!-- A node-set of no node when there is no address: document('') would
       read this stylesheet. -->
  <xsl:variable name="history-address" select="exsl:node-set($history-address-text)/text()"/>
  <xsl:variable name="history"
      select="document($history-address, /)/ReportHistory[@format = '1' or @format = '2'][@kind = $report-kind][@fullname = $header/@fullname]"/>
  <xsl:variable name="history-runs" select="$history/Run"/>
  <xsl:variable name="history-has-this-run"
      select="boolean($history-runs) and string($history-runs[last()]/@reportTime) = string($header/@time)"/>
  <xsl:variable name="this-run" select="$history-runs[last()][$history-has-this-run]"/>
  <xsl:variable name="earlier-runs" select="$history-runs[not($history-has-this-run) or position() != last()]"/>

  <!-- Each test case result of the report, in the report's order, with its
       number there (`n`, which is also the place of its entry in a run of
       the history) and the anchor its name gives. Names that differ can give
       one anchor (a tab and "_"; two control characters that the report
       holds as U+FFFD; the same letters in UTF-8 and in Windows-1252), so a
       test case's anchor and the history's entry for it are found by its
       place, never by its name. Made once: a row looks itself up by key. -->
  <xsl:variable name="places-tree">
    <xsl:for-each select="/TestResult/TestContextResult/TestCaseResult | /TestResult/TestCaseResult">
      <place node="{generate-id()}" n="{position()}">
        <xsl:attribute name="anchor">
          <xsl:value-of select="concat('tc-', str:encode-uri(translate(translate(@name, $forbidden, $forbidden-shown), ' &#9;&#10;&#13;', '____'), true()))"/>
        </xsl:attribute>
      </place>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="places" select="exsl:node-set($places-tree)"/>
  <xsl:variable name="context-in-parts"
      select="$parts-out != '' and count($context/TestCaseResult) &gt; $context-rows"/>
  <!-- This run's entries by their place, with the page each names, so that
       a row finds its page by key and not by walking the run's entries. -->
  <xsl:variable name="entries-tree">
    <xsl:for-each select="$this-run/TestCase">
      <entry n="{position()}" fullname="{@fullname}" page="{@page}"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="entries" select="exsl:node-set($entries-tree)"/>

  <!-- The characters a name may hold for the page to know its page's
       address without the history: printable ASCII but what a Windows file
       name cannot hold. -->
  <xsl:variable name="plain-name-characters">
    <xsl:text> !#$%&amp;'()+,-.0123456789;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{}~</xsl:text>
  </xsl:variable>
  <!-- The names Windows keeps for devices, between blanks. -->
  <xsl:variable name="device-names" select="' CON PRN AUX NUL COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8 COM9 LPT1 LPT2 LPT3 LPT4 LPT5 LPT6 LPT7 LPT8 LPT9 '"/>
  <xsl:variable name="earlier-count" select="count($earlier-runs)"/>
  <xsl:variable name="previous-run" select="$earlier-runs[last()]"/>
  <!-- The strip of verdicts shows this run and up to 19 before it. -->
  <xsl:variable name="strip-runs" select="$earlier-runs[position() &gt; $earlier-count - 19]"/>
  <xsl:variable name="strip-skip" select="$earlier-count - count($strip-runs)"/>
  <!-- Test cases that share a full name are rare; only when there are any is
       each test case's place among its namesakes looked up. -->
  <xsl:variable name="namesakes-exist"
      select="$previous-run and $context/TestCaseResult[key('testcase-by-fullname', @fullname)[2]]"/>
  <xsl:variable name="previous-id" select="generate-id($previous-run)"/>
  <xsl:variable name="this-run-id" select="generate-id($this-run)"/>
  <!-- The entry of this run for the one test case of a test case page, and
       whether that test case passed with no model file to verify its run
       against: its status stays the report's, but the page never shows such
       a pass as a plain one. A test context counts its passes of that kind
       from this run's entries, which hold the report's verdicts. -->
  <xsl:variable name="page-entry" select="$this-run[not($context)]/TestCase[1][string(@fullname) = string($single-testcase/@fullname)]"/>
  <xsl:variable name="page-not-verified" select="$single-testcase/@status = 'PASSED' and $page-entry/@model = 'none'"/>
  <xsl:variable name="unverified-passes" select="count($this-run[$context]/TestCase[@status = 'PASSED'][@model = 'none'])"/>
  <!-- The test cases of a context page whose run left its model, with
       their anchors and a copy of where they left it, found from this run's
       entries (few, as a rule) by full name and place among namesakes. Test
       cases that left one model at one point (`point`: the reason, what came,
       where the walk stood, what was accepted last and what the model
       allowed; each value escaped, so that no two points read alike) share
       one sentence on the page. -->
  <xsl:variable name="lefts-tree">
    <xsl:if test="$context">
      <xsl:for-each select="$this-run/TestCase[LeftModel]">
        <xsl:variable name="fullname" select="string(@fullname)"/>
        <xsl:variable name="nth" select="count(preceding-sibling::TestCase[string(@fullname) = $fullname]) + 1"/>
        <xsl:variable name="left" select="LeftModel[1]"/>
        <xsl:for-each select="$header">
          <xsl:for-each select="key('testcase-by-fullname', $fullname)[position() = $nth]">
            <left node="{generate-id()}" name="{@name}">
              <xsl:attribute name="anchor">
                <xsl:call-template name="testcase-id"/>
              </xsl:attribute>
              <xsl:attribute name="point">
                <xsl:for-each select="$left">
                  <xsl:value-of select="concat(str:encode-uri(@reason, true()), '|', str:encode-uri(Logged/@token, true()), '|',
                      str:encode-uri(Logged/@statement, true()), '|', str:encode-uri(At/@element, true()), '|',
                      str:encode-uri(Accepted/@token, true()), '|', str:encode-uri(Accepted/@statement, true()), '|')"/>
                  <xsl:for-each select="Allowed">
                    <xsl:value-of select="concat(str:encode-uri(@token, true()), ',', str:encode-uri(@element, true()), ';')"/>
                  </xsl:for-each>
                </xsl:for-each>
              </xsl:attribute>
              <xsl:attribute name="within">
                <xsl:for-each select="$left/Within">
                  <xsl:value-of select="concat(str:encode-uri(@kind, true()), ',', str:encode-uri(@label, true()), ',', @round, ';')"/>
                </xsl:for-each>
              </xsl:attribute>
              <xsl:copy-of select="$left"/>
            </left>
          </xsl:for-each>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="lefts" select="exsl:node-set($lefts-tree)"/>
  <!-- The marks of the strip are the same for every test case with the same
       verdict in the same run, and a page can show 20 of them for each of
       thousands of test cases. So each run's five marks are written once, as
       markup text (escaped here) in the order of the letters P F E U - (see
       recent-runs-of-any), and a row copies the ones it needs as text: building
       them as nodes for each row would cost more than the rest of the page. -->
  <xsl:variable name="strip-marks-tree">
    <xsl:if test="$previous-run">
      <xsl:for-each select="$strip-runs">
        <xsl:variable name="when">
          <xsl:call-template name="run-time-text"/>
        </xsl:variable>
        <run>
          <xsl:call-template name="run-marks">
            <xsl:with-param name="when" select="string($when)"/>
          </xsl:call-template>
        </run>
      </xsl:for-each>
      <run>
        <xsl:call-template name="run-marks">
          <xsl:with-param name="when" select="$w.this-run"/>
          <xsl:with-param name="this" select="true()"/>
        </xsl:call-template>
      </run>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="strip-marks" select="exsl:node-set($strip-marks-tree)/run"/>
  <xsl:variable name="strip-all-passed">
    <xsl:for-each select="$strip-marks">
      <xsl:value-of select="mark[1]"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="strip-label">
    <xsl:call-template name="fill">
      <xsl:with-param name="pattern" select="$w.runs-label"/>
      <xsl:with-param name="one" select="count($strip-runs) + 1"/>
    </xsl:call-template>
  </xsl:variable>

  <!-- ============================================================ page -->

  <xsl:template match="/">
    <xsl:variable name="kind-word">
      <xsl:choose>
        <xsl:when test="$context"><xsl:value-of select="$w.report-testcontext"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$w.report-testcase"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="status-word">
      <xsl:choose>
        <xsl:when test="$page-not-verified"><xsl:value-of select="$w.status.not-verified"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="status-word">
            <xsl:with-param name="status" select="$subject-status"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <html lang="{$lang}">
      <head>
        <!-- The one character set declaration: xsltproc's html output
             writes a meta http-equiv of its own unless the page has this
             one, and a meta charset beside it would declare it twice. -->
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <meta name="color-scheme" content="light dark"/>
        <title>
          <xsl:value-of select="concat($status-word, ' &#x2014; ', $kind-word, ': ', translate($header/@name, $forbidden, $forbidden-shown))"/>
        </title>
        <style>
          <xsl:call-template name="css"/>
        </style>
        <link rel="stylesheet">
          <xsl:attribute name="href">
            <xsl:call-template name="to-output-directory"/>
            <xsl:text>quallo-report.css</xsl:text>
          </xsl:attribute>
        </link>
      </head>
      <body>
        <div class="page">
          <header class="report-head">
            <!-- A test case page leads back to its test context's page where
                 the run knows that there is one (see the history). -->
            <xsl:variable name="context-page" select="string($this-run[not($context)]/@contextPage)"/>
            <xsl:if test="$context-page != '' and not(contains($context-page, ':'))">
              <p class="back-link"><a href="{$context-page}"><span aria-hidden="true">&#x2190; </span><xsl:value-of select="$w.back-to-context"/></a></p>
            </xsl:if>
            <p class="eyebrow"><xsl:value-of select="$kind-word"/></p>
            <h1><xsl:value-of select="translate($header/@name, $forbidden, $forbidden-shown)"/></h1>
            <p class="fullname"><xsl:value-of select="translate($header/@fullname, $forbidden, $forbidden-shown)"/></p>
            <xsl:call-template name="verdict-banner">
              <xsl:with-param name="status-word" select="$status-word"/>
            </xsl:call-template>
            <xsl:apply-templates select="$header"/>
          </header>
          <main>
            <xsl:choose>
              <xsl:when test="$context">
                <xsl:apply-templates select="$context"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:apply-templates select="$single-testcase" mode="page"/>
              </xsl:otherwise>
            </xsl:choose>
          </main>
        </div>
        <script>
          <xsl:call-template name="script"/>
        </script>
      </body>
    </html>
  </xsl:template>

  <!-- The verdict of the report's subject: symbol and word, never colour alone.
       A context adds how many of its test cases passed, a test case its
       verification result. A pass that no model verified is not painted as
       a pass: a test case's own, or a test context's that holds one. -->
  <xsl:template name="verdict-banner">
    <xsl:param name="status-word"/>
    <xsl:variable name="not-verified" select="$page-not-verified or ($subject-status = 'PASSED' and $unverified-passes &gt; 0)"/>
    <div id="verdict" role="status">
      <xsl:attribute name="class">
        <xsl:value-of select="concat('verdict st-', $subject-status)"/>
        <xsl:if test="$not-verified"> not-verified</xsl:if>
      </xsl:attribute>
      <span class="verdict-symbol" aria-hidden="true">
        <xsl:call-template name="status-symbol">
          <xsl:with-param name="status" select="$subject-status"/>
          <xsl:with-param name="not-verified" select="$not-verified"/>
        </xsl:call-template>
      </span>
      <div class="verdict-text">
        <strong class="verdict-word"><xsl:value-of select="$status-word"/></strong>
        <span class="verdict-detail">
          <xsl:choose>
            <xsl:when test="$context">
              <xsl:if test="$context/TestCaseResult">
                <xsl:call-template name="fill">
                  <xsl:with-param name="pattern" select="$w.verdict-context"/>
                  <xsl:with-param name="one" select="count($context/TestCaseResult[@status = 'PASSED'])"/>
                  <xsl:with-param name="two" select="count($context/TestCaseResult)"/>
                </xsl:call-template>
                <xsl:if test="$unverified-passes &gt; 0">
                  <xsl:call-template name="fill">
                    <xsl:with-param name="pattern" select="$w.verdict-not-verified"/>
                    <xsl:with-param name="one" select="$unverified-passes"/>
                  </xsl:call-template>
                </xsl:if>
              </xsl:if>
            </xsl:when>
            <xsl:otherwise>
              <span class="verdict-label"><xsl:value-of select="$w.verification-label"/></span>
              <xsl:call-template name="verification">
                <xsl:with-param name="text" select="$single-testcase/@verificationResult"/>
              </xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </span>
      </div>
    </div>
  </xsl:template>

  <!-- The circumstances of the run, in one compact block. -->
  <xsl:template match="ResultHeader">
    <dl class="facts">
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.time"/>
        <xsl:with-param name="value" select="@time"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.user"/>
        <xsl:with-param name="value" select="EnvironmentInfo/@userName"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.machine"/>
        <xsl:with-param name="value" select="EnvironmentInfo/@machineName"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.os"/>
        <xsl:with-param name="value" select="EnvironmentInfo/@osVersion"/>
      </xsl:call-template>
      <xsl:call-template name="version-fact">
        <xsl:with-param name="label" select="$w.vantorel-version"/>
        <xsl:with-param name="value" select="EnvironmentInfo/@vantorelVersion"/>
      </xsl:call-template>
      <xsl:call-template name="version-fact">
        <xsl:with-param name="label" select="$w.lumo-version"/>
        <xsl:with-param name="value" select="EnvironmentInfo/@lumoVersion"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.project"/>
        <xsl:with-param name="value" select="ConfigurationInfo/@projectName"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.component"/>
        <xsl:with-param name="value" select="ConfigurationInfo/@componentName"/>
      </xsl:call-template>
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$w.configuration"/>
        <xsl:with-param name="value" select="ConfigurationInfo/@configurationName"/>
      </xsl:call-template>
    </dl>
  </xsl:template>

  <!-- A version is written "<number>, build <number>"; where the info file
       names neither, only the words between are left, and the fact is as
       empty as any other. -->
  <xsl:template name="version-fact">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:call-template name="fact">
      <xsl:with-param name="label" select="$label"/>
      <xsl:with-param name="value">
        <xsl:if test="normalize-space(concat(substring-before($value, ', build'), substring-after($value, ', build'))) != ''
                      or not(contains($value, ', build'))">
          <xsl:value-of select="$value"/>
        </xsl:if>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="fact">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <div class="fact">
      <dt><xsl:value-of select="$label"/></dt>
      <dd>
        <xsl:choose>
          <xsl:when test="string($value) != ''"><xsl:value-of select="translate($value, $forbidden, $forbidden-shown)"/></xsl:when>
          <xsl:otherwise><span class="none">&#x2014;</span></xsl:otherwise>
        </xsl:choose>
      </dd>
    </div>
  </xsl:template>

  <!-- ==================================================== test context -->

  <xsl:template match="TestContextResult">
    <xsl:variable name="total" select="count(TestCaseResult)"/>
    <xsl:variable name="passed" select="count(TestCaseResult[@status = 'PASSED'])"/>
    <xsl:variable name="failed" select="count(TestCaseResult[@status = 'FAILED'])"/>
    <xsl:variable name="error" select="count(TestCaseResult[@status = 'ERROR'])"/>
    <xsl:variable name="undefined" select="$total - $passed - $failed - $error"/>
    <!-- The test cases this page lists and shows, those that did not pass
         first. -->
    <xsl:variable name="shown-not-passed"
        select="TestCaseResult[not(@status = 'PASSED')][not($context-in-parts) or position() &lt;= $shown-failing-testcases]"/>
    <xsl:variable name="shown-passed"
        select="TestCaseResult[@status = 'PASSED'][not($context-in-parts) or position() &lt;= $context-rows - count($shown-not-passed)]"/>
    <xsl:call-template name="changes"/>
    <section class="summary" aria-labelledby="summary-heading">
      <h2 id="summary-heading"><xsl:value-of select="$w.summary"/></h2>
      <xsl:call-template name="counts">
        <xsl:with-param name="passed" select="$passed"/>
        <xsl:with-param name="failed" select="$failed"/>
        <xsl:with-param name="error" select="$error"/>
        <xsl:with-param name="undefined" select="$undefined"/>
        <xsl:with-param name="total" select="$total"/>
        <xsl:with-param name="total-word" select="$w.total"/>
        <xsl:with-param name="unverified" select="$unverified-passes * number($unverified-passes &lt;= $passed)"/>
      </xsl:call-template>
    </section>

    <xsl:choose>
      <xsl:when test="$total = 0">
        <p class="empty-note"><xsl:value-of select="$w.no-testcases"/></p>
      </xsl:when>
      <xsl:otherwise>
        <!-- The chips count the rows this page holds. -->
        <xsl:call-template name="filters">
          <xsl:with-param name="passed" select="count($shown-passed)"/>
          <xsl:with-param name="failed" select="count($shown-not-passed[@status = 'FAILED'])"/>
          <xsl:with-param name="error" select="count($shown-not-passed[@status = 'ERROR'])"/>
          <xsl:with-param name="undefined" select="count($shown-not-passed[not(@status = 'FAILED' or @status = 'ERROR')])"/>
        </xsl:call-template>
        <section class="overview" aria-labelledby="overview-heading">
          <h2 id="overview-heading"><xsl:value-of select="$w.testcases"/></h2>
          <div class="table-wrap">
            <table class="testcase-table filterable">
              <caption><xsl:value-of select="$w.overview-caption"/></caption>
              <xsl:call-template name="overview-head"/>
              <tbody>
                <xsl:apply-templates select="$shown-not-passed" mode="overview-row"/>
                <xsl:apply-templates select="$shown-passed" mode="overview-row"/>
              </tbody>
            </table>
          </div>
          <xsl:if test="$context-in-parts">
            <xsl:call-template name="testcase-parts">
              <xsl:with-param name="total" select="$total"/>
              <xsl:with-param name="shown" select="count($shown-not-passed | $shown-passed)"/>
            </xsl:call-template>
          </xsl:if>
        </section>
        <section class="results" aria-labelledby="results-heading">
          <h2 id="results-heading"><xsl:value-of select="$w.results"/></h2>
          <!-- The test cases that need attention come first and open. -->
          <xsl:apply-templates select="$shown-not-passed" mode="section">
            <xsl:with-param name="open" select="true()"/>
          </xsl:apply-templates>
          <xsl:apply-templates select="$shown-passed" mode="section">
            <xsl:with-param name="open" select="false()"/>
          </xsl:apply-templates>
        </section>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The counts per status as tiles, and a bar that shows their shares. A
       test context counts its test cases, a test case its assertions (which
       are only ever passed or failed). `unverified` of the passes had no
       model to verify them: the tile says so, and the bar shows them apart,
       in no colour of a verdict. -->
  <xsl:template name="counts">
    <xsl:param name="passed"/>
    <xsl:param name="failed"/>
    <xsl:param name="error" select="-1"/>
    <xsl:param name="undefined" select="-1"/>
    <xsl:param name="total"/>
    <xsl:param name="total-word"/>
    <xsl:param name="unverified" select="0"/>
    <ul class="counts">
      <xsl:call-template name="status-count">
        <xsl:with-param name="status" select="'PASSED'"/>
        <xsl:with-param name="n" select="$passed"/>
        <xsl:with-param name="unverified" select="$unverified"/>
      </xsl:call-template>
      <xsl:call-template name="status-count">
        <xsl:with-param name="status" select="'FAILED'"/>
        <xsl:with-param name="n" select="$failed"/>
      </xsl:call-template>
      <xsl:if test="$error &gt;= 0">
        <xsl:call-template name="status-count">
          <xsl:with-param name="status" select="'ERROR'"/>
          <xsl:with-param name="n" select="$error"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="$undefined &gt;= 0">
        <xsl:call-template name="status-count">
          <xsl:with-param name="status" select="'UNDEFINED'"/>
          <xsl:with-param name="n" select="$undefined"/>
        </xsl:call-template>
      </xsl:if>
      <li class="count count-total" id="count-total">
        <span class="count-number"><xsl:value-of select="$total"/></span>
        <span class="count-label"><xsl:value-of select="$total-word"/></span>
      </li>
    </ul>
    <xsl:if test="$total &gt; 0">
      <svg class="status-bar" viewBox="0 0 {$total} 10" preserveAspectRatio="none" aria-hidden="true" focusable="false">
        <xsl:call-template name="status-bar-part">
          <xsl:with-param name="status" select="'PASSED'"/>
          <xsl:with-param name="n" select="$passed - $unverified"/>
          <xsl:with-param name="start" select="0"/>
        </xsl:call-template>
        <xsl:call-template name="status-bar-part">
          <xsl:with-param name="status" select="'PASSED'"/>
          <xsl:with-param name="n" select="$unverified"/>
          <xsl:with-param name="start" select="$passed - $unverified"/>
          <xsl:with-param name="not-verified" select="true()"/>
        </xsl:call-template>
        <xsl:call-template name="status-bar-part">
          <xsl:with-param name="status" select="'FAILED'"/>
          <xsl:with-param name="n" select="$failed"/>
          <xsl:with-param name="start" select="$passed"/>
        </xsl:call-template>
        <xsl:call-template name="status-bar-part">
          <xsl:with-param name="status" select="'ERROR'"/>
          <xsl:with-param name="n" select="$error"/>
          <xsl:with-param name="start" select="$passed + $failed"/>
        </xsl:call-template>
        <xsl:call-template name="status-bar-part">
          <xsl:with-param name="status" select="'UNDEFINED'"/>
          <xsl:with-param name="n" select="$undefined"/>
          <xsl:with-param name="start" select="$passed + $failed + $error"/>
        </xsl:call-template>
      </svg>
    </xsl:if>
  </xsl:template>

  <xsl:template name="status-count">
    <xsl:param name="status"/>
    <xsl:param name="n"/>
    <xsl:param name="unverified" select="0"/>
    <li class="count st-{$status}" id="count-{$status}">
      <span class="count-symbol" aria-hidden="true">
        <xsl:call-template name="status-symbol">
          <xsl:with-param name="status" select="$status"/>
        </xsl:call-template>
      </span>
      <span class="count-number"><xsl:value-of select="$n"/></span>
      <span class="count-label">
        <xsl:call-template name="status-word">
          <xsl:with-param name="status" select="$status"/>
        </xsl:call-template>
      </span>
      <xsl:if test="$unverified &gt; 0">
        <span class="count-note">
          <xsl:call-template name="fill">
            <xsl:with-param name="pattern" select="$w.count-not-verified"/>
            <xsl:with-param name="one" select="$unverified"/>
          </xsl:call-template>
        </span>
      </xsl:if>
    </li>
  </xsl:template>

  <!-- The share as a rectangle of an SVG drawing whose width is the total:
       its place and width are attributes, which no policy refuses, where a
       style attribute is refused with inline style. The coverage bar does
       the same. -->
  <xsl:template name="status-bar-part">
    <xsl:param name="status"/>
    <xsl:param name="n"/>
    <xsl:param name="start"/>
    <xsl:param name="not-verified" select="false()"/>
    <xsl:if test="$n &gt; 0">
      <rect>
        <xsl:attribute name="class">
          <xsl:value-of select="concat('st-', $status)"/>
          <xsl:if test="$not-verified"> not-verified</xsl:if>
        </xsl:attribute>
        <xsl:attribute name="x"><xsl:value-of select="$start"/></xsl:attribute>
        <xsl:attribute name="width"><xsl:value-of select="$n"/></xsl:attribute>
        <xsl:attribute name="height">10</xsl:attribute>
      </rect>
    </xsl:if>
  </xsl:template>

  <!-- The status chips and the search box. The script shows them and keeps
       their state in the address's fragment (#show=FAILED,ERROR&q=brake), so
       a filtered view can be bookmarked and sent; without the script they stay
       hidden and the page shows everything. A chip appears for each status
       that occurs. -->
  <xsl:template name="filters">
    <xsl:param name="passed"/>
    <xsl:param name="failed"/>
    <xsl:param name="error" select="0"/>
    <xsl:param name="undefined" select="0"/>
    <div id="filters" class="filters" role="search" hidden="hidden">
      <div class="chips" role="group" aria-labelledby="filters-label">
        <span id="filters-label" class="filters-label"><xsl:value-of select="$w.filter-label"/></span>
        <xsl:call-template name="chip">
          <xsl:with-param name="status" select="'FAILED'"/>
          <xsl:with-param name="n" select="$failed"/>
        </xsl:call-template>
        <xsl:call-template name="chip">
          <xsl:with-param name="status" select="'ERROR'"/>
          <xsl:with-param name="n" select="$error"/>
        </xsl:call-template>
        <xsl:call-template name="chip">
          <xsl:with-param name="status" select="'UNDEFINED'"/>
          <xsl:with-param name="n" select="$undefined"/>
        </xsl:call-template>
        <xsl:call-template name="chip">
          <xsl:with-param name="status" select="'PASSED'"/>
          <xsl:with-param name="n" select="$passed"/>
        </xsl:call-template>
      </div>
      <div class="search">
        <label for="filter-text"><xsl:value-of select="$w.search-label"/></label>
        <input type="search" id="filter-text" autocomplete="off" spellcheck="false" placeholder="{$w.search-placeholder}"/>
      </div>
      <p id="filter-count" class="filter-count" aria-live="polite" data-pattern="{$w.shown}"></p>
    </div>
  </xsl:template>

  <xsl:template name="chip">
    <xsl:param name="status"/>
    <xsl:param name="n"/>
    <xsl:if test="$n &gt; 0">
      <button type="button" class="chip st-{$status}" data-status="{$status}" aria-pressed="true">
        <span aria-hidden="true">
          <xsl:call-template name="status-symbol">
            <xsl:with-param name="status" select="$status"/>
          </xsl:call-template>
        </span>
        <xsl:text> </xsl:text>
        <xsl:call-template name="status-word">
          <xsl:with-param name="status" select="$status"/>
        </xsl:call-template>
        <xsl:text> </xsl:text>
        <span class="chip-count"><xsl:value-of select="$n"/></span>
      </button>
    </xsl:if>
  </xsl:template>

  <!-- The head of the list of test cases. -->
  <xsl:template name="overview-head">
    <thead>
      <tr>
        <th scope="col"><xsl:value-of select="$w.col.status"/></th>
        <th scope="col"><xsl:value-of select="$w.col.testcase"/></th>
        <xsl:if test="$previous-run">
          <th scope="col"><xsl:value-of select="$w.col.recent-runs"/></th>
        </xsl:if>
        <th scope="col"><xsl:value-of select="$w.col.type"/></th>
        <th scope="col"><xsl:value-of select="$w.col.verification"/></th>
        <th scope="col"><xsl:value-of select="$w.col.coverage"/></th>
        <th scope="col"><xsl:value-of select="$w.col.assertions"/></th>
        <th scope="col"><xsl:value-of select="$w.col.report"/></th>
      </tr>
    </thead>
  </xsl:template>

  <!-- A row of the list of test cases. On the page its name leads to the
       test case's section there; on a part page (`part`), which has no
       sections, the name is plain and the last cell leads to its page. -->
  <xsl:template match="TestCaseResult" mode="overview-row">
    <xsl:param name="part" select="false()"/>
    <xsl:variable name="id">
      <xsl:if test="not($part)">
        <xsl:call-template name="testcase-id"/>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="sd-result" select="ResultForSD/SDSummaryInfo/SDResults/SDResult"/>
    <xsl:variable name="model">
      <xsl:call-template name="model-of"/>
    </xsl:variable>
    <xsl:variable name="not-verified" select="@status = 'PASSED' and $model = 'none'"/>
    <tr>
      <xsl:attribute name="class">
        <xsl:value-of select="concat('st-', @status)"/>
        <xsl:if test="$not-verified"> not-verified</xsl:if>
      </xsl:attribute>
      <td>
        <xsl:call-template name="status-badge">
          <xsl:with-param name="status" select="@status"/>
          <xsl:with-param name="not-verified" select="$not-verified"/>
        </xsl:call-template>
      </td>
      <th scope="row">
        <xsl:choose>
          <xsl:when test="$part"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></xsl:when>
          <xsl:otherwise><a href="#{$id}"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></a></xsl:otherwise>
        </xsl:choose>
      </th>
      <xsl:if test="$previous-run">
        <td><xsl:call-template name="recent-runs"/></td>
      </xsl:if>
      <td class="nowrap">
        <xsl:call-template name="type-word">
          <xsl:with-param name="model" select="$model"/>
        </xsl:call-template>
      </td>
      <td>
        <xsl:call-template name="verification">
          <xsl:with-param name="text" select="@verificationResult"/>
        </xsl:call-template>
      </td>
      <td class="num">
        <xsl:if test="$sd-result">
          <xsl:value-of select="concat($sd-result[1]/@coverage, '&#xA0;%')"/>
        </xsl:if>
      </td>
      <td class="num">
        <xsl:value-of select="count(*/AssertionInfo)"/>
        <!-- As in the test case's section: a passed one has no failure. -->
        <xsl:variable name="failed" select="count(*[not(current()/@status = 'PASSED')]/AssertionInfo[not(@status = 'PASSED')])"/>
        <xsl:if test="$failed &gt; 0">
          <span class="failed-count">
            <xsl:value-of select="concat(' (', $failed, '&#xA0;')"/>
            <span aria-hidden="true">&#x2718;</span>
            <xsl:text>)</xsl:text>
          </span>
        </xsl:if>
      </td>
      <td>
        <xsl:variable name="page">
          <xsl:call-template name="testcase-page"/>
        </xsl:variable>
        <xsl:call-template name="testcase-link">
          <xsl:with-param name="page" select="$page"/>
        </xsl:call-template>
      </td>
    </tr>
  </xsl:template>

  <!-- ======================================================= test case -->

  <!-- One test case inside a context page: a collapsible section whose summary
       line says everything needed to decide whether to open it. A test case
       that did not pass shows why: its first failing assertion, its SD
       summary and pictures, and its failing assertions; one that passed shows
       its SD summary. Every assertion is on the test case's own page. -->
  <xsl:template match="TestCaseResult" mode="section">
    <xsl:param name="open"/>
    <xsl:variable name="id">
      <xsl:call-template name="testcase-id"/>
    </xsl:variable>
    <xsl:variable name="page">
      <xsl:call-template name="testcase-page"/>
    </xsl:variable>
    <xsl:variable name="total" select="count(*/AssertionInfo)"/>
    <!-- An assertion that fails makes its test case fail, so a test case that
         passed has none: the assertions of passed test cases are not walked. -->
    <xsl:variable name="failing" select="*[not(current()/@status = 'PASSED')]/AssertionInfo[not(@status = 'PASSED')]"/>
    <xsl:variable name="model">
      <xsl:call-template name="model-of"/>
    </xsl:variable>
    <xsl:variable name="not-verified" select="@status = 'PASSED' and $model = 'none'"/>
    <details id="{$id}">
      <xsl:attribute name="class">
        <xsl:value-of select="concat('testcase st-', @status)"/>
        <xsl:if test="$not-verified"> not-verified</xsl:if>
      </xsl:attribute>
      <xsl:if test="$open">
        <xsl:attribute name="open">open</xsl:attribute>
      </xsl:if>
      <summary>
        <xsl:call-template name="testcase-headline">
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="failing" select="$failing"/>
          <xsl:with-param name="model" select="$model"/>
          <xsl:with-param name="not-verified" select="$not-verified"/>
        </xsl:call-template>
      </summary>
      <div class="testcase-body">
        <p class="testcase-links">
          <span class="testcase-fullname"><xsl:value-of select="translate(@fullname, $forbidden, $forbidden-shown)"/></span>
          <xsl:call-template name="testcase-link">
            <xsl:with-param name="page" select="$page"/>
          </xsl:call-template>
        </p>
        <xsl:choose>
          <xsl:when test="@status = 'PASSED'">
            <xsl:apply-templates select="ResultForSD/SDSummaryInfo/SDResults/SDResult"/>
          </xsl:when>
          <xsl:otherwise>
            <xsl:apply-templates select="$failing[1]" mode="first-failure">
              <xsl:with-param name="page" select="$page"/>
              <xsl:with-param name="linked" select="string($page) != ''"/>
            </xsl:apply-templates>
            <xsl:call-template name="left-model-note"/>
            <xsl:apply-templates select="ResultForSD/SDSummaryInfo/SDResults/SDResult"/>
            <xsl:apply-templates select="ResultForSD" mode="pictures"/>
            <xsl:if test="$failing">
              <xsl:call-template name="failing">
                <xsl:with-param name="page" select="$page"/>
                <xsl:with-param name="id" select="$id"/>
                <xsl:with-param name="total" select="$total"/>
                <xsl:with-param name="failing" select="$failing"/>
              </xsl:call-template>
            </xsl:if>
          </xsl:otherwise>
        </xsl:choose>
      </div>
    </details>
  </xsl:template>

  <!-- The only test case of a test case page: always shown in full. -->
  <xsl:template match="TestCaseResult" mode="page">
    <xsl:variable name="total" select="count(*/AssertionInfo)"/>
    <xsl:variable name="failing" select="*/AssertionInfo[not(@status = 'PASSED')]"/>
    <xsl:variable name="passed" select="$total - count($failing)"/>
    <xsl:variable name="left" select="$page-entry/LeftModel[1]"/>
    <xsl:apply-templates select="$left" mode="panel">
      <xsl:with-param name="rows" select="$total"/>
    </xsl:apply-templates>
    <xsl:apply-templates select="." mode="history"/>
    <section class="summary" aria-labelledby="summary-heading">
      <h2 id="summary-heading"><xsl:value-of select="$w.col.assertions"/></h2>
      <xsl:call-template name="counts">
        <xsl:with-param name="passed" select="$passed"/>
        <xsl:with-param name="failed" select="$total - $passed"/>
        <xsl:with-param name="total" select="$total"/>
        <xsl:with-param name="total-word" select="$w.total"/>
      </xsl:call-template>
    </section>
    <xsl:if test="$total &gt; 0">
      <!-- The chips count the rows this page holds: a mark for each, "p"
           for a passed one and "f" for any other (see page-rows). -->
      <xsl:variable name="shown-marks">
        <xsl:if test="$parts-out != '' and $total &gt; $part-rows">
          <xsl:variable name="refused" select="number($left[@reason = 'rejected' or @reason = 'unreachable']/@assertion)"/>
          <xsl:for-each select="(ResultForSD | ResultForCode)[AssertionInfo][1]">
            <xsl:variable name="last-failing">
              <xsl:call-template name="last-failing-row">
                <xsl:with-param name="total" select="$total"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:for-each select="AssertionInfo">
              <xsl:if test="position() &lt;= $head-rows or (not(@status = 'PASSED') and position() &lt;= $last-failing)
                            or ($refused - position() &lt;= $around-rows and position() - $refused &lt;= $around-rows)">
                <xsl:value-of select="substring('pf', 1 + number(not(@status = 'PASSED')), 1)"/>
              </xsl:if>
            </xsl:for-each>
          </xsl:for-each>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="shown-passed">
        <xsl:choose>
          <xsl:when test="$parts-out = '' or $total &lt;= $part-rows"><xsl:value-of select="$passed"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="string-length(translate($shown-marks, 'f', ''))"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:variable name="shown-failed">
        <xsl:choose>
          <xsl:when test="$parts-out = '' or $total &lt;= $part-rows"><xsl:value-of select="$total - $passed"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="string-length(translate($shown-marks, 'p', ''))"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:call-template name="filters">
        <xsl:with-param name="passed" select="number($shown-passed)"/>
        <xsl:with-param name="failed" select="number($shown-failed)"/>
      </xsl:call-template>
    </xsl:if>
    <section>
      <xsl:attribute name="class">
        <xsl:value-of select="concat('testcase st-', @status)"/>
        <xsl:if test="$page-not-verified"> not-verified</xsl:if>
      </xsl:attribute>
      <xsl:attribute name="id">
        <xsl:call-template name="testcase-id"/>
      </xsl:attribute>
      <h2 class="testcase-heading">
        <xsl:call-template name="testcase-headline">
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="failing" select="$failing"/>
          <xsl:with-param name="model" select="string($page-entry/@model)"/>
          <xsl:with-param name="not-verified" select="$page-not-verified"/>
        </xsl:call-template>
      </h2>
      <div class="testcase-body">
        <xsl:apply-templates select="$failing[1]" mode="first-failure">
          <xsl:with-param name="page" select="''"/>
        </xsl:apply-templates>
        <xsl:apply-templates select="ResultForSD | ResultForCode">
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="failed" select="count($failing)"/>
          <xsl:with-param name="refused" select="number($left[@reason = 'rejected' or @reason = 'unreachable']/@assertion)"/>
        </xsl:apply-templates>
      </div>
    </section>
  </xsl:template>

  <!-- `total` is the number of the test case's assertions, `failing` those
       that did not pass. -->
  <xsl:template name="testcase-headline">
    <xsl:param name="total"/>
    <xsl:param name="failing"/>
    <xsl:param name="model" select="''"/>
    <xsl:param name="not-verified" select="false()"/>
    <xsl:call-template name="status-badge">
      <xsl:with-param name="status" select="@status"/>
      <xsl:with-param name="not-verified" select="$not-verified"/>
    </xsl:call-template>
    <span class="testcase-name"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></span>
    <span class="tag">
      <xsl:call-template name="type-word">
        <xsl:with-param name="model" select="$model"/>
      </xsl:call-template>
    </span>
    <span class="testcase-verification">
      <xsl:call-template name="verification">
        <xsl:with-param name="text" select="@verificationResult"/>
      </xsl:call-template>
    </span>
    <span class="testcase-counts">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.assertion-counts"/>
        <xsl:with-param name="one" select="$total"/>
        <xsl:with-param name="two" select="count($failing)"/>
      </xsl:call-template>
    </span>
  </xsl:template>

  <!-- Where a test case went wrong first: the message, file and line of its
       first failing assertion, linked to that assertion's row on the test
       case page (`page` is that page's address, empty on the page itself;
       `linked` is false on a context page whose test case has no page). -->
  <xsl:template match="AssertionInfo" mode="first-failure">
    <xsl:param name="page"/>
    <xsl:param name="linked" select="true()"/>
    <xsl:variable name="number" select="count(preceding-sibling::AssertionInfo) + 1"/>
    <div class="first-failure" role="note">
      <span class="first-failure-label">
        <span aria-hidden="true">&#x2718; </span>
        <xsl:value-of select="$w.first-failure"/>
      </span>
      <xsl:choose>
        <xsl:when test="$linked">
          <a class="first-failure-message" href="{$page}#a{$number}">
            <xsl:call-template name="assertion-message"/>
          </a>
        </xsl:when>
        <xsl:otherwise>
          <span class="first-failure-message">
            <xsl:call-template name="assertion-message"/>
          </span>
        </xsl:otherwise>
      </xsl:choose>
      <span class="first-failure-place">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.at-line"/>
          <xsl:with-param name="one">
            <xsl:call-template name="source-path"/>
          </xsl:with-param>
          <xsl:with-param name="two" select="@lnr"/>
        </xsl:call-template>
      </span>
    </div>
  </xsl:template>

  <!-- The failing assertions of a test case on a context page, each linked to
       its row on the test case page; at most `inline-failures` of them. -->
  <xsl:template name="failing">
    <xsl:param name="page"/>
    <xsl:param name="id"/>
    <xsl:param name="total"/>
    <xsl:param name="failing"/>
    <div class="table-wrap">
      <table class="assertions failing-assertions">
        <caption>
          <xsl:call-template name="fill">
            <xsl:with-param name="pattern" select="$w.failing-caption"/>
            <xsl:with-param name="one" select="count($failing)"/>
            <xsl:with-param name="two" select="$total"/>
          </xsl:call-template>
        </caption>
        <thead>
          <tr>
            <th scope="col"><xsl:value-of select="$w.col.number"/></th>
            <th scope="col"><xsl:value-of select="$w.col.assertion"/></th>
            <th scope="col"><xsl:value-of select="$w.col.file"/></th>
            <th scope="col"><xsl:value-of select="$w.col.line"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$failing[position() &lt;= $inline-failures]">
            <xsl:variable name="number" select="count(preceding-sibling::AssertionInfo) + 1"/>
            <tr class="st-{@status}" id="{$id}:a{$number}">
              <td>
                <xsl:choose>
                  <xsl:when test="string($page) != ''"><a href="{$page}#a{$number}"><xsl:value-of select="$number"/></a></xsl:when>
                  <xsl:otherwise><xsl:value-of select="$number"/></xsl:otherwise>
                </xsl:choose>
              </td>
              <td><xsl:call-template name="assertion-message"/></td>
              <xsl:call-template name="source-cell"/>
              <td><xsl:value-of select="translate(@lnr, $forbidden, $forbidden-shown)"/></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
    <xsl:if test="count($failing) &gt; $inline-failures">
      <xsl:variable name="more">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.more-failing"/>
          <xsl:with-param name="one" select="count($failing) - $inline-failures"/>
        </xsl:call-template>
      </xsl:variable>
      <p class="more-note">
        <xsl:choose>
          <xsl:when test="string($page) != ''"><a href="{$page}#show=FAILED"><xsl:value-of select="$more"/></a></xsl:when>
          <xsl:otherwise><xsl:value-of select="$more"/></xsl:otherwise>
        </xsl:choose>
      </p>
    </xsl:if>
  </xsl:template>

  <!-- What an assertion says: the message of an SD assertion with its
       instance and message id, or the text of a code assertion. -->
  <xsl:template name="assertion-message">
    <xsl:choose>
      <xsl:when test="parent::ResultForSD">
        <xsl:if test="string(@sdiname) != '' or string(@msgid) != ''">
          <span class="message-source"><xsl:value-of select="translate(concat(@sdiname, ' &#x2192; ', @msgid), $forbidden, $forbidden-shown)"/></span>
          <xsl:text> </xsl:text>
        </xsl:if>
        <xsl:value-of select="translate(@usermsg, $forbidden, $forbidden-shown)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ========================================================= SD test -->

  <xsl:template match="ResultForSD">
    <xsl:param name="total"/>
    <xsl:param name="failed"/>
    <xsl:param name="refused"/>
    <xsl:apply-templates select="SDSummaryInfo/SDResults/SDResult"/>
    <xsl:apply-templates select="." mode="pictures"/>
    <xsl:choose>
      <xsl:when test="AssertionInfo">
        <div class="table-wrap" tabindex="0" role="region" aria-label="{$w.assertion-table}">
          <table class="assertions sd-assertions filterable">
            <caption>
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern" select="$w.assertion-counts"/>
                <xsl:with-param name="one" select="$total"/>
                <xsl:with-param name="two" select="$failed"/>
              </xsl:call-template>
            </caption>
            <xsl:apply-templates select="." mode="table-head"/>
            <tbody>
              <xsl:call-template name="page-rows">
                <xsl:with-param name="total" select="$total"/>
                <xsl:with-param name="refused" select="$refused"/>
              </xsl:call-template>
            </tbody>
          </table>
        </div>
        <xsl:call-template name="parts">
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="refused" select="$refused"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <p class="empty-note"><xsl:value-of select="$w.no-assertions"/></p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The expected and the recorded sequence side by side, when the report
       names them. -->
  <xsl:template match="ResultForSD" mode="pictures">
    <xsl:variable name="expected-picture" select="UsedSDs/UsedSD/@img"/>
    <xsl:variable name="result-picture" select="SDSummaryInfo/SDResults/SDResult/SDs/@img"/>
    <xsl:if test="$expected-picture or $result-picture">
      <div class="pictures">
        <xsl:if test="$expected-picture">
          <xsl:call-template name="picture">
            <xsl:with-param name="path" select="$expected-picture[1]"/>
            <xsl:with-param name="caption" select="$w.picture-expected"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:if test="$result-picture">
          <xsl:call-template name="picture">
            <xsl:with-param name="path" select="$result-picture[1]"/>
            <xsl:with-param name="caption" select="$w.picture-result"/>
          </xsl:call-template>
        </xsl:if>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- The SD summary: which SD instance ran against which sequence diagram,
       and how far the run came through it. -->
  <xsl:template match="SDResult">
    <xsl:variable name="coverage" select="number(@coverage)"/>
    <xsl:variable name="bar-width">
      <xsl:choose>
        <xsl:when test="not($coverage &gt;= 0)">0</xsl:when>
        <xsl:when test="$coverage &gt; 100">100</xsl:when>
        <xsl:otherwise><xsl:value-of select="$coverage"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <div class="sd-summary st-{@status}">
      <dl class="sd-facts">
        <div class="fact">
          <dt><xsl:value-of select="$w.sd-instance"/></dt>
          <dd><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></dd>
        </div>
        <div class="fact">
          <dt><xsl:value-of select="$w.sd-name"/></dt>
          <dd><xsl:value-of select="translate(@sdname, $forbidden, $forbidden-shown)"/></dd>
        </div>
        <div class="fact">
          <dt><xsl:value-of select="$w.sd-status"/></dt>
          <dd>
            <xsl:call-template name="status-badge">
              <xsl:with-param name="status" select="@status"/>
            </xsl:call-template>
          </dd>
        </div>
      </dl>
      <div class="coverage">
        <span class="coverage-label"><xsl:value-of select="$w.coverage"/></span>
        <div class="coverage-bar" role="img" aria-label="{concat(@coverage, '&#xA0;%')}">
          <svg viewBox="0 0 100 10" preserveAspectRatio="none" aria-hidden="true" focusable="false"><rect width="{$bar-width}" height="10"/></svg>
        </div>
        <span class="coverage-figures">
          <strong><xsl:value-of select="concat(@coverage, '&#xA0;%')"/></strong>
          <xsl:text> (</xsl:text>
          <xsl:call-template name="fill">
            <xsl:with-param name="pattern" select="$w.coverage-steps"/>
            <xsl:with-param name="one" select="@value"/>
            <xsl:with-param name="two" select="@max"/>
          </xsl:call-template>
          <xsl:text>)</xsl:text>
        </span>
      </div>
    </div>
  </xsl:template>

  <xsl:template name="picture">
    <xsl:param name="path"/>
    <xsl:param name="caption"/>
    <!-- The report names a picture "<folder>\<file name of the test case's
         pages>.jpg", the name in UTF-8; where the history knows the bytes of
         the page's file name (and this page lies beside the pictures'
         folders), the picture's name is taken from it. -->
    <xsl:variable name="page">
      <xsl:for-each select="ancestor::TestCaseResult[1]">
        <xsl:call-template name="testcase-page"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="url">
      <xsl:choose>
        <xsl:when test="$this-run and string($page) != '' and not(contains($page, '/')) and contains($path, '\')">
          <xsl:value-of select="concat(str:encode-uri(substring-before($path, '\'), true()), '/', substring($page, 1, string-length($page) - 5), '.jpg')"/>
        </xsl:when>
        <xsl:when test="not(contains($path, '&#xFFFD;'))">
          <xsl:call-template name="address">
            <xsl:with-param name="path" select="$path"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <figure>
      <xsl:choose>
        <xsl:when test="string($url) != ''">
          <a href="{$url}">
            <img loading="lazy" decoding="async" src="{$url}" alt="{$caption}"/>
          </a>
        </xsl:when>
        <!-- A picture whose file name the page cannot spell: its name. -->
        <xsl:otherwise><code class="picture-name"><xsl:value-of select="translate($path, $forbidden, $forbidden-shown)"/></code></xsl:otherwise>
      </xsl:choose>
      <figcaption><xsl:value-of select="$caption"/></figcaption>
    </figure>
  </xsl:template>

  <!-- Assertion rows can run into the hundreds of thousands, and the whole
       page is held in memory while it is written: a row is plain cells, and the
       table's stylesheet rules find the columns by their place and the status
       mark by the row's class. Its anchor is "a" and its number.
       The step column shows the two numbers of the message's "no:" part; the
       out number carries the rest of the message after it (" - GUID ..."),
       which is cut off here, since the GUID has a column of its own. There
       the style shows the GUID's first group; the whole value stays in the
       text, to select and copy, and in the title. -->
  <xsl:template match="AssertionInfo" mode="sd-row">
    <xsl:param name="refused"/>
    <xsl:param name="offset" select="0"/>
    <xsl:param name="page" select="''"/>
    <xsl:variable name="number" select="$offset + position()"/>
    <!-- The rows are many and a character that HTML forbids is rare: the
         row's texts are looked at once, in their escaped UTF-8 form, and only
         a row that may hold one is made aside and copied with its texts
         shown (see mode "shown"). -->
    <xsl:variable name="row-text" select="str:encode-uri(concat(@sdiname, @msgid, @usermsg, @inr, @onr, @guid, @arbiterAssert, @dir, @filename, @lnr), false())"/>
    <xsl:choose>
      <xsl:when test="contains($row-text, '%7F') or contains($row-text, '%C2%8') or contains($row-text, '%C2%9') or contains($row-text, '%EF%B7%') or contains($row-text, '%BF%B')">
        <xsl:variable name="row">
          <xsl:apply-templates select="." mode="sd-row-cells">
            <xsl:with-param name="number" select="$number"/>
            <xsl:with-param name="refused" select="$refused"/>
            <xsl:with-param name="page" select="$page"/>
          </xsl:apply-templates>
        </xsl:variable>
        <xsl:apply-templates select="exsl:node-set($row)/node()" mode="shown"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="." mode="sd-row-cells">
            <xsl:with-param name="number" select="$number"/>
            <xsl:with-param name="refused" select="$refused"/>
            <xsl:with-param name="page" select="$page"/>
          </xsl:apply-templates>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A row's anchor is written "ID": the same attribute to HTML, whose
       names know no case, but one the processor does not enter into the
       register it keeps of every attribute named "id" as it makes it, which
       grows slower with each entry: for a million rows that register alone
       took most of the processor's time. -->
  <xsl:template match="AssertionInfo" mode="sd-row-cells">
    <xsl:param name="number"/>
    <xsl:param name="refused"/>
    <xsl:param name="page" select="''"/>
    <tr class="st-{@status}{substring(' refused', 1, 8 * ($number = $refused))}" ID="a{$number}">
      <td><xsl:value-of select="$number"/></td>
      <td>
        <xsl:choose>
          <xsl:when test="@status = 'PASSED'"><xsl:value-of select="$w.status.PASSED"/></xsl:when>
          <xsl:when test="@status = 'FAILED'"><xsl:value-of select="$w.status.FAILED"/></xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="status-word">
              <xsl:with-param name="status" select="@status"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:if test="$number = $refused">
          <xsl:call-template name="refused-mark">
            <xsl:with-param name="page" select="$page"/>
          </xsl:call-template>
        </xsl:if>
      </td>
      <td><xsl:value-of select="@sdiname"/></td>
      <td><xsl:value-of select="@msgid"/></td>
      <td><xsl:value-of select="@usermsg"/></td>
      <td>
        <xsl:if test="@inr != '' or @onr != ''">
          <xsl:value-of select="concat(@inr, ' / ', substring-before(concat(@onr, ' - '), ' - '))"/>
        </xsl:if>
      </td>
      <td>
        <xsl:if test="@guid != ''">
          <xsl:variable name="guid" select="substring(@guid, 1 + 5 * starts-with(@guid, 'GUID '))"/>
          <span class="guid" title="{$guid}"><xsl:value-of select="$guid"/></span>
        </xsl:if>
      </td>
      <td>
        <xsl:if test="@arbiterAssert">
          <xsl:choose>
            <xsl:when test="@arbiterAssert = 'internal'"><xsl:value-of select="$w.arbiter.internal"/></xsl:when>
            <xsl:when test="@arbiterAssert = 'external'"><xsl:value-of select="$w.arbiter.external"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="@arbiterAssert"/></xsl:otherwise>
          </xsl:choose>
        </xsl:if>
      </td>
      <td>
        <xsl:if test="string(@dir) != '' and string(@dir) != string(@filename)">
          <span><xsl:value-of select="concat(@dir, '/')"/></span>
        </xsl:if>
        <xsl:value-of select="@filename"/>
      </td>
      <td><xsl:value-of select="@lnr"/></td>
    </tr>
  </xsl:template>

  <!-- The head of a test case's assertion table, on its page and on its
       part pages alike. -->
  <xsl:template match="ResultForSD" mode="table-head">
    <thead>
      <tr>
        <th scope="col"><xsl:value-of select="$w.col.number"/></th>
        <th scope="col"><xsl:value-of select="$w.col.status"/></th>
        <th scope="col"><xsl:value-of select="$w.col.instance"/></th>
        <th scope="col"><xsl:value-of select="$w.col.message-id"/></th>
        <th scope="col"><xsl:value-of select="$w.col.message"/></th>
        <th scope="col"><xsl:value-of select="$w.col.step"/></th>
        <th scope="col"><xsl:value-of select="$w.col.guid"/></th>
        <th scope="col"><xsl:value-of select="$w.col.arbiter"/></th>
        <th scope="col"><xsl:value-of select="$w.col.file"/></th>
        <th scope="col"><xsl:value-of select="$w.col.line"/></th>
      </tr>
    </thead>
  </xsl:template>

  <xsl:template match="ResultForCode" mode="table-head">
    <thead>
      <tr>
        <th scope="col"><xsl:value-of select="$w.col.number"/></th>
        <th scope="col"><xsl:value-of select="$w.col.status"/></th>
        <th scope="col"><xsl:value-of select="$w.col.assertion"/></th>
        <th scope="col"><xsl:value-of select="$w.col.file"/></th>
        <th scope="col"><xsl:value-of select="$w.col.line"/></th>
      </tr>
    </thead>
  </xsl:template>

  <!-- ======================================================= code test -->

  <xsl:template match="ResultForCode">
    <xsl:param name="total"/>
    <xsl:param name="failed"/>
    <xsl:param name="refused"/>
    <xsl:choose>
      <xsl:when test="AssertionInfo">
        <div class="table-wrap" tabindex="0" role="region" aria-label="{$w.assertion-table}">
          <table class="assertions code-assertions filterable">
            <caption>
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern" select="$w.assertion-counts"/>
                <xsl:with-param name="one" select="$total"/>
                <xsl:with-param name="two" select="$failed"/>
              </xsl:call-template>
            </caption>
            <xsl:apply-templates select="." mode="table-head"/>
            <tbody>
              <xsl:call-template name="page-rows">
                <xsl:with-param name="total" select="$total"/>
                <xsl:with-param name="refused" select="$refused"/>
              </xsl:call-template>
            </tbody>
          </table>
        </div>
        <xsl:call-template name="parts">
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="refused" select="$refused"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <p class="empty-note"><xsl:value-of select="$w.no-assertions"/></p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="AssertionInfo" mode="code-row">
    <xsl:param name="refused"/>
    <xsl:param name="offset" select="0"/>
    <xsl:param name="page" select="''"/>
    <xsl:variable name="number" select="$offset + position()"/>
    <!-- The rows are many and a character that HTML forbids is rare: the
         row's texts are looked at once, in their escaped UTF-8 form, and only
         a row that may hold one is made aside and copied with its texts
         shown (see mode "shown"). -->
    <xsl:variable name="row-text" select="str:encode-uri(concat(@name, @dir, @filename, @lnr), false())"/>
    <xsl:choose>
      <xsl:when test="contains($row-text, '%7F') or contains($row-text, '%C2%8') or contains($row-text, '%C2%9') or contains($row-text, '%EF%B7%') or contains($row-text, '%BF%B')">
        <xsl:variable name="row">
          <xsl:apply-templates select="." mode="code-row-cells">
            <xsl:with-param name="number" select="$number"/>
            <xsl:with-param name="refused" select="$refused"/>
            <xsl:with-param name="page" select="$page"/>
          </xsl:apply-templates>
        </xsl:variable>
        <xsl:apply-templates select="exsl:node-set($row)/node()" mode="shown"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="." mode="code-row-cells">
            <xsl:with-param name="number" select="$number"/>
            <xsl:with-param name="refused" select="$refused"/>
            <xsl:with-param name="page" select="$page"/>
          </xsl:apply-templates>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="AssertionInfo" mode="code-row-cells">
    <xsl:param name="number"/>
    <xsl:param name="refused"/>
    <xsl:param name="page" select="''"/>
    <tr class="st-{@status}{substring(' refused', 1, 8 * ($number = $refused))}" ID="a{$number}">
      <td><xsl:value-of select="$number"/></td>
      <td>
        <xsl:choose>
          <xsl:when test="@status = 'PASSED'"><xsl:value-of select="$w.status.PASSED"/></xsl:when>
          <xsl:when test="@status = 'FAILED'"><xsl:value-of select="$w.status.FAILED"/></xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="status-word">
              <xsl:with-param name="status" select="@status"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:if test="$number = $refused">
          <xsl:call-template name="refused-mark">
            <xsl:with-param name="page" select="$page"/>
          </xsl:call-template>
        </xsl:if>
      </td>
      <td><xsl:value-of select="@name"/></td>
      <td>
        <xsl:if test="string(@dir) != '' and string(@dir) != string(@filename)">
          <span><xsl:value-of select="concat(@dir, '/')"/></span>
        </xsl:if>
        <xsl:value-of select="@filename"/>
      </td>
      <td><xsl:value-of select="@lnr"/></td>
    </tr>
  </xsl:template>

  <!-- ========================================== tables in parts -->

  <!-- The rows of a test case's table on its own page (the context node is
       its ResultForSD or ResultForCode): all of them where they fit on one
       page, else the first `head-rows`, the failing ones and those around
       the refused one, each with its own number and anchor; the rest is on
       the part pages. -->
  <xsl:template name="page-rows">
    <xsl:param name="total"/>
    <xsl:param name="refused"/>
    <xsl:choose>
      <xsl:when test="$parts-out = '' or $total &lt;= $part-rows">
        <xsl:call-template name="row-set">
          <xsl:with-param name="rows" select="AssertionInfo"/>
          <xsl:with-param name="refused" select="$refused"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="last-failing">
          <xsl:call-template name="last-failing-row">
            <xsl:with-param name="total" select="$total"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:variable name="sd" select="boolean(self::ResultForSD)"/>
        <xsl:for-each select="AssertionInfo">
          <xsl:if test="position() &lt;= $head-rows or (not(@status = 'PASSED') and position() &lt;= $last-failing)
                        or ($refused - position() &lt;= $around-rows and position() - $refused &lt;= $around-rows)">
            <xsl:call-template name="row-set">
              <xsl:with-param name="sd" select="$sd"/>
              <xsl:with-param name="rows" select="."/>
              <xsl:with-param name="refused" select="$refused"/>
              <xsl:with-param name="offset" select="position() - 1"/>
            </xsl:call-template>
          </xsl:if>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The number of the last failing row a page shows of the table that is
       the context node, of `total` rows: the rows the chips of the page
       count (see the test case page) are the ones page-rows shows. -->
  <xsl:template name="last-failing-row">
    <xsl:param name="total"/>
    <xsl:variable name="failing" select="AssertionInfo[not(@status = 'PASSED')]"/>
    <xsl:choose>
      <xsl:when test="count($failing) &lt;= $shown-failing"><xsl:value-of select="$total"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="count($failing[position() = $shown-failing]/preceding-sibling::AssertionInfo) + 1"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The rows of `rows`, numbered from `offset` + 1 in their order. -->
  <xsl:template name="row-set">
    <xsl:param name="sd" select="boolean(self::ResultForSD)"/>
    <xsl:param name="rows"/>
    <xsl:param name="refused"/>
    <xsl:param name="offset" select="0"/>
    <xsl:param name="page" select="''"/>
    <xsl:choose>
      <xsl:when test="$sd">
        <xsl:apply-templates select="$rows" mode="sd-row">
          <xsl:with-param name="refused" select="$refused"/>
          <xsl:with-param name="offset" select="$offset"/>
          <xsl:with-param name="page" select="$page"/>
        </xsl:apply-templates>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="$rows" mode="code-row">
          <xsl:with-param name="refused" select="$refused"/>
          <xsl:with-param name="offset" select="$offset"/>
          <xsl:with-param name="page" select="$page"/>
        </xsl:apply-templates>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- `count` rows from the row `from` on, numbered from `offset` + 1. They
       are taken 25 at a time, each by a position written out: the processor
       walks to such a position and no further, where a position it has to
       compute (position() &lt; $n) makes it collect every row that follows
       first, which for a table of a million rows, part after part, takes
       minutes. -->
  <xsl:template name="rows-from">
    <xsl:param name="sd"/>
    <xsl:param name="from"/>
    <xsl:param name="count"/>
    <xsl:param name="offset"/>
    <xsl:param name="refused"/>
    <xsl:param name="page"/>
    <xsl:variable name="chunk"
        select="$from | $from/following-sibling::AssertionInfo[1] | $from/following-sibling::AssertionInfo[2] | $from/following-sibling::AssertionInfo[3] | $from/following-sibling::AssertionInfo[4] | $from/following-sibling::AssertionInfo[5] | $from/following-sibling::AssertionInfo[6] | $from/following-sibling::AssertionInfo[7] | $from/following-sibling::AssertionInfo[8] | $from/following-sibling::AssertionInfo[9] | $from/following-sibling::AssertionInfo[10] | $from/following-sibling::AssertionInfo[11] | $from/following-sibling::AssertionInfo[12] | $from/following-sibling::AssertionInfo[13] | $from/following-sibling::AssertionInfo[14] | $from/following-sibling::AssertionInfo[15] | $from/following-sibling::AssertionInfo[16] | $from/following-sibling::AssertionInfo[17] | $from/following-sibling::AssertionInfo[18] | $from/following-sibling::AssertionInfo[19] | $from/following-sibling::AssertionInfo[20] | $from/following-sibling::AssertionInfo[21] | $from/following-sibling::AssertionInfo[22] | $from/following-sibling::AssertionInfo[23] | $from/following-sibling::AssertionInfo[24]"/>
    <xsl:call-template name="row-set">
      <xsl:with-param name="sd" select="$sd"/>
      <xsl:with-param name="rows" select="$chunk[position() &lt;= $count]"/>
      <xsl:with-param name="refused" select="$refused"/>
      <xsl:with-param name="offset" select="$offset"/>
      <xsl:with-param name="page" select="$page"/>
    </xsl:call-template>
    <xsl:if test="$count &gt; 25 and $from/following-sibling::AssertionInfo[25]">
      <xsl:call-template name="rows-from">
        <xsl:with-param name="sd" select="$sd"/>
        <xsl:with-param name="from" select="$from/following-sibling::AssertionInfo[25]"/>
        <xsl:with-param name="count" select="$count - 25"/>
        <xsl:with-param name="offset" select="$offset + 25"/>
        <xsl:with-param name="refused" select="$refused"/>
        <xsl:with-param name="page" select="$page"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The address of part `number` of this page. -->
  <xsl:template name="part-address">
    <xsl:param name="number"/>
    <xsl:value-of select="concat($parts-href, '.part', $number, '.html')"/>
  </xsl:template>

  <!-- Where the page's table is cut into parts: what the page shows of it,
       the links to the parts, and the part pages themselves. -->
  <xsl:template name="parts">
    <xsl:param name="total"/>
    <xsl:param name="refused"/>
    <xsl:if test="$parts-out != '' and $total &gt; $part-rows">
      <xsl:variable name="count" select="ceiling($total div $part-rows)"/>
      <xsl:variable name="starts" select="AssertionInfo[position() mod $part-rows = 1]"/>
      <p class="more-note">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.rows-shown"/>
          <xsl:with-param name="one" select="$head-rows"/>
          <xsl:with-param name="two" select="$total"/>
        </xsl:call-template>
      </p>
      <nav class="part-links" aria-labelledby="parts-heading" data-parts="{$count}">
        <h3 id="parts-heading"><xsl:value-of select="$w.parts-heading"/></h3>
        <ol>
          <xsl:for-each select="$starts">
            <li>
              <a>
                <xsl:attribute name="href">
                  <xsl:call-template name="part-address">
                    <xsl:with-param name="number" select="position()"/>
                  </xsl:call-template>
                </xsl:attribute>
                <xsl:call-template name="fill">
                  <xsl:with-param name="pattern" select="$w.part-range"/>
                  <xsl:with-param name="one" select="(position() - 1) * $part-rows + 1"/>
                  <xsl:with-param name="two" select="position() * $part-rows - (position() * $part-rows - $total) * (position() = last())"/>
                </xsl:call-template>
              </a>
            </li>
          </xsl:for-each>
        </ol>
      </nav>
      <xsl:variable name="table" select="."/>
      <xsl:for-each select="$starts">
        <xsl:call-template name="part-page">
          <xsl:with-param name="table" select="$table"/>
          <xsl:with-param name="number" select="position()"/>
          <xsl:with-param name="count" select="$count"/>
          <xsl:with-param name="total" select="$total"/>
          <xsl:with-param name="refused" select="$refused"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- Part `number` of `count` of the table `table`, whose first row is the
       context node: a page of its own with the page's look and language,
       written beside the page. -->
  <xsl:template name="part-page">
    <xsl:param name="table"/>
    <xsl:param name="number"/>
    <xsl:param name="count"/>
    <xsl:param name="total"/>
    <xsl:param name="refused"/>
    <xsl:variable name="first" select="($number - 1) * $part-rows + 1"/>
    <xsl:variable name="last" select="$first + $part-rows - 1 - ($first + $part-rows - 1 - $total) * ($number = $count)"/>
    <xsl:variable name="part-word">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.part-of"/>
        <xsl:with-param name="one" select="$number"/>
        <xsl:with-param name="two" select="$count"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="range-word">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.part-range"/>
        <xsl:with-param name="one" select="$first"/>
        <xsl:with-param name="two" select="$last"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="page" select="concat($parts-href, '.html')"/>
    <xsl:variable name="name" select="translate($header/@name, $forbidden, $forbidden-shown)"/>
    <exsl:document href="{$parts-out}{$number}{$parts-out-end}" method="html" encoding="UTF-8"
                   doctype-system="about:legacy-compat" indent="no">
      <html lang="{$lang}">
        <head>
          <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
          <meta name="viewport" content="width=device-width, initial-scale=1"/>
          <meta name="color-scheme" content="light dark"/>
          <title><xsl:value-of select="concat($part-word, ' &#x2014; ', $w.report-testcase, ': ', $name)"/></title>
          <style>
            <xsl:call-template name="css"/>
          </style>
          <link rel="stylesheet">
            <xsl:attribute name="href">
              <xsl:call-template name="to-output-directory"/>
              <xsl:text>quallo-report.css</xsl:text>
            </xsl:attribute>
          </link>
        </head>
        <body>
          <div class="page">
            <header class="report-head">
              <p class="back-link"><a href="{$page}"><span aria-hidden="true">&#x2190; </span><xsl:value-of select="$w.back-to-testcase"/></a></p>
              <p class="eyebrow"><xsl:value-of select="$w.report-testcase"/></p>
              <h1><xsl:value-of select="$name"/></h1>
              <p class="fullname"><xsl:value-of select="translate($header/@fullname, $forbidden, $forbidden-shown)"/></p>
            </header>
            <main>
              <h2><xsl:value-of select="concat($part-word, ': ', $range-word)"/></h2>
              <xsl:call-template name="part-steps">
                <xsl:with-param name="number" select="$number"/>
                <xsl:with-param name="count" select="$count"/>
                <xsl:with-param name="id" select="'parts-top'"/>
              </xsl:call-template>
              <div class="table-wrap" tabindex="0" role="region" aria-label="{$w.assertion-table}">
                <table class="assertions {substring('sd-assertions', 1, 13 * boolean($table/self::ResultForSD))}{substring('code-assertions', 1, 15 * not($table/self::ResultForSD))}">
                  <caption>
                    <xsl:value-of select="$range-word"/>
                  </caption>
                  <xsl:apply-templates select="$table" mode="table-head"/>
                  <tbody>
                    <xsl:call-template name="rows-from">
                      <xsl:with-param name="sd" select="boolean($table/self::ResultForSD)"/>
                      <xsl:with-param name="from" select="."/>
                      <xsl:with-param name="count" select="$last - $first + 1"/>
                      <xsl:with-param name="offset" select="$first - 1"/>
                      <xsl:with-param name="refused" select="$refused"/>
                      <xsl:with-param name="page" select="$page"/>
                    </xsl:call-template>
                  </tbody>
                </table>
              </div>
              <xsl:call-template name="part-steps">
                <xsl:with-param name="number" select="$number"/>
                <xsl:with-param name="count" select="$count"/>
                <xsl:with-param name="id" select="'parts-bottom'"/>
              </xsl:call-template>
            </main>
          </div>
        </body>
      </html>
    </exsl:document>
  </xsl:template>

  <!-- Where a test context's list of test cases is cut into parts (the
       context node is its TestContextResult): what the page shows of it,
       the links to the parts, and the part pages themselves. -->
  <xsl:template name="testcase-parts">
    <xsl:param name="total"/>
    <xsl:param name="shown"/>
    <xsl:variable name="count" select="ceiling($total div $context-part-rows)"/>
    <xsl:variable name="starts" select="TestCaseResult[position() mod $context-part-rows = 1]"/>
    <p class="more-note">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.testcases-shown"/>
        <xsl:with-param name="one" select="$shown"/>
        <xsl:with-param name="two" select="$total"/>
      </xsl:call-template>
    </p>
    <nav class="part-links" aria-labelledby="parts-heading" data-parts="{$count}">
      <h3 id="parts-heading"><xsl:value-of select="$w.testcase-parts-heading"/></h3>
      <ol>
        <xsl:for-each select="$starts">
          <li>
            <a>
              <xsl:attribute name="href">
                <xsl:call-template name="part-address">
                  <xsl:with-param name="number" select="position()"/>
                </xsl:call-template>
              </xsl:attribute>
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern" select="$w.part-range"/>
                <xsl:with-param name="one" select="(position() - 1) * $context-part-rows + 1"/>
                <xsl:with-param name="two" select="position() * $context-part-rows - (position() * $context-part-rows - $total) * (position() = last())"/>
              </xsl:call-template>
            </a>
          </li>
        </xsl:for-each>
      </ol>
    </nav>
    <xsl:for-each select="$starts">
      <xsl:call-template name="testcase-part-page">
        <xsl:with-param name="number" select="position()"/>
        <xsl:with-param name="count" select="$count"/>
        <xsl:with-param name="total" select="$total"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- Part `number` of `count` of a test context's list of test cases,
       whose first test case is the context node. A context's list is
       shorter than an assertion table by far, so the rows of a part are
       taken at once. -->
  <xsl:template name="testcase-part-page">
    <xsl:param name="number"/>
    <xsl:param name="count"/>
    <xsl:param name="total"/>
    <xsl:variable name="first" select="($number - 1) * $context-part-rows + 1"/>
    <xsl:variable name="last" select="$first + $context-part-rows - 1 - ($first + $context-part-rows - 1 - $total) * ($number = $count)"/>
    <xsl:variable name="part-word">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.part-of"/>
        <xsl:with-param name="one" select="$number"/>
        <xsl:with-param name="two" select="$count"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="range-word">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.part-range"/>
        <xsl:with-param name="one" select="$first"/>
        <xsl:with-param name="two" select="$last"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="name" select="translate($header/@name, $forbidden, $forbidden-shown)"/>
    <exsl:document href="{$parts-out}{$number}{$parts-out-end}" method="html" encoding="UTF-8"
                   doctype-system="about:legacy-compat" indent="no">
      <html lang="{$lang}">
        <head>
          <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
          <meta name="viewport" content="width=device-width, initial-scale=1"/>
          <meta name="color-scheme" content="light dark"/>
          <title><xsl:value-of select="concat($part-word, ' &#x2014; ', $w.report-testcontext, ': ', $name)"/></title>
          <style>
            <xsl:call-template name="css"/>
          </style>
          <link rel="stylesheet">
            <xsl:attribute name="href">
              <xsl:call-template name="to-output-directory"/>
              <xsl:text>quallo-report.css</xsl:text>
            </xsl:attribute>
          </link>
        </head>
        <body>
          <div class="page">
            <header class="report-head">
              <p class="back-link"><a href="{$parts-href}.html"><span aria-hidden="true">&#x2190; </span><xsl:value-of select="$w.back-to-context"/></a></p>
              <p class="eyebrow"><xsl:value-of select="$w.report-testcontext"/></p>
              <h1><xsl:value-of select="$name"/></h1>
              <p class="fullname"><xsl:value-of select="translate($header/@fullname, $forbidden, $forbidden-shown)"/></p>
            </header>
            <main>
              <h2><xsl:value-of select="concat($part-word, ': ', $range-word)"/></h2>
              <xsl:call-template name="part-steps">
                <xsl:with-param name="number" select="$number"/>
                <xsl:with-param name="count" select="$count"/>
                <xsl:with-param name="id" select="'parts-top'"/>
              </xsl:call-template>
              <div class="table-wrap">
                <table class="testcase-table">
                  <caption><xsl:value-of select="$range-word"/></caption>
                  <xsl:call-template name="overview-head"/>
                  <tbody>
                    <xsl:apply-templates select=". | following-sibling::TestCaseResult[position() &lt;= $last - $first]" mode="overview-row">
                      <xsl:with-param name="part" select="true()"/>
                    </xsl:apply-templates>
                  </tbody>
                </table>
              </div>
              <xsl:call-template name="part-steps">
                <xsl:with-param name="number" select="$number"/>
                <xsl:with-param name="count" select="$count"/>
                <xsl:with-param name="id" select="'parts-bottom'"/>
              </xsl:call-template>
            </main>
          </div>
        </body>
      </html>
    </exsl:document>
  </xsl:template>

  <!-- The way from a part page to the previous and the next part. -->
  <xsl:template name="part-steps">
    <xsl:param name="number"/>
    <xsl:param name="count"/>
    <xsl:param name="id"/>
    <nav class="part-steps" aria-label="{$w.parts-heading}">
      <xsl:if test="$id = 'parts-bottom'"><xsl:attribute name="aria-label"><xsl:value-of select="concat($w.parts-heading, ' (2)')"/></xsl:attribute></xsl:if>
      <xsl:if test="$number &gt; 1">
        <a rel="prev">
          <xsl:attribute name="href">
            <xsl:call-template name="part-address">
              <xsl:with-param name="number" select="$number - 1"/>
            </xsl:call-template>
          </xsl:attribute>
          <span aria-hidden="true">&#x2190; </span><xsl:value-of select="$w.previous-part"/>
        </a>
        <xsl:text> </xsl:text>
      </xsl:if>
      <xsl:if test="$number &lt; $count">
        <a rel="next">
          <xsl:attribute name="href">
            <xsl:call-template name="part-address">
              <xsl:with-param name="number" select="$number + 1"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:value-of select="$w.next-part"/><span aria-hidden="true"> &#x2192;</span>
        </a>
      </xsl:if>
    </nav>
  </xsl:template>

  <!-- ====================================== where the run left its model -->

  <!-- A run whose verification did not succeed can have left its model at
       one point, which this run's history records as a LeftModel:

         <LeftModel reason="rejected|unfinished|short|unreachable|no-termination"
                    assertion="the refused assertion's row number, from 1"
                    unreported="later assertions that were not checked">
           <Logged token="SD step" statement="..." file="..." line="..." message="..."/>
           <Accepted assertion="5" token="SD step" statement="chart: the statement"/>
           <Within kind="alt|opt|loop|break|strict|consider" label="..." round="loops"/>
           <At element="{guid}" name="state or transition name" kind="state|transition"/>
           <Allowed token="SD step" msgId="..." message="..."
                    element="{guid}" name="..." kind="..." action="the action holding the assertion"/>
           <More count="allowed ones beyond those listed"/>
         </LeftModel>

       An SD test refuses a step (rejected) or ends before its diagram does
       (unfinished: the progress stayed below 100 %; short: the run never
       reached the diagram's last line); a chart test logs an assertion no
       path reaches (unreachable) or can reach no termination after its last
       one (no-termination). Within lists the fragments around the place the
       run last stood, outermost first; At is where a chart's walk stood;
       Allowed is what the model would have taken instead (none: nothing).
       A test case page shows all of it in a panel above everything else,
       and marks the refused row; a context page says it in one sentence
       under the test case, once for the test cases that left one model at
       one point. Each template's context node is the LeftModel (or, on a
       context page, a copy of it). -->

  <xsl:template match="LeftModel" mode="panel">
    <xsl:param name="rows"/>
    <section class="left-model" id="left-model" aria-labelledby="left-model-heading">
      <h2 id="left-model-heading"><xsl:value-of select="$w.left.heading"/></h2>
      <p class="left-reason">
        <xsl:choose>
          <xsl:when test="@reason = 'rejected' or @reason = 'unreachable'">
            <xsl:call-template name="fill-nodes">
              <xsl:with-param name="pattern">
                <xsl:choose>
                  <xsl:when test="@reason = 'rejected'"><xsl:value-of select="$w.left.reason.rejected"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="$w.left.reason.unreachable"/></xsl:otherwise>
                </xsl:choose>
              </xsl:with-param>
              <xsl:with-param name="one">
                <xsl:call-template name="assertion-reference">
                  <xsl:with-param name="number" select="@assertion"/>
                  <xsl:with-param name="rows" select="$rows"/>
                </xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="@reason = 'unfinished'"><xsl:value-of select="$w.left.reason.unfinished"/></xsl:when>
          <xsl:when test="@reason = 'short'"><xsl:value-of select="$w.left.reason.short"/></xsl:when>
          <xsl:when test="@reason = 'no-termination'"><xsl:value-of select="$w.left.reason.no-termination"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.reason.other"/></xsl:otherwise>
        </xsl:choose>
      </p>
      <dl class="left-facts">
        <xsl:for-each select="Logged[1]">
          <div class="left-fact left-came">
            <dt><xsl:value-of select="$w.left.came"/></dt>
            <dd>
              <xsl:if test="string(@token) != ''">
                <span class="left-step">
                  <xsl:call-template name="fill">
                    <xsl:with-param name="pattern" select="$w.left.step"/>
                    <xsl:with-param name="one" select="@token"/>
                  </xsl:call-template>
                </span>
              </xsl:if>
              <xsl:if test="string(@message) != ''">
                <span class="left-message"><xsl:value-of select="translate(@message, $forbidden, $forbidden-shown)"/></span>
              </xsl:if>
              <xsl:if test="string(@statement) != ''">
                <code class="left-statement"><xsl:value-of select="translate(@statement, $forbidden, $forbidden-shown)"/></code>
              </xsl:if>
              <xsl:if test="string(@file) != ''">
                <span class="left-place">
                  <xsl:call-template name="fill">
                    <xsl:with-param name="pattern" select="$w.at-line"/>
                    <xsl:with-param name="one" select="@file"/>
                    <xsl:with-param name="two" select="@line"/>
                  </xsl:call-template>
                </span>
              </xsl:if>
            </dd>
          </div>
        </xsl:for-each>
        <div class="left-fact left-accepted">
          <dt><xsl:value-of select="$w.left.after"/></dt>
          <dd>
            <xsl:choose>
              <xsl:when test="Accepted">
                <xsl:for-each select="Accepted[1]">
                  <xsl:call-template name="assertion-reference">
                    <xsl:with-param name="number" select="@assertion"/>
                    <xsl:with-param name="rows" select="$rows"/>
                  </xsl:call-template>
                  <xsl:if test="string(@token) != ''">
                    <xsl:value-of select="$w.left.s.comma"/>
                    <span class="left-step">
                      <xsl:call-template name="fill">
                        <xsl:with-param name="pattern" select="$w.left.step"/>
                        <xsl:with-param name="one" select="@token"/>
                      </xsl:call-template>
                    </span>
                  </xsl:if>
                  <xsl:if test="string(@statement) != ''">
                    <xsl:text> </xsl:text>
                    <code class="left-statement"><xsl:value-of select="translate(@statement, $forbidden, $forbidden-shown)"/></code>
                  </xsl:if>
                </xsl:for-each>
              </xsl:when>
              <xsl:otherwise><xsl:value-of select="$w.left.none-accepted"/></xsl:otherwise>
            </xsl:choose>
          </dd>
        </div>
        <xsl:if test="Within">
          <div class="left-fact left-within">
            <dt><xsl:value-of select="$w.left.within"/></dt>
            <dd>
              <ol class="left-fragments">
                <xsl:for-each select="Within">
                  <li><xsl:call-template name="fragment-text"/></li>
                </xsl:for-each>
              </ol>
            </dd>
          </div>
        </xsl:if>
        <xsl:for-each select="At[1]">
          <div class="left-fact left-at">
            <dt>
              <xsl:choose>
                <xsl:when test="../@reason = 'no-termination'"><xsl:value-of select="$w.left.ended"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$w.left.stood"/></xsl:otherwise>
              </xsl:choose>
            </dt>
            <dd>
              <span class="left-element"><xsl:call-template name="element-text"/></span>
              <xsl:if test="string(@element) != '' and string(@name) != ''">
                <xsl:text> </xsl:text>
                <span class="left-guid"><xsl:value-of select="translate(@element, $forbidden, $forbidden-shown)"/></span>
              </xsl:if>
            </dd>
          </div>
        </xsl:for-each>
        <div class="left-fact left-allowed">
          <dt>
            <xsl:choose>
              <xsl:when test="@reason = 'unfinished' or @reason = 'short'"><xsl:value-of select="$w.left.owed"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="$w.left.allowed"/></xsl:otherwise>
            </xsl:choose>
          </dt>
          <dd>
            <xsl:choose>
              <xsl:when test="Allowed">
                <ul class="left-options">
                  <xsl:for-each select="Allowed">
                    <li>
                      <xsl:choose>
                        <xsl:when test="@element or @kind or @action">
                          <span class="left-element"><xsl:call-template name="element-text"/></span>
                          <xsl:if test="string(@action) != ''">
                            <xsl:text> </xsl:text>
                            <code class="left-action"><xsl:value-of select="translate(@action, $forbidden, $forbidden-shown)"/></code>
                          </xsl:if>
                        </xsl:when>
                        <xsl:otherwise>
                          <span class="left-step">
                            <xsl:call-template name="fill">
                              <xsl:with-param name="pattern" select="$w.left.step"/>
                              <xsl:with-param name="one" select="@token"/>
                            </xsl:call-template>
                          </span>
                          <xsl:if test="string(@msgId) != ''">
                            <xsl:text> </xsl:text>
                            <span class="message-source"><xsl:value-of select="translate(@msgId, $forbidden, $forbidden-shown)"/></span>
                          </xsl:if>
                          <xsl:if test="string(@message) != ''">
                            <xsl:text> </xsl:text>
                            <span class="left-message"><xsl:value-of select="translate(@message, $forbidden, $forbidden-shown)"/></span>
                          </xsl:if>
                        </xsl:otherwise>
                      </xsl:choose>
                    </li>
                  </xsl:for-each>
                  <xsl:if test="number(More/@count) &gt; 0">
                    <li class="left-more">
                      <xsl:call-template name="fill">
                        <xsl:with-param name="pattern" select="$w.left.more"/>
                        <xsl:with-param name="one" select="More/@count"/>
                      </xsl:call-template>
                    </li>
                  </xsl:if>
                </ul>
              </xsl:when>
              <xsl:otherwise><span class="left-nothing"><xsl:value-of select="$w.left.allowed-nothing"/></span></xsl:otherwise>
            </xsl:choose>
          </dd>
        </div>
        <xsl:if test="number(@unreported) &gt; 0">
          <div class="left-fact left-unreported">
            <dt><xsl:value-of select="$w.left.unchecked"/></dt>
            <dd>
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern">
                  <xsl:choose>
                    <xsl:when test="number(@unreported) = 1"><xsl:value-of select="$w.left.unreported-one"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="$w.left.unreported"/></xsl:otherwise>
                  </xsl:choose>
                </xsl:with-param>
                <xsl:with-param name="one" select="@unreported"/>
              </xsl:call-template>
            </dd>
          </div>
        </xsl:if>
      </dl>
    </section>
  </xsl:template>

  <!-- "assertion N", linked to its row where the page has that row. -->
  <xsl:template name="assertion-reference">
    <xsl:param name="number"/>
    <xsl:param name="rows"/>
    <xsl:variable name="text">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.left.assertion"/>
        <xsl:with-param name="one" select="$number"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="number($number) &gt;= 1 and number($number) &lt;= $rows and floor($number) = number($number)">
        <a class="left-assertion" href="#a{number($number)}"><xsl:value-of select="$text"/></a>
      </xsl:when>
      <xsl:otherwise><span class="left-assertion"><xsl:value-of select="$text"/></span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The mark of the row the model refused: words, not a colour only. -->
  <xsl:template name="refused-mark">
    <xsl:param name="page" select="''"/>
    <xsl:text> </xsl:text>
    <a class="refused-mark" href="{$page}#left-model"><xsl:value-of select="$w.left.refused-mark"/></a>
  </xsl:template>

  <!-- The one sentence of a context page (and, in English, of the JUnit
       document): what came, what the model allowed instead, where, and how
       much went unchecked. Without `full`, for test cases that left one
       model at one point from different assertions or rounds, it leaves out
       the assertion's number, the rounds and the count of the assertions
       after it. -->
  <xsl:template match="LeftModel" mode="sentence">
    <xsl:param name="full" select="true()"/>
    <xsl:variable name="where">
      <xsl:choose>
        <xsl:when test="Within">
          <xsl:for-each select="Within">
            <xsl:if test="position() &gt; 1"><xsl:value-of select="$w.left.s.nest"/></xsl:if>
            <xsl:call-template name="fragment-text">
              <xsl:with-param name="round" select="$full"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="At">
          <xsl:call-template name="fill">
            <xsl:with-param name="pattern" select="$w.left.s.from"/>
            <xsl:with-param name="one">
              <xsl:for-each select="At[1]">
                <xsl:call-template name="element-text"/>
              </xsl:for-each>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="allowed">
      <xsl:for-each select="Allowed">
        <xsl:if test="position() &gt; 1"><xsl:value-of select="$w.left.s.or"/></xsl:if>
        <xsl:call-template name="allowed-text"/>
      </xsl:for-each>
      <xsl:if test="number(More/@count) &gt; 0">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.s.more"/>
          <xsl:with-param name="one" select="More/@count"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="@reason = 'rejected' or @reason = 'unreachable'">
        <xsl:choose>
          <xsl:when test="$full and string(@assertion) != ''">
            <xsl:call-template name="fill">
              <xsl:with-param name="pattern" select="$w.left.s.at"/>
              <xsl:with-param name="one" select="@assertion"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.s.left"/></xsl:otherwise>
        </xsl:choose>
        <xsl:for-each select="Logged[1]">
          <xsl:value-of select="$w.left.s.colon"/>
          <xsl:call-template name="fill">
            <xsl:with-param name="pattern" select="$w.left.s.logged"/>
            <xsl:with-param name="one">
              <xsl:call-template name="logged-text"/>
            </xsl:with-param>
          </xsl:call-template>
          <xsl:value-of select="$w.left.s.then"/>
        </xsl:for-each>
        <xsl:if test="not(Logged)"><xsl:value-of select="$w.left.s.colon"/></xsl:if>
        <xsl:choose>
          <xsl:when test="Allowed">
            <xsl:call-template name="fill">
              <xsl:with-param name="pattern" select="$w.left.s.allowed"/>
              <xsl:with-param name="one" select="$allowed"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.s.allowed-nothing"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="@reason = 'unfinished' or @reason = 'short'">
        <xsl:choose>
          <xsl:when test="@reason = 'unfinished'"><xsl:value-of select="$w.left.s.unfinished"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.s.short"/></xsl:otherwise>
        </xsl:choose>
        <xsl:value-of select="$w.left.s.colon"/>
        <xsl:choose>
          <xsl:when test="Allowed">
            <xsl:call-template name="fill">
              <xsl:with-param name="pattern" select="$w.left.s.owed"/>
              <xsl:with-param name="one" select="$allowed"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.s.owed-nothing"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="@reason = 'no-termination'"><xsl:value-of select="$w.left.s.no-termination"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$w.left.s.left"/></xsl:otherwise>
    </xsl:choose>
    <xsl:if test="string($where) != ''">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.left.s.paren"/>
        <xsl:with-param name="one" select="$where"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="$full and number(@unreported) &gt; 0">
      <xsl:value-of select="$w.left.s.semicolon"/>
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern">
          <xsl:choose>
            <xsl:when test="number(@unreported) = 1"><xsl:value-of select="$w.left.s.unreported-one"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="$w.left.s.unreported"/></xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
        <xsl:with-param name="one" select="@unreported"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:value-of select="$w.left.s.end"/>
  </xsl:template>

  <!-- The point where a run left its model, in short, to compare two runs:
       the refused assertion and its step or the place of the chart, or the
       end of the run. -->
  <xsl:template match="LeftModel" mode="point">
    <xsl:choose>
      <xsl:when test="@reason = 'rejected' or @reason = 'unreachable'">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.assertion"/>
          <xsl:with-param name="one" select="@assertion"/>
        </xsl:call-template>
        <xsl:for-each select="Logged[1]">
          <xsl:value-of select="$w.left.s.comma"/>
          <xsl:call-template name="logged-text"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:when test="@reason = 'unfinished'"><xsl:value-of select="$w.left.point.unfinished"/></xsl:when>
      <xsl:when test="@reason = 'short'"><xsl:value-of select="$w.left.point.short"/></xsl:when>
      <xsl:when test="@reason = 'no-termination'"><xsl:value-of select="$w.left.point.no-termination"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$w.left.s.left"/></xsl:otherwise>
    </xsl:choose>
    <xsl:for-each select="At[1]">
      <xsl:value-of select="$w.left.s.comma"/>
      <xsl:call-template name="element-text"/>
    </xsl:for-each>
  </xsl:template>

  <!-- What came, for a sentence: an SD test's step with its message, a
       chart test's message (its statement where it has none). The context
       node is the Logged. -->
  <xsl:template name="logged-text">
    <xsl:choose>
      <xsl:when test="string(@token) != '' and string(@message) != ''">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.step-message"/>
          <xsl:with-param name="one" select="@token"/>
          <xsl:with-param name="two" select="@message"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="string(@token) != ''">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.step"/>
          <xsl:with-param name="one" select="@token"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.quoted"/>
          <xsl:with-param name="one">
            <xsl:choose>
              <xsl:when test="string(@message) != ''"><xsl:value-of select="@message"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="@statement"/></xsl:otherwise>
            </xsl:choose>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- One thing the model allowed, for a sentence: a step with the message
       the run logged with it, or a chart's state or transition. The context
       node is the Allowed. -->
  <xsl:template name="allowed-text">
    <xsl:choose>
      <xsl:when test="@element or @kind or @action"><xsl:call-template name="element-text"/></xsl:when>
      <xsl:when test="string(@message) != ''">
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.step-message"/>
          <xsl:with-param name="one" select="@token"/>
          <xsl:with-param name="two" select="@message"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="fill">
          <xsl:with-param name="pattern" select="$w.left.step"/>
          <xsl:with-param name="one" select="@token"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A chart's element: "state Running", "transition evOverload" (its guid
       where it has no name). The context node is an At or an Allowed. -->
  <xsl:template name="element-text">
    <xsl:call-template name="fill">
      <xsl:with-param name="pattern">
        <xsl:choose>
          <xsl:when test="@kind = 'state'"><xsl:value-of select="$w.left.state"/></xsl:when>
          <xsl:when test="@kind = 'transition'"><xsl:value-of select="$w.left.transition"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.left.element"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="one">
        <xsl:choose>
          <xsl:when test="string(@name) != ''"><xsl:value-of select="@name"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="@element"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- An SD fragment as its diagram names it, its operator and label
       ("loop speedSteps"), and for a loop the run is inside of its round.
       The context node is the Within. -->
  <xsl:template name="fragment-text">
    <xsl:param name="round" select="true()"/>
    <xsl:value-of select="translate(normalize-space(concat(@kind, ' ', @label)), $forbidden, $forbidden-shown)"/>
    <xsl:if test="$round and string(@round) != ''">
      <xsl:value-of select="$w.left.s.comma"/>
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.left.round"/>
        <xsl:with-param name="one" select="@round"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Under a test case of a context page whose run left its model: the
       sentence. Test cases that left one model at one point share it: the
       first of them shows it, naming them all (each with its refused
       assertion where theirs differ), and the others link to it. -->
  <xsl:template name="left-model-note">
    <xsl:variable name="self" select="generate-id()"/>
    <xsl:for-each select="$lefts">
      <xsl:variable name="left" select="key('left-by-node', $self)"/>
      <xsl:if test="$left">
        <xsl:variable name="group" select="key('left-by-point', $left/@point)"/>
        <xsl:choose>
          <xsl:when test="generate-id($group[1]) != generate-id($left)">
            <p class="left-sentence left-same">
              <xsl:call-template name="fill-nodes">
                <xsl:with-param name="pattern" select="$w.left.same-as"/>
                <xsl:with-param name="one">
                  <a href="#{$group[1]/@anchor}"><xsl:value-of select="translate($group[1]/@name, $forbidden, $forbidden-shown)"/></a>
                </xsl:with-param>
              </xsl:call-template>
            </p>
          </xsl:when>
          <xsl:otherwise>
            <xsl:variable name="alike" select="not($group[string(@within) != string($left/@within)]/LeftModel
                                                   | $group/LeftModel[string(@assertion) != string($left/LeftModel/@assertion)
                                                                      or string(@unreported) != string($left/LeftModel/@unreported)])"/>
            <p class="left-sentence">
              <xsl:if test="$group[2]">
                <xsl:call-template name="fill-nodes">
                  <xsl:with-param name="pattern" select="$w.left.group"/>
                  <xsl:with-param name="one">
                    <span class="left-group">
                      <xsl:for-each select="$group">
                        <xsl:if test="position() &gt; 1"><xsl:value-of select="$w.left.s.list"/></xsl:if>
                        <a href="#{@anchor}"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></a>
                        <xsl:if test="not($alike) and string(LeftModel/@assertion) != ''">
                          <xsl:call-template name="fill">
                            <xsl:with-param name="pattern" select="$w.left.at-assertion"/>
                            <xsl:with-param name="one" select="LeftModel/@assertion"/>
                          </xsl:call-template>
                        </xsl:if>
                      </xsl:for-each>
                    </span>
                  </xsl:with-param>
                </xsl:call-template>
              </xsl:if>
              <xsl:apply-templates select="$left/LeftModel" mode="sentence">
                <xsl:with-param name="full" select="$alike"/>
              </xsl:apply-templates>
            </p>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- Where a test case that fails now and failed in the previous run
       (`then`, its entry there) leaves its model, when that point moved:
       by reason, refused assertion, what came or where the chart's walk
       stood, or the run before stayed in its model. A run recorded before
       models were kept (no `model`) is not compared. Sets `now-point` and
       `then-point` (empty: it stayed in the model) on the element being
       made. -->
  <xsl:template name="left-moved">
    <xsl:param name="then"/>
    <xsl:if test="$then/@model and not($then/@status = 'PASSED') and not(@status = 'PASSED')">
      <xsl:variable name="fullname" select="string(@fullname)"/>
      <xsl:variable name="nth">
        <xsl:call-template name="namesake-number"/>
      </xsl:variable>
      <xsl:variable name="before" select="$then/LeftModel[1]"/>
      <xsl:for-each select="$history">
        <xsl:variable name="now" select="key('history-entry', $fullname)[generate-id(..) = $this-run-id][position() = number($nth)]/LeftModel[1]"/>
        <xsl:if test="$now and not($before
                      and string($now/@reason) = string($before/@reason)
                      and string($now/@assertion) = string($before/@assertion)
                      and string($now/Logged/@token) = string($before/Logged/@token)
                      and string($now/Logged/@statement) = string($before/Logged/@statement)
                      and string($now/At/@element) = string($before/At/@element))">
          <xsl:attribute name="now-point">
            <xsl:apply-templates select="$now" mode="point"/>
          </xsl:attribute>
          <xsl:attribute name="then-point">
            <xsl:apply-templates select="$before" mode="point"/>
          </xsl:attribute>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- A word pattern whose %1 is `one`, a part of the page (a link). -->
  <xsl:template name="fill-nodes">
    <xsl:param name="pattern"/>
    <xsl:param name="one"/>
    <xsl:value-of select="substring-before($pattern, '%1')"/>
    <xsl:copy-of select="$one"/>
    <xsl:value-of select="substring-after($pattern, '%1')"/>
  </xsl:template>

  <!-- ===================================================== comparison -->

  <!-- The top of a context page: what changed since the previous run. Each
       test case of the report falls into at most one group by its verdict
       now and in the previous run (failing is anything but PASSED); a test
       case of the previous run that the report no longer holds is gone. -->
  <xsl:template name="changes">
    <section class="changes" aria-labelledby="changes-heading">
      <xsl:choose>
        <xsl:when test="$previous-run">
          <h2 id="changes-heading">
            <xsl:for-each select="$previous-run">
              <xsl:call-template name="fill-time">
                <xsl:with-param name="pattern" select="$w.since-previous"/>
              </xsl:call-template>
            </xsl:for-each>
          </h2>
          <!-- Three passes, so that only one of them walks every test case:
               the previous run's entries find the test cases that are gone
               and those that were fixed; the test cases failing now (few,
               as a rule) their verdict before; and only when the numbers
               say that some test case is new, the ones that passed. -->
          <xsl:variable name="gone-or-fixed">
            <xsl:for-each select="$previous-run/TestCase">
              <xsl:variable name="fullname" select="string(@fullname)"/>
              <xsl:variable name="passed-before" select="@status = 'PASSED'"/>
              <xsl:for-each select="$header">
                <xsl:variable name="now" select="key('testcase-by-fullname', $fullname)"/>
                <xsl:choose>
                  <xsl:when test="not($now)">
                    <change group="gone">
                      <xsl:attribute name="name">
                        <xsl:call-template name="report-file-name">
                          <xsl:with-param name="fullname" select="$fullname"/>
                          <xsl:with-param name="suffix" select="''"/>
                        </xsl:call-template>
                      </xsl:attribute>
                    </change>
                  </xsl:when>
                  <xsl:when test="not($passed-before) and $now[1]/@status = 'PASSED' and not($namesakes-exist)">
                    <xsl:for-each select="$now[1]">
                      <xsl:call-template name="change">
                        <xsl:with-param name="group" select="'fixed'"/>
                      </xsl:call-template>
                    </xsl:for-each>
                  </xsl:when>
                </xsl:choose>
              </xsl:for-each>
            </xsl:for-each>
          </xsl:variable>
          <xsl:variable name="gone-count" select="count(exsl:node-set($gone-or-fixed)/change[@group = 'gone'])"/>
          <xsl:variable name="some-new" select="$namesakes-exist
              or count(TestCaseResult) != count($previous-run/TestCase) - $gone-count"/>
          <xsl:variable name="found">
            <xsl:copy-of select="$gone-or-fixed"/>
            <xsl:for-each select="TestCaseResult[not(@status = 'PASSED') or $some-new]">
              <xsl:variable name="testcase" select="."/>
              <xsl:variable name="now" select="string(@status)"/>
              <xsl:variable name="fullname" select="string(@fullname)"/>
              <xsl:for-each select="$previous-run">
                <!-- The entry of the previous run is the test case's last one,
                     or the one before it when the last is this run's. -->
                <xsl:variable name="entries" select="key('history-entry', $fullname)"/>
                <xsl:variable name="offset" select="number(generate-id($entries[last()]/..) = $this-run-id)"/>
                <xsl:variable name="then" select="$entries[position() = last() - $offset][generate-id(..) = $previous-id]"/>
                <xsl:choose>
                  <xsl:when test="$namesakes-exist">
                    <xsl:for-each select="$testcase">
                      <xsl:call-template name="change-of-namesake"/>
                    </xsl:for-each>
                  </xsl:when>
                  <xsl:when test="not($then)">
                    <xsl:for-each select="$testcase">
                      <xsl:call-template name="change">
                        <xsl:with-param name="group" select="'new'"/>
                      </xsl:call-template>
                    </xsl:for-each>
                  </xsl:when>
                  <xsl:when test="$now != 'PASSED'">
                    <xsl:for-each select="$testcase">
                      <xsl:call-template name="change">
                        <xsl:with-param name="group" select="'new-failure'"/>
                        <xsl:with-param name="before" select="$then/@status"/>
                        <xsl:with-param name="then" select="$then"/>
                      </xsl:call-template>
                    </xsl:for-each>
                  </xsl:when>
                </xsl:choose>
              </xsl:for-each>
            </xsl:for-each>
          </xsl:variable>
          <xsl:variable name="changes" select="exsl:node-set($found)/change"/>
          <xsl:if test="not($changes[@group != 'still-failing'])">
            <p class="no-change">
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern" select="$w.no-change"/>
                <xsl:with-param name="one" select="count(TestCaseResult[@status = 'PASSED'])"/>
                <xsl:with-param name="two" select="count(TestCaseResult)"/>
              </xsl:call-template>
            </p>
          </xsl:if>
          <xsl:if test="$changes">
            <div class="change-groups">
              <xsl:call-template name="change-group">
                <xsl:with-param name="group" select="'new-failure'"/>
                <xsl:with-param name="label" select="$w.changes.new-failures"/>
                <xsl:with-param name="items" select="$changes[@group = 'new-failure']"/>
              </xsl:call-template>
              <xsl:call-template name="change-group">
                <xsl:with-param name="group" select="'fixed'"/>
                <xsl:with-param name="label" select="$w.changes.fixed"/>
                <xsl:with-param name="items" select="$changes[@group = 'fixed']"/>
              </xsl:call-template>
              <xsl:call-template name="change-group">
                <xsl:with-param name="group" select="'still-failing'"/>
                <xsl:with-param name="label" select="$w.changes.still-failing"/>
                <xsl:with-param name="items" select="$changes[@group = 'still-failing']"/>
              </xsl:call-template>
              <xsl:call-template name="change-group">
                <xsl:with-param name="group" select="'new'"/>
                <xsl:with-param name="label" select="$w.changes.new-testcases"/>
                <xsl:with-param name="items" select="$changes[@group = 'new']"/>
              </xsl:call-template>
              <xsl:call-template name="change-group">
                <xsl:with-param name="group" select="'gone'"/>
                <xsl:with-param name="label" select="$w.changes.gone"/>
                <xsl:with-param name="items" select="$changes[@group = 'gone']"/>
              </xsl:call-template>
            </div>
          </xsl:if>
        </xsl:when>
        <xsl:otherwise>
          <h2 id="changes-heading"><xsl:value-of select="$w.since-previous-none"/></h2>
          <xsl:call-template name="no-earlier-run"/>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <!-- A test case of the report in one of the groups of changes. A test case
       failing now is a new failure when it passed before (`before`), and
       still failing otherwise; one still failing says where its run left
       its model when that moved since its entry of the previous run
       (`then`). -->
  <xsl:template name="change">
    <xsl:param name="group"/>
    <xsl:param name="before" select="'PASSED'"/>
    <xsl:param name="then" select="/.."/>
    <change name="{@name}" status="{@status}">
      <xsl:call-template name="left-moved">
        <xsl:with-param name="then" select="$then"/>
      </xsl:call-template>
      <xsl:attribute name="group">
        <xsl:choose>
          <xsl:when test="$group = 'new-failure' and not($before = 'PASSED')">still-failing</xsl:when>
          <xsl:otherwise><xsl:value-of select="$group"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="page">
        <xsl:call-template name="testcase-page"/>
      </xsl:attribute>
    </change>
  </xsl:template>

  <!-- The change of a test case whose full name others share: the test
       cases of one name pair with that name's entries of a run in order. -->
  <xsl:template name="change-of-namesake">
    <xsl:variable name="now" select="string(@status)"/>
    <xsl:variable name="fullname" select="string(@fullname)"/>
    <xsl:variable name="nth">
      <xsl:call-template name="namesake-number"/>
    </xsl:variable>
    <xsl:variable name="testcase" select="."/>
    <xsl:for-each select="$previous-run">
      <xsl:variable name="then" select="key('history-entry', $fullname)[generate-id(..) = $previous-id][position() = number($nth)]"/>
      <xsl:for-each select="$testcase">
        <xsl:choose>
          <xsl:when test="not($then)">
            <xsl:call-template name="change">
              <xsl:with-param name="group" select="'new'"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$now = 'PASSED'">
            <xsl:if test="not($then/@status = 'PASSED')">
              <xsl:call-template name="change">
                <xsl:with-param name="group" select="'fixed'"/>
              </xsl:call-template>
            </xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="change">
              <xsl:with-param name="group" select="'new-failure'"/>
              <xsl:with-param name="before" select="$then/@status"/>
              <xsl:with-param name="then" select="$then"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- One group of the changes; nothing when it is empty. A test case that is
       gone has no page any more, so its name is plain text. -->
  <xsl:template name="change-group">
    <xsl:param name="group"/>
    <xsl:param name="label"/>
    <xsl:param name="items"/>
    <xsl:if test="$items">
      <div class="change-group change-{$group}">
        <h3 id="changes-{$group}">
          <span class="change-label"><xsl:value-of select="$label"/></span>
          <xsl:text> </xsl:text>
          <span class="change-count"><xsl:value-of select="concat('(', count($items), ')')"/></span>
        </h3>
        <ul aria-labelledby="changes-{$group}">
          <xsl:for-each select="$items[not($context-in-parts) or position() &lt;= $shown-changes]">
            <li>
              <xsl:choose>
                <xsl:when test="string(@page) != ''">
                  <a href="{@page}"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></a>
                </xsl:when>
                <xsl:when test="@page">
                  <span><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></span>
                </xsl:when>
                <xsl:otherwise><span class="gone-name"><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></span></xsl:otherwise>
              </xsl:choose>
              <xsl:if test="$group = 'new'">
                <xsl:text> </xsl:text>
                <xsl:call-template name="status-badge">
                  <xsl:with-param name="status" select="@status"/>
                </xsl:call-template>
              </xsl:if>
              <xsl:if test="@now-point">
                <xsl:text> </xsl:text>
                <span class="left-moved">
                  <xsl:call-template name="fill">
                    <xsl:with-param name="pattern">
                      <xsl:choose>
                        <xsl:when test="string(@then-point) = ''"><xsl:value-of select="$w.left.moved-short-new"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="$w.left.moved-short"/></xsl:otherwise>
                      </xsl:choose>
                    </xsl:with-param>
                    <xsl:with-param name="one" select="@now-point"/>
                    <xsl:with-param name="two" select="@then-point"/>
                  </xsl:call-template>
                </span>
              </xsl:if>
            </li>
          </xsl:for-each>
          <xsl:if test="$context-in-parts and count($items) &gt; $shown-changes">
            <li class="more-changes">
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern" select="$w.left.more"/>
                <xsl:with-param name="one" select="count($items) - $shown-changes"/>
              </xsl:call-template>
            </li>
          </xsl:if>
        </ul>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- Nothing to compare with: no history, none of this report, or none
       before this run. When the history began anew with this run, why the
       earlier one was set aside and where it was kept. -->
  <xsl:template name="no-earlier-run">
    <p class="no-earlier"><xsl:value-of select="$w.no-earlier-run"/></p>
    <xsl:for-each select="$this-run[@restart]">
      <p class="restart-note" role="note">
        <xsl:choose>
          <xsl:when test="@restart = 'unreadable'"><xsl:value-of select="$w.restart.unreadable"/></xsl:when>
          <xsl:when test="@restart = 'foreign'"><xsl:value-of select="$w.restart.foreign"/></xsl:when>
          <xsl:when test="@restart = 'newer'"><xsl:value-of select="$w.restart.newer"/></xsl:when>
          <xsl:when test="@restart = 'inconsistent'"><xsl:value-of select="$w.restart.inconsistent"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.restart.other"/></xsl:otherwise>
        </xsl:choose>
        <xsl:text> </xsl:text>
        <xsl:choose>
          <xsl:when test="string(@keptAs) != ''">
            <xsl:value-of select="substring-before($w.restart.kept-as, '%1')"/>
            <code class="kept-as"><xsl:value-of select="translate(concat('history/', @keptAs), $forbidden, $forbidden-shown)"/></code>
            <xsl:value-of select="substring-after($w.restart.kept-as, '%1')"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="$w.restart.not-kept"/></xsl:otherwise>
        </xsl:choose>
        <xsl:text> </xsl:text>
        <xsl:value-of select="$w.restart.starts-again"/>
      </p>
    </xsl:for-each>
  </xsl:template>

  <!-- The top of a test case page: its verdicts in the last runs and, when
       it fails now, whether it failed elsewhere before. -->
  <xsl:template match="TestCaseResult" mode="history">
    <section class="changes" aria-labelledby="changes-heading">
      <xsl:choose>
        <xsl:when test="$previous-run">
          <h2 id="changes-heading">
            <xsl:for-each select="$previous-run">
              <xsl:call-template name="fill-time">
                <xsl:with-param name="pattern" select="$w.since-previous"/>
              </xsl:call-template>
            </xsl:for-each>
          </h2>
          <xsl:call-template name="recent-runs"/>
          <xsl:call-template name="previous-first-failure"/>
          <xsl:variable name="moved">
            <change>
              <xsl:call-template name="left-moved">
                <xsl:with-param name="then" select="$previous-run/TestCase[1][string(@fullname) = string(current()/@fullname)]"/>
              </xsl:call-template>
            </change>
          </xsl:variable>
          <xsl:for-each select="exsl:node-set($moved)/change[@now-point]">
            <p class="left-moved" role="note">
              <xsl:call-template name="fill">
                <xsl:with-param name="pattern">
                  <xsl:choose>
                    <xsl:when test="string(@then-point) = ''"><xsl:value-of select="$w.left.moved-new"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="$w.left.moved"/></xsl:otherwise>
                  </xsl:choose>
                </xsl:with-param>
                <xsl:with-param name="one" select="@now-point"/>
                <xsl:with-param name="two" select="@then-point"/>
              </xsl:call-template>
            </p>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <h2 id="changes-heading"><xsl:value-of select="$w.since-previous-none"/></h2>
          <xsl:call-template name="no-earlier-run"/>
        </xsl:otherwise>
      </xsl:choose>
    </section>
  </xsl:template>

  <!-- When the test case fails now and failed before, and the previous run's
       first failing assertion is not this run's (by file, line and message),
       the previous one: a changed failure reads differently from a lasting
       one. -->
  <xsl:template name="previous-first-failure">
    <xsl:if test="not(@status = 'PASSED')">
      <xsl:variable name="fullname" select="string(@fullname)"/>
      <xsl:variable name="now" select="*/AssertionInfo[@status = 'FAILED'][1]"/>
      <xsl:variable name="now-message">
        <xsl:for-each select="$now">
          <xsl:choose>
            <xsl:when test="parent::ResultForSD"><xsl:value-of select="translate(@usermsg, $forbidden, $forbidden-shown)"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="translate(@name, $forbidden, $forbidden-shown)"/></xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </xsl:variable>
      <xsl:for-each select="$previous-run">
        <xsl:for-each select="key('history-entry', $fullname)[generate-id(..) = $previous-id][1][not(@status = 'PASSED')]/FirstFailure[1]">
          <xsl:if test="not($now) or string(@file) != string($now/@filename) or string(@line) != string($now/@lnr) or string(@message) != string($now-message)">
            <p class="previous-failure" role="note">
              <span class="previous-failure-label"><xsl:value-of select="$w.previous-first-failure"/></span>
              <xsl:text> </xsl:text>
              <span class="previous-failure-message"><xsl:value-of select="translate(@message, $forbidden, $forbidden-shown)"/></span>
              <xsl:text> &#x2014; </xsl:text>
              <span class="previous-failure-place">
                <xsl:call-template name="fill">
                  <xsl:with-param name="pattern" select="$w.at-line"/>
                  <xsl:with-param name="one" select="@file"/>
                  <xsl:with-param name="two" select="@line"/>
                </xsl:call-template>
              </span>
            </p>
          </xsl:if>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The recent verdicts of the test case in context: the strip, how long
       it has been failing, and whether it is unstable. A page can hold
       thousands of rows, and most test cases passed in every run: a test
       case that was part of every run of the history finds the entries of
       the strip's runs in order, and when it passed in all of them and now,
       its strip is the one made once for all such test cases. -->
  <xsl:template name="recent-runs">
    <xsl:variable name="testcase" select="."/>
    <xsl:variable name="fullname" select="string(@fullname)"/>
    <xsl:variable name="passed-now" select="@status = 'PASSED'"/>
    <xsl:for-each select="$history">
      <xsl:variable name="entries" select="key('history-entry', $fullname)"/>
      <xsl:variable name="whole" select="not($namesakes-exist) and count($entries) = count($history-runs)"/>
      <xsl:choose>
        <xsl:when test="$whole and $passed-now
                        and not($entries[position() &gt; $strip-skip and position() &lt;= $earlier-count][not(@status = 'PASSED')])">
          <div class="recent">
            <ol class="runs" aria-label="{$strip-label}">
              <xsl:value-of disable-output-escaping="yes" select="$strip-all-passed"/>
            </ol>
          </div>
        </xsl:when>
        <xsl:when test="$namesakes-exist">
          <xsl:for-each select="$testcase">
            <xsl:variable name="nth">
              <xsl:call-template name="namesake-number"/>
            </xsl:variable>
            <xsl:call-template name="recent-runs-of-any">
              <xsl:with-param name="entries" select="$entries"/>
              <xsl:with-param name="nth" select="number($nth)"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <xsl:for-each select="$testcase">
            <xsl:call-template name="recent-runs-of-any">
              <xsl:with-param name="entries" select="$entries"/>
              <xsl:with-param name="whole" select="$whole"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The same for any test case, from its entries in the history (`whole`:
       one in every run, in the runs' order). Its verdict in every earlier
       run and in this one is a letter each, oldest first: the first letter of
       the status (P passed, F failed, E error, U undefined), and "-" where it
       was not in the run; of several test cases of one full name (`nth`: which
       one this is) each takes its place among the entries of a run. -->
  <xsl:template name="recent-runs-of-any">
    <xsl:param name="entries"/>
    <xsl:param name="whole" select="false()"/>
    <xsl:param name="nth" select="1"/>
    <xsl:variable name="letters-tree">
      <xsl:choose>
        <xsl:when test="$whole">
          <xsl:for-each select="$entries[position() &lt;= $earlier-count]">
            <xsl:value-of select="substring(@status, 1, 1)"/>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <xsl:for-each select="$earlier-runs">
            <xsl:variable name="run" select="generate-id()"/>
            <xsl:value-of select="substring(concat($entries[generate-id(..) = $run][position() = $nth]/@status, '-'), 1, 1)"/>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:value-of select="substring(concat(@status, '-'), 1, 1)"/>
    </xsl:variable>
    <xsl:variable name="letters" select="string($letters-tree)"/>
    <div class="recent">
      <ol class="runs" aria-label="{$strip-label}">
        <xsl:for-each select="$strip-marks">
          <xsl:variable name="mark" select="string-length(substring-before('PFEU-', substring($letters, $strip-skip + position(), 1))) + 1"/>
          <xsl:value-of disable-output-escaping="yes" select="mark[$mark]"/>
        </xsl:for-each>
      </ol>
      <xsl:call-template name="verdict-notes">
        <xsl:with-param name="letters" select="$letters"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <!-- Beside the strip: failing since when, and unstable. -->
  <xsl:template name="verdict-notes">
    <xsl:param name="letters"/>
    <xsl:if test="substring($letters, string-length($letters)) != 'P'">
      <xsl:call-template name="failing-since">
        <xsl:with-param name="letters" select="$letters"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:variable name="last-ten" select="translate(substring($letters, string-length($letters) - 9), 'EU-', 'FF')"/>
    <xsl:if test="contains($last-ten, 'P') and contains($last-ten, 'F')">
      <xsl:call-template name="unstable">
        <xsl:with-param name="verdicts" select="$last-ten"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Which of the test cases of this full name the context node is: 1, or
       its place among namesakes; a context's history lists them in report
       order too. -->
  <xsl:template name="namesake-number">
    <xsl:variable name="namesakes" select="key('testcase-by-fullname', @fullname)"/>
    <xsl:choose>
      <xsl:when test="$namesakes[2]">
        <xsl:variable name="self" select="generate-id()"/>
        <xsl:for-each select="$namesakes">
          <xsl:if test="generate-id() = $self"><xsl:value-of select="position()"/></xsl:if>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- What the model file of the test case in context is, as its entry in
       this run's history says: sd, flowchart, statechart, code, none (no
       model file), unsupported or parallel. Empty where the history holds
       no entry of this run for it, or one recorded in format 1. -->
  <xsl:template name="model-of">
    <xsl:choose>
      <xsl:when test="not($this-run)"/>
      <xsl:when test="not($context)"><xsl:value-of select="$page-entry/@model"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="fullname" select="string(@fullname)"/>
        <xsl:variable name="nth">
          <xsl:call-template name="namesake-number"/>
        </xsl:variable>
        <xsl:for-each select="$history">
          <xsl:value-of select="key('history-entry', $fullname)[generate-id(..) = $this-run-id][position() = number($nth)]/@model"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The five marks of one run as markup text, in the order P F E U -. -->
  <xsl:template name="run-marks">
    <xsl:param name="when"/>
    <xsl:param name="this" select="false()"/>
    <xsl:for-each select="str:tokenize('P F E U -', ' ')">
      <mark>
        <xsl:call-template name="run-mark">
          <xsl:with-param name="letter" select="string(.)"/>
          <xsl:with-param name="when" select="$when"/>
          <xsl:with-param name="this" select="$this"/>
        </xsl:call-template>
      </mark>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="run-mark">
    <xsl:param name="letter"/>
    <xsl:param name="when"/>
    <xsl:param name="this" select="false()"/>
    <xsl:variable name="status">
      <xsl:choose>
        <xsl:when test="$letter = 'P'">PASSED</xsl:when>
        <xsl:when test="$letter = 'F'">FAILED</xsl:when>
        <xsl:when test="$letter = 'E'">ERROR</xsl:when>
        <xsl:when test="$letter = 'U'">UNDEFINED</xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="text">
      <xsl:call-template name="fill">
        <xsl:with-param name="pattern" select="$w.run-mark"/>
        <xsl:with-param name="one" select="$when"/>
        <xsl:with-param name="two">
          <xsl:choose>
            <xsl:when test="string($status) = ''"><xsl:value-of select="$w.run-absent"/></xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="status-word">
                <xsl:with-param name="status" select="string($status)"/>
              </xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="class">
      <xsl:choose>
        <xsl:when test="string($status) = ''">run run-absent</xsl:when>
        <xsl:otherwise><xsl:value-of select="concat('run st-', $status)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="$this"> run-this</xsl:if>
    </xsl:variable>
    <xsl:variable name="symbol">
      <xsl:choose>
        <xsl:when test="$letter = 'P'">&#x2713;</xsl:when>
        <xsl:when test="$letter = 'F'">&#x2717;</xsl:when>
        <xsl:when test="$letter = 'E'">!</xsl:when>
        <xsl:when test="$letter = 'U'">?</xsl:when>
        <xsl:otherwise>&#xB7;</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="escaped" select="str:replace(str:replace(str:replace(str:replace(
        $text, '&amp;', '&amp;amp;'), '&lt;', '&amp;lt;'), '&gt;', '&amp;gt;'), '&quot;', '&amp;quot;')"/>
    <xsl:value-of select="concat('&lt;li class=&quot;', $class, '&quot;&gt;&lt;span class=&quot;run-symbol&quot; aria-hidden=&quot;true&quot; title=&quot;',
        $escaped, '&quot;&gt;', $symbol, '&lt;/span&gt;&lt;span class=&quot;vh&quot;&gt;', $escaped, '&lt;/span&gt;&lt;/li&gt;')"/>
  </xsl:template>

  <!-- For a test case failing now: since which run it has been failing
       without a break, and in how many runs, this one included; a run it was
       not part of ends the sequence. One run only is a new failure. -->
  <xsl:template name="failing-since">
    <xsl:param name="letters"/>
    <!-- The last of the failing stretches between passes (and absences). -->
    <xsl:variable name="streak" select="string-length(str:tokenize(translate($letters, 'EU-', 'FFP'), 'P')[last()])"/>
    <span class="failing-since">
      <xsl:choose>
        <xsl:when test="number($streak) &gt;= 2">
          <xsl:for-each select="$earlier-runs[position() = string-length($letters) - number($streak) + 1]">
            <xsl:call-template name="fill-time">
              <xsl:with-param name="pattern" select="$w.failing-since"/>
              <xsl:with-param name="two" select="number($streak)"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$w.failing-new"/></xsl:otherwise>
      </xsl:choose>
    </span>
  </xsl:template>

  <!-- A test case is unstable when, over its last 10 runs (this one
       included, runs it was not part of left out), its verdict went from
       passed to failing or back at least 3 times. -->
  <xsl:template name="unstable">
    <xsl:param name="verdicts"/>
    <!-- Each change is a "PF" or an "FP"; neither overlaps itself. -->
    <xsl:variable name="changes" select="2 * string-length($verdicts)
        - string-length(str:replace($verdicts, 'PF', '-')) - string-length(str:replace($verdicts, 'FP', '-'))"/>
    <xsl:if test="number($changes) &gt;= 3">
      <span class="unstable" title="{$w.unstable-rule}">
        <span class="unstable-word"><xsl:value-of select="$w.unstable"/></span>
        <span class="vh"><xsl:value-of select="concat(': ', $w.unstable-rule)"/></span>
      </span>
    </xsl:if>
  </xsl:template>

  <!-- A run's time as the report wrote it (its ISO time when it wrote none),
       with the ISO time for machines. The context node is the Run. -->
  <xsl:template name="run-time">
    <!-- A time that is no ISO time (an edited history) is shown, not given
         to machines. -->
    <xsl:choose>
      <xsl:when test="string-length(@time) = 20 and translate(@time, '0123456789', '') = '--T::Z'">
        <time datetime="{@time}"><xsl:call-template name="run-time-text"/></time>
      </xsl:when>
      <xsl:otherwise><span><xsl:call-template name="run-time-text"/></span></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="run-time-text">
    <xsl:choose>
      <xsl:when test="string(@reportTime) != ''"><xsl:value-of select="translate(@reportTime, $forbidden, $forbidden-shown)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@time"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A word pattern whose %1 is the time of the context Run and %2 `two`. -->
  <xsl:template name="fill-time">
    <xsl:param name="pattern"/>
    <xsl:param name="two" select="''"/>
    <xsl:call-template name="fill">
      <xsl:with-param name="pattern" select="substring-before($pattern, '%1')"/>
      <xsl:with-param name="two" select="$two"/>
    </xsl:call-template>
    <xsl:call-template name="run-time"/>
    <xsl:call-template name="fill">
      <xsl:with-param name="pattern" select="substring-after($pattern, '%1')"/>
      <xsl:with-param name="two" select="$two"/>
    </xsl:call-template>
  </xsl:template>

  <!-- ==================================================== shared parts -->

  <!-- The source file of an assertion. A path without "/" arrives whole in
       both `dir` and `filename`; it is shown once. -->
  <xsl:template name="source-cell">
    <td>
      <xsl:if test="string(@dir) != '' and string(@dir) != string(@filename)">
        <span><xsl:value-of select="translate(concat(@dir, '/'), $forbidden, $forbidden-shown)"/></span>
      </xsl:if>
      <xsl:value-of select="translate(@filename, $forbidden, $forbidden-shown)"/>
    </td>
  </xsl:template>

  <xsl:template name="source-path">
    <xsl:if test="string(@dir) != '' and string(@dir) != string(@filename)">
      <xsl:value-of select="translate(concat(@dir, '/'), $forbidden, $forbidden-shown)"/>
    </xsl:if>
    <xsl:value-of select="translate(@filename, $forbidden, $forbidden-shown)"/>
  </xsl:template>

  <!-- A verification result in the page's language. The two results that say
       the run itself went wrong stand out. -->
  <xsl:template name="verification">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="$text = 'TestCase did not terminate as expected' or $text = 'Result verification failed'">
        <span class="vr-alert">
          <span aria-hidden="true">&#x26A0; </span>
          <xsl:call-template name="verification-text">
            <xsl:with-param name="text" select="$text"/>
          </xsl:call-template>
        </span>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="verification-text">
          <xsl:with-param name="text" select="$text"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ======================================================== helpers -->

  <!-- A pass that no model verified (`not-verified`) has a mark of its own:
       never the tick of a verified pass. -->
  <xsl:template name="status-symbol">
    <xsl:param name="status"/>
    <xsl:param name="not-verified" select="false()"/>
    <xsl:choose>
      <xsl:when test="$not-verified">&#x25CB;</xsl:when>
      <xsl:when test="$status = 'PASSED'">&#x2714;</xsl:when>
      <xsl:when test="$status = 'FAILED'">&#x2718;</xsl:when>
      <xsl:when test="$status = 'ERROR'">&#x26A0;</xsl:when>
      <xsl:otherwise>?</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="status-word">
    <xsl:param name="status"/>
    <xsl:choose>
      <xsl:when test="$status = 'PASSED'"><xsl:value-of select="$w.status.PASSED"/></xsl:when>
      <xsl:when test="$status = 'FAILED'"><xsl:value-of select="$w.status.FAILED"/></xsl:when>
      <xsl:when test="$status = 'ERROR'"><xsl:value-of select="$w.status.ERROR"/></xsl:when>
      <xsl:when test="string($status) = '' or $status = 'UNDEFINED'"><xsl:value-of select="$w.status.UNDEFINED"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="translate($status, $forbidden, $forbidden-shown)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="status-badge">
    <xsl:param name="status"/>
    <xsl:param name="not-verified" select="false()"/>
    <span>
      <xsl:attribute name="class">
        <xsl:value-of select="concat('badge st-', $status)"/>
        <xsl:if test="$not-verified"> not-verified</xsl:if>
      </xsl:attribute>
      <span aria-hidden="true">
        <xsl:call-template name="status-symbol">
          <xsl:with-param name="status" select="$status"/>
          <xsl:with-param name="not-verified" select="$not-verified"/>
        </xsl:call-template>
      </span>
      <xsl:text> </xsl:text>
      <xsl:choose>
        <xsl:when test="$not-verified"><xsl:value-of select="$w.status.not-verified"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="status-word">
            <xsl:with-param name="status" select="$status"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </span>
  </xsl:template>

  <!-- What kind of test the test case in context is: what its model file is
       where this run's history says so (`model`, see model-of), otherwise
       the report's test type. -->
  <xsl:template name="type-word">
    <xsl:param name="model" select="''"/>
    <xsl:choose>
      <xsl:when test="$model = 'sd'"><xsl:value-of select="$w.type.SD"/></xsl:when>
      <xsl:when test="$model = 'statechart'"><xsl:value-of select="$w.type.Statechart"/></xsl:when>
      <xsl:when test="$model = 'flowchart'"><xsl:value-of select="$w.type.Flowchart"/></xsl:when>
      <xsl:when test="string($model) != ''"><xsl:value-of select="$w.type.Code"/></xsl:when>
      <xsl:when test="@testType = 'tt_SD'"><xsl:value-of select="$w.type.SD"/></xsl:when>
      <xsl:when test="@testType = 'tt_Code'"><xsl:value-of select="$w.type.Code"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="translate(@testType, $forbidden, $forbidden-shown)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The report writes the verification result as one of seven fixed English
       texts; each is shown in the page's language. The common ones are
       tested first. -->
  <xsl:template name="verification-text">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="$text = 'Result verification successful'"><xsl:value-of select="$w.vr.successful"/></xsl:when>
      <xsl:when test="$text = 'No result verification for Code TestCases'"><xsl:value-of select="$w.vr.code-test"/></xsl:when>
      <xsl:when test="$text = 'Result verification failed'"><xsl:value-of select="$w.vr.failed"/></xsl:when>
      <xsl:when test="$text = 'TestCase did not terminate as expected'"><xsl:value-of select="$w.vr.not-terminated"/></xsl:when>
      <xsl:when test="$text = 'Result verification switched off'"><xsl:value-of select="$w.vr.switched-off"/></xsl:when>
      <xsl:when test="$text = 'Statechart contains elements that are not supported for result verification'"><xsl:value-of select="$w.vr.unsupported-elements"/></xsl:when>
      <xsl:when test="$text = 'Result verification currently not supported for SDs with interaction operator parallel'"><xsl:value-of select="$w.vr.parallel"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="translate($text, $forbidden, $forbidden-shown)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A word pattern with the places %1 and %2, each used at most once, so
       that every language can put the numbers where its grammar wants them.
       The pattern is cut at its places first, so that a value that itself
       holds "%2" (a file path, say) comes out as it is. -->
  <xsl:template name="fill">
    <xsl:param name="pattern"/>
    <xsl:param name="one"/>
    <xsl:param name="two"/>
    <xsl:variable name="one-shown" select="translate($one, $forbidden, $forbidden-shown)"/>
    <xsl:variable name="two-shown" select="translate($two, $forbidden, $forbidden-shown)"/>
    <xsl:variable name="after-one" select="substring-after($pattern, '%1')"/>
    <xsl:variable name="after-two" select="substring-after($pattern, '%2')"/>
    <xsl:choose>
      <xsl:when test="contains($after-one, '%2')">
        <xsl:value-of select="concat(substring-before($pattern, '%1'), $one-shown, substring-before($after-one, '%2'), $two-shown, substring-after($after-one, '%2'))"/>
      </xsl:when>
      <xsl:when test="contains($after-two, '%1')">
        <xsl:value-of select="concat(substring-before($pattern, '%2'), $two-shown, substring-before($after-two, '%1'), $one-shown, substring-after($after-two, '%1'))"/>
      </xsl:when>
      <xsl:when test="contains($pattern, '%1')">
        <xsl:value-of select="concat(substring-before($pattern, '%1'), $one-shown, $after-one)"/>
      </xsl:when>
      <xsl:when test="contains($pattern, '%2')">
        <xsl:value-of select="concat(substring-before($pattern, '%2'), $two-shown, $after-two)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$pattern"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A test case's own report page lies in the same folder, named after the
       last component of its full name: the part after the last ":", and of
       that the part after the last ".". One call drops one separator, the
       colons first. -->
  <!-- A part of the page made aside, copied with every text and attribute
       value shown as the page shows a text of the report. -->
  <xsl:template match="*" mode="shown">
    <xsl:copy>
      <xsl:for-each select="@*">
        <xsl:attribute name="{name()}">
          <xsl:value-of select="translate(., $forbidden, $forbidden-shown)"/>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates mode="shown"/>
    </xsl:copy>
  </xsl:template>
  <xsl:template match="text()" mode="shown">
    <xsl:value-of select="translate(., $forbidden, $forbidden-shown)"/>
  </xsl:template>

  <!-- The address of the page of the test case in context, from this page,
       or nothing when it has none to link to. The entry of this run in the
       history, the one at the test case's place in the report, knows where
       this run wrote the page, under the bytes of the name (which the report
       holds in UTF-8) and only where it was written. Without it the address
       is made from the name only where the name tells the file's name on
       every system (see `page-known-without-history`). -->
  <xsl:template name="testcase-page">
    <xsl:variable name="fullname" select="string(@fullname)"/>
    <xsl:choose>
      <xsl:when test="$this-run">
        <xsl:variable name="self" select="generate-id()"/>
        <xsl:variable name="n">
          <xsl:for-each select="$places">
            <xsl:value-of select="key('place-by-node', $self)/@n"/>
          </xsl:for-each>
        </xsl:variable>
        <xsl:for-each select="$entries">
          <xsl:variable name="entry" select="key('entry-by-place', $n)[string(@fullname) = $fullname]"/>
          <xsl:if test="not(contains($entry/@page, ':'))">
            <xsl:value-of select="$entry/@page"/>
          </xsl:if>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="known">
          <xsl:call-template name="page-known-without-history"/>
        </xsl:variable>
        <xsl:if test="string($known) = 'yes'">
          <xsl:call-template name="address">
            <xsl:with-param name="path">
              <xsl:call-template name="report-file-name">
                <xsl:with-param name="fullname" select="$fullname"/>
              </xsl:call-template>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:if>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "yes" when the page of the test case in context can be linked without
       the history: its file name is its short name, whose bytes the page
       knows only where they are printable ASCII (a name in Windows-1252
       keeps its bytes on Linux and is Unicode on Windows; a control
       character is U+FFFD in the report), and which Windows can hold as a
       file name (none of its forbidden characters, no device name). -->
  <xsl:template name="page-known-without-history">
    <xsl:variable name="short">
      <xsl:call-template name="report-file-name">
        <xsl:with-param name="fullname" select="string(@fullname)"/>
        <xsl:with-param name="suffix" select="''"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($short) != '' and translate($short, $plain-name-characters, '') = ''
                  and not(contains($device-names, concat(' ', translate($short, 'conprauxlt', 'CONPRAUXLT'), ' ')))">yes</xsl:if>
  </xsl:template>

  <!-- The link of a row to the test case's page; where the page cannot know
       its address (no history of this run), a note that says so. -->
  <xsl:template name="testcase-link">
    <xsl:param name="page"/>
    <xsl:choose>
      <xsl:when test="string($page) != ''">
        <a class="report-link" href="{$page}"><xsl:value-of select="$w.open-report"/></a>
      </xsl:when>
      <xsl:when test="not($this-run)">
        <span class="report-link no-link"><xsl:value-of select="$w.page-address-unknown"/></span>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A relative file path of the report's folder ("\" or "/" between its
       folders) as an address: every character but the separators escaped.
       Double quotes are no part of a file name the program writes. -->
  <xsl:template name="address">
    <xsl:param name="path"/>
    <xsl:value-of select="str:replace(str:encode-uri(translate($path, '\&quot;', '/'), true()), '%2F', '/')"/>
  </xsl:template>

  <!-- The part of `path` after its last "/". -->
  <xsl:template name="last-segment">
    <xsl:param name="path"/>
    <xsl:choose>
      <xsl:when test="contains($path, '/')">
        <xsl:call-template name="last-segment">
          <xsl:with-param name="path" select="substring-after($path, '/')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$path"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="report-file-name">
    <xsl:param name="fullname"/>
    <xsl:param name="suffix" select="'.html'"/>
    <xsl:choose>
      <xsl:when test="contains($fullname, ':')">
        <xsl:call-template name="report-file-name">
          <xsl:with-param name="fullname" select="substring-after($fullname, ':')"/>
          <xsl:with-param name="suffix" select="$suffix"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="contains($fullname, '.')">
        <xsl:call-template name="report-file-name">
          <xsl:with-param name="fullname" select="substring-after($fullname, '.')"/>
          <xsl:with-param name="suffix" select="$suffix"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($fullname, $suffix)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The anchor of a test case: "tc-" and its short name, so that a link to
       page.html#tc-name keeps working when the report is made again. The
       name is written escaped, as an address writes it, and the links use
       the id as it stands: a browser matches a fragment as written before it
       decodes it, so the raw name of one test case ("Load%25") must never be
       the escaped name of another ("Load%"). Where names give one anchor
       (see `places`), the first in the report keeps it and each other one
       gets ":" and its number in the report appended: an escaped name holds
       no ":", so no name gives such an anchor. -->
  <xsl:template name="testcase-id">
    <xsl:variable name="self" select="generate-id()"/>
    <xsl:for-each select="$places">
      <xsl:variable name="place" select="key('place-by-node', $self)"/>
      <xsl:value-of select="$place/@anchor"/>
      <xsl:if test="generate-id(key('place-by-anchor', $place/@anchor)[1]) != generate-id($place)">
        <xsl:value-of select="concat(':', $place/@n)"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- ========================================================== script -->

  <!-- The status chips and the search. Both hide rows of the filterable table
       and, on a context page, the test case sections; the state lives in the
       fragment (#show=FAILED,ERROR&q=text), and a fragment that names an
       anchor instead shows everything and opens the section around it. Before
       printing every section is opened, afterwards closed again. -->
  <xsl:template name="script"><![CDATA[
(function () {
  "use strict";
  var doc = document, root = doc.documentElement;
  var bar = doc.getElementById("filters");
  var reopened = [];
  window.addEventListener("beforeprint", function () {
    var closed = doc.querySelectorAll("details:not([open])");
    for (var i = 0; i < closed.length; i++) { closed[i].open = true; reopened.push(closed[i]); }
  });
  window.addEventListener("afterprint", function () {
    for (var i = 0; i < reopened.length; i++) reopened[i].open = false;
    reopened = [];
  });
  function reveal() {
    // An anchor's id is written as its link names it (see testcase-id), so
    // the fragment is looked up as it stands before it is decoded, as the
    // browser does.
    var id = location.hash.slice(1), target = id && doc.getElementById(id);
    if (!target) {
      try { id = decodeURIComponent(id); } catch (e) { id = ""; }
      target = id && doc.getElementById(id);
    }
    for (var node = target; node; node = node.parentElement) {
      if (node.tagName === "DETAILS") node.open = true;
    }
  }
  if (bar) {
    var chips = bar.querySelectorAll("button[data-status]");
    var box = doc.getElementById("filter-text");
    var note = doc.getElementById("filter-count");
    var rows = doc.querySelectorAll("table.filterable > tbody > tr");
    var sections = doc.querySelectorAll("details.testcase");
    var texts = [], shown = {}, query = "", timer = 0;
    var statusOf = function (node) {
      var found = /(?:^|\s)st-(\w+)/.exec(node.className);
      return found ? found[1] : "";
    };
    var readHash = function () {
      var hash = location.hash.slice(1), i;
      shown = {}; query = "";
      for (i = 0; i < chips.length; i++) shown[chips[i].getAttribute("data-status")] = true;
      if (!/^(show|q)=/.test(hash)) { reveal(); return; }
      var parts = hash.split("&");
      for (i = 0; i < parts.length; i++) {
        var cut = parts[i].indexOf("="), key = parts[i].slice(0, cut), value = parts[i].slice(cut + 1);
        try { value = decodeURIComponent(value); } catch (e) { value = ""; }
        if (key === "show") {
          var wanted = "," + value + ",";
          for (var status in shown) shown[status] = wanted.indexOf("," + status + ",") >= 0;
        } else if (key === "q") {
          query = value;
        }
      }
    };
    var writeHash = function () {
      var list = [], all = true, parts = [];
      for (var status in shown) { if (shown[status]) list.push(status); else all = false; }
      if (!all) parts.push("show=" + list.join(","));
      if (query) parts.push("q=" + encodeURIComponent(query));
      var hash = parts.length ? "#" + parts.join("&") : "";
      if (location.hash === hash) return;
      try {
        history.replaceState(null, "", location.href.split("#")[0] + hash);
      } catch (e) {
        location.replace(hash || "#");
      }
    };
    var matches = function (node, index, needle) {
      if (shown[statusOf(node)] === false) return false;
      if (!needle) return true;
      if (texts[index] === undefined) texts[index] = node.textContent.toLowerCase();
      return texts[index].indexOf(needle) >= 0;
    };
    var apply = function () {
      var needle = query.toLowerCase(), visible = 0, i;
      for (i = 0; i < rows.length; i++) {
        var keep = matches(rows[i], i, needle);
        rows[i].hidden = !keep;
        if (keep) visible++;
      }
      for (i = 0; i < sections.length; i++) {
        sections[i].hidden = !matches(sections[i], rows.length + i, needle);
      }
      for (i = 0; i < chips.length; i++) {
        chips[i].setAttribute("aria-pressed", shown[chips[i].getAttribute("data-status")] ? "true" : "false");
      }
      if (box.value !== query) box.value = query;
      note.textContent = note.getAttribute("data-pattern").replace("%1", visible).replace("%2", rows.length);
    };
    for (var c = 0; c < chips.length; c++) {
      chips[c].addEventListener("click", function () {
        var status = this.getAttribute("data-status");
        shown[status] = !shown[status];
        writeHash();
        apply();
      });
    }
    box.addEventListener("input", function () {
      clearTimeout(timer);
      timer = setTimeout(function () {
        query = box.value.replace(/^\s+|\s+$/g, "");
        writeHash();
        apply();
      }, 120);
    });
    window.addEventListener("hashchange", function () { readHash(); apply(); });
    readHash();
    apply();
    bar.hidden = false;
  } else {
    window.addEventListener("hashchange", reveal);
    reveal();
  }
  root.setAttribute("data-script", "ready");
})();
]]></xsl:template>

  <!-- ============================================================= css -->

  <!-- The way from the page up to the output directory, where quallo puts
       the style file: "../" for each folder that the report's file name
       holds ("a/b.html" lies in a folder "a" of the output directory). -->
  <xsl:template name="to-output-directory">
    <xsl:param name="path" select="translate($report-base, '\', '/')"/>
    <xsl:if test="contains($path, '/')">
      <xsl:if test="substring-before($path, '/') != ''">../</xsl:if>
      <xsl:call-template name="to-output-directory">
        <xsl:with-param name="path" select="substring-after($path, '/')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Colours come in pairs of text and background that keep a contrast
       ratio of at least 4.5:1 in the light and in the dark scheme. -->
  <xsl:template name="css">
:root {
  color-scheme: light dark;
  --page: #ffffff; --ink: #1f2328; --muted: #59636e; --line: #d1d9e0; --soft: #f6f8fa; --link: #0969da;
  --pass: #17733a; --pass-bg: #dafbe1;
  --fail: #c21f2b; --fail-bg: #ffebe9; --fail-row: #fff5f5;
  --error: #8a5c00; --error-bg: #fff8c5;
  --undef: #59636e; --undef-bg: #eff2f5;
  --sans: system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "Helvetica Neue", Arial, "Noto Sans CJK SC", sans-serif;
  --mono: ui-monospace, "SFMono-Regular", Menlo, Consolas, "DejaVu Sans Mono", "Noto Sans Mono CJK SC", monospace;
}
@media (prefers-color-scheme: dark) {
  :root {
    --page: #0d1117; --ink: #e6edf3; --muted: #9198a1; --line: #3d444d; --soft: #161b22; --link: #4493f8;
    --pass: #3fb950; --pass-bg: #0f2a1a;
    --fail: #ff7b72; --fail-bg: #3a1418; --fail-row: #25141a;
    --error: #d29922; --error-bg: #2e2410;
    --undef: #9198a1; --undef-bg: #21262d;
  }
}
/* Han characters differ between the languages: each page asks for its own
   CJK face first, behind the Latin ones. */
:lang(zh-Hans) { --sans: system-ui, "Segoe UI", Roboto, "Noto Sans", Arial, "Noto Sans CJK SC", "Source Han Sans SC", "Microsoft YaHei", "PingFang SC", sans-serif; }
:lang(zh-Hant) { --sans: system-ui, "Segoe UI", Roboto, "Noto Sans", Arial, "Noto Sans CJK TC", "Source Han Sans TC", "Microsoft JhengHei", "PingFang TC", sans-serif; }
:lang(ja) { --sans: system-ui, "Segoe UI", Roboto, "Noto Sans", Arial, "Noto Sans CJK JP", "Source Han Sans JP", "Yu Gothic UI", "Meiryo", "Hiragino Sans", sans-serif; }
:lang(ko) { --sans: system-ui, "Segoe UI", Roboto, "Noto Sans", Arial, "Noto Sans CJK KR", "Source Han Sans KR", "Malgun Gothic", "Apple SD Gothic Neo", sans-serif; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body { margin: 0; color: var(--ink); background: var(--page); font: 15px/1.5 var(--sans); }
:lang(zh-Hans) body, :lang(zh-Hant) body, :lang(ja) body, :lang(ko) body { line-height: 1.6; }
.page { max-width: 1280px; margin: 0 auto; padding: 24px 28px 48px; }
h1 { font-size: 26px; line-height: 1.25; margin: 0; overflow-wrap: anywhere; }
h2 { font-size: 18px; margin: 28px 0 10px; }
a { color: var(--link); }
:focus-visible { outline: 2px solid var(--link); outline-offset: 2px; }
.back-link { margin: 0 0 6px; font-size: 14px; }
.eyebrow { margin: 0 0 2px; color: var(--muted); font-size: 13px; font-weight: 600; letter-spacing: .04em; text-transform: uppercase; }
.fullname { margin: 2px 0 16px; color: var(--muted); font-family: var(--mono); font-size: 13px; overflow-wrap: anywhere; }

.st-PASSED { --c: var(--pass); --bg: var(--pass-bg); }
.st-FAILED { --c: var(--fail); --bg: var(--fail-bg); }
.st-ERROR { --c: var(--error); --bg: var(--error-bg); }
.st-UNDEFINED, .verdict, .badge, .count, .chip { --c: var(--undef); --bg: var(--undef-bg); }
.verdict.st-PASSED, .badge.st-PASSED, .count.st-PASSED, .chip.st-PASSED { --c: var(--pass); --bg: var(--pass-bg); }
.verdict.st-FAILED, .badge.st-FAILED, .count.st-FAILED, .chip.st-FAILED { --c: var(--fail); --bg: var(--fail-bg); }
.verdict.st-ERROR, .badge.st-ERROR, .count.st-ERROR, .chip.st-ERROR { --c: var(--error); --bg: var(--error-bg); }
/* A pass that no model verified keeps its status, in no colour of a verdict. */
.st-PASSED.not-verified, .verdict.st-PASSED.not-verified, .badge.st-PASSED.not-verified { --c: var(--undef); --bg: var(--undef-bg); }
.badge.not-verified { white-space: normal; border-radius: 8px; }

.verdict {
  display: flex; align-items: center; gap: 16px; padding: 14px 20px; margin: 0 0 16px;
  border: 1px solid var(--c); border-left-width: 8px; border-radius: 8px; background: var(--bg);
}
.verdict-symbol { font-size: 34px; line-height: 1; color: var(--c); }
.verdict-text { display: flex; flex-wrap: wrap; align-items: baseline; gap: 4px 16px; }
.verdict-word { font-size: 24px; color: var(--c); }
.verdict-detail { font-size: 16px; }
.verdict-label { color: var(--ink); }

.facts { display: grid; grid-template-columns: repeat(auto-fill, minmax(220px, 1fr)); gap: 6px 24px; margin: 0; padding: 12px 16px; background: var(--soft); border: 1px solid var(--line); border-radius: 8px; font-size: 13px; }
.fact { min-width: 0; }
.fact dt { color: var(--muted); font-size: 12px; }
.fact dd { margin: 0; overflow-wrap: anywhere; }
.none { color: var(--muted); }

.counts { display: flex; flex-wrap: wrap; gap: 10px; list-style: none; margin: 0 0 10px; padding: 0; }
.count { display: flex; align-items: baseline; gap: 8px; min-width: 130px; padding: 8px 14px; border: 1px solid var(--line); border-top: 4px solid var(--c); border-radius: 6px; }
.count-total { --c: var(--ink); }
.count-symbol { color: var(--c); }
.count-number { font-size: 22px; font-weight: 700; font-variant-numeric: tabular-nums; }
.count-label { color: var(--muted); }
.status-bar { display: block; width: 100%; height: 10px; border-radius: 5px; overflow: hidden; background: var(--soft); }
.status-bar rect { fill: var(--c); }

.filters { display: flex; flex-wrap: wrap; align-items: center; gap: 8px 20px; margin: 20px 0 0; padding: 10px 12px; border: 1px solid var(--line); border-radius: 8px; background: var(--soft); }
.chips { display: flex; flex-wrap: wrap; align-items: center; gap: 6px; }
.filters-label, .search label { color: var(--muted); font-size: 13px; font-weight: 600; }
.chip { font: inherit; font-size: 13px; cursor: pointer; padding: 2px 10px; border-radius: 999px; border: 1px solid var(--line); background: var(--page); color: var(--muted); text-decoration: line-through; }
.chip[aria-pressed="true"] { border-color: var(--c); background: var(--bg); color: var(--c); font-weight: 600; text-decoration: none; }
.chip-count { font-variant-numeric: tabular-nums; }
.search { display: flex; align-items: center; gap: 8px; flex: 1 1 260px; }
.search input { flex: 1; min-width: 0; font: inherit; font-size: 14px; padding: 4px 8px; color: var(--ink); background: var(--page); border: 1px solid var(--muted); border-radius: 6px; }
.filter-count { margin: 0; color: var(--muted); font-size: 13px; }

.table-wrap { overflow-x: auto; margin: 8px 0 4px; }
table { border-collapse: collapse; width: 100%; font-size: 13px; }
caption { caption-side: top; text-align: left; font-weight: 600; padding: 4px 0 6px; color: var(--muted); }
th, td { padding: 5px 8px; border-bottom: 1px solid var(--line); text-align: left; vertical-align: top; }
thead th { position: sticky; top: 0; background: var(--soft); font-weight: 600; white-space: nowrap; }
tbody th { font-weight: 600; min-width: 9em; overflow-wrap: break-word; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.nowrap { white-space: nowrap; }
.assertions td { overflow-wrap: break-word; }
.assertions td:first-child, .assertions td:last-child,
.assertions th:first-child, .assertions th:last-child { text-align: right; font-variant-numeric: tabular-nums; }
.sd-assertions td:nth-child(2), .code-assertions td:nth-child(2) { white-space: nowrap; }
.assertions th:first-child, .sd-assertions th:nth-child(2), .code-assertions th:nth-child(2), .assertions th:last-child { width: 1%; }
.sd-assertions td:nth-child(2)::before, .code-assertions td:nth-child(2)::before { content: "?\00a0"; }
.assertions tr.st-PASSED td:nth-child(2)::before { content: "\2714\00a0"; color: var(--pass); }
.assertions tr.st-FAILED td:nth-child(2)::before { content: "\2718\00a0"; }
.assertions tr.st-FAILED td { background: var(--fail-row); }
.sd-assertions tr.st-FAILED td:nth-child(2), .code-assertions tr.st-FAILED td:nth-child(2) { color: var(--fail); font-weight: 600; }
.assertions td:nth-last-child(2) span, .message-source { color: var(--muted); }
.message-source { font-family: var(--mono); font-size: 12px; }
.sd-assertions td:nth-child(5) { min-width: 14em; }
.sd-assertions thead th { white-space: normal; }
.sd-assertions td:nth-child(6) { white-space: nowrap; }
.sd-assertions td:nth-child(7), .code-assertions td:nth-child(3), .failing-assertions td:nth-child(2) { font-family: var(--mono); font-size: 12px; }
.guid { display: inline-block; max-width: 10ch; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; vertical-align: top; }
.code-assertions td:nth-child(3), .failing-assertions td:nth-child(2) { min-width: 16em; }
tr:target td, tr:target th { outline: 2px solid var(--link); outline-offset: -2px; }

.badge { display: inline-block; padding: 1px 8px; border-radius: 999px; background: var(--bg); color: var(--c); border: 1px solid var(--c); font-size: 12px; font-weight: 600; white-space: nowrap; }
.tag { display: inline-block; padding: 1px 6px; border-radius: 4px; background: var(--soft); border: 1px solid var(--line); color: var(--muted); font-size: 12px; white-space: nowrap; }
.failed-count { color: var(--fail); }
.vr-alert { display: inline-block; padding: 0 6px; border-radius: 4px; background: var(--fail-bg); color: var(--fail); font-weight: 700; border: 1px solid var(--fail); }

.testcase { border: 1px solid var(--line); border-left: 5px solid var(--c); border-radius: 8px; margin: 0 0 12px; background: var(--page); }
details.testcase > summary { cursor: pointer; padding: 10px 14px; }
details.testcase[open] > summary { border-bottom: 1px solid var(--line); }
main > section.testcase { margin-top: 24px; }
.testcase-heading { margin: 0; padding: 12px 16px; font-size: 16px; border-bottom: 1px solid var(--line); }
summary .badge, .testcase-heading .badge { margin-right: 8px; }
.testcase-name { font-weight: 700; margin-right: 8px; overflow-wrap: anywhere; }
.testcase-heading .testcase-name { font-size: 18px; }
.testcase-verification { margin: 0 8px; }
.testcase-counts { color: var(--muted); font-size: 13px; font-weight: 400; }
.testcase-heading .tag, .testcase-heading .testcase-verification, .testcase-heading .testcase-counts { font-weight: 400; font-size: 13px; }
.testcase-body { padding: 10px 16px 14px; }
.testcase-links { display: flex; flex-wrap: wrap; justify-content: space-between; gap: 8px; margin: 0 0 8px; font-size: 13px; }
.testcase-fullname { color: var(--muted); font-family: var(--mono); overflow-wrap: anywhere; }
.report-link { white-space: nowrap; }

.first-failure { display: flex; flex-wrap: wrap; align-items: baseline; gap: 4px 12px; margin: 4px 0 12px; padding: 8px 12px; border-left: 4px solid var(--fail); border-radius: 4px; background: var(--fail-bg); color: var(--ink); }
.first-failure-label { color: var(--fail); font-weight: 700; }
.first-failure-message { font-family: var(--mono); font-size: 13px; color: var(--ink); overflow-wrap: anywhere; }
.first-failure-message .message-source { color: var(--ink); }
.first-failure-place { font-family: var(--mono); font-size: 12px; color: var(--ink); overflow-wrap: anywhere; }
.more-note { margin: 4px 0 0; font-size: 13px; }
.part-links ol { columns: 12em; margin: 6px 0 0; padding-left: 2.5em; font-size: 14px; }
.part-links h3 { margin: 12px 0 0; font-size: 15px; }
.part-steps { margin: 8px 0; display: flex; gap: 16px; font-size: 14px; }

.sd-summary { display: flex; flex-wrap: wrap; align-items: center; gap: 10px 32px; margin: 4px 0 12px; }
.sd-facts { display: flex; flex-wrap: wrap; gap: 4px 28px; margin: 0; font-size: 13px; }
.coverage { display: flex; align-items: center; gap: 10px; font-size: 13px; }
.coverage-label { color: var(--muted); }
.coverage-bar { display: inline-block; width: 180px; height: 10px; border-radius: 5px; background: var(--soft); border: 1px solid var(--muted); overflow: hidden; }
.coverage-bar svg { display: block; width: 100%; height: 100%; }
.coverage-bar rect { fill: var(--c, var(--pass)); }
.coverage-figures { white-space: nowrap; }

.pictures { display: flex; flex-wrap: wrap; gap: 16px; margin: 8px 0 12px; }
.pictures figure { flex: 1 1 320px; max-width: calc(50% - 8px); min-width: 260px; margin: 0; padding: 8px; border: 1px solid var(--line); border-radius: 6px; background: var(--soft); }
.pictures img { display: block; max-width: 100%; max-height: 420px; height: auto; margin: 0 auto; object-fit: contain; background: #ffffff; }
.pictures figcaption { margin-top: 6px; font-size: 12px; color: var(--muted); text-align: center; }
.empty-note { color: var(--muted); font-style: italic; margin: 8px 0; }

/* The comparison with the previous run, and the strip of recent verdicts:
   a symbol per run in its status colour, never the colour alone. */
.vh { position: absolute !important; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; border: 0; }
.changes { margin: 20px 0 0; }
.changes h2 { margin-top: 0; }
.change-groups { display: flex; flex-wrap: wrap; gap: 4px 40px; }
.change-group h3 { margin: 4px 0; font-size: 14px; }
.change-group ul { margin: 0 0 8px; padding-left: 20px; }
.change-group li { margin: 2px 0; }
.change-new-failure h3 { color: var(--fail); }
.change-fixed h3 { color: var(--pass); }
.change-count { color: var(--muted); font-weight: 400; }
.gone-name { color: var(--muted); text-decoration: line-through; }
.no-earlier, .no-change { margin: 4px 0; color: var(--muted); }
.restart-note { margin: 4px 0; padding: 6px 10px; border-left: 4px solid var(--error); background: var(--error-bg); color: var(--ink); }
.kept-as { font-family: var(--mono); font-size: 13px; overflow-wrap: anywhere; }
.recent { display: flex; flex-wrap: wrap; align-items: center; gap: 4px 10px; }
.runs { display: inline-flex; flex-wrap: wrap; gap: 2px; list-style: none; margin: 0; padding: 0; }
.run { --c: var(--muted); --bg: var(--page); display: inline-block; min-width: 1.5em; border: 1px solid var(--c); border-radius: 3px; background: var(--bg); color: var(--c); font-size: 12px; font-weight: 700; line-height: 1.4; text-align: center; }
.run.st-PASSED { --c: var(--pass); --bg: var(--pass-bg); }
.run.st-FAILED { --c: var(--fail); --bg: var(--fail-bg); }
.run.st-ERROR { --c: var(--error); --bg: var(--error-bg); }
.run.st-UNDEFINED { --c: var(--undef); --bg: var(--undef-bg); }
.run-absent { border-style: dashed; }
.run-this { margin-left: 4px; box-shadow: 0 0 0 2px var(--ink); }
.failing-since { color: var(--fail); font-size: 12px; font-weight: 600; white-space: nowrap; }
.unstable { padding: 0 6px; border: 1px solid var(--error); border-radius: 4px; color: var(--error); font-size: 12px; font-weight: 600; cursor: help; }
.previous-failure { margin: 8px 0 0; padding: 6px 10px; border-left: 4px solid var(--muted); border-radius: 4px; background: var(--soft); color: var(--ink); }
.previous-failure-label { font-weight: 700; }
.previous-failure-message, .previous-failure-place { font-family: var(--mono); font-size: 13px; overflow-wrap: anywhere; }
.count-note { color: var(--muted); font-size: 12px; }

/* Where the run left its model: the panel of a test case page, the mark of
   the refused row (words, never the colour alone), and the sentence of a
   context page. */
.left-model { margin: 20px 0 0; padding: 12px 16px; border: 1px solid var(--fail); border-left-width: 6px; border-radius: 8px; background: var(--page); }
.left-model h2 { margin: 0 0 6px; }
.left-reason { margin: 0 0 10px; font-weight: 600; }
.left-facts { margin: 0; font-size: 14px; }
.left-fact { display: flex; flex-wrap: wrap; gap: 2px 16px; padding: 4px 0; border-top: 1px solid var(--line); }
.left-fact dt { flex: 0 0 13em; color: var(--muted); font-weight: 600; }
.left-fact dd { flex: 1 1 20em; min-width: 0; margin: 0; overflow-wrap: anywhere; }
.left-came dd, .left-at dd { display: flex; flex-wrap: wrap; align-items: baseline; gap: 2px 10px; }
.left-step { font-weight: 600; white-space: nowrap; }
.left-message { font-family: var(--mono); font-size: 13px; }
.left-statement, .left-action { font-family: var(--mono); font-size: 12px; padding: 0 4px; border-radius: 3px; background: var(--soft); color: var(--ink); overflow-wrap: anywhere; }
.left-place, .left-guid { font-family: var(--mono); font-size: 12px; color: var(--muted); }
.left-fragments { display: flex; flex-wrap: wrap; gap: 2px 6px; margin: 0; padding: 0; list-style: none; }
.left-fragments li + li::before { content: "\203A\00a0"; color: var(--muted); }
.left-options { margin: 0; padding-left: 18px; }
.left-options li { margin: 2px 0; }
.left-more, .left-nothing { color: var(--muted); font-style: italic; }
.assertions tr.refused td:first-child { box-shadow: inset 4px 0 0 var(--fail); font-weight: 700; }
.assertions tr.refused td:nth-child(2) { white-space: normal; }
.refused-mark { display: inline-block; margin-left: 4px; padding: 0 6px; border: 1px solid var(--fail); border-radius: 999px; background: var(--fail-bg); color: var(--fail); font-size: 11px; font-weight: 700; white-space: nowrap; text-decoration: none; }
.left-sentence { margin: 4px 0 12px; padding: 6px 10px; border-left: 4px solid var(--fail); border-radius: 4px; background: var(--soft); color: var(--ink); overflow-wrap: anywhere; }
.left-same { border-left-color: var(--muted); }
.left-group a { font-weight: 600; }
p.left-moved { margin: 8px 0 0; padding: 6px 10px; border-left: 4px solid var(--fail); border-radius: 4px; background: var(--soft); color: var(--ink); }
span.left-moved { color: var(--muted); font-size: 13px; }

@media screen {
  [hidden] { display: none !important; }
}
@media (max-width: 700px) {
  .page { padding: 16px; }
  .pictures figure { max-width: 100%; }
}
/* On paper everything is shown: every section open, nothing filtered, no
   controls; the script opens the sections before printing as well. */
@media print {
  :root { --page: #ffffff; --ink: #000000; --muted: #3d444d; --soft: #ffffff; }
  body { font-size: 11pt; }
  .page { max-width: none; padding: 0; }
  .filters { display: none; }
  tr[hidden] { display: table-row; }
  details[hidden] { display: block; }
  details.testcase > summary { list-style: none; }
  details.testcase > summary::-webkit-details-marker { display: none; }
  thead th { position: static; }
  .testcase, tr, figure, .first-failure, .left-fact, .left-sentence { break-inside: avoid; }
  .left-model { border-color: #000000; }
  .refused-mark { border-color: #000000; background: #ffffff; color: #000000; }
  .guid { display: inline; white-space: normal; overflow-wrap: anywhere; }
  a { color: inherit; text-decoration: none; }
  .run, .run.st-PASSED, .run.st-FAILED, .run.st-ERROR, .run.st-UNDEFINED { --c: #000000; --bg: #ffffff; }
  .run-absent { --c: #59636e; }
  .failing-since, .unstable, .change-group h3 { color: #000000; }
  .changes, .recent { break-inside: avoid; }
}
@media print {
  details::details-content { content-visibility: visible; display: contents; }
}
</xsl:template>

</xsl:stylesheet>
