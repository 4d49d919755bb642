/*
 * Checks the content the game depends on and gathers readable faults in one list. The Check
 * functions look at shaders, settings, tuning and brick models, and pass each finding to
 * ReportContentFault; the caller then asks HasContentFault and reads the texts. CheckTuning is the
 * exception: it only fills in a problem text, which CheckSettingsAndTuning wraps and reports.
 * CheckBrickModels reads the skins from GameData, so those must be loaded before it runs.
 */
#include "shell/content_check.h"

#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "foundation/string_functions.h"
#include "foundation/text_encoding.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "graphics/graphics.h"
#include "graphics/model_maker.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_script.h"
#include "graphics/resources.h"
#include "graphics/texture_atlas.h"
#include "platform/host/gl_program.h"
#include "platform/host/paths.h"
#include "shell/game_data.h"

namespace {

Nox::Array<CString<char> >& Faults() {
    // Built on first use, so a report made during static initialisation finds the list ready.
    static Nox::Array<CString<char> > faults;
    return faults;
}

CString<char> Narrow(const wchar_t* text) {
    CString<char> out;
    ConvertWtoA(CString<wchar_t>(text ? text : L""), out);
    return out;
}

// The name and the "path" of the script's entry of that name, for messages.
CString<char> Describe(const ResourceScript& script, const wchar_t* name) {
    CString<char> text;
    // Entries are searched in script order, and the first of that name supplies the path.
    for (int i = 0; i < script.GetResourceCount(); ++i) {
        const ResourceParams* p = script.GetParams(i);
        if (p->GetParamValue(L"name") != name) continue;
        text.Format("\"%s\" (\"%s\")", Narrow(name).c_str(), Narrow(p->GetParamValue(L"path").c_str()).c_str());
        return text;
    }
    text.Format("\"%s\" (not in the start-up list)", Narrow(name).c_str());
    return text;
}

// The program's label is "<vertex file>+<fragment file>".
void ReportShader(const std::string& label) {
    // "a.vsh+b.fsh" splits into its two files. A label without a plus is taken whole as one file
    // name, and the empty second one is skipped.
    size_t plus = label.find('+');
    std::string files[2] = {label.substr(0, plus), plus == std::string::npos ? "" : label.substr(plus + 1)};
    CString<char> text;
    // A missing file explains the failure by itself, so the first one found ends the report. Only
    // when both files exist is the build blamed.
    for (const std::string& file : files) {
        if (file.empty() || !host::FindShaderFile(file.c_str()).empty()) continue;
        text.Format("the shader \"%s\" is missing from the assets (\"shaders\")", file.c_str());
        ReportContentFault(text.c_str());
        return;
    }
    text.Format("the shader program \"%s\" does not build: a shader file is damaged (see above)", label.c_str());
    ReportContentFault(text.c_str());
}

bool IsBlock(const XMLNode* node) {
    const CString<wchar_t>& n = node->GetName();
    return n == L"Group" || n == L"Pattern" || n == L"Random";
}

// A block that can give bricks: a group, a pattern of a set with variants, or
// a random choice with such a child.
bool BlockGivesBricks(const XMLParser& tuning, const XMLNode* block, CString<char>& problem) {
    const CString<wchar_t>& kind = block->GetName();
    // A group passes without a look at its children.
    if (kind == L"Group") return true;
    if (kind == L"Random") {
        // One usable choice is enough. problem may still hold the complaint of an earlier child
        // when this returns true, so callers should read it only after false.
        for (int i = 0; i < block->GetSubNodeCount(); ++i)
            if (BlockGivesBricks(tuning, block->GetSubNodeAt(i), problem)) return true;
        return false;
    }
    // What is neither Group nor Random is read as a pattern, so a new kind of block needs a case
    // here as well as in IsBlock.
    const wchar_t* name = block->GetParamValue(L"name");
    CString<wchar_t> path(L"Tuning/Patterns/");
    path += name ? name : L"";
    // A block named "Rows" is looked up as "Tuning/Patterns/Rows". A set that exists but has no
    // children fails like an absent one.
    const XMLNode* set = tuning.FindNode(path.c_str());
    if (set && set->GetSubNodeCount() > 0) return true;
    problem.Format("the pattern set \"%s\" it names is missing", Narrow(name).c_str());
    return false;
}

// Every wave of the mode's node holds a block that gives bricks.
bool WavesGiveBricks(const XMLParser& tuning, const XMLNode* mode, const char* modeName, CString<char>& problem) {
    for (int i = 0; i < mode->GetSubNodeCount(); ++i) {
        const XMLNode* wave = mode->GetSubNodeAt(i);
        bool gives = false;
        // Local to the wave, so a complaint about one block is forgotten when a later block of the
        // same wave gives bricks.
        CString<char> why;
        for (int k = 0; k < wave->GetSubNodeCount() && !gives; ++k)
            if (IsBlock(wave->GetSubNodeAt(k))) gives = BlockGivesBricks(tuning, wave->GetSubNodeAt(k), why);
        if (gives) continue;
        // Counted from 1 for the reader: index 2 gives "Arcade wave element 3 gives no bricks",
        // followed by the reason if a pattern set was at fault.
        problem.Format("%s wave element %d gives no bricks%s%s", modeName, i + 1, why.IsEmpty() ? "" : ": ",
                       why.c_str());
        return false;
    }
    return true;
}

// As the wave builder reads it: a missing "level" is level 1.
int LevelOf(const XMLNode* wave) {
    const wchar_t* text = wave->GetParamValue(L"level");
    return text ? Nox::wtoi(text) : 1;
}

}  // namespace

