#!/usr/bin/env bash
# The daily merit record: from the mine pane's tile to the books, today's record of a book filled
# in and saved, the same book again as done, its evaluation table, today's row corrected in the
# editor (whose "提交成功" shows for its time before it closes), an own item added to another book,
# and a rule document from the menu. The sample service is asked at the end what it stored.
# Usage: journey_merit.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media --log-exchanges
start_client
sign_in_student

college="http://127.0.0.1:$port/college/api"
# GET $1 under the college service as the sample student, who signs in anew for it.
service_get() {
  python3 - "$college" "$1" <<'PY'
import json, sys, urllib.parse, urllib.request
root, path = sys.argv[1], sys.argv[2]
form = urllib.parse.urlencode({"account": "20260001", "password": "sample-pass"}).encode()
token = json.load(urllib.request.urlopen(root + "/auth/login", form))["access_token"]
request = urllib.request.Request(root + path, headers={"Authorization": "Bearer " + token})
print(urllib.request.urlopen(request).read().decode())
PY
}
stored_days() { service_get "/auth/merit_ration/$1"; }
today=$(date +%Y-%m-%d)

# 1. The mine pane's tile "功过格" opens the books.
pane_mine
tap 335 390
wait_page RecordIndexPage
sleep 1.5
shot 1-books

# 2. Book "十善业道" has no record today: its form. Tick-all, then clear the second item.
tap 640 546
wait_page RecordCreatePage
sleep 1
shot 2-form
tap 124 82
tap 30 149
shot 3-ticked
tap 1248 28
wait_lines "$out/client.log" 10 1 "^RecordCreatePage Lifecycle.dispose" || fail "the form did not close after saving"
days=$(stored_days 4)
echo "$days" | python3 -c '
import json, sys
days = json.load(sys.stdin)["data"]["meritGrades"]
today = [d for d in days if d["created_at"].startswith(sys.argv[1])]
assert len(today) == 1, days
assert today[0]["yes"] == "401;403;404;405;406;407;408;409;410;", today[0]
assert today[0]["no"] == "402;", today[0]
' "$today" || fail "today's record was not stored as ticked"

# 3. The same book again: done today, with the link to its evaluation table.
sleep 0.6
tap 640 546
wait_page RecordCreatePage 2
sleep 1
shot 4-done-today
tap 639 460
wait_page RecordMainPage
sleep 1
shot 5-table

# 4. Today's row (the last) in the editor: the stored ticks, the second item ticked again, saved;
#    "提交成功" shows over the editor, which closes only once the message has stayed its 2 s, and the
#    table loads again.
tap 1151 174
wait_page RecordEditPage
sleep 1
shot 6-edit
tap 30 149
corrections=$(count_lines "$out/service.log" "^request [0-9]* [0-9]* POST /college/api/auth/merit/[0-9][0-9]*$")
saved_at=$(($(date +%s%N) / 1000000))
tap 1248 28
wait_answered 10 $((corrections + 1)) "POST /college/api/auth/merit/[0-9][0-9]*" || fail "the correction was not sent"
sleep 0.3
shot 6b-edit-saved
if [ "$(count_lines "$out/client.log" "^RecordEditPage Lifecycle.dispose")" -eq 0 ]; then
  overlay_shown 6b-edit-saved || fail "no message over the editor once the correction was saved"
else
  echo "note: the editor had closed before its picture was taken"
fi
wait_lines "$out/client.log" 10 1 "^RecordEditPage Lifecycle.dispose" || fail "the editor did not close after saving"
closed_after=$(($(date +%s%N) / 1000000 - saved_at))
[ "$closed_after" -ge 1900 ] || fail "the editor closed $closed_after ms after the save, before its message had been seen"
sleep 1
shot 7-table-after-edit
stored_days 4 | python3 -c '
import json, sys
days = json.load(sys.stdin)["data"]["meritGrades"]
today = [d for d in days if d["created_at"].startswith(sys.argv[1])]
assert today[0]["yes"] == "401;402;403;404;405;406;407;408;409;410;" and today[0]["no"] == "", today[0]
' "$today" || fail "the correction was not stored"

# 5. Back to the books; book "正修功课" (further down) gets an own item through the menu.
key Escape
wait_lines "$out/client.log" 10 1 "^RecordMainPage Lifecycle.dispose" || fail "the table did not close"
key Escape
wait_lines "$out/client.log" 10 2 "^RecordCreatePage Lifecycle.dispose" || fail "the done page did not close"
sleep 0.6
scroll_at 640 400 6
shot 8-books-scrolled
tap 640 426
wait_page RecordCreatePage 3
sleep 1
shot 9-book-five
tap 1251 28
sleep 0.8
shot 10-add-menu
tap 1215 75
sleep 0.8
shot 11-add-dialog
tap 640 345
type_text "Morning run"
shot 12-add-typed
# "提交成功" shows over the form, and the form loads again once it has gone.
loads=$(count_lines "$out/service.log" "^request [0-9]* [0-9]* GET /college/api/auth/merit/5$")
tap 741 405
sleep 0.6
shot 13-item-saved
wait_answered 10 $((loads + 1)) "GET /college/api/auth/merit/5" || fail "the form was not loaded again"
sleep 1
shot 13b-item-added
service_get /auth/merit/5 | python3 -c '
import json, sys
items = [i["item"] for i in json.load(sys.stdin)["data"]["custom_merit_items"]]
assert "Morning run" in items, items
' || fail "the own item was not stored"

# 6. Back to the books; the menu's first rule document, fetched from the service's own path now
#    that the list has loaded.
key Escape
wait_lines "$out/client.log" 10 3 "^RecordCreatePage Lifecycle.dispose" || fail "book five's form did not close"
sleep 0.6
tap 1251 28
sleep 0.8
shot 14-rule-menu
tap 1215 75
wait_page HtmlViewPage
sleep 1.5
shot 15-rule-document
key Escape
wait_lines "$out/client.log" 10 1 "^HtmlViewPage Lifecycle.dispose" || fail "the rule document did not close"

close_client
echo "journey: today's merit record saved, shown as done, corrected in the evaluation table, an own item added and a rule document read passed; screenshots in $out"
