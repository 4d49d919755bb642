/*
 * Checks how a ResourceScript collects entries from parsed XML, writes them out again and combines
 * with another script. An XMLParser reads the text, AddNode walks from a chosen node, and Dump
 * flattens the entries into one line to compare. The parser stays in scope while AddNode works on
 * its nodes.
 */
#include "graphics/resource_script.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/xml_parser.h"

namespace {

std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.GetBuffer(), size_t(s.GetLength())); }

// Entries as "name:attr=value,attr=value|..." so a table can state a whole
// script in one line.
std::wstring Dump(const ResourceScript& script) {
    // The part before the colon is the entry's own name field, printed apart from its attributes,
    // so an entry without a name attribute starts with a bare colon.
    std::wstring out;
    for (int i = 0; i < script.GetResourceCount(); ++i) {
        const ResourceParams* p = script.GetParams(i);
        if (i) out += L"|";
        out += W(p->name) + L":";
        for (int j = 0; j < p->attributeNames.Count(); ++j) {
            if (j) out += L",";
            out += W(p->attributeNames[j]) + L"=" + W(p->attributeValues[j]);
        }
    }
    return out;
}

std::wstring ParseDump(const wchar_t* xml, const wchar_t* start) {
    XMLParser parser{CString<wchar_t>(xml)};
    ResourceScript script;
    script.AddNode(start ? parser.FindNode(start) : parser.GetRootNode());
    return Dump(script);
}

struct ParseCase {
    const char* what;
    const wchar_t* xml;
    const wchar_t* start;  // path from the root, or null for the root
    const wchar_t* want;
};

// A later entry of the same name replaces the attributes but keeps the earlier place: Logo, x,
// logo gives logo, x. A group is not stored itself; the entries of the container it leads to are
// added at that point, so a, group, c gives a, b, c. Containers being expanded are not entered
// again: A adds a, B adds b, and the way back to A is cut. XXXXXXXXX has nine letters, as many as
// the root's name Resources, and still reaches B.
const ParseCase kParseCases[] = {
    {"entries in document order, every attribute kept",
     L"<R><Resource name=\"a\" type=\"raw\" path=\"a.bin\"/><Resource type=\"texture\" name=\"b\"/></R>", nullptr,
     L"a:name=a,type=raw,path=a.bin|b:type=texture,name=b"},
    {"names merge regardless of case; the first position keeps the second's attributes",
     L"<R><Resource name=\"Logo\" type=\"raw\" path=\"old\"/><Resource name=\"x\" type=\"raw\"/>"
     L"<Resource name=\"logo\" type=\"texture\" path=\"new\"/></R>",
     nullptr, L"logo:name=logo,type=texture,path=new|x:name=x,type=raw"},
    {"elements not named exactly Resource are skipped and containers not entered",
     L"<R><resource name=\"lower\"/><Other name=\"o\"/><Box><Resource name=\"inside\"/></Box>"
     L"<Resource name=\"kept\"/></R>",
     nullptr, L"kept:name=kept"},
    {"a lone Resource element adds itself",
     L"<R><G><Resource name=\"solo\" type=\"raw\"/></G></R>", L"R/G/Resource", L"solo:name=solo,type=raw"},
    {"a group expands in place, its type in any case",
     L"<Resources><Startup><Resource name=\"a\"/><Resource type=\"GROUP\" path=\"Resources/UI\"/>"
     L"<Resource name=\"c\"/></Startup><UI><Resource name=\"b\"/></UI></Resources>",
     L"Resources/Startup", L"a:name=a|b:name=b|c:name=c"},
    {"the group path's first segment is dropped whatever it says",
     L"<Resources><A><Resource type=\"group\" path=\"XXXXXXXXX/B\"/></A><B><Resource name=\"b\"/></B></Resources>",
     L"Resources/A", L"b:name=b"},
    {"a group path shorter than the root's name, or naming nothing, adds nothing",
     L"<Resources><A><Resource type=\"group\" path=\"Res\"/><Resource type=\"group\" path=\"Resources/\"/>"
     L"<Resource type=\"group\" path=\"Resources/Missing\"/><Resource type=\"group\"/>"
     L"<Resource name=\"a\"/></A></Resources>",
     L"Resources/A", L"a:name=a"},
    {"a group leading to its own container is skipped",
     L"<Resources><A><Resource name=\"a\"/><Resource type=\"group\" path=\"Resources/A\"/></A></Resources>",
     L"Resources/A", L"a:name=a"},
    {"two groups including each other terminate",
     L"<Resources><A><Resource name=\"a\"/><Resource type=\"group\" path=\"Resources/B\"/></A>"
     L"<B><Resource name=\"b\"/><Resource type=\"group\" path=\"Resources/A\"/></B></Resources>",
     L"Resources/A", L"a:name=a|b:name=b"},
    {"a lone group naming itself terminates",
     L"<Resources><A><Resource type=\"group\" path=\"Resources/A/Resource\"/></A></Resources>",
     L"Resources/A/Resource", L""},
    {"a group reached twice merges into the first positions",
     L"<Resources><Main><Resource type=\"group\" path=\"Resources/Common\"/><Resource name=\"m\"/>"
     L"<Resource type=\"group\" path=\"Resources/Common\"/></Main><Common><Resource name=\"c\" v=\"1\"/></Common>"
     L"</Resources>",
     L"Resources/Main", L"c:name=c,v=1|m:name=m"},
    {"entries without a name merge with each other",
     L"<R><Resource type=\"raw\"/><Resource path=\"p\"/></R>", nullptr, L":path=p"},
};

