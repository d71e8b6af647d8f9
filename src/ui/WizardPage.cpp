/*
 * Names the page; EnsureBuilt sets its flag first and then calls Build only once.
 */
#include "ui/WizardPage.h"

WizardPage::WizardPage(const char* pageName, WizardNavigation& navigation, HandlerGuard& handlers)
    : m_navigation(navigation), m_handlers(handlers)
{
    setObjectName(QLatin1String(pageName));
}

void WizardPage::EnsureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    Build();
}
