#include "foundation/xml_node.h"

#include "foundation/string_functions.h"
#include "foundation/xml_internal.h"

#include <cwchar>

using namespace XMLInternal;

namespace {

inline int TextLength(const wchar_t* text) {
    int n = Nox::StringLengthW(text);  // -1 for null
    return n > 0 ? n : 0;
}

// Node is XMLNode or const XMLNode. Recursion depth is bounded by the path.
template <typename Node>
Node* FindBelow(Node* node, const wchar_t* path) {
    Step step = Split(path);
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        Node* child = node->GetSubNodeAt(i);
        if (!NameIs(child, step.segment, step.length)) continue;
        if (!*step.rest) return child;
        Node* found = FindBelow(child, step.rest);
        if (found) return found;
    }
    return nullptr;
}

template <typename Node>
void FindAllBelow(Node* node, const wchar_t* path, Nox::Array<Node*>& out) {
    Step step = Split(path);
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        Node* child = node->GetSubNodeAt(i);
        if (!NameIs(child, step.segment, step.length)) continue;
        if (!*step.rest) out.Push(child);
        else FindAllBelow(child, step.rest, out);
    }
}

struct Entity {
    const wchar_t* text;
    int length;
    wchar_t ch;
};

const Entity kEntities[] = {
    {L"&gt;", 4, L'>'}, {L"&lt;", 4, L'<'}, {L"&amp;", 5, L'&'}, {L"&apos;", 6, L'\''}, {L"&quot;", 6, L'"'},
};

inline int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// A numeric reference "&#" + 1..5 characters + ";" at p (left characters
// available). Decimal goes through wtoi, so it parses the way attribute numbers do.
bool MatchNumericReference(const wchar_t* p, int left, int& used, wchar_t& ch) {
    if (left < 3 || p[1] != L'#') return false;
    // the first ';' closes it: "&#;" and references longer than five stay
    int digits = -1;
    for (int m = 0; m <= 5 && 2 + m < left; ++m) {
        if (p[2 + m] == L';') {
            digits = m;
            break;
        }
    }
    if (digits < 1) return false;
    const wchar_t* body = p + 2;
    if (body[0] == L'x' || body[0] == L'X') {
        unsigned value = 0;
        for (int i = 1; i < digits && HexDigit(body[i]) >= 0; ++i) value = value * 16 + unsigned(HexDigit(body[i]));
        ch = wchar_t(value);
    } else {
        wchar_t number[6] = {};
        std::wmemcpy(number, body, size_t(digits));
        ch = wchar_t(Nox::wtoi(number));
    }
    used = 2 + digits + 1;
    return true;
}

bool MatchReference(const wchar_t* p, int left, int& used, wchar_t& ch) {
    for (const Entity& e : kEntities) {
        if (left >= e.length && std::wmemcmp(p, e.text, size_t(e.length)) == 0) {
            used = e.length;
            ch = e.ch;
            return true;
        }
    }
    return MatchNumericReference(p, left, used, ch);
}

}  // namespace

void AppendDecodedXML(CString<wchar_t>& out, const wchar_t* text, int n) {
    if (!text || n <= 0) return;
    int start = out.GetLength();
    out.SetLength(start + n);  // decoding never lengthens text
    wchar_t* dst = out.GetBuffer() + start;
    int w = 0;
    for (int i = 0; i < n;) {
        int used = 1;
        wchar_t ch = text[i];
        if (ch == L'&' && !MatchReference(text + i, n - i, used, ch)) {
            used = 1;
            ch = L'&';
        }
        dst[w++] = ch;
        i += used;
    }
    out.SetLength(start + w);
}

CString<wchar_t> DecodeXMLString(const wchar_t* text) {
    CString<wchar_t> out;
    AppendDecodedXML(out, text, TextLength(text));
    return out;
}

CString<wchar_t> EncodeXMLString(const wchar_t* text) {
    CString<wchar_t> out;
    for (const wchar_t* p = text; p && *p; ++p) {
        switch (*p) {
        case L'"': out += L"&quot;"; break;
        case L'&': out += L"&amp;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        default: out += *p; break;
        }
    }
    return out;
}

XMLNode::XMLNode(XMLNode* parent_, const wchar_t* name_) : XMLNode(parent_, name_, TextLength(name_)) {}

XMLNode::XMLNode(XMLNode* parent_, const wchar_t* name_, int nameLength) : parent(parent_) {
    name = StringHelper<wchar_t>(name_, nameLength);
    if (parent) parent->subNodes.Push(this);
}

XMLNode::~XMLNode() { DeleteSubNodes(); }

// Iterative, so a pathologically deep document cannot exhaust the stack.
void XMLNode::DeleteSubNodes() {
    if (subNodes.count == 0) return;
    Nox::Array<XMLNode*> pending;
    pending.Push(subNodes);
    subNodes.RemoveAll();
    while (pending.count > 0) {
        XMLNode* node = pending.Last();
        pending.Pop();
        pending.Push(node->subNodes);
        node->subNodes.RemoveAll();
        delete node;
    }
}