TEST(ResourceScript, ParsesTheTable) {
    for (const ParseCase& c : kParseCases) {
        EXPECT_EQ(ParseDump(c.xml, c.start), std::wstring(c.want)) << c.what;
    }
}

TEST(ResourceScript, NullNodeAddsNothingAndTheIncludeStackStartsAfreshEachTopLevelParse) {
    ResourceScript script;
    script.AddNode(nullptr);
    EXPECT_EQ(script.GetResourceCount(), 0);

    // A group seen in a first parse must not be taken as "being expanded" in
    // a second one.
    XMLParser parser{CString<wchar_t>(
        L"<Resources><A><Resource type=\"group\" path=\"Resources/B\"/></A><B><Resource name=\"b\"/></B>"
        L"</Resources>")};
    script.AddNode(parser.FindNode(L"Resources/A"));
    // Drops the b found through A, so the b compared below comes from the second parse. Had B
    // stayed on the include stack, that parse would skip it and the dump would be empty.
    script.Clear();
    script.AddNode(parser.FindNode(L"Resources/B"));
    EXPECT_EQ(Dump(script), L"b:name=b");
}

TEST(ResourceScript, CopiesAreIndependent) {
    XMLParser parser{CString<wchar_t>(L"<R><Resource name=\"a\"/><Resource name=\"b\"/></R>")};
    ResourceScript a;
    a.AddNode(parser.GetRootNode());
    ResourceScript b(a);
    ResourceScript c;
    c = a;
    // Clearing the source after both copies shows that neither shares its entries, and c = c shows
    // that assignment does not empty its target before reading from it.
    a.Clear();
    c = c;
    EXPECT_EQ(Dump(b), L"a:name=a|b:name=b");
    EXPECT_EQ(Dump(c), L"a:name=a|b:name=b");
    EXPECT_EQ(a.GetResourceCount(), 0);
}

TEST(ResourceScript, GenerateScriptWritesTheExactTextWithEscapedValues) {
    ResourceScript empty;
    // Old content is replaced, not appended to. An empty script still gets an opening and a
    // closing tag, and no line end follows the closing one.
    CString<wchar_t> out(L"junk");
    empty.GenerateScript(out);
    EXPECT_EQ(W(out), L"<Resources>\r\n</Resources>");

    // The note holds a quote, an ampersand, both angle brackets and an apostrophe. They must come
    // out escaped once and not twice, or the read back below would give other values.
    XMLParser parser{CString<wchar_t>(
        L"<R><Resource name=\"a\" type=\"raw\"/><Resource name=\"q\" note=\"say &quot;x&quot; &amp; &lt;y&gt; it&apos;s\"/>"
        L"</R>")};
    ResourceScript script;
    script.AddNode(parser.GetRootNode());
    script.GenerateScript(out);
    EXPECT_EQ(W(out),
              L"<Resources>\r\n"
              L"\t<Resource name=\"a\" type=\"raw\"/>\r\n"
              L"\t<Resource name=\"q\" note=\"say &quot;x&quot; &amp; &lt;y&gt; it&apos;s\"/>\r\n"
              L"</Resources>");

    // The written script reads back to the same entries.
    XMLParser again(out);
    ResourceScript back;
    back.AddNode(again.GetRootNode());
    EXPECT_EQ(Dump(back), Dump(script));
}

// Entries match when their attribute values do, whatever the attributes are called: label b in t
// counts as name b in s. Compliment removes what t holds, leaving a and c. Intersection keeps the
// b of x with its own attribute name. Union appends d and takes b as already present.
TEST(ResourceScript, SetOperationsCompareValuesNotNames) {
    XMLParser parser{CString<wchar_t>(
        L"<R><S><Resource name=\"a\"/><Resource name=\"b\"/><Resource name=\"c\"/></S>"
        L"<T><Resource label=\"b\"/><Resource name=\"d\"/></T></R>")};
    ResourceScript s, t;
    s.AddNode(parser.FindNode(L"R/S"));
    t.AddNode(parser.FindNode(L"R/T"));

    ResourceScript x(s);
    x.Compliment(t);
    EXPECT_EQ(Dump(x), L"a:name=a|c:name=c");

    x = s;
    x.Intersection(t);
    EXPECT_EQ(Dump(x), L"b:name=b");
    x.Intersection(ResourceScript());
    EXPECT_EQ(x.GetResourceCount(), 0);

    x = s;
    x.Union(t);
    EXPECT_EQ(Dump(x), L"a:name=a|b:name=b|c:name=c|d:name=d");
    // Here Union reads the same list it would add to. Nothing in it is new, so the count stays at
    // 4.
    x.Union(x);
    EXPECT_EQ(x.GetResourceCount(), 4);
}

TEST(ResourceParams, GenerateXMLTagEscapesValuesAndKeepsDuplicates) {
    ResourceParams p;
    EXPECT_EQ(W(p.GenerateXMLTag(L"Resource")), L"<Resource/>");
    // AddParam appends without looking for an equal name, so both name attributes are written, in
    // the order they were added.
    p.AddParam(L"name", L"a\"b");
    p.AddParam(L"name", L"<&>");
    EXPECT_EQ(W(p.GenerateXMLTag(L"Item")), L"<Item name=\"a&quot;b\" name=\"&lt;&amp;&gt;\"/>");
}

}  // namespace
