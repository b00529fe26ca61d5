#!/usr/bin/env bash
# Study reports: from the mine pane's tile to the report list, a report rewritten in the editor
# and handed in, the list reloaded with its new status, then a report with the teacher's response.
# Usage: journey_reports.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client
sign_in_student

# 1. The mine pane's tile "提交报告" opens the list of the units that ask for a report.
pane_mine
tap 599 400
wait_page ReportListPage
wait_lines "$out/service.log" 20 1 "report list for student 101" || fail "the report list was not fetched"
sleep 1.5
shot 1-list

# 2. The third card's "编辑报告" (the report of unit 204 was sent back) opens the editor.
scroll_at 640 400 10
sleep 0.8
shot 2-list-scrolled
tap 428 661
wait_page ReportCreatePage
sleep 1.5
shot 3-editor

# 3. The report is written anew over the starting text and handed in with "提交".
tap 640 300
key ctrl+a
type_text "Daily reflection: correcting faults and doing good."
key Return
type_text "Second paragraph."
sleep 0.5
shot 4-written
tap 1228 680
wait_lines "$out/service.log" 20 1 "report 204 handed in by student 101" || fail "the report was not handed in"
wait_lines "$out/client.log" 20 1 "^ReportCreatePage Lifecycle.dispose" || fail "the editor did not close"

# 4. Back on the list, which was loaded again: unit 204 now waits for review.
wait_lines "$out/service.log" 20 2 "report list for student 101" || fail "the list was not reloaded"
sleep 1.5
shot 5-list-after

# 5. The first card's "成绩和评语" opens its report with the grade and the teacher's response.
scroll_at 640 400 -10
sleep 0.6
tap 440 264
wait_page ReportViewPage
sleep 1.5
shot 6-view
key Escape
wait_lines "$out/client.log" 10 1 "^ReportViewPage Lifecycle.dispose" || fail "the report view did not close"
sleep 0.5
close_client

echo "journey: the report list, a report handed in, its new status, and a report with its response passed; screenshots in $out"
