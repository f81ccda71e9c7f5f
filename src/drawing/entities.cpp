// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/entities.h"

namespace vg {

// Reads the tag from whichever entity the variant holds; monostate has no entityname field, hence
// its own compile-time branch.
QString entityTag(const DCEntity &entity)
{
    return std::visit(
        [](const auto &e) -> QString {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, std::monostate>)
                return QString();
            else
                return e.entityname;
        },
        entity);
}

} // namespace vg
