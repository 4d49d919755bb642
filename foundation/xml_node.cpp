/*
 * Builds, searches, copies, prints and deletes a tree of XML nodes whose names, values and lists
 * live in an arena shared by the tree. Text is decoded once, when a value or attribute is set, and
 * is held decoded from then on. Lists and values grow by taking new room from the arena and
 * leaving the old room behind until the arena goes. A node made without a parent owns its arena,
 * so it must outlive the nodes below it. Deleting, copying and printing use an explicit stack,
 * while the path search recurses.
 */
#include "foundation/xml_node.h"

#include "foundation/string_functions.h"
#include "foundation/xml_internal.h"

#include <cwchar>

using namespace XMLInternal;

namespace {

// Turns the -1 for a null text into 0, so callers can treat null as empty.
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
        // A match that leads nowhere is not the end: for "a/b" with two nodes a, of which only the
        // second holds a b, the search goes on to the second.
        if (found) return found;
    }
    return nullptr;
}

// Takes every branch that matches instead of the first, so the results come in document order.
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

// Matched exactly, including case: "&LT;" is not a reference and stays as text.
const Entity kEntities[] = {
    {L"&gt;", 4, L'>'}, {L"&lt;", 4, L'<'}, {L"&amp;", 5, L'&'}, {L"&apos;", 6, L'\''}, {L"&quot;", 6, L'"'},
};

// The value of a hex digit in either case, or -1, which ends the number in the caller.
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
    // m is the count of characters before the ';'. In "&#65;" it is found at m = 2, so digits is
    // 2, used is 2 + 2 + 1 = 5 and ch is 'A'.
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
        // Starts behind the x and stops at the first character that is no hex digit. At most four
        // digits fit, so the value stays within FFFF.
        for (int i = 1; i < digits && HexDigit(body[i]) >= 0; ++i) value = value * 16 + unsigned(HexDigit(body[i]));
        ch = wchar_t(value);
    } else {
        // wtoi needs a terminated text, but the digits are followed by ';'. Six places hold the
        // five characters allowed and a zero.
        wchar_t number[6] = {};
        std::wmemcpy(number, body, size_t(digits));
        ch = wchar_t(Nox::wtoi(number));
    }
    used = 2 + digits + 1;
    return true;
}

bool MatchReference(const wchar_t* p, int left, int& used, wchar_t& ch) {
    for (const Entity& e : kEntities) {
        // The length is compared first, so a reference cut off by the end of the range is not read
        // beyond it.
        if (left >= e.length && std::wmemcmp(p, e.text, size_t(e.length)) == 0) {
            used = e.length;
            ch = e.ch;
            return true;
        }
    }
    return MatchNumericReference(p, left, used, ch);
}

}  // namespace

// Returns the decoded length and writes no terminator; callers add it. A reference shrinks to one
// character, so the result never exceeds n, and dst may be text itself because writing never
// overtakes reading. The text is passed over once: "&amp;lt;" becomes "&lt;", not '<'.
int DecodeXMLInto(wchar_t* dst, const wchar_t* text, int n) {
    if (!text || n <= 0) return 0;
    // up to the first '&' nothing changes
    const wchar_t* amp = std::wmemchr(text, L'&', size_t(n));
    int w = amp ? int(amp - text) : n;
    // A move rather than a copy, since the two ranges may overlap.
    if (dst != text) std::wmemmove(dst, text, size_t(w));
    for (int i = w; i < n;) {
        int used = 1;
        wchar_t ch = text[i];
        // An '&' that starts no known reference is kept as an ordinary character.
        if (ch == L'&' && !MatchReference(text + i, n - i, used, ch)) {
            used = 1;
            ch = L'&';
        }
        dst[w++] = ch;
        i += used;
    }
    return w;
}

CString<wchar_t> DecodeXMLString(const wchar_t* text) {
    CString<wchar_t> out;
    int n = TextLength(text);
    out.SetLength(n);
    // n characters are enough for any result; the outer SetLength then trims to the decoded
    // length.
    if (out.GetLength() == n) out.SetLength(DecodeXMLInto(out.GetBuffer(), text, n));
    return out;
}

// Every '&' is escaped, even one that already starts a reference: "&lt;" becomes "&amp;lt;". Text
// must therefore be encoded just once. Null gives an empty string.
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

// ---------------------------------------------------------------- nodes

XMLNode::XMLNode(XMLNode* parent_, const wchar_t* name_) : XMLNode(parent_, name_, TextLength(name_)) {}

