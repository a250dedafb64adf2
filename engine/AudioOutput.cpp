/*
 * Keeps one process-wide pointer to the output that sound goes to, and decides from the path text
 * alone whether a bus covers an event. The pointer is borrowed, so an installed output has to be
 * uninstalled before it is destroyed.
 */
#include "engine/AudioOutput.h"

#include <cctype>

namespace engine {
namespace {

IAudioOutput* s_current = nullptr;

}  // namespace

IAudioOutput* AudioOutput::Current() { return s_current; }

void AudioOutput::Install(IAudioOutput* output) { s_current = output; }

void AudioOutput::Uninstall(const IAudioOutput* output)
{
    if (s_current == output)
        s_current = nullptr;
}

}  // namespace engine

namespace engine {
namespace {

constexpr std::string_view EVENT_SCHEME = "event:/";
constexpr std::string_view BUS_SCHEME = "bus:/";
// The event tree's top folder is the master bus itself.
constexpr std::string_view MASTER_FOLDER = "master/";

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

}  // namespace

bool AudioBusGoverns(std::string_view busPath, std::string_view eventPath)
{
    std::string_view bus = busPath;
    if (StartsWithIgnoringCase(bus, BUS_SCHEME))
        bus.remove_prefix(BUS_SCHEME.size());
    while (!bus.empty() && bus.back() == '/')
        bus.remove_suffix(1);
    std::string_view route = eventPath;
    if (route.starts_with(EVENT_SCHEME))
        route.remove_prefix(EVENT_SCHEME.size());
    if (route.starts_with(MASTER_FOLDER))
        route.remove_prefix(MASTER_FOLDER.size());
    // An empty bus is the master and governs everything. Otherwise the bus must end where a folder
    // ends: for the route "sfx/ui/click", "sfx/ui" matches because a '/' follows it, while "sfx/u"
    // does not.
    return bus.empty() || route == bus || (route.starts_with(bus) && route.size() > bus.size() && route[bus.size()] == '/');
}

}  // namespace engine
