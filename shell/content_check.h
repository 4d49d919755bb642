// Required content: what the game cannot run without. Missing or damaged, it
// would draw black (the shaders), stall on the loading screen (the resource
// list, the atlases and groups), play rounds that never end (the tuning) or
// bricks that cannot be seen or tapped (the brick models). Whoever finds such
// a fault reports it; the application shell then stops the game at the end
// of the frame, naming every fault found (a headless run exits with 1).
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"

class Graphics;
class ResourceScript;
class XMLParser;

// Each text once, in the order found.
void ReportContentFault(const char* text);
bool HasContentFault();
const Nox::Array<CString<char> >& GetContentFaults();
void ClearContentFaults();

// Each returns true when the content holds, else reports what is wrong.

// Every shader program built: names the shader file missing or the program
// that does not build.
bool CheckShaders(const Graphics& graphics);
// Called when "resources.xml" could not be read: tells whether the pack is
// missing, refuses to open (damaged, cut short, another key), holds a
// damaged "resources.xml", or lacks it.
void ReportMissingResourceList();
// "xml_settings" (its brick skins) and "xml_tuning" (a candidate wave for
// every Arcade level up to the highest, Endless waves, every wave with
// blocks, every pattern set they name), as loaded by script.
bool CheckSettingsAndTuning(const ResourceScript& script);
// The tuning document alone; empty problem when it holds.
void CheckTuning(const XMLParser& tuning, CString<char>& problem);
// The model of every brick skin of the game data: registered, with triangles.
bool CheckBrickModels();
