#pragma once

#include "register/PairingAction.h"
#include "ui/WizardPage.h"

#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RegisterList;

// Page 11: pairing with the register ("Eşleştirmeyi Başlat") and the department mapping below it,
// which unlocks once the register's departments have been downloaded. Next switches the pharmacy
// system over to the register.
class PairingPage : public WizardPage {
    Q_OBJECT
public:
    // The page keeps the wizard's diagnostic log in its hidden log view, and the pairing writes the
    // connector program's answers to it.
    explicit PairingPage(const WizardContext& context);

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
    PairingAction m_pairing;

    QPushButton* startPairingButton = nullptr;
    QLabel* mappingInstructions = nullptr;
    std::array<QLabel*, 6> m_categoryLabels{};     // employeeContributionLabel down to foodSupplementLabel
    std::array<QComboBox*, 6> m_departmentLists{}; // employeeContributionList to foodSupplementList
    QPushButton* saveMappingButton = nullptr;
    QPlainTextEdit* logView = nullptr; // the diagnostic log, never shown
};
