#!/usr/bin/env bash
# Closing the window ends the program, also once a video plays (its surface turns the window into
# an OpenGL window, which gets a new native window): a course episode plays, the user maximises the
# window (the video grows to 70 % of its height) and closes it in the middle of the episode.
# Usage: journey_close_while_playing.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2"
start_client
sign_in_student

# The mine pane's tile "线上课程", the first course's chooser, its fourth episode (the video).
pane_mine
tap 866 390
wait_page LessonIndexPage
sleep 1.5
tap 43 175
sleep 1
tap 750 359 # 第4集
wait_page PlayPagePage
wait_lines "$out/service.log" 20 1 "media /media/line1/video1.mp4" || fail "the episode's video was not fetched"
sleep 0.8
shot 1-playing
# The clip is 4 seconds long: maximised and closed while it plays.
maximise_window
shot_screen 2-playing-maximised

close_client
grep -q "^PlayPagePage Lifecycle.initState" "$out/client.log" || fail "the player never opened"

echo "journey: the window closed the program while a video played; screenshots in $out"
