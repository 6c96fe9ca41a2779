// Throughput of the line formatter on each corpus, with the default
// settings and with line numbers and margins, into a sink that keeps
// nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "corpus.h"
#include "print/engine/inspection.h"
#include "print/engine/job_state.h"
#include "print/engine/line_formatter.h"
#include "print/engine/printer_sink.h"
#include "print/engine/print_hooks.h"
#include "print/engine/printer_writer.h"
#include "record/settings_record.h"

namespace corv {
namespace {

// Registers a benchmark for each corpus, with and without numbers and margins, at two chunk sizes:
// 5 x 2 x 2 = 20 in all. Each feeds its text through a LineFormatter and a PrintOutput into this
// sink, which only counts the bytes, so no device or disk time is measured.
class CountingSink : public OutputSink {
 public:
  // Returning the full size reports that nothing was left unwritten.
  DosResult<size_t> Write(std::span<const uint8_t> bytes) override {
    written += bytes.size();
    return bytes.size();
  }
  uint64_t written = 0;
};

constexpr size_t kCorpusBytes = size_t{8} << 20;

void Format(benchmark::State& state, const std::string& text, bool numbersAndMargins) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  SettingsRecord settings;
  if (numbersAndMargins) {
    settings.lineNumbersOn() = 1;
    settings.leftMargin() = 8;
    settings.rightMargin() = 72;
  }
  PrintJobState job;
  InspectionResult inspection;
  CountingSink sink;
  PrintHooks hooks;
  PrintOutput output(job, settings, sink, hooks);
  LineFormatter formatter(job, settings, inspection, output, hooks);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (auto _ : state) {
    formatter.StartFile();
    job.format.pageLineCount = 1;
    // The last chunk may be short: 5000 bytes at 2304 go as 2304, 2304 and 392.
    for (size_t at = 0; at < text.size(); at += chunk) {
      formatter.FormatChunk(
          std::span<const uint8_t>(bytes + at, std::min(chunk, text.size() - at)));
    }
    formatter.FinishFile();
  }
  benchmark::DoNotOptimize(sink.written);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  // The sink counts over all iterations, so the ratio divides by their number too.
  state.counters["out/in"] =
      static_cast<double>(sink.written) /
      (static_cast<double>(state.iterations()) * static_cast<double>(text.size()));
}

void RegisterAll() {
  for (size_t k = 0; k < bench::kCorpusNames.size(); ++k) {
    // The lambdas below share ownership of the text, so it outlives this function and is not
    // copied for each benchmark.
    auto text = std::make_shared<const std::string>(
        bench::MakeCorpus(static_cast<bench::Corpus>(k), kCorpusBytes));
    for (bool numbers : {false, true}) {
      std::string name = "Format/" + std::string(bench::kCorpusNames[k]) +
                         (numbers ? "/numbers_margins" : "/defaults");
      benchmark::RegisterBenchmark(name.c_str(), [text, numbers](benchmark::State& s) {
        Format(s, *text, numbers);
      })->Arg(2304)->Arg(262144)->Unit(benchmark::kMillisecond);
    }
  }
}

// Initializing this constant runs RegisterAll before main, which needs the benchmarks already
// registered.
const int kRegistered = (RegisterAll(), 0);

}  // namespace
}  // namespace corv

BENCHMARK_MAIN();
