#pragma once

#include "app/Startup.h"
#include "ui/SetupWizard.h"

#include <QPointer>

// Prepares the application object for the forms: name, icon, Qt's Turkish texts, fonts, the message dialog.
void PrepareApplication();

// The real windows of start-up: the wizard, the connection settings form and the login form. Owns
// the wizard until it closes.
class ApplicationForms : public StartupForms {
public:
    ~ApplicationForms() override;

    void CreateWizard(DatabaseStore& databaseStore) override;
    void ShowSettingsFormAndWait() override;
    void ShowLoginFormAndWait() override;
    int RunMessageLoop() override;

    // The wizard window; empty before start-up creates it and once it has closed.
    SetupWizard* Wizard() const { return m_wizard; }

private:
    QPointer<SetupWizard> m_wizard;
};
