#include "ui/WizardPage.h"

WizardPage::WizardPage(const char* pageName, const WizardContext& context)
    : m_context(context), m_navigation(context.navigation), m_handlers(context.handlers)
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
