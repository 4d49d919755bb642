#include "foundation/xml_parser.h"

#include "foundation/io_stream.h"
#include "foundation/unicode_encoder.h"
#include "foundation/xml_internal.h"

#include <cwchar>

using namespace XMLInternal;

namespace {

const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>";

inline bool IsBlank(wchar_t c) { return CStringDetail::IsTrim(c); }

// First occurrence of pattern (m > 0 characters) in s[from, n), or -1. Scans
// for the first character with wmemchr: comment markers are rare in big files.
int Find(const wchar_t* s, int n, int from, const wchar_t* pattern, int m) {
    while (from >= 0 && from + m <= n) {
        const wchar_t* hit = std::wmemchr(s + from, pattern[0], size_t(n - m + 1 - from));
        if (!hit) return -1;
        int at = int(hit - s);
        if (std::wmemcmp(hit, pattern, size_t(m)) == 0) return at;
        from = at + 1;
    }
    return -1;
}

// Removes the comments of s[0, n) in place and returns the length left. A
// comment ends at the first "-->" at least four characters after its "<!--";
// every "<!--" opened before that end pushes the end to the next "-->". A
// comment without an end runs to the end. Writes stay behind the reads.
int RemoveComments(wchar_t* s, int n) {
    int w = 0;
    int pos = 0;
    int start = Find(s, n, 0, L"<!--", 4);
    while (start >= 0) {
        std::wmemmove(s + w, s + pos, size_t(start - pos));
        w += start - pos;
        int end = Find(s, n, start + 4, L"-->", 3);
        int next = Find(s, n, start + 4, L"<!--", 4);
        while (end >= 0 && next >= 0 && next < end) {
            end = Find(s, n, end + 3, L"-->", 3);
            next = Find(s, n, next + 4, L"<!--", 4);
        }
        if (end < 0) {
            pos = n;
            break;
        }
        pos = end + 3;
        start = next;  // -1, or past this comment: "<!--" cannot start inside "-->"
    }
    std::wmemmove(s + w, s + pos, size_t(n - pos));
    return w + n - pos;
}

struct Token {
    wchar_t* begin;
    int length;
    bool isTag;  // the character before it is '<'
};

// Splits the text at '<' and '>': every token is a tag (after '<') or the text
// between two tags. Tokens are edited in place once read (names and values
// get their terminators), so the delimiter that ended a token is remembered.
class TokenReader {
public:
    explicit TokenReader(wchar_t* text) : p(text), endChar(*text) {}

    bool Next(Token& t) {
        wchar_t c = endChar;
        wchar_t before = 0;
        while (c == L'<' || c == L'>') {
            before = c;
            c = *++p;
        }
        if (c == 0) return false;
        t.begin = p;
        t.isTag = before == L'<';
        while (c != 0 && c != L'<' && c != L'>') c = *++p;
        t.length = int(p - t.begin);
        endChar = c;
        return true;
    }

private:
    wchar_t* p;        // the end of the last token
    wchar_t endChar;   // what stood there
};

struct Word {
    wchar_t* begin;
    int length;
    wchar_t quote;  // the quote character most recently opened in the word
};

// Next word of a tag: split at blanks outside quotes. False when none is left.
bool NextWord(wchar_t*& p, wchar_t* end, Word& w) {
    while (p < end && IsBlank(*p)) ++p;
    if (p >= end) return false;
    w.begin = p;
    w.quote = L'"';
    wchar_t open = 0;
    for (; p < end; ++p) {
        wchar_t c = *p;
        if (open) {
            if (c == open) open = 0;
        } else if (c == L'"' || c == L'\'') {
            open = w.quote = c;
        } else if (IsBlank(c)) {
            break;
        }
    }
    w.length = int(p - w.begin);
    return true;
}

wchar_t* FindChar(wchar_t* p, wchar_t* end, wchar_t c) {
    for (; p < end; ++p)
        if (*p == c) return p;
    return nullptr;
}

bool AllBlank(const wchar_t* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!IsBlank(p[i])) return false;
    return true;
}

}  // namespace

// The parse works on the document's own text: names and values are views of
// it, decoded and terminated where they stand.
class XMLBuilder {
public:
    explicit XMLBuilder(XMLArena& arena_) : arena(arena_) {}

