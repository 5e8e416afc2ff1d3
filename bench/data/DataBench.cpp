// The XML reader against expat on one generated 5 MB file and on elements nested ever deeper,
// and reading every entry of a 50 MB pak against plain reads of the same bytes from an
// unscrambled file.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "data/Parser.h"
#include "platform/TemporaryFolder.h"

namespace {
// Files live in one scratch folder that is removed at exit.
const std::string& ScratchFolder() {
    // A function-local static: the folder is made on the first call, and every generated file
    // shares it.
    static const platform::TemporaryFolder scratch("bench");
    return scratch.Path();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode, so the bytes land unchanged on every platform.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Game-like data: nested elements with several attributes, text, entities and comments.
const std::string& XmlFile() {
    // The lambda runs once, on the first call, so the 5 MB file is generated once per process and
    // shared by both XML benchmarks.
    static const std::string path = [] {
        std::string xml = "<?xml version=\"1.0\"?>\n<game>\n";
        // The size is checked only after a whole level is written, so the file ends a little past
        // 5 MiB and then gets its closing tag.
        for (int i = 0; xml.size() < 5 * 1024 * 1024; ++i) {
            xml += "  <level id=\"" + std::to_string(i) + "\" name=\"Sunny Beach " + std::to_string(i % 37) +
                   "\" goal=\"1500\" expert=\"2500\" ticks=\"0x1770\">\n";
            xml += "    <!-- spawns of level " + std::to_string(i) + " -->\n";
            for (int s = 0; s < 4; ++s)
                xml += "    <spawn time=\"" + std::to_string(120 * s) + "\" customer=\"surfer\" station=\"pool\"/>\n";
            // The &amp; entity makes each reader decode an entity in every level's text.
            xml += "    <text>Keep the guests happy &amp; earn a tip.</text>\n  </level>\n";
        }
        xml += "</game>\n";
        std::string p = ScratchFolder() + "/game.xml";
        WriteFile(p, xml);
        return p;
    }();
    return path;
}

// Counts elements, attributes and text characters, so both readers do the same observable work and
// neither can be optimised away.
class CountingReader : public Parser {
public:
    void HandleElement(const WString&) override {
        ++elements;
        // The attribute count comes from mElement, the base class's element, when the element is
        // handled.
        attributes += mElement.mAttributes.size();
    }
    void HandleText(const WString& text) override { chars += text.size(); }
    size_t elements = 0, attributes = 0, chars = 0;
};

void BM_XmlReader(benchmark::State& state) {
    const std::string& path = XmlFile();
    for (auto _ : state) {
        CountingReader reader;
        reader.LoadXML(path);
        benchmark::DoNotOptimize(reader.elements + reader.attributes + reader.chars);
    }
    // The file size is multiplied by the iteration count, so the report shows read throughput in
    // bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_XmlReader)->Unit(benchmark::kMillisecond);

// These are the same three counters as CountingReader, so the expat handlers do matching work.
struct ExpatCounts {
    size_t elements = 0, attributes = 0, chars = 0;
};

void BM_Expat(benchmark::State& state) {
    const std::string& path = XmlFile();
    // One 64 KiB read buffer serves every iteration.
    std::vector<char> buf(64 * 1024);
    for (auto _ : state) {
        ExpatCounts counts;
        // A new parser on every pass, so creating it and freeing it are timed too; the null
        // encoding leaves the choice to the document.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(
            parser,
            [](void* user, const XML_Char*, const XML_Char** atts) {
                auto* c = static_cast<ExpatCounts*>(user);
                ++c->elements;
                // Expat gives attributes as name/value pairs ending in a null pointer, hence the
                // step of two per attribute.
                for (; *atts; atts += 2) ++c->attributes;
            },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char*, int len) {
            static_cast<ExpatCounts*>(user)->chars += size_t(len);
        });
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) XML_Parse(parser, buf.data(), int(n), 0);
        // A last call with no bytes and the final flag set tells expat the document has ended.
        XML_Parse(parser, buf.data(), 0, 1);
        std::fclose(f);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(counts.elements + counts.attributes + counts.chars);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond);

// `depth` elements, each inside the one before: the cost per element must not grow with depth.
const std::string& DeepXmlFile(int depth) {
    // Each depth is generated once. paths[depth] inserts an empty string on first use, and that
    // empty string marks a depth that has not been written yet.
    static std::map<int, std::string> paths;
    std::string& path = paths[depth];
    if (path.empty()) {
        std::string xml;
        // Each level adds "<item>" (6 bytes) and "</item>" (7 bytes), so depth 10000 needs 130000
        // bytes.
        xml.reserve(size_t(depth) * 13);
        for (int i = 0; i < depth; ++i) xml += "<item>";
        for (int i = 0; i < depth; ++i) xml += "</item>";
        path = ScratchFolder() + "/deep" + std::to_string(depth) + ".xml";
        WriteFile(path, xml);
    }
    return path;
}

void BM_XmlReaderDeepNesting(benchmark::State& state) {
    const std::string& path = DeepXmlFile(int(state.range(0)));
    for (auto _ : state) {
        CountingReader reader;
        reader.LoadXML(path);
        benchmark::DoNotOptimize(reader.elements);
    }
    // Items are elements, so the rate per element should stay flat from the smallest depth to the
    // largest.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_XmlReaderDeepNesting)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ExpatDeepNesting(benchmark::State& state) {
    const std::string& path = DeepXmlFile(int(state.range(0)));
    std::vector<char> buf(64 * 1024);
    for (auto _ : state) {
        size_t elements = 0;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* user, const XML_Char*, const XML_Char**) { ++*static_cast<size_t*>(user); },
            [](void*, const XML_Char*) {});
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) XML_Parse(parser, buf.data(), int(n), 0);
        XML_Parse(parser, buf.data(), 0, 1);
        std::fclose(f);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ExpatDeepNesting)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every entry has the same size, which lets the plain file place entry i at i * kEntrySize.
