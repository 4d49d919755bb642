/*
 * Finds resource names that the game's loader would merge, by comparing how many entries the XML
 * lists with how many a ResourceScript keeps. CheckResourceList parses the bytes, then CheckTree
 * walks the elements and runs CheckList on each one alone. A last CheckList takes the loading
 * screen's nodes together. The walk ends at the first failure, whose message is left in error.
 */
#include "tools/resource_list_check.h"

#include "foundation/memory_stream.h"
#include "foundation/string_functions.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "graphics/resource_script.h"

namespace Content {

namespace {

// The nodes the loading screen adds to one script for the big load.
const wchar_t* const kLoadingScreenLists[] = {L"Resources/UI", L"Resources/Menu", L"Resources/Game",
                                               L"Resources/Models"};

// Used for messages only: characters outside ASCII become '?', and a null pointer gives an empty
// string.
std::string Narrow(const wchar_t* s) {
    std::string out;
    for (; s && *s; ++s) out += *s < 128 ? char(*s) : '?';
    return out;
}

bool IsGroup(const XMLNode* e) {
    const wchar_t* type = e->GetParamValue(L"type");
    return type && Nox::StringCmpW_i(type, L"group") == 0;
}

// The Resource elements of the given nodes that are not groups.
void Entries(const std::vector<const XMLNode*>& nodes, std::vector<const XMLNode*>& out, bool& grouped) {
    grouped = false;
    for (const XMLNode* node : nodes)
        for (int i = 0; i < node->GetSubNodeCount(); ++i) {
            const XMLNode* e = node->GetSubNodeAt(i);
            if (e->GetName() != L"Resource") continue;
            if (IsGroup(e)) grouped = true;
            else out.push_back(e);
        }
}

// A missing name attribute reads as an empty name, so callers can compare and print the result
// without a null test.
const wchar_t* NameOf(const XMLNode* e) {
    const wchar_t* name = e->GetParamValue(L"name");
    return name ? name : L"";
}

// The loader decides what merges; the pair is looked up only for the message.
bool CheckList(const std::vector<const XMLNode*>& nodes, const std::string& where, std::string& error) {
    std::vector<const XMLNode*> entries;
    bool grouped = false;
    Entries(nodes, entries, grouped);
    if (entries.empty() || grouped) return true;  // a group's own node is checked as a list of its own
    ResourceScript script;
    for (const XMLNode* node : nodes) script.AddNode(node);
    // Entries named "logo", "Logo" and "menu" count as three in the XML but leave two in the
    // script, and that difference is what reveals a repeat.
    if (script.GetResourceCount() == int(entries.size())) return true;
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (Nox::StringCmpW_i(NameOf(entries[i]), NameOf(entries[j])) == 0) {
                error = "resources.xml: \"" + Narrow(NameOf(entries[j])) + "\" is listed twice in " + where +
                        " (the second replaces the first)";
                return false;
            }
    // Reached when the loader merged entries but no two names compare equal here, so the message
    // can give only the place.
    error = "resources.xml: a name is listed twice in " + where;
    return false;
}

// Climbs the parents and puts each name in front, giving a path from the root such as
// "Resources/UI".
std::string PathOf(const XMLNode* node) {
    std::string path = Narrow(node->GetName().c_str());
    for (const XMLNode* p = node->GetParentNode(); p; p = p->GetParentNode())
        path = Narrow(p->GetName().c_str()) + "/" + path;
    return path;
}

// Checks a node before its children. An element without Resource children passes at once, so
// leaves need no special case.
bool CheckTree(const XMLNode* node, std::string& error) {
    if (!CheckList({node}, PathOf(node), error)) return false;
    for (int i = 0; i < node->GetSubNodeCount(); ++i)
        if (!CheckTree(node->GetSubNodeAt(i), error)) return false;
    return true;
}

}  // namespace

bool CheckResourceList(const std::vector<unsigned char>& xml, std::string& error) {
    std::vector<unsigned char> bytes = xml;
    // The stream is given a pointer into bytes, which is declared first and so outlives it.
    MemoryStream in(FileName("resources.xml"), 0, 0, IIOStream::STREAM_READ);
    in.UseExternal(bytes.data(), int(bytes.size()));
    XMLParser parser;
    if (bytes.empty() || !parser.Parse(&in) || !parser.GetRootNode()) {
        error = "resources.xml does not parse";
        return false;
    }
    if (!CheckTree(parser.GetRootNode(), error)) return false;
    // A name can be unique within Resources/UI and within Resources/Game, so that both pass
    // CheckTree, and still collide once the two are loaded into one script. A path that is absent
    // from the XML is skipped.
    std::vector<const XMLNode*> loading;
    for (const wchar_t* path : kLoadingScreenLists)
        if (const XMLNode* node = parser.FindNode(path)) loading.push_back(node);
    return CheckList(loading, "the loading screen's lists", error);
}

}  // namespace Content
