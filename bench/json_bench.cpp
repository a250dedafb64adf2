// Parse and write documents shaped like our save records and backend replies, next to
// RapidJSON's DOM reader and writer and simdjson's DOM reader on the same bytes. simdjson (from
// libsimdjson-dev, optional: its benchmarks are left out without it) reuses one parser and reads
// a copy padded outside the timing, its fastest use; ours builds the tree the game reads.
//
// Time ours / theirs on one core (taskset -c 13, a shared 15-core machine at a load of about 40),
// the binaries before and after the reader's short-string, key and digit work alternating, 5
// processes each, every benchmark repeated 4 times per process in a shuffled order
// (--benchmark_repetitions=4 --benchmark_enable_random_interleaving --benchmark_min_time=0.05);
// the least CPU time of each, interference only adding time (the least real time gave the same
// ratios within 0.04). Writer figures are for the same runs; the writer did not change.
//   shape                           against   before   after
//   JsonParse/8192                  SimdJson  1.25 -> 1.21
//   JsonParse/102400                SimdJson  1.14 -> 1.09
//   JsonParse/1048576               SimdJson  1.11 -> 1.06
//   JsonParse/5242880               SimdJson  1.10 -> 1.07
//   JsonParseNineMemberSave         SimdJson  1.36 -> 1.27
//   JsonParseNumberHeavySave        SimdJson  1.27 -> 1.17
//   JsonReadCardTexts               SimdJson  1.00 -> 1.03
//   JsonParse/8192                  RapidJson 0.69 -> 0.68
//   JsonParse/102400                RapidJson 0.64 -> 0.63
//   JsonParse/1048576               RapidJson 0.64 -> 0.63
//   JsonParse/5242880               RapidJson 0.66 -> 0.66
//   JsonParseNineMemberSave         RapidJson 0.69 -> 0.65
//   JsonParseNumberHeavySave        RapidJson 0.76 -> 0.69
//   JsonReadCardTexts               RapidJson 0.63 -> 0.65
//   JsonWriteRaw/8192               RapidJson 0.39 -> 0.40
//   JsonWriteRaw/102400             RapidJson 0.43 -> 0.44
//   JsonWriteRaw/1048576            RapidJson 0.45 -> 0.46
//   JsonWriteRaw/5242880            RapidJson 0.44 -> 0.46
//   JsonWriteRawNineMemberSave      RapidJson 0.60 -> 0.62
//   JsonWriteRawNumberHeavySave     RapidJson 0.94 -> 0.95
//   JsonWriteRawCardTexts           RapidJson 0.54 -> 0.54
//   JsonWriteEscaped/8192           RapidJson 0.32 -> 0.33
//   JsonWriteEscaped/102400         RapidJson 0.35 -> 0.36
//   JsonWriteEscaped/1048576        RapidJson 0.36 -> 0.37
//   JsonWriteEscaped/5242880        RapidJson 0.37 -> 0.38
//   JsonWriteEscapedNineMemberSave  RapidJson 0.45 -> 0.46
// A double alone: the converter's shortest search takes about twice RapidJSON's (about 110 against
// 55 ns for a 17-digit one), and about one in 200 doubles needs its exact search.

#include "core/json/Json.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(DWK_HAVE_SIMDJSON)
#include <simdjson.h>
#endif

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// Each body reads or writes the text that `Text` gives for the benchmark's argument.
using TextSource = const std::string& (*)(std::int64_t);

