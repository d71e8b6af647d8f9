#pragma once

#include "db/DatabaseConnection.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class HandlerGuard;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The connection settings form: the user picks how this workstation reaches the pharmacy database
// (main computer, terminal or manual set-up); the form checks that the database can be reached that
// way and only then stores the connection settings. Destroys itself when closed.
class TDataPathForm : public QWidget {
    Q_OBJECT
public:
    explicit TDataPathForm(QWidget* parent = nullptr);

    // Header strip
    QWidget* Panel8;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label18;
    QLabel* Label19;
    // Type choice, always there
    QFrame* MakineTipiPanel;
    QLabel* Label1;
    QRadioButton* CBAnaMak;
    QRadioButton* CBTerm;
    QRadioButton* CBManuel;
    QLabel* Label2;
    QLabel* Label9;
    // Host name, over the upper part of the type choice
    QFrame* MakineAdiPanel;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label7;
    QComboBox* AnaMakAdi;
    // Manual details, over the whole body
    QFrame* Panel1;
    QLabel* Label11;
    QComboBox* CBtur;
    QLabel* Label3;
    QLineEdit* TxtServer;
    QLabel* Label4;
    QLineEdit* TxtDataName;
    QLabel* Label5;
    QLineEdit* TxtUserName;
    QLabel* Label10;
    QLineEdit* TxtPass;
    QLabel* Label13;
    QLabel* Label14;
    QPushButton* TestBtn;
    // Button strip, and the busy strip that lies over it during the network search
    QFrame* Panel2;
    QPushButton* GeriBtn;
    QPushButton* DevamBtn;
    QPushButton* KapatBtn;
    QFrame* ara_panel;
    QLabel* Label12;

    // The form's own database connection, used only for its connection checks; it stays open after
    // a check until the next one or until the form is destroyed.
    DatabaseConnection Con{QStringLiteral("DataPathForm.Con")};

public slots:
    void FormCreate();
    void CBAnaMakClick();
    void DevamBtnClick();
    void GeriBtnClick();
    void KapatBtnClick();
    void TestBtnClick();
    void cxTextEdit1PropertiesChange();
    void cxTextEdit2PropertiesChange();
    void cxTextEdit3PropertiesChange();
    void cxTextEdit4PropertiesChange();
    void AnaMakAdiEnter();
    void AnaMakAdiExit();
    void AgdakiBilgisayarlar();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildTypeChoice();
    void BuildHostName();
    void BuildManualDetails();
    void BuildButtons();

    void SetCaptionFromType();
    void SaveSettings();
    void FillComputerNames();
    // Connects Con anew with the four values; the error's text on failure.
    std::optional<QString> Connect(const QString& server, const QString& database, const QString& user,
                                   const QString& password);
    // The check of the main and terminal types: the given server with the stored other three values.
    bool CheckConnection(const QString& server);
    // Names a value the database driver cannot carry (under `title`) and returns true; false when all
    // four can be sent.
    bool RefuseUncarriable(const QString& title, const ConnectionValues& values);
    ConnectionValues StoredValuesWithServer(const QString& server) const;
    void Notify(const QString& title, const QString& line1, const QString& line2);
    void SetAnaMakAdiBackground(const QColor& colour);

    // Every handler runs through it; a close during the search or a message waits for the handler.
    HandlerGuard* m_handlers;
};

// The process-wide reference to the one connection settings form; empty while none exists.
extern QPointer<TDataPathForm> DataPathForm;
