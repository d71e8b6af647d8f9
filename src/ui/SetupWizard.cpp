/*
 * The wizard's main window is fixed at 669×479 and split into a white left panel, a page stack, a
 * button strip with İleri and Geri, and a status strip. The constructor creates the shared
 * WizardContext, the diagnostic log with its file and the pages. It then makes page 1 current, so
 * page 1 is entered before Open supplies the run context. Pages are numbered from 1, and page n is
 * stack index n−1. İleri asks the current page's Next() and then stays, moves one page, or runs
 * the finish action, closes and quits. Geri asks the page's Back(). Pages set the buttons back
 * through the WizardNavigation overrides.
 */
#include "ui/SetupWizard.h"

#include "app/RunContext.h"
#include "app/StoredNames.h"
#include "base/DiagnosticLog.h"
#include "base/DiagnosticLogFile.h"
#include "db/DatabaseStore.h"
#include "db/DepartmentMapping.h"
#include "register/VendorLibraryBinding.h"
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
#include <QScopedValueRollback>
#include <QStackedWidget>

using namespace wizard_style;

namespace {

// The constants are in pixels.
constexpr int ClientWidth = 669;
constexpr int ClientHeight = 479;
constexpr int LeftPanelWidth = 149;
constexpr int ButtonPanelHeight = 38;
constexpr int StatusHeight = 19;
// 479 − 38 − 19 = 422 pixels is the height shared by the left panel and the page area.
constexpr int PageAreaHeight = ClientHeight - ButtonPanelHeight - StatusHeight;

// A navigation button; not a tab stop, but pressed from the keyboard with `shortcut` from anywhere in the
// window while it is shown and enabled (the shortcut leaves the focus where it is).
QPushButton* NavigationButton(QWidget* parent, const char* name, const QString& caption, int left,
                              const QKeySequence& shortcut, const QString& keyName)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // The button is centred vertically in the strip: (38 − 23) / 2 = 7 with integer division.
    button->setGeometry(left, (ButtonPanelHeight - 23) / 2, 79, 23);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setShortcut(shortcut);
    button->setToolTip(QStringLiteral("Kısayol: %1").arg(keyName));
    return button;
}

// Each title line is 28 pixels high, bold 21-pixel Arial in TextColour, and as wide as the panel
// minus an 8-pixel margin on each side. It reads `panel->width()`, so the panel must already have
// its size.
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
    label->setGeometry(8, top, panel->width() - 16, 28);
    return label;
}

} // namespace

// Members are initialised in declaration order: m_handlers, m_mapping, m_log and m_logValues all
// come before m_context. The references stored in the context are therefore valid when it is
// built, and *this is passed as the pages' WizardNavigation.
SetupWizard::SetupWizard(DatabaseStore& databaseStore, QWidget* parent)
    : QWidget(parent), m_handlers(new HandlerGuard(this)),
      m_mapping(new DepartmentMapping(databaseStore.Registers, databaseStore.Connection, this)),
      m_log(new DiagnosticLog(this)), m_context{*this, *m_handlers, databaseStore, *m_mapping, *m_log, m_logValues}
{
    setObjectName(QStringLiteral("SetupWizard"));
    setAttribute(Qt::WA_DeleteOnClose); // asks nothing, saves nothing; destroyed after the close
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Ingenico Entegrasyon Kurulumu"));
    // The window cannot be resized, so all the fixed geometries below stay valid.
    setFixedSize(ClientWidth, ClientHeight);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPixelSize(11);
    setFont(base);

    auto* leftPanel = new QWidget(this);
    leftPanel->setObjectName(QStringLiteral("leftPanel"));
    // The left panel is 149×422 at the origin.
    leftPanel->setGeometry(0, 0, LeftPanelWidth, PageAreaHeight);
    leftPanel->setAutoFillBackground(true);
    QPalette white = leftPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    leftPanel->setPalette(white);
    // The geometry is set before this call, so each TitleLine there gets 149 − 16 = 133 pixels of
    // width.
    BuildLeftPanel(leftPanel);

    auto* pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    // The page area is 669 − 149 = 520 pixels wide at x = 149, and the stack fills it.
    pageArea->setGeometry(LeftPanelWidth, 0, ClientWidth - LeftPanelWidth, PageAreaHeight);
    pageStack = new QStackedWidget(pageArea);
    pageStack->setObjectName(QStringLiteral("pageStack"));
    pageStack->setGeometry(0, 0, pageArea->width(), pageArea->height());

    // The buttons exist before any page is created or entered, because a page's Entered sets them
    // through ShowBack, SetNext and EnableNext.
    BuildNavigation();
    CreateLog();

    // The pages, in order; each builds its controls when it is first shown.
    m_pages << new AgreementPage(m_context) << new RegisterListPage(m_context) << InstructionPage::CreateAll(m_context)
            << new NetworkPage(m_context) << new PairingPage(m_context) << new FinalPage(m_context);
    // Stack indices follow the order of m_pages, which is what keeps Page(n) and CurrentPage()
    // consistent.
    for (WizardPage* page : m_pages)
        pageStack->addWidget(page);
    // The signal is connected only after all pages are added, so adding them calls no Entered.
    m_handlers->Connect(pageStack, &QStackedWidget::currentChanged, [this] { onPageChanged(); });

    // Builds page 1 before it is first shown.
    SetCurrentPage(1);
    // QStackedWidget starts on its first widget without reporting a change; the first selection
    // must still set the buttons.
    m_handlers->Run([this] { onPageChanged(); });
    CenterOnScreen(this);
}

SetupWizard::~SetupWizard() = default;

