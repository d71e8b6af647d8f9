#pragma once

#include "app/Message.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QKeyEvent;

// The message dialog: a title, two centred lines and either "Evet"/"Hayır" (a question) or "Tamam" (a
// notice), answered with the mouse or the keys E, H, Enter and Esc. Shown modal to the whole
// application, so one is open at a time, and the window that asked waits for its answer.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(const Message& message, QWidget* parent = nullptr);

    // Shows the dialog until it is answered or closed.
    Answer Ask();

    QLabel* warningIcon;
    QLabel* firstLine;
    QLabel* secondLine;
    QPushButton* yesButton;
    QPushButton* noButton;
    QPushButton* okButton;
    QLabel* hintStrip;
    QTimer* hintTimer;

public slots:
    void onHintTimer();

private:
    void Prepare(const Message& message);
    void Answered(Answer answer);
    bool HandleKey(QKeyEvent* event);
    void ShowHint();

    Answer m_answer = Answer::Closed;
};

// Shows `message` in a message dialog of its own and returns the answer. Over-long lines are
// shortened first (ShortenLongLines). While tests script the answers, the queue of next answers
// answers instead.
Answer ShowMessage(const Message& message);
