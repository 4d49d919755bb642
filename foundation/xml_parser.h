// XMLParser: a small, lenient XML reader into a tree of XMLNodes.
//
// Knows elements, attributes, text, comments (nested ones too), the five
// predefined entities and numeric references, and a leading declaration;
// nothing else. It never reports errors: what it cannot read becomes text or
// attributes, or is dropped, and a document without a tag has no root. Closing
// tags are not checked against their element. Element text is decoded twice
// (so "&amp;lt;" reads as "<"); content must not write an entity after "&amp;".
#pragma once

#include "foundation/xml_node.h"

class IIOStream;

class XMLParser {
public:
    XMLParser();
    // Parses the stream when it is not null.
    explicit XMLParser(IIOStream* stream);
    explicit XMLParser(const CString<wchar_t>& text);
    XMLParser(const XMLParser& other);
    XMLParser& operator=(const XMLParser& other);
    ~XMLParser();

    // Both replace the tree; true when the document had a root element. A
    // stream is read from its offset to its end, UTF-8 or UTF-16LE with or
    // without a byte-order mark (see UnicodeEncoder).
    bool Parse(IIOStream* stream);
    bool Parse(const CString<wchar_t>& text);

    XMLNode* GetRootNode() { return root; }
    const XMLNode* GetRootNode() const { return root; }

    // The path names the root first ("Tuning/Arcade"): the first occurrence of
    // the root's name is cut out of it and the rest is searched below the root.
    // Null when the path does not contain the root's name.
    XMLNode* FindNode(const wchar_t* path);
    const XMLNode* FindNode(const wchar_t* path) const;

    // Copies node below the node at path, creating missing elements along the
    // path (whose first segment must then name the root, or becomes the root).
    // With an empty path the copy becomes the root when there is none. Result:
    // the copy, or null when nothing was added.
    XMLNode* AddNode(const wchar_t* path, const XMLNode* node);
    // Deletes the node at path with its subtree; never the root.
    void RemoveNode(const wchar_t* path);

    // out = an XML declaration and the tree (see XMLNode::Print); empty
    // without a root.
    void Print(CString<wchar_t>& out) const;

private:
    void Clear();
    // Parses n characters at text, which the arena holds, in place.
    bool ParseText(wchar_t* text, int n);

    XMLArena arena;  // the document: its text, nodes and lists
    XMLNode* root;
};
