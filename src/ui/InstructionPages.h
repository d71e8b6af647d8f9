#pragma once

#include "ui/WizardPage.h"

#include <QList>
#include <functional>

// Pages 3 to 9: instructions for the cabling and for the register's own menus. Next and Back simply
// move on; the navigation stays as page 2 left it.
class InstructionPage : public WizardPage {
    Q_OBJECT
public:
    using Content = std::function<void(QWidget* page)>;

    InstructionPage(const char* pageName, Content content, WizardNavigation& navigation, HandlerGuard& handlers);

    // The seven instruction pages, in order, without a parent yet.
    static QList<WizardPage*> CreateAll(WizardNavigation& navigation, HandlerGuard& handlers);

protected:
    void Build() override;

private:
    Content m_content;
};

// Page 12: the closing words. "Son" starts the pharmacy system's point-of-sale program and ends the
// wizard; there is no way back.
class FinalPage : public WizardPage {
    Q_OBJECT
public:
    FinalPage(WizardNavigation& navigation, HandlerGuard& handlers);

    void Entered() override;
    NextStep Next() override;
    bool Back() override { return false; }

protected:
    void Build() override;
};
