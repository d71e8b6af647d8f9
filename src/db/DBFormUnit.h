#pragma once

#include <QObject>

// The data module: the one database connection and the queries that run on it.
class TDBForm : public QObject {
    Q_OBJECT
public:
    explicit TDBForm(QObject* parent = nullptr);
    ~TDBForm() override;
};

// The process-wide reference to the data module, set by start-up.
extern TDBForm* DBForm;
