// SPDX-License-Identifier: GPL-3.0-or-later
// libxml2 reports its errors by printing them unless it is given a handler:
// while a LibxmlQuiet lives, every error goes to it instead, and the first
// one is kept for the message the user sees.
#pragma once

#include <QString>

struct _xmlError;

namespace vg {

class LibxmlQuiet
{
public:
    LibxmlQuiet();
    ~LibxmlQuiet();
    LibxmlQuiet(const LibxmlQuiet &) = delete;
    LibxmlQuiet &operator=(const LibxmlQuiet &) = delete;

    /// Whether libxml2 reported an error (warnings do not count).
    bool failed() const { return m_failed; }
    /// The first error's message, one line, without libxml2's trailing line break.
    const QString &message() const { return m_message; }
    /// The first error's line, 0 when it gave none.
    long line() const { return m_line; }
    /// The first error was a lack of memory.
    bool outOfMemory() const { return m_outOfMemory; }

    /// The handler libxml2 calls (its xmlStructuredErrorFunc).
    static void record(void *self, _xmlError *error);

private:
    void *m_previousContext = nullptr;
    void (*m_previousHandler)(void *, _xmlError *) = nullptr;
    bool m_failed = false;
    bool m_outOfMemory = false;
    QString m_message;
    long m_line = 0;
};

} // namespace vg
