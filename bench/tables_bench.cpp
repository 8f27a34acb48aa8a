// Loading the design tables of a start-up against only reading their bytes from disk: the
// difference is what parsing costs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_content.h"
#include "framework/data_table/data_table_service.h"
#include "game/data/data_tables.h"
#include "game/frame/procedures.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  // Binary mode stops newline translation, so the text size matches the bytes on disk. A file that
  // cannot be opened comes back as empty text.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path TableFile(const std::string& name) { return bench::Assets() / "Configs/Tables" / (name + ".txt"); }

void BM_ReadTableBytes(benchmark::State& state) {
  const auto& names = game::ProcedurePreload::DataTableNames();
  // The sum runs over all iterations because SetBytesProcessed wants the run's total: 3 passes
  // over 1000 bytes must report 3000.
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& name : names) {
      std::string text = ReadFile(TableFile(name));
      bytes += static_cast<int64_t>(text.size());
      // Without this the compiler could drop a read whose text is not otherwise used.
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadTableBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadAllTables(benchmark::State& state) {
  const auto& names = game::ProcedurePreload::DataTableNames();
  int64_t bytes = 0;
  for (auto _ : state) {
    // A new service for each pass means the tables load into an empty one; building, registering
    // and destroying it are timed too.
    fw::DataTableService tables;
    game::RegisterDataRowTypes(tables);
    for (const std::string& name : names) {
      std::string text = ReadFile(TableFile(name));
      bytes += static_cast<int64_t>(text.size());
      // A refused table ends the benchmark with an error, since a partial load would give a
      // misleadingly short time.
      if (!tables.LoadFromText(name, text, name)) {
        state.SkipWithError(("table " + name + " did not load").c_str());
        return;
      }
    }
    benchmark::DoNotOptimize(tables.TableCount());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
