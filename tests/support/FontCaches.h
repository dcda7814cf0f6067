// Fontconfig refers to its patterns through encoded offsets rather than
// plain pointers, so the leak checker cannot see that pango's and cairo's
// font caches still hold them, and takes them all for leaks.
#pragma once

// Gives those caches back, when this process drew text, so that the leak
// check at exit needs no suppression for what fontconfig allocates: a
// pattern the program itself forgets is still reported. For the end of a
// test run under the sanitizer.
void ReleaseFontCaches();