// A node made by hand: it joins the parent's arena, or brings its own.
XMLNode::XMLNode(XMLNode* parent_, const wchar_t* name_, int nameLength)
    : params(nullptr), paramCount(0), paramCapacity(0), valueRoom(0), subNodeCount(0), subNodeCapacity(0),
      subNodes(nullptr), parent(parent_), arena(parent_ ? parent_->arena : new XMLArena()), ownsArena(!parent_) {
    // Copied, so the caller's name need not outlive the constructor.
    name = arena->Copy(name_, nameLength);
    if (parent) {
        arena->hasForeignNodes = true;  // this node is not in the arena
        parent->PushSubNode(this);
    }
}

// For nodes placed in the arena itself, so hasForeignNodes stays as it is. The name is taken as a
// view, not copied, and must live as long as the node.
XMLNode::XMLNode(XMLArena& arena_, XMLNode* parent_, const XMLText& name_)
    : name(name_), params(nullptr), paramCount(0), paramCapacity(0), valueRoom(0), subNodeCount(0),
      subNodeCapacity(0), subNodes(nullptr), parent(parent_), arena(&arena_), ownsArena(false) {
    if (parent) parent->PushSubNode(this);
}

XMLNode::~XMLNode() {
    // Has to come before the arena is deleted, because the child lists are stored in it.
    DeleteSubNodes();
    if (ownsArena) delete arena;
}

// Iterative, so a pathologically deep document cannot exhaust the stack, and
// children first: a node that brought its own arena outlives the nodes in it.
void XMLNode::DeleteSubNodes() {
    if (subNodeCount == 0) return;
    Nox::Array<XMLNode*> pending;
    for (int i = 0; i < subNodeCount; ++i) pending.Push(subNodes[i]);
    // With the count at zero, the destructor of a node deleted below finds no children and does
    // not recurse. The same is done for each node before its children go on the stack.
    subNodeCount = 0;
    while (pending.count > 0) {
        XMLNode* node = pending.Last();
        if (node->subNodeCount > 0) {  // its children go on the stack above it
            for (int i = 0; i < node->subNodeCount; ++i) pending.Push(node->subNodes[i]);
            node->subNodeCount = 0;
            continue;
        }
        pending.Pop();
        delete node;
    }
}

// Appends to a list that grows 4, 8, 16 and so on. The outgrown list stays in the arena unused.
// False means the child was not added.
bool XMLNode::PushSubNode(XMLNode* child) {
    if (subNodeCount == subNodeCapacity) {
        int capacity = subNodeCapacity ? subNodeCapacity * 2 : 4;
        if (capacity <= subNodeCapacity) return false;
        XMLNode** list = static_cast<XMLNode**>(arena->Allocate(sizeof(XMLNode*) * size_t(capacity)));
        if (!list) return false;
        for (int i = 0; i < subNodeCount; ++i) list[i] = subNodes[i];
        subNodes = list;
        subNodeCapacity = capacity;
    }
    subNodes[subNodeCount++] = child;
    return true;
}

// The pointer is meant for immediate use: a later call may move the list and leave it pointing at
// the old copy.
XMLNode::tParam* XMLNode::PushParam() {
    if (paramCount == paramCapacity) {
        int capacity = paramCapacity ? paramCapacity * 2 : 4;
        if (capacity <= paramCapacity) return nullptr;
        tParam* list = static_cast<tParam*>(arena->Allocate(sizeof(tParam) * size_t(capacity)));
        if (!list) return nullptr;
        for (int i = 0; i < paramCount; ++i) list[i] = params[i];
        params = list;
        paramCapacity = capacity;
    }
    tParam* p = &params[paramCount++];
    // Arena memory is raw, so a new entry is reset before anyone can read it.
    p->name = XMLText();
    p->value = XMLText();
    return p;
}

// A node also counts as holding itself.
bool XMLNode::Holds(const XMLNode* node) const {
    // up the parent links, but never further than the tree is deep: a child
    // attached with AddSubNode keeps its own parent
    for (; node; node = node->parent)
        if (node == this) return true;
    return false;
}

