#pragma once

#include "app/Startup.h"
#include "ui/SetupWizard.h"

#include <QPointer>

// Prepares the application object for the forms: name, icon, Qt's Turkish texts, fonts.
void PrepareApplication();

// The real windows of start-up: the wizard, the connection settings form, the login form and the
// message dialog. Owns the wizard until it closes.
class ApplicationForms : public StartupForms {
public:
    ~ApplicationForms() override;

    void CreateWizard(DatabaseStore& databaseStore) override;
    SettingsFormResult AskForConnectionSettings(const RunContext& runContext) override;
    LoginResult SignIn(const DatabaseStore& databaseStore) override;
    void ShowNotice(const Message& notice) override;
    int RunWizard(const RunContext& runContext) override;

    // The wizard window; empty before start-up creates it and once it has closed.
    SetupWizard* Wizard() const { return m_wizard; }

private:
    QPointer<SetupWizard> m_wizard;
};
