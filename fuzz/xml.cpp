// The XML reader behind resource scripts, settings, tuning, strings, atlases
// and COLLADA models, from stream bytes as the game reads them, then the tree
// operations the game uses on what it parsed.
#include "foundation/xml_parser.h"
#include "fuzz/support.h"

namespace {

// A path from the root's name through the first children, as screens ask.
CString<wchar_t> FirstPath(const XMLNode* node, int depth) {
    CString<wchar_t> path(node->GetName());
    for (int i = 0; i < depth && node->GetSubNodeCount() > 0; ++i) {
        node = node->GetSubNodeAt(0);
        path += L"/";
        path += node->GetName().c_str();
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputStream in(data, size, "fuzz.xml");
    XMLParser parser(&in.Get());
    XMLNode* root = parser.GetRootNode();
    if (!root) return 0;

    CString<wchar_t> path = FirstPath(root, 3);
    parser.FindNode(path.c_str());
    Nox::Array<XMLNode*> found;
    if (root->GetSubNodeCount() > 0) {
        CString<wchar_t> rest = FirstPath(root->GetSubNodeAt(0), 2);
        root->FindNodes(rest.c_str(), found);
        const XMLNode* first = found.count ? found[0] : nullptr;
        for (int i = 0; first && i < first->GetParamCount(); ++i) first->GetParamValue(first->GetParamName(i).c_str());
    }

    CString<wchar_t> printed;
    parser.Print(printed);
    XMLParser copy(parser);
    XMLParser other;
    other.AddNode(L"", root);
    copy.RemoveNode(FirstPath(root, 1).c_str());
    return 0;
}