constexpr int kEntries = 500;
constexpr size_t kEntrySize = 100 * 1024;  // 500 x 100 KiB = 50 MiB

// The paths of the pak and of the plain file, and the entry names in the order they were written.
struct PakFiles {
    std::string pak, plain;
    std::vector<std::string> names;
};

const PakFiles& Paks() {
    static const PakFiles files = [] {
        PakFiles f;
        f.pak = ScratchFolder() + "/big.pak";
        f.plain = ScratchFolder() + "/big.bin";
        PakWriter writer;
        std::string plain, error;
        // A fixed seed gives the same bytes on every run. Each byte is bits 16 to 23 of a state
        // that advances once per byte.
        uint32_t seed = 12345;
        for (int i = 0; i < kEntries; ++i) {
            std::vector<uint8_t> data(kEntrySize);
            for (auto& b : data) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
            // The names use backslash separators, and the read benchmark looks entries up by these
            // exact strings.
            f.names.push_back("images\\entry" + std::to_string(i) + ".png");
            // Bytes are appended in entry order, so big.bin holds entry i at offset i *
            // kEntrySize. That is the offset BM_PlainReadSameBytes seeks to.
            plain.append(data.begin(), data.end());
            writer.AddFile(f.names.back(), std::move(data), 0, error);
        }
        writer.Write(f.pak, error);
        WriteFile(f.plain, plain);
        return f;
    }();
    return files;
}

void BM_PakReadAllEntries(benchmark::State& state) {
    const PakFiles& files = Paks();
    PakInterface pak;
    // The pak is mounted once, outside the timed loop, so only the reads are measured.
    pak.MountPak(files.pak);
    std::vector<uint8_t> buf;
    for (auto _ : state) {
        for (const std::string& name : files.names) {
            // One vector serves every entry in turn, so its storage can be reused across reads.
            PakReadAll(name, buf, kEntrySize);
            benchmark::DoNotOptimize(buf.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntries * int64_t(kEntrySize));
}
BENCHMARK(BM_PakReadAllEntries)->Unit(benchmark::kMillisecond);

void BM_PlainReadSameBytes(benchmark::State& state) {
    const PakFiles& files = Paks();
    std::vector<uint8_t> buf(kEntrySize);
    for (auto _ : state) {
        // The file is opened once per iteration, then seeked for each entry to match one read per
        // pak entry.
        FILE* f = std::fopen(files.plain.c_str(), "rb");
        for (int i = 0; i < kEntries; ++i) {
            // The largest offset is 499 * 102400 = 51,097,600, which fits in a 32-bit long.
            std::fseek(f, long(i * kEntrySize), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, kEntrySize, f));
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntries * int64_t(kEntrySize));
}
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMillisecond);
}  // namespace
