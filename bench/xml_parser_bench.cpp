// Our XML parser beside tinyxml2 on a 1 MB COLLADA-like document.
#include "foundation/xml_parser.h"
#include "tests/support/chunk_stream.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>

namespace {

// Geometry sources with long number lists, a node tree with attributes and a
// few comments: the shape of the model files the game reads.
std::string MakeDocument(size_t targetBytes) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                      "  <!-- generated for the benchmark -->\n  <library_geometries>\n";
    char line[256];
    for (int g = 0; doc.size() < targetBytes; ++g) {
        std::snprintf(line, sizeof(line),
                      "    <geometry id=\"mesh%d\" name='Mesh &amp; %d'>\n      <mesh>\n"
                      "        <source id=\"mesh%d-positions\">\n"
                      "          <float_array id=\"mesh%d-array\" count=\"300\">",
                      g, g, g, g);
        doc += line;
        for (int i = 0; i < 300; ++i) {
            std::snprintf(line, sizeof(line), "%s%.6f", i ? " " : "", (i * 37 % 1000) / 17.0 - 20.0);
            doc += line;
        }
        doc += "</float_array>\n          <technique_common><accessor source=\"#a\" count=\"100\" stride=\"3\">"
               "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
               "<param name=\"Z\" type=\"float\"/></accessor></technique_common>\n"
               "        </source>\n        <triangles material=\"m\" count=\"32\">"
               "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>";
        for (int i = 0; i < 96; ++i) {
            std::snprintf(line, sizeof(line), "%s%d", i ? " " : "", i % 100);
            doc += line;
        }
        doc += "</p></triangles>\n      </mesh>\n    </geometry>\n";
    }
    doc += "  </library_geometries>\n</COLLADA>\n";
    return doc;
}

const std::string& Document() {
    static const std::string doc = MakeDocument(1 << 20);
    return doc;
}

const CString<wchar_t>& WideDocument() {
    static CString<wchar_t>* wide = [] {
        const std::string& doc = Document();
        CString<wchar_t>* w = new CString<wchar_t>();
        w->SetLength(int(doc.size()));
        for (size_t i = 0; i < doc.size(); ++i) w->GetBuffer()[i] = wchar_t((unsigned char)doc[i]);
        return w;
    }();
    return *wide;
}

void BM_XMLParserFromWideText(benchmark::State& state) {
    const CString<wchar_t>& text = WideDocument();
    for (auto _ : state) {
        XMLParser parser(text);
        benchmark::DoNotOptimize(parser.GetRootNode());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Document().size()));
}
BENCHMARK(BM_XMLParserFromWideText)->Unit(benchmark::kMillisecond);

// The whole path the game takes: UTF-8 bytes through the decoder into a tree.
void BM_XMLParserFromUtf8Stream(benchmark::State& state) {
    const std::string& doc = Document();
    ChunkStream stream(std::vector<unsigned char>(doc.begin(), doc.end()));
    for (auto _ : state) {
        stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
        XMLParser parser(&stream);
        benchmark::DoNotOptimize(parser.GetRootNode());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}
BENCHMARK(BM_XMLParserFromUtf8Stream)->Unit(benchmark::kMillisecond);

void BM_TinyXML2(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        tinyxml2::XMLDocument parsed;
        parsed.Parse(doc.data(), doc.size());
        benchmark::DoNotOptimize(parsed.RootElement());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}
BENCHMARK(BM_TinyXML2)->Unit(benchmark::kMillisecond);

}  // namespace
