<?xml version="1.0" encoding="UTF-8"?>
<!--
  Turns the manual page's source (docs/quallo.1.xml) into the page itself, in
  the man macros of roff:

    xsltproc -stringparam version 0.1.0 -o quallo.1 cmake/manual_page.xsl docs/quallo.1.xml

  Each paragraph becomes one line of text, its whitespace collapsed, begun
  with "\&" so that a leading "." or "'" is never read as a request. Bold,
  italic and file names are font changes within the line; in them and in a
  preformatted block a hyphen is written "\-", the minus sign that a reader
  can copy into a shell. A backslash is written "\e" everywhere.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:strip-space elements="page section list item"/>

  <xsl:param name="version" select="''"/>

  <xsl:template match="/page">
    <xsl:text>.\" The manual page of quallo, made by the build from docs/quallo.1.xml: edit that file.&#10;</xsl:text>
    <xsl:text>.TH </xsl:text>
    <xsl:value-of select="translate(@name, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')"/>
    <xsl:text> </xsl:text>
    <xsl:value-of select="@section"/>
    <xsl:text> "</xsl:text>
    <xsl:value-of select="@date"/>
    <xsl:text>" "</xsl:text>
    <xsl:value-of select="normalize-space(concat(@name, ' ', $version))"/>
    <xsl:text>" "</xsl:text>
    <xsl:value-of select="@manual"/>
    <xsl:text>"&#10;</xsl:text>
    <!-- Lines set flush left and no word broken: names and options stay whole. -->
    <xsl:text>.ad l&#10;.nh&#10;</xsl:text>
    <xsl:apply-templates select="section"/>
  </xsl:template>

  <xsl:template match="section">
    <xsl:text>.SH </xsl:text>
    <xsl:value-of select="@title"/>
    <xsl:text>&#10;</xsl:text>
    <xsl:apply-templates select="*"/>
  </xsl:template>

  <!-- The NAME line, "name \- what it does", as the manual's index reads it. -->
  <xsl:template match="section[@title = 'NAME']/p" priority="2">
    <xsl:variable name="line" select="normalize-space(.)"/>
    <xsl:value-of select="substring-before($line, ' - ')"/>
    <xsl:text> \- </xsl:text>
    <xsl:value-of select="substring-after($line, ' - ')"/>
    <xsl:text>&#10;</xsl:text>
  </xsl:template>

  <xsl:template match="section/p">
    <xsl:text>.PP&#10;</xsl:text>
    <xsl:call-template name="line"/>
  </xsl:template>

  <!-- A tagged paragraph per item: the term, then its text indented. -->
  <xsl:template match="item">
    <xsl:text>.TP&#10;</xsl:text>
    <xsl:for-each select="term">
      <xsl:call-template name="line"/>
    </xsl:for-each>
    <xsl:for-each select="p">
      <xsl:if test="position() &gt; 1">
        <xsl:text>.IP&#10;</xsl:text>
      </xsl:if>
      <xsl:call-template name="line"/>
    </xsl:for-each>
  </xsl:template>

  <!-- The synopsis stands at the section's margin, an example indented. -->
  <xsl:template match="section[@title = 'SYNOPSIS']/pre" priority="2">
    <xsl:text>.nf&#10;</xsl:text>
    <xsl:variable name="text">
      <xsl:apply-templates mode="code"/>
    </xsl:variable>
    <xsl:call-template name="lines">
      <xsl:with-param name="text" select="$text"/>
    </xsl:call-template>
    <xsl:text>.fi&#10;</xsl:text>
  </xsl:template>

  <xsl:template match="pre">
    <xsl:text>.PP&#10;.RS 4&#10;.nf&#10;</xsl:text>
    <xsl:variable name="text">
      <xsl:apply-templates mode="code"/>
    </xsl:variable>
    <xsl:call-template name="lines">
      <xsl:with-param name="text" select="$text"/>
    </xsl:call-template>
    <xsl:text>.fi&#10;.RE&#10;</xsl:text>
  </xsl:template>

  <!-- The context node's content as one line of text. -->
  <xsl:template name="line">
    <xsl:variable name="text">
      <xsl:apply-templates mode="inline"/>
    </xsl:variable>
    <xsl:text>\&amp;</xsl:text>
    <xsl:value-of select="normalize-space($text)"/>
    <xsl:text>&#10;</xsl:text>
  </xsl:template>

  <!-- Each line of a preformatted block as it stands. -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:text>\&amp;</xsl:text>
        <xsl:value-of select="substring-before($text, '&#10;')"/>
        <xsl:text>&#10;</xsl:text>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:text>\&amp;</xsl:text>
        <xsl:value-of select="$text"/>
        <xsl:text>&#10;</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="b" mode="inline code">
    <xsl:text>\fB</xsl:text>
    <xsl:apply-templates mode="code"/>
    <xsl:text>\fR</xsl:text>
  </xsl:template>

  <xsl:template match="i | file" mode="inline code">
    <xsl:text>\fI</xsl:text>
    <xsl:apply-templates mode="code"/>
    <xsl:text>\fR</xsl:text>
  </xsl:template>

  <xsl:template match="text()" mode="inline">
    <xsl:call-template name="replace">
      <xsl:with-param name="text" select="."/>
      <xsl:with-param name="from" select="'\'"/>
      <xsl:with-param name="to" select="'\e'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="text()" mode="code">
    <xsl:variable name="escaped">
      <xsl:call-template name="replace">
        <xsl:with-param name="text" select="."/>
        <xsl:with-param name="from" select="'\'"/>
        <xsl:with-param name="to" select="'\e'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:call-template name="replace">
      <xsl:with-param name="text" select="$escaped"/>
      <xsl:with-param name="from" select="'-'"/>
      <xsl:with-param name="to" select="'\-'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="replace">
    <xsl:param name="text"/>
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:choose>
      <xsl:when test="contains($text, $from)">
        <xsl:value-of select="substring-before($text, $from)"/>
        <xsl:value-of select="$to"/>
        <xsl:call-template name="replace">
          <xsl:with-param name="text" select="substring-after($text, $from)"/>
          <xsl:with-param name="from" select="$from"/>
          <xsl:with-param name="to" select="$to"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
