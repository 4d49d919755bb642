/*
 * Parses wide strings and byte streams into XMLNode trees and compares them, flattened to one line
 * by Dump, with expected literals. Further tests search, edit, copy and print such trees and hold
 * the ownership rule: a node attached to a tree is freed by it, a detached or free-standing one by
 * the caller. Cut-off, random and very deep documents check that parsing, copying and freeing
 * survive what no well-formed file contains. The stream tests send documents as UTF-8 and UTF-16
 * in short reads and expect the same trees as from strings.
 */
#include "foundation/xml_parser.h"

#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "tests/support/alloc_count.h"
#include "tests/support/chunk_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// CStrings and the views of a parsed document alike.
std::wstring W(const StringHelper<wchar_t>& s) { return std::wstring(s.text ? s.text : L"", size_t(s.length)); }

// The whole tree as one line: name[attr=value;...]"text"{children}. Written
// independently of XMLNode::Print so the test does not trust the printer.
std::wstring Dump(const XMLNode* node) {
    if (!node) return L"(null)";
    std::wstring out = W(node->GetName());
    if (node->GetParamCount() > 0) {
        out += L"[";
        for (int i = 0; i < node->GetParamCount(); ++i) {
            if (i) out += L";";
            out += W(node->GetParamName(i)) + L"=" + W(node->GetParamValue(i));
        }
        out += L"]";
    }
    // An empty value prints nothing, so the dump does not tell it from a missing one.
    if (node->GetValue().GetLength() > 0) out += L"\"" + W(node->GetValue()) + L"\"";
    if (node->GetSubNodeCount() > 0) {
        out += L"{";
        for (int i = 0; i < node->GetSubNodeCount(); ++i) {
            if (i) out += L",";
            // Dump recurses once per level, which rules it out for the deep nesting test; that one
            // walks down in a loop.
            out += Dump(node->GetSubNodeAt(i));
        }
        out += L"}";
    }
    return out;
}

std::wstring ParseDump(const wchar_t* text) {
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // called text. The temporary string is gone before Dump runs, so the tree has to keep its
    // characters alive without it.
    XMLParser parser{CString<wchar_t>(text)};
    return Dump(parser.GetRootNode());
}

const wchar_t kFixture[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    L"<!-- leading <!-- nested --> still a comment -->\r\n"
    L"<Tuning version=\"2\" mode='fast' bare=1 empty=\"\">\r\n"
    L"  <Arcade level=\"1\" title='say \"hi\"' note=\"it's\">\r\n"
    L"    <Wave speed=\"1.5\"/>\r\n"
    L"    <Wave speed='2'>text &lt;b&gt; &amp; &apos;q&apos; &quot;z&quot;</Wave>\r\n"
    L"  </Arcade>\r\n"
    L"  <Refs dec=\"&#65;&#x42;\" bad=\"&#;&#123456789;&#12\" amp=\"&amp;lt;\">&#65;&#x42; &#; &amp;lt;</Refs>\r\n"
    L"  <!-- inside <!-- the --> tree -->\r\n"
    L"  <Gt v=\"1>2\">after</Gt>\r\n"
    L"</Tuning>\r\n";

// Dump does not escape anything, so the ';' after "&#12" is its own separator and not part of the
// value. A tag ends at the first '>', even inside quotes: <Gt v="1>2"> leaves v without a closing
// quote and therefore empty, and 2"> becomes text as 2" and is joined by "after". The unquoted
// bare=1 gives no attribute. Element text is decoded twice, attributes once: "&amp;lt;" ends as
// "<" in the text but as "&lt;" in amp.
const wchar_t kFixtureTree[] =
    L"Tuning[version=2;mode=fast;empty=]{"
    L"Arcade[level=1;title=say \"hi\";note=it's]{Wave[speed=1.5],Wave[speed=2]\"text <b> & 'q' \"z\"\"},"
    L"Refs[dec=AB;bad=&#;&#123456789;&#12;amp=&lt;]\"AB &#; <\","
    L"Gt[v=]\"2\"after\"}";

}  // namespace

TEST(XMLParse, FixtureGivesWholeTree) {
    EXPECT_EQ(ParseDump(kFixture), kFixtureTree);
}