void ReportContentFault(const char* text) {
    if (!text || !*text) return;
    Nox::Array<CString<char> >& faults = Faults();
    // Comparing whole texts lets a check run again without lengthening the list.
    for (int i = 0; i < faults.Count(); ++i)
        if (faults[i] == text) return;
    faults.Push(CString<char>(text));
}

bool HasContentFault() { return Faults().Count() > 0; }

// This is the live list, not a copy: ClearContentFaults empties it for whoever still holds the
// reference.
const Nox::Array<CString<char> >& GetContentFaults() { return Faults(); }

void ClearContentFaults() { Faults().RemoveAll(); }

bool CheckShaders(const Graphics& graphics) {
    bool ok = true;
    const Nox::Array<Graphics::Program>& programs = graphics.GetPrograms();
    for (int i = 0; i < programs.Count(); ++i) {
        const host::GlProgram* p = programs[i].program;
        // A program that was never created counts as a failure too, and is reported under the
        // label "?".
        if (p && p->IsLinked()) continue;
        ReportShader(p ? p->Label() : std::string("?"));
        ok = false;
    }
    // The loop passes an empty list without complaint, so that case needs its own test.
    if (programs.Count() == 0) {
        ReportContentFault("no shader program was built");
        ok = false;
    }
    return ok;
}

void ReportMissingResourceList() {
    // The tests run from the outside in: the pack file, its header and index, the entry, then the
    // entry's data. Each message relies on the earlier causes being ruled out, so the order
    // matters.
    if (host::FullPathForFilename("media.pack").empty()) {
        ReportContentFault("the resource pack \"media.pack\" is missing from the assets");
        return;
    }
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    FilePackStream pack;
    bool open = pack.LoadFilePack(GetResourcePath("media.pack"), key, PACK_KEY_LENGTH);
    // Placed before the result is tested, so that the failure return passes through it too.
    for (unsigned char& k : key) k = 0;
    if (!open) {
        ReportContentFault("the resource pack \"media.pack\" is damaged: its header or index does not hold "
                           "(cut short, altered, or made with another key)");
        return;
    }
    FileName list("resources.xml");
    if (!pack.Exists(list)) {
        ReportContentFault("\"resources.xml\" is missing from \"media.pack\" and from the assets");
        return;
    }
    IIOStream* stream = pack.Open(list, IIOStream::STREAM_READ);
    if (!stream) {
        ReportContentFault("the resource pack \"media.pack\" is damaged: its entry \"resources.xml\" does not unpack");
        return;
    }
    // Opened only to learn whether the entry unpacks; nothing is read from it. As it does, the XML
    // itself is the one cause left.
    pack.Close(stream);
    ReportContentFault("\"resources.xml\" in \"media.pack\" is no readable XML document");
}

