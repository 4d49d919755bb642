/*
 * Supplies GameData with XML documents parsed from raw resources found by name.
 */
#include "shell/game_xml.h"

#include "foundation/cstring.h"
#include "graphics/resource_lookup.h"
#include "graphics/texture_atlas.h"
#include "shell/game_data.h"

bool ParseRawResourceXML(const char* name, XMLParser& doc) {
    CString<wchar_t> wide;
    // The unsigned cast keeps bytes above 127 from widening to negative values.
    for (const char* c = name; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    RawResource* raw = FindRaw(wide.c_str());
    if (!raw) return false;
    ParseXML(raw, doc);
    return true;
}

void UseResourcesForGameData() { GameData::SetXMLSource(ParseRawResourceXML); }
