#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DiagnosticLogFile;

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTextEdit;
class QTimer;

// The wizard window: the program's main window, created hidden at start-up and shown when the
// message loop starts. It leads through twelve pages; the program ends when it closes or when its
// last page is left.
class TKurulumForm : public QWidget {
    Q_OBJECT
public:
    explicit TKurulumForm(QWidget* parent = nullptr);
    ~TKurulumForm() override;

    static constexpr int PageCount = 12;

    // The current page, counted from 1, and the way to change it (runs cxPageControl1Change).
    int CurrentPage() const;
    void SetCurrentPage(int page);
    QWidget* Sheet(int page) const; // the page sheet, counted from 1

    // Left panel.
    QWidget* Panel1;
    QLabel* AdvGDIPPicture1;
    QLabel* AdvGDIPPicture2;
    QLabel* AdvGDIPPicture3;
    QLabel* AdvGDIPPicture4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // Pages and navigation.
    QWidget* Panel2;
    QStackedWidget* cxPageControl1;
    QWidget* Panel3;
    QPushButton* BtnGeri;
    QPushButton* BtnIleri;
    QLabel* MenuBar;

    // Page 1: the agreement.
    QTextEdit* cxMemo1;
    QRadioButton* CBKabul;
    QRadioButton* CBRed;

    // Page 2: the register list.
    QTableView* DBGridEh1;
    QLabel* Image1;
    QWidget* Panel4;
    QPushButton* SeSkinButton5;  // "Ekle"
    QPushButton* SeSkinButton12; // "Sil"

    // Page 10: the register's IP address.
    QLabel* Label31;
    QLabel* Image10;
    QLineEdit* EditIPAdres;
    QLabel* Label33;
    QPlainTextEdit* Memo1; // hidden scratch buffer of the configuration and exchange files

    // Page 11: pairing and the department mapping.
    QPushButton* SeSkinButton1;
    QLabel* Label42;
    QLabel* Label39;
    QLabel* Label38;
    QLabel* Label37;
    QLabel* Label36;
    QLabel* Label35;
    QLabel* Label34;
    QComboBox* CBKsm1;
    QComboBox* CBKsm2;
    QComboBox* CBKsm3;
    QComboBox* CBKsm4;
    QComboBox* CBKsm5;
    QComboBox* CBKsm6;
    QPushButton* Kaydetbtn;
    QPlainTextEdit* M_Log; // hidden diagnostic log

    // The connector waits' time-out: one shot of 60 s that sets WaitState to 2.
    QTimer* Timer1;
    quint8 WaitState = 0; // 0 waiting, 1 answered, 2 timed out

    // Operations of the wizard used across its pages.
    void RefreshDepartmentPage();
    void FillDepartmentLists();
    void SaveDepartmentMapping();
    // Writes GMP.XML with the address of EditIPAdres; throws with a clear text when it cannot.
    void WriteGmpConfig();
    // Stores a command for the connector program as the command file; false when it could not.
    bool WriteCommandFile(const QStringList& lines);
    // From now on the lines of M_Log also go to the day's log file in `reportFolder`, those logged
    // so far included.
    void StartLogFile(const QString& reportFolder);

public slots:
    void FormCreate();
    void cxPageControl1Change();
    void CBKabulClick();
    void BtnIleriClick();
    void BtnGeriClick();
    void Timer1Timer();
    void SeSkinButton5Click();
    void SeSkinButton12Click();
    void KaydetbtnClick();
    void DataSource1DataChange();
    void SeSkinButton1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildLeftPanel();
    void BuildAgreementPage();
    void LoadAgreement();
    void BuildInstructionPages();
    void BuildRegisterListPage();
    void BuildNetworkPage();
    void BuildPairingPage();
    void ConnectRegisterList();
    void ShowCurrentRegisterInGrid();
    void SetDepartmentControlsEnabled(bool enabled);
    QList<QComboBox*> DepartmentLists() const;
    void RestoreStoredMapping();
    std::optional<QStringList> TakeConnectorAnswer();

    // Runs an event handler: errors go to the default error display, and a window closed meanwhile
    // (its dialogs and waits let the user close it) closes only once the handler has returned.
    void Handle(const std::function<void()>& body);

    std::shared_ptr<DiagnosticLogFile> m_logFile; // shared with the log sink, which may outlive the window

    int m_handlersRunning = 0;     // handlers running, possibly waiting inside a nested event loop
    bool m_closeRequested = false; // the window was closed while one ran

    bool ConfirmSelectedRegister(); // Next on page 2
    bool ConfirmNetworkAddress();   // Next on page 10
    void SwitchOver();              // Next on page 11
    void FinishWizard();            // Next on page 12
};

// The process-wide reference to the one wizard window; cleared when it closes.
extern QPointer<TKurulumForm> KurulumForm;

// Set only while the department mapping is being written: data changes then do not refresh the
// department page.
extern bool SavingMapping;