XMLNode* XMLNode::Duplicate(XMLNode* newParent) const {
    struct Job {
        const XMLNode* source;
        XMLNode* parent;
    };
    XMLNode* top = nullptr;
    Nox::Array<Job> jobs;
    jobs.Push(Job{this, newParent});
    // pre-order with children pushed last-first: every copy is appended to its
    // parent in document order
    while (jobs.count > 0) {
        Job job = jobs.Last();
        jobs.Pop();
        const XMLNode* src = job.source;
        XMLNode* copy = new XMLNode(job.parent, src->name.GetBuffer(), src->name.GetLength());
        copy->value = src->value;
        copy->params = src->params;
        if (!top) top = copy;
        for (int i = src->subNodes.count - 1; i >= 0; --i) jobs.Push(Job{src->subNodes[i], copy});
    }
    return top;
}

void XMLNode::SetValue(const wchar_t* text) { SetValue(text, TextLength(text)); }

void XMLNode::SetValue(const wchar_t* text, int n) {
    if (!text || n <= 0) {
        value.Clear();
        return;
    }
    CString<wchar_t> decoded;  // text may be this node's own value
    AppendDecodedXML(decoded, text, n);
    value = decoded;
}

void XMLNode::AppendValue(const wchar_t* text) { AppendDecodedXML(value, text, TextLength(text)); }

void XMLNode::AppendValue(const wchar_t* text, int n) { AppendDecodedXML(value, text, n); }

void XMLNode::AddParam(const wchar_t* name_, const wchar_t* value_) {
    AddParam(name_, TextLength(name_), value_, TextLength(value_));
}

void XMLNode::AddParam(const wchar_t* name_, int nameLength, const wchar_t* value_, int valueLength) {
    params.Push();
    tParam& p = params.Last();
    p.name = StringHelper<wchar_t>(name_, nameLength);
    AppendDecodedXML(p.value, value_, valueLength);
}

const wchar_t* XMLNode::GetParamValue(const wchar_t* name_) const {
    for (int i = 0; i < params.count; ++i)
        if (params[i].name == name_) return params[i].value.GetBuffer();  // false for a null name
    return nullptr;
}

void XMLNode::AddSubNode(XMLNode* child) { subNodes.Push(child); }

void XMLNode::RemoveSubNode(XMLNode* child) {
    int at = subNodes.Find(child);
    if (at >= 0) subNodes.Remove(at, 1);
}

namespace {

template <typename Node>
Node* FindFrom(Node* node, const wchar_t* path) {
    if (!path) return nullptr;
    path = SkipSeparators(path);
    return *path ? FindBelow(node, path) : nullptr;
}

template <typename Node>
void FindAllFrom(Node* node, const wchar_t* path, Nox::Array<Node*>& out) {
    out.RemoveAll();
    if (!path) return;
    path = SkipSeparators(path);
    if (*path) FindAllBelow(node, path, out);
}

}  // namespace

const XMLNode* XMLNode::FindNode(const wchar_t* path) const { return FindFrom(this, path); }
XMLNode* XMLNode::FindNode(const wchar_t* path) { return FindFrom(this, path); }

void XMLNode::FindNodes(const wchar_t* path, Nox::Array<const XMLNode*>& out) const { FindAllFrom(this, path, out); }
void XMLNode::FindNodes(const wchar_t* path, Nox::Array<XMLNode*>& out) { FindAllFrom(this, path, out); }

namespace {

void PrintIndent(CString<wchar_t>& out, int depth) {
    out += L"\r\n";
    for (int i = 0; i < depth; ++i) out += L'\t';
}

void PrintOpening(CString<wchar_t>& out, const XMLNode* node, int depth) {
    PrintIndent(out, depth);
    out += L'<';
    out += node->GetName();
    for (int i = 0; i < node->GetParamCount(); ++i) {
        out += L' ';
        out += node->GetParamName(i);
        out += L"=\"";
        out += node->GetParamValue(i);
        out += L'"';
    }
    out += node->GetSubNodeCount() > 0 ? L">" : L"/>";
}

void PrintClosing(CString<wchar_t>& out, const XMLNode* node, int depth) {
    PrintIndent(out, depth);
    out += L"</";
    out += node->GetName();
    out += L'>';
}

}  // namespace

// Iterative for the same reason as DeleteSubNodes.
void XMLNode::Print(CString<wchar_t>& out, int depth) const {
    struct Frame {
        const XMLNode* node;
        int next;  // next child to print
    };
    Nox::Array<Frame> stack;
    PrintOpening(out, this, depth);
    if (subNodes.count == 0) return;
    stack.Push(Frame{this, 0});
    while (stack.count > 0) {
        Frame& top = stack.Last();
        int level = depth + stack.count - 1;
        if (top.next == top.node->GetSubNodeCount()) {
            PrintClosing(out, top.node, level);
            stack.Pop();
            continue;
        }
        const XMLNode* child = top.node->GetSubNodeAt(top.next++);
        PrintOpening(out, child, level + 1);
        if (child->GetSubNodeCount() > 0) stack.Push(Frame{child, 0});
    }
}
