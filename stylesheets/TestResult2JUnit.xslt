<?xml version="1.0" encoding="UTF-8"?>
<!--
  A quallo XML report, of a test context or of one test case, as JUnit XML for
  continuous integration servers:

    xsltproc -o MotorTests.junit.xml TestResult2JUnit.xslt MotorTests.xml

  One testsuite per report (inside a testsuites element that repeats its
  tests, failures and errors), one testcase per test case, in report order:

    status    verification result                        child of testcase
    PASSED    any                                        none
    FAILED    any                                        failure
    ERROR     "TestCase did not terminate as expected"   error, type NOT_TERMINATED
    ERROR     any other                                  error, type ERROR
    other     any (UNDEFINED)                            error, type UNDEFINED

  A test case without a verdict is an error, not a skipped test: it makes its
  test context fail (and its own report ends quallo with 12), and a consumer
  reads a run whose only other test cases passed as green however many were
  skipped. For the same reason a report that did not pass, but has no test
  case that shows why (a test context without test cases is UNDEFINED), gets
  one testcase of its own, named after the report, with an error of the
  report's status. So tests, failures and errors are never all green where
  quallo's exit code for the report is not 0; nothing is ever skipped.

  The output keeps to what every JUnit consumer takes, the strictest of them
  being the Jenkins xUnit plugin, which drops a whole file that breaks its
  schema (tests/stylesheets/junit_rules.xsd writes those rules down): the
  testsuites element has no skipped count, a testcase has no attributes but
  classname and name, and only the testsuite has properties. What has no
  attribute there is a property of the suite: the report's kind, status and
  time, the header's facts, and each test case's number of assertions
  ("testcase.<name>.assertions", in report order, so namesakes pair up in
  turn).

  A failure's message names the first failing assertion with its file and
  line; its text lists every failing assertion, one per line, and the
  verification result. The report carries no durations, so no time is given.

  Where the run of a test case that did not pass left its model (its
  sequence diagram refused a step, or its chart could not reach an
  assertion or a termination), the message of its failure or error begins
  with where, in one sentence ("Left the model at assertion 6: logged step 5
  "Stop requested" where the model allowed step 4 "Speed reached" (loop
  speedSteps, round 2); 4 later assertions not checked; first failure:
  MotorTests.cpp:21: ..."), and its text with the same line. That sentence
  comes from the report's history, which quallo keeps beside the report as
  history/<base>.xml, <base> being the report's file name without ".xml":
  the last component of the report's full name (after the last ":", then
  after the last "."), and of that the part after its last "/" or "\". The
  sheet derives it so from the report itself, which holds the name in the
  UTF-8 the history's file name is written in, and reads the history only
  where its last run is this report's (by the report's time). Where the
  history lies elsewhere (the report was copied away from it), give its path
  relative to the report, or an empty one to read none:

    xsltproc -stringparam history ../keep/MotorTests.xml -o MotorTests.junit.xml TestResult2JUnit.xslt out/MotorTests.xml

  A report whose path holds "#" or "?" in a folder's name finds its history
  only where the path is absolute. Where no history is found, xsltproc warns
  of the file it could not load and the document is made without the
  sentence.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" xmlns:exsl="http://exslt.org/common"
    xmlns:saxon="http://icl.com/saxon"
    exclude-result-prefixes="str exsl saxon">

  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="not-terminated" select="'TestCase did not terminate as expected'"/>

  <!-- ========================================================= history -->

  <xsl:variable name="header" select="/TestResult/ResultHeader"/>
  <xsl:variable name="report-base">
    <xsl:call-template name="report-file-name">
      <xsl:with-param name="fullname" select="$header/@fullname"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:variable name="report-file-base">
    <xsl:call-template name="last-segment">
      <xsl:with-param name="path" select="translate($report-base, '\&quot;', '/')"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- The history's path, relative to the report (or absolute); empty: none. -->
  <xsl:param name="history" select="concat('history/', $report-file-base, '.xml')"/>

  <!-- The history's address: the path with each name escaped. A report's
       address (the processor's own, saxon:systemId()) that holds "#" or "?"
       in a folder's name would lose every folder from there on when the
       history is resolved against it: the address is then built from the
       report's folders, each escaped, where that address is absolute. -->
  <xsl:variable name="history-path" select="translate($history, '\', '/')"/>
  <xsl:variable name="history-reference">
    <xsl:if test="starts-with($history-path, '/')">/</xsl:if>
    <xsl:for-each select="str:tokenize($history-path, '/')">
      <xsl:if test="position() &gt; 1">/</xsl:if>
      <xsl:value-of select="str:encode-uri(., true())"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="report-address" select="string(saxon:systemId())"/>
  <xsl:variable name="history-address-text">
    <xsl:choose>
      <xsl:when test="normalize-space($history-path) = ''"/>
      <xsl:when test="starts-with($history-path, '/')
                      or not(str:tokenize($report-address, '/')[position() != last()][contains(., '#') or contains(., '?')])">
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
  <!-- No node where there is no address: document('') would read this sheet. -->
  <xsl:variable name="history-address" select="exsl:node-set($history-address-text)/text()"/>
  <xsl:variable name="report-kind" select="string(/TestResult/@kind)"/>
  <xsl:variable name="history-root"
      select="document($history-address, /)/ReportHistory[@format = '1' or @format = '2'][@kind = $report-kind][@fullname = $header/@fullname]"/>
  <xsl:variable name="this-run" select="$history-root/Run[last()][string(@reportTime) = string($header/@time)]"/>
  <xsl:variable name="this-run-id" select="generate-id($this-run)"/>
  <!-- This run's entries by full name; a key is built per document, so
       key() is called with a node of the history as the context. -->
  <xsl:key name="history-entry" match="/ReportHistory/Run/TestCase" use="@fullname"/>

  <xsl:template match="/">
    <xsl:variable name="header" select="TestResult/ResultHeader"/>
    <xsl:variable name="status" select="string(TestResult/TestContextResult/@status | TestResult/TestCaseResult/@status)"/>
    <xsl:variable name="cases" select="TestResult/TestContextResult/TestCaseResult | TestResult/TestCaseResult"/>
    <!-- 1 where the report needs a testcase of its own to show its verdict. -->
    <xsl:variable name="unexplained" select="number($status != 'PASSED' and not($cases[not(@status = 'PASSED')]))"/>
    <xsl:variable name="tests" select="count($cases) + $unexplained"/>
    <xsl:variable name="failures" select="count($cases[@status = 'FAILED'])"/>
    <xsl:variable name="errors" select="count($cases[not(@status = 'PASSED' or @status = 'FAILED')]) + $unexplained"/>
    <testsuites name="{$header/@fullname}" tests="{$tests}" failures="{$failures}" errors="{$errors}">
      <testsuite name="{$header/@fullname}" tests="{$tests}" failures="{$failures}" errors="{$errors}" skipped="0">
        <xsl:if test="string($header/EnvironmentInfo/@machineName) != ''">
          <xsl:attribute name="hostname"><xsl:value-of select="$header/EnvironmentInfo/@machineName"/></xsl:attribute>
        </xsl:if>
        <properties>
          <xsl:call-template name="property">
            <xsl:with-param name="name" select="'report.kind'"/>
            <xsl:with-param name="value" select="TestResult/@kind"/>
          </xsl:call-template>
          <xsl:call-template name="property">
            <xsl:with-param name="name" select="'report.status'"/>
            <xsl:with-param name="value" select="$status"/>
          </xsl:call-template>
          <xsl:call-template name="property">
            <xsl:with-param name="name" select="'report.time'"/>
            <xsl:with-param name="value" select="$header/@time"/>
          </xsl:call-template>
          <xsl:for-each select="$header/EnvironmentInfo/@* | $header/ConfigurationInfo/@*">
            <xsl:call-template name="property">
              <xsl:with-param name="name" select="local-name()"/>
              <xsl:with-param name="value" select="."/>
            </xsl:call-template>
          </xsl:for-each>
          <xsl:for-each select="$cases">
            <xsl:call-template name="property">
              <xsl:with-param name="name" select="concat('testcase.', @name, '.assertions')"/>
              <xsl:with-param name="value" select="count(*/AssertionInfo)"/>
            </xsl:call-template>
          </xsl:for-each>
        </properties>
        <xsl:apply-templates select="$cases"/>
        <xsl:if test="$unexplained = 1">
          <testcase classname="{$header/@fullname}" name="{$header/@name}">
            <error>
              <xsl:attribute name="type">
                <xsl:choose>
                  <xsl:when test="$status = 'FAILED' or $status = 'ERROR'"><xsl:value-of select="$status"/></xsl:when>
                  <xsl:otherwise>UNDEFINED</xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
              <xsl:attribute name="message">
                <xsl:choose>
                  <xsl:when test="not($cases)">
                    <xsl:value-of select="concat('Report undefined: ', $header/@fullname, ' has no test cases')"/>
                  </xsl:when>
                  <xsl:otherwise>
                    <xsl:value-of select="concat('Report status ', $status, ' although every test case passed')"/>
                  </xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
              <xsl:value-of select="concat('Status: ', $status)"/>
            </error>
          </testcase>
        </xsl:if>
      </testsuite>
    </testsuites>
  </xsl:template>

  <xsl:template name="property">
    <xsl:param name="name"/>
    <xsl:param name="value"/>
    <property name="{$name}" value="{$value}"/>
  </xsl:template>

  <xsl:template match="TestCaseResult">
    <!-- The class is the test context: the full name without ".name". -->
    <xsl:variable name="classname">
      <xsl:choose>
        <xsl:when test="contains(@fullname, '.') and string-length(@fullname) &gt; string-length(@name)">
          <xsl:value-of select="substring(@fullname, 1, string-length(@fullname) - string-length(@name) - 1)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="@fullname"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Where its run left its model, for a test case that did not pass:
         its entry in this run, by full name and place among namesakes. -->
    <xsl:variable name="left">
      <xsl:if test="$this-run and not(@status = 'PASSED')">
        <xsl:variable name="fullname" select="string(@fullname)"/>
        <xsl:variable name="testcase" select="."/>
        <xsl:for-each select="$this-run">
          <xsl:variable name="entries" select="key('history-entry', $fullname)[generate-id(..) = $this-run-id]"/>
          <xsl:variable name="nth">
            <xsl:choose>
              <xsl:when test="$entries[2]">
                <xsl:value-of select="count($testcase/preceding-sibling::TestCaseResult[string(@fullname) = $fullname]) + 1"/>
              </xsl:when>
              <xsl:otherwise>1</xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:apply-templates select="$entries[position() = number($nth)]/LeftModel[1]" mode="sentence"/>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="left-before">
      <xsl:if test="string($left) != ''"><xsl:value-of select="concat($left, '; ')"/></xsl:if>
    </xsl:variable>
    <testcase classname="{$classname}" name="{@name}">
      <xsl:choose>
        <xsl:when test="@status = 'PASSED'"/>
        <xsl:when test="@status = 'FAILED'">
          <xsl:variable name="first" select="(*/AssertionInfo[not(@status = 'PASSED')])[1]"/>
          <failure type="FAILED">
            <xsl:attribute name="message">
              <xsl:value-of select="$left-before"/>
              <xsl:choose>
                <xsl:when test="$first">
                  <xsl:if test="string($left) != ''">first failure: </xsl:if>
                  <xsl:apply-templates select="$first" mode="line"/>
                </xsl:when>
                <xsl:otherwise><xsl:value-of select="@verificationResult"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:call-template name="details">
              <xsl:with-param name="left" select="$left"/>
            </xsl:call-template>
          </failure>
        </xsl:when>
        <xsl:when test="@status = 'ERROR'">
          <error message="{$left-before}{@verificationResult}">
            <xsl:attribute name="type">
              <xsl:choose>
                <xsl:when test="@verificationResult = $not-terminated">NOT_TERMINATED</xsl:when>
                <xsl:otherwise>ERROR</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:call-template name="details">
              <xsl:with-param name="left" select="$left"/>
            </xsl:call-template>
          </error>
        </xsl:when>
        <xsl:otherwise>
          <error type="UNDEFINED">
            <xsl:attribute name="message">
              <xsl:value-of select="$left-before"/>
              <xsl:choose>
                <xsl:when test="parent::TestContextResult">Test case undefined: it has no verdict, which fails its test context</xsl:when>
                <xsl:otherwise>Report undefined: the test case has no verdict</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:value-of select="concat('Status: ', @status, '&#10;')"/>
            <xsl:call-template name="details">
              <xsl:with-param name="left" select="$left"/>
            </xsl:call-template>
          </error>
        </xsl:otherwise>
      </xsl:choose>
    </testcase>
  </xsl:template>

  <!-- The text of a failure or an error: where the run left its model
       (`left`, when it did), the failing assertions, one per line, then the
       verification result. -->
  <xsl:template name="details">
    <xsl:param name="left" select="''"/>
    <xsl:if test="string($left) != ''">
      <xsl:value-of select="concat($left, '&#10;')"/>
    </xsl:if>
    <xsl:for-each select="*/AssertionInfo[not(@status = 'PASSED')]">
      <xsl:apply-templates select="." mode="line"/>
      <xsl:text>&#10;</xsl:text>
    </xsl:for-each>
    <xsl:value-of select="concat('Verification: ', @verificationResult)"/>
  </xsl:template>

  <!-- "file:line: message" of one assertion; a path without "/" arrives whole
       in both dir and filename. -->
  <xsl:template match="AssertionInfo" mode="line">
    <xsl:if test="string(@dir) != '' and string(@dir) != string(@filename)">
      <xsl:value-of select="concat(@dir, '/')"/>
    </xsl:if>
    <xsl:value-of select="concat(@filename, ':', @lnr, ': ')"/>
    <xsl:choose>
      <xsl:when test="parent::ResultForSD">
        <xsl:value-of select="concat(@sdiname, ' -&gt; ', @msgid, ' ', @usermsg)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ======================================= where the run left its model -->

  <!-- The sentence of the English page for a LeftModel of the history (see
       TestResultPage.xsl, "where the run left its model"), without its
       full stop, so that the message can go on after it. -->
  <xsl:template match="LeftModel" mode="sentence">
    <xsl:variable name="where">
      <xsl:choose>
        <xsl:when test="Within">
          <xsl:for-each select="Within">
            <xsl:if test="position() &gt; 1"> &#x203A; </xsl:if>
            <xsl:value-of select="normalize-space(concat(@kind, ' ', @label))"/>
            <xsl:if test="string(@round) != ''">
              <xsl:value-of select="concat(', round ', @round)"/>
            </xsl:if>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="At">
          <xsl:text>from </xsl:text>
          <xsl:apply-templates select="At[1]" mode="element"/>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="allowed">
      <xsl:for-each select="Allowed">
        <xsl:if test="position() &gt; 1"> or </xsl:if>
        <xsl:choose>
          <xsl:when test="@element or @kind or @action"><xsl:apply-templates select="." mode="element"/></xsl:when>
          <xsl:when test="string(@message) != ''">
            <xsl:value-of select="concat('step ', @token, ' &#x201C;', @message, '&#x201D;')"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="concat('step ', @token)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
      <xsl:if test="number(More/@count) &gt; 0">
        <xsl:value-of select="concat(' (and ', More/@count, ' more)')"/>
      </xsl:if>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="@reason = 'rejected' or @reason = 'unreachable'">
        <xsl:choose>
          <xsl:when test="string(@assertion) != ''"><xsl:value-of select="concat('Left the model at assertion ', @assertion)"/></xsl:when>
          <xsl:otherwise>Left the model</xsl:otherwise>
        </xsl:choose>
        <xsl:text>: </xsl:text>
        <xsl:for-each select="Logged[1]">
          <xsl:text>logged </xsl:text>
          <xsl:choose>
            <xsl:when test="string(@token) != '' and string(@message) != ''">
              <xsl:value-of select="concat('step ', @token, ' &#x201C;', @message, '&#x201D;')"/>
            </xsl:when>
            <xsl:when test="string(@token) != ''"><xsl:value-of select="concat('step ', @token)"/></xsl:when>
            <xsl:when test="string(@message) != ''"><xsl:value-of select="concat('&#x201C;', @message, '&#x201D;')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat('&#x201C;', @statement, '&#x201D;')"/></xsl:otherwise>
          </xsl:choose>
          <xsl:text> </xsl:text>
        </xsl:for-each>
        <xsl:choose>
          <xsl:when test="Allowed"><xsl:value-of select="concat('where the model allowed ', $allowed)"/></xsl:when>
          <xsl:otherwise>where the model allowed nothing more</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="@reason = 'unfinished' or @reason = 'short'">
        <xsl:choose>
          <xsl:when test="@reason = 'unfinished'">The run ended before the model did, the progress below 100 %</xsl:when>
          <xsl:otherwise>The run ended before the model did, short of the last line of the sequence diagram</xsl:otherwise>
        </xsl:choose>
        <xsl:text>: </xsl:text>
        <xsl:choose>
          <xsl:when test="Allowed"><xsl:value-of select="concat('the model still expected ', $allowed)"/></xsl:when>
          <xsl:otherwise>the model expected nothing more</xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="@reason = 'no-termination'">After the last assertion no termination is reachable</xsl:when>
      <xsl:otherwise>Left the model</xsl:otherwise>
    </xsl:choose>
    <xsl:if test="string($where) != ''">
      <xsl:value-of select="concat(' (', $where, ')')"/>
    </xsl:if>
    <xsl:if test="number(@unreported) &gt; 0">
      <xsl:value-of select="concat('; ', @unreported, ' later assertion')"/>
      <xsl:if test="number(@unreported) != 1">s</xsl:if>
      <xsl:text> not checked</xsl:text>
    </xsl:if>
  </xsl:template>

  <!-- "state Running", "transition evOverload" (its guid where it has no name). -->
  <xsl:template match="*" mode="element">
    <xsl:choose>
      <xsl:when test="@kind = 'state' or @kind = 'transition'"><xsl:value-of select="concat(@kind, ' ')"/></xsl:when>
      <xsl:otherwise>element </xsl:otherwise>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="string(@name) != ''"><xsl:value-of select="@name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@element"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ======================================================== helpers -->

  <!-- The last component of a full name, as quallo names a report's files:
       the part after the last ":", and of that the part after the last ".". -->
  <xsl:template name="report-file-name">
    <xsl:param name="fullname"/>
    <xsl:choose>
      <xsl:when test="contains($fullname, ':')">
        <xsl:call-template name="report-file-name">
          <xsl:with-param name="fullname" select="substring-after($fullname, ':')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="contains($fullname, '.')">
        <xsl:call-template name="report-file-name">
          <xsl:with-param name="fullname" select="substring-after($fullname, '.')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$fullname"/></xsl:otherwise>
    </xsl:choose>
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

</xsl:stylesheet>
