// SPDX-License-Identifier: GPL-3.0-or-later
// Field-by-field access to plain records: visit in declared order, reach by
// 0-based position or by name.
#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace vg {

/// A reserved record field: present in the layout, holds no value.
struct Reserved
{
    bool operator==(const Reserved &) const { return true; }
};

/// How a field's value is meant: files spell flags and integers differently.
enum class FieldKind { Text, Integer, Flag, Real, OptionalReal, Reserved };

/// The value of one field, as read or written by position. An empty
/// (monostate) value stands for "none".
using FieldValue = std::variant<std::monostate, int, double, QString>;

template <class Rec>
struct FieldDef
{
    using Member = std::variant<QString Rec::*, int Rec::*, double Rec::*,
                                std::optional<double> Rec::*, Reserved Rec::*>;
    const char *name;
    FieldKind kind;
    Member member;
};

/// Each record kind specialises this with its fields in declared order.
template <class Rec>
struct RecordFields;

template <class Rec>
const std::vector<FieldDef<Rec>> &recordFields()
{
    return RecordFields<Rec>::fields();
}

template <class Rec>
int fieldCount()
{
    return int(recordFields<Rec>().size());
}

/// 0-based position of a field name, or -1.
template <class Rec>
int fieldIndex(const QString &name)
{
    const auto &defs = recordFields<Rec>();
    for (int i = 0; i < int(defs.size()); ++i)
        if (name == QLatin1String(defs[i].name))
            return i;
    return -1;
}

template <class Rec>
FieldValue fieldValue(const Rec &rec, int index)
{
    const auto &def = recordFields<Rec>().at(index);
    return std::visit(
        [&rec](auto member) -> FieldValue {
            using T = std::decay_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, Reserved>) {
                return std::monostate{};
            } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                const auto &v = rec.*member;
                return v ? FieldValue(*v) : FieldValue(std::monostate{});
            } else {
                return FieldValue(rec.*member);
            }
        },
        def.member);
}

/// Sets a field from a value of matching type; an int is accepted for a real
/// field and an empty value clears an optional real. Returns false when the
/// value does not fit the field.
template <class Rec>
bool setFieldValue(Rec &rec, int index, const FieldValue &value)
{
    const auto &def = recordFields<Rec>().at(index);
    return std::visit(
        [&rec, &value](auto member) -> bool {
            using T = std::decay_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, Reserved>) {
                return std::holds_alternative<std::monostate>(value);
            } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                if (std::holds_alternative<std::monostate>(value)) {
                    (rec.*member).reset();
                    return true;
                }
                if (auto d = std::get_if<double>(&value)) {
                    rec.*member = *d;
                    return true;
                }
                if (auto i = std::get_if<int>(&value)) {
                    rec.*member = double(*i);
                    return true;
                }
                return false;
            } else if constexpr (std::is_same_v<T, double>) {
                if (auto d = std::get_if<double>(&value)) {
                    rec.*member = *d;
                    return true;
                }
                if (auto i = std::get_if<int>(&value)) {
                    rec.*member = double(*i);
                    return true;
                }
                return false;
            } else {
                if (auto v = std::get_if<T>(&value)) {
                    rec.*member = *v;
                    return true;
                }
                return false;
            }
        },
        def.member);
}

/// Calls f(index, def, value) for each field in declared order.
template <class Rec, class F>
void forEachField(const Rec &rec, F &&f)
{
    const auto &defs = recordFields<Rec>();
    for (int i = 0; i < int(defs.size()); ++i)
        f(i, defs[i], fieldValue(rec, i));
}

/// Records compare equal when every field does.
template <class Rec>
bool recordsEqual(const Rec &a, const Rec &b)
{
    for (int i = 0; i < fieldCount<Rec>(); ++i)
        if (!(fieldValue(a, i) == fieldValue(b, i)))
            return false;
    return true;
}

} // namespace vg
