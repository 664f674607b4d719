<?xml version="1.0" encoding="UTF-8"?>
<!-- The quallo test report as an HTML page in Korean: the words of the page;
     the layout comes from TestResultPage.xsl beside this sheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="TestResultPage.xsl"/>

  <xsl:variable name="lang" select="'ko'"/>
  <xsl:variable name="w.report-testcontext" select="'테스트 컨텍스트 보고서'"/>
  <xsl:variable name="w.report-testcase" select="'테스트 케이스 보고서'"/>
  <xsl:variable name="w.status.PASSED" select="'통과'"/>
  <xsl:variable name="w.status.FAILED" select="'실패'"/>
  <xsl:variable name="w.status.ERROR" select="'오류'"/>
  <xsl:variable name="w.status.UNDEFINED" select="'미정'"/>
  <xsl:variable name="w.verdict-context" select="'테스트 케이스 %2개 중 %1개 통과'"/>
  <xsl:variable name="w.verification-label" select="'검증: '"/>
  <xsl:variable name="w.time" select="'보고 시각'"/>
  <xsl:variable name="w.user" select="'사용자'"/>
  <xsl:variable name="w.machine" select="'컴퓨터'"/>
  <xsl:variable name="w.os" select="'운영 체제'"/>
  <xsl:variable name="w.vantorel-version" select="'Vantorel 버전'"/>
  <xsl:variable name="w.lumo-version" select="'Lumo 버전'"/>
  <xsl:variable name="w.project" select="'프로젝트'"/>
  <xsl:variable name="w.component" select="'컴포넌트'"/>
  <xsl:variable name="w.configuration" select="'구성'"/>
  <xsl:variable name="w.summary" select="'요약'"/>
  <xsl:variable name="w.total" select="'합계'"/>
  <xsl:variable name="w.no-testcases" select="'이 테스트 컨텍스트에 속한 테스트 케이스가 없습니다.'"/>
  <xsl:variable name="w.testcases" select="'테스트 케이스'"/>
  <xsl:variable name="w.overview-caption" select="'테스트 케이스 (통과하지 못한 항목 먼저)'"/>
  <xsl:variable name="w.results" select="'테스트 케이스별 결과'"/>
  <xsl:variable name="w.col.status" select="'상태'"/>
  <xsl:variable name="w.col.testcase" select="'테스트 케이스'"/>
  <xsl:variable name="w.col.type" select="'유형'"/>
  <xsl:variable name="w.col.verification" select="'검증'"/>
  <xsl:variable name="w.col.coverage" select="'커버리지'"/>
  <xsl:variable name="w.col.assertions" select="'어설션'"/>
  <xsl:variable name="w.col.report" select="'보고서'"/>
  <xsl:variable name="w.open-report" select="'보고서 열기'"/>
  <xsl:variable name="w.type.SD" select="'시퀀스 다이어그램 테스트'"/>
  <xsl:variable name="w.type.Code" select="'코드 테스트'"/>
  <xsl:variable name="w.assertion-counts" select="'어설션 %1개, 실패 %2개'"/>
  <xsl:variable name="w.no-assertions" select="'이 테스트 케이스에 기록된 어설션이 없습니다.'"/>
  <xsl:variable name="w.col.number" select="'번호'"/>
  <xsl:variable name="w.col.instance" select="'시퀀스 다이어그램 인스턴스'"/>
  <xsl:variable name="w.col.message-id" select="'메시지 ID'"/>
  <xsl:variable name="w.col.message" select="'메시지'"/>
  <xsl:variable name="w.col.step" select="'단계'"/>
  <xsl:variable name="w.assertion-table" select="'어설션 표'"/>
  <xsl:variable name="w.col.guid" select="'GUID'"/>
  <xsl:variable name="w.col.arbiter" select="'중재'"/>
  <xsl:variable name="w.col.file" select="'파일'"/>
  <xsl:variable name="w.col.line" select="'줄'"/>
  <xsl:variable name="w.col.assertion" select="'어설션'"/>
  <xsl:variable name="w.arbiter.internal" select="'내부'"/>
  <xsl:variable name="w.arbiter.external" select="'외부'"/>
  <xsl:variable name="w.sd-instance" select="'시퀀스 다이어그램 인스턴스'"/>
  <xsl:variable name="w.sd-name" select="'시퀀스 다이어그램'"/>
  <xsl:variable name="w.sd-status" select="'시퀀스 다이어그램 결과'"/>
  <xsl:variable name="w.coverage" select="'커버리지'"/>
  <xsl:variable name="w.coverage-steps" select="'%2단계 중 %1단계'"/>
  <xsl:variable name="w.picture-expected" select="'예상 시퀀스'"/>
  <xsl:variable name="w.picture-result" select="'기록된 시퀀스'"/>
  <xsl:variable name="w.filter-label" select="'표시'"/>
  <xsl:variable name="w.search-label" select="'검색'"/>
  <xsl:variable name="w.search-placeholder" select="'이름, 메시지 또는 파일'"/>
  <xsl:variable name="w.shown" select="'%2개 중 %1개 표시'"/>
  <xsl:variable name="w.first-failure" select="'첫 번째 실패한 어설션'"/>
  <xsl:variable name="w.at-line" select="'%1, %2행'"/>
  <xsl:variable name="w.failing-caption" select="'실패한 어설션: %2개 중 %1개'"/>
  <xsl:variable name="w.more-failing" select="'테스트 케이스 페이지에 실패한 어설션이 %1개 더 있습니다'"/>
  <xsl:variable name="w.vr.not-terminated" select="'테스트 케이스가 예상대로 종료되지 않았습니다'"/>
  <xsl:variable name="w.vr.switched-off" select="'결과 검증이 꺼져 있습니다'"/>
  <xsl:variable name="w.vr.unsupported-elements" select="'상태 차트에 결과 검증이 지원하지 않는 요소가 있습니다'"/>
  <xsl:variable name="w.vr.code-test" select="'코드 테스트 케이스는 결과를 검증하지 않습니다'"/>
  <xsl:variable name="w.vr.parallel" select="'parallel 상호 작용 연산자가 있는 시퀀스 다이어그램은 아직 결과 검증을 지원하지 않습니다'"/>
  <xsl:variable name="w.vr.successful" select="'결과 검증 성공'"/>
  <xsl:variable name="w.vr.failed" select="'결과 검증 실패'"/>

</xsl:stylesheet>
