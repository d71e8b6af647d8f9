#pragma once

#include "ui/WizardPage.h"

class DepartmentMapping;
class QLabel;
class QPushButton;
class QTableView;
class RegisterList;

// Page 2: the list of cash registers. The user adds a register (on the main computer only), deletes
// one, and picks the register the rest of the wizard works on; Next names it for confirmation.
class RegisterListPage : public WizardPage {
    Q_OBJECT
public:
    RegisterListPage(WizardNavigation& navigation, HandlerGuard& handlers, RegisterList& registers,
                     DepartmentMapping& mapping);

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

    RegisterList& m_registers;
    DepartmentMapping& m_mapping;
    QTableView* registerGrid = nullptr;
    QLabel* serialLabelPicture = nullptr;
    QWidget* listButtons = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
};
