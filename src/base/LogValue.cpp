/*
 * Masks outside values for the diagnostic log. SetSecrets stores the secrets once, stripped and
 * longest first. Cleaned drops control characters from a value and then replaces each secret in
 * what is left.
 */
#include "base/LogValue.h"

#include <algorithm>

void LogValueCleaner::SetSecrets(const QStringList& secrets)
{
    m_secrets.clear();
    // A secret is stripped like a value, so one holding a control character still matches the
    // stripped value it occurs in.
    for (const QString& secret : secrets)
        if (const QString cleaned = WithoutControlCharacters(secret); !cleaned.isEmpty())
            m_secrets.append(cleaned);
    std::stable_sort(m_secrets.begin(), m_secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString LogValueCleaner::Cleaned(const QString& value) const
{
    QString cleaned = WithoutControlCharacters(value);
    for (const QString& secret : m_secrets)
        cleaned.replace(secret, QStringLiteral("****"));
    return cleaned;
}

QString WithoutControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c == QLatin1Char('\t') || c.category() != QChar::Other_Control)
            kept.append(c);
    return kept;
}