// The three title lines sit at y = 170, 198 and 226, 28 pixels apart, so with a height of 28 they
// stack without gaps.
void SetupWizard::BuildLeftPanel(QWidget* panel)
{
    Picture(panel, "registerPicture", QRect(14, 12, 120, 80), QStringLiteral("panel-register"));
    Picture(panel, "networkPicture", QRect(14, 100, 120, 60), QStringLiteral("panel-network"));
    TitleLine(panel, "titleFirstLine", QStringLiteral("Entegrasyon"), 170, Qt::AlignLeft);
    TitleLine(panel, "titleSecondLine", QStringLiteral("Kurulum"), 198, Qt::AlignHCenter);
    TitleLine(panel, "titleThirdLine", QStringLiteral("Sihirbazı"), 226, Qt::AlignHCenter);
    Picture(panel, "settingsPicture", QRect(14, 268, 120, 60), QStringLiteral("panel-settings"));
    Picture(panel, "pharmacyPicture", QRect(14, 336, 120, 76), QStringLiteral("panel-pharmacy"));
}

void SetupWizard::BuildNavigation()
{
    auto* buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel->setGeometry(0, PageAreaHeight, ClientWidth, ButtonPanelHeight);
    // İleri is at x = 669 − 10 − 79 = 580; Geri is at 580 − 4 − 79 = 497, leaving a 4-pixel gap
    // between them.
    nextButton = NavigationButton(buttonPanel, "nextButton", QStringLiteral("İleri"), ClientWidth - 10 - 79,
                                  QKeySequence(Qt::ALT | Qt::Key_Right), QStringLiteral("Alt + Sağ ok"));
    backButton = NavigationButton(buttonPanel, "backButton", QStringLiteral("Geri"), ClientWidth - 10 - 79 - 4 - 79,
                                  QKeySequence(Qt::ALT | Qt::Key_Left), QStringLiteral("Alt + Sol ok"));

    auto* statusStrip = new QLabel(this);
    statusStrip->setObjectName(QStringLiteral("statusStrip"));
    statusStrip->setGeometry(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    statusStrip->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // Both clicks are routed through the handler guard, as are the page-change signal and the
    // first onPageChanged call.
    m_handlers->Connect(nextButton, &QPushButton::clicked, [this] { onNextClicked(); });
    m_handlers->Connect(backButton, &QPushButton::clicked, [this] { onBackClicked(); });
}

void SetupWizard::CreateLog()
{
    // Every line of the diagnostic log also goes to the dealer's log file.
    m_logFile = std::make_shared<DiagnosticLogFile>();
    // The lambda holds its own copy of the shared_ptr, so the file object lives as long as the
    // connection keeps the lambda.
    connect(m_log, &DiagnosticLog::lineAdded, this, [file = m_logFile](const QString& line) { file->Append(line); });
    // The vendor library binding writes its lines into the same diagnostic log, and from there
    // they reach the file.
    m_binding = std::make_unique<VendorLibraryBinding>([log = m_log](const QString& line) { log->Append(line); });
}

// QList::value returns nullptr for an index out of range; for example, Page(0) or a page past the
// last one gives nullptr.
WizardPage* SetupWizard::Page(int page) const
{
    return m_pages.value(page - 1);
}

void SetupWizard::Open(const RunContext& runContext)
{
    m_context.run = &runContext;
    // The stored database password is masked in the logged values from now on.
    SetLogSecrets({runContext.Settings.password});
    // Runs before show(), so log lines written from here on reach the file.
    StartLogFile(runContext.InAppFolder(QLatin1String(ReportFolder)));
    show();
}

void SetupWizard::StartLogFile(const QString& reportFolder)
{
    m_logFile->SetFolder(reportFolder);
}

void SetupWizard::SetLogSecrets(const QStringList& secrets)
{
    m_logValues.SetSecrets(secrets);
}

// This is 0 if the stack has no current widget (index −1).
int SetupWizard::CurrentPage() const
{
    return pageStack->currentIndex() + 1;
}

// A page number out of range is ignored. Otherwise the page is built before it becomes current,
// and the resulting currentChanged signal calls onPageChanged.
void SetupWizard::SetCurrentPage(int page)
{
    if (WizardPage* next = Page(page)) {
        next->EnsureBuilt();
        pageStack->setCurrentWidget(next);
    }
}

void SetupWizard::onPageChanged()
{
    // Assumes the current page exists; it is only reached after a page has been made current.
    Page(CurrentPage())->Entered();
}

void SetupWizard::onNextClicked()
{
    // A page's Next may ask and wait; one press moves one page at most.
    if (m_handlingNext)
        return;
    // The rollback clears the flag on every path out of the switch.
    const QScopedValueRollback handling(m_handlingNext, true);
    switch (Page(CurrentPage())->Next()) {
    case NextStep::Stay:
        break;
    case NextStep::NextPage:
        // On the last page there is no page n+1, so SetCurrentPage ignores the request and the
        // wizard stays where it is.
        SetCurrentPage(CurrentPage() + 1);
        break;
    case NextStep::Finish:
        // The finish action is optional and runs before the window closes and the application
        // event loop is told to quit.
        if (m_finishAction)
            m_finishAction();
        close();
        QApplication::quit();
        break;
    }
}

void SetupWizard::onBackClicked()
{
    if (CurrentPage() > 1 && Page(CurrentPage())->Back()) // nothing comes before the first page
        SetCurrentPage(CurrentPage() - 1);
}

void SetupWizard::ShowBack(bool visible)
{
    backButton->setVisible(visible);
}

// The caption may change, for example from "İleri" to "Son", together with whether the button is
// enabled.
void SetupWizard::SetNext(const QString& caption, bool enabled)
{
    nextButton->setText(caption);
    nextButton->setEnabled(enabled);
}

void SetupWizard::EnableNext(bool enabled)
{
    nextButton->setEnabled(enabled);
}
