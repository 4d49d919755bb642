// XMLArena: the memory of one XML document. Nodes, their attribute and child
// lists and their texts are carved from a few large blocks that are freed all
// at once, so parsing allocates per document, not per node.
//
// XMLText: a read-only view of a zero-terminated text held by a document.
#pragma once

#include "foundation/cstring.h"

#include <cstddef>
#include <cwchar>

class XMLText {
public:
    XMLText() : text(L""), length(0) {}
    XMLText(const wchar_t* text_, int length_) : text(text_), length(length_) {}

    // Zero-terminated; the length counts every character (a decoded "&#0;" too).
    const wchar_t* GetBuffer() const { return text; }
    const wchar_t* c_str() const { return text; }
    int GetLength() const { return length; }
    bool IsEmpty() const { return length == 0; }
    wchar_t operator[](int i) const { return text[i]; }

    // Exact, like CString: a null text equals nothing.
    bool operator==(const wchar_t* s) const {
        if (!s) return false;
        for (int i = 0; i < length; ++i)
            if (s[i] == 0 || s[i] != text[i]) return false;
        return s[length] == 0;
    }
    bool operator!=(const wchar_t* s) const { return !(*this == s); }
    bool operator==(const XMLText& o) const {
        return length == o.length && std::wmemcmp(text, o.text, size_t(length)) == 0;
    }
    // So a CString can be assigned from it (s = node->GetValue()).
    operator StringHelper<wchar_t>() const { return StringHelper<wchar_t>(text, length); }

private:
    const wchar_t* text;  // never null
    int length;
};

class XMLArena {
public:
    XMLArena();
    ~XMLArena();

    // The next block is made at least this large (the parser sizes it from
    // the document, so most documents need one block).
    void Reserve(size_t bytes);
    // 8-byte aligned room; null only when memory runs out.
    void* Allocate(size_t bytes);
    // Room for n characters and a terminator.
    wchar_t* AllocateText(int n);
    // A zero-terminated copy of n characters; "" for none.
    XMLText Copy(const wchar_t* text, int n);
    // Frees every block.
    void Release();

    // Set once a node that does not live in the arena (one made with new, or
    // attached from elsewhere) joins the tree: the tree must then be deleted
    // node by node rather than simply dropped with the arena.
    bool hasForeignNodes;

private:
    XMLArena(const XMLArena&) = delete;
    XMLArena& operator=(const XMLArena&) = delete;

    struct Block {
        Block* next;
        size_t size;
    };
    Block* blocks;
    char* at;
    size_t left;
    size_t nextSize;
};
