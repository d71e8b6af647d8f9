#pragma once

#include "base/LogValue.h"
#include "ui/WizardPage.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class DatabaseStore;
class DepartmentMapping;
class DiagnosticLog;
class DiagnosticLogFile;
class HandlerGuard;
class QLabel;
class QPushButton;
class QStackedWidget;
class RunContext;
class VendorLibraryBinding;

// The wizard window: the program's main window, created hidden at start-up and opened for the run
// once start-up has working settings. It holds the twelve pages in its page stack, the navigation
// buttons and the left panel, and leaves everything a page does to the page. The program ends when it
// closes or when its last page is left.
class SetupWizard : public QWidget, private WizardNavigation {
    Q_OBJECT
public:
    explicit SetupWizard(DatabaseStore& databaseStore, QWidget* parent = nullptr);
    ~SetupWizard() override;

    static constexpr int PageCount = 12;

    // Shows the wizard for `runContext`, which the pages read the stored settings from; the lines of
    // the diagnostic log go to the day's log file in its report folder from now on.
    void Open(const RunContext& runContext);

    // The current page, counted from 1, and the way to change it; a page is built when it is first
    // made current.
    int CurrentPage() const;
    void SetCurrentPage(int page);
    // From now on the lines of the diagnostic log also go to the day's log file in `reportFolder`,
    // those logged so far included.
    void StartLogFile(const QString& reportFolder);
    // The texts that the log masks in the values it writes (the stored database password).
    void SetLogSecrets(const QStringList& secrets);
    // Called when the last page is left with "Son", before the wizard closes.
    void SetFinishAction(std::function<void()> action) { m_finishAction = std::move(action); }

public slots:
    void onPageChanged();
    void onNextClicked();
    void onBackClicked();

private:
    void CreateLog();
    void BuildLeftPanel(QWidget* panel);
    void BuildNavigation();
    WizardPage* Page(int page) const;

    void ShowBack(bool visible) override;
    void SetNext(const QString& caption, bool enabled) override;
    void EnableNext(bool enabled) override;

    HandlerGuard* m_handlers;
    DepartmentMapping* m_mapping;
    DiagnosticLog* m_log;
    LogValueCleaner m_logValues;                  // cleans what the connector answers before it is logged
    WizardContext m_context;                      // what the pages share
    bool m_handlingNext = false;                  // while set, a further "İleri" does nothing
    std::shared_ptr<DiagnosticLogFile> m_logFile; // shared with the log's connection to it
    std::unique_ptr<VendorLibraryBinding> m_binding;
    QStackedWidget* pageStack = nullptr;
    QList<WizardPage*> m_pages;
    QPushButton* backButton = nullptr;
    QPushButton* nextButton = nullptr;
    std::function<void()> m_finishAction;
};