// Copies this node and all below it as arena nodes under newParent and returns the topmost copy,
// or null if not even that could be made.
XMLNode* XMLNode::CopyInto(XMLArena& into, XMLNode* newParent) const {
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
        // The constructor already appends the copy to job.parent, so the order of the jobs decides
        // the order of the children.
        XMLNode* copy = new (into) XMLNode(into, job.parent, into.Copy(src->name.GetBuffer(), src->name.GetLength()));
        if (!copy) break;
        // Stored values are already decoded, so they are copied as they are. SetValue would decode
        // again and turn a literal "&lt;" into '<'.
        copy->value = into.Copy(src->value.GetBuffer(), src->value.GetLength());
        for (int i = 0; i < src->paramCount; ++i) {
            tParam* p = copy->PushParam();
            if (!p) break;
            p->name = into.Copy(src->params[i].name.GetBuffer(), src->params[i].name.GetLength());
            p->value = into.Copy(src->params[i].value.GetBuffer(), src->params[i].value.GetLength());
        }
        if (!top) top = copy;
        // For children A and B, B is pushed first and A popped first, so A and all below it are
        // done before B.
        for (int i = src->subNodeCount - 1; i >= 0; --i) jobs.Push(Job{src->subNodes[i], copy});
    }
    return top;
}

XMLNode* XMLNode::Duplicate(XMLNode* newParent) const {
    // Copying a node into itself or below itself would never end: each copy would join the
    // children still to be copied. Such a request gives null.
    if (newParent) return Holds(newParent) ? nullptr : CopyInto(*newParent->arena, newParent);
    // a copy of its own: the top node owns the arena the rest lives in
    XMLNode* top = new XMLNode(nullptr, name.GetBuffer(), name.GetLength());
    if (!top) return nullptr;
    top->value = top->arena->Copy(value.GetBuffer(), value.GetLength());
    for (int i = 0; i < paramCount; ++i) {
        tParam* p = top->PushParam();
        if (!p) break;
        p->name = top->arena->Copy(params[i].name.GetBuffer(), params[i].name.GetLength());
        p->value = top->arena->Copy(params[i].value.GetBuffer(), params[i].value.GetLength());
    }
    // The top was made with new, but these copies go into its arena and are gone once the top is
    // deleted.
    for (int i = 0; i < subNodeCount; ++i) subNodes[i]->CopyInto(*top->arena, top);
    return top;
}

void XMLNode::SetValue(const wchar_t* text) { SetValue(text, TextLength(text)); }

void XMLNode::SetValue(const wchar_t* text, int n) {
    if (!text || n <= 0) {
        value = XMLText();
        // The empty value points at a shared literal that must not be written to. A room of 0
        // makes the next append take memory of its own.
        valueRoom = 0;
        return;
    }
    wchar_t* room = arena->AllocateText(n);  // text may be this node's own value
    // The old value stays when memory runs out.
    if (!room) return;
    int length = DecodeXMLInto(room, text, n);
    room[length] = 0;
    value = XMLText(room, length);
    // Counts the room taken, not the decoded length, so characters saved by decoding are free for
    // a later append.
    valueRoom = n + 1;
}

bool XMLNode::MakeValueRoom(int n) {
    int length = value.GetLength();
    // Strictly less, because the terminator needs a place too.
    if (length + n < valueRoom) return true;
    // Doubling keeps repeated appends cheap. With 3 characters held and 5 to add, wanted is 16 and
    // valueRoom 17, so the value can grow to 16 characters before it moves again.
    long long wanted = (long long)(length + n) * 2;
    if (wanted < 16) wanted = 16;
    if (wanted > 0x7FFFFFFF) return false;
    wchar_t* room = arena->AllocateText(int(wanted));
    if (!room) return false;
    std::wmemcpy(room, value.GetBuffer(), size_t(length));
    room[length] = 0;
    value = XMLText(room, length);
    valueRoom = int(wanted) + 1;
    return true;
}

void XMLNode::AppendValue(const wchar_t* text) { AppendValue(text, TextLength(text)); }

// Each piece is decoded by itself, so a reference split over two calls, "&l" then "t;", stays as
// text.
void XMLNode::AppendValue(const wchar_t* text, int n) {
    if (!text || n <= 0 || !MakeValueRoom(n)) return;
    // Writing through the view is allowed here because MakeValueRoom has made sure that the value
    // lies in the node's own room.
    wchar_t* room = const_cast<wchar_t*>(value.GetBuffer());
    int length = value.GetLength();
    length += DecodeXMLInto(room + length, text, n);
    room[length] = 0;
    value = XMLText(room, length);
}

void XMLNode::AddParam(const wchar_t* name_, const wchar_t* value_) {
    AddParam(name_, TextLength(name_), value_, TextLength(value_));
}

