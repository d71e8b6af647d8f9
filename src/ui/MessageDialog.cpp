#include "ui/MessageDialog.h"

#include "app/MessageText.h"
#include "app/NextAnswers.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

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

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 58, 64, 23);
    button->setFocusPolicy(Qt::ClickFocus); // not in the tab order until a call puts it there
    button->setAutoDefault(true);
    return button;
}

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
    label->setToolTip(fitted == line ? QString() : line);
}

} // namespace

MessageDialog::MessageDialog(const Message& message, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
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

    connect(yesButton, &QPushButton::clicked, this, [this] { Answered(Answer::Yes); });
    connect(noButton, &QPushButton::clicked, this, [this] { Answered(Answer::No); });
    connect(okButton, &QPushButton::clicked, this, [this] { Answered(Answer::Ok); });

    hintTimer = new QTimer(this);
    hintTimer->setObjectName(QStringLiteral("hintTimer"));
    hintTimer->setSingleShot(true);
    connect(hintTimer, &QTimer::timeout, this, &MessageDialog::onHintTimer);
    hintTimer->start(100);

    KeyPreview::Install(this, [this](QKeyEvent* event) { return HandleKey(event); });
    Prepare(message);
    CenterOnScreen(this);
}

void MessageDialog::Prepare(const Message& message)
{
    setWindowTitle(message.title);
    ShowLine(firstLine, message.line1);
    ShowLine(secondLine, message.line2);
    const bool question = message.kind == MessageKind::Question;
    yesButton->setVisible(question);
    noButton->setVisible(question);
    okButton->setVisible(!question);
    if (question) {
        yesButton->setFocusPolicy(Qt::StrongFocus);
        noButton->setFocusPolicy(Qt::StrongFocus);
        setTabOrder(yesButton, noButton);
        noButton->setFocus();
    } else {
        okButton->setFocusPolicy(Qt::StrongFocus);
        okButton->setFocus();
    }
}

Answer MessageDialog::Ask()
{
    m_answer = Answer::Closed;
    exec();
    return m_answer;
}

void MessageDialog::Answered(Answer answer)
{
    m_answer = answer;
    accept();
}

void MessageDialog::ShowHint()
{
    if (!yesButton->isHidden())
        hintStrip->setText(QStringLiteral(" [E] Evet   [H] Hayır"));
    else if (!okButton->isHidden())
        hintStrip->setText(QStringLiteral(" [ENTER]Tamam"));
}

void MessageDialog::onHintTimer()
{
    hintTimer->stop();
    ShowHint();
    raise();
}

bool MessageDialog::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!okButton->isHidden()) {
            Answered(Answer::Ok);
            return true;
        }
        return false; // the focused button takes it
    case Qt::Key_E:
        if (!yesButton->isHidden()) {
            Answered(Answer::Yes);
            return true;
        }
        return false;
    case Qt::Key_H:
        if (!noButton->isHidden()) {
            Answered(Answer::No);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

Answer ShowMessage(const Message& message)
{
    if (const std::optional<Answer> answer = next_answers::Take(
            {DialogBox::Message, message.name, message.title, message.line1, message.line2, message.kind}))
        return *answer;
    MessageDialog dialog({message.name, ShortenLongLines(message.title), ShortenLongLines(message.line1),
                          ShortenLongLines(message.line2), message.kind});
    return dialog.Ask();
}
