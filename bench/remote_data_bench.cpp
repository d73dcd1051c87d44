// Reading remote data: the cost must grow with the data, never faster.
//
// BM_RecordParse: the record reader's parse of an unlock-economy text of N rows (each row an
// object, as a remote economy is; no row bound applies to the parse itself). BM_FileParse: the
// host's parse of a remote-configuration file holding the same rows as raw JSON; BM_LibraryParse:
// nlohmann's own parse of that file, the baseline.
// BM_EconomyRead: parse and read of an economy at the largest size taken. The reported
// complexity fit (BigO) shows how the time grows with N.
#include <benchmark/benchmark.h>

#include "game/frame/json_reader.h"
#include "game/frame/settings.h"
#include "host/json.h"

#include <string>

namespace {

std::string EconomyText(std::size_t rows) {
  host::Json e = host::Json::object();
  e["default"] = {{"p", 600}, {"pi", 50}};
  for (std::size_t i = 1; i < rows; ++i) e["filter" + std::to_string(i)] = {{"p", 600}, {"pi", 50}};
  return e.dump();
}

void BM_RecordParse(benchmark::State& state) {
  const std::string text = EconomyText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Halvorn::JsonReader::Parse(text, "UnlockRandomEconomy"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordParse)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

void BM_FileParse(benchmark::State& state) {
  const std::string text = "{\"v1.0_newUnlockRandom\": " + EconomyText(static_cast<std::size_t>(state.range(0))) + "}";
  for (auto _ : state) benchmark::DoNotOptimize(host::json::Parse(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileParse)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

// The library's own parse of the same file, for comparison.
void BM_LibraryParse(benchmark::State& state) {
  const std::string text = "{\"v1.0_newUnlockRandom\": " + EconomyText(static_cast<std::size_t>(state.range(0))) + "}";
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryParse)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

void BM_EconomyRead(benchmark::State& state) {
  const std::string text = EconomyText(Halvorn::SettingsLimits::kMaxEconomyRows);
  for (auto _ : state) benchmark::DoNotOptimize(Halvorn::UnlockRandomEconomy::FromJson(text));
}
BENCHMARK(BM_EconomyRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