// The value is decoded, the name is stored as given. Names are not checked for duplicates, so a
// repeated one becomes a second entry.
void XMLNode::AddParam(const wchar_t* name_, int nameLength, const wchar_t* value_, int valueLength) {
    tParam* p = PushParam();
    if (!p) return;
    p->name = arena->Copy(name_, nameLength);
    if (!value_ || valueLength <= 0) return;
    wchar_t* room = arena->AllocateText(valueLength);
    if (!room) return;
    int length = DecodeXMLInto(room, value_, valueLength);
    room[length] = 0;
    p->value = XMLText(room, length);
}

// The first entry with the name wins. An attribute without a value gives "", a missing one null.
// The text belongs to the arena.
const wchar_t* XMLNode::GetParamValue(const wchar_t* name_) const {
    for (int i = 0; i < paramCount; ++i)
        if (params[i].name == name_) return params[i].value.GetBuffer();  // false for a null name
    return nullptr;
}

// This node deletes the child along with its others, so a caller who wants to keep it must take it
// out with RemoveSubNode first.
void XMLNode::AddSubNode(XMLNode* child) {
    if (!child) return;
    arena->hasForeignNodes = true;  // it may live anywhere
    PushSubNode(child);
}

// Only unlinks: the child is not deleted and its parent link is unchanged. The order of the
// remaining children is kept.
void XMLNode::RemoveSubNode(XMLNode* child) {
    for (int i = 0; i < subNodeCount; ++i) {
        if (subNodes[i] != child) continue;
        for (int k = i + 1; k < subNodeCount; ++k) subNodes[k - 1] = subNodes[k];
        --subNodeCount;
        return;
    }
}

namespace {

template <typename Node>
Node* FindFrom(Node* node, const wchar_t* path) {
    if (!path) return nullptr;
    path = SkipSeparators(path);
    // A path that is empty or just separators finds nothing.
    return *path ? FindBelow(node, path) : nullptr;
}

template <typename Node>
void FindAllFrom(Node* node, const wchar_t* path, Nox::Array<Node*>& out) {
    // Emptied first, even for a null path, so out holds only what this search found.
    out.RemoveAll();
    if (!path) return;
    path = SkipSeparators(path);
    if (*path) FindAllBelow(node, path, out);
}

}  // namespace

// The first segment names a child of this node, not the node itself.
const XMLNode* XMLNode::FindNode(const wchar_t* path) const { return FindFrom(this, path); }
XMLNode* XMLNode::FindNode(const wchar_t* path) { return FindFrom(this, path); }

void XMLNode::FindNodes(const wchar_t* path, Nox::Array<const XMLNode*>& out) const { FindAllFrom(this, path, out); }
void XMLNode::FindNodes(const wchar_t* path, Nox::Array<XMLNode*>& out) { FindAllFrom(this, path, out); }

namespace {

void PrintIndent(CString<wchar_t>& out, int depth) {
    // The break comes before each tag, so printed text starts with an empty line and has no break
    // at its end.
    out += L"\r\n";
    for (int i = 0; i < depth; ++i) out += L'\t';
}

void PrintOpening(CString<wchar_t>& out, const XMLNode* node, int depth) {
    PrintIndent(out, depth);
    out += L'<';
    Append(out, node->GetName());
    for (int i = 0; i < node->GetParamCount(); ++i) {
        out += L' ';
        Append(out, node->GetParamName(i));
        out += L"=\"";
        Append(out, node->GetParamValue(i));
        out += L'"';
    }
    // A node without children is closed right here and must not get a PrintClosing as well.
    out += node->GetSubNodeCount() > 0 ? L">" : L"/>";
}

void PrintClosing(CString<wchar_t>& out, const XMLNode* node, int depth) {
    PrintIndent(out, depth);
    out += L"</";
    Append(out, node->GetName());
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
    if (subNodeCount == 0) return;
    stack.Push(Frame{this, 0});
    while (stack.count > 0) {
        Frame& top = stack.Last();
        // The bottom frame is this node, so with one frame level equals depth, and its children
        // are printed at depth + 1.
        int level = depth + stack.count - 1;
        if (top.next == top.node->GetSubNodeCount()) {
            PrintClosing(out, top.node, level);
            stack.Pop();
            continue;
        }
        // The position moves on before the Push below, which may relocate the frames; top must not
        // be used after it.
        const XMLNode* child = top.node->GetSubNodeAt(top.next++);
        PrintOpening(out, child, level + 1);
        // Only nodes with children get a frame, and the closing tag follows once the last child is
        // done.
        if (child->GetSubNodeCount() > 0) stack.Push(Frame{child, 0});
    }
}
