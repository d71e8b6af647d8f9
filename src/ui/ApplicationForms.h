#pragma once

#include "app/Startup.h"
#include "ui/SetupWizard.h"

#include <QPointer>
#include <functional>

// Prepares the application object for the forms: name, icon, Qt's Turkish texts, fonts.
void PrepareApplication();

// The real windows of start-up: the wizard, the connection settings form, the login form and the
// message dialog. Owns the wizard until it closes.
class ApplicationForms : public StartupForms {
public:
    ~ApplicationForms() override;

    void CreateWizard(DatabaseStore& databaseStore) override;
    SettingsFormResult AskForConnectionSettings(const RunContext& runContext) override;
    LoginResult SignIn(const DatabaseStore& databaseStore, QString& administrator) override;
    void ShowNotice(const Message& notice) override;
    int RunWizard(const RunContext& runContext) override;

    // Called when the wizard is left with "Son" on its last page, before it closes.
    void SetFinishAction(std::function<void()> action) { m_finishAction = std::move(action); }

    // The wizard window; empty before start-up creates it and once it has closed.
    SetupWizard* Wizard() const { return m_wizard; }

private:
    QPointer<SetupWizard> m_wizard;
    std::function<void()> m_finishAction;
};
