// The shared view state the game scene draws with: the view and projection
// transforms of the frame. The director sets them up when it is entered; the
// game scene renews the view from the game camera every frame.
#pragma once

#include "foundation/transform.h"
#include "graphics/camera.h"

// The game camera and the menu camera, set up alike when the director is entered.
extern Nox::Camera g_cam;
extern Nox::Camera g_menuCam;
extern Nox::Transform g_viewT;
extern Nox::Transform g_projT;

// The perspective projection of the 1024-unit-high virtual screen for a
// display of width x height pixels, seen from depth (rows as in Transform:
// row vectors, translation in the fourth row).
Nox::Transform MakeScreenProjection(int width, int height, float depth);
