#pragma once

namespace ui::qt {

// Makes the application-wide OpenGL context that the contexts made from now on share, as
// Qt::AA_ShareOpenGLContexts makes it when set before the application starts (the attribute
// itself may not be set later, and only the context matters): the web engine draws
// only through a shared context, and a window's own context shares with it when it is made later.
// Made on first need, by the kinds that draw with OpenGL, because making it maps the whole
// OpenGL stack (with a software renderer, some 50 MB and a noticeable part of start-up) into a
// client that may never show a video or a web page. Call it before such a widget is made.
void shareOpenGLContexts();

}  // namespace ui::qt