TEST(XMLParse, SmallDocuments) {
    struct Case {
        const wchar_t* text;
        const wchar_t* tree;
    };
    // The dashes that open a comment cannot also close it: "<!-->-->" is one whole comment,
    // otherwise "-->" would show up as text of a. Text on both sides of a child is joined into one
    // value, so "x" and " y" give "x y".
    const Case cases[] = {
        {L"<a x=\"1\" y='2'/>", L"a[x=1;y=2]"},
        {L"<a x=\"1\" y='2' />", L"a[x=1;y=2]"},
        // a declaration directly against the root keeps the root
        {L"<?xml version='1.0'?><root a='1'/>", L"root[a=1]"},
        {L"<?xml version='1.0'?>\n<root/>", L"root"},
        {L"<!-- c --><a/>", L"a"},
        {L"<a><!----><b/><!-->--></a>", L"a{b}"},
        {L"<a>x<b/> y<c>z</c></a>", L"a\"x y\"{b,c\"z\"}"},
        // closing tags are not checked against their element
        {L"<a><b></x>t</y>", L"a\"t\"{b}"},
        // elements left open at the end are closed (trimmed, decoded)
        {L"<a> &amp;amp; <b> &amp;gt; ", L"a\"&\"{b\">\"}"},
        // an attribute: text before the first '=', value between its quotes
        {L"<a k=v\"1\"w u=\"x m=\"y\"/>", L"a[k=1;u=x m=]"},
        {L"<a \"q\"=1 ==\"e\" plain/>", L"a[=e]"},
        {L"<a v=\"&#x20AC;&#9;&#X41;\"/>", L"a[v=\u20AC\tA]"},
        // tags of blanks make no element; text before the root is no element
        {L"junk<a>< ><b/></a>", L"a{b}"},
        {L"   ", L"(null)"},
        {L"no tags at all", L"(null)"},
        {L"<!-- only a comment -->", L"(null)"},
        {L"< >", L"(null)"},
        {L"<!-- unterminated <a/>", L"(null)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDump(c.text), c.tree) << c.text;
}

TEST(XMLEntities, DecodeAndEncode) {
    struct Case {
        const wchar_t* text;
        const wchar_t* decoded;
    };
    // A reference that cannot be decoded stays as written, whether it is empty, unclosed or too
    // large. Names are case-sensitive, so "&GT;" is left alone. 99999 is 0x1869F, beyond 16 bits,
    // and still becomes one character.
    const Case cases[] = {
        {L"&gt;&lt;&amp;&apos;&quot;", L"><&'\""},
        {L"&#65;&#x42;", L"AB"},
        {L"&#;", L"&#;"},
        {L"&#123456789;", L"&#123456789;"},
        {L"&#99999;", L"\U0001869F"},
        {L"&#xFFFF;", L"\uFFFF"},
        {L"&#12", L"&#12"},
        {L"&#", L"&#"},
        {L"&", L"&"},
        {L"&lt", L"&lt"},
        {L"&GT; & x", L"&GT; & x"},
        {L"&amp;lt;", L"&lt;"},  // one pass decodes once
    };
    for (const Case& c : cases) EXPECT_EQ(W(DecodeXMLString(c.text)), c.decoded) << c.text;
    EXPECT_EQ(W(DecodeXMLString(nullptr)), L"");

    EXPECT_EQ(W(EncodeXMLString(L"a\"b&c'd<e>f")), L"a&quot;b&amp;c&apos;d&lt;e&gt;f");
    const wchar_t* plain = L"x < y & \"q\" 'z' >";
    // The encoded temporary lives to the end of the full expression, so the pointer from GetBuffer
    // stays valid while DecodeXMLString reads it.
    EXPECT_EQ(W(DecodeXMLString(EncodeXMLString(plain).GetBuffer())), plain);
}

TEST(XMLFind, PathsBacktrackAndTakeBothSeparators) {
    XMLParser parser{CString<wchar_t>(
        L"<Tuning><Arcade n='1'><Wave/></Arcade><Arcade n='2'><Group id='g'/></Arcade>"
        L"<Patterns><Zig>..x.</Zig></Patterns></Tuning>")};
    const XMLNode* root = parser.GetRootNode();
    ASSERT_NE(root, nullptr);

    // the first Arcade has no Group: the search goes on to the second
    const XMLNode* group = root->FindNode(L"Arcade/Group");
    ASSERT_NE(group, nullptr);
    // The parent's n proves which Arcade the match came from.
    EXPECT_EQ(W(group->GetParentNode()->GetParamValue(0)), L"2");
    EXPECT_EQ(root->FindNode(L"Arcade\\Group"), group);
    // Empty parts from leading, doubled or trailing separators are skipped, yet a path with no
    // parts at all finds nothing.
    EXPECT_EQ(root->FindNode(L"/Arcade//Group/"), group);
    EXPECT_EQ(root->FindNode(L"Arcade/Missing"), nullptr);
    EXPECT_EQ(root->FindNode(L"Tuning"), nullptr);  // below this node only
    EXPECT_EQ(root->FindNode(L""), nullptr);
    EXPECT_EQ(root->FindNode(nullptr), nullptr);
    EXPECT_STREQ(root->FindNode(L"Arcade")->GetParamValue(L"n"), L"1");

    // Paths given to the parser start with the root's name, whereas paths given to a node start
    // below that node.
    EXPECT_EQ(parser.FindNode(L"Tuning/Arcade/Group"), group);
    EXPECT_EQ(parser.FindNode(L"Tuning\\Arcade\\Group"), group);
    EXPECT_EQ(parser.FindNode(L"Tuning"), root);
    EXPECT_EQ(parser.FindNode(L"Other/Arcade"), nullptr);
    EXPECT_EQ(W(parser.FindNode(L"Tuning/Patterns/Zig")->GetValue()), L"..x.");
    // the root's name is cut out wherever it first stands
    EXPECT_EQ(parser.FindNode(L"Arcade/Tuning/Group"), group);
}

TEST(XMLFind, FindNodesCollectsEveryMatchInOrder) {
    XMLParser parser{CString<wchar_t>(
        L"<r><a><b n='1'/><c/><b n='2'/></a><x><b n='no'/></x><a><b n='3'/><b n='4'/></a></r>")};
    const XMLNode* root = parser.GetRootNode();
    Nox::Array<const XMLNode*> found;
    found.Push(root);  // emptied first
    // The matches come from both a elements in document order, numbered 1 to 4; the b under x has
    // the wrong parent and is left out.
    root->FindNodes(L"a/b", found);
    ASSERT_EQ(found.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(W(found[i]->GetParamValue(0)), std::to_wstring(i + 1));
    root->FindNodes(L"a\\c", found);
    EXPECT_EQ(found.Count(), 1);
    root->FindNodes(L"z", found);
    EXPECT_EQ(found.Count(), 0);

    Nox::Array<XMLNode*> mutableFound;
    // The non-const root selects the overload that hands out nodes the caller may change.
    parser.GetRootNode()->FindNodes(L"a", mutableFound);
    EXPECT_EQ(mutableFound.Count(), 2);
}

TEST(XMLTree, AddRemoveDuplicateAndCopy) {
    XMLParser parser{CString<wchar_t>(L"<Resources><Startup/></Resources>")};
    // This node has no parent and lives on the stack, so a tree must never take it over. AddNode
    // puts a copy in place, which is why the same node can be added again and again.
    XMLNode extra(nullptr, L"Resource");
    // AddParam and SetValue decode entities on the way in; the getters return plain text.
    extra.AddParam(L"name", L"a&amp;b");
    extra.SetValue(L"&lt;v&gt;");
    EXPECT_STREQ(extra.GetParamValue(L"name"), L"a&b");
    EXPECT_EQ(W(extra.GetValue()), L"<v>");
    EXPECT_EQ(extra.GetParamValue(L"Name"), nullptr);
    // An empty name is a real key that can be looked up, unlike a null one.
    XMLNode unnamed(nullptr, L"u");
    unnamed.AddParam(L"", L"x");
    EXPECT_STREQ(unnamed.GetParamValue(L""), L"x");
    EXPECT_EQ(unnamed.GetParamValue(nullptr), nullptr);

    // The path names the parent to be, and the copy goes below it.
    EXPECT_NE(parser.AddNode(L"Resources/Startup", &extra), nullptr);
    EXPECT_NE(parser.AddNode(L"Resources/UI/Icons", &extra), nullptr);  // creates UI and Icons
    EXPECT_EQ(parser.AddNode(L"Other/UI", &extra), nullptr);            // a second root is refused
    EXPECT_EQ(parser.AddNode(L"", &extra), nullptr);
    // copies keep values as they are: no second decode
    EXPECT_EQ(Dump(parser.GetRootNode()),
              L"Resources{Startup{Resource[name=a&b]\"<v>\"},UI{Icons{Resource[name=a&b]\"<v>\"}}}");

    // Both copies are taken before the removals. They must still have two children afterwards,
    // which proves that they share no nodes with the source.
    XMLParser copy(parser);
    XMLParser assigned;
    assigned = parser;
    // Assigning a parser to itself must not free the tree before copying from it.
    assigned = assigned;
    parser.RemoveNode(L"Resources/UI");
    parser.RemoveNode(L"Resources");  // never the root
    parser.RemoveNode(L"Resources/Nothing");
    EXPECT_EQ(Dump(parser.GetRootNode()), L"Resources{Startup{Resource[name=a&b]\"<v>\"}}");
    EXPECT_EQ(Dump(copy.GetRootNode()), Dump(assigned.GetRootNode()));
    EXPECT_EQ(copy.GetRootNode()->GetSubNodeCount(), 2);

    XMLParser empty;
    // With no root yet, an empty path makes the copy itself the root; the same call was refused
    // above, where a root existed.
    XMLNode* added = empty.AddNode(L"", &extra);
    EXPECT_EQ(added, empty.GetRootNode());
    EXPECT_EQ(Dump(empty.GetRootNode()), L"Resource[name=a&b]\"<v>\"");
    XMLParser created;
    created.AddNode(L"A/B", &extra);
    EXPECT_EQ(Dump(created.GetRootNode()), L"A{B{Resource[name=a&b]\"<v>\"}}");

    // RemoveSubNode detaches without deleting; the node stays the caller's
    XMLNode* startup = parser.FindNode(L"Resources/Startup");
    XMLNode* child = startup->GetSubNodeAt(0);
    // Only the parent's list changes. The child's own parent pointer still names the old parent,
    // so GetParentNode does not tell whether a node is attached.
    startup->RemoveSubNode(child);
    EXPECT_EQ(startup->GetSubNodeCount(), 0);
    EXPECT_EQ(child->GetParentNode(), startup);
    // The child has to be detached before this, or the tree would free it a second time.
    delete child;
    startup->DeleteSubNodes();
}

// A copy below the node itself would copy itself for ever: refused, and
// nothing of the path is made.
TEST(XMLTree, CopiesIntoTheirOwnSubtreeAreRefused) {
    XMLParser parser{CString<wchar_t>(L"<r><a><b/></a></r>")};
    XMLNode* r = parser.GetRootNode();
    XMLNode* a = r->FindNode(L"a");
    XMLNode* b = r->FindNode(L"a/b");
    ASSERT_NE(b, nullptr);
    // Duplicate puts a copy of the node it is called on below its argument. An argument that is
    // the node itself or lies beneath it is refused.
    EXPECT_EQ(a->Duplicate(a), nullptr);
    EXPECT_EQ(a->Duplicate(b), nullptr);
    EXPECT_EQ(r->Duplicate(b), nullptr);
    EXPECT_EQ(parser.AddNode(L"r/a/b", a), nullptr);
    EXPECT_EQ(parser.AddNode(L"r/a", r), nullptr);
    // The check has to come before missing path parts are created, or "new" would be left behind
    // in the dump below.
    EXPECT_EQ(parser.AddNode(L"r/a/new/deeper", a), nullptr);
    EXPECT_EQ(parser.AddNode(L"r", r), nullptr);
    EXPECT_EQ(Dump(r), L"r{a{b}}");
    // anywhere else is fine
    EXPECT_NE(b->Duplicate(r), nullptr);
    // The path r/b finds the copy made one line earlier, so a lands in that one and not in the b
    // inside a.
    EXPECT_NE(parser.AddNode(L"r/b", a), nullptr);
    EXPECT_NE(parser.AddNode(L"r/c/d", b), nullptr);
    EXPECT_EQ(Dump(r), L"r{a{b},b{a{b}},c{d{b}}}");
    // A null parent gives a free-standing copy that belongs to the caller, hence the delete.
    XMLNode* top = a->Duplicate(nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Dump(top), L"a{b}");
    delete top;
}

// Nodes made by hand, attached from outside or edited after parsing live
// beside the parsed ones; the tree frees them all (the sanitizer build
// checks for leaks).
TEST(XMLTree, HandMadeAndParsedNodesMix) {
    XMLParser parser{CString<wchar_t>(L"<r k='v'>text<a/></r>")};
    XMLNode* r = parser.GetRootNode();
    // Added text is decoded and joined to the parsed text as it is, with its leading blank kept.
    r->AppendValue(L" &amp; more");
    r->AddParam(L"n", L"&lt;1&gt;");
    // Passing a parent to the constructor attaches the node at once, so nothing here deletes it.
    XMLNode* made = new XMLNode(r, L"made");  // joins the tree
    made->SetValue(L"x");
    std::wstring many;
    for (int i = 0; i < 100; ++i) {
        XMLNode* m = new XMLNode(made, L"m");
        m->AddParam(L"i", std::to_wstring(i).c_str());
        many += (i ? L"," : L"") + std::wstring(L"m[i=") + std::to_wstring(i) + L"]";
    }
    XMLNode* loose = new XMLNode(nullptr, L"loose");
    loose->AddParam(L"p", L"q");
    // The result can be dropped because loose already owns the new node.
    new XMLNode(loose, L"inner");
    r->AddSubNode(loose);  // the tree owns it from now on
    XMLNode* copied = loose->Duplicate(nullptr);  // the copy's nodes live in an arena of its own
    r->AddSubNode(copied);
    const std::wstring tree =
        L"r[k=v;n=<1>]\"text & more\"{a,made\"x\"{" + many + L"},loose[p=q]{inner},loose[p=q]{inner}}";
    EXPECT_EQ(Dump(r), tree);
    // This copy is compared again after the original has lost nodes and been parsed anew, so it
    // must not refer to the original's memory.
    XMLParser copy(parser);
    EXPECT_EQ(Dump(copy.GetRootNode()), tree);
    parser.RemoveNode(L"r/made");
    EXPECT_EQ(Dump(r), L"r[k=v;n=<1>]\"text & more\"{a,loose[p=q]{inner},loose[p=q]{inner}}");
    // Parsing again replaces the whole tree. r is dangling from here on, so the root has to be
    // fetched afresh.
    EXPECT_TRUE(parser.Parse(CString<wchar_t>(L"<s/>")));
    EXPECT_EQ(Dump(parser.GetRootNode()), L"s");
    EXPECT_EQ(Dump(copy.GetRootNode()), tree);
}

// A decoded "&#0;" is a character of the value like any other.
TEST(XMLParse, ValuesKeepEveryDecodedCharacter) {
    XMLParser parser{CString<wchar_t>(L"<a v='x&#0;y'>p&#0;q</a>")};
    const XMLNode* a = parser.GetRootNode();
    ASSERT_NE(a, nullptr);
    // The explicit length of 3 is needed, since a wstring built from the bare literal would stop
    // at the zero. Copying a tree must likewise go by stored lengths and not by terminators.
    EXPECT_EQ(W(a->GetParamValue(0)), std::wstring(L"x\0y", 3));
    EXPECT_EQ(W(a->GetValue()), std::wstring(L"p\0q", 3));
    XMLParser copy(parser);
    EXPECT_EQ(W(copy.GetRootNode()->GetValue()), std::wstring(L"p\0q", 3));
}

// A document is parsed into a few blocks, not a block per node.
TEST(XMLParse, ParsingAllocatesPerDocumentNotPerNode) {
    if (!TEST_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns malloc";
    std::string doc = "<?xml version='1.0'?>\n<Resources>\n";
    for (int i = 0; i < 500; ++i)
        doc += "  <Resource name=\"r" + std::to_string(i) + "\" type='texture' path=\"a/b.png\">t &amp; x</Resource>\n";
    doc += "</Resources>\n";
    MemoryStream stream(FileName("doc.xml"), 0, 0, IIOStream::STREAM_READ);
    // The stream reads straight from doc, which has to outlive it and stay unchanged.
    stream.UseExternal(reinterpret_cast<unsigned char*>(&doc[0]), int(doc.size()));
    g_allocations = 0;
    // Counting is on for the constructor, off during the checks so that the test framework's own
    // allocations stay out, and on again before the closing brace so that the destructor counts
    // too.
    g_counting = true;
    {
        XMLParser parser(&stream);
        g_counting = false;
        ASSERT_NE(parser.GetRootNode(), nullptr);
        EXPECT_EQ(parser.GetRootNode()->GetSubNodeCount(), 500);
        g_counting = true;
    }
    g_counting = false;
    // The limit covers 501 elements with 1500 attributes, so even one allocation per element would
    // exceed it many times over.
    EXPECT_LE(g_allocations, 6);
}

TEST(XMLTree, PrintWritesElementsAndAttributesOnly) {
    XMLParser parser{CString<wchar_t>(L"<a x='1' y=\"&lt;\">text<b/><c k='v'><d/></c></a>")};
    CString<wchar_t> out(L"old");
    parser.Print(out);
    // The text of a is left out, and "&lt;" is written as the bare "<" it was decoded to, so this
    // output is not always parseable again. A line break stands before each element and none after
    // the last.
    EXPECT_EQ(W(out), L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>"
                      L"\r\n<a x=\"1\" y=\"<\">\r\n\t<b/>\r\n\t<c k=\"v\">\r\n\t\t<d/>\r\n\t</c>\r\n</a>");
    XMLParser none;
    // Without a root not even the declaration is written, and the old contents of out are cleared.
    none.Print(out);
    EXPECT_EQ(out.GetLength(), 0);
}

TEST(XMLRobust, TruncatedAndGarbageDocumentsNeverCrash) {
    // every prefix parses; once the root's start tag is whole, the root is Tuning
    std::wstring fixture(kFixture);
    // The 8 covers the seven characters of "<Tuning" and the blank that ends the name. From there
    // on the root exists even though the rest of its start tag may be cut off.
    size_t rootTagEnd = fixture.find(L"<Tuning") + 8;
    for (size_t n = 0; n <= fixture.size(); ++n) {
        XMLParser parser{CString<wchar_t>(fixture.substr(0, n).c_str())};
        const XMLNode* root = parser.GetRootNode();
        if (n >= rootTagEnd) {
            ASSERT_NE(root, nullptr) << n;
            EXPECT_EQ(W(root->GetName()), L"Tuning") << n;
        }
    }
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(12345);
    const wchar_t alphabet[] = L"<>/!-?=&#;x1 \"'\t\n a";
    for (int round = 0; round < 300; ++round) {
        std::wstring text;
        int length = int(rng() % 200);
        // The - 1 keeps the literal's terminating zero out of the choice.
        for (int i = 0; i < length; ++i) text += alphabet[rng() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
        XMLParser parser{CString<wchar_t>(text.c_str())};
        CString<wchar_t> out;
        parser.Print(out);
        // Whatever came out of the parse, even no tree, must be fit for printing and copying; the
        // results are not compared.
        XMLParser copy(parser);
        if (parser.GetRootNode()) {
            parser.FindNode(L"a/a/x");
        }
    }
}

TEST(XMLRobust, DeepNestingUsesNoRecursion) {
    const int depth = 200000;
    std::wstring text;
    // None of the elements is closed, so the parser also has to close 200000 of them at the end of
    // the input.
    for (int i = 0; i < depth; ++i) text += L"<a>";
    text += L"<b/>";
    XMLParser parser{CString<wchar_t>(text.c_str())};
    const XMLNode* node = parser.GetRootNode();
    // The root is the first of the 200000 a elements; 199999 steps reach the last one and one more
    // reaches b, which makes levels equal to depth.
    int levels = 0;
    while (node && node->GetSubNodeCount() > 0) {
        node = node->GetSubNodeAt(0);
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // Copying, deleting and the destructors run on the same depth, so recursion in any of these
    // could exhaust the stack just as it could in the parser.
    XMLParser copy(parser);
    CString<wchar_t> out;
    // FindNode starts below the root, so this empties the second a and leaves two elements to
    // print.
    copy.GetRootNode()->FindNode(L"a")->DeleteSubNodes();
    copy.Print(out);
    EXPECT_EQ(W(out), L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n<a>\r\n\t<a/>\r\n</a>");
}

namespace {

// Writes one unit per character, low byte first, with no surrogate pairs, so the text must stay
// within U+FFFF.
std::vector<unsigned char> Utf16LE(const wchar_t* text) {
    std::vector<unsigned char> bytes = {0xFF, 0xFE};
    for (const wchar_t* p = text; *p; ++p) {
        bytes.push_back((unsigned char)(*p & 0xFF));
        bytes.push_back((unsigned char)(*p >> 8 & 0xFF));
    }
    return bytes;
}

// The bytes are taken up to the terminator, so text with a zero character would be cut short.
std::vector<unsigned char> Utf8(const wchar_t* text, bool mark) {
    CString<char> utf8;
    ConvertWtoUTF8(CString<wchar_t>(text), utf8);
    std::string bytes = mark ? "\xEF\xBB\xBF" : "";
    bytes += utf8.GetBuffer();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace

TEST(XMLStream, EncodingsGiveTheSameTree) {
    // Reads of five bytes split two-byte units across reads.
    ChunkStream utf16(Utf16LE(kFixture), 5);
    XMLParser fromUtf16(&utf16);
    EXPECT_EQ(Dump(fromUtf16.GetRootNode()), kFixtureTree);

    ChunkStream utf8(Utf8(kFixture, true), 7);
    XMLParser fromUtf8;
    EXPECT_TRUE(fromUtf8.Parse(&utf8));
    EXPECT_EQ(Dump(fromUtf8.GetRootNode()), kFixtureTree);

    // U+3000, the ideographic space, is trimmed from the value as ordinary blanks are.
    const wchar_t* wide = L"<a t=\"\u00E9\u20AC\U0001F600\">\u3000x\u3000</a>";
    for (bool mark : {false, true}) {
        ChunkStream plain(Utf8(wide, mark), 3);
        XMLParser parser(&plain);
        EXPECT_EQ(Dump(parser.GetRootNode()), L"a[t=\u00E9\u20AC\U0001F600]\"x\"");
    }
    ChunkStream asUtf16(Utf16LE(L"<a t=\"\u00E9\u20AC\"/>"), 1);
    // The temporary parser lives until the comparison is done, so Dump still reads a live tree.
    EXPECT_EQ(Dump(XMLParser(&asUtf16).GetRootNode()), L"a[t=\u00E9\u20AC]");
}

TEST(XMLStream, EmptyNullAndUndecodableStreamsGiveNoRoot) {
    // The parser starts with a tree to show that a failed Parse drops the old root instead of
    // keeping it.
    XMLParser parser{CString<wchar_t>(L"<old/>")};
    ChunkStream empty;
    EXPECT_FALSE(parser.Parse(&empty));
    EXPECT_EQ(parser.GetRootNode(), nullptr);
    // The cast selects the constructor that takes a stream.
    EXPECT_EQ(XMLParser(static_cast<IIOStream*>(nullptr)).GetRootNode(), nullptr);
    // The big-endian mark is recognised but its text decodes to nothing, so the parser is left
    // without an element.
    ChunkStream bigEndian(std::vector<unsigned char>{0xFE, 0xFF, 0, '<', 0, 'a', 0, '/', 0, '>'});
    EXPECT_FALSE(parser.Parse(&bigEndian));
    std::vector<unsigned char> junk(5000);
    std::mt19937 rng(7);
    for (unsigned char& b : junk) b = (unsigned char)rng();
    ChunkStream garbage(junk, 333);
    // The result is left unchecked because random bytes may or may not form a tag; the call just
    // has to return.
    parser.Parse(&garbage);
}
