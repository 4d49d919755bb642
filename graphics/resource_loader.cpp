/*
 * Turns script entries into registered resources: an entry's type picks a maker, its path is
 * opened from the pack or else from the assets, and the maker's result goes into the registry
 * under its name. LoadResources, UnloadResources and ReloadTextures work on that shared registry,
 * and GetResourceXML uses the same loader to fetch the main script. LoadResourceMain takes a
 * request instead, runs under a lock of its own and reports progress and errors through a
 * callback.
 */
#include "graphics/resource_loader.h"

#include "foundation/asset_stream.h"
#include "foundation/critical_section.h"
#include "foundation/file_pack_stream.h"
#include "foundation/file_stream.h"
#include "foundation/pack_key.h"
#include "foundation/text_encoding.h"
#include "foundation/xml_parser.h"
#include "graphics/load_callback.h"
#include "graphics/model_maker.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_makers.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"
#include "graphics/texture_atlas.h"
#include "platform/host/paths.h"

#include <cstring>
#include <string>

namespace {

// The pack and the assets for one load: finds an entry's file and opens it
// from whichever has it.
class ContentSource {
public:
    ContentSource() : packOpen(false), creator(nullptr) {
        unsigned char key[PACK_KEY_LENGTH];
        BuildPackKey(key);
        // A pack that fails to load is no error: Open then looks in the assets alone.
        packOpen = pack.LoadFilePack(GetResourcePath("media.pack"), key, PACK_KEY_LENGTH);
        std::memset(key, 0, sizeof(key));
    }
    ~ContentSource() { pack.UnloadFilePack(); }

    // The stream of a lower-cased path, pack first; null when neither has it.
    IIOStream* Open(const CString<char>& path) {
        // Only forgets the last creator; it closes no stream. One stream is tracked at a time, so
        // the caller must close the previous one first.
        Close(nullptr);
        if (path.IsEmpty()) return nullptr;
        FileName name(path.c_str());
        if (packOpen && pack.Exists(name)) {
            IIOStream* s = pack.Open(name, IIOStream::STREAM_READ);
            // If the pack lists the file but cannot open it, the search goes on in the assets.
            if (s) {
                creator = &pack;
                return s;
            }
        }
        // The pack is searched by the path as given, the assets by the resolved one.
        FileName full = GetResourcePath(path.c_str());
        if (full.path.IsEmpty() || !assets.Exists(full)) return nullptr;
        IIOStream* s = assets.Open(full, IIOStream::STREAM_READ);
        if (s) creator = &assets;
        return s;
    }

    void Close(IIOStream* stream) {
        // A stream must go back to the creator that opened it. A null stream is accepted, so
        // callers need not check what Open returned.
        if (stream && creator) creator->Close(stream);
        creator = nullptr;
    }

private:
    FilePackStream pack;
    AssetStream assets;
    bool packOpen;
    IIOStreamCreator* creator;
};

void Narrow(const CString<wchar_t>& wide, CString<char>& narrow) { ConvertWtoA(wide, narrow); }

// An entry without a path gives an empty string, for which Open returns null.
CString<char> LowerPath(const ResourceParams& params) {
    CString<char> path;
    Narrow(params.GetParamValue(L"path"), path);
    path.MakeLower();
    return path;
}

// The makers live inside this object, so a picked pointer is valid only as long as it is.
struct Makers {
    RawResourceMaker raw;
    FontMaker font;
    ModelMaker model;
    TextureMaker texture;
    AnimationMaker animation;

    // Types are matched exactly, in lower case; anything else makes nothing.
    IResourceMaker* Pick(const CString<char>& type) {
        if (type == "raw") return &raw;
        if (type == "font") return &font;
        if (type == "model") return &model;
        if (type == "texture") return &texture;
        if (type == "animation") return &animation;
        return nullptr;
    }
};

// Built on first use, so it does not depend on the order in which global objects are constructed.
CriticalSection& LoaderLock() {
    static CriticalSection lock;
    return lock;
}

}  // namespace

FileName GetResourcePath(const char* name) {
    std::string full = host::FullPathForFilename(name ? name : "");
    // Removes the 7 characters of a leading "assets/": "assets/images/a.png" becomes
    // "images/a.png", and other paths stay as they are.
    if (full.compare(0, 7, "assets/") == 0) full.erase(0, 7);
    return FileName(full.c_str());
}

void LoadResources(const ResourceScript& script) {
    Resources* registry = Resources::GetInstance();
    ContentSource source;
    Makers makers;
    for (int i = 0; i < script.GetResourceCount(); ++i) {
        const ResourceParams& entry = *script.GetParams(i);
        if (entry.name.IsEmpty() || entry.type.IsEmpty()) continue;
        // Checked before the file is opened, so an entry whose name is taken costs no reading.
        // This also covers a name repeated within one script.
        if (registry->Get(entry.name.c_str())) continue;  // the first loaded wins
        CString<char> type;
        Narrow(entry.type, type);
        IResourceMaker* maker = makers.Pick(type);
        if (!maker) continue;
        IIOStream* stream = source.Open(LowerPath(entry));
        // The stream is null when the file was not found; the maker is called all the same and
        // decides what to make of that.
        IResource* made = maker->Create(entry, stream);
        source.Close(stream);
        // The registry owns what it accepts; a resource it refuses is still ours and must be
        // deleted here.
        if (made && !registry->Add(made)) delete made;
    }
}

