// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks for the record field tables.
#pragma once

#include "model/records.h"

namespace vg {

template <class Rec, class Owner, class T>
FieldDef<Rec> fieldDef(const char *name, FieldKind kind, T Owner::*member)
{
    return FieldDef<Rec>{name, kind, typename FieldDef<Rec>::Member(static_cast<T Rec::*>(member))};
}

} // namespace vg

// Names a field once for both its text and its member.
#define VG_FIELD(Rec, name, kind) ::vg::fieldDef<Rec>(#name, ::vg::FieldKind::kind, &Rec::name)