    // name="value": the value lies between the first two quote characters
    // after the '='. A word with no '=' or no quote after it is no attribute.
    // The word has been read whole, so it can be edited.
    void AddAttribute(XMLNode* node, const Word& w) {
        wchar_t* end = w.begin + w.length;
        wchar_t* eq = FindChar(w.begin, end, L'=');
        if (!eq) return;
        wchar_t* open = FindChar(eq + 1, end, w.quote);
        if (!open) return;
        wchar_t* close = FindChar(open + 1, end, w.quote);
        XMLNode::tParam* p = node->PushParam();
        if (!p) return;
        *eq = 0;
        p->name = XMLText(w.begin, int(eq - w.begin));
        if (!close) return;  // no closing quote: an empty value
        int n = DecodeXMLInto(open + 1, open + 1, int(close - open - 1));
        open[1 + n] = 0;
        p->value = XMLText(open + 1, n);
    }

    // Creates the element of a tag token below parent; null for a tag without words.
    XMLNode* OpenElement(const Token& t, XMLNode* parent, bool& complete) {
        wchar_t* p = t.begin;
        wchar_t* end = t.begin + t.length;
        Word w;
        if (!NextWord(p, end, w)) return nullptr;
        int nameLength = w.length;
        if (nameLength > 0 && w.begin[nameLength - 1] == L'/') --nameLength;
        bool closes = end[-1] == L'/';
        wchar_t* name = w.begin;
        XMLNode* node = new (arena) XMLNode(arena, parent, XMLText(name, nameLength));
        if (!node) return nullptr;
        while (NextWord(p, end, w)) AddAttribute(node, w);
        name[nameLength] = 0;  // only now: the blank after the name ended the word scan
        complete = closes;
        return node;
    }

    // A text piece: decoded once as it comes; blanks before any text would
    // be trimmed anyway, so they are not kept.
    void AddText(XMLNode* node, const Token& t) {
        int n = DecodeXMLInto(t.begin, t.begin, t.length);
        if (node->value.IsEmpty()) {
            if (!AllBlank(t.begin, n)) node->value = XMLText(t.begin, n);
            return;
        }
        if (!node->MakeValueRoom(n)) return;
        wchar_t* room = const_cast<wchar_t*>(node->value.GetBuffer());
        int length = node->value.GetLength();
        std::wmemcpy(room + length, t.begin, size_t(n));
        node->value = XMLText(room, length + n);
    }

    // Trims the collected text, decodes it a second time and terminates it.
    static void CloseElement(XMLNode* node) {
        wchar_t* b = const_cast<wchar_t*>(node->value.GetBuffer());
        wchar_t* e = b + node->value.GetLength();
        if (b == e) return;
        while (b < e && IsBlank(*b)) ++b;
        while (e > b && IsBlank(e[-1])) --e;
        int n = DecodeXMLInto(b, b, int(e - b));
        b[n] = 0;
        node->value = n > 0 ? XMLText(b, n) : XMLText();
    }

    // Elements are read with an explicit chain of open elements (their parent
    // links), not recursion, so nesting depth cannot exhaust the stack.
    XMLNode* Parse(wchar_t* text) {
        TokenReader reader(text);
        Token t;
        if (!reader.Next(t)) return nullptr;
        // Skip a declaration, then any text up to the first tag (only the text
        // after the declaration, so one written directly against the root keeps it).
        if (t.begin[0] == L'?' && !reader.Next(t)) return nullptr;
        while (!t.isTag)
            if (!reader.Next(t)) return nullptr;

        bool complete = false;
        XMLNode* root = OpenElement(t, nullptr, complete);
        XMLNode* current = (root && !complete) ? root : nullptr;
        while (current && reader.Next(t)) {
            if (!t.isTag) {
                AddText(current, t);
            } else if (t.begin[0] == L'/') {
                CloseElement(current);
                current = current->GetParentNode();
            } else {
                XMLNode* child = OpenElement(t, current, complete);
                if (child && !complete) current = child;
            }
        }
        // the tokens ran out with elements still open
        for (; current; current = current->GetParentNode()) CloseElement(current);
        return root;
    }

private:
    XMLArena& arena;
};

namespace {

// How much of the arena a document of this many characters is likely to need
// besides its text: nodes and lists run to a few bytes per character.
size_t ArenaEstimate(int chars) { return (size_t(chars) + 1) * sizeof(wchar_t) + size_t(chars) * 3 + 1024; }

}  // namespace

XMLParser::XMLParser() : root(nullptr) {}

XMLParser::XMLParser(IIOStream* stream) : root(nullptr) {
    if (stream) Parse(stream);
}

XMLParser::XMLParser(const CString<wchar_t>& source) : root(nullptr) { Parse(source); }

XMLParser::XMLParser(const XMLParser& other) : root(nullptr) {
    if (other.root) root = other.root->CopyInto(arena, nullptr);
}

