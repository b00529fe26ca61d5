#!/usr/bin/env bash
# The forum: from the mine pane's tile to the board list, which loads its next page on a pull past
# the end and switches boards; a post written with bold and a link, a reply to it written in the
# rich-text editor, that reply rewritten and then deleted; each write checked in the sample
# service's log.
# Usage: journey_forum.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client
sign_in_student

pull_past_end() {
  scroll_at 700 420 25
  sleep 0.6
  scroll_at 700 420 3
}
forum_pages() { count_lines "$out/service.log" "^forum page $1 of board '$2' searched for '$3' by student 101"; }

# 1. The mine pane's tile "讨论版" opens the first page of the first board.
pane_mine
tap 333 660
wait_page DiscussIndexPage
wait_lines "$out/service.log" 20 1 "^forum page 1 of board '1' searched for '' by student 101" ||
  fail "the first page was not asked for"
sleep 1.5
shot 1-boards

# 2. A pull past the end asks for the second page of the same board.
pull_past_end
wait_lines "$out/service.log" 20 1 "^forum page 2 of board '1' searched for '' by student 101" ||
  fail "the second page was not asked for"
sleep 1.5
shot 2-boards-more
# Page 3 holds nothing: the list says there may be no more.
pull_past_end
wait_lines "$out/service.log" 20 1 "^forum page 3 of board '1' searched for '' by student 101" ||
  fail "the third page was not asked for"
sleep 0.8
shot 3-boards-no-more
pull_past_end
sleep 0.5
[ "$(forum_pages 4 1 '')" -eq 0 ] || fail "loading went on past the end"

# 3. Another board, then back to the first.
tap 210 76
wait_lines "$out/service.log" 20 1 "^forum page 1 of board '3' searched for '' by student 101" ||
  fail "the third board was not asked for"
sleep 1
shot 4-board-3
tap 41 76
wait_lines "$out/service.log" 20 2 "^forum page 1 of board '1' searched for '' by student 101" ||
  fail "the first board was not asked for again"
sleep 1

# The menu's "个人帖子": the student's own posts; back without a reload of the board.
tap 1251 28
sleep 0.6
tap 1215 114
wait_page DiscussMinePage
sleep 1.5
shot 5-own-posts
key Escape
wait_lines "$out/client.log" 10 1 "^DiscussMinePage Lifecycle.dispose" || fail "the own posts did not close"
sleep 0.5
[ "$(forum_pages 1 1 '')" -eq 2 ] || fail "coming back from the own posts reloaded the board"

# 4. The menu's "发帖" opens the post editor; the post is written with bold and a link in its
# markup and sent.
tap 1251 28
sleep 0.6
shot 6-menu
tap 1215 75
wait_page DiscussCreatePage
sleep 1
# Sent without a title: "標題不能為空！" over a dark mask, which a tap takes away with the message
# (the tap reaches nothing beneath); nothing is sent.
shot 7-post-editor-empty
tap 1247 28
sent_at=$(($(date +%s%N) / 1000000))
sleep 0.2
shot 7-post-editor-no-title
tap_message_away 640 258 "$sent_at" 7-post-editor-message-tapped
overlay_shown 7-post-editor-no-title || fail "no message for the empty title"
[ "$(patch_brightness 7-post-editor-no-title 200:40:20:640)" -lt \
  $(($(patch_brightness 7-post-editor-empty 200:40:20:640) * 2 / 3)) ] || fail "the message has no dark mask"
grep -q "^forum post" "$out/service.log" && fail "a post without a title was sent"
tap 640 183
type_text "Journey post"
tap 640 258
type_text '<p>Read <b>this part</b> and <a href="https://example.org/notes">the notes</a>.</p>'
sleep 0.5
shot 7-post-editor
tap 1247 28
wait_lines "$out/service.log" 20 1 "^forum post [0-9]* on board 1 by student 101: Journey post" ||
  fail "the post was not written"
