// Pango's, cairo's and fontconfig's font caches, kept for the life of the
// process. Fontconfig refers to its patterns through encoded offsets rather
// than plain pointers, so the leak check of a sanitizer build cannot see
// that the caches still hold them, and takes them all for leaks.
#pragma once

#include <chrono>

// Gives those caches back, when this process drew text, so that the leak
// check at exit needs no suppression for what fontconfig allocates: a
// pattern the program itself forgets is still reported. For the very end of
// a run under the sanitizer, once the toolkit is cleaned up: no text may be
// drawn after it. Pango's threads may still hold the caches for a moment:
// they are awaited for `patience`, and left as they are if still held then.
void ReleaseFontCaches(std::chrono::milliseconds patience = std::chrono::seconds(10));
