// Our XML parser beside tinyxml2 on the same bytes: every XML document of the
// game's built pack (resources, settings, tuning, the atlases) and a generated
// 1 MB COLLADA-like one. Ours reads the UTF-8 bytes through a stream, as the
// game does; tinyxml2 parses the bytes in memory. Each benchmark runs both in
// turns and reports the time and allocation ratios of one parse.
#include "foundation/file_pack_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/pack_key.h"
#include "foundation/xml_parser.h"
#include "platform/host/paths.h"
#include "tests/support/alloc_count.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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

struct Document {
    std::string name;
    std::string bytes;
};

// The XML entries of the built pack, as the game reads them.
std::vector<Document> GameDocuments() {
    std::vector<Document> docs;
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    host::SetAssetRoot(BRICKFALL_ASSETS_DIR);
    FilePackStream pack;
    if (!pack.LoadFilePack(FileName("media.pack"), key, PACK_KEY_LENGTH)) return docs;
    for (int n = 0; n < pack.GetFileCount(); ++n) {
        std::string name = pack.GetFileName(n);
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) continue;
        IIOStream* s = pack.Open(FileName(name.c_str()), IIOStream::STREAM_READ);
        if (!s) continue;
        Document d{name, std::string(size_t(s->GetSize()), '\0')};
        s->Read(&d.bytes[0], int(d.bytes.size()));
        pack.Close(s);
        docs.push_back(d);
    }
    return docs;
}

struct Costs {
    double seconds = 0;
    long allocations = 0;
};

Costs ParseOurs(const std::string& bytes, MemoryStream& stream) {
    stream.UseExternal(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())), int(bytes.size()));
    g_allocations = 0;
    g_counting = true;
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    {
        XMLParser parser(&stream);
        benchmark::DoNotOptimize(parser.GetRootNode());
    }
    std::chrono::steady_clock::time_point t1 = std::chrono::steady_clock::now();
    g_counting = false;
    return Costs{std::chrono::duration<double>(t1 - t0).count(), g_allocations};
}

Costs ParseTiny(const std::string& bytes) {
    g_allocations = 0;
    g_counting = true;
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    {
        tinyxml2::XMLDocument parsed;
        parsed.Parse(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(parsed.RootElement());
    }
    std::chrono::steady_clock::time_point t1 = std::chrono::steady_clock::now();
    g_counting = false;
    return Costs{std::chrono::duration<double>(t1 - t0).count(), g_allocations};
}

// Both parsers in turns on one document; time and allocations per parse, the
// destruction of the tree included.
void BM_OursVsTinyXML2(benchmark::State& state, const Document* doc) {
    MemoryStream stream(FileName("doc.xml"), 0, 0, IIOStream::STREAM_READ);
    double ours = 0, tiny = 0;
    long oursAllocs = 0, tinyAllocs = 0;
    for (auto _ : state) {
        Costs a = ParseOurs(doc->bytes, stream);
        Costs b = ParseTiny(doc->bytes);
        ours += a.seconds;
        tiny += b.seconds;
        oursAllocs = a.allocations;
        tinyAllocs = b.allocations;
    }
    double n = double(state.iterations());
    state.counters["bytes"] = double(doc->bytes.size());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["tiny_us"] = tiny / n * 1e6;
    state.counters["time_ratio"] = tiny > 0 ? ours / tiny : 0;
    state.counters["ours_allocs"] = double(oursAllocs);
    state.counters["tiny_allocs"] = double(tinyAllocs);
    state.counters["alloc_ratio"] = tinyAllocs > 0 ? double(oursAllocs) / double(tinyAllocs) : 0;
}

// Ours alone, from wide text already decoded (no stream, no decoding).
void BM_XMLParserFromWideText(benchmark::State& state, const Document* doc) {
    CString<wchar_t> text;
    text.SetLength(int(doc->bytes.size()));
    for (size_t i = 0; i < doc->bytes.size(); ++i) text.GetBuffer()[i] = wchar_t((unsigned char)doc->bytes[i]);
    for (auto _ : state) {
        XMLParser parser(text);
        benchmark::DoNotOptimize(parser.GetRootNode());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc->bytes.size()));
}

const std::vector<Document>& Documents() {
    static const std::vector<Document> docs = [] {
        std::vector<Document> all = GameDocuments();
        all.push_back(Document{"generated 1 MB", MakeDocument(1 << 20)});
        return all;
    }();
    return docs;
}

void Register() {
    const std::vector<Document>& docs = Documents();
    for (const Document& d : docs)
        benchmark::RegisterBenchmark(("BM_OursVsTinyXML2/" + d.name).c_str(), BM_OursVsTinyXML2, &d)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_XMLParserFromWideText/generated 1 MB", BM_XMLParserFromWideText, &docs.back())
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

// Our own main: the documents are read once everything static is built.
int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
