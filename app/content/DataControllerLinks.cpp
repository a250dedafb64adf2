/*
 * Keeps two process-wide lists, owners and named load steps, which are filled by registration and
 * read back by the data controller. Names are found by a linear search, and a known name is
 * overwritten in place, so it keeps its position in the order.
 */
#include "app/content/DataControllerLinks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/content/DWKDataController.h"

namespace {

std::vector<DataControllerLinks::Owner>& OwnerList()
{
    // Built on first use, so a registration made during static initialisation still finds the list
    // ready.
    static std::vector<DataControllerLinks::Owner> owners;
    return owners;
}

std::vector<std::pair<std::string, DataControllerLinks::Step>>& StepList()
{
    static std::vector<std::pair<std::string, DataControllerLinks::Step>> steps;
    return steps;
}

}  // namespace

void DataControllerLinks::RegisterOwner(Owner owner)
{
    std::vector<Owner>& owners = OwnerList();
    const auto known = std::find_if(owners.begin(), owners.end(), [&](const Owner& o) { return o.m_name == owner.m_name; });
    if (known != owners.end())
        *known = std::move(owner);
    else
        owners.push_back(std::move(owner));
}

void DataControllerLinks::RegisterStep(std::string_view name, Step run)
{
    auto& steps = StepList();
    const auto known = std::find_if(steps.begin(), steps.end(), [&](const auto& step) { return step.first == name; });
    if (known != steps.end())
        known->second = std::move(run);
    else
        steps.emplace_back(std::string(name), std::move(run));
}

const std::vector<DataControllerLinks::Owner>& DataControllerLinks::Owners() { return OwnerList(); }

const DataControllerLinks::Step* DataControllerLinks::FindStep(std::string_view name)
{
    const auto& steps = StepList();
    const auto known = std::find_if(steps.begin(), steps.end(), [&](const auto& step) { return step.first == name; });
    // Points into the list: registering a new step may move the entries, so use the result before
    // that.
    return known != steps.end() ? &known->second : nullptr;
}
