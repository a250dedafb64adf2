#pragma once

#include <functional>
#include <string_view>
#include <vector>

class DWKDataController;
class SaveManager;
enum class LoadStepOutcome;

/// What the data controller leaves to the features above the app shell. The composition root
/// registers it at start-up (root/ContentLoadRegistration). The controller runs each owner's part
/// of its Awake and of binding the save records, in registration order, and the load steps the
/// features own by the step's name; a feature step nobody registered (in the content check or a
/// test) is skipped.
class DataControllerLinks
{
public:
    struct Owner
    {
        std::string_view m_name;
        /// In Awake, after the controller's models: the owner's components on the controller's
        /// object, with the tables they keep.
        std::function<void(DWKDataController&)> m_awake;
        /// Wherever the controller binds the save records to their owners.
        std::function<void(DWKDataController&, SaveManager&)> m_bindSaveRecords;
    };
    using Step = std::function<LoadStepOutcome(DWKDataController&)>;

    /// Registering a name again replaces what it had.
    static void RegisterOwner(Owner owner);
    static void RegisterStep(std::string_view name, Step run);

    static const std::vector<Owner>& Owners();
    /// None while no feature registered the step.
    static const Step* FindStep(std::string_view name);
};
