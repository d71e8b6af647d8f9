#include "ui/KurulumFormUnit.h"

#include "app/NortalisUnit.h"
#include "register/DiagnosticLogFile.h"
#include "register/Ingenico.h"
#include "ui/AfterFirstPaint.h"
#include "ui/ErrorGuard.h"
#include "ui/HostPrograms.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

QPointer<TKurulumForm> KurulumForm;
bool SavingMapping = false;

namespace {

constexpr int ClientWidth = 669;
constexpr int ClientHeight = 479;
constexpr int LeftPanelWidth = 149;
constexpr int ButtonPanelHeight = 38;
constexpr int StatusHeight = 19;
constexpr int PageAreaHeight = ClientHeight - ButtonPanelHeight - StatusHeight;

// A navigation button; not a tab stop, but pressed from the keyboard with `shortcut` from anywhere in the
// window while it is shown and enabled (the shortcut leaves the focus where it is).
QPushButton* NavigationButton(QWidget* parent, const char* name, const QString& caption, int left,
                              const QKeySequence& shortcut, const QString& keyName)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, (ButtonPanelHeight - 23) / 2, 79, 23);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setShortcut(shortcut);
    button->setToolTip(QStringLiteral("Kısayol: %1").arg(keyName));
    return button;
}

} // namespace

TKurulumForm::TKurulumForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KurulumForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Ingenico Entegrasyon Kurulumu"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPixelSize(11);
    setFont(base);

    BuildWindow();
    FormCreate();
    CenterOnScreen(this);
}

TKurulumForm::~TKurulumForm() = default;

