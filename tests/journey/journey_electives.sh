#!/usr/bin/env bash
# Elective courses, the study calendar and the live channels: from the mine pane's tile to the
# courses open for choice, one ticked and saved, the page left by Esc while its "提交成功" shows (the
# message goes with it, and the first click on the side bar acts), the chosen courses, that choice
# withdrawn after the question, the calendar from its tile, and the live channels from the
# discover pane with one channel handed to the browser. The sample service is asked what it stored; the browser is a
# stand-in that writes down the address it was given.
# Usage: journey_electives.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media --log-exchanges

# The system's handler for web addresses: records the address instead of opening a browser.
mkdir -p "$out/browser"
cat >"$out/browser/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$1" >>"$out/browser.log"
SH
chmod +x "$out/browser/xdg-open"
export PATH="$out/browser:$PATH"

start_client
sign_in_student

college="http://127.0.0.1:$port/college/api"
# The elective-course answer as the sample student sees it, who signs in anew for it.
electives() {
  python3 - "$college" <<'PY'
import json, sys, urllib.parse, urllib.request
root = sys.argv[1]
form = urllib.parse.urlencode({"account": "20260001", "password": "sample-pass"}).encode()
token = json.load(urllib.request.urlopen(root + "/auth/login", form))["access_token"]
request = urllib.request.Request(root + "/auth/electivecourse", headers={"Authorization": "Bearer " + token})
print(urllib.request.urlopen(request).read().decode())
PY
}
# The offered course ids of the student's choices, sorted and joined by spaces.
chosen_courses() {
  electives | python3 -c '
import json, sys
print(" ".join(str(c["curricula"]) for c in sorted(json.load(sys.stdin)["data"]["has_curricula"], key=lambda c: c["curricula"])))'
}
[ "$(chosen_courses)" = "32" ] || fail "the sample student does not start with course 32 chosen"

# 1. The mine pane's tile "加课选课" opens the courses open for choice.
pane_mine
tap 1132 665
wait_page ElectivePage
sleep 1.5
shot 1-electives

# 2. The first course (31, 书法欣赏) ticked and saved: the service stores the choice, and "提交成功"
#    shows. Esc while it shows closes the page and the message with it: nothing lies over the mine
#    pane, and the first click there, on the side bar's "发现", opens that pane (a message would take
#    the click). The selection opened again no longer offers the course.
tap 1245 169
sleep 0.5
shot 2-ticked
tap 1248 28
wait_answered 10 1 "POST /college/api/auth/electivecourse" || fail "the choice was not sent"
saved_at=$(($(date +%s%N) / 1000000))
sleep 0.3
shot 3-saved
key Escape
left_after=$(($(date +%s%N) / 1000000 - saved_at))
wait_lines "$out/client.log" 10 1 "^ElectivePage Lifecycle.dispose" || fail "Esc did not close the selection"
shot 3b-left-under-the-message
if [ "$left_after" -lt 1500 ]; then
  overlay_shown 3-saved || fail "no message once the choice was saved"
  overlay_shown 3b-left-under-the-message && fail "the message of the page left stays over the mine pane"
else
  echo "note: Esc came $left_after ms after the save, too late to tell whether the message went with the page"
fi
[ "$(chosen_courses)" = "31 32" ] || fail "the service did not store the choice"
pane_find
tap 640 338
wait_lines "$out/client.log" 20 1 "^LiveLeaderPage Lifecycle.initState" ||
  fail "the first click on the side bar did not open the discover pane"
shot 3c-first-click-acted
key Escape
wait_lines "$out/client.log" 10 1 "^LiveLeaderPage Lifecycle.dispose" || fail "the live channels did not close"
pane_mine
tap 1132 665
wait_page ElectivePage 2
sleep 1.5
shot 3d-electives-again

# 3. "已选课程" lists both chosen courses; the delete icon of the one just chosen asks first, and "是"
#    withdraws it.
tap 60 80
wait_page DiselectivePage
sleep 1.5
shot 4-chosen
tap 1236 204
sleep 0.8
shot 5-delete-question
loads=$(count_lines "$out/service.log" "GET /college/api/auth/electivecourse$")
tap 747 408 # 是
wait_lines "$out/service.log" 10 1 "elective choice .* withdrawn by student" || fail "the choice was not withdrawn"
wait_answered 20 $((loads + 1)) "GET /college/api/auth/electivecourse" || fail "the chosen courses were not loaded again"
sleep 1
shot 6-withdrawn
[ "$(chosen_courses)" = "32" ] || fail "the service still holds the withdrawn choice"

# 4. Back to the shell; the tile "年度行事历" opens the calendar.
key Escape
wait_lines "$out/client.log" 10 1 "^DiselectivePage Lifecycle.dispose" || fail "the chosen courses did not close"
key Escape
wait_lines "$out/client.log" 10 2 "^ElectivePage Lifecycle.dispose" || fail "the selection did not close"
sleep 0.6
tap 1132 400
wait_page PlanPage
sleep 1.5
shot 7-calendar
key Escape
wait_lines "$out/client.log" 10 1 "^PlanPage Lifecycle.dispose" || fail "the calendar did not close"

# 5. The discover pane's row "直播台" opens the live channels; "多元文化台" goes to the browser.
pane_find
tap 640 338
wait_page LiveLeaderPage 2
sleep 1.5
shot 8-live-channels
tap 667 388
wait_lines "$out/browser.log" 10 1 "^http://127.0.0.1:$port/site/streamingSite/livestreaming$" ||
  fail "the channel was not handed to the browser"
key Escape
wait_lines "$out/client.log" 10 2 "^LiveLeaderPage Lifecycle.dispose" || fail "the live channels did not close"

close_client
echo "journey: an elective chosen, its page left under its message, the choice withdrawn, the study calendar and the live channels passed; screenshots in $out"
