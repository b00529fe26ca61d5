#!/bin/sh
# Runs a test binary on a virtual X display: the video surface needs OpenGL widgets, which
# the offscreen platform does not offer.
exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x720x24" "$@"
