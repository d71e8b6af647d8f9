#pragma once

#include "ui/WizardPage.h"

class QLabel;
class QLineEdit;

// Page 10: the register's IP address. Next checks the address, has the user confirm it in the form
// the vendor library expects, and writes the library's configuration file with it.
class NetworkPage : public WizardPage {
    Q_OBJECT
public:
    NetworkPage(WizardNavigation& navigation, HandlerGuard& handlers);

    NextStep Next() override;

protected:
    void Build() override;

private:
    QLabel* instructionText = nullptr;
    QLabel* ethernetSettingsPicture = nullptr;
    QLineEdit* ipAddressEdit = nullptr;
    QLabel* addressNote = nullptr;
};
