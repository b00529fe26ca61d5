#!/bin/sh
# Runs a test binary on a virtual X display larger than its largest window (drawn at a scale factor
# of 1.5 too): the players' videos need OpenGL widgets, which the offscreen platform does not offer,
# and pop-up menus are then placed by the window alone.
# Without a session bus, the first D-Bus call would start one by forking this many-threaded
# (sanitized) process, and the child can hang for good on a lock another thread held: an address
# that refuses at once stands in for the bus when none is set.
: "${DBUS_SESSION_BUS_ADDRESS:=unix:path=/nonexistent/session-bus}"
export DBUS_SESSION_BUS_ADDRESS
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 3840x2160x24" "$@"
