#!/usr/bin/env bash
# A start-up that fails: a copy of the program without its media player library waits its three
# seconds, shows "初始化失败，退出重试！" at the bottom of the window for the toast's whole time, and
# only then closes, with status 0.
# Usage: journey_failed_start.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media

# The copy, as an install tree without the player library would hold it: the program itself (it
# finds everything beside its own file) and links to the rest.
copy="$out/copy"
mkdir -p "$copy"
cp "$bin/tarvocollegewindows" "$copy/"
for file in "$bin"/*; do
  case "$(basename "$file")" in
    tarvocollegewindows | libplugin_media_player_mpv.so) ;;
    *) ln -s "$file" "$copy/$(basename "$file")" ;;
  esac
done
bin="$copy"
start_client

# The toast is red and stands above the window's bottom edge: a strip of its upper padding, above
# its text.
toast_shown() {
  local r g b
  read -r r g b <<<"$(patch_colour "$1" 60:4:610:619)"
  [ "$r" -gt 200 ] && [ "$g" -lt 110 ] && [ "$b" -lt 110 ]
}

wait_lines "$out/client.log" 30 1 "start-up failed: the media player cannot start" ||
  fail "the start-up did not fail"
shown_at=$(date +%s%N)
ms_since_shown() { echo $((($(date +%s%N) - shown_at) / 1000000)); }
shot 1-toast
toast_shown 1-toast || fail "the toast is not on screen"
while [ "$(ms_since_shown)" -lt 1000 ]; do sleep 0.05; done
[ -n "$(client_window)" ] || fail "the window closed $(ms_since_shown) ms after the toast came"
shot 2-toast-still
# A screenshot can take a good part of a second on a loaded machine: one finished after the toast's
# 2 s tells nothing, and says so.
shot_done_ms=$(ms_since_shown)
if ! toast_shown 2-toast-still; then
  [ "$shot_done_ms" -ge 1800 ] || fail "the toast went before its time (the screenshot ended ${shot_done_ms} ms after it came)"
  echo "note: the second screenshot ended ${shot_done_ms} ms after the toast came, too late to show it"
fi

# The window goes once the toast has been seen for its whole time (the program's exit under the
# sanitizers takes a while longer).
for ((i = 0; i < 100; i++)); do [ -z "$(client_window)" ] && break; sleep 0.05; done
closed_after_ms=$(ms_since_shown)
[ -z "$(client_window)" ] || fail "the window was still open ${closed_after_ms} ms after the toast came"
# The toast stays 2 s; the log line comes a moment before it shows, and is seen a moment after.
[ "$closed_after_ms" -ge 1500 ] || fail "the window closed ${closed_after_ms} ms after the toast came"
wait_client_exit 0
echo "journey: the failed start-up showed its toast and closed its window ${closed_after_ms} ms later; screenshots in $out"
