#!/usr/bin/env bash
# Notices: a notice opened from the messages pane with its pictures, the picture embedded in it
# zoomed in the picture view and closed again, the privacy notice of the mine pane, then sign-out.
# Usage: journey_notices.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client
sign_in_student

# 1. The messages pane, then its second notice: text, a picture embedded in the content and one
#    from the service.
pane_messages
tap 600 280
wait_page NewsDetailPage
sleep 2
shot 1-notice
# The wheel over the text scrolls the page.
scroll_at 640 500 6
shot 2-notice-scrolled
scroll_at 640 300 -6

# 2. The embedded picture opens in the picture view; the wheel zooms in around the pointer, a drag
#    moves the picture, a double click brings it back whole.
tap 640 380
wait_page ImageviewPage
sleep 1
shot 3-picture
scroll_at 500 300 -6
shot 4-picture-zoomed
xdotool mousemove 700 400 mousedown 1 mousemove 620 360 sleep 0.2 mousemove 500 300 mouseup 1
sleep 0.4
shot 5-picture-moved
xdotool mousemove 650 370 click --repeat 2 --delay 80 1
sleep 0.5
shot 6-picture-whole

# 3. Its close button leaves the picture view for the notice, Esc the notice for the pane.
tap 1240 40
wait_lines "$out/client.log" 10 1 "^ImageviewPage Lifecycle.dispose" || fail "the picture view did not close"
key Escape
wait_lines "$out/client.log" 10 1 "^NewsDetailPage Lifecycle.dispose" || fail "the notice did not close"
sleep 0.8
shot 7-back-to-messages

# 4. The privacy notice from the mine pane.
pane_mine
scroll_at 730 390 12
tap 248 572
wait_page NewsDetailPage 2
sleep 1.5
shot 8-privacy
key Escape
wait_lines "$out/client.log" 10 2 "^NewsDetailPage Lifecycle.dispose" || fail "the privacy notice did not close"

# 5. Sign out, which closes the client.
tap 232 678
sleep 1
tap 746 408
wait_page LoginPage 2
wait_client_exit 0
echo "journey: notice, its pictures, the picture view and the privacy notice passed; screenshots in $out"
