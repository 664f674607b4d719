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
  <xsl:variable name="w.page-address-unknown" select="'링크 없음: 이번 실행의 기록이 없어 페이지 주소를 알 수 없음'"/>
  <xsl:variable name="w.back-to-context" select="'테스트 컨텍스트 보고서로 돌아가기'"/>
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
  <xsl:variable name="w.since-previous" select="'이전 실행(%1) 이후'"/>
  <xsl:variable name="w.since-previous-none" select="'이전 실행 이후'"/>
  <xsl:variable name="w.changes.new-failures" select="'새로운 실패'"/>
  <xsl:variable name="w.changes.fixed" select="'수정됨'"/>
  <xsl:variable name="w.changes.still-failing" select="'계속 실패'"/>
  <xsl:variable name="w.changes.new-testcases" select="'새 테스트 케이스'"/>
  <xsl:variable name="w.changes.gone" select="'사라진 테스트 케이스'"/>
  <xsl:variable name="w.no-change" select="'이전 실행 이후 변경 없음: 테스트 케이스 %2개 중 %1개 통과.'"/>
  <xsl:variable name="w.no-earlier-run" select="'이 폴더에 이 보고서의 이전 실행 기록이 없습니다.'"/>
  <xsl:variable name="w.restart.unreadable" select="'이 보고서의 이전 기록을 읽을 수 없었습니다: 파일이 손상되었거나 잘렸거나 비어 있습니다.'"/>
  <xsl:variable name="w.restart.foreign" select="'이전 기록 파일을 사용할 수 없었습니다: 이 보고서의 기록이 아닙니다.'"/>
  <xsl:variable name="w.restart.newer" select="'이전 기록을 읽을 수 없었습니다: 더 새로운 버전의 quallo가 작성했습니다.'"/>
  <xsl:variable name="w.restart.inconsistent" select="'이전 기록을 사용할 수 없었습니다: 실행 기록이 서로 맞지 않습니다.'"/>
  <xsl:variable name="w.restart.other" select="'이전 기록을 사용할 수 없었습니다.'"/>
  <xsl:variable name="w.restart.kept-as" select="'이전 파일은 %1(으)로 보관되었습니다.'"/>
  <xsl:variable name="w.restart.not-kept" select="'이전 파일을 보관할 수 없었습니다.'"/>
  <xsl:variable name="w.restart.starts-again" select="'이번 실행부터 기록을 새로 시작합니다.'"/>
  <xsl:variable name="w.col.recent-runs" select="'최근 실행'"/>
  <xsl:variable name="w.runs-label" select="'최근 실행 %1회, 오래된 순'"/>
  <xsl:variable name="w.run-mark" select="'%1: %2'"/>
  <xsl:variable name="w.this-run" select="'이번 실행'"/>
  <xsl:variable name="w.run-absent" select="'실행되지 않음'"/>
  <xsl:variable name="w.failing-since" select="'%1부터 실패, %2회 연속'"/>
  <xsl:variable name="w.failing-new" select="'새로운 실패'"/>
  <xsl:variable name="w.unstable" select="'불안정'"/>
  <xsl:variable name="w.unstable-rule" select="'최근 10회 실행에서 판정이 통과와 실패 사이에서 3번 이상 바뀌었습니다.'"/>
  <xsl:variable name="w.previous-first-failure" select="'이전 실행의 첫 번째 실패:'"/>

</xsl:stylesheet>
