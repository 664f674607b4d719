<?xml version="1.0" encoding="UTF-8"?>
<!-- The quallo test report as an HTML page in Simplified Chinese: the words of the page;
     the layout comes from TestResultPage.xsl beside this sheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="TestResultPage.xsl"/>

  <xsl:variable name="lang" select="'zh-Hans'"/>
  <xsl:variable name="w.report-testcontext" select="'测试上下文报告'"/>
  <xsl:variable name="w.report-testcase" select="'测试用例报告'"/>
  <xsl:variable name="w.status.PASSED" select="'通过'"/>
  <xsl:variable name="w.status.FAILED" select="'失败'"/>
  <xsl:variable name="w.status.ERROR" select="'错误'"/>
  <xsl:variable name="w.status.UNDEFINED" select="'未定义'"/>
  <xsl:variable name="w.verdict-context" select="'%2 个测试用例中有 %1 个通过'"/>
  <xsl:variable name="w.verification-label" select="'验证：'"/>
  <xsl:variable name="w.time" select="'报告时间'"/>
  <xsl:variable name="w.user" select="'用户'"/>
  <xsl:variable name="w.machine" select="'计算机'"/>
  <xsl:variable name="w.os" select="'操作系统'"/>
  <xsl:variable name="w.vantorel-version" select="'Vantorel 版本'"/>
  <xsl:variable name="w.lumo-version" select="'Lumo 版本'"/>
  <xsl:variable name="w.project" select="'项目'"/>
  <xsl:variable name="w.component" select="'组件'"/>
  <xsl:variable name="w.configuration" select="'配置'"/>
  <xsl:variable name="w.summary" select="'概要'"/>
  <xsl:variable name="w.total" select="'总计'"/>
  <xsl:variable name="w.no-testcases" select="'此测试上下文不包含任何测试用例。'"/>
  <xsl:variable name="w.testcases" select="'测试用例'"/>
  <xsl:variable name="w.overview-caption" select="'测试用例（未通过的排在前面）'"/>
  <xsl:variable name="w.results" select="'各测试用例的结果'"/>
  <xsl:variable name="w.col.status" select="'状态'"/>
  <xsl:variable name="w.col.testcase" select="'测试用例'"/>
  <xsl:variable name="w.col.type" select="'类型'"/>
  <xsl:variable name="w.col.verification" select="'验证'"/>
  <xsl:variable name="w.col.coverage" select="'覆盖率'"/>
  <xsl:variable name="w.col.assertions" select="'断言'"/>
  <xsl:variable name="w.col.report" select="'报告'"/>
  <xsl:variable name="w.open-report" select="'打开报告'"/>
  <xsl:variable name="w.page-address-unknown" select="'无链接：没有本次运行的历史，页面地址未知'"/>
  <xsl:variable name="w.back-to-context" select="'返回测试上下文报告'"/>
  <xsl:variable name="w.type.SD" select="'顺序图测试'"/>
  <xsl:variable name="w.type.Code" select="'代码测试'"/>
  <xsl:variable name="w.assertion-counts" select="'断言：%1，失败：%2'"/>
  <xsl:variable name="w.no-assertions" select="'此测试用例没有记录任何断言。'"/>
  <xsl:variable name="w.col.number" select="'序号'"/>
  <xsl:variable name="w.col.instance" select="'顺序图实例'"/>
  <xsl:variable name="w.col.message-id" select="'消息 ID'"/>
  <xsl:variable name="w.col.message" select="'消息'"/>
  <xsl:variable name="w.col.step" select="'步骤'"/>
  <xsl:variable name="w.assertion-table" select="'断言表'"/>
  <xsl:variable name="w.col.guid" select="'GUID'"/>
  <xsl:variable name="w.col.arbiter" select="'仲裁'"/>
  <xsl:variable name="w.col.file" select="'文件'"/>
  <xsl:variable name="w.col.line" select="'行'"/>
  <xsl:variable name="w.col.assertion" select="'断言'"/>
  <xsl:variable name="w.arbiter.internal" select="'内部'"/>
  <xsl:variable name="w.arbiter.external" select="'外部'"/>
  <xsl:variable name="w.sd-instance" select="'顺序图实例'"/>
  <xsl:variable name="w.sd-name" select="'顺序图'"/>
  <xsl:variable name="w.sd-status" select="'顺序图结果'"/>
  <xsl:variable name="w.coverage" select="'覆盖率'"/>
  <xsl:variable name="w.coverage-steps" select="'第 %1 步，共 %2 步'"/>
  <xsl:variable name="w.picture-expected" select="'预期序列'"/>
  <xsl:variable name="w.picture-result" select="'记录的序列'"/>
  <xsl:variable name="w.filter-label" select="'显示'"/>
  <xsl:variable name="w.search-label" select="'搜索'"/>
  <xsl:variable name="w.search-placeholder" select="'名称、消息或文件'"/>
  <xsl:variable name="w.shown" select="'显示 %2 项中的 %1 项'"/>
  <xsl:variable name="w.first-failure" select="'第一个失败的断言'"/>
  <xsl:variable name="w.at-line" select="'%1，第 %2 行'"/>
  <xsl:variable name="w.failing-caption" select="'失败的断言：%2 个中的 %1 个'"/>
  <xsl:variable name="w.more-failing" select="'测试用例页面上还有 %1 个失败的断言'"/>
  <xsl:variable name="w.parts-heading" select="'完整断言表（分部分）'"/>
  <xsl:variable name="w.part-range" select="'第 %1–%2 行'"/>
  <xsl:variable name="w.part-of" select="'第 %1 部分，共 %2 部分'"/>
  <xsl:variable name="w.previous-part" select="'上一部分'"/>
  <xsl:variable name="w.next-part" select="'下一部分'"/>
  <xsl:variable name="w.back-to-testcase" select="'返回测试用例报告'"/>
  <xsl:variable name="w.rows-shown" select="'此处显示：前 %1 行、失败的行以及运行离开模型处附近的行；全部 %2 行见下方表格的各部分。'"/>
  <xsl:variable name="w.testcases-shown" select="'此处显示：%2 个测试用例中的 %1 个，未通过的在前；全部测试用例按报告顺序见下方列表的各部分。'"/>
  <xsl:variable name="w.testcase-parts-heading" select="'全部测试用例（分部分）'"/>
  <xsl:variable name="w.vr.not-terminated" select="'测试用例未按预期结束'"/>
  <xsl:variable name="w.vr.switched-off" select="'结果验证已关闭'"/>
  <xsl:variable name="w.vr.unsupported-elements" select="'状态图包含结果验证不支持的元素'"/>
  <xsl:variable name="w.vr.code-test" select="'代码测试用例不进行结果验证'"/>
  <xsl:variable name="w.vr.parallel" select="'目前不支持对含有 parallel 交互运算符的顺序图进行结果验证'"/>
  <xsl:variable name="w.vr.successful" select="'结果验证成功'"/>
  <xsl:variable name="w.vr.failed" select="'结果验证失败'"/>
  <xsl:variable name="w.since-previous" select="'自上次运行（%1）以来'"/>
  <xsl:variable name="w.since-previous-none" select="'自上次运行以来'"/>
  <xsl:variable name="w.changes.new-failures" select="'新增失败'"/>
  <xsl:variable name="w.changes.fixed" select="'已修复'"/>
  <xsl:variable name="w.changes.still-failing" select="'仍然失败'"/>
  <xsl:variable name="w.changes.new-testcases" select="'新增测试用例'"/>
  <xsl:variable name="w.changes.gone" select="'已移除的测试用例'"/>
  <xsl:variable name="w.no-change" select="'自上次运行以来没有变化：%2 个测试用例中有 %1 个通过。'"/>
  <xsl:variable name="w.no-earlier-run" select="'此文件夹中没有此报告的更早运行记录。'"/>
  <xsl:variable name="w.restart.unreadable" select="'无法读取此报告之前的历史记录：文件已损坏、不完整或为空。'"/>
  <xsl:variable name="w.restart.foreign" select="'无法使用之前的历史记录文件：它不是此报告的历史记录。'"/>
  <xsl:variable name="w.restart.newer" select="'无法读取之前的历史记录：它由更新版本的 quallo 写入。'"/>
  <xsl:variable name="w.restart.inconsistent" select="'无法使用之前的历史记录：其中的运行记录相互矛盾。'"/>
  <xsl:variable name="w.restart.other" select="'无法使用之前的历史记录。'"/>
  <xsl:variable name="w.restart.kept-as" select="'旧文件已保存为 %1。'"/>
  <xsl:variable name="w.restart.not-kept" select="'旧文件未能保存。'"/>
  <xsl:variable name="w.restart.starts-again" select="'历史记录从本次运行重新开始。'"/>
  <xsl:variable name="w.col.recent-runs" select="'最近运行'"/>
  <xsl:variable name="w.runs-label" select="'最近 %1 次运行，从早到晚'"/>
  <xsl:variable name="w.run-mark" select="'%1：%2'"/>
  <xsl:variable name="w.this-run" select="'本次运行'"/>
  <xsl:variable name="w.run-absent" select="'未运行'"/>
  <xsl:variable name="w.failing-since" select="'自 %1 起失败，已连续 %2 次运行'"/>
  <xsl:variable name="w.failing-new" select="'新增失败'"/>
  <xsl:variable name="w.unstable" select="'不稳定'"/>
  <xsl:variable name="w.unstable-rule" select="'在最近 10 次运行中，结果在通过与失败之间至少变化了 3 次。'"/>
  <xsl:variable name="w.previous-first-failure" select="'上次运行中的第一个失败是：'"/>
  <xsl:variable name="w.status.not-verified" select="'通过，未验证（无模型文件）'"/>
  <xsl:variable name="w.verdict-not-verified" select="'，其中 %1 个未验证（无模型文件）'"/>
  <xsl:variable name="w.count-not-verified" select="'%1 个未验证'"/>
  <xsl:variable name="w.type.Statechart" select="'状态图测试'"/>
  <xsl:variable name="w.type.Flowchart" select="'流程图测试'"/>
  <xsl:variable name="w.left.heading" select="'运行偏离模型之处'"/>
  <xsl:variable name="w.left.reason.rejected" select="'顺序图拒绝了%1：所记录的步骤在该处不被顺序图允许。'"/>
  <xsl:variable name="w.left.reason.unreachable" select="'从运行所在的位置出发，图中没有任何路径能到达%1。'"/>
  <xsl:variable name="w.left.reason.unfinished" select="'运行在模型结束之前就结束了：顺序图接受了每一个步骤，但进度一直低于 100%。'"/>
  <xsl:variable name="w.left.reason.short" select="'运行在模型结束之前就结束了：进度已达到 100%，但运行始终没有到达顺序图的最后一行。'"/>
  <xsl:variable name="w.left.reason.no-termination" select="'在最后一个断言之后，从运行结束的位置无法到达图的任何终止点。'"/>
  <xsl:variable name="w.left.reason.other" select="'运行偏离了模型。'"/>
  <xsl:variable name="w.left.came" select="'实际记录'"/>
  <xsl:variable name="w.left.after" select="'最后被接受'"/>
  <xsl:variable name="w.left.none-accepted" select="'无：在此之前模型没有接受任何断言。'"/>
  <xsl:variable name="w.left.within" select="'所在片段'"/>
  <xsl:variable name="w.left.stood" select="'运行所在位置'"/>
  <xsl:variable name="w.left.ended" select="'运行结束位置'"/>
  <xsl:variable name="w.left.allowed" select="'模型允许的内容'"/>
  <xsl:variable name="w.left.owed" select="'模型仍在等待的内容'"/>
  <xsl:variable name="w.left.allowed-nothing" select="'无：模型在该处不允许任何后续步骤。'"/>
  <xsl:variable name="w.left.more" select="'另有 %1 项'"/>
  <xsl:variable name="w.left.unchecked" select="'未检查'"/>
  <xsl:variable name="w.left.unreported" select="'其后的 %1 个断言未被检查。'"/>
  <xsl:variable name="w.left.unreported-one" select="'其后的 %1 个断言未被检查。'"/>
  <xsl:variable name="w.left.refused-mark" select="'被模型拒绝'"/>
  <xsl:variable name="w.left.assertion" select="'第 %1 个断言'"/>
  <xsl:variable name="w.left.step" select="'步骤 %1'"/>
  <xsl:variable name="w.left.step-message" select="'步骤 %1“%2”'"/>
  <xsl:variable name="w.left.quoted" select="'“%1”'"/>
  <xsl:variable name="w.left.state" select="'状态 %1'"/>
  <xsl:variable name="w.left.transition" select="'迁移 %1'"/>
  <xsl:variable name="w.left.element" select="'元素 %1'"/>
  <xsl:variable name="w.left.round" select="'第 %1 轮'"/>
  <xsl:variable name="w.left.s.at" select="'在第 %1 个断言处偏离模型'"/>
  <xsl:variable name="w.left.s.left" select="'偏离模型'"/>
  <xsl:variable name="w.left.s.colon" select="'：'"/>
  <xsl:variable name="w.left.s.logged" select="'记录了%1'"/>
  <xsl:variable name="w.left.s.then" select="'，'"/>
  <xsl:variable name="w.left.s.allowed" select="'而模型允许的是%1'"/>
  <xsl:variable name="w.left.s.allowed-nothing" select="'而模型不再允许任何内容'"/>
  <xsl:variable name="w.left.s.or" select="'或'"/>
  <xsl:variable name="w.left.s.more" select="'（另有 %1 项）'"/>
  <xsl:variable name="w.left.s.paren" select="'（%1）'"/>
  <xsl:variable name="w.left.s.comma" select="'，'"/>
  <xsl:variable name="w.left.s.nest" select="' › '"/>
  <xsl:variable name="w.left.s.from" select="'起点为%1'"/>
  <xsl:variable name="w.left.s.unreported" select="'其后 %1 个断言未检查'"/>
  <xsl:variable name="w.left.s.unreported-one" select="'其后 %1 个断言未检查'"/>
  <xsl:variable name="w.left.s.semicolon" select="'；'"/>
  <xsl:variable name="w.left.s.end" select="'。'"/>
  <xsl:variable name="w.left.s.unfinished" select="'运行在模型结束之前结束，进度低于 100%'"/>
  <xsl:variable name="w.left.s.short" select="'运行在模型结束之前结束，没有到达顺序图的最后一行'"/>
  <xsl:variable name="w.left.s.owed" select="'模型仍在等待%1'"/>
  <xsl:variable name="w.left.s.owed-nothing" select="'模型不再等待任何内容'"/>
  <xsl:variable name="w.left.s.no-termination" select="'在最后一个断言之后无法到达任何终止点'"/>
  <xsl:variable name="w.left.s.list" select="'、'"/>
  <xsl:variable name="w.left.group" select="'%1——'"/>
  <xsl:variable name="w.left.at-assertion" select="'（第 %1 个断言）'"/>
  <xsl:variable name="w.left.same-as" select="'与 %1 在同一处偏离模型。'"/>
  <xsl:variable name="w.left.point.unfinished" select="'运行结束处（进度低于 100%）'"/>
  <xsl:variable name="w.left.point.short" select="'运行结束处（没有到达顺序图的最后一行）'"/>
  <xsl:variable name="w.left.point.no-termination" select="'最后一个断言之后'"/>
  <xsl:variable name="w.left.moved" select="'运行偏离模型之处已改变：现在为%1；上次运行时为%2。'"/>
  <xsl:variable name="w.left.moved-short" select="'现在偏离模型之处为%1；上次运行时为%2'"/>
  <xsl:variable name="w.left.moved-new" select="'运行偏离模型之处已改变：现在为%1；上次运行时没有偏离模型。'"/>
  <xsl:variable name="w.left.moved-short-new" select="'现在偏离模型之处为%1；上次运行时没有偏离模型'"/>

</xsl:stylesheet>
