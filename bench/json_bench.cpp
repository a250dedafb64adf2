// Parse and write documents shaped like our save records and backend replies, next to
// RapidJSON's DOM reader and writer on the same bytes.

#include "core/json/Json.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <random>
#include <string>

namespace
{
// Objects of short keys, numbers of both kinds, names with a few non-ASCII letters, and
// strings that hold the JSON texts of sub-records, as the save records nest them.
JsonValue MakeCard(std::mt19937& random, int id)
{
    static const char* NAMES[] = {"Marcus Hale", "Dejan Kovač", "Théo Laurent", "Ana Muñoz", "Kai Okafor"};
    JsonDictionary card;
    card.Set("id", id);
    card.Set("tid", static_cast<std::int64_t>(random() % 5000));
    card.Set("lvl", static_cast<int>(random() % 30));
    card.Set("xp", static_cast<double>(random() % 100000) / 1000.0);
    card.Set("ev", static_cast<int>(random() % 2));
    card.Set("n", NAMES[random() % 5]);
    card.Set("t", 1718000000000LL + static_cast<std::int64_t>(random() % 100000000));
    return card;
}

std::string MakeDocument(std::size_t targetBytes)
{
    std::mt19937 random(42);
    JsonDictionary document;
    JsonDictionary state;
    state.Set("cash", 125000);
    state.Set("premium_currency", 340);
    state.Set("team_matches_played", 812);
    state.Set("energy", 0.62f);
    state.Set("name", "Player One");
    document.Set("DWK:us", JSON::Serialise(state, false, false));

    JsonList cards;
    JsonList cardTexts;
    std::size_t approximate = 200;
    for (int id = 1; approximate < targetBytes; ++id)
    {
        JsonValue card = MakeCard(random, id);
        if (id % 2 == 0)
        {
            std::string text = JSON::Serialise(card, false, false);
            approximate += text.size() * 12 / 10 + 3;
            cardTexts.push_back(std::move(text));
        }
        else
        {
            approximate += 110;
            cards.push_back(std::move(card));
        }
    }
    document.Set("DWK:cc", std::move(cards));
    document.Set("DWK:ct", std::move(cardTexts));
    document.Set("status", "ok");
    document.Set("code", 200);
    return JSON::Serialise(document, false, true);
}

const std::string& Document(std::int64_t bytes)
{
    static std::string documents[4];
    const int slot = bytes <= 8192 ? 0 : bytes <= 102400 ? 1 : bytes <= 1048576 ? 2 : 3;
    if (documents[slot].empty())
        documents[slot] = MakeDocument(static_cast<std::size_t>(bytes));
    return documents[slot];
}

void ApplySizes(benchmark::internal::Benchmark* benchmark)
{
    // A record text, a large reply, a whole cloud save, a very large body.
    for (std::int64_t bytes : {8 << 10, 100 << 10, 1 << 20, 5 << 20})
        benchmark->Arg(bytes);
}

void BM_JsonParse(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    for (auto _ : state)
    {
        JsonValue value = JSON::Deserialise(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse)->Apply(ApplySizes);

void BM_RapidJsonParse(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Apply(ApplySizes);

// Raw UTF-8 is how the backend bodies are written; escaping mode is how the save records are.
template <bool Raw>
void BM_JsonWrite(benchmark::State& state)
{
    const JsonValue value = JSON::Deserialise(Document(state.range(0)));
    std::size_t written = 0;
    for (auto _ : state)
    {
        std::string text = JSON::Serialise(value, false, Raw);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_JsonWrite<true>)->Name("BM_JsonWriteRaw")->Apply(ApplySizes);
BENCHMARK(BM_JsonWrite<false>)->Name("BM_JsonWriteEscaped")->Apply(ApplySizes);

template <typename TargetEncoding>
void BM_RapidJsonWrite(benchmark::State& state)
{
    rapidjson::Document document;
    const std::string& text = Document(state.range(0));
    document.Parse(text.data(), text.size());
    std::size_t written = 0;
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, TargetEncoding> writer(buffer);
        document.Accept(writer);
        std::string result(buffer.GetString(), buffer.GetSize());
        written = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_RapidJsonWrite<rapidjson::UTF8<>>)->Name("BM_RapidJsonWriteRaw")->Apply(ApplySizes);
BENCHMARK(BM_RapidJsonWrite<rapidjson::ASCII<>>)->Name("BM_RapidJsonWriteEscaped")->Apply(ApplySizes);
}

BENCHMARK_MAIN();
