/*
 * Builds the fixed-size wizard window: a white left panel of pictures and title lines, a stack of
 * wizard pages, a button strip with Geri and İleri, and a sunken status strip. Pages are counted
 * from 1 and kept in m_pages in stack order. Pressing İleri asks the current page's Next() whether
 * to stay, advance or finish. Pressing Geri asks Back(). Every change of the stack's current page
 * calls the new page's Entered(), where pages set the buttons through ShowBack, SetNext and
 * EnableNext. Lines from the register binding go to a diagnostic log, which also forwards each
 * line to a log file whose folder StartLogFile sets.
 */
#include "ui/KurulumFormUnit.h"

#include "db/DBFormUnit.h"
#include "db/DepartmentMapping.h"
#include "register/DiagnosticLog.h"
#include "register/DiagnosticLogFile.h"
#include "register/Ingenico.h"
#include "ui/AgreementPage.h"
#include "ui/HandlerGuard.h"
#include "ui/InstructionPages.h"
#include "ui/NetworkPage.h"
#include "ui/PairingPage.h"
#include "ui/RegisterListPage.h"
#include "ui/WindowPlacement.h"
#include "ui/WizardStyle.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace wizard_style;

namespace {

constexpr int ClientWidth = 669;
constexpr int ClientHeight = 479;
constexpr int LeftPanelWidth = 149;
constexpr int ButtonPanelHeight = 38;
constexpr int StatusHeight = 19;
// The height left for the page stack and the left panel: 479 - 38 - 19 = 422.
constexpr int PageAreaHeight = ClientHeight - ButtonPanelHeight - StatusHeight;

// A navigation button; not a tab stop, but pressed from the keyboard with `shortcut` from anywhere in the
// window while it is shown and enabled (the shortcut leaves the focus where it is).
QPushButton* NavigationButton(QWidget* parent, const char* name, const QString& caption, int left,
                              const QKeySequence& shortcut, const QString& keyName)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Centres the 23-high button in the 38-high strip: (38 - 23) / 2 = 7 from its top.
    button->setGeometry(left, (ButtonPanelHeight - 23) / 2, 79, 23);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setShortcut(shortcut);
    button->setToolTip(QStringLiteral("Kısayol: %1").arg(keyName));
    return button;
}

QLabel* TitleLine(QWidget* panel, const char* name, const QString& text, int top, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TextColour);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Spans the panel less 8 px on each side; for the 149-wide left panel that gives a 133-wide
    // line.
    label->setGeometry(8, top, panel->width() - 16, 28);
    return label;
}

} // namespace

// m_handlers is created first and m_log last, so both exist before FormCreate and the pages use
// them. The mapping works on the data module's AyarDB and YQuery.
TKurulumForm::TKurulumForm(TDBForm& dataModule, QWidget* parent)
    : QWidget(parent), m_handlers(new HandlerGuard(this)),
      m_mapping(new DepartmentMapping(dataModule.AyarDB, dataModule.YQuery, this)), m_log(new DiagnosticLog(this))
{
    setObjectName(QStringLiteral("KurulumForm"));
    setAttribute(Qt::WA_DeleteOnClose); // asks nothing, saves nothing; destroyed after the close
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Ingenico Entegrasyon Kurulumu"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPixelSize(11);
    setFont(base);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, LeftPanelWidth, PageAreaHeight);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    BuildLeftPanel(Panel1);

    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Fills the rest of the page area, from x = 149, at a width of 669 - 149 = 520.
    Panel2->setGeometry(LeftPanelWidth, 0, ClientWidth - LeftPanelWidth, PageAreaHeight);
    cxPageControl1 = new QStackedWidget(Panel2);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setGeometry(0, 0, Panel2->width(), Panel2->height());

    BuildNavigation();
    // Creates the log file and the register binding before any page exists, so the pairing page's
    // log callback finds m_binding set.
    FormCreate();

    // The pages, in order; each builds its controls when it is first shown.
    RegisterList& registers = dataModule.AyarDB;
    // The list order gives the page numbers: 1 agreement, 2 register list, 3 to 9 instructions, 10
    // network, 11 pairing, 12 final. Answers passed to the pairing callback are run through
    // m_logValues.Cleaned, which SetLogSecrets configures, before the binding writes them.
    m_pages << new AgreementPage(*this, *m_handlers) << new RegisterListPage(*this, *m_handlers, registers, *m_mapping)
            << InstructionPage::CreateAll(*this, *m_handlers) << new NetworkPage(*this, *m_handlers)
            << new PairingPage(*this, *m_handlers, registers, *m_mapping, dataModule.ExecQuery, *m_log,
                               [this](const QString& answer) { m_binding->WriteLog(m_logValues.Cleaned(answer)); })
            << new FinalPage(*this, *m_handlers);
    // Pages are added in list order, so stack index = page number - 1, which CurrentPage and Page
    // rely on.
    for (WizardPage* page : m_pages)
        cxPageControl1->addWidget(page);
    // The handler is connected only after all pages are in the stack, so Entered runs only for
    // selections made from here on.
    m_handlers->Connect(cxPageControl1, &QStackedWidget::currentChanged, [this] { cxPageControl1Change(); });

    // Builds page 1 before it is shown. Page 1 is already the stack's current widget, so no change
    // is reported.
    SetCurrentPage(1);
    // QStackedWidget starts on its first widget without reporting a change; the first selection
    // must still set the buttons.
    m_handlers->Run([this] { cxPageControl1Change(); });
    CenterOnScreen(this);
}

