#pragma once

#include "ui/WizardPage.h"

class QRadioButton;
class QTextEdit;

// Page 1: the end-user agreement. Next is usable only while "Kabul ediyorum" is chosen, and every
// entry to the page withdraws an earlier acceptance.
class AgreementPage : public WizardPage {
    Q_OBJECT
public:
    AgreementPage(WizardNavigation& navigation, HandlerGuard& handlers);

    void Entered() override;

public slots:
    void onAgreementChoiceToggled();

protected:
    void Build() override;

private:
    void LoadAgreement();

    QTextEdit* agreementText = nullptr;
    QRadioButton* acceptRadio = nullptr;
    QRadioButton* declineRadio = nullptr;
};
