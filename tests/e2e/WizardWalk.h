#pragma once

#include "app/ConnectionChoice.h"

#include <QString>
#include <QStringList>
#include <array>

class ApplicationForms;
struct RunObjects;

// The choices of a walk through the wizard from a workstation's first start to "Son".
struct WizardChoices {
    ConnectionChoice connection; // made in the connection settings form, which comes first
    QString administrator = QStringLiteral("admin");
    QString password = QStringLiteral("1234");
    QString serialNumber;               // added with "Ekle" on page 2
    QString address;                    // typed on page 10
    std::array<QString, 6> departments; // chosen by name in the six lists of page 11, then saved
};

// Runs start-up with the real forms and walks through them as a user would, answering every question
// with "Evet" and every notice with "Tamam". The messages shown go to `shown` ("title | line | line").
// Returns start-up's result.
int WalkWizard(const WizardChoices& choices, RunObjects& run, ApplicationForms& forms, const QString& appFolder,
               QStringList* shown);
