#include "fendrilux/version.h"

namespace fendrilux {

std::string_view version() noexcept
{
    return FENDRILUX_VERSION;
}

} // namespace fendrilux