bool CheckSettingsAndTuning(const ResourceScript& script) {
    bool ok = true;
    CString<char> text;
    XMLParser settings;
    ParseXML(FindRaw(L"xml_settings"), settings);
    // Without a root this is null as well, so the root is tested first below to tell an unreadable
    // document from one that merely lacks skins.
    const XMLNode* bricks = settings.GetRootNode() ? settings.GetRootNode()->FindNode(L"Bricks") : nullptr;
    if (!settings.GetRootNode()) {
        text.Format("the settings %s are missing or no readable XML document",
                    Describe(script, L"xml_settings").c_str());
        ReportContentFault(text.c_str());
        ok = false;
    } else if (!bricks || bricks->GetSubNodeCount() == 0) {
        text.Format("the settings %s list no brick skins (\"Bricks\"): damaged?",
                    Describe(script, L"xml_settings").c_str());
        ReportContentFault(text.c_str());
        ok = false;
    }

    // Reached even when the settings have failed, so that one run names the faults of both
    // documents.
    XMLParser tuning;
    ParseXML(FindRaw(L"xml_tuning"), tuning);
    CString<char> problem;
    if (!tuning.GetRootNode()) problem = "missing or no readable XML document";
    else CheckTuning(tuning, problem);
    if (!problem.IsEmpty()) {
        text.Format("the tuning %s: %s", Describe(script, L"xml_tuning").c_str(), problem.c_str());
        ReportContentFault(text.c_str());
        ok = false;
    }
    return ok;
}

void CheckTuning(const XMLParser& tuning, CString<char>& problem) {
    // Callers take an empty text as success, so anything left from an earlier use has to go. The
    // first problem found ends the check.
    problem.Clear();
    const XMLNode* arcade = tuning.FindNode(L"Tuning/Arcade");
    const XMLNode* endless = tuning.FindNode(L"Tuning/Endless");
    if (!arcade || arcade->GetSubNodeCount() == 0) {
        problem = "it holds no Arcade waves (\"Tuning/Arcade\")";
        return;
    }
    if (!endless || endless->GetSubNodeCount() == 0) {
        problem = "it holds no Endless waves (\"Tuning/Endless\")";
        return;
    }
    // Wave n takes the elements of level n, or past the highest level those
    // of the highest: every level below it needs one.
    int highest = 1;
    for (int i = 0; i < arcade->GetSubNodeCount(); ++i) {
        int level = LevelOf(arcade->GetSubNodeAt(i));
        if (level > highest) highest = level;
    }
    // With levels 1, 1, 2 and 4 the highest is 4, and the gap is reported as "Arcade level 3 has
    // no wave". Levels below 1 neither raise the highest nor fill a gap.
    for (int level = 1; level <= highest; ++level) {
        bool found = false;
        for (int i = 0; i < arcade->GetSubNodeCount() && !found; ++i) found = LevelOf(arcade->GetSubNodeAt(i)) == level;
        if (found) continue;
        problem.Format("Arcade level %d has no wave", level);
        return;
    }
    if (!WavesGiveBricks(tuning, arcade, "Arcade", problem)) return;
    // The result can be ignored: on failure problem already holds the text.
    WavesGiveBricks(tuning, endless, "Endless", problem);
}

bool CheckBrickModels() {
    GameData* data = GameData::GetInstance();
    bool ok = true;
    Resources* registry = Resources::GetInstance();
    // Held for the whole loop, because it has to cover both the lookup and the use of the model
    // pointer it returns.
    CriticalSection::BlockLock lock(registry->GetLock());
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        const SkinData& skin = data->GetSkin(i);
        // The cast gives null for an absent name and also for a resource of another type; both are
        // reported as not in the resource list.
        const ModelResource* model = dynamic_cast<const ModelResource*>(registry->FindLocked(skin.model.c_str()));
        // Three indices make the smallest mesh with a triangle. A registered model with fewer
        // counts as missing or damaged.
        if (model && model->model.GetMeshData().indices.Count() >= 3) continue;
        CString<char> text;
        text.Format("the brick model \"%s\" of the skin \"%s\" is %s", Narrow(skin.model.c_str()).c_str(),
                    Narrow(skin.name.c_str()).c_str(),
                    model ? "missing from the pack and the assets, or damaged: it holds no triangles"
                          : "not in the resource list");
        ReportContentFault(text.c_str());
        ok = false;
    }
    // With no skins at all the result is true; CheckSettingsAndTuning is what reports an empty
    // skin list.
    return ok;
}
