<?xml version="1.0" encoding="UTF-8"?>
<!-- The quallo test report as an HTML page in English: the words of the page;
     the layout comes from TestResultPage.xsl beside this sheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="TestResultPage.xsl"/>

  <xsl:variable name="lang" select="'en'"/>
  <xsl:variable name="w.report-testcontext" select="'Test context report'"/>
  <xsl:variable name="w.report-testcase" select="'Test case report'"/>
  <xsl:variable name="w.status.PASSED" select="'Passed'"/>
  <xsl:variable name="w.status.FAILED" select="'Failed'"/>
  <xsl:variable name="w.status.ERROR" select="'Error'"/>
  <xsl:variable name="w.status.UNDEFINED" select="'Undefined'"/>
  <xsl:variable name="w.verdict-context" select="'%1 of %2 test cases passed'"/>
  <xsl:variable name="w.verification-label" select="'Verification: '"/>
  <xsl:variable name="w.time" select="'Report time'"/>
  <xsl:variable name="w.user" select="'User'"/>
  <xsl:variable name="w.machine" select="'Machine'"/>
  <xsl:variable name="w.os" select="'Operating system'"/>
  <xsl:variable name="w.vantorel-version" select="'Vantorel version'"/>
  <xsl:variable name="w.lumo-version" select="'Lumo version'"/>
  <xsl:variable name="w.project" select="'Project'"/>
  <xsl:variable name="w.component" select="'Component'"/>
  <xsl:variable name="w.configuration" select="'Configuration'"/>
  <xsl:variable name="w.summary" select="'Summary'"/>
  <xsl:variable name="w.total" select="'Total'"/>
  <xsl:variable name="w.no-testcases" select="'No test case belongs to this test context.'"/>
  <xsl:variable name="w.testcases" select="'Test cases'"/>
  <xsl:variable name="w.overview-caption" select="'Test cases, those that did not pass first'"/>
  <xsl:variable name="w.results" select="'Results by test case'"/>
  <xsl:variable name="w.col.status" select="'Status'"/>
  <xsl:variable name="w.col.testcase" select="'Test case'"/>
  <xsl:variable name="w.col.type" select="'Type'"/>
  <xsl:variable name="w.col.verification" select="'Verification'"/>
  <xsl:variable name="w.col.coverage" select="'Coverage'"/>
  <xsl:variable name="w.col.assertions" select="'Assertions'"/>
  <xsl:variable name="w.col.report" select="'Report'"/>
  <xsl:variable name="w.open-report" select="'Open report'"/>
  <xsl:variable name="w.page-address-unknown" select="'No link: the page address is not known without the history of this run'"/>
  <xsl:variable name="w.back-to-context" select="'Back to the test context report'"/>
  <xsl:variable name="w.type.SD" select="'SD test'"/>
  <xsl:variable name="w.type.Code" select="'Code test'"/>
  <xsl:variable name="w.assertion-counts" select="'Assertions: %1, failed: %2'"/>
  <xsl:variable name="w.no-assertions" select="'No assertion was recorded for this test case.'"/>
  <xsl:variable name="w.col.number" select="'No.'"/>
  <xsl:variable name="w.col.instance" select="'SD instance'"/>
  <xsl:variable name="w.col.message-id" select="'Message ID'"/>
  <xsl:variable name="w.col.message" select="'Message'"/>
  <xsl:variable name="w.col.step" select="'Step'"/>
  <xsl:variable name="w.assertion-table" select="'Assertion table'"/>
  <xsl:variable name="w.col.guid" select="'GUID'"/>
  <xsl:variable name="w.col.arbiter" select="'Arbiter'"/>
  <xsl:variable name="w.col.file" select="'File'"/>
  <xsl:variable name="w.col.line" select="'Line'"/>
  <xsl:variable name="w.col.assertion" select="'Assertion'"/>
  <xsl:variable name="w.arbiter.internal" select="'internal'"/>
  <xsl:variable name="w.arbiter.external" select="'external'"/>
  <xsl:variable name="w.sd-instance" select="'SD instance'"/>
  <xsl:variable name="w.sd-name" select="'Sequence diagram'"/>
  <xsl:variable name="w.sd-status" select="'Sequence diagram result'"/>
  <xsl:variable name="w.coverage" select="'Coverage'"/>
  <xsl:variable name="w.coverage-steps" select="'step %1 of %2'"/>
  <xsl:variable name="w.picture-expected" select="'Expected sequence'"/>
  <xsl:variable name="w.picture-result" select="'Recorded sequence'"/>
  <xsl:variable name="w.filter-label" select="'Show'"/>
  <xsl:variable name="w.search-label" select="'Search'"/>
  <xsl:variable name="w.search-placeholder" select="'Name, message or file'"/>
  <xsl:variable name="w.shown" select="'%1 of %2 shown'"/>
  <xsl:variable name="w.first-failure" select="'First failing assertion'"/>
  <xsl:variable name="w.at-line" select="'%1, line %2'"/>
  <xsl:variable name="w.failing-caption" select="'Failing assertions: %1 of %2'"/>
  <xsl:variable name="w.more-failing" select="'%1 more failing assertions on the test case page'"/>
  <xsl:variable name="w.parts-heading" select="'The complete assertion table, in parts'"/>
  <xsl:variable name="w.part-range" select="'Rows %1–%2'"/>
  <xsl:variable name="w.part-of" select="'Part %1 of %2'"/>
  <xsl:variable name="w.previous-part" select="'Previous part'"/>
  <xsl:variable name="w.next-part" select="'Next part'"/>
  <xsl:variable name="w.back-to-testcase" select="'Back to the test case report'"/>
  <xsl:variable name="w.rows-shown" select="'Shown here: the first %1 rows, the failing ones and those around where the run left the model; all %2 rows are in the parts of the table below.'"/>
  <xsl:variable name="w.testcases-shown" select="'Shown here: %1 of the %2 test cases, those that did not pass first; all of them are in the parts of the list below, in the order of the report.'"/>
  <xsl:variable name="w.testcase-parts-heading" select="'All test cases, in parts'"/>
  <xsl:variable name="w.vr.not-terminated" select="'The test case did not terminate as expected'"/>
  <xsl:variable name="w.vr.switched-off" select="'Result verification switched off'"/>
  <xsl:variable name="w.vr.unsupported-elements" select="'The statechart contains elements that are not supported for result verification'"/>
  <xsl:variable name="w.vr.code-test" select="'No result verification for code test cases'"/>
  <xsl:variable name="w.vr.parallel" select="'Result verification is not yet supported for sequence diagrams with the interaction operator parallel'"/>
  <xsl:variable name="w.vr.successful" select="'Result verification successful'"/>
  <xsl:variable name="w.vr.failed" select="'Result verification failed'"/>
  <xsl:variable name="w.since-previous" select="'Since the previous run (%1)'"/>
  <xsl:variable name="w.since-previous-none" select="'Since the previous run'"/>
  <xsl:variable name="w.changes.new-failures" select="'New failures'"/>
  <xsl:variable name="w.changes.fixed" select="'Fixed'"/>
  <xsl:variable name="w.changes.still-failing" select="'Still failing'"/>
  <xsl:variable name="w.changes.new-testcases" select="'New test cases'"/>
  <xsl:variable name="w.changes.gone" select="'Gone test cases'"/>
  <xsl:variable name="w.no-change" select="'No change since the previous run: %1 of %2 test cases passed.'"/>
  <xsl:variable name="w.no-earlier-run" select="'No earlier run of this report in this folder.'"/>
  <xsl:variable name="w.restart.unreadable" select="'The earlier history of this report could not be read: the file was damaged, cut short or empty.'"/>
  <xsl:variable name="w.restart.foreign" select="'The earlier history file could not be used: it is not the history of this report.'"/>
  <xsl:variable name="w.restart.newer" select="'The earlier history could not be read: a newer version of quallo wrote it.'"/>
  <xsl:variable name="w.restart.inconsistent" select="'The earlier history could not be used: its runs contradicted one another.'"/>
  <xsl:variable name="w.restart.other" select="'The earlier history could not be used.'"/>
  <xsl:variable name="w.restart.kept-as" select="'It was kept as %1.'"/>
  <xsl:variable name="w.restart.not-kept" select="'It could not be kept.'"/>
  <xsl:variable name="w.restart.starts-again" select="'The history starts again with this run.'"/>
  <xsl:variable name="w.col.recent-runs" select="'Recent runs'"/>
  <xsl:variable name="w.runs-label" select="'Last %1 runs, oldest first'"/>
  <xsl:variable name="w.run-mark" select="'%1: %2'"/>
  <xsl:variable name="w.this-run" select="'This run'"/>
  <xsl:variable name="w.run-absent" select="'Not run'"/>
  <xsl:variable name="w.failing-since" select="'Failing since %1, %2 runs'"/>
  <xsl:variable name="w.failing-new" select="'New failure'"/>
  <xsl:variable name="w.unstable" select="'Unstable'"/>
  <xsl:variable name="w.unstable-rule" select="'The verdict changed between passed and failing at least 3 times in the last 10 runs.'"/>
  <xsl:variable name="w.previous-first-failure" select="'In the previous run the first failure was:'"/>
  <xsl:variable name="w.status.not-verified" select="'Passed, not verified (no model file)'"/>
  <xsl:variable name="w.verdict-not-verified" select="', %1 of them not verified (no model file)'"/>
  <xsl:variable name="w.count-not-verified" select="'%1 not verified'"/>
  <xsl:variable name="w.type.Statechart" select="'Statechart test'"/>
  <xsl:variable name="w.type.Flowchart" select="'Flowchart test'"/>
  <xsl:variable name="w.left.heading" select="'Where the run left the model'"/>
  <xsl:variable name="w.left.reason.rejected" select="'The sequence diagram refused %1: the step it logged is not one the diagram allows at that point.'"/>
  <xsl:variable name="w.left.reason.unreachable" select="'No path of the chart reaches %1 from where the run stood.'"/>
  <xsl:variable name="w.left.reason.unfinished" select="'The run ended before the model did: the sequence diagram accepted every step, but the progress stayed below 100 %.'"/>
  <xsl:variable name="w.left.reason.short" select="'The run ended before the model did: the progress reached 100 %, but the run never reached the last line of the sequence diagram.'"/>
  <xsl:variable name="w.left.reason.no-termination" select="'After the last assertion no termination of the chart is reachable from where the run ended.'"/>
  <xsl:variable name="w.left.reason.other" select="'The run left the model.'"/>
  <xsl:variable name="w.left.came" select="'What came'"/>
  <xsl:variable name="w.left.after" select="'Last accepted'"/>
  <xsl:variable name="w.left.none-accepted" select="'None: the model accepted no assertion before it.'"/>
  <xsl:variable name="w.left.within" select="'Inside'"/>
  <xsl:variable name="w.left.stood" select="'Where the run stood'"/>
  <xsl:variable name="w.left.ended" select="'Where the run ended'"/>
  <xsl:variable name="w.left.allowed" select="'What the model allowed instead'"/>
  <xsl:variable name="w.left.owed" select="'What the model still expected'"/>
  <xsl:variable name="w.left.allowed-nothing" select="'Nothing: the model allowed no further step there.'"/>
  <xsl:variable name="w.left.more" select="'and %1 more'"/>
  <xsl:variable name="w.left.unchecked" select="'Not checked'"/>
  <xsl:variable name="w.left.unreported" select="'%1 later assertions were not checked.'"/>
  <xsl:variable name="w.left.unreported-one" select="'%1 later assertion was not checked.'"/>
  <xsl:variable name="w.left.refused-mark" select="'Refused by the model'"/>
  <xsl:variable name="w.left.assertion" select="'assertion %1'"/>
  <xsl:variable name="w.left.step" select="'step %1'"/>
  <xsl:variable name="w.left.step-message" select="'step %1 “%2”'"/>
  <xsl:variable name="w.left.quoted" select="'“%1”'"/>
  <xsl:variable name="w.left.state" select="'state %1'"/>
  <xsl:variable name="w.left.transition" select="'transition %1'"/>
  <xsl:variable name="w.left.element" select="'element %1'"/>
  <xsl:variable name="w.left.round" select="'round %1'"/>
  <xsl:variable name="w.left.s.at" select="'Left the model at assertion %1'"/>
  <xsl:variable name="w.left.s.left" select="'Left the model'"/>
  <xsl:variable name="w.left.s.colon" select="': '"/>
  <xsl:variable name="w.left.s.logged" select="'logged %1'"/>
  <xsl:variable name="w.left.s.then" select="' '"/>
  <xsl:variable name="w.left.s.allowed" select="'where the model allowed %1'"/>
  <xsl:variable name="w.left.s.allowed-nothing" select="'where the model allowed nothing more'"/>
  <xsl:variable name="w.left.s.or" select="' or '"/>
  <xsl:variable name="w.left.s.more" select="' (and %1 more)'"/>
  <xsl:variable name="w.left.s.paren" select="' (%1)'"/>
  <xsl:variable name="w.left.s.comma" select="', '"/>
  <xsl:variable name="w.left.s.nest" select="' › '"/>
  <xsl:variable name="w.left.s.from" select="'from %1'"/>
  <xsl:variable name="w.left.s.unreported" select="'%1 later assertions not checked'"/>
  <xsl:variable name="w.left.s.unreported-one" select="'%1 later assertion not checked'"/>
  <xsl:variable name="w.left.s.semicolon" select="'; '"/>
  <xsl:variable name="w.left.s.end" select="'.'"/>
  <xsl:variable name="w.left.s.unfinished" select="'The run ended before the model did, the progress below 100 %'"/>
  <xsl:variable name="w.left.s.short" select="'The run ended before the model did, short of the last line of the sequence diagram'"/>
  <xsl:variable name="w.left.s.owed" select="'the model still expected %1'"/>
  <xsl:variable name="w.left.s.owed-nothing" select="'the model expected nothing more'"/>
  <xsl:variable name="w.left.s.no-termination" select="'After the last assertion no termination is reachable'"/>
  <xsl:variable name="w.left.s.list" select="', '"/>
  <xsl:variable name="w.left.group" select="'%1 — '"/>
  <xsl:variable name="w.left.at-assertion" select="' (assertion %1)'"/>
  <xsl:variable name="w.left.same-as" select="'Left the model at the same point as %1.'"/>
  <xsl:variable name="w.left.point.unfinished" select="'the end of the run (progress below 100 %)'"/>
  <xsl:variable name="w.left.point.short" select="'the end of the run (short of the last line of the sequence diagram)'"/>
  <xsl:variable name="w.left.point.no-termination" select="'after the last assertion'"/>
  <xsl:variable name="w.left.moved" select="'The run now leaves the model at %1; in the previous run it left it at %2.'"/>
  <xsl:variable name="w.left.moved-short" select="'now leaves the model at %1; in the previous run at %2'"/>
  <xsl:variable name="w.left.moved-new" select="'The run now leaves the model at %1; in the previous run it stayed in the model.'"/>
  <xsl:variable name="w.left.moved-short-new" select="'now leaves the model at %1; in the previous run it stayed in the model'"/>

</xsl:stylesheet>
