// Resource loading: a ResourceScript becomes registered resources. Every
// entry's file is looked for first in the resource pack "media.pack" (opened
// with the run-time pack key for each call) and then among the application's
// assets; the entry's type picks the maker. Frame thread only.
#pragma once

#include "foundation/file_name.h"
#include "graphics/resource_script.h"

class AssetStream;
class IIOStreamCreator;
class ILoadCallback;
class XMLParser;

// The argument of LoadResourceMain.
struct LoadRequest {
    ILoadCallback* callback;  // may be null
    ResourceScript script;
    AssetStream* assets;  // the asset factory; may be null
};

// Makes and registers every entry not registered yet, in script order (a
// font or sheet must come after the texture it names). An entry whose maker
// makes nothing is not registered; a later call tries it again.
void LoadResources(const ResourceScript& script);
// Removes and deletes every registered resource the script names.
void UnloadResources(const ResourceScript& script);
// The parsed "resources.xml" (registered as the raw resource
// "xml_resources"); always the same parser, its root null while the file
// cannot be read.
XMLParser* GetResourceXML();
// The host's full path of name with a leading "assets/" taken off.
FileName GetResourcePath(const char* name);
// After a context loss (and after Graphics restored its own objects):
// decodes every texture resource again and points every sheet again at its
// texture, or decodes its own image again.
void ReloadTextures();
// Lower-cases name and returns the first factory that has its full path
// (name then becomes that path); null when neither has it.
IIOStreamCreator* LocateFile(IIOStreamCreator* first, IIOStreamCreator* second, FileName& name);
// A checking pass over a LoadRequest: reports progress and problems through
// its callback, opens each unregistered entry's file, makes nothing. 0.
int LoadResourceMain(void* request);
