#include "graphics/resource_script.h"

#include "foundation/string_functions.h"
#include "foundation/xml_node.h"

namespace {

// Shared by every script: tells a top-level parse from a nested one.
int s_parseDepth = 0;

bool ContainsEqual(const Nox::Array<ResourceParams>& list, const ResourceParams& params) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == params) return true;
    return false;
}

}  // namespace

ResourceScript::ResourceScript(const ResourceScript& other) : entries(other.entries) {}

ResourceScript& ResourceScript::operator=(const ResourceScript& other) {
    if (this != &other) entries = other.entries;
    return *this;
}

void ResourceScript::AddNode(const XMLNode* node) {
    if (!node) return;
    if (s_parseDepth == 0) includeStack.RemoveAll();
    if (includeStack.Find(node) != -1) return;
    ++s_parseDepth;
    int n = node->GetSubNodeCount();
    for (int i = 0; i < (n > 0 ? n : 1); ++i) {
        const XMLNode* element = n > 0 ? node->GetSubNodeAt(i) : node;
        if (element->GetName() != L"Resource") continue;
        const wchar_t* type = element->GetParamValue(L"type");
        if (type && Nox::StringCmpW_i(type, L"group") == 0) AddGroup(node, element);
        else AddResource(element);
    }
    --s_parseDepth;
}

void ResourceScript::AddGroup(const XMLNode* current, const XMLNode* element) {
    const XMLNode* root = element;
    while (root->GetParentNode()) root = root->GetParentNode();
    const wchar_t* path = element->GetParamValue(L"path");
    if (!path) return;
    // the path names the root first; its first segment is dropped unread
    int skip = root->GetName().GetLength() + 1;
    if (Nox::StringLengthW(path) <= skip) return;
    const XMLNode* target = root->FindNode(path + skip);
    if (!target) return;
    includeStack.Push(current);
    AddNode(target);
    includeStack.Pop();
}

void ResourceScript::AddResource(const XMLNode* element) {
    const wchar_t* name = element->GetParamValue(L"name");
    if (!name) name = L"";
    ResourceParams* entry = nullptr;
    for (int i = 0; i < entries.Count() && !entry; ++i)
        if (Nox::StringCmpW_i(entries[i].name.c_str(), name) == 0) entry = &entries[i];
    if (entry) {
        entry->Clear();
    } else {
        entries.Push();
        entry = &entries.Last();
    }
    for (int i = 0; i < element->GetParamCount(); ++i)
        entry->AddParam(CString<wchar_t>(element->GetParamName(i)), CString<wchar_t>(element->GetParamValue(i)));
}

void ResourceScript::GenerateScript(CString<wchar_t>& out) const {
    out = L"<Resources>\r\n";
    for (int i = 0; i < entries.Count(); ++i) {
        out += L'\t';
        out += entries[i].GenerateXMLTag(L"Resource");
        out += L"\r\n";
    }
    out += L"</Resources>";
}

void ResourceScript::Compliment(const ResourceScript& other) {
    for (int i = entries.Count() - 1; i >= 0; --i)
        if (ContainsEqual(other.entries, entries[i])) entries.Remove(i, 1);
}

void ResourceScript::Intersection(const ResourceScript& other) {
    for (int i = entries.Count() - 1; i >= 0; --i)
        if (!ContainsEqual(other.entries, entries[i])) entries.Remove(i, 1);
}

void ResourceScript::Union(const ResourceScript& other) {
    if (&other == this) return;  // every entry equals itself
    for (int i = 0; i < other.entries.Count(); ++i)
        if (!ContainsEqual(entries, other.entries[i])) entries.Push(other.entries[i]);
}
