/*
 * Builds page one of the wizard: the agreement text box and two radio buttons for accepting or
 * declining. The agreement text is loaded only after the box has first been painted. Next stays
 * enabled only while acceptance is chosen. Every call to Entered resets the choice to decline, so
 * an earlier acceptance never carries over into a new visit.
 */
#include "ui/AgreementPage.h"

#include "base/EventWait.h"
#include "ui/HandlerGuard.h"
#include "ui/RtfReader.h"
#include "ui/WizardStyle.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

using namespace wizard_style;

AgreementPage::AgreementPage(WizardNavigation& navigation, HandlerGuard& handlers)
    : WizardPage("agreementPage", navigation, handlers)
{}

void AgreementPage::Build()
{
    Heading(this, QStringLiteral("Lisans Anlaşması"), 16);
    Body(this,
         QStringLiteral("Lütfen aşağıdaki lisans anlaşmanı okuyun. Kuruluma devam edebilmek için bu anlaşmayı kabul "
                        "etmelisiniz."),
         QRect(12, 34, 496, 32), false);

    agreementText = new QTextEdit(this);
    agreementText->setObjectName(QStringLiteral("agreementText"));
    agreementText->setAccessibleName(QStringLiteral("Lisans Anlaşması"));
    agreementText->setGeometry(10, 70, 501, 309);
    agreementText->setReadOnly(true);
    agreementText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Both radio buttons have the page as parent, so Qt's auto-exclusivity makes them a single
    // choice.
    acceptRadio = new QRadioButton(QStringLiteral("Kabul ediyorum"), this);
    acceptRadio->setObjectName(QStringLiteral("acceptRadio"));
    acceptRadio->setGeometry(12, 386, 160, 20);
    declineRadio = new QRadioButton(QStringLiteral("Kabul etmiyorum"), this);
    declineRadio->setObjectName(QStringLiteral("declineRadio"));
    declineRadio->setGeometry(190, 386, 160, 20);

    // Toggled, not clicked: a choice made from the keyboard or through the accessibility interface
    // counts as well.
    m_handlers.Connect(acceptRadio, &QRadioButton::toggled, [this] { onAgreementChoiceToggled(); });
    m_handlers.Connect(declineRadio, &QRadioButton::toggled, [this] { onAgreementChoiceToggled(); });

    // Laying out the whole agreement takes a good part of start-up: the page appears first and the
    // text follows right after the box has been painted.
    RunOnFirstEvent(agreementText->viewport(), QEvent::Paint, std::chrono::seconds(1), [this] { LoadAgreement(); });
}

void AgreementPage::LoadAgreement()
{
    // The RTF text is read from the :/LISANS resource and replaces the box's document in one step.
    agreementText->setDocument(rtf::LoadFile(QStringLiteral(":/LISANS"), agreementText));
}

void AgreementPage::Entered()
{
    m_navigation.ShowBack(false);
    // Next keeps its caption but starts disabled and waits for acceptance.
    m_navigation.SetNext(QStringLiteral("İleri"), false);
    acceptRadio->setChecked(false);
    // Accept is cleared before decline is checked; either change emits toggled, which leaves Next
    // disabled.
    declineRadio->setChecked(true);
}

void AgreementPage::onAgreementChoiceToggled()
{
    // One switch emits toggled twice, once for the button going off and once for the button going
    // on. Reading both states rather than the sender gives the same result on each call.
    if (declineRadio->isChecked())
        m_navigation.EnableNext(false);
    if (acceptRadio->isChecked())
        m_navigation.EnableNext(true);
}
