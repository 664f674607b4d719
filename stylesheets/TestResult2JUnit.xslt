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
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="not-terminated" select="'TestCase did not terminate as expected'"/>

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
    <testcase classname="{$classname}" name="{@name}">
      <xsl:choose>
        <xsl:when test="@status = 'PASSED'"/>
        <xsl:when test="@status = 'FAILED'">
          <xsl:variable name="first" select="(*/AssertionInfo[not(@status = 'PASSED')])[1]"/>
          <failure type="FAILED">
            <xsl:attribute name="message">
              <xsl:choose>
                <xsl:when test="$first">
                  <xsl:apply-templates select="$first" mode="line"/>
                </xsl:when>
                <xsl:otherwise><xsl:value-of select="@verificationResult"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:call-template name="details"/>
          </failure>
        </xsl:when>
        <xsl:when test="@status = 'ERROR'">
          <error message="{@verificationResult}">
            <xsl:attribute name="type">
              <xsl:choose>
                <xsl:when test="@verificationResult = $not-terminated">NOT_TERMINATED</xsl:when>
                <xsl:otherwise>ERROR</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:call-template name="details"/>
          </error>
        </xsl:when>
        <xsl:otherwise>
          <error type="UNDEFINED">
            <xsl:attribute name="message">
              <xsl:choose>
                <xsl:when test="parent::TestContextResult">Test case undefined: it has no verdict, which fails its test context</xsl:when>
                <xsl:otherwise>Report undefined: the test case has no verdict</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:value-of select="concat('Status: ', @status, '&#10;')"/>
            <xsl:call-template name="details"/>
          </error>
        </xsl:otherwise>
      </xsl:choose>
    </testcase>
  </xsl:template>

  <!-- The text of a failure or an error: the failing assertions, one per
       line, then the verification result. -->
  <xsl:template name="details">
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

</xsl:stylesheet>
