// Enumerations shared by the graphics device, the buffers and the renderer.
// Their values are part of the interface.
#pragma once

enum TRANSFORMTYPE : int {
    TT_WORLD = 0,
    TT_VIEW = 1,
    TT_PROJECTION = 2,
};

// Any other value behaves as DT_OFF.
enum DEPTHTEST : int {
    DT_OFF = 0,
    DT_READWRITE = 1,  // test less-or-equal, write
    DT_READONLY = 2,   // test less-or-equal, no write
};

enum PRIMITIVETYPE : int {
    PT_NONE = 0,  // drawn as points
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

enum BUFFERUSAGE : int {
    BU_STATIC = 0,
    BU_DYNAMIC = 1,
    BU_STREAM = 2,
};

enum BUFFERPOOL : int {
    BP_DEFAULT = 0,
};
