#!/bin/sh
# Runs a test binary on a virtual X display: the video surface needs OpenGL widgets, which
# the offscreen platform does not offer.
# Without a session bus, the first D-Bus call would start one by forking this many-threaded
# (sanitized) process, and the child can hang for good on a lock another thread held: an address
# that refuses at once stands in for the bus when none is set.
: "${DBUS_SESSION_BUS_ADDRESS:=unix:path=/nonexistent/session-bus}"
export DBUS_SESSION_BUS_ADDRESS
exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x720x24" "$@"
