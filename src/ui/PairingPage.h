#pragma once

#include "register/PairingAction.h"
#include "ui/WizardPage.h"

#include <array>

class DepartmentMapping;
class DiagnosticLog;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RegisterList;
class SqlQuery;

// Page 11: pairing with the register ("Eşleştirmeyi Başlat") and the department mapping below it,
// which unlocks once the register's departments have been downloaded. Next switches the pharmacy
// system over to the register.
class PairingPage : public WizardPage {
    Q_OBJECT
public:
    // `log` is the wizard's diagnostic log, which the page keeps in its hidden log view; `writeLog` writes
    // a line to it with the time.
    PairingPage(WizardNavigation& navigation, HandlerGuard& handlers, RegisterList& registers,
                DepartmentMapping& mapping, SqlQuery& hostStatements, const DiagnosticLog& log,
                PairingAction::Log writeLog);

    NextStep Next() override;

public slots:
    void onStartPairingClicked();
    void onSaveMappingClicked();

protected:
    void Build() override;

private:
    void ShowMapping();
    void ReportFailure(PairingResult result);

    RegisterList& m_registers;
    DepartmentMapping& m_mapping;
    SqlQuery& m_hostStatements;
    const DiagnosticLog& m_log;
    PairingAction m_pairing;

    QPushButton* startPairingButton = nullptr;
    QLabel* mappingInstructions = nullptr;
    std::array<QLabel*, 6> m_categoryLabels{};     // employeeContributionLabel down to foodSupplementLabel
    std::array<QComboBox*, 6> m_departmentLists{}; // employeeContributionList to foodSupplementList
    QPushButton* saveMappingButton = nullptr;
    QPlainTextEdit* logView = nullptr; // the diagnostic log, never shown
};
