#!/usr/bin/env bash
# The two lecture halls from the discover pane: the first hall's category tree, a category's
# series, a keyword search, a video series that plays from the sample service over https (its own
# CA trusted for this run), an episode chosen in "选集", the download address of an episode, and
# the second hall's tree.
# Usage: journey_halls.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2"
# The system browser: an opener that writes down each address it is given.
mkdir -p "$out/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened.txt"\n' "$out" >"$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"
start_client
sign_in_student

catalogue() { wait_lines "$out/service.log" 20 "${2:-1}" "^catalogue /catalogue/api/belrosa/$1: 200" || fail "the catalogue was not asked for $1"; }
# The md5 of the video's area in screenshot $1.
video_sum() {
  ffmpeg -loglevel error -i "$out/$1.png" -vf "crop=1280:440:0:70" -f md5 - 2>/dev/null
}

# 1. The discover pane's "松涛讲堂" opens the first hall with its groups and categories.
pane_find
tap 640 233
wait_page LecturePage
catalogue 'v2/newcategory?scope=tarvo'
sleep 1.5
shot 1-hall

# 2. A category lists its series.
tap 51 161 # 净土经论
wait_page ResultListPage
catalogue 'v2/newcategory/111?scope=tarvo&per_page=1000'
sleep 1.5
shot 2-category
key Escape
wait_lines "$out/client.log" 10 1 "^ResultListPage Lifecycle.dispose" || fail "the results did not close"
sleep 0.6

# 3. A keyword search lists the series of the hall that match it.
tap 500 84
sleep 1 # the field takes the keyboard first
type_text "净土" 400
sleep 0.3
tap 1240 84 # 搜索
wait_page ResultListPage 2
catalogue 'v2/newcategorysearch/%E5%87%80%E5%9C%9F?scope=tarvo&per_page=1000'
sleep 1.5
shot 3-results

# 4. The first series' play button opens the player; its two episodes play as one playlist.
tap 1236 160
wait_page VideoPlayPage
catalogue 'v2/medias/02/37/0'
wait_lines "$out/service.log" 20 1 "media /media/catalogue/video1.mp4" || fail "the series' video was not fetched"
for i in 1 2 3 4 5; do
  shot "4-playing-$i"
  sleep 0.4
done
sums=$(for i in 1 2 3 4 5; do video_sum "4-playing-$i"; done | sort -u | wc -l)
[ "$sums" -ge 2 ] || fail "the video does not advance"
shot 5-player
grep -q "trusting, besides the system's, the authority in $out/cache/ca.pem" "$out/client.log" ||
  fail "the run did not trust the sample service's CA"

# 5. "选集": the second episode is asked for and played.
tap 419 578 # 选集
sleep 1
shot 6-chooser
tap 552 377 # 第二集
catalogue 'v2/medias/02/37/0/60012'
sleep 1
shot 7-second-episode

# 6. "下载" opens an episode's address in the browser; the dialog stays until "关闭".
tap 860 578 # 下载
sleep 1
tap 552 377 # 第二集
wait_lines "$out/opened.txt" 10 1 "^https://127.0.0.1:$port/media/catalogue/video1.mp4$" ||
  fail "the episode's address was not opened in the browser"
sleep 0.5
shot 8-downloads
tap 740 421 # 关闭
sleep 0.6
key Escape
wait_lines "$out/client.log" 10 1 "^VideoPlayPage Lifecycle.dispose" || fail "the player did not close"
sleep 0.6
key Escape
sleep 0.6
key Escape
wait_lines "$out/client.log" 10 1 "^LecturePage Lifecycle.dispose" || fail "the first hall did not close"
sleep 0.6

# 7. The discover pane's "zover" opens the second hall.
tap 640 284
wait_page LecturePage 2
catalogue 'v2/newcategory?scope=all'
sleep 1.5
shot 9-second-hall
key Escape
wait_lines "$out/client.log" 10 2 "^LecturePage Lifecycle.dispose" || fail "the second hall did not close"
sleep 0.6

# 8. Out through the mine pane's sign-out, which closes the client (once a video surface exists,
# the window's close request does not reach the right window without a window manager).
pane_mine
scroll_at 730 390 12
tap 232 678 # 退出
sleep 1
tap 746 408 # 是
wait_client_exit 0

echo "journey: both halls, a category, a search, a series playing, a chosen episode and the downloads passed; screenshots in $out"
