// Throughput of the command-file coder on a few MB of Turkish text and of binary data. "MB" is
// millions of uncompressed bytes per second, "ratio" the compressed size over the original.
//
// For comparison: the classic 1989 coder, built with gcc -O2 on the development machine,
// compresses text like this at about 8 MB/s and decompresses it at about 60 MB/s.
#include "register/Lzhuf.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The test text (1 MiB of Turkish in code page 1254) four times over; the coder looks back only
// 4 KiB, so the repetition does not make it compress better.
Bytes Text()
{
    std::ifstream in(RAVENDO_SOURCE_DIR "/tests/register/lzhuf-vectors/text-1m.txt", std::ios::binary);
    const Bytes once{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bytes text;
    for (int copy = 0; copy < 4; ++copy)
        text.insert(text.end(), once.begin(), once.end());
    return text;
}

// 2 MB of 32-byte records as a program's data file holds them: a running number, a timestamp,
// amounts that wander, a code from a short list, and padding.
Bytes Records()
{
    static const char* const codes[] = {"ILAC", "KOZMETIK", "MAMA", "MEDIKAL", "DIGER", "RECETE"};
    std::mt19937 generator(1);
    Bytes data;
    std::uint32_t timestamp = 1700000000;
    std::int32_t amount = 5000;
    for (std::uint32_t number = 0; data.size() < 2000000; ++number) {
        std::uint8_t record[32] = {};
        timestamp += generator() % 90;
        amount += static_cast<std::int32_t>(generator() % 201) - 100;
        std::memcpy(record, &number, 4);
        std::memcpy(record + 4, &timestamp, 4);
        std::memcpy(record + 8, &amount, 4);
        record[12] = static_cast<std::uint8_t>(generator() % 18);
        const char* code = codes[generator() % 6];
        std::memcpy(record + 16, code, std::strlen(code));
        data.insert(data.end(), record, record + 32);
    }
    return data;
}

// 1 MB that does not compress: every byte a literal, the Huffman tree at its busiest.
Bytes Random()
{
    std::mt19937 generator(2);
    Bytes data(1000000);
    for (std::uint8_t& byte : data)
        byte = static_cast<std::uint8_t>(generator());
    return data;
}

void Report(benchmark::State& state, const Bytes& input, std::size_t compressed)
{
    state.counters["MB"] =
        benchmark::Counter(static_cast<double>(input.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(input.size());
}

void Compress(benchmark::State& state, const Bytes& input)
{
    std::size_t compressed = 0;
    for (auto _ : state) {
        const Bytes stream = lzhuf::Encode(input);
        compressed = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    Report(state, input, compressed);
}

void Decompress(benchmark::State& state, const Bytes& input)
{
    const Bytes stream = lzhuf::Encode(input);
    for (auto _ : state) {
        const Bytes output = lzhuf::Decode(stream, input.size());
        benchmark::DoNotOptimize(output.data());
    }
    Report(state, input, stream.size());
}

} // namespace

int main(int argc, char** argv)
{
    const Bytes text = Text();
    const Bytes records = Records();
    const Bytes random = Random();
    const struct {
        const char* name;
        const Bytes& data;
    } inputs[] = {{"text_4MiB", text}, {"records_2MB", records}, {"random_1MB", random}};
    for (const auto& input : inputs) {
        benchmark::RegisterBenchmark((std::string("Compress/") + input.name).c_str(), Compress, input.data)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Decompress/") + input.name).c_str(), Decompress, input.data)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
