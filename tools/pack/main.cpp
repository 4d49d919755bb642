// brickfall_pack: writes the game's resource pack.
//
//   brickfall_pack -o OUT.pack [--root DIR] [--key-hex HEX] [--list] INPUT...
//
// An INPUT directory adds every file below it, named by its path inside it; an
// INPUT file is named by its path relative to --root (or as given). The key is
// the game's pack key unless --key-hex gives another.
#include "foundation/pack_key.h"
#include "tools/pack_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Returns 2, the same status as a bad key, while failures in reading inputs or writing the pack
// exit with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: brickfall_pack -o OUT.pack [--root DIR] [--key-hex HEX] [--list] INPUT...\n");
    return 2;
}

// Decodes two digits at a time, so "0aff" gives the bytes 0x0A and 0xFF. Empty text and an odd
// number of digits are refused. Bytes are appended to out, and those decoded before a bad pair
// stay there.
bool ParseHex(const char* text, std::vector<unsigned char>& out) {
    size_t n = std::strlen(text);
    if (n == 0 || n % 2 != 0) return false;
    for (size_t k = 0; k < n; k += 2) {
        unsigned value = 0;
        // sscanf alone would accept a sign or a leading blank, as in "+5" or " 5", so both
        // characters must be hex digits as well.
        if (std::sscanf(text + k, "%2x", &value) != 1 || !std::isxdigit((unsigned char)text[k]) ||
            !std::isxdigit((unsigned char)text[k + 1]))
            return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, root;
    std::vector<unsigned char> key;
    std::vector<std::string> inputs;
    bool list = false;
    for (int k = 1; k < argc; ++k) {
        std::string arg = argv[k];
        // An option with a value matches only when another argument follows. A trailing "-o" falls
        // through to the leading-dash test and ends in Usage().
        if ((arg == "-o" || arg == "--output") && k + 1 < argc) output = argv[++k];
        else if (arg == "--root" && k + 1 < argc) root = argv[++k];
        else if (arg == "--key-hex" && k + 1 < argc) {
            if (!ParseHex(argv[++k], key)) {
                std::fprintf(stderr, "brickfall_pack: bad --key-hex\n");
                return 2;
            }
        } else if (arg == "--list") list = true;
        else if (!arg.empty() && arg[0] == '-') return Usage();
        else inputs.push_back(arg);
    }
    if (output.empty() || inputs.empty()) return Usage();
    // ParseHex refuses empty text, so an empty key here means that --key-hex was not given.
    if (key.empty()) {
        key.resize(PACK_KEY_LENGTH);
        BuildPackKey(key.data());
    }

    namespace fs = std::filesystem;
    PackWriter writer;
    for (const std::string& input : inputs) {
        std::error_code ec;
        bool ok;
        if (fs::is_directory(input, ec)) {
            ok = writer.AddDirectory(input);
        } else {
            // With --root assets, the input assets/ui/a.png gets the name ui/a.png, which AddFile
            // then normalises.
            std::string name = root.empty() ? input : fs::relative(input, root, ec).generic_string();
            ok = !ec && writer.AddFile(input, name);
        }
        if (!ok) {
            // Error() is still empty when the relative path could not be formed and AddFile never
            // ran, so the input itself is printed instead.
            std::fprintf(stderr, "brickfall_pack: %s\n",
                         writer.Error().empty() ? input.c_str() : writer.Error().c_str());
            return 1;
        }
    }
    if (!writer.WriteFile(output, key.data(), int(key.size()))) {
        std::fprintf(stderr, "brickfall_pack: %s\n", writer.Error().c_str());
        return 1;
    }
    if (list) {
        // in pack order
        std::vector<const PackWriter::Entry*> sorted;
        // Pointers are enough because the writer gets no more entries after this point, so they
        // stay valid.
        for (const PackWriter::Entry& e : writer.Entries()) sorted.push_back(&e);
        std::sort(sorted.begin(), sorted.end(),
                  [](const PackWriter::Entry* a, const PackWriter::Entry* b) { return a->name < b->name; });
        for (const PackWriter::Entry* e : sorted) std::printf("%8zu  %s\n", e->data.size(), e->name.c_str());
    }
    return 0;
}
