// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's one JSON writer: keys in the order they are written,
// numbers in their shortest round-trip text, ", " and ": " between items.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

namespace vg::cli {

/// Builds one JSON text item by item. Commas are put in by the writer; a key
/// is given before each value of an object.
class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The key of the next value in the current object.
    void key(const char *name);

    void value(const QString &text);
    void value(int number);
    /// Shortest text that reads back to the same double ("570.0", "1e-05");
    /// null when the value is not finite, which JSON cannot hold.
    void value(double number);
    void null();
    /// A record field: text, integer or real; null for a reserved or empty field.
    void value(const FieldValue &field);

    /// Every field of a record as one object, in declared order.
    template <class Rec>
    void record(const Rec &rec)
    {
        beginObject();
        forEachField(rec, [this](int, const auto &def, const FieldValue &v) {
            key(def.name);
            value(v);
        });
        endObject();
    }

    const QString &text() const { return m_text; }

    /// A JSON string literal: quotes and backslashes escaped, control
    /// characters as the messages escape them.
    static QString quoted(const QString &text);

private:
    void beforeValue();

    QString m_text;
    /// Per open object or array: whether an item was written yet.
    QVector<bool> m_hasItems;
    bool m_afterKey = false;
};

} // namespace vg::cli
