<?xml version="1.0" encoding="UTF-8"?>
<!-- The quallo test report as an HTML page in Traditional Chinese: the words of the page;
     the layout comes from TestResultPage.xsl beside this sheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="TestResultPage.xsl"/>

  <xsl:variable name="lang" select="'zh-Hant'"/>
  <xsl:variable name="w.report-testcontext" select="'測試情境報告'"/>
  <xsl:variable name="w.report-testcase" select="'測試案例報告'"/>
  <xsl:variable name="w.status.PASSED" select="'通過'"/>
  <xsl:variable name="w.status.FAILED" select="'失敗'"/>
  <xsl:variable name="w.status.ERROR" select="'錯誤'"/>
  <xsl:variable name="w.status.UNDEFINED" select="'未定義'"/>
  <xsl:variable name="w.verdict-context" select="'%2 個測試案例中有 %1 個通過'"/>
  <xsl:variable name="w.verification-label" select="'驗證：'"/>
  <xsl:variable name="w.time" select="'報告時間'"/>
  <xsl:variable name="w.user" select="'使用者'"/>
  <xsl:variable name="w.machine" select="'電腦'"/>
  <xsl:variable name="w.os" select="'作業系統'"/>
  <xsl:variable name="w.vantorel-version" select="'Vantorel 版本'"/>
  <xsl:variable name="w.lumo-version" select="'Lumo 版本'"/>
  <xsl:variable name="w.project" select="'專案'"/>
  <xsl:variable name="w.component" select="'元件'"/>
  <xsl:variable name="w.configuration" select="'組態'"/>
  <xsl:variable name="w.summary" select="'摘要'"/>
  <xsl:variable name="w.total" select="'總計'"/>
  <xsl:variable name="w.no-testcases" select="'此測試情境不包含任何測試案例。'"/>
  <xsl:variable name="w.testcases" select="'測試案例'"/>
  <xsl:variable name="w.overview-caption" select="'測試案例（未通過者排在前面）'"/>
  <xsl:variable name="w.results" select="'各測試案例的結果'"/>
  <xsl:variable name="w.col.status" select="'狀態'"/>
  <xsl:variable name="w.col.testcase" select="'測試案例'"/>
  <xsl:variable name="w.col.type" select="'類型'"/>
  <xsl:variable name="w.col.verification" select="'驗證'"/>
  <xsl:variable name="w.col.coverage" select="'涵蓋率'"/>
  <xsl:variable name="w.col.assertions" select="'斷言'"/>
  <xsl:variable name="w.col.report" select="'報告'"/>
  <xsl:variable name="w.open-report" select="'開啟報告'"/>
  <xsl:variable name="w.page-address-unknown" select="'無連結：沒有本次執行的歷史，頁面位址未知'"/>
  <xsl:variable name="w.back-to-context" select="'返回測試情境報告'"/>
  <xsl:variable name="w.type.SD" select="'循序圖測試'"/>
  <xsl:variable name="w.type.Code" select="'程式碼測試'"/>
  <xsl:variable name="w.assertion-counts" select="'斷言：%1，失敗：%2'"/>
  <xsl:variable name="w.no-assertions" select="'此測試案例沒有記錄任何斷言。'"/>
  <xsl:variable name="w.col.number" select="'序號'"/>
  <xsl:variable name="w.col.instance" select="'循序圖實例'"/>
  <xsl:variable name="w.col.message-id" select="'訊息 ID'"/>
  <xsl:variable name="w.col.message" select="'訊息'"/>
  <xsl:variable name="w.col.step" select="'步驟'"/>
  <xsl:variable name="w.assertion-table" select="'斷言表'"/>
  <xsl:variable name="w.col.guid" select="'GUID'"/>
  <xsl:variable name="w.col.arbiter" select="'仲裁'"/>
  <xsl:variable name="w.col.file" select="'檔案'"/>
  <xsl:variable name="w.col.line" select="'行'"/>
  <xsl:variable name="w.col.assertion" select="'斷言'"/>
  <xsl:variable name="w.arbiter.internal" select="'內部'"/>
  <xsl:variable name="w.arbiter.external" select="'外部'"/>
  <xsl:variable name="w.sd-instance" select="'循序圖實例'"/>
  <xsl:variable name="w.sd-name" select="'循序圖'"/>
  <xsl:variable name="w.sd-status" select="'循序圖結果'"/>
  <xsl:variable name="w.coverage" select="'涵蓋率'"/>
  <xsl:variable name="w.coverage-steps" select="'第 %1 步，共 %2 步'"/>
  <xsl:variable name="w.picture-expected" select="'預期序列'"/>
  <xsl:variable name="w.picture-result" select="'記錄的序列'"/>
  <xsl:variable name="w.filter-label" select="'顯示'"/>
  <xsl:variable name="w.search-label" select="'搜尋'"/>
  <xsl:variable name="w.search-placeholder" select="'名稱、訊息或檔案'"/>
  <xsl:variable name="w.shown" select="'顯示 %2 項中的 %1 項'"/>
  <xsl:variable name="w.first-failure" select="'第一個失敗的斷言'"/>
  <xsl:variable name="w.at-line" select="'%1，第 %2 行'"/>
  <xsl:variable name="w.failing-caption" select="'失敗的斷言：%2 個中的 %1 個'"/>
  <xsl:variable name="w.more-failing" select="'測試案例頁面上還有 %1 個失敗的斷言'"/>
  <xsl:variable name="w.parts-heading" select="'完整斷言表（分部分）'"/>
  <xsl:variable name="w.part-range" select="'第 %1–%2 列'"/>
  <xsl:variable name="w.part-of" select="'第 %1 部分，共 %2 部分'"/>
  <xsl:variable name="w.previous-part" select="'上一部分'"/>
  <xsl:variable name="w.next-part" select="'下一部分'"/>
  <xsl:variable name="w.back-to-testcase" select="'返回測試案例報告'"/>
  <xsl:variable name="w.rows-shown" select="'此處顯示：前 %1 列、失敗的列以及執行離開模型處附近的列；全部 %2 列見下方表格的各部分。'"/>
  <xsl:variable name="w.testcases-shown" select="'此處顯示：%2 個測試案例中的 %1 個，未通過的在前；全部測試案例依報告順序見下方清單的各部分。'"/>
  <xsl:variable name="w.testcase-parts-heading" select="'全部測試案例（分部分）'"/>
  <xsl:variable name="w.vr.not-terminated" select="'測試案例未如預期結束'"/>
  <xsl:variable name="w.vr.switched-off" select="'結果驗證已關閉'"/>
  <xsl:variable name="w.vr.unsupported-elements" select="'狀態圖包含結果驗證不支援的元素'"/>
  <xsl:variable name="w.vr.code-test" select="'程式碼測試案例不進行結果驗證'"/>
  <xsl:variable name="w.vr.parallel" select="'目前不支援對含有 parallel 互動運算子的循序圖進行結果驗證'"/>
  <xsl:variable name="w.vr.successful" select="'結果驗證成功'"/>
  <xsl:variable name="w.vr.failed" select="'結果驗證失敗'"/>
  <xsl:variable name="w.since-previous" select="'自上次執行（%1）以來'"/>
  <xsl:variable name="w.since-previous-none" select="'自上次執行以來'"/>
  <xsl:variable name="w.changes.new-failures" select="'新增失敗'"/>
  <xsl:variable name="w.changes.fixed" select="'已修正'"/>
  <xsl:variable name="w.changes.still-failing" select="'仍然失敗'"/>
  <xsl:variable name="w.changes.new-testcases" select="'新增測試案例'"/>
  <xsl:variable name="w.changes.gone" select="'已移除的測試案例'"/>
  <xsl:variable name="w.no-change" select="'自上次執行以來沒有變化：%2 個測試案例中有 %1 個通過。'"/>
  <xsl:variable name="w.no-earlier-run" select="'此資料夾中沒有此報告的較早執行記錄。'"/>
  <xsl:variable name="w.restart.unreadable" select="'無法讀取此報告先前的歷史記錄：檔案已損毀、不完整或為空。'"/>
  <xsl:variable name="w.restart.foreign" select="'無法使用先前的歷史記錄檔案：它不是此報告的歷史記錄。'"/>
  <xsl:variable name="w.restart.newer" select="'無法讀取先前的歷史記錄：它由較新版本的 quallo 寫入。'"/>
  <xsl:variable name="w.restart.inconsistent" select="'無法使用先前的歷史記錄：其中的執行記錄互相矛盾。'"/>
  <xsl:variable name="w.restart.other" select="'無法使用先前的歷史記錄。'"/>
  <xsl:variable name="w.restart.kept-as" select="'舊檔案已保留為 %1。'"/>
  <xsl:variable name="w.restart.not-kept" select="'舊檔案無法保留。'"/>
  <xsl:variable name="w.restart.starts-again" select="'歷史記錄從本次執行重新開始。'"/>
  <xsl:variable name="w.col.recent-runs" select="'最近執行'"/>
  <xsl:variable name="w.runs-label" select="'最近 %1 次執行，由舊到新'"/>
  <xsl:variable name="w.run-mark" select="'%1：%2'"/>
  <xsl:variable name="w.this-run" select="'本次執行'"/>
  <xsl:variable name="w.run-absent" select="'未執行'"/>
  <xsl:variable name="w.failing-since" select="'自 %1 起失敗，已連續 %2 次執行'"/>
  <xsl:variable name="w.failing-new" select="'新增失敗'"/>
  <xsl:variable name="w.unstable" select="'不穩定'"/>
  <xsl:variable name="w.unstable-rule" select="'在最近 10 次執行中，結果在通過與失敗之間至少變化了 3 次。'"/>
  <xsl:variable name="w.previous-first-failure" select="'上次執行中的第一個失敗是：'"/>
  <xsl:variable name="w.status.not-verified" select="'通過，未驗證（無模型檔案）'"/>
  <xsl:variable name="w.verdict-not-verified" select="'，其中 %1 個未驗證（無模型檔案）'"/>
  <xsl:variable name="w.count-not-verified" select="'%1 個未驗證'"/>
  <xsl:variable name="w.type.Statechart" select="'狀態圖測試'"/>
  <xsl:variable name="w.type.Flowchart" select="'流程圖測試'"/>
  <xsl:variable name="w.left.heading" select="'執行偏離模型之處'"/>
  <xsl:variable name="w.left.reason.rejected" select="'循序圖拒絕了%1：所記錄的步驟在該處不被循序圖允許。'"/>
  <xsl:variable name="w.left.reason.unreachable" select="'從執行所在的位置出發，圖中沒有任何路徑能到達%1。'"/>
  <xsl:variable name="w.left.reason.unfinished" select="'執行在模型結束之前就結束了：循序圖接受了每一個步驟，但進度一直低於 100%。'"/>
  <xsl:variable name="w.left.reason.short" select="'執行在模型結束之前就結束了：進度已達到 100%，但執行始終沒有到達循序圖的最後一行。'"/>
  <xsl:variable name="w.left.reason.no-termination" select="'在最後一個斷言之後，從執行結束的位置無法到達圖的任何終止點。'"/>
  <xsl:variable name="w.left.reason.other" select="'執行偏離了模型。'"/>
  <xsl:variable name="w.left.came" select="'實際記錄'"/>
  <xsl:variable name="w.left.after" select="'最後被接受'"/>
  <xsl:variable name="w.left.none-accepted" select="'無：在此之前模型沒有接受任何斷言。'"/>
  <xsl:variable name="w.left.within" select="'所在片段'"/>
  <xsl:variable name="w.left.stood" select="'執行所在位置'"/>
  <xsl:variable name="w.left.ended" select="'執行結束位置'"/>
  <xsl:variable name="w.left.allowed" select="'模型允許的內容'"/>
  <xsl:variable name="w.left.owed" select="'模型仍在等待的內容'"/>
  <xsl:variable name="w.left.allowed-nothing" select="'無：模型在該處不允許任何後續步驟。'"/>
  <xsl:variable name="w.left.more" select="'另有 %1 項'"/>
  <xsl:variable name="w.left.unchecked" select="'未檢查'"/>
  <xsl:variable name="w.left.unreported" select="'其後的 %1 個斷言未被檢查。'"/>
  <xsl:variable name="w.left.unreported-one" select="'其後的 %1 個斷言未被檢查。'"/>
  <xsl:variable name="w.left.refused-mark" select="'被模型拒絕'"/>
  <xsl:variable name="w.left.assertion" select="'第 %1 個斷言'"/>
  <xsl:variable name="w.left.step" select="'步驟 %1'"/>
  <xsl:variable name="w.left.step-message" select="'步驟 %1「%2」'"/>
  <xsl:variable name="w.left.quoted" select="'「%1」'"/>
  <xsl:variable name="w.left.state" select="'狀態 %1'"/>
  <xsl:variable name="w.left.transition" select="'轉換 %1'"/>
  <xsl:variable name="w.left.element" select="'元素 %1'"/>
  <xsl:variable name="w.left.round" select="'第 %1 輪'"/>
  <xsl:variable name="w.left.s.at" select="'在第 %1 個斷言處偏離模型'"/>
  <xsl:variable name="w.left.s.left" select="'偏離模型'"/>
  <xsl:variable name="w.left.s.colon" select="'：'"/>
  <xsl:variable name="w.left.s.logged" select="'記錄了%1'"/>
  <xsl:variable name="w.left.s.then" select="'，'"/>
  <xsl:variable name="w.left.s.allowed" select="'而模型允許的是%1'"/>
  <xsl:variable name="w.left.s.allowed-nothing" select="'而模型不再允許任何內容'"/>
  <xsl:variable name="w.left.s.or" select="'或'"/>
  <xsl:variable name="w.left.s.more" select="'（另有 %1 項）'"/>
  <xsl:variable name="w.left.s.paren" select="'（%1）'"/>
  <xsl:variable name="w.left.s.comma" select="'，'"/>
  <xsl:variable name="w.left.s.nest" select="' › '"/>
  <xsl:variable name="w.left.s.from" select="'起點為%1'"/>
  <xsl:variable name="w.left.s.unreported" select="'其後 %1 個斷言未檢查'"/>
  <xsl:variable name="w.left.s.unreported-one" select="'其後 %1 個斷言未檢查'"/>
  <xsl:variable name="w.left.s.semicolon" select="'；'"/>
  <xsl:variable name="w.left.s.end" select="'。'"/>
  <xsl:variable name="w.left.s.unfinished" select="'執行在模型結束之前結束，進度低於 100%'"/>
  <xsl:variable name="w.left.s.short" select="'執行在模型結束之前結束，沒有到達循序圖的最後一行'"/>
  <xsl:variable name="w.left.s.owed" select="'模型仍在等待%1'"/>
  <xsl:variable name="w.left.s.owed-nothing" select="'模型不再等待任何內容'"/>
  <xsl:variable name="w.left.s.no-termination" select="'在最後一個斷言之後無法到達任何終止點'"/>
  <xsl:variable name="w.left.s.list" select="'、'"/>
  <xsl:variable name="w.left.group" select="'%1——'"/>
  <xsl:variable name="w.left.at-assertion" select="'（第 %1 個斷言）'"/>
  <xsl:variable name="w.left.same-as" select="'與 %1 在同一處偏離模型。'"/>
  <xsl:variable name="w.left.point.unfinished" select="'執行結束處（進度低於 100%）'"/>
  <xsl:variable name="w.left.point.short" select="'執行結束處（沒有到達循序圖的最後一行）'"/>
  <xsl:variable name="w.left.point.no-termination" select="'最後一個斷言之後'"/>
  <xsl:variable name="w.left.moved" select="'執行偏離模型之處已改變：現在為%1；上次執行時為%2。'"/>
  <xsl:variable name="w.left.moved-short" select="'現在偏離模型之處為%1；上次執行時為%2'"/>
  <xsl:variable name="w.left.moved-new" select="'執行偏離模型之處已改變：現在為%1；上次執行時沒有偏離模型。'"/>
  <xsl:variable name="w.left.moved-short-new" select="'現在偏離模型之處為%1；上次執行時沒有偏離模型'"/>

</xsl:stylesheet>
