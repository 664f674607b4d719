<?xml version="1.0" encoding="UTF-8"?>
<!--
  A quallo XML report, of a test context or of one test case, as JUnit XML for
  continuous integration servers:

    xsltproc -o MotorTests.junit.xml TestResult2JUnit.xslt MotorTests.xml

  One testsuite per report (inside a testsuites element that repeats its
  counts), one testcase per test case, in report order:

    status    verification result                        child of testcase
    PASSED    any                                        none
    FAILED    any                                        failure
    ERROR     "TestCase did not terminate as expected"   error, type NOT_TERMINATED
    ERROR     any other                                  error, type ERROR
    other     any (UNDEFINED)                            skipped

  A failure's message names the first failing assertion with its file and
  line; its text lists every failing assertion, one per line, and the
  verification result. The report carries no durations, so no time is given.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="not-terminated" select="'TestCase did not terminate as expected'"/>

  <xsl:template match="/">
    <xsl:variable name="header" select="TestResult/ResultHeader"/>
    <xsl:variable name="cases" select="TestResult/TestContextResult/TestCaseResult | TestResult/TestCaseResult"/>
    <xsl:variable name="tests" select="count($cases)"/>
    <xsl:variable name="failures" select="count($cases[@status = 'FAILED'])"/>
    <xsl:variable name="errors" select="count($cases[@status = 'ERROR'])"/>
    <xsl:variable name="skipped" select="$tests - count($cases[@status = 'PASSED']) - $failures - $errors"/>
    <testsuites name="{$header/@fullname}" tests="{$tests}" failures="{$failures}" errors="{$errors}" skipped="{$skipped}">
      <testsuite name="{$header/@fullname}" tests="{$tests}" failures="{$failures}" errors="{$errors}" skipped="{$skipped}">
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
            <xsl:with-param name="value" select="TestResult/TestContextResult/@status | TestResult/TestCaseResult/@status"/>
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
        </properties>
        <xsl:apply-templates select="$cases"/>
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
    <testcase classname="{$classname}" name="{@name}" assertions="{count(*/AssertionInfo)}">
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
          <skipped message="{@verificationResult}"/>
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
