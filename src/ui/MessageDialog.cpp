/*
 * Shows the warning dialog behind ShowMessageDialog and returns the user's answer.
 * InstallMessageDialog registers a presenter that creates the dialog or reuses the open one, fills
 * it with Prepare, shows it and waits while it lives. Each answer button writes its code into the
 * run context's DialogResult and closes, and the presenter returns that code. A single-shot timer
 * writes the key hint shortly after creation. HandleKey gets keys through KeyPreview, and
 * returning false leaves a key to the focused button.
 */
#include "ui/MessageDialog.h"

#include "app/MessagePresenter.h"
#include "app/RunContext.h"
#include "app/ShowAndWait.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

// QPointer turns null when the dialog deletes itself on close, which tells the presenter to build
// a new one.
QPointer<MessageDialog> TheMessageDialog;

namespace {

// Sized to the icon label, 29 by 44: a red disc with a white rounded bar over a white dot, on a
// transparent ground.
QPixmap ExclamationMark()
{
    QPixmap picture(29, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    painter.drawEllipse(QRectF(1.5, 8.5, 26, 26));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(12.5, 13, 4, 13), 2, 2);
    painter.drawEllipse(QRectF(12.5, 27.5, 4, 4));
    return picture;
}

// Buttons share one row at top 58, each 64 by 23. Evet at 100 and Hayır at 172 leave an 8-pixel
// gap, and Tamam stands alone at 132.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 58, 64, 23);
    button->setFocusPolicy(Qt::ClickFocus); // not in the tab order until a call puts it there
    button->setAutoDefault(true);
    return button;
}

// Lines start at 31, right of the icon at 1 + 29, and end at 320.
QLabel* MakeLine(QWidget* parent, const char* name, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(31, top, 289, 13);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// Shows `line` in the one-line `label`. A line wider than the label is cut in its middle with "…", so
// that its start and its end show instead of a middle piece; the whole line is the label's tool tip.
void ShowLine(QLabel* label, const QString& line)
{
    const QString fitted = label->fontMetrics().elidedText(line, Qt::ElideMiddle, label->width());
    label->setText(fitted);
    // The tip stays empty when the line fits whole.
    label->setToolTip(fitted == line ? QString() : line);
}

} // namespace

MessageDialog::MessageDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Uyarı"));
    setFixedSize(325, 109);

    warningIcon = new QLabel(this);
    warningIcon->setObjectName(QStringLiteral("warningIcon"));
    warningIcon->setGeometry(1, 17, 29, 44);
    warningIcon->setAlignment(Qt::AlignCenter);
    warningIcon->setPixmap(ExclamationMark());

    firstLine = MakeLine(this, "firstLine", 11);
    secondLine = MakeLine(this, "secondLine", 32);
    yesButton = MakeButton(this, "yesButton", QStringLiteral("Evet"), 100);
    noButton = MakeButton(this, "noButton", QStringLiteral("Hayır"), 172);
    okButton = MakeButton(this, "okButton", QStringLiteral("Tamam"), 132);

    hintStrip = new QLabel(this);
    hintStrip->setObjectName(QStringLiteral("hintStrip"));
    hintStrip->setGeometry(0, 109 - 19, 325, 19);
    hintStrip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    hintStrip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintStrip->setFont(QFont(QStringLiteral("Tahoma"), 8));

    connect(yesButton, &QPushButton::clicked, this, &MessageDialog::onYesClicked);
    connect(noButton, &QPushButton::clicked, this, &MessageDialog::onNoClicked);
    connect(okButton, &QPushButton::clicked, this, &MessageDialog::onOkClicked);

    hintTimer = new QTimer(this);
    hintTimer->setObjectName(QStringLiteral("hintTimer"));
    hintTimer->setSingleShot(true);
    connect(hintTimer, &QTimer::timeout, this, &MessageDialog::onHintTimer);
    // The presenter runs Prepare before control returns to the event loop, so when this fires
    // ShowHint sees the buttons of the first call.
    hintTimer->start(100);

    KeyPreview::Install(this, [this](QKeyEvent* event) { return HandleKey(event); });
    CenterOnScreen(this);
}

void MessageDialog::Prepare(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    setWindowTitle(title);
    ShowLine(firstLine, line1);
    ShowLine(secondLine, line2);
    // Any other kind hides all three buttons and focuses none; the dialog then ends only by Escape
    // or the close button.
    const bool question = kind == 1;
    const bool notice = kind == 2;
    yesButton->setVisible(question);
    noButton->setVisible(question);
    okButton->setVisible(notice);
    if (question) {
        // Shown buttons become tabbable. A question starts on Hayır, so a plain Enter answers no.
        yesButton->setFocusPolicy(Qt::StrongFocus);
        noButton->setFocusPolicy(Qt::StrongFocus);
        setTabOrder(yesButton, noButton);
        noButton->setFocus();
    } else if (notice) {
        okButton->setFocusPolicy(Qt::StrongFocus);
        okButton->setFocus();
    }
    if (m_hintWritten)
        ShowHint(); // a reused dialog shows the hint of its new buttons
}

void MessageDialog::onYesClicked()
{
    // Codes read by the presenter: 1 Evet, 2 Hayır, 3 Tamam.
    if (TheRunContext)
        TheRunContext->DialogResult = 1;
    close();
}

void MessageDialog::onNoClicked()
{
    if (TheRunContext)
        TheRunContext->DialogResult = 2;
    close();
}

void MessageDialog::onOkClicked()
{
    if (TheRunContext)
        TheRunContext->DialogResult = 3;
    close();
}

void MessageDialog::ShowHint()
{
    // isHidden, unlike isVisible, reflects Prepare's setVisible even before the dialog is on
    // screen. With no button shown, the text stays as it was.
    if (!yesButton->isHidden())
        hintStrip->setText(QStringLiteral(" [E] Evet   [H] Hayır"));
    else if (!okButton->isHidden())
        hintStrip->setText(QStringLiteral(" [ENTER]Tamam"));
}

void MessageDialog::onHintTimer()
{
    hintTimer->stop();
    m_hintWritten = true;
    ShowHint();
    raise();
}

bool MessageDialog::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a question, Enter is left to the focused button, which is Hayır unless the user moved
        // on.
        if (!okButton->isHidden()) {
            onOkClicked();
            return true;
        }
        return false; // the focused button takes it
    case Qt::Key_E:
        if (!yesButton->isHidden()) {
            onYesClicked();
            return true;
        }
        return false;
    case Qt::Key_H:
        if (!noButton->isHidden()) {
            onNoClicked();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape sets no code, so the presenter returns DialogResult as it stood before this
        // dialog.
        close();
        return true;
    default:
        return false;
    }
}

void MessageDialog::closeEvent(QCloseEvent* event)
{
    event->accept(); // destroyed after the close (WA_DeleteOnClose); the reference empties with it
}

void InstallMessageDialog()
{
    SetMessagePresenter([](const QString& title, const QString& line1, const QString& line2, quint8 kind) {
        // An open dialog from an earlier call is reused; otherwise a new one is made without a
        // parent.
        if (TheMessageDialog.isNull())
            TheMessageDialog = new MessageDialog();
        MessageDialog* dialog = TheMessageDialog;
        dialog->Prepare(title, line1, line2, kind);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        WaitWhileAlive(dialog);
        // With no run context no answer is kept, and 0 is returned.
        return TheRunContext ? TheRunContext->DialogResult : quint8(0);
    });
}
