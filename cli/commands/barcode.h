// fendrilux-cli barcode: a picture of each complete number, element string
// or Digital Link URI, in a format of the table of picture formats.
#pragma once

#include <span>
#include <string_view>

namespace fendrilux::cli {

// Runs the command with the arguments that follow its name, its options
// among them; answers the exit status.
int runBarcodeCommand(std::span<const std::string_view> arguments);

} // namespace fendrilux::cli
