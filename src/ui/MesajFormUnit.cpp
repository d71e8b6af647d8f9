/*
 * Builds the message dialog: a drawn exclamation mark, two centred text lines, and either
 * Evet/Hayır or Tamam buttons, with a key hint in a status strip. InstallMessageDialog registers a
 * presenter that creates or reuses the one dialog in MesajForm. The presenter then prepares it,
 * shows it and waits while it is alive, and returns Vessa->DialogResult. Each button stores its
 * code there (1 Evet, 2 Hayır, 3 Tamam) and closes. Because of WA_DeleteOnClose the close destroys
 * the dialog and empties MesajForm, so the next message creates a fresh one. A 100 ms one-shot
 * timer writes the hint and raises the window.
 */
#include "ui/MesajFormUnit.h"

#include "app/MessageDialog.h"
#include "app/NortalisUnit.h"
#include "app/ShowAndWait.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

// Null while no dialog exists; QPointer empties itself when the dialog is destroyed.
QPointer<TMesajForm> MesajForm;

namespace {

QPixmap ExclamationMark()
{
    // Drawn at the 29 x 44 size of Image1 on a transparent background.
    QPixmap picture(29, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    // A 26 px circle whose centre is at x = 1.5 + 13 = 14.5. The bar (12.5 + 2) and the dot below
    // it share that centre.
    painter.drawEllipse(QRectF(1.5, 8.5, 26, 26));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(12.5, 13, 4, 13), 2, 2);
    painter.drawEllipse(QRectF(12.5, 27.5, 4, 4));
    return picture;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 58, 64, 23);
    button->setFocusPolicy(Qt::ClickFocus); // not in the tab order until a call puts it there
    // With auto-default, Enter presses the focused button when the key preview lets Enter through.
    button->setAutoDefault(true);
    return button;
}

QLabel* MakeLine(QWidget* parent, const char* name, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Starts at x = 31, right of the 29-wide picture, and runs to 320 of the 325-wide window.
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
    // The line is cut to the label's current pixel width, so the label's geometry must be set
    // before the text.
    const QString fitted = label->fontMetrics().elidedText(line, Qt::ElideMiddle, label->width());
    label->setText(fitted);
    // The tool tip is cleared when the whole line fits, so a reused dialog keeps no old tip.
    label->setToolTip(fitted == line ? QString() : line);
}

} // namespace

TMesajForm::TMesajForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MesajForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // Each close destroys the dialog, which is how the presenter's wait ends and how MesajForm
    // empties.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Uyarı"));
    setFixedSize(325, 109);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 17, 29, 44);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(ExclamationMark());

    Label1 = MakeLine(this, "Label1", 11);
    Label2 = MakeLine(this, "Label2", 32);
    EvetBtn = MakeButton(this, "EvetBtn", QStringLiteral("Evet"), 100);
    HayirBtn = MakeButton(this, "HayirBtn", QStringLiteral("Hayır"), 172);
    TamamBtn = MakeButton(this, "TamamBtn", QStringLiteral("Tamam"), 132);

    MenuBar = new QLabel(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setGeometry(0, 109 - 19, 325, 19);
    MenuBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MenuBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MenuBar->setFont(QFont(QStringLiteral("Tahoma"), 8));

    connect(EvetBtn, &QPushButton::clicked, this, &TMesajForm::EvetBtnClick);
    connect(HayirBtn, &QPushButton::clicked, this, &TMesajForm::HayirBtnClick);
    connect(TamamBtn, &QPushButton::clicked, this, &TMesajForm::TamamBtnClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TMesajForm::Timer1Timer);
    // Fires once, 100 ms after construction; until then Prepare writes no hint.
    Timer1->start(100);

    KeyPreview::Install(this, [this](QKeyEvent* event) { return FormKeyDown(event); });
    CenterOnScreen(this);
}

void TMesajForm::Prepare(const QString& title, const QString& line1, const QString& line2, quint8 kind)
{
    setWindowTitle(title);
    ShowLine(Label1, line1);
    ShowLine(Label2, line2);
    // Kind 1 is a question and kind 2 a notice. Any other kind hides all three buttons, leaving
    // Escape and the close button.
    const bool question = kind == 1;
    const bool notice = kind == 2;
    EvetBtn->setVisible(question);
    HayirBtn->setVisible(question);
    TamamBtn->setVisible(notice);
    if (question) {
        // The buttons become focusable only once they are shown for a question; before that they
        // take focus only by click.
        EvetBtn->setFocusPolicy(Qt::StrongFocus);
        HayirBtn->setFocusPolicy(Qt::StrongFocus);
        setTabOrder(EvetBtn, HayirBtn);
        // Hayır gets the first focus, so Enter answers a question with Hayır unless the user moves
        // the focus.
        HayirBtn->setFocus();
    } else if (notice) {
        TamamBtn->setFocusPolicy(Qt::StrongFocus);
        TamamBtn->setFocus();
    }
    if (m_hintWritten)
        ShowHint(); // a reused dialog shows the hint of its new buttons
}

void TMesajForm::EvetBtnClick()
{
    // With no Vessa the answer is not recorded, and the presenter then returns 0.
    if (Vessa)
        Vessa->DialogResult = 1;
    close();
}

void TMesajForm::HayirBtnClick()
{
    if (Vessa)
        Vessa->DialogResult = 2;
    close();
}

void TMesajForm::TamamBtnClick()
{
    if (Vessa)
        Vessa->DialogResult = 3;
    close();
}

void TMesajForm::ShowHint()
{
    // isHidden is used rather than isVisible because isVisible is false for every child while the
    // dialog itself is not yet shown.
    if (!EvetBtn->isHidden())
        MenuBar->setText(QStringLiteral(" [E] Evet   [H] Hayır"));
    else if (!TamamBtn->isHidden())
        MenuBar->setText(QStringLiteral(" [ENTER]Tamam"));
}

void TMesajForm::Timer1Timer()
{
    Timer1->stop();
    m_hintWritten = true;
    ShowHint();
    // Brings the dialog to the front once more after it has appeared.
    raise();
}

bool TMesajForm::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a notice handles Enter itself, as Tamam.
        if (!TamamBtn->isHidden()) {
            TamamBtnClick();
            return true;
        }
        return false; // the focused button takes it
    case Qt::Key_E:
        if (!EvetBtn->isHidden()) {
            EvetBtnClick();
            return true;
        }
        return false;
    case Qt::Key_H:
        if (!HayirBtn->isHidden()) {
            HayirBtnClick();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape closes without writing DialogResult, so the presenter returns whatever value
        // Vessa already holds.
        close();
        return true;
    default:
        return false;
    }
}

void TMesajForm::closeEvent(QCloseEvent* event)
{
    event->accept(); // destroyed after the close (WA_DeleteOnClose); the reference empties with it
}

void InstallMessageDialog()
{
    SetMessageDialogPresenter([](const QString& title, const QString& line1, const QString& line2, quint8 kind) {
        if (MesajForm.isNull())
            MesajForm = new TMesajForm();
        TMesajForm* dialog = MesajForm;
        dialog->Prepare(title, line1, line2, kind);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        // Blocks here until the dialog has been destroyed by its close.
        WaitWhileAlive(dialog);
        // Read only after the dialog is gone; 0 when there is no Vessa.
        return Vessa ? Vessa->DialogResult : quint8(0);
    });
}
