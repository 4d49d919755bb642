// ResourceScript: an ordered list of resource descriptions read from the
// resource XML. Every element named exactly "Resource" describes one
// resource; entries merge by name without regard to case (a later definition
// replaces an earlier one in its place). A Resource of type "group" (any
// case) pulls in another element of the same document by its path from the
// root ("Resources/Startup"); groups that lead back into an element being
// expanded are skipped.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "graphics/resource.h"

class XMLNode;

class ResourceScript {
public:
    ResourceScript() {}
    ResourceScript(const ResourceScript& other);
    ResourceScript& operator=(const ResourceScript& other);
    virtual ~ResourceScript() {}

    int GetResourceCount() const { return entries.Count(); }
    // Unchecked: i below the count.
    const ResourceParams* GetParams(int i) const { return &entries[i]; }

    // Reads node's Resource children, or node itself when it has none. A null
    // node adds nothing.
    void AddNode(const XMLNode* node);
    void Clear() { entries.RemoveAll(); }

    // "<Resources>\r\n", a tab, tag and "\r\n" per entry, then "</Resources>".
    void GenerateScript(CString<wchar_t>& out) const;

    // Set operations by ResourceParams equality (values in order).
    // Removes every entry equal to one of other's.
    void Compliment(const ResourceScript& other);
    // Keeps only entries equal to one of other's.
    void Intersection(const ResourceScript& other);
    // Appends other's entries that equal none of this script's.
    void Union(const ResourceScript& other);

private:
    void AddResource(const XMLNode* element);
    void AddGroup(const XMLNode* current, const XMLNode* element);

    Nox::Array<ResourceParams> entries;
    Nox::Array<const XMLNode*> includeStack;  // only while parsing
};
