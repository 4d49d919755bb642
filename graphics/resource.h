// ResourceParams: the description a resource is made from (name, type and
// the ordered attributes of its script element). IResource: the base of
// every resource, holding a copy of its description.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"

class ResourceParams {
public:
    ResourceParams() {}
    ResourceParams(const ResourceParams& other);
    ResourceParams& operator=(const ResourceParams& other);
    virtual ~ResourceParams() {}

    // "name" and "type" also set their fields; every pair is appended, and
    // duplicates stay (lookups find the first).
    void AddParam(const CString<wchar_t>& attribute, const CString<wchar_t>& value);
    // A copy of the first value under that exact name; empty when none.
    CString<wchar_t> GetParamValue(const CString<wchar_t>& attribute) const;
    // The first value's text, or null when absent.
    const wchar_t* FindParamValue(const wchar_t* attribute) const;
    void Clear();
    // Same number of values, equal pair by pair; names are not compared.
    bool operator==(const ResourceParams& other) const;
    // "<tag" then ` name="value"` per attribute in order, then "/>"; values
    // are escaped, so a quote or an ampersand in one cannot break the tag.
    CString<wchar_t> GenerateXMLTag(const wchar_t* tag) const;

    CString<wchar_t> name;
    CString<wchar_t> type;
    Nox::Array<CString<wchar_t> > attributeNames;
    Nox::Array<CString<wchar_t> > attributeValues;
};

class IResource {
public:
    IResource() {}
    explicit IResource(const ResourceParams& p) : params(p) {}
    virtual ~IResource() {}

    virtual const wchar_t* GetName() const { return params.name.c_str(); }
    // The "path" attribute, empty text when absent.
    virtual const wchar_t* GetPath() const;
    // Dropping and remaking device objects with the GL context: nothing here.
    virtual void Invalidate() {}
    virtual void Restore() {}

    const ResourceParams& GetParams() const { return params; }

protected:
    ResourceParams params;
};