template <TextSource Text>
void BM_JsonParse(benchmark::State& state)
{
    const std::string& text = Text(state.range(0));
    for (auto _ : state)
    {
        JsonValue value = JSON::Deserialise(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse<Document>)->Name("BM_JsonParse")->Apply(ApplySizes);

template <TextSource Text>
void BM_RapidJsonParse(benchmark::State& state)
{
    const std::string& text = Text(state.range(0));
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse<Document>)->Name("BM_RapidJsonParse")->Apply(ApplySizes);

#if defined(DWK_HAVE_SIMDJSON)
// simdjson at its best: one parser reused, the text padded once outside the timing.
template <TextSource Text>
void BM_SimdJsonParse(benchmark::State& state)
{
    const simdjson::padded_string text(Text(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS)
        {
            state.SkipWithError("simdjson refused the document");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdJsonParse<Document>)->Name("BM_SimdJsonParse")->Apply(ApplySizes);
#endif

// Raw UTF-8 is how the backend bodies are written; escaping mode is how the save records are.
template <TextSource Text, bool Raw>
void BM_JsonWrite(benchmark::State& state)
{
    const JsonValue value = JSON::Deserialise(Text(state.range(0)));
    std::size_t written = 0;
    for (auto _ : state)
    {
        std::string text = JSON::Serialise(value, false, Raw);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_JsonWrite<Document, true>)->Name("BM_JsonWriteRaw")->Apply(ApplySizes);
BENCHMARK(BM_JsonWrite<Document, false>)->Name("BM_JsonWriteEscaped")->Apply(ApplySizes);

template <TextSource Text, typename TargetEncoding>
void BM_RapidJsonWrite(benchmark::State& state)
{
    rapidjson::Document document;
    const std::string& text = Text(state.range(0));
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
BENCHMARK(BM_RapidJsonWrite<Document, rapidjson::UTF8<>>)->Name("BM_RapidJsonWriteRaw")->Apply(ApplySizes);
BENCHMARK(BM_RapidJsonWrite<Document, rapidjson::ASCII<>>)->Name("BM_RapidJsonWriteEscaped")->Apply(ApplySizes);

// A card-collection save: cards are objects of nine short-keyed members, a name among ids,
// levels and stats as integers and doubles.
constexpr int SAVED_CARDS = 700;
constexpr const char* CARD_KEYS[] = {"v", "inv", "id", "n", "lvl", "exp", "nmp", "atk", "def"};

JsonValue MakeNineMemberCard(std::mt19937& random, int inventoryId)
{
    static const char* NAMES[] = {"Marcus Hale", "Dejan Kovač", "Théo Laurent", "Ana Muñoz", "Kai Okafor"};
    JsonDictionary card;
    card.Set("v", 2);
    card.Set("inv", inventoryId);
    card.Set("id", static_cast<int>(1000 + random() % 5000));
    card.Set("n", NAMES[random() % 5]);
    card.Set("lvl", static_cast<int>(1 + random() % 30));
    card.Set("exp", static_cast<int>(random() % 250000));
    card.Set("nmp", static_cast<int>(random() % 900));
    card.Set("atk", static_cast<double>(random() % 120000) / 100.0);
    card.Set("def", static_cast<double>(random() % 1000) / 8.0);
    return card;
}

const JsonList& NineMemberCards()
{
    static const JsonList cards = [] {
        std::mt19937 random(7);
        JsonList made;
        for (int i = 0; i < SAVED_CARDS; ++i)
            made.push_back(MakeNineMemberCard(random, 100 + i));
        return made;
    }();
    return cards;
}

const std::string& NineMemberSave(std::int64_t)
{
    static const std::string text = [] {
        JsonDictionary save;
        save.Set("v", 4);
        save.Set("cards", NineMemberCards());
        save.Set("clearedSeen", 1);
        return JSON::Serialise(save, false, true);
    }();
    return text;
}

// Each card as its own text, as the card collection stores them.
const std::vector<std::string>& CardTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (const JsonValue& card : NineMemberCards())
            made.push_back(JSON::Serialise(card, false, false));
        return made;
    }();
    return texts;
}

std::int64_t TotalBytes(const std::vector<std::string>& texts)
{
    std::int64_t bytes = 0;
    for (const std::string& text : texts)
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

BENCHMARK(BM_JsonParse<NineMemberSave>)->Name("BM_JsonParseNineMemberSave");
BENCHMARK(BM_RapidJsonParse<NineMemberSave>)->Name("BM_RapidJsonParseNineMemberSave");
BENCHMARK(BM_JsonWrite<NineMemberSave, true>)->Name("BM_JsonWriteRawNineMemberSave");
BENCHMARK(BM_JsonWrite<NineMemberSave, false>)->Name("BM_JsonWriteEscapedNineMemberSave");
BENCHMARK(BM_RapidJsonWrite<NineMemberSave, rapidjson::UTF8<>>)->Name("BM_RapidJsonWriteRawNineMemberSave");
BENCHMARK(BM_RapidJsonWrite<NineMemberSave, rapidjson::ASCII<>>)->Name("BM_RapidJsonWriteEscapedNineMemberSave");
#if defined(DWK_HAVE_SIMDJSON)
BENCHMARK(BM_SimdJsonParse<NineMemberSave>)->Name("BM_SimdJsonParseNineMemberSave");
#endif

// A season-statistics save: records of integers and one average, a quotient whose shortest
// text has sixteen or seventeen digits.
JsonValue MakeStatsRecord(std::mt19937& random, int id)
{
    const int games = static_cast<int>(7 + random() % 76);
    const int points = static_cast<int>(games * (4 + random() % 30) + random() % games);
    JsonDictionary record;
    record.Set("id", id);
    record.Set("g", games);
    record.Set("pts", points);
    record.Set("reb", static_cast<int>(random() % 900));
    record.Set("ast", static_cast<int>(random() % 700));
    record.Set("stl", static_cast<int>(random() % 150));
    record.Set("min", static_cast<int>(games * (10 + random() % 30)));
    record.Set("t", 1718000000000LL + static_cast<std::int64_t>(random() % 100000000));
    record.Set("avg", static_cast<double>(points) / games);
    return record;
}

const std::string& NumberHeavySave(std::int64_t)
{
    static const std::string text = [] {
        std::mt19937 random(11);
        JsonList records;
        for (int i = 0; i < SAVED_CARDS; ++i)
            records.push_back(MakeStatsRecord(random, 100 + i));
        JsonDictionary save;
        save.Set("v", 3);
        save.Set("seasons", std::move(records));
        return JSON::Serialise(save, false, true);
    }();
    return text;
}

BENCHMARK(BM_JsonParse<NumberHeavySave>)->Name("BM_JsonParseNumberHeavySave");
BENCHMARK(BM_RapidJsonParse<NumberHeavySave>)->Name("BM_RapidJsonParseNumberHeavySave");
BENCHMARK(BM_JsonWrite<NumberHeavySave, true>)->Name("BM_JsonWriteRawNumberHeavySave");
BENCHMARK(BM_RapidJsonWrite<NumberHeavySave, rapidjson::UTF8<>>)->Name("BM_RapidJsonWriteRawNumberHeavySave");
#if defined(DWK_HAVE_SIMDJSON)
BENCHMARK(BM_SimdJsonParse<NumberHeavySave>)->Name("BM_SimdJsonParseNumberHeavySave");
#endif

// Each text parsed on its own and every member looked up by its key, as a card is loaded.
void BM_JsonReadCardTexts(benchmark::State& state)
{
    const std::vector<std::string>& texts = CardTexts();
    for (auto _ : state)
    {
        std::int64_t found = 0;
        for (const std::string& text : texts)
        {
            const JsonValue card = JSON::Deserialise(text);
            if (!card.IsDictionary())
                continue;
            for (const char* key : CARD_KEYS)
                found += card.AsDictionary().Find(key) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}
BENCHMARK(BM_JsonReadCardTexts);

void BM_RapidJsonReadCardTexts(benchmark::State& state)
{
    const std::vector<std::string>& texts = CardTexts();
    for (auto _ : state)
    {
        std::int64_t found = 0;
        for (const std::string& text : texts)
        {
            rapidjson::Document card;
            card.Parse(text.data(), text.size());
            if (!card.IsObject())
                continue;
            for (const char* key : CARD_KEYS)
                found += card.FindMember(key) != card.MemberEnd();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}
BENCHMARK(BM_RapidJsonReadCardTexts);

#if defined(DWK_HAVE_SIMDJSON)
void BM_SimdJsonReadCardTexts(benchmark::State& state)
{
    const std::vector<std::string>& texts = CardTexts();
    std::vector<simdjson::padded_string> padded;
    for (const std::string& text : texts)
        padded.emplace_back(text);
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        std::int64_t found = 0;
        for (const simdjson::padded_string& text : padded)
        {
            simdjson::dom::object card;
            if (parser.parse(text).get(card) != simdjson::SUCCESS)
                continue;
            for (const char* key : CARD_KEYS)
                found += card.at_key(key).error() == simdjson::SUCCESS;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}
BENCHMARK(BM_SimdJsonReadCardTexts);
#endif

void BM_JsonWriteRawCardTexts(benchmark::State& state)
{
    const JsonList& cards = NineMemberCards();
    const std::int64_t bytes = TotalBytes(CardTexts());
    for (auto _ : state)
    {
        for (const JsonValue& card : cards)
        {
            std::string text = JSON::Serialise(card, false, true);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_JsonWriteRawCardTexts);

void BM_RapidJsonWriteRawCardTexts(benchmark::State& state)
{
    std::vector<rapidjson::Document> cards(CardTexts().size());
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i].Parse(CardTexts()[i].data(), CardTexts()[i].size());
    const std::int64_t bytes = TotalBytes(CardTexts());
    for (auto _ : state)
    {
        for (const rapidjson::Document& card : cards)
        {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            card.Accept(writer);
            std::string text(buffer.GetString(), buffer.GetSize());
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RapidJsonWriteRawCardTexts);
}

BENCHMARK_MAIN();
