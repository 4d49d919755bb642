// XMLNode: one element of a parsed XML document, with its attributes, its text
// and its children. A node owns its children.
//
// Paths are segments separated by '/' or '\'; FindNode searches depth-first and
// backtracks, so "a/b" finds the first b under any child a, not only under the
// first a. Names compare exactly (case matters).
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"

class XMLNode {
public:
    struct tParam {
        CString<wchar_t> name;
        CString<wchar_t> value;
    };

    // Appends itself to parent's children when parent is not null.
    XMLNode(XMLNode* parent, const wchar_t* name);
    XMLNode(XMLNode* parent, const wchar_t* name, int nameLength);
    ~XMLNode();

    void DeleteSubNodes();
    // Deep copy (name, value, attributes, children) created under newParent.
    XMLNode* Duplicate(XMLNode* newParent) const;

    const CString<wchar_t>& GetName() const { return name; }
    const CString<wchar_t>& GetValue() const { return value; }
    // Both decode entities in text (DecodeXMLString).
    void SetValue(const wchar_t* text);
    void SetValue(const wchar_t* text, int n);
    void AppendValue(const wchar_t* text);
    void AppendValue(const wchar_t* text, int n);

    // The name is stored as given, the value decoded.
    void AddParam(const wchar_t* name, const wchar_t* value);
    void AddParam(const wchar_t* name, int nameLength, const wchar_t* value, int valueLength);
    int GetParamCount() const { return params.count; }
    const CString<wchar_t>& GetParamName(int i) const { return params[i].name; }
    const CString<wchar_t>& GetParamValue(int i) const { return params[i].value; }
    // Value of the first attribute with exactly that name, or null.
    const wchar_t* GetParamValue(const wchar_t* name) const;

    // AddSubNode appends the pointer only; RemoveSubNode drops the first entry
    // equal to child without deleting it or changing its parent.
    void AddSubNode(XMLNode* child);
    void RemoveSubNode(XMLNode* child);
    int GetSubNodeCount() const { return subNodes.count; }
    XMLNode* GetSubNodeAt(int i) { return subNodes[i]; }
    const XMLNode* GetSubNodeAt(int i) const { return subNodes[i]; }
    XMLNode* GetParentNode() { return parent; }
    const XMLNode* GetParentNode() const { return parent; }

    // First node below this one matching path, or null.
    XMLNode* FindNode(const wchar_t* path);
    const XMLNode* FindNode(const wchar_t* path) const;
    // Every match in document order; out is emptied first.
    void FindNodes(const wchar_t* path, Nox::Array<XMLNode*>& out);
    void FindNodes(const wchar_t* path, Nox::Array<const XMLNode*>& out) const;

    // Appends the element and its children as XML, starting with a line end and
    // depth tabs. Attribute values are written as they are and the text is not
    // written at all: the output is for looking at, not for parsing back.
    void Print(CString<wchar_t>& out, int depth) const;

private:
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    CString<wchar_t> name;
    CString<wchar_t> value;
    Nox::Array<tParam> params;
    Nox::Array<XMLNode*> subNodes;
    XMLNode* parent;
};

// Replaces the five predefined entities and numeric character references
// (&#65; &#x41;, one to five characters before the ';'); anything else stays.
CString<wchar_t> DecodeXMLString(const wchar_t* text);
// Appends the decoded form of n characters of text to out.
void AppendDecodedXML(CString<wchar_t>& out, const wchar_t* text, int n);
// Escapes " & ' < > as entities.
CString<wchar_t> EncodeXMLString(const wchar_t* text);