// Goes by name alone, so it also removes a resource of the same name that another script loaded.
// Entries not in the registry are passed over.
void UnloadResources(const ResourceScript& script) {
    Resources* registry = Resources::GetInstance();
    for (int i = 0; i < script.GetResourceCount(); ++i) {
        IResource* r = registry->Get(script.GetParams(i)->name.c_str());
        if (r) registry->RemoveAndDelete(r);
    }
}

XMLParser* GetResourceXML() {
    static XMLParser parser;
    // The root exists only once the script was parsed, so a failed attempt is repeated at the next
    // call. Callers must expect a parser without a root.
    if (parser.GetRootNode()) return &parser;
    // The list of resources is itself a resource, so a built-in script with one entry loads it the
    // normal way.
    XMLParser builtIn(CString<wchar_t>(
        L"<Resources><Resource type=\"raw\" name=\"xml_resources\" path=\"resources.xml\"/></Resources>"));
    ResourceScript script;
    script.AddNode(builtIn.GetRootNode());
    LoadResources(script);
    RawResource* raw = FindRaw(L"xml_resources");
    if (raw) ParseXML(raw, parser);
    return &parser;
}

void ReloadTextures() {
    Resources* registry = Resources::GetInstance();
    Nox::Array<IResource*> list;
    {
        // Restoring a sheet looks textures up again: not under the lock.
        CriticalSection::BlockLock hold(registry->GetLock());
        // The copy holds plain pointers, so no resource may be deleted until the loop below is
        // done.
        list = registry->GetList();
    }
    ContentSource source;
    TextureMaker textures;
    AnimationMaker sheets;
    for (int i = 0; i < list.Count(); ++i) {
        IResource* r = list[i];
        const ResourceParams& params = r->GetParams();
        if (params.name.IsEmpty() || params.type.IsEmpty()) continue;
        bool sheet = params.type == L"animation";
        bool texture = params.type == L"texture";
        if (!sheet && !texture) continue;
        IIOStream* stream = source.Open(LowerPath(params));
        // The type attribute chooses the maker; if the object is of another class, the cast yields
        // null and that is passed on.
        if (sheet) sheets.Restore(dynamic_cast<AnimationResource*>(r), params, stream);
        else textures.Restore(dynamic_cast<ITexture*>(r), params, stream);
        source.Close(stream);
    }
}

// Returns the first creator that has the file, or null; either argument may be null. The name is
// replaced by its lower-cased, resolved form only on success, so on failure the caller still has
// the original.
IIOStreamCreator* LocateFile(IIOStreamCreator* first, IIOStreamCreator* second, FileName& name) {
    CString<char> lower(name.GetPath());
    lower.MakeLower();
    FileName full = GetResourcePath(lower.c_str());
    IIOStreamCreator* found = nullptr;
    if (first && first->Exists(full)) found = first;
    else if (second && second->Exists(full)) found = second;
    if (found) name = full;
    return found;
}

int LoadResourceMain(void* argument) {
    // Held until the function returns, so concurrent requests run one after another.
    CriticalSection::BlockLock hold(LoaderLock());
    LoadRequest* request = static_cast<LoadRequest*>(argument);
    // Stands in when the request has no callback, so the code below can report without testing for
    // null.
    DefaultCallback fallback;
    ILoadCallback* callback = request && request->callback ? request->callback : &fallback;
    int n = request ? request->script.GetResourceCount() : 0;
    if (n == 0) {
        callback->LoadError("LoadResourceMain : empty script");
        return 0;
    }
    FileStream files;
    // Assets that are not open count as absent, which leaves plain files as the only place to
    // look.
    IIOStreamCreator* assets = request->assets && request->assets->IsOpen() ? request->assets : nullptr;
    Resources* registry = Resources::GetInstance();
    for (int i = 0; i < n; ++i) {
        const ResourceParams& entry = *request->script.GetParams(i);
        if (entry.name.IsEmpty()) {
            // A bad entry is reported and skipped; the rest of the script still runs.
            callback->LoadError("LoadResourceMain : null resource name");
            continue;
        }
        if (entry.type.IsEmpty()) {
            callback->LoadError("LoadResourceMain : null resource type");
            continue;
        }
        CString<char> name, message;
        Narrow(entry.name, name);
        message.Format("Loading %s", name.c_str());
        // With 8 entries the fourth reports 3 * 100 / 8 = 37. The value stays below 100 until the
        // final call after the loop.
        callback->SetLoadProgress(i * 100 / n, message.c_str());
        if (registry->Get(entry.name.c_str())) continue;
        CString<char> path;
        Narrow(entry.GetParamValue(L"path"), path);
        FileName file(path.c_str());
        IIOStreamCreator* creator = LocateFile(assets, &files, file);
        if (!creator) continue;
        IIOStream* stream = creator->Open(file, IIOStream::STREAM_READ);
        if (stream) creator->Close(stream);
    }
    callback->SetLoadProgress(100, "Loading complete");
    return 0;
}
