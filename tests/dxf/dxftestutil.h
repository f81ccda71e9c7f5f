// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a written DXF file back through ezdxf for the DXF tests.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace vgtest {

/// The JSON picture tests/dxf/inspectdxf.py prints of a DXF file, or an
/// empty object (with the reason in error) when the file cannot be read.
QJsonObject inspectDxf(const QString &path, QString *error = nullptr);

/// Entities of one type (and layer, when given) in file order.
QJsonArray entitiesOf(const QJsonObject &doc, const QString &type, const QString &layer = QString());

/// Checks, as QtTest comparisons, the linetypes, layers and text styles every
/// sheet carries: names, order, colours, linetypes, lineweights, fonts, widths.
void verifySheetTables(const QJsonObject &doc);

} // namespace vgtest
