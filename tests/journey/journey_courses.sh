#!/usr/bin/env bash
# Online courses: from the mine pane's tile to the course list, the episode chooser of a course,
# a video episode that plays from the sample service over https (its own CA trusted for this run),
# the neighbouring episode, closing the player (the played medium is written to the preferences),
# the chooser again, the completed episodes saved, the teaching materials, and the sign-out.
# Usage: journey_courses.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2"
start_client
sign_in_student

# The md5 of the video's area in screenshot $1.
video_sum() {
  ffmpeg -loglevel error -i "$out/$1.png" -vf "crop=1280:440:0:70" -f md5 - 2>/dev/null
}

# 1. The mine pane's tile "线上课程" opens the course list of the student's four units.
pane_mine
tap 866 390
wait_page LessonIndexPage
sleep 1.5
shot 1-course-list

# 2. The first card's video button opens the chooser "选集"; its fourth episode is the video.
tap 43 175
sleep 1
shot 2-chooser
tap 750 359 # 第4集
wait_page PlayPagePage
wait_lines "$out/service.log" 20 1 "medium 1204 for student" || fail "the episode's record was not asked for"
wait_lines "$out/service.log" 20 1 "media /media/line1/video1.mp4" || fail "the episode's video was not fetched"
# The clip is 4 seconds long: pictures taken a little apart while it plays differ.
for i in 1 2 3 4 5; do
  shot "3-playing-$i"
  sleep 0.4
done
sums=$(for i in 1 2 3 4 5; do video_sum "3-playing-$i"; done | sort -u | wc -l)
[ "$sums" -ge 2 ] || fail "the video does not advance"
sleep 1
shot 4-player
grep -q "trusting, besides the system's, the authority in $out/cache/ca.pem" "$out/client.log" ||
  fail "the run did not trust the sample service's CA"

# 3. "上一集" asks for the medium with the next lower id and plays it.
tap 415 578
wait_lines "$out/service.log" 20 1 "medium 1203 for student" || fail "the previous medium was not asked for"
wait_lines "$out/service.log" 20 1 "media /media/line1/audio3.mp3" || fail "the previous medium was not fetched"
sleep 1
shot 5-previous

# 4. Closing the player writes 0 under the shown medium and shows the chooser again.
key Escape
wait_lines "$out/client.log" 10 1 "^PlayPagePage Lifecycle.dispose" || fail "the player did not close"
sleep 1
grep -q '"1203": *0' "$prefs" || fail "closing did not write the played medium"
shot 6-chooser-again
tap 786 403 # 关闭
sleep 0.6

# 5. "已完成": the first card's episodes (1 and 2 done); episode 3 checked too and saved.
tap 1229 133
wait_page LessonDonePage
sleep 1.5
shot 7-done
tap 60 176 # 第3集
sleep 0.5
tap 1248 28
wait_lines "$out/service.log" 20 1 "completed episodes of unit 201: 12_1;12_2;12_3" || fail "the completed episodes were not saved"
wait_lines "$out/client.log" 10 1 "^LessonDonePage Lifecycle.dispose" || fail "the page did not close after the save"
sleep 1

# 6. "讲义下载": the first card's handouts.
tap 55 133
wait_page DownResourcePage
sleep 1.5
shot 8-materials
key Escape
sleep 0.6
key Escape
wait_lines "$out/client.log" 10 1 "^LessonIndexPage Lifecycle.dispose" || fail "the course list did not close"
sleep 0.6

# 7. Back on the mine pane, out: the client closes itself after the sign-out.
scroll_at 730 390 12
tap 232 678
sleep 1
tap 746 408
wait_client_exit 0

echo "journey: course list, chooser, a video episode playing, the previous medium, closing, completed episodes and materials passed; screenshots in $out"
