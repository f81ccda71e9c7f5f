// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the OpenGL driver that a test loaded in memory until the process ends.
#pragma once

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace vgtest {

/// Marks the loaded Mesa driver libraries as never to be unloaded. The driver
/// is closed with the X connection when the application ends; the leak check
/// that runs after that cannot name the code behind the driver's own
/// allocations any more and reports them as leaks of an unknown module. Kept
/// loaded, they stay reachable and their frames stay named. Call it once the
/// tests have drawn.
inline void keepOpenGLDriverLoaded()
{
#ifdef __linux__
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            const char *name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa")
                         || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace vgtest
