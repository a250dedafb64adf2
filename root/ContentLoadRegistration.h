#pragma once

/// Registers what the data controller and the app manager leave to the features
/// (app/content/DataControllerLinks.h, app/startup/AppStartLinks.h): the components on the data
/// controller's object with their tables and save records, the features' load steps, and the
/// energy manager's server start. AppScenes::Register does it; registering again changes nothing.
class ContentLoadRegistration
{
public:
    static void Register();
};
