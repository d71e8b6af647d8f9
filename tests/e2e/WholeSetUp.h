#pragma once

#include "app/Startup.h"
#include "ui/ApplicationForms.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class SetupWizard;

// A whole set-up as an installer makes it, through the real forms and the real message dialog:
// start-up, the administrator login "admin" / "1234", a register added by mistake and deleted again,
// two registers added and the last one confirmed, the register's address, pairing with the register
// simulator through the stand-in connector, the department mapping, the switch-over and "Son". The
// test's world must be ready: stored settings that connect, the pharmacy database, and the stand-ins
// in the connector folder.
class WholeSetUp {
public:
    WholeSetUp(const QString& appFolder, const QString& connectorFolder);

    // Runs start-up to its end with the register simulator at `registerAddress`; start-up's exit status.
    int Run(const QString& registerAddress);

    // What the run showed.
    QList<QStringList> shown; // each message dialog: caption, first and second line
    bool unlocked = false;    // the six department lists and "Ayarları Kaydet" after the pairing
    QStringList offered;      // the departments the first list offered
    QStringList logLines;     // the wizard's log view after the pairing
    int pageAfterSwitchOver = 0;
    QStringList startedBeforeSon; // the pharmacy programs started before "Son"

    RunObjects run;
    ApplicationForms forms;

private:
    void Drive(SetupWizard* wizard, const QString& registerAddress);
    void AnswerMessage(const char* button);
    void AddRegister(SetupWizard* wizard, const QString& serial);
    void DeleteSelectedRegister(SetupWizard* wizard);

    QString m_appFolder;
    QString m_connectorFolder;
    QObject m_watchers;
};
