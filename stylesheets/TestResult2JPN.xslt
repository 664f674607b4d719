<?xml version="1.0" encoding="UTF-8"?>
<!-- The quallo test report as an HTML page in Japanese: the words of the page;
     the layout comes from TestResultPage.xsl beside this sheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="TestResultPage.xsl"/>

  <xsl:variable name="lang" select="'ja'"/>
  <xsl:variable name="w.report-testcontext" select="'テストコンテキストレポート'"/>
  <xsl:variable name="w.report-testcase" select="'テストケースレポート'"/>
  <xsl:variable name="w.status.PASSED" select="'合格'"/>
  <xsl:variable name="w.status.FAILED" select="'不合格'"/>
  <xsl:variable name="w.status.ERROR" select="'エラー'"/>
  <xsl:variable name="w.status.UNDEFINED" select="'未定'"/>
  <xsl:variable name="w.verdict-context" select="'%2 件のテストケースのうち %1 件が合格'"/>
  <xsl:variable name="w.verification-label" select="'検証：'"/>
  <xsl:variable name="w.time" select="'レポート作成日時'"/>
  <xsl:variable name="w.user" select="'ユーザー'"/>
  <xsl:variable name="w.machine" select="'コンピューター'"/>
  <xsl:variable name="w.os" select="'オペレーティングシステム'"/>
  <xsl:variable name="w.vantorel-version" select="'Vantorel バージョン'"/>
  <xsl:variable name="w.lumo-version" select="'Lumo バージョン'"/>
  <xsl:variable name="w.project" select="'プロジェクト'"/>
  <xsl:variable name="w.component" select="'コンポーネント'"/>
  <xsl:variable name="w.configuration" select="'構成'"/>
  <xsl:variable name="w.summary" select="'概要'"/>
  <xsl:variable name="w.total" select="'合計'"/>
  <xsl:variable name="w.no-testcases" select="'このテストコンテキストにはテストケースがありません。'"/>
  <xsl:variable name="w.testcases" select="'テストケース'"/>
  <xsl:variable name="w.overview-caption" select="'テストケース（不合格のものを先頭に表示）'"/>
  <xsl:variable name="w.results" select="'テストケースごとの結果'"/>
  <xsl:variable name="w.col.status" select="'状態'"/>
  <xsl:variable name="w.col.testcase" select="'テストケース'"/>
  <xsl:variable name="w.col.type" select="'種類'"/>
  <xsl:variable name="w.col.verification" select="'検証'"/>
  <xsl:variable name="w.col.coverage" select="'カバレッジ'"/>
  <xsl:variable name="w.col.assertions" select="'アサーション'"/>
  <xsl:variable name="w.col.report" select="'レポート'"/>
  <xsl:variable name="w.open-report" select="'レポートを開く'"/>
  <xsl:variable name="w.page-address-unknown" select="'リンクなし：今回の実行の履歴がないため、ページのアドレスが不明'"/>
  <xsl:variable name="w.back-to-context" select="'テストコンテキストレポートに戻る'"/>
  <xsl:variable name="w.type.SD" select="'シーケンス図テスト'"/>
  <xsl:variable name="w.type.Code" select="'コードテスト'"/>
  <xsl:variable name="w.assertion-counts" select="'アサーション %1 件、不合格 %2 件'"/>
  <xsl:variable name="w.no-assertions" select="'このテストケースにはアサーションの記録がありません。'"/>
  <xsl:variable name="w.col.number" select="'番号'"/>
  <xsl:variable name="w.col.instance" select="'シーケンス図インスタンス'"/>
  <xsl:variable name="w.col.message-id" select="'メッセージ ID'"/>
  <xsl:variable name="w.col.message" select="'メッセージ'"/>
  <xsl:variable name="w.col.step" select="'ステップ'"/>
  <xsl:variable name="w.assertion-table" select="'アサーション表'"/>
  <xsl:variable name="w.col.guid" select="'GUID'"/>
  <xsl:variable name="w.col.arbiter" select="'アービター'"/>
  <xsl:variable name="w.col.file" select="'ファイル'"/>
  <xsl:variable name="w.col.line" select="'行'"/>
  <xsl:variable name="w.col.assertion" select="'アサーション'"/>
  <xsl:variable name="w.arbiter.internal" select="'内部'"/>
  <xsl:variable name="w.arbiter.external" select="'外部'"/>
  <xsl:variable name="w.sd-instance" select="'シーケンス図インスタンス'"/>
  <xsl:variable name="w.sd-name" select="'シーケンス図'"/>
  <xsl:variable name="w.sd-status" select="'シーケンス図の結果'"/>
  <xsl:variable name="w.coverage" select="'カバレッジ'"/>
  <xsl:variable name="w.coverage-steps" select="'%2 ステップ中 %1 ステップ'"/>
  <xsl:variable name="w.picture-expected" select="'期待されるシーケンス'"/>
  <xsl:variable name="w.picture-result" select="'記録されたシーケンス'"/>
  <xsl:variable name="w.filter-label" select="'表示'"/>
  <xsl:variable name="w.search-label" select="'検索'"/>
  <xsl:variable name="w.search-placeholder" select="'名前、メッセージまたはファイル'"/>
  <xsl:variable name="w.shown" select="'%2 件中 %1 件を表示'"/>
  <xsl:variable name="w.first-failure" select="'最初に失敗したアサーション'"/>
  <xsl:variable name="w.at-line" select="'%1、%2 行目'"/>
  <xsl:variable name="w.failing-caption" select="'不合格のアサーション：%2 件中 %1 件'"/>
  <xsl:variable name="w.more-failing" select="'テストケースのページに不合格のアサーションがあと %1 件あります'"/>
  <xsl:variable name="w.parts-heading" select="'アサーション表の全体（部分ごと）'"/>
  <xsl:variable name="w.part-range" select="'%1–%2 行'"/>
  <xsl:variable name="w.part-of" select="'%2 部分中の第 %1 部分'"/>
  <xsl:variable name="w.previous-part" select="'前の部分'"/>
  <xsl:variable name="w.next-part" select="'次の部分'"/>
  <xsl:variable name="w.back-to-testcase" select="'テストケースレポートに戻る'"/>
  <xsl:variable name="w.rows-shown" select="'ここには最初の %1 行、不合格の行、実行がモデルを離れた箇所の周辺の行を表示しています。全 %2 行は下の表の各部分にあります。'"/>
  <xsl:variable name="w.testcases-shown" select="'ここには %2 件のテストケースのうち %1 件を、合格しなかったものを先に表示しています。すべてのテストケースは、レポートの順に下の一覧の各部分にあります。'"/>
  <xsl:variable name="w.testcase-parts-heading" select="'すべてのテストケース（部分ごと）'"/>
  <xsl:variable name="w.vr.not-terminated" select="'テストケースが想定どおりに終了しませんでした'"/>
  <xsl:variable name="w.vr.switched-off" select="'結果検証はオフになっています'"/>
  <xsl:variable name="w.vr.unsupported-elements" select="'ステートチャートに結果検証でサポートされていない要素が含まれています'"/>
  <xsl:variable name="w.vr.code-test" select="'コードテストケースでは結果検証を行いません'"/>
  <xsl:variable name="w.vr.parallel" select="'相互作用演算子 parallel を含むシーケンス図の結果検証は現在サポートされていません'"/>
  <xsl:variable name="w.vr.successful" select="'結果検証に成功しました'"/>
  <xsl:variable name="w.vr.failed" select="'結果検証に失敗しました'"/>
  <xsl:variable name="w.since-previous" select="'前回の実行（%1）からの変化'"/>
  <xsl:variable name="w.since-previous-none" select="'前回の実行からの変化'"/>
  <xsl:variable name="w.changes.new-failures" select="'新たに不合格'"/>
  <xsl:variable name="w.changes.fixed" select="'修正済み'"/>
  <xsl:variable name="w.changes.still-failing" select="'引き続き不合格'"/>
  <xsl:variable name="w.changes.new-testcases" select="'新しいテストケース'"/>
  <xsl:variable name="w.changes.gone" select="'なくなったテストケース'"/>
  <xsl:variable name="w.no-change" select="'前回の実行から変化はありません：%2 件のテストケースのうち %1 件が合格。'"/>
  <xsl:variable name="w.no-earlier-run" select="'このフォルダーにはこのレポートの以前の実行記録がありません。'"/>
  <xsl:variable name="w.restart.unreadable" select="'このレポートの以前の履歴を読み込めませんでした：ファイルが壊れているか、途中で切れているか、空です。'"/>
  <xsl:variable name="w.restart.foreign" select="'以前の履歴ファイルは使用できませんでした：このレポートの履歴ではありません。'"/>
  <xsl:variable name="w.restart.newer" select="'以前の履歴を読み込めませんでした：より新しいバージョンの quallo が書き込んだものです。'"/>
  <xsl:variable name="w.restart.inconsistent" select="'以前の履歴は使用できませんでした：実行記録が互いに矛盾しています。'"/>
  <xsl:variable name="w.restart.other" select="'以前の履歴は使用できませんでした。'"/>
  <xsl:variable name="w.restart.kept-as" select="'古いファイルは %1 として保存されています。'"/>
  <xsl:variable name="w.restart.not-kept" select="'古いファイルは保存できませんでした。'"/>
  <xsl:variable name="w.restart.starts-again" select="'履歴はこの実行から新しく始まります。'"/>
  <xsl:variable name="w.col.recent-runs" select="'最近の実行'"/>
  <xsl:variable name="w.runs-label" select="'直近 %1 回の実行（古い順）'"/>
  <xsl:variable name="w.run-mark" select="'%1：%2'"/>
  <xsl:variable name="w.this-run" select="'今回の実行'"/>
  <xsl:variable name="w.run-absent" select="'未実行'"/>
  <xsl:variable name="w.failing-since" select="'%1 から不合格、%2 回連続'"/>
  <xsl:variable name="w.failing-new" select="'新たに不合格'"/>
  <xsl:variable name="w.unstable" select="'不安定'"/>
  <xsl:variable name="w.unstable-rule" select="'直近 10 回の実行で、判定が合格と不合格の間で 3 回以上変わりました。'"/>
  <xsl:variable name="w.previous-first-failure" select="'前回の実行で最初に失敗したのは：'"/>
  <xsl:variable name="w.status.not-verified" select="'合格、未検証（モデルファイルなし）'"/>
  <xsl:variable name="w.verdict-not-verified" select="'、うち %1 件は未検証（モデルファイルなし）'"/>
  <xsl:variable name="w.count-not-verified" select="'うち %1 件は未検証'"/>
  <xsl:variable name="w.type.Statechart" select="'ステートチャートテスト'"/>
  <xsl:variable name="w.type.Flowchart" select="'フローチャートテスト'"/>
  <xsl:variable name="w.left.heading" select="'実行がモデルから外れた箇所'"/>
  <xsl:variable name="w.left.reason.rejected" select="'シーケンス図が%1を拒否しました：記録されたステップは、その時点でシーケンス図が許可するものではありません。'"/>
  <xsl:variable name="w.left.reason.unreachable" select="'実行がいた位置から%1に到達するチャートの経路はありません。'"/>
  <xsl:variable name="w.left.reason.unfinished" select="'モデルより先に実行が終了しました：シーケンス図はすべてのステップを受け入れましたが、進捗は 100% 未満のままでした。'"/>
  <xsl:variable name="w.left.reason.short" select="'モデルより先に実行が終了しました：進捗は 100% に達しましたが、実行はシーケンス図の最後の行に到達しませんでした。'"/>
  <xsl:variable name="w.left.reason.no-termination" select="'最後のアサーションの後、実行が終了した位置からチャートのどの終了にも到達できません。'"/>
  <xsl:variable name="w.left.reason.other" select="'実行がモデルから外れました。'"/>
  <xsl:variable name="w.left.came" select="'記録されたもの'"/>
  <xsl:variable name="w.left.after" select="'最後に受け入れられたもの'"/>
  <xsl:variable name="w.left.none-accepted" select="'なし：それより前にモデルが受け入れたアサーションはありません。'"/>
  <xsl:variable name="w.left.within" select="'含まれるフラグメント'"/>
  <xsl:variable name="w.left.stood" select="'実行がいた位置'"/>
  <xsl:variable name="w.left.ended" select="'実行が終了した位置'"/>
  <xsl:variable name="w.left.allowed" select="'代わりにモデルが許可していたもの'"/>
  <xsl:variable name="w.left.owed" select="'モデルがまだ待っていたもの'"/>
  <xsl:variable name="w.left.allowed-nothing" select="'なし：その時点でモデルはそれ以上のステップを許可していませんでした。'"/>
  <xsl:variable name="w.left.more" select="'ほか %1 件'"/>
  <xsl:variable name="w.left.unchecked" select="'未検査'"/>
  <xsl:variable name="w.left.unreported" select="'後続のアサーション %1 件は検査されていません。'"/>
  <xsl:variable name="w.left.unreported-one" select="'後続のアサーション %1 件は検査されていません。'"/>
  <xsl:variable name="w.left.refused-mark" select="'モデルが拒否'"/>
  <xsl:variable name="w.left.assertion" select="'アサーション %1'"/>
  <xsl:variable name="w.left.step" select="'ステップ %1'"/>
  <xsl:variable name="w.left.step-message" select="'ステップ %1「%2」'"/>
  <xsl:variable name="w.left.quoted" select="'「%1」'"/>
  <xsl:variable name="w.left.state" select="'状態 %1'"/>
  <xsl:variable name="w.left.transition" select="'遷移 %1'"/>
  <xsl:variable name="w.left.element" select="'要素 %1'"/>
  <xsl:variable name="w.left.round" select="'%1 回目'"/>
  <xsl:variable name="w.left.s.at" select="'アサーション %1 でモデルから外れました'"/>
  <xsl:variable name="w.left.s.left" select="'モデルから外れました'"/>
  <xsl:variable name="w.left.s.colon" select="'：'"/>
  <xsl:variable name="w.left.s.logged" select="'記録されたのは%1'"/>
  <xsl:variable name="w.left.s.then" select="'、'"/>
  <xsl:variable name="w.left.s.allowed" select="'モデルが許可していたのは%1'"/>
  <xsl:variable name="w.left.s.allowed-nothing" select="'モデルはそれ以上何も許可していませんでした'"/>
  <xsl:variable name="w.left.s.or" select="'または'"/>
  <xsl:variable name="w.left.s.more" select="'（ほか %1 件）'"/>
  <xsl:variable name="w.left.s.paren" select="'（%1）'"/>
  <xsl:variable name="w.left.s.comma" select="'、'"/>
  <xsl:variable name="w.left.s.nest" select="' › '"/>
  <xsl:variable name="w.left.s.from" select="'%1 から'"/>
  <xsl:variable name="w.left.s.unreported" select="'後続のアサーション %1 件は未検査'"/>
  <xsl:variable name="w.left.s.unreported-one" select="'後続のアサーション %1 件は未検査'"/>
  <xsl:variable name="w.left.s.semicolon" select="'。'"/>
  <xsl:variable name="w.left.s.end" select="'。'"/>
  <xsl:variable name="w.left.s.unfinished" select="'モデルより先に実行が終了しました（進捗 100% 未満）'"/>
  <xsl:variable name="w.left.s.short" select="'モデルより先に実行が終了しました（シーケンス図の最後の行に未到達）'"/>
  <xsl:variable name="w.left.s.owed" select="'モデルがまだ待っていたのは%1'"/>
  <xsl:variable name="w.left.s.owed-nothing" select="'モデルはそれ以上何も待っていませんでした'"/>
  <xsl:variable name="w.left.s.no-termination" select="'最後のアサーションの後、どの終了にも到達できません'"/>
  <xsl:variable name="w.left.s.list" select="'、'"/>
  <xsl:variable name="w.left.group" select="'%1 — '"/>
  <xsl:variable name="w.left.at-assertion" select="'（アサーション %1）'"/>
  <xsl:variable name="w.left.same-as" select="'%1 と同じ箇所でモデルから外れました。'"/>
  <xsl:variable name="w.left.point.unfinished" select="'実行の終わり（進捗 100% 未満）'"/>
  <xsl:variable name="w.left.point.short" select="'実行の終わり（シーケンス図の最後の行より前）'"/>
  <xsl:variable name="w.left.point.no-termination" select="'最後のアサーションの後'"/>
  <xsl:variable name="w.left.moved" select="'実行がモデルから外れる箇所が変わりました：今回は%1、前回の実行では%2。'"/>
  <xsl:variable name="w.left.moved-short" select="'モデルから外れた箇所：今回は%1、前回の実行では%2'"/>
  <xsl:variable name="w.left.moved-new" select="'実行がモデルから外れる箇所が変わりました：今回は%1、前回の実行ではモデル内にとどまっていました。'"/>
  <xsl:variable name="w.left.moved-short-new" select="'モデルから外れた箇所：今回は%1、前回の実行ではモデル内にとどまっていた'"/>

</xsl:stylesheet>
