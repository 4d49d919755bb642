// Drawing pieces shared by every art file: buttons, stars, gradients,
// brick faces and panels in the game's palette (see content_canvas.h).
#pragma once

#include "tools/content_canvas.h"

namespace Content {

const double kPi = 3.14159265358979323846;

// A labelled bevelled button filling the canvas, its shadow inside it.
void Button(Canvas& c, unsigned rgb, const char* label, double textSize);
// The same with the label centred on x = labelX.
void ButtonAt(Canvas& c, unsigned rgb, const char* label, double textSize, double labelX);
// The largest size up to textSize at which a button label is at most width wide.
double FitLabel(const char* label, double textSize, double width);
// A closed star path of `points` points around (cx, cy).
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
// Sets a radial gradient source lit from the top left.
void Radial(cairo_t* cr, double cx, double cy, double r, unsigned inner, unsigned outer);
// A glossy brick face: bevelled edges lighter on top-left, darker bottom-right.
void BrickFace(cairo_t* cr, double x, double y, double w, double h, unsigned rgb);
// A rounded panel with a rim and a soft shadow, filling the canvas.
void Panel(Canvas& c, double margin, double radius, double rim, unsigned body, unsigned rimColor, int blur);

// The mascot's head: two ears, a white face with an ink rim of radius r at
// (cx, cy), and the two eye patches at (cx +- patchX, cy + patchY). Callers
// add the eyes and the mouth.
void PandaHead(cairo_t* cr, double s, double cx, double cy, double r, double patchX, double patchY);

}  // namespace Content
