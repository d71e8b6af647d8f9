#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable of this process for as long as it exists, then puts back what was
// there. The standard library and the C runtime only, so that tests without Qt can use it too.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::string& value) : m_name(std::move(name))
    {
        if (const char* previous = std::getenv(m_name.c_str()))
            m_saved = previous;
        Set(value);
    }
    ~ScopedVariable()
    {
        if (m_saved)
            Set(*m_saved);
        else
            Remove();
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const std::string& value)
    {
#ifdef _WIN32
        _putenv_s(m_name.c_str(), value.c_str());
#else
        setenv(m_name.c_str(), value.c_str(), 1);
#endif
    }

private:
    void Remove()
    {
#ifdef _WIN32
        _putenv_s(m_name.c_str(), ""); // an empty value removes the variable
#else
        unsetenv(m_name.c_str());
#endif
    }

    std::string m_name;
    std::optional<std::string> m_saved;
};
