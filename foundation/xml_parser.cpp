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

// out = source without its comments. A comment ends at the first "-->" at
// least four characters after its "<!--"; every "<!--" opened before that end
// pushes the end to the next "-->". A comment without an end runs to the end.
void RemoveComments(const CString<wchar_t>& source, CString<wchar_t>& out) {
    const wchar_t* s = source.GetBuffer();
    int n = source.GetLength();
    out.Clear();
    int pos = 0;
    int start = Find(s, n, 0, L"<!--", 4);
    while (start >= 0) {
        AppendRange(out, s + pos, start - pos);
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
    AppendRange(out, s + pos, n - pos);
}

struct Token {
    const wchar_t* begin;
    int length;
    bool isTag;  // the character before it is '<'
};

class TokenReader {
public:
    explicit TokenReader(const wchar_t* text_) : text(text_), tokenizer(text_, L"<>") {}

    bool Next(Token& t) {
        if (!tokenizer.FindToken()) return false;
        t.begin = tokenizer.tokenStart;
        t.length = int(tokenizer.cursor - tokenizer.tokenStart);
        t.isTag = t.begin > text && t.begin[-1] == L'<';
        return true;
    }

private:
    const wchar_t* text;
    CStringTokenizer tokenizer;
};

struct Word {
    const wchar_t* begin;
    int length;
    wchar_t quote;  // the quote character most recently opened in the word
};

// Next word of a tag: split at blanks outside quotes. False when none is left.
bool NextWord(const wchar_t*& p, const wchar_t* end, Word& w) {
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

const wchar_t* FindChar(const wchar_t* p, const wchar_t* end, wchar_t c) {
    for (; p < end; ++p)
        if (*p == c) return p;
    return nullptr;
}

// name="value": the value lies between the first two quote characters after
// the '='. A word with no '=' or no quote after it is not an attribute.
void AddAttribute(XMLNode* node, const Word& w) {
    const wchar_t* end = w.begin + w.length;
    const wchar_t* eq = FindChar(w.begin, end, L'=');
    if (!eq) return;
    const wchar_t* open = FindChar(eq + 1, end, w.quote);
    if (!open) return;
    const wchar_t* close = FindChar(open + 1, end, w.quote);
    int valueLength = close ? int(close - open - 1) : 0;
    node->AddParam(w.begin, int(eq - w.begin), open + 1, valueLength);
}

// Creates the element of a tag token below parent; null for a tag without words.
XMLNode* OpenElement(const Token& t, XMLNode* parent, bool& complete) {
    const wchar_t* p = t.begin;
    const wchar_t* end = t.begin + t.length;
    Word w;
    if (!NextWord(p, end, w)) return nullptr;
    int nameLength = w.length;
    if (nameLength > 0 && w.begin[nameLength - 1] == L'/') --nameLength;
    XMLNode* node = new XMLNode(parent, w.begin, nameLength);
    while (NextWord(p, end, w)) AddAttribute(node, w);
    complete = t.length > 0 && end[-1] == L'/';
    return node;
}

// Trims the collected text and decodes it a second time.
void CloseElement(XMLNode* node) {
    const CString<wchar_t>& value = node->GetValue();
    const wchar_t* b = value.GetBuffer();
    const wchar_t* e = b + value.GetLength();
    while (b < e && IsBlank(*b)) ++b;
    while (e > b && IsBlank(e[-1])) --e;
    if (b == value.GetBuffer() && e == b + value.GetLength() && !FindChar(b, e, L'&')) return;  // nothing would change
    node->SetValue(b, int(e - b));  // SetValue copies before it writes
}

// Elements are read with an explicit chain of open elements (their parent
// links), not recursion, so nesting depth cannot exhaust the stack.
XMLNode* ParseDocument(const wchar_t* text) {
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
            current->AppendValue(t.begin, t.length);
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

}  // namespace

XMLParser::XMLParser() : root(nullptr) {}

XMLParser::XMLParser(IIOStream* stream) : root(nullptr) {
    if (stream) Parse(stream);
}

XMLParser::XMLParser(const CString<wchar_t>& source) : root(nullptr) { Parse(source); }

XMLParser::XMLParser(const XMLParser& other) : root(nullptr) {
    if (other.root) root = other.root->Duplicate(nullptr);
}

XMLParser& XMLParser::operator=(const XMLParser& other) {
    if (this == &other) return *this;
    Clear();
    if (other.root) root = other.root->Duplicate(nullptr);
    return *this;
}

XMLParser::~XMLParser() { Clear(); }

void XMLParser::Clear() {
    delete root;
    root = nullptr;
}

bool XMLParser::Parse(IIOStream* stream) {
    Clear();
    if (!stream) return false;
    int size = stream->GetSize();
    if (size <= 0) return false;
    CString<wchar_t> decoded;
    UnicodeEncoder encoder;
    encoder.BeginDecode(*stream, 0x100000);
    encoder.Decode(decoded, size > 0x3FFFFFFF ? 0x7FFFFFFF : 2 * size);
    return Parse(decoded);
}

bool XMLParser::Parse(const CString<wchar_t>& source) {
    Clear();
    if (&source == &text) {
        CString<wchar_t> copy(source);
        RemoveComments(copy, text);
    } else {
        RemoveComments(source, text);
    }
    text.TrimLeft();
    text.TrimRight();
    root = ParseDocument(text.GetBuffer());
    text.Purge();
    return root != nullptr;
}

const XMLNode* XMLParser::FindNode(const wchar_t* path) const {
    if (!root || !path) return nullptr;
    const CString<wchar_t>& rootName = root->GetName();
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
    if (!at) {
        const wchar_t* p = SkipSeparators(path ? path : L"");
        if (!*p && root) return nullptr;
        if (*p) {
            Step step = Split(p);
            if (!root) root = new XMLNode(nullptr, step.segment, step.length);
            else if (!NameIs(root, step.segment, step.length)) return nullptr;
            at = root;
            for (p = step.rest; *p; p = step.rest) {
                step = Split(p);
                XMLNode* child = nullptr;
                for (int i = 0; i < at->GetSubNodeCount() && !child; ++i)
                    if (NameIs(at->GetSubNodeAt(i), step.segment, step.length)) child = at->GetSubNodeAt(i);
                at = child ? child : new XMLNode(at, step.segment, step.length);
            }
        }
    }
    XMLNode* copy = node->Duplicate(at);
    if (!root) root = copy;
    return copy;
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