TKurulumForm::~TKurulumForm() = default;

void TKurulumForm::BuildLeftPanel(QWidget* panel)
{
    Picture(panel, "AdvGDIPPicture1", QRect(14, 12, 120, 80), QStringLiteral("panel-register"));
    Picture(panel, "AdvGDIPPicture2", QRect(14, 100, 120, 60), QStringLiteral("panel-network"));
    TitleLine(panel, "Label1", QStringLiteral("Entegrasyon"), 170, Qt::AlignLeft);
    TitleLine(panel, "Label2", QStringLiteral("Kurulum"), 198, Qt::AlignHCenter);
    TitleLine(panel, "Label3", QStringLiteral("Sihirbazı"), 226, Qt::AlignHCenter);
    Picture(panel, "AdvGDIPPicture3", QRect(14, 268, 120, 60), QStringLiteral("panel-settings"));
    Picture(panel, "AdvGDIPPicture4", QRect(14, 336, 120, 76), QStringLiteral("panel-pharmacy"));
}

void TKurulumForm::BuildNavigation()
{
    auto* Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, PageAreaHeight, ClientWidth, ButtonPanelHeight);
    BtnIleri = NavigationButton(Panel3, "BtnIleri", QStringLiteral("İleri"), ClientWidth - 10 - 79,
                                QKeySequence(Qt::ALT | Qt::Key_Right), QStringLiteral("Alt + Sağ ok"));
    BtnGeri = NavigationButton(Panel3, "BtnGeri", QStringLiteral("Geri"), ClientWidth - 10 - 79 - 4 - 79,
                               QKeySequence(Qt::ALT | Qt::Key_Left), QStringLiteral("Alt + Sol ok"));

    auto* MenuBar = new QLabel(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setGeometry(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    MenuBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    m_handlers->Connect(BtnIleri, &QPushButton::clicked, [this] { BtnIleriClick(); });
    m_handlers->Connect(BtnGeri, &QPushButton::clicked, [this] { BtnGeriClick(); });
}

void TKurulumForm::FormCreate()
{
    // Every line of the diagnostic log also goes to the dealer's log file.
    m_logFile = std::make_shared<DiagnosticLogFile>();
    // The lambda holds its own share of the log file, so the file stays alive for as long as the
    // connection can deliver lines.
    connect(m_log, &DiagnosticLog::lineAdded, this, [file = m_logFile](const QString& line) { file->Append(line); });
    // The binding's lines go into m_log, and through lineAdded on to the file. The lambda captures
    // the log pointer, not the form.
    m_binding = std::make_unique<TIngenico>([log = m_log](const QString& line) { log->Append(line); });
}

WizardPage* TKurulumForm::Page(int page) const
{
    // QList::value gives nullptr for an index out of range, so Page(0) and Page(13) both return
    // nullptr.
    return m_pages.value(page - 1);
}

void TKurulumForm::StartLogFile(const QString& reportFolder)
{
    m_logFile->SetFolder(reportFolder);
}

void TKurulumForm::SetLogSecrets(const QStringList& secrets)
{
    m_logValues.SetSecrets(secrets);
}

int TKurulumForm::CurrentPage() const
{
    return cxPageControl1->currentIndex() + 1;
}

void TKurulumForm::SetCurrentPage(int page)
{
    // A page number outside 1 to 12 is ignored. The page is built before it becomes current, so
    // that Entered, run by the change signal, finds its controls.
    if (WizardPage* next = Page(page)) {
        next->EnsureBuilt();
        cxPageControl1->setCurrentWidget(next);
    }
}

void TKurulumForm::cxPageControl1Change()
{
    Page(CurrentPage())->Entered();
}

void TKurulumForm::BtnIleriClick()
{
    // The current page decides: Stay keeps it, for example while its input is not accepted.
    switch (Page(CurrentPage())->Next()) {
    case NextStep::Stay:
        break;
    case NextStep::NextPage:
        // On the last page this would ask for page 13, which SetCurrentPage ignores; FinalPage
        // returns Finish instead.
        SetCurrentPage(CurrentPage() + 1);
        break;
    case NextStep::Finish:
        // The window is deleted after the close because of WA_DeleteOnClose, and the application's
        // event loop is then told to end.
        close();
        QApplication::quit();
        break;
    }
}

void TKurulumForm::BtnGeriClick()
{
    // The page may refuse the step back; FinalPage always does.
    if (CurrentPage() > 1 && Page(CurrentPage())->Back()) // nothing comes before the first page
        SetCurrentPage(CurrentPage() - 1);
}

void TKurulumForm::ShowBack(bool visible)
{
    // Called by the pages through the navigation they were given, usually from Entered.
    BtnGeri->setVisible(visible);
}

void TKurulumForm::SetNext(const QString& caption, bool enabled)
{
    // Sets caption and state together, for example "Son" and enabled on the final page.
    BtnIleri->setText(caption);
    BtnIleri->setEnabled(enabled);
}

void TKurulumForm::EnableNext(bool enabled)
{
    // Changes only the state and keeps the caption the page last set.
    BtnIleri->setEnabled(enabled);
}
