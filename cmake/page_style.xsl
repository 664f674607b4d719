<?xml version="1.0" encoding="UTF-8"?>
<!--
  Takes the pages' style out of the page sheet, at build time:

    xsltproc -o quallo-report.css page_style.xsl TestResultPage.xsl

  The template named "css" of TestResultPage.xsl is the one source of the
  style: every page carries it inline, and quallo copies this file beside the
  pages. Its text is written as it stands, so the file holds the very rules
  of the inline style. The template must stay plain text, the same for every
  page and language; an instruction in it stops the build here.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:variable name="css" select="xsl:stylesheet/xsl:template[@name = 'css']"/>
    <xsl:if test="count($css) != 1">
      <xsl:message terminate="yes">The page sheet has no single template named css.</xsl:message>
    </xsl:if>
    <xsl:if test="$css/*">
      <xsl:message terminate="yes">The css template of the page sheet holds more than text.</xsl:message>
    </xsl:if>
    <xsl:value-of select="$css"/>
  </xsl:template>
</xsl:stylesheet>
