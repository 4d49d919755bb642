/*
 * Keeps a resource's attributes as two parallel arrays, name i belonging to value i, with the name
 * and type fields as shortcuts for two of them. AddParam is the one place here that fills the
 * arrays, and copying replays it pair by pair; lookups scan from the front.
 */
#include "graphics/resource.h"

#include <cwchar>

#include "foundation/xml_node.h"

ResourceParams::ResourceParams(const ResourceParams& other) {
    *this = other;
}

ResourceParams& ResourceParams::operator=(const ResourceParams& other) {
    // Without this test, Clear would wipe the source before it is copied.
    if (this == &other) return *this;
    Clear();
    // The fields are copied on their own too, since they can be set without a matching attribute.
    name = other.name;
    type = other.type;
    for (int i = 0; i < other.attributeNames.Count(); ++i) AddParam(other.attributeNames[i], other.attributeValues[i]);
    return *this;
}

void ResourceParams::AddParam(const CString<wchar_t>& attribute, const CString<wchar_t>& value) {
    if (attribute == L"name") name = value;
    if (attribute == L"type") type = value;
    attributeNames.Push(attribute);
    attributeValues.Push(value);
}

// The match is case-sensitive. The result points into the stored value, so it must not be kept
// past a change to the attributes.
const wchar_t* ResourceParams::FindParamValue(const wchar_t* attribute) const {
    if (attribute == nullptr) return nullptr;
    for (int i = 0; i < attributeNames.Count(); ++i) {
        if (std::wcscmp(attributeNames[i].c_str(), attribute) == 0) return attributeValues[i].c_str();
    }
    return nullptr;
}

CString<wchar_t> ResourceParams::GetParamValue(const CString<wchar_t>& attribute) const {
    const wchar_t* value = FindParamValue(attribute.c_str());
    return CString<wchar_t>(value != nullptr ? value : L"");
}

void ResourceParams::Clear() {
    name.Clear();
    type.Clear();
    attributeNames.RemoveAll();
    attributeValues.RemoveAll();
}

// Order counts: the same values added in another order compare as different.
bool ResourceParams::operator==(const ResourceParams& other) const {
    if (attributeValues.Count() != other.attributeValues.Count()) return false;
    for (int i = 0; i < attributeValues.Count(); ++i) {
        if (!(attributeValues[i] == other.attributeValues[i])) return false;
    }
    return true;
}

CString<wchar_t> ResourceParams::GenerateXMLTag(const wchar_t* tag) const {
    CString<wchar_t> out(L"<");
    out += tag;
    for (int i = 0; i < attributeNames.Count(); ++i) {
        out += L' ';
        out += attributeNames[i];
        out += L"=\"";
        // Only values are escaped; the tag and the attribute names must already be valid XML
        // names.
        out += EncodeXMLString(attributeValues[i].c_str());
        out += L'"';
    }
    out += L"/>";
    return out;
}

const wchar_t* IResource::GetPath() const {
    const wchar_t* path = params.FindParamValue(L"path");
    return path != nullptr ? path : L"";
}
