// Atlas conversion: a TexturePacker XML atlas becomes resource-script text
// (one "texture" entry for the atlas image, then per sprite an "animation",
// a polygon "model", or for font atlases a "raw" descriptor plus a "font"),
// which is added to a ResourceScript and loaded with the ordinary makers.
// Attribute values are escaped, so names with quotes or "&" survive.
#pragma once

#include "foundation/cstring.h"

class RawResource;
class ResourceScript;
class XMLParser;

// Parses the resource's bytes as an XML document; null changes nothing.
void ParseXML(RawResource* resource, XMLParser& parser);

// The script text ("<Script>...</Script>"); empty when the parser has no root.
void ConvertTexturePackerResources(const XMLParser& atlas, float scale, CString<wchar_t>& out);
void ConvertTexturePackerFonts(const XMLParser& atlas, float scale, CString<wchar_t>& out);

// Convert and add to the script (entries merge by name).
void ParseTexturePackerResources(const XMLParser& atlas, float scale, ResourceScript& script);
void ParseTexturePackerFonts(const XMLParser& atlas, float scale, ResourceScript& script);

// The smallest power of two that is at least 2 and not below n.
int AtlasPowerOfTwo(int n);
