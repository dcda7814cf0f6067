// Bold captions on group boxes whose controls keep the normal font.
#pragma once

#include <initializer_list>

class wxStaticBox;

// Makes each box's caption bold. GTK passes a box's font on to the controls
// inside it, so those are given the box's former font again. Call before the
// dialog is laid out, so sizes are measured in the fonts shown.
void BoldCaptions(std::initializer_list<wxStaticBox*> boxes);
