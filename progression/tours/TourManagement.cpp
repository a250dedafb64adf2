/*
 * Turns the tours record into its save text and back, and prints it for debugging. Save nests its
 * texts: each tour becomes a JSON text, the texts form an array, and that array is stored as one
 * string member. Both readers reset the record, parse the outer object, read the tours one element
 * at a time and then share ReadTotals for the counters and the offer flag.
 */
#include "progression/tours/TourManagement.h"

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "TourManagement";
constexpr std::string_view TOURS_KEY = "tours";

// A tour that cannot be read stays empty in its place: the list index is the slot.
template <class ReadTour>
std::vector<Tour> ReadTours(const JsonList& elements, ReadTour&& readTour)
{
    std::vector<Tour> tours;
    tours.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Tour tour;
        // The try covers one element, so a bad tour costs only itself: if the first of two cannot
        // be read, index 0 gets an empty tour and the second still lands at index 1.
        try {
            readTour(tour, elements[i]);
        } catch (const std::exception& error) {
            RecordText::LogSkippedElement(RECORD_NAME, TOURS_KEY, i, error.what());
            // Drops anything the reader had set before it threw, so no half-read tour enters the
            // list.
            tour = Tour();
        }
        tours.push_back(std::move(tour));
    }
    return tours;
}

}  // namespace

std::string TourManagement::Save()
{
    JsonList tours;
    tours.reserve(Tours.size());
    for (const Tour& tour : Tours)
        tours.emplace_back(tour.Save());
    JsonObjectWriter members;
    // Serialised on its own first, which makes the member a string holding an array. ReadOld wants
    // a real array here, so the two forms cannot be read by each other's reader.
    members.Member(TOURS_KEY, JSON::Serialise(JsonValue(std::move(tours)), false, false));
    members.Member("silver_earned", NumSilverEarnedFromTours);
    members.Member("xp_earned", XpEarnedFromTours);
    members.Member("tours_completed", NumToursCompleted);
    members.Member("off", RecordText::Flag(ShouldShowOffer));
    return members.Text();
}

void TourManagement::ReadTotals(MemberReader& reader)
{
    reader.Read("silver_earned", NumSilverEarnedFromTours);
    reader.Read("xp_earned", XpEarnedFromTours);
    reader.Read("tours_completed", NumToursCompleted);
    reader.Read("off", ShouldShowOffer);
}

void TourManagement::Read(std::string_view content)
{
    // Reset comes before the parse: if the text is not JSON and the parse throws, the record is
    // left with its defaults, not with the previous tours.
    Reset();
    const JsonDictionary members = ParseMembers(content);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(TOURS_KEY, Tours, [](const JsonValue& value) {
        return ReadTours(RecordText::ArrayElements(value),
                         [](Tour& tour, const JsonValue& element) { tour.Read(ValueText(element)); });
    });
    ReadTotals(reader);
}

void TourManagement::ReadOld(std::string_view content)
{
    Reset();
    const JsonDictionary members = ParseMembers(content);
    // Only the tours are guarded. If they are no array, the list stays empty after the warning and
    // the totals below are still read.
    try {
        const JsonValue* tours = members.Find(TOURS_KEY);
        if (tours == nullptr || !tours->IsList())
            throw SaveRecordValueError("The tours are not a JSON array.");
        Tours = ReadTours(tours->AsList(), [](Tour& tour, const JsonValue& element) {
            // The element is an object here and Tour::ReadOld takes text, so it is written back to
            // text first.
            tour.ReadOld(JSON::Serialise(element, false, false));
        });
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("Check Tours OLD READ: ") + error.what());
    }
    MemberReader reader(members, RECORD_NAME);
    ReadTotals(reader);
}

void TourManagement::Reset()
{
    Tours.clear();
    TourTimeLengths.clear();
    NextCompleting = -1;
    NumSilverEarnedFromTours = 0;
    XpEarnedFromTours = 0;
    NumToursCompleted = 0;
    // Differs from the member's initial value, which is false. A record therefore offers only
    // after a Reset, and a save without "off" keeps true.
    ShouldShowOffer = true;
}

std::string TourManagement::PrintTours() const
{
    std::string out;
    int number = 0;
    for (const Tour& tour : Tours) {
        // Numbered from 1, so "Tour 1" is slot 0.
        out += "\n,--Tour " + std::to_string(++number) + "--\n";
        const auto line = [&out](std::string_view label, const std::string& value) {
            // The leading comma leaves the first column empty, as in ",EndingTime,8300".
            out += ',';
            out += label;
            out += ',';
            out += value;
            out += '\n';
        };
        line("EndingTime", ElementText(tour.m_endingTime));
        line("StartingTime", ElementText(tour.m_startingTime));
        line("ServerStartingTime", ElementText(tour.m_serverStartingTime));
        line("ServerEndingTime", ElementText(tour.m_serverEndingTime));
        line("StartReliable", ElementText(tour.m_startReliable));
        line("m_tourIsNull", ElementText(tour.m_tourIsNull));
        line("m_silverReward", ElementText(tour.m_silverReward));
        line("m_bonusGold", ElementText(tour.m_bonusGold));
        line("m_tourSlot", ElementText(tour.m_tourSlot));
        line("m_tourState", std::string(ToString(tour.m_tourState)));
        line("m_validationState", std::string(ToString(tour.m_validationState)));
    }
    out += '\n';
    return out;
}

std::string TourManagement::PrintState()
{
    std::string out = RecordText::DebugBanner("Tour Management") + "Tours";
    out += PrintTours();
    RecordText::Line(out, "TourTimeLengths", PrintList(TourTimeLengths));
    RecordText::Line(out, "NextCompleting", ElementText(NextCompleting));
    RecordText::Line(out, "NumToursCompleted", ElementText(NumToursCompleted));
    RecordText::Line(out, "XpEarnedFromTours", ElementText(XpEarnedFromTours));
    RecordText::Line(out, "NumSilverEarnedFromTours", ElementText(NumSilverEarnedFromTours));
    RecordText::Line(out, "ShouldShowOffer", ElementText(ShouldShowOffer));
    out += '\n';
    return out;
}
