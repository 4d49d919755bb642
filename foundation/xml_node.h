// XMLNode: one element of a parsed XML document, with its attributes, its text
// and its children. A node owns its children.
//
// Paths are segments separated by '/' or '\'; FindNode searches depth-first and
// backtracks, so "a/b" finds the first b under any child a, not only under the
// first a. Names compare exactly (case matters).
//
// Texts and lists live in the document's XMLArena (a node made without a
// parent has an arena of its own), so the views the getters return stay valid
// as long as the tree; a node taken out of its tree lives only as long as that
// tree does.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/xml_arena.h"

#include <cstddef>

class XMLParser;
class XMLBuilder;

class XMLNode {
public:
    struct tParam {
        XMLText name;
        XMLText value;
    };

    // Appends itself to parent's children when parent is not null.
    XMLNode(XMLNode* parent, const wchar_t* name);
    XMLNode(XMLNode* parent, const wchar_t* name, int nameLength);
    ~XMLNode();

    // Nodes made with new are freed by delete; nodes a document made in its
    // arena go with the arena (delete then only runs the destructor).
    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, XMLArena& arena) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, XMLArena& arena) noexcept;

    void DeleteSubNodes();
    // Deep copy (name, value, attributes, children) created under newParent.
    // Null when newParent is this node or lies below it (the copy would never end).
    XMLNode* Duplicate(XMLNode* newParent) const;

    const XMLText& GetName() const { return name; }
    const XMLText& GetValue() const { return value; }
    // Both decode entities in text (DecodeXMLString).
    void SetValue(const wchar_t* text);
    void SetValue(const wchar_t* text, int n);
    void AppendValue(const wchar_t* text);
    void AppendValue(const wchar_t* text, int n);

    // The name is stored as given, the value decoded.
    void AddParam(const wchar_t* name, const wchar_t* value);
    void AddParam(const wchar_t* name, int nameLength, const wchar_t* value, int valueLength);
    int GetParamCount() const { return paramCount; }
    const XMLText& GetParamName(int i) const { return params[i].name; }
    const XMLText& GetParamValue(int i) const { return params[i].value; }
    // Value of the first attribute with exactly that name, or null.
    const wchar_t* GetParamValue(const wchar_t* name) const;

    // AddSubNode appends the pointer only; RemoveSubNode drops the first entry
    // equal to child without deleting it or changing its parent.
    void AddSubNode(XMLNode* child);
    void RemoveSubNode(XMLNode* child);
    int GetSubNodeCount() const { return subNodeCount; }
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
    friend class XMLParser;
    friend class XMLBuilder;  // the parser's in-place reading

    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    // A node in arena whose name is a view the arena already holds.
    XMLNode(XMLArena& arena, XMLNode* parent, const XMLText& name);
    // A copy of this subtree, every node in arena, below parent.
    XMLNode* CopyInto(XMLArena& arena, XMLNode* parent) const;
    bool Holds(const XMLNode* node) const;  // node is this one or lies below it

    bool PushSubNode(XMLNode* child);
    tParam* PushParam();
    // Room for n more characters after the value, which then is arena text.
    bool MakeValueRoom(int n);

    XMLText name;
    XMLText value;
    tParam* params;
    int paramCount;
    int paramCapacity;
    int valueRoom;  // characters writable at value's buffer, terminator included; 0 when shared
    int subNodeCount;
    int subNodeCapacity;
    XMLNode** subNodes;
    XMLNode* parent;
    XMLArena* arena;  // where this node's texts and lists live
    bool ownsArena;
};

// Replaces the five predefined entities and numeric character references
// (&#65; &#x41;, one to five characters before the ';'); anything else stays.
CString<wchar_t> DecodeXMLString(const wchar_t* text);
// Decodes n characters of text into dst (which may be text itself: decoding
// never lengthens); returns the decoded length. Writes no terminator.
int DecodeXMLInto(wchar_t* dst, const wchar_t* text, int n);
// Escapes " & ' < > as entities.
CString<wchar_t> EncodeXMLString(const wchar_t* text);
