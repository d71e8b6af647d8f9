#include "ui/WizardPage.h"

WizardPage::WizardPage(const char* sheetName, WizardNavigation& navigation, HandlerGuard& handlers)
    : m_navigation(navigation), m_handlers(handlers)
{
    setObjectName(QLatin1String(sheetName));
}

void WizardPage::EnsureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    Build();
}
