#pragma once

#include "ui/WizardPage.h"

class QLabel;
class QPushButton;
class QTableView;
class RegisterList;

// Page 2: the list of cash registers. The user adds a register (on the main computer only), deletes
// one, and picks the register the rest of the wizard works on; Next names it for confirmation.
class RegisterListPage : public WizardPage {
    Q_OBJECT
public:
    explicit RegisterListPage(const WizardContext& context);

    void Entered() override;
    NextStep Next() override;

public slots:
    void onAddClicked();    // "Ekle"
    void onDeleteClicked(); // "Sil"

protected:
    void Build() override;

private:
    void ConnectRegisterList();
    void ShowCurrentRegisterInGrid();
    bool OnMainComputer() const;

    RegisterList& m_registers;
    QTableView* registerGrid = nullptr;
    QLabel* serialLabelPicture = nullptr;
    QWidget* listButtons = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
};
