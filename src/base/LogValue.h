#pragma once

#include <QString>
#include <QStringList>

// Values from outside the program (the first line of the connector program's answer) as the
// diagnostic log writes them. Only values are cleaned: the log's own texts (the time, the binding's
// lines) are written as they are, so that they never depend on a secret and never give one away.
class LogValueCleaner {
public:
    // The texts to mask in values (the stored database password); empty ones are left out.
    void SetSecrets(const QStringList& secrets);

    // `value` without control characters, so that it cannot forge lines, colours or sounds where the
    // log is shown, and with each secret in what is left replaced by "****".
    QString Cleaned(const QString& value) const;

private:
    QStringList m_secrets; // longest first, so that a secret holding another is masked whole
};

// `text` without control characters (C0, DEL and C1); a tab stays.
QString WithoutControlCharacters(const QString& text);
