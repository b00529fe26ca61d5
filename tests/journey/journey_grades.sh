#!/usr/bin/env bash
# Grades and a score report: from the mine pane's tile to the grades of the student's class level,
# another level from the menu, the year's score report in the PDF viewer and its bookmark panel,
# which Esc closes before the report.
# Usage: journey_grades.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client
sign_in_student

# 1. The mine pane's tile "成绩查询" opens the grades of the student's own level (基础班二年级).
pane_mine
tap 866 660
wait_page ScoreIndexPage
sleep 1.5
shot 1-grades
grep -q "ScoreIndexPage Lifecycle.initState" "$out/client.log" || fail "the grades page did not open"

# 2. The app bar's menu lists the student's levels; the first one loads the other level's cards.
tap 1251 28
sleep 1
shot 2-levels
tap 1215 75
sleep 1.5
shot 3-first-level
tap 1238 369
sleep 1
shot 4-report-dialog
tap 741 422 # its "关闭"
sleep 0.6

# 3. The year's score report: fetched with the student's token, shown from its first page.
tap 75 90
wait_page PdfReportPage
wait_lines "$out/service.log" 20 1 "score report year.pdf for student 101" || fail "the year's report was not fetched"
sleep 2
shot 5-year-report

# 4. The app bar's bookmark button opens the bookmark panel; a bookmark opens its page.
tap 1248 28
sleep 1
shot 6-bookmarks
tap 65 160
sleep 1.5
shot 7-bookmark-page

# 5. Esc closes the bookmark panel first, and then the report; then the report of all years.
key Escape
sleep 0.6
shot 7b-bookmarks-closed
grep -q "^PdfReportPage Lifecycle.dispose" "$out/client.log" && fail "Esc closed the report, not its bookmark panel"
key Escape
wait_lines "$out/client.log" 10 1 "^PdfReportPage Lifecycle.dispose" || fail "the report did not close"
sleep 0.6
tap 59 142
wait_page PdfReportPage 2
wait_lines "$out/service.log" 20 1 "score report all.pdf for student 101" || fail "the report of all years was not fetched"
sleep 2
shot 8-all-report

# 6. Back to the mine pane, and out: the client closes itself after the sign-out.
key Escape
wait_lines "$out/client.log" 10 2 "^PdfReportPage Lifecycle.dispose" || fail "the report did not close"
key Escape
wait_lines "$out/client.log" 10 1 "^ScoreIndexPage Lifecycle.dispose" || fail "the grades page did not close"
sleep 0.6
scroll_at 730 390 12
tap 232 678
sleep 1
tap 746 408
wait_client_exit 0

echo "journey: grades from the mine pane, another level, a report, the score reports and their bookmarks passed; screenshots in $out"
