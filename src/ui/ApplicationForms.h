#pragma once

#include "app/Startup.h"

// Prepares the application object for the forms: name, icon, Qt's Turkish texts, fonts, the message dialog.
void PrepareApplication();

// The real windows of start-up: the wizard, the connection settings form and the login form.
class ApplicationForms : public StartupForms {
public:
    void CreateWizard() override;
    void ShowSettingsFormAndWait() override;
    void ShowLoginFormAndWait() override;
    int RunMessageLoop() override;
};
