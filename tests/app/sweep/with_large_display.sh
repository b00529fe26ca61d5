#!/bin/sh
# Runs a test binary on a virtual X display larger than its largest window (drawn at a scale factor
# of 1.5 too): the players' videos need OpenGL widgets, which the offscreen platform does not offer,
# and pop-up menus are then placed by the window alone.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 3840x2160x24" "$@"
