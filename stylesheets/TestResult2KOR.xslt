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
  <xsl:variable name="w.parts-heading" select="'전체 어설션 표(부분별)'"/>
  <xsl:variable name="w.part-range" select="'%1–%2행'"/>
  <xsl:variable name="w.part-of" select="'%2개 중 %1번째 부분'"/>
  <xsl:variable name="w.previous-part" select="'이전 부분'"/>
  <xsl:variable name="w.next-part" select="'다음 부분'"/>
  <xsl:variable name="w.back-to-testcase" select="'테스트 케이스 보고서로 돌아가기'"/>
  <xsl:variable name="w.rows-shown" select="'여기에는 처음 %1행, 실패한 행, 실행이 모델을 벗어난 지점 주변의 행이 표시됩니다. 전체 %2행은 아래 표의 각 부분에 있습니다.'"/>
  <xsl:variable name="w.testcases-shown" select="'여기에는 테스트 케이스 %2개 중 %1개가 통과하지 못한 것부터 표시됩니다. 모든 테스트 케이스는 보고서 순서대로 아래 목록의 각 부분에 있습니다.'"/>
  <xsl:variable name="w.testcase-parts-heading" select="'모든 테스트 케이스(부분별)'"/>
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
  <xsl:variable name="w.status.not-verified" select="'통과, 검증되지 않음(모델 파일 없음)'"/>
  <xsl:variable name="w.verdict-not-verified" select="', 그중 %1개는 검증되지 않음(모델 파일 없음)'"/>
  <xsl:variable name="w.count-not-verified" select="'%1개 검증되지 않음'"/>
  <xsl:variable name="w.type.Statechart" select="'상태 차트 테스트'"/>
  <xsl:variable name="w.type.Flowchart" select="'순서도 테스트'"/>
  <xsl:variable name="w.left.heading" select="'실행이 모델을 벗어난 곳'"/>
  <xsl:variable name="w.left.reason.rejected" select="'시퀀스 다이어그램이 %1을(를) 거부했습니다: 기록된 단계는 그 지점에서 다이어그램이 허용하지 않습니다.'"/>
  <xsl:variable name="w.left.reason.unreachable" select="'실행이 있던 위치에서 %1에 이르는 차트의 경로가 없습니다.'"/>
  <xsl:variable name="w.left.reason.unfinished" select="'모델보다 실행이 먼저 끝났습니다: 시퀀스 다이어그램이 모든 단계를 받아들였지만 진행률이 100% 미만에 머물렀습니다.'"/>
  <xsl:variable name="w.left.reason.short" select="'모델보다 실행이 먼저 끝났습니다: 진행률은 100%에 이르렀지만 실행이 시퀀스 다이어그램의 마지막 줄에 이르지 못했습니다.'"/>
  <xsl:variable name="w.left.reason.no-termination" select="'마지막 어설션 이후, 실행이 끝난 위치에서 차트의 어떤 종료에도 이를 수 없습니다.'"/>
  <xsl:variable name="w.left.reason.other" select="'실행이 모델을 벗어났습니다.'"/>
  <xsl:variable name="w.left.came" select="'기록된 것'"/>
  <xsl:variable name="w.left.after" select="'마지막으로 받아들여진 것'"/>
  <xsl:variable name="w.left.none-accepted" select="'없음: 그 전에 모델이 받아들인 어설션이 없습니다.'"/>
  <xsl:variable name="w.left.within" select="'포함하는 프래그먼트'"/>
  <xsl:variable name="w.left.stood" select="'실행이 있던 위치'"/>
  <xsl:variable name="w.left.ended" select="'실행이 끝난 위치'"/>
  <xsl:variable name="w.left.allowed" select="'모델이 대신 허용한 것'"/>
  <xsl:variable name="w.left.owed" select="'모델이 아직 기다리던 것'"/>
  <xsl:variable name="w.left.allowed-nothing" select="'없음: 모델은 그 지점에서 더 이상의 단계를 허용하지 않았습니다.'"/>
  <xsl:variable name="w.left.more" select="'외 %1개'"/>
  <xsl:variable name="w.left.unchecked" select="'검사되지 않음'"/>
  <xsl:variable name="w.left.unreported" select="'이후 어설션 %1개가 검사되지 않았습니다.'"/>
  <xsl:variable name="w.left.unreported-one" select="'이후 어설션 %1개가 검사되지 않았습니다.'"/>
  <xsl:variable name="w.left.refused-mark" select="'모델이 거부함'"/>
  <xsl:variable name="w.left.assertion" select="'어설션 %1'"/>
  <xsl:variable name="w.left.step" select="'단계 %1'"/>
  <xsl:variable name="w.left.step-message" select="'단계 %1 “%2”'"/>
  <xsl:variable name="w.left.quoted" select="'“%1”'"/>
  <xsl:variable name="w.left.state" select="'상태 %1'"/>
  <xsl:variable name="w.left.transition" select="'전이 %1'"/>
  <xsl:variable name="w.left.element" select="'요소 %1'"/>
  <xsl:variable name="w.left.round" select="'%1회차'"/>
  <xsl:variable name="w.left.s.at" select="'어설션 %1에서 모델을 벗어남'"/>
  <xsl:variable name="w.left.s.left" select="'모델을 벗어남'"/>
  <xsl:variable name="w.left.s.colon" select="': '"/>
  <xsl:variable name="w.left.s.logged" select="'기록된 것은 %1'"/>
  <xsl:variable name="w.left.s.then" select="', '"/>
  <xsl:variable name="w.left.s.allowed" select="'모델이 허용한 것은 %1'"/>
  <xsl:variable name="w.left.s.allowed-nothing" select="'모델은 더 이상 아무것도 허용하지 않음'"/>
  <xsl:variable name="w.left.s.or" select="' 또는 '"/>
  <xsl:variable name="w.left.s.more" select="' (외 %1개)'"/>
  <xsl:variable name="w.left.s.paren" select="' (%1)'"/>
  <xsl:variable name="w.left.s.comma" select="', '"/>
  <xsl:variable name="w.left.s.nest" select="' › '"/>
  <xsl:variable name="w.left.s.from" select="'%1에서'"/>
  <xsl:variable name="w.left.s.unreported" select="'이후 어설션 %1개는 검사되지 않음'"/>
  <xsl:variable name="w.left.s.unreported-one" select="'이후 어설션 %1개는 검사되지 않음'"/>
  <xsl:variable name="w.left.s.semicolon" select="'; '"/>
  <xsl:variable name="w.left.s.end" select="'.'"/>
  <xsl:variable name="w.left.s.unfinished" select="'모델보다 실행이 먼저 끝남, 진행률 100% 미만'"/>
  <xsl:variable name="w.left.s.short" select="'모델보다 실행이 먼저 끝남, 시퀀스 다이어그램의 마지막 줄에 이르지 못함'"/>
  <xsl:variable name="w.left.s.owed" select="'모델이 아직 기다리던 것은 %1'"/>
  <xsl:variable name="w.left.s.owed-nothing" select="'모델은 더 이상 아무것도 기다리지 않음'"/>
  <xsl:variable name="w.left.s.no-termination" select="'마지막 어설션 이후 어떤 종료에도 이를 수 없음'"/>
  <xsl:variable name="w.left.s.list" select="', '"/>
  <xsl:variable name="w.left.group" select="'%1 — '"/>
  <xsl:variable name="w.left.at-assertion" select="' (어설션 %1)'"/>
  <xsl:variable name="w.left.same-as" select="'%1과(와) 같은 지점에서 모델을 벗어났습니다.'"/>
  <xsl:variable name="w.left.point.unfinished" select="'실행의 끝(진행률 100% 미만)'"/>
  <xsl:variable name="w.left.point.short" select="'실행의 끝(시퀀스 다이어그램의 마지막 줄 전)'"/>
  <xsl:variable name="w.left.point.no-termination" select="'마지막 어설션 이후'"/>
  <xsl:variable name="w.left.moved" select="'실행이 모델을 벗어나는 지점이 바뀌었습니다: 지금은 %1, 이전 실행에서는 %2.'"/>
  <xsl:variable name="w.left.moved-short" select="'모델을 벗어난 지점: 지금은 %1; 이전 실행에서는 %2'"/>
  <xsl:variable name="w.left.moved-new" select="'실행이 모델을 벗어나는 지점이 바뀌었습니다: 지금은 %1, 이전 실행에서는 모델 안에 머물렀습니다.'"/>
  <xsl:variable name="w.left.moved-short-new" select="'모델을 벗어난 지점: 지금은 %1; 이전 실행에서는 모델 안에 머묾'"/>

</xsl:stylesheet>
