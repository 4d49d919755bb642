// pack_edit IN OUT EDIT...: copies the game's resource pack with changes, for
// the runs with damaged content. An EDIT is one of
//   drop=NAME          the entry is left out
//   cut=NAME:BYTES     the entry keeps only its first BYTES bytes
//   put=NAME:FILE      the entry holds FILE's bytes (added when new)
// NAME as in the pack ("xml/settings.xml"; '/' or '\').
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "tools/pack_writer.h"

namespace {

// Returns the exit status, so main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "pack_edit: %s\n", message.c_str());
    return 1;
}

// The defaults mean no change. Cut starts at -1 because 0 is a real request: it keeps the entry
// but empties it.
struct Edit {
    bool drop = false;
    long cut = -1;
    std::string file;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: pack_edit IN OUT [drop=NAME] [cut=NAME:BYTES] [put=NAME:FILE]...");
    std::map<std::string, Edit> edits;
    for (int k = 3; k < argc; ++k) {
        std::string arg = argv[k];
        // The first colon ends the name, so later ones stay in the file path. In "cut=a.xml:10",
        // eq is 3 and colon is 9, which leaves 5 characters of name.
        size_t eq = arg.find('='), colon = arg.find(':');
        if (eq == std::string::npos) return Fail("bad edit " + arg);
        std::string kind = arg.substr(0, eq);
        std::string name = PackWriter::NormalizeName(arg.substr(eq + 1, colon == std::string::npos ? std::string::npos : colon - eq - 1));
        if (name.empty()) return Fail("bad name in " + arg);
        // Edits that normalise to the same name share one record, so a later cut replaces an
        // earlier one and a drop is never undone.
        Edit& e = edits[name];
        if (kind == "drop") e.drop = true;
        else if (kind == "cut" && colon != std::string::npos) e.cut = std::atol(arg.c_str() + colon + 1);
        else if (kind == "put" && colon != std::string::npos) e.file = arg.substr(colon + 1);
        else return Fail("bad edit " + arg);
    }

    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    FilePackStream pack;
    if (!pack.LoadFilePack(FileName(argv[1]), key, PACK_KEY_LENGTH)) return Fail(std::string("cannot open ") + argv[1]);
    PackWriter writer;
    for (int i = 0; i < pack.GetFileCount(); ++i) {
        // Normalised like the names on the command line, so that the lookup matches whichever
        // slash was typed.
        std::string name = PackWriter::NormalizeName(pack.GetFileName(i));
        std::map<std::string, Edit>::iterator e = edits.find(name);
        // An entry with a put is skipped here and added from its file below, so it goes in once.
        // The put therefore wins over a drop or cut of the same name.
        if (e != edits.end() && (e->second.drop || !e->second.file.empty())) continue;
        IIOStream* in = pack.Open(FileName(pack.GetFileName(i)), IIOStream::STREAM_READ);
        if (!in) return Fail("cannot read " + name);
        std::vector<unsigned char> bytes(size_t(in->GetSize()));
        if (!bytes.empty() && in->Read(bytes.data(), int(bytes.size())) != int(bytes.size())) return Fail("short " + name);
        pack.Close(in);
        // A cut at or beyond the entry's size leaves it whole.
        if (e != edits.end() && e->second.cut >= 0 && size_t(e->second.cut) < bytes.size()) bytes.resize(size_t(e->second.cut));
        if (!writer.Add(name, bytes.data(), bytes.size())) return Fail(writer.Error());
    }
    // Put entries follow the copied ones, in the map's name order, whether they replace an entry
    // or are new.
    for (const auto& e : edits) {
        if (e.second.file.empty()) continue;
        if (!writer.AddFile(e.second.file, e.first)) return Fail(writer.Error());
    }
    // The output path is first used here, so a failure above leaves OUT untouched.
    if (!writer.WriteFile(argv[2], key, PACK_KEY_LENGTH)) return Fail(writer.Error());
    return 0;
}