wait_lines "$out/client.log" 20 1 "^DiscussCreatePage Lifecycle.dispose" || fail "the post editor did not close"
wait_lines "$out/service.log" 20 3 "^forum page 1 of board '1' searched for '' by student 101" ||
  fail "the board was not loaded again"
post=$(grep -o "^forum post [0-9]* on board 1 by student 101: Journey post" "$out/service.log" | head -n1 | cut -d' ' -f3)
sleep 1.5
shot 8-boards-with-post

# 5. The new post, newest first, opens in the post view.
tap 640 175
wait_page DiscussViewPage
sleep 1.5
shot 9-post

# 6. "回复" opens the reply editor; the reply is written with bold and a link and sent.
tap 1228 680
wait_page ReplyPage
sleep 1.5
shot 10-reply-editor
tap 640 300
key ctrl+a
type_text "Agreed, "
tap 83 73 # bold on
type_text "well said"
tap 83 73 # bold off
type_text " - see "
tap 228 73
sleep 1
shot 11-link-dialog
type_text "the guide"
key Tab
type_text "https://example.org/guide"
key Return
sleep 0.5
type_text "."
sleep 0.5
shot 12-reply-written
tap 1247 28
wait_lines "$out/service.log" 20 1 "^forum reply [0-9]* to post $post by student 101: " || fail "the reply was not sent"
reply_line=$(grep "^forum reply [0-9]* to post $post by student 101: " "$out/service.log" | head -n1)
reply=$(echo "$reply_line" | cut -d' ' -f3)
# The service stores the editor's document as its content text.
expected='"Agreed, <b>well said</b> - see [the guide](https://example.org/guide).\n"'
[ "${reply_line#*: }" = "$expected" ] || fail "the reply arrived as ${reply_line#*: }"
wait_lines "$out/client.log" 20 1 "^ReplyPage Lifecycle.dispose" || fail "the reply editor did not close"
wait_lines "$out/service.log" 20 2 "^forum post $post read" || fail "the post was not loaded again"
sleep 1.5
shot 13-post-with-reply

# 7. The reply's edit icon opens it in the editor, its stored text as typed followed by the "."
# line; a sentence is added after that dot. The tags the editor shows as characters are sent as
# characters, as anything typed is.
tap 1175 248
wait_page ReplyPage 2
sleep 1.5
shot 14-reply-stored
tap 640 300
key ctrl+End
type_text " Thanks."
sleep 0.5
shot 15-reply-rewritten
tap 1247 28
wait_lines "$out/service.log" 20 1 "^forum reply $reply rewritten by student 101: " || fail "the reply was not rewritten"
rewritten=$(grep "^forum reply $reply rewritten by student 101: " "$out/service.log" | head -n1)
expected='"Agreed, &lt;b&gt;well said&lt;/b&gt; - see [the guide](https://example.org/guide).\n. Thanks.\n"'
[ "${rewritten#*: }" = "$expected" ] || fail "the rewritten reply arrived as ${rewritten#*: }"
wait_lines "$out/client.log" 20 2 "^ReplyPage Lifecycle.dispose" || fail "the reply editor did not close"
wait_lines "$out/service.log" 20 3 "^forum post $post read" || fail "the post was not loaded again"
sleep 1.5
shot 16-post-with-rewritten-reply

# 8. The reply's delete icon asks first; "是" deletes it and the post shows without it.
tap 1229 248
sleep 0.8
shot 17-delete-question
tap 747 408
wait_lines "$out/service.log" 20 1 "^forum reply $reply deleted by student 101" || fail "the reply was not deleted"
wait_lines "$out/service.log" 20 4 "^forum post $post read" || fail "the post was not loaded again"
sleep 1.5
shot 18-post-after-delete

key Escape
wait_lines "$out/client.log" 10 1 "^DiscussViewPage Lifecycle.dispose" || fail "the post view did not close"
key Escape
wait_lines "$out/client.log" 10 1 "^DiscussIndexPage Lifecycle.dispose" || fail "the board list did not close"
sleep 0.5
close_client

echo "journey: the board list paged and switched boards; a post, a reply, its rewrite and its deletion reached the sample service; screenshots in $out"
