#pragma once

#include <QWidget>

class HandlerGuard;

// What a page may set on the wizard's two navigation buttons.
class WizardNavigation {
public:
    virtual void ShowBack(bool visible) = 0;                        // "Geri"
    virtual void SetNext(const QString& caption, bool enabled) = 0; // "İleri" or "Son"
    virtual void EnableNext(bool enabled) = 0;

protected:
    ~WizardNavigation() = default;
};

// Where Next on a page leads.
enum class NextStep {
    Stay,     // the page refused, or the user did not confirm
    NextPage, // on to the following page
    Finish,   // the wizard ends
};

// One page of the wizard, in its page stack. It owns its controls, builds them when it is
// first shown, and answers the wizard: when it has become current, when Next is pressed (check and
// act; it may keep the wizard where it is) and when Back is pressed. Its handlers run through the
// wizard window's guard.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    WizardPage(const char* pageName, WizardNavigation& navigation, HandlerGuard& handlers);

    // Builds the page's controls unless it has done so already.
    void EnsureBuilt();

    // The page has become current: it sets the navigation buttons as it needs them.
    virtual void Entered() {}
    virtual NextStep Next() { return NextStep::NextPage; }
    // Whether Back may leave the page.
    virtual bool Back() { return true; }

protected:
    virtual void Build() = 0;

    WizardNavigation& m_navigation;
    HandlerGuard& m_handlers;

private:
    bool m_built = false;
};