XMLParser& XMLParser::operator=(const XMLParser& other) {
    if (this == &other) return *this;
    Clear();
    if (other.root) root = other.root->CopyInto(arena, nullptr);
    return *this;
}

XMLParser::~XMLParser() { Clear(); }

void XMLParser::Clear() {
    // a tree of arena nodes only goes with the arena; nodes from elsewhere
    // need their destructors
    if (root && arena.hasForeignNodes) delete root;
    root = nullptr;
    arena.Release();
}

bool XMLParser::Parse(IIOStream* stream) {
    Clear();
    if (!stream) return false;
    int size = stream->GetSize();
    if (size <= 0) return false;
    UnicodeEncoder encoder;
    encoder.BeginDecode(*stream, size < 0x10000 ? (size < 16 ? 16 : size) : 0x10000);
    // every character takes at least one byte, so size characters hold it all
    arena.Reserve(ArenaEstimate(size));
    wchar_t* text = arena.AllocateText(size);
    if (!text) return false;
    int n = encoder.Decode(text, size);
    return ParseText(text, n);
}

bool XMLParser::Parse(const CString<wchar_t>& source) {
    Clear();
    int n = source.GetLength();
    arena.Reserve(ArenaEstimate(n));
    wchar_t* text = arena.AllocateText(n);
    if (!text) return false;
    std::wmemcpy(text, source.GetBuffer(), size_t(n));
    return ParseText(text, n);
}

bool XMLParser::ParseText(wchar_t* text, int n) {
    n = RemoveComments(text, n);
    int start = 0;
    while (start < n && IsBlank(text[start])) ++start;
    while (n > start && IsBlank(text[n - 1])) --n;
    text[n] = 0;
    XMLBuilder builder(arena);
    root = builder.Parse(text + start);
    return root != nullptr;
}

const XMLNode* XMLParser::FindNode(const wchar_t* path) const {
    if (!root || !path) return nullptr;
    const XMLText& rootName = root->GetName();
    if (rootName.GetLength() == 0) return nullptr;
    const wchar_t* at = std::wcsstr(path, rootName.GetBuffer());
    if (!at) return nullptr;
    const wchar_t* after = at + rootName.GetLength();
    if (at == path) return *after ? root->FindNode(after) : root;
    CString<wchar_t> rest;
    AppendRange(rest, path, int(at - path));
    rest += after;
    return rest.GetLength() == 0 ? root : root->FindNode(rest.GetBuffer());
}

XMLNode* XMLParser::FindNode(const wchar_t* path) {
    return const_cast<XMLNode*>(static_cast<const XMLParser*>(this)->FindNode(path));
}

XMLNode* XMLParser::AddNode(const wchar_t* path, const XMLNode* node) {
    if (!node) return nullptr;
    XMLNode* at = FindNode(path);
    if (at) return node->Holds(at) ? nullptr : node->CopyInto(*at->arena, at);
    const wchar_t* p = SkipSeparators(path ? path : L"");
    if (!*p) {
        if (root) return nullptr;
        root = node->CopyInto(arena, nullptr);
        return root;
    }
    Step step = Split(p);
    if (root && !NameIs(root, step.segment, step.length)) return nullptr;
    // the path as far as it stands: first matching children
    at = root;
    const wchar_t* rest = step.rest;
    while (at && *rest) {
        Step next = Split(rest);
        XMLNode* child = nullptr;
        for (int i = 0; i < at->GetSubNodeCount() && !child; ++i)
            if (NameIs(at->GetSubNodeAt(i), next.segment, next.length)) child = at->GetSubNodeAt(i);
        if (!child) break;
        at = child;
        rest = next.rest;
    }
    if (at && node->Holds(at)) return nullptr;  // the copy would grow below itself for ever
    if (!at) at = root = new (arena) XMLNode(arena, nullptr, arena.Copy(step.segment, step.length));
    for (; at && *rest; rest = step.rest) {
        step = Split(rest);
        XMLArena& into = *at->arena;
        at = new (into) XMLNode(into, at, into.Copy(step.segment, step.length));
    }
    return at ? node->CopyInto(*at->arena, at) : nullptr;
}

void XMLParser::RemoveNode(const wchar_t* path) {
    XMLNode* node = FindNode(path);
    if (!node || !node->GetParentNode()) return;
    node->GetParentNode()->RemoveSubNode(node);
    delete node;
}

void XMLParser::Print(CString<wchar_t>& out) const {
    out.Clear();
    if (!root) return;
    out += kDeclaration;
    root->Print(out, 0);
}