void TKurulumForm::BuildWindow()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, LeftPanelWidth, PageAreaHeight);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    BuildLeftPanel();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(LeftPanelWidth, 0, ClientWidth - LeftPanelWidth, PageAreaHeight);
    cxPageControl1 = new QStackedWidget(Panel2);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setGeometry(0, 0, Panel2->width(), Panel2->height());
    for (int page = 1; page <= PageCount; ++page) {
        auto* sheet = new QWidget(cxPageControl1);
        sheet->setObjectName(QStringLiteral("cxTabSheet%1").arg(page + 1));
        cxPageControl1->addWidget(sheet);
    }
    BuildAgreementPage();
    BuildRegisterListPage();
    BuildInstructionPages();
    BuildNetworkPage();
    BuildPairingPage();

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, PageAreaHeight, ClientWidth, ButtonPanelHeight);
    BtnIleri = NavigationButton(Panel3, "BtnIleri", QStringLiteral("İleri"), ClientWidth - 10 - 79,
                                QKeySequence(Qt::ALT | Qt::Key_Right), QStringLiteral("Alt + Sağ ok"));
    BtnGeri = NavigationButton(Panel3, "BtnGeri", QStringLiteral("Geri"), ClientWidth - 10 - 79 - 4 - 79,
                               QKeySequence(Qt::ALT | Qt::Key_Left), QStringLiteral("Alt + Sol ok"));

    MenuBar = new QLabel(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setGeometry(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    MenuBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(60000);

    connect(cxPageControl1, &QStackedWidget::currentChanged, this,
            [this] { Handle([this] { cxPageControl1Change(); }); });
    // toggled, not clicked: a choice made from the keyboard or through the accessibility interface
    // must open or close the gate as well.
    connect(CBKabul, &QRadioButton::toggled, this, [this] { Handle([this] { CBKabulClick(); }); });
    connect(CBRed, &QRadioButton::toggled, this, [this] { Handle([this] { CBKabulClick(); }); });
    connect(BtnIleri, &QPushButton::clicked, this, [this] { Handle([this] { BtnIleriClick(); }); });
    connect(BtnGeri, &QPushButton::clicked, this, [this] { Handle([this] { BtnGeriClick(); }); });
    connect(Timer1, &QTimer::timeout, this, &TKurulumForm::Timer1Timer);
}

void TKurulumForm::FormCreate()
{
    SavingMapping = false;
    M_Log->clear();
    // The stored database password must never be written to the log file a dealer may pass around.
    m_logFile = std::make_shared<DiagnosticLogFile>(
        [] { return Vessa ? QStringList{Vessa->Baglanti->Pass_Name} : QStringList{}; });
    {
        // The binding logs up to 24 lines; one edit block lays the log out once instead of per line.
        QTextCursor batch(M_Log->document());
        batch.beginEditBlock();
        Ingenico =
            std::make_unique<TIngenico>([log = QPointer<QPlainTextEdit>(M_Log), file = m_logFile](const QString& line) {
                if (log)
                    log->appendPlainText(line);
                file->Append(line);
            });
        batch.endEditBlock();
    }
    SetCurrentPage(1);
    // QStackedWidget starts on its first widget without reporting a change; the first selection
    // must still set the buttons.
    cxPageControl1Change();
    // Laying out the whole agreement takes a good part of start-up: the window appears first and the
    // text follows right after the box has been painted.
    RunAfterFirstPaint(cxMemo1->viewport(), [this] { LoadAgreement(); });
}

void TKurulumForm::StartLogFile(const QString& reportFolder)
{
    m_logFile->SetFolder(reportFolder);
}

int TKurulumForm::CurrentPage() const
{
    return cxPageControl1->currentIndex() + 1;
}

void TKurulumForm::SetCurrentPage(int page)
{
    cxPageControl1->setCurrentIndex(page - 1);
}

QWidget* TKurulumForm::Sheet(int page) const
{
    return cxPageControl1->widget(page - 1);
}

void TKurulumForm::cxPageControl1Change()
{
    switch (CurrentPage()) {
    case 1:
        BtnGeri->setVisible(false);
        BtnIleri->setText(QStringLiteral("İleri"));
        BtnIleri->setEnabled(false);
        CBKabul->setChecked(false);
        CBRed->setChecked(true);
        break;
    case 2:
        BtnGeri->setVisible(true);
        BtnGeri->setText(QStringLiteral("Geri"));
        BtnIleri->setText(QStringLiteral("İleri"));
        BtnIleri->setEnabled(true);
        break;
    case PageCount:
        BtnGeri->setVisible(false);
        BtnIleri->setText(QStringLiteral("Son"));
        BtnIleri->setEnabled(true);
        break;
    default:
        break;
    }
}

void TKurulumForm::CBKabulClick()
{
    if (CBRed->isChecked())
        BtnIleri->setEnabled(false);
    if (CBKabul->isChecked())
        BtnIleri->setEnabled(true);
}

void TKurulumForm::BtnIleriClick()
{
    switch (CurrentPage()) {
    case 2:
        if (ConfirmSelectedRegister()) {
            SetCurrentPage(3);
            RefreshDepartmentPage();
        }
        break;
    case 10:
        if (ConfirmNetworkAddress())
            SetCurrentPage(11);
        break;
    case 11:
        SwitchOver();
        SetCurrentPage(12);
        break;
    case PageCount:
        FinishWizard();
        break;
    default:
        SetCurrentPage(CurrentPage() + 1);
        break;
    }
}

void TKurulumForm::BtnGeriClick()
{
    if (CurrentPage() > 1)
        SetCurrentPage(CurrentPage() - 1);
}

void TKurulumForm::Timer1Timer()
{
    Timer1->stop();
    WaitState = 2;
}

void TKurulumForm::FinishWizard()
{
    // The point-of-sale program is started and left alone; whether it starts does not matter here.
    OpenHostProgram(QStringLiteral("Brenvo.exe"));
    close();
    QApplication::quit();
}

void TKurulumForm::Handle(const std::function<void()>& body)
{
    ++m_handlersRunning;
    Guarded(this, body);
    --m_handlersRunning;
    if (m_handlersRunning == 0 && m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

void TKurulumForm::closeEvent(QCloseEvent* event)
{
    // A handler may be waiting inside a nested event loop (a message dialog, the connector waits),
    // which would destroy a closed window under it: the window must outlive it. The connector waits
    // end at their next pass; the window closes once the handler has returned.
    if (m_handlersRunning > 0) {
        m_closeRequested = true;
        WaitState = 2;
        hide();
        event->ignore();
        return;
    }
    event->accept(); // asks nothing, saves nothing; destroyed after the close
}
