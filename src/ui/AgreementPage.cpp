#include "ui/AgreementPage.h"

#include "register/EventWait.h"
#include "ui/HandlerGuard.h"
#include "ui/RtfReader.h"
#include "ui/WizardStyle.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

using namespace wizard_style;

AgreementPage::AgreementPage(WizardNavigation& navigation, HandlerGuard& handlers)
    : WizardPage("cxTabSheet2", navigation, handlers)
{}

void AgreementPage::Build()
{
    Heading(this, QStringLiteral("Lisans Anlaşması"), 16);
    Body(this,
         QStringLiteral("Lütfen aşağıdaki lisans anlaşmanı okuyun. Kuruluma devam edebilmek için bu anlaşmayı kabul "
                        "etmelisiniz."),
         QRect(12, 34, 496, 32), false);

    cxMemo1 = new QTextEdit(this);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setAccessibleName(QStringLiteral("Lisans Anlaşması"));
    cxMemo1->setGeometry(10, 70, 501, 309);
    cxMemo1->setReadOnly(true);
    cxMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    CBKabul = new QRadioButton(QStringLiteral("Kabul ediyorum"), this);
    CBKabul->setObjectName(QStringLiteral("CBKabul"));
    CBKabul->setGeometry(12, 386, 160, 20);
    CBRed = new QRadioButton(QStringLiteral("Kabul etmiyorum"), this);
    CBRed->setObjectName(QStringLiteral("CBRed"));
    CBRed->setGeometry(190, 386, 160, 20);

    // Toggled, not clicked: a choice made from the keyboard or through the accessibility interface
    // counts as well.
    m_handlers.Connect(CBKabul, &QRadioButton::toggled, [this] { CBKabulClick(); });
    m_handlers.Connect(CBRed, &QRadioButton::toggled, [this] { CBKabulClick(); });

    // Laying out the whole agreement takes a good part of start-up: the page appears first and the
    // text follows right after the box has been painted.
    RunOnFirstEvent(cxMemo1->viewport(), QEvent::Paint, std::chrono::seconds(1), [this] { LoadAgreement(); });
}

void AgreementPage::LoadAgreement()
{
    cxMemo1->setDocument(rtf::LoadFile(QStringLiteral(":/LISANS"), cxMemo1));
}

void AgreementPage::Entered()
{
    m_navigation.ShowBack(false);
    m_navigation.SetNext(QStringLiteral("İleri"), false);
    CBKabul->setChecked(false);
    CBRed->setChecked(true);
}

void AgreementPage::CBKabulClick()
{
    if (CBRed->isChecked())
        m_navigation.EnableNext(false);
    if (CBKabul->isChecked())
        m_navigation.EnableNext(true);
}
