// fendrilux-cli barcode: a picture of each complete number, SVG or PNG.
#pragma once

#include <span>
#include <string_view>

namespace fendrilux::cli {

// Runs the command with the arguments that follow its name, its options
// among them; answers the exit status.
int runBarcodeCommand(std::span<const std::string_view> arguments);

} // namespace fendrilux::cli
